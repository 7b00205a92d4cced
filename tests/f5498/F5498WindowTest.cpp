// The 5498 window through the real data module: what a new return starts
// with, the checks of a post in their order (the postponed contribution's
// year last, also of a correction), the rule itself on its cases, box 7's
// captions, the participant's menus and Locate grid, totals and Verify.
#include "retirement/QSAWindowFixture.h"

#include "forms/f5498/F5498Forms.h"
#include "forms/f5498/F5498RecordRules.h"
#include "f5498/LookupWidths.h"
#include "forms/f5498/Fm5498.h"
#include "framework/dialogs/uErrorLog.h"
#include "framework/entry/ReturnsTotals.h"
#include "platform/rtl/DateFormat.h"
#include "platform/ui/DBControls.h"

#include <QCheckBox>
#include <QLabel>

namespace f5498_window_test {
namespace {

using namespace qsa_window_test;

class F5498WindowTest : public FormWindowTest<Tql5498> {
protected:
    F5498WindowTest() : FormWindowTest("T00L") {}

    // A contribution that passes every check, with the values given.
    void AddContribution(const Values& values)
    {
        Returns().Insert();
        Set(entry_test::GoodReturn());
        Set({{"IRA", Cents(550000)}, {"Account", S("A")}});
        Set(values);
        Returns().Post();
    }
};

// The rule of box 13 on its own, on a row of the table: a postponed
// contribution needs its year.
TEST_F(F5498WindowTest, TheRuleAsksTheYearOfAPostponedContributionOnly)
{
    struct Case {
        int64_t cents;
        const char* year;
        bool refused;
    } const cases[] = {{0, "", false}, {10000, "", true}, {10000, "  ", true}, {10000, "2013", false},
                       {-1, "", true}, {0, "2013", false}};
    Returns().Insert();
    for (const Case& c : cases) {
        Set({{"Box13a", Cents(c.cents)}, {"Box13b", S(c.year)}});
        const auto refusal = F5498RecordRules::Check(Returns(), nullptr);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.cents << " " << c.year;
        if (refusal) {
            EXPECT_EQ(refusal->control, S("ed13b"));
            EXPECT_EQ(refusal->text, S("Specify the year to which the postponed contribution was credited"));
        }
    }
    EXPECT_EQ(F5498RecordRules::AfterInsert(Returns(), nullptr),
              (entry::Values{{S("Box12a"), QVariant(rtl::ZeroDate())}}));
    Returns().Cancel();
}

TEST_F(F5498WindowTest, ANewReturnStartsWithItsBoxesClearAndTheZeroRMDDate)
{
    Returns().Insert();
    EXPECT_EQ(Text("TINType"), S("SSN"));
    EXPECT_TRUE(Flag("Summary"));
    EXPECT_TRUE(Flag("Mag"));
    for (const char* flag : {"CorrectedG", "CorrectedC", "Void", "Printed", "Foreign", "IRAInd", "SEPInd", "SIMPLEInd",
                             "RothIRAInd", "RMDInd"})
        EXPECT_FALSE(Flag(flag)) << flag;
    for (const char* amount : {"IRA", "Rollover", "RothIRAConversion", "Rechar", "FairMarket", "LifeInsurance", "SEP",
                               "SIMPLE", "RothIRA", "Box12b", "Box13a", "Box14a", "Box15a"}) {
        EXPECT_FALSE(Returns().FieldByName(QLatin1String(amount)).IsNull()) << amount;
        EXPECT_EQ(Amount(amount), Currency()) << amount;
    }
    for (const char* date : {"Box12a", "B1Date", "B2Date"})
        EXPECT_EQ(Returns().FieldByName(QLatin1String(date)).AsDate(), rtl::ZeroDate()) << date;
    EXPECT_TRUE(Returns().FieldByName(S("W9Date")).IsNull());
    const qint64 bulkTinId = Returns().FieldByName(S("BulkTinId")).AsInteger();
    EXPECT_GE(bulkTinId, 1);
    EXPECT_LE(bulkTinId, 9999999);
    EXPECT_FALSE(Text("RGuid").isEmpty());
    for (const char* text : {"Box13b", "Box13c", "Box14b", "Box15b", "City", "BulkTinResult"})
        EXPECT_EQ(Text(text), QString()) << text;
    Returns().Cancel();
}

// The TIN, then the name, the street and the state, then the year of a
// postponed contribution, which the operator is sent to type.
TEST_F(F5498WindowTest, APostAsksForThePostponedContributionsYearLast)
{
    AddContribution({});
    Show();
    Returns().Insert();
    Set({{"Box13a", Cents(10000)}});
    ExpectPostChecksInOrder({
        {"TIN", S("123456789"), "If the taxpayer id is not available, select a TIN Type of N/A."},
        {"Name1", S("JOHN SMITH"), "Field \"Name Line 1\" requires input."},
        {"Street", S("1 MAIN ST"), "Field \"Street Address\" requires input."},
        {"State", S("IL"), "Field \"State\" requires input."},
        {"Box13b", S("2013"), "Specify the year to which the postponed contribution was credited."},
    });
    EXPECT_EQ(Text("Box13b"), S("2013"));
}

TEST_F(F5498WindowTest, TheYearSendsTheFocusToItsBoxAndAForeignReturnNeedsNoState)
{
    AddContribution({});
    Show();
    Returns().Insert();
    Set(entry_test::GoodReturn());
    Set({{"State", QString()}, {"Foreign", true}, {"Street3", S("PARIS FRANCE")}, {"Box13a", Cents(1)}});
    prompter.Answer(ui::Ok, S("Specify the year to which the postponed contribution was credited."));
    EXPECT_FALSE(TryPost());
    EXPECT_EQ(QApplication::focusWidget(), window->Control(S("ed13b")));
    Set({{"Box13a", Cents(0)}});
    EXPECT_TRUE(TryPost()) << "no contribution, no year; abroad, no state";
    EXPECT_TRUE(prompter.AllAnswered());
}

// A correction needs no name, street or state, but still the year.
TEST_F(F5498WindowTest, ACorrectionStillNeedsThePostponedContributionsYear)
{
    SetClientFlag("CorrectedReturns", true);
    window = std::make_unique<Tql5498>();
    Returns().Insert();
    Set({{"TIN", S("123456789")}, {"Box13a", Cents(2500)}});
    ExpectPostChecksInOrder({
        {"CorrectedG", true, "You must specify either a type \"G\" or type \"C\" correction."},
        {"Box13b", S("2012"), "Specify the year to which the postponed contribution was credited."},
    });
}

TEST_F(F5498WindowTest, TheYearBoxTakesTheYearsFrom1990To2019AsTyped)
{
    AddContribution({});
    Show();
    Returns().Insert();
    struct Case {
        const char* typed;
        const char* shown;
    } const cases[] = {{"2013", "2013"}, {"1990", "1990"}, {"2019", "2019"}, {"x", ""}, {"3", ""},
                       // Nothing is completed by itself: what is typed stands.
                       {"1", "1"}, {"20", "20"}, {"2020", "200"}};
    for (const Case& c : cases)
        EXPECT_EQ(Typed("ed13b", c.typed), QLatin1String(c.shown)) << c.typed;
    Returns().Cancel();
}

// Box 7: a check box and its label for each kind of IRA; the label of the
// check box that holds the focus is black and underlined.
TEST_F(F5498WindowTest, Box7sLabelStandsOutWhileItsCheckBoxHoldsTheFocus)
{
    AddContribution({});
    Show();
    struct Kind {
        const char* check;
        const char* label;
        const char* caption;
        const char* hint;
        const char* column;
    } const kinds[] = {
        {"chIRA", "lbIRA", "(IRA)", "an IRA", "IRAInd"},
        {"chSEP", "lbSEP", "(SEP)", "a SEP", "SEPInd"},
        {"chSIMPLE", "lbSIMPLE", "(SIMPLE)", "a SIMPLE", "SIMPLEInd"},
        {"chRothIRA", "lbRothIRA", "(Roth IRA)", "a Roth IRA", "RothIRAInd"},
    };
    Focus("edIRA");
    Returns().Edit();
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.check);
        auto* check = qobject_cast<QCheckBox*>(window->Control(QLatin1String(k.check)));
        auto* label = qobject_cast<QLabel*>(window->Control(QLatin1String(k.label)));
        ASSERT_NE(check, nullptr);
        ASSERT_NE(label, nullptr);
        const QString hint = S("Check this box, if reporting a rollover~or Fair Market Value for ") + S(k.hint) + S(".|");
        EXPECT_EQ(check->toolTip(), hint);
        EXPECT_EQ(label->toolTip(), hint);
        EXPECT_EQ(label->text(), S(k.caption));
        const QColor own = label->palette().color(QPalette::WindowText);
        Focus(k.check);
        EXPECT_TRUE(label->font().underline());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        check->click();
        EXPECT_TRUE(Flag(k.column));
        Focus("edIRA");
        EXPECT_FALSE(label->font().underline());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), own);
    }
    Returns().Cancel();
    EXPECT_EQ(Box("pnBox11")->Caption(), S("11 Check if RMD for 2015"));
    EXPECT_NE(window->Control(S("chRMDIndicator")), nullptr);
}

