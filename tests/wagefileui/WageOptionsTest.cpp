// The options of the two wage files: which forms and states a run leaves
// out, the single-state choice, the resubmission presets read from the
// W2REPORT in the folder, the OK rules and what the entry window sets.
#include "datamodule/DataModuleFixture.h"
#include "efile/SelDriveW2.h"
#include "efile/SelDriveW2c.h"
#include "efile/StateCheckList.h"
#include "framework/entry/fmTxChild.h"
#include "platform/sys/SecretStore.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/ModalRunner.h"
#include "foundation/WebPages.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QMenu>
#include <QToolButton>
#include <memory>
#include <optional>

namespace {

// Client code put into Main::ClientOnLine in SetUp; the single-state test expects it inside the
// state file name.
const QString kClient = QStringLiteral("ACME01");

// Gives the object name of the widget that has focus in the window, or an empty string when
// nothing has focus, so a missing focus fails the comparison instead of dereferencing null.
QString FocusedName(QWidget* window)
{
    const QWidget* focused = window->focusWidget();
    return focused ? focused->objectName() : QString();
}

// A file of that length whose first record starts with the record type and
// carries the resubmission indicator and WFID at their columns (from 1).
QByteArray WageFileHead(const char* type, int length, int column, char indicator, const char* wfid)
{
    // Every column not written below stays a space, as in a fixed-width record.
    QByteArray data(length, ' ');
    // Replaces as many bytes as it inserts, so the buffer keeps the requested length.
    data.replace(0, int(qstrlen(type)), type);
    // The indicator sits at index column-1 and the WFID starts at index column, so up to six WFID
    // bytes need column + 6 <= length. For a W-2 record with column 29 that means at least 35
    // bytes. A shorter buffer keeps only the record type.
    if (column + 6 <= length) {
        data[column - 1] = indicator;
        data.replace(column, int(qstrlen(wfid)), wfid);
    }
    return data;
}

// Each test gets a data module with a filled Transmitter row, a folder named ssa, and one instance
// of each wage dialog pointed at that folder.
class WageOptionsTest : public dm_test::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // The Edit buttons open the transmitter window, which reads the sign-in values.
        sys::InstallSecretStore(&secrets);
        // The data module must exist before FillSubmitter, which edits its Transmitter table.
        dm = std::make_unique<TQLDM>();
        Main::ClientOnLine = kClient;
        FillSubmitter();
        // dir is the fixture's temporary directory. Every W2REPORT written by WriteReport lands in
        // this folder.
        folder = dir.filePath(QStringLiteral("ssa"));
        QDir().mkpath(folder);
        // The dialogs are built last, once the client code, the submitter row and the folder
        // exist.
        w2 = std::make_unique<TfmSelectDriveW2>();
        w2c = std::make_unique<TfmSelectDriveW2c>();
        // Both dialogs start on the same folder, so one W2REPORT serves tests of either one.
        for (TfmSelectDriveWage* dialog : Dialogs())
            dialog->edDestinationFolder->setText(folder);
    }

    // Tears down in the reverse order of SetUp: dialogs first, then the client code, the data
    // module and the secret store.
    void TearDown() override
    {
        w2.reset();
        w2c.reset();
        Main::ClientOnLine.clear();
        dm.reset();
        // secrets is a member destroyed with the fixture, so the installed pointer is cleared
        // before that happens.
        sys::InstallSecretStore(nullptr);
        DataModuleTest::TearDown();
    }

    // The W-2 dialog comes first. Tests loop over this list to run the same checks on both dialogs
    // through their common base.
    std::vector<TfmSelectDriveWage*> Dialogs() { return {w2.get(), w2c.get()}; }

    // The Transmitter row with every submitter value, but those blanked.
    void FillSubmitter(const QStringList& blank = {})
    {
        db::Table& transmitter = dm->Transmitter;
        // Edits the first Transmitter row and posts it, so later reads of the row see the new
        // values.
        transmitter.First();
        transmitter.Edit();
        // A blanked field gets two spaces rather than an empty string, so the OK checks must treat
        // whitespace-only values as missing.
        for (const auto& [field, value] : kSubmitter)
            transmitter.FieldByName(QLatin1String(field))
                .SetAsString(blank.contains(QLatin1String(field)) ? QStringLiteral("  ") : QLatin1String(value));
        transmitter.Post();
    }

    // Writes the bytes under the given name in the shared folder. The QFile closes when the helper
    // returns, so the data is on disk before a dialog reads it.
    void WriteReport(const QByteArray& data, const QString& name = QStringLiteral("W2REPORT"))
    {
        QFile file(folder + QLatin1Char('/') + name);
        // In a void helper a failed ASSERT returns from the helper only; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    // Checks exactly the listed codes and unchecks every other row, so one case's choices never
    // carry into the next. In these dialogs a checked state is a left-out state.
    void CheckStates(TfmSelectDriveWage* dialog, const QStringList& codes)
    {
        for (int i = 0; i < dialog->StateList->count(); ++i) {
            QListWidgetItem* item = dialog->StateList->item(i);
            item->setCheckState(codes.contains(TStateCheckList::Code(item)) ? Qt::Checked : Qt::Unchecked);
        }
    }

    // Linear search by state code. It returns null when no row has the code.
    QListWidgetItem* Row(TfmSelectDriveWage* dialog, const char* code)
    {
        for (int i = 0; i < dialog->StateList->count(); ++i)
            if (TStateCheckList::Code(dialog->StateList->item(i)) == QLatin1String(code))
                return dialog->StateList->item(i);
        return nullptr;
    }

    // Presses OK as the operator would; an error, if any, is answered.
    static bool PressOk(TfmSelectDriveWage* dialog)
    {
        // Clearing the result first means a stale Accepted from an earlier press cannot be taken
        // for this one.
        dialog->setResult(QDialog::Rejected);
        dialog->bOkay->click();
        // Any message box shown during the click is answered by the prompter's queued answers, so
        // a refused OK returns false here.
        return dialog->result() == QDialog::Accepted;
    }

    // Builds the exact warning text for a W2REPORT without a submitter record, with \r as line
    // breaks. kind is WARNING when the file is read and ACCESS DENIED when OK refuses it.
    QString NotACorrectionFile(const char* kind) const
    {
        return QLatin1String(kind) + QStringLiteral(": Existing file\r\r") + folder +
               QStringLiteral("/W2REPORT\r\rdoes not contain a valid submitter (RCA) record.");
    }

    // Field and value for each submitter column. The 9-digit ZIP and the EIN are stored without
    // punctuation; the entry window test expects them shown as 5-4 and 2-7 digits.
    static constexpr std::pair<const char*, const char*> kSubmitter[] = {
        {"EIN", "363456789"},
        {"PIN", "AB12CD34"},
        {"SubmitterName", "PAYROLL SERVICES"},
        {"SubmitterDeliveryAddress", "1 MAIN ST"},
        {"SubmitterContact", "PAT JONES"},
        {"SubmitterEmail", "PAT@EXAMPLE.COM"},
        {"SubmitterTelephone", "2175551234"},
        {"SubmitterCity", "SPRINGFIELD"},
        {"SubmitterState", "IL"},
        {"SubmitterZip", "627010000"},
    };

    // In-memory sign-in store installed in SetUp. The transmitter window opened by the Edit
    // buttons reads it.
    sys::MemorySecretStore secrets;
    std::unique_ptr<TQLDM> dm;
    std::unique_ptr<TfmSelectDriveW2> w2;
    std::unique_ptr<TfmSelectDriveW2c> w2c;
    QString folder;
};

