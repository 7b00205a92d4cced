// The 1099-B window through the real data module: its description against
// its table, its own rules (the Form 8949 lines, the pairs of boxes of which
// one is ticked, the type of a large loss), the defaults and checks of a
// return, its totals, and its files: the IRSTAX file it writes and reads
// back, its text import, its roll forward and its backup.
#include "imports/IrstaxImportFixture.h"
#include "platform/rtl/Text.h"

#include "common/TestSupport.h"
#include "efile/SelDrive.h"
#include "foundation/B_f.h"
#include "foundation/qlProg.h"
#include "forms/property/BFiles.h"
#include "forms/property/BRecordRules.h"
#include "forms/property/FmB.h"
#include "forms/property/PropertyForms.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"
#include "framework/importexport/uASCImportDialog.h"
#include "framework/importexport/uTwoPass.h"
#include "framework/importexport/uExportOptions.h"
#include "framework/entry/ReturnsTotals.h"
#include "framework/entry/ReturnsVerify.h"
#include "platform/db/Sql.h"
#include "platform/ui/DBControls.h"
#include "controls/Drawing.h"
#include "framework/entry/TxPanel.h"
#include "platform/ui/SearchDialog.h"
#include "foundation/MainSettings.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QScopeGuard>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

namespace bwindow_test {

namespace {

using Values = std::vector<std::pair<const char*, QVariant>>;

// Table name prefix; SetUp, AddReturn and EmptyTable all use kPrefix followed by the client id as
// the name of the table under test.
constexpr const char* kPrefix = "T00B";

}  // namespace

// ---- the rules alone -------------------------------------------------------------------------

TEST(BRecordRules, Form8949LinesFollowTheCheckBox)
{
    // Each check-box value is paired with the three Form 8949 lines expected for it. Only the
    // exact uppercase letters A, B, D, E and X produce lines. The empty string, "C" and lowercase
    // "a" all give three empty strings, so the match is exact and case-sensitive.
    const std::vector<std::pair<const char*, std::array<const char*, 3>>> cases = {
        {"A", {"A", "SHORT-TERM", "REPORTED TO IRS"}},
        {"B", {"B", "SHORT-TERM", "NOT REPORTED TO IRS"}},
        {"D", {"D", "LONG-TERM", "REPORTED TO IRS"}},
        {"E", {"E", "LONG-TERM", "NOT REPORTED TO IRS"}},
        {"X", {"X", "CANNOT DETERMINE", "THE BOX TO CHECK"}},
        {"", {"", "", ""}},
        {"C", {"", "", ""}},
        {"a", {"", "", ""}},
    };
    for (const auto& [box, lines] : cases) {
        SCOPED_TRACE(box);
        const std::array<QString, 3> got = BRecordRules::Form8949Lines(S(box));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(got[size_t(i)], S(lines[size_t(i)]));
    }
}

// The boundary lies just below -9,999,999.99. -9999999.991 already drops to 8 points, while
// -9999999.99 keeps 10. Zero and the large positive 99999999.99 also keep 10, so a positive amount
// is never shrunk, however large.
TEST(BRecordRules, OnlyALossBeyondNineMillionIsShownSmaller)
{
    const std::vector<std::pair<const char*, int>> cases = {
        {"-12345678.00", 8}, {"-9999999.991", 8}, {"-9999999.99", 10}, {"0", 10}, {"99999999.99", 10}};
    for (const auto& [amount, points] : cases)
        EXPECT_EQ(BRecordRules::AmountPoints(*Currency::Parse(S(amount))), points) << amount;
}

// ---- the window --------------------------------------------------------------------------------

class BWindowTest : public irstaximport_test::IrstaxImportTest {
protected:
    // The client's form table is made sure to exist before the window is built, because the window
    // opens that table. reset() replaces any window left over from an earlier test.
    void SetUp() override
    {
        IrstaxImportTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(kPrefix), kClient));
        window.reset(new TqlB);
    }

    // The two import dialogs are deleted here, ahead of the base class's TearDown. Deleting a null
    // pointer is harmless when a test never opened them.
    void TearDown() override
    {
        delete fmASCImportDialog;
        delete fmTwoPass;
        IrstaxImportTest::TearDown();
    }

    // This is the window's own table. Values set through it go through the window's events and
    // checks, whereas AddReturn writes past them.
    db::Table& Returns() { return window->txForm(); }

    // Pairs are applied in order, so a later pair for the same column overwrites an earlier one.
    // Each test relies on this when it calls Set(Good()) and then Set(changes).
    void Set(const Values& values)
    {
        for (const auto& [name, value] : values)
            Returns().FieldByName(QLatin1String(name)).SetValue(value);
    }

    // A refused post surfaces as rtl::EAbort and is turned into false. The table keeps its state
    // (insert or edit), so the caller can still Cancel it. Any other exception passes through.
    bool TryPost()
    {
        try {
            Returns().Post();
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    // Good() returns a return that passes every check before a post, as the "a good return" case
    // shows by posting unchanged. The tin parameter lets two returns differ, for example 123456789
    // and 987654321.
    static Values Good(const char* tin = "123456789")
    {
        return {{"TINType", S("SSN")}, {"TIN", S(tin)},           {"Name1", S("JOHN SMITH")},
                {"Street", S("1 MAIN ST")}, {"City", S("CHICAGO")}, {"State", S("IL")},
                {"Zip", S("60601")}};
    }

    // A return written straight into the table: a new return's marks and zeros unless given.
    void AddReturn(const Values& values)
    {
        // A separate Table on the same database is used, so the window's defaults and checks never
        // run. The window's table sees the new row only after Refresh, which is why the tests call
        // Refresh and First after AddReturn.
        db::Table returns(dm->ABSCYearDataBase, QLatin1String(kPrefix) + kClient);
        returns.Open();
        returns.Append();
        // Every currency column is zeroed and every boolean cleared first. This way no box is left
        // null, matching what a newly inserted return holds.
        for (int i = 0; i < returns.FieldCount(); ++i)
            if (returns.Fields(i).DataType() == db::FieldType::Currency)
                returns.Fields(i).SetAsCurrency(Currency());
            else if (returns.Fields(i).DataType() == db::FieldType::Boolean)
                returns.Fields(i).SetAsBoolean(false);
        // The defaults go first in the list, so values passed by the caller are applied after them
        // and win. Seed's Summary false and the filing test's TINType EIN rely on this.
        Values all = {{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")}};
        all.insert(all.end(), values.begin(), values.end());
        for (const auto& [name, value] : all)
            returns.FieldByName(QLatin1String(name)).SetValue(value);
        returns.Post();
    }

    void EmptyTable()
    {
        // The rows are removed with plain SQL. Refreshing the window's table makes it drop the
        // rows it was still showing.
        dm->ABSCYearDataBase.ExecSQL(S("DELETE FROM ") + db::Quote(QLatin1String(kPrefix) + kClient));
        Returns().Refresh();
    }
};

TEST_F(BWindowTest, EveryColumnTheDescriptionNamesIsInTheTable)
{
    // Every column named anywhere in the description must exist in the real table. That covers
    // bound controls, e-file, IRSTAX import with amounts, text import, roll forward amounts,
    // export and print-and-mail.
    const entry::FormDesc& desc = PropertyForms::BDesc();
    db::Table& returns = Returns();
    QStringList named = entry::BoundColumns(desc);
    named << entry::NamedColumns(*desc.efile);
    named << IrstaxImport::NamedColumns(IrstaxImport::WithAmounts(*desc.irstaxImport, *desc.efile));
    named << TextImport::NamedColumns(*desc.textImport);
    named << desc.rollForward->amounts << desc.returnFiles->exportOffered << desc.returnFiles->printAndMailColumns;
    for (const QString& column : named)
        EXPECT_NE(returns.FindField(column), nullptr) << column.toStdString();
    for (const QString& column : desc.returnFiles->backupColumns)
        EXPECT_NE(returns.FindField(column), nullptr) << column.toStdString();
    // The backup columns must all exist too, and COUNTER must not be among them, since the backup
    // leaves out the counter.
    EXPECT_FALSE(desc.returnFiles->backupColumns.contains(S("COUNTER")));
    const entry::TextImportDesc& text = *desc.textImport;
    EXPECT_EQ(text.columns, 45);
    // The box columns start at firstBoxColumn and, with one more column after them, end exactly at
    // column 45.
    EXPECT_EQ(text.columns, text.firstBoxColumn + int(text.boxes.size()) + 1);
    EXPECT_EQ(text.cfspColumn, 14);
}

TEST_F(BWindowTest, ANewReturnStartsWithItsDefaultsAndShowsItsForm8949Lines)
{
    // A newly inserted return clears every flag, and sets Summary and Mag to true with a TINType
    // of SSN. Each amount box holds a zero rather than a null, and each text field is empty.
    Returns().Insert();
    for (const char* flag : {"SecondTINNotice", "ShortTerm", "LongTerm", "Gp", "Gplc", "LossNotAllowed", "Noncovered",
                             "BasisReported", "CorrectedG", "CorrectedC", "Void", "Printed", "Foreign"})
        EXPECT_FALSE(Returns().FieldByName(QLatin1String(flag)).AsBoolean()) << flag;
    EXPECT_TRUE(Returns().FieldByName(S("Summary")).AsBoolean());
    EXPECT_TRUE(Returns().FieldByName(S("Mag")).AsBoolean());
    EXPECT_EQ(Returns().FieldByName(S("TINType")).AsString(), S("SSN"));
    for (const char* box : {"Proceeds", "Cost", "Federal", "Adjustments", "Profit", "UnrealLastYear", "UnrealThisYear",
                            "Aggregate", "Bartering", "State1Tax", "State2Tax"}) {
        EXPECT_FALSE(Returns().FieldByName(QLatin1String(box)).IsNull()) << box;
        EXPECT_EQ(Returns().FieldByName(QLatin1String(box)).AsCurrency(), Currency()) << box;
    }
    for (const char* text : {"CB8949", "Description", "Code", "Cusip", "CFSP", "State1", "State2", "CB8949A"})
        EXPECT_TRUE(Returns().FieldByName(QLatin1String(text)).AsString().isEmpty()) << text;
    // Setting CB8949 to B fills CB8949A, B and C at once, before any post. The third line is read
    // again after post, refresh and First, to show the lines survive a reload.
    Set(Good());
    Set({{"CB8949", S("B")}});
    EXPECT_EQ(Returns().FieldByName(S("CB8949A")).AsString(), S("B"));
    EXPECT_EQ(Returns().FieldByName(S("CB8949B")).AsString(), S("SHORT-TERM"));
    EXPECT_EQ(Returns().FieldByName(S("CB8949C")).AsString(), S("NOT REPORTED TO IRS"));
    ASSERT_TRUE(TryPost());
    Returns().Refresh();
    Returns().First();
    EXPECT_EQ(Returns().FieldByName(S("CB8949C")).AsString(), S("NOT REPORTED TO IRS"));
}

// The Form 8949 lines are printed: a run that shows its progress reads them too.
TEST_F(BWindowTest, Form8949LinesAreWorkedOutDuringALongRun)
{
    // AddReturn sets only CB8949 to E and never writes CB8949B or CB8949C. The LONG-TERM and NOT
    // REPORTED values below must therefore be worked out while the progress window is showing.
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN SMITH")}, {"CB8949", S("E")}});
    QPointer<TqlProgress> progress = new TqlProgress;
    progress->show();
    Returns().Refresh();
    Returns().First();
    EXPECT_EQ(Returns().FieldByName(S("CB8949B")).AsString(), S("LONG-TERM"));
    EXPECT_EQ(Returns().FieldByName(S("CB8949C")).AsString(), S("NOT REPORTED TO IRS"));
    // AllowClose is set before close() so the progress window actually closes. The QPointer's data
    // is then deleted explicitly.
    progress->AllowClose = true;
    progress->close();
    delete progress.data();
}

TEST_F(BWindowTest, ChecksBeforeAPostComeInTheirOrder)
{
    // Each case is a description, the changes applied on top of Good(), and the message expected
    // from the post.
    struct Case {
        const char* what;
        Values changes;
        const char* message;  // empty: posted
    };
    // Most failing cases break two things at once, and the expected message names the earlier
    // check. For example, a missing TIN and a missing name give the TIN message, so the TIN check
    // runs before the name check.
    const Case cases[] = {
        {"a good return", {}, ""},
        {"no TIN with SSN, and no name either", {{"TIN", S("")}, {"Name1", S("")}},
         "If the taxpayer id is not available, select a TIN Type of N/A."},
        {"a TIN with N/A, and no street either", {{"TINType", S("N/A")}, {"Street", S("")}},
         "A TIN Type of SSN or EIN is required when the taxpayer id is known."},
        {"no name, and no street", {{"Name1", S(" ")}, {"Street", S("")}}, "Field \"Name Line 1\" requires input."},
        {"no street, and no state", {{"Street", S("")}, {"State", S("")}}, "Field \"Street Address\" requires input."},
        {"no state", {{"State", S("")}}, "Field \"State\" requires input."},
        {"a foreign address without a state", {{"Foreign", true}, {"State", S("")}}, ""},
        {"negative amounts of boxes 8 to 11", {{"Profit", -5.0}, {"UnrealLastYear", -1.0}, {"Aggregate", -2.5}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.shown.clear();
        Returns().Insert();
        Set(Good());
        Set(c.changes);
        // An answer is queued only when a refusal is expected. TryPost must then return the
        // opposite of whether a message was given.
        if (*c.message)
            prompter.Answer(ui::Ok, S(c.message));
        EXPECT_EQ(TryPost(), !*c.message);
        if (*c.message) {
            ASSERT_EQ(prompter.shown.size(), 1u);
            EXPECT_EQ(prompter.shown[0].text, S(c.message));
            // A refused post leaves the return in insert state. Cancel discards it, so the next
            // case starts from a fresh Insert.
            EXPECT_EQ(Returns().State(), db::dsInsert);
            Returns().Cancel();
        }
    }
    EXPECT_TRUE(prompter.AllAnswered());
    // The losses stay negative.
    Returns().Last();
    // Last() lands on the negative-amounts case, which was posted last. Its Aggregate of -2.5 is
    // stored unchanged.
    EXPECT_EQ(Returns().FieldByName(S("Aggregate")).AsCurrency(), *Currency::Parse(S("-2.5")));

    // A corrections client's return needs its kind of correction first, then neither name nor street.
    ASSERT_TRUE(dm->Client.Locate(S("Id"), kClient));
    dm->Client.Edit();
    dm->Client.FieldByName(S("CorrectedReturns")).SetAsBoolean(true);
    dm->Client.Post();
    Returns().Insert();
    Set(Good());
    Set({{"Name1", S("")}, {"TIN", S("")}});
    prompter.Answer(ui::Ok, S("You must specify either a type \"G\" or type \"C\" correction."));
    EXPECT_FALSE(TryPost());
    Set({{"CorrectedG", true}});
    prompter.Answer(ui::Ok, S("If the taxpayer id is not available, select a TIN Type of N/A."));
    EXPECT_FALSE(TryPost());
    Set({{"TIN", S("555555555")}});
    EXPECT_TRUE(TryPost());
    dm->Client.Edit();
    dm->Client.FieldByName(S("CorrectedReturns")).SetAsBoolean(false);
    dm->Client.Post();

    // A TIN already on file, asked about last: No keeps the return, Abort drops it.
    Main::DupTINAlert = true;
    const QString question = S("Taxpayer ID \"123456789\" is already on file!\r\n\r\nOkay to post?");
    const int before = Returns().RecordCount();
    Returns().Insert();
    Set(Good());
    prompter.Answer(ui::No, question)
        .Answer(ui::Ok, S("Correct the taxpayer id or cancel your changes by depressing the ESC key"));
    EXPECT_FALSE(TryPost());
    EXPECT_EQ(Returns().State(), db::dsInsert);
    prompter.Answer(ui::Abort, question).Answer(ui::Ok, S("Insert aborted at the user's request"));
    EXPECT_FALSE(TryPost());
    EXPECT_EQ(Returns().State(), db::dsBrowse);
    EXPECT_EQ(Returns().RecordCount(), before);
    Main::DupTINAlert = false;
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(BWindowTest, TickingOneBoxOfAPairClearsTheOtherOnlyWhileEditing)
{
    // Each of the two pairs is tried on one return added directly: short-term with long-term, and
    // gross proceeds with net proceeds.
    AddReturn(Good());
    Returns().Refresh();
    Returns().First();
    struct Pair {
        const char* first;
        const char* firstColumn;
        const char* second;
        const char* secondColumn;
    };
    for (const Pair& p : {Pair{"chShortTerm", "ShortTerm", "chLongTerm", "LongTerm"}, Pair{"chGP", "Gp", "chGPLC", "Gplc"}}) {
        SCOPED_TRACE(p.first);
        auto* first = qobject_cast<QCheckBox*>(window->Control(S(p.first)));
        auto* second = qobject_cast<QCheckBox*>(window->Control(S(p.second)));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Both set on file: a click in browse state changes nothing.
        Returns().Edit();
        Set({{p.firstColumn, true}, {p.secondColumn, true}});
        Returns().Post();
        // The table is in browse state here, so clicking the second box leaves the first one
        // ticked. Clearing only happens while editing.
        second->click();
        EXPECT_TRUE(Returns().FieldByName(S(p.firstColumn)).AsBoolean());
        Returns().Edit();
        Set({{p.firstColumn, false}, {p.secondColumn, false}});
        Returns().Post();
        // While editing each clears the other; unticking leaves both clear.
        Returns().Edit();
        first->click();
        EXPECT_TRUE(Returns().FieldByName(S(p.firstColumn)).AsBoolean());
        second->click();
        EXPECT_TRUE(Returns().FieldByName(S(p.secondColumn)).AsBoolean());
        EXPECT_FALSE(Returns().FieldByName(S(p.firstColumn)).AsBoolean());
        first->click();
        EXPECT_TRUE(Returns().FieldByName(S(p.firstColumn)).AsBoolean());
        EXPECT_FALSE(Returns().FieldByName(S(p.secondColumn)).AsBoolean());
        // Clicking the first box again unticks it, and the second stays clear. So unticking never
        // re-ticks the partner.
        first->click();
        EXPECT_FALSE(Returns().FieldByName(S(p.firstColumn)).AsBoolean());
        EXPECT_FALSE(Returns().FieldByName(S(p.secondColumn)).AsBoolean());
        Returns().Cancel();
    }
}

TEST_F(BWindowTest, ALargeLossIsShownInSmallerType)
{
    AddReturn(Good());
    Returns().Refresh();
    Returns().First();
    // The font of the profit edit follows the value while editing. -12345678 shows at 8 points and
    // -9999999.99 at 10, matching AmountPoints above.
    auto* profit = qobject_cast<QLineEdit*>(window->Control(S("edProfit")));
    ASSERT_NE(profit, nullptr);
    Returns().Edit();
    Set({{"Profit", QVariant::fromValue(*Currency::Parse(S("-12345678")))}});
    EXPECT_EQ(profit->font().pointSize(), 8);
    Set({{"Profit", QVariant::fromValue(*Currency::Parse(S("-9999999.99")))}});
    EXPECT_EQ(profit->font().pointSize(), 10);
    Returns().Cancel();
}

// Each return shows its losses in their own type: the one shown when the
// window opens, and each one moved to after it, forth and back.
TEST_F(BWindowTest, EachReturnShowsItsLossesInTheirOwnType)
{
    const char* const edits[] = {"edProfit", "edUnrealLastYear", "edUnrealThisYear", "edAggregate"};
    Values big = Good();
    for (const char* column : {"Profit", "UnrealLastYear", "UnrealThisYear", "Aggregate"})
        big.emplace_back(column, QVariant::fromValue(*Currency::Parse(S("-12345678"))));
    AddReturn(big);
    AddReturn(Good("987654321"));
    // The window is rebuilt after both returns are added, so it opens on the first one, which
    // holds the large losses. The lambda checks all four loss edits at once.
    window.reset(new TqlB);
    const auto expectSizes = [&](int points, const char* where) {
        for (const char* name : edits) {
            auto* edit = window->Control(S(name));
            ASSERT_NE(edit, nullptr) << name;
            EXPECT_EQ(edit->font().pointSize(), points) << name << " " << where;
        }
    };
    ASSERT_EQ(Returns().FieldByName(S("TIN")).AsString(), S("123456789")) << "opens on the large loss";
    expectSizes(8, "on opening");
    Returns().Next();
    expectSizes(10, "on the next return");
    Returns().Prior();
    expectSizes(8, "back on the first");
}

// The controls as the Parts give them: the date boxes' range, the two
// lists with their empty entry, a caption click into its box, and the check
// boxes' boxes lit while they hold the focus.
TEST_F(BWindowTest, ControlsOfTheBoxes)
{
    // Both date edits have no minimum and a maximum of December 31, 2015. Their lists offer the
    // years 2006 to 2015.
    for (const char* name : {"edAcquisition", "edDisposition"}) {
        auto* date = dynamic_cast<ui::DBDateEdit*>(window->Control(S(name)));
        ASSERT_NE(date, nullptr) << name;
        EXPECT_FALSE(date->Minimum().isValid()) << name;
        EXPECT_EQ(date->Maximum(), QDate(2015, 12, 31));
        EXPECT_EQ(date->FirstListYear(), 2006);
        EXPECT_EQ(date->LastListYear(), 2015);
    }
    // If the control is not a combo box, the lambda returns an empty list. The comparison then
    // fails instead of dereferencing a null pointer.
    const auto items = [this](const char* name) {
        auto* combo = qobject_cast<QComboBox*>(window->Control(S(name)));
        QStringList list;
        for (int i = 0; combo && i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    };
    EXPECT_EQ(items("co8949"), QStringList({"", "A", "B", "D", "E", "X"}));
    EXPECT_EQ(items("coCode"), QStringList({"", "W", "C", "D"}));
    // The tooltip is expected verbatim, including its trailing '|'.
    EXPECT_EQ(window->Control(S("edProfit"))->toolTip(), S("Enter losses as a negative number|"));

    AddReturn(Good());
    Returns().Refresh();
    // The window is shown, activated and its events processed, so that mouse clicks and setFocus
    // take effect before focus is read.
    window->show();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    for (const auto& [panel, control] : {std::pair("pnBox7", "chLossNotAllowed"), std::pair("pnBox8", "edProfit"),
                                         std::pair("pnBox9", "edUnrealLastYear"), std::pair("pnBox10", "edUnrealThisYear"),
                                         std::pair("pnBox11", "edAggregate"), std::pair("pn8949", "co8949")}) {
        SCOPED_TRACE(panel);
        // Each click lands at (3,3) inside the panel. Focus must end on the panel's control or on
        // a child of it, such as the edit inside a combo box.
        QTest::mouseClick(window->Panel(S(panel)), Qt::LeftButton, {}, QPoint(3, 3));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QWidget* expected = window->Control(S(control));
        EXPECT_TRUE(focus == expected || expected->isAncestorOf(focus)) << focus->objectName().toStdString();
    }
    // Each box panel takes the BtnFace colour only while its check box holds the focus. Moving the
    // focus to edTIN changes the colour again.
    for (const auto& [panel, control] : {std::pair("pnBox2", "chLongTerm"), std::pair("pnBox3", "chBasisReported"),
                                         std::pair("pnBox5", "chNoncovered"), std::pair("pnBox6", "chGPLC"),
                                         std::pair("pnBox7", "chLossNotAllowed")}) {
        SCOPED_TRACE(panel);
        TTaxPanel* box = window->Panel(S(panel));
        window->Control(S(control))->setFocus();
        EXPECT_EQ(box->Color(), Drawing::BtnFace());
        window->Control(S("edTIN"))->setFocus();
        EXPECT_NE(box->Color(), Drawing::BtnFace());
    }
}

// Both dates are typed as the operator has them: a security bought long
// before the calendars' first year is taken; past December 31, 2015 the
// date is refused and the return is not saved.
TEST_F(BWindowTest, TheDatesTakeAnyYearUpToTheEndOfTheNextYear)
{
    AddReturn(Good());
    Returns().Refresh();
    window->show();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    // The lambda types the digits as keystrokes into a cleared line edit. A missing edit records a
    // failure and returns, without touching the table.
    const auto typed = [this](const char* control, const char* text) {
        auto* edit = qobject_cast<QLineEdit*>(window->Control(S(control)));
        EXPECT_NE(edit, nullptr) << control;
        if (!edit)
            return;
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, S(text));
    };
    struct Case {
        const char* control;
        const char* column;
        const char* typed;
        QDate stored;  // none: refused
    } const cases[] = {
        {"edAcquisition", "Acquisition", "01151998", QDate(1998, 1, 15)},
        {"edAcquisition", "Acquisition", "12311950", QDate(1950, 12, 31)},
        {"edDisposition", "Disposition", "06302005", QDate(2005, 6, 30)},
        {"edDisposition", "Disposition", "12312015", QDate(2015, 12, 31)},
        {"edAcquisition", "Acquisition", "01012016", QDate()},
        {"edDisposition", "Disposition", "01012016", QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Returns().Insert();
        Set(Good());
        typed(c.control, c.typed);
        if (c.stored.isValid()) {
            ASSERT_TRUE(TryPost());
            EXPECT_EQ(Returns().FieldByName(S(c.column)).AsDate(), c.stored);
        } else {
            prompter.Answer(ui::Ok, S("The date must be on or before 12/31/2015."));
            EXPECT_FALSE(TryPost());
            Returns().Cancel();
        }
    }
    EXPECT_TRUE(prompter.AllAnswered());
}

// The boxes lie inside the window and on no other box or frame control.
TEST_F(BWindowTest, BoxesFitTheWindowWithoutOverlapping)
{
    // Top-level boxes (those with no parent) are collected together with frame controls whose
    // names start with "pn" and whose place is not empty.
    const entry::FormDesc& desc = PropertyForms::BDesc();
    std::vector<std::pair<QString, QRect>> places;
    for (const entry::Box& box : desc.boxes)
        if (box.parent.isEmpty())
            places.emplace_back(box.panel, box.place);
    for (const entry::Place& place : desc.frame)
        if (!place.place.isEmpty() && place.control.startsWith(QLatin1String("pn")))
            places.emplace_back(place.control, place.place);
    const QRect client(QPoint(0, 0), desc.clientSize);
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_TRUE(client.contains(places[i].second)) << places[i].first.toStdString();
        for (size_t j = i + 1; j < places.size(); ++j) {
            // Neighbours share their edge line (a pixel of the frame).
            const QRect a = places[i].second.adjusted(0, 0, -1, -1);
            const QRect b = places[j].second.adjusted(0, 0, -1, -1);
            EXPECT_FALSE(a.intersects(b)) << places[i].first.toStdString() << " " << places[j].first.toStdString();
        }
    }
}

TEST_F(BWindowTest, PictureOfTheWindow)
{
    // For the eye: the window with one return, as the operator sees it.
    const auto money = [](const char* amount) { return QVariant::fromValue(*Currency::Parse(S(amount))); };
    // The return added here fills most boxes, including a -12345678 profit that is shown in the
    // smaller type.
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("12 MAIN STREET")},
               {"City", S("SPRINGFIELD")}, {"State", S("IL")}, {"Zip", S("62701")}, {"CB8949", S("A")},
               {"Description", S("100 SH XYZ CORP")}, {"Acquisition", QDate(2013, 3, 15)},
               {"Disposition", QDate(2014, 6, 30)}, {"Proceeds", money("1500.25")}, {"Cost", money("1000")},
               {"Code", S("W")}, {"ShortTerm", true}, {"BasisReported", true}, {"Gp", true},
               {"Federal", money("120")}, {"Profit", money("-12345678")}, {"State1", S("IL")},
               {"State1Tax", money("5")}, {"Cusip", S("037833100")}});
    Returns().Refresh();
    Returns().First();
    // The client memo and the payer's federal id are set straight on the window's controls. The
    // answer queued next covers the client message the window shows on display.
    window->memoClientInformation->setPlainText(QStringLiteral("\nACME WIDGETS INC\n1 FACTORY ROAD\nPEORIA IL 61602"));
    window->lbPayerFederalId->setText(QStringLiteral("36-1234567"));
    prompter.Answer(ui::Ok, S("Selected Client ID - ACME01"));
    window->show();
    QApplication::processEvents();
    // The test passes only if the grabbed picture could be saved.
    EXPECT_TRUE(window->grab().save(QStringLiteral("/tmp/property-1099-B.png")));
}

// Verify's lines of a 1099-B return: the combined filing state before the
// account, a negative amount only of box 13 or box 4, a missing description.
TEST_F(BWindowTest, VerifyLinesOfAReturn)
{
    // The first return has negative Proceeds (-1), Profit (-2), Federal (-3) and Bartering (-4).
    // Only Federal and Bartering are reported, so box 1d and box 8 may be negative. Its lines come
    // in order: CFSP, account, the negatives, then the description.
    const entry::FormDesc& desc = PropertyForms::BDesc();
    const auto money = [](const char* amount) { return QVariant::fromValue(*Currency::Parse(S(amount))); };
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN SMITH")}, {"Street", S("1 MAIN ST")}, {"City", S("X")},
               {"State", S("IL")}, {"Zip", S("60601")}, {"Proceeds", money("-1")}, {"Profit", money("-2")},
               {"Federal", money("-3")}, {"Bartering", money("-4")}});
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN SMITH")}, {"Street", S("1 MAIN ST")}, {"City", S("X")},
               {"State", S("IL")}, {"Zip", S("60601")}, {"Account", S("A-1")}, {"CFSP", S("CA")},
               {"Description", S("BOND")}, {"Federal", money("1")}});
    Returns().Refresh();
    Returns().First();
    EXPECT_EQ(ReturnsVerify::ReturnLines(Returns(), false, true, desc.boxLimits, desc.verify),
              QStringList({"ID # 1: A Combined Federal State Code (CFSP) may be required",
                           "ID # 1: IRS may require an account number (see the 'Tools' menu)",
                           "ID # 1: Field \"Federal\" must not be negative",
                           "ID # 1: Field \"Bartering\" must not be negative",
                           "ID # 1: A description should be supplied"}));
    // With the third argument false, the same return gives one line fewer, four instead of five.
    EXPECT_EQ(ReturnsVerify::ReturnLines(Returns(), false, false, desc.boxLimits, desc.verify).size(), 4);
    Returns().Next();
    // The second return has an account, a CFSP and a description, and its only amount is positive,
    // so it yields no lines.
    EXPECT_TRUE(ReturnsVerify::ReturnLines(Returns(), false, true, desc.boxLimits, desc.verify).isEmpty());
    // The date rule of the forms that ask for a date, on a date column of this table.
    entry::VerifyDesc date;
    date.rules = {{entry::VerifyRule::DateRequired, {S("Acquisition")}}};
    EXPECT_EQ(ReturnsVerify::ReturnLines(Returns(), false, true, {}, date), QStringList({"ID # 2: Date is required"}));
    Returns().Edit();
    Returns().FieldByName(S("Acquisition")).SetAsDate(QDate(2014, 1, 2));
    Returns().Post();
    EXPECT_TRUE(ReturnsVerify::ReturnLines(Returns(), false, true, {}, date).isEmpty());
}

