// The transmitter / submitter window on an open data module: where the
// agencies' sign-in values are kept (the desktop's secret store, never the
// shared table), the fill-in password's digest, roll forward from a
// prior-year database, the pages it opens on and the rules of its buttons.
#include "datamodule/DataModuleFixture.h"
#include "efile/uTransmitter.h"
#include "foundation/PasswordHash.h"
#include "foundation/Transmitter_f.h"
#include "platform/sys/SecretStore.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/ModalRunner.h"
#include "shell/Main.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace dm_test;

namespace {

// Each test gets a fresh data module, an in-memory secret store in place of the desktop one, and
// the integrated-browser setting forced on. TearDown puts these back and then checks that every
// scripted dialog ran and every queued prompt was answered.
class TransmitterTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // The memory store is installed before the data module is built, so any secret the window
        // reads or writes during the test lands in store, where Secret inspects it.
        sys::InstallSecretStore(&store);
        dm = std::make_unique<TQLDM>();
        // The current setting is kept and then forced to true, so
        // ChangedBrowserChoiceAsksBeforeCancelling starts from the integrated browser whatever
        // earlier tests left. TearDown restores the kept value.
        savedBrowser = Main::IntegratedBrowser;
        Main::IntegratedBrowser = true;
    }

    void TearDown() override
    {
        // TearDown undoes SetUp in reverse order: the module goes first, then the browser setting,
        // then the store.
        dm.reset();
        Main::IntegratedBrowser = savedBrowser;
        sys::InstallSecretStore(nullptr);
        // The streamed message is only evaluated when the expectation fails, so front() is reached
        // only when the list has an entry.
        EXPECT_TRUE(runner.unexpected.empty()) << runner.unexpected.front().toStdString();
        EXPECT_TRUE(runner.AllRun());
        EXPECT_TRUE(prompter.AllAnswered());
        DataModuleTest::TearDown();
    }

    // Runs the window as the Module menu does; the step plays on it and
    // returns its modal result.
    void Run(const std::function<int(TfmTransmitterInformation&)>& step,
             uTransmitter::Focus focus = uTransmitter::Focus::None)
    {
        // Queues a handler for the next modal dialog whose object name is
        // fmTransmitterInformation. ShowTransmitterInformation then runs it modally, the runner
        // passes the dialog to the step, and the step's return becomes the modal result.
        runner.Then(QStringLiteral("fmTransmitterInformation"), [step](QDialog* d) {
            auto& w = static_cast<TfmTransmitterInformation&>(*d);
            // Activating the window and draining events lets the focus that the window sets on
            // showing take effect. Only then can steps check focusWidget and isVisible.
            QApplication::setActiveWindow(&w);
            QApplication::processEvents();
            return step(w);
        });
        uTransmitter::ShowTransmitterInformation(focus);
    }

    static int PressOK(TfmTransmitterInformation& w)
    {
        // The result is read after the click. When OK refuses to close, as with an unreachable
        // secret store, the value returned is not Accepted.
        w.bOK->click();
        return w.result();
    }

    // A column of the Transmitter row as another program reads it.
    QString Stored(const char* column)
    {
        // A second connection on the database file sees only what the module has posted, not edits
        // still pending in the data module.
        db::Database other(Main::DatabaseFile);
        other.Open();
        db::Statement st =
            other.Prepare(QStringLiteral("SELECT \"%1\" FROM \"Transmitter\"").arg(QLatin1String(column)));
        // An empty table gives "<no row>" rather than an empty string, so checks that expect a
        // cleared column fail when the row itself is missing.
        if (!st.Step())
            return QStringLiteral("<no row>");
        return db::ReadVariant(st.get(), 0).toString();
    }

    void SetColumns(const std::vector<std::pair<const char*, QString>>& values)
    {
        // Writes the columns through the module's Transmitter dataset, as data left by an earlier
        // version of the database would look before the window opens.
        dm_test::EditFirstRow(dm->Transmitter, values);
    }

    // Looks up the memory store by (user, name). TESTER is the user the window's own reads and
    // writes are checked against. An absent entry returns an empty string, so a value never
    // written and one erased look the same.
    QString Secret(const char* name, const QString& user = QStringLiteral("TESTER"))
    {
        const auto found = store.values.find({user, QLatin1String(name)});
        return found == store.values.end() ? QString() : found->second;
    }

    // Focusing and sending key clicks makes the widget see real typing, unlike setText. That
    // typing is what puts the dataset into edit and enables Apply.
    static void Type(QWidget* edit, const QString& text)
    {
        edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(edit, text);
    }

    // Holds every secret the window writes, keyed by user and name. Its unavailable flag makes
    // every call fail.
    sys::MemorySecretStore store;
    std::unique_ptr<TQLDM> dm;
    ui::ScriptedModalRunner runner;
    // The browser setting found at SetUp, put back in TearDown.
    bool savedBrowser = true;
};