// Each dialog sets a global pointer to itself and is returned by its Shared accessor. Both start
// with 62 state rows, none checked, so all 62 are included.
TEST_F(WageOptionsTest, EachDialogIsRegisteredUnderItsNameWithTheStateRows)
{
    EXPECT_EQ(w2->objectName(), QStringLiteral("fmSelectDriveW2"));
    EXPECT_EQ(w2c->objectName(), QStringLiteral("fmSelectDriveW2c"));
    EXPECT_EQ(fmSelectDriveW2, w2.get());
    EXPECT_EQ(fmSelectDriveW2c, w2c.get());
    EXPECT_EQ(&TfmSelectDriveW2::Shared(nullptr), w2.get());
    EXPECT_EQ(&TfmSelectDriveW2c::Shared(nullptr), w2c.get());
    for (TfmSelectDriveWage* dialog : Dialogs()) {
        // ASSERT here because the row lookups below depend on the list being filled.
        ASSERT_EQ(dialog->StateList->count(), 62);
        ASSERT_NE(Row(dialog, "NJ"), nullptr);
        EXPECT_EQ(Row(dialog, "NJ")->text(), QStringLiteral("NJ  (New Jersey)"));
        EXPECT_EQ(dialog->IncludedStateCount(), 62);
    }
    // Only the W-2 tooltip mentions single-state reporting. The ~ and | characters are part of the
    // expected text.
    EXPECT_EQ(w2->StateList->toolTip(), QStringLiteral("Right-click for more options~or \"specific state\" reporting|"));
    EXPECT_EQ(w2c->StateList->toolTip(), QStringLiteral("Right click for more options|"));
    // Destroying the dialog resets its global pointer to null.
    w2.reset();
    EXPECT_EQ(fmSelectDriveW2, nullptr);
}

