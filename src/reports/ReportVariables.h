#pragma once
// What every control report and register of the program answers the same
// way, whatever its form: the title line with the client's tax year, the
// client's name line and identification line, the sort line chosen by the
// index of the returns table, the hash of the recipients' TINs, the running
// totals of the summed boxes over the returns that are not void, and an
// amount of a return or a total as the reports print it. A form's report
// adds only its own lines (its amounts, its marks, its extra totals).
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace db {
class Field;
class Table;
}  // namespace db

namespace ReportVariables {

// A sort line: the index of the returns table and the numbered string
// that names its order ("IX_TIN", 530 "Sorted by Taxpayer ID").
struct SortLine {
    const char* index;
    int string;
    const char* text = nullptr;  // an order whose caption has no string number
};

// "1099-MISC Control Report (2014)": the title and the client's tax year.
QString TitleLine(const QString& title, const db::Table& client);
// The client's trimmed name and its Id: "ACME PLUMBING (C100)".
QString ClientNameLine(const db::Table& client);
// The caption ("Taxpayer ID ", "TIN ") and the client's TIN, formatted by its type, trimmed.
QString ClientTINLine(const QString& caption, const db::Table& client);
// The sort line of the table's current index; false (value left as it is)
// when the form names no line for that index.
bool SortLineOf(const db::Table& returns, std::span<const SortLine> lines, QString& value);

// The recipient's TIN of the current return, formatted by its type, or
// masked to its last four digits (an SSN) when masked is set.
QString RecipientTIN(const db::Table& returns, bool masked);

// A TIN as it adds to the hash: its whole number, 0 when it is not one.
qint64 TINValue(const QString& tin);

// A money field of a return as the reports print it: the currency format
// with its first "$" made a blank; nothing when the field holds no value.
QString MoneyText(const db::Field& field);
// A total as the reports print it: the currency format.
QString TotalText(const Currency& total);

// The running totals of one generation of a report: one sum per summed box
// and the hash of the TINs, over the returns that are not void.
class Totals {
public:
    explicit Totals(QStringList columns = {}, QString tinColumn = QStringLiteral("TIN"))
        : columns_(std::move(columns)), tinColumn_(std::move(tinColumn)), sums_(size_t(columns_.size()))
    {
    }

    // Every generation (a print from the preview is one more) counts from zero.
    void Reset();
    // Adds the current return of the table unless it is void.
    void Add(const db::Table& returns);

    const QStringList& Columns() const { return columns_; }
    const std::vector<Currency>& Sums() const { return sums_; }
    // The sum of a summed box; zero for a column that is not summed.
    Currency Sum(const QString& column) const;
    qint64 Hash() const { return hash_; }

private:
    QStringList columns_;
    QString tinColumn_;  // the column whose number adds to the hash
    std::vector<Currency> sums_;
    qint64 hash_ = 0;
};

}  // namespace ReportVariables
