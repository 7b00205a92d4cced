#pragma once
// The raw printer objects of the dot-matrix and PCL print paths. The bytes
// they send are the bytes the printer receives: the layouts place their text
// by column and line on preprinted continuous forms (TGenericPrinter), or by
// PCL row and column, over a form overlay or on preprinted stock
// (TLaserPrinter). Text goes out in Windows-1252.
#include "platform/rtl/Currency.h"
#include "platform/spool/RawJob.h"

#include <QByteArray>
#include <QString>

class TGenericPrinter {
public:
    // Opens the printer by name ("FILE:" and a path writes into that file);
    // raises "(Opening Printer)" when it cannot be opened.
    explicit TGenericPrinter(const QString& printerName);
    virtual ~TGenericPrinter();
    TGenericPrinter(const TGenericPrinter&) = delete;
    TGenericPrinter& operator=(const TGenericPrinter&) = delete;

    // Lines of the physical page.
    int PageLines() const { return LinesPerForm * FormsPerPage; }

    // Starts a job with that name (raises "(Starting Job)" when it cannot);
    // the cursor goes to column 1 of line 0.
    void StartJob(const QString& documentName);
    // true when the printer (or the file) took the whole job.
    bool EndJob();
    // The job is deleted: nothing of it prints.
    void AbortJob();

    // Writes the bytes; Column moves on by the bytes accepted.
    void Send(const QByteArray& bytes);
    void NewLine();
    void LineFeed();
    void SkipLines(int count);
    // Feeds to the top of the next physical page.
    void NextForm();
    // Blanks up to column - LeftMargin; nothing when the cursor is past it.
    void TabTo(int column);
    void PrintAt(int column, const QString& text);
    void PrintLineAt(int column, const QString& text);
    // Prints the amount formatted with the mask, leading zeros blanked, when it
    // is not 0 or force is set.
    void PrintAmountAt(int column, const QString& mask, const Currency& value, bool force);
    void PrintAmountLineAt(int column, const QString& mask, const Currency& value, bool force);
    // Prints the amount unless it is 0 while SuppressZero is set and the
    // return being printed is not a CORR (G) return.
    void PrintAmountNonZeroAt(int column, const QString& mask, const Currency& value);
    void PrintAmountNonZeroLineAt(int column, const QString& mask, const Currency& value);
    // A whole number (a count of shares) as PrintAmountNonZeroAt prints an
    // amount, its zero a single 0 at the right of the mask's width.
    void PrintCountNonZeroAt(int column, const QString& mask, const Currency& value);

    bool SuppressZero = false;
    int Column = 1;  // 1-based column of the next byte
    int LinesPerForm = 66;
    int FormsPerPage = 1;
    int Line = 0;  // 0-based line within the physical page
    int LeftMargin = 0;

protected:
    // Writes without moving the cursor; the bytes accepted.
    qint64 Write(const QByteArray& bytes);
    // The amount as the layouts print it.
    static QString AmountText(const QString& mask, const Currency& value);
    static QString CountText(const QString& mask, const Currency& value);
    // A zero amount is left out while zeros are suppressed, except on a CORR (G) return.
    bool SkipsZero(const Currency& value) const;

private:
    spool::RawPrinter printer_;
};

class TLaserPrinter : public TGenericPrinter {
public:
    explicit TLaserPrinter(const QString& printerName);

    // Printer reset (ESC E) when send is true.
    void Reset(bool send);
    bool HasOverlay() const { return !OverlayFile.isEmpty(); }
    // Writes the bytes without moving the text cursor.
    void SendRaw(const QByteArray& bytes);
    // PCL cursor to a print row and a column in tenths of an inch; the offsets
    // are added only while no overlay is set.
    void MoveTo(float row, float column);
    void SelectFont12();
    void SelectFont17();
    // Reset and page set-up: 8 lines per inch (6 when false).
    void SetupPage(bool eightLinesPerInch);
    // The amount at the current position; a zero is left out as PrintAmountNonZeroAt does.
    void PrintAmount(const QString& mask, const Currency& value);
    // The amount at the current position when it is not 0 or force is set.
    void PrintAmountForced(const QString& mask, const Currency& value, bool force);
    // A whole number at the current position, as PrintCountNonZeroAt prints it.
    void PrintCount(const QString& mask, const Currency& value);
    // Sends the overlay file unscrambled, up to its end mark; nothing without
    // an overlay. A file that cannot be read raises its error.
    void SendOverlay();
    // Sends the soft fonts as a job of their own, after asking unless silent;
    // false when the operator declined.
    bool DownloadFonts(bool silent);

    float ColumnOffset = 0;  // tenths of an inch, while no overlay is set
    float RowOffset = 0;     // print lines, while no overlay is set
    QString OverlayFile;     // full name; empty for preprinted stock
    bool ScrambledOverlays = true;
};

extern TGenericPrinter* GenericPrinter;
extern TLaserPrinter* LaserPrinter;
