// The W-2G's text import and roll forward: the 32 columns of a line into a
// return, the wager and date checks that refuse a file before anything is
// written, rollup by TIN, and what the prior year carries forward.
#include "w2g/W2GFilingFixture.h"

#include "foundation/MainSettings.h"
#include "framework/dialogs/RollAvi.h"
#include "framework/importexport/RollFwd.h"
#include "framework/importexport/uTwoPass.h"
#include "framework/importexport/uASCImportDialog.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QRadioButton>

namespace w2gfiling_test {
namespace {

// A line of the file: the winner, the boxes from column 12 on, the printed
// mark and no client Id.
QString Line(const char* tin, const char* wager, const char* date, const char* winnings, int columns = 32)
{
    QStringList fields = {"JANE DOE", "", "9 ELM ST", "", "PEORIA", "IL", "61602-1234", "", "", "SSN", tin, "DOEJ",
                          "TRX-1", winnings, "10.00", wager, "50.00", date, "R2", "5.00", "C1", "W1", "ID1", "ID2",
                          "IL", winnings, "3.00", "1", "0.50", "PEORIA", "X", ""};
    while (fields.size() > columns)
        fields.removeLast();
    while (fields.size() < columns)
        fields << QString();
    return fields.join(QLatin1Char(','));
}

const QStringList kTextColumns = {"TINType", "TIN",  "Name1", "Zip",  "ZipExt", "Apartment", "Box1",  "Box2",
                              "Box3Type", "Box3Amount", "Box4", "Box5", "Box6", "Box7", "Box8", "Box10",
                              "Box11", "Box12", "Box13", "Box14", "Box15", "Box16", "Box17", "Box18", "Printed"};

using W2GImport = W2GFilingTest;

TEST_F(W2GImport, TheTextImportReadsTheW2GColumnsAndRefusesABadFileWhole)
{
    const QStringList first = {"SSN", "123456789", "JANE DOE", "61602", "1234", "", "1000000", "12/31/2014",
                               "7", "500000", "100000", "TRX-1", "R2", "50000", "C1", "W1", "ID1", "ID2", "IL",
                               "1000000", "30000", "10000", "5000", "PEORIA", "True"};
    QStringList second = first;
    second[1] = "987654321";
    second[6] = second[19] = "25000";
    second[8] = "1";
    const std::vector<TextCase> cases = {
        {"six and eight digit dates, a TIN with blanks",
         {Line("123 45 6789", "7", "123114", "100.00"), Line("987654321", "1", "12312014", "2.50")},
         {first, second},
         ""},
        {"no type of wager", {Line("123456789", "7", "", "1"), Line("123456789", "", "", "1")}, {},
         "Error: You must specify a Type of Wager Code!\rRecord: 2"},
        {"a type of wager out of the nine", {Line("123456789", "A", "", "1")}, {}, "Invalid Type of Wager Code = A"},
        {"a wager that is no amount", {Line("123456789", "7", "", "1").replace(S(",50.00,"), S(",5O,"))}, {},
         "'5O' is not a valid floating point value (column 17)"},
        {"winnings that are no amount", {Line("123456789", "7", "", "1"), Line("123456789", "7", "", "1O0")}, {},
         "Error: '1O0' is not a valid floating point value (column 14)\rRecord: 2"},
        {"a TIN of eight digits", {Line("12345678", "7", "", "1")}, {}, "TIN Type \"SSN\" cannot be used with TIN"},
        {"31 columns on the first line", {Line("123456789", "7", "", "1", 31)}, {},
         "is not a valid W-2G import file!"},
        {"33 columns on a later line", {Line("123456789", "7", "", "1"), Line("123456789", "7", "", "1", 33)}, {},
         "Error: Bad schema\rRecord: 2"},
        {"a date won past the picker's limit", {Line("123456789", "7", "123115", "1"), Line("123456789", "7", "010116", "1")},
         {}, "Date 01/01/2016 on record 2 exceeds maximum 12/31/2015"},
    };
    ExpectTextImports(cases, kTextColumns);
}

// Two lines of one TIN roll up into one return: the amounts add up, the
// wager and every other column keep the first line's.
TEST_F(W2GImport, RollupAddsTheAmountsAndKeepsTheFirstLinesColumns)
{
    QString later = Line("123456789", "4", "060114", "2.50");
    later.replace(S("TRX-1"), S("TRX-2")).replace(S(",50.00,"), S(",80.00,"));
    ImportText({Line("123456789", "7", "123114", "100.00"), later}, 2, true);
    EXPECT_EQ(Rows({"TIN", "Box1", "Box2", "Box3Type", "Box3Amount", "Box4", "Box5", "Box7", "Box14", "Box15",
                    "Box16", "Box17"}),
              (std::vector<QStringList>{{"123456789", "1025000", "12/31/2014", "7", "500000", "200000", "TRX-1",
                                         "100000", "1025000", "60000", "20000", "10000"}}));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

class W2GRollForward : public W2GFilingTest {
protected:
    void SetUp() override
    {
        W2GFilingTest::SetUp();
        MakePriorYear(W2G_f::Definition(kClient),
                      {{{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")},
                         {"TIN", S("123456789")}, {"Name1", S("JANE DOE")}, {"Street", S("9 ELM ST")},
                         {"Apartment", S("2")}, {"City", S("PEORIA")}, {"State", S("IL")},
                         {"Zip", S("61602")}, {"Account", S("ID1")}, {"Email", S("j@x.com")},
                         {"BulkTinId", 4242}, {"BulkTinResult", S("1")}, {"W9Date", QDate(2013, 2, 1)},
                         {"Notes", S("met at the track")}, {"Printed", true}, {"CorrectedG", true},
                         {"Box1", 1000.0}, {"Box2", QDate(2013, 5, 6)}, {"Box3Type", S("1")},
                         {"Box3Amount", 20.0}, {"Box4", 250.0}, {"Box5", S("TRX-9")}, {"Box11", S("ID1")},
                         {"Box13", S("IL")}, {"Box15", 40.0}, {"Box18", S("PEORIA")}},
                       {{"Id", kClient}, {"Name1", S("VOIDED")}, {"Void", true}}});
    }
};

// A new calendar year keeps the winner and starts every return on January 1
// with no amounts; otherwise the boxes, the date won and the marks come too.
// Neither carries the e-mail, nor the account, which follows box 11.
TEST_F(W2GRollForward, CarriesTheWinnerAndTheBoxesUnlessANewYearStarts)
{
    const QStringList columns = {"TIN",   "Name1", "Apartment", "City",  "Email", "BulkTinId",
                                 "BulkTinResult", "W9Date", "Notes", "Printed", "CorrectedG", "Box1", "Box2",
                                 "Box3Type", "Box3Amount", "Box4", "Box5", "Box11", "Box13", "Box15", "Box18"};
    const QStringList winner = {"123456789", "JANE DOE", "2", "PEORIA"};
    struct Case {
        bool newYear;
        QStringList rest;
    };
    const Case cases[] = {
        {true,
         {"", "4242", "1", "02/01/2013", "met at the track", "False", "False", "0", "01/01/2014", "", "0", "0",
          "", "", "", "0", ""}},
        {false,
         {"", "4242", "1", "02/01/2013", "met at the track", "True", "True", "10000000", "05/06/2013", "1",
          "200000", "2500000", "TRX-9", "ID1", "IL", "400000", "PEORIA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newYear);
        EmptyTable();
        RollForward(c.newYear);
        EXPECT_EQ(Rows(columns), (std::vector<QStringList>{winner + c.rest}));
        // The prior account is not carried: a new year's return has no first ID to give it one.
        if (c.newYear)
            EXPECT_EQ(Rows({"Account"}), (std::vector<QStringList>{{""}}));
    }
}

}  // namespace
}  // namespace w2gfiling_test
