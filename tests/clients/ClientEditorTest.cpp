// The client editor on an open data module: a new client with its required
// fields and state numbers, the master password, copies, old password forms,
// and a look at every page.
#include "common/ShowsWhole.h"
#include "datamodule/DataModuleFixture.h"
#include "foundation/Encrypt.h"
#include "foundation/PasswordHash.h"
#include "foundation/Vexa.h"
#include "foundation/uGetPasswordDlg.h"
#include "framework/clients/QLCli.h"
#include "framework/entry/uLocateFilers.h"
#include "framework/dialogs/uPasswordDlg.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace dm_test;

namespace {

// Opens TqlClient dialogs in new, edit and copy modes on a fresh TQLDM and drives them with typed
// keys and clicks. Each test checks both the widgets and what a separate connection reads back
// from the database file. Open keeps every editor in a vector of QPointer and deletes hidden ones
// before making the next; TearDown deletes whatever remains. The master-password prompt and the
// new-password dialog are answered by handlers queued on the scripted runner, and message boxes by
// the prompter. TearDown requires both queues to be used up and no unexpected dialog, so each test
// queues its answers before the action that raises them.
class ClientEditor : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        dm = std::make_unique<TQLDM>();
        Main::ClientOnLine.clear();
        // The delete-state button's hint says "with confirmation" only while this is set; one test
        // turns it off.
        Main::ConfirmDeletes = true;
    }

    void TearDown() override
    {
        // A QPointer is null for an editor already deleted, so each one is deleted at most once.
        for (const QPointer<TqlClient>& editor : editors)
            delete editor.data();
        dm.reset();
        EXPECT_TRUE(runner.unexpected.empty()) << runner.unexpected.front().toStdString();
        // Every queued dialog handler and every prompt answer must have been used.
        EXPECT_TRUE(runner.AllRun());
        EXPECT_TRUE(prompter.AllAnswered());
        DataModuleTest::TearDown();
    }

    TqlClient* Open(int mode, const QString& id = {})
    {
        // Its command frees each editor as its run ends: one closed goes
        // before the next is made.
        for (const QPointer<TqlClient>& earlier : editors)
            if (earlier && !earlier->isVisible())
                delete earlier.data();
        auto* editor = new TqlClient;
        editors.push_back(editor);
        editor->SetSelectedId(id);
        editor->SetMode(mode);
        editor->show();
        // Lets the editor finish showing and loading before the test touches it.
        QApplication::processEvents();
        return editor;
    }

    void AddClient(const QString& id, std::vector<std::pair<const char*, QVariant>> values)
    {
        // Id, Name1 and the telephone go first, so every client has the fields a save requires;
        // the caller's pairs follow them.
        values.insert(values.begin(), {{"Id", id},
                                       {"Name1", QStringLiteral("Filer ") + id},
                                       {"TelephoneForQuestions", QStringLiteral("800-555-1234")}});
        AppendRow(dm->Client, values);
    }

    void AddState(const QString& id, const QString& state, const QString& number)
    {
        AppendRow(dm->Csid, {{"ClientID", id}, {"State", state}, {"StateID", number}});
    }

    // A column of a client as another program reads it.
    QString Stored(const QString& id, const char* column)
    {
        // A separate connection sees only what has been written to the file, not the editor's
        // unsaved buffer.
        db::Database other(Main::DatabaseFile);
        other.Open();
        db::Statement st = other.Prepare(QStringLiteral("SELECT \"%1\" FROM \"Client\" WHERE \"Id\" = ?")
                                             .arg(QLatin1String(column)));
        st.BindAll({id});
        // "<no row>" marks a client that isn't on file, as distinct from an empty column.
        if (!st.Step())
            return QStringLiteral("<no row>");
        return db::ReadVariant(st.get(), 0).toString();
    }

    qint64 StateRows(const QString& id)
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM \"CSID\" WHERE \"ClientID\" = ?"), {id});
    }

    // The master-password prompt answered with text (OK) or cancelled.
    void AnswerPrompt(const QString& text, bool ok = true)
    {
        // Handler for the next fmGetPasswordDlg. It types the text as keystrokes, clicks OK or
        // Cancel, and returns the result the dialog itself set.
        runner.Then(QStringLiteral("fmGetPasswordDlg"), [text, ok](QDialog* d) {
            auto* p = static_cast<TfmGetPasswordDlg*>(d);
            QTest::keyClicks(p->Password, text);
            QTest::mouseClick(ok ? p->OKBtn : p->CancelBtn, Qt::LeftButton);
            return p->result();
        });
    }

    // The new-password dialog answered with the same text twice.
    void AnswerNewPassword(const QString& text, QString* caption = nullptr)
    {
        // Types the same text into both boxes so they match, and captures the title before
        // pressing OK.
        runner.Then(QStringLiteral("fmPasswordDlg"), [text, caption](QDialog* d) {
            auto* p = static_cast<TfmPasswordDlg*>(d);
            if (caption)
                *caption = p->windowTitle();
            QTest::keyClicks(p->Password, text);
            QTest::keyClicks(p->Verify, text);
            QTest::mouseClick(p->OKBtn, Qt::LeftButton);
            return p->result();
        });
    }

    static void SaveState(TqlClient* editor, const QString& state, const QString& number, bool taxed)
    {
        editor->PageControl1->setCurrentWidget(editor->tsStateID);
        editor->cbState->setEditText(state);
        editor->edStateIdNumber->setText(number);
        editor->chStateIndicator->setChecked(taxed);
        // An ASSERT failing inside this helper returns only from the helper, so the calling test
        // carries on.
        ASSERT_TRUE(editor->btnSaveState->isEnabled());
        editor->btnSaveState->click();
    }

    std::unique_ptr<TQLDM> dm;
    ui::ScriptedModalRunner runner;
    std::vector<QPointer<TqlClient>> editors;
};

