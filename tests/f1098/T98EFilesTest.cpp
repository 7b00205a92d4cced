// The 1098-E's filing and files: Electronic Reporting against the layout of
// its payee record and its expected file, the IRSTAX import of that file
// back into equal returns, the text import of its 19 columns, roll forward,
// and its export, print-and-mail and backup files.
#include "imports/FormFilingFixture.h"

#include "forms/f1098/FmT98E.h"
#include "foundation/T98E_f.h"

namespace t98e_files_test {
namespace {


// The 1098-E fixture for prefix "T002", with box 1 as the only column in the list passed to the
// base and a factory that builds a TqlT98E window.
class T98EFiles : public formfiling_test::FormFilingTest {
protected:
    T98EFiles() : FormFilingTest("T002", {"Box1"}, [] { return new TqlT98E; }) {}

    // Two returns that go out and four that do not.
    void SeedReturns()
    {
        // "c/o Peña" and the lower-case apartment "4c" test how the filing file folds letters.
        // Printed, Notes, W9Date and RGuid are filled in but never show in the payee record.
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")}, {"Name2", S("c/o Peña")},
                   {"NameControl", S("PUBL")}, {"Street", S("1 Main St")}, {"Apartment", S("4c")},
                   {"City", S("Chicago")}, {"State", S("IL")}, {"Zip", S("60601")}, {"ZipExt", S("1234")},
                   {"Account", S("loan-1")}, {"Box1", 1234.56}, {"Box2", true}, {"Email", S("j@example.com")},
                   {"BulkTinId", 4242}, {"RGuid", S("0123456789ABCDEF")}, {"Printed", true},
                   {"Notes", S("First line\r\nsecond")}, {"W9Date", QDate(2014, 1, 5)}});
        // Summary false does not keep this foreign EIN return out of the electronic file: it
        // becomes the second payee record.
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")}, {"Foreign", true},
                   {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"Box1", 99.99},
                   {"Summary", false}, {"BulkTinId", 7}, {"RGuid", S("FEDCBA98")}});
        // Each of these four returns carries one mark that keeps it out of the two payee records:
        // a State of NY, CorrectedG, Mag false, or Void.
        AddReturn({{"TIN", S("222222223")}, {"Name1", S("ONLY NY")}, {"State", S("NY")}, {"Box1", 700.0}});
        AddReturn({{"TIN", S("333333334")}, {"Name1", S("CORRECTED")}, {"CorrectedG", true}, {"Box1", 800.0}});
        AddReturn({{"TIN", S("444444445")}, {"Name1", S("NOT FILED")}, {"Mag", false}, {"Box1", 900.0}});
        AddReturn({{"TIN", S("999999999")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Box1", 1000.0}});
        window->txForm().Refresh();
    }
};

// These are the columns compared after the IRSTAX import, in the order of the expected rows below.
const QStringList kFiledColumns = {"TINType", "TIN", "Name1", "Name2", "NameControl", "Street", "City", "State",
                                   "Zip", "ZipExt", "Foreign", "Street3", "Account", "Box1", "Box2"};

TEST_F(T98EFiles, ElectronicReportingWritesThe1098ERecordsAndTheImportReadsThemBack)
{
    SeedReturns();
    AnswerEfileOptions({S("NY")});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    ASSERT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(testsupport::CompareWithGolden(Irstax(), S("f1098/irstax_1098e.txt")), QString());

    const QByteArray file = Irstax();
    // The file must consist of whole 750-byte records. The loop below steps from one record start
    // to the next on that size.
    ASSERT_EQ(file.size() % 750, 0);
    // at uses 1-based columns, as in the record layout, so at(r, 55, 12) is bytes 54 to 65 of the
    // record.
    const auto at = [](const QByteArray& record, int column, int width) { return record.mid(column - 1, width); };
    for (qsizetype k = 0; k < file.size(); k += 750)
        if (file.at(k) == 'A') {
            const QByteArray payer = file.mid(k, 748);
            EXPECT_EQ(at(payer, 26, 2), "2 ") << "the 1098-E's type of return";
            EXPECT_EQ(at(payer, 28, 16), "1               ") << "box 1 is its one amount code";
        }
    const QList<QByteArray> payees = formfiling_test::PayeeRecords(file);
    ASSERT_EQ(payees.size(), 2);
    const QByteArray& first = payees[0];
    EXPECT_EQ(at(first, 2, 4), "2014");
    EXPECT_EQ(at(first, 7, 4), "PUBL");
    EXPECT_EQ(at(first, 11, 1), "2") << "an SSN";
    EXPECT_EQ(at(first, 12, 9), "123456789");
    EXPECT_EQ(at(first, 21, 20), "LOAN-1              ");
    // Amount code 1 holds box 1 in cents: 1234.56 becomes 123456, zero-padded to 12 digits. Codes
    // 2 to 16 follow at 12-byte steps, starting at column 55 + 12 × (code − 1).
    EXPECT_EQ(at(first, 55, 12), "000000123456");
    for (int code = 2; code <= 16; ++code)
        EXPECT_EQ(at(first, 55 + 12 * (code - 1), 12), "000000000000") << "amount code " << code;
    EXPECT_EQ(at(first, 248, 40).trimmed(), "JOHN Q PUBLIC");
    // The second name line is written in upper case, with ñ folded to N.
    EXPECT_EQ(at(first, 288, 40).trimmed(), "C/O PENA") << "the filing file's letters";
    // The apartment follows the street after a single blank, and both are upper-cased.
    EXPECT_EQ(at(first, 368, 40).trimmed(), "1 MAIN ST 4C") << "the street, a blank and the apartment";
    EXPECT_EQ(at(first, 448, 40).trimmed(), "CHICAGO");
    // The state and ZIP code with its extension form one 11-character field.
    EXPECT_EQ(at(first, 488, 11), "IL606011234");
    // Box 2 checked is written as "1"; the second payee, which has box 2 clear, gets a blank in
    // this column.
    EXPECT_EQ(at(first, 547, 1), "1") << "box 2: no origination fees in box 1";
    const QByteArray& second = payees[1];
    EXPECT_EQ(at(second, 11, 1), "1") << "an EIN";
    EXPECT_EQ(at(second, 247, 1), "1") << "a foreign payee";
    EXPECT_EQ(at(second, 448, 40).trimmed(), "PARIS 75001 FRANCE");
    EXPECT_EQ(at(second, 547, 1), " ");

    // Box 1 comes back through Rows as 12345600 for 1234.56 and as 999900 for 99.99. The foreign
    // return keeps only Street3 for its address and has no name control.
    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "JOHN Q PUBLIC", "C/O PENA", "PUBL", "1 MAIN ST 4C", "CHICAGO", "IL", "60601", "1234",
         "False", "", "LOAN-1", "12345600", "True"},
        {"EIN", "981234567", "PIERRE DUPONT", "", "", "10 RUE X", "", "", "", "", "True", "PARIS 75001 FRANCE", "",
         "999900", "False"},
    };
    // The table is emptied first, so every row afterwards came from the file just written.
    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 2));
    EXPECT_EQ(Rows(kFiledColumns), expected);
    EXPECT_TRUE(runner.AllRun());
}

