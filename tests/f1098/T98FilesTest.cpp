// The 1098's filing and files: Electronic Reporting with boxes 1 to 3 and
// the premium of the first description line, the street alone for a client
// that does not report apartments, the IRSTAX import back into equal
// returns, the text import of its 32 columns with the occupancy checks,
// roll forward of the owners to the year's end, and its export,
// print-and-mail and backup files.
#include "imports/FormFilingFixture.h"

#include "forms/f1098/FmT98.h"
#include "foundation/T98_f.h"

namespace t98_files_test {
namespace {


class T98Files : public formfiling_test::FormFilingTest {
protected:
    // The fixture is built for "T003" with these six amount names and a factory for the 1098
    // window.
    T98Files()
        : FormFilingTest("T003", {"Interest", "PointsPaid", "Refund", "RETax", "Amortization", "CapitalReserve"},
                         [] { return new TqlT98; })
    {
    }

    // Two returns that go out and a void one.
    void SeedReturns()
    {
        // Apartment "4c" and account "mort-1" are lower case so that the filed and imported values
        // can show them upper-cased. Desc1 carries a premium of 1,234.56.
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")}, {"NameControl", S("PUBL")},
                   {"Street", S("1 Main St")}, {"Apartment", S("4c")}, {"City", S("Chicago")}, {"State", S("IL")},
                   {"Zip", S("60601")}, {"Account", S("mort-1")}, {"Interest", 5000.0}, {"PointsPaid", 250.5},
                   {"Refund", 10.0}, {"RETax", 2500.0}, {"Desc1", S("MIP 1,234.56")}, {"Desc2", S("LOT 7")},
                   {"TotalShares", 200.0}, {"MntPaidPct", 50.0}, {"OwnedFrom", QDate(2014, 1, 1)},
                   {"OwnedTo", QDate(2014, 12, 31)}, {"BulkTinId", 4242}, {"RGuid", S("0123456789ABCDEF")},
                   {"Email", S("j@example.com")}, {"Notes", S("a\r\nb")}});
        // This EIN return has a first description line that is no premium, so its code-4 amount
        // files as zeros.
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("ACME HOLDINGS")},
                   {"Street", S("2 STATE ST")}, {"City", S("ALBANY")}, {"State", S("OR")}, {"Zip", S("97301")},
                   {"Interest", 100.0}, {"Desc1", S("NOT A PREMIUM")}, {"MntPaidPct", 100.0}, {"TotalShares", 0.0},
                   {"OwnedFrom", QDate(2014, 1, 1)}, {"OwnedTo", QDate(2014, 12, 31)}, {"BulkTinId", 7},
                   {"RGuid", S("FEDCBA98")}});
        // The void return is left out of the filing, which is why two payee records are expected.
        AddReturn({{"TIN", S("999999999")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Interest", 1.0}});
        // The window's table is refreshed so that it sees the rows just added before anything is
        // filed.
        window->txForm().Refresh();
    }

    QByteArray FileReturns()
    {
        // The e-file options take their defaults, and the message that more returns can be
        // appended is expected before the IRSTAX bytes are read.
        AnswerEfileOptions({});
        prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
        window->muMainFileMagMediaClick();
        EXPECT_TRUE(prompter.AllAnswered());
        return Irstax();
    }
};

// Columns count from 1, as in a record layout. At(r, 21, 20) returns bytes 20 to 39 of r.
QByteArray At(const QByteArray& record, int column, int width) { return record.mid(column - 1, width); }

TEST_F(T98Files, ElectronicReportingWritesThe1098RecordsAndTheImportReadsThemBack)
{
    SeedReturns();
    const QByteArray file = FileReturns();
    EXPECT_EQ(testsupport::CompareWithGolden(file, S("f1098/irstax_1098.txt")), QString());
    // The records are taken as 750 bytes apart, so each step lands on a record's first byte. Only
    // the A record is checked.
    for (qsizetype k = 0; k < file.size(); k += 750)
        if (file.at(k) == 'A') {
            EXPECT_EQ(At(file.mid(k, 748), 26, 2), "3 ");
            // The amount-code field lists the codes 1, 2, 3 and 4, left-justified in 16 columns.
            EXPECT_EQ(At(file.mid(k, 748), 28, 16), "1234            ");
        }
    const QList<QByteArray> payees = formfiling_test::PayeeRecords(file);
    ASSERT_EQ(payees.size(), 2);
    const QByteArray& first = payees[0];
    EXPECT_EQ(At(first, 21, 20), "MORT-1              ");
    // There are four 12-digit cent amounts: 000000500000 is 5000.00, 000000025050 is 250.50,
    // 000000001000 is 10.00 and 000000123456 is the premium of 1,234.56 taken from "MIP 1,234.56".
    EXPECT_EQ(At(first, 55, 48), "000000500000000000025050000000001000000000123456")
        << "boxes 1 to 3 and the premium of the first line";
    // Amount code 5 starts at column 55 + 12 × 4 = 103. Every code from 5 to 16 is zero, even
    // though RETax is 2500.
    for (int code = 5; code <= 16; ++code)
        EXPECT_EQ(At(first, 55 + 12 * (code - 1), 12), "000000000000") << "amount code " << code;
    // The street and apartment are joined and upper-cased into one field.
    EXPECT_EQ(At(first, 368, 40).trimmed(), "1 MAIN ST 4C");
    // Columns 91 to 102 hold the second payee's code-4 amount.
    EXPECT_EQ(At(payees[1], 91, 12), "000000000000") << "a first line that is no premium";

    // The amounts come back with four implied decimals, so 5000.00 reads as 50000000. RETax, Desc1
    // and MntPaidPct come back as 0, empty and 100 whatever was entered.
    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "JOHN Q PUBLIC", "PUBL", "1 MAIN ST 4C", "MORT-1", "50000000", "2505000", "100000", "0",
         "", "100", "01/01/2014", "12/31/2014"},
        {"EIN", "981234567", "ACME HOLDINGS", "", "2 STATE ST", "", "1000000", "0", "0", "0", "", "100",
         "01/01/2014", "12/31/2014"},
    };
    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 2));
    EXPECT_EQ(Rows({"TINType", "TIN", "Name1", "NameControl", "Street", "Account", "Interest", "PointsPaid", "Refund",
                    "RETax", "Desc1", "MntPaidPct", "OwnedFrom", "OwnedTo"}),
              expected);
}

