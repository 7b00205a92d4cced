#pragma once
// The recipient master: a listing of the shared Recipient lookup (every
// recipient entered for any client) with taxpayer ID, name and address lines
// and e-mail address, in the order of the table's active index. The layout
// decides how many of a recipient's lines show; truncation masks SSNs.
//
// Like every report it is never a window of its own: it is previewed, then
// freed.
#include "platform/report/Report.h"

#include <QString>
#include <QStringList>

namespace db {
class Table;
}

class TrptRecipientMaster {
public:
    explicit TrptRecipientMaster(db::Table& recipients);
    ~TrptRecipientMaster();
    TrptRecipientMaster(const TrptRecipientMaster&) = delete;
    TrptRecipientMaster& operator=(const TrptRecipientMaster&) = delete;

    report::Report Report;
    // The printer the report prints on, as an index of the print system's list.
    int PrinterIndex = -1;
    // The line bands under the detail, RLine2 to RLine5.
    report::Band* ChildBands[4] = {};

    // 0 simple, 1 standard, 2 complete (the items of the options dialog).
    void SetLayout(int layout) { layout_ = layout; }
    void SetTruncateTIN(bool truncate) { truncateTIN_ = truncate; }

    // Runs the report into the preview; returns when the preview has closed.
    void Preview();

    // Handlers of the report, its bands and labels.
    void ReportBeforePrint();
    void lbSubTitlePrint(QString& value);
    void DetailBandBeforePrint();
    void ChildBandBeforePrint(int line, bool& print);
    void QRDBText3Print(QString& value);
    // Line 1 to 5 of the current recipient, trimmed and in capitals.
    QString AddressLine(int line) const;
    void TotalRecipientsPrint(QString& value);

private:
    QString Text(const char* field) const;

    db::Table& recipients_;
    int layout_ = 1;
    bool truncateTIN_ = false;
    QStringList addressLines_;
};

// The report while it exists.
inline TrptRecipientMaster* rptRecipientMaster = nullptr;
