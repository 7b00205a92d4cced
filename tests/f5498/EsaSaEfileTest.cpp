// Electronic Reporting of 5498-ESA and 5498-SA returns and the IRSTAX import
// of the file it writes: the payee records byte for byte against records
// built from the layout (the 5498-SA's box 6 marks in 547-549), no combined
// federal/state filing even for a client in the program, and the returns
// read back with or without their payments.
#include "imports/FormFilingFixture.h"

#include "forms/f5498/Fm5498E.h"
#include "forms/f5498/Fm5498M.h"

namespace esa_sa_efile_test {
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

// The sixteen amounts of a payee record: whole cents in twelve digits from
// column 55 + 12 (n - 1), those not given zero.
std::vector<std::pair<int, QByteArray>> Amounts(const std::vector<qint64>& cents)
{
    std::vector<std::pair<int, QByteArray>> fields;
    for (int code = 1; code <= 16; ++code)
        fields.emplace_back(55 + 12 * (code - 1),
                            QByteArray::number(size_t(code) <= cents.size() ? cents[size_t(code - 1)] : 0)
                                .rightJustified(12, '0'));
    return fields;
}

// The payee records of the file, and its payer record.
struct Filed {
    QByteArray payer;
    QList<QByteArray> payees;
    int states = 0;
};

class ContributionEfile : public formfiling_test::FormFilingTest {
protected:
    using FormFilingTest::FormFilingTest;

    void SetUp() override
    {
        FormFilingTest::SetUp();
        // The client takes part in the combined federal/state program: these forms do not.
        ASSERT_TRUE(dm->Client.Locate(S("Id"), kClient));
        dm->Client.Edit();
        dm->Client.FieldByName(S("CFSP")).SetAsBoolean(true);
        dm->Client.Post();
    }

