/*
 * Shows a report in a preview window while its pages are generated, and prints it. TQRPreview
 * draws one page of a shared page list on a grey desk at a chosen zoom. TrptPreview owns the
 * report's generator, feeds its pages and progress into that view and the status bar, and enables
 * navigation, printing and set-up once generation ends. Generation runs inside Generate and keeps
 * the window live by processing events from its callbacks, so the window can be closed mid-run;
 * closed_ and generating_ then hold off its deletion until Run returns. The RPreview functions
 * start a preview, check the chosen printer and send a report to the printer, the PDF driver or an
 * installed sink.
 */
#include "reports/RPreview.h"

#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/spool/Printers.h"
#include "platform/ui/AppTitle.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QGuiApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

// The window last opened by ShowPreview; its destructor clears this when it is that window.
TrptPreview* rptPreview = nullptr;

namespace {

// When set through InstallPrintSink, PrintReport sends every page here instead of to a printer.
report::PageSink* installedPrintSink = nullptr;

// SetZoom ignores any percentage outside 2 to 2000, so ZoomOut from 10 asks for 0 and the zoom
// stays at 10.
constexpr int kMinZoom = 2;
constexpr int kMaxZoom = 2000;
// Grey around the page, as the page lies on the desk.
const QColor kDesk(128, 128, 128);
// Pixels of desk on each side of the page; counted in the scroll ranges and in ZoomToFit.
constexpr int kPageGap = 8;

QToolButton* SpeedButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::NoFocus);
    // The hint is kept apart from the tooltip so ShowHint can remove the tooltip and later restore
    // it.
    b->setProperty("hint", hint);
    b->setToolTip(hint);
    return b;
}

void ShowHint(QToolButton* b, bool show) { b->setToolTip(show ? b->property("hint").toString() : QString()); }

QLabel* Pane(QWidget* parent, const char* name, const QString& hint)
{
    auto* p = new QLabel(parent);
    p->setObjectName(QLatin1String(name));
    p->setToolTip(hint);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    return p;
}

void SizeToText(QLabel* pane, const QString& text)
{
    pane->setText(text);
    // The pane is as wide as its text plus 6 pixels, so it grows and shrinks with each new text.
    pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(text) + 6);
}

// Lets repaints, clicks and closing be handled while the generator runs inside Generate.
void ProcessMessages() { QCoreApplication::processEvents(); }

// A slot through the guard, whatever its signal carries.
auto Slot(std::function<void()> handler)
{
    // The lambda takes no parameters, so Qt drops whatever the signal sends; each handler runs
    // through ui::Guard.
    return [handler = std::move(handler)] { ui::Guard(handler); };
}

// Stands in for the system's printer set-up dialog: the printers of the print
// system, the chosen one at the report's printer index.
class TPrinterSetupDialog : public QDialog {
public:
    TPrinterSetupDialog(QWidget* parent, int index) : QDialog(parent)
    {
        setObjectName(QStringLiteral("PrinterSetupDialog"));
        setWindowTitle(QStringLiteral("Print Setup"));
        cbPrinter = new QComboBox(this);
        cbPrinter->setObjectName(QStringLiteral("cbPrinter"));
        // The combo lists the print system's printers, so the index given here and the one read
        // back both count in that list.
        cbPrinter->addItems(spool::CurrentPrinters().Names());
        cbPrinter->setCurrentIndex(index);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* form = new QFormLayout(this);
        form->addRow(QStringLiteral("&Name:"), cbPrinter);
        form->addRow(buttons);
    }
    QComboBox* cbPrinter;
};

}  // namespace

// --- the page area ---------------------------------------------------------------

TQRPreview::TQRPreview(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("QRPreview"));
    setFocusPolicy(Qt::StrongFocus);
}

void TQRPreview::SetPages(const std::vector<report::Page>* pages)
{
    // Only the pointer is kept: the vector must outlive this view, and pages added to it later
    // show up after PageAvailable.
    pages_ = pages;
    UpdateScrollBars();
    viewport()->update();
}

void TQRPreview::PageAvailable()
{
    UpdateScrollBars();
    viewport()->update();
}

