// The W-2 window through the real data module: a new W-2's defaults, the
// checks of a post in their order, Compute FICA (button, F6, every W-2),
// the handlers of its boxes and the control numbers.
#include "wage/W2Fixture.h"

#include "forms/wage/W2RecordRules.h"
#include "forms/wage/W3Totals.h"
#include "platform/db/Database.h"
#include "framework/entry/TxPanel.h"
#include "platform/ui/SearchDialog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <tuple>

namespace w2_window_test {
namespace {

using namespace w2_test;

// The year panel names the year and the form: the client's own year on
// yellow, with its hint, while that is a prior year.
TEST_F(W2Test, TheYearPanelNamesTheYearAndTheForm)
{
    // The year is set through the client row before the window opens; 2014 is expected on white
    // with no tooltip, so the fixture must treat it as the current year.
    SetClient({{"TaxYear", QStringLiteral("2014")}});
    OpenW2();
    TTaxPanel* panel = w2->pnOMB;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Caption(), QStringLiteral("2014 - Form W-2"));
    EXPECT_EQ(panel->Color(), QColor(Qt::white));
    EXPECT_EQ(panel->toolTip(), QString());
    // Grabbing the panel forces a paint, so ShownCaption reflects the text actually drawn; a
    // caption too long for the panel would come back cut and fail here.
    panel->grab();
    EXPECT_EQ(panel->ShownCaption(), panel->Caption()) << "shown whole";

