// Reading and checking TIN-matching response files, and the response table.
#include "common/Cp1252Cases.h"
#include "online/ResponseFixtures.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/zip/ZipReader.h"
#include "shell/BulkTinResponse.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace online_test {
namespace {

using BulkTinResponse::OpenResponseFile;
using BulkTinResponse::ResponseError;

// Password the encrypted archives are written with and that Refusal passes by default; the
// wrong-password check holds only because it differs from "wrong".
const QString kPassword = QStringLiteral("zip-secret");

// The message a refusal carries; empty when the file was taken.
QString Refusal(const QString& file, const QString& password = kPassword)
{
    // Only ResponseError is caught, so a zipfile::ZipError or any other exception escapes to the
    // test and fails it. A file that opens returns the empty string below, which is why acceptance
    // is asserted by comparing with QString().
    try {
        OpenResponseFile(file, password);
    } catch (const ResponseError& e) {
        return e.Message();
    }
    return {};
}

// Each test gets its own temporary folder, removed with its contents when the fixture is
// destroyed, so files written under the same name in different tests never meet.
class ResponseFileTest : public ::testing::Test {
protected:
    // Absolute and with native separators, since the refusal text is compared character for
    // character and gives the folder in that form.
    QString Folder() const { return QDir::toNativeSeparators(QDir(dir.path()).absolutePath()); }
    QString Unable(const QString& name, const QString& details) const
    {
        // The refusal puts the bare file name and its folder on separate CRLF-ended lines, then a
        // blank line, then the line check's details; for "BULKTIN_1.TXT" the name line reads "File
        // specification: BULKTIN_1.TXT".
        return QStringLiteral("Unable to process results from\r\n\r\nFile specification: ") + name +
               QStringLiteral("\r\nin folder: ") + Folder() + QStringLiteral("\r\n\r\n") + details;
    }

