// The response command and its viewer over the real data module, with a
// 1099-MISC entry window open: the open dialog, refusals, posting, the
// window's commands and the CSV export.
#include "common/RecordingDesktop.h"
#include "common/TestSupport.h"
#include "common/ScreenshotPrompter.h"
#include "entry/EntryFixture.h"
#include "foundation/BulkJob.h"
#include "foundation/Vexa.h"
#include "online/ResponseFixtures.h"
#include "platform/ui/DBGrid.h"
#include "shell/EntryWindowsFixture.h"
#include "foundation/MainServices.h"
#include "controls/StatusPane.h"
#include "shell/uBulkTINReport.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace online_test {
namespace {

class ResponseViewerTest : public entry_test::EntryTest {
protected:
    // Installs a recording desktop so balloons can be read back, and creates the response folder
    // if missing, since the open dialog starts there.
    void SetUp() override
    {
        EntryTest::SetUp();
        MainServices::InstallDesktop(&desktop);
        folder = QDir(Main::BulkTinFolder);
        QDir().mkpath(folder.path());
    }

    void TearDown() override
    {
        // Uninstalled before the base teardown, while the desktop member still exists.
        MainServices::InstallDesktop(nullptr);
        EntryTest::TearDown();
    }

    // The entry window, open in the main window with one return.
    qint64 OpenWindowWithReturn(const QString& tin)
    {
        Open();
        main->MdiArea()->addSubWindow(window.get())->show();
        AddReturn(entry_test::GoodReturn(tin));
        // The return's BulkTinId is what a response line must carry in its account to reach it.
        return Returns().FieldByName(QStringLiteral("BulkTinId")).AsInteger();
    }

    static QByteArray Account(qint64 bulkTinId, const char* table = "T00AACME01")
    {
        // The id is zero-padded to seven digits, then followed by the return table name: 42 gives
        // "0000042T00AACME01". The default is the 1099-MISC table T00AACME01.
        return Vexa::PadLeftZeros(7, QString::number(bulkTinId)).toLatin1() + table;
    }

    // The open dialog picks the file (or is cancelled with an empty one).
    void ChooseFile(const QString& file, bool missingTin = false)
    {
        // Handler for the next dialog named OpenDialog1. It checks the title, the starting folder
        // and the filter for the mode, then cancels when the file is empty or picks it otherwise.
        runner.Then(QStringLiteral("OpenDialog1"), [this, file, missingTin](QDialog* d) {
            auto* dialog = static_cast<QFileDialog*>(d);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select a response file..."));
            EXPECT_EQ(QDir(dialog->directory()).absolutePath(), folder.absolutePath());
            EXPECT_EQ(dialog->selectedNameFilter(), missingTin ? QStringLiteral("Missing TINs (MISSING_TIN*.TXT)")
                                                               : QStringLiteral("BULKTIN Results (BULKTIN*_*.TXT BULKTIN*_*.ZIP)"));
            if (file.isEmpty())
                return int(QDialog::Rejected);
            dialog->selectFile(file);
            return int(QDialog::Accepted);
        });
    }

