/*
 * Prints a picture of a window on one page. TPrintWindow grabs the window in SetWindow and names a
 * printer through SetPrinterName and SelectPrinter, which apply the spool module's selection to
 * its Printer. On OK it grabs the window again and hands the picture to PrintPicture. PrintPicture
 * sends the job either to the PDF printer, which writes a file, or to the print system through a
 * QPainter; both paths place the picture with FitCentred. PrintWindow points at the dialog from
 * its construction until its destruction.
 */
#include "framework/reports/PrtWin.h"

#include "dialogs/TopMostDialogs.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/report/Sinks.h"
#include "platform/spool/Printers.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace PrtWin {

QRect FitCentred(const QSize& picture, const QRect& page)
{
    // An empty picture or page gives a zero-sized rectangle at the page's corner, so nothing is
    // drawn.
    if (picture.isEmpty() || page.isEmpty())
        return QRect(page.topLeft(), QSize(0, 0));
    // Example: a 400 by 200 picture on an 800 by 800 page scales to 800 by 400 and is placed at
    // (0, 200), leaving 200 pixels above and below.
    const QSize size = picture.scaled(page.size(), Qt::KeepAspectRatio);
    return QRect(page.left() + (page.width() - size.width()) / 2, page.top() + (page.height() - size.height()) / 2,
                 size.width(), size.height());
}

bool PrintPicture(QPrinter& printer, const QPixmap& picture, const QString& jobTitle)
{
    // The PDF printer is ours, not a queue of the print system: its job is a
    // file, with the paper and margins the printer was set to.
    if (spool::SelectedPrinterName() == QLatin1String(pdf::kPrinterName)) {
        const QPageLayout layout = printer.pageLayout();
        pdf::PdfJob job;
        if (!job.Begin(jobTitle, layout.pageSize(), report::ReportPdfSettings(jobTitle, Main::PdfOutputPath),
                       layout.orientation()))
            return true;  // no file chosen: nothing to print, nothing failed
        job.Painter()->setRenderHint(QPainter::SmoothPixmapTransform);
        // The printable area is measured in the PDF writer's own pixels, so the picture sits
        // inside the margins at the writer's resolution.
        job.Painter()->drawPixmap(FitCentred(picture.size(), layout.paintRectPixels(job.Writer()->resolution())),
                                  picture);
        // A failure while the file is finished is reported as a failed print instead of leaving
        // this function as an exception.
        try {
            job.End();
        } catch (const std::runtime_error&) {
            return false;
        }
        return true;
    }
    printer.setDocName(jobTitle);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Only the size is kept: the painter's origin is already the printable area's corner, so the
    // page starts at (0, 0).
    const QRect page(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(FitCentred(picture.size(), page), picture);
    if (painter.end())
        return true;
    // A failed end leaves the job unfinished, so it is aborted before failure is reported.
    printer.abort();
    return false;
}

}  // namespace PrtWin

// Printer is built at high resolution, so the picture scaled to the page gets the device's full
// pixel count.
TPrintWindow::TPrintWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), Printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("PrintWindow"));
    setWindowTitle(QStringLiteral("Print Window (Screen Print)"));

    gbWindowToPrint = new QGroupBox(this);
    gbWindowToPrint->setObjectName(QStringLiteral("gbWindowToPrint"));
    // The picture at its own size: a large window shows its top left part.
    imFormToPrint = new QLabel(gbWindowToPrint);
    imFormToPrint->setObjectName(QStringLiteral("imFormToPrint"));
    imFormToPrint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imFormToPrint->setFixedSize(360, 220);
    lbPartialView = new QLabel(QStringLiteral("(partial view of window)"), gbWindowToPrint);
    lbPartialView->setObjectName(QStringLiteral("lbPartialView"));
    auto* pictureLayout = new QVBoxLayout(gbWindowToPrint);
    pictureLayout->addWidget(imFormToPrint);
    pictureLayout->addWidget(lbPartialView);

    gbPrinterToUse = new QGroupBox(QStringLiteral(" Printer Selected "), this);
    gbPrinterToUse->setObjectName(QStringLiteral("gbPrinterToUse"));
    lbPrinterToUse = new QLabel(gbPrinterToUse);
    lbPrinterToUse->setObjectName(QStringLiteral("lbPrinterToUse"));
    sbPrinterSetup = new QToolButton(gbPrinterToUse);
    sbPrinterSetup->setObjectName(QStringLiteral("sbPrinterSetup"));
    sbPrinterSetup->setText(QStringLiteral("..."));
    sbPrinterSetup->setToolTip(QStringLiteral("Printer setup|"));
    auto* printerLayout = new QHBoxLayout(gbPrinterToUse);
    printerLayout->addWidget(lbPrinterToUse, 1);
    printerLayout->addWidget(sbPrinterSetup);

    pbOK = new QPushButton(QStringLiteral("OK"), this);
    pbOK->setObjectName(QStringLiteral("pbOK"));
    pbOK->setDefault(true);
    pbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pbOK);
    buttons->addWidget(pbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbWindowToPrint);
    layout->addWidget(gbPrinterToUse);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(pbOK, &QPushButton::clicked, this, ui::Guarded([this](bool) { pbOKClick(); }));
    connect(pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(sbPrinterSetup, &QToolButton::clicked, this, ui::Guarded([this](bool) { sbPrinterSetupClick(); }));
    // The global points at the newest dialog; the destructor clears it only if no later dialog has
    // taken it over.
    PrintWindow = this;
}

