// The dot-matrix and PCL print runs of the core windows: the bytes of a page
// of forms, of a copy and of the 1096 against streams written by hand from
// the layouts, the alignment form, the page feed, marking the printed returns
// only once the job ended well, and the layout tables themselves.
#include "coreforms/CoreFormsFixture.h"
#include "common/RawRunSupport.h"
#include "common/TestSupport.h"
#include "forms/core/CoreRawLayouts.h"
#include "foundation/QLDMod.h"
#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"
#include "printing/OverlayScramble.h"
#include "printing/PrintGeometry.h"
#include "printing/RawLayouts.h"
#include "printing/VexaPrt.h"
#include "platform/db/Sql.h"
#include "shell/Main.h"
#include "foundation/MainSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace coreforms_test;

// What the Print Forms command leaves for a run, on the 1099-MISC window:
// the payer lines, a printer writing into a file and the path's dialog.
class RawRunTest : public CoreFormsTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first so dm exists; the ASSERT ends SetUp before any edit if the
        // client kClient cannot be located.
        CoreFormsTest::SetUp();
        db::Table& client = dm->Client;
        ASSERT_TRUE(client.Locate(QStringLiteral("Id"), kClient));
        client.Edit();
        const std::pair<const char*, const char*> fields[] = {
            {"Street1", "100 MAIN ST"},
            {"City", "SPRINGFIELD"},
            {"State", "IL"},
            {"Zip", "62701"},
            {"ZipExt", "1234"},
            {"TINType", "EIN"},
            {"TIN", "123456789"},
            {"ContactForQuestions", "JANE DOE"},
            {"TelephoneForQuestions", "2175550100"},
            {"EMail", "accounts.payable@acmewidgets.example"},
            {"Fax", "2175550199"},
        };
        // Each pair is written as a string through FieldByName within the one Edit, and Post
        // commits all of them together.
        for (const auto& [column, value] : fields)
            client.FieldByName(QLatin1String(column)).SetAsString(QLatin1String(value));
        client.Post();
        // The filer address is shared state that the forms print: the alignment test expects ACME
        // WIDGETS INC on a form line, and the Copy A test expects it in the PCL job.
        QLDMod::FilerAddress = {QStringLiteral("ACME WIDGETS INC"), QStringLiteral("100 MAIN ST"),
                                QStringLiteral("SPRINGFIELD IL 62701-1234"), QString(), QString()};
        // These globals hold for every test; the alignment test checks that the generic printer
        // has picked SuppressZero up.
        Main::SuppressZero = true;
        Main::AutoRelease = true;
        // Every test starts on the 1099-MISC window with returns prefix T00A, and a test may call
        // Use again to switch forms.
        Use(new TqlMISC, QStringLiteral("T00A"));
        // All runs write into job.prn inside the fixture's dir, which Output reads back after each
        // run.
        output = dir.filePath(QStringLiteral("job.prn"));
    }

    void Use(TEntryWindow* entryWindow, const QString& prefix)
    {
        // The unique_ptr takes the new window and destroys any previous one, so returns is fetched
        // again from the new window right after.
        window.reset(entryWindow);
        window->SetClientId(kClient);
        returns = &Returns(*window, prefix);
    }

    void TearDown() override
    {
        // Runs are closed first, then the window is destroyed, and only then does the base fixture
        // tear down.
        TearDownPrinters();
        window.reset();
        CoreFormsTest::TearDown();
    }

    // The transaction test also calls this between its two paths, so each path opens its own run.
    void TearDownPrinters() { testsupport::CloseRawRuns(); }

    // Two returns that print, one void and one printed already.
    void AddFourReturns()
    {
        // The first two returns are fresh and each test expects both to print; the void one never
        // prints, and the last is skipped because it is already marked, which is why PrintedNames
        // still lists ALREADY PRINTED after a cancelled run.
        AppendReturn(*returns, {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"},
                                {"Apartment", "4B"}, {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "A-100"},
                                {"Rents", "1500"}, {"Federal", "150"}, {"Nonemployee", "600"}, {"State1", "IL"},
                                {"State1IncomeTax", "10"}, {"State1Income", "1500"}, {"SecondTINNotice", "True"},
                                {"Summary", "True"}});
        AppendReturn(*returns, {{"TIN", "361234567"}, {"TINType", "EIN"}, {"Name1", "SMITH & SONS LLC"},
                                {"Name2", "ATTN PAYABLES"}, {"Street", "500 LAKE SHORE DR"}, {"Street2", "SUITE 200"},
                                {"City", "EVANSTON"}, {"Zip", "60201"}, {"ZipExt", "4321"}, {"CorrectedG", "True"},
                                {"Medical", "2500.50"}, {"Box15a", "100"}, {"DirectSalesIndicator", "True"},
                                {"Summary", "True"}});
        AppendReturn(*returns, {{"Name1", "VOIDED PAYEE"}, {"Rents", "99"}, {"Void", "True"}});
        AppendReturn(*returns, {{"Name1", "ALREADY PRINTED"}, {"Rents", "77"}, {"Printed", "True"}});
    }

    TDotMatrixDlg& DotMatrix()
    {
        return testsupport::OpenDotMatrixRun(window.get(), output, QStringLiteral("1099-MISC"),
                                             QStringLiteral("&Summary 1096"));
    }

    TLaserDlg& Laser() { return testsupport::OpenLaserRun(window.get(), output, QStringLiteral("1099-MISC")); }

    // The overlay of Copy B, where the dialog names it.
    void WriteOverlay(const QByteArray& plain) { testsupport::WriteOverlay(QStringLiteral("MISB.OVR"), plain); }

    QStringList PrintedNames()
    {
        QStringList names;
        // Walks the whole table and leaves the cursor at Eof; names come back in table order,
        // which the expected lists in the tests follow.
        for (returns->First(); !returns->Eof(); returns->Next())
            if (returns->FieldByName(QStringLiteral("Printed")).AsBoolean())
                names << returns->FieldByName(QStringLiteral("Name1")).AsString();
        return names;
    }

    // A test expects an empty QByteArray when a run writes nothing, as after a cancel or when
    // every return is already marked.
    QByteArray Output() { return testsupport::ReadFile(output); }

    // The operator's confirmed Cancel, once the run has moved on to the return
    // of that name: the returns before it have printed.
    // Cancel pressed as soon as the run lets the window's events in: the
    // run pumps them at its first return and then a few times a second.
    void CancelWhileRunning(bool& cancelled)
    {
        // The timer is parented to the window, so it is destroyed with it; cancelled refers to the
        // dialog's flag, which must outlive the window's timer.
        auto* timer = new QTimer(window.get());
        // A zero interval fires whenever the event loop runs, so the flag is set at the first
        // point the run lets events in.
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, [this, timer, &cancelled] {
            // Before the run starts ReportBusy is false and the timer just keeps polling; it sets
            // cancelled once, then stops.
            if (window->ReportBusy) {
                cancelled = true;
                timer->stop();
            }
        });
        timer->start();
    }

    std::unique_ptr<TEntryWindow> window;
    // Does not own the table: it points into the current window, and Use replaces it.
    db::Table* returns = nullptr;
    QString output;
};

