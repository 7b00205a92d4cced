/*
 * Tests the shell's settings, each against a fresh registry file in a temporary folder.
 * ReadSettings fills the Main globals from that tree and corrects values out of range, and
 * WriteSettings stores one named group, or every group for "*". Put and Get write and read raw
 * strings beside them, so a test can plant text before a read or inspect it after a write.
 * SaveSettings, ReadDatabasePaths with its VUD.INI file, and ProgramFolder with its environment
 * variables are checked last.
 */
#include "common/TestSupport.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Registry.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Every test starts from an empty settings tree in a temporary folder.
class MainSettingsTest : public ::testing::Test {
protected:
    // The registry file is redirected before the folders are set and the settings read, so
    // ReadSettings sees the empty tree. PriorYearDatabase is a global that a test sets, so it is
    // cleared here and no value carries over.
    void SetUp() override
    {
        settings::UseUserRegistryFile(dir.filePath("registry.ini"));
        Main::SetFolders(dir.path());
        Main::PriorYearDatabase.clear();
        Main::ReadSettings(printers);
    }
    // Hands UseUserRegistryFile an empty path after each test, the counterpart of the file chosen
    // in SetUp.
    void TearDown() override { settings::UseUserRegistryFile({}); }

    void Put(const QString& section, const QString& name, const QString& value)
    {
        settings::AppKey().WriteString(section, name, value);
    }
    // The "<missing>" default lets a test tell a value never written from a stored empty string.
    QString Get(const QString& section, const QString& name)
    {
        return settings::AppKey().ReadString(section, name, "<missing>");
    }

    QTemporaryDir dir;
    // The installed printers and the current one, "Laser1", which is what a report printer gets
    // when none is stored or the stored one is not installed.
    Main::PrinterEnvironment printers{{"Laser1", "Dot1"}, "Laser1"};
};

// With nothing stored, each global holds its built-in default.
TEST_F(MainSettingsTest, DefaultsOfAnEmptyTree)
{
    EXPECT_TRUE(Main::EnterIsTab);
    EXPECT_FALSE(Main::MAPIMail);
    EXPECT_TRUE(Main::WEBMail);
    EXPECT_EQ(Main::ConfigLGD, "G");
    EXPECT_EQ(Main::W2Offset, 3);
    EXPECT_EQ(Main::TimeDelay, 10);
    EXPECT_EQ(Main::FocusBGColor, 16776960);
    EXPECT_EQ(Main::ReportPrinters[3], "Laser1");
    EXPECT_EQ(Main::BackupPath, Main::BackupFolder);
    // The text imports start in the sample files shipped beside the program,
    // not in the data folder, which holds none.
    EXPECT_EQ(QDir(Main::TextDirectory), QDir(testsupport::BuildPath("SCHEMA/2014")));
    EXPECT_TRUE(Main::TextDirectory.endsWith('/'));
    EXPECT_EQ(Main::PrintOffsets[Main::GDIColOffset][30], 0.0);
}

// Only a capital D, G or L as the first character counts: "Laser" gives L, while "l", "dot", "x"
// and an empty value all give G.
TEST_F(MainSettingsTest, ConfigLGDKeepsOnlyACapitalDGOrL)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"L", "L"}, {"Laser", "L"}, {"D", "D"}, {"G", "G"}, {"l", "G"}, {"x", "G"}, {"", "G"}, {"dot", "G"}};
    for (const auto& [stored, expected] : cases) {
        Put("Printer", "ConfigLGD", stored);
        Main::ReadSettings(printers);
        EXPECT_EQ(Main::ConfigLGD, expected) << stored.toStdString();
    }
}

