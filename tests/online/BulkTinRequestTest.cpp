// The bulk TIN-matching request file and the missing-TIN response file: the
// fields of a line, which tables and rows take part, duplicates, the record
// limit, the file itself; then the TIN Matching submenu and its create and
// rename commands.
#include "common/RecordingDesktop.h"
#include "common/TestSupport.h"
#include "datamodule/DataModuleFixture.h"
#include "efile/EfileFolders.h"
#include "platform/ui/ModalRunner.h"
#include "shell/BulkTinRequest.h"
#include "shell/EntryWindowsFixture.h"
#include "foundation/ClientManagementLink.h"
#include "shell/Main.h"
#include "foundation/MainServices.h"

#include <QAction>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QStandardPaths>

namespace bulktin_request_test {

using BulkTinRequest::Mode;
using Values = std::vector<std::pair<const char*, QVariant>>;

// ---- the fields of a line ---------------------------------------------------------------

TEST(BulkTinRequestFields, TinTypeAndNineCharacterTin)
{
    // TinTypeField matches exactly: only "EIN" gives 1 and "SSN" gives 2, so a blank, "N/A" or
    // lower-case "ein" all fall to 3.
    const std::pair<QString, QString> types[] = {
        {"EIN", "1"}, {"SSN", "2"}, {"N/A", "3"}, {"", "3"}, {"ein", "3"},
    };
    for (const auto& [type, field] : types)
        EXPECT_EQ(BulkTinRequest::TinTypeField(type), field) << type.toStdString();

    // NineCharacterTin pads on the left with zeros or keeps the rightmost nine characters, and it
    // never strips punctuation: "12-345" has six characters and so gains three zeros, and a blank
    // becomes nine zeros.
    const std::pair<QString, QString> tins[] = {
        {"098765432", "098765432"},
        {"98765432", "098765432"},     // leading zeros
        {"", "000000000"},             // blank
        {"1234567890", "234567890"},   // the last nine
        {"12-345", "00012-345"},
    };
    for (const auto& [tin, nine] : tins)
        EXPECT_EQ(BulkTinRequest::NineCharacterTin(tin), nine) << tin.toStdString();
}

TEST(BulkTinRequestFields, NameKeepsLettersDigitsBlanksHyphenAndAmpersand)
{
    // CleanName turns each character other than a letter A to Z, a digit, a blank, a hyphen or an
    // ampersand into a blank, then collapses runs of blanks and trims, keeping case; the
    // apostrophe and the comma with its two blanks each shrink to one blank, the Ñ and the tab
    // become blanks, and a name of asterisks ends up empty.
    const std::pair<QString, QString> names[] = {
        {"O'BRIEN,  JOHN & SONS", "O BRIEN JOHN & SONS"},
        {"  Smith-Jones  ", "Smith-Jones"},
        {"***", ""},
        {"A.B.C. Corp; Inc", "A B C Corp Inc"},
        {QStringLiteral("PE\u00d1A\tLOPEZ"), "PE A LOPEZ"},
    };
    for (const auto& [name, cleaned] : names)
        EXPECT_EQ(BulkTinRequest::CleanName(name), cleaned) << name.toStdString();
}

TEST(BulkTinRequestFields, AccountAndFileNames)
{
    // AccountField pads the number to seven digits and appends the table name: 12345 becomes
    // 0012345, and a seven-digit id with a twelve-character table name gives 7 + 12 = 19
    // characters.
    EXPECT_EQ(BulkTinRequest::AccountField(12345, "T00AACME"), QStringLiteral("0012345T00AACME"));
    EXPECT_EQ(BulkTinRequest::AccountField(9999999, "T00AABCDEFGH"), QStringLiteral("9999999T00AABCDEFGH"));
    EXPECT_EQ(BulkTinRequest::AccountField(9999999, "T00AABCDEFGH").size(), 19);

    // FilePath names the file BULKTIN or MISSING_TIN in the given folder and, when a client Id is
    // given, adds a hyphen and the Id before .TXT.
    const struct {
        Mode mode;
        const char* client;
        const char* name;
    } files[] = {
        {Mode::Request, "", "/f/BULKTIN.TXT"},
        {Mode::Request, "ACME", "/f/BULKTIN-ACME.TXT"},
        {Mode::MissingTin, "", "/f/MISSING_TIN.TXT"},
        {Mode::MissingTin, "ACME", "/f/MISSING_TIN-ACME.TXT"},
    };
    for (const auto& f : files)
        EXPECT_EQ(BulkTinRequest::FilePath("/f", f.mode, f.client), QLatin1String(f.name));
}

TEST(BulkTinRequestFields, TablesOfTheTinMatchingFormsOnly)
{
    // The list mixes qualifying tables with near misses: the Client table, the bare prefix T00A
    // with no client, the T00N and T00Z prefixes, the T0W2 and TW2C tables and an X00A table are
    // all left out.
    const QStringList tables = {"Client",   "T001ACME", "T001ZED",  "T00A",     "T00AACME", "T00AACMEX",
                                "T00NACME", "T00WACME", "T00ZACME", "T0W2ACME", "TW2CACME", "X00AACME"};
    // With no client every remaining table is kept in the order given, including T00AACMEX, whose
    // part after the prefix is ACMEX.
    EXPECT_EQ(BulkTinRequest::TablesOf(tables, QString()),
              QStringList({"T001ACME", "T001ZED", "T00AACME", "T00AACMEX", "T00WACME"}));
    // With a client, the part after the four-character prefix must equal it exactly, so T00AACMEX
    // is not an ACME table, and an unknown client gives an empty list.
    EXPECT_EQ(BulkTinRequest::TablesOf(tables, "ACME"), QStringList({"T001ACME", "T00AACME", "T00WACME"}));
    EXPECT_EQ(BulkTinRequest::TablesOf(tables, "NONE"), QStringList());
}

// ---- the file ---------------------------------------------------------------------------

class BulkTinRequestFile : public dm_test::DataModuleTest {
protected:
    void SetUp() override
    {
        // After the base SetUp, a fresh data module gets Client rows ACME and ZED, which the menu
        // tests look up when the operator types a client Id.
        DataModuleTest::SetUp();
        dm = std::make_unique<TQLDM>();
        for (const char* client : {"ACME", "ZED"})
            dm_test::AppendRow(dm->Client, {{"Id", QLatin1String(client)}, {"Name1", QLatin1String(client)}});
        // The files go in their own subfolder of the test's directory, so Files() sees only what
        // Write leaves behind.
        folder = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(folder);
    }
    void TearDown() override
    {
        // The data module is released before the base TearDown runs, the reverse of the order in
        // SetUp.
        dm.reset();
        DataModuleTest::TearDown();
    }

