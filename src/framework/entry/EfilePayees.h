#pragma once
// The payee records of the Electronic Reporting command: the returns of one
// form type walked forward in their table's order, each one the options
// leave in the file handed to the form's writer.
#include "framework/entry/EfileDesc.h"

#include <QString>

#include <functional>

class TMagBase;
class TfmSelectDrive;

namespace db {
class Table;
}

namespace entry {

// What the payee records take from the client on line, read once before the walk.
struct EfileClient {
    QString taxYear;
    QString tinType;
    QString officeCode;
    bool cfsp = false;
};

// Writes the payee records into the writer's open payer block. `progress`
// hears the number of returns walked now and then, between rows; it may let
// events run. The table must be open, in browse state, with its controls
// disabled; its cursor does not move.
void WriteEfilePayees(TMagBase& writer, db::Table& returns, const EfileDesc& efile, const EfileClient& client,
                      const TfmSelectDrive& options, const std::function<void(int walked)>& progress);

}  // namespace entry
