/*
 * Runs one print document at a time, through either a PDF job or a QPrinter job held together in a
 * Job. BeginDoc builds the job locally and stores it in job_ only after it has begun, so Printing,
 * Canvas and the measurements describe a started document only. NewPage counts pages. EndDoc and
 * Abort move the job out of the object before finishing it, so the canvas is idle afterwards
 * whatever the finishing does. Printer() hands out the one shared instance.
 */
#include "printing/PrintCanvas.h"

#include "platform/pdf/PdfPrinter.h"
#include "platform/spool/Printers.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

struct TPrintCanvas::Job {
    std::unique_ptr<pdf::PdfJob> pdf;
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> painter;

    // The PDF job supplies its own painter; otherwise the QPainter begun on the QPrinter is used.
    QPainter* Painter() const { return pdf ? pdf->Painter() : painter.get(); }
};

TPrintCanvas::TPrintCanvas() = default;

TPrintCanvas::~TPrintCanvas() { Abort(); }

bool TPrintCanvas::BeginDoc(const QString& title)
{
    // The earlier document is ended, not aborted, so its pages reach their output before the new
    // one starts.
    if (Printing())
        EndDoc();
    auto job = std::make_unique<Job>();
    if (spool::SelectedPrinterName() == QLatin1String(pdf::kPrinterName)) {
        pdf::DriverSettings settings = pdf::ReadDriverSettings();
        if (settings.addSecurity)
            settings.userPassword = pdfPassword_;
        job->pdf = std::make_unique<pdf::PdfJob>();
        const QPageSize paper(spool::SelectedPaper());
        // On failure the local job is destroyed and job_ is left as it was after any EndDoc above,
        // so Printing() stays false.
        if (!job->pdf->Begin(title, paper, settings))
            return false;
    } else {
        job->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        spool::ApplySelection(*job->printer);
        job->printer->setDocName(title);
        job->painter = std::make_unique<QPainter>();
        if (!job->painter->begin(job->printer.get()))
            return false;
    }
    job_ = std::move(job);
    title_ = title;
    // The first page is open as soon as the document begins, hence 1.
    pages_ = 1;
    // Measure reads job_, so it must follow the move above.
    Measure();
    return true;
}

void TPrintCanvas::Measure()
{
    if (job_->pdf) {
        const QPdfWriter& writer = *job_->pdf->Writer();
        // The PDF writer has one resolution for both axes; the paint rectangle at that resolution
        // gives the printable corner in pixels.
        dpiX_ = dpiY_ = writer.resolution();
        const QRect paint = writer.pageLayout().paintRectPixels(writer.resolution());
        offset_ = paint.topLeft();
        clip_ = QRect(QPoint(0, 0), paint.size());
    } else {
        const QPrinter& printer = *job_->printer;
        dpiX_ = printer.logicalDpiX();
        dpiY_ = printer.logicalDpiY();
        const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
        // The offset is the printable rectangle's corner measured from the paper's corner, both in
        // device pixels.
        offset_ = page.topLeft() - printer.paperRect(QPrinter::DevicePixel).toRect().topLeft();
        clip_ = QRect(QPoint(0, 0), page.size());
    }
}

// A job whose PDF side yields no painter also counts as not printing.
bool TPrintCanvas::Printing() const { return job_ && job_->Painter(); }

QPainter* TPrintCanvas::Canvas() const { return job_ ? job_->Painter() : nullptr; }

void TPrintCanvas::NewPage()
{
    if (!Printing())
        return;
    if (job_->pdf)
        job_->pdf->NewPage();
    else
        job_->printer->newPage();
    // Pages are counted only while a document is open.
    ++pages_;
}

void TPrintCanvas::EndDoc()
{
    if (!job_)
        return;
    // The job is let go first, so that a file that cannot be written leaves no open document behind.
    const std::unique_ptr<Job> job = std::move(job_);
    if (job->pdf)
        job->pdf->End();
    else if (job->painter->isActive())
        job->painter->end();
}

void TPrintCanvas::Abort()
{
    if (!job_)
        return;
    // Moved out before aborting, as in EndDoc, so the canvas is idle whatever the abort does.
    const std::unique_ptr<Job> job = std::move(job_);
    if (job->pdf) {
        job->pdf->Abort();
    } else {
        job->printer->abort();
        if (job->painter->isActive())
            job->painter->end();
    }
}

TPrintCanvas& Printer()
{
    // Built on first call; at program exit its destructor aborts any document still open.
    static TPrintCanvas canvas;
    return canvas;
}
