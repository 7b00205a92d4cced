#pragma once
// The main window over a program folder in a temporary directory, for the
// service orders: web pages are recorded instead of opened.
#include "datamodule/DataModuleFixture.h"
#include "shell/Main.h"
#include "foundation/MainSettings.h"
#include "foundation/WebPages.h"

#include <QAction>
#include <QMenu>

namespace orders_test {

class MainWindowTest : public dm_test::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        WebPages::SetOpener([this](const QString& address) { addresses.append(address); });
        main = std::make_unique<TqlMain>();
    }
    void TearDown() override
    {
        main.reset();
        WebPages::SetOpener({});
        DataModuleTest::TearDown();
    }
    QAction* Action(const char* name) const { return main->findChild<QAction*>(QString::fromLatin1(name)); }

    QStringList addresses;
    std::unique_ptr<TqlMain> main;
};

}  // namespace orders_test
