#pragma once
// The client management window's Export command: the export-options dialog
// offers the client columns, and the clients of the window's list are written
// to a comma-separated file, one line per client in the list's order.
#include <QString>
#include <QStringList>

class QWidget;
class TfmExportOptions;

namespace db {
class Table;
}

namespace ClientExport {

// The export kind of the clients: the settings keep its lists under
// Export\RE2014\Client.
inline const QString kKind = QStringLiteral("Client");

// Marks the columns of the client list for export: tag 1 for the columns
// offered, 2 for those exported by default (the window's calculated
// TaxPayerID among them), 0 for the rest. The table makes new fields each
// time it opens, so the window calls this after opening it.
void TagClientFields(db::Table& client);

// The command: prepares the dialog with the tagged columns and the lists the
// settings kept, and shows it; the export runs when the operator begins it.
void Run(db::Table& clientList, QWidget* managementWindow);

// The export procedure: keeps the lists, then writes the optional header and
// one line per client of the list (its order and filter), from its first row,
// and puts the list back on the row it was on.
void ExportClients(db::Table& clientList, TfmExportOptions& options, const QString& fileName,
                   const QStringList& fields, bool includeHeader);

}  // namespace ClientExport