// Values out of range are corrected on read: VReg keeps 75 but turns 76 and -1 into 0, W2Offset
// keeps 3 but turns 4 into 0, and an unreadable BatchSize becomes 1.
TEST_F(MainSettingsTest, CorrectionsOnRead)
{
    struct Case {
        const char* name;
        const char* stored;
        int* variable;
        int expected;
    };
    const Case cases[] = {
        {"VReg", "76", &Main::VReg, 0},       {"VReg", "75", &Main::VReg, 75},
        {"VReg", "-1", &Main::VReg, 0},       {"W2Offset", "4", &Main::W2Offset, 0},
        {"W2Offset", "3", &Main::W2Offset, 3}, {"BatchSize", "x", &Main::BatchSize, 1},
    };
    // Each case rereads the whole tree, and the pointer lets one table check different globals.
    for (const Case& c : cases) {
        Put("Printer", c.name, c.stored);
        Main::ReadSettings(printers);
        EXPECT_EQ(*c.variable, c.expected) << c.name << "=" << c.stored;
    }
    Put("Hints", "Corner", "7");
    Put("Hints", "Shape", "5");
    Main::ReadSettings(printers);
    // A stored corner of 7 is read as 3 and a shape of 5 as 0.
    EXPECT_EQ(Main::HintCorner, 3);
    EXPECT_EQ(Main::HintShape, 0);
}

// Dot1 is installed, so slot 1 keeps it; "Gone" is not, so slot 5 takes the current printer,
// Laser1.
TEST_F(MainSettingsTest, UninstalledPrinterFallsBackToTheCurrentOne)
{
    Put("Printer", "DotForm", "Dot1");
    Put("Printer", "LaserForm", "Gone");
    Main::ReadSettings(printers);
    EXPECT_EQ(Main::ReportPrinters[1], "Dot1");
    EXPECT_EQ(Main::ReportPrinters[5], "Laser1");
}

// With both mail flags stored, WEBMail wins and MAPIMail reads false; the next write of Desktop
// stores MAPIMail as "0", so the conflict is gone from the file.
TEST_F(MainSettingsTest, WebMailWinsAndTheNextDesktopWriteStoresIt)
{
    Put("Desktop", "MAPIMail", "1");
    Put("Desktop", "WEBMail", "1");
    Main::ReadSettings(printers);
    EXPECT_FALSE(Main::MAPIMail);
    EXPECT_TRUE(Main::WEBMail);
    Main::WriteSettings("Desktop");
    EXPECT_EQ(Get("Desktop", "MAPIMail"), "0");
}

// The global is set true, yet writing every group leaves the stored "0" as it was.
TEST_F(MainSettingsTest, RealTimeModeIsNeverWritten)
{
    Put("Desktop", "RealTimeMode", "0");
    Main::ReadSettings(printers);
    EXPECT_FALSE(Main::RealTimeMode);
    Main::RealTimeMode = true;
    Main::WriteSettings("*");
    EXPECT_EQ(Get("Desktop", "RealTimeMode"), "0");
}

// Offsets are read per form row and per kind. The unreadable "abc" for W3 turns W3's RowOffset,
// stored as 2, into 0 at index 29. The good values of 1099-DIV at index 1 survive.
TEST_F(MainSettingsTest, OffsetRowWithABadNumberBecomesZeros)
{
    Put("RowOffset", "1099-DIV", "1.5");
    Put("ColOffset", "1099-DIV", "-0.25");
    Put("RowOffset", "W3", "2");
    Put("GDIColOffset", "W3", "abc");
    Main::ReadSettings(printers);
    EXPECT_DOUBLE_EQ(Main::PrintOffsets[Main::RowOffset][1], 1.5);
    EXPECT_DOUBLE_EQ(Main::PrintOffsets[Main::ColOffset][1], -0.25);
    EXPECT_EQ(Main::PrintOffsets[Main::RowOffset][29], 0.0);

    // The second half is a round trip: one offset is written with Desktop, the array is cleared,
    // and both it and the earlier 1099-DIV value come back.
    Main::PrintOffsets[Main::GDIRowOffset][30] = 0.1;
    Main::WriteSettings("Desktop");
    Main::PrintOffsets = {};
    Main::ReadSettings(printers);
    EXPECT_DOUBLE_EQ(Main::PrintOffsets[Main::GDIRowOffset][30], 0.1);
    EXPECT_DOUBLE_EQ(Main::PrintOffsets[Main::RowOffset][1], 1.5);
}