// The secret store keys each value by the current user name as well as its own name. Writing an
// empty value removes the entry instead of storing an empty one.
TEST_F(TransmitterTest, SecretStoreKeepsEachUsersValuesApart)
{
    // services.userName decides whose entries the sys::ReadSecret and sys::WriteSecret calls
    // touch.
    services.userName = QStringLiteral("ANN");
    sys::WriteSecret(QStringLiteral("TPSWD"), QStringLiteral("annpw"));
    services.userName = QStringLiteral("BOB");
    EXPECT_EQ(sys::ReadSecret(QStringLiteral("TPSWD")), QString());
    sys::WriteSecret(QStringLiteral("TPSWD"), QStringLiteral("bobpw"));
    services.userName = QStringLiteral("ANN");
    EXPECT_EQ(sys::ReadSecret(QStringLiteral("TPSWD")), QStringLiteral("annpw"));
    // Erasing ANN's value leaves only BOB's entry, hence a map size of 1 rather than 2.
    sys::WriteSecret(QStringLiteral("TPSWD"), QString());
    EXPECT_EQ(store.values.size(), 1u);
    EXPECT_EQ(Secret("TPSWD", QStringLiteral("BOB")), QStringLiteral("bobpw"));
}

TEST_F(TransmitterTest, KeyringRoundTripsOrSaysItCannotBeReached)
{
    // On a desktop the keyring keeps the value; where none runs (a build
    // machine) every call fails with a reason instead of hanging or keeping
    // the value anywhere else.
    sys::KeychainSecretStore keyring;
    // A name unique to this process keeps parallel runs apart and never touches a real user's
    // keyring entries.
    const QString user = QStringLiteral("quillant-test-") + QString::number(QCoreApplication::applicationPid());
    try {
        keyring.Write(user, QStringLiteral("TPSWD"), QStringLiteral("pw"));
        EXPECT_EQ(keyring.Read(user, QStringLiteral("TPSWD")), QStringLiteral("pw"));
        // Writing an empty value must leave nothing readable, the same rule the memory store
        // keeps.
        keyring.Write(user, QStringLiteral("TPSWD"), QString());
        EXPECT_EQ(keyring.Read(user, QStringLiteral("TPSWD")), QString());
    } catch (const sys::SecretStoreError& e) {
        // On failure the error must carry a reason, which the window can show to the user.
        EXPECT_STRNE(e.what(), "");
    }
}

