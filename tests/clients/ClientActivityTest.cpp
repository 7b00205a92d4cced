// The Activity Report command over a few clients with returns in this year's
// and last year's files: the work table, the report and its totals, the
// comma-separated file, void returns left out, and a second command or the
// program's exit while a run goes on.
#include "clients/ActivityFixture.h"
#include "common/TestSupport.h"
#include "framework/clients/ClientActivity.h"
#include "framework/importexport/ExportWriter.h"
#include "framework/reports/RActiveForms.h"
#include "reports/RRegister.h"
#include "platform/report/Sinks.h"
#include "platform/spool/Printers.h"
#include "platform/ui/ModalRunner.h"

#include "platform/rtl/Exception.h"

#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTimer>

using namespace activity_test;

namespace {

// Drives ClientActivity::Run against four clients whose returns sit in this year's and last year's
// files. The command's questions are answered through the scripted prompter, and its save dialog
// through the modal runner. The report never reaches a screen: SetUp replaces
// RRegister::PreviewReport with a hook that runs the report into a recording sink and copies the
// work table rows and the report's six totals into previewed. Each test queues its answers before
// Run, in the order the command asks them, and most end with ExpectCleanedUp to check that the run
// left no flags, report, open tables, connections or index change behind. Two tests use a
// zero-delay timer, which fires only while the run lets events through, to start a second command
// or signal exit during a run.
const QString kVoidsQuestion = QStringLiteral("Do you want to exclude void returns?");
// The prompter pairs each queued answer with its question text, so these strings must match the
// command's wording exactly.
const QString kSaveQuestion = QStringLiteral("Do you want to save the results to a text file?");

// What the preview saw of one report.
struct Previewed {
    // Counts calls of the preview hook; a run that stops before the report leaves it at zero.
    int runs = 0;
    QString listing;
    QStringList rows;  // "Id|Name|TaxpayerID|Form|CCount|PCount" of the work table
    int totals[6] = {};  // grand, wage, information; current then prior each
};

// SetUp gives each test fresh clients and a fresh preview hook. TearDown clears the hook and the
// message pane callback, so nothing calls into a fixture that has been destroyed.
class ClientActivityTest : public ActivityTest {
protected:
    void SetUp() override
    {
        ActivityTest::SetUp();
        // One printer, named as the default, so the spool has a default printer to report on.
        printers.printers = {{QStringLiteral("Office")}};
        printers.defaultName = QStringLiteral("Office");
        // ACME: 1099-MISC both years (one void this year) and a W-2c; BETA: one
        // void 1099-INT; DELTA: nothing; GAMMA: W-2s last year only.
        AddClient(QStringLiteral("ACME"), QStringLiteral("Acme Widgets, Inc."), QStringLiteral("EIN"),
                  QStringLiteral("123456789"));
        AddClient(QStringLiteral("BETA"), QStringLiteral("Beta \"Best\" Co"), QStringLiteral("SSN"),
                  QStringLiteral("012345678"));
        AddClient(QStringLiteral("DELTA"), QStringLiteral("Delta"));
        AddClient(QStringLiteral("GAMMA"), QStringLiteral("Gamma"), QStringLiteral("EIN"), QStringLiteral("987654321"));
        // The first argument picks the year file (false for this year, true for last year), then
        // come the form, the client, the number of returns and how many of them are void. As the
        // expected rows show, GAMMA's three last-year W-2s come out as PCount 3, and BETA's single
        // void counts as CCount 1 until voids are excluded.
        AddReturns(false, kMisc, QStringLiteral("ACME"), 2, 1);
        AddReturns(true, kMisc, QStringLiteral("ACME"), 1);
        AddReturns(false, kW2C, QStringLiteral("ACME"), 1);
        AddReturns(false, kInt, QStringLiteral("BETA"), 1, 1);
        AddReturns(true, kW2, QStringLiteral("GAMMA"), 3);
        // A cursor of its own on the client table, standing in for the management window's list;
        // the report's sort line follows the index set on it.
        list = std::make_unique<db::Table>(dm->ABSCYearDataBase, QStringLiteral("Client"), QStringLiteral("CLIENT"));
        list->Open();
        RRegister::PreviewReport = [this](report::Report& r) {
            ++previewed.runs;
            // Generates the report into a recording sink, so the listing text can be compared with
            // the golden file.
            report::Generator g(r);
            report::RecordingSink sink;
            g.Run(sink);
            previewed.listing = sink.Listing();
            // The work table is read here, while the run still holds it open; ExpectCleanedUp
            // later requires it closed.
            db::Table& work = dm->WorkTable;
            for (work.First(); !work.Eof(); work.Next()) {
                QStringList row;
                for (const char* f : {"Id", "Name", "TaxpayerID", "Form", "CCount", "PCount"})
                    row << work.FieldByName(QLatin1String(f)).AsString();
                previewed.rows << row.join('|');
            }
            // rptActiveForms is non-null only during the run (ExpectCleanedUp checks it is null
            // after), so the totals are copied out now.
            const TrptActiveForms& rpt = *rptActiveForms;
            const int totals[6] = {rpt.GrandCurrent, rpt.GrandPrior,         rpt.WageCurrent,
                                   rpt.WagePrior,    rpt.InformationCurrent, rpt.InformationPrior};
            std::copy(std::begin(totals), std::end(totals), previewed.totals);
        };
    }
    void TearDown() override
    {
        // Both callbacks capture this fixture; clearing them keeps later code from calling into it
        // after it is gone.
        RRegister::PreviewReport = nullptr;
        QLDMod::MainMessagePane = nullptr;
        spool::ResetSelection();
        list.reset();
        // Googletest builds the streamed message only when the expectation fails, so front() is
        // reached only when the list has an entry.
        EXPECT_TRUE(runner.unexpected.empty()) << runner.unexpected.front().toStdString();
        ActivityTest::TearDown();
    }