// Writing "*" stores Desktop, Windows and Import but skips LastSession. LastSession written alone
// to a fresh file makes its only section. "Printer" is a group WriteSettings refuses, returning
// false.
TEST_F(MainSettingsTest, GroupsWriteOnlyTheirOwnValues)
{
    Main::SessionGuid = "{11111111-2222-4333-8444-555555555555}";
    Main::WriteSettings("*");
    EXPECT_EQ(Get("LastSession", "RE2014"), "<missing>");
    EXPECT_EQ(Get("Desktop", "EnterIsTab"), "1");
    EXPECT_EQ(Get("Windows", "OkayToExit"), "1");
    EXPECT_EQ(Get("Import", "DOSDirectory"), Main::DOSDirectory);

    settings::UseUserRegistryFile(dir.filePath("second.ini"));
    Main::WriteSettings("LastSession");
    EXPECT_EQ(Get("LastSession", "RE2014"), Main::SessionGuid);
    EXPECT_EQ(settings::UserRegistry().Sections(), QStringList({"QUILLANT\\LastSession"}));

    EXPECT_FALSE(Main::WriteSettings("Printer"));
}

// Code below the shell saves a group through the main window's writer, which
// adds the state of its windows; without a main window the values alone go.
TEST_F(MainSettingsTest, SavingGoesThroughTheMainWindowWhileThereIsOne)
{
    // With no main-window writer installed, SaveSettings stores the group's values directly.
    Main::SessionGuid = "{11111111-2222-4333-8444-555555555555}";
    Main::SaveSettings("LastSession");
    EXPECT_EQ(Get("LastSession", "RE2014"), Main::SessionGuid);

    QStringList viaMain;
    // With the hook set, only the hook sees the group, and the fresh second file gets no Desktop
    // values.
    Main::MainWindowWriteSettings = [&viaMain](const QString& group) { viaMain << group; };
    settings::UseUserRegistryFile(dir.filePath("second.ini"));
    Main::SaveSettings("Desktop");
    // Cleared before the checks because the hook holds a reference to the local list, which dies
    // with the test.
    Main::MainWindowWriteSettings = nullptr;
    EXPECT_EQ(viaMain, QStringList({"Desktop"}));
    EXPECT_EQ(Get("Desktop", "EnterIsTab"), "<missing>");
}

// With no form tag set, LastForm is stored as -1; a tag of 0, the first form row, is stored as 0.
TEST_F(MainSettingsTest, WindowsGroupRecordsTheLastForm)
{
    Main::WindowsState none;
    none.clientManagement = Main::WindowsState::ClientManagement{600, 400, "CLIENT", "TESTER", "", false};
    Main::WriteSettings("Windows", none);
    EXPECT_EQ(Get("LocateClient\\LastForm", "RE2014"), "-1");
    Main::WindowsState misc = none;
    misc.lastFormTag = 0;
    Main::WriteSettings("Windows", misc);
    EXPECT_EQ(Get("LocateClient\\LastForm", "RE2014"), "0");
    EXPECT_EQ(Get("LocateClient", "Index"), "CLIENT");
}