TEST_F(TransmitterTest, SignInValuesGoToTheStoreAndTestValuesLeaveTheLiveOnes)
{
    Run([this](TfmTransmitterInformation& w) {
        w.PageControl1->setCurrentWidget(w.tsBrowser);
        // Typing a user id is a change, so Apply becomes enabled at once.
        Type(w.edFIREUserId, QStringLiteral("LIVEUSER"));
        EXPECT_TRUE(w.bApply->isEnabled());
        Type(w.edFIREPassword, QStringLiteral("Live#1"));
        Type(w.edFIREPIN, QStringLiteral("1234567890"));
        // Ticking the test box swaps the three FIRE fields to the test set, which starts empty.
        // The live values typed above stay behind under the live names.
        w.chIRSTest->click();
        EXPECT_EQ(w.edFIREUserId->text(), QString());
        Type(w.edFIREUserId, QStringLiteral("TESTUSER"));
        Type(w.edFIREPassword, QStringLiteral("Test#2"));
        // The SSA password is a single value that the test box does not switch. The second window
        // still shows it after toggling.
        Type(w.edBSOPassword, QStringLiteral("ssapw"));
        return PressOK(w);
    });
    // Live values are kept under TUID, TPSWD and TPIN, and test values under TTUID, TTPSWD and
    // TTPIN. TTPIN is empty because no PIN was typed in test mode.
    EXPECT_EQ(Secret("TUID"), QStringLiteral("LIVEUSER"));
    EXPECT_EQ(Secret("TPSWD"), QStringLiteral("Live#1"));
    EXPECT_EQ(Secret("TPIN"), QStringLiteral("1234567890"));
    EXPECT_EQ(Secret("TTUID"), QStringLiteral("TESTUSER"));
    EXPECT_EQ(Secret("TTPSWD"), QStringLiteral("Test#2"));
    EXPECT_EQ(Secret("TTPIN"), QString());
    EXPECT_EQ(Secret("SPSWD"), QStringLiteral("ssapw"));
    // None of the sign-in values may appear in the shared table, whether live or test.
    for (const char* column : uTransmitter::kSignInNames)
        EXPECT_EQ(Stored(column), QString()) << column;

    // The next window shows them again, live or test as the box says.
    Run([](TfmTransmitterInformation& w) {
        EXPECT_EQ(w.edFIREUserId->text(), QStringLiteral("LIVEUSER"));
        EXPECT_EQ(w.edFIREPassword->echoMode(), QLineEdit::Password);
        w.chIRSTest->click();
        EXPECT_EQ(w.edFIREUserId->text(), QStringLiteral("TESTUSER"));
        EXPECT_EQ(w.edBSOPassword->text(), QStringLiteral("ssapw"));
        // Toggling the test box only switches which stored set is shown, so Apply stays disabled.
        EXPECT_FALSE(w.bApply->isEnabled());
        w.bCancel->click();
        return w.result();
    });
}

TEST_F(TransmitterTest, ValuesFoundInTheTableMoveToTheStoreOnTheFirstSave)
{
    // Clear sign-in values and a clear fill-in password, as an older database holds them in the
    // table.
    SetColumns({{"TUID", QStringLiteral("OLDUSER")}, {"SPSWD", QStringLiteral("oldssa")}, {"FPSWD", QStringLiteral("fill")}});
    // Only looking changes nothing.
    Run([](TfmTransmitterInformation& w) {
        EXPECT_EQ(w.edFIREUserId->text(), QStringLiteral("OLDUSER"));
        w.bCancel->click();
        return w.result();
    });
    // Cancelling a window that only showed the values moves nothing. The table keeps them and the
    // store stays empty.
    EXPECT_EQ(Stored("TUID"), QStringLiteral("OLDUSER"));
    EXPECT_TRUE(store.values.empty());

    // OK with no edits still counts as the first save, and that save moves the values.
    Run([](TfmTransmitterInformation& w) { return PressOK(w); });
    EXPECT_EQ(Secret("TUID"), QStringLiteral("OLDUSER"));
    EXPECT_EQ(Secret("SPSWD"), QStringLiteral("oldssa"));
    EXPECT_EQ(Stored("TUID"), QString());
    EXPECT_EQ(Stored("SPSWD"), QString());
    // The old fill-in password, compared upper-cased, is now its digest.
    const QString fillIn = Stored("FPSWD");
    EXPECT_TRUE(PasswordHash::IsHash(fillIn));
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("FILL"), fillIn));
}

