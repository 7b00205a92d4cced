// The file finder: attributes, breadth-first order, events; the formatter's arguments.
#include "BackupFixtures.h"
#include "backup/FindFile.h"
#include "backup/Format.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace backupfixtures;

namespace {

class FindFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString root;
    void SetUp() override
    {
        root = dir.path() + "/root/";
        WriteBytes(root + "b.txt", "b");
        WriteBytes(root + "a.abs", "a");
        WriteBytes(root + ".hidden", "h");
        WriteBytes(root + "a/x/deep.txt", "d");
        WriteBytes(root + "a/one.txt", "1");
        WriteBytes(root + "c/two.txt", "2");
    }
};

TEST_F(FindFileTest, DirectoryKeepsOrGetsItsTrailingSeparator)
{
    TFindFile f;
    EXPECT_EQ(f.Filter(), "*.*");
    f.SetDirectory(dir.path());
    EXPECT_EQ(f.Directory(), dir.path() + "/");
    f.SetDirectory(root);
    EXPECT_EQ(f.Directory(), root);
}

TEST_F(FindFileTest, EmptyDirectoryFindsNothingButFiresBothEvents)
{
    TFindFile f;
    QStringList events;
    f.BeforeExecute = [&](TFindFile*) { events << "before"; };
    f.AfterExecute = [&](TFindFile*) { events << "after"; };
    f.SetFiles({"stale"});
    f.Execute();
    EXPECT_TRUE(f.Files().isEmpty());
    EXPECT_EQ(events, (QStringList{"before", "after"}));
}

TEST_F(FindFileTest, AttributesDecideWhatIsListed)
{
    TFindFile f;
    f.SetDirectory(root);
    f.Execute();
    EXPECT_EQ(f.Files(), (QStringList{root + ".hidden", root + "a.abs", root + "b.txt"}));
    f.SetAttributes({ffReadOnly, ffArchive});
    f.Execute();
    EXPECT_EQ(f.Files(), (QStringList{root + "a.abs", root + "b.txt"}));
    f.SetAttributes({ffReadOnly, ffHidden, ffSystem, ffArchive, ffDirectory});
    f.SetFilter("?.*");
    f.Execute();
    EXPECT_EQ(f.Files(), (QStringList{root + "a", root + "a.abs", root + "b.txt", root + "c"}));
}

TEST_F(FindFileTest, RecurseListsLevelByLevelAndNewPathCanStop)
{
    TFindFile f;
    f.SetDirectory(root);
    f.SetRecurse(true);
    f.SetFilter("*.txt");
    QStringList paths;
    f.OnNewPath = [&](TFindFile*, const QString& p, bool&) { paths << p; };
    f.Execute();
    EXPECT_EQ(f.Files(), (QStringList{root + "b.txt", root + "a/one.txt", root + "c/two.txt", root + "a/x/deep.txt"}));
    EXPECT_EQ(paths, (QStringList{root, root + "a/", root + "c/", root + "a/x/"}));

    bool after = false;
    f.AfterExecute = [&](TFindFile*) { after = true; };
    f.OnNewPath = [&](TFindFile*, const QString& p, bool& abort) { abort = p.endsWith("c/"); };
    EXPECT_THROW(f.Execute(), rtl::EAbort);
    EXPECT_FALSE(after);
    EXPECT_EQ(f.Files(), (QStringList{root + "b.txt", root + "a/one.txt"}));
}

TEST(Format, ArgumentsFollowSystemCapacityAndType)
{
    struct Case {
        bool nt;
        TCapacity cap;
        TFmtType type;
        TDriveType drive;
        int id, options, driveNumber;
    } cases[] = {
        {true, capDefault, fmtQuick, dtADrive, 0, 1, 0},  {true, capHigh, fmtQuick, dtADrive, 0, 1, 0},
        {true, capLow, fmtFull, dtBDrive, 0, 0, 1},       {true, capDefault, fmtBoot, dtADrive, 0, 0, 0},
        {false, capLow, fmtQuick, dtADrive, 5, 0, 0},     {false, capLow, fmtFull, dtBDrive, 3, 1, 1},
        {false, capHigh, fmtBoot, dtADrive, 0, 2, 0},
    };
    for (const Case& c : cases) {
        TFormat f(nullptr, c.nt);
        EXPECT_EQ(f.Capacity(), capDefault);
        EXPECT_EQ(f.FormatType(), fmtQuick);
        EXPECT_EQ(f.Drive(), dtADrive);
        f.SetCapacity(c.cap);
        f.SetFormatType(c.type);
        f.SetDrive(c.drive);
        const auto a = f.FormatArguments();
        EXPECT_EQ(a.formatId, c.id);
        EXPECT_EQ(a.options, c.options);
        EXPECT_EQ(a.drive, c.driveNumber);
    }
    ui::ScriptedPrompter prompter;
    prompter.Answer(ui::Ok, "cannot be formatted");
    EXPECT_EQ(TFormat().Execute(), TFormat::kFormatNoFormat);
    EXPECT_TRUE(prompter.AllAnswered());
}

}  // namespace