    db::Database& Db() { return dm->ABSCYearDataBase; }

    // A return appended as the entry window would (its Counter next in line).
    void Add(const char* prefix, const char* client, const Values& values)
    {
        // The table is named prefix plus client, "T00A" and "ACME" giving "T00AACME", the form
        // TablesOf recognises; an empty client gives the bare prefix table.
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(prefix), QLatin1String(client)));
        db::Table table(Db(), QLatin1String(prefix) + QLatin1String(client));
        table.Open();
        table.Append();
        table.FieldByName(QStringLiteral("Id")).SetAsString(QLatin1String(client));
        for (const auto& [name, value] : values)
            table.FieldByName(QLatin1String(name)).SetValue(value);
        table.Post();
        table.Close();
    }

    // Each row is a non-void return whose BulkTinId becomes the seven-digit number of the account
    // field, 12345 giving 0012345.
    static Values Return(const char* type, const char* tin, const char* name, int bulkTinId)
    {
        return {{"TINType", QLatin1String(type)},
                {"TIN", QLatin1String(tin)},
                {"Name1", QLatin1String(name)},
                {"BulkTinId", bulkTinId},
                {"Void", false}};
    }

    QString Path(Mode mode, const QString& client = {}) const
    {
        return BulkTinRequest::FilePath(folder, mode, client);
    }
    // The file's bytes as text, so that a failure shows the lines.
    static QString Text(const QString& path) { return QString::fromLatin1(testsupport::ReadFile(path)); }
    // Hidden files are listed too, so a temporary file left by Write would show up; the names come
    // sorted.
    QStringList Files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    std::unique_ptr<TQLDM> dm;
    QString folder;
};

TEST_F(BulkTinRequestFile, WorkedExampleMatchesTheGoldenFileAndOnlyItsOwnerReadsIt)
{
    // ZED's row is there to show that a client-specific file leaves other clients' tables out,
    // which the written count of 1 confirms.
    Add("T00A", "ACME", Return("SSN", "098765432", "O'BRIEN,  JOHN & SONS", 12345));
    Add("T00A", "ZED", Return("EIN", "111111111", "OTHER CLIENT", 2));

    const QString path = Path(Mode::Request, "ACME");
    const BulkTinRequest::Outcome outcome = BulkTinRequest::Write(Db(), Mode::Request, "ACME", path);
    EXPECT_EQ(outcome.written, 1);
    EXPECT_EQ(outcome.duplicates, 0);
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), "bulktin/BULKTIN-ACME.TXT"), QString());
    // The current user's read and write bits are masked out before comparing, leaving just the
    // owner read and write bits, so no group or other permission may be set.
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(Files(), QStringList{"BULKTIN-ACME.TXT"}) << "no temporary file left";
}

