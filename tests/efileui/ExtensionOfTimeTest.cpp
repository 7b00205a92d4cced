// The extension-of-time window: the clients it lists, its counts and OK
// rules, the file an OK writes, and the control report it prints.
#include "datamodule/DataModuleFixture.h"
#include "efile/EfileFolders.h"
#include "efile/RExtOfTime.h"
#include "efile/uExtensionOfTime.h"
#include "common/TestSupport.h"
#include "framework/clients/LocCli.h"
#include "reports/RPreview.h"
#include "reports/RRegister.h"
#include "platform/report/Sinks.h"
#include "platform/spool/Printers.h"
#include "platform/ui/ModalRunner.h"
#include "controls/StatusPane.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

namespace extension_of_time_test {

using dm_test::AppendRow;

class ExtensionOfTimeTest : public dm_test::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        dm = std::make_unique<TQLDM>();
        // Replaces the main-message hook so each message lands in messages as "title|text". A call
        // with both parts empty is dropped. For example, title "Transmittal successfully written
        // to" with text /x/IRS8809 is stored as "Transmittal successfully written to|/x/IRS8809".
        QLDMod::ShowMainMessage = [this](const QString& title, const QString& text) {
            if (!title.isEmpty() || !text.isEmpty())
                messages << title + QLatin1Char('|') + text;
        };
        // The Edit/Post pair around the field sets stores TCC "21A4B" and Name1 on the
        // transmitter. Later tests expect those values in the window labels, at the start of each
        // file line and in the control report.
        dm->Transmitter.Edit();
        dm->Transmitter.FieldByName(QStringLiteral("TCC")).SetAsString(QStringLiteral("21A4B"));
        dm->Transmitter.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("Mid-State Payroll Inc"));
        dm->Transmitter.Post();
    }
    void TearDown() override
    {
        // The window is released before the data module it was built over, which is the reverse of
        // their creation order. Only then does the base fixture tear down.
        window.reset();
        dm.reset();
        DataModuleTest::TearDown();
    }

    // Five clients are appended out of Id order. The tests expect only ACME, BETA and GAMMA to be
    // listed. BETA is foreign with no TIN, DELTA is inactive, and EPSILON has neither a TIN nor
    // the Foreign flag.
    void AddClients()
    {
        db::Table& c = dm->Client;
        AppendRow(c, {{"Id", "GAMMA"}, {"Name1", "Gamma Widget Co"}, {"TIN", "310987654"}, {"Street1", "77 Elm St"},
                      {"City", "Columbus"}, {"State", "OH"}, {"Zip", "43004"}});
        AppendRow(c, {{"Id", "ACME"}, {"Name1", "Acme Tool & Die Co"}, {"TIN", "123456789"}, {"Street1", "100 Main St"},
                      {"City", "Springfield"}, {"State", "IL"}, {"Zip", "62701"}, {"ZipExt", "1234"}});
        AppendRow(c, {{"Id", "BETA"}, {"Name1", "Beta Exports Ltd"}, {"Foreign", true}});
        AppendRow(c, {{"Id", "DELTA"}, {"Name1", "Delta Closed"}, {"TIN", "111223333"}, {"InActive", true}});
        AppendRow(c, {{"Id", "EPSILON"}, {"Name1", "No TIN Yet"}});
    }

    // Any earlier window is replaced. The fixture owns the window, so TearDown frees it even when
    // a test fails early.
    TfmExtensionOfTime& Make()
    {
        window = std::make_unique<TfmExtensionOfTime>();
        window->show();
        return *window;
    }

    // Checks every top-level row whose column 0 equals id exactly. An id that is not listed checks
    // nothing and fails no assertion.
    static void Check(QTreeWidget* list, const QString& id)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == id)
                list->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }

    // Folder dialog on folder, then the report question answered.
    void ChooseFolder(ui::ScriptedModalRunner& runner, const QString& folder)
    {
        // Queues a handler for the next dialog named SelectFolderDialog. The handler checks its
        // title, points it at folder and accepts it. Nothing else is answered here.
        runner.Then(QStringLiteral("SelectFolderDialog"), [folder](QDialog* d) {
            auto* folders = static_cast<QFileDialog*>(d);
            EXPECT_EQ(folders->windowTitle(), QStringLiteral("Select a folder for transmittal IRS8809"));
            folders->setDirectory(folder);
            return int(QDialog::Accepted);
        });
    }

    QString NewFolder(const char* name)
    {
        // The folder sits under the fixture's dir. mkpath creates any missing parents and also
        // succeeds when the folder already exists.
        const QString folder = dir.filePath(QLatin1String(name));
        QDir().mkpath(folder);
        return folder;
    }

    std::unique_ptr<TQLDM> dm;
    std::unique_ptr<TfmExtensionOfTime> window;
    // Every non-empty main message shown during the test, in the order shown.
    QStringList messages;
};