TEST_F(TransmitterTest, WithoutTheKeyringNothingIsSavedAndTheWindowStays)
{
    // A clear value in the table, which the save would try to move into the unreachable store.
    SetColumns({{"TPSWD", QStringLiteral("clear")}});
    store.unavailable = true;
    // Queued before the window runs: pressing OK must show this failure once.
    prompter.Answer(ui::Ok, QStringLiteral("could not be kept in the desktop's secret store"));
    Run([this](TfmTransmitterInformation& w) {
        Type(w.edName1, QStringLiteral("ACME"));
        // OK fails because the store cannot take the values. The window stays open and the dataset
        // stays in edit, so the typing is not lost.
        w.bOK->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(dm->Transmitter.State(), db::dsEdit);
        // Cancelling now asks about the pending change, and Yes discards it.
        prompter.Answer(ui::Yes, QStringLiteral("Changes have been made!"));
        w.bCancel->click();
        return w.result();
    });
    // The clear value stays where it was rather than being lost.
    EXPECT_EQ(Stored("TPSWD"), QStringLiteral("clear"));
    // Neither the move of TPSWD nor the typed name reached the database.
    EXPECT_EQ(Stored("Name1"), QString());
}

TEST_F(TransmitterTest, FillInPasswordIsKeptAsADigest)
{
    struct Step {
        const char* current;
        const char* newPassword;
        const char* verify;
        const char* error;   // nullptr: accepted
    };
    // Each step runs against the result of the one before it. Step 1 sets "Secret" with verify
    // "SECRET"; they match upper-cased, and with nothing recorded no current password is needed.
    // Steps 2 to 4 are refused: a blank current password, a wrong current password, and OTHER
    // against OTHR. Step 5 passes because "secret" matches the recorded SECRET. Step 6 blanks the
    // new password, which erases it, so FPSWD ends empty.
    const Step steps[] = {
        {"", "Secret", "SECRET", nullptr},  // first password: upper-cased, no current one
        {"", "OTHER", "OTHER", "You must specify the currently recorded password"},
        {"wrong", "OTHER", "OTHER", "Currently recorded password does not match"},
        {"secret", "OTHER", "OTHR", "New password and verify password do not match"},
        {"secret", "other", "other", nullptr},
        {"other", "", "", nullptr},  // erased
    };
    Run([&](TfmTransmitterInformation& w) {
        w.PageControl1->setCurrentWidget(w.tsBrowser);
        EXPECT_TRUE(w.gbFillInSecurity->isEnabled());
        for (const Step& s : steps) {
            SCOPED_TRACE(s.current + std::string("/") + s.newPassword);
            w.edCurrentPassword->setText(QLatin1String(s.current));
            w.edNewPassword->setText(QLatin1String(s.newPassword));
            w.edVerifyPassword->setText(QLatin1String(s.verify));
            // The expected error is queued before the click. AllAnswered after the click then
            // proves that an error was shown for exactly the failing steps.
            if (s.error)
                prompter.Answer(ui::Ok, QLatin1String(s.error));
            w.bSubmitPassword->click();
            EXPECT_TRUE(prompter.AllAnswered());
            // An accepted step clears the entry fields, which is why each step sets all three
            // anew.
            if (!s.error)
                EXPECT_EQ(w.edCurrentPassword->text(), QString());
        }
        return PressOK(w);
    });
    EXPECT_EQ(Stored("FPSWD"), QString());
}

TEST_F(TransmitterTest, FillInPasswordDigestMatchesTheUpperCasedText)
{
    Run([](TfmTransmitterInformation& w) {
        w.edNewPassword->setText(QStringLiteral("Browse"));
        w.edVerifyPassword->setText(QStringLiteral("BROWSE"));
        w.bSubmitPassword->click();
        // Submitting the fill-in password does not enable Apply, yet OK still saves the digest
        // below.
        EXPECT_FALSE(w.bApply->isEnabled());
        return PressOK(w);
    });
    const QString stored = Stored("FPSWD");
    EXPECT_TRUE(PasswordHash::IsHash(stored));
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("BROWSE"), stored));
    // The stored value is only the digest. The password text appears nowhere in it, in any letter
    // case.
    EXPECT_FALSE(stored.contains(QStringLiteral("BROWSE"), Qt::CaseInsensitive));
}