TEST_F(ClientEditor, NewClientNeedsItsFieldsAndKeepsItsStateNumbers)
{
    TqlClient* ed = Open(TqlClient::kModeNew);
    EXPECT_EQ(ed->windowTitle(), QStringLiteral("New Filer"));
    EXPECT_EQ(dm->Client.State(), db::dsInsert);
    EXPECT_FALSE(ed->OKBtn->isEnabled()) << "no Id yet";
    EXPECT_FALSE(ed->btnMasterPassword->isEnabled());

    // Typed in lowercase, the Id is shown in uppercase.
    QTest::keyClicks(ed->edId, QStringLiteral("acme1"));
    EXPECT_EQ(ed->edId->text(), QStringLiteral("ACME1"));
    // IdExit accepts the Id and enables OK; Apply stays off in new mode.
    ed->IdExit();
    EXPECT_TRUE(ed->OKBtn->isEnabled());
    EXPECT_FALSE(ed->ApplyBtn->isEnabled()) << "Apply is for edits";
    EXPECT_EQ(ed->CancelBtn->text(), QStringLiteral("Cancel"));

    prompter.Answer(ui::Ok, QStringLiteral("Field \"Filer's name line 1\" requires input"));
    // OK is pressed while the W-2 page is showing; the missing Name1 brings the General page
    // forward.
    ed->PageControl1->setCurrentWidget(ed->tsW2Setup);
    ed->OKBtn->click();
    EXPECT_EQ(ed->PageControl1->currentWidget(), ed->tsGeneral);
    QTest::keyClicks(ed->edName1, QStringLiteral("Acme Widgets"));

    ed->chCorporateApplies->click();
    prompter.Answer(ui::Ok, QStringLiteral("Field \"Corporate name line 1\" requires input"));
    ed->OKBtn->click();
    EXPECT_EQ(ed->PageControl1->currentWidget(), ed->tsCorporate);
    EXPECT_EQ(dm->Client.FieldByName(QStringLiteral("CorporateName1")).AsString(), QStringLiteral("Acme Widgets"))
        << "a new client's Corporate page starts from its General page";

    prompter.Answer(ui::Ok, QStringLiteral("Field \"Filer's Telephone\" requires input"));
    ed->OKBtn->click();
    EXPECT_EQ(ed->PageControl1->currentWidget(), ed->tsContacts);
    QTest::keyClicks(ed->edTelephoneForQuestions, QStringLiteral("8005551234"));
    EXPECT_TRUE(Vexa::NotBlank(ed->edTelephoneForQuestions->text()));

    // State numbers are filed under the Id at once; the Id is then fixed.
    prompter.Answer(ui::Ok, QStringLiteral("Field \"State\" requires input"));
    // Saving a state with nothing chosen is refused with the State message; the click runs inside
    // ui::Guard.
    ui::Guard([ed] { ed->SaveStateClick(); });
    // The state is stored as NJ and is written to CSID at once, before the client itself is saved.
    SaveState(ed, QStringLiteral("nj"), QStringLiteral("123456789000"), true);
    SaveState(ed, QStringLiteral("NY"), QStringLiteral("55-1"), false);
    // Once state rows are filed under it, the Id can no longer be changed.
    EXPECT_FALSE(ed->edId->isEnabled());
    EXPECT_EQ(StateRows(QStringLiteral("ACME1")), 2);
    EXPECT_TRUE(ed->btnDeleteState->isEnabled());
    ASSERT_TRUE(dm->Csid.Locate(QStringLiteral("ClientID;State"), {QStringLiteral("ACME1"), QStringLiteral("NJ")}));
    EXPECT_EQ(dm->Csid.FieldByName(QStringLiteral("StateID")).AsString(), QStringLiteral("123456789000"));
    EXPECT_TRUE(dm->Csid.FieldByName(QStringLiteral("StateIndicator")).AsBoolean());
    // Saving a state again changes its row.
    SaveState(ed, QStringLiteral("NY"), QStringLiteral("55-2"), true);
    EXPECT_EQ(StateRows(QStringLiteral("ACME1")), 2);

    // No to adding another closes the editor, and the callback receives the new Id so it can be
    // located.
    prompter.Answer(ui::No, QStringLiteral("Client \"ACME1\" has been recorded.\r\nDo you want to add another?"));
    QString located;
    ed->OnLocateClient = [&located](const QString& id) { located = id; };
    ed->OKBtn->click();
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(located, QStringLiteral("ACME1"));
    EXPECT_EQ(Stored(QStringLiteral("ACME1"), "Name1"), QStringLiteral("Acme Widgets"));
    EXPECT_EQ(Stored(QStringLiteral("ACME1"), "CorporateApplies").toInt(), 1);
    // No password was set, so the column stays empty.
    EXPECT_EQ(Stored(QStringLiteral("ACME1"), "Password"), QString());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"CSID\" WHERE \"ClientID\" = 'ACME1' AND \"State\" = 'NY' "
                                   "AND \"StateID\" = '55-2' AND \"StateIndicator\" = 1")),
              1);
}