// Each Order By item puts the returns in its index's order; Locate searches
// by each of its columns and lands on the return found.
TEST_F(BWindowTest, OrderByAndLocateByEachIndex)
{
    // The three returns are added in the order CHARLIE, ALPHA, BRAVO, with each key ordered
    // differently. For example, account A-1, B-2, C-3 belongs to BRAVO, CHARLIE, ALPHA, and zip
    // 10000, 20000, 30000 to BRAVO, ALPHA, CHARLIE.
    AddReturn({{"TIN", S("333333333")}, {"Name1", S("CHARLIE")}, {"NameControl", S("AAAA")}, {"Apartment", S("3")},
               {"Account", S("B-2")}, {"Zip", S("30000")}});
    AddReturn({{"TIN", S("111111111")}, {"Name1", S("ALPHA")}, {"NameControl", S("CCCC")}, {"Apartment", S("1")},
               {"Account", S("C-3")}, {"Zip", S("20000")}});
    AddReturn({{"TIN", S("222222222")}, {"Name1", S("BRAVO")}, {"NameControl", S("BBBB")}, {"Apartment", S("2")},
               {"Account", S("A-1")}, {"Zip", S("10000")}});
    Returns().Refresh();
    const auto names = [this] {
        QStringList order;
        for (Returns().First(); !Returns().Eof(); Returns().Next())
            order << Returns().FieldByName(S("Name1")).AsString();
        return order.join(QLatin1Char(','));
    };
    // IX_DEFAULT keeps the order in which the rows were added. Each other index sorts on its own
    // column.
    const std::vector<std::tuple<const char*, const char*, const char*>> orders = {
        {"muMainOrderBySequence", "IX_DEFAULT", "CHARLIE,ALPHA,BRAVO"},
        {"muMainOrderByApartment", "IX_APARTMENT", "ALPHA,BRAVO,CHARLIE"},
        {"muMainOrderByNameControl", "IX_NAMECONTROL", "CHARLIE,BRAVO,ALPHA"},
        {"muMainOrderByTaxpayerID", "IX_TIN", "ALPHA,BRAVO,CHARLIE"},
        {"muMainOrderByAccount", "IX_ACCOUNT", "BRAVO,CHARLIE,ALPHA"},
        {"muMainOrderByRecipientName", "IX_NAME1", "ALPHA,BRAVO,CHARLIE"},
        {"muMainOrderByZip", "IX_ZIP", "BRAVO,ALPHA,CHARLIE"},
    };
    for (const auto& [item, index, order] : orders) {
        SCOPED_TRACE(item);
        window->RunMenu(S(item));
        EXPECT_EQ(Returns().IndexName(), S(index));
        EXPECT_EQ(names(), S(order));
        // Opening the Order By menu again must show the item just chosen as checked.
        window->RunMenu(S("muMainOrderBy"));
        EXPECT_TRUE(window->MenuAction(S(item))->isChecked());
    }

    const std::vector<std::tuple<const char*, const char*, const char*>> searches = {
        {"Recipient's Name", "BRA", "BRAVO"}, {"Taxpayer ID", "333333333", "CHARLIE"},
        {"Account", "C-3", "ALPHA"}, {"Zip", "10000", "BRAVO"}};
    for (const auto& search : searches) {
        const char* title = std::get<0>(search);
        const char* text = std::get<1>(search);
        const char* found = std::get<2>(search);
        SCOPED_TRACE(title);
        // The handler runs when the locate dialog opens. It selects the search whose title
        // matches, types the text and clicks OK. "BRA" by name lands on BRAVO.
        runner.Then(S("LocateDialog"), [title, text](QDialog* d) {
            auto* dialog = static_cast<ui::SearchDialog*>(d);
            const auto& choices = dialog->SearchChoices();
            for (int i = 0; i < int(choices.size()); ++i)
                if (choices[size_t(i)].title == S(title))
                    dialog->SetSearchBy(i);
            dialog->Search(S(text));
            QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
            return dialog->result();
        });
        window->muMainFileLocateClick();
        EXPECT_EQ(Returns().FieldByName(S("Name1")).AsString(), S(found));
    }
    // Every dialog handler registered with the runner must have been used.
    EXPECT_TRUE(runner.AllRun());
}