TEST_F(BulkTinRequestFile, EachModeTakesItsOwnRows)
{
    // TIN, result, name, void
    const struct {
        const char* tin;
        const char* result;
        const char* name;
        bool isVoid;
    } rows[] = {
        {"100000001", "", "NEVER MATCHED", false},
        {"100000002", "0", "MATCHED BEFORE", false},
        {"100000003", "5", "DUPLICATE LAST TIME", false},
        {"100000004", "", "VOIDED", true},
        {"100000005", "", "  ", false},
        {"123456789", "", "PLACEHOLDER", false},
        {"", "1", "NO TIN", false},
        {"000000000", "", "ZERO TIN", false},
        {"", "", "VOID NO TIN", true},
    };
    // BulkTinId runs from 1 with the rows, so the account field of each line shows which row it
    // came from: 0000006 is PLACEHOLDER and 0000008 is ZERO TIN.
    int id = 1;
    for (const auto& r : rows) {
        Values values = Return("EIN", r.tin, r.name, id++);
        // Return puts the Void entry last, so back() is that entry and is replaced by the row's
        // own flag.
        values.back() = {"Void", r.isVoid};
        values.push_back({"BulkTinResult", QLatin1String(r.result)});
        Add("T006", "ACME", values);
    }

    BulkTinRequest::Write(Db(), Mode::Request, QString(), Path(Mode::Request));
    // The request file keeps the rows with no result or result 5 and leaves out the rows with
    // result 0 or 1, the void rows, the blank name and the 123456789 TIN; the type field is 1 for
    // EIN.
    EXPECT_EQ(Text(Path(Mode::Request)), QString::fromLatin1("1;100000001;NEVER MATCHED;0000001T006ACME\r\n"
                         "1;100000003;DUPLICATE LAST TIME;0000003T006ACME\r\n"
                         "1;000000000;ZERO TIN;0000008T006ACME\r\n"));

    const BulkTinRequest::Outcome missing =
        BulkTinRequest::Write(Db(), Mode::MissingTin, QString(), Path(Mode::MissingTin));
    // The missing-TIN file takes the 123456789, blank and all-zero TINs, writes a blank as nine
    // zeros and adds a fifth field of 1; the void rows and the rows with other TINs stay out.
    EXPECT_EQ(missing.written, 3);
    EXPECT_EQ(Text(Path(Mode::MissingTin)), QString::fromLatin1("1;123456789;PLACEHOLDER;0000006T006ACME;1\r\n"
                         "1;000000000;NO TIN;0000007T006ACME;1\r\n"
                         "1;000000000;ZERO TIN;0000008T006ACME;1\r\n"));
}

TEST_F(BulkTinRequestFile, ATinIsRequestedOnceFirstInTableOrder)
{
    // ZED's 1099-DIV table comes before ACME's 1099-MISC table by name.
    Add("T00A", "ACME", Return("SSN", "222333444", "acme's payee", 1));
    Add("T001", "ZED", Return("SSN", "222333444", "zed payee", 2));
    // A name of punctuation only is not written, but its TIN counts as seen.
    Add("T001", "ZED", Return("EIN", "555666777", "***", 3));
    Add("T00A", "ACME", Return("EIN", "555666777", "LATER NAME", 4));

    const BulkTinRequest::Outcome request = BulkTinRequest::Write(Db(), Mode::Request, QString(), Path(Mode::Request));
    // The count of 2 is ACME's copy of 222333444 and LATER NAME, whose TIN was already seen on the
    // punctuation-only row that wrote nothing.
    EXPECT_EQ(request.written, 1);
    EXPECT_EQ(request.duplicates, 2);
    // The line starts with 2 for SSN, and the name is written upper-case even though CleanName
    // itself keeps case.
    EXPECT_EQ(Text(Path(Mode::Request)), QString::fromLatin1("2;222333444;ZED PAYEE;0000002T001ZED\r\n"));

    // Within a table the rows come by Counter, whatever order they were stored in.
    Db().ExecSQL(QStringLiteral(R"(DELETE FROM "T00AACME")"));
    Db().ExecSQL(QStringLiteral(R"(DELETE FROM "T001ZED")"));
    // The rows are inserted with Counter 9 before Counter 3 and each BulkTinId equals its Counter,
    // so the written account 0000003 shows the lower Counter came first and the other row was the
    // duplicate.
    for (const auto& [counter, name] : {std::pair{9, "NINE"}, std::pair{3, "THREE"}})
        Db().ExecSQL(QStringLiteral(R"(INSERT INTO "T00AACME" ("Id", "Counter", "TINType", "TIN", "Name1", "BulkTinId",
                                       "BulkTinResult", "Void") VALUES ('ACME', ?, 'SSN', '888777666', ?, ?, '', 0))"),
                     {counter, QLatin1String(name), counter});
    BulkTinRequest::Write(Db(), Mode::Request, QString(), Path(Mode::Request));
    EXPECT_EQ(Text(Path(Mode::Request)), QString::fromLatin1("2;888777666;THREE;0000003T00AACME\r\n"));

    // A missing-TIN file has no duplicate rule.
    Add("T001", "ZED", Return("SSN", "", "FIRST", 5));
    Add("T00A", "ACME", Return("SSN", "", "SECOND", 6));
    const BulkTinRequest::Outcome missing =
        BulkTinRequest::Write(Db(), Mode::MissingTin, QString(), Path(Mode::MissingTin));
    // Both blank TINs are written although they are equal; the 888777666 rows still in T00AACME
    // have a TIN and do not belong in this file.
    EXPECT_EQ(missing.written, 2);
    EXPECT_EQ(missing.duplicates, 0);
}

