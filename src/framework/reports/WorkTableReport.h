#pragma once
// A report fed from a work table that its command builds from the window's
// returns for each run (the state and local wage reports): the table gets a
// new random name, is filled from every return in the window's order, read
// by the data module's WorkTable in the report's order, and dropped when the
// report is freed. The form says what the table holds, which rows a return
// gives, what to ask and what the report shows.
#include "platform/db/Schema.h"
#include "platform/report/Report.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Table;
}

class TrptWorkTable {
public:
    TrptWorkTable() = default;
    virtual ~TrptWorkTable() = default;
    TrptWorkTable(const TrptWorkTable&) = delete;
    TrptWorkTable& operator=(const TrptWorkTable&) = delete;

    report::Report Report;
    // Into the report preview, which returns once it is closed; or onto the
    // selected printer at once.
    void Preview();
    void Print();
};

namespace entry {

struct WorkTableReportDesc {
    QString menu;     // the File menu item that runs it
    QString caption;  // of the options dialog and the messages
    // The table's name: random decimal digits, zero-padded, then the suffix.
    int nameDigits = 8;
    QString nameSuffix;
    std::vector<db::FieldDef> fields;
    std::vector<db::IndexDef> indexes;
    QString index;  // the order the report reads
    // Appends the rows the current return gives.
    void (*addRows)(db::Table& returns, db::Table& rows) = nullptr;
    // Asked after the options dialog: the report's option, none to end the
    // command silently. Not set: nothing asked.
    std::optional<bool> (*askOption)() = nullptr;
    QString noRows;  // shown instead of an empty report
    // The report over the work table (positioned on its first row) for the
    // client on line; it marks itself running until it is freed.
    std::unique_ptr<TrptWorkTable> (*create)(db::Table& rows, db::Table& client, bool option) = nullptr;
    bool (*running)() = nullptr;
};

}  // namespace entry
