// The data source and the bound controls: typing edits the row, posting and
// cancelling go through the table, pictures and lookups refuse bad input.
#include "Fixture.h"
#include "platform/db/EngineError.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/DBControls.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace dataaware;

// Binds a data source to the five rows of PeopleTest, with the cursor on the first row, whose Name
// is "Carol".
class BoundControlsTest : public PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        AddFive();
        table.First();
        source.SetDataSet(&table);
    }
    ui::DataSource source;
};

TEST_F(BoundControlsTest, TypingEditsTheRowAndPostWritesIt)
{
    ui::DBEdit ed;
    ed.SetDataSource(&source);
    ed.SetDataField("City");
    ed.SetCharCase(ui::CharCase::UpperCase);
    std::vector<db::DataSetState> states;
    source.OnStateChange = [&](ui::DataSource& s) { states.push_back(s.State()); };

    // The edit takes its maximum length from the bound City field, 20 here.
    EXPECT_EQ(ed.maxLength(), 20);
    QTest::keyClicks(&ed, "chicago");
    EXPECT_EQ(table.State(), db::dsEdit);
    EXPECT_EQ(ed.text(), "CHICAGO");
    // The typed text stays in the edit until the post; the field still holds the row's empty City.
    EXPECT_EQ(Current("City"), "");  // not handed over before the post

    table.Post();
    EXPECT_EQ(table.State(), db::dsBrowse);
    EXPECT_EQ(Current("City"), "CHICAGO");
    // Only the first key changes the state, into edit; the post changes it back. The other keys
    // add no change.
    EXPECT_EQ(states, (std::vector<db::DataSetState>{db::dsEdit, db::dsBrowse}));

    // Moving shows the next row; the cursor's own row stays as posted.
    table.Next();
    // The next row has no City, so the edit shows empty.
    EXPECT_EQ(ed.text(), "");
    table.Prior();
    EXPECT_EQ(ed.text(), "CHICAGO");
}