// ---- filing and the imports -------------------------------------------------------------------

class BFilingTest : public BWindowTest {
protected:
    // ReadyToFile runs under ASSERT_NO_FATAL_FAILURE, so a fatal failure inside it stops the test
    // before any filing.
    void SetUp() override
    {
        BWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(ReadyToFile());
    }


    // The e-file command writes a file named IRSTAX into the test folder, and this helper reads it
    // back.
    QByteArray Irstax() { return testsupport::ReadFile(folder.filePath(S("IRSTAX"))); }

    // This is the column order of the expected rows in the IRSTAX and text import tests.
    static inline const QStringList kColumns = {
        "TINType", "TIN", "Name1", "Foreign", "Street3", "State", "CFSP", "SecondTINNotice", "CB8949", "Description",
        "Acquisition", "Disposition", "Proceeds", "Cost", "Code", "Adjustments", "ShortTerm", "LongTerm",
        "BasisReported", "Federal", "Noncovered", "Gp", "Gplc", "LossNotAllowed", "Profit", "UnrealLastYear",
        "UnrealThisYear", "Aggregate", "Bartering", "State1", "State1Tax", "State2", "State2Tax", "Cusip"};
};

// The returns the options leave in go to the file with the 1099-B positions;
// the IRSTAX import reads them back into the same returns, but for what the
// record cannot tell (both boxes of a pair ticked read as the second, the
// second state's tax joins the first's).
TEST_F(BFilingTest, ElectronicReportingWritesTheFileAndTheIrstaxImportReadsItBack)
{
    const auto money = [](const char* amount) { return QVariant::fromValue(*Currency::Parse(S(amount))); };
    // The first return ticks both boxes of each pair, so the test can show which one the record
    // keeps.
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN SMITH")}, {"Street", S("1 MAIN ST")},
               {"City", S("LOS ANGELES")}, {"State", S("CA")}, {"Zip", S("90001")}, {"Account", S("AC-1")},
               {"NameControl", S("SMIT")}, {"CFSP", S("CA")}, {"SecondTINNotice", true}, {"CB8949", S("A")},
               {"Description", S("100 SH XYZ CORP COMMON STOCK CLASS A")}, {"Acquisition", QDate(2013, 3, 15)},
               {"Disposition", QDate(2014, 6, 30)}, {"Proceeds", money("1500.25")}, {"Cost", money("1000")},
               {"Code", S("W")}, {"Adjustments", money("12.5")}, {"ShortTerm", true}, {"LongTerm", true},
               {"BasisReported", true}, {"Federal", money("10")}, {"Noncovered", true}, {"Gp", true},
               {"Gplc", true}, {"LossNotAllowed", true}, {"Profit", money("-250.5")},
               {"UnrealLastYear", money("100")}, {"UnrealThisYear", money("-50")}, {"Aggregate", money("49.5")},
               {"State1", S("CA")}, {"State1Tax", money("5")}, {"Cusip", S("037833100")}});
    // Its first state is left out, its second is not: filed.
    AddReturn({{"TIN", S("987654321")}, {"Name1", S("MARY JONES")}, {"Street", S("22 LAKE RD")},
               {"City", S("ALBANY")}, {"State", S("NY")}, {"Zip", S("12207")}, {"Noncovered", true},
               {"ShortTerm", true}, {"Gp", true}, {"Proceeds", money("99.99")}, {"Bartering", money("7")},
               {"State1", S("NY")}, {"State2", S("IL")}, {"State2Tax", money("1.25")}});
    // A foreign recipient in the combined program gets no code.
    AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")}, {"Foreign", true},
               {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"CFSP", S("CA")},
               {"Proceeds", money("10")}, {"LongTerm", true}, {"Gplc", true}});
    // Only in the state left out.
    AddReturn({{"TIN", S("111111111")}, {"Name1", S("NEW YORKER")}, {"State", S("NY")}, {"State1", S("NY")},
               {"Proceeds", money("5")}});
    Returns().Refresh();

    // The e-file options are answered with NY, the state left out. The fourth return, which has
    // only NY, is not filed.
    AnswerEfileOptions({S("NY")});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    const QByteArray file = Irstax();
    EXPECT_EQ(testsupport::CompareWithGolden(file, S("property/b_irstax.txt")), QString());
    QList<QByteArray> payees;
    // The file is split into 750-byte records, and only those starting with 'B' are kept as payee
    // records. Three are expected.
    for (qsizetype at = 0; at + 750 <= file.size(); at += 750)
        if (file[at] == 'B')
            payees << file.mid(at, 750);
    ASSERT_EQ(payees.size(), 3);
    const QByteArray& full = payees[0];
    // Positions are 1-based, as in the record layout, so the lambda subtracts one.
    const auto at = [](const QByteArray& record, int first, int width) { return record.mid(first - 1, width); };
    EXPECT_EQ(at(full, 544, 1), "2");
    EXPECT_EQ(at(full, 545, 1), "2");  // noncovered, basis reported
    EXPECT_EQ(at(full, 546, 1), "2");  // both ticked: long-term wins
    EXPECT_EQ(at(full, 547, 1), "2");  // both ticked: net proceeds wins
    EXPECT_EQ(at(full, 548, 8), "20140630");
    EXPECT_EQ(at(full, 556, 13), "    037833100");
    // The description is longer than 30 characters. Only its first 30 are written, followed by
    // spaces up to the field's 39.
    EXPECT_EQ(at(full, 569, 39), "100 SH XYZ CORP COMMON STOCK C         ");  // as the 30-character box holds it
    EXPECT_EQ(at(full, 608, 8), "20130315");
    EXPECT_EQ(at(full, 616, 3), "1AW");
    // Amounts are written in cents, right-aligned and zero-padded to 12 digits. For example,
    // 1500.25 becomes 000000150025 and 12.5 becomes 000000001250.
    EXPECT_EQ(at(full, 67, 12), "000000150025");   // 1d
    EXPECT_EQ(at(full, 79, 12), "000000100000");   // 1e
    EXPECT_EQ(at(full, 91, 12), "000000001000");   // 4
    EXPECT_EQ(at(full, 103, 12), "000000001250");  // 1g
    // Position 723 carries the state tax: 5 is written as 000000000500. For the second return it
    // is the 1.25 of State2Tax, because its first state, NY, is left out.
    EXPECT_EQ(at(full, 723, 12), "000000000500");
    EXPECT_EQ(at(full, 747, 2), "06");
    EXPECT_EQ(at(payees[1], 545, 3), "111");       // noncovered alone, short-term, gross
    EXPECT_EQ(at(payees[1], 723, 12), "000000000125");
    EXPECT_EQ(at(payees[1], 747, 2), "  ");
    EXPECT_EQ(at(payees[2], 747, 2), "  ");
    EXPECT_EQ(at(payees[2], 545, 3), " 22");

    // The table is emptied, so every row that follows comes from reading the IRSTAX file back.
    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 3));
    // Amounts read back in ten-thousandths: 1500.25 becomes 15002500 and -250.5 becomes -2505000.
    // For pairs with both boxes ticked, only the second is set (LongTerm, Gplc). MARY JONES gets
    // State1 NY with tax 12500.
    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "JOHN SMITH", "False", "", "CA", "CA", "True", "A", "100 SH XYZ CORP COMMON STOCK C",
         "03/15/2013", "06/30/2014", "15002500", "10000000", "W", "125000", "False", "True", "True", "100000",
         "True", "False", "True", "True", "-2505000", "1000000", "-500000", "495000", "0", "CA", "50000", "", "0",
         "037833100"},
        {"SSN", "987654321", "MARY JONES", "False", "", "NY", "", "False", "", "", "", "", "999900", "0", "", "0",
         "True", "False", "False", "0", "True", "True", "False", "False", "0", "0", "0", "0", "70000", "NY",
         "12500", "", "0", ""},
        {"EIN", "981234567", "PIERRE DUPONT", "True", "PARIS 75001 FRANCE", "", "", "False", "", "", "", "",
         "100000", "0", "", "0", "False", "True", "False", "0", "False", "False", "True", "False", "0", "0", "0",
         "0", "0", "", "0", "", "0", ""},
    };
    EXPECT_EQ(Rows(kPrefix, kColumns), expected);
    EXPECT_TRUE(runner.AllRun());
}