    QTemporaryDir dir;
};

// The account splits into a seven-character zero-padded id, a four-character form id and the
// client id, as the lines below also show.
TEST(ResponseLineTest, WorkedLineSplitsIntoItsFields)
{
    const BulkTinResponse::Line line = BulkTinResponse::SplitLine(QString::fromLatin1(kWorkedLine));
    EXPECT_EQ(line.tinType, QStringLiteral("2"));
    EXPECT_EQ(line.tin, QStringLiteral("098765432"));
    EXPECT_EQ(line.recipient, QStringLiteral("O BRIEN JOHN & SONS"));
    EXPECT_EQ(line.clientId, QStringLiteral("ACME"));
    EXPECT_EQ(line.formId, QStringLiteral("T00A"));
    EXPECT_EQ(line.bulkTinId, 12345);
    EXPECT_EQ(line.resultCode, QStringLiteral("0"));

    // An account too short to name a table, and one whose id is not a number.
    const auto shortAccount = BulkTinResponse::SplitLine(QStringLiteral("1;361234567;acme supply;12345;7"));
    // The recipient is upper-cased: "acme supply" comes back as "ACME SUPPLY".
    EXPECT_EQ(shortAccount.recipient, QStringLiteral("ACME SUPPLY"));
    EXPECT_EQ(shortAccount.clientId, QString());
    EXPECT_EQ(shortAccount.formId, QString());
    // The account "12345" is all digits, yet the id is 0 and client and form are empty: a short
    // account yields none of its parts.
    EXPECT_EQ(shortAccount.bulkTinId, 0);
    // The first seven characters "00X2345" are not a number, so the id falls back to 0 rather than
    // the line being refused.
    EXPECT_EQ(BulkTinResponse::SplitLine(QStringLiteral("1;361234567;X;00X2345T001ACMEWIDGETS;7")).bulkTinId, 0);
    // The client id stops at eight characters: after the id "0002345" and form "T001",
    // "ACMEWIDGETS" is cut to "ACMEWIDG".
    EXPECT_EQ(BulkTinResponse::SplitLine(QStringLiteral("1;361234567;X;0002345T001ACMEWIDGETS;7")).clientId,
              QStringLiteral("ACMEWIDG"));
}

// CRLF is a single break while a lone CR or LF each end a line. A final terminator adds no empty
// line, an empty line between two terminators is kept, and empty input yields an empty list rather
// than one empty string.
TEST(ResponseLineTest, LinesEndAtCrLfCrOrLf)
{
    EXPECT_EQ(BulkTinResponse::SplitLines("A\r\nB\rC\nD"), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(BulkTinResponse::SplitLines("A\r\n"), QStringList{"A"});
    EXPECT_EQ(BulkTinResponse::SplitLines("A\r\n\r\nB\r\n"), (QStringList{"A", "", "B"}));
    EXPECT_EQ(BulkTinResponse::SplitLines(""), QStringList());
}

// The bytes are decoded as Windows-1252, so the sample's raw bytes must come back as its expected
// text.
TEST(ResponseLineTest, LinesAreWindows1252)
{
    EXPECT_EQ(BulkTinResponse::SplitLines(testsupport::Cp1252Sample() + "\r\n"),
              QStringList{testsupport::Cp1252SampleText()});
}

// Each check of a line in its order, with the exact details it gives.
TEST_F(ResponseFileTest, FirstBadLineRefusesTheFileWithItsDetails)
{
    // A good line sits on each side of the bad one, so the bad line is always record 2, counting
    // from 1.
    const QByteArray good = "1;361234567;ACME SUPPLY;0000042T001ACME;3";
    struct Case {
        const char* what;
        QByteArray line;
        // The exact text after the blank line of the refusal. "2;", though it holds one semicolon,
        // reports a delimiter count of 0 like the empty and blank lines.
        QString details;
    };
    // The code check reads the last two characters (";9", or "ME" when the code is missing, which
    // with four fields also gives 3 delimiters), and the type check reads the first two ("4;").
    // Five fields need four semicolons. A TIN of eight or ten characters is refused. The long line
    // is 12 + 600 + 18 = 630 characters. The NUL case gives its length, 35, because a plain
    // literal would end at the NUL. One error is followed by two spaces before "(RECORD 2)", two
    // errors by one.
    const std::vector<Case> cases = {
        {"code 9", "2;098765432;SMITH;0012345T00AACME;9", "(INVALID RESPONSE CODE ;9)  (RECORD 2)"},
        {"no code", "2;098765432;SMITH;0012345T00AACME", "(INVALID RESPONSE CODE ME) (BAD DELIMITER COUNT = 3) (RECORD 2)"},
        {"TIN type 4", "4;098765432;SMITH;0012345T00AACME;0", "(INVALID TIN TYPE 4;)  (RECORD 2)"},
        {"four fields", "2;098765432;0012345T00AACME;0", "(BAD DELIMITER COUNT = 3) (RECORD 2)"},
        {"six fields", "2;098765432;SMITH;JR;0012345T00AACME;0", "(BAD DELIMITER COUNT = 5) (RECORD 2)"},
        {"empty line", "", "(BAD DELIMITER COUNT = 0) (RECORD 2)"},
        {"blank line", "   ", "(BAD DELIMITER COUNT = 0) (RECORD 2)"},
        {"two characters", "2;", "(BAD DELIMITER COUNT = 0) (RECORD 2)"},
        {"TIN of eight", "2;09876543;SMITH;0012345T00AACME;0", "(INVALID TIN 09876543)  (RECORD 2)"},
        {"TIN of ten", "2;0987654321;SMITH;0012345T00AACME;0", "(INVALID TIN 0987654321)  (RECORD 2)"},
        {"NUL", QByteArray("2;098765432;SM\0TH;0012345T00AACME;0", 35), "(NUL CHARACTER) (RECORD 2)"},
        {"long line", "2;098765432;" + QByteArray(600, 'X') + ";0012345T00AACME;0", "(LINE TOO LONG = 630) (RECORD 2)"},
    };
    // Every case rewrites the same BULKTIN_1.TXT, so the expected file specification never
    // changes; "what" labels a failing case.
    for (const Case& c : cases) {
        const QString file = WriteFile(QDir(dir.path()), QStringLiteral("BULKTIN_1.TXT"),
                                       CrLfLines({good, c.line, good}));
        EXPECT_EQ(Refusal(file), Unable(QStringLiteral("BULKTIN_1.TXT"), c.details)) << c.what;
    }
}

// A control character at either end is trimmed by the checks and the split
// alike, so the line is read into its right fields; one inside the line is
// refused, as it would otherwise land in a field.
TEST_F(ResponseFileTest, ControlCharactersAreTrimmedAtTheEndsAndRefusedInside)
{
    const QByteArray worked = "2;098765432;SMITH;0012345T00AACME;3";
    struct Case {
        const char* what;
        QByteArray line;
        bool taken;
    };
    // SOH, tab, escape and SUB at either end are trimmed, but DEL is not, so it stays at the front
    // and is refused as a character inside the line. The SUB case also leaves a trailing ";" that
    // is still accepted. A control character between printable ones, even just before the code,
    // refuses the line.
    const std::vector<Case> cases = {
        {"SOH before", "\x01" + worked, true},
        {"SOH after", worked + "\x01", true},
        {"tab and escape before, SUB after", "\t\x1b" + worked + ";\x1a", true},
        {"DEL before (kept by the trim)", "\x7f" + worked, false},
        {"bell in the name", "2;098765432;SMI\x07TH;0012345T00AACME;3", false},
        {"tab in the TIN", "2;0987\t5432;SMITH;0012345T00AACME;3", false},
        {"escape in the account", "2;098765432;SMITH;0012345T00A\x1b" "ACME;3", false},
        {"SOH before the code", "2;098765432;SMITH;0012345T00AACME;\x01" "3", false},
    };
    const QByteArray good = "1;361234567;ACME SUPPLY;0000042T001ACME;3";
    for (const Case& c : cases) {
        const QString file = WriteFile(QDir(dir.path()), QStringLiteral("BULKTIN_2.TXT"), CrLfLines({good, c.line}));
        if (!c.taken) {
            EXPECT_EQ(Refusal(file), Unable(QStringLiteral("BULKTIN_2.TXT"), QStringLiteral("(CONTROL CHARACTER) (RECORD 2)")))
                << c.what;
            continue;
        }
        // Asserted, not expected, because a refused file would make the OpenResponseFile call
        // below throw outside Refusal.
        ASSERT_EQ(Refusal(file), QString()) << c.what;
        // The file is opened again since Refusal discards the result; lines[1] is the stored
        // second line, and splitting it must give the same fields as the clean line.
        const BulkTinResponse::Line line = BulkTinResponse::SplitLine(OpenResponseFile(file, kPassword).lines[1]);
        EXPECT_EQ(line.tinType, QStringLiteral("2")) << c.what;
        EXPECT_EQ(line.tin, QStringLiteral("098765432")) << c.what;
        EXPECT_EQ(line.recipient, QStringLiteral("SMITH")) << c.what;
        EXPECT_EQ(line.clientId, QStringLiteral("ACME")) << c.what;
        EXPECT_EQ(line.formId, QStringLiteral("T00A")) << c.what;
        EXPECT_EQ(line.bulkTinId, 12345) << c.what;
        EXPECT_EQ(line.resultCode, QStringLiteral("3")) << c.what;
    }
}

TEST_F(ResponseFileTest, GoodFileKeepsItsLinesAndSaysWhetherOnlyTinsWereMissing)
{
    // The lines end in CRLF, a bare LF and nothing, and the second has spaces around it; all three
    // are kept.
    const QString file = WriteFile(QDir(dir.path()), QStringLiteral("BULKTIN_7.TXT"),
                                   kWorkedLine + "\r\n  3;000000000;JANE DOE;0000007T00AACME;1  \n"
                                                 "1;361234567;ACME SUPPLY;0000042T001ACME;8");
    const BulkTinResponse::ResponseFile read = OpenResponseFile(file, kPassword);
    // For a plain text file the chosen file and the one read are the same path.
    EXPECT_EQ(read.chosenFile, file);
    EXPECT_EQ(read.fileRead, file);
    EXPECT_FALSE(read.fromZip);
    EXPECT_EQ(read.lines.size(), 3);
    // One line is type 3 with TIN 000000000, yet the flag stays false because the others are of
    // types 2 and 1.
    EXPECT_FALSE(read.missingTin) << "a missing-TIN file with SSN or EIN lines can be posted";

    const QString missing = WriteFile(QDir(dir.path()), QStringLiteral("MISSING_TIN-ACME.TXT"),
                                      CrLfLines({"3;000000000;JANE DOE;0000007T00AACME;1",
                                                 "3;000000000;JOHN ROE;0000008T00AACME;1"}));
    // With every line of type 3, in a file named MISSING_TIN-ACME.TXT, the flag is set.
    EXPECT_TRUE(OpenResponseFile(missing, kPassword).missingTin);
}

TEST_F(ResponseFileTest, UnreadableEmptyAndOversizedFilesAreRefused)
{
    const QString absent = dir.filePath(QStringLiteral("BULKTIN_9.TXT"));
    // For a plain file the path appears twice, as the file that failed and as its source; for an
    // archive the first is the member's path beside the archive.
    EXPECT_EQ(Refusal(absent), QStringLiteral("Failed to open: \r\n") + absent + QStringLiteral("\r\n\r\nFrom source: \r\n") + absent);

    // Zero bytes is refused with its own message, before any line check.
    const QString empty = WriteFile(QDir(dir.path()), QStringLiteral("BULKTIN_2.TXT"), {});
    EXPECT_EQ(Refusal(empty), QLatin1Char('\'') + empty + QStringLiteral("' is empty"));

    // One byte over kMaxFileSize, made by resize so nothing is written. The file is all NULs, so
    // getting the size message instead of a NUL refusal shows the size is checked first.
    const QString huge = dir.filePath(QStringLiteral("BULKTIN_3.TXT"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(BulkTinResponse::kMaxFileSize + 1));
    }
    EXPECT_EQ(Refusal(huge), QLatin1Char('\'') + huge + QStringLiteral("' is too large to be a response file"));
}

TEST_F(ResponseFileTest, ArchiveMemberIsReadWithThePasswordAndNothingIsUnpacked)
{
    const QDir folder(dir.path());
    // The member is lower case, in an archive with a lower-case ".zip", yet it is found and
    // reported as BULKTIN_0042.TXT beside the archive. The member is therefore matched on the
    // archive's base name without regard to case.
    const QString archive =
        WriteZip(folder, QStringLiteral("BULKTIN_0042.zip"), {{"bulktin_0042.txt", CrLfLines({kWorkedLine})}},
                 kPassword.toUtf8());
    // Taken before opening, so the check after shows that reading created no file, although
    // fileRead names one in the folder.
    const QStringList before = folder.entryList(QDir::Files);
    ASSERT_EQ(before, QStringList{QStringLiteral("BULKTIN_0042.zip")});

    const BulkTinResponse::ResponseFile read = OpenResponseFile(archive, kPassword);
    EXPECT_TRUE(read.fromZip);
    EXPECT_EQ(read.fileRead, folder.filePath(QStringLiteral("BULKTIN_0042.TXT")));
    EXPECT_EQ(read.lines, QStringList{QString::fromLatin1(kWorkedLine)});
    EXPECT_EQ(folder.entryList(QDir::Files), before);

    // A member stored without encryption needs no password.
    const QString plain =
        WriteZip(folder, QStringLiteral("BULKTIN_0044.ZIP"), {{"BULKTIN_0044.TXT", CrLfLines({kWorkedLine})}}, {});
    EXPECT_EQ(OpenResponseFile(plain, kPassword).lines.size(), 1);

    // A wrong password is the archive's own error, not the file's.
    EXPECT_THROW(OpenResponseFile(archive, QStringLiteral("wrong")), zipfile::ZipError);
    // Text under a .ZIP name is opened as an archive by its extension and fails as one.
    const QString notAnArchive = WriteFile(folder, QStringLiteral("BULKTIN_0043.ZIP"), "2;098765432;X;Y;0");
    EXPECT_THROW(OpenResponseFile(notAnArchive, kPassword), zipfile::ZipError);
}

TEST_F(ResponseFileTest, ArchiveWithoutItsMemberOrWithEscapingNamesIsRefused)
{
    const QDir folder(dir.path());
    const auto failed = [](const QString& archive) {
        // The reported file is the archive's folder plus its complete base name and ".TXT":
        // "BULKTIN_1.ZIP" gives "BULKTIN_1.TXT". Every refusal here ends with the same conflict
        // line.
        const QString read = QFileInfo(archive).dir().filePath(QFileInfo(archive).completeBaseName() + QStringLiteral(".TXT"));
        return QStringLiteral("Failed to open: \r\n") + read + QStringLiteral("\r\n\r\nFrom source: \r\n") + archive +
               QStringLiteral("\r\n\r\nA version or licensing conflict has occurred");
    };
    const QByteArray lines = CrLfLines({kWorkedLine});

    // A member under any other name is not read.
    const QString otherMember =
        WriteZip(folder, QStringLiteral("BULKTIN_1.ZIP"), {{"RESULTS.TXT", lines}}, kPassword.toUtf8());
    EXPECT_EQ(Refusal(otherMember), failed(otherMember));
    // The right name inside a subfolder is not taken either.
    const QString inFolder =
        WriteZip(folder, QStringLiteral("BULKTIN_2.ZIP"), {{"sub/BULKTIN_2.TXT", lines}}, kPassword.toUtf8());
    EXPECT_EQ(Refusal(inFolder), failed(inFolder));

    // The archives go one level down, so "../BULKTIN_3.TXT" would land in the test folder, which
    // the checks after the loop look for.
    QDir(dir.path()).mkdir(QStringLiteral("inner"));
    const QDir inner(dir.filePath(QStringLiteral("inner")));
    // Each archive holds the expected member as well as an escaping one, and the whole archive is
    // refused.
    for (const QByteArray& hostile : {QByteArray("../BULKTIN_3.TXT"), QByteArray("..\\evil.sh"),
                                      QByteArray("/tmp/evil.sh"), QByteArray("a/../../evil.sh")}) {
        const QString archive = WriteZip(inner, QStringLiteral("BULKTIN_3.ZIP"),
                                         {{"BULKTIN_3.TXT", lines}, {hostile, "echo owned\r\n"}}, kPassword.toUtf8());
        EXPECT_EQ(Refusal(archive), failed(archive)) << hostile.constData();
    }
    // Neither escaping member was written out.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("BULKTIN_3.TXT"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("evil.sh"))));
}

TEST(ZipNamesTest, NamesLeadingOutOfTheirFolder)
{
    // Parent references with either slash, absolute paths, drive letters with or without a slash,
    // and a bare ".." all escape. "..." and "a..b.txt" do not, so only a whole ".." part counts,
    // and a trailing slash is allowed.
    for (const char* name : {"../a.txt", "..\\a.txt", "a/../../b", "/etc/passwd", "C:\\x.txt", "c:x", ".."})
        EXPECT_TRUE(zipfile::EscapingName(QString::fromLatin1(name))) << name;
    for (const char* name : {"a.txt", "sub/a.txt", "a..b.txt", "...", "dir/"})
        EXPECT_FALSE(zipfile::EscapingName(QString::fromLatin1(name))) << name;
}

TEST(ResponseNamesTest, TrackingDigitsAndExportFile)
{
    // The tracking digits are what follows the last dot of the file name: "BULKTIN.TXT.20150212"
    // gives "20150212".
    EXPECT_EQ(BulkTinResponse::TrackingDigits(QStringLiteral("/x/BULKTIN.TXT.20150212")), QStringLiteral("20150212"));
    // Only the file name is looked at, not the folder "x.1", and "TXT" is not digits, so this
    // gives nothing.
    EXPECT_EQ(BulkTinResponse::TrackingDigits(QStringLiteral("/x.1/BULKTIN_3.TXT")), QString());
    EXPECT_EQ(BulkTinResponse::TrackingDigits(QStringLiteral("BULKTIN_3")), QString());
    // The export file sits beside the response, with its extension changed to CSV.
    EXPECT_EQ(BulkTinResponse::ExportFileName(QStringLiteral("/x/BULKTIN_3.TXT")), QStringLiteral("/x/BULKTIN_3.CSV"));
}

TEST(ResponseTableTest, FilledTableShowsFormTypeAndResultAndHidesMatches)
{
    const QString name = BulkTinResponse::NewTableName();
    ASSERT_EQ(name.size(), 9);
    EXPECT_TRUE(name.endsWith(QLatin1Char('B')));
    std::unique_ptr<db::Table> table = BulkTinResponse::CreateResponseTable(name);
    // Three lines: kWorkedLine, a type-3 line for form "T0W2", and one whose account "123" is too
    // short to name a form.
    BulkTinResponse::FillTable(*table, {QString::fromLatin1(kWorkedLine),
                                        QStringLiteral("3;000000000;JANE DOE;0000007T0W2ACME;1"),
                                        QStringLiteral("1;361234567;ACME SUPPLY;123;5")});
    EXPECT_EQ(table->RecordCount(), 3);
    // On IX_TIN, first row first.
    EXPECT_EQ(table->FieldByName(QStringLiteral("TIN")).AsString(), QStringLiteral("000000000"));
    // Locate moves the current row, and each lookup checks that it was found before the field is
    // read.
    const auto at = [&table](const char* tin, const char* field) {
        EXPECT_TRUE(table->Locate(QStringLiteral("TIN"), QString::fromLatin1(tin)));
        return table->FieldByName(QLatin1String(field)).AsString();
    };
    // Form "T00A" shows as 1099-MISC, and TIN type 2 as SSN.
    EXPECT_EQ(at("098765432", "FormDesc"), QStringLiteral("1099-MISC"));
    EXPECT_EQ(at("098765432", "TypeOfTIN"), QStringLiteral("SSN"));
    EXPECT_EQ(at("098765432", "Description"), QStringLiteral("0: Matches IRS records"));
    // COUNTER is the line's place in the file: 1 for the first.
    EXPECT_EQ(at("098765432", "COUNTER"), QStringLiteral("1"));
    // Form "T0W2" shows as W-2, and type 3 as N/A.
    EXPECT_EQ(at("000000000", "FormDesc"), QStringLiteral("W-2"));
    EXPECT_EQ(at("000000000", "TypeOfTIN"), QStringLiteral("N/A"));
    // With no form id there is no form description; code 5 still gets its text.
    EXPECT_EQ(at("361234567", "FormDesc"), QString());
    EXPECT_EQ(at("361234567", "Description"), QStringLiteral("5: Duplicate TIN matching request"));

    // Filtering hides code-0 rows: of the three, only kWorkedLine matches.
    table->SetFiltered(true);
    EXPECT_EQ(table->RecordCount(), 2) << "the match is hidden";
    table->Close();
    // The table lives in the shared memory database, so it is closed and dropped, or it would
    // remain there for later tests.
    db::Database::Memory().DropTable(name);
}

}  // namespace
}  // namespace online_test
