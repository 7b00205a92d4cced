// The 1099-A's text import and roll forward: the 23 columns of a line into a
// return, the checks that refuse a file before anything is written, rollup by
// TIN, and what the prior year carries forward.
#include "property/AFilingFixture.h"

#include "foundation/MainSettings.h"
#include "framework/dialogs/RollAvi.h"
#include "framework/importexport/RollFwd.h"
#include "framework/importexport/uASCImportDialog.h"
#include "framework/importexport/uTwoPass.h"
#include "platform/ui/Guard.h"
#include "shell/Main.h"

#include <QCheckBox>
#include <QRadioButton>

namespace afiling_test {
namespace {

// A line of the file: the borrower, box 1, box 5, box 6, boxes 2 and 4, the
// printed mark, the e-mail and no client Id.
QString Line(const char* tin, const char* date, const char* balance, int columns = 23)
{
    QStringList fields = {"JANE DOE", "C/O BANK", "9 ELM ST", "UNIT 2", "PEORIA", "IL", "61602-1234", "7", "",
                          "", "SSN", tin, "DOEJ", "L-1", date, "X", "SINGLE FAMILY", "LOT 7", balance, "950.50", "X",
                          "j@example.com", ""};
    while (fields.size() > columns)
        fields.removeLast();
    while (fields.size() < columns)
        fields << QString();
    return fields.join(QLatin1Char(','));
}

const QStringList kTextColumns = {"TINType", "TIN", "Name1", "Name2", "Street", "Street2", "Apartment", "City",
                                  "State", "Zip", "ZipExt", "DeliveryPoint", "NameControl", "Account", "Acquired",
                                  "Responsible", "Description1", "Description2", "Balance", "FairMarket", "Printed",
                                  "Email", "Summary", "Mag"};

using AImport = AFilingTest;

TEST_F(AImport, TheTextImportReadsTheColumnsAndRefusesABadFileWhole)
{
    const QStringList first = {"SSN", "123456789", "JANE DOE", "C/O BANK", "9 ELM ST", "UNIT 2", "", "PEORIA",
                               "IL", "61602", "1234", "7", "DOEJ", "L-1", "03/15/2014", "True", "SINGLE FAMILY",
                               "LOT 7", "1000000", "9505000", "True", "j@example.com", "True", "True"};
    QStringList second = first;
    second[1] = "987654321";
    second[14] = "12/31/2015";
    second[18] = "25000";
    QStringList third = second;
    third[14] = "03/15/2014";
    const std::vector<TextCase> cases = {
        {"six and eight digit dates, one with slashes, a TIN with blanks",
         {Line("123 45 6789", "031514", "100.00"), Line("987654321", "12312015", "2.50"),
          Line("987654321", "03/15/2014", "2.50")},
         {first, second, third},
         ""},
        {"22 columns on the first line", {Line("123456789", "031514", "1", 22)}, {}, "is not a valid 1099-A import file!"},
        {"24 columns on a later line", {Line("123456789", "031514", "1"), Line("123456789", "031514", "1", 24)}, {},
         "Error: Bad schema\rRecord: 2"},
        {"a TIN of letters", {Line("12345678A", "031514", "1")}, {}, "TIN Type \"SSN\" cannot be used with TIN \"12345678A\""},
        {"a TIN of eight digits", {Line("12345678", "031514", "1")}, {}, "TIN Type \"SSN\" cannot be used with TIN"},
        {"an unknown TIN type", {Line("123456789", "031514", "1").replace(S(",SSN,"), S(",TIN,"))}, {},
         "Unknown TIN Type \"TIN\""},
        {"no date", {Line("123456789", "031514", "1"), Line("123456789", "", "1")}, {},
         "'' is not a valid date (column 15)\rRecord: 2"},
        {"a date past the picker's limit", {Line("123456789", "123115", "1"), Line("123456789", "010116", "1")}, {},
         "Date 01/01/2016 on record 2 exceeds maximum 12/31/2015"},
    };
    ExpectTextImports(cases, kTextColumns);

    // An amount that is no number is found as the returns are written: the
    // import stops there and, in one transaction, keeps none of them.
    EmptyTable();
    prompter.Answer(ui::Yes, S(" contains 2 record(s).")).Answer(ui::Ok, S("'1O' is not a valid"));
    const QString path = WriteFile((Line("123456789", "031514", "1") + S("\r\n") + Line("123456789", "031514", "1O"))
                                       .toLatin1(),
                                   S("a.txt"));
    runner.Then(S("OpenDialog"), Choose(path)).Then(S("fmTwoPass"), [](QDialog*) { return int(QDialog::Accepted); });
    ui::Guard([this] { window->muMainFileImportTextClick(); });
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(window->txForm().RecordCount(), 0);
    EXPECT_TRUE(runner.AllRun());
}

// Two lines of one TIN roll up into one return: boxes 2 and 4 add up, the
// e-mail follows the later line, every other column keeps the first line's.
TEST_F(AImport, RollupAddsBoxesTwoAndFourAndTakesTheLaterEmail)
{
    QString later = Line("123456789", "060114", "2.50");
    later.replace(S("SINGLE FAMILY"), S("CONDO")).replace(S("j@example.com"), S("new@example.com"));
    ImportText({Line("123456789", "031514", "100.00"), later}, 2, true);
    EXPECT_EQ(Rows({"TIN", "Acquired", "Description1", "Balance", "FairMarket", "Email"}),
              (std::vector<QStringList>{
                  {"123456789", "03/15/2014", "SINGLE FAMILY", "1025000", "19010000", "new@example.com"}}));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

// Another client's 1099-A returns come over whole, as this client's, each a
// new return with an identifier of its own; its void one stays behind.
TEST_F(AImport, AnotherClientsReturnsAreCopied)
{
    ImportAnotherClient({{"TINType", S("SSN")},
                         {"TIN", S("123456789")},
                         {"Name1", S("JANE DOE")},
                         {"Acquired", QDate(2014, 4, 1)},
                         {"Responsible", true},
                         {"Balance", 500.0},
                         {"Description1", S("HOUSE")}});
    EXPECT_EQ(Rows({"Id", "Name1", "Acquired", "Responsible", "Balance", "Description1"}),
              (std::vector<QStringList>{{kClient, "JANE DOE", "04/01/2014", "True", "5000000", "HOUSE"}}));
}

class ARollForward : public AFilingTest {
protected:
    void SetUp() override
    {
        AFilingTest::SetUp();
        MakePriorYear(a_f::Definition(kClient),
                      {{{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")},
                         {"TIN", S("123456789")}, {"Name1", S("JANE DOE")}, {"Street", S("9 ELM ST")},
                         {"Apartment", S("2")}, {"City", S("PEORIA")}, {"State", S("IL")},
                         {"Zip", S("61602")}, {"DeliveryPoint", S("07")}, {"Account", S("L-1")},
                         {"Email", S("j@x.com")}, {"BulkTinId", 4242}, {"BulkTinResult", S("1")},
                         {"W9Date", QDate(2013, 2, 1)}, {"Notes", S("called twice")}, {"Printed", true},
                         {"CorrectedG", true}, {"Acquired", QDate(2013, 5, 6)}, {"Responsible", true},
                         {"Balance", 1000.0}, {"FairMarket", 250.0}, {"Description1", S("HOUSE")},
                         {"Description2", S("LOT 7")}},
                       {{"Id", kClient}, {"Name1", S("VOIDED")}, {"Void", true}}});
    }
};

// A new calendar year keeps the borrower and starts every return on January
// 1 with no amounts, no description and box 5 clear; otherwise the boxes,
// the date and the marks come too.
TEST_F(ARollForward, CarriesTheBorrowerAndTheBoxesUnlessANewYearStarts)
{
    const QStringList columns = {"TIN", "Name1", "Apartment", "City", "DeliveryPoint", "Account", "Email",
                                 "BulkTinId", "BulkTinResult", "W9Date", "Notes", "Printed", "CorrectedG",
                                 "Acquired", "Responsible", "Balance", "FairMarket", "Description1", "Description2"};
    const QStringList borrower = {"123456789", "JANE DOE", "2", "PEORIA", "07", "L-1", "j@x.com", "4242", "1",
                                  "02/01/2013", "called twice"};
    struct Case {
        bool newYear;
        QStringList rest;
    };
    const Case cases[] = {
        {true, {"False", "False", "01/01/2014", "False", "0", "0", "", ""}},
        {false, {"True", "True", "05/06/2013", "True", "10000000", "2500000", "HOUSE", "LOT 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newYear);
        EmptyTable();
        RollForward(c.newYear);
        EXPECT_EQ(Rows(columns), (std::vector<QStringList>{borrower + c.rest}));
    }
}

}  // namespace
}  // namespace afiling_test
