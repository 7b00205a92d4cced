// "PDF Output Options" and what the driver print dialog makes of its answer:
// which copies may go to one PDF per recipient, the naming field, the
// run's folder, and Cancel.
#include "platform/sys/Services.h"
#include "platform/ui/ModalRunner.h"
#include "printing/GDIprt.h"
#include "printing/uPDFOptions.h"
#include "foundation/MainSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// How the form type's copies may name their files, from the driver path's copy table.
GdiCopies::PdfNaming Naming(const char* formType)
{
    // Find returns null for a form type not in the copy table, and a default PdfNaming is used
    // then.
    const GdiCopies::FormCopies* row = GdiCopies::Find(QLatin1String(formType));
    return row ? row->variant.pdf : GdiCopies::PdfNaming();
}

// One dialog is reused for every case, so each Setup must clear whatever the previous case left
// behind.
TEST(PdfOptionsTest, SetupOffersTheNamingFieldsOfTheFormTypeAndResetsEveryChoice)
{
    struct Case {
        const char* formType;
        bool account;
        bool control;
    };
    const Case cases[] = {
        {"1099-MISC", true, false}, {"1098-C", false, false}, {"W-2G", false, false},
        {"W-2", false, true},       {"W-2C", false, false},   {"5498-SA", true, false},
    };
    TfmPDFOptions options;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formType);
        // Selecting a naming button before Setup makes the reset observable: Setup must clear it.
        options.rbEncrypted->click();
        options.Setup(QLatin1String(c.formType), Naming(c.formType));
        EXPECT_EQ(options.windowTitle(), QLatin1String(c.formType) + QStringLiteral(" - PDF Output Options"));
        EXPECT_TRUE(options.NameField().isEmpty());
        for (QRadioButton* rb : {options.rbTIN, options.rbAccount, options.rbControl, options.rbEncrypted})
            EXPECT_FALSE(rb->isChecked());
        EXPECT_TRUE(options.rbTIN->isEnabled());
        EXPECT_TRUE(options.rbEncrypted->isEnabled());
        // Account and Control are enabled only where the form type's naming row offers that field,
        // e.g. Account for 1099-MISC and 5498-SA, and Control only for W-2; TIN and Encrypted are
        // always offered.
        EXPECT_EQ(options.rbAccount->isEnabled(), c.account);
        EXPECT_EQ(options.rbControl->isEnabled(), c.control);
        // OK waits for a naming choice, while Combine starts checked and Single file unchecked.
        EXPECT_FALSE(options.bOK->isEnabled());
        EXPECT_TRUE(options.chCombine->isChecked());
        EXPECT_FALSE(options.chSingleFile->isChecked());
    }
}

TEST(PdfOptionsTest, EachNamingButtonNamesAFieldOfTheReturns)
{
    struct Case {
        const char* formType;
        const char* button;
        const char* field;
    };
    // The field a button names depends on the form type: rbTIN gives "TIN" for 1099-INT but "SSN"
    // for W-2C, and rbEncrypted gives "RGuid".
    const Case cases[] = {
        {"1099-INT", "rbTIN", "TIN"},     {"W-2C", "rbTIN", "SSN"},         {"1099-INT", "rbAccount", "Account"},
        {"W-2", "rbControl", "Control"},  {"1099-DIV", "rbEncrypted", "RGuid"},
    };
    TfmPDFOptions options;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formType) + " " + c.button);
        options.Setup(QLatin1String(c.formType), Naming(c.formType));
        // Buttons are found by object name, so each radio button's objectName must match its
        // member name.
        options.findChild<QRadioButton*>(QLatin1String(c.button))->click();
        EXPECT_TRUE(options.bOK->isEnabled());
        EXPECT_EQ(options.NameField(), QLatin1String(c.field));
    }
}

TEST(PdfOptionsTest, EncryptedPdfCombinesWithNeitherBox)
{
    TfmPDFOptions options;
    options.Setup(QStringLiteral("1099-MISC"), Naming("1099-MISC"));
    // Choosing Encrypted both disables and unchecks Combine and Single file.
    options.rbEncrypted->click();
    EXPECT_FALSE(options.chCombine->isEnabled());
    EXPECT_FALSE(options.chCombine->isChecked());
    EXPECT_FALSE(options.chSingleFile->isEnabled());
    EXPECT_FALSE(options.chSingleFile->isChecked());
    // Leaving Encrypted re-enables both boxes and re-checks Combine rather than restoring its
    // earlier state.
    options.rbAccount->click();
    EXPECT_TRUE(options.chCombine->isEnabled());
    EXPECT_TRUE(options.chCombine->isChecked());
    EXPECT_TRUE(options.chSingleFile->isEnabled());
}