// A line: the borrower, the account from column 14, box 1, box 2, the
// printed mark, the e-mail and no client Id.
QString Line(const char* tin, const char* box1, std::vector<std::pair<int, const char*>> changes = {})
{
    // The 19 fields by 0-based index are: 10 TIN type, 11 TIN, 12 name control, 13 account, 14 box
    // 1, 15 box 2 ("X" means checked), 16 printed, 17 e-mail and 18 client Id. The ZIP
    // "60601-1234" splits into Zip and ZipExt.
    QStringList fields = {"JOHN Q PUBLIC", "", "1 MAIN ST", "", "CHICAGO", "IL", "60601-1234", "", "", "", "SSN",
                          tin, "PUBL", "LOAN-1", box1, "X", "", "j@x.com", ""};
    // changes replace fields by their 0-based index, so {15, ""} clears box 2 and {16, "X"} marks
    // the line printed.
    for (const auto& [column, text] : changes)
        fields[column] = QLatin1String(text);
    return fields.join(QLatin1Char(','));
}

const QStringList kTextColumns = {"TINType", "TIN", "Name1", "Zip", "ZipExt", "Account", "Apartment", "Box1", "Box2",
                                  "Printed", "Email"};

TEST_F(T98EFiles, TheTextImportReadsThe19ColumnsAndRefusesABadFileWhole)
{
    // 1234.50 is read as 12345000, and the blanks in "123 45 6789" are dropped from the TIN.
    const QStringList first = {"SSN", "123456789", "JOHN Q PUBLIC", "60601", "1234", "LOAN-1", "", "12345000",
                               "True", "False", "j@x.com"};
    QStringList second = first;
    second[1] = "987654321";
    second[7] = "25000";
    second[8] = "False";
    second[9] = "True";
    // A TIN type in lower case is no "N/A": its nine-digit TIN passes and it is kept as written.
    QStringList lower = first;
    lower[0] = "n/a";
    // Each case gives its lines, the rows expected and the error text expected. An empty row list
    // with a message means the whole file is refused, even when its first line is good, as with
    // the bad amount in column 15 (1-based) of the second line.
    const std::vector<TextCase> cases = {
        {"a TIN with blanks; a second line printed, box 2 clear",
         {Line("123 45 6789", "1234.50"), Line("987654321", "2.50", {{15, ""}, {16, "X"}})},
         {first, second},
         ""},
        {"a TIN type in lower case", {Line("123456789", "1234.50", {{10, "n/a"}})}, {lower}, ""},
        {"a bad amount on the second line", {Line("123456789", "1"), Line("987654321", "1O")}, {},
         "'1O' is not a valid floating point value (column 15)"},
        {"a TIN of eight digits", {Line("12345678", "1")}, {}, "12345678"},
        {"18 columns", {Line("123456789", "1").section(QLatin1Char(','), 0, 17)}, {},
         "is not a valid 1098-E import file!"},
    };
    ExpectTextImports(cases, kTextColumns);
}

