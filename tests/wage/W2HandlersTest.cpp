// The W-2 window's own hand on its controls, through the real window shown
// in the main window: long names scroll back to their start when left, the
// hints of the foreign address and of the state drop-downs, the ZIP code's
// double-click and the Compute FICA button kept off the printed window.
#include "wage/W2Fixture.h"

#include "common/AmountClicks.h"

#include "platform/ui/ModalRunner.h"
#include "foundation/WebPages.h"
#include "framework/entry/TxPanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>
#include <iostream>
#include <gtest/gtest.h>

namespace w2_handlers_test {
namespace {

using namespace w2_test;

class W2Handlers : public W2Test {
protected:
    void TearDown() override
    {
        WebPages::SetOpener({});
        if (shown)
            delete shown->parentWidget();
        QApplication::processEvents();
        W2Test::TearDown();
    }

    // The window as the operator has it: in the main window, active, so that the focus moves.
    TqlW2& Show()
    {
        main->show();
        shown = new TqlW2;
        main->ShowChild(shown);
        main->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(shown->parentWidget()));
        QApplication::setActiveWindow(main.get());
        QApplication::processEvents();
        return *shown;
    }

    db::Table& ShownRows() { return shown->txForm(); }

    // A W-2 on file before the window opens.
    void Seed(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        db::Table rows(dm->ABSCYearDataBase, QStringLiteral("T0W2") + kClient);
        rows.Open();
        std::vector<std::pair<const char*, QVariant>> row = {{"Id", kClient}, {"Summary", true}, {"Mag", true}};
        row.insert(row.end(), values.begin(), values.end());
        dm_test::AppendRow(rows, row);
    }

    QLineEdit* EditOf(const char* name) { return qobject_cast<QLineEdit*>(shown->Control(QLatin1String(name))); }

    static void PointerComes(QWidget* control)
    {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(control, &enter);
    }

