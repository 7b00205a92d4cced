#include "platform/sys/MailHandoff.h"

#include <QProcess>

namespace sys {

namespace {

MailSender& Installed()
{
    static MailSender sender;
    return sender;
}

// xdg-email's exit codes as its manual gives them.
QString ExitText(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("the mail request was not understood");
    case 2:
        return QStringLiteral("an attachment does not exist");
    case 3:
        return QStringLiteral("no mail program of the desktop was found");
    case 5:
        return QStringLiteral("an attachment cannot be read");
    default:
        return QStringLiteral("the mail program failed");
    }
}

std::optional<QString> DesktopSend(const MailMessage& message)
{
    // The tool would read such an address as one of its options.
    if (message.recipient.startsWith(QLatin1Char('-')))
        return QStringLiteral("\"") + message.recipient + QStringLiteral("\" is not a mail address");
    QProcess process;
    process.setProgram(QStringLiteral("xdg-email"));
    process.setArguments(MailArguments(message));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted())
        return QStringLiteral("The desktop's mail tool (xdg-email) could not be started: ") + process.errorString();
    // The tool returns once the mail program has the message; a mail program
    // that never answers must not hang the window for good.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("The desktop's mail tool (xdg-email) did not answer");
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QString text = QStringLiteral("The message could not be handed to the mail program: ") +
                       ExitText(process.exitCode());
        const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
        if (!output.isEmpty())
            text += QStringLiteral("\r\n\r\n") + output;
        return text;
    }
    return std::nullopt;
}

}  // namespace

QStringList MailArguments(const MailMessage& message)
{
    QStringList arguments = {QStringLiteral("--subject"), message.subject, QStringLiteral("--body"),
                             message.bodyLines.join(QLatin1Char('\n'))};
    for (const QString& attachment : message.attachments)
        arguments << QStringLiteral("--attach") << attachment;
    // The recipient last, as the tool expects.
    if (!message.recipient.isEmpty())
        arguments << message.recipient;
    return arguments;
}

std::optional<QString> SendMail(const MailMessage& message)
{
    if (Installed())
        return Installed()(message);
    return DesktopSend(message);
}

void SetMailSender(MailSender sender) { Installed() = std::move(sender); }

}  // namespace sys
