// The W-2c window's rules beyond its boxes: the year a new W-2c takes when
// the window opens over earlier ones, where the focus goes as a W-2c is
// added, saved or dropped, the captions that tell what the focused entry
// holds, the e-delivery column, and the conflicts of the W-3c's own row.
#include "wage/W2cFixture.h"
#include "forms/wage/uW3COptions.h"
#include "framework/entry/TxPanel.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace w2c_window_rules_test {
namespace {

using namespace w2c_test;

class W2cRulesTest : public W2cTest {
protected:
    // W-2cs stored as an import or another workstation stores them.
    void Store(const std::vector<int>& years)
    {
        db::Table rows(dm->ABSCYearDataBase, QStringLiteral("TW2C") + kClient);
        rows.Open();
        for (int year : years)
            dm_test::AppendRow(rows, {{"Id", kClient}, {"SSN", QStringLiteral("123456789")}, {"Year", year}});
    }

    // The window shown and active, so that the focus can be asked.
    TqlW2C& Shown()
    {
        OpenW2c();
        w2c->show();
        QApplication::setActiveWindow(w2c.get());
        QApplication::processEvents();
        return *w2c;
    }

    QWidget* Focused() { return QApplication::focusWidget(); }
    QWidget* Box(const char* name) { return w2c->Control(QLatin1String(name)); }

    static void Focus(QWidget* control, bool in)
    {
        QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(control, &event);
    }
};

TEST_F(W2cRulesTest, TheWindowOpensWithTheYearOfTheLastW2c)
{
    Store({2011, 2012});
    OpenW2c();
    Rows().Insert();
    EXPECT_EQ(Rows().FieldByName(QStringLiteral("Year")).AsInteger(), 2012);
    Rows().Cancel();
}

TEST_F(W2cRulesTest, ANewW2cStartsAtTheYearOfTheFirstAndTheNameOfTheNext)
{
    Shown();
    w2c->muMainFileNewClick();
    EXPECT_EQ(Focused(), Box("edYear"));
    // Nothing typed yet: dropped without a question.
    w2c->CancelEdits();
    EXPECT_EQ(Rows().State(), db::dsBrowse);
    EXPECT_EQ(Focused(), Box("edYear"));
    EXPECT_TRUE(prompter.shown.empty());

    w2c->muMainFileNewClick();
    SetRow({{"SSN", QStringLiteral("123456789")}});
    w2c->muMainFileSaveChangesClick();  // saved, and the next one opened
    EXPECT_EQ(Rows().State(), db::dsInsert);
    EXPECT_EQ(Focused(), Box("edFirstName"));
    w2c->CancelEdits();
    EXPECT_EQ(Rows().State(), db::dsBrowse);
    EXPECT_EQ(Focused(), Box("edFirstName"));

    // A typed SSN is asked about before it is dropped.
    w2c->muMainFileNewClick();
    EXPECT_EQ(Focused(), Box("edFirstName"));
    auto* ssn = qobject_cast<QLineEdit*>(Box("edSSN"));
    ASSERT_TRUE(ssn);
    ssn->setText(QStringLiteral("987654321"));
    prompter.Answer(ui::No, QStringLiteral("Changes have been made!\r\nOkay to cancel?"));
    w2c->CancelEdits();
    EXPECT_EQ(Rows().State(), db::dsInsert);
    prompter.Answer(ui::Yes, QStringLiteral("Changes have been made!\r\nOkay to cancel?"));
    w2c->CancelEdits();
    EXPECT_EQ(Rows().State(), db::dsBrowse);
    EXPECT_TRUE(prompter.AllAnswered());
}

// While an employee entry holds the focus its box says what it holds, in
// red, and its own caption comes back after; a box-13 mark turns its own
// caption red.
TEST_F(W2cRulesTest, TheCaptionTellsWhatTheFocusedEntryHolds)
{
    OpenW2c();
    struct Case {
        const char* control;
        const char* panel;
        const char* hint;
    } const cases[] = {
        {"edFirstName", "pnEmployee", "Employee's first name"},
        {"edSuffix", "pnEmployee", "Employee's suffix (JR, SR, III, etc.)"},
        {"edPLastName", "pnIncorrectName", "Employee's previously reported last name (include suffix)"},
    };
    for (const Case& c : cases) {
        TTaxPanel* panel = w2c->Panel(QLatin1String(c.panel));
        ASSERT_TRUE(panel) << c.panel;
        const QString caption = panel->Caption();
        const QColor ink = panel->FontColor();
        Focus(Box(c.control), true);
        EXPECT_EQ(panel->Caption(), QLatin1String(c.hint));
        EXPECT_EQ(panel->FontColor(), QColor(Qt::red));
        Focus(Box(c.control), false);
        EXPECT_EQ(panel->Caption(), caption);
        EXPECT_EQ(panel->FontColor(), ink);
    }
    auto* mark = qobject_cast<QCheckBox*>(Box("chCRET"));
    ASSERT_TRUE(mark);
    const QColor ink = mark->palette().color(QPalette::WindowText);
    Focus(mark, true);
    EXPECT_EQ(mark->palette().color(QPalette::WindowText), QColor(Qt::red));
    Focus(mark, false);
    EXPECT_EQ(mark->palette().color(QPalette::WindowText), ink);
}

// A state typed into a state box and left fills the id beside it from the
// client's, as the box has written the state by then.
TEST_F(W2cRulesTest, AStateTypedAndLeftFillsItsId)
{
    Shown();
    w2c->muMainFileNewClick();
    w2c->bContainerSwapClick();
    auto* state = qobject_cast<QComboBox*>(Box("coState1c"));
    ASSERT_TRUE(state && state->lineEdit());
    state->setFocus();
    QTest::keyClicks(state->lineEdit(), QStringLiteral("NY"));
    Box("edCState1Wages")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Text("CState1"), QStringLiteral("NY"));
    EXPECT_EQ(Text("CState1ID"), QStringLiteral("NY-123"));
    EXPECT_EQ(Text("PState1ID"), QString());
    Rows().Cancel();
}

