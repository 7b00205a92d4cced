/*
 * Decides once per run whether the web engine can start, by running this same program again with
 * the check arguments and judging its exit. In that second copy, RunCheck loads a small page in a
 * view kept off screen and returns 0 only when the load succeeded. CanStart keeps the answer in
 * one shared State. MarkStarted sets that answer to true, and SetCheckArguments replaces the
 * child's arguments and clears it.
 */
#include "browser/BrowserEngine.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <QWebEngineView>
#include <optional>
#include <unistd.h>

namespace BrowserEngine {

namespace {

// A start takes well under a second; a busy machine gets time to spare, a
// check that hangs counts as an engine that cannot start.
constexpr int kCheckTimeoutMs = 30000;
// Shorter than kCheckTimeoutMs, so a page that never loads makes the child end with status 2 at 20
// s, well before the parent gives up at 30 s.
constexpr int kPageTimeoutMs = 20000;

// An empty canStart means no check has run yet; a stored false is kept too.
struct State {
    QStringList arguments{QLatin1String(kCheckOption)};
    std::optional<bool> canStart;
};

State& Current()
{
    static State state;
    return state;
}

}  // namespace

bool IsCheckRun(const QStringList& arguments) { return arguments.contains(QLatin1String(kCheckOption)); }

int RunCheck()
{
    // As the browser window does: a view on a page of the default profile,
    // but one that is never put on the screen.
    QWebEngineView view;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    bool loaded = false;
    // A failed load also ends the loop, so ok decides the exit code.
    QObject::connect(&view, &QWebEngineView::loadFinished, &view, [&loaded](bool ok) {
        loaded = ok;
        QCoreApplication::exit();
    });
    // Ends the loop if no load finishes; loaded stays false and the result is 2.
    QTimer::singleShot(kPageTimeoutMs, &view, [] { QCoreApplication::exit(); });
    view.setHtml(QStringLiteral("<html><body>Quillant</body></html>"));
    view.show();
    QCoreApplication::exec();
    return loaded ? 0 : 2;
}

bool CanStart()
{
    State& state = Current();
    // A stored false returns at once, so a failed check never runs twice.
    if (state.canStart)
        return *state.canStart;
    QProcess check;
    check.setProgram(QCoreApplication::applicationFilePath());
    check.setArguments(state.arguments);
    check.setStandardInputFile(QProcess::nullDevice());
    // Standard error stays captured for the log below.
    check.setStandardOutputFile(QProcess::nullDevice());
    check.start();
    bool ended = check.waitForFinished(kCheckTimeoutMs);
    // After a timeout the child is killed and waited for again, so it does not linger.
    if (!ended) {
        check.kill();
        check.waitForFinished();
    }
    // Only a normal exit with code 0 counts; exit status 1 or a crash gives false.
    state.canStart = ended && check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0;
    if (!*state.canStart) {
        // The engine's own words go to the log: they say why.
        const QString log = QString::fromLocal8Bit(check.readAllStandardError()).trimmed();
        const QString how = !ended ? QStringLiteral("no answer")
                            : check.exitStatus() == QProcess::NormalExit ? QStringLiteral("status %1").arg(check.exitCode())
                                                                          : QStringLiteral("crashed");
        // Only the last 2000 characters of the engine's output go to the log.
        qWarning("The web engine could not start (%s): %s", qPrintable(how),
                 qPrintable(log.right(2000)));
    }
    return *state.canStart;
}

void MarkStarted() { Current().canStart = true; }

QString CannotStartText(const QString& address)
{
    const bool root = ::getuid() == 0;
    QString text = root ? QStringLiteral("Quillant's Integrated Browser cannot start while Quillant runs as root (the "
                                         "system administrator): its web engine does not run there without its "
                                         "security sandbox.")
                        : QStringLiteral("Quillant's Integrated Browser cannot start: its web engine failed to start "
                                         "on this computer.");
    text += QStringLiteral("\r\n\r\nThe site opens in your computer's default web browser instead:\r\n") + address;
    if (root)
        text += QStringLiteral("\r\n\r\nRun Quillant as an ordinary user to use the Integrated Browser.");
    return text + QStringLiteral("\r\n\r\nTo go to the default browser without this message, choose \"Use my "
                                 "computer's default web browser\" in Module > Transmitter / Submitter Information.");
}

void SetCheckArguments(const QStringList& arguments)
{
    Current().arguments = arguments;
    // The next CanStart runs the check again with the new arguments.
    Current().canStart.reset();
}

}  // namespace BrowserEngine