TEST_F(RawRunTest, DotMatrixPageOfTwoFormsAsTheLayoutPlacesThem)
{
    AddFourReturns();
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintDotMatrixRun();

    // CompareWithGolden yields an empty string when the bytes match, so on a mismatch its text
    // appears in the failure.
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("printruns/dot-misc-page.txt")), QString());
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 2"));
    // Only returns that actually printed get marked: VOIDED PAYEE stays unmarked.
    EXPECT_EQ(PrintedNames(), QStringList({"JOHN Q PUBLIC", "SMITH & SONS LLC", "ALREADY PRINTED"}));
    EXPECT_FALSE(dlg.Busy);
    EXPECT_FALSE(window->ReportBusy);

    // Everything is marked: a second run finds nothing and feeds no page.
    window->PrintDotMatrixRun();
    // With every printable return now marked, the second run writes no bytes at all, not even a
    // blank page.
    EXPECT_EQ(Output(), QByteArray());
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 0"));
}

TEST_F(RawRunTest, DotMatrixFeedsOutAPageWithOneForm)
{
    AppendReturn(*returns, {{"Name1", "ONLY ONE"}});
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();
    // One form takes 33 lines, as the alignment test shows, so the single form is followed by
    // enough feed to reach the full 66-line page.
    EXPECT_EQ(Output().count("\r\n"), 66);
    EXPECT_EQ(PrintedNames(), QStringList());  // "&Mark as printed" was not checked
}

