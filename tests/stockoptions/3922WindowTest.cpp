// The 3922 window through the real data module: what a new return starts
// with, the checks of a post, totals with box 8 summed but not reported,
// Filtering's amounts and Verify of a corrections client.
#include "retirement/QSAWindowFixture.h"

#include "common/AmountClicks.h"

#include "forms/stockoptions/Fm3922.h"
#include "framework/dialogs/uErrorLog.h"
#include "framework/entry/FilterDlg.h"
#include "framework/entry/ReturnsTotals.h"
#include "platform/rtl/DateFormat.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/SearchDialog.h"

#include <QListWidget>

namespace f3922_window_test {
namespace {

using namespace qsa_window_test;

// Helpers post whole returns, read the dates and nulls of the current record, open a new return
// from the menu and reach box 1's date editor.
class Window3922Test : public FormWindowTest<Tql3922> {
protected:
    Window3922Test() : FormWindowTest("T00Z") {}

    // Inserts a return filled by GoodReturn plus amounts of 10.00, 12.00, 8.50 and 9.00 and 10
    // shares. The caller's values are set last so they override these, and then the return is
    // posted.
    void AddTransfer(const Values& values)
    {
        Returns().Insert();
        Set(entry_test::GoodReturn());
        Set({{"Account", S("A")}, {"FMVG", Cents(1000)}, {"FMVE", Cents(1200)}, {"SharePrice", Cents(850)},
             {"SharesTransferred", 10.0}, {"SharePriceDetermined", Cents(900)}});
        Set(values);
        Returns().Post();
    }

    QDate Date(const char* column) { return Returns().FieldByName(QLatin1String(column)).AsDate(); }
    bool Null(const char* column) { return Returns().FieldByName(QLatin1String(column)).IsNull(); }

    // New from the File menu, as the operator chooses it.
    void NewFromTheMenu()
    {
        // The File menu is run before its New action fires, as an operator would do it, and the
        // test then requires the table to be in insert state.
        window->RunMenu(S("muMainFile"));
        window->MenuAction(S("muMainFileNew"))->trigger();
        ASSERT_EQ(Returns().State(), db::dsInsert);
    }