TEST_F(T98Files, AClientThatDoesNotReportApartmentsFilesTheStreetAlone)
{
    SeedReturns();
    // The client's T98SuppressApartment flag is posted before the filing runs.
    ASSERT_TRUE(dm->Client.FindKey({kClient}));
    dm->Client.Edit();
    dm->Client.FieldByName(S("T98SuppressApartment")).SetAsBoolean(true);
    dm->Client.Post();
    const QList<QByteArray> payees = formfiling_test::PayeeRecords(FileReturns());
    ASSERT_EQ(payees.size(), 2);
    // Here the street field holds "1 MAIN ST" alone, padded to 40 characters.
    EXPECT_EQ(At(payees[0], 368, 40), QByteArray("1 MAIN ST").leftJustified(40, ' '));
}

// A line: the payer with the apartment before the TIN type, the account,
// the period, shares and percentage, box 4, the six amounts, the printed
// mark, the e-mail and no client Id.
QString Line(const char* tin, std::vector<std::pair<int, const char*>> changes = {})
{
    // There are 32 fields. Index 10 is the apartment, 11 the TIN type, 12 the TIN, 15 and 16 the
    // period, 17 and 18 the shares and percentage, 23 to 28 the six amounts and 29 the printed
    // mark.
    QStringList fields = {"JOHN Q PUBLIC", "", "1 MAIN ST", "", "CHICAGO", "IL", "60601", "", "", "", "4C", "SSN", tin,
                          "PUBL", "MORT-1", "", "", "150", "50", "MIP 12.00", "", "", "", "1000.00", "20.00", "0",
                          "300.00", "0", "0", "", "j@x.com", ""};
    // The changes use zero-based indexes, while the import's messages count from one, so index 17
    // is reported as column 18.
    for (const auto& [column, text] : changes)
        fields[column] = QLatin1String(text);
    return fields.join(QLatin1Char(','));
}

