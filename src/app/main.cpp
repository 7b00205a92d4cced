#include "browser/BrowserEngine.h"
#include "browser/uBrowser.h"
#include "forms/Families.h"
#include "foundation/VexaSystem.h"
#include "shell/Startup.h"

#include <QApplication>

namespace {

// The name under which the running copy is found; no blank in "Taxform".
const QString kInstanceName = QStringLiteral("QUILLANT - Taxform Preparation for 2014");

}  // namespace

int main(int argc, char** argv)
{
    // The built-in browser's web engine shares its drawing contexts with the program.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QUILLANT"));
    QApplication::setOrganizationName(QStringLiteral("QUILLANT"));

    // The second copy that tries the browser's web engine before the program starts it.
    if (BrowserEngine::IsCheckRun(QApplication::arguments()))
        return BrowserEngine::RunCheck();

    // A second copy raises the first and ends without a window.
    if (Vexa::IsAlreadyRunning(kInstanceName))
        return 0;

    uBrowser::Install();
    // Client management may reopen the last form while start-up makes it.
    Families::RegisterWindows();
    Families::RegisterDialogs();
    TStartup startup;
    if (!startup.Run())
        return 1;
    const int result = app.exec();
    startup.TearDown();
    return result;
}
