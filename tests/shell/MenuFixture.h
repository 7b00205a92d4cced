#pragma once
// The main window over a program folder in a temporary directory, with what
// its menus open recorded instead of opened: web addresses, local files and
// folders, and programs started.
#include "datamodule/DataModuleFixture.h"
#include "foundation/Launcher.h"
#include "shell/Main.h"
#include "foundation/MainSettings.h"
#include "foundation/WebPages.h"

#include <QAction>
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QUrl>

namespace menus_test {

// Takes the desktop's "open this file or folder" requests.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    QStringList paths;
public slots:
    void open(const QUrl& url) { paths.append(url.toLocalFile()); }
};

// Name and caption of every item of a menu, submenus' items following their
// submenu, separators left out.
inline std::vector<std::pair<QString, QString>> Items(const QMenu* menu)
{
    std::vector<std::pair<QString, QString>> items;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        items.emplace_back(action->objectName(), action->text());
        if (action->menu())
            for (auto& sub : Items(action->menu()))
                items.push_back(std::move(sub));
    }
    return items;
}

class MenuTest : public dm_test::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        saved_ = {Main::ConfigLGD, Main::AutoDownload, Main::DownloadFonts, Main::AccuwagePath,
                  Main::ImportMappingPath};
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("xdg")).toLocal8Bit());
        WebPages::SetOpener([this](const QString& address) { addresses.append(address); });
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &files, "open");
        Launcher::SetStarter([this](const QString& program, const QStringList& arguments) {
            started.append(QStringList{program} + arguments);
            return true;
        });
        main = std::make_unique<TqlMain>();
    }

    void TearDown() override
    {
        main.reset();
        Launcher::SetStarter({});
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        WebPages::SetOpener({});
        qunsetenv("XDG_DATA_HOME");
        std::tie(Main::ConfigLGD, Main::AutoDownload, Main::DownloadFonts, Main::AccuwagePath,
                 Main::ImportMappingPath) = saved_;
        DataModuleTest::TearDown();
    }

    // An entry window of a form-type row, active in the main window.
    QWidget* OpenEntryWindow(int row)
    {
        auto* window = new QWidget;
        window->setProperty("Tag", row);
        QMdiSubWindow* sub = main->MdiArea()->addSubWindow(window);
        sub->show();
        main->MdiArea()->setActiveSubWindow(sub);
        return window;
    }

    QAction* Action(const char* name) const { return main->findChild<QAction*>(QString::fromLatin1(name)); }

    // A file of the program folder, created with its folders.
    QString MakeFile(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QStringList addresses;
    OpenedFiles files;
    QList<QStringList> started;
    std::unique_ptr<TqlMain> main;

private:
    std::tuple<QString, bool, bool, QString, QString> saved_;
};

}  // namespace menus_test