TEST_F(BulkTinRequestFile, StockOptionWageAndBarePrefixTablesAreNeverRead)
{
    // Every row added here has a blank TIN, which a missing-TIN file would take if its table were
    // read.
    for (const char* prefix : {"T00N", "T00Z"})
        Add(prefix, "ACME", Return("SSN", "", "EMPLOYEE", 7));
    Add("T00A", "", Return("SSN", "", "BARE TABLE", 8));
    // The T0W2 and TW2C tables are created empty; they only need to exist to be passed over.
    ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T0W2"), QStringLiteral("ACME")));
    ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("TW2C"), QStringLiteral("ACME")));

    // An existing file of the name goes, and no file is left when nothing was written.
    QFile old(Path(Mode::MissingTin));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("OLD\r\n");
    old.close();
    int started = 0;
    BulkTinRequest::Feedback feedback;
    // started receives the row total at the start of a run; with no row in any table it is never
    // called.
    feedback.started = [&](int) { ++started; };
    for (const Mode mode : {Mode::Request, Mode::MissingTin}) {
        const BulkTinRequest::Outcome outcome = BulkTinRequest::Write(Db(), mode, QString(), Path(mode), feedback);
        EXPECT_EQ(outcome.written, 0);
    }
    EXPECT_EQ(started, 0) << "no meter without rows";
    // The folder ends empty: no request file was made and the old missing-TIN file is gone.
    EXPECT_EQ(Files(), QStringList());
}

TEST_F(BulkTinRequestFile, AFileHoldsAtMostTheRecordLimit)
{
    // Five rows beyond the limit show that rows past it are left out of the file rather than
    // making the run fail.
    constexpr int kRows = BulkTinRequest::kRecordLimit + 5;
    ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00A"), QStringLiteral("ACME")));
    // A recursive common table expression inserts every row in one statement; printf('%09d', x)
    // gives TINs already nine digits long, and Counter and BulkTinId both equal x.
    Db().ExecSQL(QStringLiteral(R"(WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?)
        INSERT INTO "T00AACME" ("Id", "Counter", "TINType", "TIN", "Name1", "BulkTinId", "BulkTinResult", "Void")
        SELECT 'ACME', x, 'SSN', printf('%09d', x), 'PAYEE ' || x, x, '', 0 FROM n)"),
                 {kRows});

    int total = -1;
    int steps = 0;
    BulkTinRequest::Feedback feedback;
    // The total handed to started is capped at the limit, not the kRows stored.
    feedback.started = [&](int t) { total = t; };
    // stepped is called once per written line and returns whether to go on; this one always
    // returns true.
    feedback.stepped = [&] { return ++steps > 0; };
    const BulkTinRequest::Outcome outcome =
        BulkTinRequest::Write(Db(), Mode::Request, QString(), Path(Mode::Request), feedback);
    EXPECT_EQ(outcome.written, BulkTinRequest::kRecordLimit);
    EXPECT_EQ(total, BulkTinRequest::kRecordLimit);
    EXPECT_EQ(steps, BulkTinRequest::kRecordLimit);
    const QByteArray bytes = testsupport::ReadFile(Path(Mode::Request));
    EXPECT_EQ(bytes.count("\r\n"), BulkTinRequest::kRecordLimit);
    // The last line is the row with Counter 100000, so the rows kept are the first ones in Counter
    // order.
    EXPECT_TRUE(bytes.endsWith("2;000100000;PAYEE 100000;0100000T00AACME\r\n"));
}

TEST_F(BulkTinRequestFile, AFileThatCannotBeWrittenLeavesTheOldOne)
{
    // Forty lines of 42 bytes each, such as "2;100000001;A PAYEE NAME;0000001T00AACME\r\n", come
    // to 1680 bytes, well over the 512-byte limit set below.
    for (int i = 1; i <= 40; ++i)
        Add("T00A", "ACME", Return("SSN", QByteArray::number(100000000 + i).constData(), "A PAYEE NAME", i));
    const QString path = Path(Mode::Request);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("OLD\r\n");
    old.close();
    {
        // The size limit holds only inside this block, so the reads after it are not affected.
        testsupport::FileSizeLimit limit(512);
        EXPECT_THROW(BulkTinRequest::Write(Db(), Mode::Request, QString(), path), rtl::Exception);
    }
    // The failed run leaves the old bytes in place and no other file in the folder.
    EXPECT_EQ(testsupport::ReadFile(path), QByteArray("OLD\r\n"));
    EXPECT_EQ(Files(), QStringList{"BULKTIN.TXT"});

    // Nor can a folder that does not exist take one.
    EXPECT_THROW(BulkTinRequest::Write(Db(), Mode::Request, QString(), dir.filePath("none/BULKTIN.TXT")),
                 rtl::Exception);
}