    // Changing the client row alone is not relied on: RefreshPayerPanel is called so the panel
    // reads the year again, and 2013 then gets the yellow colour and the tooltip.
    SetClient({{"TaxYear", QStringLiteral("2013")}});
    w2->RefreshPayerPanel();
    EXPECT_EQ(panel->Caption(), QStringLiteral("2013 - Form W-2"));
    EXPECT_EQ(panel->Color(), QColor(Qt::yellow));
    EXPECT_EQ(panel->toolTip(), QStringLiteral("Prior year reporting is active"));
}

TEST_F(W2Test, ANewW2StartsFromTheClientAndItsStateIds)
{
    // The sick pay flag is set before the window opens, so the default for ThirdPartySickPay below
    // is expected to be true.
    SetClientFlag("W3ThirdPartySickPayPayer", true);
    OpenW2();
    // Insert alone must apply every default: Id from the client, TIN type SSN, the client's state
    // and its taxable state id, D for both locality types, Summary and Mag on, NSF off and box 1
    // empty.
    Rows().Insert();
    EXPECT_EQ(Text("Id"), kClient);
    EXPECT_EQ(Text("TINType"), QStringLiteral("SSN"));
    EXPECT_EQ(Text("State1"), QStringLiteral("NY"));
    EXPECT_EQ(Text("PayerState1Number"), QStringLiteral("NY-123"));
    EXPECT_TRUE(Rows().FieldByName(QStringLiteral("State1Taxable")).AsBoolean());
    EXPECT_EQ(Text("Local1Type"), QStringLiteral("D"));
    EXPECT_EQ(Text("Local2Type"), QStringLiteral("D"));
    EXPECT_TRUE(Rows().FieldByName(QStringLiteral("Summary")).AsBoolean());
    EXPECT_TRUE(Rows().FieldByName(QStringLiteral("Mag")).AsBoolean());
    EXPECT_TRUE(Rows().FieldByName(QStringLiteral("ThirdPartySickPay")).AsBoolean());
    EXPECT_FALSE(Rows().FieldByName(QStringLiteral("NSF")).AsBoolean());
    EXPECT_EQ(Money("Wages"), Currency());
    Rows().Cancel();
}

TEST_F(W2Test, TheEmployersStateIdsShowWhileAW2IsTyped)
{
    AddStateId("NJ", "NJ-77", true);
    OpenW2();
    // Reads the text of a state id label, trimmed, or "(no label)" when the control is missing or
    // is not a QLabel, so a missing control fails the comparison instead of crashing.
    auto shown = [this](const char* control) {
        auto* label = qobject_cast<QLabel*>(w2->Control(QLatin1String(control)));
        return label ? label->text().trimmed() : QStringLiteral("(no label)");
    };
    Rows().Insert();
    EXPECT_EQ(shown("dbState1ID"), QStringLiteral("NY-123"));
    EXPECT_EQ(shown("dbState2ID"), QString());
    // Setting State2 to NJ must show the id added above for NJ; blanking State1 then empties its
    // label, so each label follows its own state column.
    SetRow({{"State2", QStringLiteral("NJ")}});
    EXPECT_EQ(shown("dbState2ID"), QStringLiteral("NJ-77"));
    SetRow({{"State1", QString()}});
    EXPECT_EQ(shown("dbState1ID"), QString());
    Rows().Cancel();
}

TEST_F(W2Test, EveryBox12CodeFitsItsDropDown)
{
    OpenW2();
    for (const char* control : {"co12a", "co12b", "co12c", "co12d"}) {
        auto* combo = qobject_cast<QComboBox*>(w2->Control(QLatin1String(control)));
        ASSERT_TRUE(combo) << control;
        // The option is built as the combo would paint itself (frame and editable flags included),
        // so subControlRect gives the real width of the text area rather than the width of the
        // whole widget.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.frame = combo->hasFrame();
        option.editable = combo->isEditable();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        // Each code is measured in the combo's own font; one wider than the edit field fails, and
        // the message names the control and the code.
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_LE(combo->fontMetrics().horizontalAdvance(combo->itemText(i)), field.width())
                << control << " " << combo->itemText(i).toStdString();
    }
}

TEST_F(W2Test, AStateWithoutATaxableIdRowStartsEmpty)
{
    // The client's state is CA, but its only state id row is added with false as the last
    // argument, and a new W-2 is then expected to start with State1 blank.
    SetClient({{"State", QStringLiteral("CA")}});
    AddStateId("CA", "CA-9", false);
    OpenW2();
    Rows().Insert();
    EXPECT_EQ(Text("State1"), QString());
    Rows().Cancel();
}

TEST_F(W2Test, APostIsCheckedInOrder)
{
    OpenW2();
    Rows().Insert();
    // Codes 1 and 3 are both D and codes 2 and 4 are blank, so the duplicate-code check is the
    // first to refuse the post.
    SetRow({{"B12Code1", QStringLiteral("D")}, {"B12Amt1", 10}, {"B12Code3", QStringLiteral("D")}, {"B12Amt3", 20},
            {"B12Code2", QString()}, {"B12Code4", QString()}});
    struct Step {
        const char* column;
        const char* value;
        const char* message;
    };
    // Each refusal names the first thing wrong; mending it brings up the next.
    const Step steps[] = {
        {"B12Code3", "E", "Duplicate amount codes in box 12 are unacceptable"},
        {"FirstName", "JOHN", "Field \"First name\" requires input"},
        {"LastName", "SMITH", "Field \"Last name\" requires input"},
        {"Street", "1 MAIN ST", "Field \"Street Address\" requires input"},
    };
    // For each step the prompter expects the named message; the post fails, the row stays in
    // insert, and the column named by the step is mended so the next check comes up. After the
    // fourth step nothing is left to refuse.
    for (const Step& step : steps) {
        prompter.Answer(ui::Ok, QLatin1String(step.message));
        EXPECT_FALSE(TryPostW2()) << step.message;
        EXPECT_EQ(Rows().State(), db::dsInsert);
        SetRow({{step.column, QLatin1String(step.value)}});
    }
    // AllAnswered confirms that each of the four messages was shown exactly as queued.
    EXPECT_TRUE(TryPostW2());
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(W2Test, AThirdPartySickPayPayerNeedsNoNameOrStreet)
{
    SetClientFlag("W3ThirdPartySickPayPayer", true);
    OpenW2();
    Rows().Insert();
    // Only the TIN is filled; with the sick pay payer flag on, the post must pass with no name and
    // no street.
    SetRow({{"TIN", QStringLiteral("123456789")}});
    EXPECT_TRUE(TryPostW2());
}

TEST_F(W2Test, ComputeFicaFillsBoxesThreeToSixAndLeavesTheW2InEdit)
{
    OpenW2();
    AddW2({{"Wages", 120000}});
    // With 120000 in wages, box 3 is cut to 117000; box 4 is 117000 × 6.2% = 7254 and box 6 is
    // 120000 × 1.45% = 1740. The click leaves the row in edit for the operator to post.
    w2->bUpdateFICAClick();
    EXPECT_EQ(Rows().State(), db::dsEdit);
    EXPECT_EQ(Money("SSWages"), D("117000"));
    EXPECT_EQ(Money("SSTax"), D("7254"));
    EXPECT_EQ(Money("MDWages"), D("120000"));
    EXPECT_EQ(Money("MDTax"), D("1740"));
    Rows().Post();
}

// Tips past the wage base: box 7 is cut to the base, box 3 stays at zero,
// and the tax is the base's; the W-3 sums what the W-2s now show.
TEST_F(W2Test, ComputeFicaTaxesNoMoreThanTheWageBaseOfWagesAndTips)
{
    OpenW2();
    AddW2({{"Wages", 150000}, {"SSTips", 130000}});
    AddW2({{"Wages", 50000}, {"SSTips", 1000}, {"TIN", QStringLiteral("222334444")}});
    // The expectations assume IX_DEFAULT lists the two W-2s in the order they were added here.
    Rows().SetIndexName(QStringLiteral("IX_DEFAULT"));
    Rows().First();
    w2->bUpdateFICAClick();
    // Tips of 130000 already pass the 117000 base, so box 3 is 0 and box 7 is cut to 117000. Box 4
    // is 7254, the tax on the base. Box 5 is 150000, the wages only, and box 6 is 150000 × 1.45% =
    // 2175.
    EXPECT_EQ(Money("SSWages"), D("0"));
    EXPECT_EQ(Money("SSTips"), D("117000"));
    EXPECT_EQ(Money("SSTax"), D("7254"));
    EXPECT_EQ(Money("MDWages"), D("150000"));
    EXPECT_EQ(Money("MDTax"), D("2175"));
    Rows().Post();
    Rows().Next();
    w2->bUpdateFICAClick();
    // Wages 50000 with tips 1000: box 3 is 50000 − 1000 = 49000, so boxes 3 and 7 together make
    // 50000, and box 4 is 50000 × 6.2% = 3100.
    EXPECT_EQ(Money("SSWages"), D("49000"));
    EXPECT_EQ(Money("SSTax"), D("3100"));
    Rows().Post();

    // The W-3 sums the posted rows: tips 117000 + 1000 = 118000, tax 7254 + 3100 = 10354 and box 5
    // 150000 + 50000 = 200000.
    const W3Totals t = W3::Compute(Rows(), false);
    EXPECT_EQ(t.Count, 2);
    EXPECT_EQ(t.SSWages, D("49000"));
    EXPECT_EQ(t.SSTips, D("118000"));
    EXPECT_EQ(t.SSTax, D("10354"));
    EXPECT_EQ(t.MDWages, D("200000"));
}

TEST_F(W2Test, TheF6KeyComputesFica)
{
    {
        // A W-2 on file before the window opens; the window then shows it.
        db::Table rows(dm->ABSCYearDataBase, QStringLiteral("T0W2") + kClient);
        // The table is opened in its own block, so it is closed again before the window opens its
        // own copy of the rows.
        rows.Open();
        dm_test::AppendRow(rows, {{"Id", kClient}, {"Wages", 1000}, {"Summary", true}});
    }
    // The main window owns the window it shows.
    main->show();
    auto* shown = new TqlW2;
    main->ShowChild(shown);
    // Both the MDI subwindow and the main window are made active, so the posted F6 reaches the
    // window's shortcut and is not lost.
    main->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(shown->parentWidget()));
    QApplication::setActiveWindow(main.get());
    QApplication::processEvents();
    QWidget* wages = shown->Control(QStringLiteral("edWages"));
    ASSERT_TRUE(wages);
    wages->setFocus();
    // Press and release are posted to the focused wages box and only handled by the processEvents
    // call below, as a real keystroke would be.
    QCoreApplication::postEvent(wages, new QKeyEvent(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier));
    QCoreApplication::postEvent(wages, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F6, Qt::NoModifier));
    QApplication::processEvents();
    db::Table& rows = shown->txForm();
    // Wages of 1000 give 1000 × 1.45% = 14.50 in box 6 and 1000 × 6.2% = 62 in box 4. The row is
    // left in edit, the same as after the button.
    EXPECT_EQ(rows.State(), db::dsEdit);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("MDTax")).AsCurrency(), D("14.50"));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("SSTax")).AsCurrency(), D("62"));
    rows.Cancel();
    // The window goes before the main window does.
    delete shown->parentWidget();
    QApplication::processEvents();
}