// Each expected row lists its values in this column order.
const QStringList kTextColumns = {"TIN", "Apartment", "Account", "OwnedFrom", "OwnedTo", "TotalShares", "MntPaidPct",
                                  "Desc1", "Interest", "PointsPaid", "RETax", "Printed", "Email", "TINType"};

TEST_F(T98Files, TheTextImportReadsThe32ColumnsAndRefusesABadFileWhole)
{
    // The empty period reads as the whole of 2014. Interest 1000.00, points 20.00 and RETax 300.00
    // read as 10000000, 200000 and 3000000.
    const QStringList first = {"123456789", "4C", "MORT-1", "01/01/2014", "12/31/2014", "150", "50", "MIP 12.00",
                               "10000000", "200000", "3000000", "False", "j@x.com", "SSN"};
    // Any TIN type is stored as written, cut to its three characters.
    QStringList lower = first;
    // "n/a" keeps its case, and "ITIN" is stored as "ITI".
    lower.last() = "n/a";
    QStringList other = first;
    other[0] = "987654321";
    other.last() = "ITI";
    // The six-digit "070114" and the eight-digit "11302014" both read as dates, and "X" in the
    // printed column reads as True.
    QStringList second = first;
    second[0] = "987654321";
    second[3] = "07/01/2014";
    second[4] = "11/30/2014";
    second[11] = "True";
    // A case that expects a message also expects no rows, so a bad line keeps every line of that
    // file out.
    const std::vector<TextCase> cases = {
        {"an empty period is the year; six and eight digits",
         {Line("123456789"), Line("987654321", {{15, "070114"}, {16, "11302014"}, {29, "X"}})},
         {first, second},
         ""},
        {"any TIN type taken as written, its TIN held to nine characters",
         {Line("123456789", {{11, "n/a"}}), Line("987654321", {{11, "ITIN"}})},
         {lower, other},
         ""},
        {"an unknown TIN type with a short TIN", {Line("12345678", {{11, "XYZ"}})}, {},
         "TIN Type \"XYZ\" cannot be used with TIN \"12345678\""},
        {"a period in 2013", {Line("123456789", {{15, "12312013"}})}, {},
         "Date occupied, 12/31/2013, is not in the 2014 calendar year."},
        {"a period backwards", {Line("123456789"), Line("123456789", {{15, "12012014"}, {16, "11302014"}})}, {},
         "Occupancy period 12/01/2014 to 11/30/2014?"},
        {"shares that are no number", {Line("123456789", {{17, "many"}})}, {},
         "'many' is not a valid floating point value (column 18)"},
        {"an empty percentage", {Line("123456789", {{18, ""}})}, {}, "'' is not a valid floating point value (column 19)"},
        {"a bad amount", {Line("123456789", {{26, "1,0"}})}, {}, "is not a valid 1098 import file!"},
        {"31 columns", {Line("123456789").section(QLatin1Char(','), 0, 30)}, {}, "is not a valid 1098 import file!"},
    };
    ExpectTextImports(cases, kTextColumns);
}