TEST(PdfOptionsTest, SingleFileLocksTheNamingAndUncheckingItStartsOver)
{
    TfmPDFOptions options;
    options.Setup(QStringLiteral("1099-MISC"), Naming("1099-MISC"));
    options.rbTIN->click();
    // Single file disables the naming buttons and Combine but enables OK by itself.
    options.chSingleFile->click();
    EXPECT_FALSE(options.rbTIN->isEnabled());
    EXPECT_FALSE(options.rbAccount->isEnabled());
    EXPECT_FALSE(options.chCombine->isEnabled());
    EXPECT_TRUE(options.bOK->isEnabled());
    // Unchecking Single file clears the naming choice, so OK is disabled until a new one is made.
    options.chSingleFile->click();
    EXPECT_FALSE(options.rbTIN->isChecked());
    EXPECT_TRUE(options.rbTIN->isEnabled());
    EXPECT_TRUE(options.chCombine->isEnabled());
    EXPECT_FALSE(options.bOK->isEnabled());
}

// The driver print dialog on the PDF printer, with the copies it asks about.
class PdfChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both global PDF paths are saved here and restored in TearDown; output goes to a
        // temporary folder, and the run folder starts empty.
        savedOutput_ = Main::PdfOutputPath;
        savedRun_ = Main::PdfRunFolder;
        Main::PdfOutputPath = folder_.path();
        Main::PdfRunFolder.clear();
        dlg_ = std::make_unique<TGDIDlg>();
        dlg_->SetFormType(QStringLiteral("1099-MISC"));
        // ZIROROV is the printer name that makes the dialog ask about PDF output, unlike "Laser"
        // in a later test.
        dlg_->lbPrinter->setText(QStringLiteral("ZIROROV"));
        // The trailing space is deliberate: the offered folder name at the start of the first
        // test, "C100_1099-MISC", has none.
        dlg_->lbClientID->setText(QStringLiteral("C100 "));
        // Copy B together with its instructions page is the copy that asks; the later test
        // removing either shows no dialog.
        dlg_->chB->setChecked(true);
        dlg_->chBInstructions->setChecked(true);
        dlg_->SetBusy(true);
    }
    void TearDown() override
    {
        Main::PdfOutputPath = savedOutput_;
        Main::PdfRunFolder = savedRun_;
    }

    // A step answering the PDF options with a naming button, and the single-file box.
    static ui::ScriptedModalRunner::Step Options(const char* button, bool singleFile = false)
    {
        // The step stands in for running the options dialog: it clicks the named button,
        // optionally ticks Single file, and returns Accepted as the dialog's result.
        return [button, singleFile](QDialog* d) {
            auto* options = static_cast<TfmPDFOptions*>(d);
            options->findChild<QRadioButton*>(QLatin1String(button))->click();
            if (singleFile)
                options->chSingleFile->click();
            return int(QDialog::Accepted);
        };
    }

    QTemporaryDir folder_;
    std::unique_ptr<TGDIDlg> dlg_;
    sys::FixedServices services_;
    // Declared after services_ so the installation is built after it and undone before it is
    // destroyed.
    sys::ScopedServices installed_{&services_};

private:
    QString savedOutput_;
    QString savedRun_;
};

TEST_F(PdfChoiceTest, PerRecipientCopyAsksForNamingAndTheFolderOfTheRun)
{
    const QString offered = folder_.path() + QStringLiteral("/C100_1099-MISC");
    const QString chosen = folder_.path() + QStringLiteral("/chosen");
    ASSERT_TRUE(QDir().mkdir(chosen));
    ui::ScriptedModalRunner runner;
    // Steps are matched by dialog object name in the order given: the options form first, then the
    // folder picker.
    runner.Then(QStringLiteral("fmPDFOptions"), Options("rbAccount"))
        .Then(QStringLiteral("SelectPDFFolderDialog"), [&](QDialog* d) {
            auto* folders = static_cast<QFileDialog*>(d);
            EXPECT_EQ(folders->windowTitle(), QStringLiteral("Select the Folder for PDF Files"));
            // The picker starts in <output folder>/<trimmed client ID>_<form type>, which NextCopy
            // has already created, as the check after NextCopy shows.
            EXPECT_EQ(QDir(folders->directory()).absolutePath(), QDir(offered).absolutePath());
            folders->setDirectory(chosen);
            return int(QDialog::Accepted);
        });
    dlg_->NextCopy();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(QDir(offered).exists());
    EXPECT_TRUE(dlg_->PdfPerRecipient);
    EXPECT_EQ(dlg_->PdfNameField, QStringLiteral("Account"));
    EXPECT_TRUE(dlg_->PdfCombine);
    EXPECT_FALSE(dlg_->PdfEncrypted);
    // The folder picked in the dialog, not the offered one, becomes the run folder.
    EXPECT_EQ(QDir(Main::PdfRunFolder).absolutePath(), QDir(chosen).absolutePath());
    EXPECT_FALSE(dlg_->Cancelled);
    // CopyDone clears the per-recipient flag, so it holds for one copy only.
    dlg_->CopyDone();
    EXPECT_FALSE(dlg_->PdfPerRecipient);
}