// The rows are counted a slice of row numbers at a time, as the caller hands
// the slices out; a Cancel heard while counting, writing or putting the file
// on disk ends the run with the old file as it was.
TEST_F(BulkTinRequestFile, CountedInSlicesAndACancelAnywhereLeavesTheOldFile)
{
    for (int i = 1; i <= 40; ++i)
        Add("T00A", "ACME", Return("SSN", QByteArray::number(100000000 + i).constData(), "A PAYEE NAME", i));
    // The punctuation-only name counts toward the total of 41 but yields no line, so written is
    // 40.
    Add("T00A", "ACME", Return("SSN", "100000099", "***", 41));  // counted, not written
    const QString path = Path(Mode::Request);
    const auto writeOld = [&path] {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("OLD\r\n");
    };

    int total = -1;
    QList<std::pair<qint64, qint64>> slices;
    BulkTinRequest::Feedback feedback;
    feedback.started = [&](int t) { total = t; };
    // sliced gets an upper bound and a function that counts the rows in a range; this caller hands
    // out ranges 16 wide from 0, each starting where the last ended, until the bound is covered,
    // and returns true to let the run go on.
    feedback.sliced = [&](qint64 last, const BulkTinRequest::Feedback::Slice& count) {
        for (qint64 from = 0; from < last; from += 16) {
            slices << std::pair{from, from + 16};
            count(from, from + 16);
        }
        return true;
    };
    EXPECT_EQ(BulkTinRequest::Write(Db(), Mode::Request, QString(), path, feedback).written, 40);
    EXPECT_EQ(total, 41);
    // Three slices reaching 48 were needed for the 41 rows, so the bound passed to sliced was
    // above 32 and at most 48.
    EXPECT_EQ(slices, (QList<std::pair<qint64, qint64>>{{0, 16}, {16, 32}, {32, 48}}));

    // Each entry sets one hook to report a Cancel: sliced refusing at the first slice, stepped
    // refusing partway through the lines, or finishing refusing at the end.
    const struct {
        const char* where;
        std::function<void(BulkTinRequest::Feedback&)> cancel;
    } cancels[] = {
        {"counting", [](BulkTinRequest::Feedback& f) { f.sliced = [](qint64, const auto&) { return false; }; }},
        {"writing", [](BulkTinRequest::Feedback& f) {
             // The counter lives in the lambda and starts at zero for this Feedback; calls 1 to 9
             // return true and the tenth returns false, midway through the 40 lines.
             f.stepped = [steps = 0]() mutable { return ++steps < 10; };
         }},
        {"finishing", [](BulkTinRequest::Feedback& f) { f.finishing = [] { return false; }; }},
    };
    for (const auto& c : cancels) {
        SCOPED_TRACE(c.where);
        // The old file is rewritten with Truncate before each case, so every cancel is checked
        // against the same five bytes.
        writeOld();
        BulkTinRequest::Feedback cancelled;
        c.cancel(cancelled);
        EXPECT_THROW(BulkTinRequest::Write(Db(), Mode::Request, QString(), path, cancelled), rtl::EAbort);
        EXPECT_EQ(testsupport::ReadFile(path), QByteArray("OLD\r\n"));
        EXPECT_EQ(Files(), QStringList{"BULKTIN.TXT"});
    }

    // A file the run's sync could not put on disk is a failure, not a
    // request file the operator would send.
    writeOld();
    BulkTinRequest::Feedback failing;
    // This synced hook reports a failed SyncResult carrying EIO, whatever it is given.
    failing.synced = [](int) { return sys::SyncResult::Failed(EIO); };
    errno = 0;
    // The run must throw, and the throw must be a plain rtl::Exception whose message begins
    // "Failed to write to", not the EAbort a Cancel raises.
    try {
        BulkTinRequest::Write(Db(), Mode::Request, QString(), path, failing);
        ADD_FAILURE() << "a file not on disk was reported written";
    } catch (const rtl::EAbort&) {
        ADD_FAILURE() << "a failed sync was taken for a Cancel";
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Failed to write to "))) << e.Message().toStdString();
    }
    EXPECT_EQ(testsupport::ReadFile(path), QByteArray("OLD\r\n"));
    EXPECT_EQ(Files(), QStringList{"BULKTIN.TXT"});
}

// ---- the submenu and its commands --------------------------------------------------------

