// The 1098-C window through the real data module: its frame, what a new
// return starts with and carries, the checks of a post in their order, box
// 7's warning, the long box 6c description's hint, totals and Verify, and
// the date-range dialog it makes for its control report.
#include "retirement/QSAWindowFixture.h"

#include "forms/f1098/FmT98C.h"
#include "forms/f1098/T98CRecordRules.h"
#include "forms/f1098/uT98CDateRange.h"
#include "framework/entry/ReturnsTotals.h"
#include "foundation/MainSettings.h"
#include "platform/rtl/DateFormat.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QMouseEvent>

namespace t98c_window_test {
namespace {

using namespace qsa_window_test;

class T98CWindowTest : public FormWindowTest<TqlT98C> {
protected:
    T98CWindowTest() : FormWindowTest("T00X") {}

    // RepeatCSZ is a global setting that one test turns on. Clearing it before the base teardown
    // keeps later tests from starting with city, state and ZIP repeated.
    void TearDown() override
    {
        Main::RepeatCSZ = false;
        FormWindowTest::TearDown();
    }

    // A donation that passes every check, with the values given.
    void AddDonation(const Values& values)
    {
        // Order matters here: the good return's values go in first, then a contribution date and
        // VIN, then the caller's values. A caller can therefore override any of them before Post
        // runs the checks, as the Verify test does by setting Box1 back to ZeroDate.
        Returns().Insert();
        Set(entry_test::GoodReturn());
        Set({{"Box1", QDate(2014, 3, 15)}, {"Box3", S("1HGCM82633A004352")}});
        Set(values);
        Returns().Post();
    }

