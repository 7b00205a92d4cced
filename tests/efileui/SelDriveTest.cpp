// The electronic reporting options: which returns a run leaves out, the
// single-state choice, the presets read from an IRSTAX in the folder, the OK
// rules and the entry window's presets of the type of file.
#include "datamodule/DataModuleFixture.h"
#include "efile/SelDrive.h"
#include "foundation/Vexa.h"
#include "controls/Drawing.h"
#include "framework/entry/fmTxChild.h"
#include "platform/sys/SecretStore.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <memory>

namespace {

// Client key shared by every test: it is the Client row's Id, the value put in Main::ClientOnLine,
// and the name that appears in the combined-filer tooltip.
const QString kClient = QStringLiteral("ACME01");

// Returns the object name of the widget that has focus in window, or an empty string when nothing
// has focus, so a test can tell which transmitter field was focused.
QString FocusedName(QWidget* window)
{
    const QWidget* focused = window->focusWidget();
    return focused ? focused->objectName() : QString();
}

// Each test gets a fresh data module holding one client and a fully filled transmitter row, an
// efile folder under the test directory, and a select-drive dialog set up for 1099-MISC and tax
// year 2014.
class SelDriveTest : public dm_test::DataModuleTest {
protected:
    void SetUp() override
    {
        // Runs first because the steps below use the base fixture's dir.
        DataModuleTest::SetUp();
        // The Edit buttons open the transmitter window, which reads the sign-in values.
        sys::InstallSecretStore(&secrets);
        dm = std::make_unique<TQLDM>();
        // Creates the client with neither the correction flag nor the combined-filer flag; tests
        // that need either flag call AddClient again to edit the same row.
        AddClient(false, false);
        Main::ClientOnLine = kClient;
        // Fills each field in kTransmitter on the first transmitter row, so the OK check for
        // missing transmitter values passes unless a test blanks one.
        db::Table& transmitter = dm->Transmitter;
        transmitter.First();
        transmitter.Edit();
        for (const auto& [field, value] : kTransmitter)
            transmitter.FieldByName(QLatin1String(field)).SetAsString(QLatin1String(value));
        transmitter.Post();
        // mkpath also creates any missing parents; WriteIrsTax writes into this folder.
        folder = dir.filePath(QStringLiteral("efile"));
        QDir().mkpath(folder);
        dialog = std::make_unique<TfmSelectDrive>();
        dialog->FormTitle = QStringLiteral("1099-MISC");
        dialog->DefaultYear = QStringLiteral("2014");
        // Points the dialog at the efile folder, so reading an existing transmittal looks for
        // IRSTAX there.
        dialog->edFolder->setText(folder);
        dialog->SetReportingYear(QStringLiteral("2014"));
    }

    // Undoes SetUp in reverse order and clears both globals, so the next test starts with no
    // client on line and no single-state run.
    void TearDown() override
    {
        dialog.reset();
        Main::ClientOnLine.clear();
        Main::EfileSingleState.clear();
        dm.reset();
        sys::InstallSecretStore(nullptr);
        DataModuleTest::TearDown();
    }

    // Upsert on kClient: if the row exists only the two flags are edited and posted, otherwise a
    // new row is appended with the company name.
    void AddClient(bool correctedReturns, bool cfsp)
    {
        db::Table& client = dm->Client;
        if (client.FindKey({kClient})) {
            client.Edit();
            client.FieldByName(QStringLiteral("CorrectedReturns")).SetAsBoolean(correctedReturns);
            client.FieldByName(QStringLiteral("CFSP")).SetAsBoolean(cfsp);
            client.Post();
            return;
        }
        dm_test::AppendRow(client, {{"Id", kClient}, {"Name1", QStringLiteral("ACME WIDGETS INC")},
                                    {"CorrectedReturns", correctedReturns}, {"CFSP", cfsp}});
    }

