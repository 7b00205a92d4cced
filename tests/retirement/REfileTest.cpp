// Electronic Reporting of 1099-R returns and the IRSTAX import of the file
// it writes: the payee records against the layout of the 1099-R payee
// record, the whole file against its expected file, and the returns read back.
#include "retirement/RFilingFixture.h"

namespace rfiling_test {
namespace {

const QStringList kFiledColumns = {
    "TINType",  "TIN",     "Name1",   "Street",   "Apartment", "City",      "State",     "Zip",
    "ZipExt",   "Foreign", "Street3", "Account",  "CFSP",      "Gross",     "Taxable",   "Capital",
    "Federal",  "Employee", "NetUnreal", "Other", "TotalEmployee", "InRothRollover", "DistCode",
    "TaxableNotDetermined", "IRASEP", "TotalDist", "YourPct", "RothDate", "State1", "State1Tax", "Local1Tax",
    "State2",   "State2Tax", "Local2Tax"};

class REfile : public RFilingTest {
protected:
    void SeedReturns()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")}, {"NameControl", S("PUBL")},
                   {"Street", S("1 Main St")}, {"Apartment", S("4B")}, {"City", S("Chicago")}, {"State", S("IL")},
                   {"Zip", S("60601")}, {"ZipExt", S("1234")}, {"Account", S("acct-1")}, {"CFSP", S("CA")},
                   {"Gross", 10000.0}, {"Taxable", 8000.0}, {"Capital", 500.0}, {"Federal", 1600.0},
                   {"Employee", 200.0}, {"NetUnreal", 50.0}, {"Other", 25.0}, {"TotalEmployee", 300.0},
                   {"InRothRollover", 75.0}, {"DistCode", S("7")}, {"TaxableNotDetermined", true},
                   {"IRASEP", true}, {"TotalDist", true}, {"YourPct", 40}, {"OtherPct", 10}, {"RothDate", S("2010")},
                   {"State1", S("CA")}, {"State1Tax", 10.0}, {"State1Dist", 9000.0}, {"State2", S("OR")},
                   {"State2Tax", 5.0}, {"Local1Tax", 2.0}, {"Local2Tax", 1.0}, {"Local1", S("CHICAGO")}});
        // A negative gross distribution of an IRA: codes 1 and A both zero.
        // Foreign, so no CF/SF code though its CFSP is a program state.
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")}, {"Foreign", true},
                   {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"CFSP", S("CA")},
                   {"Gross", -100.0}, {"Taxable", -40.0}, {"IRASEP", true}, {"DistCode", S("G")}, {"YourPct", 100}});
        // Its first state is excluded, its second is not: filed.
        AddReturn({{"TIN", S("111111111")}, {"Name1", S("NEW YORKER")}, {"Street", S("2 STATE ST")},
                   {"City", S("ALBANY")}, {"State", S("NY")}, {"Zip", S("12207")}, {"Gross", 1200.0},
                   {"DistCode", S("1")}, {"State1", S("NY")}, {"State2", S("IL")}, {"State2Tax", 20.0}});
        // Its one state is excluded and the second blank: left out.
        AddReturn({{"TIN", S("222222222")}, {"Name1", S("ONLY NY")}, {"Gross", 700.0}, {"State1", S("NY")}});
        AddReturn({{"TIN", S("333333333")}, {"Name1", S("CORRECTED")}, {"CorrectedG", true}, {"Gross", 800.0}});
        AddReturn({{"TIN", S("444444444")}, {"Name1", S("NOT FILED")}, {"Mag", false}, {"Gross", 900.0}});
        AddReturn({{"TIN", S("555555555")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Gross", 1000.0}});
        window->txForm().Refresh();
    }
};

// The records hold the 1099-R's boxes where the layout puts them, and the
// file is the expected one byte for byte; what it holds comes back as
// returns: the apartment joined to the street, the first state the CF/SF
// code's with the two states' and localities' tax summed into it, code A
// not read.
TEST_F(REfile, ElectronicReportingWritesThe1099RRecordsAndTheImportReadsThemBack)
{
    SeedReturns();
    AnswerEfileOptions({S("NY")});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    ASSERT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(testsupport::CompareWithGolden(Irstax(), S("retirement/irstax_1099r.txt")), QString());

    const QByteArray file = Irstax();
    ASSERT_EQ(file.size() % 750, 0);
    QList<QByteArray> payees;
    for (qsizetype at = 0; at < file.size(); at += 750) {
        const QByteArray record = file.mid(at, 748);
        if (record.startsWith('A')) {
            EXPECT_EQ(record.mid(5, 1), "1") << "the payer takes part in the combined federal/state program";
            EXPECT_EQ(record.mid(25, 2), "9 ");
            EXPECT_EQ(record.mid(27, 16), "12345689AB      ");
        }
        if (record.startsWith('B'))
            payees << record;
    }
    ASSERT_EQ(payees.size(), 3);
    // Columns of the layout, counted from 1.
    const auto at = [](const QByteArray& record, int column, int width) { return record.mid(column - 1, width); };
    const QByteArray& first = payees[0];
    EXPECT_EQ(at(first, 21, 20), "ACCT-1              ");
    const char* const amounts[] = {"000001000000", "000000800000", "000000050000", "000000160000",
                                   "000000020000", "000000005000", "000000000000", "000000002500",
                                   "000000030000", "000001000000", "000000007500", "000000000000"};
    for (int code = 1; code <= 12; ++code)
        EXPECT_EQ(at(first, 55 + 12 * (code - 1), 12), amounts[code - 1]) << "amount code " << code;
    EXPECT_EQ(at(first, 368, 40), QByteArray("1 MAIN ST 4B").leftJustified(40));
    EXPECT_EQ(at(first, 448, 40), QByteArray("CHICAGO").leftJustified(40));
    EXPECT_EQ(at(first, 488, 11), "IL606011234");
    EXPECT_EQ(at(first, 545, 2), "7 ");
    EXPECT_EQ(at(first, 547, 3), "111") << "taxable not determined, IRA/SEP/SIMPLE, total distribution";
    EXPECT_EQ(at(first, 550, 2), "40");
    EXPECT_EQ(at(first, 552, 4), "2010");
    EXPECT_EQ(at(first, 723, 12), "000000001500") << "the two states' tax";
    EXPECT_EQ(at(first, 735, 12), "000000000300") << "the two localities' tax";
    EXPECT_EQ(at(first, 747, 2), "06") << "California's CF/SF code";
    const QByteArray& second = payees[1];
    EXPECT_EQ(at(second, 55, 12), "000000000000") << "a negative gross distribution is filed as none";
    EXPECT_EQ(at(second, 67, 12), "000000004000") << "other amounts as their magnitude";
    EXPECT_EQ(at(second, 163, 12), "000000000000") << "code A follows code 1";
    EXPECT_EQ(at(second, 550, 2), "  ") << "a percentage of 100 is not written";
    EXPECT_EQ(at(second, 747, 2), "  ") << "a foreign return carries no CF/SF code";
    EXPECT_EQ(at(payees[2], 248, 10), "NEW YORKER");
    EXPECT_EQ(at(payees[2], 723, 12), "000000002000");

    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "JOHN Q PUBLIC", "1 MAIN ST 4B", "", "CHICAGO", "IL", "60601", "1234", "False", "",
         "ACCT-1", "CA", "100000000", "80000000", "5000000", "16000000", "2000000", "500000", "250000", "3000000",
         "750000", "7", "True", "True", "True", "40", "2010", "CA", "150000", "30000", "", "0", "0"},
        {"EIN", "981234567", "PIERRE DUPONT", "10 RUE X", "", "", "", "", "", "True", "PARIS 75001 FRANCE", "", "",
         "0", "400000", "0", "0", "0", "0", "0", "0", "0", "G", "False", "True", "False", "0", "", "", "0", "0", "",
         "0", "0"},
        {"SSN", "111111111", "NEW YORKER", "2 STATE ST", "", "ALBANY", "NY", "12207", "", "False", "", "", "",
         "12000000", "0", "0", "0", "0", "0", "0", "0", "0", "1", "False", "False", "False", "0", "", "", "200000",
         "0", "", "0", "0"},
    };
    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 3));
    EXPECT_EQ(Rows(kFiledColumns), expected);
    EXPECT_TRUE(runner.AllRun());
}

