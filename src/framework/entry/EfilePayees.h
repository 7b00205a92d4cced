#pragma once
// The payee records of the Electronic Reporting command: the returns of one
// form type walked forward in their table's order, each one the options
// leave in the file handed to the form's writer.
#include "framework/entry/EfileDesc.h"
#include "platform/db/Table.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class TMagBase;
class TfmSelectDrive;

namespace entry {

// The return being filed, as a form's own filling reads it: a column is found
// by its name the first time it is asked for, then read typed from the walked
// row by its index, so that a run of a million returns finds no field by name
// per row. A column the table lacks raises, as FieldByName does.
class EfileRow {
public:
    explicit EfileRow(const db::Table::ForwardWalk& walk, const db::Table* client = nullptr)
        : walk_(walk), client_(client) {}
    // The client on line, for a form whose record takes the client's own
    // marks (the 1099-K filer type); null where the run has none.
    const db::Table* Client() const { return client_; }
    bool Flag(const char* column) const { return walk_.Row().Boolean(Column(column)); }
    QString Text(const char* column) const { return walk_.Row().Text(Column(column)); }
    Currency Amount(const char* column) const { return walk_.Row().Amount(Column(column)); }
    QDate Date(const char* column) const { return walk_.Row().Date(Column(column)); }
    qint64 Integer(const char* column) const { return walk_.Row().Integer(Column(column)); }
    double Number(const char* column) const { return walk_.Row().Float(Column(column)); }

private:
    int Column(const char* column) const;

    const db::Table::ForwardWalk& walk_;
    const db::Table* client_;
    mutable std::vector<std::pair<const char*, int>> columns_;
};

// What the payee records take from the client on line, read once before the walk.
struct EfileClient {
    QString taxYear;
    QString tinType;
    QString officeCode;
    bool cfsp = false;
    // The client's row, current on the client on line; may be null.
    const db::Table* row = nullptr;
};

// Writes the payee records into the writer's open payer block. `progress`
// hears the number of returns walked now and then, between rows; it may let
// events run. The table must be open, in browse state, with its controls
// disabled; its cursor does not move.
void WriteEfilePayees(TMagBase& writer, db::Table& returns, const EfileDesc& efile, const EfileClient& client,
                      const TfmSelectDrive& options, const std::function<void(int walked)>& progress);

}  // namespace entry