TEST_F(ClientEditor, TheIdOfAnotherClientIsRefused)
{
    // An existing client flagged InActive, so the message calls it INACTIVE.
    AddClient(QStringLiteral("ACME1"), {{"InActive", true}});
    TqlClient* ed = Open(TqlClient::kModeNew);
    QTest::keyClicks(ed->edId, QStringLiteral("ACME1"));
    // Yes starts a fresh new row in the same editor; No, further down, closes it and leaves the
    // table browsing.
    prompter.Answer(ui::Yes, QStringLiteral("INACTIVE Client \"ACME1\" is already on file!\r\n\r\nDo you want to add another?"));
    ed->IdExit();
    EXPECT_EQ(dm->Client.State(), db::dsInsert) << "a new row again";
    EXPECT_TRUE(ed->isVisible());
    QTest::keyClicks(ed->edId, QStringLiteral("ACME1"));
    prompter.Answer(ui::No, QStringLiteral("is already on file!"));
    ed->IdExit();
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(dm->Client.State(), db::dsBrowse);

    // Copy mode asks the correction question as it opens.
    prompter.Answer(ui::No, QStringLiteral("Are you creating a CORRECTION client?"));
    TqlClient* copy = Open(TqlClient::kModeCopy, QStringLiteral("ACME1"));
    QTest::keyClicks(copy->edId, QStringLiteral("ACME1"));
    prompter.Answer(ui::Ok, QStringLiteral("Client ID \"ACME1\" has already been assigned"));
    // The source's own Id is refused for the copy: the box is cleared and OK stays off.
    ui::Guard([copy] { copy->IdExit(); });
    EXPECT_EQ(copy->edId->text(), QString());
    EXPECT_FALSE(copy->OKBtn->isEnabled());
}

