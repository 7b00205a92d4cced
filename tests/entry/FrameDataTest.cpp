// The frame of an entry window follows its form's description: a window
// over a table without payer states and without the combined federal/state
// box (the W-2G returns) orders, locates and checks its returns as its own
// description says, and the payer's block takes the font the form gives it.
#include "EntryFixture.h"

#include "forms/core/CoreForms.h"
#include "foundation/StringTable.h"
#include "framework/entry/TxPanel.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/SearchDialog.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

namespace entry_test {
namespace {

using entry::RequiredField;

// Builds a bare W-2G form description by hand and opens entry windows on it over the client's
// winner table. Each test checks that one frame behaviour comes from the description: the Order By
// items choose their indexes and check marks, Locate shows its columns, and a post asks for the
// required fields in the described order under their flags. Further tests cover the date entry
// keeping to its range, tab stops following their flags, the Foreign box trading panels, and the
// payer block's point sizes. The last test checks which controls of the core MISC, INT and DIV
// windows offer "What's this?". kWinnerTable is the name the opened window's returns table must
// have.
const QString kWinnerTable = QStringLiteral("T00W") + kClient;

// Builds one entry of a box from its control name, bound column, kind and flag bits. Every other
// member keeps its default.
entry::Entry E(const char* control, const char* column, Kind kind, unsigned flags = 0)
{
    entry::Entry e;
    e.control = QLatin1String(control);
    e.column = QLatin1String(column);
    e.kind = kind;
    e.flags = flags;
    return e;
}

// Builds a box whose caption repeats its panel name, at a fixed 120 by 40 place. Only the panel
// name and the entries matter to these tests.
entry::Box B(const char* panel, std::vector<entry::Entry> entries)
{
    entry::Box b;
    b.panel = QLatin1String(panel);
    b.caption = b.panel;
    b.place = QRect(0, 0, 120, 40);
    b.entries = std::move(entries);
    return b;
}

// A window of the winner's identity and three boxes; nothing of the 1099 frame.
const entry::FormDesc& BareDesc()
{
    // Built once on first call and kept for the rest of the run, so every test shares the same
    // description. A test that changes it works on a copy.
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 28;
        d.className = QStringLiteral("TqlBare");
        d.formName = QStringLiteral("W-2G");
        d.typeOfReturn = QStringLiteral("W");
        d.passwordColumn = QStringLiteral("PasswordW");
        d.firstBox = QStringLiteral("edBox1");
        // The WhatsThis flag here and on edName1 is what
        // WhatsThisAndThePayersBlockFollowTheDescription expects to find on these two controls.
        entry::Entry tinType = E("coTINType", "TINType", Kind::List, entry::WhatsThis);
        tinType.items = QStringLiteral("SSN,EIN,N/A");
        entry::Entry wager = E("coBox3Type", "Box3Type", Kind::List);
        // The leading comma gives an empty first item, the blank wager type that a post must
        // refuse.
        wager.items = QStringLiteral(",1,2,3,4,5,6,7,8,9");
        entry::Entry state = E("coState", "State", Kind::Lookup, entry::UpperCase);
        state.items = QStringLiteral("States");
        state.maxLength = 2;
        d.boxes = {
            B("pnTINType", {tinType}),
            B("pnTIN", {E("edTIN", "TIN", Kind::Text)}),
            B("pnName", {E("edName1", "Name1", Kind::Text, entry::WhatsThis)}),
            B("pnStreet", {E("edStreet", "Street", Kind::Text)}),
            B("pnCity", {E("edCity", "City", Kind::Text)}),
            B("pnState", {state}),
            B("pnForeign", {E("chForeign", "Foreign", Kind::Check)}),
            B("pnForeignLine", {E("edForeignLine", "Street3", Kind::Text)}),
            B("pnBox1", {E("edBox1", "Box1", Kind::Money)}),
            B("pnBox2", {E("edBox2", "Box2", Kind::Date)}),
            B("pnBox3Type", {wager}),
            B("pnBox5", {E("edBox5", "Box5", Kind::Text, entry::TabStopOnInsert)}),
            B("pnBox6", {E("edBox6", "Box6", Kind::Text, entry::CombinedFilingStop)}),
        };
        // The memo's hint ends in "|". The payer test expects the tooltip to be exactly this text.
        d.frame = {{QStringLiteral("pnPayer"), QRect(0, 0, 300, 100), QStringLiteral("PAYER'S name")},
                   {QStringLiteral("memoClientInformation"), {}, {}, QStringLiteral("Click here to edit WINNER'S PAYER|")}};
        // The Order By menu and its four radio items, in the order that the Order By test expects
        // the menu's actions to appear.
        d.menus = {
            {QStringLiteral("muMainOrderBy"), QStringLiteral("&Order By"), {}, 0},
            {QStringLiteral("muMainOrderByDateWon"), QStringLiteral("Date Won"), {}, 1, -1, entry::Radio},
            {QStringLiteral("muMainOrderBySequence"), QStringLiteral("Natural Order"), {}, 1, -1, entry::Radio},
            {QStringLiteral("muMainOrderByTransaction"), QStringLiteral("Transaction"), {}, 1, -1, entry::Radio},
            {QStringLiteral("muMainOrderByWinnerName"), QStringLiteral("Winner Name"), {}, 1, -1, entry::Radio},
        };
        entry::FrameDesc& f = d.frameData;
        // Each item names the index that its menu command selects. Two items may share one index,
        // as TwoItemsOfOneIndexAreCheckedTogether shows by adding one.
        f.orderBy = {{QStringLiteral("muMainOrderByDateWon"), QStringLiteral("IX_DATEWON")},
                     {QStringLiteral("muMainOrderBySequence"), QStringLiteral("IX_DEFAULT")},
                     {QStringLiteral("muMainOrderByTransaction"), QStringLiteral("IX_TRX")},
                     {QStringLiteral("muMainOrderByWinnerName"), QStringLiteral("IX_NAME1")}};
        f.lookups = {FormParts::StatesLookup()};
        // Field, width, title and, for Void only, a check-box column. These are exactly the tuples
        // that LocateShowsTheDescribedColumns reads back from the search dialog.
        f.locate = {{QStringLiteral("Box2"), 8, QStringLiteral("Date Won")},
                    {QStringLiteral("Name1"), 25, QStringLiteral("Winner's Name")},
                    {QStringLiteral("Box5"), 18, QStringLiteral("Transaction ID")},
                    {QStringLiteral("Void"), 4, QStringLiteral("Void"), true}};
        // The wager and the date are asked first, of a corrections client too.
        const unsigned first = entry::BeforeTINCheck | entry::EvenForCorrections;
        // Fields are asked in this order, with the TIN check between them. The wager and the date
        // carry BeforeTINCheck, so they come ahead of it, and EvenForCorrections keeps them for
        // corrections clients. The date's message is StringTable entry 1057, as the post test
        // loads it. DomesticOnly lets a foreign return go without a state.
        f.required = {{QStringLiteral("coBox3Type"), QStringLiteral("Box3Type"), QStringLiteral("Type of wager required"), 0, first},
                      {QStringLiteral("edBox2"), QStringLiteral("Box2"), {}, 1057, first | entry::DateValue},
                      {QStringLiteral("edName1"), QStringLiteral("Name1"), QStringLiteral("Name Line 1")},
                      {QStringLiteral("coState"), QStringLiteral("State"), QStringLiteral("State"), 1006, entry::DomesticOnly}};
        // A typed date outside this range is refused, with a message naming both ends.
        f.dateRanges = {{QStringLiteral("edBox2"), QDate(1996, 1, 1), QDate(2015, 12, 31)}};
        // The payer block's font points. The test expects 12 on the memo and on the telephone
        // label.
        f.payer.memoPoints = {0, 0, 12, 12, 12, 8};
        // Setting the Foreign check hides the domestic controls (here the state) and shows the
        // foreign-only line. Clearing it does the reverse.
        f.foreign.check = QStringLiteral("chForeign");
        f.foreign.column = QStringLiteral("Foreign");
        f.foreign.city = QStringLiteral("edCity");
        f.foreign.cityColumn = QStringLiteral("City");
        f.foreign.foreignColumn = QStringLiteral("Street3");
        f.foreign.domestic = {QStringLiteral("coState")};
        f.foreign.foreignOnly = {QStringLiteral("edForeignLine")};
        return d;
    }();
    return desc;
}

class FrameDataTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        // Both the table without a client and the client's own table are made. The window must
        // open on the client's, as the first test asserts.
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00W"), QString()));
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00W"), kClient));
    }

    TEntryWindow& OpenBare()
    {
        // The window must not outlive the description it is built on. The static from BareDesc
        // lasts the whole run, and the copying test resets its window first.
        window = std::make_unique<TEntryWindow>(BareDesc());
        return *window;
    }

    // A return that passes every described check. Each post case changes only what it tests on top
    // of these values.
    static std::vector<std::pair<const char*, QVariant>> GoodWinner()
    {
        return {{"TINType", QStringLiteral("SSN")}, {"TIN", QStringLiteral("123456789")},
                {"Name1", QStringLiteral("LUCKY LOU")}, {"Street", QStringLiteral("1 MAIN ST")},
                {"State", QStringLiteral("NV")},       {"Box2", QDate(2014, 7, 4)},
                {"Box3Type", QStringLiteral("1")},     {"Box5", QStringLiteral("TRX-1")}};
    }
};