// The participant names the window's texts, its name order and its Locate
// grid, which keeps the CF/SF column; the trustee names the payer's boxes.
TEST_F(F5498WindowTest, TheParticipantAndTheTrusteeNameTheWindowsTexts)
{
    AddContribution({});
    Show();
    EXPECT_EQ(window->windowTitle(), S("5498 - ACME01"));
    EXPECT_EQ(window->RecipientNoun, S("participant"));
    EXPECT_EQ(Box("pnTIN")->Caption(), S("PARTICIPANT'S ID Number"));
    EXPECT_EQ(Box("pnRecipientName")->Caption(), S("PARTICIPANT'S name"));
    EXPECT_EQ(Box("pnPayerFederalId")->Caption(), S("TRUSTEE'S or ISSUER'S ID No."));
    EXPECT_EQ(Box("pnEmail")->Caption(), S("Email"));
    EXPECT_EQ(Box("pnSecondTINNotice"), nullptr);
    EXPECT_NE(Box("pnCFSP"), nullptr);
    EXPECT_EQ(window->Control(S("memoClientInformation"))->toolTip(), S("Click here to edit TRUSTEE information|"));
    QWidget* bNotices = window->findChild<QWidget*>(S("pnBNotices"));
    EXPECT_TRUE(!bNotices || !bNotices->isVisible()) << "the 5498 sends no B-notices";
    EXPECT_EQ(entry_test::MenuCaptions(*window, "muMainOrderBy"),
              QStringList({"Account", "Apartment", "Name Control", "Natural Order", "Participant Name", "Taxpayer ID",
                           "Zip Code"}));
    EXPECT_NE(window->MenuAction(S("muMainOrderByParticipantName")), nullptr);
    EXPECT_TRUE(entry_test::MenuCaptions(*window, "muMainFile").contains(S("CFSP Exception Report")));
    QStringList locate;
    for (const entry::Column& column : window->Desc().frameData.locate)
        locate << column.title;
    EXPECT_EQ(locate, QStringList({"Participant's Name", "Taxpayer ID", "ID #", "Account", "Zip", "Ext", "CFSP", "Void",
                                   "Efile", "1096", "Printed"}));
    prompter.Answer(ui::No, S("this participant?"));
    window->muMainFileDeleteClick();
    EXPECT_TRUE(prompter.AllAnswered());
}

