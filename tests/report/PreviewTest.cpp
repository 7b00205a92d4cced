// The preview window on a report of three pages: it fills while the report is
// generated, pages with every button and key, refuses a bad page number with a
// beep, zooms within bounds, shows the printer the system routines describe,
// changes it, prints through the engine and asks before abandoning a run.
#include "reports/RPreview.h"
#include "platform/spool/Printers.h"
#include "platform/sys/Services.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "report/ReportFixture.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QDialog>
#include <gtest/gtest.h>

namespace previewtest {

using namespace reporttest;

// Enough payments for three pages of the grouped listing.
std::vector<Payment> PaymentRows(int count)
{
    // Static so the byte arrays behind the constData() pointers handed to the rows stay alive
    // after the function returns. Each call clears and refills them, with names running from
    // "Payee 100" upward.
    static std::vector<QByteArray> names;
    names.clear();
    for (int i = 0; i < count; ++i)
        names.push_back(QByteArray("Payee ") + QByteArray::number(100 + i));
    std::vector<Payment> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({i < count / 2 ? "NY" : "TX", i % 2 ? "Albany" : "Austin", names[size_t(i)].constData(), "25"});
    return rows;
}

// These row counts give BuildGroupedReport three, nine and ten pages. Nine and ten are used
// together because their page counts have one and two digits, which the go-to edit's length
// follows.
constexpr int kThreePages = 30;
constexpr int kNinePages = 130;
constexpr int kTenPages = 140;

// Delivers posted DeferredDelete events, so widgets removed with deleteLater really go. Any
// QPointer to them then reads null.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class TrptPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Laser 4 has no server, so its server pane reads LOCAL. Office has a server and a
        // comment, and the setup test expects its pane texts once it is chosen.
        printers.printers = {
            {"Laser 4", "", "", "", "Room 2", "HP LaserJet 4", "usb://HP/LaserJet%204"},
            {"Office", "print01", "office", "Second floor", "", "Generic PCL", "ipp://print01/printers/office"},
        };
        printers.defaultName = QStringLiteral("Laser 4");
        // The report must be built before Open, because ShowPreview starts generating it at once.
        BuildGroupedReport(*report, payments.Table());
    }

    void TearDown() override
    {
        // Tests that close the window themselves leave the QPointer null, so only a window still
        // open is deleted here.
        if (preview)
            delete preview.data();
        FlushDeletes();
        // Every prompt must have been scripted, and every scripted answer must have been used by
        // the test.
        EXPECT_TRUE(prompter.unexpected.empty());
        EXPECT_TRUE(prompter.AllAnswered());
    }

    TrptPreview* Open()
    {
        // The run is already finished when this returns, except where a handler cancels it. The
        // window is made active so that key clicks land on its focus widget.
        preview = RPreview::ShowPreview(report);
        if (preview)
            QApplication::setActiveWindow(preview);
        return preview;
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Keys go to the focused widget when it belongs to the preview, and otherwise to the page
        // view, so the preview's own shortcuts see them.
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != preview)
            target = preview->QRPreview;
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }

    // The page shown in the view, counted from 1.
    int Page() const { return preview->QRPreview->PageNumber(); }

    // Members are built in declaration order, so each Fixed object exists before the Scoped guard
    // that installs it. They are destroyed in reverse order, so each guard comes off before its
    // object goes.
    sys::FixedServices services;
    sys::ScopedServices scopedServices{&services};
    spool::FixedPrinters printers;
    spool::ScopedPrinters scopedPrinters{&printers};
    ui::ScriptedPrompter prompter;
    Payments payments{PaymentRows(kThreePages)};
    // Shared with the preview window, which keeps the report while it shows it. The single-page
    // test replaces it before calling Open.
    std::shared_ptr<report::Report> report = std::make_shared<report::Report>();
    QPointer<TrptPreview> preview;
};

