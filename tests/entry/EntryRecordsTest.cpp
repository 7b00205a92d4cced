// The record commands of an entry window: new, save (with and without
// automatic insert), delete, the close check, the File menu's enabling, the
// keys, and two programs editing one return.
#include "EntryFixture.h"

#include "common/ChildProcess.h"
#include "platform/db/Database.h"

namespace entry_test {
namespace {

// These tests drive the entry window's File menu handlers, keys and close check over the fixture's
// returns table, then check the table state, the row counts in the database and the boxes the
// scripted prompter answered. A menu handler lets a refused post's abort escape, unlike TryPost,
// so such tests expect the throw. The last test starts a second program on the same database file:
// it takes the edit lock on the return and waits, and a prompter subclass finishes that program
// when the lock message appears and then answers Retry, so both programs' changes reach the row.
class EntryRecordsTest : public EntryTest {};

TEST_F(EntryRecordsTest, SaveWithAutomaticInsertBeginsTheNextReturn)
{
    Open();
    // New begins a return in insert state.
    window->muMainFileNewClick();
    EXPECT_EQ(Returns().State(), db::dsInsert);
    Set(GoodReturn(QStringLiteral("111111111")));
    // With AutoInsert on, Save posts and at once begins the next return, so the state is insert
    // again while one row is now stored.
    window->muMainFileSaveChangesClick();
    EXPECT_EQ(Returns().State(), db::dsInsert);
    EXPECT_FALSE(window->PostBusy);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(kTable)), 1);

    // A refused post leaves the return as it was, and no second one is begun.
    Set({{"TIN", QStringLiteral("222222222")}});
    // The new return has a TIN but no name, so the post is refused.
    prompter.Answer(ui::Ok, QStringLiteral("Field \"Name Line 1\" requires input."));
    // A menu handler lets the abort through, unlike TryPost.
    EXPECT_THROW(window->muMainFileSaveChangesClick(), rtl::EAbort);
    EXPECT_EQ(Returns().State(), db::dsInsert);
    EXPECT_EQ(Returns().FieldByName(QStringLiteral("TIN")).AsString(), QStringLiteral("222222222"));
    EXPECT_FALSE(window->PostBusy);

    // Without automatic insert Save goes back to browsing.
    Main::AutoInsert = false;
    Set(GoodReturn(QStringLiteral("222222222")));
    window->muMainFileSaveChangesClick();
    EXPECT_EQ(Returns().State(), db::dsBrowse);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(kTable)), 2);

    // An edited return is posted and stays the current one.
    Returns().Edit();
    Set({{"Rents", QStringLiteral("12.34")}});
    window->muMainFileSaveChangesClick();
    EXPECT_EQ(Returns().State(), db::dsBrowse);
    EXPECT_EQ(Returns().FieldByName(QStringLiteral("TIN")).AsString(), QStringLiteral("222222222"));
    // Save while browsing neither posts nor throws, so the row count below is still one.
    window->muMainFileSaveChangesClick();  // browsing: nothing
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"Rents\" = 12.34").arg(kTable)), 1);
}

TEST_F(EntryRecordsTest, DeleteAsksWhenTheSettingSaysSo)
{
    Open();
    AddReturn(GoodReturn(QStringLiteral("111111111")));
    AddReturn(GoodReturn(QStringLiteral("222222222")));
    // The question shown while ConfirmDeletes is on.
    const QString question = QStringLiteral("Okay to delete\r\nthis recipient?");
    prompter.Answer(ui::No, question);
    window->muMainFileDeleteClick();
    EXPECT_EQ(Returns().RecordCount(), 2);
    prompter.Answer(ui::Yes, question);
    window->muMainFileDeleteClick();
    EXPECT_EQ(Returns().RecordCount(), 1);
    // With ConfirmDeletes off, no box is queued and the delete goes through.
    Main::ConfirmDeletes = false;
    window->muMainFileDeleteClick();
    EXPECT_EQ(Returns().RecordCount(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(kTable)), 0);
}