TEST_F(FrameDataTest, OrderByOffersTheDescribedItemsAndSelectsTheirIndexes)
{
    OpenBare();
    ASSERT_EQ(Returns().TableName(), kWinnerTable);
    QMenu* order = nullptr;
    // The menu is found by object name, so its place among the window's menus does not matter.
    for (QMenu* menu : window->Menus())
        if (menu->objectName() == QLatin1String("muMainOrderBy"))
            order = menu;
    ASSERT_NE(order, nullptr);
    QStringList items;
    for (QAction* action : order->actions())
        items << action->objectName();
    EXPECT_EQ(items, (QStringList{"muMainOrderByDateWon", "muMainOrderBySequence", "muMainOrderByTransaction",
                                  "muMainOrderByWinnerName"}));
    for (const entry::OrderByItem& item : BareDesc().frameData.orderBy) {
        SCOPED_TRACE(item.item.toStdString());
        // Running the item switches the table's index. The test then runs the Order By menu itself
        // before it reads the check marks.
        window->RunMenu(item.item);
        EXPECT_EQ(Returns().IndexName(), item.index);
        window->RunMenu(QStringLiteral("muMainOrderBy"));
        for (QAction* action : order->actions())
            EXPECT_EQ(action->isChecked(), action->objectName() == item.item) << action->objectName().toStdString();
    }
}