    // Runs the command; false when it ended by the silent abort.
    bool Run(bool missingTin = false)
    {
        // Only EAbort counts as the silent end; any other exception reaches the test.
        try {
            main->muMainModuleProcessBULKTINResponseClick(missingTin);
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    template <typename T>
    static T* Child(QDialog* d, const char* name)
    {
        // A missing child is reported by its name rather than passing unnoticed.
        T* child = d->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Escape on the main window once a long run has begun.
    void EscapeInTheNextRun()
    {
        // Parented to the main window, so it is removed with it if never fired. With interval 0 it
        // fires on every pass of the event loop, does nothing until a bulk job runs, then presses
        // Escape once and deletes itself; the long run must keep processing events for this to
        // happen.
        auto* timer = new QTimer(main.get());
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer] {
            if (!BulkJob::Running())
                return;
            QTest::keyClick(main.get(), Qt::Key_Escape);
            timer->deleteLater();
        });
        timer->start(0);
    }

    testsupport::RecordingDesktop desktop;
    QDir folder;
};

TEST_F(ResponseViewerTest, PostingReachesTheOpenWindowWithoutReopeningIt)
{
    const qint64 id = OpenWindowWithReturn(QStringLiteral("098765432"));
    // The first line carries a trailing ";" and posts code 3 to the open return. The second names
    // table T00AXYZ and is the 1 of 2 the balloon counts as not posted.
    const QString file = WriteFile(folder, QStringLiteral("BULKTIN_0001.TXT"),
                                   CrLfLines({"2;098765432;JOHN SMITH;" + Account(id) + ";3;",
                                              "2;111223333;NOT HERE;" + Account(id, "T00AXYZ") + ";0"}));
    ChooseFile(file);
    runner.Then(QStringLiteral("fmBulkTINReport"), [this](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("BULKTIN Test Response Processing"));
        EXPECT_EQ(Child<QLabel>(d, "lbFileSpec")->text(), QStringLiteral("BULKTIN_0001.TXT"));
        EXPECT_FALSE(Child<QLabel>(d, "lbFileSpec")->font().bold());
        EXPECT_EQ(Child<TStatusPane>(d, "RecordCountPane")->Caption(), QStringLiteral("Records: 2"));
        EXPECT_TRUE(Child<QPushButton>(d, "bPost")->isEnabled());
        // The answer is queued before the click, so the confirmation that posting asks for gets
        // Yes.
        prompter.Answer(ui::Yes, QStringLiteral("Response codes will be posted to each recipient's account."));
        Child<QPushButton>(d, "bPost")->click();
        return int(QDialog::Rejected);
    });
    // After the viewer closes, the command shows the open dialog again; this second handler
    // cancels it and ends the run.
    ChooseFile(QString());
    EXPECT_TRUE(Run());
    EXPECT_TRUE(runner.AllRun());
    // Lets queued events reach the entry window before its row is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Returns().FieldByName(QStringLiteral("BulkTinResult")).AsString(), QStringLiteral("3"));
    ASSERT_FALSE(desktop.balloons.empty());
    // The balloon's title is the response file name.
    EXPECT_EQ(desktop.balloons.back().title, QStringLiteral("BULKTIN_0001.TXT"));
    EXPECT_EQ(desktop.balloons.back().text,
              QStringLiteral("Warning: 1 of 2 rows not posted (no such return table, or the database refused)"));
}

// Escape while the results post cancels the whole run: the returns stay as
// they were, and the balloon says that nothing was posted.
TEST_F(ResponseViewerTest, EscapeWhilePostingLeavesTheReturnsAsTheyWere)
{
    const qint64 id = OpenWindowWithReturn(QStringLiteral("098765432"));
    const QString file = WriteFile(folder, QStringLiteral("BULKTIN_0001.TXT"),
                                   CrLfLines({"2;098765432;JOHN SMITH;" + Account(id) + ";3",
                                              "2;098765432;JOHN SMITH;" + Account(id) + ";1"}));
    ChooseFile(file);
    runner.Then(QStringLiteral("fmBulkTINReport"), [this](QDialog* d) {
        prompter.Answer(ui::Yes, QStringLiteral("Response codes will be posted to each recipient's account."));
        // Armed just before posting, so the Escape lands during the post and not earlier.
        EscapeInTheNextRun();
        Child<QPushButton>(d, "bPost")->click();
        // Posting is enabled again once the cancelled run returns.
        EXPECT_TRUE(Child<QPushButton>(d, "bPost")->isEnabled());
        return int(QDialog::Rejected);
    });
    ChooseFile(QString());
    EXPECT_TRUE(Run());
    EXPECT_TRUE(runner.AllRun());
    QCoreApplication::processEvents();
    // Unchanged: cancelling undoes every row, and no transaction is left open.
    EXPECT_EQ(Returns().FieldByName(QStringLiteral("BulkTinResult")).AsString(), QString());
    EXPECT_FALSE(QLDM->ABSCYearDataBase.InTransaction());
    ASSERT_FALSE(desktop.balloons.empty());
    EXPECT_EQ(desktop.balloons.back().text, QStringLiteral("Posting cancelled: no response codes were posted"));
}

// Escape while the lines are checked ends the command: no viewer opens.
TEST_F(ResponseViewerTest, EscapeWhileCheckingOpensNoViewer)
{
    OpenWindowWithReturn(QStringLiteral("098765432"));
    const QString file = WriteFile(folder, QStringLiteral("BULKTIN_0001.TXT"), CrLfLines({kWorkedLine, kWorkedLine}));
    // Armed before the run, so the Escape lands while the lines are checked and the command ends
    // by the silent abort.
    EscapeInTheNextRun();
    ChooseFile(file);
    EXPECT_FALSE(Run());
    EXPECT_EQ(runner.ran, std::vector<QString>{QStringLiteral("OpenDialog1")});
}

TEST_F(ResponseViewerTest, ReturnBeingEditedStopsTheCommandFirst)
{
    OpenWindowWithReturn(QStringLiteral("098765432"));
    // Leaves the return in edit, which the command checks before asking for a file.
    Returns().Edit();
    prompter.Answer(ui::Ok, QStringLiteral("Please post or cancel your changes to form 1099-MISC before continuing."));
    EXPECT_FALSE(Run());
    EXPECT_TRUE(runner.ran.empty()) << "no file is asked for";
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Response File Processing"));
    // Leaves the return as it was found.
    Returns().Cancel();
}

TEST_F(ResponseViewerTest, BadLineShowsItsErrorAndOpensNoViewer)
{
    const QString file = WriteFile(folder, QStringLiteral("BULKTIN_0002.TXT"),
                                   CrLfLines({kWorkedLine, "", kWorkedLine}));
    ChooseFile(file);
    // The refusal shown is the line's details followed by a period.
    prompter.Answer(ui::Ok, QStringLiteral("(BAD DELIMITER COUNT = 0) (RECORD 2)."));
    EXPECT_FALSE(Run());
    EXPECT_EQ(runner.ran, std::vector<QString>{QStringLiteral("OpenDialog1")});
}

// A picture of the refusal of a line with a control character inside, for
// the eye, when asked for.
TEST_F(ResponseViewerTest, ScreenshotOfAControlCharacterRefusal)
{
    if (testsupport::ScreenshotPrompter::Folder().isEmpty())
        GTEST_SKIP() << "QL_SCREENSHOT_DIR not set";
    const QString file = WriteFile(folder, QStringLiteral("BULKTIN_0003.TXT"),
                                   CrLfLines({"\x01" + QByteArray(kWorkedLine), "2;098765432;SMI\x07TH;0012345T00AACME01;0"}));
    ChooseFile(file);
    testsupport::ScreenshotPrompter shooting(QStringLiteral("(CONTROL CHARACTER) (RECORD 2)"),
                                             QStringLiteral("bulktin-control-character.png"), QMessageBox::Ok);
    EXPECT_FALSE(Run());
    EXPECT_TRUE(shooting.saved);
    EXPECT_EQ(runner.ran, std::vector<QString>{QStringLiteral("OpenDialog1")});
}

TEST_F(ResponseViewerTest, CancelWithNoEntryWindowBringsBackClientManagement)
{
    shell_test::FakeClientManagement clients;
    // Set only for this test and cleared at its end.
    Main::ClientManagement = &clients;
    ChooseFile(QString(), true);
    // Missing-TIN mode, cancelled at once with no entry window open; the client management window
    // must show again.
    EXPECT_TRUE(Run(true));
    EXPECT_TRUE(clients.window.isVisible());
    Main::ClientManagement = nullptr;
}

TEST_F(ResponseViewerTest, MissingTinFileOpensForLettersOnly)
{
    const QString file = WriteFile(folder, QStringLiteral("MISSING_TIN-ACME01.TXT"),
                                   CrLfLines({"3;000000000;JANE DOE;0000007T00AACME01;1"}));
    ChooseFile(file, true);
    runner.Then(QStringLiteral("fmBulkTINReport"), [this](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Missing TIN Response Processing"));
        // A missing-TIN file can be viewed and printed for W-9 letters, but not posted or
        // filtered.
        EXPECT_FALSE(Child<QPushButton>(d, "bPost")->isEnabled());
        EXPECT_FALSE(Child<QCheckBox>(d, "cbSuppressIRSMatches")->isEnabled());
        EXPECT_TRUE(Child<QPushButton>(d, "bPrintW9")->isEnabled());
        return int(QDialog::Rejected);
    });
    ChooseFile(QString(), true);
    EXPECT_TRUE(Run(true));
    EXPECT_TRUE(runner.AllRun());
}

TEST_F(ResponseViewerTest, ArchiveOpensWithTheYearsPasswordAndShowsItsOwnName)
{
    const QString archive = WriteZip(folder, QStringLiteral("BULKTIN_0003.ZIP"),
                                     {{"BULKTIN_0003.TXT", CrLfLines({kWorkedLine})}},
                                     QLDMod::CurrentYearPassword().toUtf8());
    ChooseFile(archive);
    runner.Then(QStringLiteral("fmBulkTINReport"), [this](QDialog* d) {
        EXPECT_EQ(Child<QLabel>(d, "lbFileSpec")->text(), QStringLiteral("BULKTIN_0003.ZIP"));
        // An archive's name is shown in bold; a text file's name is not.
        EXPECT_TRUE(Child<QLabel>(d, "lbFileSpec")->font().bold());
        // The export takes the archive's base name and sits beside it.
        EXPECT_EQ(static_cast<TfmBulkTINReport*>(d)->ExportFileName(), folder.filePath(QStringLiteral("BULKTIN_0003.CSV")));
        return int(QDialog::Rejected);
    });
    ChooseFile(QString());
    EXPECT_TRUE(Run());
    EXPECT_TRUE(runner.AllRun());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("BULKTIN_0003.TXT")))) << "nothing unpacked";
}