TEST_F(EntryRecordsTest, FileMenuFollowsTheStateAndTheBusyFlags)
{
    Open();
    using Items = std::vector<const char*>;
    const Items all = {"muMainFileUserInformation", "muMainFileNew",       "muMainFileSaveChanges",
                       "muMainFileCancelChanges",   "muMainFileLocate",    "muMainFileDelete",
                       "muMainFileImport",          "muMainFileRestore",   "muMainFilePrintControl",
                       "muMainFileRegisterListing", "muMainFileExport",    "muMainFilePrintForms",
                       "muMainFilePrintSelectedRecord", "muMainFileTotals", "muMainFileMagMedia",
                       "muMainFilePrintandMail",    "muMainFileBackup"};
    const Items withReturns = {"muMainFileExport", "muMainFilePrintForms", "muMainFilePrintSelectedRecord",
                               "muMainFileTotals", "muMainFileMagMedia",   "muMainFilePrintandMail",
                               "muMainFileBackup", "muMainFileLocate"};
    struct Case {
        const char* what;
        std::function<void()> arrange;
        Items on;
    };
    // Copies its first list and appends the second, so shared lists are never changed.
    auto plus = [](Items a, const Items& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Items openTable = {"muMainFilePrintControl", "muMainFileRegisterListing"};
    // The cases run in order and each builds on the state the one before left: a return added, an
    // edit begun, printing during the edit, then browsing while importing, then a locked table.
    const Case cases[] = {
        {"an empty table", [] {}, plus(openTable, {"muMainFileNew", "muMainFileImport", "muMainFileRestore"})},
        {"returns", [this] { AddReturn(GoodReturn()); },
         plus(plus(openTable, withReturns),
              {"muMainFileUserInformation", "muMainFileNew", "muMainFileDelete", "muMainFileImport", "muMainFileRestore"})},
        {"editing", [this] { Returns().Edit(); },
         plus(openTable, {"muMainFileUserInformation", "muMainFileSaveChanges", "muMainFileCancelChanges"})},
        {"editing while printing", [this] { window->ReportBusy = true; },
         plus(openTable, {"muMainFileUserInformation"})},
        {"browsing while importing", [this] { Returns().Cancel(); window->ReportBusy = false; window->ImportBusy = true; },
         plus(plus(openTable, withReturns), {"muMainFileUserInformation", "muMainFileImport", "muMainFileRestore"})},
        {"a locked table", [this] {
             window->ImportBusy = false;
             // Locks the form and reopens the table read-only.
             SetFormLocked(true);
         },
         plus(plus(openTable, withReturns), {"muMainFileUserInformation"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        const QHash<QString, bool> state = window->FileMenuState();
        for (const char* item : all) {
            // Names are compared as text, not by pointer, because the same literal in two lists
            // need not share an address.
            const bool expected = std::find_if(c.on.begin(), c.on.end(), [item](const char* on) {
                                      return QLatin1String(on) == QLatin1String(item);
                                  }) != c.on.end();
            // A missing item reads as false, the default a QHash gives for a bool.
            EXPECT_EQ(state.value(QLatin1String(item)), expected) << item;
        }
    }
}

TEST_F(EntryRecordsTest, ClosingAsksWhileEditingAndWaitsForLongRuns)
{
    Open();
    AddReturn(GoodReturn());
    // Browsing with nothing running, the window may close; while a report runs it may not.
    EXPECT_TRUE(window->FormCloseQuery());
    window->ReportBusy = true;
    EXPECT_FALSE(window->FormCloseQuery());
    window->ReportBusy = false;

    const QString question = QStringLiteral("Changes have been made!\r\nOkay to cancel?");
    Returns().Edit();
    Set({{"Name1", QStringLiteral("NOT KEPT")}});
    // No keeps the edit and the window open; Yes cancels the edit and lets it close.
    prompter.Answer(ui::No, question);
    EXPECT_FALSE(window->FormCloseQuery());
    EXPECT_EQ(Returns().State(), db::dsEdit);
    prompter.Answer(ui::Yes, question);
    EXPECT_TRUE(window->FormCloseQuery());
    EXPECT_EQ(Returns().State(), db::dsBrowse);
    EXPECT_EQ(Returns().FieldByName(QStringLiteral("Name1")).AsString(), QStringLiteral("JOHN SMITH"));
}

TEST_F(EntryRecordsTest, KeysMoveSaveCancelAndClose)
{
    Open();
    for (const char* tin : {"111111111", "222222222", "333333333"})
        AddReturn(GoodReturn(QLatin1String(tin)));
    window->show();
    // Keys need a shown window holding the focus before they can be sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The TIN edit holds the focus: an edit the test begins is not the
    // operator changing a taxpayer id.
    auto edit = [this] {
        window->SetSuppressTINWarning(true);
        Returns().Edit();
    };
    auto tin = [this] { return Returns().FieldByName(QStringLiteral("TIN")).AsString(); };
    // Keys go where the operator's keys go: to the control with the focus.
    auto key = [this](Qt::Key k) {
        QWidget* focus = QApplication::focusWidget();
        // A key goes to the focused control inside the window, or to the window itself when the
        // focus is elsewhere.
        QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window.get(), k);
    };

    key(Qt::Key_Home);
    EXPECT_EQ(tin(), QStringLiteral("111111111"));
    key(Qt::Key_PageDown);
    EXPECT_EQ(tin(), QStringLiteral("222222222"));
    key(Qt::Key_End);
    EXPECT_EQ(tin(), QStringLiteral("333333333"));
    key(Qt::Key_PageUp);
    EXPECT_EQ(tin(), QStringLiteral("222222222"));

    // Editing: Page Down posts first; a refused post stays put.
    edit();
    Set({{"Rents", 7}});
    // Page Down while editing posts first and then moves, here from the second return to the
    // third.
    key(Qt::Key_PageDown);
    EXPECT_EQ(Returns().State(), db::dsBrowse);
    EXPECT_EQ(tin(), QStringLiteral("333333333"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"Rents\" = 7").arg(kTable)), 1);
    edit();
    Set({{"Name1", QString()}});
    prompter.Answer(ui::Ok, QStringLiteral("Field \"Name Line 1\" requires input."));
    // The post is refused, so the edit stays open on the same row.
    key(Qt::Key_PageUp);
    EXPECT_EQ(Returns().State(), db::dsEdit);
    EXPECT_EQ(tin(), QStringLiteral("333333333"));
    // Home and End while editing leave the row alone; Esc asks before cancelling.
    key(Qt::Key_Home);
    EXPECT_EQ(Returns().State(), db::dsEdit);
    prompter.Answer(ui::Yes, QStringLiteral("Changes have been made!"));
    key(Qt::Key_Escape);
    EXPECT_EQ(Returns().State(), db::dsBrowse);

    // F8 posts; Esc while browsing closes the window.
    edit();
    Set({{"Rents", 8}});
    key(Qt::Key_F8);
    EXPECT_EQ(Returns().State(), db::dsBrowse);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"Rents\" = 8").arg(kTable)), 1);
    // Esc while browsing closes the window.
    key(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(EntryRecordsTest, StateGlyphBeginsAReturnOrEditsTheCurrentOne)
{
    Open();
    // On an empty table, the glyph begins a new return.
    window->RzDBStateStatus1Click();
    EXPECT_EQ(Returns().State(), db::dsInsert);
    Set(GoodReturn());
    Returns().Post();
    window->RzDBStateStatus1Click();
    EXPECT_EQ(Returns().State(), db::dsEdit);
    EXPECT_FALSE(window->SuppressTINWarning);  // used up by the edit it was set for
    Returns().Cancel();

    // A locked table: only a beep.
    SetFormLocked(true);
    // Emptied so that the single beep of the locked click is counted.
    prompter.beeps.clear();
    window->RzDBStateStatus1Click();
    EXPECT_EQ(Returns().State(), db::dsBrowse);
    EXPECT_EQ(prompter.beeps.size(), 1u);
}

TEST_F(EntryRecordsTest, OrderByItemsNameIndexesOfTheReturnsTable)
{
    Open();
    const QStringList indexes = Returns().IndexNames();
    for (const entry::OrderByItem& order : window->Desc().frameData.orderBy)
        EXPECT_TRUE(indexes.contains(order.index)) << order.item.toStdString();
    // Each order-by item names an index the table has, and there are seven of them.
    EXPECT_EQ(window->Desc().frameData.orderBy.size(), 7u);
}

// Another program on the same file: it edits the return, says so, and
// posts its change once the parent lets it go on.
QL_CHILD_ROUTINE(EditReturnAndPost)
{
    // args holds the database file first and the table name second.
    db::Database database(args.value(0));
    database.Open();
    db::Table returns(database, args.value(1));
    returns.Open();
    returns.Edit();
    returns.FieldByName(QStringLiteral("Name2")).SetAsString(QStringLiteral("FROM THE OTHER PROGRAM"));
    // Signals the parent while it still holds its edit, then waits to be let go before posting.
    testsupport::ReadyAndWait();
    returns.Post();
    return 0;
}

// The lock message lets the other program finish before Retry is chosen.
class RetryAfterOtherPosts : public ui::ScriptedPrompter {
public:
    testsupport::ChildProcess* other = nullptr;
    // Stays -1 until the other program is finished, so only the first lock message gets Retry.
    int exitCode = -1;
    int Show(const ui::Prompt& prompt) override
    {
        shown.push_back(prompt);
        if (prompt.text == QStringLiteral("Record is locked by another user!") && other && exitCode < 0) {
            // Lets the other program post and end, keeping its exit code, before Retry.
            exitCode = other->Finish();
            return ui::Retry;
        }
        // Any other box is recorded as unexpected and answered with Cancel.
        unexpected.push_back(prompt.text);
        return ui::Cancel;
    }
};

TEST_F(EntryRecordsTest, TwoProgramsEditOneReturnAndNothingIsLost)
{
    Open();
    AddReturn(GoodReturn());
    window->setWindowTitle(QStringLiteral("1099-MISC - ACME01"));

    // The second program is given the database file and the returns table.
    testsupport::ChildProcess other(QStringLiteral("EditReturnAndPost"), {Main::DatabaseFile, kTable});
    ASSERT_TRUE(other.Ready()) << other.ErrorText().toStdString();

    RetryAfterOtherPosts answers;
    answers.other = &other;
    Returns().Edit();  // locked by the other program: the message, Retry once it has posted
    // An exit code of 0 shows the other program posted before the retried edit.
    EXPECT_EQ(answers.exitCode, 0);
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].caption, QStringLiteral("1099-MISC - ACME01"));
    // The lock message offers Retry and Cancel, and its caption is the window's title.
    EXPECT_EQ(answers.shown[0].buttons, (std::vector<int>{ui::Retry, ui::Cancel}));
    ASSERT_EQ(Returns().State(), db::dsEdit);
    Set({{"Rents", QStringLiteral("99.50")}});
    Returns().Post();
    EXPECT_TRUE(answers.unexpected.empty());

    // One row holds both changes: Name2 from the other program and Rents from this one, so the
    // retried edit read the row after the other post.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"Name2\" = 'FROM THE OTHER PROGRAM' "
                                   "AND \"Rents\" = 99.5")
                        .arg(kTable)),
              1);
}

}  // namespace
}  // namespace entry_test