TEST_F(ClientEditor, CancellingANewClientRemovesItsStateRows)
{
    TqlClient* ed = Open(TqlClient::kModeNew);
    QTest::keyClicks(ed->edId, QStringLiteral("NEW1"));
    ed->IdExit();
    QTest::keyClicks(ed->edName1, QStringLiteral("New Co"));
    SaveState(ed, QStringLiteral("CA"), QStringLiteral("111"), false);
    ASSERT_EQ(StateRows(QStringLiteral("NEW1")), 1);

    // State rows were written at once, so cancelling a new client must delete them too.
    prompter.Answer(ui::No, QStringLiteral("Changes have been made!\r\nOkay to cancel?"));
    ed->CancelBtn->click();
    EXPECT_TRUE(ed->isVisible()) << "No keeps the editor open";
    prompter.Answer(ui::Yes, QStringLiteral("Okay to cancel?"));
    ed->CancelBtn->click();
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(StateRows(QStringLiteral("NEW1")), 0);
    EXPECT_EQ(Stored(QStringLiteral("NEW1"), "Id"), QStringLiteral("<no row>"));
}

TEST_F(ClientEditor, MasterPasswordIsSetAsADigestAndChecked)
{
    AddClient(QStringLiteral("ACME1"), {});
    TqlClient* ed = Open(TqlClient::kModeEdit, QStringLiteral("ACME1"));
    EXPECT_EQ(ed->windowTitle(), QStringLiteral("Edit Filer"));
    EXPECT_FALSE(ed->edId->isEnabled());
    EXPECT_TRUE(ed->btnMasterPassword->isEnabled());
    EXPECT_EQ(ed->CancelBtn->text(), QStringLiteral("Close"));

    QString caption;
    // The new-password dialog's title is captured to check that it asks for the master password.
    AnswerNewPassword(QStringLiteral("Tiger7"), &caption);
    ed->btnMasterPassword->click();
    EXPECT_EQ(caption, QStringLiteral("Enter Master Password"));
    // The password is stored as a digest, checked together with the client id, not as the typed
    // text.
    const QString stored = Stored(QStringLiteral("ACME1"), "Password");
    EXPECT_TRUE(PasswordHash::IsHash(stored)) << stored.toStdString();
    EXPECT_TRUE(PasswordHash::VerifyMaster(QStringLiteral("Tiger7"), stored, QStringLiteral("ACME1")));
    ed->CancelBtn->click();
    EXPECT_FALSE(ed->isVisible());

    // A second editor asks for it before the first change.
    TqlClient* ed2 = Open(TqlClient::kModeEdit, QStringLiteral("ACME1"));
    // The first keystroke on a client with a password raises the prompt. The wrong case is refused
    // with a message, and the key changes nothing.
    AnswerPrompt(QStringLiteral("tiger7"));
    prompter.Answer(ui::Ok, QStringLiteral("Access denied!"));
    QTest::keyClicks(ed2->edName2, QStringLiteral("x"));
    EXPECT_EQ(dm->Client.State(), db::dsBrowse);
    EXPECT_FALSE(ed2->Authorized);
    // Cancelling the prompt also blocks the edit, and no message is shown.
    AnswerPrompt(QStringLiteral("Tiger7"), false);
    QTest::keyClicks(ed2->edName2, QStringLiteral("x"));
    EXPECT_EQ(dm->Client.State(), db::dsBrowse) << "declined: nothing changes, nothing said";

    // Blanks around the right password are accepted, and the keystrokes then reach the field.
    AnswerPrompt(QStringLiteral(" Tiger7 "));
    QTest::keyClicks(ed2->edName2, QStringLiteral("Co"));
    EXPECT_EQ(dm->Client.State(), db::dsEdit);
    EXPECT_TRUE(ed2->Authorized);
    EXPECT_TRUE(ed2->ApplyBtn->isEnabled());
    // Apply writes Name2 to the file and leaves the editor open.
    ed2->ApplyBtn->click();
    EXPECT_TRUE(ed2->isVisible()) << "Apply keeps the editor open";
    EXPECT_EQ(Stored(QStringLiteral("ACME1"), "Name2"), QStringLiteral("Co"));

    // Asked once per editor; erasing it takes a confirmation.
    prompter.Answer(ui::Yes, QStringLiteral("Do you want to erase this filer's password?"));
    // Yes to the erase question empties the stored password column.
    ed2->btnMasterPassword->click();
    EXPECT_EQ(Stored(QStringLiteral("ACME1"), "Password"), QString());
}