// Each question ends in one question mark.
TEST_F(W2cRulesTest, TheFetchAsksAboutTheWagesOnce)
{
    const auto w2 = W2({});
    OpenW2c();
    prompter.Answer(ui::Ok, QStringLiteral("You can retrieve an employee's W-2 by double clicking"));
    Rows().Insert();
    prompter.Answer(ui::No, QStringLiteral("Do you want to include wages and withholding?"));
    w2c->FetchW2(*w2);
    ASSERT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(prompter.shown.back().text, QStringLiteral("Do you want to include wages and withholding?"));
    Rows().Cancel();
}

// The next W-2c starts where the last one lived; a foreign one's city is its City.
TEST_F(W2cRulesTest, TheNextW2cTakesTheLastAddressWithAForeignCity)
{
    Main::RepeatCSZ = true;
    OpenW2c();
    struct Case {
        std::vector<std::pair<const char*, QVariant>> saved;
        std::vector<std::pair<const char*, QVariant>> next;
    } const cases[] = {
        {{{"SSN", QStringLiteral("111223333")}, {"Foreign", true}, {"City", QStringLiteral("TORONTO")},
          {"ForeignState", QStringLiteral("ONTARIO")}, {"ForeignPostalCode", QStringLiteral("M5V 2T6")},
          {"CountryCode", QStringLiteral("CA")}},
         {{"Foreign", true}, {"City", QStringLiteral("TORONTO")}, {"ForeignState", QStringLiteral("ONTARIO")},
          {"CountryCode", QStringLiteral("CA")}, {"State", QString()}, {"Zip", QString()}}},
        {{{"SSN", QStringLiteral("444556666")}, {"Foreign", false}, {"City", QStringLiteral("ALBANY")},
          {"State", QStringLiteral("NY")}, {"Zip", QStringLiteral("12207")}, {"ForeignState", QString()},
          {"CountryCode", QString()}},
         {{"Foreign", false}, {"City", QStringLiteral("ALBANY")}, {"State", QStringLiteral("NY")},
          {"Zip", QStringLiteral("12207")}, {"ForeignState", QString()}, {"CountryCode", QString()}}},
    };
    for (const Case& c : cases) {
        Rows().Insert();
        SetRow(c.saved);
        Rows().Post();
        Rows().Insert();
        for (const auto& [column, value] : c.next)
            EXPECT_EQ(Rows().FieldByName(QLatin1String(column)).Value(), value) << column;
        Rows().Cancel();
    }
}

