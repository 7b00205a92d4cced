// Keys on the three windows inside the main window, as the operator types
// them: fast typing into a saved return, the menu keys against the focused
// edit, and F8 with automatic insert.
#include "common/AmountClicks.h"
#include "common/WholeCents.h"
#include "shell/Main.h"
#include "foundation/MainSettings.h"

#include "coreforms/CoreFormsFixture.h"
#include "framework/entry/TxPanel.h"
#include "platform/db/Query.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/DBControls.h"

#include <QAction>
#include <QClipboard>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include "foundation/StringTable.h"
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace coreforms_test;

// A window whose menu commands a test counts in place of running them.
template <class Window>
class Counted : public Window {
public:
    std::map<QString, int> runs;
    void Count(const QString& item)
    {
        this->BindMenu(item, [this, item] { ++runs[item]; });
    }
};

template <class Window>
TEntryWindow* CreateCounted()
{
    return new Counted<Window>;
}

struct KeyedForm {
    const Form& form;
    TEntryWindow* (*create)();
    std::map<QString, int>& (*runs)(TEntryWindow*);
    void (*count)(TEntryWindow*, const QString&);
};

template <class Window>
KeyedForm Keyed(const Form& form)
{
    return {form, CreateCounted<Window>,
            [](TEntryWindow* w) -> std::map<QString, int>& { return static_cast<Counted<Window>*>(w)->runs; },
            [](TEntryWindow* w, const QString& item) { static_cast<Counted<Window>*>(w)->Count(item); }};
}

std::vector<KeyedForm> KeyedForms()
{
    return {Keyed<TqlMISC>(Forms()[0]), Keyed<TqlINT>(Forms()[1]), Keyed<TqlDIVI>(Forms()[2])};
}

class Keys : public CoreFormsTest {
protected:
    void SetUp() override
    {
        CoreFormsTest::SetUp();
        autoInsert = Main::AutoInsert;
        Main::AutoInsert = true;
        main = std::make_unique<TqlMain>();
        main->show();
    }

    void TearDown() override
    {
        main.reset();
        Main::AutoInsert = autoInsert;
        CoreFormsTest::TearDown();
    }

    // The window active in the main window, over a returns table that holds
    // the given number of saved returns.
    TEntryWindow* Show(const Form& form, TEntryWindow* (*create)(), int saved = 1)
    {
        {
            db::Table returns(dm->ABSCYearDataBase, QLatin1String(form.prefix) + kClient);
            returns.Open();
            for (int i = 0; i < saved; ++i)
                AppendReturn(returns, {{"Id", "ACME01"}, {"TIN", "123456789"}, {"City", "CHICAGO"}, {"Zip", "60601"}});
        }
        TEntryWindow* window = create();
        main->ShowChild(window);
        main->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        QApplication::setActiveWindow(main.get());
        QApplication::processEvents();
        return window;
    }

    // New from the File menu, as the operator chooses it: the menu opens
    // while the table is browsing.
    static db::Table& NewFromTheMenu(TEntryWindow* window)
    {
        db::Table& returns = *window->DataSource->DataSet();
        window->RunMenu(QStringLiteral("muMainFile"));
        window->MenuAction(QStringLiteral("muMainFileNew"))->trigger();
        EXPECT_EQ(returns.State(), db::dsInsert);
        return returns;
    }

    // What a new return needs before it can be saved.
    static void FillRequired(db::Table& returns)
    {
        returns.FieldByName(QStringLiteral("TINType")).SetAsString(QStringLiteral("N/A"));
        for (const char* column : {"Name1", "Street", "City", "State", "Zip"})
            returns.FieldByName(QLatin1String(column)).SetAsString(QStringLiteral("IL"));
    }

    // Enters an amount box the given way, types the text and leaves by Tab.
    static void EnterAndType(ui::DBEdit* amount, const std::function<void()>& enter, const QString& text)
    {
        enter();
        ASSERT_EQ(QApplication::focusWidget(), amount);
        QTest::keyClicks(amount, text);
        QTest::keyClick(amount, Qt::Key_Tab);
    }

    static void Close(TEntryWindow* window)
    {
        if (db::Table* returns = window->DataSource->DataSet(); returns->State() != db::dsBrowse)
            returns->Cancel();
        delete window->parentWidget();
        QApplication::processEvents();
    }