    // Runs the command on the shared data module, with the fixture's cursor, its flags and a plain
    // widget as the owning window.
    void Run() { ClientActivity::Run(*dm, *list, flags, &managementWindow); }

    // After any run: nothing of it is left behind.
    void ExpectCleanedUp()
    {
        EXPECT_FALSE(flags.ActivityRunning);
        EXPECT_FALSE(flags.ActivityCancel);
        EXPECT_EQ(rptActiveForms, nullptr);
        EXPECT_FALSE(dm->WorkTable.Active());
        EXPECT_FALSE(dm->ABSPYearDataBase.Connected());
        // The run must leave dm->Client on the CLIENT index, whatever it used while working.
        EXPECT_EQ(dm->Client.IndexName(), "CLIENT");
        // Work tables are made in the memory database under a name of eight digits and a trailing
        // C; none may survive a run.
        EXPECT_TRUE(db::Database::Memory().TableNames().filter(QRegularExpression("^\\d{8}C$")).isEmpty());
    }

    // The save dialog picks the filter and types the name.
    void SaveAs(const QString& filter, const QString& name, QString* offered = nullptr)
    {
        // Queued for the next dialog named TTopMostSaveDialog. The name it first offers is
        // captured before the filter and name are set, and returning Accepted stands for pressing
        // Save.
        runner.Then(QStringLiteral("TTopMostSaveDialog"), [=](QDialog* d) {
            auto* dialog = static_cast<QFileDialog*>(d);
            if (offered)
                *offered = dialog->selectedFiles().value(0);
            dialog->selectNameFilter(filter);
            dialog->selectFile(name);
            return int(QDialog::Accepted);
        });
    }