    // An IRSTAX whose T record is of that year and test flag, cut to length bytes.
    void WriteIrsTax(const char* year, bool test, int length = 750)
    {
        // Builds a 750-byte record of spaces: 'T' at 0, the year in bytes 1-4, the test flag at 27
        // and CRLF at 748-749. With length 749 the trailing '\n' is cut off, which the read test
        // treats as "shorter than a record".
        QByteArray record(750, ' ');
        record[0] = 'T';
        // Replaces the 4 bytes after 'T' with the year's bytes. A 4-character year such as "2013"
        // keeps the record at 750 bytes.
        record.replace(1, 4, year);
        record[27] = test ? 'T' : ' ';
        record[748] = '\r';
        record[749] = '\n';
        // WriteOnly truncates an existing IRSTAX, so a second call replaces the first record
        // instead of appending to it.
        QFile file(folder + QStringLiteral("/IRSTAX"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(record.left(length));
    }

    // Checks exactly the rows whose first two characters appear in codes and unchecks every other
    // row. Rows read like "AL  (Alabama)", so left(2) is the code.
    void CheckStates(const QStringList& codes)
    {
        for (int i = 0; i < dialog->lvStates->count(); ++i) {
            QListWidgetItem* item = dialog->lvStates->item(i);
            item->setCheckState(codes.contains(item->text().left(2)) ? Qt::Checked : Qt::Unchecked);
        }
    }

    // Presses OK on the dialog as the operator would; the error, if any, is answered.
    bool PressOk()
    {
        // Reset first, so an Accepted result left from an earlier press cannot make this press
        // look accepted.
        dialog->setResult(QDialog::Rejected);
        dialog->bOkay->click();
        return dialog->result() == QDialog::Accepted;
    }

    // The order matters: OkNamesTheFirstMissingTransmitterValue pairs entry i with the i-th
    // missing-value name, so this list follows the order in which OK reports them.
    static constexpr std::pair<const char*, const char*> kTransmitter[] = {
        {"TIN", "123456789"},          {"TCC", "11A22"},
        {"Name1", "FILER SERVICES"},   {"CompanyName1", "FILER SERVICES"},
        {"CompanyAddress", "1 MAIN"},  {"CompanyCity", "SPRINGFIELD"},
        {"CompanyState", "IL"},        {"CompanyZip", "627010000"},
        {"ContactName", "PAT JONES"},  {"ContactTelephone", "2175551234"},
    };

    sys::MemorySecretStore secrets;
    std::unique_ptr<TQLDM> dm;
    std::unique_ptr<TfmSelectDrive> dialog;
    QString folder;
};

// The 62 rows start with the "99" entry, not with AL. Every row starts unchecked, and the global
// form pointer is the fixture's dialog.
TEST_F(SelDriveTest, StateRowsFollowTheBuiltInListWithTheNameInParentheses)
{
    ASSERT_EQ(dialog->lvStates->count(), 62);
    EXPECT_EQ(dialog->lvStates->item(0)->text(), QStringLiteral("99  (NJ FLI P.P. #)"));
    const QList<QListWidgetItem*> alabama = dialog->lvStates->findItems(QStringLiteral("AL  (Alabama)"), Qt::MatchExactly);
    ASSERT_EQ(alabama.size(), 1);
    EXPECT_EQ(alabama.front()->checkState(), Qt::Unchecked);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("fmSelectDrive"));
    EXPECT_EQ(fmSelectDrive, dialog.get());
}

TEST_F(SelDriveTest, IsExcludedByStateAndForeignStatus)
{
    struct Case {
        QStringList checked;
        bool excludeForeign;
        const char* state;
        bool foreign;
        bool excluded;
    };
    const Case cases[] = {
        // Nothing checked: nothing is left out, not even a blank state.
        {{}, false, "IL", false, false},
        {{}, false, "", false, false},
        {{}, false, "IL", true, false},
        // One state checked: that state and blank states are left out.
        {{"IL"}, false, "IL", false, true},
        {{"IL"}, false, " il ", false, true},
        {{"IL"}, false, "  ", false, true},
        {{"IL"}, false, "NY", false, false},
        {{"IL"}, false, "ZZ", false, false},
        // A foreign payee answers only to the foreign check box.
        {{"IL"}, false, "IL", true, false},
        {{}, true, "NY", true, true},
        {{"IL"}, true, "", true, true},
        {{}, true, "NY", false, false},
    };
    // CheckStates resets every row for each case, so no case inherits checks from the case before
    // it.
    for (const Case& c : cases) {
        CheckStates(c.checked);
        dialog->chExcludeForeign->setChecked(c.excludeForeign);
        EXPECT_EQ(dialog->IsExcluded(QLatin1String(c.state), c.foreign), c.excluded)
            << c.checked.join(',').toStdString() << " / " << c.excludeForeign << " / '" << c.state << "' / "
            << c.foreign;
    }
}

// A checked row leaves its state out. After SetAllStates(true) all 62 are checked and none is
// included, so there is no single state. Unchecking OR leaves 1 included state and sets "OR".
TEST_F(SelDriveTest, ExactlyOneIncludedStateMakesASingleStateRun)
{
    dialog->SetAllStates(true);
    dialog->DetermineSpecificState();
    EXPECT_EQ(Main::EfileSingleState, QString());

    dialog->lvStates->findItems(QStringLiteral("OR  (Oregon)"), Qt::MatchExactly).front()->setCheckState(Qt::Unchecked);
    EXPECT_EQ(dialog->IncludedStateCount(), 1);
    EXPECT_EQ(Main::EfileSingleState, QStringLiteral("OR"));  // the list's change ran it

    // Unchecking a second row makes 2 included states, so the single state is cleared again.
    dialog->lvStates->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Main::EfileSingleState, QString());
}

// With no current row, the menu hides the specific-state item. With Maryland current, the item is
// shown and named after its code.
TEST_F(SelDriveTest, SpecificStateFromThePopUpMenu)
{
    dialog->pmStatesPopup();
    EXPECT_FALSE(dialog->muSpecificState->isVisible());

    QListWidgetItem* maryland = dialog->lvStates->findItems(QStringLiteral("MD  (Maryland)"), Qt::MatchExactly).front();
    dialog->lvStates->setCurrentItem(maryland);
    dialog->pmStatesPopup();
    EXPECT_TRUE(dialog->muSpecificState->isVisible());
    EXPECT_EQ(dialog->muSpecificState->text(), QStringLiteral("\"MD\" State Reporting"));

    // The item unchecks only MD and checks every other row, which gives 1 included state and the
    // single state "MD".
    dialog->muSpecificState->trigger();
    EXPECT_EQ(dialog->IncludedStateCount(), 1);
    EXPECT_EQ(maryland->checkState(), Qt::Unchecked);
    EXPECT_EQ(Main::EfileSingleState, QStringLiteral("MD"));

    // Include All unchecks all 62 rows and clears the single state; Exclude All checks them all,
    // leaving 0 included.
    dialog->muIncludeAll->trigger();
    EXPECT_EQ(dialog->IncludedStateCount(), 62);
    EXPECT_EQ(Main::EfileSingleState, QString());
    dialog->muExcludeAll->trigger();
    EXPECT_EQ(dialog->IncludedStateCount(), 0);
}

TEST_F(SelDriveTest, ReadExistingTransmittalPresetsYearAndTestFlag)
{
    struct Case {
        const char* name;
        const char* fileYear;  // nullptr: no file
        bool fileTest;
        int length;
        bool singleState;
        const char* year;
        bool test;
    };
    const Case cases[] = {
        {"no file", nullptr, false, 750, false, "2014", false},
        {"a 2013 test file", "2013", true, 750, false, "2013", true},
        {"a 2014 file", "2014", false, 750, false, "2014", false},
        {"a file shorter than a record", "2013", true, 749, false, "2014", false},
        {"a single-state run ignores the file", "2013", true, 750, true, "2014", false},
    };
    // The file is removed for each case. The test flag is set to the opposite of the expected
    // value, so a passing case shows that the read set it (or left it) deliberately.
    for (const Case& c : cases) {
        QFile::remove(folder + QStringLiteral("/IRSTAX"));
        if (c.fileYear)
            WriteIrsTax(c.fileYear, c.fileTest, c.length);
        // SetAllStates(false) includes every state, which makes a federal run. For the
        // single-state case all rows are checked and then row 5 is unchecked, leaving one included
        // state.
        dialog->SetAllStates(c.singleState);
        if (c.singleState)
            dialog->lvStates->item(5)->setCheckState(Qt::Unchecked);
        dialog->SetTestFile(!c.test);
        dialog->ReadExistingTransmittal();
        EXPECT_EQ(dialog->edYear->text(), QLatin1String(c.year)) << c.name;
        EXPECT_EQ(dialog->ReportingYear, QLatin1String(c.year)) << c.name;
        EXPECT_EQ(dialog->IsTestFile(), c.test) << c.name;
        // A prior year means any year other than the 2014 set up in SetUp. For example, the 2013
        // test file makes IsPriorYear true.
        EXPECT_EQ(dialog->IsPriorYear(), QLatin1String(c.year) != QLatin1String("2014")) << c.name;
    }
}

// The folder member is pointed at "other", so WriteIrsTax writes there while the dialog's edit
// still names the efile folder. The scripted file dialog then picks "other".
TEST_F(SelDriveTest, BrowsingKeepsTheChosenFolderAndReadsItsIrsTax)
{
    const QString other = dir.filePath(QStringLiteral("other"));
    QDir().mkpath(other);
    folder = other;
    WriteIrsTax("2013", true);
    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("SelectIrsTaxFolderDialog"), [&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Select a folder for IRSTAX"));
        static_cast<QFileDialog*>(d)->setDirectory(other);
        return int(QDialog::Accepted);
    });
    dialog->bBrowse->click();
    EXPECT_TRUE(runner.AllRun());
    // The chosen folder is stored with a trailing '/', shown in the tooltip with a trailing '|',
    // and kept in settings under the 2014 key. Its 2013 test IRSTAX is then read.
    EXPECT_EQ(dialog->DestinationFolder(), other + QLatin1Char('/'));
    EXPECT_EQ(dialog->edFolder->toolTip(), other + QLatin1Char('|'));
    EXPECT_EQ(settings::AppKey().ReadString(QStringLiteral("Efile\\RE2014"), QStringLiteral("IRSTAXDIR"), {}), other);
    EXPECT_EQ(dialog->ReportingYear, QStringLiteral("2013"));
    EXPECT_TRUE(dialog->IsTestFile());
}

