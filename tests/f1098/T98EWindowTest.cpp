// The 1098-E window through the real data module: its frame, what a new
// return starts with and carries, the checks of a post in their order,
// totals and Verify.
#include "retirement/QSAWindowFixture.h"

#include "forms/f1098/FmT98E.h"
#include "framework/entry/ReturnsTotals.h"
#include "foundation/MainSettings.h"

#include <QLabel>

namespace t98e_window_test {
namespace {

using namespace qsa_window_test;

// Every test drives the TqlT98E window that the fixture builds for "T002", so all returns added
// here belong to that one client.
class T98EWindowTest : public FormWindowTest<TqlT98E> {
protected:
    T98EWindowTest() : FormWindowTest("T002") {}

    // Main::RepeatCSZ is a global setting and one test turns it on. It is put back before the base
    // teardown so that new returns in later tests start with an empty address again.
    void TearDown() override
    {
        Main::RepeatCSZ = false;
        FormWindowTest::TearDown();
    }

    // A loan that passes every check, with the values given.
    void AddLoan(const Values& values)
    {
        // GoodReturn is applied first, then the default box 1 of $500.00 with account L-1, and the
        // caller's values last, so any of them can override both defaults before the post.
        Returns().Insert();
        Set(entry_test::GoodReturn());
        Set({{"Box1", Cents(50000)}, {"Account", S("L-1")}});
        Set(values);
        Returns().Post();
    }
};

TEST_F(T98EWindowTest, TheFrameNamesTheLenderAndTheBorrower)
{
    // The title joins the form's name with the client, ACME01.
    EXPECT_EQ(window->windowTitle(), S("1098-E - ACME01"));
    EXPECT_EQ(window->Panel(S("pnPayerInformation"))->Caption(),
              S("RECIPIENT'S/LENDER'S name, address, city, state, ZIP code, and telephone number"));
    EXPECT_EQ(window->Panel(S("pnPayerFederalId"))->Caption(), S("RECIPIENT'S Federal ID Number"));
    EXPECT_NE(window->findChild<QLabel*>(S("lbPayerFederalId")), nullptr);
    EXPECT_EQ(window->Panel(S("pnTIN"))->Caption(), S("BORROWER'S ID Number"));
    EXPECT_EQ(window->Panel(S("pnRecipientName"))->Caption(), S("BORROWER'S name"));
    EXPECT_EQ(window->Panel(S("pnOMB"))->Caption(), S("OMB No. 1545-1576"));
    EXPECT_EQ(window->Control(S("memoClientInformation"))->toolTip(), S("Click here to edit LENDER information|"));
    // The seven order-by captions come back in alphabetical order, not in the order the indexes
    // are declared.
    EXPECT_EQ(entry_test::MenuCaptions(*window, "muMainOrderBy"),
              QStringList({"Account", "Apartment", "Borrower Name", "Name Control", "Natural Order", "Taxpayer ID",
                           "Zip Code"}));
    QStringList titles;
    // These are the titles of the locate columns, kept in the order the window declares them.
    for (const entry::Column& column : window->Desc().frameData.locate)
        titles << column.title;
    EXPECT_EQ(titles, QStringList({"Borrower's Name", "Taxpayer ID", "ID #", "Account", "Zip", "Ext", "Void", "Efile",
                                   "1096", "Printed"}));
    // Delete asks about the borrower.
    AddLoan({});
    // With delete confirmation on, the window asks about the borrower. Answering No leaves the one
    // loan in place.
    Main::ConfirmDeletes = true;
    prompter.Answer(ui::No, S("Okay to delete\r\nthis borrower?"));
    window->muMainFileDeleteClick();
    EXPECT_EQ(Returns().RecordCount(), 1);
    EXPECT_TRUE(prompter.AllAnswered());
}

// Unlike the 1098's, the e-mail is a tab stop while a loan is edited too.
TEST_F(T98EWindowTest, TheEmailIsATabStopWhateverTheState)
{
    // Only the TabFocus bit of the focus policy is tested, so a policy that also takes click focus
    // still passes. The same check runs in browse, edit and insert.
    const auto tabStop = [this] { return bool(window->Control(S("edEmail"))->focusPolicy() & Qt::TabFocus); };
    AddLoan({});
    EXPECT_TRUE(tabStop());
    Returns().Edit();
    EXPECT_TRUE(tabStop());
    Returns().Cancel();
    Returns().Insert();
    EXPECT_TRUE(tabStop());
    Returns().Cancel();
}

TEST_F(T98EWindowTest, ANewReturnStartsWithSSNAndItsBoxesClear)
{
    // The loan before has an EIN and box 2 ticked, so the checks below show that the new return
    // inherits neither.
    AddLoan({{"TINType", S("EIN")}, {"Box2", true}});
    Returns().Insert();
    EXPECT_EQ(Text("TINType"), S("SSN"));
    // Box 1 starts at a zero amount, not null, and the next line checks that separately.
    EXPECT_EQ(Amount("Box1"), Currency());
    EXPECT_FALSE(Returns().FieldByName(QStringLiteral("Box1")).IsNull());
    EXPECT_FALSE(Flag("Box2"));
    EXPECT_TRUE(Flag("Summary"));
    EXPECT_TRUE(Flag("Mag"));
    EXPECT_FALSE(Flag("Void"));
    // Both dates start at 30 December 1899 rather than null.
    EXPECT_EQ(Returns().FieldByName(QStringLiteral("B1Date")).AsDate(), QDate(1899, 12, 30));
    EXPECT_EQ(Returns().FieldByName(QStringLiteral("B2Date")).AsDate(), QDate(1899, 12, 30));
    Returns().Cancel();
}

// The city, state, ZIP and foreign line are carried when asked for; never the street.
TEST_F(T98EWindowTest, ANewReturnCarriesTheAddressButNeverTheStreet)
{
    // RepeatCSZ is still off here, so even the city of the previous loan is not carried.
    AddLoan({{"City", S("RENO")}, {"State", S("NV")}, {"Zip", S("89501")}, {"ZipExt", S("1234")}});
    Returns().Insert();
    EXPECT_EQ(Text("City"), QString());
    Returns().Cancel();

    Main::RepeatCSZ = true;
    AddLoan({{"TIN", S("222222222")}, {"City", S("RENO")}, {"State", S("NV")}, {"Zip", S("89501")}, {"ZipExt", S("1234")}});
    Returns().Insert();
    EXPECT_EQ(Text("City"), S("RENO"));
    EXPECT_EQ(Text("State"), S("NV"));
    EXPECT_EQ(Text("Zip"), S("89501"));
    EXPECT_EQ(Text("ZipExt"), S("1234"));
    EXPECT_EQ(Text("Street"), QString());
    Returns().Cancel();

    // This foreign loan clears its state. Its Street3 is carried, and the city stays RENO, but the
    // Foreign flag itself is not carried.
    AddLoan({{"TIN", S("333333333")}, {"Foreign", true}, {"Street3", S("TORONTO ON M5V 2T6 CANADA")}, {"State", QString()}});
    Returns().Insert();
    EXPECT_EQ(Text("Street3"), S("TORONTO ON M5V 2T6 CANADA"));
    EXPECT_EQ(Text("City"), S("RENO"));
    EXPECT_FALSE(Flag("Foreign"));
    EXPECT_EQ(Text("Street"), QString());
    Returns().Cancel();
}

TEST_F(T98EWindowTest, APostIsCheckedInOrder)
{
    Returns().Insert();
    // The entries are listed in the order the window raises their messages. The TIN message comes
    // first, before any name or address message.
    ExpectPostChecksInOrder({
        {"TIN", S("123456789"), "If the taxpayer id is not available, select a TIN Type of N/A."},
        {"Name1", S("JOHN SMITH"), "Field \"Name Line 1\" requires input."},
        {"Street", S("1 MAIN ST"), "Field \"Street Address\" requires input."},
        {"State", S("IL"), "Field \"State\" requires input."},
    });
    // A corrections client is asked for the kind of correction first, and for nothing the window requires.
    SetClientFlag("CorrectedReturns", true);
    // The window reads the client's corrections flag again before the next insert.
    window->RefreshPayerPanel();
    Returns().Insert();
    // In corrections mode the first message asks for a G or C correction, and after the TIN
    // nothing else is required.
    ExpectPostChecksInOrder({
        {"CorrectedG", true, "You must specify either a type \"G\" or type \"C\" correction."},
        {"TIN", S("987654321"), "If the taxpayer id is not available, select a TIN Type of N/A."},
    });
}

TEST_F(T98EWindowTest, TotalsSumBox1AndThe1096ReportsIt)
{
    // Box 1 is the only summed column, so it alone makes up TotalAmountReported.
    EXPECT_EQ(ReturnsTotals::ColumnsOf(window->Desc()).summed, QStringList({"Box1"}));
    AddLoan({{"TIN", S("100000001")}, {"Box1", Cents(123456)}});
    AddLoan({{"TIN", S("100000002")}, {"Box1", Cents(10000)}, {"Summary", false}});
    AddLoan({{"TIN", S("100000003")}, {"Box1", Cents(99999)}, {"Void", true}});
    // In summary mode only the first loan counts, because the second has Summary off and the third
    // is void. That gives one return and $1,234.56.
    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 1);
    EXPECT_EQ(window->TotalAmountReported, Currency::FromCents(123456));
    EXPECT_EQ(window->FederalWithheldTotal, Currency());