// A text pasted into an edit longer than its field keeps whole characters: a
// character of two UTF-16 units at the end of the room goes whole or not at all.
TEST_F(BoundControlsTest, PastedTextIsCutBetweenCharacters)
{
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    // The kept texts show that State has room for two UTF-16 units and Kind for one. "A" plus the
    // character would need three units, so the character goes; the character alone fills State, so
    // "B" goes; Kind keeps nothing.
    const struct {
        const char* field;
        QString pasted;
        QString kept;
    } cases[] = {
        {"State", QStringLiteral("A") + grin, QStringLiteral("A")},
        {"State", grin + QStringLiteral("B"), grin},
        {"Kind", grin, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ui::DBEdit ed;
        ed.SetDataSource(&source);
        ed.SetDataField(QLatin1String(c.field));
        QGuiApplication::clipboard()->setText(c.pasted);
        ed.selectAll();
        QTest::keyClick(&ed, Qt::Key_V, Qt::ControlModifier);
        // A paste starts an edit just as typing does.
        ASSERT_EQ(table.State(), db::dsEdit);
        table.Post();
        EXPECT_EQ(Current(c.field), c.kept);
        // Refresh reads the row back from the table, so the check covers the stored value and not
        // just the edit buffer.
        table.Refresh();
        EXPECT_EQ(Current(c.field), c.kept);
    }
}

TEST_F(BoundControlsTest, CancelDropsTheTypedText)
{
    ui::DBEdit ed;
    ed.SetDataSource(&source);
    ed.SetDataField("Name");
    QTest::keyClicks(&ed, "xyz");
    // The keys go after the Name already shown, where the cursor sits.
    EXPECT_EQ(ed.text(), "Carolxyz");
    // Cancelling through the source's data set, the same table, puts the stored Name back in the
    // edit.
    source.DataSet()->Cancel();
    EXPECT_EQ(ed.text(), "Carol");
    EXPECT_EQ(Current(), "Carol");
}

TEST_F(BoundControlsTest, MovingPostsTheTypedText)
{
    ui::DBEdit ed;
    ed.SetDataSource(&source);
    ed.SetDataField("City");
    QTest::keyClicks(&ed, "Boston");
    table.Next();  // leaves the row: the edit is posted first
    // Coming back to the first row shows what the move posted.
    table.First();
    EXPECT_EQ(Current("City"), "Boston");
}

TEST_F(BoundControlsTest, KeysAreRefusedWhereNoEditCanStart)
{
    struct Case {
        const char* what;
        bool autoEdit;
        bool controlReadOnly;
        bool tableReadOnly;
    };
    // Each case blocks a different way of starting an edit: the source's AutoEdit, the control's
    // read-only flag, or the table's.
    for (const Case& c : {Case{"AutoEdit off", false, false, false}, Case{"read-only control", true, true, false},
                          Case{"read-only table", true, false, true}}) {
        SCOPED_TRACE(c.what);
        source.SetAutoEdit(c.autoEdit);
        table.SetReadOnly(c.tableReadOnly);
        ui::DBEdit ed;
        ed.SetDataSource(&source);
        ed.SetDataField("Name");
        ed.SetReadOnly(c.controlReadOnly);
        prompter.beeps.clear();
        QTest::keyClicks(&ed, "q");
        EXPECT_EQ(table.State(), db::dsBrowse);
        EXPECT_EQ(ed.text(), "Carol");
        // A refused key beeps instead of changing the text.
        EXPECT_FALSE(prompter.beeps.empty());
        // Cancel leaves the table in browse before the next case applies its settings.
        table.Cancel();
    }
    // Clears the read-only flag that the last case left on the table.
    table.SetReadOnly(false);
}

TEST_F(BoundControlsTest, AKeyIsRefusedWhenTheRowCannotBeEdited)
{
    // Every attempt to edit fails with a record-locked engine error.
    table.BeforeEdit = [](db::Table&) {
        throw db::EngineError(db::kRecordLocked, "Record is locked by another user");
    };
    ui::DBEdit ed;
    ed.SetDataSource(&source);
    ed.SetDataField("Name");
    // The lock's message must be shown and answered with Ok. After that the key is dropped with a
    // beep, and the row stays in browse.
    prompter.Answer(ui::Ok, "locked");
    QTest::keyClicks(&ed, "x");
    EXPECT_EQ(ed.text(), "Carol");
    EXPECT_EQ(table.State(), db::dsBrowse);
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_FALSE(prompter.beeps.empty());
}

TEST_F(BoundControlsTest, CapitaliseFirstMakesEachWordStartWithACapital)
{
    ui::DBEdit ed;
    ed.SetDataSource(&source);
    ed.SetDataField("City");
    ed.SetCapitalizeFirst(true);
    QTest::keyClicks(&ed, "new york");
    EXPECT_EQ(ed.text(), "New York");
    // Upper case wins over capitalise-first.
    ed.SetCharCase(ui::CharCase::UpperCase);
    // After the switch, the text already typed is upper cased as well, not only the new keys.
    QTest::keyClicks(&ed, " city");
    EXPECT_EQ(ed.text(), "NEW YORK CITY");
}

TEST_F(BoundControlsTest, PictureRefusesBadCharactersAndIncompleteValues)
{
    ui::DBEdit ed;
    ed.SetDataSource(&source);
    ed.SetDataField("TIN");
    // This picture takes only digits: the letter and the dash of "12a-3" are dropped. Three digits
    // are refused at the post, and nine are taken.
    ed.SetPicture("{*9#}");
    ed.selectAll();
    QTest::keyClicks(&ed, "12a-3");
    EXPECT_EQ(ed.text(), "123");

    // A partial TIN is refused at the post with a message; the row stays in edit.
    prompter.Answer(ui::Ok, "picture");
    // The post throws EAbort once the message is answered, and the row stays in edit so typing can
    // go on.
    EXPECT_THROW(table.Post(), rtl::EAbort);
    EXPECT_EQ(table.State(), db::dsEdit);
    EXPECT_TRUE(prompter.AllAnswered());

    // The new digits are added after "123", which completes the TIN.
    QTest::keyClicks(&ed, "456789");
    table.Post();
    EXPECT_EQ(Current("TIN"), "123456789");

    // Where the window allows it, the partial value is kept.
    ed.SetAllowInvalidExit(true);
    ed.selectAll();
    QTest::keyClicks(&ed, "77");
    table.Post();
    EXPECT_EQ(Current("TIN"), "77");
}

TEST_F(BoundControlsTest, PictureFillsLiteralsOfADeliveryPointAndADate)
{
    ui::DBEdit dp;
    dp.SetDataSource(&source);
    dp.SetDataField("Kind");
    // With this picture the letter is refused, and a single digit is enough to show.
    dp.SetPicture("#[#]");
    dp.selectAll();
    QTest::keyClicks(&dp, "x7");
    EXPECT_EQ(dp.text(), "7");

    ui::DBDateEdit born;
    born.SetDataSource(&source);
    born.SetDataField("Born");
    // The date edit puts in the slashes itself, so eight digits become 01/15/2015.
    QTest::keyClicks(&born, "01152015");
    EXPECT_EQ(born.text(), "01/15/2015");
    table.Post();
    EXPECT_EQ(table.FieldByName("Born").AsDate(), QDate(2015, 1, 15));
    EXPECT_EQ(born.text(), "01/15/2015");

    // An impossible date is refused by the field; clearing the text clears the date.
    born.selectAll();
    QTest::keyClicks(&born, "13452015");
    // 13/45 is no date, so the field's conversion throws EConvertError at the post.
    EXPECT_THROW(table.Post(), rtl::EConvertError);
    born.selectAll();
    // Deleting the selected text leaves the edit empty, which posts as a null date.
    QTest::keyClick(&born, Qt::Key_Delete);
    table.Post();
    EXPECT_TRUE(table.FieldByName("Born").IsNull());
}

// A date edit with a range refuses a date beyond either end and says which;
// an end left open takes any date on that side.
TEST_F(BoundControlsTest, DateEditKeepsToItsRange)
{
    const struct {
        QDate minimum, maximum;
        const char* typed;
        const char* refusal;  // nullptr: taken
    } cases[] = {
        {QDate(2014, 1, 1), QDate(2014, 12, 31), "01012014", nullptr},
        {QDate(2014, 1, 1), QDate(2014, 12, 31), "12312013", "The date must be from 01/01/2014 to 12/31/2014."},
        {QDate(2014, 1, 1), QDate(2014, 12, 31), "01012015", "The date must be from 01/01/2014 to 12/31/2014."},
        {{}, QDate(2015, 12, 31), "01011900", nullptr},
        {{}, QDate(2015, 12, 31), "01012016", "The date must be on or before 12/31/2015."},
        {QDate(1996, 1, 1), {}, "12311995", "The date must be on or after 01/01/1996."},
    };
    ui::DBDateEdit born;
    born.SetDataSource(&source);
    born.SetDataField("Born");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // An invalid QDate leaves that end of the range open.
        born.SetDateRange(c.minimum, c.maximum);
        born.selectAll();
        QTest::keyClicks(&born, c.typed);
        if (c.refusal) {
            prompter.Answer(ui::Ok, QString::fromLatin1(c.refusal));
            // A refused date throws EAbort after the message that names the range. Cancel drops
            // the date so the next case starts from browse.
            EXPECT_THROW(table.Post(), rtl::EAbort);
            EXPECT_EQ(table.State(), db::dsEdit);
            table.Cancel();
        } else {
            table.Post();
            // A date that is taken is stored as typed; the check reads the typed digits back as
            // MMddyyyy.
            EXPECT_EQ(table.FieldByName("Born").AsDate(), QDate::fromString(QLatin1String(c.typed), "MMddyyyy"));
        }
    }
    EXPECT_TRUE(prompter.AllAnswered());
}