// The Refresh button and F5 in the year edit both read IRSTAX again. The second write replaces the
// first, so the second read gives 2012 and the test flag.
TEST_F(SelDriveTest, RefreshAndF5ReadTheFolderAgain)
{
    WriteIrsTax("2013", false);
    dialog->bRefresh->click();
    EXPECT_EQ(dialog->ReportingYear, QStringLiteral("2013"));
    WriteIrsTax("2012", true);
    QTest::keyClick(dialog->edYear, Qt::Key_F5);
    EXPECT_EQ(dialog->ReportingYear, QStringLiteral("2012"));
    EXPECT_TRUE(dialog->IsTestFile());
}

// The labels first show the transmitter row as filled by SetUp. A second database connection then
// changes the row behind the data module.
TEST_F(SelDriveTest, TheEditButtonsShowTheTransmitterAsItIsAfterwards)
{
    dialog->ArrangeLabels();
    EXPECT_EQ(dialog->lbContactName->text(), QStringLiteral("Contact: PAT JONES"));
    // Another program (or the transmitter window) changes the row meanwhile.
    db::Database other(Main::DatabaseFile);
    other.Open();
    other.ExecSQL(QStringLiteral("UPDATE \"Transmitter\" SET \"TCC\" = 'ZZ999', \"ContactName\" = 'LEE'"));
    ui::ScriptedModalRunner runner;
    // Each Edit button opens the transmitter window focused on its own section: edTCC for
    // transmitter values, edCompanyName1 for correspondence.
    runner.Then(QStringLiteral("fmTransmitterInformation"), [](QDialog* window) {
        EXPECT_EQ(FocusedName(window), QStringLiteral("edTCC"));
        return int(QDialog::Rejected);
    });
    dialog->bEditTransmitter->click();
    // Even though the window was cancelled, the labels show the row as the database now holds it,
    // not as it was when the labels were first arranged.
    EXPECT_EQ(dialog->lbTransmitterTCC->text(), QStringLiteral("TCC: ZZ999"));
    other.ExecSQL(QStringLiteral("UPDATE \"Transmitter\" SET \"ContactName\" = 'KIM'"));
    runner.Then(QStringLiteral("fmTransmitterInformation"), [](QDialog* window) {
        EXPECT_EQ(FocusedName(window), QStringLiteral("edCompanyName1"));
        return int(QDialog::Rejected);
    });
    dialog->bEditCorrespondence->click();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(dialog->lbContactName->text(), QStringLiteral("Contact: KIM"));
}

