#pragma once
// The printer canvas of the driver print path: one print document at a time
// on the printer selected for the driver path, with the painter the forms
// are drawn on while a document is open. On the PDF printer the document is
// a PDF file written by that printer's job (its values decide the file); on
// any other printer it is a QPrinter job.
//
// Positions are device pixels from the printable area's top left corner, as
// on the printers the layouts were measured on: PhysicalOffset is where that
// corner lies on the paper.
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>

class QPainter;

class TPrintCanvas {
public:
    TPrintCanvas();
    ~TPrintCanvas();   // an open document is aborted
    TPrintCanvas(const TPrintCanvas&) = delete;
    TPrintCanvas& operator=(const TPrintCanvas&) = delete;

    // Begins a document on the selected printer with the selected paper;
    // false when nothing was begun (the PDF printer's file was not chosen).
    // A document already open is ended first.
    bool BeginDoc(const QString& title);
    bool Printing() const;
    QString Title() const { return title_; }
    // The pages begun since BeginDoc (1 right after it).
    int PageCount() const { return pages_; }
    void NewPage();
    // The pages go to the printer or the file. Throws std::runtime_error
    // when the PDF file cannot be written.
    void EndDoc();
    // The pages are dropped.
    void Abort();

    // The user password of the PDF printer's next documents when its values
    // ask for protection. Kept in memory only: it is a recipient's TIN, which
    // must not be written to the settings file with the printer's other values.
    void SetPdfPassword(const QString& password) { pdfPassword_ = password; }

    // Valid while Printing().
    QPainter* Canvas() const;
    int PixelsPerInchX() const { return dpiX_; }
    int PixelsPerInchY() const { return dpiY_; }
    QPoint PhysicalOffset() const { return offset_; }
    // The printable area in canvas coordinates.
    QRect ClipRect() const { return clip_; }

private:
    struct Job;
    void Measure();
    std::unique_ptr<Job> job_;
    QString title_;
    QString pdfPassword_;
    int pages_ = 0;
    int dpiX_ = 0;
    int dpiY_ = 0;
    QPoint offset_;
    QRect clip_;
};

// The program's one printer canvas (the driver path prints one document at a time).
TPrintCanvas& Printer();