// The W-2 window with its W2REPORT import counted in place of run.
class ImportCountingW2 : public TqlW2 {
public:
    ImportCountingW2()
    {
        // The menu item is bound to a counter, so the test sees whether Ctrl+W reached the import
        // without running it.
        BindMenu(QStringLiteral("muMainFileImportW2REPORT"), [this] { ++imports; });
    }
    int imports = 0;
};

TEST_F(W2Test, CtrlWRunsTheW2reportImportInsideTheMainWindow)
{
    // An empty file greets the operator with the roll forward.
    prompter.Answer(ui::Ok, QStringLiteral("Roll Forward Prior Year"));
    main->show();
    auto* shown = new ImportCountingW2;
    main->ShowChild(shown);
    main->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(shown->parentWidget()));
    QApplication::setActiveWindow(main.get());
    QApplication::processEvents();
    QWidget* tin = shown->Control(QStringLiteral("edTIN"));
    ASSERT_TRUE(tin);
    tin->setFocus();
    // Ctrl+W is sent to the TIN box of the active subwindow through the event queue, the same way
    // F6 is sent above.
    QCoreApplication::postEvent(tin, new QKeyEvent(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier));
    QCoreApplication::postEvent(tin, new QKeyEvent(QEvent::KeyRelease, Qt::Key_W, Qt::ControlModifier));
    QApplication::processEvents();
    EXPECT_EQ(shown->imports, 1);
    // Still a single subwindow: the import was counted inside this window and opened no second one
    // in the MDI area.
    ASSERT_EQ(main->MdiArea()->subWindowList().size(), 1);
    delete shown->parentWidget();
    QApplication::processEvents();
}