TEST_F(TransmitterTest, OpensOnTheRequestedPageAndField)
{
    struct Case {
        uTransmitter::Focus focus;
        const char* page;
        const char* field;
    };
    // Each focus names the page the window opens on and the field that takes the cursor.
    // Focus::None lands on the transmitter name.
    const Case cases[] = {
        {uTransmitter::Focus::None, "tsTransmitter", "edName1"},
        {uTransmitter::Focus::TCC, "tsTransmitter", "edTCC"},
        {uTransmitter::Focus::Correspondence, "tsTransmitter", "edCompanyName1"},
        {uTransmitter::Focus::Submitter, "tsSubmitter", "edSubmitterName"},
        {uTransmitter::Focus::SubmitterContact, "tsSubmitter", "edSubmitterContact"},
    };
    for (const Case& c : cases) {
        Run(
            [&c](TfmTransmitterInformation& w) {
                EXPECT_EQ(w.windowTitle(), QStringLiteral("Transmitter / Submitter Information"));
                EXPECT_EQ(w.PageControl1->currentWidget()->objectName(), QLatin1String(c.page));
                // focusWidget can be null, which is read as an empty name so the check fails
                // instead of crashing.
                EXPECT_EQ(w.focusWidget() ? w.focusWidget()->objectName() : QString(), QLatin1String(c.field));
                // The TCC hint shows only when opened on the TCC, and the copy button only for the
                // correspondence address.
                EXPECT_EQ(w.lbTCCHint->isVisible(), c.focus == uTransmitter::Focus::TCC);
                EXPECT_EQ(w.bCopyNameAddress->isVisible(), c.focus == uTransmitter::Focus::Correspondence);
                w.bCancel->click();
                return w.result();
            },
            c.focus);
    }
}

// The hint and the copy button that follow the focus come and go in places
// kept for them: no field moves under the mouse and the window keeps its size.
TEST_F(TransmitterTest, WhatFollowsTheFocusLeavesTheFieldsWhereTheyAre)
{
    Run(
        [](TfmTransmitterInformation& w) {
            // Fields above, beside and below the places kept for the hint and the copy button,
            // plus the window size. Any shift shows up as a changed string.
            QWidget* fields[] = {w.edTIN, w.edName1, w.edCity, w.edCompanyName1, w.edCompanyZip};
            auto places = [&] {
                QStringList at;
                for (QWidget* f : fields) {
                    const QRect r(f->mapTo(&w, QPoint(0, 0)), f->size());
                    at << QStringLiteral("%1 %2,%3 %4x%5")
                              .arg(f->objectName())
                              .arg(r.x())
                              .arg(r.y())
                              .arg(r.width())
                              .arg(r.height());
                }
                at << QStringLiteral("window %1x%2").arg(w.width()).arg(w.height());
                return at.join(QLatin1Char('\n')).toStdString();
            };
            EXPECT_TRUE(w.lbTCCHint->isVisible());
            const std::string first = places();
            // Moving focus through each field makes the hint and the copy button appear and
            // disappear. The layout string must stay the same each time.
            for (QWidget* next : {static_cast<QWidget*>(w.edTIN), static_cast<QWidget*>(w.edCompanyName1),
                                  static_cast<QWidget*>(w.edName1), static_cast<QWidget*>(w.edTCC)}) {
                SCOPED_TRACE(next->objectName().toStdString());
                // MouseFocusReason makes the focus change look like a click on the field.
                next->setFocus(Qt::MouseFocusReason);
                QApplication::processEvents();
                EXPECT_EQ(places(), first);
            }
            w.bCancel->click();
            return w.result();
        },
        uTransmitter::Focus::TCC);
}