void TQRPreview::SetPageNumber(int page)
{
    const int count = pages_ ? int(pages_->size()) : 0;
    // Clamps to the pages there are: asking for page 7 of 5 shows page 5, and with no pages the
    // number is 1 while Current returns null.
    page_ = std::max(1, std::min(page, count));
    UpdateScrollBars();
    viewport()->update();
}

void TQRPreview::SetZoom(int percent)
{
    if (percent < kMinZoom || percent > kMaxZoom)
        return;
    zoom_ = percent;
    UpdateScrollBars();
    viewport()->update();
}

void TQRPreview::ZoomToFit()
{
    const double width = PaperInches().width() * Dpi();
    if (width > 0)
        SetZoom(int(std::floor((viewport()->width() - 2 * kPageGap) * 100.0 / width)));
}

const report::Page* TQRPreview::Current() const
{
    // Page numbers count from 1, and a missing list or a number past its end yields null.
    if (!pages_ || page_ < 1 || page_ > int(pages_->size()))
        return nullptr;
    return &(*pages_)[size_t(page_ - 1)];
}

QSizeF TQRPreview::PaperInches() const
{
    if (const report::Page* p = Current())
        return p->paper;
    // Until a page exists, the scroll ranges and the fit zoom use a Letter sheet.
    return QPageSize(QPageSize::Letter).size(QPageSize::Inch);
}

double TQRPreview::Dpi() const { return logicalDpiX(); }

void TQRPreview::UpdateScrollBars()
{
    const QSizeF paper = PaperInches() * (Dpi() * zoom_ / 100.0);
    const QSize view = viewport()->size();
    // Each range is the page's pixels plus both gaps, less the viewport, and never below 0; a page
    // that fits does not scroll at all.
    horizontalScrollBar()->setRange(0, std::max(0, int(paper.width()) + 2 * kPageGap - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, int(paper.height()) + 2 * kPageGap - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void TQRPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), kDesk);
    const report::Page* page = Current();
    if (!page)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double dpi = Dpi() * zoom_ / 100.0;
    const QSizeF paper = page->paper * dpi;
    // A page narrower than the window stays in its middle.
    const double left = std::max<double>(kPageGap, (viewport()->width() - paper.width()) / 2);
    painter.translate(left - horizontalScrollBar()->value(), kPageGap - verticalScrollBar()->value());
    painter.fillRect(QRectF(QPointF(0, 0), paper), Qt::white);
    report::DrawPage(painter, *page, dpi);
}

void TQRPreview::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    UpdateScrollBars();
}

void TQRPreview::mousePressEvent(QMouseEvent* e)
{
    // Passes the button on without calling the base handler; the window decides what a click does.
    if (onMouseDown)
        onMouseDown(e->button());
}

// --- the window ------------------------------------------------------------------