TEST_F(WageOptionsTest, IsExcludedByStatesAndForeignStatus)
{
    // checked lists the states marked to leave out. excludeForeign is the foreign check box, and
    // the two last fields are the expected results for each dialog.
    struct Case {
        QStringList checked;
        bool excludeForeign;
        const char* state1;
        const char* state2;
        bool foreign;
        bool w2Excluded;
        bool w2cExcluded;
    };
    const Case cases[] = {
        // Nothing checked: every domestic form is reported, even one without states.
        {{}, false, "CA", "NY", false, false, false},
        {{}, false, "", "", false, false, false},
        {{}, false, " ", "", false, false, false},
        // CA checked: a form is left out only when each state is blank or checked.
        {{"CA"}, false, "CA", "NY", false, false, false},
        {{"CA"}, false, "NY", "CA", false, false, false},
        {{"CA"}, false, "CA", "", false, true, true},
        {{"CA"}, false, "ca ", "  ", false, true, true},
        {{"CA"}, false, "", "CA", false, true, true},
        {{"CA"}, false, "CA", "ZZ", false, false, false},
        // Both states empty: the W-2 is left out, the W-2c reported.
        {{"CA"}, false, "", "", false, true, false},
        // Blank but not empty counts as a state for the W-2c.
        {{"CA"}, false, " ", "", false, true, true},
        // Foreign employees answer to the foreign check box first.
        {{}, true, "CA", "NY", true, true, true},
        {{}, true, "CA", "NY", false, false, false},
        {{"CA"}, false, "NY", "", true, false, false},
        {{"CA"}, true, "", "", true, true, true},
    };
    // CheckStates resets every row, so each case starts clean on both dialogs. For example, with
    // CA checked a form with CA and ZZ is kept because ZZ is neither checked nor blank.
    for (const Case& c : cases) {
        for (TfmSelectDriveWage* dialog : Dialogs()) {
            CheckStates(dialog, c.checked);
            dialog->chExcludeForeign->setChecked(c.excludeForeign);
            // The dialogs differ only where both states are empty strings, hence one expectation
            // for each.
            const bool expected = dialog == w2.get() ? c.w2Excluded : c.w2cExcluded;
            EXPECT_EQ(dialog->IsExcluded(QLatin1String(c.state1), QLatin1String(c.state2), c.foreign), expected)
                << dialog->objectName().toStdString() << ": " << c.checked.join(',').toStdString() << " / "
                << c.excludeForeign << " / '" << c.state1 << "' '" << c.state2 << "' / " << c.foreign;
        }
    }
}

// With only CA checked, codes match after trimming and regardless of case. Blank or empty states
// count as left out, while codes with no row, such as ZZ, are kept.
TEST_F(WageOptionsTest, IsStateExcludedWhenBlankOrChecked)
{
    const std::pair<const char*, bool> cases[] = {
        {"CA", true}, {" ca", true}, {"NY", false}, {"", true}, {"  ", true}, {"ZZ", false},
    };
    for (TfmSelectDriveWage* dialog : Dialogs()) {
        CheckStates(dialog, {"CA"});
        for (const auto& [state, excluded] : cases)
            EXPECT_EQ(dialog->IsStateExcluded(QLatin1String(state)), excluded)
                << dialog->objectName().toStdString() << " '" << state << "'";
    }
}

// SetAllStates(true) checks, that is leaves out, every state. Unchecking OR leaves one included
// state, and OK records it as SpecificState.
TEST_F(WageOptionsTest, ExactlyOneIncludedStateIsASpecificStateAtOk)
{
    w2->SetAllStates(true);
    Row(w2.get(), "OR")->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(PressOk(w2.get()));
    EXPECT_EQ(w2->SpecificState, QStringLiteral("OR"));

    // Two included states, OR and WA, give no specific state at OK.
    Row(w2.get(), "WA")->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(PressOk(w2.get()));
    EXPECT_EQ(w2->SpecificState, QString());
    // Then the federal file leaves the other 60 states out.
    EXPECT_TRUE(w2->IsExcluded(QStringLiteral("CA"), QString(), false));
    EXPECT_FALSE(w2->IsExcluded(QStringLiteral("CA"), QStringLiteral("WA"), false));
}

