// Form passwords, the form lock behind the master password, and the search
// for every filer of a TIN.
#include "entry/ServicesFixture.h"

#include "foundation/Encrypt.h"
#include "foundation/Vexa.h"
#include "framework/entry/uLocateFilers.h"
#include "platform/settings/Registry.h"
#include "foundation/MainServices.h"
#include "controls/StatusPane.h"

#include <QTreeWidget>

namespace services_test {
namespace {

// A form password and a master password used across the tests, kept distinct so that one cannot
// pass for the other.
const QString kSecret = QStringLiteral("Secret7");
const QString kMaster = QStringLiteral("Master9");

TEST(FormPasswordColumns, FollowTheTablePrefixAndLeaveTheTransmittalsWithout)
{
    // Pairs of form row and expected password column. Rows 29 and 30, and rows outside 0..28, have
    // no column, shown as an empty string.
    const std::vector<std::pair<int, QString>> cases{
        {0, QStringLiteral("PasswordA")},   {1, QStringLiteral("Password1")},   {2, QStringLiteral("Password6")},
        {3, QStringLiteral("PasswordMC")},  {26, QStringLiteral("PasswordW2")}, {27, QStringLiteral("PasswordW2C")},
        {28, QStringLiteral("PasswordW")},  {29, QString()},                    {30, QString()},
        {-1, QString()},                    {31, QString()}};
    for (const auto& [row, column] : cases)
        EXPECT_EQ(Main::FormPasswordColumn(row), column) << row;
}

// The lock string holds one character per form. Row r is at 1-based position r + 1, so at 0-based
// index r.
TEST(FormLocks, ThePlaceOfARowIsItsRowPlusOne)
{
    // Row 2 is at position 3, which in "00100" is '1'.
    EXPECT_TRUE(TTaxChild::LockedAt(QStringLiteral("00100"), 2));
    EXPECT_FALSE(TTaxChild::LockedAt(QStringLiteral("00100"), 1));
    // Position 3 is past the end of "00", so the form counts as not locked.
    EXPECT_FALSE(TTaxChild::LockedAt(QStringLiteral("00"), 2));
    EXPECT_FALSE(TTaxChild::LockedAt(QString(), 0));
    // Row 1 sets position 2: "00000" becomes "01000".
    EXPECT_EQ(TTaxChild::WithLock(QStringLiteral("00000"), 1, true), QStringLiteral("01000"));
    // Row 4 clears position 5: "11111" becomes "11110".
    EXPECT_EQ(TTaxChild::WithLock(QStringLiteral("11111"), 4, false), QStringLiteral("11110"));
    // A string shorter than the position is padded with '0' first. Row 2 on an empty string gives
    // "001".
    EXPECT_EQ(TTaxChild::WithLock(QString(), 2, true), QStringLiteral("001"));
}

// Setting a password stores only a digest. The same digest is copied to the user's settings, and
// opening the form checks against it.
TEST_F(ServicesTest, SetPasswordKeepsOnlyADigestThatTheFormOpenerAccepts)
{
    AnswerNewPassword(kSecret);
    prompter.Answer(ui::Ok, QStringLiteral("Password has been successfully recorded."));
    ASSERT_TRUE(Ran([&] { child->SetFormPassword(); }));
    ASSERT_EQ(promptTitles.size(), 1u);
    EXPECT_EQ(promptTitles[0], QStringLiteral("Security for Form 1099-MISC"));

    // Column PasswordA is the column for row 0, the row the fixture's window uses.
    const QString stored = StoredClient(kClient, "PasswordA");
    EXPECT_TRUE(PasswordHash::IsHash(stored));
    EXPECT_FALSE(stored.contains(kSecret));
    EXPECT_TRUE(PasswordHash::Verify(kSecret, stored));
    // The copy in the user's settings holds no readable password either.
    const QString copy = settings::AppKey().ReadString(QStringLiteral("DEZ\\RE2014\\ACME01\\1099-MISC"),
                                                       QStringLiteral("Pswd"));
    // The copy in the settings equals the stored digest exactly, so neither place keeps the
    // password itself.
    EXPECT_EQ(copy, stored);

    // The main window asks for it when the form opens.
    AnswerPassword(kSecret);
    // Opening row 0 now asks for the password. The scripted answer kSecret must pass.
    EXPECT_TRUE(Open(0));
    EXPECT_EQ(promptTitles.back(), QStringLiteral("Client ACME01: 1099-MISC"));
}

// Cancelling the new-password dialog stores nothing and shows no message.
TEST_F(ServicesTest, CancelledPasswordDialogChangesNothing)
{
    AnswerNewPassword(kSecret, false);
    EXPECT_FALSE(Ran([&] { child->SetFormPassword(); }));
    EXPECT_EQ(StoredClient(kClient, "PasswordA"), QString());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ServicesTest, TransmittalRowsHaveNoPasswordAndLeaveTheMasterAlone)
{
    // A master password is set so that the test can check it is left untouched.
    SetClientValue(kClient, "Password", PasswordHash::Make(kMaster));
    const QString master = StoredClient(kClient, "Password");
    // Row 30 has no password column, so the password set below must not land in the master column.
    child->SetFormRow(30);
    child->FormName = QStringLiteral("1096");
    AnswerNewPassword(kSecret);
    prompter.Answer(ui::Ok);
    ASSERT_TRUE(Ran([&] { child->SetFormPassword(); }));
    EXPECT_EQ(StoredClient(kClient, "Password"), master);
}

// Clearing needs the master password, then a Yes. A wrong master password or a No leaves the form
// password in place.
TEST_F(ServicesTest, ClearPasswordAsksTheMasterPasswordThenConfirms)
{
    SetClientValue(kClient, "Password", PasswordHash::Make(kMaster));
    SetClientValue(kClient, "PasswordA", PasswordHash::Make(kSecret));

    // A wrong master password: access denied, nothing cleared.
    AnswerMaster(QStringLiteral("wrong"));
    prompter.Answer(ui::Ok, QStringLiteral("Access denied!"));
    EXPECT_FALSE(Ran([&] { child->ClearFormPassword(); }));
    // The refusal uses its own caption and the stop icon.
    EXPECT_EQ(prompter.shown.back().caption, QStringLiteral("Incorrect Master Password"));
    EXPECT_EQ(prompter.shown.back().icon, ui::Icon::Stop);
    EXPECT_TRUE(PasswordHash::Verify(kSecret, StoredClient(kClient, "PasswordA")));

    // The right one, and No to the question.
    AnswerMaster(kMaster);
    prompter.Answer(ui::No, QStringLiteral("Okay to clear this client's 1099-MISC password?"));
    EXPECT_FALSE(Ran([&] { child->ClearFormPassword(); }));
    EXPECT_TRUE(PasswordHash::Verify(kSecret, StoredClient(kClient, "PasswordA")));

    // The right one and Yes.
    AnswerMaster(kMaster);
    // The Yes goes to the confirmation question. The Ok goes to the success message that follows
    // it.
    prompter.Answer(ui::Yes).Answer(ui::Ok, QStringLiteral("Password has been successfully cleared."));
    EXPECT_TRUE(Ran([&] { child->ClearFormPassword(); }));
    EXPECT_EQ(StoredClient(kClient, "PasswordA"), QString());

    // Every dialog in this test carried the same title, including the refused attempt.
    for (const QString& title : promptTitles)
        EXPECT_EQ(title, QStringLiteral("1099-MISC: Clear Password"));
    for (const QString& group : groupTitles)
        EXPECT_EQ(group, QStringLiteral(" ACME01: Master Password Required "));
}

// With no master password stored, every mode passes at once and no dialog is run.
TEST_F(ServicesTest, WithoutAMasterPasswordNoModeAsks)
{
    for (const QChar mode : {QLatin1Char('C'), QLatin1Char('U'), QLatin1Char('L')})
        EXPECT_TRUE(child->CheckMasterPassword(mode)) << QString(mode).toStdString();
    EXPECT_TRUE(runner.ran.empty());
}

// A master password stored in the older reversible form is still accepted. It is then replaced by
// a digest that VerifyMaster checks against the client Id.
TEST_F(ServicesTest, AnOldScrambledMasterPasswordIsAcceptedOnceAndStoredAsADigest)
{
    TEncrypt scrambler;
    // The scrambler key is derived from the client Id, so this stored value belongs to ACME01
    // only.
    scrambler.SetKey(Vexa::ClientIdHash(kClient));
    SetClientValue(kClient, "Password", scrambler.EncryptText(kMaster));
    AnswerMaster(kMaster);
    EXPECT_TRUE(child->CheckMasterPassword(QLatin1Char('L')));
    const QString stored = StoredClient(kClient, "Password");
    EXPECT_TRUE(PasswordHash::IsHash(stored));
    EXPECT_TRUE(PasswordHash::VerifyMaster(kMaster, stored, kClient));
}

// Row 1 is at position 2 of "0010". The 1099-INT form, at position 3, keeps its own lock
// throughout.
TEST_F(ServicesTest, LockAndUnlockToggleOnlyTheFormsPlace)
{
    SetClientValue(kClient, "Password", PasswordHash::Make(kMaster));
    SetClientValue(kClient, "LockedForms", QStringLiteral("0010"));
    child->SetFormRow(1);
    child->FormName = QStringLiteral("1099-DIV");

    AnswerMaster(kMaster);
    // ToggleFormLock(false) locks: "0010" becomes "0110".
    EXPECT_TRUE(Ran([&] { child->ToggleFormLock(false); }));
    EXPECT_EQ(StoredClient(kClient, "LockedForms"), QStringLiteral("0110"));
    EXPECT_TRUE(child->IsFormLocked(QStringLiteral("1099-DIV")));
    EXPECT_TRUE(child->IsFormLocked(QStringLiteral("1099-INT")));
    EXPECT_FALSE(child->IsFormLocked(QStringLiteral("1099-MISC")));
    // A form name the window does not know counts as not locked.
    EXPECT_FALSE(child->IsFormLocked(QStringLiteral("1099-ZZZ")));

    AnswerMaster(kMaster);
    // ToggleFormLock(true) unlocks the same position, giving back "0010".
    EXPECT_TRUE(Ran([&] { child->ToggleFormLock(true); }));
    EXPECT_EQ(StoredClient(kClient, "LockedForms"), QStringLiteral("0010"));

    // A refused master password leaves the lock as it was.
    AnswerMaster(QStringLiteral("wrong"));
    prompter.Answer(ui::Ok, QStringLiteral("Access denied!"));
    EXPECT_FALSE(Ran([&] { child->ToggleFormLock(false); }));
    // A cancelled master-password dialog also leaves the lock as it was.
    AnswerMaster(kMaster, false);
    EXPECT_FALSE(Ran([&] { child->ToggleFormLock(false); }));
    EXPECT_EQ(StoredClient(kClient, "LockedForms"), QStringLiteral("0010"));
    // The wrong and the cancelled attempts still show the Lock title. So the title follows the
    // requested action, not its outcome.
    EXPECT_EQ(promptTitles, (std::vector<QString>{QStringLiteral("Lock Form 1099-DIV"), QStringLiteral("Unlock Form 1099-DIV"),
                                                  QStringLiteral("Lock Form 1099-DIV"), QStringLiteral("Lock Form 1099-DIV")}));
}

// With no master password set, locking needs no dialog. Row 2 on an empty string is padded to
// "001".
TEST_F(ServicesTest, LockingAShortLockedFormsFillsItWithZeros)
{
    SetClientValue(kClient, "LockedForms", QString());
    child->SetFormRow(2);
    EXPECT_TRUE(Ran([&] { child->ToggleFormLock(false); }));
    EXPECT_EQ(StoredClient(kClient, "LockedForms"), QStringLiteral("001"));
}

TEST_F(ServicesTest, TheTINStatusPaneFollowsTheCurrentReturn)
{
    // TINStatusOf gives the expected hint and glyph. An empty result with id -1 is the status used
    // when the current row has no return.
    child->SetTINMatchingApplies(true);
    child->ShowTINMatchingStatus();
    EXPECT_EQ(main->pnTINStatus->Hint(), MainServices::TINStatusOf(true, QString(), -1).hint);

    // After this refresh and First, the new return is the current row. Its result and id then
    // decide the pane.
    AddReturn(kClient, {{"BulkTinResult", QStringLiteral("3")}, {"BulkTinId", 1234}});
    returns->Refresh();
    returns->First();
    child->ShowTINMatchingStatus();
    const MainServices::TINStatus expected = MainServices::TINStatusOf(true, QStringLiteral("3"), 1234);
    EXPECT_EQ(main->pnTINStatus->Hint(), expected.hint);
    EXPECT_EQ(main->pnTINStatus->Glyph(), expected.glyph);
}

// The rows of the filers list: client, form, TIN, counter.
QStringList FilerRows(QDialog* dialog)
{
    QStringList rows;
    // The list is read from the dialog while it is still open, inside the scripted run.
    auto* list = static_cast<TfmLocateFilers*>(dialog);
    for (int i = 0; i < list->ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->ListView1->topLevelItem(i);
        // Converting the counter through toInt and back drops any padding. Text that is not a
        // number becomes 0.
        rows << item->text(0) + QLatin1Char('|') + item->text(1) + QLatin1Char('|') + item->text(2) +
                    QLatin1Char('|') + QString::number(item->text(3).toInt());
    }
    return rows;
}

// Only non-void returns whose TIN matches appear, from every client and every form table. A void
// return, a return with another TIN, and forms that keep the number in a differently named column
// are all checked.
TEST_F(ServicesTest, LocateFilersFindsEveryClientsNonVoidReturnsToTheTIN)
{
    const QString tin = QStringLiteral("123456789");
    AddClient(QStringLiteral("OTHER"));
    AddReturn(kClient, {{"TINType", QStringLiteral("SSN")}, {"TIN", tin}, {"Name1", QStringLiteral("ANN")}});
    // Void, so it is left out even though its TIN matches.
    AddReturn(QStringLiteral("OTHER"), {{"TINType", QStringLiteral("SSN")}, {"TIN", tin}, {"Void", true}});
    // An EIN return of the same digits is listed, with the EIN layout 12-3456789 instead of the
    // SSN layout.
    AddReturn(QStringLiteral("OTHER"), {{"TINType", QStringLiteral("EIN")}, {"TIN", tin}});
    AddReturn(QStringLiteral("OTHER"), {{"TINType", QStringLiteral("SSN")}, {"TIN", QStringLiteral("999999999")}});
    dm->EnsureFormTable(QStringLiteral("T001"), QStringLiteral("OTHER"));
    db::Table div(dm->ABSCYearDataBase, QStringLiteral("T001OTHER"));
    div.Open();
    // A second form table for OTHER, so the search must cover more than 1099-MISC.
    dm_test::AppendRow(div, {{"Id", QStringLiteral("OTHER")}, {"Void", false}, {"TINType", QStringLiteral("SSN")}, {"TIN", tin}});
    dm->EnsureFormTable(QStringLiteral("TW2C"), QStringLiteral("OTHER"));
    db::Table w2c(dm->ABSCYearDataBase, QStringLiteral("TW2COTHER"));
    w2c.Open();
    // W-2C keeps the number in an SSN column rather than TIN, and it is still found.
    dm_test::AppendRow(w2c, {{"Id", QStringLiteral("OTHER")}, {"Void", false}, {"SSN", tin}});

    QStringList rows;
    runner.Then(QStringLiteral("fmLocateFilers"), [&](QDialog* d) {
        rows = FilerRows(d);
        return int(QDialog::Accepted);
    });
    child->LocateFilersByTIN(tin);
    // Sorted, so that the check does not depend on the order in which tables are searched.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("ACME01|1099-MISC|123-45-6789|1"),
                                 QStringLiteral("OTHER|1099-DIV|123-45-6789|1"),
                                 QStringLiteral("OTHER|1099-MISC|12-3456789|2"),
                                 QStringLiteral("OTHER|W-2C|123-45-6789|1")}));
}