    // Gives the background colour of the box behind a panel. The box 7 test uses it to tell the
    // yellow warning from white and from the grey focus shading.
    QColor Colour(const char* panel) { return Box(panel)->Color(); }
};

TEST_F(T98CWindowTest, TheFrameNamesTheDoneeAndTheDonor)
{
    EXPECT_EQ(window->windowTitle(), S("1098-C - ACME01"));
    EXPECT_EQ(window->Panel(S("pnPayerInformation"))->Caption(),
              S("DONEE'S name, street address, city, state, ZIP code, and telephone number"));
    EXPECT_EQ(window->Panel(S("pnPayerFederalId"))->Caption(), S("DONEE'S Federal ID Number"));
    EXPECT_NE(window->findChild<QLabel*>(S("lbPayerFederalId")), nullptr);
    EXPECT_EQ(window->Panel(S("pnTIN"))->Caption(), S("DONOR'S ID Number"));
    EXPECT_EQ(window->Panel(S("pnRecipientName"))->Caption(), S("DONOR'S name"));
    EXPECT_EQ(window->Panel(S("pnOMB"))->Caption(), S("OMB No. 1545-1959"));
    EXPECT_EQ(window->Control(S("memoClientInformation"))->toolTip(), S("Click here to edit DONEE information|"));
    // No account number and no e-mail on this window.
    EXPECT_EQ(window->Control(S("edAccount")), nullptr);
    EXPECT_EQ(window->Control(S("edEmail")), nullptr);
    EXPECT_EQ(entry_test::MenuCaptions(*window, "muMainOrderBy"),
              QStringList({"Apartment", "Donor Name", "Name Control", "Natural Order", "Taxpayer ID", "Vehicle ID",
                           "Zip Code"}));
    QStringList titles;
    // Collects the titles of the locate grid's columns in their order, so the comparison below
    // also checks their sequence.
    for (const entry::Column& column : window->Desc().frameData.locate)
        titles << column.title;
    EXPECT_EQ(titles, QStringList({"ID #", "Donor's Name", "Taxpayer ID", "Vehicle ID", "Void", "Efile", "1096",
                                   "Printed"}));
    AddDonation({});
    // With ConfirmDeletes on, a delete asks first. Answering No must leave the one posted return
    // in place, so the count stays 1.
    Main::ConfirmDeletes = true;
    prompter.Answer(ui::No, S("Okay to delete\r\nthis donor?"));
    window->muMainFileDeleteClick();
    EXPECT_EQ(Returns().RecordCount(), 1);
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(T98CWindowTest, ANewReturnHasNoDatesItsBoxesClearAndTheLastTINType)
{
    AddDonation({{"TINType", S("EIN")}, {"Box4a", true}, {"Box5a", true}, {"Box5b", true}, {"Box6a", true},
                 {"Box6c", true}, {"Box7", true}, {"Box4c", Cents(150000)}, {"Box6b", Cents(2500)},
                 {"Box4b", QDate(2014, 6, 1)}, {"Box2c", S("HONDA")}});
    // The previous return had every check, both amounts, the sale date and the make filled in. The
    // new row keeps only its TIN type; dates start at ZeroDate, checks false and amounts as an
    // empty Currency.
    Returns().Insert();
    EXPECT_EQ(Text("TINType"), S("EIN"));
    EXPECT_EQ(Returns().FieldByName(S("Box1")).AsDate(), rtl::ZeroDate());
    EXPECT_EQ(Returns().FieldByName(S("Box4b")).AsDate(), rtl::ZeroDate());
    for (const char* check : {"Box4a", "Box5a", "Box5b", "Box6a", "Box6c", "Box7"})
        EXPECT_FALSE(Flag(check)) << check;
    EXPECT_EQ(Amount("Box4c"), Currency());
    EXPECT_EQ(Amount("Box6b"), Currency());
    EXPECT_EQ(Text("Box2c"), QString());
    EXPECT_EQ(Returns().FieldByName(S("B1Date")).AsDate(), rtl::ZeroDate());
    // Cancel drops the unposted insert so it never reaches the table.
    Returns().Cancel();
}

TEST_F(T98CWindowTest, ANewReturnCarriesTheAddressButNeverTheStreet)
{
    // With RepeatCSZ on, city, state, ZIP and ZIP extension come from the last posted return,
    // while the street starts empty.
    Main::RepeatCSZ = true;
    AddDonation({{"City", S("RENO")}, {"State", S("NV")}, {"Zip", S("89501")}, {"ZipExt", S("1234")}});
    Returns().Insert();
    EXPECT_EQ(Text("City"), S("RENO"));
    EXPECT_EQ(Text("State"), S("NV"));
    EXPECT_EQ(Text("Zip"), S("89501"));
    EXPECT_EQ(Text("ZipExt"), S("1234"));
    EXPECT_EQ(Text("Street"), QString());
    Returns().Cancel();
}

// No rule among the vehicle's boxes: a sale without its date or proceeds is saved.
TEST_F(T98CWindowTest, APostIsCheckedInOrderAndTheVehiclesBoxesAreFree)
{
    // This insert skips the good return, so only boxes 4a and 7 are set. Each entry pairs a field
    // with the value that satisfies it and the message expected while it is still missing, in the
    // order the post reports them.
    Returns().Insert();
    Set({{"Box4a", true}, {"Box7", true}});
    ExpectPostChecksInOrder({
        {"TIN", S("123456789"), "If the taxpayer id is not available, select a TIN Type of N/A."},
        {"Name1", S("JOHN SMITH"), "Field \"Name Line 1\" requires input."},
        {"Street", S("1 MAIN ST"), "Field \"Street Address\" requires input."},
        {"State", S("IL"), "Field \"State\" requires input."},
    });
    // The post went through with box 4a checked and no sale date, which shows that no rule ties
    // box 4b or 4c to 4a.
    EXPECT_EQ(Returns().RecordCount(), 1);
    EXPECT_TRUE(Flag("Box4a"));
    EXPECT_EQ(Returns().FieldByName(S("Box4b")).AsDate(), rtl::ZeroDate());
}

TEST_F(T98CWindowTest, Box7TurnsItsPanelYellowWithTheWarningThroughTheFocus)
{
    const QString warning = S("Do not file Copy A with the IRS~Do not furnish Copy B with the Donor|");
    // Box7Warning gives the hint text only when box 7 is checked, and nullopt otherwise; the '~'
    // and '|' in it are compared as written.
    EXPECT_EQ(T98CRecordRules::Box7Warning(true), warning);
    EXPECT_EQ(T98CRecordRules::Box7Warning(false), std::nullopt);

    AddDonation({});
    Show();
    // The focus is put elsewhere first, so the white seen here is the box's own state and not
    // focus shading.
    Focus("edBox4c");
    EXPECT_EQ(Colour("pnBox7"), QColor(Qt::white));
    Returns().Edit();
    Set({{"Box7", true}});
    // Checking box 7 in edit mode repaints the panel at once, before any post or change of focus.
    EXPECT_EQ(Colour("pnBox7"), QColor(Qt::yellow));
    EXPECT_EQ(Box("pnBox7")->toolTip(), warning);
    // Tabbing through the box leaves it yellow.
    Focus("chBox7");
    EXPECT_EQ(Colour("pnBox7"), QColor(Qt::yellow));
    Focus("edBox6b");
    EXPECT_EQ(Colour("pnBox7"), QColor(Qt::yellow));
    Returns().Post();
    // A return without box 7 shows white, without the hint.
    AddDonation({{"TIN", S("987654321")}});
    EXPECT_EQ(Colour("pnBox7"), QColor(Qt::white));
    EXPECT_EQ(Box("pnBox7")->toolTip(), QString());
    // Moving back to the first return, whose box 7 was posted checked, paints yellow again: the
    // colour follows the current record.
    Returns().First();
    EXPECT_EQ(Colour("pnBox7"), QColor(Qt::yellow));
    Returns().Edit();
    Set({{"Box7", false}});
    EXPECT_EQ(Colour("pnBox7"), QColor(Qt::white));
    // Cancel discards the unchecked box 7, leaving the first return as it was posted.
    Returns().Cancel();

    // The other certifications grey while their check box holds the focus.
    Focus("chBox5a");
    // Only "not white" is checked here, because the exact grey of the focus shading is not pinned
    // down.
    EXPECT_NE(Colour("pnBox5a"), QColor(Qt::white));
    Focus("edBox6b");
    EXPECT_EQ(Colour("pnBox5a"), QColor(Qt::white));
}

// The words of a certification take the focus to its check box.
TEST_F(T98CWindowTest, ACertificationsWordsFocusItsCheckBox)
{
    AddDonation({});
    Show();
    const std::pair<const char*, const char*> clicks[] = {
        {"Label1", "chBox4a"}, {"Label4", "chBox5a"}, {"Label5", "chBox5a"}, {"Label7", "chBox5b"},
        {"Label8", "chBox5b"}, {"Label3", "chBox6a"}, {"Label9", "chBox6c"}, {"Label15", "chBox6c"},
        {"Label6", "chBox7"},  {"Label10", "chBox7"}};
    // Before each click the focus goes to edBox4c, so the check box can only hold the focus
    // afterwards because the click sent it there. Several boxes have two labels, and each label is
    // tried.
    for (const auto& [label, check] : clicks) {
        SCOPED_TRACE(label);
        Focus("edBox4c");
        QWidget* words = window->findChild<QLabel*>(QLatin1String(label));
        ASSERT_NE(words, nullptr);
        // The click lands a few pixels inside the label. processEvents then lets any queued focus
        // change take effect before the check.
        QTest::mouseClick(words, Qt::LeftButton, {}, QPoint(4, 4));
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), window->Control(QLatin1String(check)));
    }
}

// The window closing while box 7 holds the focus: the focus leaving the box
// as the window hides must not run box 7's hook on a window half gone.
TEST_F(T98CWindowTest, ClosingWithTheFocusOnBox7)
{
    AddDonation({});
    Show();
    Focus("chBox7");
    ASSERT_EQ(QApplication::focusWidget(), window->Control(S("chBox7")));
    // The window is destroyed while chBox7 holds the focus, and processEvents then flushes the
    // focus-out that follows. The test passes if nothing crashes.
    window.reset();
    QApplication::processEvents();
    SUCCEED();
}

TEST_F(T98CWindowTest, ALongBox6cDescriptionShowsWholeAsTheEditsHint)
{
    // The hint is empty at 52 letters and is the whole text plus '|' at 53. The padding blanks are
    // trimmed first, so "  " + 52 letters + "  " still gives no hint.
    const QString fiftyTwo = QString(52, QLatin1Char('A'));
    const QString fiftyThree = QString(53, QLatin1Char('B'));
    EXPECT_EQ(T98CRecordRules::DescriptionHint(S("  ") + fiftyTwo + S("  ")), QString());
    EXPECT_EQ(T98CRecordRules::DescriptionHint(S(" ") + fiftyThree + S(" ")), fiftyThree + S("|"));
    EXPECT_EQ(T98CRecordRules::DescriptionHint(QString()), QString());

    AddDonation({{"Box6cDesc", fiftyThree}});
    Show();
    Focus("edBox4c");
    QWidget* edit = window->Control(S("edBox6cDesc"));
    // The hint is refreshed on a mouse move over the edit. The same event is sent again after the
    // text drops to 52 letters to show that the tooltip clears.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &move);
    EXPECT_EQ(edit->toolTip(), fiftyThree + S("|"));
    Returns().Edit();
    Set({{"Box6cDesc", fiftyTwo}});
    QApplication::sendEvent(edit, &move);
    EXPECT_EQ(edit->toolTip(), QString());
    Returns().Cancel();
}

// Box 4c is the total reported for the 1096; box 6b is tallied beside it.
TEST_F(T98CWindowTest, TotalsSumBoxes4cAnd6bAndThe1096ReportsBox4c)
{
    // The window's description sums exactly boxes 4c and 6b in its totals.
    EXPECT_EQ(ReturnsTotals::ColumnsOf(window->Desc()).summed, QStringList({"Box4c", "Box6b"}));
    AddDonation({{"TIN", S("100000001")}, {"Box4c", Cents(123456)}, {"Box6b", Cents(5000)}});
    // A return with Summary false and a void return are both left out of the 1096 figures.
    // ReturnCount is therefore 1, and the amount is the first return's 1,234.56 from box 4c,
    // without its box 6b.
    AddDonation({{"TIN", S("100000002")}, {"Box4c", Cents(10000)}, {"Summary", false}});
    AddDonation({{"TIN", S("100000003")}, {"Box4c", Cents(99999)}, {"Void", true}});
    // SummaryTotalsBusy is set only for this call and cleared right after it.
    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 1);
    EXPECT_EQ(window->TotalAmountReported, Currency::FromCents(123456));
    window->SummaryTotalsBusy = false;
}