TEST_F(W2Test, ComputeFicaIsNotOfferedToAClientThatDoesNotAskForIt)
{
    // The client's W2ComputeFICA flag is off before the window opens, so both the button and the
    // menu item are expected to be disabled.
    SetClientFlag("W2ComputeFICA", false);
    OpenW2();
    AddW2({{"Wages", 1000}, {"SSWages", 5}});
    auto* button = qobject_cast<QToolButton*>(w2->Control(QStringLiteral("bUpdateFICA")));
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(w2->OwnMenuStates().value(QStringLiteral("muMainFileComputeFICA")));
    Rows().Edit();
    // Even when called directly, the compute methods leave box 3 at 5 and box 6 at 0, so the flag
    // is checked inside them as well as in the UI.
    w2->ComputeFicaWages();
    w2->ComputeMedicareTax();
    w2->ComputeSocialSecurityTax();
    EXPECT_EQ(Money("SSWages"), D("5"));
    EXPECT_EQ(Money("MDTax"), D("0"));
    Rows().Cancel();
}

TEST_F(W2Test, ARailroadEmployerIsNotOfferedComputeFica)
{
    // Employer type X alone is enough to disable the button, with the W2ComputeFICA flag left as
    // the fixture set it.
    SetClient({{"W2TypeOfEmployer", QStringLiteral("X")}});
    OpenW2();
    EXPECT_FALSE(w2->Control(QStringLiteral("bUpdateFICA"))->isEnabled());
}

TEST_F(W2Test, ALockedFileRefusesComputeFicaInTheBalloon)
{
    OpenW2();
    AddW2({{"Wages", 1000}});
    window.reset();  // the fixture's lock helper works on window: lock through the client row
    // A 27-character mask of zeros with position 26 set to '1'; after the table is reopened it
    // must report read only.
    QString locks = QString(27, QLatin1Char('0'));
    locks[26] = QLatin1Char('1');
    SetClient({{"LockedForms", locks}});
    // Closing and reopening makes the table read the lock again; the assert confirms the lock took
    // effect before the click is tried.
    Rows().Close();
    Rows().Open();
    ASSERT_TRUE(Rows().ReadOnly());
    w2->bUpdateFICAClick();
    // On a locked file the click leaves the row in browse and reports through a balloon titled
    // Compute FICA rather than a modal prompt.
    EXPECT_EQ(Rows().State(), db::dsBrowse);
    ASSERT_FALSE(desktop.balloons.empty());
    EXPECT_EQ(desktop.balloons.back().title, QStringLiteral("Compute FICA"));
    EXPECT_EQ(desktop.balloons.back().text, QStringLiteral("File is locked and cannot be altered"));
}