TEST_F(SelDriveTest, OkNeedsAFourDigitYearAndSomethingToReport)
{
    // OK needs a four-digit year: "201" disables it, and "2013" enables it again and becomes the
    // reporting year. For 2013, which differs from the 2014 default, the field's base colour is
    // red.
    dialog->SetReportingYear(QStringLiteral("2014"));
    EXPECT_TRUE(dialog->bOkay->isEnabled());
    dialog->edYear->setText(QStringLiteral("201"));
    EXPECT_FALSE(dialog->bOkay->isEnabled());
    dialog->edYear->setText(QStringLiteral("2013"));
    EXPECT_TRUE(dialog->bOkay->isEnabled());
    EXPECT_EQ(dialog->ReportingYear, QStringLiteral("2013"));
    EXPECT_EQ(dialog->edYear->palette().color(QPalette::Base), QColor(Qt::red));

    // With every state left out, foreign payees still give something to report. Excluding them too
    // leaves nothing, and unchecking row 3 brings back one state.
    dialog->SetAllStates(true);
    EXPECT_TRUE(dialog->bOkay->isEnabled());  // foreign payees can still be reported
    dialog->chExcludeForeign->click();
    EXPECT_FALSE(dialog->bOkay->isEnabled());
    dialog->lvStates->item(3)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(dialog->bOkay->isEnabled());
}