TEST_F(TrptPreviewTest, OpensFinishedOnAllThreePagesAtFullSize)
{
    Open();
    ASSERT_TRUE(preview);
    EXPECT_EQ(rptPreview, preview.data());
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(preview->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Preview - Payments by Place"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window is placed 10 pixels in from the screen's sides, 35 pixels down from the top and
    // 35 pixels up from the bottom.
    EXPECT_EQ(preview->geometry(), QRect(10, 35, screen.width() - 20, screen.height() - 70));

    EXPECT_TRUE(preview->Finished());
    ASSERT_EQ(preview->Pages().Pages().size(), 3u);
    EXPECT_EQ(preview->ReportPrinter().PageCount(), 3);
    EXPECT_EQ(Page(), 1);
    // The first page came while the count was below three: actual size.
    EXPECT_EQ(preview->QRPreview->Zoom(), 100);
    EXPECT_TRUE(preview->pnPageCount->isVisible());
    EXPECT_EQ(preview->pnPageCount->text(), QStringLiteral("Page 1 of 3"));
    // The progress bar is back at zero once generation has finished.
    EXPECT_EQ(preview->pnProgress->value(), 0);
    for (QWidget* w : {static_cast<QWidget*>(preview->sbPrint), static_cast<QWidget*>(preview->sbSetup),
                       static_cast<QWidget*>(preview->sbGoTo), static_cast<QWidget*>(preview->edGoTo)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // The caption after the run; while generating, the same button reads "&Cancel".
    EXPECT_EQ(preview->sbClose->text(), QStringLiteral("E&xit"));
    // Every hint ends with a bar: it has no long part for the main window's message pane.
    const std::vector<std::pair<QWidget*, QString>> hints = {
        {preview->sbFirst, QStringLiteral("First page|")},
        {preview->sbPrior, QStringLiteral("Prior page|")},
        {preview->sbNext, QStringLiteral("Next page|")},
        {preview->sbLast, QStringLiteral("Last page|")},
        {preview->sbGoTo, QStringLiteral("Go to a specific page|")},
        {preview->sbZoomOneToOne, QStringLiteral("Actual size|")},
        {preview->sbZoomToFit, QStringLiteral("Fit page width|")},
        {preview->sbPrint, QStringLiteral("Print this report|")},
        {preview->sbSetup, QStringLiteral("Printer setup|")},
        {preview->sbClose, QStringLiteral("Exit this preview|")},
        {preview->pnPrinterName, QStringLiteral("Name of printer to be used|")},
        {preview->pnPrinterPort, QStringLiteral("Port to which this printer is connected|")},
        {preview->pnPrinterServer, QStringLiteral("Server that controls the selected printer|")},
        {preview->pnPrinterLocation, QStringLiteral("WinNT - Printer location~Win32 - Printer comment|")},
    };
    for (const auto& [control, hint] : hints)
        EXPECT_EQ(control->toolTip(), hint) << control->objectName().toStdString();
    // On page 1 only the forward buttons can be used.
    EXPECT_FALSE(preview->sbFirst->isEnabled());
    EXPECT_FALSE(preview->sbPrior->isEnabled());
    EXPECT_TRUE(preview->sbNext->isEnabled());
    EXPECT_TRUE(preview->sbLast->isEnabled());

    // Exit closes at once and the window goes with its global.
    preview->sbClose->click();
    // Closing deletes the window later, so the deferred delete must be flushed before the pointer
    // and the global can read null.
    FlushDeletes();
    EXPECT_FALSE(preview);
    EXPECT_EQ(rptPreview, nullptr);
}

TEST_F(TrptPreviewTest, ASinglePageReportIsShownAtFullSize)
{
    Payments one{PaymentRows(1)};
    // A new report on a one-row table, set before Open, so the preview shows a single page and
    // every paging button is disabled.
    report = std::make_shared<report::Report>();
    BuildGroupedReport(*report, one.Table());
    Open();
    EXPECT_EQ(preview->ReportPrinter().PageCount(), 1);
    EXPECT_EQ(preview->QRPreview->Zoom(), 100);
    EXPECT_EQ(preview->pnPageCount->text(), QStringLiteral("Page 1 of 1"));
    for (QToolButton* b : {preview->sbFirst, preview->sbPrior, preview->sbNext, preview->sbLast})
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(TrptPreviewTest, PagesWithEveryButtonAndKey)
{
    Open();
    struct Step {
        const char* what;
        std::function<void()> act;
        int page;
    };
    // Each step starts from the page the previous one left, so the order matters. Shift alone
    // leaves Page Down a plain step, and Ctrl+Shift makes both keys single steps rather than jumps
    // to the last or first page.
    const std::vector<Step> steps = {
        {"Next", [&] { preview->sbNext->click(); }, 2},
        {"Last", [&] { preview->sbLast->click(); }, 3},
        {"Prior", [&] { preview->sbPrior->click(); }, 2},
        {"First", [&] { preview->sbFirst->click(); }, 1},
        {"Page Down", [&] { Key(Qt::Key_PageDown); }, 2},
        {"Page Up", [&] { Key(Qt::Key_PageUp); }, 1},
        {"Ctrl+Page Down", [&] { Key(Qt::Key_PageDown, Qt::ControlModifier); }, 3},
        {"Ctrl+Page Up", [&] { Key(Qt::Key_PageUp, Qt::ControlModifier); }, 1},
        {"Shift+Page Down is Next", [&] { Key(Qt::Key_PageDown, Qt::ShiftModifier); }, 2},
        {"Ctrl+Shift+Page Down is Next", [&] { Key(Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier); }, 3},
        {"Ctrl+Shift+Page Up is Prior", [&] { Key(Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier); }, 2},
        {"Home", [&] { Key(Qt::Key_Home); }, 1},
        {"End", [&] { Key(Qt::Key_End); }, 3},
        {"Page Down on the last page stays", [&] { Key(Qt::Key_PageDown); }, 3},
    };
    // After each step, the page, the "Page n of 3" caption and all four paging buttons must agree.
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(Page(), s.page) << s.what;
        EXPECT_EQ(preview->pnPageCount->text(), QStringLiteral("Page %1 of 3").arg(s.page)) << s.what;
        EXPECT_EQ(preview->sbFirst->isEnabled(), s.page > 1) << s.what;
        EXPECT_EQ(preview->sbPrior->isEnabled(), s.page > 1) << s.what;
        EXPECT_EQ(preview->sbNext->isEnabled(), s.page < 3) << s.what;
        EXPECT_EQ(preview->sbLast->isEnabled(), s.page < 3) << s.what;
    }
}

TEST_F(TrptPreviewTest, GoToTakesAPageNumberAndBeepsAtAnythingElse)
{
    Open();
    QLineEdit* ed = preview->edGoTo;
    preview->sbGoTo->click();
    // The edit takes as many characters as the page count has digits; three pages allow one.
    EXPECT_EQ(ed->maxLength(), 1) << "three pages: one digit";
    EXPECT_TRUE(ed->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), ed);

    // A single valid digit moves to that page at once, with no Enter needed.
    QTest::keyClicks(ed, QStringLiteral("3"));
    EXPECT_EQ(Page(), 3);
    EXPECT_EQ(preview->pnPageCount->text(), QStringLiteral("Page 3 of 3"));
    EXPECT_TRUE(prompter.beeps.empty());

    // Enter is swallowed and leaves the edit ready for the next number.
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_TRUE(ed->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), ed);
    EXPECT_EQ(Page(), 3);

    // Escape empties the edit and keeps the page.
    QTest::keyClick(ed, Qt::Key_Escape);
    EXPECT_TRUE(ed->text().isEmpty());
    EXPECT_EQ(Page(), 3);
    EXPECT_TRUE(preview->isVisible()) << "Escape does not close the window";

    struct Bad {
        const char* text;
    };
    // Setting the text is enough to trigger the check. 0 and 4 are outside pages 1 to 3, while x
    // and -1 are not page numbers. Each one beeps once, empties the edit and keeps page 3.
    for (const Bad& bad : {Bad{"0"}, Bad{"4"}, Bad{"x"}, Bad{"-1"}}) {
        const size_t beeps = prompter.beeps.size();
        ed->setText(QString::fromLatin1(bad.text));
        EXPECT_EQ(prompter.beeps.size(), beeps + 1) << bad.text;
        EXPECT_TRUE(ed->text().isEmpty()) << bad.text;
        EXPECT_EQ(Page(), 3) << bad.text;
    }
    EXPECT_TRUE(prompter.shown.empty()) << "a bad number gets a beep, never a message";

    QTest::keyClicks(ed, QStringLiteral("2"));
    EXPECT_EQ(Page(), 2);
}

TEST_F(TrptPreviewTest, GoToAcceptsAsManyDigitsAsThePageCountHas)
{
    for (int rowCount : {kNinePages, kTenPages}) {
        Payments rows{PaymentRows(rowCount)};
        auto r = std::make_shared<report::Report>();
        BuildGroupedReport(*r, rows.Table());
        // A window of its own rather than the fixture's, deleted before the next row count is
        // tried. Ten pages allow two digits.
        QPointer<TrptPreview> w = RPreview::ShowPreview(r);
        const int count = w->ReportPrinter().PageCount();
        EXPECT_EQ(count, rowCount == kNinePages ? 9 : 10);
        w->sbGoTo->click();
        EXPECT_EQ(w->edGoTo->maxLength(), QString::number(count).size()) << count;
        delete w.data();
    }
}

TEST_F(TrptPreviewTest, ZoomStaysWithinItsBounds)
{
    Open();
    TQRPreview* q = preview->QRPreview;
    preview->sbZoomToFit->click();
    EXPECT_FALSE(preview->sbZoomToFit->isEnabled());
    EXPECT_TRUE(preview->sbZoomOneToOne->isEnabled());
    // The page width in device pixels is 8.5 inches times the logical DPI. Fit-width zoom leaves
    // 16 pixels of the viewport free. For example, at 96 DPI the page is 816 pixels, so a viewport
    // 832 pixels wide gives (832 - 16) × 100 / 816 = 100.
    const double pageWidth = 8.5 * q->logicalDpiX();
    EXPECT_NEAR(q->Zoom(), (q->viewport()->width() - 16) * 100.0 / pageWidth, 1.0);

    preview->sbZoomOneToOne->click();
    EXPECT_EQ(q->Zoom(), 100);
    EXPECT_FALSE(preview->sbZoomOneToOne->isEnabled());
    EXPECT_TRUE(preview->sbZoomToFit->isEnabled());

    // Plus steps by 10 from actual size.
    Key(Qt::Key_Plus);
    EXPECT_EQ(q->Zoom(), 110);
    EXPECT_TRUE(preview->sbZoomOneToOne->isEnabled());
    // Twenty more presses from 110 would pass 200, but the zoom stops at 200.
    for (int i = 0; i < 20; ++i)
        Key(Qt::Key_Plus);
    EXPECT_EQ(q->Zoom(), 200) << "the key stops at 200 %";

    // From 200, forty presses step down by 10 to reach 10. The press that would bring it to 0 is
    // refused.
    for (int i = 0; i < 40; ++i)
        Key(Qt::Key_Minus);
    EXPECT_GT(q->Zoom(), 0) << "never zero or negative";
    EXPECT_EQ(q->Zoom(), 10) << "the last step below 2 % is ignored";

    // The mouse zooms as the keys do and frees both zoom buttons.
    preview->sbZoomOneToOne->click();
    QTest::mouseClick(q->viewport(), Qt::LeftButton);
    EXPECT_EQ(q->Zoom(), 110);
    QTest::mouseClick(q->viewport(), Qt::RightButton);
    QTest::mouseClick(q->viewport(), Qt::RightButton);
    EXPECT_EQ(q->Zoom(), 90);
    EXPECT_TRUE(preview->sbZoomOneToOne->isEnabled());
    EXPECT_TRUE(preview->sbZoomToFit->isEnabled());
}

TEST_F(TrptPreviewTest, ArrowKeysScrollThePageAndNeverMoveTheFocus)
{
    Open();
    // At 200 % the page is larger than the viewport, so both scroll bars have a range to move in.
    preview->QRPreview->SetZoom(200);
    preview->QRPreview->setFocus();
    QScrollBar* down = preview->QRPreview->verticalScrollBar();
    QScrollBar* across = preview->QRPreview->horizontalScrollBar();
    ASSERT_GT(down->maximum(), 0);
    ASSERT_GT(across->maximum(), 0);
    // Each arrow moves its scroll bar by one single step; the page stays 1 and the focus stays on
    // the view.
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(down->value(), 2 * down->singleStep());
    Key(Qt::Key_Up);
    EXPECT_EQ(down->value(), down->singleStep());
    Key(Qt::Key_Right);
    EXPECT_EQ(across->value(), across->singleStep());
    Key(Qt::Key_Left);
    EXPECT_EQ(across->value(), 0);
    EXPECT_EQ(QApplication::focusWidget(), preview->QRPreview);
    EXPECT_EQ(Page(), 1);
}

TEST_F(TrptPreviewTest, PanesShowThePrinterTheSystemDescribesAndSetupChangesIt)
{
    Open();
    EXPECT_EQ(preview->pnPrinterName->text(), QStringLiteral("Laser 4"));
    EXPECT_EQ(preview->pnPrinterServer->text(), QStringLiteral("LOCAL"));
    EXPECT_EQ(preview->pnPrinterPort->text(), QStringLiteral("usb://HP/LaserJet%204"));
    EXPECT_EQ(preview->pnPrinterLocation->text(), QStringLiteral("Room 2"));
    // The name pane is sized to its text plus 6 pixels.
    EXPECT_EQ(preview->pnPrinterName->width(),
              preview->pnPrinterName->fontMetrics().horizontalAdvance(QStringLiteral("Laser 4")) + 6);

    const QSize normal = preview->size();
    // The runner takes the place of the modal loop for the dialog with this object name. Its
    // callback checks and changes the dialog, then returns the result the dialog would give.
    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("PrinterSetupDialog"), [&](QDialog* d) {
        // While the dialog is open, the preview shrinks to half its size and comes back
        // afterwards.
        EXPECT_EQ(preview->size(), normal / 2) << "the window makes room for the dialog";
        auto* combo = d->findChild<QComboBox*>(QStringLiteral("cbPrinter"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("Laser 4"));
        // Index 1 is the Office printer.
        combo->setCurrentIndex(1);
        return int(QDialog::Accepted);
    });
    preview->sbSetup->click();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(preview->size(), normal);
    EXPECT_EQ(spool::SelectedPrinterName(), QStringLiteral("Office"));
    // The choice reaches both the spool selection and the window's own printer index.
    EXPECT_EQ(preview->PrinterIndex(), 1);
    EXPECT_EQ(preview->pnPrinterName->text(), QStringLiteral("Office"));
    EXPECT_EQ(preview->pnPrinterServer->text(), QStringLiteral("print01"));
    EXPECT_EQ(preview->pnPrinterPort->text(), QStringLiteral("ipp://print01/printers/office"));
    EXPECT_EQ(preview->pnPrinterLocation->text(), QStringLiteral("Second floor")) << "the comment without a location";

    // Cancelling the dialog keeps the printer chosen before.
    runner.Then(QStringLiteral("PrinterSetupDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    preview->sbSetup->click();
    EXPECT_EQ(spool::SelectedPrinterName(), QStringLiteral("Office"));
    EXPECT_EQ(preview->pnPrinterName->text(), QStringLiteral("Office"));
}

TEST_F(TrptPreviewTest, PrintsTheReportAgainThroughTheEngine)
{
    Open();
    report::RecordingSink expected;
    // A fresh engine run of the same report gives the listing that the print must match.
    report::Generator(*report).Run(expected);

    report::RecordingSink printed;
    // Printing goes to this sink instead of a printer until it is taken off again below.
    RPreview::InstallPrintSink(&printed);
    bool disabledWhilePrinting = false;
    // Set after Open, so this hook fires only on the print run and records whether Exit was
    // disabled during it.
    report->startPage = [&] { disabledWhilePrinting = !preview->sbClose->isEnabled(); };
    // Printing from the last page checks that printing does not move the view or rebuild the pages
    // shown.
    preview->sbLast->click();
    preview->sbPrint->click();
    RPreview::InstallPrintSink(nullptr);

    EXPECT_TRUE(disabledWhilePrinting);
    EXPECT_EQ(printed.Pages(), 3);
    EXPECT_EQ(printed.Listing(), expected.Listing());
    EXPECT_TRUE(preview->sbClose->isEnabled());
    EXPECT_TRUE(preview->sbPrint->isEnabled());
    EXPECT_FALSE(preview->sbNext->isEnabled()) << "still on the last page";
    EXPECT_EQ(preview->Pages().Pages().size(), 3u) << "the pages shown stay as they were";
}

TEST_F(TrptPreviewTest, PagesAndZoomsWhileTheRestIsGenerated)
{
    bool seen = false;
    int rowsOnPageThree = 0;
    // Runs inside Open while pages are still being made, so it sees the window partway through
    // generation.
    report->Detail().beforePrint = [&](report::Band&, bool&) {
        // Two pages are in the window and the progress after the second one
        // has come: the rest is still to be made.
        if (seen || !rptPreview || rptPreview->Pages().Pages().size() != 2 || ++rowsOnPageThree < 2)
            return;
        seen = true;
        TrptPreview* w = rptPreview;
        EXPECT_FALSE(w->Finished());
        EXPECT_FALSE(w->pnPageCount->isVisible()) << "the count shows once the report is complete";
        EXPECT_EQ(w->pnPageCount->text(), QStringLiteral("Page 1 of 2"));
        EXPECT_TRUE(w->sbNext->isEnabled()) << "the progress keeps the buttons current";
        EXPECT_FALSE(w->sbPrint->isEnabled());
        EXPECT_FALSE(w->sbSetup->isEnabled());
        EXPECT_FALSE(w->sbGoTo->isEnabled());
        EXPECT_FALSE(w->edGoTo->isEnabled());
        EXPECT_TRUE(w->sbPrint->toolTip().isEmpty()) << "hints hidden while generating";
        EXPECT_EQ(w->sbClose->toolTip(), QStringLiteral("Cancel processing and exit...|"));
        // Paging and zoom already work before generation is done.
        w->sbNext->click();
        EXPECT_EQ(w->QRPreview->PageNumber(), 2);
        w->sbZoomToFit->click();
        EXPECT_FALSE(w->sbZoomToFit->isEnabled());
    };
    Open();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(preview->Finished());
    EXPECT_EQ(Page(), 2) << "the page chosen while generating stays";
    EXPECT_TRUE(preview->sbNext->isEnabled());
}

TEST_F(TrptPreviewTest, DoubleClickOnTheButtonPanelMaximisesAndRestores)
{
    Open();
    const QRect normal = preview->geometry();
    // A double click on the button panel toggles maximised, and the second one restores the
    // earlier geometry exactly.
    QTest::mouseDClick(preview->pnSpeedPanel, Qt::LeftButton);
    EXPECT_TRUE(preview->isMaximized());
    QTest::mouseDClick(preview->pnSpeedPanel, Qt::LeftButton);
    EXPECT_FALSE(preview->isMaximized());
    EXPECT_EQ(preview->geometry(), normal);
}

TEST_F(TrptPreviewTest, ClosingWhileGeneratingAsksAndNoGoesOn)
{
    bool printDisabled = false;
    bool asked = false;
    // Fires during Open's generation. A page count of 1 means the second page is starting; the
    // hook then records the button states and asks to close.
    report->startPage = [&] {
        // Pages come while the window shows; ask to close on the second.
        if (asked || !rptPreview || rptPreview->ReportPrinter().PageCount() != 1)
            return;
        asked = true;
        printDisabled = !rptPreview->sbPrint->isEnabled() && !rptPreview->sbSetup->isEnabled() &&
                        !rptPreview->sbGoTo->isEnabled();
        EXPECT_EQ(rptPreview->sbClose->text(), QStringLiteral("&Cancel"));
        rptPreview->close();
    };
    // The scripted answer to the abort prompt is No, so the run goes on to its end.
    prompter.Answer(ui::No, QStringLiteral("has not finished!"));
    Open();
    ASSERT_TRUE(preview);
    EXPECT_TRUE(printDisabled);
    ASSERT_EQ(prompter.shown.size(), 1u);
    // The prompt puts the window title first, then the notice, and the question after a blank
    // line, with the lines separated by CR LF.
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Preview - Payments by Place\r\nhas not finished!\r\n\r\n"
                                                     "Do you want to abort?"));
    // Declining keeps the window open with all three pages made.
    EXPECT_TRUE(preview->Finished());
    EXPECT_EQ(preview->Pages().Pages().size(), 3u);
    EXPECT_TRUE(preview->isVisible());
}

TEST_F(TrptPreviewTest, ClosingWhileGeneratingAndYesCancelsTheRun)
{
    report->startPage = [&] {
        if (rptPreview && rptPreview->ReportPrinter().PageCount() == 1)
            rptPreview->close();
    };
    // Yes stops the run, and the window is deleted once it has stopped.
    prompter.Answer(ui::Yes, QStringLiteral("Do you want to abort?"));
    Open();
    EXPECT_TRUE(prompter.AllAnswered());
    // The deferred delete must be flushed before the pointer and the global read null.
    FlushDeletes();
    EXPECT_FALSE(preview) << "the window goes once the run has stopped";
    EXPECT_EQ(rptPreview, nullptr);
}

}  // namespace previewtest
