// The 1099-S window through the real data module: the closing date a new
// return starts with, the checks of a post in their order, the additional
// transferor's return and its button, the menus and Locate.
#include "entry/EntryFixture.h"
#include "forms/property/FmS.h"
#include "forms/property/SForms.h"
#include "platform/rtl/Text.h"

#include "controls/Drawing.h"
#include "framework/entry/TxPanel.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/SearchDialog.h"
#include "shell/Main.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace swindow_test {
namespace {

using entry_test::kClient;
using Values = std::vector<std::pair<const char*, QVariant>>;

// The reason the button gives, the first failing condition first.
TEST(SAdditionalTransferor, RefusesOutsideBrowseOnAnEmptyTableAndOnAVoidReturn)
{
    // Each case gives the three inputs of AdditionalTransferorRefusal and the reason expected
    // back, and an empty reason means the button may go ahead. The first row fails all three
    // conditions yet gets the browse message, so browse mode is checked before the count and the
    // void flag.
    const struct {
        bool browsing;
        int returns;
        bool isVoid;
        const char* reason;
    } cases[] = {
        {false, 0, true, "You must be in \"Browse\" mode!"},
        {false, 3, false, "You must be in \"Browse\" mode!"},
        {true, 0, false, "There are no 1099-S returns recorded."},
        {true, 2, true, "The selected 1099-S has been marked VOID!"},
        {true, 1, false, ""},
    };
    // The streamed inputs identify the failing row in the test output, since the cases carry no
    // names.
    for (const auto& c : cases)
        EXPECT_EQ(PropertyForms::AdditionalTransferorRefusal(c.browsing, c.returns, c.isVoid), S(c.reason))
            << c.browsing << ' ' << c.returns << ' ' << c.isVoid;
}

// Every test here needs the T00S table, so it is ensured in SetUp before any window is built on
// it.
class SWindowTest : public entry_test::EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        // Both calls, with an empty client and with kClient, must succeed; an ASSERT in SetUp
        // stops the test before its body runs.
        ASSERT_TRUE(dm->EnsureFormTable(S("T00S"), QString()));
        ASSERT_TRUE(dm->EnsureFormTable(S("T00S"), kClient));
    }

    TqlS& OpenS()
    {
        // Resetting first destroys the old window before the new one is constructed, so two S
        // windows never exist at once and the new one starts from the table as saved.
        window.reset();
        window = std::make_unique<TqlS>();
        return Win();
    }

    // The base fixture holds window under another type; the static cast is valid only after OpenS
    // has made a TqlS, so Win must not be called before OpenS.
    TqlS& Win() { return static_cast<TqlS&>(*window); }

    // Both read the current record of Returns: the row under the cursor, or the one being
    // inserted.
    QString Text(const char* column) { return Returns().FieldByName(QLatin1String(column)).AsString(); }
    QDate Date(const char* column) { return Returns().FieldByName(QLatin1String(column)).AsDate(); }

    // A return that passes every check, with the values given.
    void AddSale(const Values& values)
    {
        // The appended pairs come after GoodReturn's and the caller's after those. Later pairs for
        // a column win: the call passing Closing 2014-07-04 gets that date back, not 2014-03-15.
        Values all = entry_test::GoodReturn();
        all.emplace_back("Closing", QDate(2014, 3, 15));
        // 25000000 cents is 250,000.00.
        all.emplace_back("Gross", QVariant::fromValue(Currency::FromCents(25000000)));
        all.insert(all.end(), values.begin(), values.end());
        AddReturn(all);
    }

    QAbstractButton* NewTransferor()
    {
        // The button is looked up by name on each call. qobject_cast gives nullptr if the control
        // is missing or is not a button, which the locked-table test asserts against.
        return qobject_cast<QAbstractButton*>(Win().Control(S("sbNewTransferor")));
    }
};