// Two items on one index (an apartment order that sorts by account): both
// carry the check mark while that index orders the returns.
TEST_F(FrameDataTest, TwoItemsOfOneIndexAreCheckedTogether)
{
    // A copy, so the shared static description stays as the other tests expect it.
    entry::FormDesc desc = BareDesc();
    desc.menus.push_back({QStringLiteral("muMainOrderByApartment"), QStringLiteral("Apartment"), {}, 1, -1, entry::Radio});
    desc.frameData.orderBy.push_back({QStringLiteral("muMainOrderByApartment"), QStringLiteral("IX_TRX")});
    window = std::make_unique<TEntryWindow>(desc);
    window->RunMenu(QStringLiteral("muMainOrderByApartment"));
    EXPECT_EQ(Returns().IndexName(), QStringLiteral("IX_TRX"));
    window->RunMenu(QStringLiteral("muMainOrderBy"));
    // The Transaction item and the new Apartment item both map to IX_TRX, so both carry the mark
    // and Natural Order does not.
    for (const char* item : {"muMainOrderByTransaction", "muMainOrderByApartment"})
        EXPECT_TRUE(window->MenuAction(QLatin1String(item))->isChecked()) << item;
    EXPECT_FALSE(window->MenuAction(QStringLiteral("muMainOrderBySequence"))->isChecked());
    window.reset();  // before its description goes
}