TEST_F(W2Test, AnUnchangedTaxLeavesTheW2Untouched)
{
    OpenW2();
    AddW2({{"Wages", 1000}, {"MDWages", 1000}, {"MDTax", 14.50}});
    // Box 6 already holds 1000 × 1.45% = 14.50, so the compute does not put the row into edit.
    w2->ComputeMedicareTax();
    EXPECT_EQ(Rows().State(), db::dsBrowse);
    SetRow({});
    Rows().Edit();
    // A posted box 6 of 14 differs from the computed 14.50, so the next compute puts the row into
    // edit and writes 14.50.
    Rows().FieldByName(QStringLiteral("MDTax")).SetAsCurrency(D("14"));
    Rows().Post();
    w2->ComputeMedicareTax();
    EXPECT_EQ(Rows().State(), db::dsEdit);
    EXPECT_EQ(Money("MDTax"), D("14.50"));
    Rows().Cancel();
}

TEST_F(W2Test, ComputeFicaForAllEmployeesSkipsVoidW2s)
{
    OpenW2();
    AddW2({{"Wages", 120000}});
    AddW2({{"Wages", 50000}, {"B12Code1", QStringLiteral("D")}, {"B12Amt1", 5000}, {"TIN", QStringLiteral("222334444")}});
    AddW2({{"Wages", 1000}, {"Void", true}, {"TIN", QStringLiteral("333445555")}});
    // The run asks for confirmation first; answering Yes lets it go through every W-2 in the
    // table.
    prompter.Answer(ui::Yes, QStringLiteral("compute FICA Wages and Withholding"));
    w2->RunMenu(QStringLiteral("muMainToolsComputeFICA"));
    EXPECT_TRUE(prompter.AllAnswered());
    Rows().SetIndexName(QStringLiteral("IX_DEFAULT"));
    Rows().First();
    EXPECT_EQ(Money("SSWages"), D("117000"));
    EXPECT_EQ(Money("MDTax"), D("1740"));
    Rows().Next();
    // Box 12 code D with 5000 is added to box 3: 50000 + 5000 = 55000, and box 4 is 55000 × 6.2% =
    // 3410.
    EXPECT_EQ(Money("SSWages"), D("55000"));
    EXPECT_EQ(Money("SSTax"), D("3410"));
    Rows().Next();
    // The void W-2 is skipped: its boxes 3 and 6 stay 0 although it has 1000 in wages.
    EXPECT_EQ(Money("SSWages"), D("0"));
    EXPECT_EQ(Money("MDTax"), D("0"));
    ASSERT_FALSE(desktop.balloons.empty());
    EXPECT_EQ(desktop.balloons.back().text, QStringLiteral("FICA wages and withholding successfully computed"));
}

TEST_F(W2Test, ComputeFicaForAllEmployeesKeepsNothingWhenAW2CannotBeSaved)
{
    OpenW2();
    AddW2({{"Wages", 120000}});
    AddW2({{"Wages", 777}, {"TIN", QStringLiteral("222334444")}});
    // The second W-2 cannot be written back: the whole run is undone.
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral(
        "CREATE TRIGGER w2refuse BEFORE UPDATE ON \"T0W2ACME01\" WHEN NEW.\"Wages\" = 777 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Yes answers the confirmation, and Ok answers the error prompt that shows the trigger's
    // message.
    prompter.Answer(ui::Yes).Answer(ui::Ok, QStringLiteral("refused"));
    EXPECT_THROW(w2->muMainToolsComputeFICAClick(), std::exception);
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral("DROP TRIGGER w2refuse"));
    // The failed run still clears BulkUpdateBusy; if it stayed set, later posts from this window
    // would go unchecked, as the control number test below shows.
    EXPECT_FALSE(w2->BulkUpdateBusy);
    // After a refresh, the first W-2 still shows 0 in boxes 3 and 6, so its computed values were
    // rolled back along with the refused one.
    Rows().Refresh();
    Rows().SetIndexName(QStringLiteral("IX_DEFAULT"));
    Rows().First();
    EXPECT_EQ(Money("SSWages"), D("0"));
    EXPECT_EQ(Money("MDTax"), D("0"));
}