TEST_F(T98Files, RollForwardTakesTheOwnersToTheYearsEndIntoTheWholeYear)
{
    // Of the three 2013 returns, only the owner held to 31 December rolls forward. The one sold on
    // 15 December and the void one stay behind.
    MakePriorYear(T98_f::Definition(kClient),
                  {{{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")}, {"TIN", S("123456789")},
                    {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("1 MAIN ST")}, {"Apartment", S("4C")},
                    {"Account", S("MORT-1")}, {"TotalShares", 100.0}, {"MntPaidPct", 50.0},
                    {"OwnedFrom", QDate(2013, 3, 1)}, {"OwnedTo", QDate(2013, 12, 31)}, {"Desc1", S("MIP 10.00")},
                    {"Interest", 500.0}, {"RETax", 70.0}},
                   {{"Id", kClient}, {"Name1", S("SOLD IN DECEMBER")}, {"OwnedTo", QDate(2013, 12, 15)}},
                   {{"Id", kClient}, {"Name1", S("VOIDED")}, {"Void", true}, {"OwnedTo", QDate(2013, 12, 31)}}});
    const QStringList columns = {"Name1", "Apartment", "TotalShares", "MntPaidPct", "OwnedFrom", "OwnedTo", "Desc1",
                                 "Interest", "RETax"};
    const QStringList owner = {"JOHN Q PUBLIC", "4C", "100", "50", "01/01/2014", "12/31/2014"};
    // The owner's period becomes all of 2014. Box 4's "MIP 10.00" is kept and both amounts come
    // back as zero.
    RollForward(true, 1, 2);
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{owner + QStringList{"MIP 10.00", "0", "0"}}));
    // The table is emptied so that the second roll forward starts from nothing.
    EmptyTable();
    // Box 4 erased, the amounts kept.
    RollForward(false, 1, 2, true);
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{owner + QStringList{"", "5000000", "700000"}}));
}

TEST_F(T98Files, PrintAndMailAndExportWriteTheirColumns)
{
    SeedReturns();
    ExpectPrintAndMailAndExport(S("003_ACME01.txt"), S("f1098/pmail_1098.txt"),
                                {"Email", "BulkTinResult", "NameControl", "Account", "TotalShares", "OwnedFrom",
                                 "OwnedTo", "MntPaidPct", "Interest", "PointsPaid", "Refund", "Amortization",
                                 "CapitalReserve", "RETax", "Desc1", "Desc2", "Desc3", "Desc4", "CreateDate",
                                 "CreateUser", "UpdateDate", "UpdateUser", "W9Date", "Printed", "Summary", "Mag",
                                 "TaxpayerID"},
                                {"TIN", "TINType", "B1Date", "B2Date", "Notes", "RGuid", "MIP", "Description1"});
}

// The backup names every stored column once, in the 1098's own order; the
// two non-void returns come back whole.
TEST_F(T98Files, BackupRestoresTheReturns)
{
    SeedReturns();
    // The backup must start with NAME1. After that only the two lists sorted side by side are
    // compared, so the rest of the order is not checked here.
    QStringList backup = window->Desc().returnFiles->backupColumns;
    QStringList stored = StoredColumns();
    EXPECT_EQ(backup.first(), S("NAME1"));
    std::sort(backup.begin(), backup.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(backup, stored);
    ExpectBackupRestoresTheReturns(S("1098"), S("003"));
    // The backup file carries the year, the client and the form number in its name, and it must
    // match the golden copy.
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(folder.filePath(S("RE2014_ACME01_1098.003"))),
                                             S("f1098/backup_1098.txt")),
              QString());
}

// The export of every column the window offers, in the order it chooses them first.
TEST_F(T98Files, TheExportWritesEveryOfferedColumn)
{
    SeedReturns();
    // The export of every offered column is compared against the golden CSV file.
    ExpectExportOfEveryOfferedColumn(S("f1098/export_1098.csv"));
}

// Another client's return comes whole but for its client and identifier; its void one stays.
TEST_F(T98Files, AnotherClientsReturnsAreCopied)
{
    // Interest 12.5 reads back as 125000. The Id becomes this window's client, ACME01.
    ImportAnotherClient({{"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")}, {"Interest", 12.5},
                         {"TotalShares", 10.0}, {"Desc1", S("MIP 1.00")}});
    EXPECT_EQ(Rows({"TIN", "Name1", "Interest", "TotalShares", "Desc1", "Id"}),
              (std::vector<QStringList>{{"123456789", "JOHN Q PUBLIC", "125000", "10", "MIP 1.00", "ACME01"}}));
}

}  // namespace
}  // namespace t98_files_test