class TinMatchingMenu : public BulkTinRequestFile {
protected:
    void SetUp() override
    {
        // The file fixture comes first, so the data module exists before the main window is built.
        BulkTinRequestFile::SetUp();
        // The balloon desktop and client management are installed and ClientOnLine is cleared
        // before the main window is made, and TearDown undoes them in reverse order after
        // destroying it.
        MainServices::InstallDesktop(&balloons);
        Main::ClientManagement = &clients;
        Main::ClientOnLine.clear();
        main = std::make_unique<TqlMain>();
    }
    void TearDown() override
    {
        main.reset();
        Main::ClientOnLine.clear();
        Main::ClientManagement = nullptr;
        MainServices::InstallDesktop(nullptr);
        EXPECT_TRUE(runner.unexpected.empty());
        BulkTinRequestFile::TearDown();
    }

    // Actions are found by object name among the main window's children, the same names the menu
    // test checks.
    QAction* Action(const char* name) const { return main->findChild<QAction*>(QLatin1String(name)); }

    // The folder dialog chooses the folder (or is cancelled when empty).
    void ChooseFolder(const QString& chosen, const QString& title)
    {
        // The reply is queued for the next dialog named BulkTinFolderDialog; it checks the title,
        // then either sets the directory and accepts or, with no folder given, rejects.
        runner.Then(QStringLiteral("BulkTinFolderDialog"), [chosen, title](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), title);
            if (chosen.isEmpty())
                return int(QDialog::Rejected);
            static_cast<QFileDialog*>(d)->setDirectory(chosen);
            return int(QDialog::Accepted);
        });
    }

    testsupport::RecordingDesktop balloons;
    shell_test::FakeClientManagement clients;
    ui::ScriptedModalRunner runner;
    std::unique_ptr<TqlMain> main;
};

TEST_F(TinMatchingMenu, ItemsInOrderAndTheCreateItemFollowsTheDatabase)
{
    // Separators are skipped and each action is recorded as objectName|text, so both order and
    // wording are checked.
    const QMenu* menu = main->findChild<QMenu*>(QStringLiteral("muMainModuleTINMatching"));
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            items << action->objectName() + QLatin1Char('|') + action->text();
    EXPECT_EQ(items, QStringList({
                         "muMainModuleIRSEServices|IRS e-Services Login/Registration",
                         "muMainModuleCreateBULKTIN|Create a BULKTIN Transmittal...",
                         "muMainModuleRenameBULKTIN|Rename a BULKTIN Transmittal...",
                         "muMainModuleProcessBULKTINResponse|Open a BULKTIN Response File...",
                         "muMainModuleCreateaMissingTINResponseFile|Create a Missing TIN Response File...",
                         "muMainModuleProcessMISSINGTINResponse|Open a Missing TIN Response File...",
                         "muMainModuleProcessBULKTINHelp|Help Topics - IRS TIN Matching",
                     }));
    // The status tip is expected with its trailing blank.
    EXPECT_EQ(Action("muMainModuleIRSEServices")->statusTip(), QStringLiteral("Connect to IRS e-Services "));
    EXPECT_TRUE(menu->menuAction()->isEnabled());

    // Whether the create item is enabled is worked out when the module menu is about to show, so
    // the signal is emitted by hand before and after the databases close.
    emit main->muMainModule->aboutToShow();
    EXPECT_TRUE(Action("muMainModuleCreateBULKTIN")->isEnabled());
    dm->CloseDatabases();
    emit main->muMainModule->aboutToShow();
    EXPECT_FALSE(Action("muMainModuleCreateBULKTIN")->isEnabled());

    // The help item only shows a message box, which the queued Ok answers.
    prompter.Answer(ui::Ok, QStringLiteral("Help topic 2970 is not available"));
    Action("muMainModuleProcessBULKTINHelp")->trigger();
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(TinMatchingMenu, CreateAsksForAClientUntilOneIsFoundThenWritesAndReports)
{
    Add("T00A", "ACME", Return("SSN", "098765432", "O'BRIEN,  JOHN & SONS", 12345));
    Add("T00A", "ACME", Return("SSN", "098765432", "SAME TIN", 2));
    // The client management reports ZED as current, and that becomes the default of the first
    // prompt.
    clients.currentClientId = QStringLiteral("ZED");

    // A client Id becomes part of the file's name: one the program cannot have made is not found either.
    Db().ExecSQL(QStringLiteral(R"(INSERT INTO "Client" ("Id") VALUES ('../X'))"));
    // Each answer is trimmed and upper-cased before lookup: " nobody " is looked up as NOBODY and
    // "../x" as ../X, which is refused even with a matching Client row, so the prompt comes round
    // again each time.
    prompter.AnswerInput(QStringLiteral(" nobody "));
    prompter.AnswerInput(QStringLiteral("../x"));
    prompter.AnswerInput(QStringLiteral(" acme "));
    ChooseFolder(folder, QStringLiteral("Select a folder for your transmittal..."));
    // This Ok answers the closing report box; with the three inputs it makes the four prompts
    // checked below.
    prompter.Answer(ui::Ok);
    Action("muMainModuleCreateBULKTIN")->trigger();
    EXPECT_TRUE(runner.AllRun());
    ASSERT_TRUE(prompter.AllAnswered());

    ASSERT_EQ(prompter.shown.size(), 4u);
    const ui::Prompt& ask = prompter.shown[0];
    EXPECT_EQ(ask.kind, ui::PromptKind::Input);
    EXPECT_EQ(ask.caption, QStringLiteral("Create a Bulk TIN Transmittal"));
    EXPECT_EQ(ask.text, QStringLiteral("Specific Client ID < leave blank for all clients >"));
    EXPECT_EQ(ask.defaultValue, QStringLiteral("ZED")) << "the client current in client management";
    // The repeated prompt offers the rejected Id, not the original default.
    EXPECT_EQ(prompter.shown[1].defaultValue, QStringLiteral("NOBODY")) << "asked again with the answer kept";
    EXPECT_EQ(balloons.log.first(), QStringLiteral("Error|Client ID \"NOBODY\" not found?"));
    EXPECT_EQ(balloons.log[1], QStringLiteral("Error|Client ID \"../X\" not found?"));

    const ui::Prompt& box = prompter.shown[3];
    // One line was written because the second row repeats the first row's TIN; it is reported as a
    // duplicate in the text below.
    EXPECT_EQ(box.caption, QStringLiteral("Total TINs to be tested = 1"));
    EXPECT_EQ(box.icon, ui::Icon::Information);
    EXPECT_EQ(box.text, QStringLiteral("Transmittal \"BULKTIN-ACME.TXT\"\r\n\r\nhas been written to folder\r\n\r\n") +
                            folder + QStringLiteral("\r\n\r\nDuplicate TINs not tested this session = 1"));
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(Path(Mode::Request, "ACME")),
                                             "bulktin/BULKTIN-ACME.TXT"),
              QString());
    // The chosen folder is saved under the BULKTIN key; the rename command opens its dialog in the
    // saved folder.
    EXPECT_EQ(EfileFolders::Read(EfileFolders::kBulkTin, QString()), folder);
    // The progress meter is hidden again when the run ends.
    EXPECT_FALSE(main->Meter()->isVisible());
}