TEST_F(W2Test, Box12ExitsBlankTheOtherHalfAndRemindOfTheRetirementPlan)
{
    OpenW2();
    AddW2({});
    Rows().Edit();
    SetRow({{"B12Code1", QString()}, {"B12Amt1", 50}});
    // Leaving a blank code zeroes its amount; leaving an amount of 0 below blanks its code, so a
    // half-filled pair never remains.
    w2->co12Exit(0);
    EXPECT_EQ(Money("B12Amt1"), D("0"));
    SetRow({{"B12Code2", QStringLiteral("E")}, {"B12Amt2", 100}});
    // Code E with an amount brings up the retirement plan reminder, but only while the RET box is
    // unchecked: with it checked, no new balloon is added.
    w2->ed12Exit(1);
    ASSERT_FALSE(desktop.balloons.empty());
    EXPECT_EQ(desktop.balloons.back().title, QStringLiteral("Employer Maintained Retirement Plan"));
    EXPECT_EQ(desktop.balloons.back().text, QStringLiteral("Remember to check the \"Retirement Plan (RET)\" box"));
    const size_t shown = desktop.balloons.size();
    SetRow({{"RetirementPlan", true}});
    w2->ed12Exit(1);
    EXPECT_EQ(desktop.balloons.size(), shown);
    SetRow({{"B12Amt2", 0}});
    w2->ed12Exit(1);
    EXPECT_EQ(Text("B12Code2"), QString());
    Rows().Cancel();
}

TEST_F(W2Test, NewJerseyAndItsPrivatePlan)
{
    AddStateId("99", "555", true);
    OpenW2();
    AddW2({{"B14Line2", QStringLiteral("DI 12.00")}});
    Rows().Edit();
    SetRow({{"State", QStringLiteral("NJ")}});
    w2->coStateExit();
    EXPECT_EQ(Text("B14Line1"), QStringLiteral("UI/HC/WF "));
    EXPECT_EQ(Text("B14Line2"), QStringLiteral("DI 12.00"));
    EXPECT_EQ(Text("B14Line3"), QStringLiteral("PP# "));
    // State code 99 has state id 555; on post it prints as NJ, its id becomes "FLI PP# 555", and
    // the window keeps 555 in FliStateId.
    SetRow({{"State1", QStringLiteral("99")}});
    Rows().Post();
    EXPECT_EQ(Text("PayerState1Number"), QStringLiteral("FLI PP# 555"));
    EXPECT_EQ(Text("State1ToPrint"), QStringLiteral("NJ"));
    EXPECT_EQ(w2->FliStateId, QStringLiteral("555"));
}

TEST_F(W2Test, BoxOneCarriesToTheOneStatesWages)
{
    OpenW2();
    Rows().Insert();
    ASSERT_EQ(Text("State1"), QStringLiteral("NY"));
    SetRow({{"Wages", 5000}});
    // With a single state, box 16 follows box 1 and its panel turns yellow to show the carried
    // value.
    EXPECT_EQ(Money("State1Wages"), D("5000"));
    auto* box16 = static_cast<TTaxPanel*>(w2->Panel(QStringLiteral("pnState1Wages")));
    ASSERT_TRUE(box16);
    EXPECT_EQ(box16->Color(), QColor(Qt::yellow));
    SetRow({{"State2", QStringLiteral("NJ")}, {"State1Wages", 0}});
    // With a second state present, changing box 1 no longer carries to box 16, which stays 0;
    // cancelling the row returns the panel to white.
    SetRow({{"Wages", 6000}});
    EXPECT_EQ(Money("State1Wages"), D("0"));
    Rows().Cancel();
    EXPECT_EQ(box16->Color(), QColor(Qt::white));
}

TEST_F(W2Test, LeavingStateTwoBlankClearsItsGroup)
{
    OpenW2();
    AddW2({{"State2", QStringLiteral("NJ")}, {"State2Wages", 10}, {"State2Tax", 1}, {"Local2", QStringLiteral("NEWARK")},
           {"Local2Wages", 5}, {"Local2Tax", 2}});
    Rows().Edit();
    SetRow({{"State2", QString()}});
    // The exit clears every amount of group 2 and its locality name; all four amounts are expected
    // back at an empty Currency.
    w2->coStateNExit(2);
    for (const char* column : {"State2Wages", "State2Tax", "Local2Wages", "Local2Tax"})
        EXPECT_EQ(Money(column), Currency()) << column;
    EXPECT_EQ(Text("Local2"), QString());
    Rows().Cancel();
}