    static QLineEdit* Edit(TEntryWindow* window, const char* name)
    {
        auto* edit = qobject_cast<QLineEdit*>(window->Control(QLatin1String(name)));
        EXPECT_NE(edit, nullptr) << name;
        edit->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), edit) << name;
        return edit;
    }

    // Every key in the queue at once, as a fast typist or a barcode reader
    // leaves them, then the queue worked off.
    static void PostKeys(QWidget* to, const std::vector<std::pair<int, QString>>& keys)
    {
        for (const auto& [key, text] : keys) {
            QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
            QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        }
        QApplication::processEvents();
    }

    static std::vector<std::pair<int, QString>> Typed(const QString& text)
    {
        std::vector<std::pair<int, QString>> keys;
        for (QChar c : text)
            keys.emplace_back(c.toUpper().unicode(), QString(c));
        return keys;
    }

    int Count(const Form& form, const QString& where = QString())
    {
        db::Query query(dm->ABSCYearDataBase);
        query.SetSQL(QStringLiteral("SELECT COUNT(*) FROM \"%1%2\"").arg(QLatin1String(form.prefix), kClient) +
                     (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
        query.Open();
        return int(query.Fields(0).AsInteger());
    }

    std::unique_ptr<TqlMain> main;
    bool autoInsert = true;
};

TEST_F(Keys, FastTypingIntoASavedReturnKeepsItsOrder)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, QString>> keys;
        db::DataSetState after;
    };
    auto withSave = Typed(QStringLiteral("V-2002"));
    withSave.emplace_back(Qt::Key_F8, QString());
    const Case cases[] = {
        {"typed", Typed(QStringLiteral("V-2002")), db::dsEdit},
        // The key that saves waits for the keys before it.
        {"typed and saved", withSave, db::dsBrowse},
    };
    for (const Form& form : Forms()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(form.name) + ", " + c.what);
            TEntryWindow* window = Show(form, form.create);
            db::Table& returns = *window->DataSource->DataSet();
            QLineEdit* account = Edit(window, "edAccount");
            ASSERT_EQ(returns.State(), db::dsBrowse);
            PostKeys(account, c.keys);
            EXPECT_EQ(account->text(), QStringLiteral("V-2002"));
            EXPECT_EQ(returns.State(), c.after);
            if (c.after == db::dsBrowse)
                EXPECT_EQ(Count(form, QStringLiteral("\"Account\" = 'V-2002'")), 1);
            Close(window);
            db::Table(dm->ABSCYearDataBase, QLatin1String(form.prefix) + kClient).EmptyTable();
        }
    }
}

TEST_F(Keys, MenuKeysWinOverTheFocusedEditAndOtherKeysStayWithIt)
{
    const QString runsVerify = QStringLiteral("muMainToolsVerify");
    const QString runsImport = QStringLiteral("muMainFileImportText");
    const QString runsEfile = QStringLiteral("muMainFileMagMedia");
    const QString runsExport = QStringLiteral("muMainFileExport");
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString command;  // empty: the edit's own key
    };
    const Case cases[] = {
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, runsVerify},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, runsImport},
        {"Ctrl+E", Qt::Key_E, Qt::ControlModifier, runsEfile},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, runsExport},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, QString()},
    };
    for (const KeyedForm& keyed : KeyedForms()) {
        SCOPED_TRACE(keyed.form.name);
        TEntryWindow* window = Show(keyed.form, keyed.create);
        for (const QString& item : {runsVerify, runsImport, runsEfile, runsExport})
            keyed.count(window, item);
        QLineEdit* city = Edit(window, "edCity");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            QGuiApplication::clipboard()->setText(QStringLiteral("PASTED"));
            city->selectAll();
            QTest::keyClick(city, c.key, c.modifiers);
            EXPECT_EQ(window->DataSource->State(), db::dsBrowse);
            EXPECT_EQ(city->text(), QStringLiteral("CHICAGO"));
            if (c.command.isEmpty()) {
                EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("CHICAGO"));
            } else {
                EXPECT_EQ(keyed.runs(window)[c.command], 1);
                EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("PASTED"));
            }
        }
        // Keys the menus do not have still edit: Ctrl+Backspace, Home and typing.
        city->setCursorPosition(city->text().size());
        QTest::keyClick(city, Qt::Key_Backspace, Qt::ControlModifier);
        EXPECT_EQ(city->text(), QString());
        EXPECT_EQ(window->DataSource->State(), db::dsEdit);
        QTest::keyClicks(city, QStringLiteral("ALTON"));
        QTest::keyClick(city, Qt::Key_Home);
        QTest::keyClicks(city, QStringLiteral("N "));
        EXPECT_EQ(city->text(), QStringLiteral("N ALTON"));
        // A menu key whose item is not offered now does nothing, in the edit neither.
        QTest::keyClick(city, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(keyed.runs(window)[runsVerify], 1);
        EXPECT_EQ(city->text(), QStringLiteral("N ALTON"));
        Close(window);
    }
}