TEST_F(FrameDataTest, LocateShowsTheDescribedColumns)
{
    OpenBare();
    AddReturn(GoodWinner());
    bool shown = false;
    // The scripted runner hands the Locate dialog to this callback instead of showing it.
    // Returning Rejected closes it with nothing chosen.
    runner.Then(QStringLiteral("LocateDialog"), [&shown](QDialog* d) {
        shown = true;
        std::vector<std::tuple<QString, int, QString, bool>> columns;
        for (const ui::GridColumn& c : static_cast<ui::SearchDialog*>(d)->Columns())
            columns.emplace_back(c.fieldName, c.width, c.title, c.checkBox);
        EXPECT_EQ(columns, (std::vector<std::tuple<QString, int, QString, bool>>{
                               {"Box2", 8, "Date Won", false},
                               {"Name1", 25, "Winner's Name", false},
                               {"Box5", 18, "Transaction ID", false},
                               {"Void", 4, "Void", true}}));
        return int(QDialog::Rejected);
    });
    window->muMainFileLocateClick();
    // shown proves the dialog was reached at all, and so that the column check inside the callback
    // ran.
    EXPECT_TRUE(shown);
}

TEST_F(FrameDataTest, PostAsksForTheDescribedFieldsInTheirOrder)
{
    struct Case {
        const char* what;
        bool corrections;
        std::vector<std::pair<const char*, QVariant>> changes;  // over a good return
        QString message;  // empty: the post goes through
    };
    const QString noTIN = QStringLiteral("If the taxpayer id is not available, select a TIN Type of N/A.");
    // Each case starts from GoodWinner, and its message is the first refusal the post must give,
    // matched by its start. With both the wager and the TIN missing, the wager is asked first.
    // With both the name and the TIN missing, the TIN message comes first. A corrections client is
    // asked only the EvenForCorrections fields.
    const Case cases[] = {
        {"a good return", false, {}, {}},
        {"no wager type", false, {{"Box3Type", QString()}}, QStringLiteral("Type of wager required")},
        {"no date won", false, {{"Box2", QVariant()}}, StringTable::Load(1057)},
        {"the wager comes before the TIN", false, {{"Box3Type", QString()}, {"TIN", QString()}},
         QStringLiteral("Type of wager required")},
        {"the name comes after the TIN", false, {{"Name1", QString()}, {"TIN", QString()}}, noTIN},
        {"no name", false, {{"Name1", QString()}}, QStringLiteral("Field \"Name Line 1\" requires input")},
        // Nothing asks for the street: this form does not describe it.
        {"no street", false, {{"Street", QString()}}, {}},
        {"no state", false, {{"State", QString()}}, QStringLiteral("Field \"State\" requires input")},
        {"a foreign return without state", false, {{"Foreign", true}, {"State", QString()}}, {}},
        {"a correction without name", true, {{"CorrectedG", true}, {"Name1", QString()}}, {}},
        {"a correction without wager type", true, {{"CorrectedG", true}, {"Box3Type", QString()}},
         QStringLiteral("Type of wager required")},
    };
    OpenBare();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The client flag is set afresh for each case, so a corrections case does not carry over
        // to the next.
        SetClientFlag("CorrectedReturns", c.corrections);
        prompter.shown.clear();
        // Insert first, then the good values, then the case's changes over them.
        Returns().Insert();
        Set(GoodWinner());
        Set(c.changes);
        // The prompter is given the one answer the expected message needs; a post that goes
        // through must show no prompt.
        if (!c.message.isEmpty())
            prompter.Answer(ui::Ok, c.message);
        const bool posted = TryPost();
        EXPECT_EQ(posted, c.message.isEmpty());
        if (!c.message.isEmpty()) {
            ASSERT_EQ(prompter.shown.size(), 1u);
            EXPECT_TRUE(prompter.shown[0].text.startsWith(c.message)) << prompter.shown[0].text.toStdString();
            // A refused post leaves the row in insert, and the row is cancelled before the next
            // case.
            EXPECT_EQ(Returns().State(), db::dsInsert);
            Returns().Cancel();
        }
    }
}

