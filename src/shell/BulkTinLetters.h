#pragma once
// What the TIN-matching viewer prints: the W-9 (W-9S) requests and first
// B-notices of its rows, with their dates stamped into the returns, and the
// listing of the response rows.
#include <QString>
#include <functional>

class QWidget;

namespace db {
class Table;
}

namespace BulkTinLetters {

// What a letter run needs of the viewer.
struct Viewer {
    QWidget* window = nullptr;
    db::Table* responses = nullptr;    // the response table, in its present order and filter
    QString chosenFileName;            // the response file the operator chose
    QString trackingDigits;            // the digits after the first full stop of the file read
    std::function<bool()> abortRequested;      // checked before each row
    // The printing flag: buttons and Close/Cancel. The run sets it while a
    // print job is open. The viewer clears its abort request as a run starts.
    std::function<void(bool)> setPrinting;
    std::function<void()> refreshEntryWindow;  // after each date stamp
};

// The "Print W-9" button: the options, the printer, the letters of the
// current row or of every row, their dates in the returns. The viewer's
// current row is current again afterwards. An error shown to the operator and
// an abort between rows end in the silent abort; a date stamp the database
// refuses passes its error on (the letters printed so far stay printed).
void PrintW9(Viewer& viewer);

// The "Print" button: the listing of the response rows, previewed.
void PrintResultsReport(Viewer& viewer, bool matchesSuppressed);

}  // namespace BulkTinLetters