// Records made by hand: without the amounts only the recipient, the CF/SF
// state and the first Roth year come; with them the percentage reads as a
// whole number or none; a payee record of a year the import does not know
// brings no payments.
TEST_F(REfile, TheImportReadsThePaymentsOnlyWhenAskedAndFromKnownYears)
{
    using irstaximport_test::PayeeRecord;
    using irstaximport_test::PayerRecord;
    const QByteArray records[] = {
        PayeeRecord({{55, "000000100000"}, {163, "000000100000"}, {545, "7 "}, {547, "011"}, {550, "25"},
                     {552, "2012"}, {723, "000000001500"}, {735, "000000000200"}, {747, "06"}}),
        PayeeRecord({{55, "-00000020000"}, {545, "G"}, {550, "AB"}, {723, "00000000XX00"}}),
        PayeeRecord({{55, "000000300000"}, {545, "1"}, {550, "12"}, {552, "2011"}, {747, "06"}}, "2012")};
    const QString path = WriteFile(PayerRecord("9") + records[0] + records[1] + records[2] + PayerRecord("A") +
                                   records[0]);
    // The percentage of a record whose payments are not read is the new
    // return's own, so it is asked only of the others.
    const QStringList columns = {"Name1", "CFSP", "Gross", "IRASEP", "TaxableNotDetermined", "TotalDist", "DistCode",
                                 "RothDate", "State1", "State1Tax", "Local1Tax"};
    struct Case {
        const char* name;
        bool includePayments;
        std::vector<QStringList> rows;
    };
    const Case cases[] = {
        {"with the payments",
         true,
         {{"JOHN SMITH", "CA", "10000000", "True", "False", "True", "7", "2012", "CA", "150000", "20000"},
          {"JOHN SMITH", "", "-2000000", "False", "False", "False", "G", "", "", "0", "0"},
          {"JOHN SMITH", "CA", "0", "False", "False", "False", "", "2011", "", "0", "0"}}},
        {"without them",
         false,
         {{"JOHN SMITH", "CA", "0", "False", "False", "False", "", "2012", "", "0", "0"},
          {"JOHN SMITH", "", "0", "False", "False", "False", "", "", "", "0", "0"},
          {"JOHN SMITH", "CA", "0", "False", "False", "False", "", "2011", "", "0", "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyTable();
        AnswerOptions(c.includePayments);
        window->ImportIRSTAXFile(path);
        EXPECT_EQ(shownCounts, std::make_pair(1, 3));
        const std::vector<QStringList> rows = Rows(columns);
        EXPECT_EQ(rows, c.rows);
        if (c.includePayments) {
            const std::vector<QStringList> percentages = Rows({"YourPct"});
            ASSERT_EQ(percentages.size(), 3u);
            EXPECT_EQ(percentages[0], QStringList{"25"});
            EXPECT_EQ(percentages[1], QStringList{"0"}) << "a percentage that is no number";
            EXPECT_NE(percentages[2], QStringList{"12"}) << "a record of 2012 brings no payments";
        }
    }
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
}  // namespace rfiling_test