TEST_F(WageOptionsTest, SpecificStateFromThePopUpMenu)
{
    w2->StateList->setCurrentItem(nullptr);
    // Calls the pop-up's handler directly. With no current row it hides and disables the
    // single-state action.
    w2->StateListPopupPopup();
    EXPECT_FALSE(w2->StateListPopupSpecificState->isVisible());
    EXPECT_FALSE(w2->StateListPopupSpecificState->isEnabled());

    QListWidgetItem* newJersey = Row(w2.get(), "NJ");
    w2->StateList->setCurrentItem(newJersey);
    w2->StateListPopupPopup();
    EXPECT_TRUE(w2->StateListPopupSpecificState->isVisible());
    EXPECT_TRUE(w2->StateListPopupSpecificState->isEnabled());
    // The action's text names the current row's code.
    EXPECT_EQ(w2->StateListPopupSpecificState->text(), QStringLiteral("\"NJ\" State Reporting"));
    w2->StateListPopupSpecificState->trigger();
    // Single-state reporting unchecks the chosen row and checks the other 61, leaving one included
    // state.
    EXPECT_EQ(w2->IncludedStateCount(), 1);
    EXPECT_EQ(newJersey->checkState(), Qt::Unchecked);
    EXPECT_TRUE(PressOk(w2.get()));
    EXPECT_EQ(w2->SpecificState, QStringLiteral("NJ"));

    // The action names read backwards from the check marks: UnCheckAll includes all 62 states, and
    // CheckAll leaves none included.
    w2->StateListPopupUnCheckAll->trigger();
    EXPECT_EQ(w2->IncludedStateCount(), 62);
    w2->StateListPopupCheckAll->trigger();
    EXPECT_EQ(w2->IncludedStateCount(), 0);

    // The correction file has no single-state choice.
    const QStringList items = [&] {
        QStringList texts;
        for (const QAction* action : w2c->StateListPopup->actions())
            texts << action->text();
        return texts;
    }();
    // The W-2c pop-up holds only the two bulk actions, in this order.
    EXPECT_EQ(items, (QStringList{"Exclude ALL States", "Include ALL States"}));
}

// OK is disabled only while all 62 states are checked and foreign entities are left out, since
// then nothing could be reported.
TEST_F(WageOptionsTest, OkIsDisabledOnlyWithEveryStateAndForeignEntitiesExcluded)
{
    for (TfmSelectDriveWage* dialog : Dialogs()) {
        dialog->SetAllStates(true);
        EXPECT_TRUE(dialog->bOkay->isEnabled());
        // click(), unlike setChecked, emits the clicked signal. The OK button state is expected to
        // follow both this and each row's check-state change.
        dialog->chExcludeForeign->click();
        EXPECT_FALSE(dialog->bOkay->isEnabled()) << dialog->objectName().toStdString();
        Row(dialog, "TX")->setCheckState(Qt::Unchecked);
        EXPECT_TRUE(dialog->bOkay->isEnabled());
        Row(dialog, "TX")->setCheckState(Qt::Checked);
        EXPECT_FALSE(dialog->bOkay->isEnabled());
        dialog->chExcludeForeign->click();
        EXPECT_TRUE(dialog->bOkay->isEnabled());
    }
}

// Each case blanks one submitter value and every later one, so the message must name the earliest
// missing value.
TEST_F(WageOptionsTest, OkNamesTheFirstMissingSubmitterValue)
{
    struct Case {
        // City, state and ZIP are never blanked here, since they are not in order.
        const char* field;       // this value and every later one is blanked
        const char* w2Missing;   // nullptr: OK closes the dialog
        const char* w2cMissing;
    };
    const Case cases[] = {
        {"EIN", "Submitter Information: EIN", "Submitter Information: EIN"},
        {"PIN", "Submitter Information: User Id", "Submitter Information: User Id"},
        {"SubmitterName", "Submitter Information: Name", "Submitter Information: Name"},
        {"SubmitterDeliveryAddress", "Submitter Information: Street address",
         "Submitter Information: Street address"},
        {"SubmitterContact", "Correspondence Information: Contact name", "Correspondence Information: Contact name"},
        {"SubmitterEmail", "Correspondence Information: Contact E-Mail", "Correspondence Information: Telephone"},
        {"SubmitterTelephone", "Correspondence Information: Telephone", "Correspondence Information: Telephone"},
    };
    // order.mid(order.indexOf(field)) yields the blanked tail of this list. For SubmitterContact
    // it is Contact, Email and Telephone, so the expected message names the contact name.
    const QStringList order = {"EIN", "PIN", "SubmitterName", "SubmitterDeliveryAddress",
                               "SubmitterContact", "SubmitterEmail", "SubmitterTelephone"};
    for (const Case& c : cases) {
        FillSubmitter(order.mid(order.indexOf(QLatin1String(c.field))));
        for (TfmSelectDriveWage* dialog : Dialogs()) {
            const char* missing = dialog == w2.get() ? c.w2Missing : c.w2cMissing;
            // One Ok answer is queued for the message each dialog shows. When e-mail and telephone
            // are both blank, the W-2c dialog names the telephone, so it does not require the
            // e-mail.
            prompter.Answer(ui::Ok, QStringLiteral("The following required information is missing:\r\r") +
                                        QLatin1String(missing) + QStringLiteral("\r\rPlease correct and try again"));
            // A refused OK leaves the result Rejected, so PressOk returns false.
            EXPECT_FALSE(PressOk(dialog)) << dialog->objectName().toStdString() << " " << c.field;
        }
    }
    EXPECT_TRUE(prompter.AllAnswered());

    // Only the e-mail address missing: the W-2 dialog refuses, the W-2c one closes.
    FillSubmitter({"SubmitterEmail"});
    // Only one answer is queued: the W-2 dialog shows a message, and the W-2c press below closes
    // without one.
    prompter.Answer(ui::Ok, QStringLiteral("Correspondence Information: Contact E-Mail"));
    EXPECT_FALSE(PressOk(w2.get()));
    EXPECT_TRUE(PressOk(w2c.get()));
    // Another workstation fills it meanwhile: OK reads the row again.
    db::Database other(Main::DatabaseFile);
    other.Open();
    other.ExecSQL(QStringLiteral("UPDATE \"Transmitter\" SET \"SubmitterEmail\" = 'KIM@EXAMPLE.COM'"));
    EXPECT_TRUE(PressOk(w2.get()));
    EXPECT_TRUE(prompter.AllAnswered());
}