    spool::FixedPrinters printers;
    spool::ScopedPrinters scopedPrinters{&printers};
    ui::ScriptedModalRunner runner;
    std::unique_ptr<db::Table> list;  // the management window's own cursor
    TActivityFlags flags;
    QWidget managementWindow;
    Previewed previewed;
};

TEST_F(ClientActivityTest, CountsEveryClientAndFormOfBothYears)
{
    std::vector<std::pair<QString, int>> pane;
    // Collects each message the run writes to the main window's pane, together with its colour
    // value.
    QLDMod::MainMessagePane = [&](const QString& text, int colour) { pane.emplace_back(text, colour); };
    prompter.Answer(ui::No, kVoidsQuestion).Answer(ui::No, kSaveQuestion);
    Run();
    ASSERT_FALSE(pane.empty());
    // The first message names the first client in CLIENT order; the last is an empty string, which
    // clears the pane.
    EXPECT_EQ(pane.front(), std::make_pair(QStringLiteral("Working on Client ID: ACME"), 0x800000));
    EXPECT_EQ(pane.back().first, QString());
    EXPECT_EQ(previewed.runs, 1);
    // DELTA has no returns and so no row, and a client's later rows leave Name and TaxpayerID
    // blank. TINs are formatted by kind: EIN 123456789 becomes 12-3456789, SSN 012345678 becomes
    // 012-34-5678. The totals add these counts: grand is 2+1+1+0=4 current and 1+0+0+3=4 prior;
    // wage (W-2C, W-2) is 1 and 3; information (1099-MISC, 1099-INT) is 3 and 1.
    EXPECT_EQ(previewed.rows, (QStringList{
                                  "ACME|Acme Widgets, Inc.|12-3456789|1099-MISC|2|1",
                                  "ACME|||W-2C|1|0",
                                  "BETA|Beta \"Best\" Co|012-34-5678|1099-INT|1|0",
                                  "GAMMA|Gamma|98-7654321|W-2|0|3",
                              }));
    // W-2 and W-2c go to the wage reports, every other form to the information returns.
    EXPECT_EQ(std::vector<int>(std::begin(previewed.totals), std::end(previewed.totals)),
              (std::vector<int>{4, 4, 1, 3, 3, 1}));
    const QString diff = testsupport::CompareWithGolden(previewed.listing.toUtf8(), "clients/activity-report.txt");
    EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();
    // The cursor was left on CLIENT, so the listing carries the Client ID sort line.
    EXPECT_TRUE(previewed.listing.contains("\"Sorted by Client ID\""));
    ExpectCleanedUp();
}

TEST_F(ClientActivityTest, VoidsExcludedDropsAnAllVoidClient)
{
    QString offered;
    // Yes to both questions: voids are left out and the results go to a file.
    prompter.Answer(ui::Yes, kVoidsQuestion).Answer(ui::Yes, kSaveQuestion);
    SaveAs(QStringLiteral("Comma separated text (*.csv)"), dir.filePath("voids"), &offered);
    prompter.Answer(ui::Ok, QStringLiteral("Output has been written"));
    // Sorting the window's cursor by name changes the report's sort line to alphabetical.
    list->SetIndexName(QStringLiteral("IX_NAME"));
    Run();
    // With voids out, the 1099-MISC count this year drops from 2 to 1. BETA, whose only return is
    // void with none last year, has no row at all.
    EXPECT_EQ(previewed.rows, (QStringList{
                                  "ACME|Acme Widgets, Inc.|12-3456789|1099-MISC|1|1",
                                  "ACME|||W-2C|1|0",
                                  "GAMMA|Gamma|98-7654321|W-2|0|3",
                              }));
    EXPECT_TRUE(previewed.listing.contains("\"Sorted Alphabetically [ VOIDS Excluded ]\""));
    // The dialog first offers a name built from the report and the voids choice, inside the export
    // folder; the test then types its own name instead.
    EXPECT_EQ(QFileInfo(offered).fileName(), "RE2014 Client Activity VOIDS Excluded");
    EXPECT_EQ(QFileInfo(offered).absolutePath(), QFileInfo(Main::ExportFolder).absoluteFilePath());
    // The typed name has no extension, so .csv comes from the chosen filter.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("voids.csv")));
    ExpectCleanedUp();
}

TEST_F(ClientActivityTest, FileRepeatsNameAndTINOnAClientsLaterRows)
{
    prompter.Answer(ui::No, kVoidsQuestion).Answer(ui::Yes, kSaveQuestion);
    SaveAs(QStringLiteral("Comma separated text (*.csv)"), dir.filePath("activity"));
    prompter.Answer(ui::Ok);
    Run();
    const QString file = dir.filePath("activity.csv");
    // Any difference from the stored copy comes back as text and is printed if the check fails.
    const QString diff = testsupport::CompareWithGolden(testsupport::ReadFile(file), "clients/activity.csv");
    EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();
    ASSERT_FALSE(prompter.shown.empty());
    // The last prompt is the completion notice: its caption and text come from ExportWriter, the
    // text ends with the full path written, and it is shown on top.
    const ui::Prompt& done = prompter.shown.back();
    EXPECT_EQ(done.caption, ExportWriter::kExportComplete);
    EXPECT_EQ(done.text, ExportWriter::kOutputWritten + file);
    EXPECT_TRUE(done.topMost);
    ExpectCleanedUp();
}

TEST_F(ClientActivityTest, TextFilterWritesATextFile)
{
    prompter.Answer(ui::No, kVoidsQuestion).Answer(ui::Yes, kSaveQuestion);
    // The filter alone decides the extension, so only activity.txt may exist afterwards.
    SaveAs(QStringLiteral("Text file (*.txt)"), dir.filePath("activity"));
    prompter.Answer(ui::Ok);
    Run();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("activity.txt")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("activity.csv")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("activity")));
}