TEST_F(Keys, F8WithAutomaticInsertSavesAndBeginsTheNextReturnOnce)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        TEntryWindow* window = Show(form, form.create);
        db::Table& returns = NewFromTheMenu(window);
        ASSERT_EQ(returns.State(), db::dsInsert);
        FillRequired(returns);
        QLineEdit* account = Edit(window, "edAccount");
        QTest::keyClicks(account, QStringLiteral("A1"));
        QTest::keyClick(account, Qt::Key_F8);
        EXPECT_EQ(Count(form), 2);
        EXPECT_EQ(Count(form, QStringLiteral("\"Account\" = 'A1'")), 1);
        EXPECT_EQ(returns.State(), db::dsInsert);
        EXPECT_EQ(QApplication::focusWidget(), window->Control(QStringLiteral("edTIN")));
        // Without automatic insert the same key saves and goes back to browsing.
        Main::AutoInsert = false;
        FillRequired(returns);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        EXPECT_EQ(Count(form), 3);
        EXPECT_EQ(returns.State(), db::dsBrowse);
        Main::AutoInsert = true;
        Close(window);
    }
}

TEST_F(Keys, AnAmountBoxEnteredByKeyboardTakesTheTypedAmountInPlaceOfTheShownOne)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        TEntryWindow* window = Show(form, form.create);
        db::Table& returns = NewFromTheMenu(window);
        ASSERT_EQ(returns.State(), db::dsInsert);
        QLineEdit* before = Edit(window, form.boxTabOrder[0].toLatin1().constData());
        auto* amount = dynamic_cast<ui::DBEdit*>(window->Control(form.boxTabOrder[1]));
        ASSERT_NE(amount, nullptr);
        db::Field& field = returns.FieldByName(amount->DataField());
        ASSERT_EQ(field.DataType(), db::FieldType::Currency);
        // A new return shows $0.00 in the box; Tab into it and type.
        EnterAndType(amount, [before] { QTest::keyClick(before, Qt::Key_Tab); }, QStringLiteral("1500"));
        EXPECT_EQ(field.AsCurrency(), Currency::FromDollars(1500));
        // Back into it with Shift+Tab and type over the amount it now holds.
        EnterAndType(
            amount, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier); },
            QStringLiteral("25.50"));
        EXPECT_EQ(field.AsCurrency(), Currency::FromCents(2550));
        Close(window);
    }
}

TEST_F(Keys, AnAmountBoxEnteredByAClickOnItsCaptionTakesTheTypedAmountInPlaceOfTheShownOne)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        TEntryWindow* window = Show(form, form.create);
        db::Table& returns = NewFromTheMenu(window);
        ASSERT_EQ(returns.State(), db::dsInsert);
        auto* amount = dynamic_cast<ui::DBEdit*>(window->Control(form.boxTabOrder[1]));
        ASSERT_NE(amount, nullptr);
        auto* box = qobject_cast<TTaxPanel*>(amount->parentWidget());
        ASSERT_NE(box, nullptr);
        db::Field& field = returns.FieldByName(amount->DataField());
        // A new return shows $0.00 in the box; click its caption and type.
        const auto clickCaption = [box] { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4)); };
        EnterAndType(amount, clickCaption, QStringLiteral("1500.00"));
        EXPECT_EQ(field.AsCurrency(), Currency::FromDollars(1500));
        // Once more on the amount it now holds.
        EnterAndType(amount, clickCaption, QStringLiteral("25.50"));
        EXPECT_EQ(field.AsCurrency(), Currency::FromCents(2550));
        Close(window);
    }
}

