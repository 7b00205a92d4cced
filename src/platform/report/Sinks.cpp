/*
 * Carries finished pages to where they go: PageList keeps copies for the preview, RecordingSink
 * turns each item into a line of text, and PainterSink draws each page on a paged device that its
 * subclasses supply and set up through Device and Prepare. PdfPrinterSink draws into a job of the
 * program's PDF printer instead. The two free functions build that printer's values from a report
 * title and choose between it and a print-system queue. Each sink is fed Begin, then AddPage for
 * each page, then End.
 */
#include "platform/report/Sinks.h"

#include "platform/spool/Printers.h"

#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QStringList>

namespace report {

void PageList::Begin(const QString& title, const QPageLayout& paper)
{
    // Clearing here means a report run a second time into the same list starts from an empty list
    // instead of appending.
    pages_.clear();
    title_ = title;
    paper_ = paper;
}

namespace {

QString Num(double v) { return QString::number(v, 'f', 3); }

QString AlignName(Align a)
{
    switch (a) {
    case Align::Left: return QStringLiteral("left");
    case Align::Center: return QStringLiteral("center");
    case Align::Right: return QStringLiteral("right");
    }
    return {};
}

QString FontText(const QFont& f)
{
    // Family in quotes, because family names hold spaces, then the point size, e.g. "Liberation
    // Sans" 10 bold.
    QString text = QStringLiteral("\"%1\" %2").arg(f.family(), QString::number(f.pointSizeF()));
    QStringList styles;
    if (f.bold()) styles << "bold";
    if (f.italic()) styles << "italic";
    if (f.underline()) styles << "underline";
    if (f.strikeOut()) styles << "strikeout";
    if (!styles.isEmpty())
        text += ' ' + styles.join(' ');
    return text;
}

QString Rect(const QRectF& r)
{
    // Left, top, width and height, not the right and bottom corners.
    return QStringLiteral("%1 %2 %3 %4").arg(Num(r.left()), Num(r.top()), Num(r.width()), Num(r.height()));
}

}  // namespace

void RecordingSink::AddPage(const Page& page)
{
    ++pages_;
    listing_ += QStringLiteral("page %1\n").arg(page.number);
    for (const PageItem& item : page.items) {
        if (const auto* t = std::get_if<TextItem>(&item)) {
            // The text follows a bar and sits in quotes, so trailing spaces stay visible in the
            // listing.
            listing_ += QStringLiteral("text %1 %2 %3|\"%4\"\n")
                            .arg(Rect(t->rect), AlignName(t->align), FontText(t->font), t->text);
        } else if (const auto* l = std::get_if<LineItem>(&item)) {
            listing_ += QStringLiteral("line %1 %2 %3 %4 w%5 %6\n")
                            .arg(Num(l->line.x1()), Num(l->line.y1()), Num(l->line.x2()), Num(l->line.y2()),
                                 QString::number(l->width, 'f', 2), l->color.name());
        } else if (const auto* b = std::get_if<RectItem>(&item)) {
            // A rectangle without a valid outline colour is listed as "none"; the fill is appended
            // only when it is valid.
            listing_ += QStringLiteral("rect %1 w%2 %3").arg(Rect(b->rect), QString::number(b->width, 'f', 2),
                                                              b->outline.isValid() ? b->outline.name() : "none");
            if (b->fill.isValid())
                listing_ += " fill " + b->fill.name();
            listing_ += '\n';
        }
    }
}

void PainterSink::Begin(const QString& title, const QPageLayout& paper)
{
    // The title and paper go to the device before painter_.begin, since the device takes its page
    // layout before painting starts.
    Prepare(title, paper);
    painter_.begin(&Device());
    pages_ = 0;
}

void PainterSink::AddPage(const Page& page)
{
    // The device already holds its first page once painting begins, so only the second and later
    // pages call newPage.
    if (pages_++ > 0)
        Device().newPage();
    // The device's horizontal resolution goes along with the page, so positions given in inches
    // map to device units.
    DrawPage(painter_, page, Device().logicalDpiX());
}

void PainterSink::End()
{
    painter_.end();
}

PdfSink::PdfSink(const QString& fileName) : writer_(std::make_unique<QPdfWriter>(fileName)) {}

PdfSink::~PdfSink() = default;

QPagedPaintDevice& PdfSink::Device() { return *writer_; }

void PdfSink::Prepare(const QString& title, const QPageLayout& paper)
{
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("QUILLANT"));
    writer_->setPageLayout(paper);
}

PrinterSink::PrinterSink(QPrinter& printer) : printer_(printer) {}

QPagedPaintDevice& PrinterSink::Device() { return printer_; }

void PrinterSink::Prepare(const QString& title, const QPageLayout& paper)
{
    printer_.setDocName(title);
    // With full page on, the painter's origin is the paper's corner, not the printable area's, so
    // the report's own margins place the items.
    printer_.setFullPage(true);
    printer_.setPageLayout(paper);
}

void PdfPrinterSink::Begin(const QString& title, const QPageLayout& paper)
{
    pages_ = 0;
    job_.Begin(title, paper.pageSize(), settings_, paper.orientation());
}

void PdfPrinterSink::AddPage(const Page& page)
{
    // Without an active job, pages are dropped, and End writes nothing.
    if (!job_.Active())
        return;
    if (pages_++ > 0)
        job_.NewPage();
    DrawPage(*job_.Painter(), page, job_.Writer()->resolution());
}

void PdfPrinterSink::End()
{
    if (job_.Active())
        job_.End();
}

pdf::DriverSettings ReportPdfSettings(const QString& title, const QString& folder)
{
    // A title may hold what a file name cannot.
    QString name = title.trimmed();
    // Characters that file names cannot hold, and control characters, become underscores: "A/B"
    // becomes "A_B.pdf".
    for (QChar& c : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    // An empty title gives "Report.pdf"; a leading dot gets "Report" put before it, so ".x" gives
    // "Report.x.pdf".
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QStringLiteral("Report"));
    name += QStringLiteral(".pdf");
    pdf::DriverSettings s;
    // Keeping the save dialog lets the operator choose the file, with outputFile only proposed.
    s.bypassSaveAs = false;
    s.outputFile = folder.trimmed().isEmpty() ? name : QDir(folder.trimmed()).filePath(name);
    s.title = title;
    s.producer = QLatin1String(pdf::kPrinterName);
    return s;
}

std::unique_ptr<PageSink> SelectedPrinterSink(QPrinter& printer, const pdf::DriverSettings& pdfValues)
{
    // The PDF printer is ours, not a queue of the print system: its job is a file.
    if (spool::SelectedPrinterName() == QLatin1String(pdf::kPrinterName))
        return std::make_unique<PdfPrinterSink>(pdfValues);
    // A print-system queue takes the selection into printer first, so the job goes to the chosen
    // queue.
    spool::ApplySelection(printer);
    return std::make_unique<PrinterSink>(printer);
}

}  // namespace report