TEST_F(SelDriveTest, OkWithoutATypeOfFileKeepsTheDialogOpen)
{
    dialog->SetReportingYear(QStringLiteral("2014"));
    // Index -1 selects no type of file. OK then shows the error, the dialog stays open, and the
    // group is painted with the info background.
    dialog->rgPayerFileIndicator->SetItemIndex(-1);
    prompter.Answer(ui::Ok, QStringLiteral("You must specify the \"Type of File\" being reported"));
    EXPECT_FALSE(PressOk());
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(dialog->rgPayerFileIndicator->palette().color(QPalette::Window), Drawing::InfoBk());

    // Choosing Corrected G restores the button-face background, and OK is accepted.
    dialog->rgPayerFileIndicator->rbCorrectedG->click();
    EXPECT_EQ(dialog->rgPayerFileIndicator->palette().color(QPalette::Window), Drawing::BtnFace());
    EXPECT_TRUE(dialog->IsCorrectionG());
    EXPECT_TRUE(PressOk());
}

TEST_F(SelDriveTest, OkRefusesAnIrsTaxOfAnotherYearExceptForASingleState)
{
    WriteIrsTax("2013", false);
    dialog->rgPayerFileIndicator->SetItemIndex(0);
    dialog->SetReportingYear(QStringLiteral("2014"));
    // The expected text: the folder, followed by '/', between blank lines, then the year found in
    // IRSTAX and the year being reported.
    const QString message = QStringLiteral("Destination folder\r\r") + folder +
                            QStringLiteral("/\r\ralready contains an IRSTAX file for reporting year 2013.\r\r"
                                           "You cannot report tax year 2014 on a 2013 IRSTAX file");
    prompter.Answer(ui::Ok, message);
    EXPECT_FALSE(PressOk());
    EXPECT_TRUE(prompter.AllAnswered());

    // The single-state file is written anew, whatever the folder holds.
    dialog->SetAllStates(true);
    dialog->lvStates->item(10)->setCheckState(Qt::Unchecked);
    dialog->SetReportingYear(QStringLiteral("2014"));
    EXPECT_TRUE(PressOk());
    EXPECT_FALSE(Main::EfileSingleState.isEmpty());
}

