// The notes of a return, the lock button, the W-9 status, the Security menu's
// items and the taxpayer lookup on the TIN.
#include "entry/ServicesFixture.h"

#include "framework/dialogs/MemoDialog.h"
#include "framework/dialogs/Memodlg.h"
#include "framework/entry/ReturnSecurity.h"

#include <QPlainTextEdit>

namespace services_test {
namespace {

TEST(ReturnSecurityTexts, NotesHintCaptionAndW9Status)
{
    // Any notes with visible text give the "See" hint; text made only of spaces and line breaks
    // counts as no notes, as the next line shows.
    EXPECT_EQ(ReturnSecurity::NotesHint(QStringLiteral("called twice")), QStringLiteral("See Notes...|"));
    EXPECT_EQ(ReturnSecurity::NotesHint(QStringLiteral("  \r\n")), QStringLiteral("Notes...|"));
    // The caption trims the name, so " JOHN DOE  " becomes "Notes for JOHN DOE"; a blank name
    // gives an empty caption rather than a bare "Notes for ".
    EXPECT_EQ(ReturnSecurity::NotesCaption(QStringLiteral(" JOHN DOE  ")), QStringLiteral("Notes for JOHN DOE"));
    EXPECT_EQ(ReturnSecurity::NotesCaption(QStringLiteral("   ")), QString());

    // A valid date is written month/day/year with leading zeros, so 5 March 2014 reads 03/05/2014.
    EXPECT_EQ(ReturnSecurity::W9StatusText(QDate(2014, 3, 5)), QStringLiteral("Form W-9 was printed on 03/05/2014"));
    EXPECT_EQ(ReturnSecurity::W9StatusText(QDate()), QStringLiteral("Date W-9 was printed is unknown"));
    // This early date is reported as unknown, the same as an invalid QDate.
    EXPECT_EQ(ReturnSecurity::W9StatusText(QDate(1899, 12, 30)), QStringLiteral("Date W-9 was printed is unknown"));
    // A student's or a borrower's request is the W-9S.
    EXPECT_EQ(ReturnSecurity::W9StatusText(QDate(2014, 3, 5), QStringLiteral("W-9S")),
              QStringLiteral("Form W-9S was printed on 03/05/2014"));
    // The form name passed in replaces W-9 in both wordings, the printed one and the unknown one.
    EXPECT_EQ(ReturnSecurity::W9StatusText(QDate(), QStringLiteral("W-9S")),
              QStringLiteral("Date W-9S was printed is unknown"));

    // The hint names the current state and the action a click would take; both strings are
    // compared verbatim, separators included.
    EXPECT_EQ(ReturnSecurity::LockHint(true), QStringLiteral("File is locked~(click to unlock)|"));
    EXPECT_EQ(ReturnSecurity::LockHint(false), QStringLiteral("File is unlocked~(click to lock)|"));
}

TEST(ReturnSecurityMenu, OnlyTheItemThatAppliesIsOffered)
{
    // Each case holds the inputs (canModify, browsing, the stored value) followed by whether Set
    // and Clear are expected.
    struct Case {
        bool canModify, browsing;
        const char* stored;
        bool set, clear;
    };
    // Only a modifiable return in browse state gets any item. Then Set is offered when nothing is
    // stored and Clear when a digest is stored, never both at once.
    const Case cases[] = {
        {true, true, "", true, false},     {true, true, "$Pdigest", false, true},
        {false, true, "", false, false},   {false, true, "$Pdigest", false, false},
        {true, false, "", false, false},   {true, false, "$Pdigest", false, false},
    };
    for (const Case& c : cases) {
        const ReturnSecurity::SecurityItems items =
            ReturnSecurity::SecurityMenu(c.canModify, c.browsing, QLatin1String(c.stored));
        // The streamed inputs name the case that failed.
        EXPECT_EQ(items.setPassword, c.set) << c.canModify << c.browsing << c.stored;
        EXPECT_EQ(items.clearPassword, c.clear) << c.canModify << c.browsing << c.stored;
    }
}

class SecurityTest : public ServicesTest {
protected:
    // Two returns are added for kClient. After Refresh, Last makes MARY ROE current, which the
    // notes and lock tests rely on; only JOHN DOE carries a TIN.
    void SetUp() override
    {
        ServicesTest::SetUp();
        AddReturn(kClient, {{"Name1", QStringLiteral("JOHN DOE")}, {"TIN", QStringLiteral("111223333")}});
        AddReturn(kClient, {{"Name1", QStringLiteral("MARY ROE")}});
        returns->Refresh();
        returns->Last();
    }