TEST_F(TinMatchingMenu, MissingTinFileOfAllClientsAndItsReport)
{
    // In this test the prompt's default comes from the on-line client.
    Main::ClientOnLine = QStringLiteral("ACME");
    Add("T00A", "ACME", Return("SSN", "", "NO TIN YET", 7));

    // A blank answer means all clients, so the file is named MISSING_TIN.TXT with no client
    // suffix.
    prompter.AnswerInput(QString());
    ChooseFolder(folder, QStringLiteral("Select a folder for your response file..."));
    prompter.Answer(ui::Ok);
    Action("muMainModuleCreateaMissingTINResponseFile")->trigger();
    ASSERT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Create a Missing TIN Response File"));
    EXPECT_EQ(prompter.shown[0].defaultValue, QStringLiteral("ACME")) << "the client on line";
    EXPECT_EQ(prompter.shown[1].caption, QStringLiteral("Total TINs Missing = 1"));
    EXPECT_EQ(prompter.shown[1].text,
              QStringLiteral("Response file \"MISSING_TIN.TXT\"\r\n\r\nhas been written to folder\r\n\r\n") + folder +
                  QStringLiteral("\r\n\r\nTo print W-9s, open this response file using the selection\r\n\r\n"
                                 "\"Module -> TIN Matching -> Open a Missing TIN Response File...\""));
    // SSN gives type 2, the blank TIN becomes nine zeros, and the missing-TIN line ends with the
    // extra field 1.
    EXPECT_EQ(Text(Path(Mode::MissingTin)), QString::fromLatin1("2;000000000;NO TIN YET;0000007T00AACME;1\r\n"));
}