// A date entry takes the dates of its described range and refuses the others.
TEST_F(FrameDataTest, DateEntryKeepsToItsRange)
{
    OpenBare();
    // The Date entry must have been built as a ui::DBDateEdit for the typed digits to work.
    auto* won = dynamic_cast<ui::DBDateEdit*>(window->Control(QStringLiteral("edBox2")));
    ASSERT_NE(won, nullptr);
    const struct {
        const char* typed;
        bool taken;
    } cases[] = {{"01011996", true}, {"12312015", true}, {"12311995", false}, {"01012016", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompter.shown.clear();
        Returns().Insert();
        Set(GoodWinner());
        won->selectAll();
        QTest::keyClicks(won, QLatin1String(c.typed));
        if (!c.taken)
            prompter.Answer(ui::Ok, QStringLiteral("The date must be from 01/01/1996 to 12/31/2015."));
        EXPECT_EQ(TryPost(), c.taken);
        if (c.taken) {
            // A taken date is stored as exactly the typed day.
            EXPECT_EQ(Returns().FieldByName(QStringLiteral("Box2")).AsDate(),
                      QDate::fromString(QLatin1String(c.typed), QStringLiteral("MMddyyyy")));
        } else {
            EXPECT_EQ(Returns().State(), db::dsInsert);
            Returns().Cancel();
        }
    }
}

// The entries the description marks take the tab only while a return is
// added, or only for a client in the combined federal/state program.
TEST_F(FrameDataTest, DescribedEntriesTakeTheTabWhenTheirFlagSays)
{
    // A control is a tab stop when its focus policy includes Qt::TabFocus.
    const auto tabStop = [this](const char* control) {
        return bool(window->Control(QLatin1String(control))->focusPolicy() & Qt::TabFocus);
    };
    for (bool combined : {false, true}) {
        SCOPED_TRACE(combined);
        // The flag is set before the window opens, and each pass drops its window at the end so
        // that the next one opens anew.
        SetClientFlag("CFSP", combined);
        OpenBare();
        // edBox6, flagged CombinedFilingStop, is a tab stop only for a combined-filing client.
        EXPECT_EQ(tabStop("edBox6"), combined);
        EXPECT_FALSE(tabStop("edBox5"));
        Returns().Insert();
        // edBox5, flagged TabStopOnInsert, takes the tab only while a return is being inserted and
        // loses it again on Cancel.
        EXPECT_TRUE(tabStop("edBox5"));
        Returns().Cancel();
        EXPECT_FALSE(tabStop("edBox5"));
        window.reset();
    }
}

// The Foreign box trades the domestic boxes for the foreign ones, both ways.
TEST_F(FrameDataTest, ForeignBoxTradesTheDescribedBoxes)
{
    OpenBare();
    AddReturn(GoodWinner());
    // isHidden rather than isVisible, so the answer does not depend on the window being on screen.
    const auto shown = [this](const char* box) { return !window->Panel(QLatin1String(box))->isHidden(); };
    EXPECT_TRUE(shown("pnState"));
    EXPECT_FALSE(shown("pnForeignLine"));
    for (bool foreign : {true, false}) {
        SCOPED_TRACE(foreign);
        // Each pass edits the return, sets Foreign and posts. Going true then false checks the
        // trade in both directions.
        Returns().Edit();
        Set({{"Foreign", foreign}});
        EXPECT_EQ(shown("pnState"), !foreign);
        EXPECT_EQ(shown("pnForeignLine"), foreign);
        Returns().Post();
    }
}

// A table without the combined federal/state box: typing the state of a new
// return fills nothing and fails nothing.
TEST_F(FrameDataTest, StateOfANewReturnNeedsNoCombinedFilingBox)
{
    OpenBare();
    Returns().Insert();
    auto* state = qobject_cast<QComboBox*>(window->Control(QStringLiteral("coState")));
    ASSERT_NE(state, nullptr);
    // Typing the state while inserting must keep the table in insert even though the table has no
    // CFSP field.
    state->setEditText(QStringLiteral("NV"));
    EXPECT_EQ(Returns().State(), db::dsInsert);
    EXPECT_EQ(Returns().FindField(QStringLiteral("CFSP")), nullptr);
    Returns().Cancel();
}

TEST_F(FrameDataTest, WhatsThisAndThePayersBlockFollowTheDescription)
{
    OpenBare();
    // "What's this?" where the description gives it, and on the top check boxes.
    for (const auto& [control, offered] : std::vector<std::pair<const char*, bool>>{
             {"coTINType", true}, {"edName1", true}, {"edTIN", false}, {"chForeign", false}, {"chVoid", true}})
        EXPECT_EQ(window->Control(QLatin1String(control))->contextMenuPolicy() == Qt::CustomContextMenu, offered)
            << control;
    // The block's hint and, for its three lines, the form's 12 points.
    EXPECT_EQ(window->memoClientInformation->toolTip(), QStringLiteral("Click here to edit WINNER'S PAYER|"));
    // The payer block is filled on refresh. Its text must come out as four lines, at 12 points on
    // the memo and on the telephone label.
    window->RefreshPayerPanel();
    EXPECT_EQ(window->memoClientInformation->toPlainText().count(QLatin1Char('\n')) + 1, 4);
    EXPECT_EQ(window->memoClientInformation->font().pointSize(), 12);
    EXPECT_EQ(window->lbTelephone->font().pointSize(), 12);
}

// The core windows offer "What's this?" where they always did: on the six
// top check boxes and the identity controls without a caption of their own.
TEST_F(FrameDataTest, CoreWindowsOfferWhatsThisOnTheirIdentityControls)
{
    // The expected set is sorted so that the comparison ignores order. It holds the six top check
    // boxes and the identity controls.
    QStringList helped = {"chVoid", "chCorrectedG", "chCorrectedC", "chMag", "chSummary", "chPrinted",
                          "coTINType", "edNameControl", "chForeign", "coCFSP", "edDP", "chSecondTINNotice"};
    helped.sort();
    // Two more form tables are made for the client before the core windows open.
    for (const char* prefix : {"T006", "T001"})
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(prefix), kClient));
    for (const entry::FormDesc* desc : {&CoreForms::MiscDesc(), &CoreForms::IntDesc(), &CoreForms::DivDesc()}) {
        SCOPED_TRACE(desc->formName.toStdString());
        window = std::make_unique<TEntryWindow>(*desc);
        QStringList offered;
        // Every control the description names is asked, along with the six top check boxes. A name
        // the window lacks gives null and is skipped.
        QStringList names = {"chVoid", "chCorrectedG", "chCorrectedC", "chMag", "chSummary", "chPrinted"};
        for (const entry::Box& box : desc->boxes)
            for (const entry::Entry& e : box.entries)
                names << e.control;
        for (const QString& name : names)
            if (QWidget* control = window->Control(name); control && control->contextMenuPolicy() == Qt::CustomContextMenu)
                offered << name;
        offered.sort();
        EXPECT_EQ(offered, helped);
        window.reset();
    }
}

}  // namespace
}  // namespace entry_test
