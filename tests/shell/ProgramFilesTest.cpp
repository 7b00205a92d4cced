// The program's own form files are found beside the executable or in its
// installed share folder, whatever data folder QUILLANT_HOME names.
#include "foundation/QLDMod.h"
#include "common/TestSupport.h"
#include "platform/settings/Registry.h"
#include "platform/sys/Services.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"
#include "foundation/MainSettings.h"
#include "shell/Startup.h"
#include "shell/FreshStartFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void TouchProgramFile(const QString& file)
{
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(ProgramFiles, FormsBesideTheProgramThenInItsShareFolder)
{
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("usr/bin"));
    QDir().mkpath(bin);
    const QString beside = bin + QStringLiteral("/FORMS/2014");
    const QString shared = dir.filePath(QStringLiteral("usr/share/quillant/FORMS/2014"));

    // Neither: the folder beside the program, so that the message names it.
    EXPECT_EQ(Main::FindFormsFolder(bin), beside);
    TouchProgramFile(shared + QStringLiteral("/GDIFORMS.ABS"));
    EXPECT_EQ(Main::FindFormsFolder(bin), shared);
    TouchProgramFile(beside + QStringLiteral("/GDIFORMS.ABS"));
    EXPECT_EQ(Main::FindFormsFolder(bin), beside);
}

// A start with QUILLANT_HOME naming a data folder elsewhere, as a user who
// keeps the data apart from the program does.
using DataFolderElsewhere = FreshStartTest;

TEST_F(DataFolderElsewhere, FormImagesComeFromBesideTheProgram)
{
    // The notices of a first start are the start-up's own tests; here any answer does.
    ui::ScriptedPrompter prompter;
    TStartup startup;
    ASSERT_TRUE(startup.Run());
    ASSERT_NE(QLDM, nullptr);
    EXPECT_EQ(QDir(Main::FormsFolder), QDir(testsupport::BuildPath(QStringLiteral("FORMS/2014"))));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/FORMS")));

    const std::size_t before = prompter.shown.size();
    QByteArray picture;
    QLDM->LoadFormImage(QStringLiteral("MISB"), picture);
    EXPECT_TRUE(picture.startsWith("<svg")) << picture.left(40).toStdString();
    EXPECT_EQ(prompter.shown.size(), before) << prompter.shown.back().text.toStdString();
    startup.TearDown();
}

}  // namespace