TEST_F(W2Test, ControlNumbersForThoseWithout)
{
    // The control number tool is enabled only while this client flag is set; the last test in this
    // namespace checks the opposite case.
    SetClientFlag("W2SetControl", true);
    OpenW2();
    AddW2({{"LastName", QStringLiteral("smith")}});
    AddW2({{"LastName", QStringLiteral("JONES")}, {"Control", QStringLiteral("KEEP1")}, {"TIN", QStringLiteral("2")}});
    AddW2({{"LastName", QStringLiteral("VOID")}, {"Void", true}, {"TIN", QStringLiteral("3")}});
    Rows().Insert();
    SetRow({{"FirstName", QStringLiteral("A")}, {"Street", QStringLiteral("X")}, {"TIN", QStringLiteral("4")}});
    // A W-2 without a last name needs none of the post's checks here: one of a sick pay payer would not.
    Rows().FieldByName(QStringLiteral("LastName")).SetAsString(QStringLiteral("X"));
    Rows().Post();
    // The last name is cleared in a second post, made with BulkUpdateBusy set, which skips the
    // post's checks that would otherwise refuse it.
    Rows().Edit();
    Rows().FieldByName(QStringLiteral("LastName")).SetAsString(QString());
    w2->BulkUpdateBusy = true;  // saved as an import would, without the checks
    Rows().Post();
    w2->BulkUpdateBusy = false;
    // Yes answers the description of the control number and Ok answers the completion notice.
    prompter.Answer(ui::Yes, QStringLiteral("A unique 10 character control number")).Answer(ui::Ok,
                                                                                          QStringLiteral("complete"));
    w2->RunMenu(QStringLiteral("muMainToolsAssignControlNumbers"));
    EXPECT_TRUE(prompter.AllAnswered());
    Rows().SetIndexName(QStringLiteral("IX_DEFAULT"));
    // The expectations rely on IX_DEFAULT listing the four rows in the order added. The lowercase
    // "smith" gets S and nine digits; the control of KEEP1 is kept; the void row gets none; the
    // row with no last name gets nine digits only.
    Rows().First();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^S[0-9]{9}$")).match(Text("Control")).hasMatch()) << Text("Control").toStdString();
    Rows().Next();
    EXPECT_EQ(Text("Control"), QStringLiteral("KEEP1"));
    Rows().Next();
    EXPECT_EQ(Text("Control"), QString());
    Rows().Next();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{9}$")).match(Text("Control")).hasMatch()) << Text("Control").toStdString();
}

TEST_F(W2Test, ControlNumbersAreNotOfferedWithoutTheClientsLeave)
{
    OpenW2();
    AddW2({});
    EXPECT_FALSE(w2->OwnMenuStates().value(QStringLiteral("muMainToolsAssignControlNumbers")));
    // Running the disabled item shows no prompt, so the handler itself checks the flag as well as
    // the menu state.
    w2->RunMenu(QStringLiteral("muMainToolsAssignControlNumbers"));
    EXPECT_TRUE(prompter.shown.empty());
}

}  // namespace
}  // namespace w2_window_test

namespace w2_tools_test {
namespace {

using namespace w2_test;

TEST_F(W2Test, TheW3IndicatorsAreTheTransmittalMarksUnderTheW3sName)
{
    OpenW2();
    AddW2({});
    AddW2({{"TIN", QStringLiteral("2")}});
    // Clear runs before Set; new W-2s start with Summary true, so both runs change every row.
    for (const auto& [item, value, title] :
         {std::tuple{"muMainToolsClearW3Indicators", false, "Clear \"W-3\" Indicators"},
          std::tuple{"muMainToolsSetW3Indicators", true, "Set \"W-3\" Indicators"}}) {
        QString shownTitle;
        // The range dialog is stubbed to accept at once; its title must start with the menu's
        // wording.
        runner.Then(QStringLiteral("fmSelectRangeDlg"), [&shownTitle](QDialog* d) {
            shownTitle = d->windowTitle();
            return int(QDialog::Accepted);
        });
        prompter.Answer(ui::Yes, QStringLiteral("Okay to proceed?"));
        w2->RunMenu(QLatin1String(item));
        EXPECT_TRUE(runner.AllRun());
        EXPECT_TRUE(shownTitle.startsWith(QLatin1String(title))) << shownTitle.toStdString();
        for (Rows().First(); !Rows().Eof(); Rows().Next())
            EXPECT_EQ(Rows().FieldByName(QStringLiteral("Summary")).AsBoolean(), value) << item;
    }
}

TEST_F(W2Test, TheTaxpayerDatabaseOfTheW2IsTheEmployees)
{
    OpenW2();
    AddW2({{"TIN", QStringLiteral("111223333")}, {"LastName", QStringLiteral("DOE")}});
    // The employee table is reopened and emptied, so the TIN located at the end can only come from
    // the update.
    dm->Employee.Close();
    dm->Employee.Open();
    dm->Employee.First();
    while (!dm->Employee.IsEmpty())
        dm->Employee.Delete();
    // Yes answers the confirmation and Ok answers the notice that follows.
    prompter.Answer(ui::Yes, QStringLiteral("Each employee's record will be copied"))
        .Answer(ui::Ok);
    w2->RunMenu(QStringLiteral("muMainToolsUpdateTaxpayerDatabase"));
    EXPECT_TRUE(prompter.AllAnswered());
    dm->Employee.Refresh();
    EXPECT_TRUE(dm->Employee.Locate(QStringLiteral("TIN"), QStringLiteral("111223333")));
}

}  // namespace
}  // namespace w2_tools_test