// W-2 files start with an RA record with the indicator at column 29; correction files start with
// an RCA record with the indicator at column 317. The file lengths are not whole multiples of a
// record, yet the presets come from the first record.
TEST_F(WageOptionsTest, ReadExistingFilePresetsTheResubmission)
{
    struct Case {
        const char* name;
        bool w2c;
        std::optional<QByteArray> file;
        bool resubmission;
        const char* wfid;
    };
    const Case cases[] = {
        {"W-2, no file", false, std::nullopt, false, ""},
        {"W-2, resubmission", false, WageFileHead("RA", 5652, 29, '1', "AB12C "), true, "AB12C"},
        {"W-2, no resubmission", false, WageFileHead("RA", 512, 29, '0', "      "), false, ""},
        {"W-2, shorter than a record", false, WageFileHead("RA", 511, 29, '1', "AB12C"), false, ""},
        {"W-2c, no file", true, std::nullopt, false, ""},
        {"W-2c, empty file", true, QByteArray(), false, ""},
        {"W-2c, resubmission", true, WageFileHead("RCA", 5128, 317, '1', "AB12C "), true, "AB12C"},
        {"W-2c, no resubmission", true, WageFileHead("RCA", 1024, 317, '0', "XYZ"), false, "XYZ"},
    };
    for (const Case& c : cases) {
        // Removes the previous case's file, so a case without a file really finds none.
        QFile::remove(folder + QStringLiteral("/W2REPORT"));
        // std::nullopt means no file at all, while an empty QByteArray writes a file of zero
        // bytes.
        if (c.file)
            WriteReport(*c.file);
        // The cast gives both branches of the conditional the common base type.
        TfmSelectDriveWage* dialog = c.w2c ? static_cast<TfmSelectDriveWage*>(w2c.get()) : w2.get();
        // The check box starts opposite to the expected result and the edit holds OLD, so each
        // expectation shows that ReadExistingFile set the value itself.
        dialog->chWFID->setChecked(!c.resubmission);
        dialog->edWFID->setText(QStringLiteral("OLD"));
        dialog->ReadExistingFile();
        EXPECT_EQ(dialog->IsResubmission(), c.resubmission) << c.name;
        // The WFID comes back trimmed, so AB12C followed by a space reads as AB12C. A W-2c file
        // with indicator 0 still fills the edit with XYZ, but the edit is disabled and
        // ResubmissionWFID stays empty.
        EXPECT_EQ(dialog->edWFID->text(), QLatin1String(c.wfid)) << c.name;
        EXPECT_EQ(dialog->ResubmissionWFID(), c.resubmission ? QLatin1String(c.wfid) : QString()) << c.name;
        EXPECT_EQ(dialog->edWFID->isEnabled(), c.resubmission) << c.name;
    }
}

TEST_F(WageOptionsTest, ACorrectionFolderMustHoldACorrectionFile)
{
    // An EFW2 file where the correction file belongs.
    WriteReport(WageFileHead("RA", 512, 29, '1', "AB12C"));
    // Pre-checked, so the warning path must be seen to clear it and the WFID.
    w2c->chWFID->setChecked(true);
    prompter.Answer(ui::Ok, NotACorrectionFile("WARNING"));
    w2c->bFetchSubmitterRecord->click();
    EXPECT_FALSE(w2c->IsResubmission());
    EXPECT_EQ(w2c->edWFID->text(), QString());
    prompter.Answer(ui::Ok, NotACorrectionFile("WARNING"));
    // F5 in the folder edit reads the file again and repeats the warning.
    QTest::keyClick(w2c->edDestinationFolder, Qt::Key_F5);
    // OK reads the file once more and refuses the folder with the ACCESS DENIED form of the
    // message.
    prompter.Answer(ui::Ok, NotACorrectionFile("ACCESS DENIED"));
    EXPECT_FALSE(PressOk(w2c.get()));
    EXPECT_TRUE(prompter.AllAnswered());
    // The W-2 dialog takes it as the file to append to.
    w2->ReadExistingFile();
    EXPECT_TRUE(w2->IsResubmission());
    EXPECT_TRUE(PressOk(w2.get()));

    // An empty file and an RCA file with no resubmission pass OK. No answer is queued, so any
    // message would be unexpected.
    for (const QByteArray& accepted : {QByteArray(), WageFileHead("RCA", 1024, 317, '0', "")}) {
        WriteReport(accepted);
        EXPECT_TRUE(PressOk(w2c.get()));
    }
    // A folder with no W2REPORT also passes OK.
    QFile::remove(folder + QStringLiteral("/W2REPORT"));
    EXPECT_TRUE(PressOk(w2c.get()));
    EXPECT_TRUE(prompter.unexpected.empty());
}