TEST_F(TinMatchingMenu, NothingToTestCancelAndAnEntryWindowOpen)
{
    // Nothing to test: the balloon, no file, the folder kept.
    prompter.AnswerInput(QStringLiteral("ACME"));
    ChooseFolder(folder, QStringLiteral("Select a folder for your transmittal..."));
    Action("muMainModuleCreateBULKTIN")->trigger();
    EXPECT_TRUE(balloons.log.contains(
        QStringLiteral("Create Bulk TIN Transmittal|There are no TINs to be tested for client ACME")));
    EXPECT_EQ(Files(), QStringList());
    EXPECT_EQ(EfileFolders::Read(EfileFolders::kBulkTin, QString()), folder);

    prompter.AnswerInput(QString());
    ChooseFolder(folder, QStringLiteral("Select a folder for your response file..."));
    Action("muMainModuleCreateaMissingTINResponseFile")->trigger();
    // The missing-TIN run over all clients also finds nothing, and again no box was queued.
    EXPECT_EQ(balloons.log.last(), QStringLiteral("Create Response File|No missing TINs detected"));

    // Cancel at the prompt hides the balloon; at the folder dialog nothing is written.
    Add("T00A", "ACME", Return("SSN", "098765432", "PAYEE", 1));
    // The saved folder is set to another path, so the cancelled dialog later can be shown not to
    // replace it.
    EfileFolders::Write(EfileFolders::kBulkTin, dir.filePath(QStringLiteral("elsewhere")));
    // An empty optional stands for Cancel at the input prompt; no folder dialog is queued, so none
    // may run.
    prompter.AnswerInput(std::nullopt);
    Action("muMainModuleCreateBULKTIN")->trigger();
    EXPECT_EQ(balloons.log.last(), QStringLiteral("hidden"));

    // While an entry window is open the main window is hidden behind the folder dialog.
    main->show();
    QMdiSubWindow* sub = main->MdiArea()->addSubWindow(new QWidget);
    sub->show();
    prompter.AnswerInput(QString());
    bool hiddenMeanwhile = false;
    runner.Then(QStringLiteral("BulkTinFolderDialog"), [&](QDialog*) {
        // The check runs inside the dialog reply, the only moment the main window should be
        // hidden.
        hiddenMeanwhile = !main->isVisible();
        return int(QDialog::Rejected);
    });
    Action("muMainModuleCreateBULKTIN")->trigger();
    EXPECT_TRUE(hiddenMeanwhile);
    // After the dialog closes, the main window is shown again.
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(Files(), QStringList());
    EXPECT_EQ(EfileFolders::Read(EfileFolders::kBulkTin, QString()), dir.filePath(QStringLiteral("elsewhere")))
        << "only a completed run keeps its folder";
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(TinMatchingMenu, RenameTakesTheTrackingNumberAsTyped)
{
    // The saved folder is where the open dialog below has to start.
    EfileFolders::Write(EfileFolders::kBulkTin, folder);
    const auto makeFile = [this](const char* name) {
        QFile file(QDir(folder).filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Each file holds its own name, which only makes it non-empty.
        file.write(name);
        return file.fileName();
    };
    const QString request = makeFile("BULKTIN-ACME.TXT");
    makeFile("Taken1");
    // pick queues a reply for one open dialog, so it is called before each trigger; the reply
    // checks the title, start folder and filters, then selects the request file.
    const auto pick = [&] {
        runner.Then(QStringLiteral("TTopMostOpenDialog"), [&](QDialog* d) {
            auto* files = static_cast<QFileDialog*>(d);
            EXPECT_EQ(files->windowTitle(), QStringLiteral("Locate the BULKTIN transmittal to be renamed..."));
            EXPECT_EQ(QDir(files->directory()).absolutePath(), QDir(folder).absolutePath());
            EXPECT_EQ(files->nameFilters(), QStringList({"BULKTIN (Pub. 2108A compliant) (BULKTIN*.TXT)",
                                                         "Text files (*.txt)", "All files (*.*)"}));
            files->selectFile(request);
            return int(QDialog::Accepted);
        });
    };

    // The same name does nothing; a name already taken is refused.
    pick();
    // The answer is trimmed, and since it equals the file's own name nothing is renamed and no
    // message is queued.
    prompter.AnswerInput(QStringLiteral(" BULKTIN-ACME.TXT "));
    Action("muMainModuleRenameBULKTIN")->trigger();
    pick();
    // A name already in the folder brings a message with its full path, and both files stay as
    // they were.
    prompter.AnswerInput(QStringLiteral("Taken1"));
    prompter.Answer(ui::Ok, QDir(folder).filePath(QStringLiteral("Taken1")) + QStringLiteral(" already exists."));
    Action("muMainModuleRenameBULKTIN")->trigger();
    EXPECT_EQ(Files(), QStringList({"BULKTIN-ACME.TXT", "Taken1"}));

    pick();
    // The trimmed answer becomes the new name as typed: no .TXT is added and case is kept.
    prompter.AnswerInput(QStringLiteral(" 20150123abc "));
    prompter.Answer(ui::Ok, QStringLiteral("BULKTIN-ACME.TXT renamed to 20150123abc"));
    Action("muMainModuleRenameBULKTIN")->trigger();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
    // The first prompt names the chosen file in its caption and offers its current name as the
    // default.
    EXPECT_EQ(prompter.shown.front().caption, QStringLiteral("Rename BULKTIN-ACME.TXT"));
    EXPECT_EQ(prompter.shown.front().text, QStringLiteral("Enter the TRACKING number:"));
    EXPECT_EQ(prompter.shown.front().defaultValue, QStringLiteral("BULKTIN-ACME.TXT"));
    EXPECT_EQ(Files(), QStringList({"20150123abc", "Taken1"}));
}

}  // namespace bulktin_request_test