// The first new return of the window closes on the first day of the tax
// year; every later one on the day of the return saved last, which is also
// what a window opened on a table with returns starts from.
TEST_F(SWindowTest, ANewReturnClosesOnTheLastClosingDate)
{
    OpenS();
    EXPECT_EQ(Win().windowTitle(), S("1099-S - ") + kClient);
    Returns().Insert();
    // On an empty table there is no saved return to copy, so the default date applies.
    EXPECT_EQ(Date("Closing"), QDate(2014, 1, 1));
    EXPECT_EQ(Text("Id"), kClient);
    EXPECT_EQ(Text("TINType"), S("SSN"));
    // A new return starts with every flag false and both amounts zero.
    for (const char* flag : {"Receive", "Void", "Printed", "CorrectedG", "Foreign"})
        EXPECT_FALSE(Returns().FieldByName(QLatin1String(flag)).AsBoolean()) << flag;
    for (const char* amount : {"Gross", "Tax"})
        EXPECT_TRUE(Returns().FieldByName(QLatin1String(amount)).AsCurrency().IsZero()) << amount;
    EXPECT_EQ(Text("Description1"), QString());
    // Cancelling leaves the table empty, so the sale added next is the only and last saved return.
    Returns().Cancel();

    // The next insert takes the TIN type as well as the date from this return, EIN rather than the
    // default SSN.
    AddSale({{"Closing", QDate(2014, 7, 4)}, {"TINType", S("EIN")}, {"TIN", S("361234567")}});
    Returns().Insert();
    EXPECT_EQ(Date("Closing"), QDate(2014, 7, 4));
    EXPECT_EQ(Text("TINType"), S("EIN"));
    Returns().Cancel();

    // A fresh window has no return of its own saved yet, so this shows the date is read from the
    // table itself.
    OpenS();
    Returns().Insert();
    EXPECT_EQ(Date("Closing"), QDate(2014, 7, 4)) << "taken from the last return when the window opens";
    Returns().Cancel();
}

TEST_F(SWindowTest, APostIsCheckedInOrder)
{
    OpenS();
    Returns().Insert();
    // Clearing Closing makes the date the first check to fail, even though GoodReturn is not used
    // here.
    Set({{"Closing", QVariant()}});
    struct Step {
        const char* column;
        QVariant value;
        const char* message;
    };
    // Each refusal names the first thing wrong; mending it brings up the next.
    const Step steps[] = {
        {"Closing", QDate(2014, 6, 1), "Date of closing required"},
        {"TIN", S("123456789"), "If the taxpayer id is not available, select a TIN Type of N/A."},
        {"Name1", S("JOHN SMITH"), "Field \"Name Line 1\" requires input"},
        {"Street", S("1 MAIN ST"), "Field \"Street Address\" requires input"},
        {"State", S("IL"), "Field \"State\" requires input"},
    };
    // For each step the post must fail with exactly that message and stay in insert state; filling
    // in the one column then exposes the next check, so the array order is the order of the
    // checks.
    for (const Step& step : steps) {
        // The answer is queued before the post that shows the message; AllAnswered at the end
        // confirms every queued message actually appeared.
        prompter.Answer(ui::Ok, QLatin1String(step.message));
        EXPECT_FALSE(TryPost()) << step.message;
        // A refused post keeps the record in insert, so the values set in earlier steps carry into
        // the next attempt.
        EXPECT_EQ(Returns().State(), db::dsInsert);
        Set({{step.column, step.value}});
    }
    EXPECT_TRUE(TryPost());
    EXPECT_TRUE(prompter.AllAnswered());

    // A zero date is no date; a correction needs its kind first, then its date.
    SetClientFlag("CorrectedReturns", true);
    OpenS();
    Returns().Insert();
    // ZeroDate is set instead of a null to show a zero date also fails the date check. The TIN is
    // filled so only the correction kind and the date remain wrong.
    Set({{"Closing", rtl::ZeroDate()}, {"TIN", S("987654321")}});
    prompter.Answer(ui::Ok, S("You must specify either a type \"G\" or type \"C\" correction"));
    EXPECT_FALSE(TryPost());
    // Choosing a G correction satisfies the kind check, and the date check fires next.
    Set({{"CorrectedG", true}});
    prompter.Answer(ui::Ok, S("Date of closing required"));
    EXPECT_FALSE(TryPost());
    Set({{"Closing", QDate(2014, 2, 2)}});
    EXPECT_TRUE(TryPost());
    EXPECT_TRUE(prompter.AllAnswered());
}