// OTHER's 1099-MISC is protected. Its matching returns appear only after its password is given,
// while its unprotected 1099-DIV is always listed.
TEST_F(ServicesTest, LocateFilersListsAProtectedFormOnlyBehindItsPassword)
{
    const QString tin = QStringLiteral("123456789");
    const QString other = QStringLiteral("OTHER");
    AddClient(other, {{"PasswordA", PasswordHash::Make(QStringLiteral("theirs"))}});
    AddReturn(kClient, {{"TINType", QStringLiteral("SSN")}, {"TIN", tin}});
    AddReturn(other, {{"TINType", QStringLiteral("SSN")}, {"TIN", tin}});
    dm->EnsureFormTable(QStringLiteral("T001"), other);
    db::Table div(dm->ABSCYearDataBase, QStringLiteral("T001OTHER"));
    div.Open();
    dm_test::AppendRow(div, {{"Id", other}, {"Void", false}, {"TINType", QStringLiteral("SSN")}, {"TIN", tin}});
    // A protected client with no return to the TIN is not asked.
    AddClient(QStringLiteral("THIRD"), {{"PasswordA", PasswordHash::Make(QStringLiteral("third"))}});
    AddReturn(QStringLiteral("THIRD"), {{"TIN", QStringLiteral("999999999")}});

    // Each call scripts one run of the list dialog and returns its sorted rows.
    const auto search = [&] {
        QStringList rows;
        runner.Then(QStringLiteral("fmLocateFilers"), [&](QDialog* d) {
            rows = FilerRows(d);
            return int(QDialog::Accepted);
        });
        child->LocateFilersByTIN(tin);
        rows.sort();
        return rows;
    };
    const QStringList unprotected{QStringLiteral("ACME01|1099-MISC|123-45-6789|1"),
                                  QStringLiteral("OTHER|1099-DIV|123-45-6789|1")};
    // A wrong password or Cancel leaves that client's returns of the form out.
    AnswerPassword(QStringLiteral("guess"));
    prompter.Answer(ui::Ok, QStringLiteral("Access denied!"));
    EXPECT_EQ(search(), unprotected);
    AnswerPassword(QString(), false);
    EXPECT_EQ(search(), unprotected);
    // One password prompt for each of the two searches, both for OTHER.
    ASSERT_EQ(promptTitles.size(), 2u);
    EXPECT_EQ(promptTitles.back(), QStringLiteral("Client OTHER: 1099-MISC"));

    AnswerPassword(QStringLiteral("theirs"));
    // The right password adds OTHER's 1099-MISC row to the unprotected ones.
    EXPECT_EQ(search(), unprotected + QStringList{QStringLiteral("OTHER|1099-MISC|123-45-6789|1")});
    EXPECT_TRUE(runner.unexpected.empty());
    EXPECT_TRUE(prompter.unexpected.empty());
}

TEST_F(ServicesTest, LocateFilersTakesAHostileTINAsAValue)
{
    AddReturn(kClient, {{"TIN", QStringLiteral("123456789")}});
    // Starts non-empty, so an empty result shows that the list dialog did run and held no rows.
    QStringList rows{QStringLiteral("not run")};
    runner.Then(QStringLiteral("fmLocateFilers"), [&](QDialog* d) {
        rows = FilerRows(d);
        return int(QDialog::Accepted);
    });
    // The quotes and OR are matched as part of the TIN value. No return has that TIN, so no row is
    // listed.
    child->LocateFilersByTIN(QStringLiteral("1\" OR 1=1 OR TIN=\""));
    EXPECT_TRUE(rows.isEmpty());
}

TEST_F(ServicesTest, LocateFilersWithoutATINShowsNoList)
{
    // A TIN of only spaces counts as none, so no list dialog runs.
    child->LocateFilersByTIN(QStringLiteral("   "));
    EXPECT_TRUE(runner.ran.empty());
}

}  // namespace
}  // namespace services_test