// A hint ending in "|" has no long part: the main window's message pane
// stays empty while the mouse is over it.
TEST_F(ClientEditor, HintsEndWithABarToStayOutOfTheMessagePane)
{
    // SourceId feeds the copied-from hint, and CorporateForeign sets up the corporate city box
    // whose hint is checked below.
    AddClient(QStringLiteral("ACME1"), {{"SourceId", QStringLiteral("SRC1")}, {"CorporateForeign", true}});
    TqlClient* ed = Open(TqlClient::kModeEdit, QStringLiteral("ACME1"));
    ed->PageControl1->setCurrentWidget(ed->tsStateID);
    ed->cbState->setEditText(QStringLiteral("NJ"));
    // Finishing the edit puts NJ into the taxable-wages hint.
    emit ed->cbState->lineEdit()->editingFinished();
    const std::vector<std::pair<QWidget*, QString>> hints = {
        {ed->btnMasterPassword, QStringLiteral("Change this client's \"Master\" password|")},
        {ed->imMode, QStringLiteral("Browse mode|")},
        {ed->lbSourceId, QStringLiteral("Filer was copied from Client ID \"SRC1\"|")},
        {ed->btnDeleteState, QStringLiteral("(with confirmation)|")},
        {ed->chTermBusiness, QStringLiteral("Indicates if this filer has terminated business in 2014|")},
        {ed->chInActive, QStringLiteral("Indicates if this filer is inactive for reporting year 2014|")},
        {ed->chStateIndicator, QStringLiteral("Indicates whether or not wages are taxable in NJ|")},
        {ed->edCorporateCity, QStringLiteral("City or town, province or state, country, ZIP or foreign postal code|")},
        {ed->findChild<QWidget*>(QStringLiteral("chW2ComputeFICA")),
         QStringLiteral("Indicates whether or not to compute FICA|")},
    };
    // A missing control fails with its hint text, since it has no object name to print.
    for (const auto& [control, hint] : hints) {
        ASSERT_NE(control, nullptr) << hint.toStdString();
        EXPECT_EQ(control->toolTip(), hint) << control->objectName().toStdString();
    }

    QTest::keyClicks(ed->edName2, QStringLiteral("x"));
    // Any change switches the mode hint from Browse to Edit.
    EXPECT_EQ(ed->imMode->toolTip(), QStringLiteral("Edit mode|"));
    prompter.Answer(ui::Yes, QStringLiteral("Okay to cancel?"));
    ed->CancelBtn->click();
    ed->CancelBtn->click();

    // Without delete confirmation the hint text changes; Open first deletes the hidden editor.
    Main::ConfirmDeletes = false;
    EXPECT_EQ(Open(TqlClient::kModeEdit, QStringLiteral("ACME1"))->btnDeleteState->toolTip(),
              QStringLiteral("(without confirmation)|"));

    prompter.Answer(ui::No, QStringLiteral("Are you creating a CORRECTION client?"));
    TqlClient* copy = Open(TqlClient::kModeCopy, QStringLiteral("ACME1"));
    // In copy mode the mode hint names the source client.
    EXPECT_EQ(copy->imMode->toolTip(), QStringLiteral("Copy filer ACME1|"));
}

