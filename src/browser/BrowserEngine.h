#pragma once
// Whether the built-in browser's web engine can start in this program.
//
// The engine does not fail where it can be caught: run as root it logs
// "Running as root without --no-sandbox is not supported" and ends the whole
// process with status 1, and a missing or broken engine install ends it with
// an abort. Either would take the operator's unsaved work with it. So before
// the first browser window is made, the engine is started once in a second
// copy of this program, which opens a page in a window that never shows and
// ends; only when that copy ended well does the program start the engine
// itself. The answer holds for the rest of the run. The engine's sandbox is
// never turned off to get there.
#include <QString>
#include <QStringList>

namespace BrowserEngine {

// The argument on which the program's main runs the check instead of the program.
inline constexpr const char* kCheckOption = "--check-web-engine";

bool IsCheckRun(const QStringList& arguments);
// The check itself, in the second copy, with the application object made:
// 0 when the engine started and showed a page.
int RunCheck();

// Whether the engine can start here: at once when it started in this program
// before (or was found unable to), else by running the check.
bool CanStart();
// Says that the engine runs in this program: no check is needed any more.
void MarkStarted();

// What the operator is told when the engine cannot start; the site then
// opens in the default browser at address.
QString CannotStartText(const QString& address);

// The arguments the check's copy of this program is started with; tests
// whose program has a main of its own name another way in. Forgets the answer.
void SetCheckArguments(const QStringList& arguments);

}  // namespace BrowserEngine