// The hints end with a bar: they have no long part for the main window's
// message pane; "~" breaks the balloon's line.
TEST_F(TransmitterTest, HintsEndWithABarToStayOutOfTheMessagePane)
{
    Run([](TfmTransmitterInformation& w) {
        const std::vector<std::pair<QWidget*, QString>> hints = {
            {w.bRollForward, QStringLiteral("Roll forward prior year transmitter and submitter information|")},
            {w.bPriorPage, QStringLiteral("Prior tab~(Page Up)|")},
            {w.bNextPage, QStringLiteral("Next tab~(Page Down)|")},
            {w.bPrint4419, QStringLiteral("Need a TCC?~Click here to Print Form 4419|")},
            {w.bCopyNameAddress,
             QStringLiteral("Click here if the company associated~with problem media is the transmitter|")},
            {w.bApplyUserId, QStringLiteral("Need a User Id?~Click here to register online|")},
            {w.imStatus, QStringLiteral("Transmitter table status|")},
            {w.edFIREUserId, QStringLiteral("Must be the same as that used on the IRS FIRE System|")},
        };
        // Each hint ends with "|", and "~" marks where the balloon breaks its line.
        for (const auto& [control, hint] : hints)
            EXPECT_EQ(control->toolTip(), hint) << control->objectName().toStdString();
        // Only the start and the end of the telephone hint are fixed here. The example between
        // them is not checked.
        EXPECT_TRUE(w.edContactTelephone->toolTip().startsWith(
            QStringLiteral("Contact's telephone with optional extension~(unformatted, e.g. ")));
        EXPECT_TRUE(w.edContactTelephone->toolTip().endsWith(QStringLiteral(")|")));
        w.bCancel->click();
        return w.result();
    });
}

TEST_F(TransmitterTest, RollForwardOnlyForAnEmptyRow)
{
    Run([this](TfmTransmitterInformation& w) {
        EXPECT_TRUE(w.bRollForward->isEnabled());
        EXPECT_FALSE(w.bRollForward->toolTip().isEmpty());
        // The dataset is edited directly rather than through the window, so the button is shown to
        // follow the field's value and not keystrokes.
        dm->Transmitter.Edit();
        dm->Transmitter.FieldByName(QStringLiteral("ContactEmail")).SetAsString(QStringLiteral("a@b.c"));
        // Once a text field holds a value, roll forward is disabled and loses its hint.
        EXPECT_FALSE(w.bRollForward->isEnabled());
        EXPECT_TRUE(w.bRollForward->toolTip().isEmpty());
        return PressOK(w);
    });
}

