// Form 4419: the print options dialog, its placeholders filled from the
// transmitter row, and the pages printed on the PDF printer.
#include "efileui/AgencyFormFixture.h"

#include "efile/EfileValues.h"
#include "efile/fm4419prt.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

using agencyform_test::AgencyFormTest;
using agencyform_test::PdfPages;
using agencyform_test::PdfText;

// Expected status line once the form has been sent to print; a run whose file cannot be written
// ends with the same line, and the error is shown as a prompt instead.
const QString kFaxMessage = QStringLiteral("You can fax Form 4419 (now printing) to ") + EfileValues::kIrsFaxNumber;

// Every test starts from the same transmitter row, and the options dialog is driven through the
// fixture's runner, which answers each modal dialog by its object name.
class Form4419Test : public AgencyFormTest {
protected:
    void SetUp() override
    {
        AgencyFormTest::SetUp();
        // The values cover each reformatting the tokens apply: a nine-digit TIN, a nine-digit ZIP,
        // a thirteen-digit telephone, a lower-case state, a mixed-case e-mail that must keep its
        // case, and an empty Name2.
        SetTransmitter({{"TIN", QStringLiteral("361234567")},
                        {"Name1", QStringLiteral("Acme Filing Services")},
                        {"Name2", QString()},
                        {"Address", QStringLiteral("12 Elm St")},
                        {"City", QStringLiteral("Peoria")},
                        {"State", QStringLiteral("il")},
                        {"Zip", QStringLiteral("616021234")},
                        {"ContactName", QStringLiteral("Jane Doe")},
                        {"ContactEmail", QStringLiteral("Jane.Doe@Acme.com")},
                        {"ContactTelephone", QStringLiteral("3095550100123")}});
    }

    // Runs the Form 4419 button: the print dialog accepted, then the step on the options dialog.
    void OpenOptions(const std::function<void(Tfm4419Options&)>& step)
    {
        // Registered first because the options dialog only follows an accepted print dialog; a
        // rejected one shows no options at all, as the cancelled-dialog test checks.
        runner.Then(QStringLiteral("TTopMostPrintDialog"), [](QDialog*) { return int(QDialog::Accepted); });
        // The step runs while the options dialog is open, so a caller's assertions go inside it;
        // returning Rejected then closes the dialog and lets OpenForm4419Options return.
        runner.Then(QStringLiteral("fm4419Options"), [step](QDialog* d) {
            step(*static_cast<Tfm4419Options*>(d));
            return int(QDialog::Rejected);
        });
        fm4419prt::OpenForm4419Options();
    }
};

// The filler comes from a dialog built directly, without the print dialog, so only the token
// mapping is exercised.
TEST_F(Form4419Test, TokensAreTheTransmitterUpperCasedButTheEmail)
{
    Tfm4419Options dlg;
    // Typed through the edit rather than set, so the edit's upper-casing applies and ~2.B reads
    // FILING MANAGER.
    QTest::keyClicks(dlg.edTitle, QStringLiteral("Filing manager"));
    dlg.spReportingYear->setValue(2016);
    // Each token maps to one transmitter field or dialog value, traced for example as TIN
    // 361234567 to 36-1234567, Zip 616021234 to 61602-1234 and ContactTelephone 3095550100123 to
    // 309-555-0100/123 (ten digits, then the rest after a slash), while the e-mail comes back
    // unchanged.
    const formimage::TokenFiller fill = dlg.TokenCallback();
    const std::pair<const char*, const char*> cases[] = {
        {"~1.A", "ACME FILING SERVICES"},
        {"~1.B", ""},
        {"~1.C", "12 ELM ST"},
        {"~1.D", "PEORIA"},
        {"~1.E", "IL"},
        {"~1.F", "61602-1234"},
        {"~2.A", "JANE DOE"},
        {"~2.B", "FILING MANAGER"},
        {"~2.C", "Jane.Doe@Acme.com"},
        {"~2.D", "309-555-0100/123"},
        {"~3", "36-1234567"},
        {"~5", "2016"},
        // Not a token of the form: drawn as itself (the player hands tokens over upper-cased).
        {"~1.G", "~1.G"},
        {"~2", "~2"},
    };
    // Streaming the token names the failing case in the report.
    for (const auto& [token, expected] : cases)
        EXPECT_EQ(fill(QLatin1String(token)), QString::fromUtf8(expected)) << token;

    // A five-digit ZIP stays as it is.
    SetTransmitter({{"Zip", QStringLiteral("61602")}});
    // The filler made before the row changed already sees the new ZIP, so it reads the transmitter
    // row when called, not when made; a five-digit ZIP gets no dash.
    EXPECT_EQ(fill(QStringLiteral("~1.F")), QStringLiteral("61602"));

    // Without the transmitter's data every placeholder is drawn empty: the blank form.
    dlg.chGeneral->setChecked(false);
    // A fresh filler is taken after unchecking, and it returns empty for every case, even the
    // unknown tokens that the filled form echoed back.
    const formimage::TokenFiller blank = dlg.TokenCallback();
    for (const auto& [token, expected] : cases)
        EXPECT_EQ(blank(QLatin1String(token)), QString()) << token;
}