// A write that fails part-way leaves no file that looks like the whole list.
TEST_F(ClientActivityTest, FailedWriteLeavesNoFile)
{
    // A work table built by hand with the same columns the preview hook reads, so
    // WriteActivityFile can be tried without a run.
    db::Table work{db::Database::Memory(), QStringLiteral("ACTIVITYTEST")};
    work.CreateTable(db::TableDef{QStringLiteral("ACTIVITYTEST"),
                                  {{"Counter", db::FieldType::AutoInc},
                                   {"Id", db::FieldType::String, 8},
                                   {"Name", db::FieldType::String, 40},
                                   {"TaxpayerID", db::FieldType::String, 11},
                                   {"Form", db::FieldType::String, 10},
                                   {"CCount", db::FieldType::Integer},
                                   {"PCount", db::FieldType::Integer}},
                                  {}});
    work.Open();
    // 200 rows, each holding at least a four-letter id and a nine-character form name, come to
    // well over 1024 bytes of output, so the size limit is crossed part-way through.
    for (int i = 0; i < 200; ++i) {
        work.Append();
        work.FieldByName("Id").SetAsString("ACME");
        work.FieldByName("Form").SetAsString("1099-MISC");
        work.Post();
    }
    const QString file = dir.filePath("full.csv");
    // The write failure must show this message, answered with Ok.
    prompter.Answer(ui::Ok, QStringLiteral("Unable to write record. Disk may be full"));
    {
        // A file-size limit stands in for a full disk.
        testsupport::FileSizeLimit full(1024);
        // The failure reaches the caller as rtl::EAbort.
        EXPECT_THROW(ClientActivity::WriteActivityFile(work, file), rtl::EAbort);
    }
    // Neither the target nor any hidden or partial file starting with full may remain.
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(QDir(dir.path()).entryList({"full*"}, QDir::Files | QDir::Hidden), QStringList());
    // The table lives in the shared memory database, whose table names ExpectCleanedUp scans, so
    // it is dropped here.
    work.Close();
    db::Database::Memory().DropTable(QStringLiteral("ACTIVITYTEST"));
}

TEST_F(ClientActivityTest, NoActivityAtAll)
{
    // Only DELTA is left, with no returns in either year; the cursor is refreshed so it sees the
    // deletion.
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM \"Client\" WHERE \"Id\" <> 'DELTA'"));
    list->Refresh();
    managementWindow.show();
    // With no activity, the command stops after the voids question with this notice and never asks
    // about saving.
    prompter.Answer(ui::No, kVoidsQuestion).Answer(ui::Ok, QStringLiteral("No current or prior year activity was encountered."));
    Run();
    EXPECT_EQ(previewed.runs, 0);
    EXPECT_EQ(prompter.shown.back().caption, "Activity Report");
    // The management window shown before the run must still be visible after it.
    EXPECT_TRUE(managementWindow.isVisible());
    ExpectCleanedUp();
}

TEST_F(ClientActivityTest, CancelAtTheVoidsQuestionDoesNothing)
{
    // Cancel ends the command at its first question: one prompt and no report.
    prompter.Answer(ui::Cancel, kVoidsQuestion);
    Run();
    EXPECT_EQ(previewed.runs, 0);
    EXPECT_EQ(prompter.shown.size(), 1u);
    ExpectCleanedUp();
}

// The run lets window messages through: a second command then only offers to
// abort it, and the program's exit stops it.
TEST_F(ClientActivityTest, SecondCommandDuringARunOnlyOffersAbort)
{
    int secondRuns = 0;
    // This fires only while the run processes events. The nested Run must see the first run still
    // going, ask only the abort question, and on Yes set ActivityCancel without starting anything
    // of its own.
    QTimer::singleShot(0, [&] {
        ++secondRuns;
        const size_t before = prompter.shown.size();
        Run();
        EXPECT_EQ(prompter.shown.size(), before + 1) << "only the abort question";
        EXPECT_TRUE(flags.ActivityRunning);
        EXPECT_TRUE(flags.ActivityCancel);
    });
    // Answers are queued in the order they are asked: the voids question (outer run), the abort
    // question (nested run), then the outer run's notice that it has been terminated.
    prompter.Answer(ui::No, kVoidsQuestion)
        .Answer(ui::Yes, QStringLiteral("Activity report\r\nhas not finished!\r\n\r\nDo you want to abort?"))
        .Answer(ui::Ok, QStringLiteral("Activity report has been terminated"));
    // The cancelled outer run ends by throwing rtl::EAbort after its notice.
    EXPECT_THROW(Run(), rtl::EAbort);
    EXPECT_EQ(secondRuns, 1);
    EXPECT_EQ(previewed.runs, 0);
    // At least one beep sounds during the exchange.
    EXPECT_FALSE(prompter.beeps.empty());
    EXPECT_TRUE(prompter.AllAnswered());
    ExpectCleanedUp();
}

TEST_F(ClientActivityTest, ExitStopsTheRunSilently)
{
    // Setting Terminating while the run lets events through stops it with no further prompt and no
    // exception.
    QTimer::singleShot(0, [&] { flags.Terminating = true; });
    prompter.Answer(ui::No, kVoidsQuestion);
    Run();
    EXPECT_EQ(previewed.runs, 0);
    EXPECT_EQ(prompter.shown.size(), 1u);
    ExpectCleanedUp();
}

}  // namespace