TEST_F(WageOptionsTest, AnExistingSingleStateFileIsReplacedOnlyWhenTheOperatorSaysYes)
{
    // The expected name is W2REPORT_, the client code, an underscore, the state code and .TXT.
    const QString name = QStringLiteral("W2REPORT_ACME01_NJ.TXT");
    WriteReport("old state file", name);
    w2->SetAllStates(true);
    // NJ alone included makes this a single-state run for NJ.
    Row(w2.get(), "NJ")->setCheckState(Qt::Unchecked);
    const QString question = QStringLiteral("Transmittal W2REPORT_ACME01_NJ.TXT already exists in folder \r\r") + folder +
                             QStringLiteral("/\r\rand will be replaced.\r\rDo you want to continue?");

    // Answering No refuses OK, keeps the old file and leaves the dialog enabled.
    prompter.Answer(ui::No, question);
    EXPECT_FALSE(PressOk(w2.get()));
    EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + name));
    EXPECT_TRUE(w2->isEnabled());
    // The question is checked in detail: its text, its caption, a question icon and Yes as the
    // default button.
    ASSERT_FALSE(prompter.shown.empty());
    const ui::Prompt& asked = prompter.shown.back();
    EXPECT_EQ(asked.text, question);
    EXPECT_EQ(asked.caption, QStringLiteral("Confirm..."));
    EXPECT_EQ(asked.icon, ui::Icon::Question);
    EXPECT_EQ(asked.defaultButton, int(ui::Yes));

    // Answering Yes accepts OK and removes the old file.
    prompter.Answer(ui::Yes, question);
    EXPECT_TRUE(PressOk(w2.get()));
    EXPECT_FALSE(QFile::exists(folder + QLatin1Char('/') + name));
    EXPECT_TRUE(w2->isEnabled());
    EXPECT_TRUE(prompter.AllAnswered());

    // Another client's file, or the federal file, is no concern of a single-state run.
    WriteReport("other client", QStringLiteral("W2REPORT_OTHER_NJ.TXT"));
    // No answer is queued, so OK must pass without asking. The removed NJ file no longer exists
    // and another client's file does not trigger the question.
    EXPECT_TRUE(PressOk(w2.get()));
}