    // Returns nullptr when the control is missing or is not a date editor; callers assert on that.
    ui::DBDateEdit* Box1() { return dynamic_cast<ui::DBDateEdit*>(window->Control(S("edDateOptionGranted"))); }
};

TEST_F(Window3922Test, ANewReturnHasTheKeptGrantDateZeroAmountsAndNoTransferDate)
{
    Returns().Insert();
    // With no return before it, the kept grant date is January 1 of the tax year.
    EXPECT_EQ(Date("OptionGranted"), QDate(2014, 1, 1));
    // The exercise and transfer dates start null, while the four amounts start as zero rather than
    // null.
    EXPECT_TRUE(Null("OptionExercised"));
    EXPECT_TRUE(Null("TransferDate"));
    for (const char* amount : {"FMVG", "FMVE", "SharePrice", "SharePriceDetermined"}) {
        EXPECT_FALSE(Null(amount)) << amount;
        EXPECT_EQ(Amount(amount), Currency()) << amount;
    }
    EXPECT_EQ(Returns().FieldByName(S("SharesTransferred")).AsFloat(), 0.0);
    EXPECT_EQ(Text("TINType"), S("SSN"));
    Returns().Cancel();

    // After a posted return granted 03/15/2012, the next insert starts with that date.
    AddTransfer({{"OptionGranted", QDate(2012, 3, 15)}});
    Returns().Insert();
    EXPECT_EQ(Date("OptionGranted"), QDate(2012, 3, 15));
    Returns().Cancel();
}

// Box 1 of a new return holds the grant date kept from the last return
// (January 1 of the tax year), which the operator did not type: however the box is reached, the date typed replaces it and
// is saved. A date typed there is the operator's own: a click keeps the cursor.
TEST_F(Window3922Test, EveryWayIntoBox1OfANewReturnReplacesTheDateItStartsWith)
{
    // The last return's grant date is the placeholder itself, so each new return starts with
    // 01/01/2014.
    AddTransfer({{"OptionGranted", QDate(2014, 1, 1)}});
    Show();
    ui::DBDateEdit* date = Box1();
    ASSERT_NE(date, nullptr);
    // Each run opens a new return from the menu, checks the placeholder, and returns the widget
    // before box 1, from which the helper enters the box.
    const auto newReturn = [this, date]() -> QWidget* {
        NewFromTheMenu();
        EXPECT_EQ(Date("OptionGranted"), QDate(2014, 1, 1));
        EXPECT_EQ(date->text(), S("01/01/2014"));
        return testsupport::FocusBefore(date);
    };
    // Each way into box 1 types 01/02/2014, which must replace the placeholder rather than join
    // it; the return is cancelled after each way.
    testsupport::ExpectEveryWayReplacesAPlaceholder(
        newReturn, date, Box("pnBox1"), S("01/02/2014"),
        [this] { EXPECT_EQ(Date("OptionGranted"), QDate(2014, 1, 2)); }, [this] { Returns().Cancel(); });

    NewFromTheMenu();
    testsupport::ClickInto(date);
    // The tab moves focus out of the box, and 03/04/2014 is then in the field.
    testsupport::Scan(S("03/04/2014\t"));
    EXPECT_EQ(Date("OptionGranted"), QDate(2014, 3, 4));
    // A click near the left edge, at x = 2, puts the cursor at 0 and selects nothing, because a
    // date the operator typed is not selected to be replaced.
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(2, date->rect().center().y()));
    ASSERT_EQ(QApplication::focusWidget(), date);
    EXPECT_FALSE(date->hasSelectedText());
    EXPECT_EQ(date->cursorPosition(), 0);
    Set(entry_test::GoodReturn());
    ASSERT_TRUE(TryPost());
    // Posting keeps the typed 03/04/2014.
    EXPECT_EQ(Date("OptionGranted"), QDate(2014, 3, 4));
}

// Box 6 of a new return shows 0 shares, which the operator did not type:
// however the box is reached, the count typed replaces it (not "0100").
TEST_F(Window3922Test, EveryWayIntoBox6OfANewReturnReplacesTheZeroItShows)
{
    // The last return had 10 shares, yet a new return shows 0, so the share count is not carried
    // over.
    AddTransfer({});
    Show();
    auto* shares = dynamic_cast<ui::DBEdit*>(window->Control(S("edShares")));
    ASSERT_NE(shares, nullptr);
    const auto newReturn = [this, shares]() -> QWidget* {
        NewFromTheMenu();
        EXPECT_EQ(shares->text(), S("0"));
        return testsupport::FocusBefore(shares);
    };
    // Typing 100 must store 100.0; added after the shown 0, it would read 0100.
    testsupport::ExpectEveryWayReplacesAPlaceholder(
        newReturn, shares, Box("pnBox6"), S("100"),
        [this] { EXPECT_EQ(Returns().FieldByName(S("SharesTransferred")).AsFloat(), 100.0); },
        [this] { Returns().Cancel(); });
}

// A return saved without a grant date passes the zero date on to the next
// new return, whose box 1 shows it as no date: blank.
TEST_F(Window3922Test, Box1OfANewReturnAfterOneWithoutAGrantDateIsBlank)
{
    // A null grant date is posted; the next insert gets the zero date, which box 1 shows as empty
    // text.
    AddTransfer({{"OptionGranted", QVariant()}});
    Show();
    NewFromTheMenu();
    EXPECT_EQ(Date("OptionGranted"), rtl::ZeroDate());
    EXPECT_EQ(Box1()->text(), QString());
    Returns().Cancel();
}

TEST_F(Window3922Test, APostAsksOnlyTheSharedChecksInTheirOrder)
{
    Returns().Insert();
    // A TIN type of N/A with a known TIN sets off the first check.
    Set({{"TINType", S("N/A")}, {"TIN", S("123456789")}});
    // Each entry gives the column, the value that meets the check and the message expected; the
    // State check is met by marking the address foreign.
    ExpectPostChecksInOrder({
        {"TINType", S("SSN"), "A TIN Type of SSN or EIN is required when the taxpayer id is known."},
        {"Name1", S("JANE DOE"), "Field \"Name Line 1\" requires input."},
        {"Street", S("1 MAIN ST"), "Field \"Street Address\" requires input."},
        {"Foreign", true, "Field \"State\" requires input."},
    });
}

TEST_F(Window3922Test, TotalsSumBox8ButThe1096ReportsBoxes3To5)
{
    // Both returns carry the defaults, 10.00, 12.00 and 8.50 in boxes 3 to 5 and 9.00 in box 8;
    // the second one is marked Summary false.
    AddTransfer({{"TIN", S("100000001")}, {"SharesTransferred", 10.25}});
    AddTransfer({{"TIN", S("100000002")}, {"SharesTransferred", 0.5}, {"Summary", false}});
    const ReturnsTotals::Columns columns = ReturnsTotals::ColumnsOf(window->Desc());
    const ReturnsTotals::Result result = ReturnsTotals::Compute(Returns(), columns, false);
    // Boxes 3 to 5 of both returns: 2 × (1000 + 1200 + 850) = 6100 cents.
    EXPECT_EQ(result.totalReported, Currency::FromCents(2 * (1000 + 1200 + 850)));
    ReturnsTotals::ScratchRow scratch(Returns(), columns, result);
    db::Table& row = scratch.Table();
    // Box 8 is summed in the scratch row, 2 × 900 = 1800 cents, but it is not part of
    // totalReported.
    EXPECT_EQ(row.FieldByName(S("SharePriceDetermined")).AsCurrency(), Currency::FromCents(1800));
    // 10.25 + 0.5 = 10.75 shares.
    EXPECT_DOUBLE_EQ(row.FieldByName(S("SharesTransferred")).AsFloat(), 10.75);
    // Dates are not summed: the grant date is the zero date and the transfer date stays null.
    EXPECT_EQ(row.FieldByName(S("OptionGranted")).AsDate(), rtl::ZeroDate());
    EXPECT_TRUE(row.FieldByName(S("TransferDate")).IsNull());

    // With SummaryTotalsBusy set, the totals command counts 1 return and 1000 + 1200 + 850 = 3050
    // cents, leaving out the return marked Summary false.
    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 1);
    EXPECT_EQ(window->TotalAmountReported, Currency::FromCents(1000 + 1200 + 850));
}