class ViewerWindowTest : public ResponseViewerTest {
protected:
    // Builds the viewer directly instead of through the command. The files here are plain text, so
    // the password is empty.
    void Load(const std::vector<QByteArray>& lines, const QString& name = QStringLiteral("BULKTIN_0009.TXT"))
    {
        const QString file = WriteFile(folder, name, CrLfLines(lines));
        viewer = std::make_unique<TfmBulkTINReport>(main.get());
        viewer->SetChosenFileName(file);
        viewer->LoadResponseFile(file, BulkTinResponse::OpenResponseFile(file, QString()).lines);
        viewer->SetMissingTINMode(false);
    }
    void TearDown() override
    {
        // The viewer goes first; destroying it drops its table.
        viewer.reset();
        ResponseViewerTest::TearDown();
    }
    QString CurrentTin() const { return viewer->Responses()->FieldByName(QStringLiteral("TIN")).AsString(); }

    std::unique_ptr<TfmBulkTINReport> viewer;
};

// Types 2, 1 and 3 with codes 0, 3 and 1; only the first is an IRS match.
const std::vector<QByteArray> kThreeLines = {
    "2;098765432;O BRIEN JOHN & SONS;0012345T00AACME01;0",
    "1;361234567;ACME SUPPLY;0000042T001ACME01;3",
    "3;000000000;NO TIN PERSON;0000007T00AACME01;1",
};