TEST_F(SelDriveTest, FederalOkCarriesTheClientsTaxYear)
{
    // For a federal run with a 2014 test IRSTAX, the typed year 2013 does not survive OK. The
    // reporting year comes back as 2014, so it is not a prior year.
    WriteIrsTax("2014", true);
    dialog->rgPayerFileIndicator->SetItemIndex(0);
    dialog->edYear->setText(QStringLiteral("2013"));
    EXPECT_TRUE(PressOk());
    EXPECT_EQ(dialog->ReportingYear, QStringLiteral("2014"));
    EXPECT_FALSE(dialog->IsPriorYear());
}

TEST_F(SelDriveTest, OkNamesTheFirstMissingTransmitterValue)
{
    const char* names[] = {
        "Transmitter Information: Taxpayer ID (TIN)",  "Transmitter Information: TCC Number",
        "Transmitter Information: Name",               "Correspondence Information: Name",
        "Correspondence Information: Address",         "Correspondence Information: City",
        "Correspondence Information: State",           "Correspondence Information: Zip Code",
        "Correspondence Information: Contact",         "Correspondence Information: Contact telephone",
    };
    dialog->rgPayerFileIndicator->SetItemIndex(0);
    db::Table& transmitter = dm->Transmitter;
    // Blanking the values from the last one up: each time the first blank one is named.
    for (int i = int(std::size(kTransmitter)) - 1; i >= 0; --i) {
        transmitter.Edit();
        transmitter.FieldByName(QLatin1String(kTransmitter[i].first)).SetAsString(QStringLiteral("  "));
        transmitter.Post();
        prompter.Answer(ui::Ok, QStringLiteral("The following required information is missing:\r\r") +
                                    QLatin1String(names[i]) + QStringLiteral("\r\rPlease correct and try again"));
        EXPECT_FALSE(PressOk()) << names[i];
    }
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(SelDriveTest, ShowingResetsTheChoicesAndPresetsFromTheFolder)
{
    // The folder is kept in settings while the edit is cleared, so showing the dialog has to
    // restore the folder from settings. Stale choices are set first to show that showing resets
    // them.
    settings::AppKey().WriteString(QStringLiteral("Efile\\RE2014"), QStringLiteral("IRSTAXDIR"), folder);
    WriteIrsTax("2013", true);
    dialog->edFolder->clear();
    dialog->SetAllStates(true);
    dialog->chExcludeForeign->setChecked(true);
    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("fmSelectDrive"), [&](QDialog*) {
        EXPECT_EQ(dialog->DestinationFolder(), folder + QLatin1Char('/'));
        // Showing the dialog includes all 62 states again, turns off the foreign exclusion and
        // presets year and test flag from the folder's IRSTAX. It also formats the zip 627010000
        // as 62701-0000 and hides the combined-filer label for this client.
        EXPECT_EQ(dialog->StatusBar1->currentMessage(), folder);
        EXPECT_EQ(dialog->IncludedStateCount(), 62);
        EXPECT_FALSE(dialog->chExcludeForeign->isChecked());
        EXPECT_EQ(dialog->ReportingYear, QStringLiteral("2013"));
        EXPECT_TRUE(dialog->IsTestFile());
        EXPECT_EQ(dialog->lbTransmitterTCC->text(), QStringLiteral("TCC: 11A22"));
        EXPECT_EQ(dialog->lbCompanyCityStateZip->text(), QStringLiteral("SPRINGFIELD, IL 62701-0000"));
        EXPECT_FALSE(dialog->bFormat->isEnabled());
        EXPECT_FALSE(dialog->lbCFSP->isVisible());
        return int(QDialog::Rejected);
    });
    ui::RunModal(dialog.get());
    EXPECT_TRUE(runner.AllRun());
}