// New returns are marked for the 1096: all three that are not void count.
TEST_F(RawRunTest, DotMatrixTransmittalFromTheTotalsOfTheMarkedReturns)
{
    AddFourReturns();
    TDotMatrixDlg& dlg = DotMatrix();
    // Only the summary is checked, so the output is the 1096 alone, built from the totals of the
    // marked returns.
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("printruns/dot-1096-misc.txt")), QString());
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Transmittal 1096 is complete and is now printing"));
}

TEST_F(RawRunTest, DotMatrixAlignmentFillsAFormInMemoryOnly)
{
    AddFourReturns();
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chAlign->setChecked(true);
    // The alignment is filled from the layout's alignment lists rather than from a return: text
    // boxes get 32 X characters and amounts 0.00.
    window->PrintDotMatrixRun();

    const QByteArray form = Output();
    EXPECT_EQ(form.count("\r\n"), 33);
    EXPECT_TRUE(form.contains("      ACME WIDGETS INC                         0.00\r\n")) << form.toStdString();
    EXPECT_TRUE(form.contains("\r\n      " + QByteArray(32, 'X') + "\r\n"));
    EXPECT_TRUE(form.contains("XXXXXXXXXXXXXXX XX XXXXX-XXXX"));
    EXPECT_EQ(form.count("0.00"), 17);  // every amount box of the form
    EXPECT_FALSE(form.contains("JOHN"));
    // The count stays at 4: the alignment form is built in memory and nothing is appended to the
    // table.
    EXPECT_EQ(returns->RecordCount(), 4);
    EXPECT_TRUE(GenericPrinter->SuppressZero);
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("The alignment you requested is now printing!"));

    // The alignment 1096 prints its own totals.
    dlg.chForm->setChecked(false);
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    const QByteArray page = Output();
    EXPECT_EQ(page.count("\r\n"), 66);
    EXPECT_TRUE(page.contains("9999     9999999.99         9999999.99")) << page.toStdString();
}

TEST_F(RawRunTest, DotMatrixCancelAbortsTheJobAndMarksNothing)
{
    AddFourReturns();
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    // Handing the dialog's Cancelled flag to the timer lets it be set once the run reports busy;
    // the run then leaves by throwing EAbort.
    CancelWhileRunning(dlg.Cancelled);
    EXPECT_THROW(window->PrintDotMatrixRun(), rtl::EAbort);

    // Nothing new is marked and the file stays empty, and the busy flags and table controls are
    // restored even though the run ended with an exception.
    EXPECT_EQ(PrintedNames(), QStringList({"ALREADY PRINTED"}));
    EXPECT_EQ(Output(), QByteArray());
    EXPECT_FALSE(dlg.Busy);
    EXPECT_FALSE(window->ReportBusy);
    EXPECT_FALSE(returns->ControlsDisabled());
}

// The marks of a run go into the file in one transaction: another program
// never sees some of the run's returns marked and others not, so a run that
// dies part-way leaves none of them marked.
TEST_F(RawRunTest, ReturnsAreMarkedTogetherAsAnotherProgramSeesThem)
{
    // Each path is one printer's run with marking on, so the same transaction check covers
    // dot-matrix and PCL.
    struct Path {
        const char* name;
        std::function<void()> run;
    };
    const Path paths[] = {
        {"dot-matrix",
         [this] {
             TDotMatrixDlg& dlg = DotMatrix();
             dlg.chForm->setChecked(true);
             dlg.chMarkPrinted->setChecked(true);
             window->PrintDotMatrixRun();
         }},
        {"PCL",
         [this] {
             // As in LaserCopyOverItsOverlay, Copy B's overlay is written before the laser dialog
             // is opened.
             WriteOverlay("\x1b&f1y0XOVERLAY MISB\r\n\x1b&f1X");
             TLaserDlg& dlg = Laser();
             dlg.chB->setChecked(true);
             dlg.chMarkPrinted->setChecked(true);
             window->PrintLaserRun();
         }},
    };
    AddFourReturns();
    // A separate connection on Main::DatabaseFile plays the other program; its count shows what
    // has reached the file.
    db::Database other(Main::DatabaseFile);
    other.Open();
    const QString table = returns->TableName();
    const auto marked = [&] {
        db::Statement st =
            other.Prepare(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE Printed = 1").arg(table));
        st.Step();
        return db::ReadVariant(st.get(), 0).toLongLong();
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        // Every mark except ALREADY PRINTED is cleared through the other connection, and Refresh
        // lets returns see the reset, so each path starts with two returns to mark.
        other.ExecSQL(QStringLiteral("UPDATE \"%1\" SET Printed = 0 WHERE Name1 <> 'ALREADY PRINTED'").arg(table));
        returns->Refresh();
        std::vector<qint64> seen;
        const db::Table::Event before = returns->AfterPost;
        // Chains onto any earlier AfterPost handler and records the other connection's count after
        // each post; the earlier handler is put back after the run.
        returns->AfterPost = [&](db::Table& t) {
            if (before)
                before(t);
            seen.push_back(marked());
        };
        path.run();
        returns->AfterPost = before;
        // Two posts happen during the run and each still sees only the one old mark, while
        // afterwards all three are visible, so the run's marks reach the file together.
        EXPECT_EQ(seen, std::vector<qint64>(2, 1));
        EXPECT_EQ(marked(), 3);
        // Closes this path's runs so the next path opens its own dialog.
        TearDownPrinters();
    }
}

TEST_F(RawRunTest, LaserCopyOverItsOverlay)
{
    AddFourReturns();
    WriteOverlay("\x1b&f1y0XOVERLAY MISB\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.SetCopyARowOffset(2);  // an overlay ignores the offsets
    dlg.SetCopyAColOffset(3);
    dlg.chB->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintLaserRun();

    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("printruns/pcl-misc-copyb.pcl")), QString());
    // Two returns print on Copy B; the void and the already-printed returns are not counted.
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total returns printed for each designated form: 2"));
    EXPECT_EQ(PrintedNames(), QStringList({"JOHN Q PUBLIC", "SMITH & SONS LLC", "ALREADY PRINTED"}));
    EXPECT_FALSE(dlg.Busy);
}

