// Electronic Reporting of 5498 returns and the IRSTAX import of the file it
// writes: the payee records byte for byte against records built from the
// layout of the 5498 payee record (the postponed contribution's year in
// 552-555 and its code in 556-563 among them), the payer and state totals
// records of the combined federal/state program, and the returns read back.
#include "imports/FormFilingFixture.h"

#include "forms/f5498/Fm5498.h"

namespace f5498_efile_test {
namespace {


// A record of the layout: the fields at their first column (from 1) over
// blanks, the line end after column 748.
QByteArray Layout(const std::vector<std::pair<int, QByteArray>>& fields)
{
    QByteArray record(748, ' ');
    for (const auto& [first, text] : fields)
        record.replace(first - 1, text.size(), text);
    return record + "\r\n";
}

// Amount n of a payee record: whole cents in twelve digits from column 55 + 12 (n - 1).
std::pair<int, QByteArray> AmountField(int code, qint64 cents)
{
    return {55 + 12 * (code - 1), QByteArray::number(cents).rightJustified(12, '0')};
}

const QStringList kFiledColumns = {
    "TINType", "TIN",    "Name1",  "NameControl", "Street", "City",     "State",    "Zip",      "ZipExt",
    "Foreign", "Street3", "Account", "CFSP",      "IRA",    "Rollover", "RothIRAConversion", "Rechar",
    "FairMarket", "LifeInsurance", "Box15a", "SEP", "SIMPLE", "RothIRA", "Box12b", "Box13a", "Box14a",
    "IRAInd", "SEPInd", "SIMPLEInd", "RothIRAInd", "RMDInd", "Box12a", "Box13b", "Box13c", "Box14b", "Box15b"};

class F5498Efile : public formfiling_test::FormFilingTest {
protected:
    F5498Efile()
        : FormFilingTest("T00L",
                         {"IRA", "Rollover", "RothIRAConversion", "Rechar", "FairMarket", "LifeInsurance", "SEP",
                          "SIMPLE", "RothIRA", "Box12b", "Box13a", "Box14a", "Box15a"},
                         [] { return new Tql5498; })
    {
    }

    // A participant in Wisconsin, of the combined program, with every box
    // filled; one abroad who names Wisconsin too; a correction and a void
    // return, which an originals file leaves out.
    void SeedReturns()
    {
        AddReturn({{"TIN", S("123456789")}, {"NameControl", S("publ")}, {"Name1", S("John Q Public")},
                   {"Name2", S("c/o Trust")}, {"Street", S("1 Main St")}, {"Street2", S("Floor 2")},
                   {"Apartment", S("4B")}, {"City", S("Madison")}, {"State", S("WI")}, {"Zip", S("53703")},
                   {"ZipExt", S("1234")}, {"DeliveryPoint", S("07")}, {"Account", S("ira-1")}, {"CFSP", S("WI")},
                   {"IRA", 5500.0}, {"Rollover", 12.25}, {"RothIRAConversion", 100.0}, {"Rechar", 200.0},
                   {"FairMarket", 30000.0}, {"LifeInsurance", 7.5}, {"SEP", 800.0}, {"SIMPLE", 900.0},
                   {"RothIRA", 1000.0}, {"Box12b", 1200.0}, {"Box13a", 55.0}, {"Box14a", 70.0}, {"Box15a", 250.0},
                   {"IRAInd", true}, {"RothIRAInd", true}, {"RMDInd", true}, {"Box12a", QDate(2015, 4, 1)},
                   {"Box13b", S("2013")}, {"Box13c", S("FD")}, {"Box14b", S("QR")}, {"Box15b", S("AB")}});
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")}, {"Foreign", true},
                   {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"CFSP", S("WI")},
                   {"FairMarket", -40.0}, {"SEPInd", true}, {"SIMPLEInd", true}, {"Box12a", rtl::ZeroDate()}});
        AddReturn({{"TIN", S("222222222")}, {"Name1", S("CORRECTED")}, {"CorrectedG", true}, {"IRA", 1.0}});
        AddReturn({{"TIN", S("555555555")}, {"Name1", S("VOIDED")}, {"Void", true}, {"IRA", 1000.0}});
        window->txForm().Refresh();
    }
};