TrptPreview::TrptPreview(QWidget* owner, std::shared_ptr<report::Report> report)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      report_(std::move(report)),
      printer_(std::make_unique<report::Generator>(*report_))
{
    setObjectName(QStringLiteral("rptPreview"));
    setWindowTitle(QStringLiteral("Preview"));

    pnSpeedPanel = new QFrame(this);
    pnSpeedPanel->setObjectName(QStringLiteral("pnSpeedPanel"));
    sbFirst = SpeedButton(pnSpeedPanel, "sbFirst", QStringLiteral("&First"), QStringLiteral("First page|"));
    sbPrior = SpeedButton(pnSpeedPanel, "sbPrior", QStringLiteral("&Prior"), QStringLiteral("Prior page|"));
    sbNext = SpeedButton(pnSpeedPanel, "sbNext", QStringLiteral("&Next"), QStringLiteral("Next page|"));
    sbLast = SpeedButton(pnSpeedPanel, "sbLast", QStringLiteral("&Last"), QStringLiteral("Last page|"));
    sbGoTo = SpeedButton(pnSpeedPanel, "sbGoTo", QStringLiteral("&Go To"), QStringLiteral("Go to a specific page|"));
    pnSelectPage = new QFrame(pnSpeedPanel);
    pnSelectPage->setObjectName(QStringLiteral("pnSelectPage"));
    auto* pageLabel = new QLabel(QStringLiteral("Page #"), pnSelectPage);
    edGoTo = new QLineEdit(pnSelectPage);
    edGoTo->setObjectName(QStringLiteral("edGoTo"));
    edGoTo->setFocusPolicy(Qt::ClickFocus);
    edGoTo->setFixedWidth(edGoTo->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 8);
    auto* selectLayout = new QHBoxLayout(pnSelectPage);
    selectLayout->setContentsMargins(4, 0, 4, 0);
    selectLayout->addWidget(pageLabel);
    selectLayout->addWidget(edGoTo);
    sbZoomOneToOne =
        SpeedButton(pnSpeedPanel, "sbZoomOneToOne", QStringLiteral("&1-1"), QStringLiteral("Actual size|"));
    sbZoomToFit = SpeedButton(pnSpeedPanel, "sbZoomToFit", QStringLiteral("Fi&t"), QStringLiteral("Fit page width|"));
    sbPrint = SpeedButton(pnSpeedPanel, "sbPrint", QStringLiteral("P&rint"), QStringLiteral("Print this report|"));
    sbSetup = SpeedButton(pnSpeedPanel, "sbSetup", QStringLiteral("&Setup"), QStringLiteral("Printer setup|"));
    sbClose = SpeedButton(pnSpeedPanel, "sbClose", QStringLiteral("&Cancel"),
                          QStringLiteral("Cancel processing and exit...|"));
    sbClose->setCursor(Qt::BusyCursor);
    auto* speed = new QHBoxLayout(pnSpeedPanel);
    speed->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w : {static_cast<QWidget*>(sbFirst), static_cast<QWidget*>(sbPrior), static_cast<QWidget*>(sbNext),
                       static_cast<QWidget*>(sbLast), static_cast<QWidget*>(sbGoTo), pnSelectPage,
                       static_cast<QWidget*>(sbZoomOneToOne), static_cast<QWidget*>(sbZoomToFit),
                       static_cast<QWidget*>(sbPrint), static_cast<QWidget*>(sbSetup)})
        speed->addWidget(w);
    speed->addStretch(1);
    speed->addWidget(sbClose);

    QRPreview = new TQRPreview(this);
    // The view reads the window's own page list, the one Generate fills.
    QRPreview->SetPages(&pages_.Pages());

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    pnPageCount = Pane(StatusBar, "pnPageCount", QString());
    pnProgress = new QProgressBar(StatusBar);
    pnProgress->setObjectName(QStringLiteral("pnProgress"));
    pnProgress->setTextVisible(false);
    pnProgress->setRange(0, 100);
    pnProgress->setValue(0);
    pnProgress->setFixedWidth(120);
    pnPrinterName = Pane(StatusBar, "pnPrinterName", QStringLiteral("Name of printer to be used|"));
    pnPrinterPort = Pane(StatusBar, "pnPrinterPort", QStringLiteral("Port to which this printer is connected|"));
    pnPrinterServer = Pane(StatusBar, "pnPrinterServer", QStringLiteral("Server that controls the selected printer|"));
    pnPrinterLocation =
        Pane(StatusBar, "pnPrinterLocation", QStringLiteral("WinNT - Printer location~Win32 - Printer comment|"));
    StatusBar->addWidget(pnPageCount);
    StatusBar->addWidget(pnProgress);
    StatusBar->addWidget(pnPrinterName);
    StatusBar->addWidget(pnPrinterPort);
    StatusBar->addWidget(pnPrinterServer);
    StatusBar->addWidget(pnPrinterLocation, 1);
    pnPageCount->hide();

    auto* layout = new QVBoxLayout(this);
    // The window may be smaller than its buttons: it halves itself while the
    // printer set-up dialog shows.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnSpeedPanel);
    layout->addWidget(QRPreview, 1);
    layout->addWidget(StatusBar);

    // Navigation, printing and set-up wait for GenerationFinished; fit and the Cancel button work
    // from the start.
    for (QToolButton* b : {sbFirst, sbPrior, sbNext, sbLast, sbGoTo, sbZoomOneToOne, sbPrint, sbSetup})
        b->setEnabled(false);
    edGoTo->setEnabled(false);
    // Hints of the waiting buttons are hidden until those buttons are enabled.
    for (QToolButton* b : {sbGoTo, sbPrint, sbSetup})
        ShowHint(b, false);
    // The index the set-up dialog starts from, which sbSetupClick hands to the print system.
    printerIndex_ = spool::SelectedPrinterIndex();

    connect(sbFirst, &QToolButton::clicked, this, Slot([this] { sbFirstClick(); }));
    connect(sbPrior, &QToolButton::clicked, this, Slot([this] { sbPriorClick(); }));
    connect(sbNext, &QToolButton::clicked, this, Slot([this] { sbNextClick(); }));
    connect(sbLast, &QToolButton::clicked, this, Slot([this] { sbLastClick(); }));
    connect(sbGoTo, &QToolButton::clicked, this, Slot([this] { sbGoToClick(); }));
    connect(edGoTo, &QLineEdit::textChanged, this, Slot([this] { edGoToChange(); }));
    connect(edGoTo, &QLineEdit::editingFinished, this, Slot([this] { edGoToChange(); }));
    connect(sbZoomOneToOne, &QToolButton::clicked, this, Slot([this] { sbZoomOneToOneClick(); }));
    connect(sbZoomToFit, &QToolButton::clicked, this, Slot([this] { sbZoomToFitClick(); }));
    connect(sbPrint, &QToolButton::clicked, this, Slot([this] { sbPrintClick(); }));
    connect(sbSetup, &QToolButton::clicked, this, Slot([this] { sbSetupClick(); }));
    connect(sbClose, &QToolButton::clicked, this, Slot([this] { close(); }));
    // While Go To is disabled, that is before GenerationFinished, each progress step refreshes the
    // page buttons.
    connect(pnProgress, &QProgressBar::valueChanged, this, Slot([this] {
                if (!sbGoTo->isEnabled())
                    NavigationRefresh();
            }));
    QRPreview->onMouseDown = [this](Qt::MouseButton button) {
        ui::Guard([&] {
            if (button == Qt::LeftButton) {
                ZoomIn();
                // The mouse frees both zoom buttons even at the largest zoom.
                sbZoomOneToOne->setEnabled(true);
                sbZoomToFit->setEnabled(true);
            } else if (button == Qt::RightButton) {
                ZoomOut();
            }
        });
    };
    // The generator reports each page and its progress through these callbacks, each one guarded.
    printer_->onPage = [this](const report::Page& page) { ui::Guard([&] { QRPreviewPageAvailable(page); }); };
    printer_->onProgress = [this](int percent) { ui::Guard([&] { QRPreviewProgressUpdate(percent); }); };

    // The window's key preview sees every key before its controls.
    installEventFilter(this);
    // Only the children that exist at this point get the filter.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TrptPreview* TrptPreview::CreatePreview(QWidget* owner, std::shared_ptr<report::Report> report)
{
    auto* w = new TrptPreview(owner, std::move(report));
    w->setWindowTitle(QStringLiteral("Preview - ") + w->report_->title);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window fills the primary screen less 10 pixels left and right and 35 top and bottom: on
    // a 1920 by 1080 screen it is 1900 by 1010 at (10, 35).
    w->setGeometry(10, 35, screen.width() - 2 * 10, screen.height() - 2 * 35);
    return w;
}