TEST_F(RawRunTest, LaserPreprintedFederalCopyAMovesByTheOffsetsAndPrintsTheReturnsOwnLines)
{
    AppendReturn(*returns, {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"},
                            {"Apartment", "4B"}, {"City", "CHICAGO"}, {"Zip", "60601"}});
    TLaserDlg& dlg = Laser();
    // A row offset of 1 and a column offset of 0.5 move Copy A, and the expected job strings below
    // carry these moves in their row and position commands.
    dlg.SetCopyARowOffset(1);
    dlg.SetCopyAColOffset(0.5f);
    dlg.chA->setChecked(true);
    dlg.chIRSCopy->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);  // never on the federal Copy A
    window->PrintLaserRun();

    const QByteArray job = Output();
    // The page set-up of preprinted stock, then the cursor to the offsets.
    EXPECT_TRUE(job.startsWith("\x1b" "E\x1b&l1x2a0o0e66F\x1b&a0L\x1b&l8C\x1b&a1R\x1b*p15X")) << job.toStdString();
    EXPECT_TRUE(job.contains("\x1b&a16.6R\x1b*p105XJOHN Q PUBLIC"));
    EXPECT_TRUE(job.contains("\x1b&a19.6R\x1b*p105X12 ELM ST #4B"));
    EXPECT_TRUE(job.contains("\x1b&a23R\x1b*p105XCHICAGO IL 60601"));
    EXPECT_TRUE(job.contains("\x1b&a14.65R\x1b*p705X987-65-4321"));
    EXPECT_TRUE(job.contains("\x1b&a5.5R\x1b*p105XACME WIDGETS INC"));
    // The apartment follows the street after a '#', never with an APT prefix.
    EXPECT_FALSE(job.contains("APT 4B"));
}

TEST_F(RawRunTest, LaserCancelAbortsTheCopyAndMarksNothing)
{
    AddFourReturns();
    TLaserDlg& dlg = Laser();
    dlg.chA->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    CancelWhileRunning(dlg.Cancelled);
    EXPECT_THROW(window->PrintLaserRun(), rtl::EAbort);

    // As on the dot-matrix path, a cancelled Copy A marks no return and leaves the file empty.
    EXPECT_EQ(PrintedNames(), QStringList({"ALREADY PRINTED"}));
    EXPECT_EQ(Output(), QByteArray());
    EXPECT_FALSE(dlg.Busy);
    EXPECT_FALSE(window->ReportBusy);
}