TEST_F(ClientEditor, CopyCarriesTheDigestAndTheStateRows)
{
    // A digest as PasswordHash makes it, so no conversion is expected on copy.
    const QString digest = PasswordHash::Make(QStringLiteral("Tiger7"));
    AddClient(QStringLiteral("SRC1"), {{"Password", digest},
                                       {"PasswordA", QStringLiteral("abc")},
                                       {"LockedForms", QString(64, QLatin1Char('1'))},
                                       {"Street1", QStringLiteral("1 Main St")}});
    AddState(QStringLiteral("SRC1"), QStringLiteral("NJ"), QStringLiteral("1"));
    AddState(QStringLiteral("SRC1"), QStringLiteral("NY"), QStringLiteral("2"));
    // SRC10 begins with SRC1, but its row must not be copied; only the two SRC1 states are.
    AddState(QStringLiteral("SRC10"), QStringLiteral("CA"), QStringLiteral("3"));

    // Yes marks the copy as a correction client, stored as CorrectedReturns 1.
    prompter.Answer(ui::Yes, QStringLiteral("Are you creating a CORRECTION client?"));
    TqlClient* ed = Open(TqlClient::kModeCopy, QStringLiteral("SRC1"));
    EXPECT_EQ(ed->windowTitle(), QStringLiteral("Copy Filer (SRC1)"));
    // The source's digest is carried unchanged, only its two state rows are taken, and the Id box
    // starts empty.
    EXPECT_EQ(ed->CarriedPassword, digest);
    EXPECT_EQ(ed->CopiedStateIds.size(), 2u);
    EXPECT_EQ(ed->edId->text(), QString());
    EXPECT_EQ(ed->edName1->text(), QStringLiteral("Filer SRC1"));

    QTest::keyClicks(ed->edId, QStringLiteral("COPY1"));
    ed->IdExit();
    // Leaving the Id box files the two copied states under COPY1 at once and fixes the Id.
    EXPECT_EQ(StateRows(QStringLiteral("COPY1")), 2);
    EXPECT_FALSE(ed->edId->isEnabled());
    ed->OKBtn->click();
    EXPECT_FALSE(ed->isVisible());

    EXPECT_EQ(Stored(QStringLiteral("COPY1"), "Password"), digest);
    EXPECT_EQ(Stored(QStringLiteral("COPY1"), "SourceId"), QStringLiteral("SRC1"));
    // LockedForms comes out as 64 zeros although the source had 64 ones, while the street address
    // carries over.
    EXPECT_EQ(Stored(QStringLiteral("COPY1"), "LockedForms"), QString(64, QLatin1Char('0')));
    EXPECT_EQ(Stored(QStringLiteral("COPY1"), "Street1"), QStringLiteral("1 Main St"));
    EXPECT_EQ(Stored(QStringLiteral("COPY1"), "CorrectedReturns").toInt(), 1);
    const QString formPassword = Stored(QStringLiteral("COPY1"), "PasswordA");
    EXPECT_TRUE(PasswordHash::IsHash(formPassword)) << "a plain form password is not copied as such";
    // The plain form password is converted to a digest that still verifies against the same text.
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("abc"), formPassword));

    // The copy opens with the source's password.
    TqlClient* edit = Open(TqlClient::kModeEdit, QStringLiteral("COPY1"));
    AnswerPrompt(QStringLiteral("Tiger7"));
    QTest::keyClicks(edit->edName2, QStringLiteral("x"));
    EXPECT_TRUE(edit->Authorized);
    EXPECT_EQ(dm->Client.State(), db::dsEdit);
}