// Checks the dialog's fixed texts and the enabling rules between its check boxes, Print and the
// printing state, on a dialog built directly.
TEST_F(Form4419Test, DialogRules)
{
    Tfm4419Options dlg;
    EXPECT_EQ(dlg.objectName(), QStringLiteral("fm4419Options"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Form 4419 Print Options"));
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dlg.chForm->text(), QStringLiteral("&Form 4419"));
    EXPECT_EQ(dlg.chInstructions->text(), QStringLiteral("&General Instructions"));
    EXPECT_EQ(dlg.chGeneral->text(), QStringLiteral("&Include Transmitter Information"));

    // The year spinner offers 2014 to 2019 only.
    EXPECT_EQ(dlg.spReportingYear->minimum(), 2014);
    EXPECT_EQ(dlg.spReportingYear->maximum(), 2019);
    // The spinner starts at its minimum, 2014.
    EXPECT_EQ(dlg.spReportingYear->value(), 2014);
    EXPECT_EQ(dlg.spReportingYear->toolTip(), QStringLiteral("Valid range: 2014 - 2019|"));

    // The title is typed in capitals, 30 characters at most.
    QTest::keyClicks(dlg.edTitle, QStringLiteral("vice president of information returns"));
    // The 37 typed characters are cut at 30: VICE and a blank (5), PRESIDENT and a blank (10), OF
    // and a blank (3), INFORMATION and a blank (12), so the trailing blank is kept.
    EXPECT_EQ(dlg.edTitle->text(), QStringLiteral("VICE PRESIDENT OF INFORMATION "));

    // Print only while the form or its instructions are chosen; the transmitter's
    // information only with the form.
    EXPECT_FALSE(dlg.bPrint->isEnabled());
    // With neither box checked, the transmitter box starts checked yet disabled, so its state only
    // matters once the form is chosen.
    EXPECT_TRUE(dlg.chGeneral->isChecked());
    EXPECT_FALSE(dlg.chGeneral->isEnabled());
    // Planting a message shows that changing a choice clears the message label.
    dlg.lbMessage->setText(QStringLiteral("old"));
    dlg.chForm->click();
    EXPECT_TRUE(dlg.bPrint->isEnabled());
    EXPECT_TRUE(dlg.chGeneral->isEnabled());
    EXPECT_TRUE(dlg.lbMessage->text().isEmpty());
    dlg.chInstructions->click();
    // With the instructions still chosen, dropping the form keeps Print enabled but disables the
    // transmitter box again.
    dlg.chForm->click();
    EXPECT_TRUE(dlg.bPrint->isEnabled());
    EXPECT_FALSE(dlg.chGeneral->isEnabled());
    dlg.chInstructions->click();
    EXPECT_FALSE(dlg.bPrint->isEnabled());

    // Enter in the title moves on; it does not press Print.
    spool::SelectPrinter(1);
    dlg.show();
    // The dialog must be shown and active for the key press and the focus change to be delivered.
    QApplication::setActiveWindow(&dlg);
    dlg.chForm->click();
    dlg.edTitle->setFocus();
    QTest::keyClick(dlg.edTitle, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), dlg.edTitle);
    EXPECT_TRUE(dlg.lbMessage->text().isEmpty());
    EXPECT_TRUE(files.isEmpty());
    // Turns the form off again, leaving no choice checked before the printing-state checks.
    dlg.chForm->click();

    // While printing the choices are locked and the window cannot be closed.
    dlg.SetPrinting(true);
    EXPECT_FALSE(dlg.chForm->isEnabled());
    EXPECT_FALSE(dlg.spReportingYear->isEnabled());
    EXPECT_FALSE(dlg.bPrint->isEnabled());
    // close() returns false because the close is refused while printing.
    EXPECT_FALSE(dlg.close());
    EXPECT_TRUE(dlg.isVisible());
    // Cancel asks first; No keeps the run going.
    prompter.Answer(ui::No, QStringLiteral("Okay to abort?"));
    dlg.bCancel->click();
    EXPECT_FALSE(dlg.Cancelled);
    EXPECT_TRUE(dlg.isVisible());
    dlg.SetPrinting(false);
    EXPECT_TRUE(dlg.chForm->isEnabled());
    // Not printing, Cancel closes.
    dlg.bCancel->click();
    EXPECT_FALSE(dlg.isVisible());
}