    static void DoubleClick(QWidget* control)
    {
        const QPointF at(3, 3);
        QMouseEvent click(QEvent::MouseButtonDblClick, at, control->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(control, &click);
    }

    TqlW2* shown = nullptr;
};

TEST_F(W2Handlers, LongNamesAndPlacesScrollBackToTheirStartWhenLeftWhileEditing)
{
    Seed({{"LastName", QStringLiteral("SMITH")}});
    Show();
    ShownRows().Insert();
    const QString longText = QStringLiteral("WOLFESCHLEGELSTEINHAUSENBERGERDORFF");
    for (const char* name : {"edFirstName", "edLastName", "edSuffix", "edCity"}) {
        SCOPED_TRACE(name);
        QLineEdit* edit = EditOf(name);
        ASSERT_TRUE(edit);
        edit->setFocus();
        edit->setText(longText.left(edit->maxLength() > 0 ? edit->maxLength() : longText.size()));
        edit->end(false);
        ASSERT_GT(edit->cursorPosition(), 0);
        EditOf("edTIN")->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(edit->cursorPosition(), 0);
    }
    // The foreign address's city and state: the same once they are shown.
    ShownRows().FieldByName(QStringLiteral("Foreign")).SetAsBoolean(true);
    shown->Control(QStringLiteral("chForeign"))->setFocus();
    QApplication::processEvents();
    for (const char* name : {"edForeignCity", "edForeignState"}) {
        SCOPED_TRACE(name);
        QLineEdit* edit = EditOf(name);
        ASSERT_TRUE(edit);
        edit->setFocus();
        edit->setText(QStringLiteral("SAINT-JEAN-SUR-RICHELIEU"));
        edit->end(false);
        EditOf("edStreet")->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(edit->cursorPosition(), 0);
    }
    // The street is not one of them.
    QLineEdit* street = EditOf("edStreet");
    street->setText(QStringLiteral("1 MAIN ST"));
    street->end(false);
    EditOf("edTIN")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(street->cursorPosition(), 9);
    ShownRows().Cancel();
}

TEST_F(W2Handlers, BrowsingLeavesTheCursorWhereItWas)
{
    Seed({{"LastName", QStringLiteral("WOLFESCHLEGELSTEIN")}});
    Show();
    ASSERT_EQ(ShownRows().State(), db::dsBrowse);
    QLineEdit* last = EditOf("edLastName");
    last->setFocus();
    last->end(false);
    EditOf("edTIN")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(last->cursorPosition(), last->text().size());
}

TEST_F(W2Handlers, TheForeignAddressNamesItselfInTheHintOfEachPartWhileBrowsing)
{
    OpenW2();
    AddW2({{"Foreign", true},
           {"City", QStringLiteral("TORONTO")},
           {"ForeignState", QStringLiteral("ONTARIO")},
           {"ForeignPostalCode", QStringLiteral("M5V 2T6")},
           {"CountryCode", QStringLiteral("ZZ")}});
    ASSERT_EQ(Rows().State(), db::dsBrowse);
    const QString whole = Text("ForeignStatePostalCC") + QLatin1Char('~') + Text("ForeignCountry") + QLatin1Char('|');
    EXPECT_TRUE(whole.startsWith(QStringLiteral("TORONTO, ONTARIO M5V 2T6~"))) << whole.toStdString();
    for (const char* name : {"edForeignCity", "edForeignState", "edForeignPostal", "coCountryCode"}) {
        SCOPED_TRACE(name);
        QWidget* control = w2->Control(QLatin1String(name));
        ASSERT_TRUE(control);
        PointerComes(control);
        EXPECT_EQ(control->toolTip(), whole);
    }
    // While editing, and for a domestic W-2, each part has its box's hint.
    Rows().Edit();
    QWidget* country = w2->Control(QStringLiteral("coCountryCode"));
    PointerComes(country);
    EXPECT_EQ(country->toolTip(), QStringLiteral("Country code|"));
    QWidget* city = w2->Control(QStringLiteral("edForeignCity"));
    PointerComes(city);
    EXPECT_EQ(city->toolTip(), QString());
    Rows().Cancel();
    AddW2({});
    PointerComes(country);
    EXPECT_EQ(country->toolTip(), QStringLiteral("Country code|"));
}

TEST_F(W2Handlers, TheStateDropDownsNameTheEmployersStateId)
{
    OpenW2();
    AddW2({{"State1", QStringLiteral("NY")}, {"State2", QStringLiteral("CT")}});
    QWidget* first = w2->Control(QStringLiteral("coState1"));
    QWidget* second = w2->Control(QStringLiteral("coState2"));
    ASSERT_TRUE(first && second);
    first->setToolTip(QStringLiteral("stale"));
    second->setToolTip(QStringLiteral("stale"));
    PointerComes(first);
    PointerComes(second);
    EXPECT_EQ(first->toolTip(), QStringLiteral("|State ID: NY-123"));
    // The client has no id for Connecticut.
    EXPECT_EQ(second->toolTip(), QString());
}

TEST_F(W2Handlers, ADoubleClickOnTheZipCodeOrItsBoxRunsAddressVerification)
{
    QStringList opened;
    WebPages::SetOpener([&opened](const QString& address) { opened << address; });
    OpenW2();
    AddW2({{"Street", QStringLiteral("9 OAK AVE")}, {"Street2", QStringLiteral("SUITE 2")},
           {"Zip", QStringLiteral("10001")}});
    DoubleClick(w2->Control(QStringLiteral("edZip")));
    DoubleClick(w2->Panel(QStringLiteral("pnZip")));
    ASSERT_EQ(opened.size(), 2);
    // The second street line stands where a 1099 has its apartment.
    EXPECT_TRUE(opened[0].contains(QStringLiteral("address2=SUITE%202"))) << opened[0].toStdString();
    EXPECT_TRUE(opened[0].contains(QStringLiteral("zip=10001")));
    EXPECT_EQ(opened[1], opened[0]);
    // Its neighbour does not.
    DoubleClick(w2->Control(QStringLiteral("edZipExt")));
    EXPECT_EQ(opened.size(), 2);
}

// Box 2 of a new W-2 reached from box 1 in each way takes the amount typed
// in place of $0.00; a second click into the amount it then holds keeps the cursor.
TEST_F(W2Handlers, EveryWayIntoAZeroAmountBoxReplacesItAndClicksIntoAnAmountKeepTheCursor)
{
    Seed({{"TIN", QStringLiteral("123456789")}, {"LastName", QStringLiteral("DOE")}});
    TqlW2& window = Show();
    QLineEdit* before = EditOf("edWages");
    auto* amount = dynamic_cast<ui::DBEdit*>(window.Control(QStringLiteral("edFederal")));
    ASSERT_NE(before, nullptr);
    ASSERT_NE(amount, nullptr);
    auto* box = qobject_cast<TTaxPanel*>(amount->parentWidget());
    ASSERT_NE(box, nullptr);
    db::Table& rows = ShownRows();
    const auto newW2 = [&window, &rows, before]() -> QWidget* {
        window.RunMenu(QStringLiteral("muMainFile"));
        window.MenuAction(QStringLiteral("muMainFileNew"))->trigger();
        return rows.State() == db::dsInsert ? before : nullptr;
    };
    db::Field& field = rows.FieldByName(QStringLiteral("Federal"));
    testsupport::ExpectEveryWayIntoAnAmountBox(newW2, amount, box, field, [&rows] { rows.Cancel(); });
}

// Both screen prints show the form alone: the button is hidden while the
// picture is taken and back afterwards.
TEST_F(W2Handlers, ComputeFicaIsLeftOffThePrintedWindow)
{
    Seed({{"Wages", 1000}});
    Show();
    QWidget* button = shown->Control(QStringLiteral("bUpdateFICA"));
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isVisible());
    std::vector<bool> visibleWhilePrinted;
    const auto print = [&visibleWhilePrinted, button](QDialog* d) {
        visibleWhilePrinted.push_back(button->isVisible());
        return d->result();
    };
    runner.Then(QStringLiteral("PrintWindow"), print);
    shown->RunMenu(QStringLiteral("muMainToolsPrintWindow"));
    prompter.Answer(ui::Ok, QStringLiteral("Total forms tallied = 1"))
        .Answer(ui::Yes, QStringLiteral("Would you like a screen print of these totals"));
    runner.Then(QStringLiteral("PrintWindow"), print);
    shown->muMainFileTotalsClick();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(visibleWhilePrinted, std::vector<bool>({false, false}));
    EXPECT_TRUE(button->isVisible());
}

}  // namespace
}  // namespace w2_handlers_test