TEST_F(T98EFiles, RollupAddsBox1AndKeepsTheFirstLinesMarks)
{
    // Both lines carry the same TIN and merge into one row: 1000.00 + 500.00 gives 15000000. Box 2
    // stays checked from the first line although the second clears it, while the e-mail is the
    // second line's.
    ImportText({Line("123456789", "1000.00"), Line("123456789", "500.00", {{15, ""}, {17, "new@x.com"}})}, 2, true);
    EXPECT_EQ(Rows({"TIN", "Box1", "Box2", "Email"}),
              (std::vector<QStringList>{{"123456789", "15000000", "True", "new@x.com"}}));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

TEST_F(T98EFiles, RollForwardCarriesTheBoxesUnlessANewYearStarts)
{
    // The prior year holds one live return and one void one. Only the live return is expected to
    // roll.
    MakePriorYear(T98E_f::Definition(kClient),
                  {{{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")}, {"TIN", S("123456789")},
                    {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("1 MAIN ST")}, {"City", S("CHICAGO")},
                    {"State", S("IL")}, {"Zip", S("60601")}, {"Account", S("LOAN-1")}, {"BulkTinId", 4242},
                    {"Box1", 1000.0}, {"Box2", true}, {"Printed", true}},
                   {{"Id", kClient}, {"Name1", S("VOIDED")}, {"Void", true}}});
    const QStringList columns = {"TIN", "Name1", "Account", "BulkTinId", "Box1", "Box2", "Printed"};
    const QStringList borrower = {"123456789", "JOHN Q PUBLIC", "LOAN-1", "4242"};
    // When a new year starts, the borrower's identity and account carry over, but box 1 goes to 0
    // and box 2 and the printed mark to False. Without a new year, box 1's 1000 (10000000), box 2
    // and the printed mark carry as they were.
    RollForward(true);
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{borrower + QStringList{"0", "False", "False"}}));
    EmptyTable();
    RollForward(false);
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{borrower + QStringList{"10000000", "True", "True"}}));
}