TrptPreview::~TrptPreview()
{
    if (rptPreview == this)
        rptPreview = nullptr;
}

void TrptPreview::Generate()
{
    generating_ = true;
    // Run returns only when generation ends or is cancelled; the callbacks process events in the
    // meantime.
    printer_->Run(pages_);
    generating_ = false;
    // A window closed during the run was not deleted by closeEvent, so it is deleted now and never
    // finished.
    if (closed_) {
        deleteLater();
        return;
    }
    GenerationFinished();
}

// --- status -----------------------------------------------------------------------

void TrptPreview::UpdateStatus()
{
    PageCountStep();
    PrinterPanes();
    NavigationRefresh();
}

void TrptPreview::PageCountStep()
{
    SizeToText(pnPageCount,
               QStringLiteral("Page %1 of %2").arg(QRPreview->PageNumber()).arg(printer_->PageCount()));
    // While still generating, and with at most two pages known, the zoom is held at 100.
    if (!finished_ && printer_->PageCount() <= 2)
        QRPreview->SetZoom(100);
}

void TrptPreview::PrinterPanes()
{
    Vexa::TPrinterInfo info;
    const QString name = Vexa::DefaultPrinterName();
    // Without any printer there is nothing to describe; the panes stay empty.
    if (!name.isEmpty())
        Vexa::GetPrinterInfo(name, info);
    SizeToText(pnPrinterName, info.PrinterName);
    SizeToText(pnPrinterServer, info.ServerName);
    SizeToText(pnPrinterPort, info.PortName);
    // The location is shown when present, otherwise the printer's comment.
    pnPrinterLocation->setText(info.Location.isEmpty() ? info.Comment : info.Location);
}

