#pragma once
// The listing of a TIN-matching response: one line per row of the viewer's
// response table in its present order and filter, with the TINs the IRS
// matched masked. Made per Print command, previewed, then freed.
#include "platform/report/Report.h"

#include <QString>

namespace db {
class Table;
}

class TrptBulkTinResults {
public:
    TrptBulkTinResults(db::Table& responses, const QString& responseFile);
    // Clears rptBulkTinResults when it points here.
    ~TrptBulkTinResults();
    TrptBulkTinResults(const TrptBulkTinResults&) = delete;
    TrptBulkTinResults& operator=(const TrptBulkTinResults&) = delete;

    report::Report Report;

    void SetSuppressed(bool suppressed) { Suppressed = suppressed; }
    // Shows the report in the preview and returns once the preview has closed.
    void Preview();

    // The TIN as the listing shows it: "*****" and its last four characters,
    // whole when it is "000000000", an EIN or one of codes 1 to 4.
    static QString ShownTIN(const QString& tin, const QString& typeOfTin, const QString& code);
    // The response text of the line.
    static QString ShownResponse(const QString& tin, const QString& description);
    // What the header says of the order of the rows (the active index).
    static QString SortingText(const QString& indexName);

    QString ResponseFile;
    bool Suppressed = false;

private:
    db::Table& responses_;
};

// The report while it exists.
inline TrptBulkTinResults* rptBulkTinResults = nullptr;