// A new return's state fills its CF/SF box when the state takes part in the
// program, and empties it when not; an edited return keeps its own.
TEST_F(F5498WindowTest, TheStateOfANewReturnFillsItsCFSPBox)
{
    AddContribution({{"CFSP", S("WI")}});
    Show();
    const auto typeState = [this](const char* state) {
        Set({{"State", S(state)}});
        QApplication::processEvents();
        window->coStateChange();
        return Text("CFSP");
    };
    Returns().Insert();
    EXPECT_EQ(typeState("WI"), S("WI"));
    EXPECT_EQ(typeState("IL"), QString()) << "Illinois is outside the program";
    EXPECT_EQ(typeState("AZ"), S("AZ"));
    Returns().Cancel();
    Focus("edIRA");
    Returns().Edit();
    EXPECT_EQ(typeState("IL"), S("WI"));
    Returns().Cancel();
}

// The RMD date is typed with a year of two digits (read from 1950 on) or of
// four, takes no date past December 31, 2016, and drops a calendar of the
// years 2013 to 2016.
TEST_F(F5498WindowTest, TheRMDDateTakesTwoOrFourDigitYearsUpToTheYearAfterNext)
{
    AddContribution({});
    Show();
    auto* date = dynamic_cast<ui::DBDateEdit*>(window->Control(S("ed12a")));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->Maximum(), QDate(2016, 12, 31));
    EXPECT_EQ(date->FirstListYear(), 2013);
    EXPECT_EQ(date->LastListYear(), 2016);
    struct Case {
        const char* typed;
        const char* shown;
        QDate stored;  // none: refused
    } const cases[] = {
        {"040115", "04/01/15", QDate(2015, 4, 1)},     {"04012015", "04/01/2015", QDate(2015, 4, 1)},
        {"123116", "12/31/16", QDate(2016, 12, 31)},   {"070450", "07/04/50", QDate(1950, 7, 4)},
        {"010117", "01/01/17", QDate()},               {"070449", "07/04/49", QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Returns().Insert();
        Set(entry_test::GoodReturn());
        EXPECT_EQ(Typed("ed12a", c.typed), S(c.shown));
        if (c.stored.isValid()) {
            ASSERT_TRUE(TryPost());
            EXPECT_EQ(Returns().FieldByName(S("Box12a")).AsDate(), c.stored);
        } else {
            prompter.Answer(ui::Ok, S("The date must be on or before 12/31/2016."));
            EXPECT_FALSE(TryPost());
            Returns().Cancel();
        }
    }
    EXPECT_TRUE(prompter.AllAnswered());
    // Shown with its four digits, whichever way it came.
    EXPECT_EQ(date->text(), S("07/04/1950"));
}