// A payee record of 2013 reads no Form 8949 box, no code and no adjustments;
// a blank date leaves its box empty and a bad one undoes the whole import.
TEST_F(BFilingTest, TheIrstaxImportReadsByPaymentYear)
{
    // The first payee belongs to a 2013 payer and the second to a 2014 payer. The 2014 record
    // carries a disposition date with month 13.
    QByteArray file = irstaximport_test::PayerRecord("B", "2013");
    file += irstaximport_test::PayeeRecord({{103, "000000000500"}, {67, "000000010000"}, {545, "1"}, {617, "AW"},
                                            {608, "20120101"}},
                                           "2013");
    file += irstaximport_test::PayerRecord("B", "2014");
    file += irstaximport_test::PayeeRecord({{103, "000000000500"}, {545, "2"}, {617, "DC"}, {548, "20141301"}});
    const QString path = WriteFile(file);
    AnswerOptions();
    try {
        window->ImportIRSTAXFile(path);
        ADD_FAILURE() << "imported a bad date";
    } catch (const rtl::EConvertError& e) {
        // The bad date throws EConvertError. The table stays empty afterwards, so rows read before
        // the bad one are not kept either.
        EXPECT_EQ(e.Message(), S("'13/01/2014' is not a valid date"));
    }
    EXPECT_EQ(Rows(kPrefix, {S("TIN")}).size(), 0u);

    // chop(750) drops the final payee record, which is then written again without a date.
    file.chop(750);
    file += irstaximport_test::PayeeRecord({{103, "000000000500"}, {545, "2"}, {617, "DC"}});
    WriteFile(file);
    AnswerOptions();
    window->ImportIRSTAXFile(path);
    // The 2013 row ignores positions 617 and 103, leaving no box, no code and zero adjustments,
    // but keeps its date and 100 in proceeds (1000000). The 2014 row reads D and C from "DC", 5.00
    // from position 103 and both flags from the "2" at 545.
    const std::vector<QStringList> expected = {
        {"", "01/01/2012", "", "1000000", "0", "True", "False"},
        {"D", "", "C", "0", "50000", "True", "True"},
    };
    EXPECT_EQ(Rows(kPrefix, {S("CB8949"), S("Acquisition"), S("Code"), S("Proceeds"), S("Adjustments"),
                             S("Noncovered"), S("BasisReported")}),
              expected);
}

