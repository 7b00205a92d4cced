#include "foundation/GuidGen.h"
#include "foundation/QLDMod.h"
#include "foundation/VexaSystem.h"
#include "platform/db/Database.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/Guard.h"
#include "shell/Main.h"
#include "shell/MainSettings.h"

#include <QApplication>
#include <QFileInfo>
#include <memory>

namespace {

// The name under which the running copy is found; no blank in "Taxform".
const QString kInstanceName = QStringLiteral("QUILLANT - Taxform Preparation for 2014");

// What the main window's creation does before the data module opens the
// databases: the session identifier, the program's folders, the settings and
// the database paths named in VUD.INI.
void PrepareSession(TqlMain& mainWindow)
{
    TGuid guid;
    GuidGen::CreateRandomGuid(guid);
    Main::SessionGuid = GuidGen::GuidToString(guid);
    Main::SetFolders(Main::ProgramFolder());
    for (const QString& folder : Main::DataFolders())
        Vexa::ForceDirectory(folder);
    // The default database always exists, even when VUD.INI names another file.
    if (!QFileInfo::exists(Main::DefaultDatabaseFile()))
        db::Database::CreateDatabase(Main::DefaultDatabaseFile());
    mainWindow.ReadSettings();
    settings::IniFile vud(Main::AppFolder + QStringLiteral("/VUD.INI"));
    Main::ReadDatabasePaths(vud);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QUILLANT"));
    QApplication::setOrganizationName(QStringLiteral("QUILLANT"));

    if (Vexa::IsAlreadyRunning(kInstanceName))
        return 0;

    auto* mainWindow = new TqlMain;
    mainWindow->setAttribute(Qt::WA_DeleteOnClose);
    std::unique_ptr<TQLDM> dataModule;
    // A start that fails has shown why (an error box for anything but the
    // silent abort) and the program ends.
    if (!ui::Guard([&] {
            PrepareSession(*mainWindow);
            dataModule = std::make_unique<TQLDM>();
        })) {
        delete mainWindow;
        return 1;
    }
    mainWindow->show();
    const int result = app.exec();
    dataModule.reset();
    return result;
}