namespace w2_tools_menu_test {
namespace {

using namespace w2_test;

// The W-2 knows no corrected returns: its tools do not change for a client
// that files corrections of its 1099s.
TEST_F(W2Test, ACorrectionsClientFiltersItsW2sToo)
{
    SetClientFlag("CorrectedReturns", true);
    OpenW2();
    AddW2({});
    const QHash<QString, bool> states = w2->ToolsMenuStates();
    for (const char* item : {"muMainToolsFilterRecords", "muMainToolsReprintAll", "muMainToolsKillThisFile",
                             "muMainToolsSetMagIndicators"})
        EXPECT_TRUE(states.value(QLatin1String(item))) << item;
}

}  // namespace
}  // namespace w2_tools_menu_test

namespace w2_screenshot_test {
namespace {

using namespace w2_handlers_test;

// For the eye (QL_SCREENSHOT_DIR): the W-2 window in the main window with a
// foreign employee, and the hint its state drop-down gives.
TEST_F(W2Handlers, ScreenshotOfTheWindow)
{
    const QString folder = qEnvironmentVariable("QL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QL_SCREENSHOT_DIR not set";
    Seed({{"TIN", QStringLiteral("123456789")}, {"FirstName", QStringLiteral("MARIA")},
          {"LastName", QStringLiteral("DE LA CRUZ-WOLFESCHLEGEL")}, {"Street", QStringLiteral("45 KING ST W")},
          {"Foreign", true}, {"City", QStringLiteral("TORONTO")}, {"ForeignState", QStringLiteral("ONTARIO")},
          {"ForeignPostalCode", QStringLiteral("M5V 2T6")}, {"CountryCode", QStringLiteral("CA")},
          {"Wages", 52000}, {"State1", QStringLiteral("NY")}, {"State1Wages", 52000}});
    main->resize(1200, 900);
    Show();
    shown->parentWidget()->move(0, 0);
    QApplication::processEvents();
    main->grab().save(folder + QStringLiteral("/w2-window.png"));
    QWidget* state = shown->Control(QStringLiteral("coState1"));
    PointerComes(state);
    QToolTip::showText(state->mapToGlobal(QPoint(4, 4)), state->toolTip(), state);
    QWidget* country = shown->Control(QStringLiteral("coCountryCode"));
    PointerComes(country);
    QTest::qWait(300);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(folder + QStringLiteral("/w2-screen.png"));
    std::cout << "state hint: " << state->toolTip().toStdString() << "\ncountry hint: "
              << country->toolTip().toStdString() << "\n";
}

}  // namespace
}  // namespace w2_screenshot_test