TEST_F(ClientEditor, AnOldScrambledPasswordIsAcceptedOnceAndRewritten)
{
    TEncrypt scrambler;
    // The scrambled form: TEncrypt text keyed with the hash of the client id.
    scrambler.SetKey(Vexa::ClientIdHash(QStringLiteral("OLD1")));
    const QString scrambled = scrambler.EncryptText(QStringLiteral("Open Sesame"));
    ASSERT_FALSE(scrambled.contains(QChar(0)));
    AddClient(QStringLiteral("OLD1"), {{"Password", scrambled}});

    TqlClient* ed = Open(TqlClient::kModeEdit, QStringLiteral("OLD1"));
    // The scrambled form is accepted at the prompt.
    AnswerPrompt(QStringLiteral("Open Sesame"));
    QTest::keyClicks(ed->edName2, QStringLiteral("x"));
    ASSERT_TRUE(ed->Authorized);
    // Dropping the change still keeps the rewritten password.
    prompter.Answer(ui::Yes, QStringLiteral("Okay to cancel?"));
    ed->CancelBtn->click();
    EXPECT_FALSE(ed->isVisible());
    // Although the edit was cancelled, the password now reads as a digest of the same text, and
    // Name2 was never written.
    const QString stored = Stored(QStringLiteral("OLD1"), "Password");
    EXPECT_TRUE(PasswordHash::IsHash(stored)) << "rewritten";
    EXPECT_TRUE(PasswordHash::VerifyMaster(QStringLiteral("Open Sesame"), stored, QStringLiteral("OLD1")));
    EXPECT_EQ(Stored(QStringLiteral("OLD1"), "Name2"), QString());

    // A copy of a client still holding the old form gets a digest too.
    TEncrypt other;
    other.SetKey(Vexa::ClientIdHash(QStringLiteral("OLD2")));
    AddClient(QStringLiteral("OLD2"), {{"Password", other.EncryptText(QStringLiteral("Open Sesame"))}});
    prompter.Answer(ui::No, QStringLiteral("CORRECTION"));
    // Copying OLD2 turns its scrambled password into a digest, which is carried to the copy.
    TqlClient* copy = Open(TqlClient::kModeCopy, QStringLiteral("OLD2"));
    EXPECT_TRUE(PasswordHash::IsHash(copy->CarriedPassword));
    // The carried digest verifies with an id other than the source's.
    EXPECT_TRUE(PasswordHash::VerifyMaster(QStringLiteral("Open Sesame"), copy->CarriedPassword, QStringLiteral("NEW")));
}

TEST_F(ClientEditor, AMissingClientClosesTheEditor)
{
    // Edit mode on an id that isn't on file shows this message and sets AbortRequested.
    prompter.Answer(ui::Ok, QStringLiteral("Client ID \"GONE\" no longer found"));
    TqlClient* ed = Open(TqlClient::kModeEdit, QStringLiteral("GONE"));
    EXPECT_TRUE(ed->AbortRequested);
    int result = -1;
    // finished carries the editor's result code, which must be kAbortResult.
    QObject::connect(ed, &QDialog::finished, [&result](int r) { result = r; });
    // The editor closes itself within a second of being shown.
    for (int i = 0; i < 30 && result < 0; ++i)
        QTest::qWait(100);
    // The wait lasts at most 30 × 100 ms; the result stays -1 if the editor never finishes.
    EXPECT_EQ(result, TqlClient::kAbortResult);
}

TEST_F(ClientEditor, FieldRules)
{
    AddClient(QStringLiteral("ACME1"), {{"TIN", QStringLiteral("123456789")},
                                        {"ContactForQuestions", QString()},
                                        {"Foreign", false}});
    // The client on line can't be made inactive.
    Main::ClientOnLine = QStringLiteral("ACME1");
    TqlClient* ed = Open(TqlClient::kModeEdit, QStringLiteral("ACME1"));
    EXPECT_FALSE(ed->chInActive->isEnabled()) << "the client on line stays active";
    EXPECT_FALSE(ed->chPrintContact->isEnabled());
    EXPECT_FALSE(ed->chTransferAgent->isEnabled()) << "no line 2";
    EXPECT_FALSE(ed->edForeignState->isEnabled());

    // Picking the third TIN type clears the TIN and locks its box.
    emit ed->cbTINType->activated(2);
    EXPECT_EQ(dm->Client.FieldByName(QStringLiteral("TIN")).AsString(), QString());
    EXPECT_FALSE(ed->edTIN->isEnabled());

    // A foreign address binds the city box to Street3, relabels it, and hides the state and ZIP
    // row.
    ed->chForeign->click();
    EXPECT_TRUE(ed->edForeignState->isEnabled());
    EXPECT_EQ(ed->edCity->DataField(), QStringLiteral("Street3"));
    EXPECT_EQ(ed->lbCity->text(), QStringLiteral("(Enter a municipality or city above)"));
    EXPECT_TRUE(ed->StateZipRow->isHidden());

    ed->chT99KEPF->click();
    EXPECT_TRUE(dm->Client.FieldByName(QStringLiteral("T99KEPF")).AsBoolean());
    EXPECT_FALSE(dm->Client.FieldByName(QStringLiteral("T99KPSE")).AsBoolean()) << "the kinds exclude each other";
    // Cleared before Cancel, so no client is left on line for later tests.
    Main::ClientOnLine.clear();
    prompter.Answer(ui::Yes, QStringLiteral("Okay to cancel?"));
    ed->CancelBtn->click();
}