// Showing a dialog resets the state and foreign choices and takes its folder from the kept
// setting, where it reads the W2REPORT presets.
TEST_F(WageOptionsTest, ShowingResetsTheChoicesAndPresetsFromTheKeptFolder)
{
    struct Case {
        TfmSelectDriveWage* dialog;
        const char* value;
        QByteArray file;
    };
    const Case cases[] = {
        {w2.get(), "W2REPORTDIR", WageFileHead("RA", 1026, 29, '1', "W2FID")},
        {w2c.get(), "W2CREPORTDIR", WageFileHead("RCA", 2050, 317, '1', "W2CFID")},
    };
    for (const Case& c : cases) {
        const QString kept = dir.filePath(QLatin1String(c.value));
        QDir().mkpath(kept);
        // Each dialog keeps its own value under the same settings key: W2REPORTDIR for the W-2 and
        // W2CREPORTDIR for the W-2c.
        settings::AppKey().WriteString(QStringLiteral("Efile\\RE2014"), QLatin1String(c.value), kept);
        QFile file(kept + QStringLiteral("/W2REPORT"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.file);
        file.close();
        // These choices are the opposite of what showing must restore: all states included and
        // foreign entities not left out.
        c.dialog->SetAllStates(true);
        c.dialog->chExcludeForeign->setChecked(true);
        // While the runner lives, showing the dialog named in Then runs the lambda, and its return
        // value becomes the dialog's result.
        ui::ScriptedModalRunner runner;
        runner.Then(c.dialog->objectName(), [&](QDialog*) {
            // DestinationFolder ends in a slash. The status bar shows the folder without one, and
            // the tooltip has | appended.
            EXPECT_EQ(c.dialog->DestinationFolder(), kept + QLatin1Char('/'));
            EXPECT_EQ(c.dialog->statbarDestinationFolder->currentMessage(), kept);
            EXPECT_EQ(c.dialog->edDestinationFolder->toolTip(), kept + QLatin1Char('|'));
            EXPECT_EQ(c.dialog->IncludedStateCount(), 62);
            EXPECT_FALSE(c.dialog->chExcludeForeign->isChecked());
            EXPECT_TRUE(c.dialog->bOkay->isEnabled());
            EXPECT_TRUE(c.dialog->IsResubmission());
            EXPECT_EQ(c.dialog->ResubmissionWFID(), QString::fromLatin1(c.dialog == w2.get() ? "W2FID" : "W2CFID"));
            EXPECT_EQ(c.dialog->dbtName->text(), QStringLiteral("PAYROLL SERVICES"));
            // Stored digits are shown formatted: the ZIP as 5-4 digits and the EIN as 2-7.
            EXPECT_EQ(c.dialog->dbtZip->text(), QStringLiteral("62701-0000"));
            EXPECT_EQ(c.dialog->dbtSubmitterEIN->text(), QStringLiteral("36-3456789"));
            EXPECT_FALSE(c.dialog->bFormat->isEnabled());
            // The state and ZIP code follow the city 5 pixels apart.
            EXPECT_EQ(c.dialog->dbtState->x(), c.dialog->dbtCity->x() + c.dialog->dbtCity->width() + 5);
            EXPECT_EQ(c.dialog->dbtZip->x(), c.dialog->dbtState->x() + c.dialog->dbtState->width() + 5);
            return int(QDialog::Rejected);
        });
        ui::RunModal(c.dialog);
        EXPECT_TRUE(runner.AllRun());
    }
}

// When the kept folder does not exist, the dialog falls back to the program's folder for that form
// and creates it.
TEST_F(WageOptionsTest, AKeptFolderThatIsGoneGivesWayToTheProgramsFolder)
{
    for (TfmSelectDriveWage* dialog : Dialogs()) {
        const bool isW2 = dialog == w2.get();
        const QString programs = isW2 ? Main::SsaW2Folder : Main::SsaW2cFolder;
        // Removed first, so the isDir check proves that showing the dialog recreated the folder.
        QDir(programs).removeRecursively();
        settings::AppKey().WriteString(QStringLiteral("Efile\\RE2014"),
                                       isW2 ? QStringLiteral("W2REPORTDIR") : QStringLiteral("W2CREPORTDIR"),
                                       dir.filePath(QStringLiteral("gone")));
        ui::ScriptedModalRunner runner;
        runner.Then(dialog->objectName(), [&](QDialog*) {
            EXPECT_EQ(dialog->DestinationFolder(), programs + QLatin1Char('/'));
            EXPECT_TRUE(QFileInfo(programs).isDir());
            return int(QDialog::Rejected);
        });
        ui::RunModal(dialog);
        EXPECT_TRUE(runner.AllRun());
    }
    EXPECT_TRUE(Main::SsaW2Folder.endsWith(QLatin1String("SSA_W2")));
    EXPECT_TRUE(Main::SsaW2cFolder.endsWith(QLatin1String("SSA_W2C")));
}

// Showing the W-2c dialog over an RA file warns once, leaves it no resubmission and still shows
// the folder. The prompt count checks for a single message.
TEST_F(WageOptionsTest, ShowingOverAnEfw2FileWarnsOnceAndShowsTheFolder)
{
    settings::AppKey().WriteString(QStringLiteral("Efile\\RE2014"), QStringLiteral("W2CREPORTDIR"), folder);
    WriteReport(WageFileHead("RA", 512, 29, '1', "AB12C"));
    prompter.Answer(ui::Ok, NotACorrectionFile("WARNING"));
    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("fmSelectDriveW2c"), [&](QDialog*) {
        EXPECT_EQ(w2c->statbarDestinationFolder->currentMessage(), folder);
        EXPECT_EQ(w2c->edDestinationFolder->toolTip(), folder + QLatin1Char('|'));
        EXPECT_FALSE(w2c->IsResubmission());
        return int(QDialog::Rejected);
    });
    ui::RunModal(w2c.get());
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(prompter.shown.size(), 1u);
}