// The 45-column text file of the fixture: each line a return of the client,
// its dates in either short form, its amounts added up when the lines roll up.
TEST_F(BFilingTest, TheTextImportReadsTheFortyFiveColumnFile)
{
    const QString path = testsupport::SourcePath(QStringLiteral("tests/data/property/b_import.txt"));
    // The text file in the test data is imported, with 3 as the second argument.
    ImportTextFile(path, 3);
    // MARY JONES has a TINType of N/A and an empty TIN, and her sale date of 12/31/2015 is
    // accepted.
    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "JOHN SMITH", "False", "", "IL", "WI", "True", "A", "100 SH XYZ CORP", "03/15/2014",
         "06/30/2014", "10000000", "6000000", "W", "125000", "True", "False", "True", "100000", "False", "False",
         "True", "True", "-2505000", "1000000", "-500000", "495000", "20000", "IL", "50000", "WI", "12500",
         "037833100"},
        {"N/A", "", "MARY JONES", "False", "", "NY", "", "False", "X", "BOND", "01/02/2013", "12/31/2015", "999900",
         "0", "C", "0", "False", "True", "False", "0", "True", "False", "True", "False", "0", "0", "0", "0", "0", "",
         "0", "", "0", ""},
        {"EIN", "981234567", "PIERRE DUPONT", "True", "PARIS 75001 FRANCE", "", "", "False", "E", "", "", "",
         "100000", "0", "D", "0", "False", "False", "False", "0", "False", "False", "False", "False", "0", "0", "0",
         "0", "0", "", "0", "", "0", ""},
    };
    EXPECT_EQ(Rows(kPrefix, kColumns), expected);
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

