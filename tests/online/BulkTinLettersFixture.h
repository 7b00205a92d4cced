/*
 * Builds the TIN-matching letters fixture over a real data module: client ACME with empty and
 * client-specific form tables, the year's letter images, a main window, two fake printers whose
 * GDIForm report printer is the PDF printer, and a file chooser that records each PDF job. The
 * viewer is wired to an in-memory response table and to lambdas that count entry-window refreshes,
 * log printing on/off, and answer the abort check. A test adds returns and response lines, queues
 * dialog answers with Choose, runs the printing code, then calls ReadJobs to turn each PDF into
 * page texts. TearDown drops the response table, removes the hooks, restores the saved Main
 * settings and fails on any unexpected dialog.
 */
#pragma once
// The TIN-matching viewer's side of the letters, over the real data module:
// a client with returns in a few of its tables, a response table filled from
// response lines, the main window whose balloons are recorded, the letters
// printed by the PDF printer into the test's folder and read back as text.
#include "common/RecordingDesktop.h"
#include "common/TestSupport.h"
#include "datamodule/DataModuleFixture.h"
#include "platform/db/Table.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/spool/Printers.h"
#include "platform/ui/ModalRunner.h"
#include "shell/BulkTinLetters.h"
#include "shell/BulkTinResponse.h"
#include "shell/Main.h"
#include "foundation/MainServices.h"
#include "foundation/MainSettings.h"
#include "shell/uW9Options.h"

#include <QCheckBox>
#include <QProcess>
#include <memory>
#include <vector>

namespace letters_test {

// Id of the client row and the suffix of each of its form tables, for example "T00A" + "ACME" =
// "T00AACME".
inline const QString kClient = QStringLiteral("ACME");

// One printed document: the name the job gave it and its pages as text.
struct Printed {
    QString documentName;
    QString file;
    QStringList pages;
};

// Each test gets a fresh data module and main window; the Main settings it changes are saved in
// SetUp and restored in TearDown.
class LettersTest : public dm_test::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        MainServices::InstallDesktop(&desktop);
        // ConfigLGD and the report printer names are global, so they are saved as one tuple and
        // restored with std::tie in TearDown.
        saved_ = {Main::ConfigLGD, Main::ReportPrinters};
        dm = std::make_unique<TQLDM>();
        dm_test::AppendRow(dm->Client, {{"Id", kClient},
                                        {"Name1", QStringLiteral("ACME SUPPLY")},
                                        {"Street1", QStringLiteral("9 ELM ST")},
                                        {"City", QStringLiteral("SPRINGFIELD")},
                                        {"State", QStringLiteral("IL")},
                                        {"Zip", QStringLiteral("62701")},
                                        {"TINType", QStringLiteral("EIN")},
                                        {"TIN", QStringLiteral("361234567")},
                                        {"TelephoneForQuestions", QStringLiteral("2175550100")},
                                        {"Fax", QStringLiteral("2175550199")},
                                        {"TaxYear", QStringLiteral("2014")}});
        // Each letter form prefix gets both its empty-client table and the ACME table that
        // AddReturn writes into.
        for (const char* prefix : {"T00A", "T003", "T008", "T002", "T00J"}) {
            dm->EnsureFormTable(QLatin1String(prefix), QString());
            dm->EnsureFormTable(QLatin1String(prefix), kClient);
        }
        // The program's own letter images, as the build made them.
        const QString forms = testsupport::BuildPath(QStringLiteral("FORMS/2014/GDIFORMS.ABS"));
        // Without the build's letter images there is nothing to print, so the test stops here and
        // the message names the path it looked for.
        ASSERT_TRUE(QFile::exists(forms)) << forms.toStdString();
        dm->ABSCYearFormsConnection.SetFileName(forms);
        main = std::make_unique<TqlMain>();

        // "Office" is the default printer, so letters reach the PDF printer only through
        // ReportPrinters[3].
        printers.printers = {{QStringLiteral("Office")}, {QLatin1String(pdf::kPrinterName)}};
        printers.defaultName = QStringLiteral("Office");
        spool::InstallPrinters(&printers);
        Main::ConfigLGD = QStringLiteral("G");
        Main::ReportPrinters[3] = QLatin1String(pdf::kPrinterName);  // GDIForm
        // Each print job gets the next file name, job1.pdf, job2.pdf and so on in the test's
        // folder; the job is recorded with empty pages until ReadJobs fills them.
        pdf::InstallFileChooser([this](const QString& name) -> std::optional<QString> {
            const QString file = dir.filePath(QStringLiteral("job%1.pdf").arg(jobs.size() + 1));
            jobs.push_back({name, file, {}});
            return file;
        });