namespace w2_lookup_test {
namespace {

using namespace w2_test;

TEST_F(W2Test, ADoubleClickOnTheSSNFillsFromTheEmployees)
{
    OpenW2();
    AddW2({{"TIN", QStringLiteral("111223333")}, {"FirstName", QStringLiteral("JANE")}, {"LastName", QStringLiteral("DOE")}});
    Rows().Insert();
    // The lookup dialog is stubbed to search the TIN and accept; the new row must then carry that
    // TIN with the name stored for it.
    runner.Then(QStringLiteral("EmployeeLookup"), [](QDialog* d) {
        static_cast<ui::SearchDialog*>(d)->Search(QStringLiteral("111223333"));
        return int(QDialog::Accepted);
    });
    w2->edTINDblClick();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(Text("TIN"), QStringLiteral("111223333"));
    EXPECT_EQ(Text("LastName"), QStringLiteral("DOE"));
    EXPECT_EQ(Text("FirstName"), QStringLiteral("JANE"));
    Rows().Cancel();
}

}  // namespace
}  // namespace w2_lookup_test

namespace w2_notes_test {
namespace {

using namespace w2_test;

TEST_F(W2Test, TheNotesAreTitledWithTheEmployeesFullName)
{
    OpenW2();
    AddW2({{"FirstName", QStringLiteral("JANE")}, {"MiddleInitial", QStringLiteral("Q")},
           {"LastName", QStringLiteral("DOE")}});
    QString title;
    // The notes dialog is rejected, so only its title is checked: first name, middle initial and
    // last name, each separated by one space.
    runner.Then(QStringLiteral("Memodg"), [&title](QDialog* d) {
        title = d->windowTitle();
        return int(QDialog::Rejected);
    });
    w2->sbNotesClick();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(title, QStringLiteral("Notes for JANE Q DOE"));
}

}  // namespace
}  // namespace w2_notes_test

namespace w2_import_state_test {
namespace {

using namespace w2_test;

TEST_F(W2Test, AnImportedW2TakesNoStateFromTheClientNorLocalityTypes)
{
    OpenW2();
    // Both ImportBusy and the import flag are set before the insert, and the new row gets neither
    // the client's state nor the locality types, while TINType still defaults to SSN.
    w2->ImportBusy = true;
    w2->SetImportFlag(true);
    Rows().Insert();
    EXPECT_EQ(Text("State1"), QString());
    EXPECT_EQ(Text("Local1Type"), QString());
    EXPECT_EQ(Text("Local2Type"), QString());
    EXPECT_EQ(Text("TINType"), QStringLiteral("SSN"));
    Rows().Cancel();
    w2->ImportBusy = false;
    w2->SetImportFlag(false);
    // Messages are joined with CRLF; appending an empty string clears the whole message instead of
    // adding a blank line.
    w2->AppendImportMessage(QStringLiteral("first"));
    w2->AppendImportMessage(QStringLiteral("second"));
    EXPECT_EQ(w2->ImportMessage, QStringLiteral("first\r\nsecond"));
    w2->AppendImportMessage(QString());
    EXPECT_EQ(w2->ImportMessage, QString());
}

}  // namespace
}  // namespace w2_import_state_test