// The texts of a recorded report, in the order they were drawn.
QStringList Texts(const QString& listing)
{
    // Keeps the quoted part of each listing line that starts with "text " and ends in |"…". For
    // example, the line text 10,20|"Page 1" yields Page 1.
    QStringList texts;
    static const QRegularExpression text(QStringLiteral("^text .*\\|\"(.*)\"$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = text.globalMatch(listing); it.hasNext();)
        texts << it.next().captured(1);
    return texts;
}

TEST_F(ExtensionOfTimeTest, ListsActiveClientsWithATINOrForeignInIdOrder)
{
    AddClients();
    TfmExtensionOfTime& w = Make();
    EXPECT_EQ(w.objectName(), QStringLiteral("fmExtensionOfTime"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Extension of Time to File"));
    // Three of the five clients are listed. They come out in Id order even though GAMMA was
    // appended first.
    ASSERT_EQ(w.LView->topLevelItemCount(), 3);
    // BETA's Taxpayer ID column is empty because it is foreign and has no TIN.
    const QStringList rows[] = {{"ACME", "Acme Tool & Die Co", "123456789"},
                                {"BETA", "Beta Exports Ltd", ""},
                                {"GAMMA", "Gamma Widget Co", "310987654"}};
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem* item = w.LView->topLevelItem(i);
        EXPECT_EQ((QStringList{item->text(0), item->text(1), item->text(2)}), rows[i]);
        EXPECT_EQ(item->checkState(0), Qt::Unchecked);
    }
    EXPECT_EQ(w.lbTCC->text(), QStringLiteral("21A4B"));
    EXPECT_EQ(w.lbTransmitterName->text(), QStringLiteral("Mid-State Payroll Inc"));
    EXPECT_EQ(w.pnClientsSelected->Caption(), QStringLiteral("Total clients selected = 0"));
    EXPECT_EQ(w.pnRecordCount->Caption(), QStringLiteral("Extension file record count = 0"));
    for (QCheckBox* type : w.chTypes)
        EXPECT_FALSE(type->isChecked());
    // OK stays off because no form type starts checked. Select All is on because there are clients
    // to select.
    EXPECT_FALSE(w.bOkay->isEnabled());
    EXPECT_TRUE(w.bSelectAll->isEnabled());
}

// The record count is checked clients times checked types. For example, 2 clients and 2 types give
// 4, and 3 clients and all 7 types give 21. Either factor at zero gives 0 records, and then OK is
// disabled.
TEST_F(ExtensionOfTimeTest, CountsAndTheOKRule)
{
    AddClients();
    TfmExtensionOfTime& w = Make();
    struct Case {
        QStringList clients;
        // Each value indexes w.chTypes.
        std::vector<int> types;  // 0-based
        int records;
    };
    const Case cases[] = {
        {{}, {}, 0},
        {{"ACME"}, {}, 0},
        {{}, {1}, 0},
        {{"ACME"}, {1}, 1},
        {{"ACME", "GAMMA"}, {1, 2}, 4},
        {{"ACME", "BETA", "GAMMA"}, {0, 1, 2, 3, 4, 5, 6}, 21},
    };
    for (const Case& c : cases) {
        // Clients and types are both cleared first, so each case starts from nothing and no
        // earlier case leaks into it.
        w.bDeselectAll->click();
        for (QCheckBox* type : w.chTypes)
            type->setChecked(false);
        for (const QString& id : c.clients)
            Check(w.LView, id);
        for (const int t : c.types)
            w.chTypes[std::size_t(t)]->setChecked(true);
        // The case's client list is streamed into the failure message, so a failure shows which
        // case broke.
        EXPECT_EQ(w.RecordCount, c.records) << c.clients.join(',').toStdString();
        EXPECT_EQ(w.bOkay->isEnabled(), c.records > 0);
        EXPECT_EQ(w.pnClientsSelected->Caption(), "Total clients selected = " + QString::number(c.clients.size()));
        EXPECT_EQ(w.pnRecordCount->Caption(), "Extension file record count = " + QString::number(c.records));
    }

    // With only type 0 checked, Select All gives 3 clients × 1 type = 3 records.
    for (QCheckBox* type : w.chTypes)
        type->setChecked(false);
    w.chTypes[0]->setChecked(true);
    w.bSelectAll->click();
    EXPECT_EQ(w.CheckedClients(), 3);
    // The list's SelectNone1 and SelectAll1 actions have the same effect on counts and on OK as
    // the buttons.
    w.LView->findChild<QAction*>(QStringLiteral("SelectNone1"))->trigger();
    EXPECT_EQ(w.CheckedClients(), 0);
    EXPECT_FALSE(w.bOkay->isEnabled());
    w.LView->findChild<QAction*>(QStringLiteral("SelectAll1"))->trigger();
    EXPECT_EQ(w.RecordCount, 3);
    EXPECT_TRUE(w.bOkay->isEnabled());
}

TEST_F(ExtensionOfTimeTest, WithoutClientsTheSelectButtonsAreOff)
{
    // No clients are added, so the list is empty and neither select button can act.
    TfmExtensionOfTime& w = Make();
    EXPECT_EQ(w.LView->topLevelItemCount(), 0);
    EXPECT_FALSE(w.bSelectAll->isEnabled());
    EXPECT_FALSE(w.bDeselectAll->isEnabled());
    EXPECT_FALSE(w.bOkay->isEnabled());
}

// Typed text is upper-cased, and the current row becomes the first Id that starts with it. "acx"
// matches no Id, so the current row stays on ACME, which "a" and "ac" found.
TEST_F(ExtensionOfTimeTest, ClientIdSearchSelectsTheFirstMatch)
{
    AddClients();
    TfmExtensionOfTime& w = Make();
    const struct {
        const char* typed;
        const char* current;
    } cases[] = {{"g", "GAMMA"}, {"b", "BETA"}, {"a", "ACME"}, {"acx", "ACME"}};
    for (const auto& c : cases) {
        w.edClientID->clear();
        QTest::keyClicks(w.edClientID, QLatin1String(c.typed));
        EXPECT_EQ(w.edClientID->text(), QString::fromLatin1(c.typed).toUpper());
        ASSERT_NE(w.LView->currentItem(), nullptr);
        EXPECT_EQ(w.LView->currentItem()->text(0), QLatin1String(c.current)) << c.typed;
    }
}

TEST_F(ExtensionOfTimeTest, OKWritesALinePerClientAndTypeAndTellsWhere)
{
    AddClients();
    // A non-default index is set before the window opens, so the test can show that OK puts it
    // back afterwards.
    dm->Client.SetIndexName(QStringLiteral("IX_NAME"));
    TfmExtensionOfTime& w = Make();
    Check(w.LView, QStringLiteral("GAMMA"));
    Check(w.LView, QStringLiteral("BETA"));
    w.chTypes[1]->setChecked(true);
    w.chTypes[6]->setChecked(true);
    // In the expected lines, the mark at column 185 is the type index plus one: type 1 gives "2"
    // and type 6 gives "7". The middle mark is X only for BETA, the foreign client. The third mark
    // is X on every line while recipient copies is checked.
    w.chRecipientCopies->setChecked(true);

    // Cancelled in the folder dialog: nothing asked, nothing written.
    ui::ScriptedModalRunner runner;
    // When the folder dialog is rejected, no question is asked and no file is written.
    runner.Then(QStringLiteral("SelectFolderDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    w.bOkay->click();
    EXPECT_TRUE(prompter.shown.empty());

    const QString folder = NewFolder("filing");
    ChooseFolder(runner, folder);
    // Answering No to the report question writes the file but prints no report.
    prompter.Answer(ui::No, QStringLiteral("Do you want an IRS8809 Control Report?"));
    w.bOkay->click();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(prompter.shown.back().caption, QStringLiteral("Extension of Time to File"));

    // The file is always named IRS8809 inside the chosen folder.
    const QString file = QDir(folder).filePath(QStringLiteral("IRS8809"));
    EXPECT_EQ(w.ExtensionFileName, file);
    // Each of the four records ends in CRLF, so splitting on CRLF gives five parts, and the last
    // one is empty.
    const QStringList lines = QString::fromLatin1(testsupport::ReadFile(file)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5) << "four lines and the end";
    EXPECT_EQ(lines.mid(0, 4), w.Lines);
    // Clients in list order, then types in their order.
    const QString prefixes[] = {"21A4B         BETA EXPORTS", "21A4B         BETA EXPORTS", "21A4B310987654GAMMA WIDGET",
                                "21A4B310987654GAMMA WIDGET"};
    const char* marks[] = {"2XX", "7XX", "2 X", "7 X"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(lines[i].startsWith(prefixes[i])) << lines[i].toStdString();
        EXPECT_EQ(lines[i].mid(185, 3), QLatin1String(marks[i]));
        // Every record is 198 characters long, not counting the CRLF.
        EXPECT_EQ(lines[i].size(), 198);
    }
    EXPECT_EQ(messages, QStringList{"Transmittal successfully written to|" + file});
    // The chosen folder is remembered under kIrsTax for the next run.
    EXPECT_EQ(EfileFolders::Read(EfileFolders::kIrsTax, QString()), folder);
    EXPECT_EQ(dm->Client.IndexName(), QStringLiteral("IX_NAME"));
    // After a successful OK the window stays open, so another file can be made.
    EXPECT_TRUE(w.isVisible()) << "the window stays for another file";
}

// This test writes to a folder of its own, separate from the other tests.
TEST_F(ExtensionOfTimeTest, AFailedWriteShowsTheErrorAndPrintsNoReport)
{
    AddClients();
    TfmExtensionOfTime& w = Make();
    w.bSelectAll->click();
    // Select All gives 3 clients × 1 type = 3 records. At 198 characters plus CRLF each, that is
    // 600 bytes, which is over the 450-byte limit set below, so the write fails.
    w.chTypes[1]->setChecked(true);
    ui::ScriptedModalRunner runner;
    ChooseFolder(runner, NewFolder("full"));
    prompter.Answer(ui::Yes, QStringLiteral("Do you want an IRS8809 Control Report?"));
    // The second queued answer, Ok to a prompt keyed IRS8809, stands for the error box the failed
    // write shows.
    prompter.Answer(ui::Ok, QStringLiteral("IRS8809"));
    {
        // The size limit lasts only for this block, so later file work in the test is unaffected.
        testsupport::FileSizeLimit full(450);
        w.bOkay->click();
    }
    EXPECT_TRUE(runner.AllRun()) << "no print dialog";
    EXPECT_TRUE(prompter.AllAnswered());
    // Even after the failure, the client index is back to CLIENT. No success message is posted,
    // and no print dialog runs even though Yes was given for the report.
    EXPECT_EQ(dm->Client.IndexName(), QStringLiteral("CLIENT"));
    EXPECT_TRUE(messages.isEmpty());
}

// OK runs twice. The first run prints and the second is cancelled in the print dialog, so exactly
// one page and one message are expected.
TEST_F(ExtensionOfTimeTest, ControlReportListsTheClientsAndTheRequest)
{
    AddClients();
    TfmExtensionOfTime& w = Make();
    Check(w.LView, QStringLiteral("ACME"));
    Check(w.LView, QStringLiteral("GAMMA"));
    w.chTypes[1]->setChecked(true);
    w.chTypes[2]->setChecked(true);
    w.chRecipientCopies->setChecked(true);

    report::RecordingSink printed;
    // The recording sink takes the printed pages instead of a printer. It is removed again before
    // any assertions.
    RPreview::InstallPrintSink(&printed);
    const QString folder = NewFolder("report");
    ui::ScriptedModalRunner runner;
    ChooseFolder(runner, folder);
    runner.Then(QStringLiteral("TTopMostPrintDialog"), [](QDialog*) { return int(QDialog::Accepted); });
    prompter.Answer(ui::Yes, QStringLiteral("Do you want an IRS8809 Control Report?"));
    w.bOkay->click();
    // Cancelled in the print dialog: the file is written, nothing prints.
    ChooseFolder(runner, folder);
    runner.Then(QStringLiteral("TTopMostPrintDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    prompter.Answer(ui::Yes, QStringLiteral("Do you want an IRS8809 Control Report?"));
    w.bOkay->click();
    RPreview::InstallPrintSink(nullptr);
    EXPECT_TRUE(runner.AllRun());

    const QString file = QDir(folder).filePath(QStringLiteral("IRS8809"));
    ASSERT_EQ(printed.Pages(), 1);
    QStringList texts = Texts(printed.Listing());
    ASSERT_FALSE(texts.isEmpty());
    // The first text is the run's date and time. It changes on every run, so it is dropped before
    // comparing.
    texts.removeFirst();  // the date and time of the run
    // "File Record Count: 4" is 2 clients × 2 types. Types 1 and 2 give the two lines under
    // DOCUMENTS REQUESTED.
    const QStringList expected = {
        "Page 1",
        "Extension of Time to File Control Report",
        "( " + file + " )",
        "Submit the above transmittal to the IRS FIRE System",
        "Client ID", "Client (Filer) Name", "Taxpayer ID",
        "ACME", "Acme Tool & Die Co", "123456789",
        "GAMMA", "Gamma Widget Co", "310987654",
        "Transmitter Control Code (TCC): 21A4B",
        "Mid-State Payroll Inc",
        "Total Filers: 2",
        "File Record Count: 4",
        "NOTE: Extension request is to furnish statements to recipients",
        "DOCUMENTS REQUESTED:",
        " - 1097/1098/1099/W-2G/3921/3922",
        " - 5498",
        "FOR TRANSMITTER'S USE",
        "Date Submitted:",
        "IRS File Name:",
    };
    EXPECT_EQ(texts, expected);
    // Only the run that actually printed posts a message.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Control Report is printing on|")));
    // Everything the run held is given back.
    EXPECT_EQ(rptExtOfTime, nullptr);
    EXPECT_FALSE(dm->WorkTable.Active());
    EXPECT_EQ(db::Database::Memory().TableNames().filter(QRegularExpression(QStringLiteral("^\\d{8}E$"))),
              QStringList());
}

// A report printer taken away since the settings named it is asked about
// before the print dialog: answered No, the file stays written and nothing prints.
TEST_F(ExtensionOfTimeTest, AReportPrinterGoneIsAskedAboutBeforeThePrintDialog)
{
    // Only one printer, Office, exists, and it is the default.
    spool::FixedPrinters printers;
    printers.printers = {{QStringLiteral("Office")}};
    printers.defaultName = QStringLiteral("Office");
    spool::ScopedPrinters scopedPrinters(&printers);
    // The scope guard puts both settings back when the test ends, even if an assertion fails along
    // the way.
    const auto keptPrinters = Main::ReportPrinters;
    const QString keptType = Main::ConfigLGD;
    const auto restore = qScopeGuard([&] {
        Main::ReportPrinters = keptPrinters;
        Main::ConfigLGD = keptType;
    });
    Main::ConfigLGD = QStringLiteral("G");
    // The report printer setting names Laser, which is not among the available printers.
    Main::ReportPrinters[2] = QStringLiteral("Laser");  // GDIReport

    AddClients();
    TfmExtensionOfTime& w = Make();
    Check(w.LView, QStringLiteral("ACME"));
    w.chTypes[1]->setChecked(true);
    report::RecordingSink printed;
    RPreview::InstallPrintSink(&printed);
    const QString folder = NewFolder("gone");
    ui::ScriptedModalRunner runner;
    ChooseFolder(runner, folder);
    prompter.Answer(ui::Yes, QStringLiteral("Do you want an IRS8809 Control Report?"));
    // Declining the offer to print on Office stops the print. The file is still written, and no
    // pages reach the sink.
    prompter.Answer(ui::No, QStringLiteral("The printer \"Laser\" is not available.\r\n\r\nPrint on \"Office\" instead"));
    w.bOkay->click();
    RPreview::InstallPrintSink(nullptr);

    EXPECT_TRUE(runner.AllRun());
    // No unexpected dialog appeared, so the print dialog never opened.
    EXPECT_TRUE(runner.unexpected.empty()) << "no print dialog";
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(printed.Pages(), 0);
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("IRS8809"))));
}

TEST_F(ExtensionOfTimeTest, ReportWithoutFileNameOrRecipientNote)
{
    // The report is built directly over the data module, with no window involved.
    TrptExtOfTime report(*dm);
    const auto text = [&report](report::Band& band, const char* name) {
        return RRegister::LabelNamed(band, QLatin1String(name)).text();
    };
    // Until SetFileName is called, the header shows only IRS8809. The recipient note stays empty
    // until SetRecipientCopies(true).
    EXPECT_EQ(text(report.Report.PageHeader(), "lbFileName"), QStringLiteral("( IRS8809 )"));
    EXPECT_EQ(text(report.Report.Summary(), "lbRecipientCopies"), QString());
    report.SetFileName(QStringLiteral("/srv/filing/IRS8809"));
    report.SetRecipientCopies(true);
    EXPECT_EQ(text(report.Report.PageHeader(), "lbFileName"), QStringLiteral("( /srv/filing/IRS8809 )"));
    EXPECT_EQ(text(report.Report.Summary(), "lbRecipientCopies"),
              QStringLiteral("NOTE: Extension request is to furnish statements to recipients"));
}

TEST_F(ExtensionOfTimeTest, FolderIsTheKeptOneWhenItExistsElseTheIRSFolder)
{
    // The IRS folder is removed and the kept folder is set to a path that does not exist. The
    // window must then fall back to Main::IrsFolder and create it.
    QDir(Main::IrsFolder).removeRecursively();
    EfileFolders::Write(EfileFolders::kIrsTax, dir.filePath(QStringLiteral("gone")));
    EXPECT_EQ(TfmExtensionOfTime().Folder, Main::IrsFolder);
    EXPECT_TRUE(QFileInfo(Main::IrsFolder).isDir()) << "made when missing";
    // Once the kept folder exists, the window uses it instead of the IRS folder.
    const QString kept = NewFolder("kept");
    EfileFolders::Write(EfileFolders::kIrsTax, kept);
    EXPECT_EQ(TfmExtensionOfTime().Folder, kept);
}

// Client management's window: Cancel ends its run, and the run's end, not
// the window itself, frees it.
TEST_F(ExtensionOfTimeTest, ClientManagementsWindowIsFreedByItsRunAlone)
{
    // This hook must be set before client management can open the window.
    ASSERT_TRUE(LocCli::ExtensionOfTimeWindow);
    QPointer<QDialog> made = LocCli::ExtensionOfTimeWindow(nullptr);
    ASSERT_TRUE(made);
    // The global fmExtensionOfTime points at the window that was just made.
    EXPECT_EQ(fmExtensionOfTime, made.data());
    ui::ScriptedModalRunner runner;
    const auto cancel = [](QDialog* d) {
        d->findChild<QPushButton*>(QStringLiteral("bCancel"))->click();
        return d->result();
    };
    // One Cancel handler is queued for each of the two modal runs below.
    runner.Then(QStringLiteral("fmExtensionOfTime"), cancel).Then(QStringLiteral("fmExtensionOfTime"), cancel);
    EXPECT_EQ(ui::RunModal(made), QDialog::Rejected);
    // Deferred deletes are flushed so that a Cancel which deleted the window would show up as a
    // null QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(made) << "freed by its Cancel";
    EXPECT_FALSE(made->isVisible());
    // RunModalAndFree frees the window when its run ends. That leaves the QPointer null and clears
    // the global.
    EXPECT_EQ(ui::RunModalAndFree(made), QDialog::Rejected);
    EXPECT_TRUE(made.isNull());
    EXPECT_EQ(fmExtensionOfTime, nullptr);
}

}  // namespace extension_of_time_test
