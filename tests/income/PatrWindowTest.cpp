// The 1099-PATR window through the real data module: its description against
// its table, a new return's defaults, the checks of a post in their order,
// box 10's type of credit, totals and the 1096 figures, and Verify.
#include "income/PatrFixture.h"

#include "common/TestSupport.h"
#include "forms/income/FmPATR.h"
#include "forms/income/PatrForms.h"
#include "framework/entry/ReturnsTotals.h"
#include "framework/entry/ReturnsVerify.h"
#include "framework/entry/TxPanel.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace patrwindow_test {

using namespace patr_test;

// Each test here starts with the 1099-PATR window already open: the base fixture's SetUp runs
// first and the window is opened only after it.
class PatrWindowTest : public PatrTest {
protected:
    void SetUp() override
    {
        PatrTest::SetUp();
        OpenWindow();
    }
};

TEST_F(PatrWindowTest, EveryColumnTheDescriptionNamesIsInTheTable)
{
    // Collects every column the description names, from its bound controls, e-file layout, IRS tax
    // import with amounts, text import, roll forward, return files and amount and federal lists,
    // so that a misspelled column in any of them fails below.
    const entry::FormDesc& desc = IncomeForms::PatrDesc();
    db::Table& returns = Returns();
    QStringList named = entry::BoundColumns(desc);
    named << entry::NamedColumns(*desc.efile);
    named << IrstaxImport::NamedColumns(IrstaxImport::WithAmounts(*desc.irstaxImport, *desc.efile));
    named << TextImport::NamedColumns(*desc.textImport);
    named << desc.rollForward->always << desc.rollForward->amounts << desc.returnFiles->exportOffered
          << desc.returnFiles->printAndMailColumns << desc.amountColumns << desc.federalColumn;
    for (const QString& column : named)
        EXPECT_NE(returns.FindField(column), nullptr) << column.toStdString();
    // The ten boxes and the three 1099-PATR columns must each be named somewhere in the
    // description, not just exist in the table.
    for (const QString& column : kBoxes + QStringList{S("Box10Type"), S("SecondTINNotice"), S("CFSP")})
        EXPECT_TRUE(named.contains(column)) << column.toStdString();
    const entry::TextImportDesc& text = *desc.textImport;
    EXPECT_EQ(text.columns, 30);
    // The text import's layout has the boxes start at firstBoxColumn and one more column after
    // them, so the width is that start plus the box count plus one.
    EXPECT_EQ(text.columns, text.firstBoxColumn + int(text.boxes.size()) + 1);
    EXPECT_EQ(window->windowTitle(), S("1099-PATR - ") + kClient);
    EXPECT_EQ(window->objectName(), S("qlPATR"));
    EXPECT_EQ(qlPATR, window.get());
    EXPECT_EQ(window->Panel(S("pnOMB"))->Caption(), S("OMB No. 1545-0118"));
    EXPECT_EQ(window->Panel(S("pnPayer"))->Caption(),
              S("PAYER'S name, street address, city, state, ZIP code, and telephone number"));
}

// Every box of a new return starts at zero, the notice clear, the type of
// credit and the combined federal/state state empty.
TEST_F(PatrWindowTest, ANewReturnsDefaults)
{
    // The record is only inserted, never posted; Cancel at the end leaves the table as it was.
    Returns().Insert();
    for (const QString& box : kBoxes) {
        // A new box holds a zero amount rather than null.
        EXPECT_FALSE(Returns().FieldByName(box).IsNull()) << box.toStdString();
        EXPECT_EQ(Returns().FieldByName(box).AsCurrency(), Currency()) << box.toStdString();
    }
    for (const char* flag : {"SecondTINNotice", "Void", "CorrectedG", "CorrectedC", "Printed"})
        EXPECT_FALSE(Returns().FieldByName(QLatin1String(flag)).AsBoolean()) << flag;
    for (const char* flag : {"Mag", "Summary"})
        EXPECT_TRUE(Returns().FieldByName(QLatin1String(flag)).AsBoolean()) << flag;
    EXPECT_EQ(Returns().FieldByName(S("Box10Type")).AsString(), QString());
    EXPECT_EQ(Returns().FieldByName(S("CFSP")).AsString(), QString());
    Returns().Cancel();
}