// Lines with control characters at their ends open in the viewer with every
// column in its place: client, form, recipient, type, TIN and result.
TEST_F(ViewerWindowTest, ControlCharactersAtTheEndsLeaveEveryColumnInPlace)
{
    // SOH before the first line, and tab and SUB after the second.
    Load({"\x01" "2;098765432;O BRIEN JOHN & SONS;0012345T00AACME01;0", "1;361234567;ACME SUPPLY;0000042T001ACME01;3\t\x1a"});
    ASSERT_EQ(viewer->Responses()->RecordCount(), 2);
    QAbstractItemModel* grid = viewer->BulkTinGrid->model();
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << grid->data(grid->index(r, c)).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    // The columns are client, form, recipient, TIN type, TIN and result. Client "ACME01" is what
    // follows the form in the account, and form "T001" shows as 1099-DIV.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("ACME01|1099-MISC|O BRIEN JOHN & SONS|SSN|098765432|0: Matches IRS records"),
                                 QStringLiteral("ACME01|1099-DIV|ACME SUPPLY|EIN|361234567|3: TIN does not match IRS records")}));
}

TEST_F(ViewerWindowTest, SuppressedMatchesHideRowsAndRefusePosting)
{
    Load(kThreeLines);
    QCheckBox* suppress = viewer->cbSuppressIRSMatches;
    // Hides the one code-0 row, leaving 2 of 3.
    suppress->click();
    EXPECT_EQ(viewer->RecordCountPane->Caption(), QStringLiteral("Records: 2"));
    prompter.Answer(ui::Ok, QStringLiteral("Cannot post while \"IRS matches are suppressed\"."));
    // Posting is refused with a message while matches are hidden.
    viewer->bPost->click();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(suppress->styleSheet().contains(QStringLiteral("red")));
    // Nothing reached the return table.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"T00AACME01\" WHERE \"BulkTinResult\" <> ''")), 0);

    suppress->click();
    EXPECT_EQ(viewer->RecordCountPane->Caption(), QStringLiteral("Records: 3"));
    EXPECT_TRUE(suppress->styleSheet().isEmpty());
}