// A click into the box itself: $0.00 is selected, so that the amounts typed
// (as fast as a scanner types them) replace it; any other amount keeps the
// cursor where the click put it.
TEST_F(Keys, AClickIntoAnAmountBoxSelectsAZeroAmountAndLeavesTheCursorInAnyOther)
{
    // Each key to whatever holds the focus when it comes, with no pause between.
    const auto scan = [](const QString& keys) {
        for (const QChar c : keys)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    };
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        TEntryWindow* window = Show(form, form.create);
        db::Table& returns = NewFromTheMenu(window);
        ASSERT_EQ(returns.State(), db::dsInsert);
        auto* amount = dynamic_cast<ui::DBEdit*>(window->Control(form.boxTabOrder[1]));
        auto* next = dynamic_cast<ui::DBEdit*>(window->Control(form.boxTabOrder[2]));
        ASSERT_NE(amount, nullptr);
        ASSERT_NE(next, nullptr);
        db::Field& field = returns.FieldByName(amount->DataField());
        db::Field& nextField = returns.FieldByName(next->DataField());
        ASSERT_EQ(field.DataType(), db::FieldType::Currency);
        ASSERT_EQ(nextField.DataType(), db::FieldType::Currency);
        ASSERT_EQ(amount->text(), QStringLiteral("$0.00"));

        // Into the middle of $0.00, then a line of two amounts.
        QTest::mouseClick(amount, Qt::LeftButton, {}, amount->rect().center());
        ASSERT_EQ(QApplication::focusWidget(), amount);
        EXPECT_EQ(amount->selectedText(), QStringLiteral("0.00"));
        {
            ui::ScriptedPrompter prompter;
            scan(QStringLiteral("8000\t1500\t"));
            EXPECT_TRUE(prompter.unexpected.empty());
        }
        EXPECT_EQ(field.AsCurrency(), Currency::FromDollars(8000));
        EXPECT_EQ(nextField.AsCurrency(), Currency::FromDollars(1500));

        // Into the amounts they now hold: the cursor goes where the click was.
        QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(2, amount->rect().center().y()));
        ASSERT_EQ(QApplication::focusWidget(), amount);
        EXPECT_FALSE(amount->hasSelectedText());
        EXPECT_EQ(amount->cursorPosition(), 0);
        scan(QStringLiteral("1\t"));
        EXPECT_EQ(field.AsCurrency(), Currency::FromDollars(18000));
        QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
        ASSERT_EQ(QApplication::focusWidget(), next);
        EXPECT_FALSE(next->hasSelectedText());
        Close(window);
    }
}

// However the box is reached, the second click and the double click too.
TEST_F(Keys, EveryWayIntoAZeroAmountBoxReplacesItAndClicksIntoAnAmountKeepTheCursor)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        TEntryWindow* window = Show(form, form.create);
        db::Table& returns = *window->DataSource->DataSet();
        QLineEdit* before = Edit(window, form.boxTabOrder[0].toLatin1().constData());
        auto* amount = dynamic_cast<ui::DBEdit*>(window->Control(form.boxTabOrder[1]));
        ASSERT_NE(amount, nullptr);
        auto* box = qobject_cast<TTaxPanel*>(amount->parentWidget());
        ASSERT_NE(box, nullptr);
        db::Field& field = returns.FieldByName(amount->DataField());
        testsupport::ExpectEveryWayIntoAnAmountBox(
            [window, before]() -> QWidget* {
                NewFromTheMenu(window);
                return before;
            },
            amount, box, field, [&returns] { returns.Cancel(); });
        Close(window);
    }
}

TEST_F(Keys, AnAmountTheBoxRefusesKeepsTheFocusThereToBeTypedAgain)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        TEntryWindow* window = Show(form, form.create);
        db::Table& returns = NewFromTheMenu(window);
        ASSERT_EQ(returns.State(), db::dsInsert);
        QLineEdit* before = Edit(window, form.boxTabOrder[0].toLatin1().constData());
        auto* amount = dynamic_cast<ui::DBEdit*>(window->Control(form.boxTabOrder[1]));
        ASSERT_NE(amount, nullptr);
        db::Field& field = returns.FieldByName(amount->DataField());
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), amount);
        {
            ui::ScriptedPrompter prompter;
            prompter.Answer(ui::Ok, QStringLiteral("is not a valid floating point value"));
            QTest::keyClicks(amount, QStringLiteral("15.00.00"));
            QTest::keyClick(amount, Qt::Key_Tab);
            EXPECT_TRUE(prompter.AllAnswered());
            EXPECT_TRUE(prompter.unexpected.empty());
        }
        // Still in the box, the refused text selected: typing replaces it.
        ASSERT_EQ(QApplication::focusWidget(), amount);
        EXPECT_EQ(amount->selectedText(), amount->text());
        QTest::keyClicks(amount, QStringLiteral("1500"));
        QTest::keyClick(amount, Qt::Key_Tab);
        EXPECT_EQ(field.AsCurrency(), Currency::FromDollars(1500));
        EXPECT_NE(QApplication::focusWidget(), amount);
        Close(window);
    }
}