// A return without an RMD date holds the zero date in box 12a, which the
// copies and the file leave blank: so does the box, whether it holds the
// focus or not, and passing through it writes nothing.
TEST_F(F5498WindowTest, Box12aWithoutAnRMDDateIsBlank)
{
    AddContribution({{"Box12a", QDate(2015, 4, 1)}});
    AddContribution({{"TIN", S("100000002")}});
    Show();
    auto* date = dynamic_cast<ui::DBDateEdit*>(window->Control(S("ed12a")));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text(), QString());
    Returns().First();
    EXPECT_EQ(date->text(), S("04/01/2015"));
    Returns().Insert();
    EXPECT_EQ(Returns().FieldByName(S("Box12a")).AsDate(), rtl::ZeroDate());
    EXPECT_EQ(date->text(), QString());
    Focus("ed12a");
    EXPECT_EQ(date->text(), QString());
    Focus("ed13b");
    EXPECT_EQ(date->text(), QString());
    EXPECT_EQ(Returns().FieldByName(S("Box12a")).AsDate(), rtl::ZeroDate());
    Returns().Cancel();
}

// The state's drop-down shows its code five characters wide, the CF/SF
// state's its two-digit program code.
TEST_F(F5498WindowTest, TheStateListsShowTheirCodesAtTheirWidths)
{
    EXPECT_EQ(f5498_test::ListWidths(window->Control(S("coState"))), QList<int>({5, 20}));
    EXPECT_EQ(f5498_test::ListWidths(window->Control(S("coCFSP"))), QList<int>({2, 20, 2}));
}