TEST_F(F5498Efile, ElectronicReportingWritesThe5498RecordsAndTheImportReadsThemBack)
{
    SeedReturns();
    AnswerEfileOptions({});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    ASSERT_TRUE(prompter.AllAnswered());

    const QByteArray file = Irstax();
    ASSERT_EQ(file.size() % 750, 0);
    QByteArray payer;
    QList<QByteArray> payees, states;
    for (qsizetype at = 0; at < file.size(); at += 750) {
        const QByteArray record = file.mid(at, 750);
        if (record.startsWith('A'))
            payer = record;
        else if (record.startsWith('B'))
            payees << record;
        else if (record.startsWith('K'))
            states << record;
    }
    EXPECT_EQ(payer.mid(5, 1), "1") << "the client takes part in the combined program";
    EXPECT_EQ(payer.mid(25, 2), "L ");

    const QByteArray first = Layout({
        {1, "B"}, {2, "2014"}, {7, "PUBL"}, {11, "2"}, {12, "123456789"}, {21, "IRA-1"},
        AmountField(1, 550000), AmountField(2, 1225), AmountField(3, 10000), AmountField(4, 20000),
        AmountField(5, 3000000), AmountField(6, 750), AmountField(7, 25000), AmountField(8, 80000),
        AmountField(9, 90000), AmountField(10, 100000), AmountField(11, 120000), AmountField(12, 5500),
        AmountField(13, 7000), AmountField(14, 0), AmountField(15, 0), AmountField(16, 0),
        {248, "JOHN Q PUBLIC"}, {288, "C/O TRUST"}, {368, "1 MAIN ST 4B"}, {448, "MADISON"}, {488, "WI"},
        {490, "537031234"}, {500, "00000003"},
        // The kinds of IRA, the RMD, the postponed contribution's year and
        // code, the repayment code, the RMD date and the assets' codes.
        {547, "1"}, {550, "1"}, {551, "1"}, {552, "2013"}, {556, "FD"}, {564, "QR"}, {566, "20150401"}, {574, "AB"},
        {747, "55"}});
    std::vector<std::pair<int, QByteArray>> abroad = {
        {1, "B"}, {2, "2014"}, {11, "1"}, {12, "981234567"}, {247, "1"}, {248, "PIERRE DUPONT"},
        {368, "10 RUE X"}, {448, "PARIS 75001 FRANCE"}, {500, "00000004"}, {548, "1"}, {549, "1"}};
    for (int code = 1; code <= 16; ++code)
        abroad.push_back(AmountField(code, code == 5 ? 4000 : 0));
    const QByteArray second = Layout(abroad);
    ASSERT_EQ(payees.size(), 2);
    EXPECT_EQ(payees[0], first);
    EXPECT_EQ(payees[1], second) << "abroad: no CF/SF code; a negative value filed as its magnitude";

    // The payer's totals and Wisconsin's: whole cents in eighteen digits
    // from column 16 + 18 (n - 1); the state's tax and local tax at 707 and 725.
    const qint64 firstCents[] = {550000, 1225, 10000, 20000, 3000000, 750, 25000, 80000,
                                 90000,  100000, 120000, 5500, 7000, 0, 0, 0};
    const auto totals = [&firstCents](const char* kind, const char* payees, const char* sequence, qint64 abroad) {
        std::vector<std::pair<int, QByteArray>> fields = {{1, kind}, {2, payees}, {500, sequence}};
        for (int code = 1; code <= 16; ++code)
            fields.emplace_back(16 + 18 * (code - 1),
                                QByteArray::number(firstCents[code - 1] + (code == 5 ? abroad : 0)).rightJustified(18, '0'));
        return fields;
    };
    EXPECT_EQ(file.mid(4 * 750, 750), Layout(totals("C", "00000002", "00000005", 4000)));
    std::vector<std::pair<int, QByteArray>> wisconsin = totals("K", "00000001", "00000006", 0);
    wisconsin.insert(wisconsin.end(), {{707, QByteArray(18, '0')}, {725, QByteArray(18, '0')}, {747, "55"}});
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(states[0], Layout(wisconsin)) << "the participant abroad is no part of the state's totals";

    const std::vector<QStringList> expected = {
        {"SSN",     "123456789", "JOHN Q PUBLIC", "PUBL",     "1 MAIN ST 4B", "MADISON",  "WI",       "53703",
         "1234",    "False",     "",              "IRA-1",    "WI",           "55000000", "122500",   "1000000",
         "2000000", "300000000", "75000",         "2500000",  "8000000",      "9000000",  "10000000", "12000000",
         "550000",  "700000",    "True",          "False",    "False",        "True",     "True",     "04/01/2015",
         "2013",    "FD",        "QR",            "AB"},
        {"EIN",   "981234567", "PIERRE DUPONT", "",      "10 RUE X", "",      "",      "",     "",     "True",
         "PARIS 75001 FRANCE", "", "",          "0",     "0",        "0",     "0",     "400000", "0",  "0",
         "0",     "0",         "0",             "0",     "0",        "0",     "False", "True", "True", "False",
         "False", "12/30/1899", "",             "",      "",         ""},
    };
    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 2));
    EXPECT_EQ(Rows(kFiledColumns), expected);

    // Without the payments: the participant and the program's state alone.
    EmptyTable();
    AnswerOptions(false);
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(Rows({"TIN", "CFSP", "IRA", "IRAInd", "Box13b", "Box12a"}),
              (std::vector<QStringList>{{"123456789", "WI", "0", "False", "", "12/30/1899"},
                                        {"981234567", "", "0", "False", "", "12/30/1899"}}));
    EXPECT_TRUE(runner.AllRun());
}

// The payee records of another year's payments under an accepted payer
// come without them; a payer of another form's type brings nothing.
TEST_F(F5498Efile, TheImportTakesPaymentsOnlyOfTheKnownYears)
{
    const QByteArray file = irstaximport_test::PayerRecord("L") +
                            irstaximport_test::PayeeRecord({{55, "000000012345"}, {547, "1"}, {552, "2012"}}) +
                            irstaximport_test::PayeeRecord({{55, "000000012345"}, {547, "1"}}, "2012") +
                            irstaximport_test::PayerRecord("V") + irstaximport_test::PayeeRecord({{55, "000000000100"}});
    const QString path = WriteFile(file);
    AnswerOptions();
    window->ImportIRSTAXFile(path);
    EXPECT_EQ(shownCounts, std::make_pair(1, 2));
    EXPECT_EQ(Rows({"TIN", "IRA", "IRAInd", "Box13b"}),
              (std::vector<QStringList>{{"123456789", "1234500", "True", "2012"},
                                        {"123456789", "0", "False", ""}}));
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
}  // namespace f5498_efile_test
