#pragma once
// Where generated pages go: the preview's page list, a printer, a PDF file,
// the program's PDF printer, or a recording of every item for the tests.
#include "platform/pdf/PdfPrinter.h"
#include "platform/report/Page.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace report {

// Begin comes before the first page and End after the last; a report that
// prints no page calls neither.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void Begin(const QString& /*title*/, const QPageLayout& /*paper*/) {}
    virtual void AddPage(const Page& page) = 0;
    virtual void End() {}
};

// Keeps every page: what the preview pages through while more arrive.
class PageList : public PageSink {
public:
    void Begin(const QString& title, const QPageLayout& paper) override;
    void AddPage(const Page& page) override { pages_.push_back(page); }

    const std::vector<Page>& Pages() const { return pages_; }
    const QString& Title() const { return title_; }
    const QPageLayout& Paper() const { return paper_; }

private:
    std::vector<Page> pages_;
    QString title_;
    QPageLayout paper_;
};

// Writes every item as a line of text, so tests compare reports as text:
//   page 1
//   text 0.500 0.500 2.000 0.200 left "Liberation Sans" 10 bold|"Page 1"
//   line 0.500 1.000 8.000 1.000 w1.00 #000000
//   rect 0.500 1.000 7.500 0.300 w1.00 #000000 fill #c0c0c0
class RecordingSink : public PageSink {
public:
    void AddPage(const Page& page) override;
    const QString& Listing() const { return listing_; }
    int Pages() const { return pages_; }

private:
    QString listing_;
    int pages_ = 0;
};

// Draws pages on a printer or a PDF writer, one device page each.
class PainterSink : public PageSink {
public:
    void Begin(const QString& title, const QPageLayout& paper) override;
    void AddPage(const Page& page) override;
    void End() override;

protected:
    virtual QPagedPaintDevice& Device() = 0;
    // Sets what the device needs before painting starts.
    virtual void Prepare(const QString& title, const QPageLayout& paper) = 0;

private:
    QPainter painter_;
    int pages_ = 0;
};

// A PDF file (the file is written only when the report has a page).
class PdfSink : public PainterSink {
public:
    explicit PdfSink(const QString& fileName);
    ~PdfSink() override;

private:
    QPagedPaintDevice& Device() override;
    void Prepare(const QString& title, const QPageLayout& paper) override;
    std::unique_ptr<QPdfWriter> writer_;
};

// A printer set up by the caller (name, copies); the job takes the report's
// title and paper.
class PrinterSink : public PainterSink {
public:
    explicit PrinterSink(QPrinter& printer);

private:
    QPagedPaintDevice& Device() override;
    void Prepare(const QString& title, const QPageLayout& paper) override;
    QPrinter& printer_;
};

// A job of the program's PDF printer (platform/pdf): the file its values
// name, or the one the operator chooses when they leave it open. The file is
// written at the end, whole; a report without a page writes none.
class PdfPrinterSink : public PageSink {
public:
    explicit PdfPrinterSink(std::optional<pdf::DriverSettings> settings = std::nullopt)
        : settings_(std::move(settings))
    {
    }
    void Begin(const QString& title, const QPageLayout& paper) override;
    void AddPage(const Page& page) override;
    // Throws std::runtime_error with a readable message when the file cannot
    // be written. When the operator chose no file, nothing is written.
    void End() override;

private:
    std::optional<pdf::DriverSettings> settings_;
    pdf::PdfJob job_;
    int pages_ = 0;
};

// The PDF printer's values for a report: the operator chooses the file, which
// the dialog proposes in `folder` under the report's title.
pdf::DriverSettings ReportPdfSettings(const QString& title, const QString& folder);

// A job on the printer selected in the print system (platform/spool): a job
// of the PDF printer with those values when it is the one, otherwise one of
// `printer`, which is set to the selection.
std::unique_ptr<PageSink> SelectedPrinterSink(QPrinter& printer, const pdf::DriverSettings& pdfValues);

}  // namespace report