// The button starts the next transferor of the transaction on screen: its
// closing date, property and account come along, nothing of the first
// transferor. Saving it stays on it; the next New starts an ordinary return.
TEST_F(SWindowTest, AnAdditionalTransferorTakesTheTransactionAndSavesAlone)
{
    OpenS();
    AddSale({{"Closing", QDate(2014, 9, 30)}, {"Description1", S("12 OAK LANE")}, {"Description2", S("LOT 4")},
             {"Description3", S("BLOCK 7")}, {"Description4", S("SPRINGFIELD IL")}, {"Account", S("ESC-77")},
             {"Receive", true}, {"Tax", QVariant::fromValue(Currency::FromCents(12000))}});
    AddSale({{"Name1", S("OTHER SALE")}, {"Closing", QDate(2014, 5, 5)}, {"Description1", S("9 ELM")}});
    Returns().First();
    // Guards that First landed on the sale whose fields the button should copy.
    ASSERT_EQ(Text("Account"), S("ESC-77"));
    ASSERT_TRUE(NewTransferor()->isEnabled());

    // The click starts an insert, checked on the next line.
    NewTransferor()->click();
    ASSERT_EQ(Returns().State(), db::dsInsert);
    EXPECT_TRUE(Win().IsAdditionalTransferor());
    EXPECT_FALSE(NewTransferor()->isEnabled()) << "only in browse state";
    EXPECT_EQ(Date("Closing"), QDate(2014, 9, 30)) << "not the last one saved";
    const QStringList carried = {"Description1", "Description2", "Description3", "Description4", "Account"};
    QStringList values;
    for (const QString& column : carried)
        values << Returns().FieldByName(column).AsString();
    EXPECT_EQ(values, QStringList({"12 OAK LANE", "LOT 4", "BLOCK 7", "SPRINGFIELD IL", "ESC-77"}));
    // The transferor's own identity is left empty for the new payee.
    for (const char* column : {"TIN", "Name1", "Street"})
        EXPECT_EQ(Text(column), QString()) << column;
    EXPECT_FALSE(Returns().FieldByName(S("Receive")).AsBoolean());
    EXPECT_TRUE(Returns().FieldByName(S("Gross")).AsCurrency().IsZero());
    EXPECT_TRUE(Returns().FieldByName(S("Tax")).AsCurrency().IsZero());

    Set({{"TIN", S("222334444")}, {"Name1", S("MARY SMITH")}, {"Street", S("1 MAIN ST")}, {"State", S("IL")}});
    // With AutoInsert on, an ordinary save starts another return. Without it, the browse state
    // after this save would prove nothing.
    ASSERT_TRUE(Main::AutoInsert);
    Win().muMainFileSaveChangesClick();
    EXPECT_EQ(Returns().State(), db::dsBrowse) << "no further return is started";
    EXPECT_EQ(Text("Name1"), S("MARY SMITH"));
    // Three records: the two sales and the additional transferor.
    EXPECT_EQ(Returns().RecordCount(), 3);

    Win().muMainFileNewClick();
    EXPECT_FALSE(Win().IsAdditionalTransferor());
    // The additional transferor was saved last with 2014-09-30, so the ordinary default now gives
    // that date.
    EXPECT_EQ(Date("Closing"), QDate(2014, 9, 30)) << "the last one saved";
    EXPECT_EQ(Text("Description1"), QString());
    EXPECT_EQ(Text("Account"), QString());
    Set(entry_test::GoodReturn(S("555667777")));
    Win().muMainFileSaveChangesClick();
    EXPECT_EQ(Returns().State(), db::dsInsert) << "an ordinary return saved starts the next";
    // Cancelling drops the return started by the auto insert, leaving four saved.
    Returns().Cancel();
    EXPECT_EQ(Returns().RecordCount(), 4);
}