// The template's checks only, in their order; box 10's amount and type are
// not checked against each other.
TEST_F(PatrWindowTest, ChecksBeforeAPostComeInTheirOrder)
{
    // One post attempt: the good values, then these changes; an empty message means the post must
    // succeed and no prompt may appear.
    struct Case {
        const char* what;
        Values changes;
        const char* message;  // empty: posted
    };
    const Case cases[] = {
        {"a good return", {}, ""},
        {"a box 10 amount without a type", {{"Box10", Money("12.5")}}, ""},
        {"a type of credit without an amount", {{"Box10Type", S("BIOFUEL")}}, ""},
        {"no name, and no street", {{"Name1", S(" ")}, {"Street", S("")}}, "Field \"Name Line 1\" requires input."},
        {"no street, and no state", {{"Street", S("")}, {"State", S("")}}, "Field \"Street Address\" requires input."},
        {"no state", {{"State", S("")}}, "Field \"State\" requires input."},
        {"a foreign address without a state", {{"Foreign", true}, {"State", S("")}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Returns().Insert();
        // The good values go in first so that only the case's own changes can make the post fail.
        Set(Good());
        Set(c.changes);
        // Only the first failing check's message is expected: "no name, and no street" yields the
        // name message, which shows the name is checked before the street, and the street before
        // the state.
        if (*c.message)
            prompter.Answer(ui::Ok, S(c.message));
        EXPECT_EQ(TryPost(), !*c.message);
        // A refused post leaves the row in insert state; Cancel clears it so the next case's
        // Insert starts fresh.
        if (*c.message) {
            EXPECT_EQ(Returns().State(), db::dsInsert);
            Returns().Cancel();
        }
    }
    // Every queued answer was used, so each expected message was really shown.
    EXPECT_TRUE(prompter.AllAnswered());
}

// The type of credit is typed in capitals and takes at most 15 characters; a
// click on its label gives it the focus.
TEST_F(PatrWindowTest, TypeOfCreditIsUpperCaseAndFifteenCharactersLong)
{
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("DALE FARMER")}});
    // Refresh makes the added return visible before the window is shown and events are processed
    // so focus and key input reach the editor.
    Returns().Refresh();
    window->show();
    QApplication::processEvents();
    Returns().Insert();
    auto* type = qobject_cast<QLineEdit*>(window->Control(S("edBox10Type")));
    ASSERT_NE(type, nullptr);
    type->setFocus();
    QTest::keyClicks(type, S("small ethanol producer credit"));
    // The 29 typed characters come out upper-cased and cut at 15: "small ethanol producer credit"
    // becomes "SMALL ETHANOL P".
    EXPECT_EQ(type->text(), S("SMALL ETHANOL P"));
    Set(Good());
    ASSERT_TRUE(TryPost());
    EXPECT_EQ(Returns().FieldByName(S("Box10Type")).AsString(), S("SMALL ETHANOL P"));

    auto* label = qobject_cast<QLabel*>(window->Control(S("Label3")));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), S("Type of credit (F1 for Help)"));
    // Focus is first moved to another editor so that only the label click can bring it back to the
    // type of credit.
    window->Control(S("edPatronage"))->setFocus();
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(QApplication::focusWidget(), type);
    EXPECT_EQ(type->property("helpContext").toInt(), 653);
}

