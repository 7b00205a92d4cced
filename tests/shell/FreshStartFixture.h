#pragma once
// A fresh program folder named by QUILLANT_HOME, the user's settings in a
// file of the test, a fixed clock and user: what a real start-up of the
// program needs in a test.
#include "platform/settings/Registry.h"
#include "platform/sys/Services.h"
#include "shell/Main.h"
#include "foundation/MainSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class FreshStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = dir.filePath(QStringLiteral("quillant"));
        qputenv("QUILLANT_HOME", home.toLocal8Bit());
        sys::Install(&services);
        settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
        // The first idle tick's notice and tip are the timer's tests; here they would only wait.
        settings::UserRegistry().WriteInteger(QStringLiteral("QUILLANT\\Desktop"), QStringLiteral("FormsDivision2014"), 0);
        settings::UserRegistry().WriteInteger(QStringLiteral("QUILLANT\\Tips"), QStringLiteral("ShowAtStart"), 0);
        Main::TaskBarMessage8X6 = false;
        Main::DatabaseFile.clear();
        Main::PriorYearDatabase.clear();
        Main::LastSessionGuid.clear();
    }
    void TearDown() override
    {
        settings::UseUserRegistryFile(QString());
        sys::Install(nullptr);
        qunsetenv("QUILLANT_HOME");
    }

    QTemporaryDir dir;
    QString home;
    sys::FixedServices services;
};