TEST_F(SWindowTest, TheButtonRefusesAndHidesOnALockedTable)
{
    OpenS();
    ASSERT_NE(NewTransferor(), nullptr);
    prompter.Answer(ui::Ok, S("There are no 1099-S returns recorded."));
    Win().sbNewTransferorClick();
    EXPECT_EQ(prompter.shown.back().caption, S("Unable to add an additional transferor..."));
    // A single void return now makes the void check the one that fails.
    AddSale({{"Void", true}});
    prompter.Answer(ui::Ok, S("The selected 1099-S has been marked VOID!"));
    Win().sbNewTransferorClick();
    // Edit leaves browse; the browse message wins over the void record still under the cursor.
    Returns().Edit();
    prompter.Answer(ui::Ok, S("You must be in \"Browse\" mode!"));
    Win().sbNewTransferorClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Returns().State(), db::dsEdit) << "a refusal changes nothing";
    Returns().Cancel();
    EXPECT_EQ(Returns().RecordCount(), 1);

    EXPECT_FALSE(NewTransferor()->isHidden());
    // Locking both hides and disables the button; unlocking restores both.
    SetFormLocked(true);
    EXPECT_TRUE(NewTransferor()->isHidden());
    EXPECT_FALSE(NewTransferor()->isEnabled());
    SetFormLocked(false);
    EXPECT_FALSE(NewTransferor()->isHidden());
    EXPECT_TRUE(NewTransferor()->isEnabled());
}

// The window names the payee of a return a transferor: the warning about
// its taxpayer id and the question before a delete.
TEST_F(SWindowTest, TheQuestionsNameTheTransferor)
{
    OpenS();
    AddSale({});
    // The window is shown, activated and its events processed so setFocus actually moves the
    // focus.
    Win().show();
    QApplication::setActiveWindow(&Win());
    QApplication::processEvents();
    Win().Control(S("edTIN"))->setFocus();
    // The warning is queued before Edit, so it is entering edit with the focus on the TIN field
    // that asks it.
    prompter.Answer(ui::Ok, S("You are requesting to change this transferor's taxpayer id number!"));
    Returns().Edit();
    Returns().Cancel();
    // Answering No keeps the return, as the count of one shows.
    prompter.Answer(ui::No, S("Okay to delete\r\nthis transferor?"));
    Win().RunMenu(S("muMainFileDelete"));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Returns().RecordCount(), 1);
}

// Box 4: a click on its second caption line checks nothing but gives the
// check box the focus, and the box is button-face while the check box has it.
TEST_F(SWindowTest, BoxFourTakesTheFocusFromItsCaption)
{
    OpenS();
    AddSale({});
    Win().show();
    QApplication::setActiveWindow(&Win());
    QApplication::processEvents();
    // Panel returns nullptr for an unknown name, hence the assert before use.
    TTaxPanel* box = Win().Panel(S("pnBox4"));
    ASSERT_NE(box, nullptr);
    Win().Control(S("edTIN"))->setFocus();
    // With the focus elsewhere the box has its normal colour, so the change after the click is
    // observable.
    EXPECT_NE(box->Color(), Drawing::BtnFace());
    // The point (40, 24) lies inside the box on its caption, away from the check box itself.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(40, 24));
    EXPECT_EQ(QApplication::focusWidget(), Win().Control(S("chReceive")));
    EXPECT_EQ(box->Color(), Drawing::BtnFace());
    // The click moved the focus without toggling the value.
    EXPECT_FALSE(Returns().FieldByName(S("Receive")).AsBoolean());
    Win().Control(S("edTIN"))->setFocus();
    EXPECT_NE(box->Color(), Drawing::BtnFace());
}

