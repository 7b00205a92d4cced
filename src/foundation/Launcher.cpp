#include "foundation/Launcher.h"

#include "foundation/Vexa.h"

#include <QApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace Launcher {

namespace {

Starter& CurrentStarter()
{
    static Starter starter;
    return starter;
}

}  // namespace

bool Open(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

void OpenFolder(const QString& folder)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const bool opened = Open(folder);
    QApplication::restoreOverrideCursor();
    if (!opened)
        Vexa::RaiseError(QStringLiteral("Error:\r\nNo program of the desktop opens the folder ") + folder);
}

bool Start(const QString& path)
{
    QString program = path;
    QStringList arguments;
    // A launcher file is the desktop's shortcut: run what it names, as the
    // desktop's menus would, rather than opening the file as text.
    if (path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) {
        program = QStringLiteral("gio");
        arguments = {QStringLiteral("launch"), path};
    }
    if (CurrentStarter())
        return CurrentStarter()(program, arguments);
    return QProcess::startDetached(program, arguments);
}

void SetStarter(Starter starter) { CurrentStarter() = std::move(starter); }

}  // namespace Launcher