TEST_F(Window3922Test, FilteringOffersTheFourAmounts)
{
    AddTransfer({});
    QStringList offered;
    // Only the dialog's field list is read; the dialog is then rejected.
    runner.Then(S("fmFilterDialog"), [&offered](QDialog* d) {
        auto* dialog = static_cast<TfmFilterDialog*>(d);
        for (int i = 0; i < dialog->lbFields->count(); ++i)
            offered << dialog->lbFields->item(i)->text();
        return int(QDialog::Rejected);
    });
    window->muMainToolsFilterRecordsClick();
    // The list holds only the four amount columns, in alphabetical order.
    EXPECT_EQ(offered, QStringList({"FMVE", "FMVG", "SharePrice", "SharePriceDetermined"}));
}

TEST_F(Window3922Test, VerifyOfACorrectionsClientNamesAReturnWithoutItsMark)
{
    SetClientFlag("CorrectedReturns", true);
    // The window is made again after the client flag is set.
    window = std::make_unique<Tql3922>();
    // This return carries its CorrectedG mark, and Verify reports nothing for it.
    AddTransfer({{"CorrectedG", true}});
    // BulkUpdateBusy is set only around the second post, a return with no corrections mark and an
    // FMVE of -1.00; Verify then gives ID # 2 one warning for each.
    window->BulkUpdateBusy = true;
    AddTransfer({{"TIN", S("100000002")}, {"FMVE", Cents(-100)}});
    window->BulkUpdateBusy = false;
    EXPECT_EQ(VerifyLines(), QStringList({"ID # 2: Client is marked for corrections but return is not",
                                          "ID # 2: Field \"FMVE\" must not be negative", "",
                                          "End of 3922 - ACME01 Warning Log"}));
}

// Locate lists the employees with their exercise dates, the year in two digits.
TEST_F(Window3922Test, LocateShowsTheExerciseDateWithATwoDigitYear)
{
    AddTransfer({{"OptionExercised", QDate(2014, 6, 30)}});
    QStringList titles;
    QString exercised;
    runner.Then(S("LocateDialog"), [&](QDialog* d) {
        auto* dialog = static_cast<ui::SearchDialog*>(d);
        for (const ui::GridColumn& column : dialog->Columns())
            titles << column.title;
        // Column 3 of the first row is the Exercised column, where 06/30/2014 shows as 06/30/14.
        exercised = dialog->Grid()->model()->index(0, 3).data().toString();
        return int(QDialog::Rejected);
    });
    window->muMainFileLocateClick();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(titles, QStringList({"ID #", "Employee's Name", "Apt.", "Exercised", "Taxpayer ID", "Account", "Void",
                                   "EFile", "1096", "Print"}));
    EXPECT_EQ(exercised, S("06/30/14"));
}

TEST_F(Window3922Test, PictureOfTheWindow)
{
    const QString folder = qEnvironmentVariable("QL_SCREENSHOT_DIR");
    // The test is skipped unless the environment names a folder for the picture.
    if (folder.isEmpty())
        GTEST_SKIP() << "no QL_SCREENSHOT_DIR";
    AddTransfer({{"Account", S("ESPP-7")}, {"OptionGranted", QDate(2013, 1, 2)}, {"OptionExercised", QDate(2014, 6, 30)},
                 {"TransferDate", QDate(2014, 7, 1)}, {"SharesTransferred", 120.0}});
    Show();
    // Focus is put in the legal title box before the window is grabbed and saved as a PNG.
    Focus("edLegalTitleTransferred");
    EXPECT_TRUE(window->grab().save(folder + S("/stockoptions-3922.png")));
}

}  // namespace
}  // namespace f3922_window_test
