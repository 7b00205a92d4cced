#pragma once
// Small reports over a memory table of payments (State, City, Name, Amount),
// shared by the report tests.
#include "platform/db/Table.h"
#include "platform/report/Report.h"
#include "platform/report/Sinks.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace reporttest {

struct Payment {
    const char* state;
    const char* city;
    const char* name;
    const char* amount;
};

// A private memory database holding the payments in the table "PAYMENTS",
// opened in the order State, City, Name.
class Payments {
public:
    explicit Payments(const std::vector<Payment>& rows);
    db::Table& Table() { return *table_; }

private:
    db::Database database_;
    std::unique_ptr<db::Table> table_;
};

// The listing of t with two groups (state, then city), running totals per group
// and over the report, a summary and a page footer with "Page N of M".
void BuildGroupedReport(report::Report& r, db::Table& t);

// The texts of each page, in the order they were placed.
std::vector<QStringList> TextsByPage(const std::vector<report::Page>& pages);

}  // namespace reporttest