void TrptPreview::NavigationRefresh()
{
    const int page = QRPreview->PageNumber();
    // Example: page 1 of 1 disables all four buttons; page 3 of 5 enables all four.
    sbFirst->setEnabled(page > 1);
    sbPrior->setEnabled(page > 1);
    sbNext->setEnabled(page < printer_->PageCount());
    sbLast->setEnabled(page < printer_->PageCount());
}

// --- generation events ------------------------------------------------------------

void TrptPreview::QRPreviewPageAvailable(const report::Page& page)
{
    QRPreview->PageAvailable();
    // The first page brings the first full status update; later pages only repaint.
    if (page.number == 1)
        UpdateStatus();
    ProcessMessages();
}

void TrptPreview::QRPreviewProgressUpdate(int percent)
{
    PageCountStep();
    pnProgress->setValue(percent);
    ProcessMessages();
}

void TrptPreview::GenerationFinished()
{
    for (QWidget* w : {static_cast<QWidget*>(sbPrint), static_cast<QWidget*>(sbSetup), static_cast<QWidget*>(sbGoTo),
                       static_cast<QWidget*>(edGoTo)})
        w->setEnabled(true);
    for (QToolButton* b : {sbGoTo, sbPrint, sbSetup})
        ShowHint(b, true);
    // The Cancel button becomes Exit once there is nothing left to cancel.
    sbClose->setText(QStringLiteral("E&xit"));
    sbClose->setProperty("hint", QStringLiteral("Exit this preview|"));
    ShowHint(sbClose, true);
    sbClose->setCursor(Qt::ArrowCursor);
    ProcessMessages();
    pnProgress->setValue(0);
    pnPageCount->show();
    finished_ = true;
    // The last pages may come after the last progress report: the buttons
    // must know them.
    UpdateStatus();
}

// --- commands ---------------------------------------------------------------------

void TrptPreview::ShowPage(int page)
{
    ProcessMessages();
    // SetPageNumber clamps, so Prior on page 1 and Next on the last page stay where they are.
    QRPreview->SetPageNumber(page);
    UpdateStatus();
}

void TrptPreview::sbFirstClick() { ShowPage(1); }
void TrptPreview::sbPriorClick() { ShowPage(QRPreview->PageNumber() - 1); }
void TrptPreview::sbNextClick() { ShowPage(QRPreview->PageNumber() + 1); }
void TrptPreview::sbLastClick() { ShowPage(printer_->PageCount()); }

void TrptPreview::sbGoToClick()
{
    const int count = printer_->PageCount();
    // Allows as many digits as the page count has, up to 5: 120 pages allow 3 digits.
    edGoTo->setMaxLength(count <= 9 ? 1 : count <= 99 ? 2 : count <= 999 ? 3 : count <= 9999 ? 4 : 5);
    edGoTo->setEnabled(true);
    edGoTo->setFocus();
}