// Totals sum the thirteen amounts; the 1096 reports all but the life
// insurance cost and the specified assets' value, of the marked returns.
TEST_F(F5498WindowTest, TotalsSumEveryAmountAndThe1096LeavesBoxes6And15aOut)
{
    EXPECT_EQ(ReturnsTotals::ColumnsOf(window->Desc()).summed,
              QStringList({"IRA", "Rollover", "RothIRAConversion", "Rechar", "FairMarket", "LifeInsurance", "SEP",
                           "SIMPLE", "RothIRA", "Box12b", "Box13a", "Box14a", "Box15a"}));
    AddContribution({{"TIN", S("100000001")}, {"IRA", Cents(100)}, {"Rollover", Cents(200)},
                     {"RothIRAConversion", Cents(300)}, {"Rechar", Cents(400)}, {"FairMarket", Cents(500)},
                     {"LifeInsurance", Cents(600)}, {"SEP", Cents(800)}, {"SIMPLE", Cents(900)},
                     {"RothIRA", Cents(1000)}, {"Box12b", Cents(1200)}, {"Box13a", Cents(1300)},
                     {"Box13b", S("2013")}, {"Box14a", Cents(1400)}, {"Box15a", Cents(1500)}});
    AddContribution({{"TIN", S("100000002")}, {"IRA", Cents(99900)}, {"Summary", false}});
    AddContribution({{"TIN", S("100000003")}, {"IRA", Cents(70000)}, {"Void", true}});
    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 1);
    EXPECT_EQ(window->TotalAmountReported, Currency::FromCents(100 + 200 + 300 + 400 + 500 + 800 + 900 + 1000 + 1200 +
                                                               1300 + 1400));
    EXPECT_EQ(window->FederalWithheldTotal, Currency());

    // Shown, the totals count every return that is not void.
    prompter.Answer(ui::Ok, S("Total forms tallied = 2")).Answer(ui::No, S("screen print"));
    window->muMainFileTotalsClick();
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(F5498WindowTest, VerifyAsksForTheAccountTheCFSPCodeAndNoNegativeAmount)
{
    SetClientFlag("CFSP", true);
    window = std::make_unique<Tql5498>();
    AddContribution({{"CFSP", S("IL")}});
    // Stored as another program would, past the window's checks.
    window->BulkUpdateBusy = true;
    AddContribution({{"Account", QString()}, {"IRA", Cents(-1)}, {"Box15a", Cents(-5)}});
    window->BulkUpdateBusy = false;
    EXPECT_EQ(VerifyLines(), QStringList({"ID # 2: IRS may require an account number (see the 'Tools' menu)",
                                          "ID # 2: A Combined Federal State Code (CFSP) may be required",
                                          "ID # 2: Field \"IRA\" must not be negative",
                                          "ID # 2: Field \"Box15a\" must not be negative", "",
                                          "End of 5498 - ACME01 Warning Log"}));
}

TEST_F(F5498WindowTest, PictureOfTheWindow)
{
    // For the eye, when pictures are asked for: the window with one return, box 7's IRA focused.
    const QString folder = qEnvironmentVariable("QL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "no QL_SCREENSHOT_DIR";
    AddContribution({{"Account", S("IRA-100")}, {"Rollover", Cents(1225)}, {"FairMarket", Cents(3000000)},
                     {"IRAInd", true}, {"RMDInd", true}, {"Box12a", QDate(2015, 4, 1)}, {"Box12b", Cents(120000)},
                     {"Box13a", Cents(5500)}, {"Box13b", S("2013")}, {"Box13c", S("FD")}, {"Box14a", Cents(700)},
                     {"Box14b", S("QR")}, {"Box15a", Cents(25000)}, {"Box15b", S("AB")}, {"CFSP", S("IL")},
                     {"Email", S("j@example.com")}});
    Show();
    Focus("chIRA");
    EXPECT_TRUE(window->grab().save(folder + S("/f5498-5498.png")));
}

}  // namespace
}  // namespace f5498_window_test