    // The notes editor's next run: its caption kept, text typed (when any), OK or Cancel.
    void AnswerNotes(const QString& typed, bool ok = true)
    {
        // The handler is queued for the next dialog named Memodg. It keeps the window title for
        // later checks and returns the dialog's result, so the code under test sees OK or Cancel.
        runner.Then(QStringLiteral("Memodg"), [this, typed, ok](QDialog* d) {
            auto* dlg = static_cast<TMemodg*>(d);
            notesCaption = dlg->windowTitle();
            // An empty string types nothing, so the notes come back unchanged.
            if (!typed.isEmpty())
                QTest::keyClicks(dlg->Memo, typed);
            QTest::mouseClick(ok ? dlg->bOkay : dlg->bCancel, Qt::LeftButton);
            return dlg->result();
        });
    }

    QString StoredNotes(const QString& name)
    {
        db::Database other(Main::DatabaseFile);
        other.Open();
        db::Statement st = other.Prepare(QStringLiteral("SELECT \"Notes\" FROM \"T00AACME01\" WHERE \"Name1\" = ?"));
        st.BindAll({name});
        return st.Step() ? db::ReadVariant(st.get(), 0).toString() : QStringLiteral("<none>");
    }

    QString notesCaption;
    // The notes editor handed to EditNotes in every test.
    TMemoDialog editor;
};

// While browsing, EditNotes writes changed notes at once and leaves the table in browse state.
// SuppressTINWarning is off again afterwards.
TEST_F(SecurityTest, NotesChangedWhileBrowsingAreSavedAtOnce)
{
    AnswerNotes(QStringLiteral("Called about box 7"));
    ReturnSecurity::EditNotes(*child, *returns, editor);
    EXPECT_EQ(notesCaption, QStringLiteral("Notes for MARY ROE"));
    EXPECT_EQ(returns->State(), db::dsBrowse);
    EXPECT_EQ(StoredNotes(QStringLiteral("MARY ROE")), QStringLiteral("Called about box 7"));
    EXPECT_FALSE(child->SuppressTINWarning);

    // Nothing changed: the return stays as it was.
    AnswerNotes(QString());
    // With nothing typed the notes are unchanged, and the table must not be left in edit state.
    ReturnSecurity::EditNotes(*child, *returns, editor);
    EXPECT_EQ(returns->State(), db::dsBrowse);
}

TEST_F(SecurityTest, NotesChangedDuringAnEditWaitForSave)
{
    // Starting in edit state makes EditNotes leave the notes in the pending record instead of
    // writing them.
    returns->Edit();
    bool suppressedWhileOpen = false;
    runner.Then(QStringLiteral("Memodg"), [&](QDialog* d) {
        auto* dlg = static_cast<TMemodg*>(d);
        // The flag is read while the dialog is open, the only moment it is expected to be set.
        suppressedWhileOpen = child->SuppressTINWarning;
        QTest::keyClicks(dlg->Memo, QStringLiteral("later"));
        QTest::mouseClick(dlg->bOkay, Qt::LeftButton);
        return dlg->result();
    });
    ReturnSecurity::EditNotes(*child, *returns, editor);
    EXPECT_TRUE(suppressedWhileOpen);
    EXPECT_EQ(returns->State(), db::dsEdit);
    // The file still holds no notes: the typed text lives only in the edit buffer until the Post
    // on the next line.
    EXPECT_EQ(StoredNotes(QStringLiteral("MARY ROE")), QString());
    returns->Post();
    EXPECT_EQ(StoredNotes(QStringLiteral("MARY ROE")), QStringLiteral("later"));
}

TEST_F(SecurityTest, TheLockButtonLocksAndUnlocksAndReopensOnTheSameReturn)
{
    // A master password is set and four form slots are unlocked. The fixture put the window on
    // form row 0, so a toggle flips only the first character.
    SetClientValue(kClient, "Password", PasswordHash::Make(QStringLiteral("Master9")));
    SetClientValue(kClient, "LockedForms", QStringLiteral("0000"));

    AnswerMaster(QStringLiteral("Master9"));
    ReturnSecurity::ToggleLock(*child, *returns);
    // 0000 becomes 1000. The reopened table is read-only, still active, and still on MARY ROE, the
    // record that was current before the toggle.
    EXPECT_EQ(StoredClient(kClient, "LockedForms"), QStringLiteral("1000"));
    EXPECT_TRUE(returns->ReadOnly());
    EXPECT_TRUE(returns->Active());
    EXPECT_EQ(returns->FieldByName(QStringLiteral("Name1")).AsString(), QStringLiteral("MARY ROE"));

    AnswerMaster(QStringLiteral("Master9"));
    // A second toggle with the same password turns 1000 back into 0000 and makes the table
    // writable again.
    ReturnSecurity::ToggleLock(*child, *returns);
    EXPECT_EQ(StoredClient(kClient, "LockedForms"), QStringLiteral("0000"));
    EXPECT_FALSE(returns->ReadOnly());
    EXPECT_EQ(returns->FieldByName(QStringLiteral("Name1")).AsString(), QStringLiteral("MARY ROE"));
    // Each prompt's title names the action it asks for.
    EXPECT_EQ(promptTitles, (std::vector<QString>{QStringLiteral("Lock Form 1099-MISC"),
                                                  QStringLiteral("Unlock Form 1099-MISC")}));
}

TEST_F(SecurityTest, TheLockButtonRefusesDuringAnEdit)
{
    const QString before = StoredClient(kClient, "LockedForms");
    returns->Edit();
    // The refusal is scripted before the call. Ran reports false because the command ends with the
    // silent abort.
    prompter.Answer(ui::Ok, QStringLiteral("You must be in \"Browse\" mode to set/reset lock status."));
    EXPECT_FALSE(Ran([&] { ReturnSecurity::ToggleLock(*child, *returns); }));
    EXPECT_EQ(StoredClient(kClient, "LockedForms"), before);
    EXPECT_EQ(returns->State(), db::dsEdit);
    // No password dialog opened, so neither LockedForms nor the pending edit could change.
    EXPECT_TRUE(runner.ran.empty());
}

TEST_F(SecurityTest, TheTINLookupStartsANewReturnWhoseMatchingResultSurvives)
{
    // A recipient with a TIN response code of 0 is added to the lookup table.
    dm_test::AppendRow(dm->Recipient, {{"TIN", QStringLiteral("987654321")},
                                       {"TINType", QStringLiteral("SSN")},
                                       {"Name1", QStringLiteral("PAT POE")},
                                       {"City", QStringLiteral("AKRON")},
                                       {"BulkTinResult", QStringLiteral("0")}});
    dm->Recipient.Refresh();
    // The handler picks PAT POE in the search dialog and confirms with OK.
    runner.Then(QString(), [](QDialog* d) {
        auto* dlg = static_cast<ui::SearchDialog*>(d);
        EXPECT_TRUE(dlg->SearchTable()->Locate(QStringLiteral("Name1"), QStringLiteral("PAT POE")));
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
        return dlg->result();
    });
    // The lookup starts a new return in insert state and copies the recipient's fields into it,
    // City included.
    EXPECT_TRUE(ReturnSecurity::FillFromTaxpayerLookup(*child, *returns));
    EXPECT_EQ(returns->State(), db::dsInsert);
    EXPECT_EQ(returns->FieldByName(QStringLiteral("City")).AsString(), QStringLiteral("AKRON"));
    EXPECT_EQ(returns->FieldByName(QStringLiteral("BulkTinResult")).AsString(), QStringLiteral("0"));
    // The key joins TINType, TIN and Name1: SSN + 987654321 + PAT POE. The copied BulkTinResult is
    // kept along with this matching key.
    EXPECT_EQ(child->TINMatchKey, QStringLiteral("SSN987654321PAT POE"));
}

}  // namespace
}  // namespace services_test