TEST_F(TransmitterTest, RollForwardCopiesThePriorRowAndMovesItsSignInValues)
{
    // A prior-year database with a Transmitter table built the same way, holding clear sign-in
    // values and a clear fill-in password.
    Main::PriorYearDatabase = dir.filePath(QStringLiteral("prior.db"));
    db::Database::CreateDatabase(Main::PriorYearDatabase);
    {
        db::Database prior(Main::PriorYearDatabase);
        prior.Open();
        Transmitter_f::BuildTable(prior);
        db::Table t(prior, QStringLiteral("Transmitter"));
        t.Open();
        AppendRow(t, {{"TIN", "123456789"}, {"TCC", "11A22"}, {"Name1", "PRIOR CO"}, {"TPSWD", "priorpw"},
                      {"SPSWD", "ssa13"}, {"FPSWD", "fill"}, {"PreparerCode", "A"}});
    }
    Run([this](TfmTransmitterInformation& w) {
        // A changed choice is an edit that leaves every text empty.
        w.chForeignEntity->click();
        EXPECT_EQ(dm->Transmitter.State(), db::dsEdit);
        EXPECT_TRUE(w.bRollForward->isEnabled());
        // Declining keeps the change.
        prompter.Answer(ui::No, QStringLiteral("Any changes you have already made will be lost!"));
        w.bRollForward->click();
        EXPECT_EQ(dm->Transmitter.State(), db::dsEdit);
        EXPECT_TRUE(dm->Transmitter.FieldByName(QStringLiteral("ForeignEntity")).AsBoolean());
        EXPECT_FALSE(dm->ABSPYearDataBase.Connected());

        // Accepting imports the prior row, posts it and disconnects the prior database again.
        prompter.Answer(ui::Yes, QStringLiteral("Okay to import?"));
        w.bRollForward->click();
        EXPECT_EQ(dm->Transmitter.State(), db::dsBrowse);
        EXPECT_FALSE(dm->ABSPYearDataBase.Connected());
        EXPECT_EQ(w.edName1->text(), QStringLiteral("PRIOR CO"));
        // The imported row replaces the clicked choice, since the prior row left ForeignEntity
        // unset.
        EXPECT_FALSE(w.chForeignEntity->isChecked());
        // The prior year's clear password appears in the password field, ready to be moved to the
        // store on save.
        EXPECT_EQ(w.edFIREPassword->text(), QStringLiteral("priorpw"));
        EXPECT_FALSE(w.bRollForward->isEnabled());
        return PressOK(w);
    });
    EXPECT_EQ(Stored("Name1"), QStringLiteral("PRIOR CO"));
    EXPECT_EQ(Stored("TCC"), QStringLiteral("11A22"));
    EXPECT_EQ(Stored("PreparerCode"), QStringLiteral("A"));
    // After OK, the sign-in values left the table for the store, and the fill-in password became
    // the digest of "FILL". The plain columns such as TCC and PreparerCode were copied as they
    // were.
    EXPECT_EQ(Stored("TPSWD"), QString());
    EXPECT_EQ(Stored("SPSWD"), QString());
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("FILL"), Stored("FPSWD")));
    EXPECT_EQ(Secret("TPSWD"), QStringLiteral("priorpw"));
    EXPECT_EQ(Secret("SPSWD"), QStringLiteral("ssa13"));
}

TEST_F(TransmitterTest, RollForwardWithoutAPriorYearSaysWhereToLocateIt)
{
    Main::PriorYearDatabase = dir.filePath(QStringLiteral("missing.db"));
    // Only the opening of the message is matched; its text goes on past "See the ".
    prompter.Answer(ui::Ok, QStringLiteral("Failed to open prior year transmitter information.\r\nSee the "));
    Run([this](TfmTransmitterInformation& w) {
        w.bRollForward->click();
        // After the failure the prior connection is closed and the dataset is left as it was, in
        // browse.
        EXPECT_FALSE(dm->ABSPYearDataBase.Connected());
        EXPECT_EQ(dm->Transmitter.State(), db::dsBrowse);
        w.bCancel->click();
        return w.result();
    });
}

TEST_F(TransmitterTest, ChangedBrowserChoiceAsksBeforeCancelling)
{
    Run([this](TfmTransmitterInformation& w) {
        w.PageControl1->setCurrentWidget(w.tsBrowser);
        w.rbDefaultBrowser->click();
        // Choosing the default browser disables the fill-in security group, since that password
        // belongs to the integrated browser.
        EXPECT_FALSE(w.gbFillInSecurity->isEnabled());
        // The browser choice counts as a change. No keeps the window open; Yes closes it.
        prompter.Answer(ui::No, QStringLiteral("Changes have been made!\r\nOkay to cancel?"));
        w.bCancel->click();
        EXPECT_TRUE(w.isVisible());
        prompter.Answer(ui::Yes, QStringLiteral("Okay to cancel?"));
        w.bCancel->click();
        EXPECT_FALSE(w.isVisible());
        return w.result();
    });
    // Cancelling leaves the setting at true.
    EXPECT_TRUE(Main::IntegratedBrowser);

    Run([](TfmTransmitterInformation& w) {
        EXPECT_TRUE(w.rbIntegratedBrowser->isChecked());
        w.rbDefaultBrowser->click();
        return PressOK(w);
    });
    EXPECT_FALSE(Main::IntegratedBrowser);
    // The setting is read back with a default of true, so false proves the OK wrote it under
    // Desktop/IntegratedBrowser.
    EXPECT_FALSE(settings::AppKey().ReadBool(QStringLiteral("Desktop"), QStringLiteral("IntegratedBrowser"), true));
}