    // A participant at home with the boxes given, one abroad, a correction
    // and a void return, which an originals file leaves out.
    void SeedReturns(const formfiling_test::Values& boxes, const formfiling_test::Values& abroadBoxes)
    {
        formfiling_test::Values home = {
            {"TIN", S("123456789")},   {"NameControl", S("publ")}, {"Name1", S("John Q Public")},
            {"Name2", S("c/o Trust")}, {"Street", S("1 Main St")}, {"Street2", S("Floor 2")},
            {"Apartment", S("4B")},    {"City", S("Madison")},     {"State", S("WI")},
            {"Zip", S("53703")},       {"ZipExt", S("1234")},      {"DeliveryPoint", S("07")},
            {"Account", S("acct-1")}};
        home.insert(home.end(), boxes.begin(), boxes.end());
        AddReturn(home);
        formfiling_test::Values abroad = {{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")},
                                          {"Foreign", true},     {"Street", S("10 RUE X")},
                                          {"Street3", S("PARIS 75001 FRANCE")}};
        abroad.insert(abroad.end(), abroadBoxes.begin(), abroadBoxes.end());
        AddReturn(abroad);
        AddReturn({{"TIN", S("222222222")}, {"Name1", S("CORRECTED")}, {"CorrectedG", true}, {"Box1", 1.0}});
        AddReturn({{"TIN", S("555555555")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Box1", 1000.0}});
        window->txForm().Refresh();
    }

    Filed ReportElectronically()
    {
        AnswerEfileOptions({});
        prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
        window->muMainFileMagMediaClick();
        EXPECT_TRUE(prompter.AllAnswered());
        const QByteArray file = Irstax();
        EXPECT_EQ(file.size() % 750, 0);
        Filed filed;
        for (qsizetype at = 0; at < file.size(); at += 750) {
            const QByteArray record = file.mid(at, 750);
            if (record.startsWith('A'))
                filed.payer = record;
            else if (record.startsWith('B'))
                filed.payees << record;
            else if (record.startsWith('K'))
                ++filed.states;
        }
        return filed;
    }

    // The two payee records the seeded returns give, with the form's own
    // fields of each.
    static QByteArray HomeRecord(const std::vector<qint64>& cents, std::vector<std::pair<int, QByteArray>> own = {})
    {
        std::vector<std::pair<int, QByteArray>> fields = {
            {1, "B"},          {2, "2014"},           {7, "PUBL"},     {11, "2"},         {12, "123456789"},
            {21, "ACCT-1"},    {248, "JOHN Q PUBLIC"}, {288, "C/O TRUST"}, {368, "1 MAIN ST 4B"}, {448, "MADISON"},
            {488, "WI"},       {490, "537031234"},    {500, "00000003"}};
        const auto amounts = Amounts(cents);
        fields.insert(fields.end(), amounts.begin(), amounts.end());
        fields.insert(fields.end(), own.begin(), own.end());
        return Layout(fields);
    }
    static QByteArray AbroadRecord(const std::vector<qint64>& cents, std::vector<std::pair<int, QByteArray>> own = {})
    {
        std::vector<std::pair<int, QByteArray>> fields = {
            {1, "B"},         {2, "2014"},           {11, "1"},        {12, "981234567"},
            {247, "1"},       {248, "PIERRE DUPONT"}, {368, "10 RUE X"}, {448, "PARIS 75001 FRANCE"},
            {500, "00000004"}};
        const auto amounts = Amounts(cents);
        fields.insert(fields.end(), amounts.begin(), amounts.end());
        fields.insert(fields.end(), own.begin(), own.end());
        return Layout(fields);
    }

    // The file read back: with the payments, then without them.
    void ExpectTheImportReadsBack(const QStringList& columns, const std::vector<QStringList>& withPayments,
                                  const std::vector<QStringList>& withoutPayments)
    {
        EmptyTable();
        AnswerOptions();
        window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
        EXPECT_EQ(shownCounts, std::make_pair(1, 2));
        EXPECT_EQ(Rows(columns), withPayments);
        EmptyTable();
        AnswerOptions(false);
        window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
        EXPECT_EQ(Rows(columns), withoutPayments);
        EXPECT_TRUE(runner.AllRun());
    }
};

class ESAEfile : public ContributionEfile {
protected:
    ESAEfile() : ContributionEfile("T00V", {"Box1", "Box2"}, [] { return new Tql5498ESA; }) {}
};

class SAEfile : public ContributionEfile {
protected:
    SAEfile() : ContributionEfile("T00K", {"Box1", "Box2", "Box3", "Box4", "Box5"}, [] { return new Tql5498MSA; }) {}
};

TEST_F(ESAEfile, ElectronicReportingWritesBoxes1And2AndTheImportReadsThemBack)
{
    SeedReturns({{"Box1", 2000.0}, {"Box2", 12.25}}, {{"Box2", -40.0}});
    const Filed filed = ReportElectronically();
    EXPECT_EQ(filed.payer.mid(5, 1), " ") << "outside the combined program";
    EXPECT_EQ(filed.payer.mid(25, 2), "V ");
    ASSERT_EQ(filed.payees.size(), 2);
    EXPECT_EQ(filed.payees[0], HomeRecord({200000, 1225}));
    EXPECT_EQ(filed.payees[1], AbroadRecord({0, 4000})) << "a negative box filed as its magnitude";
    EXPECT_EQ(filed.states, 0);

    const QStringList columns = {"TINType", "TIN",  "Name1", "NameControl", "Street", "City",  "State",
                                 "Zip",     "Foreign", "Street3", "Account", "Box1",  "Box2"};
    ExpectTheImportReadsBack(
        columns,
        {{"SSN", "123456789", "JOHN Q PUBLIC", "PUBL", "1 MAIN ST 4B", "MADISON", "WI", "53703", "False", "", "ACCT-1",
          "20000000", "122500"},
         {"EIN", "981234567", "PIERRE DUPONT", "", "10 RUE X", "", "", "", "True", "PARIS 75001 FRANCE", "", "0",
          "400000"}},
        {{"SSN", "123456789", "JOHN Q PUBLIC", "PUBL", "1 MAIN ST 4B", "MADISON", "WI", "53703", "False", "", "ACCT-1",
          "0", "0"},
         {"EIN", "981234567", "PIERRE DUPONT", "", "10 RUE X", "", "", "", "True", "PARIS 75001 FRANCE", "", "0", "0"}});
}

TEST_F(SAEfile, ElectronicReportingWritesBoxes1To5AndBox6sMarksAndTheImportReadsThemBack)
{
    SeedReturns({{"Box1", 100.0}, {"Box2", 200.0}, {"Box3", 300.0}, {"Box4", 400.0}, {"Box5", 30000.0},
                 {"Box6HSA", true}, {"Box6MSA", true}},
                {{"Box5", 12.5}, {"Box6Archer", true}});
    const Filed filed = ReportElectronically();
    EXPECT_EQ(filed.payer.mid(5, 1), " ") << "outside the combined program";
    EXPECT_EQ(filed.payer.mid(25, 2), "K ");
    ASSERT_EQ(filed.payees.size(), 2);
    // MA MSA in 547, HSA in 548, Archer MSA in 549.
    EXPECT_EQ(filed.payees[0], HomeRecord({10000, 20000, 30000, 40000, 3000000}, {{547, "1"}, {548, "1"}}));
    EXPECT_EQ(filed.payees[1], AbroadRecord({0, 0, 0, 0, 1250}, {{549, "1"}}));
    EXPECT_EQ(filed.states, 0);

    const QStringList columns = {"TIN",  "Name1", "Box1",    "Box2",       "Box3",   "Box4",
                                 "Box5", "Box6HSA", "Box6Archer", "Box6MSA"};
    ExpectTheImportReadsBack(
        columns,
        {{"123456789", "JOHN Q PUBLIC", "1000000", "2000000", "3000000", "4000000", "300000000", "True", "False",
          "True"},
         {"981234567", "PIERRE DUPONT", "0", "0", "0", "0", "125000", "False", "True", "False"}},
        {{"123456789", "JOHN Q PUBLIC", "0", "0", "0", "0", "0", "False", "False", "False"},
         {"981234567", "PIERRE DUPONT", "0", "0", "0", "0", "0", "False", "False", "False"}});
}

// Only payer records of the form's own type of return are taken: a 5498's
// (L) file brings nothing into the 5498-SA window.
TEST_F(SAEfile, TheImportTakesOnlyPayersOfItsOwnType)
{
    const QByteArray file = irstaximport_test::PayerRecord("L") +
                            irstaximport_test::PayeeRecord({{55, "000000012345"}, {547, "1"}}) +
                            irstaximport_test::PayerRecord("K") +
                            irstaximport_test::PayeeRecord({{55, "000000012345"}, {548, "1"}}) +
                            irstaximport_test::PayeeRecord({{55, "000000000100"}, {549, "1"}}, "2012");
    const QString path = WriteFile(file);
    AnswerOptions();
    window->ImportIRSTAXFile(path);
    EXPECT_EQ(shownCounts, std::make_pair(1, 2));
    EXPECT_EQ(Rows({"TIN", "Box1", "Box6MSA", "Box6HSA", "Box6Archer"}),
              (std::vector<QStringList>{{"123456789", "1234500", "False", "True", "False"},
                                        {"123456789", "0", "False", "False", "False"}}))
        << "another year's payments do not come";
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
}  // namespace esa_sa_efile_test