TPrintWindow::~TPrintWindow()
{
    if (PrintWindow == this)
        PrintWindow = nullptr;
}

void TPrintWindow::SetWindow(QWidget* form)
{
    window_ = form;
    if (!form)
        return;
    picture_ = form->grab();
    imFormToPrint->setPixmap(picture_);
    gbWindowToPrint->setTitle(" " + form->windowTitle() + " ");
}

void TPrintWindow::SetPrinterName(const QString& name)
{
    printerName_ = name;
    // An empty name means the default printer and raises no warning.
    if (!name.isEmpty() && !spool::CurrentPrinters().Names().contains(name)) {
        ui::Beep(ui::BeepKind::Default);
        ui::Prompt prompt;
        prompt.text = "Printer not found: \r\r" + name + "\r\r" + "The default will be used!";
        prompt.buttons = {ui::Ok};
        prompt.icon = ui::Icon::Warning;
        ui::ShowPrompt(prompt);
    }
    SelectPrinter();
}

void TPrintWindow::SelectPrinter()
{
    // Both an empty name and a name missing from the printer list pass -1, so an unknown name ends
    // on the same selection as an empty one.
    spool::SelectPrinter(printerName_.isEmpty() ? -1 : int(spool::CurrentPrinters().Names().indexOf(printerName_)));
    // The selection lives in the spool module, so it is copied into Printer, and the label shows
    // the name the spool module reports back.
    spool::ApplySelection(Printer);
    const QString selected = spool::SelectedPrinterName();
    lbPrinterToUse->setText(selected);
    lbPrinterToUse->setToolTip(selected + "|");
}

void TPrintWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Applied again on each show because the selection is shared spool state and may have changed
    // while the dialog was hidden.
    SelectPrinter();
}

void TPrintWindow::closeEvent(QCloseEvent* event)
{
    // Drops the window pointer and the picture so a closed dialog holds neither.
    Forget();
    QDialog::closeEvent(event);
}

void TPrintWindow::Forget()
{
    window_ = nullptr;
    picture_ = QPixmap();
    imFormToPrint->clear();
}

void TPrintWindow::pbOKClick()
{
    // The buttons stay disabled while the job runs so a second click cannot start another print.
    pbOK->setEnabled(false);
    pbCancel->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The whole window as it is now, not only the part this dialog shows.
    const QPixmap whole = window_ ? window_->grab() : picture_;
    const QString title = window_ ? window_->windowTitle() : QString();
    const bool printed = PrtWin::PrintPicture(Printer, whole, "SCREEN PRINT: " + title);
    QApplication::restoreOverrideCursor();
    if (!printed) {
        ui::Prompt prompt;
        prompt.kind = ui::PromptKind::Error;
        prompt.text = QStringLiteral("Job aborted or printer error!");
        prompt.buttons = {ui::Ok};
        prompt.icon = ui::Icon::Stop;
        ui::ShowPrompt(prompt);
    }
    pbOK->setEnabled(true);
    pbCancel->setEnabled(true);
    // The dialog closes with OK whether or not the print succeeded; a failure shows only the
    // message above.
    accept();
}

void TPrintWindow::sbPrinterSetupClick()
{
    TTopMostPrintDialog setup;
    // The chosen printer's name goes back through SetPrinterName, so printerName_ follows it and
    // later SelectPrinter calls keep it.
    if (setup.Execute(&Printer, this))
        SetPrinterName(spool::SelectedPrinterName());
}
