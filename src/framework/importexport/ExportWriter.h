#pragma once
// The comma-separated export files of clients and returns: one line per row
// of a table, an item per chosen column written by the column's data type,
// lines ended by CR LF in Windows-1252. The caller walks its table; this
// unit turns a row into items and the items into a line of the file.
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Field;
class Table;
enum class FieldType;
}  // namespace db

namespace ExportWriter {

// Texts of the exports, shared by the export-options dialog and its callers.
inline const QString kExportComplete = QStringLiteral("Export complete");
inline const QString kOutputWritten = QStringLiteral("Output has been written to file specification:\r\r");
inline const QString kUnableToWrite = QStringLiteral("Unable to write record. Disk may be full");
inline const QString kDateFormat = QStringLiteral("mm/dd/yyyy");

// The fields of the chosen columns, in their order. A name the table does not
// have raises the database layer's field-not-found error, before anything is
// written.
std::vector<const db::Field*> ChosenFields(const db::Table& table, const QStringList& names);

// The item of a field of the current row: text as stored, integers in
// decimal, booleans "X" or nothing, amounts and floats in the general number
// format, dates mm/dd/yyyy (nothing for an empty date), "?" for any other
// type. Raises when the stored value cannot be read as the field's type.
QString FieldItem(const db::Field& field);
// What the returns export writes in place of a value it cannot read.
QString UnreadableItem(db::FieldType type);
// The items of the current row, one per field.
QStringList RecordItems(const std::vector<const db::Field*>& fields);

// An export file, created anew: the lines are written aside and put in place
// of the file only by Close, so a failed write never leaves part of a list
// that looks like the whole one (an existing file stays as it was then).
class TExportFile {
public:
    // Raises the system's error when the file cannot be created.
    explicit TExportFile(const QString& fileName);

    // The comma text of the items and CR LF. A line that cannot be written
    // ends the export with kUnableToWrite (error box, then the silent abort).
    void WriteLine(const QStringList& items);
    // Writes what is still buffered and puts the file in place; failing to do
    // so is a line that could not be written. Without it nothing is written.
    void Close();

private:
    QSaveFile file_;
};

}  // namespace ExportWriter