TEST_F(T98CWindowTest, VerifyAsksForTheDatesAndTheSaleButNoAccount)
{
    // The expected log is traced per return. Return 1 has two negative amounts. Return 2 lacks its
    // contribution date and has box 4a without a sale date or proceeds. Return 3 is a complete
    // sale and adds nothing. Return 4 is void and is skipped despite its empty Box1. No line asks
    // for an account.
    AddDonation({{"Box4c", Cents(-100)}, {"Box6b", Cents(-1)}});
    AddDonation({{"TIN", S("987654321")}, {"Box1", rtl::ZeroDate()}, {"Box4a", true}});
    AddDonation({{"TIN", S("876543219")}, {"Box4a", true}, {"Box4b", QDate(2014, 7, 1)}, {"Box4c", Cents(90000)}});
    AddDonation({{"TIN", S("765432198")}, {"Box1", rtl::ZeroDate()}, {"Void", true}});
    EXPECT_EQ(VerifyLines(), QStringList({"ID # 1: Field \"Box4c\" must not be negative",
                                          "ID # 1: Field \"Box6b\" must not be negative",
                                          "ID # 2: \"Date of Contribution\" required",
                                          "ID # 2: \"Date of Sale\" not specified",
                                          "ID # 2: \"Gross proceeds\" not specified", "",
                                          "End of 1098-C - ACME01 Warning Log"}));
}