TEST_F(T98EFiles, PrintAndMailAndExportWriteTheirColumns)
{
    SeedReturns();
    ExpectPrintAndMailAndExport(S("002_ACME01.txt"), S("f1098/pmail_1098-E.txt"),
                                {"Email", "BulkTinResult", "NameControl", "Account", "Box1", "Box2", "CreateDate",
                                 "CreateUser", "UpdateDate", "UpdateUser", "Printed", "Summary", "Mag", "W9Date",
                                 "TaxpayerID"},
                                {"TIN", "TINType", "B1Date", "B2Date", "Notes", "RGuid", "BulkTinId", "Counter", "Void"});
}

// The backup's header names every stored column once, in the order the
// 1098-E has always written them; the returns not void come back whole.
TEST_F(T98EFiles, BackupRestoresTheReturns)
{
    EXPECT_EQ(window->Desc().returnFiles->backupColumns.join(QLatin1Char(',')),
              S("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,STREET,"
                "STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,BOX1,BOX2,CREATEDATE,CREATEUSER,"
                "UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES,CREATEDAY,UPDATEDAY,RGUID,B1DATE,"
                "B2DATE"));
    // Sorting both lists shows that the backup covers exactly the stored columns, none missing and
    // none extra, whatever their order.
    QStringList backup = window->Desc().returnFiles->backupColumns;
    QStringList stored = StoredColumns();
    std::sort(backup.begin(), backup.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(backup, stored);
    // The embedded quotes and the CRLF in Notes check that such text survives the round trip
    // through the backup.
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN \"JACK\" PUBLIC")}, {"Street", S("1 MAIN ST")},
               {"Box1", 1234.56}, {"Box2", true}, {"Notes", S("a\r\nb")}, {"W9Date", QDate(2014, 1, 5)},
               {"BulkTinId", 4242}});
    AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE")}, {"Box1", 9.99}, {"BulkTinId", 7}});
    AddReturn({{"TIN", S("999999999")}, {"Name1", S("VOIDED")}, {"Void", true}});
    window->txForm().Refresh();
    ExpectBackupRestoresTheReturns(S("1098-E"), S("002"));
    // The backup is written as RE2014_ACME01_1098-E.002 in the test folder and compared with its
    // golden copy.
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(folder.filePath(S("RE2014_ACME01_1098-E.002"))),
                                             S("f1098/backup_1098-E.txt")),
              QString());
}

// The export of every column the window offers, in the order it chooses them first.
TEST_F(T98EFiles, TheExportWritesEveryOfferedColumn)
{
    SeedReturns();
    ExpectExportOfEveryOfferedColumn(S("f1098/export_1098-E.csv"));
}

// Another client's return comes whole but for its client and identifier; its void one stays.
TEST_F(T98EFiles, AnotherClientsReturnsAreCopied)
{
    // 12.5 reads back as 125000, and the copied return's Id becomes this client's ACME01.
    ImportAnotherClient({{"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")}, {"Box1", 12.5}, {"Box2", true}});
    EXPECT_EQ(Rows({"TIN", "Name1", "Box1", "Box2", "Id"}),
              (std::vector<QStringList>{{"123456789", "JOHN Q PUBLIC", "125000", "True", "ACME01"}}));
}

}  // namespace
}  // namespace t98e_files_test