TEST_F(TransmitterTest, LeavingTheTINFillsAnEmptyEIN)
{
    Run([this](TfmTransmitterInformation& w) {
        // Leaving the TIN with EIN empty copies the TIN into EIN.
        Type(w.edTIN, QStringLiteral("123456789"));
        w.edTCC->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(dm->Transmitter.FieldByName(QStringLiteral("EIN")).AsString(), QStringLiteral("123456789"));
        w.edTIN->setFocus(Qt::OtherFocusReason);
        // Selecting all first makes the keys replace the TIN.
        w.edTIN->selectAll();
        QTest::keyClicks(w.edTIN, QStringLiteral("987654321"));
        w.edTCC->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(dm->Transmitter.FieldByName(QStringLiteral("TIN")).AsString(), QStringLiteral("987654321"));
        // EIN is no longer empty, so the second TIN is not copied.
        EXPECT_EQ(dm->Transmitter.FieldByName(QStringLiteral("EIN")).AsString(), QStringLiteral("123456789"));
        return PressOK(w);
    });
    EXPECT_EQ(Stored("EIN"), QStringLiteral("123456789"));
}

TEST_F(TransmitterTest, CopyNameAndAddressFillsTheCompany)
{
    // Name and address written before the window opens, so the copy has something to take.
    SetColumns({{"Name1", QStringLiteral("ACME FILING")}, {"Address", QStringLiteral("1 MAIN ST")},
                {"City", QStringLiteral("DOVER")}, {"State", QStringLiteral("DE")}, {"Zip", QStringLiteral("19901")}});
    Run(
        [](TfmTransmitterInformation& w) {
            EXPECT_TRUE(w.bCopyNameAddress->isVisible());
            // Copying fills every company field from the transmitter's, then puts the cursor on
            // the company name.
            w.bCopyNameAddress->click();
            EXPECT_EQ(w.edCompanyName1->text(), QStringLiteral("ACME FILING"));
            EXPECT_EQ(w.edCompanyZip->text(), QStringLiteral("19901"));
            EXPECT_EQ(w.focusWidget(), w.edCompanyName1);
            return PressOK(w);
        },
        uTransmitter::Focus::Correspondence);
    // City and state were copied too and reached the database after OK.
    EXPECT_EQ(Stored("CompanyCity"), QStringLiteral("DOVER"));
    EXPECT_EQ(Stored("CompanyState"), QStringLiteral("DE"));
}

TEST_F(TransmitterTest, HelpMenusForm4419RequestOpensTheWindowOnTheTCC)
{
    // The main window from the shell, with its Module menu.
    TqlMain main;
    runner.Then(QStringLiteral("fmTransmitterInformation"), [](QDialog* d) {
        auto& w = static_cast<TfmTransmitterInformation&>(*d);
        EXPECT_EQ(w.focusWidget(), w.edTCC);
        w.bCancel->click();
        return w.result();
    });
    // Flags a Form 4419 request before the window opens. The menu action then opens it on the TCC.
    main.RequestPrintForm4419();
    main.muMainModule->findChild<QAction*>(QStringLiteral("muMainModuleTransmitter"))->trigger();
    EXPECT_TRUE(runner.AllRun());
    // TakePrintForm4419 returning false shows that opening the window used up the request.
    EXPECT_FALSE(main.TakePrintForm4419());
}

}  // namespace