TEST_F(RawRunTest, LaserTransmittalAloneMovedByTheSummaryOffsets)
{
    AddFourReturns();
    TLaserDlg& dlg = Laser();
    dlg.SetSummaryRowOffset(1);
    dlg.SetSummaryColOffset(0.5f);
    dlg.chSummary->setChecked(true);
    window->PrintLaserRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("printruns/pcl-1096-misc.pcl")), QString());
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Transmittal 1096 is complete and is now printing"));
    // A run of the summary alone marks no return, so ALREADY PRINTED is still the only one.
    EXPECT_EQ(PrintedNames(), QStringList({"ALREADY PRINTED"}));
}

TEST_F(RawRunTest, DotMatrixInterestFormOfAForeignRecipient)
{
    // Switches to the interest window with its own prefix; for this foreign return Street3 prints
    // in place of the city line, so City never appears.
    Use(new TqlINT, QStringLiteral("T006"));
    AppendReturn(*returns, {{"TIN", "987654321"}, {"Name1", "PIERRE LEBLANC"}, {"Foreign", "True"},
                            {"Street3", "TORONTO ON M5V 2T6 CANADA"}, {"City", "IGNORED"}, {"Account", "77"},
                            {"SecondTINNotice", "True"}, {"InterestIncome", "12.34"}, {"ForeignCountry", "CANADA"},
                            {"ForeignTax", "1.50"}});
    DotMatrix().chForm->setChecked(true);
    window->PrintDotMatrixRun();

    const QStringList lines = QString::fromLatin1(Output()).split(QLatin1Char('\n'));
    // Splitting at '\n' gives 67 pieces: the 66 CRLF-ended lines plus the empty text after the
    // last newline, and each line keeps its trailing \r.
    ASSERT_EQ(lines.size(), 67);
    // Indexes are 0-based: lines[6] is the seventh printed line, with the amount in an
    // 11-character field after 40 spaces.
    EXPECT_EQ(lines[6], QString(40, u' ') + "      12.34\r");
    EXPECT_EQ(lines[18], QString(40, u' ') + "       1.50         CANADA\r");
    EXPECT_EQ(lines[20], "      TORONTO ON M5V 2T6 CANADA\r");
    // Blank texts still move the head: the client's RTN, CUSIP and the state columns.
    EXPECT_EQ(lines[26], QStringLiteral("      77").leftJustified(35) + "XX" + QString(20, u' ') + "\r");
    EXPECT_FALSE(Output().contains("IGNORED"));
}

// Every column a layout names is a column of the form's returns table, and
// the dot-matrix items run down the form in order within its 33 lines.
TEST(CoreRawLayouts, NameTheFormsColumnsInPrintOrder)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        const entry::RawLayouts* layouts = form.desc().rawLayouts;
        ASSERT_NE(layouts, nullptr);
        const db::TableDef def = form.definition(QStringLiteral("T"));
        // The two payer state numbers are accepted alongside the returns table's own columns.
        QStringList columns = {"PayerState1Number", "PayerState2Number"};
        for (const auto& field : def.fields)
            columns << QString::fromUtf8(field.name.data(), qsizetype(field.name.size()));
        // ClientText items are exempt; for any other item, its field and its number, when
        // non-null, must both be accepted names.
        const auto known = [&](const rawlayout::Item& item) {
            using rawlayout::What;
            if (item.what == What::ClientText)
                return true;
            for (const char* name : {item.field, item.number})
                if (name && !columns.contains(QLatin1String(name)))
                    return false;
            return true;
        };
        int line = 1, column = 0;
        for (const rawlayout::DotItem& d : layouts->dotForm) {
            EXPECT_TRUE(known(d.item)) << d.line << "," << d.column;
            EXPECT_TRUE(d.line > line || (d.line == line && d.column > column)) << d.line << "," << d.column;
            line = d.line;
            column = d.column;
        }
        // Lines only grow, so the last item's line bounds every item by linesPerForm.
        EXPECT_LE(line, form.desc().printGeometry->linesPerForm);
        // PCL items are checked for known names, for a row below linesPerForm and for a non-zero
        // pages value, but their order is not checked.
        for (const rawlayout::PclItem& p : layouts->pclForm) {
            EXPECT_TRUE(known(p.item)) << p.row << "," << p.column;
            EXPECT_LT(p.row, form.desc().printGeometry->linesPerForm);
            EXPECT_NE(p.pages, 0u);
        }
        // Alignment names have no ClientText exemption: each must be an accepted column name.
        for (const auto* names : {&layouts->alignment.filled32, &layouts->alignment.marks})
            for (const char* name : *names)
                EXPECT_TRUE(columns.contains(QLatin1String(name))) << name;
    }
}

}  // namespace