using entry_test::MenuCaptions;

TEST_F(SWindowTest, TheMenusLocateAndTheClosingDatesLimit)
{
    OpenS();
    EXPECT_EQ(MenuCaptions(Win(), "muMainOrderBy"),
              QStringList({"Account", "Apartment", "Name Control", "Natural Order", "Taxpayer ID", "Transferor Name",
                           "Zip Code"}));
    // Accelerator texts are part of the captions compared.
    EXPECT_EQ(MenuCaptions(Win(), "muMainFileImport"),
              QStringList({"ASCII Text File... Ctrl+A", "Roll Forward Prior Year...", "Another Client's Returns...",
                           "IRSTAX File... Ctrl+I"}));
    EXPECT_FALSE(MenuCaptions(Win(), "muMainFile").contains(S("CFSP Exception Report")));
    EXPECT_TRUE(MenuCaptions(Win(), "muMainTools").contains(S("Verify... Ctrl+V")));
    auto* date = dynamic_cast<ui::DBDateEdit*>(Win().Control(S("edClosing")));
    ASSERT_NE(date, nullptr);
    // The latest closing date the editor accepts.
    EXPECT_EQ(date->Maximum(), QDate(2015, 12, 31));

    // Saved in natural order CHARLIE then ALPHA, so ALPHA coming first proves the index switch
    // took effect.
    AddSale({{"Name1", S("CHARLIE")}, {"Account", S("E-1")}});
    AddSale({{"Name1", S("ALPHA")}, {"Account", S("E-2")}});
    Win().MenuAction(S("muMainOrderByTransferorName"))->trigger();
    EXPECT_EQ(Returns().IndexName(), S("IX_NAME1"));
    Returns().First();
    EXPECT_EQ(Text("Name1"), S("ALPHA"));

    QStringList titles;
    std::vector<int> widths;
    // The handler runs when the Locate dialog opens. It records the grid's columns, searches for
    // "CHAR" and accepts, which moves the cursor to CHARLIE, as checked after the dialog.
    runner.Then(S("LocateDialog"), [&](QDialog* d) {
        auto* dialog = static_cast<ui::SearchDialog*>(d);
        for (const ui::GridColumn& column : dialog->Columns()) {
            titles << column.title;
            widths.push_back(column.width);
        }
        dialog->Search(S("CHAR"));
        return int(QDialog::Accepted);
    });
    Win().muMainFileLocateClick();
    // AllRun confirms the dialog actually opened and the handler ran.
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(titles, QStringList({"Transferor's Name", "Taxpayer ID", "ID #", "Account", "Zip", "Ext", "Void",
                                   "Efile", "1096", "Printed"}));
    ASSERT_EQ(widths.size(), 10u);
    // Index 3 is the Account column.
    EXPECT_EQ(widths[3], 20) << "the escrow number's column is wider than the 1099-C's";
    EXPECT_EQ(Text("Name1"), S("CHARLIE"));
}

TEST_F(SWindowTest, PictureOfTheWindow)
{
    // For the eye: the window with one return, as the operator sees it.
    OpenS();
    AddSale({{"Name1", S("JOHN Q PUBLIC")}, {"Street", S("12 MAIN STREET")}, {"City", S("SPRINGFIELD")},
             {"Account", S("ESC-77")}, {"Receive", true}, {"Tax", QVariant::fromValue(Currency::FromCents(35025))},
             {"Description1", S("12 OAK LANE")}, {"Description2", S("LOT 4 BLOCK 7")},
             {"Description4", S("SPRINGFIELD IL 62701")}});
    Win().show();
    QApplication::setActiveWindow(&Win());
    QApplication::processEvents();
    const QString path = QDir::temp().filePath(S("property-1099-S.png"));
    // Only the save is checked; the picture itself is left for a person to look at.
    EXPECT_TRUE(Win().grab().save(path)) << path.toStdString();
}

}  // namespace
}  // namespace swindow_test
