// The 1099-R's text import and roll forward: the 46 columns of a line into a
// return, the checks that refuse a file before anything is written, rollup
// by TIN, and what the prior year carries forward.
#include "retirement/RFilingFixture.h"

#include "foundation/R_f.h"

namespace rfiling_test {
namespace {

// A line of the file: the recipient, the CF/SF state, the boxes from column
// 15 on, the printed mark, the e-mail and no client Id; changes put other
// texts into columns.
QString Line(const char* tin, const char* gross, std::vector<std::pair<int, const char*>> changes = {},
             int columns = 46)
{
    QStringList fields = {"JOHN Q PUBLIC", "", "1 MAIN ST", "", "CHICAGO", "IL", "60601-1234", "", "", "", "SSN", tin,
                          "PUBL", "ACCT-1", "CA", "X", "7", "X", "", gross, "800.00", "50.00", "160.00", "20.00",
                          "5.00", "2.50", "10", "40", "30.00", "7.50", "2015", "CA", "10.00", "900.00", "2.00", "3.00",
                          "CHICAGO", "OR", "5.00", "4.00", "1.00", "6.00", "PORTLAND", "", "j@x.com", ""};
    // Changes index the fields from 0, while the import's messages count from 1: index 19 is the
    // gross, reported as column 20, and index 27, the percentage, as column 28.
    for (const auto& [column, text] : changes)
        fields[column] = QLatin1String(text);
    // Trimming or padding to the requested count gives the schema cases: 45 drops the trailing
    // client Id, and 47 appends an empty field.
    while (fields.size() > columns)
        fields.removeLast();
    while (fields.size() < columns)
        fields << QString();
    // Fields are joined with no quoting, so no text passed to Line may itself hold a comma.
    return fields.join(QLatin1Char(','));
}

// The expected rows below list their values in this order; amounts read back as the stored value
// times 10000, so 1000.00 gives "10000000".
const QStringList kTextColumns = {
    "TINType", "TIN", "Name1", "Zip", "ZipExt", "Account", "CFSP", "IRASEP", "DistCode", "TaxableNotDetermined",
    "TotalDist", "Gross", "Taxable", "Capital", "Federal", "Employee", "NetUnreal", "Other", "OtherPct", "YourPct",
    "TotalEmployee", "InRothRollover", "RothDate", "State1", "State1Tax", "State1Dist", "Local1Tax", "Local1Dist",
    "Local1", "State2", "State2Tax", "State2Dist", "Local2Tax", "Local2Dist", "Local2", "Printed", "Email"};

using RImport = RFilingTest;

TEST_F(RImport, TheTextImportReadsThe1099RColumnsAndRefusesABadFileWhole)
{
    // Expected for the default line: "60601-1234" splits into Zip and ZipExt, each "X" mark reads
    // as True, the blank total-distribution column as False, and "10" and "40" as the two
    // percentages.
    const QStringList first = {"SSN", "123456789", "JOHN Q PUBLIC", "60601", "1234", "ACCT-1", "CA", "True", "7",
                               "True", "False", "10000000", "8000000", "500000", "1600000", "200000", "50000",
                               "25000", "10", "40", "300000", "75000", "2015", "CA", "100000", "9000000", "20000",
                               "30000", "CHICAGO", "OR", "50000", "40000", "10000", "60000", "PORTLAND", "False",
                               "j@x.com"};
    // The second line's row differs only where its changes apply: its TIN, CFSP "ZZ" read as
    // empty, lower-case "x" read as False, gross 2.50 giving 25000, no Roth year, and the "X" at
    // index 43 read as printed.
    QStringList second = first;
    second[1] = "987654321";
    second[6] = "";
    second[7] = "False";
    second[11] = "25000";
    second[22] = "";
    second[35] = "True";
    // A refused case expects no rows at all, not even from its good first line; an error on a
    // later line names it, as "Record: 2".
    const std::vector<TextCase> cases = {
        {"a TIN with blanks; a state outside the program, a lower-case x, no Roth year, printed",
         {Line("123 45 6789", "1000.00"),
          Line("987654321", "2.50", {{14, "ZZ"}, {15, "x"}, {30, ""}, {43, "X"}})},
         {first, second},
         ""},
        {"a Roth year of five digits", {Line("123456789", "1"), Line("123456789", "1", {{30, "20145"}})}, {},
         "Error: Invalid first year of designated Roth contribition: 20145\rRecord: 2"},
        {"a Roth year of letters", {Line("123456789", "1", {{30, "ABCD"}})}, {},
         "Invalid first year of designated Roth contribition: ABCD"},
        {"an empty percentage", {Line("123456789", "1", {{27, ""}})}, {},
         "'' is not a valid integer value (column 28)"},
        {"a gross distribution that is no amount", {Line("123456789", "1"), Line("123456789", "1O0")}, {},
         "Error: '1O0' is not a valid floating point value (column 20)\rRecord: 2"},
        {"a state tax with a dollar sign", {Line("123456789", "1", {{32, "$10"}})}, {},
         "'$10' is not a valid floating point value (column 33)"},
        {"a TIN type of its own", {Line("123456789", "1", {{10, "ITIN"}})}, {}, "Unknown TIN Type \"ITIN\""},
        {"45 columns on the first line", {Line("123456789", "1", {}, 45)}, {}, "is not a valid 1099-R import file!"},
        {"47 columns on a later line", {Line("123456789", "1"), Line("123456789", "1", {}, 47)}, {},
         "Error: Bad schema\rRecord: 2"},
    };
    ExpectTextImports(cases, kTextColumns);
}

// Another client's distribution comes over whole, as this client's, and
// shows this payer's state number, not the other's.
TEST_F(RImport, AnotherClientsReturnsTakeThisPayersStateNumbers)
{
    // The other client's IL number is OTHER-IL, so reading IL-777 below shows the payer number
    // comes from this client's Csid row added in SetUp.
    dm_test::AppendRow(dm->Csid, {{"ClientID", S("OTHER")}, {"State", S("IL")}, {"StateID", S("OTHER-IL")}});
    ImportAnotherClient({{"TINType", S("SSN")},
                         {"TIN", S("123456789")},
                         {"Name1", S("JANE DOE")},
                         {"DistCode", S("7")},
                         {"Gross", 500.0},
                         {"Taxable", 400.0},
                         {"State1", S("IL")}});
    // The Id column holds this client, so the return is stored under the importing client.
    EXPECT_EQ(Rows({"Id", "Name1", "DistCode", "Gross", "Taxable", "State1"}),
              (std::vector<QStringList>{{kClient, "JANE DOE", "7", "5000000", "4000000", "IL"}}));
    db::Table& returns = window->txForm();
    // The row was written outside the window's dataset, so it is refreshed and positioned on the
    // first row before the payer number is read.
    returns.Refresh();
    returns.First();
    EXPECT_EQ(returns.FieldByName(S("PayerState1Number")).AsString(), S("IL-777"));
}

// Two lines of one TIN roll up into one return: the amounts add up, the
// distribution code and every other column keep the first line's.
TEST_F(RImport, RollupAddsTheAmountsAndKeepsTheFirstLinesCode)
{
    // The second line changes the distribution code to G and the other-percentage to 20; the
    // expected row sums the amounts: gross 1000+500 gives 15000000, taxable 800+800 gives
    // 16000000, and Local2Dist 6+6 gives 120000, while the code 7 and the 10 come from the first
    // line.
    ImportText({Line("123456789", "1000.00"), Line("123456789", "500.00", {{16, "G"}, {26, "20"}})}, 2, true);
    EXPECT_EQ(Rows({"TIN", "Gross", "Taxable", "DistCode", "OtherPct", "State1Tax", "Local2Dist"}),
              (std::vector<QStringList>{{"123456789", "15000000", "16000000", "7", "10", "200000", "120000"}}));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

class RRollForward : public RFilingTest {
protected:
    void SetUp() override
    {
        RFilingTest::SetUp();
        // The prior year holds a full return and a void one; each roll forward yields a single
        // row, so the void return is not carried.
        MakePriorYear(R_f::Definition(kClient),
                      {{{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")},
                        {"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("1 MAIN ST")},
                        {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")}, {"Account", S("ACCT-1")},
                        {"Email", S("j@x.com")}, {"BulkTinId", 4242}, {"CFSP", S("CA")}, {"Printed", true},
                        {"CorrectedG", true}, {"RothDate", S("2010")}, {"DistCode", S("7")},
                        {"TaxableNotDetermined", true}, {"TotalDist", true}, {"IRASEP", true}, {"OtherPct", 10},
                        {"YourPct", 40}, {"Gross", 1000.0}, {"Federal", 100.0}, {"InRothRollover", 7.5},
                        {"State1", S("CA")}, {"State1Tax", 10.0}, {"Local1", S("CHICAGO")}, {"State2", S("OR")},
                        {"Local2Dist", 6.0}},
                       {{"Id", kClient}, {"Name1", S("VOIDED")}, {"Void", true}}});
    }
};

// A new calendar year keeps the recipient and the CF/SF state and starts
// with no amounts, codes, percentages, states or marks; otherwise they all
// come too.
TEST_F(RRollForward, CarriesTheRecipientAndTheBoxesUnlessANewYearStarts)
{
    const QStringList columns = {"TIN", "Name1", "Account", "Email", "BulkTinId", "CFSP", "Printed", "CorrectedG",
                                 "RothDate", "DistCode", "TaxableNotDetermined", "TotalDist", "IRASEP", "Gross",
                                 "Federal", "InRothRollover", "State1", "State1Tax", "Local1", "State2", "Local2Dist"};
    // These recipient columns come over identically whether or not a new year starts.
    const QStringList recipient = {"123456789", "JOHN Q PUBLIC", "ACCT-1", "j@x.com", "4242", "CA"};

    // With a new year, every mark is False, the Roth year and the states are empty, and the
    // amounts are 0.
    RollForward(true);
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{recipient + QStringList{"False", "False", "", "", "False",
                                                                                "False", "False", "0", "0", "0", "",
                                                                                "0", "", "", "0"}}));
    const std::vector<QStringList> fresh = Rows({"OtherPct", "YourPct"});
    ASSERT_EQ(fresh.size(), 1u);
    // The percentages are only required not to keep 10 and 40, not to hold any particular value.
    EXPECT_FALSE(fresh[0].contains(S("10")) || fresh[0].contains(S("40"))) << "the percentages stay behind";

    // Clearing the table first makes the second roll forward's single row its own.
    EmptyTable();
    RollForward(false);
    // Everything is carried: 1000 gives 10000000, 100 gives 1000000, 7.5 gives 75000 and
    // Local2Dist 6 gives 60000.
    EXPECT_EQ(Rows(columns + QStringList{"OtherPct", "YourPct"}),
              (std::vector<QStringList>{recipient + QStringList{"True", "True", "2010", "7", "True", "True", "True",
                                                                "10000000", "1000000", "75000", "CA", "100000",
                                                                "CHICAGO", "OR", "60000", "10", "40"}}));
}

}  // namespace
}  // namespace rfiling_test