        // The table gets a fresh name; TearDown drops it from the memory database by that name.
        responses = BulkTinResponse::CreateResponseTable(BulkTinResponse::NewTableName());
        viewer.responses = responses.get();
        viewer.chosenFileName = QStringLiteral("BULKTIN_ACME.0123.TXT");
        viewer.trackingDigits = QStringLiteral("0123");
        // With abortAt at 0 the check is always false and abortChecks is never counted; with
        // abortAt at 2, the first check answers false and the second true.
        viewer.abortRequested = [this] { return abortAt > 0 && ++abortChecks >= abortAt; };
        viewer.setPrinting = [this](bool on) { printingFlags.push_back(on); };
        viewer.refreshEntryWindow = [this] { ++refreshes; };
    }

    void TearDown() override
    {
        // responses is null when SetUp ended early, as when the derived fixture skips the test
        // before this SetUp runs.
        if (responses) {
            responses->Close();
            db::Database::Memory().DropTable(responses->TableName());
        }
        responses.reset();
        pdf::InstallFileChooser({});
        spool::InstallPrinters(nullptr);
        spool::ResetSelection();
        std::tie(Main::ConfigLGD, Main::ReportPrinters) = saved_;
        main.reset();
        dm.reset();
        MainServices::InstallDesktop(nullptr);
        // front() is read only when the expectation fails, which happens only when the list is
        // non-empty.
        EXPECT_TRUE(runner.unexpected.empty()) << runner.unexpected.front().toStdString();
        DataModuleTest::TearDown();
    }

    // A return in the client's table of that prefix.
    void AddReturn(const char* prefix, int bulkTinId, const char* tinType, const char* tin, const char* name,
                   const char* account = "")
    {
        // The table name is the prefix plus the client, and bulkTinId is the number that the
        // response lines carry in their fourth field.
        db::Table table(dm->ABSCYearDataBase, QLatin1String(prefix) + kClient);
        table.Open();
        dm_test::AppendRow(table, {{"Id", kClient},
                                   {"TINType", QLatin1String(tinType)},
                                   {"TIN", QLatin1String(tin)},
                                   {"Name1", QLatin1String(name)},
                                   {"Street", QStringLiteral("1 MAIN ST")},
                                   {"City", QStringLiteral("CHICAGO")},
                                   {"State", QStringLiteral("IL")},
                                   {"Zip", QStringLiteral("60601")},
                                   {"Account", QLatin1String(account)},
                                   {"BulkTinId", bulkTinId}});
    }

    // Response lines as the IRS sends them back.
    void AddResponses(std::initializer_list<const char*> lines)
    {
        QStringList texts;
        for (const char* line : lines)
            texts << QLatin1String(line);
        // After filling, the cursor goes to the first row, which a selected-only run takes as the
        // chosen recipient.
        BulkTinResponse::FillTable(*responses, texts);
        responses->First();
    }

    // The returns' letter dates, by BulkTinId.
    std::pair<QDate, QDate> Dates(const char* prefix, int bulkTinId)
    {
        db::Table table(dm->ABSCYearDataBase, QLatin1String(prefix) + kClient);
        table.Open();
        // A return not found fails the test; unstamped dates read back as a null QDate.
        EXPECT_TRUE(table.Locate(QStringLiteral("BulkTinId"), bulkTinId));
        return {table.FieldByName(QStringLiteral("W9Date")).AsDate(),
                table.FieldByName(QStringLiteral("B1Date")).AsDate()};
    }

    // Answers the options dialog by checking these items (and the B-notice
    // box) after unchecking every item, then accepts the print dialog.
    void Choose(std::vector<int> items, bool bNotice, bool printDialog = true)
    {
        // Answers are queued by dialog object name and used in the order queued; items are indexes
        // into ResponseItems, and every box is cleared first so only the listed ones count.
        runner.Then(QStringLiteral("fmW9Options"), [items, bNotice](QDialog* d) {
            auto* options = static_cast<TfmW9Options*>(d);
            for (QCheckBox* item : options->ResponseItems)
                item->setChecked(false);
            for (int item : items)
                options->ResponseItems[std::size_t(item)]->setChecked(true);
            options->cbBNotice->setChecked(bNotice);
            return int(QDialog::Accepted);
        });
        // Tests pass false when no print dialog should appear, or when they queue their own answer
        // for it.
        if (printDialog)
            runner.Then(QStringLiteral("TTopMostPrintDialog"), [](QDialog*) { return int(QDialog::Accepted); });
    }

    // The text of every page of the documents printed so far.
    void ReadJobs()
    {
        for (Printed& job : jobs) {
            job.pages.clear();
            // A job whose file was never written, as when printing is cancelled, keeps no pages.
            if (!QFile::exists(job.file))
                continue;
            QProcess text;
            text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), job.file, QStringLiteral("-")});
            EXPECT_TRUE(text.waitForFinished(30000));
            // pdftotext ends each page with a form feed, so "A\fB\f" splits into "A", "B" and "",
            // and the blank last piece is dropped.
            job.pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
            if (!job.pages.isEmpty() && job.pages.back().trimmed().isEmpty())
                job.pages.removeLast();
        }
    }

    std::vector<QString> BalloonTexts() const
    {
        std::vector<QString> texts;
        for (const auto& b : desktop.balloons)
            texts.push_back(b.title + QStringLiteral(" | ") + b.text);
        return texts;
    }

    testsupport::RecordingDesktop desktop;
    std::unique_ptr<TQLDM> dm;
    std::unique_ptr<TqlMain> main;
    spool::FixedPrinters printers;
    ui::ScriptedModalRunner runner;
    std::unique_ptr<db::Table> responses;
    BulkTinLetters::Viewer viewer;
    // Jobs in the order the file chooser was asked, each with the name the print job gave it.
    std::vector<Printed> jobs;
    // One entry per setPrinting call, so tests can count the true values and check that the last
    // one is false.
    std::vector<bool> printingFlags;
    int refreshes = 0;
    int abortAt = 0;
    int abortChecks = 0;

private:
    // Holds ConfigLGD and the report printer names between SetUp and TearDown.
    std::tuple<QString, std::array<QString, 6>> saved_;
};

}  // namespace letters_test