TEST_F(MainSettingsTest, EveryGroupRoundTrips)
{
    Main::EnterIsTab = false;
    Main::DupTINAlert = true;
    Main::HintShape = 1;
    // The style bits 8 and 4 are stored together and come back as 12.
    Main::HintFontStyle = 8 | 4;
    Main::FocusActive = false;
    Main::ConfigLGD = "L";
    Main::VReg = 12;
    Main::ReportPrinters[4] = "Dot1";
    Main::TimeDelay = 25;
    Main::DOSDirectory = "/data/dos";
    Main::BackupPath = "/data/bk";
    Main::PdfOutputPath = "/data/pdf";
    Main::DatabaseFile = "/data/RE2014.abs";
    Main::WriteSettings("*");

    Main::EnterIsTab = true;
    Main::DupTINAlert = false;
    Main::HintShape = 0;
    Main::HintFontStyle = 0;
    Main::FocusActive = true;
    Main::ConfigLGD = "G";
    Main::VReg = 0;
    Main::TimeDelay = 10;
    Main::DOSDirectory.clear();
    Main::BackupPath.clear();
    Main::PdfOutputPath.clear();
    Main::ReadSettings(printers);

    EXPECT_FALSE(Main::EnterIsTab);
    EXPECT_TRUE(Main::DupTINAlert);
    EXPECT_EQ(Main::HintShape, 1);
    EXPECT_EQ(Main::HintFontStyle, 12);
    EXPECT_FALSE(Main::FocusActive);
    EXPECT_EQ(Main::ConfigLGD, "L");
    EXPECT_EQ(Main::VReg, 12);
    EXPECT_EQ(Main::ReportPrinters[4], "Dot1");
    EXPECT_EQ(Main::TimeDelay, 25);
    EXPECT_EQ(Main::DOSDirectory, "/data/dos");
    EXPECT_EQ(Main::BackupPath, "/data/bk");
    EXPECT_EQ(Main::PdfOutputPath, "/data/pdf");
    // DatabaseFile is not reset before the read, so its stored text is checked instead.
    EXPECT_EQ(Get("Database", "RE2014"), "/data/RE2014.abs");
}

// The settings file as edited by hand or by another program: the values the
// program reads and writes back unchanged keep their bytes, whatever they are.
TEST_F(MainSettingsTest, WritingBackWhatWasReadChangesNoByteOfTheFile)
{
    // Three paths are written so the file holds lines to be replaced by hand-made encodings.
    Main::BackupPath = "/data/bk";
    Main::PdfOutputPath = "/data/pdf";
    Main::AccuwagePath = "/data/aw";
    Main::WriteSettings("*");
    settings::UserRegistry().Flush();
    const QString path = dir.filePath("registry.ini");
    QByteArray text = testsupport::ReadFile(path);
    const auto edit = [&text](const QByteArray& from, const QByteArray& to) {
        ASSERT_TRUE(text.contains(from)) << from.toStdString();
        text.replace(from, to);
    };
    // Blanks around the name and value are trimmed on read, and the Latin-1 byte is read as ë.
    edit("RE2014=/data/bk\r\n", "RE2014 = /home/Zo\xEB/bk \r\n");         // Latin-1, blanks around
    edit("RE2014=/data/pdf\r\n", "RE2014=/home/Zo\xC3\xAB/pdf\r\n");      // UTF-8
    edit("RE2014=/data/aw\r\n", "RE2014=/opt/\xEF\xBF\xBD/aw\r\n");       // U+FFFD
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();

    settings::UseUserRegistryFile(path);
    Main::ReadSettings(printers);
    EXPECT_EQ(Main::BackupPath, QStringLiteral("/home/Zo\u00EB/bk"));
    EXPECT_EQ(Main::PdfOutputPath, QStringLiteral("/home/Zo\u00EB/pdf"));
    EXPECT_EQ(Main::AccuwagePath, QStringLiteral("/opt/\uFFFD/aw"));
    // Rewriting every group must leave the file byte for byte as edited, spacing and encodings
    // included.
    Main::WriteSettings("*");
    EXPECT_EQ(testsupport::ReadFile(path), text);

    // A value the program changes is the only line that changes.
    Main::PdfOutputPath = QStringLiteral("/srv/K\u00F6ln");
    // Only the Import line changes, and the new value is written as UTF-8: ö becomes the bytes C3
    // B6.
    Main::WriteSettings("Import");
    EXPECT_EQ(testsupport::ReadFile(path),
              QByteArray(text).replace("RE2014=/home/Zo\xC3\xAB/pdf\r\n", "RE2014=/srv/K\xC3\xB6ln\r\n"));
}

