// The 3921 window through the real data module: what a new return starts
// with (the grant date kept from the last return), the checks of a post in
// their order, box 6's lines, the menus and Order By, totals and Verify.
#include "retirement/QSAWindowFixture.h"

#include "forms/stockoptions/F3921Forms.h"
#include "forms/stockoptions/Fm3921.h"
#include "framework/dialogs/uErrorLog.h"
#include "framework/entry/ReturnsTotals.h"
#include "platform/rtl/DateFormat.h"

#include <QAction>
#include <QLabel>

namespace f3921_window_test {
namespace {

using namespace qsa_window_test;

class Window3921Test : public FormWindowTest<Tql3921> {
protected:
    Window3921Test() : FormWindowTest("T00N") {}

    // A return that passes every check, with the values given.
    void AddOption(const Values& values)
    {
        Returns().Insert();
        Set(entry_test::GoodReturn());
        Set({{"Account", S("A")}, {"SharePrice", Cents(1000)}, {"FMV", Cents(2500)}, {"SharesTransferred", 100.0}});
        Set(values);
        Returns().Post();
    }

    QDate Date(const char* column) { return Returns().FieldByName(QLatin1String(column)).AsDate(); }
    bool Null(const char* column) { return Returns().FieldByName(QLatin1String(column)).IsNull(); }
};

TEST_F(Window3921Test, TheFirstNewReturnIsGrantedOnTheFirstDayOfTheYearWithNothingElse)
{
    Returns().Insert();
    EXPECT_EQ(Date("OptionGranted"), QDate(2014, 1, 1));
    EXPECT_TRUE(Null("OptionExercised"));
    for (const char* amount : {"SharePrice", "FMV"}) {
        EXPECT_FALSE(Null(amount)) << amount;
        EXPECT_EQ(Amount(amount), Currency()) << amount;
    }
    EXPECT_FALSE(Null("SharesTransferred"));
    EXPECT_EQ(Returns().FieldByName(S("SharesTransferred")).AsFloat(), 0.0);
    EXPECT_EQ(Text("TINType"), S("SSN"));
    for (const char* other : {"Other1", "Other2", "Other3", "Other4"})
        EXPECT_EQ(Text(other), QString()) << other;
    EXPECT_EQ(Date("B1Date"), rtl::ZeroDate());
    Returns().Cancel();
}

// The grant date goes from a saved return to the next new one; a return
// saved without one passes the zero date on; a window opened on returns
// starts from the last one's.
TEST_F(Window3921Test, ANewReturnTakesTheGrantDateOfTheLastOneSaved)
{
    AddOption({{"TIN", S("100000001")}, {"OptionGranted", QDate(2012, 3, 15)}});
    Returns().Insert();
    EXPECT_EQ(Date("OptionGranted"), QDate(2012, 3, 15));
    Returns().Cancel();

    AddOption({{"TIN", S("100000002")}, {"OptionGranted", QVariant()}});
    Returns().Insert();
    EXPECT_EQ(Date("OptionGranted"), rtl::ZeroDate());
    Returns().Cancel();

    AddOption({{"TIN", S("100000003")}, {"OptionGranted", QDate(2013, 6, 1)}});
    window = std::make_unique<Tql3921>();
    Returns().Insert();
    EXPECT_EQ(Date("OptionGranted"), QDate(2013, 6, 1));
    Returns().Cancel();
}

// No box of the form is asked for: the shared checks alone, in their order.
TEST_F(Window3921Test, APostAsksOnlyTheSharedChecksInTheirOrder)
{
    Returns().Insert();
    Set({{"OptionGranted", QVariant()}, {"SharesTransferred", QVariant()}});
    ExpectPostChecksInOrder({
        {"TIN", S("123456789"), "If the taxpayer id is not available, select a TIN Type of N/A."},
        {"Name1", S("JOHN SMITH"), "Field \"Name Line 1\" requires input."},
        {"Street", S("1 MAIN ST"), "Field \"Street Address\" requires input."},
        {"State", S("IL"), "Field \"State\" requires input."},
    });
}

TEST_F(Window3921Test, ACorrectionNeedsItsMarkAndNoAddress)
{
    SetClientFlag("CorrectedReturns", true);
    window = std::make_unique<Tql3921>();
    Returns().Insert();
    Set({{"TIN", S("123456789")}});
    ExpectPostChecksInOrder({{"CorrectedG", true, "You must specify either a type \"G\" or type \"C\" correction."}});
}

TEST_F(Window3921Test, Box6LinesMoveUpOverBlankOnes)
{
    struct Case {
        QStringList others;
        QStringList lines;
    } const cases[] = {
        {{"", " ACME CORP ", "1 MAIN ST", ""}, {"ACME CORP", "1 MAIN ST", "", ""}},
        {{"A", "", "", "D"}, {"A", "D", "", ""}},
        {{"", "", "", ""}, {"", "", "", ""}},
        {{"A", "B", "C", "D"}, {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StockOptionForms::Box6Lines(c.others), c.lines) << c.others.join(S("|")).toStdString();
    // The calculated columns of a return read them.
    AddOption({{"Other1", S("")}, {"Other2", S("  NEWCO INC")}, {"Other3", S("EIN 36-1234567 ")}});
    EXPECT_EQ(Text("Description1"), S("NEWCO INC"));
    EXPECT_EQ(Text("Description2"), S("EIN 36-1234567"));
    EXPECT_EQ(Text("Description3"), QString());
    EXPECT_EQ(Text("Description4"), QString());
}

// The share count keeps its fraction as typed.
TEST_F(Window3921Test, TheShareCountIsAPlainNumberWithItsFraction)
{
    AddOption({{"TIN", S("100000001")}});
    Show();
    Returns().Insert();
    Typed("edShares", "100.125");
    Typed("edSharePrice", "12.5");
    Set(entry_test::GoodReturn());
    ASSERT_TRUE(TryPost());
    EXPECT_DOUBLE_EQ(Returns().FieldByName(S("SharesTransferred")).AsFloat(), 100.125);
    EXPECT_EQ(Amount("SharePrice"), Currency::FromCents(1250));
}

// The transferor is the client on line: its block and its TIN go by the client's names.
TEST_F(Window3921Test, TheTransferorsBlockIsTheClients)
{
    TTaxPanel* block = window->findChild<TTaxPanel*>(S("pnClientInformation"));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Caption(), S("TRANSFEROR'S name, street address, city, state, and ZIP code"));
    TTaxPanel* id = window->findChild<TTaxPanel*>(S("pnClientFederalId"));
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->Caption(), S("TRANSFEROR'S ID Number"));
    auto* label = window->findChild<QLabel*>(S("lbClientFederalId"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), S("36-1234567"));
    EXPECT_EQ(window->findChild<QWidget*>(S("pnPayer")), nullptr);
}

TEST_F(Window3921Test, TheMenusNameTheEmployeeAndOfferNoTINMatchingOrCombinedFiling)
{
    const QStringList file = entry_test::MenuCaptions(*window, "muMainFile");
    EXPECT_FALSE(file.contains(S("CFSP Exception Report")));
    EXPECT_FALSE(file.contains(S("TIN Matching Error Register Ctrl+Alt+T")));
    const qsizetype missing = file.indexOf(S("Missing TIN Register Ctrl+T"));
    ASSERT_GE(missing, 0);
    EXPECT_EQ(file.mid(missing + 1), QStringList({"-", "Exit this Form F10"}));
    EXPECT_EQ(entry_test::MenuCaptions(*window, "muMainFileImport"),
              QStringList({"&ASCII Text File... Ctrl+A", "&Roll Forward Prior Year...", "Another &Client's Returns...",
                           "&IRSTAX File... Ctrl+I"}));
    EXPECT_EQ(entry_test::MenuCaptions(*window, "muMainOrderBy"),
              QStringList({"Account", "Apartment", "Employee", "Name Control", "Natural Order", "Taxpayer ID",
                           "Zip Code"}));
    EXPECT_EQ(window->Desc().recipientNoun, S("employee"));
    // The aggregate statements follow the selected record's command; they
    // are offered only while a table with returns is browsed.
    const qsizetype selected = file.indexOf(S("Print Forms for Selected Record... Ctrl+Alt+F"));
    ASSERT_GE(selected, 0);
    EXPECT_EQ(file.value(selected + 1), S("Print Aggregate Forms 3921 Ctrl+Alt+A"));
    QAction* aggregate = window->MenuAction(S("muMainFilePrintAggregateOptions"));
    ASSERT_NE(aggregate, nullptr);
    window->muMainFileClick();
    EXPECT_EQ(aggregate->isEnabled(), Returns().RecordCount() > 0);
}

TEST_F(Window3921Test, OrderByEmployeeSortsByName)
{
    AddOption({{"TIN", S("100000001")}, {"Name1", S("ZED")}});
    AddOption({{"TIN", S("100000002")}, {"Name1", S("ADAM")}});
    window->MenuAction(S("muMainOrderByEmployeeName"))->trigger();
    EXPECT_EQ(Returns().IndexName(), S("IX_NAME1"));
    Returns().First();
    EXPECT_EQ(Text("Name1"), S("ADAM"));
}

// Totals: the two amounts make the 1096's amount; the shares are summed
// with their fractions but reported nowhere; boxes 1 and 2 of the totals'
// return show the zero date.
TEST_F(Window3921Test, TotalsSumTheSharesWithTheirFractionsOutsideTheReportedAmount)
{
    AddOption({{"TIN", S("100000001")}, {"SharePrice", Cents(1000)}, {"FMV", Cents(2500)}, {"SharesTransferred", 100.0}});
    AddOption({{"TIN", S("100000002")}, {"SharePrice", Cents(500)}, {"FMV", Cents(100)}, {"SharesTransferred", 50.5}});
    AddOption({{"TIN", S("100000003")}, {"FMV", Cents(99900)}, {"SharesTransferred", 7.0}, {"Void", true}});
    const ReturnsTotals::Columns columns = ReturnsTotals::ColumnsOf(window->Desc());
    EXPECT_EQ(columns.summed, QStringList({"SharePrice", "FMV", "SharesTransferred"}));
    const ReturnsTotals::Result result = ReturnsTotals::Compute(Returns(), columns, false);
    EXPECT_EQ(result.returnCount, 2);
    EXPECT_EQ(result.totalReported, Currency::FromCents(4100));
    ReturnsTotals::ScratchRow scratch(Returns(), columns, result);
    db::Table& row = scratch.Table();
    EXPECT_DOUBLE_EQ(row.FieldByName(S("SharesTransferred")).AsFloat(), 150.5);
    EXPECT_EQ(row.FieldByName(S("SharePrice")).AsCurrency(), Currency::FromCents(1500));
    EXPECT_EQ(row.FieldByName(S("OptionGranted")).AsDate(), rtl::ZeroDate());
    EXPECT_EQ(row.FieldByName(S("OptionExercised")).AsDate(), rtl::ZeroDate());

    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 2);
    EXPECT_EQ(window->TotalAmountReported, Currency::FromCents(4100));
    EXPECT_EQ(window->FederalWithheldTotal, Currency());
}

// Negative prices are named, negative shares are not; the client's
// combined filing asks nothing of these returns.
TEST_F(Window3921Test, VerifyNamesNegativeAmountsButNotNegativeShares)
{
    SetClientFlag("CFSP", true);
    window = std::make_unique<Tql3921>();
    AddOption({{"TIN", S("100000001")}});
    window->BulkUpdateBusy = true;
    AddOption({{"TIN", S("100000002")}, {"SharePrice", Cents(-1)}, {"SharesTransferred", -5.0}});
    AddOption({{"TIN", S("100000003")}, {"Account", QString()}});
    window->BulkUpdateBusy = false;
    EXPECT_EQ(VerifyLines(), QStringList({"ID # 2: Field \"SharePrice\" must not be negative",
                                          "ID # 3: IRS may require an account number (see the 'Tools' menu)", "",
                                          "End of 3921 - ACME01 Warning Log"}));
}

// The whole-table tools ask about employees.
TEST_F(Window3921Test, TheToolsQuestionsNameTheEmployee)
{
    AddOption({{"Account", QString()}});
    prompter.Answer(ui::No, S("A unique 10 character account number will be assigned to each employee \r\n"
                              "for whom an account number has not already been assigned.\r\n\r\nOkay to proceed?"));
    window->muMainToolsAssignClick();
    prompter.Answer(ui::No, S("Each employee's record will be copied to the shared taxpayer database."));
    window->muMainToolsUpdateTaxpayerDatabaseClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Text("Account"), QString());
}

TEST_F(Window3921Test, PictureOfTheWindow)
{
    // For the eye, when pictures are asked for: the window with one return.
    const QString folder = qEnvironmentVariable("QL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "no QL_SCREENSHOT_DIR";
    AddOption({{"Account", S("ISO-100")}, {"OptionGranted", QDate(2011, 3, 15)}, {"OptionExercised", QDate(2014, 6, 30)},
               {"SharesTransferred", 250.5}, {"Other1", S("NEWCO HOLDINGS INC")}, {"Other2", S("200 PARK AVE")},
               {"Other3", S("NEW YORK NY 10166")}, {"Other4", S("EIN 13-1234567")}});
    Show();
    Focus("edDateOptionGranted");
    EXPECT_TRUE(window->grab().save(folder + S("/stockoptions-3921.png")));
}

}  // namespace
}  // namespace f3921_window_test
