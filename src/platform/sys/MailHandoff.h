#pragma once
// Handing a message to the desktop's mail program: it opens its compose
// window with the recipient, subject, body and attachments filled in, and the
// user reviews and sends it there. The desktop's "xdg-email" tool is started
// with an argument list, never through a shell, so nothing in a subject or a
// path can become a command. A test installs a sender of its own.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace sys {

struct MailMessage {
    QString recipient;
    QString subject;
    QStringList bodyLines;
    QStringList attachments;
};

// The arguments given to xdg-email: --subject, --body (the lines joined by
// line feeds), one --attach per attachment, then the recipient.
QStringList MailArguments(const MailMessage& message);

// Hands the message over; the error text when the mail program could not
// take it, nullopt when it did.
std::optional<QString> SendMail(const MailMessage& message);

using MailSender = std::function<std::optional<QString>(const MailMessage& message)>;
// Replaces the desktop's mail program (tests); an empty sender restores it.
void SetMailSender(MailSender sender);

}  // namespace sys