TEST_F(ViewerWindowTest, TitlesToggleTheirOrderAndTheNaturalOrder)
{
    Load(kThreeLines);
    db::Table& table = *viewer->Responses();
    // The viewer opens in TIN order, so 000000000 is current.
    EXPECT_EQ(table.IndexName(), QStringLiteral("IX_TIN"));
    EXPECT_EQ(CurrentTin(), QStringLiteral("000000000"));
    QHeaderView* titles = viewer->BulkTinGrid->horizontalHeader();
    const QPalette palette = viewer->palette();
    struct Case {
        int column;
        const char* index;
    };
    // A first click on a title orders by that column, bolds the title and colours the
    // natural-order pane like a button. A second click returns to IX_PRIMARY, the file's own
    // order, and gives the pane the base colour.
    for (const Case& c : {Case{5, "IX_RESULTCODE"}, Case{0, "IX_CLIENTID"}, Case{2, "IX_RECIPIENT"}}) {
        emit titles->sectionClicked(c.column);
        EXPECT_EQ(table.IndexName(), QLatin1String(c.index));
        EXPECT_TRUE(viewer->BulkTinGrid->model()->headerData(c.column, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        EXPECT_EQ(viewer->NaturalOrderPane->FillColor(), palette.color(QPalette::Button));
        emit titles->sectionClicked(c.column);
        EXPECT_EQ(table.IndexName(), QStringLiteral("IX_PRIMARY"));
        EXPECT_EQ(viewer->NaturalOrderPane->FillColor(), palette.color(QPalette::Base));
    }
    emit titles->sectionClicked(1);  // Tax Form: no order of its own
    EXPECT_EQ(table.IndexName(), QStringLiteral("IX_PRIMARY"));

    table.First();
    // In natural order the pane shows the record number: 1 on the first row, 3 on the last.
    EXPECT_EQ(viewer->NaturalOrderPane->Caption(), QStringLiteral("1"));
    viewer->Navigator->BtnClick(ui::DBNavigator::nbLast);
    EXPECT_EQ(viewer->NaturalOrderPane->Caption(), QStringLiteral("3"));

    // The search box finds within the active order, in upper case.
    emit titles->sectionClicked(2);
    // Typing "ac" is upper-cased to "AC" and finds ACME SUPPLY in recipient order.
    QTest::keyClicks(viewer->edIncrementalSearch, QStringLiteral("ac"));
    EXPECT_EQ(viewer->edIncrementalSearch->text(), QStringLiteral("AC"));
    EXPECT_EQ(CurrentTin(), QStringLiteral("361234567"));
    // Clicking the same title again leaves that order and clears the search box.
    emit titles->sectionClicked(2);
    EXPECT_TRUE(viewer->edIncrementalSearch->text().isEmpty());
}

TEST_F(ViewerWindowTest, PropertiesDescribeTheCurrentRow)
{
    Load(kThreeLines);
    ASSERT_TRUE(viewer->Responses()->Locate(QStringLiteral("TIN"), QStringLiteral("361234567")));
    prompter.Answer(ui::Ok);
    viewer->muProperties->trigger();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Recipient Properties"));
    // Record ID is the line's place in the file. The EIN shows as "36-1234567", the key 42 comes
    // from "0000042", and the client from what follows "T001".
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Record ID: 2\r\nRecipient: ACME SUPPLY\r\nTIN: 36-1234567\r\n"
                                                     "Internal Key: 42\r\nClient: ACME01\r\nForm: 1099-DIV\r\n"
                                                     "Response = 3: TIN does not match IRS records"));
}

TEST_F(ViewerWindowTest, ExportWritesTheRowsBesideTheResponseFile)
{
    Load(kThreeLines);
    const QString csv = folder.filePath(QStringLiteral("BULKTIN_0009.CSV"));
    EXPECT_EQ(viewer->ExportFileName(), csv);
    // The tool tip wraps the path between "~" and "|".
    EXPECT_EQ(viewer->bExport->toolTip(), QStringLiteral("Export results to ~") + csv + QLatin1Char('|'));
    // The success message must carry the CSV path.
    prompter.Answer(ui::Ok, csv);
    viewer->bExport->click();
    EXPECT_EQ(prompter.shown.back().caption, QStringLiteral("Results successfully exported to:"));
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QFile expected(testsupport::SourcePath(QStringLiteral("tests/golden/online/BULKTIN_0009.CSV")));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    // Compared byte for byte with the golden copy.
    EXPECT_EQ(written.readAll(), expected.readAll());
}