// VUD.INI names a database that does not exist. Two messages follow, the path falls back to
// RE2014.abs in the data folder, FirstRun is set, and the new path is written back to VUD.INI.
TEST_F(MainSettingsTest, VudIniNamingAMissingDatabaseFallsBackToTheDefault)
{
    const QString vudPath = dir.filePath("VUD.INI");
    {
        QFile f(vudPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[databases]\r\nRE2014=/nowhere/RE2014.abs\r\n");
    }
    // The answers are matched by text; anything shown without a scripted answer lands in
    // unexpected.
    ui::ScriptedPrompter prompter;
    prompter.Answer(ui::Ok, "RE2014: /nowhere/RE2014.abs").Answer(ui::Ok, "Re-allocate");
    settings::IniFile vud(vudPath);
    Main::FirstRun = false;
    Main::ReadDatabasePaths(vud);
    EXPECT_TRUE(prompter.unexpected.empty());
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].caption, "Database Not Found");
    EXPECT_EQ(prompter.shown[1].caption, "Re-allocating Database");
    EXPECT_EQ(prompter.shown[1].text, Main::DataFolder + "/RE2014.abs\r\n(see the \"Re-allocate\" selection on the \"Module\" menu)");
    EXPECT_EQ(Main::DatabaseFile, Main::DataFolder + "/RE2014.abs");
    EXPECT_TRUE(Main::FirstRun);
    EXPECT_EQ(settings::IniFile(vudPath).ReadString("databases", "RE2014"), Main::DatabaseFile);
}

// An empty RE2014 entry brings no message, and the DA2013 file that exists replaces the prior-year
// path taken from the settings.
TEST_F(MainSettingsTest, PriorYearPathFromVudIniOverridesTheSettings)
{
    const QString prior = dir.filePath("DA2013.abs");
    QFile(prior).open(QIODevice::WriteOnly);
    Main::PriorYearDatabase = "/from/registry.abs";
    settings::IniFile vud(dir.filePath("VUD.INI"));
    vud.WriteString("databases", "RE2014", "");
    vud.WriteString("databases", "DA2013", prior);
    ui::ScriptedPrompter prompter;
    Main::ReadDatabasePaths(vud);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(Main::PriorYearDatabase, prior);

    // A prior-year path held by the window that VUD.INI lacks is written back.
    Main::PriorYearDatabase = "/held/elsewhere.abs";
    // The second file has no DA2013 entry, so the path already held is written into it.
    settings::IniFile vud2(dir.filePath("VUD2.INI"));
    Main::ReadDatabasePaths(vud2);
    EXPECT_EQ(settings::IniFile(dir.filePath("VUD2.INI")).ReadString("databases", "DA2013"), "/held/elsewhere.abs");
}

// A trailing slash is dropped, a relative folder is resolved against the current directory, and
// with no QUILLANT_HOME the folder is QUILLANT under XDG_DATA_HOME, never beside the executable.
TEST(ProgramFolder, HomeVariableOrTheUsersDataFolderNeverTheExecutables)
{
    const QByteArray savedHome = qgetenv("QUILLANT_HOME");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    qputenv("QUILLANT_HOME", "/srv/quillant/");
    EXPECT_EQ(Main::ProgramFolder(), "/srv/quillant");
    // A relative folder is taken from where the program starts, once: VUD.INI
    // keeps full paths.
    qputenv("QUILLANT_HOME", "mine");
    EXPECT_EQ(Main::ProgramFolder(), QDir::current().filePath("mine"));
    qunsetenv("QUILLANT_HOME");
    EXPECT_EQ(Main::ProgramFolder(), data.path() + "/QUILLANT");
    EXPECT_FALSE(Main::ProgramFolder().startsWith(QCoreApplication::applicationDirPath()));
    // A variable saved empty is unset again rather than set to an empty value.
    savedHome.isEmpty() ? qunsetenv("QUILLANT_HOME") : qputenv("QUILLANT_HOME", savedHome);
    savedData.isEmpty() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", savedData);
}

}  // namespace
