#pragma once
// The one preview window of every report: it shows the pages while the report
// is still being generated, pages and zooms, changes the printer, prints, and
// shows the chosen printer in its status bar. A report is never a window of
// its own; it is seen through this window only.
#include "platform/report/Report.h"
#include "platform/report/Sinks.h"

#include <QAbstractScrollArea>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPrinter;
class QProgressBar;
class QStatusBar;
class QToolButton;

// The page area of the preview: one page at a time, at a zoom in percent of
// its actual size, scrolled by the bars.
class TQRPreview : public QAbstractScrollArea {
public:
    explicit TQRPreview(QWidget* parent = nullptr);

    void SetPages(const std::vector<report::Page>* pages);
    // A new page arrived at the end of the list.
    void PageAvailable();
    int PageNumber() const { return page_; }
    // Out-of-range numbers are kept within the pages there are.
    void SetPageNumber(int page);
    int Zoom() const { return zoom_; }
    // Values below 2 or above 2000 are ignored.
    void SetZoom(int percent);
    // The zoom at which the page's width fills the visible width.
    void ZoomToFit();

    std::function<void(Qt::MouseButton)> onMouseDown;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    const report::Page* Current() const;
    QSizeF PaperInches() const;
    double Dpi() const;
    void UpdateScrollBars();

    const std::vector<report::Page>* pages_ = nullptr;
    int page_ = 1;
    int zoom_ = 75;
};

class TrptPreview : public QWidget {
    Q_OBJECT
public:
    // The window for a report: it keeps the report (a print runs it again)
    // and generates it with a report printer of its own.
    static TrptPreview* CreatePreview(QWidget* owner, std::shared_ptr<report::Report> report);
    ~TrptPreview() override;

    // Lays the report out into the window page by page, processing window
    // events between pages; returns when the last page is made or the run
    // was cancelled by closing the window.
    void Generate();

    report::Generator& ReportPrinter() { return *printer_; }
    const report::PageList& Pages() const { return pages_; }
    bool Finished() const { return finished_; }
    // The printer the report prints on: an index of the system's printer list.
    int PrinterIndex() const { return printerIndex_; }

    void UpdateStatus();

    TQRPreview* QRPreview;
    QWidget* pnSpeedPanel;
    QToolButton* sbFirst;
    QToolButton* sbPrior;
    QToolButton* sbNext;
    QToolButton* sbLast;
    QToolButton* sbGoTo;
    QWidget* pnSelectPage;
    QLineEdit* edGoTo;
    QToolButton* sbZoomOneToOne;
    QToolButton* sbZoomToFit;
    QToolButton* sbPrint;
    QToolButton* sbSetup;
    QToolButton* sbClose;
    QStatusBar* StatusBar;
    QLabel* pnPageCount;
    QProgressBar* pnProgress;
    QLabel* pnPrinterName;
    QLabel* pnPrinterPort;
    QLabel* pnPrinterServer;
    QLabel* pnPrinterLocation;

    void sbFirstClick();
    void sbPriorClick();
    void sbNextClick();
    void sbLastClick();
    void sbGoToClick();
    void edGoToChange();
    void sbZoomOneToOneClick();
    void sbZoomToFitClick();
    void sbPrintClick();
    void sbSetupClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TrptPreview(QWidget* owner, std::shared_ptr<report::Report> report);
    void QRPreviewPageAvailable(const report::Page& page);
    void QRPreviewProgressUpdate(int percent);
    void GenerationFinished();
    void PageCountStep();
    void PrinterPanes();
    void NavigationRefresh();
    void ShowPage(int page);
    void ZoomIn();
    void ZoomOut();
    // The window's key preview: true when the key was taken.
    bool FormKeyDown(QKeyEvent* key);

    std::shared_ptr<report::Report> report_;
    std::unique_ptr<report::Generator> printer_;
    report::PageList pages_;
    int printerIndex_ = -1;
    bool finished_ = false;
    bool generating_ = false;
    bool closed_ = false;
};

// The window while it exists.
extern TrptPreview* rptPreview;

namespace RPreview {

// What every report does to be seen: the preview is created for it, kept in
// rptPreview, shown (not modal) and filled as the pages come.
TrptPreview* ShowPreview(std::shared_ptr<report::Report> report);
// The same for a report its caller owns and frees afterwards: returns once
// the operator has closed the preview.
void ShowPreview(report::Report& report);

// Asks about a printer chosen for reports that the print system no longer
// has (print on the default one instead, or stop with EAbort) and selects
// the printer to use.
void CheckChosenPrinter();
// The PDF printer's values for a report: the operator chooses the file,
// which the dialog proposes in the PDF folder under the report's title.
pdf::DriverSettings ReportPdfSettings(const QString& title);
// Runs the report once more onto the selected printer, as one job with the
// report's title: a job of the printer given, or a file of the PDF printer;
// on the sink a test installed instead, when there is one.
void PrintReport(report::Report& report, QPrinter& printer);
// nullptr: print on printers again. The caller keeps ownership.
void InstallPrintSink(report::PageSink* sink);

}  // namespace RPreview