    // Outside summary mode every return not void is counted, and the TINs hashed.
    prompter.Answer(ui::Ok, S("Total forms tallied = 2\r\rHash of TIN: 200000003\r\rReview totals in each box before clicking OK."));
    prompter.Answer(ui::No, S("Would you like a screen print of these totals?"));
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 2);
    EXPECT_EQ(window->TotalAmountReported, Currency::FromCents(133456));
    EXPECT_TRUE(prompter.AllAnswered());
    // After the totals the table is back in browse with all three loans still there.
    EXPECT_EQ(Returns().State(), db::dsBrowse);
    EXPECT_EQ(Returns().RecordCount(), 3);
}

TEST_F(T98EWindowTest, VerifyAsksForTheAccountAndANonNegativeBox1)
{
    // Loan 1 has a negative box 1 and loan 2 has no account, so each gets a line. Loan 3 has both
    // problems but is void and gets no line. A blank line and the log's closing line follow.
    AddLoan({{"Box1", Cents(-100)}});
    AddLoan({{"TIN", S("987654321")}, {"Account", QString()}});
    AddLoan({{"TIN", S("876543219")}, {"Account", QString()}, {"Void", true}, {"Box1", Cents(-1)}});
    EXPECT_EQ(VerifyLines(), QStringList({"ID # 1: Field \"Box1\" must not be negative",
                                          "ID # 2: IRS may require an account number (see the 'Tools' menu)", "",
                                          "End of 1098-E - ACME01 Warning Log"}));
}

TEST_F(T98EWindowTest, PictureOfTheWindow)
{
    const QString folder = qEnvironmentVariable("QL_SCREENSHOT_DIR");
    // The picture is taken only when QL_SCREENSHOT_DIR names a folder; otherwise the test is
    // skipped.
    if (folder.isEmpty())
        GTEST_SKIP() << "no QL_SCREENSHOT_DIR";
    AddLoan({{"Box2", true}, {"Apartment", S("4C")}});
    Show();
    // The box 1 edit has focus when the window is grabbed.
    Focus("edBox1");
    EXPECT_TRUE(window->grab().save(folder + S("/f1098-1098-E.png")));
}

}  // namespace
}  // namespace t98e_window_test