void TrptPreview::edGoToChange()
{
    const QString text = edGoTo->text();
    if (text.isEmpty())
        return;
    bool ok = false;
    const int page = text.toInt(&ok);
    // Both typing and finishing the edit land here. A number outside 1 to the page count beeps and
    // clears the edit, and the clear comes back here with empty text and stops.
    if (ok && page >= 1 && page <= printer_->PageCount()) {
        QRPreview->SetPageNumber(page);
    } else {
        ui::Beep();
        edGoTo->clear();
    }
    UpdateStatus();
}

void TrptPreview::sbZoomOneToOneClick()
{
    ProcessMessages();
    QRPreview->SetZoom(100);
    // Actual size is disabled while the view is at it, and fit is offered.
    sbZoomOneToOne->setEnabled(false);
    sbZoomToFit->setEnabled(true);
    NavigationRefresh();
}

void TrptPreview::sbZoomToFitClick()
{
    ProcessMessages();
    QRPreview->ZoomToFit();
    sbZoomToFit->setEnabled(false);
    sbZoomOneToOne->setEnabled(true);
}

void TrptPreview::ZoomIn()
{
    // Steps of 10 stop once the zoom reaches 200, so 195 still goes to 205.
    if (QRPreview->Zoom() >= 200)
        return;
    QRPreview->SetZoom(QRPreview->Zoom() + 10);
    ProcessMessages();
    sbZoomOneToOne->setEnabled(true);
    sbZoomToFit->setEnabled(true);
}

void TrptPreview::ZoomOut()
{
    // Below 2 the request is ignored by SetZoom and the zoom stays as it was.
    QRPreview->SetZoom(QRPreview->Zoom() - 10);
    sbZoomOneToOne->setEnabled(true);
    sbZoomToFit->setEnabled(true);
    ProcessMessages();
}

void TrptPreview::sbPrintClick()
{
    Vexa::EnableControls(this, true);
    // The guard's destructor runs EnableControls with false and a navigation refresh on every way
    // out, including an exception from PrintReport.
    struct Enable {
        TrptPreview* w;
        ~Enable()
        {
            Vexa::EnableControls(w, false);
            w->NavigationRefresh();
        }
    } enable{this};
    QPrinter printer(QPrinter::HighResolution);
    // The printer takes the print system's current selection, which sbSetupClick sets.
    spool::ApplySelection(printer);
    RPreview::PrintReport(*report_, printer);
}

void TrptPreview::sbSetupClick()
{
    lower();
    raise();
    const QSize normal = size();
    // The window is half size while the dialog shows; the full size is put back whether the dialog
    // was accepted, cancelled or threw.
    resize(normal / 2);
    try {
        TPrinterSetupDialog dlg(this, printerIndex_);
        if (ui::RunModal(&dlg) == QDialog::Accepted)
            printerIndex_ = dlg.cbPrinter->currentIndex();
    } catch (...) {
        // The set-up dialog's own troubles leave the printer as it was.
    }
    resize(normal);
    // SelectPrinter falls back to the default printer for an index it does not know.
    spool::SelectPrinter(printerIndex_);
    UpdateStatus();
}

// --- keys, mouse and window -------------------------------------------------------

