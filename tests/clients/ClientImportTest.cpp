// The client import file: the rows a good file gives, the message of each
// kind of bad file (and that such a file changes nothing), refused rows in
// the Warning Log, files that are not text at all.
#include "clients/ClientRunFixture.h"
#include "common/Cp1252Cases.h"
#include "common/SavedTextFiles.h"
#include "common/TestSupport.h"
#include "foundation/StringTable.h"
#include "framework/clients/ClientImport.h"

using namespace clientrun_test;

namespace {

// A line of 130 columns: the given ones, then empty columns.
QByteArray ImportLine(QStringList columns, int count = ClientImport::kColumns)
{
    // Pads with empty columns up to count, so the fields a test leaves unset still take their
    // places.
    while (columns.size() < count)
        columns << QString();
    // Drops columns from the end when count is below the list's size; the 129-column cases use
    // this to write a row one column short of kColumns.
    while (columns.size() > count)
        columns.removeLast();
    // The columns are joined with bare commas and no quotes, so a value holding a comma would
    // become two columns; each row ends in CR LF.
    return columns.join(QLatin1Char(',')).toLatin1() + "\r\n";
}

// Builds the smallest row the import takes: id, name, TIN type and TIN. The indexes here are
// zero-based, while `with` below counts columns from one, so with(20, ...) replaces c[19], the TIN
// type.
QStringList GoodColumns(const QString& id)
{
    // Starts from kColumns empty strings, so every column exists before the four fields are set.
    QStringList c(ClientImport::kColumns);
    c[0] = id;
    c[1] = QStringLiteral("CLIENT ") + id;
    c[19] = QStringLiteral("EIN");
    c[20] = QStringLiteral("123456789");
    return c;
}

class ClientImportTest : public ClientRunTest {
protected:
    // Every call writes to the same clients.txt and truncates it, so each case of a loop replaces
    // the previous file. A failed open is recorded as a test failure, but the path is still
    // returned.
    QString WriteFile(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("clients.txt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    // Runs the command on the file; true when it ran to the end.
    bool Import(const QString& path)
    {
        // The command stops by throwing rtl::EAbort, both on a refused file and on a declined
        // prompt. Any other exception is not caught here and fails the test.
        try {
            ClientImport::ImportFile(*dm, path, feedback);
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    qint64 Clients() { return Count(QStringLiteral("SELECT COUNT(*) FROM \"Client\"")); }
    qint64 StateRows() { return Count(QStringLiteral("SELECT COUNT(*) FROM \"CSID\"")); }
};

TEST_F(ClientImportTest, FixtureFileImportsItsClients)
{
    const QString path = testsupport::DataPath(QStringLiteral("clients/import-good.txt"));
    // Answers Yes to the confirmation, whose text gives the record count found before anything is
    // written.
    prompter.Answer(ui::Yes, QStringLiteral("\" contains 3 record(s).\r\n\r\nOkay to import?"));
    ASSERT_TRUE(Import(path));

    EXPECT_EQ(Clients(), 3);
    EXPECT_EQ(feedback.logCaption, QStringLiteral("Client Import Warning Log"));
    EXPECT_TRUE(feedback.log.isEmpty());
    EXPECT_EQ(feedback.progressCaption, QStringLiteral("Importing ") + path);
    EXPECT_EQ(feedback.steps, 3);
    // Progress shows each id as the file spells it ("ab12"), while the table holds it upper-cased
    // ("AB12") in the cases below.
    EXPECT_EQ(feedback.working, (QStringList{"Client ID ab12", "Client ID C200", "Client ID NA1"}));
    EXPECT_EQ(feedback.imported, 3);
    EXPECT_EQ(feedback.finished, 1);
    // A run also leaves Main::TextDirectory at the imported file's folder.
    EXPECT_EQ(Main::TextDirectory, QFileInfo(path).absolutePath());

    // Each case is one field of one stored client, read back as text; an empty value means a blank
    // field.
    const struct {
        const char* id;
        const char* field;
        const char* value;
    } cases[] = {
        {"AB12", "Name1", "ACME SUPPLY, INC."},
        {"AB12", "City", "Springfield"},
        {"AB12", "State", "IL"},
        {"AB12", "Zip", "12345"},
        {"AB12", "ZipExt", "6789"},
        {"AB12", "CorporateState", "IL"},
        {"AB12", "CorporateZip", "60601"},
        {"AB12", "CorporateZipExt", "1234"},
        {"AB12", "CorporateApplies", "1"},
        {"AB12", "CFSP", "1"},
        {"AB12", "FinalReturn", "0"},
        {"AB12", "TINType", "EIN"},
        {"AB12", "TIN", "123456789"},
        {"AB12", "W2TypeOfEmployer", "R"},
        {"AB12", "W2KindOfEmployer", "N"},
        {"AB12", "Telephone", "999-999-9999"},
        {"AB12", "TelephoneForQuestions", "999-999-9999"},
        {"AB12", "Contact", "JANE ROE"},
        {"AB12", "ContactForQuestions", "JANE ROE"},
        {"AB12", "Fax", "217-555-0101"},
        {"AB12", "EMail", "jane@acme.example"},
        {"AB12", "W2EstablishmentNumber", "0001"},
        {"AB12", "W3OtherEIN", "987654321"},
        {"AB12", "TaxYear", "2014"},
        {"C200", "Zip", "12345"},
        {"C200", "ZipExt", ""},
        {"C200", "CorporateZip", ""},
        {"C200", "CorporateZipExt", ""},
        {"C200", "FinalReturn", "1"},
        {"C200", "Telephone", "302-555-0199"},
        {"NA1", "TINType", "N/A"},
        {"NA1", "TIN", ""},
        {"NA1", "W2TypeOfEmployer", "X"},
        {"NA1", "W2KindOfEmployer", "T"},
        {"NA1", "LockedForms", "0000000000000000000000000000000000000000000000000000000000000000"},
    };
    // The id and field name streamed after the check say which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(ClientValue(QLatin1String(c.id), c.field), QLatin1String(c.value)) << c.id << " " << c.field;

    // A pair needs a two-letter state and an Id; the same state twice keeps the first.
    EXPECT_EQ(StateIds(QStringLiteral("AB12")), (QStringList{"IL=IL-77", "NY=NY-123"}));
    // C200's file row gives a single state pair, DE with Id DE-1.
    EXPECT_EQ(StateIds(QStringLiteral("C200")), (QStringList{"DE=DE-1"}));
    // A client whose file row has no complete pair gets no state rows.
    EXPECT_TRUE(StateIds(QStringLiteral("NA1")).isEmpty());
}

// Record 1 is always good and record 2 carries the fault, which is why the bad-data message is
// built with record number "2".
TEST_F(ClientImportTest, EachBadFileGivesItsMessageAndChangesNothing)
{
    // Takes a one-based column number, as the file's layout counts them, and returns GOOD2's row
    // with that one column replaced.
    auto with = [](int column, const QString& value) {
        QStringList c = GoodColumns(QStringLiteral("GOOD2"));
        c[column - 1] = value;
        return ImportLine(c);
    };
    const QByteArray good = ImportLine(GoodColumns(QStringLiteral("GOOD1")));
    enum { kPlain, kNotValid, kBadData };
    // The first record decides whether this is a client file at all. 129 columns there gives the
    // not-valid message, while the same row in second place gives the bad-data message with "Bad
    // schema".
    const struct {
        const char* name;
        QByteArray file;
        int kind;             // a message of its own, or which of the two bad-file messages
        const char* text;     // the message, or the error the bad-data message names
    } cases[] = {
        {"129 columns first", ImportLine(GoodColumns(QStringLiteral("A1")), 129),
         kNotValid, ""},
        {"129 columns second", good + ImportLine(GoodColumns(QStringLiteral("A1")), 129),
         kBadData, "Bad schema"},
        {"no id", good + with(1, QString()), kPlain, "A client id is required on record 2."},
        {"long id", good + with(1, QStringLiteral("ABCDEFGHI")), kPlain, "Client id \"ABCDEFGHI\" on record 2 exceeds 8 characters."},
        {"dash in id", good + with(1, QStringLiteral("AB-12")),
         kPlain, "Client id \"AB-12\" on record 2 contains unacceptable characters."},
        {"lower-case tin type", good + with(20, QStringLiteral("ssn")),
         kBadData, "Unknown TIN Type \"ssn\"\r(SSN, EIN, or N/A required)"},
        {"short tin", good + with(21, QStringLiteral("12345678")),
         kBadData, "TIN Type \"EIN\" cannot be used with TIN \"12345678\""},
        {"type of employer F", good + with(22, QStringLiteral("F")),
         kBadData, "Unknown TYPE of employer \"F\""},
        {"kind of employer R", good + with(23, QStringLiteral("R")),
         kBadData, "Unknown KIND of employer \"R\""},
        {"over-long line", good + QByteArray(ClientImport::kMaxLineBytes + 10, 'A') + "\r\n",
         kBadData, "Record longer than 32768 characters"},
        {"binary", QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0", 10) + good,
         kNotValid, ""},
        {"utf-16", QByteArray("\xFF\xFE" "A\0B\0,\0", 8), kNotValid, ""},
        {"empty", QByteArray(), kNotValid, ""},
    };
    // Each case runs in the same fixture, so the assertions below also show that no earlier case
    // left rows behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFile(c.file);
        // Clears the messages shown so far, so the count below holds only this case's message.
        prompter.shown.clear();
        prompter.Answer(ui::Ok);
        EXPECT_FALSE(Import(path));
        ASSERT_EQ(prompter.shown.size(), 1u);
        // Message 1010 of the string table takes the path and "CLIENT". Message 1011 takes the
        // path, the error text and the record number.
        const QString expected = c.kind == kNotValid ? StringTable::Fmt(1010, {path, QStringLiteral("CLIENT")})
                                 : c.kind == kBadData ? StringTable::Fmt(1011, {path, QString::fromLatin1(c.text), QStringLiteral("2")})
                                                      : QString::fromLatin1(c.text);
        EXPECT_EQ(prompter.shown[0].text, expected);
        EXPECT_EQ(prompter.shown[0].icon, ui::Icon::Stop);
        // No client is stored even though record 1 was good, so the whole file is checked before
        // the first row is written.
        EXPECT_EQ(Clients(), 0);
        EXPECT_EQ(feedback.finished, 0);
    }
}

TEST_F(ClientImportTest, BadFileMessagesUseTheImportCaption)
{
    const QString path = WriteFile(ImportLine(GoodColumns(QStringLiteral("A1")), 129));
    prompter.Answer(ui::Ok);
    EXPECT_FALSE(Import(path));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Import failed!"));
}

// Answering No to the confirmation ends the command with EAbort, so Import returns false and no
// rows are stored.
TEST_F(ClientImportTest, DecliningTheConfirmationChangesNothing)
{
    const QString path = WriteFile(ImportLine(GoodColumns(QStringLiteral("A1"))));
    prompter.Answer(ui::No, QStringLiteral("contains 1 record(s)."));
    EXPECT_FALSE(Import(path));
    EXPECT_EQ(Clients(), 0);
}

TEST_F(ClientImportTest, ClientsAlreadyOnFileGoToTheWarningLog)
{
    // The lower-case id is kept as written in the Warning Log text below.
    QStringList first = GoodColumns(QStringLiteral("a1"));
    // Columns 31 and 32 give one state pair, NY with Id 1, which stores the single CSID row
    // counted at the end.
    first[30] = QStringLiteral("NY");
    first[31] = QStringLiteral("1");
    const QString path = WriteFile(ImportLine(first) + ImportLine(GoodColumns(QStringLiteral("B2"))));
    // Queues one Yes for each of the two runs.
    prompter.Answer(ui::Yes).Answer(ui::Yes);
    ASSERT_TRUE(Import(path));
    // The second run of the same file finds both ids present; the log and counts checked below are
    // that run's.
    ASSERT_TRUE(Import(path));

    EXPECT_EQ(feedback.log, (QStringList{"Client ID \"a1\" is already on file", "Client ID \"B2\" is already on file"}));
    EXPECT_EQ(feedback.excluded, 2);
    EXPECT_EQ(feedback.imported, 0);
    EXPECT_EQ(Clients(), 2);
    // Refused rows add no state pairs, so the count stays at the first run's one row.
    EXPECT_EQ(StateRows(), 1);
}

// A file saved as UTF-8, with its mark or without, reads as the same file
// saved as Windows-1252; one that is not UTF-8 throughout is Windows-1252,
// its UTF-8 lines too.
TEST_F(ClientImportTest, AFileReadsAlikeInWindows1252AndUtf8)
{
    const QStringList names = {testsupport::AccentedName(), QString::fromUtf8("PE\u00D1A")};
    // Each way of saving the file, with clients of its own.
    const auto id = [](size_t kind, int line) { return QStringLiteral("U%1%2").arg(kind).arg(line); };
    // Kind indexes the four files that SavedFiles makes from the same lines.
    for (size_t kind = 0; kind < 4; ++kind) {
        QStringList lines;
        for (int i = 0; i < 2; ++i) {
            QStringList c = GoodColumns(id(kind, i));
            c[1] = names[i];
            lines << c.join(QLatin1Char(','));
        }
        const testsupport::SavedFile file = testsupport::SavedFiles(lines).at(kind);
        SCOPED_TRACE(file.what);
        prompter.Answer(ui::Yes);
        ASSERT_TRUE(Import(WriteFile(file.bytes)));
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(ClientValue(id(kind, i), "Name1"), file.Read(i, names[i]));
    }
}

// A file that is not UTF-8 is Windows-1252: every byte of the code page
// reaches the table as its character.
TEST_F(ClientImportTest, WindowsTextKeepsEveryByteOfTheCodePage)
{
    QStringList c = GoodColumns(QStringLiteral("W1"));
    // A "~" placeholder stands in for the name, because ImportLine converts through Latin-1. The
    // raw code-page bytes are put in after that conversion.
    c[1] = QStringLiteral("~");
    QByteArray line = ImportLine(c);
    line.replace("~", testsupport::Cp1252Sample());
    prompter.Answer(ui::Yes);
    ASSERT_TRUE(Import(WriteFile(line)));
    // The comma text rule reads a no-break space as a blank.
    EXPECT_EQ(ClientValue(QStringLiteral("W1"), "Name1"), QString(testsupport::Cp1252SampleText()).replace(QChar(0xA0), QLatin1Char(' ')));
}

TEST_F(ClientImportTest, CancelKeepsTheClientsImportedBeforeIt)
{
    const QString path = WriteFile(ImportLine(GoodColumns(QStringLiteral("A1"))) +
                                   ImportLine(GoodColumns(QStringLiteral("A2"))) +
                                   ImportLine(GoodColumns(QStringLiteral("A3"))));
    // Cancelling at the third step keeps A1 and A2. The run still ends normally: Import returns
    // true and finished is counted once.
    feedback.cancelAt = 3;
    prompter.Answer(ui::Yes);
    ASSERT_TRUE(Import(path));
    EXPECT_EQ(Clients(), 2);
    EXPECT_EQ(feedback.finished, 1);
}

}  // namespace