// A date edit in "mm/dd/yy" types six digits and shows two-digit years; a
// two-digit year is read in the hundred years from its first century year
// on, whatever today is; an impossible date is still refused by the field.
TEST_F(BoundControlsTest, DateEditWithTwoDigitYearsReadsThemFromItsCentury)
{
    ui::DBDateEdit born;
    born.SetDataSource(&source);
    born.SetDataField("Born");
    // With 1950 as the first year, 50 through 99 read as 1950 through 1999, and 00 through 49 as
    // 2000 through 2049, as 070449 and 070450 show.
    born.SetFormat(QStringLiteral("mm/dd/yy"), 1950);
    // The two-digit format brings a six-digit picture with it.
    EXPECT_EQ(born.Picture(), QStringLiteral("##/##/##"));
    const struct {
        const char* typed;
        const char* shown;
        QDate stored;
    } cases[] = {
        {"031414", "03/14/14", QDate(2014, 3, 14)}, {"070449", "07/04/49", QDate(2049, 7, 4)},
        {"070450", "07/04/50", QDate(1950, 7, 4)},  {"123199", "12/31/99", QDate(1999, 12, 31)},
        {"010100", "01/01/00", QDate(2000, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        born.selectAll();
        QTest::keyClicks(&born, c.typed);
        EXPECT_EQ(born.text(), QLatin1String(c.shown));
        table.Post();
        EXPECT_EQ(table.FieldByName("Born").AsDate(), c.stored);
        EXPECT_EQ(born.text(), QLatin1String(c.shown));
    }
    // A date stored by another path shows in the edit's format.
    table.Edit();
    // A value set on the field directly, not through the edit, still shows in the edit's own
    // format.
    table.FieldByName("Born").SetAsDate(QDate(1998, 11, 2));
    EXPECT_EQ(born.text(), QStringLiteral("11/02/98"));
    table.Post();

    born.selectAll();
    QTest::keyClicks(&born, "134514");
    // 13/45/14 is refused by the field even with two-digit years. Cancel then keeps the 1998 date.
    EXPECT_THROW(table.Post(), rtl::EConvertError);
    table.Cancel();
    EXPECT_EQ(table.FieldByName("Born").AsDate(), QDate(1998, 11, 2));
}

// With a year list the date edit drops a calendar on F4 or Alt+Down: its list
// holds those years, it opens on the edit's date, and a day picked is
// entered as if typed. Without one no calendar drops.
TEST_F(BoundControlsTest, DateEditDropsACalendarOfItsYears)
{
    ui::DBDateEdit born;
    born.SetDataSource(&source);
    born.SetDataField("Born");
    born.SetFormat(QStringLiteral("mm/dd/yy"), 1950);
    // There is no year list yet, so F4 drops nothing.
    QTest::keyClick(&born, Qt::Key_F4);
    EXPECT_EQ(born.Calendar(), nullptr);

    born.SetYearList(2004, 2014);
    // Typed before the drop, so the calendar opens on 03/14/12, which reads as 2012.
    QTest::keyClicks(&born, "031412");
    QTest::keyClick(&born, Qt::Key_Down, Qt::AltModifier);
    ASSERT_NE(born.Calendar(), nullptr);
    EXPECT_TRUE(born.Calendar()->isVisible());
    auto* years = born.Calendar()->findChild<QComboBox*>(QStringLiteral("cbYears"));
    auto* month = born.Calendar()->findChild<QCalendarWidget*>(QStringLiteral("calMonth"));
    ASSERT_NE(years, nullptr);
    ASSERT_NE(month, nullptr);
    QStringList listed;
    for (int i = 0; i < years->count(); ++i)
        listed << years->itemText(i);
    // 2004 through 2014, both ends included, makes eleven years.
    EXPECT_EQ(listed.size(), 11);
    EXPECT_EQ(listed.front(), QStringLiteral("2004"));
    EXPECT_EQ(listed.back(), QStringLiteral("2014"));
    EXPECT_EQ(years->currentText(), QStringLiteral("2012"));
    EXPECT_EQ(month->selectedDate(), QDate(2012, 3, 14));

    // Choosing a year of the list turns the calendar to it.
    years->setCurrentIndex(years->findText(QStringLiteral("2008")));
    // Emitting the signal directly stands in for the user's choice in the popup.
    emit years->activated(years->currentIndex());
    EXPECT_EQ(month->yearShown(), 2008);
    // A clicked day closes the calendar and is entered in the edit's two-digit format.
    emit month->clicked(QDate(2008, 3, 5));
    EXPECT_FALSE(born.Calendar()->isVisible());
    EXPECT_EQ(born.text(), QStringLiteral("03/05/08"));
    table.Post();
    EXPECT_EQ(table.FieldByName("Born").AsDate(), QDate(2008, 3, 5));

    // From browsing, a picked day puts the row into edit state.
    QTest::keyClick(&born, Qt::Key_F4);
    // A day activated while the table is browsing starts an edit, as a typed key would.
    emit born.Calendar()->findChild<QCalendarWidget*>(QStringLiteral("calMonth"))->activated(QDate(2010, 6, 1));
    EXPECT_EQ(table.State(), db::dsEdit);
    table.Post();
    EXPECT_EQ(table.FieldByName("Born").AsDate(), QDate(2010, 6, 1));
}

TEST_F(BoundControlsTest, CheckBoxWritesBooleanAndTextValues)
{
    // With no values set, the check box writes true or false to a boolean field.
    ui::DBCheckBox onVoid("&VOID");
    onVoid.SetDataSource(&source);
    onVoid.SetDataField("Void");
    EXPECT_FALSE(onVoid.isChecked());
    onVoid.click();
    EXPECT_EQ(table.State(), db::dsEdit);
    EXPECT_TRUE(table.FieldByName("Void").AsBoolean());
    table.Post();
    EXPECT_TRUE(onVoid.isChecked());
    table.Next();  // alice is void
    EXPECT_TRUE(onVoid.isChecked());
    table.Next();  // Bob is not
    EXPECT_FALSE(onVoid.isChecked());

    ui::DBCheckBox kind;
    kind.SetDataSource(&source);
    kind.SetDataField("Kind");
    // When checked the box writes "C", and when unchecked "I". The current row's Kind shows
    // unchecked.
    kind.SetValues("C", "I");
    EXPECT_FALSE(kind.isChecked());
    kind.click();
    EXPECT_EQ(Current("Kind"), "C");
    kind.click();
    EXPECT_EQ(Current("Kind"), "I");
    table.Cancel();

    // On Bob's row, which is not void, a click on the read-only box neither starts an edit nor
    // checks it.
    onVoid.SetReadOnly(true);
    onVoid.click();
    EXPECT_EQ(table.State(), db::dsBrowse);
    EXPECT_FALSE(onVoid.isChecked());
}

TEST_F(BoundControlsTest, RadioGroupStoresTheValueOfTheChosenItem)
{
    ui::DBRadioGroup kind;
    kind.SetDataSource(&source);
    kind.SetDataField("Kind");
    kind.SetItems({"Individual", "Corporation", "Partnership"});
    // Items and values pair by position, so the third button stores "P".
    kind.SetValues({"I", "C", "P"});
    EXPECT_EQ(kind.ItemIndex(), 0);
    auto buttons = kind.findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_TRUE(buttons[0]->isChecked());
    buttons[2]->click();
    EXPECT_EQ(table.State(), db::dsEdit);
    EXPECT_EQ(Current("Kind"), "P");
    EXPECT_TRUE(buttons[2]->isChecked());
    table.Cancel();
    // Cancel puts the stored value back, and the group checks the first button again.
    EXPECT_TRUE(buttons[0]->isChecked());
}

TEST_F(BoundControlsTest, MemoKeepsLinesWithCrLf)
{
    ui::DBMemo notes;
    notes.SetDataSource(&source);
    notes.SetDataField("Notes");
    QTest::keyClicks(&notes, "first");
    QTest::keyClick(&notes, Qt::Key_Return);
    QTest::keyClicks(&notes, "second");
    table.Post();
    // Line breaks are stored as CR LF but come back to the memo as plain newlines.
    EXPECT_EQ(Current("Notes"), "first\r\nsecond");
    table.Next();
    EXPECT_EQ(notes.toPlainText(), "");
    table.Prior();
    EXPECT_EQ(notes.toPlainText(), "first\nsecond");
}

TEST_F(BoundControlsTest, ComboWritesTheValueOfTheChosenItem)
{
    ui::DBComboBox kind;
    kind.SetDataSource(&source);
    kind.SetDataField("Kind");
    kind.SetItems({"Individual", "Corporation"}, {"I", "C"});
    EXPECT_EQ(kind.currentText(), "Individual");
    // The signal stands in for the user's choice: it starts the edit and writes "C".
    emit kind.activated(1);
    EXPECT_EQ(table.State(), db::dsEdit);
    EXPECT_EQ(Current("Kind"), "C");
    table.Post();
    EXPECT_EQ(kind.currentText(), "Corporation");
}

TEST_F(BoundControlsTest, LabelAndDisabledSource)
{
    ui::DBText label;
    label.SetDataSource(&source);
    label.SetDataField("Name");
    EXPECT_EQ(label.text(), "Carol");
    table.Last();
    EXPECT_EQ(label.text(), "Eve");
    // Disabling the source blanks its controls and makes it report inactive, though the table
    // stays open.
    source.SetEnabled(false);
    EXPECT_EQ(label.text(), "");
    EXPECT_EQ(source.State(), db::dsInactive);
    source.SetEnabled(true);
    EXPECT_EQ(label.text(), "Eve");
    table.Close();
    EXPECT_EQ(label.text(), "");
    table.Open();
    // Reopening puts the cursor on the first row, not on the row shown before closing.
    EXPECT_EQ(label.text(), "Carol");
}

TEST_F(BoundControlsTest, DataChangeReportsTheFieldThatChanged)
{
    QStringList changed;
    source.OnDataChange = [&](ui::DataSource&, db::Field* f) { changed << (f ? f->FieldName() : "*"); };
    source.Edit();
    table.FieldByName("City").SetAsString("Albany");
    table.Next();
    // A null field stands for the whole row. The four calls come from the edit, the City value,
    // the post forced by the move, and the move itself.
    EXPECT_EQ(changed, QStringList({"*", "City", "*", "*"}));  // edit, value, post, move
}

TEST_F(BoundControlsTest, StateChangesOnOpenCloseAndAfterDisabledControls)
{
    std::vector<db::DataSetState> states;
    source.OnStateChange = [&](ui::DataSource& s) { states.push_back(s.State()); };
    ui::DBText label;
    label.SetDataSource(&source);
    label.SetDataField("Name");
    table.Close();
    table.Open();
    EXPECT_EQ(states, (std::vector<db::DataSetState>{db::dsInactive, db::dsBrowse}));

    // A scan with the controls disabled shows nothing until they are enabled again.
    states.clear();
    int changes = 0;
    source.OnDataChange = [&](ui::DataSource&, db::Field*) { ++changes; };
    // While controls are disabled, neither the label nor the handler hears of the moves, the close
    // or the open.
    table.DisableControls();
    for (table.First(); !table.Eof(); table.Next()) {
    }
    table.Close();
    table.Open();
    table.Last();
    EXPECT_EQ(label.text(), "Carol");
    EXPECT_EQ(changes, 0);
    // Enabling sends one data change and shows the row the table is on now, Eve.
    table.EnableControls();
    EXPECT_EQ(label.text(), "Eve");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(states.empty());  // closed and open again: the same state in the end
}

TEST_F(BoundControlsTest, ASourceOutlivingItsTableLetsGo)
{
    auto other = std::make_unique<db::Table>(database, name);
    other->Open();
    ui::DataSource s;
    s.SetDataSet(other.get());
    int stateChanges = 0;
    s.OnStateChange = [&](ui::DataSource&) { ++stateChanges; };
    ui::DBText label;
    label.SetDataSource(&s);
    label.SetDataField("Name");
    EXPECT_EQ(label.text(), "Carol");
    // Destroying the table clears the source's data set and blanks the label, without firing the
    // state handler.
    other.reset();
    EXPECT_EQ(s.DataSet(), nullptr);
    EXPECT_EQ(label.text(), "");
    EXPECT_EQ(stateChanges, 0);  // the owner's handlers may be gone already
}

// A small States table for the lookup combos.
class LookupComboTest : public BoundControlsTest {
protected:
    void SetUp() override
    {
        BoundControlsTest::SetUp();
        using enum db::FieldType;
        // The fixture's serial goes into the table name, so the name differs with each serial.
        states.CreateTable({QStringLiteral("States%1").arg(serial),
                            {{"Id", String, 2}, {"Name", String, 20}},
                            {{"STATES", "Id", db::ixPrimary | db::ixUnique}}});
        states.Open();
        // Appended in code order, which is also key order, so list index 1 is NY and index 2 is
        // TX.
        for (auto [id, n] : {std::pair{"CA", "California"}, {"NY", "New York"}, {"TX", "Texas"}}) {
            states.Append();
            states.FieldByName("Id").SetAsString(id);
            states.FieldByName("Name").SetAsString(n);
            states.Post();
        }
        combo.SetDataSource(&source);
        combo.SetDataField("State");
        combo.SetLookupField("Id");
        // The first column, Id, is what the edit shows, and its width of 2 becomes the edit's
        // maximum length; Name is a second column in the list.
        combo.SetDisplayColumns({{"Id", 2, "State"}, {"Name", 20, "Name"}});
        combo.SetLookupTable(&states);
    }
    db::Table states{database};
    ui::DBLookupCombo combo;
};

TEST_F(LookupComboTest, ListComesFromTheLookupTable)
{
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1), "NY");
    EXPECT_EQ(combo.model()->index(1, 1).data().toString(), "New York");
    EXPECT_EQ(combo.currentText(), "NY");
    EXPECT_EQ(combo.lineEdit()->maxLength(), 2);
    emit combo.activated(2);
    EXPECT_EQ(Current("State"), "TX");
    table.Post();
    EXPECT_EQ(combo.currentText(), "TX");
}

TEST_F(LookupComboTest, TypedCodesAreUpperCasedAndCheckedAgainstTheList)
{
    QStringList refused;
    // The handler receives the value already upper cased. Its Abort makes the post throw EAbort
    // and keeps the row in edit.
    combo.OnNotInList = [&](ui::DBLookupCombo&, const QString& value, bool&) {
        refused << value;
        rtl::Abort();  // the window's handler refuses silently
    };
    combo.lineEdit()->selectAll();
    QTest::keyClicks(combo.lineEdit(), "ca");
    EXPECT_EQ(combo.currentText(), "CA");
    table.Post();
    EXPECT_EQ(Current("State"), "CA");

    combo.lineEdit()->selectAll();
    QTest::keyClicks(combo.lineEdit(), "zz");
    EXPECT_THROW(table.Post(), rtl::EAbort);
    EXPECT_EQ(refused, QStringList({"ZZ"}));
    EXPECT_EQ(table.State(), db::dsEdit);

    // Without a handler a value outside the list is kept.
    combo.OnNotInList = nullptr;
    // With no handler, the same ZZ now posts.
    table.Post();
    EXPECT_EQ(Current("State"), "ZZ");
}

}  // namespace