// A money box takes two decimals, as a mask would: a third one, typed or
// pasted, is not taken, so that the amount stored is the one the box shows,
// Copy B prints and the filing record holds.
TEST_F(Keys, AThirdDecimalIsNotTakenTypedOrPasted)
{
    const struct Way {
        const char* what;
        const char* holding;  // the amount the box holds first
        bool paste;           // the text comes from the clipboard over the selected amount
        bool atTheEnd;        // a click after the last digit, as a click puts the cursor there
        const char* text;
        const char* edited;  // what the box shows while the focus is in it
        const char* shown;   // and afterwards
        const char* cents;
    } ways[] = {
        {"typed", "0", false, false, "12.345", "12.34", "$12.34", "12.34"},
        {"typed, a fourth decimal too", "0", false, false, "0.0049", "0.00", "$0.00", "0.00"},
        {"typed after the cents", "1500", false, true, "3", "1500.00", "$1,500.00", "1500.00"},
        {"a negative one typed", "0", false, false, "-7.999", "-7.99", "($7.99)", "-7.99"},
        {"pasted", "0", true, false, "99.999", "0.00", "$0.00", "0.00"},
        {"pasted over an amount", "250", true, false, "12.3456", "250.00", "$250.00", "250.00"},
        {"pasted with two decimals", "0", true, false, "99.99", "99.99", "$99.99", "99.99"},
    };
    const Form& form = Forms()[0];
    TEntryWindow* window = Show(form, form.create);
    auto* amount = dynamic_cast<ui::DBEdit*>(window->Control(form.boxTabOrder[1]));
    ASSERT_NE(amount, nullptr);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        db::Table& returns = NewFromTheMenu(window);
        FillRequired(returns);
        db::Field& field = returns.FieldByName(amount->DataField());
        field.SetAsCurrency(*Currency::Parse(QLatin1String(way.holding)));
        QLineEdit* before = Edit(window, form.boxTabOrder[0].toLatin1().constData());
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), amount);
        if (way.paste) {
            QApplication::clipboard()->setText(QLatin1String(way.text));
            amount->selectAll();
            // Shift+Insert: Ctrl+V is the window's Verify.
            QTest::keyClick(amount, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            if (way.atTheEnd)
                QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(amount->rect().right() - 2, amount->rect().center().y()));
            testsupport::Scan(QLatin1String(way.text));
        }
        EXPECT_EQ(amount->text(), QLatin1String(way.edited));
        QTest::keyClick(amount, Qt::Key_F8);
        ASSERT_NE(QApplication::focusWidget(), amount);
        returns.Cancel();
        returns.Last();
        EXPECT_EQ(amount->text(), QLatin1String(way.shown));
        testsupport::ExpectStoredPrintedAndFiledAs(*window, field, way.cents);
    }
    Close(window);
}

// F8 on a 1099-DIV return whose qualified dividends exceed the ordinary ones:
// the described limit is asked about at its box and nothing is saved.
TEST_F(Keys, F8OnADividendReturnOverItsLimitAsksAtTheBoxAndSavesNothing)
{
    const Form& form = Forms()[2];
    TEntryWindow* window = Show(form, form.create);
    db::Table& returns = NewFromTheMenu(window);
    ASSERT_EQ(returns.State(), db::dsInsert);
    FillRequired(returns);
    returns.FieldByName(QStringLiteral("Ordinary")).SetAsString(QStringLiteral("100.00"));
    returns.FieldByName(QStringLiteral("QualifiedDividends")).SetAsString(QStringLiteral("100.01"));
    {
        ui::ScriptedPrompter prompter;
        prompter.Answer(ui::Ok, StringTable::Load(1062));
        QTest::keyClick(Edit(window, "edAccount"), Qt::Key_F8);
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_TRUE(prompter.unexpected.empty());
    }
    EXPECT_EQ(returns.State(), db::dsInsert);
    EXPECT_EQ(Count(form), 1);
    EXPECT_EQ(QApplication::focusWidget(), window->Control(QStringLiteral("edQualifiedDividends")));
    Close(window);
}

}  // namespace