TEST_F(PdfChoiceTest, SingleFileEndsTheQuestionWithoutAFolder)
{
    ui::ScriptedModalRunner runner;
    // The third step is the last one scripted, so the single-file answer on the second copy is
    // expected to end the questions with no folder picker.
    runner.Then(QStringLiteral("fmPDFOptions"), Options("rbEncrypted"))
        .Then(QStringLiteral("SelectPDFFolderDialog"), [](QDialog*) { return int(QDialog::Accepted); })
        .Then(QStringLiteral("fmPDFOptions"), Options("rbTIN", true));
    dlg_->NextCopy();
    EXPECT_TRUE(dlg_->PdfPerRecipient);
    EXPECT_TRUE(dlg_->PdfEncrypted);
    EXPECT_FALSE(dlg_->PdfCombine);
    EXPECT_EQ(dlg_->PdfNameField, QStringLiteral("RGuid"));
    // Every copy asks afresh.
    dlg_->NextCopy();
    EXPECT_TRUE(runner.AllRun());
    // Single file turns per-recipient output off for that copy even though the first copy had it
    // on.
    EXPECT_FALSE(dlg_->PdfPerRecipient);
    EXPECT_FALSE(dlg_->PdfEncrypted);
    EXPECT_EQ(dlg_->PdfNameField, QStringLiteral("TIN"));
    EXPECT_FALSE(dlg_->Cancelled);
}

TEST_F(PdfChoiceTest, CancelInEitherDialogCancelsTheJob)
{
    for (const bool inFolderDialog : {false, true}) {
        SCOPED_TRACE(inFolderDialog);
        // Each pass starts from the busy state that SetUp sets.
        dlg_->SetBusy(true);
        // A run folder other than the output path makes its reset on Cancel observable.
        Main::PdfRunFolder = QStringLiteral("elsewhere");
        ui::ScriptedModalRunner runner;
        if (inFolderDialog)
            runner.Then(QStringLiteral("fmPDFOptions"), Options("rbTIN"))
                .Then(QStringLiteral("SelectPDFFolderDialog"), [](QDialog*) { return int(QDialog::Rejected); });
        else
            runner.Then(QStringLiteral("fmPDFOptions"), [](QDialog*) { return int(QDialog::Rejected); });
        dlg_->NextCopy();
        EXPECT_TRUE(runner.AllRun());
        EXPECT_TRUE(dlg_->Cancelled);
        EXPECT_EQ(dlg_->Countdown, 0);
        EXPECT_EQ(dlg_->lbMessage->text(), QStringLiteral("Job canceled"));
        // Cancel puts the run folder back to the output path, besides zeroing the countdown and
        // showing "Job canceled".
        EXPECT_EQ(Main::PdfRunFolder, Main::PdfOutputPath);
    }
}

TEST_F(PdfChoiceTest, OnlyTheRecipientCopyOnThePdfPrinterAsks)
{
    // Copy B without its instructions page, Copy C, and another printer never ask.
    ui::ScriptedModalRunner runner;
    dlg_->chBInstructions->setChecked(false);
    dlg_->NextCopy();
    EXPECT_FALSE(dlg_->PdfPerRecipient);
    dlg_->chB->setChecked(false);
    dlg_->chC->setChecked(true);
    dlg_->NextCopy();
    EXPECT_FALSE(dlg_->PdfPerRecipient);
    dlg_->chC->setChecked(false);
    dlg_->chB->setChecked(true);
    dlg_->chBInstructions->setChecked(true);
    dlg_->lbPrinter->setText(QStringLiteral("Laser"));
    dlg_->NextCopy();
    EXPECT_FALSE(dlg_->PdfPerRecipient);
    EXPECT_TRUE(runner.ran.empty());
}

TEST_F(PdfChoiceTest, AClientIdThatIsNoFileNameMakesNoFolder)
{
    // A client ID containing a path step yields no folder name, so the picker opens at the output
    // folder itself, and nothing is created either inside it or beside it.
    dlg_->lbClientID->setText(QStringLiteral("../C100"));
    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("fmPDFOptions"), Options("rbTIN"))
        .Then(QStringLiteral("SelectPDFFolderDialog"), [&](QDialog* d) {
            EXPECT_EQ(QDir(static_cast<QFileDialog*>(d)->directory()).absolutePath(),
                      QDir(folder_.path()).absolutePath());
            return int(QDialog::Accepted);
        });
    dlg_->NextCopy();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(QDir(folder_.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(QDir(folder_.path() + QStringLiteral("/../C100_1099-MISC")).exists());
}

}  // namespace