// Starting to change a W-2c's correct SSN warns the operator.
TEST_F(W2cRulesTest, ChangingTheCorrectSsnWarns)
{
    Store({2013});
    Shown();
    Rows().First();
    Box("edSSN")->setFocus();
    prompter.Answer(ui::Ok, QStringLiteral("You are requesting to change this employee's taxpayer id number!"));
    Rows().Edit();
    EXPECT_TRUE(prompter.AllAnswered());
    Rows().Cancel();
}

TEST_F(W2cRulesTest, AW2cHasItsEDeliveryColumn)
{
    OpenW2c();
    Rows().Insert();
    SetRow({{"SSN", QStringLiteral("123456789")}, {"Email", QStringLiteral("j@example.com")}});
    const db::Field* delivers = Rows().FindField(QStringLiteral("EDelivers"));
    ASSERT_TRUE(delivers);
    EXPECT_EQ(delivers->Size(), 150);
    EXPECT_EQ(delivers->AsString(), QString());
    Rows().Cancel();
}

// Enter moves through the W-3c's entries as through a W-2c's, and OK stays for the click.
TEST_F(W2cRulesTest, EnterMovesThroughTheW3cInformation)
{
    Main::EnterIsTab = true;
    OpenW2c();
    TfmW3COptions& options = w2c->W3COptions();
    options.show();
    QApplication::setActiveWindow(&options);
    options.edIncorrectEIN->setFocus();
    QApplication::processEvents();
    QTest::keyClick(options.edIncorrectEIN, Qt::Key_Return);
    EXPECT_TRUE(options.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(options.edEstablishment));
    options.Button2Click();
}

// A lock on the W-3c's row offers Retry; a change by another user reads the row again.
TEST_F(W2cRulesTest, TheW3cRowsConflictsAreTold)
{
    OpenW2c();
    TfmW3COptions& options = w2c->W3COptions();
    options.FormShow();
    db::Table& row = options.txFormW3c();
    const auto error = [&](int code, const char* text = "engine says no") {
        db::DataAction action = db::daFail;
        options.txFormW3cEditError(row, db::EngineError(code, QLatin1String(text)), action);
        return action;
    };
    struct Lock {
        int code;
        const char* text;
    } const locks[] = {{db::kTableLocked, "W3C Options table is locked!"},
                       {db::kRecordLocked, "W3C Options record is locked by another user!"}};
    for (const Lock& lock : locks) {
        prompter.Answer(ui::Retry, QLatin1String(lock.text));
        EXPECT_EQ(error(lock.code), db::daRetry);
        prompter.Answer(ui::Cancel, QLatin1String(lock.text));
        EXPECT_EQ(error(lock.code), db::daAbort);
        EXPECT_EQ(prompter.shown.back().caption, QStringLiteral("W-3c Additional Information"));
        EXPECT_EQ(prompter.shown.back().buttons, (std::vector<int>{ui::Retry, ui::Cancel}));
    }
    for (int code : {db::kDeletedAtEdit, db::kDeletedAtPost}) {
        prompter.Answer(ui::Ok, QStringLiteral("W3C Options were deleted by another user.\r\nFile will now be refreshed!"));
        EXPECT_EQ(error(code), db::daAbort);
        EXPECT_TRUE(row.Active());
    }
    for (int code : {db::kChangedAtEdit, db::kChangedAtPost}) {
        prompter.Answer(ui::Ok, QStringLiteral("W3C Options were modified by another user and will be refreshed!"));
        EXPECT_EQ(error(code), db::daAbort);
    }
    prompter.Answer(ui::Ok, QStringLiteral("disk on fire"));
    EXPECT_EQ(error(-99, "disk on fire"), db::daAbort);
    EXPECT_TRUE(prompter.AllAnswered());
}

}  // namespace
}  // namespace w2c_window_rules_test