TEST_F(SelDriveTest, ShowingWithoutAKeptFolderUsesTheProgramsIrsFolder)
{
    // The program's IRS folder is deleted first, to show that showing the dialog creates it again
    // when no folder is kept in settings. With no IRSTAX there, the year stays 2014.
    QDir(Main::IrsFolder).removeRecursively();
    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("fmSelectDrive"), [&](QDialog*) {
        EXPECT_EQ(dialog->DestinationFolder(), Main::IrsFolder + QLatin1Char('/'));
        EXPECT_TRUE(QFileInfo(Main::IrsFolder).isDir());
        EXPECT_EQ(dialog->ReportingYear, QStringLiteral("2014"));
        return int(QDialog::Rejected);
    });
    ui::RunModal(dialog.get());
}

TEST_F(SelDriveTest, ACombinedFederalStateFilerIsFlaggedOnTheFormsThatHaveIt)
{
    // Marks the client as a combined federal/state filer. Only the 1099-MISC and 1099-R titles
    // should show the label.
    AddClient(false, true);
    for (const auto& [form, flagged] : {std::pair{"1099-MISC", true}, std::pair{"1099-R", true},
                                        std::pair{"1098", false}, std::pair{"W-2G", false}}) {
        dialog->FormTitle = QLatin1String(form);
        ui::ScriptedModalRunner runner;
        // Structured bindings cannot be captured by a C++17 lambda, so form and flagged are copied
        // through init-captures.
        runner.Then(QStringLiteral("fmSelectDrive"), [&, form = form, flagged = flagged](QDialog*) {
            EXPECT_EQ(dialog->lbCFSP->isVisible(), flagged) << form;
            if (flagged)
                EXPECT_EQ(dialog->lbCFSP->toolTip(), QStringLiteral("|Client \"ACME01\" is a combined federal/state filer"));
            return int(QDialog::Rejected);
        });
        ui::RunModal(dialog.get());
        // Once the dialog closes, the label is hidden and its tooltip cleared, whichever form was
        // shown.
        EXPECT_FALSE(dialog->lbCFSP->isVisible()) << form;
        EXPECT_TRUE(dialog->lbCFSP->toolTip().isEmpty()) << form;
    }
}

TEST_F(SelDriveTest, LeavingTheTypeOfFileSuggestsWhatTheClientIsMarkedFor)
{
    struct Case {
        bool correctionClient;
        int item;
        const char* kind;  // nullptr: no suggestion
    };
    // A correction client that picks Original (0) gets the CORRECTED suggestion. A non-correction
    // client that picks G (1) or C (2) gets the ORIGINAL suggestion. Matching picks and no pick
    // (-1) give no prompt.
    const Case cases[] = {
        {true, 0, "CORRECTED"}, {true, 1, nullptr},    {true, 2, nullptr},  {false, 0, nullptr},
        {false, 1, "ORIGINAL"}, {false, 2, "ORIGINAL"}, {false, -1, nullptr},
    };
    for (const Case& c : cases) {
        AddClient(c.correctionClient, false);
        dialog->rgPayerFileIndicator->SetItemIndex(c.item);
        // Counting prompts before and after leaving the group shows that exactly one prompt, or
        // none, was raised.
        const size_t before = prompter.shown.size();
        if (c.kind)
            prompter.Answer(ui::Ok, QStringLiteral("Confirm your choice for \"Type of File\"\r\n\r\nFiler has been marked for ") +
                                        QLatin1String(c.kind) + QStringLiteral(" returns only!"));
        dialog->rgPayerFileIndicatorExit();
        ASSERT_EQ(prompter.shown.size(), before + (c.kind ? 1 : 0)) << c.correctionClient << " / " << c.item;
        if (c.kind)
            EXPECT_EQ(prompter.shown.back().caption, QStringLiteral("Suggestion..."));
    }
    EXPECT_TRUE(prompter.AllAnswered());
}

// Adds an entry window for 1099-MISC. Its ShowEfileOptions shows the fixture's dialog, as the
// first check in the runner confirms.
class ShowEfileOptionsTest : public SelDriveTest {
protected:
    void SetUp() override
    {
        SelDriveTest::SetUp();
        child = std::make_unique<TTaxChild>();
        child->FormName = QStringLiteral("1099-MISC");
        child->setWindowTitle(QStringLiteral("1099-MISC Miscellaneous Income"));
    }