// Browsing opens a folder dialog with a fixed object name. Accepting sets the folder, reads its
// W2REPORT and stores the folder under that dialog's own setting value.
TEST_F(WageOptionsTest, BrowsingKeepsEachFilesFolderApartAndReadsIt)
{
    for (TfmSelectDriveWage* dialog : Dialogs()) {
        const bool isW2 = dialog == w2.get();
        const QString chosen = dir.filePath(isW2 ? QStringLiteral("w2") : QStringLiteral("w2c"));
        QDir().mkpath(chosen);
        QFile file(chosen + QStringLiteral("/W2REPORT"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(isW2 ? WageFileHead("RA", 512, 29, '1', "BRW2") : WageFileHead("RCA", 1024, 317, '1', "BRW2C"));
        file.close();
        ui::ScriptedModalRunner runner;
        runner.Then(QStringLiteral("SelectW2ReportFolderDialog"), [&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Select a folder for W2REPORT"));
            // The chosen folder is set on the file dialog before it is accepted.
            static_cast<QFileDialog*>(d)->setDirectory(chosen);
            return int(QDialog::Accepted);
        });
        dialog->edDestinationFolderButton->trigger();
        EXPECT_TRUE(runner.AllRun());
        EXPECT_EQ(dialog->DestinationFolder(), chosen + QLatin1Char('/'));
        EXPECT_EQ(dialog->ResubmissionWFID(), isW2 ? QStringLiteral("BRW2") : QStringLiteral("BRW2C"));
        EXPECT_EQ(settings::AppKey().ReadString(QStringLiteral("Efile\\RE2014"),
                                                isW2 ? QStringLiteral("W2REPORTDIR") : QStringLiteral("W2CREPORTDIR"),
                                                {}),
                  chosen);
        // Cancelled: the folder stays.
        runner.Then(QStringLiteral("SelectW2ReportFolderDialog"), [](QDialog*) { return int(QDialog::Rejected); });
        dialog->edDestinationFolderButton->trigger();
        EXPECT_EQ(dialog->DestinationFolder(), chosen + QLatin1Char('/'));
    }
}

// Both Edit buttons open the transmitter window: the submitter button focuses the name field and
// the contact button focuses the contact field.
TEST_F(WageOptionsTest, TheEditButtonsOpenTheSubmitterPage)
{
    for (TfmSelectDriveWage* dialog : Dialogs()) {
        ui::ScriptedModalRunner runner;
        runner.Then(QStringLiteral("fmTransmitterInformation"), [](QDialog* window) {
            EXPECT_EQ(FocusedName(window), QStringLiteral("edSubmitterName"));
            return int(QDialog::Rejected);
        });
        dialog->bEditSubmitter->click();
        runner.Then(QStringLiteral("fmTransmitterInformation"), [](QDialog* window) {
            EXPECT_EQ(FocusedName(window), QStringLiteral("edSubmitterContact"));
            return int(QDialog::Rejected);
        });
        dialog->bEditSubmitterContact->click();
        EXPECT_TRUE(runner.AllRun());
    }
}

// A fresh dialog starts unchecked, so the first click turns resubmission on. The WFID edit and its
// label are enabled then, and ResubmissionWFID returns the edit's text only while the box is
// checked.
TEST_F(WageOptionsTest, TheResubmissionCheckBoxEnablesTheWfid)
{
    for (TfmSelectDriveWage* dialog : Dialogs()) {
        dialog->edWFID->setText(QStringLiteral("AB12C"));
        dialog->chWFID->click();
        EXPECT_TRUE(dialog->edWFID->isEnabled());
        EXPECT_TRUE(dialog->lbWFID->isEnabled());
        EXPECT_EQ(dialog->ResubmissionWFID(), QStringLiteral("AB12C"));
        dialog->chWFID->click();
        EXPECT_FALSE(dialog->edWFID->isEnabled());
        EXPECT_FALSE(dialog->IsResubmission());
        EXPECT_EQ(dialog->ResubmissionWFID(), QString());
    }
}

// The entry window picks its dialog by FormName, W-2 or W-2C. The dialog's title wraps the window
// title, and the originals count is shown as the form name plus s = count.
TEST_F(WageOptionsTest, TheEntryWindowShowsItsWageDialog)
{
    TTaxChild child;
    child.setWindowTitle(QStringLiteral("W-2 Wage and Tax Statement"));
    child.SetOriginalCount(7);
    struct Case {
        const char* form;
        TfmSelectDriveWage* dialog;
        int result;
    };
    for (const Case& c : {Case{"W-2", w2.get(), QDialog::Accepted}, Case{"W-2C", w2c.get(), QDialog::Rejected}}) {
        child.FormName = QLatin1String(c.form);
        ui::ScriptedModalRunner runner;
        runner.Then(c.dialog->objectName(), [&](QDialog* shown) {
            EXPECT_EQ(shown, c.dialog);
            EXPECT_EQ(c.dialog->windowTitle(),
                      QStringLiteral("Electronic Reporting Options (W-2 Wage and Tax Statement)"));
            EXPECT_EQ(c.dialog->FormTitle, QLatin1String(c.form));
            EXPECT_EQ(c.dialog->pnOriginals->text(), QLatin1String(c.form) + QStringLiteral("s = 7"));
            return c.result;
        });
        // An accepted dialog maps to ui::Ok and a rejected one to ui::Cancel.
        EXPECT_EQ(child.ShowEfileOptions(QStringLiteral("2014")),
                  c.result == QDialog::Accepted ? int(ui::Ok) : int(ui::Cancel))
            << c.form;
        EXPECT_TRUE(runner.AllRun());
    }
}

TEST_F(WageOptionsTest, TheSsaPictureOpensTheBusinessServicesPage)
{
    QStringList opened;
    // The opener is replaced to record the address instead of opening a browser, and reset to null
    // afterwards.
    WebPages::SetOpener([&](const QString& address) { opened << address; });
    w2c->Image2->click();
    WebPages::SetOpener(nullptr);
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://www.ssa.gov/bso/bsowelcome.htm")});
}

}  // namespace