TEST_F(ViewerWindowTest, CloseWhilePrintingAsksToAbortTheRun)
{
    Load(kThreeLines);
    viewer->show();
    // While printing, Close becomes Cancel and the post and print buttons are off.
    viewer->SetPrinting(true);
    EXPECT_EQ(viewer->bClose->text(), QStringLiteral("&Cancel"));
    for (QPushButton* b : {viewer->bPost, viewer->bPrint, viewer->bPrintW9})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    // The first answer is No: the interrupt is acknowledged and the run goes on.
    prompter.Answer(ui::No, QStringLiteral("Operator interrupt acknowledged!"));
    viewer->bClose->click();
    EXPECT_FALSE(viewer->AbortRequested());
    prompter.Answer(ui::Yes, QStringLiteral("Okay to abort?"));
    // Escape asks again. Yes only requests the abort, and the window stays until printing ends.
    QTest::keyClick(viewer.get(), Qt::Key_Escape);
    EXPECT_TRUE(viewer->AbortRequested());
    EXPECT_TRUE(viewer->isVisible()) << "the run ends itself, then the window may close";

    viewer->SetPrinting(false);
    EXPECT_EQ(viewer->bClose->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(viewer->bPost->isEnabled());
    viewer->bClose->click();
    EXPECT_FALSE(viewer->isVisible());
}

TEST_F(ViewerWindowTest, ArchiveNameShowsInBoldAndClosingDropsTheTable)
{
    const QString file = WriteFile(folder, QStringLiteral("BULKTIN_0010.TXT"), CrLfLines(kThreeLines));
    viewer = std::make_unique<TfmBulkTINReport>(main.get());
    // The chosen name is a .ZIP while the lines come from a text file; the label follows the
    // chosen name.
    viewer->SetChosenFileName(folder.filePath(QStringLiteral("BULKTIN_0010.ZIP")));
    viewer->LoadResponseFile(file, BulkTinResponse::OpenResponseFile(file, QString()).lines);
    EXPECT_EQ(viewer->lbFileSpec->text(), QStringLiteral("BULKTIN_0010.ZIP"));
    EXPECT_TRUE(viewer->lbFileSpec->font().bold());
    // The pane shows the name of the in-memory table that holds the rows.
    const QString table = viewer->FileNamePane->Caption();
    EXPECT_TRUE(db::Database::Memory().TableExists(table));
    // Destroying the viewer drops its table.
    viewer.reset();
    EXPECT_FALSE(db::Database::Memory().TableExists(table));
}

// A picture of the window for the eye, when asked for.
TEST_F(ViewerWindowTest, Screenshot)
{
    const QString shots = qEnvironmentVariable("QL_SCREENSHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "QL_SCREENSHOT_DIR not set";
    // Seven lines cover codes 0, 1, 3, 4, 5, 7 and 8, two clients, and forms such as "T001",
    // "T006" and "T9ZZ".
    Load({"2;098765432;O BRIEN JOHN & SONS;0012345T00AACME01;0", "1;361234567;ACME SUPPLY;0000042T001ACME01;3",
          "3;000000000;NO TIN PERSON;0000007T00AACME01;1", "2;123456789;JANE ROE;0000099T006ACME01;4",
          "2;222334444;RICHARD MILES;0000100T00AACME01;5", "1;987654321;WIDGET WORKS LLC;0000101T00ABETA;7",
          "2;555667777;PAT LEE;0000102T9ZZACME01;8"});
    viewer->show();
    viewer->activateWindow();
    // The row the picture shows as current.
    ASSERT_TRUE(viewer->Responses()->Locate(QStringLiteral("TIN"), QStringLiteral("123456789")));
    viewer->BulkTinGrid->setFocus();
    QCoreApplication::processEvents();
    const QString out = QDir(shots).filePath(QStringLiteral("bulktin-viewer.png"));
    EXPECT_TRUE(viewer->grab().save(out));
}

}  // namespace
}  // namespace online_test