    void TearDown() override
    {
        child.reset();
        SelDriveTest::TearDown();
    }

    std::unique_ptr<TTaxChild> child;
};

TEST_F(ShowEfileOptionsTest, PresetsTheCountsAndTheTypeOfFile)
{
    struct Case {
        int originals, g, c;
        int chosen;
    };
    // The counts decide the preset: any originals give index 0, otherwise corrections G give 1,
    // otherwise corrections C give 2. G and C together with no originals give -1.
    const Case cases[] = {
        {5, 0, 0, 0},
        {5, 2, 1, 0},
        {0, 3, 0, 1},
        {0, 0, 4, 2},
        // A correction client with both kinds: the operator must choose.
        {0, 3, 2, -1},
    };
    for (const Case& c : cases) {
        child->SetOriginalCount(c.originals);
        child->SetCorrectedGCount(c.g);
        child->SetCorrectedCCount(c.c);
        ui::ScriptedModalRunner runner;
        runner.Then(QStringLiteral("fmSelectDrive"), [&](QDialog* shown) {
            EXPECT_EQ(shown, dialog.get());
            EXPECT_EQ(dialog->windowTitle(),
                      QStringLiteral("Electronic Reporting Options (1099-MISC Miscellaneous Income)"));
            EXPECT_EQ(dialog->FormTitle, QStringLiteral("1099-MISC"));
            EXPECT_EQ(dialog->DefaultYear, QStringLiteral("2013"));
            EXPECT_EQ(dialog->lbOriginals->text(), QString::number(c.originals));
            EXPECT_EQ(dialog->lbCorrectedG->text(), QString::number(c.g));
            EXPECT_EQ(dialog->lbCorrectedC->text(), QString::number(c.c));
            const TFileTypeGroup& type = *dialog->rgPayerFileIndicator;
            // Each radio button is enabled only when its count is above zero. The year passed to
            // ShowEfileOptions, 2013, becomes DefaultYear.
            EXPECT_EQ(type.rbOriginals->isEnabled(), c.originals > 0);
            EXPECT_EQ(type.rbCorrectedG->isEnabled(), c.g > 0);
            EXPECT_EQ(type.rbCorrectedC->isEnabled(), c.c > 0);
            EXPECT_EQ(type.ItemIndex(), c.chosen) << c.originals << c.g << c.c;
            return int(QDialog::Rejected);
        });
        // The dialog is rejected, so the call returns the Cancel result.
        EXPECT_EQ(child->ShowEfileOptions(QStringLiteral("2013")), int(ui::Cancel));
        EXPECT_TRUE(runner.AllRun());
    }
}

TEST_F(ShowEfileOptionsTest, OkIsTheModalResultOne)
{
    child->SetOriginalCount(1);
    ui::ScriptedModalRunner runner;
    // Clicking OK inside the modal run sets the dialog's result, which the runner returns. With
    // one original the Original type is preset, so OK passes.
    runner.Then(QStringLiteral("fmSelectDrive"), [&](QDialog*) {
        dialog->bOkay->click();
        return dialog->result();
    });
    EXPECT_EQ(child->ShowEfileOptions(QStringLiteral("2014")), int(ui::Ok));
    EXPECT_TRUE(dialog->IsOriginal());
    EXPECT_EQ(dialog->ReportingYear, QStringLiteral("2014"));
}

TEST_F(ShowEfileOptionsTest, TheWageFormsShowTheirOwnOptions)
{
    // W-2 and W-2C each show a window with its own object name, not fmSelectDrive. Each runner
    // expects that name once.
    for (const auto& [form, name] : {std::pair{"W-2", "fmSelectDriveW2"}, std::pair{"W-2C", "fmSelectDriveW2c"}}) {
        child->FormName = QLatin1String(form);
        ui::ScriptedModalRunner runner;
        runner.Then(QLatin1String(name), [](QDialog*) { return int(QDialog::Rejected); });
        EXPECT_EQ(child->ShowEfileOptions(QStringLiteral("2014")), int(ui::Cancel)) << form;
        EXPECT_TRUE(runner.AllRun()) << form;
    }
}

}  // namespace