bool TrptPreview::eventFilter(QObject* watched, QEvent* event)
{
    // A key pressed in any widget of this window goes to FormKeyDown; a key it takes is not passed
    // on to the widget.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        bool taken = false;
        ui::Guard([&] { taken = FormKeyDown(static_cast<QKeyEvent*>(event)); });
        return taken;
    }
    // A double click on the button bar toggles between maximised and normal.
    if (watched == pnSpeedPanel && event->type() == QEvent::MouseButtonDblClick) {
        if (isMaximized())
            showNormal();
        else
            showMaximized();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TrptPreview::FormKeyDown(QKeyEvent* key)
{
    const bool ctrlOnly = key->modifiers() == Qt::ControlModifier;
    switch (key->key()) {
    case Qt::Key_Home:
        sbFirstClick();
        return true;
    case Qt::Key_End:
        sbLastClick();
        return true;
    case Qt::Key_PageUp:
        // Ctrl alone with Page Up or Page Down jumps to the first or last page; any other
        // modifiers step one page.
        ctrlOnly ? sbFirstClick() : sbPriorClick();
        return true;
    case Qt::Key_PageDown:
        ctrlOnly ? sbLastClick() : sbNextClick();
        return true;
    case Qt::Key_Plus:
        ZoomIn();
        return true;
    case Qt::Key_Minus:
        ZoomOut();
        return true;
    case Qt::Key_Left:
        QRPreview->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Right:
        QRPreview->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Up:
        QRPreview->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Down:
        QRPreview->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // These keys are left to other widgets unless the page edit has focus.
        if (QApplication::focusWidget() != edGoTo)
            return false;
        // Escape empties the edit first, so nothing is applied and the page stays.
        if (key->key() == Qt::Key_Escape)
            edGoTo->clear();
        // Leaving the edit applies the number; it comes back for the next one.
        edGoTo->setEnabled(false);
        edGoTo->setEnabled(true);
        edGoTo->setFocus();
        return true;
    default:
        return false;
    }
}

void TrptPreview::closeEvent(QCloseEvent* e)
{
    // Stopping a busy run needs a Yes; any other answer keeps the window open and the run going.
    if (printer_->GetStatus() == report::Generator::Status::Busy) {
        lower();
        raise();
        if (Vexa::ConfirmAbortUnfinished(windowTitle()) != ui::Yes) {
            e->ignore();
            return;
        }
        printer_->Cancel();
    }
    e->accept();
    // closed_ tells Generate to delete the window when Run returns.
    closed_ = true;
    // A window closed while its report is generated goes once the run is over.
    if (!generating_)
        deleteLater();
}

// --- the protocol of every report --------------------------------------------------

namespace RPreview {

TrptPreview* ShowPreview(std::shared_ptr<report::Report> report)
{
    // The status bar describes the printer chosen: one gone since is asked about first.
    CheckChosenPrinter();
    TrptPreview* w = TrptPreview::CreatePreview(nullptr, std::move(report));
    rptPreview = w;
    w->show();
    // The QPointer becomes null once the window is destroyed, so callers can test it after
    // Generate.
    QPointer<TrptPreview> alive(w);
    w->Generate();
    return alive;
}

void ShowPreview(report::Report& report)
{
    // The no-op deleter leaves the report with the caller, who must keep it alive until this
    // returns.
    QPointer<TrptPreview> w = ShowPreview(std::shared_ptr<report::Report>(&report, [](report::Report*) {}));
    // There is nothing to wait for when the window is already gone or hidden.
    if (!w || !w->isVisible())
        return;
    // Closing deletes the window later, from within this loop.
    QEventLoop loop;
    QObject::connect(w.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

void CheckChosenPrinter()
{
    const QString chosen = spool::ChosenPrinterName();
    // An empty choice, or one still among the print system's printers, is left alone.
    if (chosen.isEmpty() || spool::CurrentPrinters().Names().contains(chosen))
        return;
    Vexa::SelectAvailablePrinter(chosen);
}

pdf::DriverSettings ReportPdfSettings(const QString& title)
{
    // PDFs go to Main::PdfOutputPath and name the application as their creator.
    pdf::DriverSettings s = report::ReportPdfSettings(title, Main::PdfOutputPath);
    s.creator = ui::ApplicationTitle();
    return s;
}

void PrintReport(report::Report& report, QPrinter& printer)
{
    report::Generator generator(report);
    // An installed sink takes the pages directly, with no printer check and no error handling
    // here.
    if (installedPrintSink) {
        generator.Run(*installedPrintSink);
        return;
    }
    CheckChosenPrinter();
    const std::unique_ptr<report::PageSink> sink = report::SelectedPrinterSink(printer, ReportPdfSettings(report.title));
    try {
        // A runtime_error from the run is reported through Vexa::RaiseError; other exceptions pass
        // to the caller.
        generator.Run(*sink);
    } catch (const std::runtime_error& e) {
        Vexa::RaiseError(QString::fromUtf8(e.what()));
    }
}

// Passing null returns printing to the selected printer.
void InstallPrintSink(report::PageSink* sink) { installedPrintSink = sink; }

}  // namespace RPreview