// Every label and button of every page shows its whole text at 96 dpi and
// stands clear of the box it names, with a domestic and a foreign address
// (the city's label then asks for a municipality).
TEST_F(ClientEditor, EveryPageShowsItsLabelsWhole)
{
    AddClient(QStringLiteral("HOME1"), {});
    AddClient(QStringLiteral("ABROAD1"), {{"Foreign", true}, {"CorporateForeign", true}});
    for (const QString& id : {QStringLiteral("HOME1"), QStringLiteral("ABROAD1")}) {
        TqlClient* ed = Open(TqlClient::kModeEdit, id);
        for (int i = 0; i < ed->PageControl1->count(); ++i) {
            // Hidden tabs are made visible so every page is checked.
            ed->PageControl1->setTabVisible(i, true);
            ed->PageControl1->setCurrentIndex(i);
            QApplication::processEvents();
            SCOPED_TRACE((id + QLatin1Char(' ') + ed->PageControl1->widget(i)->objectName()).toStdString());
            // Each fault that TextFaults reports for the page becomes a separate failure.
            for (const QString& fault : testsupport::TextFaults(*ed))
                ADD_FAILURE() << fault.toStdString();
        }
        // Deleted here; its QPointer in the vector goes null, so TearDown skips it.
        delete ed;
    }
}

// Every page and both dialogs drawn off screen; QL_SAVE_RENDERS names a
// folder to keep the pictures in.
TEST_F(ClientEditor, Pictures)
{
    AddClient(QStringLiteral("ACME1"), {{"Name2", QStringLiteral("Widgets Division")},
                                       {"Street1", QStringLiteral("100 Main Street")},
                                       {"City", QStringLiteral("Springfield")},
                                       {"State", QStringLiteral("IL")},
                                       {"Zip", QStringLiteral("62701")},
                                       {"TIN", QStringLiteral("361234567")},
                                       {"ContactForQuestions", QStringLiteral("Pat Doe")}});
    AddState(QStringLiteral("ACME1"), QStringLiteral("IL"), QStringLiteral("12345678"));
    // Empty unless set, and then pictures are only checked, not saved.
    const QString folder = qEnvironmentVariable("QL_SAVE_RENDERS");
    auto save = [&folder](QWidget* w, const QString& name) {
        // grab renders the widget off screen into a pixmap, which must not be null.
        const QPixmap picture = w->grab();
        EXPECT_FALSE(picture.isNull()) << name.toStdString();
        if (!folder.isEmpty())
            picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    };
    TqlClient* ed = Open(TqlClient::kModeEdit, QStringLiteral("ACME1"));
    for (int i = 0; i < ed->PageControl1->count(); ++i) {
        ed->PageControl1->setTabVisible(i, true);
        ed->PageControl1->setCurrentIndex(i);
        QApplication::processEvents();
        save(ed, QStringLiteral("ClientEditor-") + ed->PageControl1->widget(i)->objectName());
    }

    // The password dialog and the filer list are shown and drawn on their own, outside any modal
    // run.
    TfmPasswordDlg password;
    password.setWindowTitle(QStringLiteral("Enter Master Password"));
    password.show();
    QTest::keyClicks(password.Password, QStringLiteral("abc"));
    save(&password, QStringLiteral("PasswordDlg"));

    TfmLocateFilers list;
    list.SetTIN(QStringLiteral("123-45-6789"));
    list.AddFiler(QStringLiteral("ACME1"), QStringLiteral("T00AACME1"), 57, QStringLiteral("123-45-6789"));
    list.AddFiler(QStringLiteral("ACME2"), QStringLiteral("T001ACME2"), 3, QStringLiteral("123-45-6789"));
    list.show();
    save(&list, QStringLiteral("LocateFilers"));
    // At least one beep must have sounded while these dialogs were set up.
    EXPECT_TRUE(prompter.beeps.size() >= 1u);
}

}  // namespace