TEST_F(T98CWindowTest, TheWindowMakesItsDateRangeDialogForTheTaxYear)
{
    // DateRange returns the dialog that the global fmT98cDateRange also points to, parented to the
    // window. Box1 is its contribution field and Box4b its sale field, and its four dates span the
    // 2014 tax year. With every range unchecked, BuildFilterText is empty.
    TfmT98cDateRange* dialog = qlT98C->DateRange();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(fmT98cDateRange, dialog);
    EXPECT_EQ(dialog->parent(), window.get());
    EXPECT_EQ(dialog->ContributionField, S("Box1"));
    EXPECT_EQ(dialog->SaleField, S("Box4b"));
    EXPECT_EQ(dialog->docFrom->date(), QDate(2014, 1, 1));
    EXPECT_EQ(dialog->dosFrom->date(), QDate(2014, 1, 1));
    EXPECT_EQ(dialog->docTo->date(), QDate(2014, 12, 31));
    EXPECT_EQ(dialog->dosTo->date(), QDate(2014, 12, 31));
    for (QCheckBox* box : {dialog->docFromChecked, dialog->docToChecked, dialog->dosFromChecked, dialog->dosToChecked})
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(dialog->BuildFilterText(), QString());
    // Destroying the window takes its child dialog with it, and the global is cleared to nullptr.
    window.reset();
    EXPECT_EQ(fmT98cDateRange, nullptr);
}

TEST_F(T98CWindowTest, PictureOfTheWindow)
{
    // The picture is saved only when QL_SCREENSHOT_DIR names a folder; otherwise the test is
    // skipped.
    const QString folder = qEnvironmentVariable("QL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "no QL_SCREENSHOT_DIR";
    AddDonation({{"Box2a", S("45120")}, {"Box2b", S("2006")}, {"Box2c", S("HONDA")}, {"Box2d", S("ACCORD EX")},
                 {"Box4a", true}, {"Box4b", QDate(2014, 5, 2)}, {"Box4c", Cents(240000)}, {"Box7", true},
                 {"Box6cDesc", S("NONE")}});
    Show();
    Focus("edBox4c");
    EXPECT_TRUE(window->grab().save(folder + S("/f1098-1098-C.png")));
}

}  // namespace
}  // namespace t98c_window_test