// Totals sums every box and names box 10's sum; the 1096 counts the returns marked for it, with
// boxes 1, 2, 3 and 5 as the amount reported and box 4 as tax withheld.
TEST_F(PatrWindowTest, TotalsAndThe1096Figures)
{
    // Boxes 1, 2, 3 and 5 of this return sum to 100 + 20 + 3 + 0.5 = 123.5, the amount reported;
    // box 4 gives 24 withheld.
    AddReturn({{"TIN", S("123456789")}, {"Patronage", Money("100")}, {"NonPatronage", Money("20")},
               {"PerUnitRetain", Money("3")}, {"Federal", Money("24")}, {"Redemption", Money("0.5")},
               {"DomesticDeduction", Money("7")}, {"InvestmentCredit", Money("8")},
               {"WorkOpportunityCredit", Money("9")}, {"PatronAMTAdjustment", Money("10")}, {"Box10", Money("11")}});
    // Marked out of the 1096 with Summary false, so the window's 1096 figures skip it while the
    // plain totals below still count it.
    AddReturn({{"TIN", S("000000001")}, {"Patronage", Money("1000")}, {"Federal", Money("1")}, {"Summary", false}});
    AddReturn({{"TIN", S("111111111")}, {"Patronage", Money("99999")}, {"Void", true}});
    Returns().Refresh();
    // No answer is queued for this first click; only the window's 1096 fields are read from it.
    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 1);
    EXPECT_EQ(window->TotalAmountReported, *Currency::Parse(S("123.5")));
    EXPECT_EQ(window->FederalWithheldTotal, Currency::FromDollars(24));

    const ReturnsTotals::Columns columns = ReturnsTotals::ColumnsOf(window->Desc());
    EXPECT_EQ(columns.summed, kBoxes);
    // The void return is left out: two returns, TIN hash 123456789 + 1 = 123456790, reported 123.5
    // + 1000 = 1123.5, withheld 24 + 1 = 25.
    const ReturnsTotals::Result all = ReturnsTotals::Compute(Returns(), columns, false);
    EXPECT_EQ(all.returnCount, 2);
    EXPECT_EQ(all.tinHash, 123456790);
    EXPECT_EQ(all.totalReported, *Currency::Parse(S("1123.5")));
    EXPECT_EQ(all.federalWithheld, Currency::FromDollars(25));
    EXPECT_EQ(all.totals[size_t(kBoxes.indexOf(S("Box10")))], Currency::FromDollars(11));

    // Shown in the boxes of the totals' return, box 10's type naming its sum.
    ReturnsTotals::ScratchRow shown(Returns(), columns, all);
    EXPECT_EQ(shown.Table().FieldByName(S("Box10")).AsCurrency(), Currency::FromDollars(11));
    EXPECT_EQ(shown.Table().FieldByName(S("Patronage")).AsCurrency(), Currency::FromDollars(1100));
    EXPECT_EQ(shown.Table().FieldByName(S("Box10Type")).AsString(), S("= TOTAL CREDITS"));
    // The second click prompts twice in this order: the count and hash, then the screen-print
    // question, answered No so nothing is printed.
    prompter.Answer(ui::Ok, S("Total forms tallied = 2\r\rHash of TIN: 123456790"))
        .Answer(ui::No, S("Would you like a screen print of these totals?"));
    window->muMainFileTotalsClick();
    EXPECT_TRUE(prompter.AllAnswered());
    // Totalling added no row and removed none: the three returns remain.
    EXPECT_EQ(Returns().RecordCount(), 3);
}

// Verify: the account, the combined filing state, then a negative amount of any box.
TEST_F(PatrWindowTest, VerifyLinesOfAReturn)
{
    const entry::FormDesc& desc = IncomeForms::PatrDesc();
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("A")}, {"Street", S("1 MAIN ST")}, {"City", S("X")},
               {"State", S("MN")}, {"Zip", S("55101")}, {"Patronage", Money("-1")}, {"Box10", Money("-2")}});
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("B")}, {"Street", S("1 MAIN ST")}, {"City", S("X")},
               {"State", S("MN")}, {"Zip", S("55101")}, {"Account", S("A-1")}, {"CFSP", S("MN")},
               {"Box10", Money("5")}});
    Returns().Refresh();
    Returns().First();
    // Lines come in a fixed order: the missing account, the missing CFSP, then one line per
    // negative box in box order; the second return has an account and a CFSP and no negative box,
    // so it yields none.
    EXPECT_EQ(ReturnsVerify::ReturnLines(Returns(), false, true, desc.boxLimits, desc.verify),
              QStringList({"ID # 1: IRS may require an account number (see the 'Tools' menu)",
                           "ID # 1: A Combined Federal State Code (CFSP) may be required",
                           "ID # 1: Field \"Patronage\" must not be negative",
                           "ID # 1: Field \"Box10\" must not be negative"}));
    Returns().Next();
    EXPECT_TRUE(ReturnsVerify::ReturnLines(Returns(), false, true, desc.boxLimits, desc.verify).isEmpty());
}

TEST_F(PatrWindowTest, PictureOfTheWindow)
{
    // For the eye: the window with one return, as the operator sees it.
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("DALE FARMER")}, {"Street", S("RR 2 BOX 9")}, {"City", S("ST PAUL")},
               {"State", S("MN")}, {"Zip", S("55101")}, {"Account", S("M-0042")}, {"SecondTINNotice", true},
               {"Patronage", Money("1250")}, {"NonPatronage", Money("310.25")}, {"PerUnitRetain", Money("75")},
               {"Federal", Money("24")}, {"Redemption", Money("12")}, {"DomesticDeduction", Money("40")},
               {"InvestmentCredit", Money("5")}, {"WorkOpportunityCredit", Money("6")},
               {"PatronAMTAdjustment", Money("7")}, {"Box10", Money("8")}, {"Box10Type", S("BIODIESEL")}});
    Returns().Refresh();
    Returns().First();
    window->RefreshPayerPanel();
    window->show();
    QApplication::processEvents();
    // Only the save's success is checked; the picture itself is left for a person to look at.
    EXPECT_TRUE(window->grab().save(QStringLiteral("/tmp/income-1099-PATR.png")));
}

}  // namespace patrwindow_test