// Full run: the form and its instructions printed with transmitter data, then read back as text.
TEST_F(Form4419Test, PrintsTheFilledFormOnThePdfPrinter)
{
    if (!agencyform_test::HavePdfTools())
        GTEST_SKIP() << "pdftotext is not installed";
    // A row being edited is posted before the dialog reads it.
    db::Table& t = dm->Transmitter;
    // The row is left in edit with an unposted Name2; inside the step the table is already in
    // browse state and the page shows PAYROLL DEPT, so the dialog posts the edit before reading
    // the row.
    t.Edit();
    t.FieldByName(QStringLiteral("Name2")).SetAsString(QStringLiteral("Payroll Dept"));
    QString message;
    OpenOptions([&](Tfm4419Options& dlg) {
        EXPECT_EQ(t.State(), db::dsBrowse);
        EXPECT_EQ(dlg.lbPrinter->text(), kPdfPrinter);
        EXPECT_EQ(dlg.lbClientID->text(), QStringLiteral("36-1234567"));
        // The labels show the TIN and telephone formatted but the name as stored; only the printed
        // tokens are upper-cased.
        EXPECT_EQ(dlg.lbClientName->text(), QStringLiteral("Acme Filing Services"));
        EXPECT_EQ(dlg.lbContact->text(), QStringLiteral("Jane Doe"));
        EXPECT_EQ(dlg.lbTelephone->text(), QStringLiteral("309-555-0100/123"));
        dlg.chForm->click();
        dlg.chInstructions->click();
        QTest::keyClicks(dlg.edTitle, QStringLiteral("Manager"));
        dlg.spReportingYear->setValue(2015);
        // The click runs the whole print before returning, so afterwards Printing is already false
        // and the controls are enabled again.
        dlg.bPrint->click();
        message = dlg.lbMessage->text();
        EXPECT_FALSE(dlg.Printing);
        EXPECT_TRUE(dlg.bPrint->isEnabled());
        EXPECT_TRUE(dlg.chForm->isEnabled());
    });
    EXPECT_EQ(message, kFaxMessage);
    // One print job, named after the form, holds both pages.
    EXPECT_EQ(documents, QStringList{QStringLiteral("Form 4419 Application for TCC")});
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files[0]), 2);
    // pdftotext separates pages with form feeds: page one is the form, page two the instructions.
    const QStringList pages = PdfText(files[0]).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    for (const char* shown : {"ACME FILING SERVICES", "PAYROLL DEPT", "12 ELM ST", "PEORIA", "61602-1234", "JANE DOE",
                              "MANAGER", "Jane.Doe@Acme.com", "309-555-0100/123", "36-1234567", "2015"})
        EXPECT_TRUE(pages[0].contains(QLatin1String(shown))) << shown << "\n" << pages[0].toStdString();
    // No tilde left means every placeholder on the form page was replaced.
    EXPECT_FALSE(pages[0].contains(QLatin1Char('~'))) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(QLatin1String("General Instructions"))) << pages[1].toStdString();
    // The posted edit is still in the table after the run.
    EXPECT_EQ(dm->Transmitter.FieldByName(QStringLiteral("Name2")).AsString(), QStringLiteral("Payroll Dept"));
}