// Rolled up, a second line of the same TIN adds its amounts to the first
// line's return, which keeps its own names and boxes.
TEST_F(BFilingTest, RolledUpLinesAddTheirAmounts)
{
    // Both lines carry TIN 123456789 but differ in names and boxes. For example, their proceeds
    // are 100.10 and 0.90, their federal amounts 2 and 3, and their state taxes 1 and 2.
    const QString path = folder.filePath(S("rollup.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("JOHN SMITH,,1 MAIN ST,,CHICAGO,IL,60601,,,,SSN,123456789,SMIT,,,,,A,FIRST,,,100.10,50,W,1,X,,,2,"
               ",,,,-1,0,0,0,3,IL,1,,0,,,\r\n"
               "OTHER NAME,,9 ELM ST,,PEORIA,IL,61602,,,,SSN,123456789,OTHE,,,,,B,SECOND,,,0.90,25,C,2,,X,,3,"
               ",,,,-2,0,0,0,4,WI,2,,0,,,\r\n");
    file.close();
    runner.Then(S("OpenDialog"), [path](QDialog* d) {
        static_cast<QFileDialog*>(d)->selectFile(path);
        return int(QDialog::Accepted);
    });
    // Yes is given to the record-count message, and the two-pass dialog is set to roll up.
    prompter.Answer(ui::Yes, S(" contains 2 record(s)."));
    runner.Then(S("fmTwoPass"), [](QDialog* d) {
        static_cast<TfmTwoPass*>(d)->rbRollup->setChecked(true);
        return int(QDialog::Accepted);
    });
    window->muMainFileImportTextClick();
    // One row results. Proceeds are 100.10+0.90=101 (1010000), cost is 50+25 (750000), federal is
    // 2+3 (50000), profit is -1-2 (-30000), bartering is 3+4 (70000) and state tax is 1+2 (30000).
    // The state stays IL and the boxes are the first line's.
    EXPECT_EQ(Rows(kPrefix, {S("Name1"), S("CB8949"), S("Description"), S("Code"), S("Proceeds"), S("Cost"),
                             S("Adjustments"), S("ShortTerm"), S("LongTerm"), S("Federal"), S("Profit"),
                             S("Bartering"), S("State1"), S("State1Tax")}),
              std::vector<QStringList>({{"JOHN SMITH", "A", "FIRST", "W", "1010000", "750000", "30000", "True", "False",
                                         "50000", "-30000", "70000", "IL", "30000"}}));
    EXPECT_TRUE(runner.AllRun());
}

TEST_F(BFilingTest, TheTextImportRefusesAFileBeforeWritingAnything)
{
    // %1 and %2 fill the acquired and sold dates of a line that otherwise imports.
    const QString good = QStringLiteral("JOHN SMITH,,1 MAIN ST,,CHICAGO,IL,60601,,,,SSN,123456789,SMIT,,,,,A,,%1,%2,"
                                        "1,0,,0,,,,0,,,,,0,0,0,0,0,,0,,0,,,");
    struct Case {
        const char* name;
        QString line;
        const char* complaint;
    };
    // Each file holds a good line followed by a bad one. The six-digit 010116 is checked against
    // the maximum date as well as the eight-digit form.
    const Case cases[] = {
        {"a date sold after the latest", good.arg(S(""), S("12312016")),
         "Date 12312016 on record 2 exceeds maximum 12/31/2015"},
        {"a date acquired after the latest", good.arg(S("010116"), S("")),
         "Date 010116 on record 2 exceeds maximum 12/31/2015"},
        {"a TIN with N/A", QString(good.arg(S(""), S(""))).replace(S("SSN,123456789"), S("N/A,123456789")),
         "cannot be used with TIN"},
        {"a TIN type of no kind", QString(good.arg(S(""), S(""))).replace(S("SSN,123456789"), S("XYZ,123456789")),
         "XYZ"},
        {"a short TIN", QString(good.arg(S(""), S(""))).replace(S("SSN,123456789"), S("SSN,12345678")),
         "cannot be used with TIN"},
        {"44 columns", good.arg(S(""), S("")).chopped(1), "Bad schema"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(S("bad.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((good.arg(S(""), S("")) + S("\r\n") + c.line + S("\r\n")).toLatin1());
        file.close();
        prompter.Answer(ui::Ok, S(c.complaint));
        // After each refusal, the table must still hold no rows.
        ImportTextFile(path, 0);
        EXPECT_TRUE(Rows(kPrefix, {S("TIN")}).empty());
    }
    EXPECT_TRUE(prompter.AllAnswered());

    // An empty amount passes the first pass and stops the second at its
    // line; the import is undone whole, so the line before it is not kept.
    const QString path = folder.filePath(S("noproceeds.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Replacing ",,1,0,,0," with ",,,0,,0," empties the field that held 1, which the error message
    // names as column 22.
    file.write((good.arg(S(""), S("")) + S("\r\n") +
                QString(good.arg(S(""), S(""))).replace(S(",,1,0,,0,"), S(",,,0,,0,")) + S("\r\n"))
                   .toLatin1());
    file.close();
    runner.Then(S("OpenDialog"), [path](QDialog* d) {
        static_cast<QFileDialog*>(d)->selectFile(path);
        return int(QDialog::Accepted);
    });
    prompter.Answer(ui::Yes, S(" contains 2 record(s)."))
        .Answer(ui::Ok, S("'' is not a valid floating point value (column 22)"));
    runner.Then(S("fmTwoPass"), [](QDialog*) { return int(QDialog::Accepted); });
    window->muMainFileImportTextClick();
    EXPECT_TRUE(Rows(kPrefix, {S("TIN")}).empty());
    EXPECT_TRUE(prompter.AllAnswered());
}

// ---- roll forward --------------------------------------------------------------------------------

// The prior year's table, as last year's program made it: four boxes under other names.
TEST_F(BWindowTest, RollingForwardTakesThePriorYearsNamesOfFourBoxes)
{
    // The prior table is built from this year's definition, with four columns renamed and four
    // columns removed. Proceeds therefore has no source and reads 0.
    db::TableDef prior = B_f::Definition(S("OLD"));
    const std::vector<std::pair<const char*, const char*>> renamed = {
        {"Disposition", "Sale"}, {"BasisReported", "NoncoveredReported"}, {"State1", "ReportingState"},
        {"State1Tax", "StateTax"}};
    for (db::FieldDef& field : prior.fields)
        for (const auto& [now, then] : renamed)
            if (field.name == now)
                field.name = then;
    std::erase_if(prior.fields, [](const db::FieldDef& f) {
        return f.name == "Proceeds" || f.name == "Code" || f.name == "CB8949" || f.name == "Adjustments";
    });
    dm->ABSCYearDataBase.CreateTable(prior);
    db::Table old(dm->ABSCYearDataBase, prior.name);
    old.Open();
    dm_test::AppendRow(old, {{"Id", S("OLD")}, {"TINType", S("SSN")}, {"TIN", S("123456789")},
                             {"Name1", S("JOHN SMITH")}, {"Street", S("1 MAIN ST")}, {"State", S("CA")},
                             {"Void", false}, {"SecondTINNotice", true},
                             {"CFSP", S("CA")}, {"Sale", QDate(2013, 5, 1)}, {"NoncoveredReported", true},
                             {"ReportingState", S("CA")},
                             {"StateTax", QVariant::fromValue(*Currency::Parse(S("3.5")))},
                             {"Cost", QVariant::fromValue(*Currency::Parse(S("20")))}, {"LongTerm", true}});
    const entry::RollForwardDesc& desc = *PropertyForms::BDesc().rollForward;
    const QStringList columns = {"TIN", "SecondTINNotice", "CFSP", "Disposition", "BasisReported", "State1",
                                 "State1Tax", "Cost", "LongTerm", "Proceeds"};
    // With zeroNumerics false, the renamed columns carry over, for example StateTax 3.5 to
    // State1Tax 35000. With it true, the date, the flags, State1 and the amounts come out empty,
    // false or zero, while TIN, SecondTINNotice and CFSP are kept.
    for (bool newYear : {false, true}) {
        SCOPED_TRACE(newYear);
        EmptyTable();
        irstaximport_test::RecordingFeedback feedback;
        RollForward::Options options;
        options.zeroNumerics = newYear;
        // As the command runs it: the table's checks wait for the operator.
        window->ImportBusy = true;
        // One prior return is copied, and none is excluded.
        const RollForward::Counts counts = RollForward::CopyReturns(old, Returns(), desc, options, feedback);
        window->ImportBusy = false;
        EXPECT_EQ(counts.imported, 1);
        EXPECT_EQ(counts.excluded, 0);
        const std::vector<QStringList> expected = {
            newYear ? QStringList{"123456789", "True", "CA", "", "False", "", "0", "0", "False", "0"}
                    : QStringList{"123456789", "True", "CA", "05/01/2013", "True", "CA", "35000", "200000", "True", "0"}};
        EXPECT_EQ(Rows(kPrefix, columns), expected);
    }

    // A prior year kept by this program has this year's names.
    const db::TableDef same = B_f::Definition(S("NEW"));
    dm->ABSCYearDataBase.CreateTable(same);
    db::Table kept(dm->ABSCYearDataBase, same.name);
    kept.Open();
    dm_test::AppendRow(kept, {{"Id", S("NEW")}, {"TINType", S("SSN")}, {"TIN", S("123456789")},
                              {"Name1", S("JOHN SMITH")}, {"Void", false}, {"Disposition", QDate(2013, 5, 1)},
                              {"BasisReported", true}, {"State1", S("CA")},
                              {"State1Tax", QVariant::fromValue(*Currency::Parse(S("3.5")))}});
    EmptyTable();
    irstaximport_test::RecordingFeedback feedback;
    RollForward::Options options;
    options.zeroNumerics = false;
    window->ImportBusy = true;
    EXPECT_EQ(RollForward::CopyReturns(kept, Returns(), desc, options, feedback).imported, 1);
    window->ImportBusy = false;
    EXPECT_EQ(Rows(kPrefix, {S("Disposition"), S("BasisReported"), S("State1"), S("State1Tax")}),
              std::vector<QStringList>({{"05/01/2013", "True", "CA", "35000"}}));
}

// ---- totals and the return files ----------------------------------------------------------------

class BReturnsTest : public BWindowTest {
protected:
    // Seed adds three returns. The first is a full one. The second has Summary false and a TIN
    // containing a letter. The third is a void return with 1,000,000 in proceeds.
    void Seed()
    {
        const auto money = [](const char* amount) { return QVariant::fromValue(*Currency::Parse(S(amount))); };
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("John \"Jack\" Smith")}, {"Street", S("1 Main St")},
                   {"City", S("Chicago")}, {"State", S("IL")}, {"Zip", S("60601")}, {"CB8949", S("D")},
                   {"Description", S("100 SH, XYZ")}, {"Acquisition", QDate(2013, 3, 15)},
                   {"Disposition", QDate(2014, 6, 30)}, {"Proceeds", money("1500.25")}, {"Cost", money("1000")},
                   {"Federal", money("10")}, {"Profit", money("-250.5")}, {"Bartering", money("4")},
                   {"LongTerm", true}, {"Gp", true}, {"State1", S("IL")}, {"State1Tax", money("5")},
                   {"Cusip", S("037833100")}, {"RGuid", S("0123456789ABCDEF0123456789ABCDEF")}, {"BulkTinId", 42},
                   {"B1Date", rtl::ZeroDate()}, {"B2Date", rtl::ZeroDate()}});
        AddReturn({{"TIN", S("98765432A")}, {"Name1", S("MARY JONES")}, {"Street", S("22 LAKE RD")},
                   {"State", S("NY")}, {"Proceeds", money("99.99")}, {"Summary", false}, {"RGuid", S("FEDCBA98")},
                   {"BulkTinId", 7}, {"B1Date", rtl::ZeroDate()}, {"B2Date", rtl::ZeroDate()}});
        AddReturn({{"TIN", S("111111111")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Proceeds", money("1000000")},
                   {"B1Date", rtl::ZeroDate()}, {"B2Date", rtl::ZeroDate()}});
        Returns().Refresh();
        Returns().First();
    }
};

// The void return adds nothing; the 1096 counts the returns marked for it,
// its box 5 is boxes 1d and 13 and its box 4 box 4; a TIN with a letter hashes as 0.
TEST_F(BReturnsTest, TotalsLeaveOutTheVoidReturn)
{
    Seed();
    // While SummaryTotalsBusy is set, the totals command only fills the window's counters. No
    // answer is queued for it.
    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    // Only the first return counts: the second is not marked Summary and the third is void. Its
    // amount reported is 1500.25 proceeds plus 4 bartering, or 1504.25, and federal withheld is
    // 10.
    EXPECT_EQ(window->ReturnCount, 1);
    EXPECT_EQ(window->TotalAmountReported, *Currency::Parse(S("1504.25")));
    EXPECT_EQ(window->FederalWithheldTotal, Currency::FromDollars(10));
    window->SummaryTotalsBusy = false;

    // Two forms are tallied, since the void one is left out. The hash is 123456789 because
    // 98765432A adds 0.
    prompter.Answer(ui::Ok, S("Total forms tallied = 2\r\rHash of TIN: 123456789"))
        .Answer(ui::No, S("Would you like a screen print of these totals?"));
    const QStringList summed = ReturnsTotals::ColumnsOf(window->Desc()).summed;
    for (const char* box : {"Proceeds", "Cost", "Adjustments", "Federal", "Profit", "UnrealLastYear", "UnrealThisYear",
                            "Aggregate", "Bartering", "State1Tax", "State2Tax"})
        EXPECT_TRUE(summed.contains(QLatin1String(box))) << box;
    window->muMainFileTotalsClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Returns().RecordCount(), 3);
}

// Snapshot lists each non-void return as name=value pairs joined by '|'. It skips calculated,
// lookup and stamped columns, which change with every write.
QStringList Snapshot(db::Table& table)
{
    static const QStringList kStamped = {S("Counter"), S("CreateDate"), S("CreateUser"), S("CreateDay"),
                                         S("UpdateDate"), S("UpdateUser"), S("UpdateDay"), S("RGuid")};
    table.Refresh();
    QStringList rows;
    for (table.First(); !table.Eof(); table.Next()) {
        if (table.FieldByName(S("Void")).AsBoolean())
            continue;
        QStringList row;
        for (int i = 0; i < table.FieldCount(); ++i) {
            const db::Field& field = table.Fields(i);
            if (field.Calculated() || field.IsLookup() || kStamped.contains(field.FieldName()))
                continue;
            row << field.FieldName() + QLatin1Char('=') + field.Value().toString();
        }
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

// The backup file holds every column but the counter, the void return left
// out; restored with erase it gives the same returns again.
TEST_F(BReturnsTest, BackupFileAndRestoreRoundTrip)
{
    // The void return is not part of the snapshot, leaving two rows.
    Seed();
    const QStringList before = Snapshot(Returns());
    ASSERT_EQ(before.size(), 2);
    EXPECT_EQ(window->BackupExtension(), S("00B"));
    const QString path = folder.filePath(S("RE2014_ACME01_1099-B.00B"));
    prompter.Answer(ui::Ok, S("Client backup file successfully created!"));
    // The backup is written with the description's backup columns, which leave out COUNTER.
    window->WriteClientBackupFile(path, window->Desc().returnFiles->backupColumns);
    QByteArray file = testsupport::ReadFile(path);
    // The audit stamps are the clock's: compared apart from them.
    EXPECT_TRUE(file.startsWith("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,CFSP,TINTYPE,TIN,NAME1,"));
    EXPECT_EQ(testsupport::CompareWithGolden(file, S("property/b_backup.00B")), QString());

    // Yes is answered to the record count and Yes to erasing, so the restore replaces the returns
    // rather than adding to them. The snapshot must then match the one taken before the backup.
    prompter.Answer(ui::Yes, S("contains 2 return(s)."))
        .Answer(ui::Yes, S("Do you want to erase the existing returns prior to restoring?"));
    runner.Then(S("RestoreDialog"), [path](QDialog* d) {
        static_cast<QFileDialog*>(d)->selectFile(path);
        return int(QDialog::Accepted);
    });
    window->RunMenu(S("muMainFileRestore"));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Snapshot(Returns()), before);
}

// The print-and-mail file: the filer, then the 1099-B columns with the Form 8949 lines.
TEST_F(BReturnsTest, PrintAndMailFileHasTheFormsColumns)
{
    Seed();
    const QString path = folder.filePath(S("00B_ACME01.txt"));
    prompter.Answer(ui::Ok, S("Print and Mail file successfully created!"));
    // The print-and-mail columns are written with true as the last argument, and the result is
    // compared whole with the golden file.
    window->WritePrintAndMailFile(path, window->Desc().returnFiles->printAndMailColumns, true);
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), S("property/b_pmail.txt")), QString());
}

// The command names the file by the type of return and the client, in the
// print-and-mail folder; Yes to truncation masks the SSN, and the stored TIN
// is never written.
TEST_F(BReturnsTest, PrintAndMailCommandNamesItsFileAndMasksTheSSN)
{
    Seed();
    // The print-and-mail folder is pointed at the test folder. The scope guard clears it when the
    // test ends, even after a failed assertion.
    Main::PMailFolder = folder.path();
    const auto reset = qScopeGuard([] { Main::PMailFolder.clear(); });
    prompter.Answer(ui::Yes, S("1099-B forms for client \"ACME01\" will be written to\r\n\r\nFile Spec: 00B_ACME01.txt"))
        .Answer(ui::Yes, S("Do you want to truncate social security numbers?"))
        .Answer(ui::Ok, S("Print and Mail file successfully created!"));
    window->RunMenu(S("muMainFilePrintandMail"));
    EXPECT_TRUE(prompter.AllAnswered());
    const QByteArray file = testsupport::ReadFile(folder.filePath(S("00B_ACME01.txt")));
    // With truncation, only the last four digits of the SSN remain. Neither the plain nor the
    // dashed full number may appear in the file.
    EXPECT_TRUE(file.contains("XXX-XX-6789")) << file.toStdString();
    EXPECT_FALSE(file.contains("123456789"));
    EXPECT_FALSE(file.contains("123-45-6789"));
}

// The export offers the address first and the 1099-B boxes, the B-notice
// dates among them, never the identifiers; what it writes is compared whole.
TEST_F(BReturnsTest, ExportOffersTheFormsColumnsAndWritesThem)
{
    Seed();
    // The runner's leftover unexpected-dialog record is cleared, so the unanswered options dialog
    // does not fail the test.
    window->RunMenu(S("muMainFileExport"));  // the options dialog is the runner's: left unanswered
    runner.unexpected.clear();
    db::Table& table = Returns();
    // There are twelve slots. A field with a positive Tag goes into slot Tag-1 of the chosen
    // columns, and a field with a negative Tag is only offered.
    QStringList chosen(12);
    QStringList offered;
    for (int i = 0; i < table.FieldCount(); ++i) {
        const db::Field& field = table.Fields(i);
        if (field.Tag() > 0)
            chosen[field.Tag() - 1] = field.FieldName();
        else if (field.Tag() < 0)
            offered << field.FieldName();
    }
    EXPECT_EQ(chosen, PropertyForms::BDesc().returnFiles->exportChosen);
    for (const char* column : {"Cusip", "CB8949", "Disposition", "Proceeds", "Gplc", "State2Tax", "B1Date", "B2Date",
                               "TaxpayerID", "SecondTINNotice", "CFSP"})
        EXPECT_TRUE(offered.contains(QLatin1String(column))) << column;
    for (const char* column : {"Id", "Counter", "TIN", "TINType", "Void", "RGuid", "BulkTinId", "Notes", "CB8949A"})
        EXPECT_FALSE(offered.contains(QLatin1String(column))) << column;

    const QString path = folder.filePath(S("export.csv"));
    // A default options dialog is used to write nine chosen columns. The resulting CSV is compared
    // with the golden file.
    TfmExportOptions options;
    prompter.Answer(ui::Ok, S("Export complete!"));
    window->ExportRecords(options, path,
                          {S("Name1"), S("TaxpayerID"), S("CB8949"), S("Description"), S("Disposition"),
                           S("Proceeds"), S("Profit"), S("LongTerm"), S("Cusip")},
                          true, nullptr);
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), S("property/b_export.csv")), QString());
}

}  // namespace bwindow_test