TEST_F(Form4419Test, InstructionsAloneAreOnePage)
{
    if (!agencyform_test::HavePdfTools())
        GTEST_SKIP() << "pdftotext is not installed";
    QString message;
    OpenOptions([&](Tfm4419Options& dlg) {
        dlg.chInstructions->click();
        dlg.bPrint->click();
        message = dlg.lbMessage->text();
        // Still no transmitter information without the form.
        EXPECT_FALSE(dlg.chGeneral->isEnabled());
        EXPECT_TRUE(dlg.chInstructions->isEnabled());
    });
    // Printing only the instructions shows its own message instead of the fax line.
    EXPECT_EQ(message, QStringLiteral("General instructions are now printing"));
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files[0]), 1);
    const QString page = PdfText(files[0]);
    EXPECT_TRUE(page.contains(QLatin1String("General Instructions"))) << page.toStdString();
    // A phrase from the form page is absent, so the form itself was not printed.
    EXPECT_FALSE(page.contains(QLatin1String("Application for Filing"))) << page.toStdString();
}

TEST_F(Form4419Test, WithoutTransmitterInformationTheFormIsBlank)
{
    if (!agencyform_test::HavePdfTools())
        GTEST_SKIP() << "pdftotext is not installed";
    OpenOptions([&](Tfm4419Options& dlg) {
        dlg.chForm->click();
        // The transmitter box starts checked, so this click turns the data off.
        dlg.chGeneral->click();
        dlg.spReportingYear->setValue(2016);
        dlg.bPrint->click();
    });
    ASSERT_EQ(files.size(), 1);
    const QString page = PdfText(files[0]);
    EXPECT_TRUE(page.contains(QLatin1String("Application for Filing"))) << page.toStdString();
    // Neither the transmitter data nor the chosen year 2016 is drawn, and no placeholder survives,
    // matching the blank filler.
    for (const char* hidden : {"ACME", "Jane", "36-1234567", "2016", "~"})
        EXPECT_FALSE(page.contains(QLatin1String(hidden))) << hidden << "\n" << page.toStdString();
}

TEST_F(Form4419Test, CancelledPrintDialogShowsNoOptions)
{
    runner.Then(QStringLiteral("TTopMostPrintDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    fm4419prt::OpenForm4419Options();
    // runner.ran lists the dialogs actually shown: only the print dialog, and no file is written.
    EXPECT_EQ(runner.ran, std::vector<QString>{QStringLiteral("TTopMostPrintDialog")});
    EXPECT_TRUE(files.isEmpty());
}

TEST_F(Form4419Test, AbortAnsweredYesPrintsNothing)
{
    QString message;
    OpenOptions([&](Tfm4419Options& dlg) {
        dlg.chForm->click();
        // The operator presses Cancel while the run shows its first message.
        QTimer::singleShot(0, dlg.bCancel, &QPushButton::click);
        prompter.Answer(ui::Yes, QStringLiteral("Okay to abort?"));
        dlg.bPrint->click();
        message = dlg.lbMessage->text();
        EXPECT_FALSE(dlg.Printing);
    });
    EXPECT_EQ(message, QStringLiteral("Job aborted by operator"));
    EXPECT_TRUE(files.isEmpty());
}

TEST_F(Form4419Test, FailedPrintEndsTheRunThenShowsTheError)
{
    // The file cannot be written: a folder stands in its place.
    outputFolder = dir.filePath(QStringLiteral("out"));
    // A directory created at the job's file path makes writing the PDF fail.
    ASSERT_TRUE(QDir().mkpath(outputFolder + QStringLiteral("/job.pdf")));
    QString message;
    OpenOptions([&](Tfm4419Options& dlg) {
        dlg.chForm->click();
        // Ok answers the error prompt raised by the failed write.
        prompter.Answer(ui::Ok);
        dlg.bPrint->click();
        message = dlg.lbMessage->text();
        EXPECT_FALSE(dlg.Printing);
        EXPECT_TRUE(dlg.bPrint->isEnabled());
    });
    ASSERT_FALSE(prompter.shown.empty());
    // The write failure is reported as an error prompt, while the status line still carries the
    // fax line and the directory is left in place.
    EXPECT_EQ(prompter.shown.back().kind, ui::PromptKind::Error);
    EXPECT_EQ(message, kFaxMessage);
    EXPECT_TRUE(QFileInfo(outputFolder + QStringLiteral("/job.pdf")).isDir());
}

}  // namespace
