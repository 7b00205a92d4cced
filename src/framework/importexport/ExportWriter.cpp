/*
 * Turns the fields of a table's current row into text items and writes them as comma text lines.
 * ChosenFields resolves the column names once, RecordItems converts each field by its data type
 * through FieldItem, and a TExportFile writes each list of items as a line. Nothing reaches the
 * target file until Close succeeds.
 */
#include "framework/importexport/ExportWriter.h"

#include "foundation/Vexa.h"
#include "platform/db/Table.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"

namespace ExportWriter {

std::vector<const db::Field*> ChosenFields(const db::Table& table, const QStringList& names)
{
    std::vector<const db::Field*> fields;
    fields.reserve(names.size());
    for (const QString& name : names)
        fields.push_back(&table.FieldByName(name));
    return fields;
}

QString FieldItem(const db::Field& field)
{
    using enum db::FieldType;
    switch (field.DataType()) {
    case String:
        return field.AsString();
    case SmallInt:
    case Integer:
        return QString::number(field.AsInteger());
    case Boolean:
        // A false boolean gives an empty item, not a "no" marker.
        return field.AsBoolean() ? QStringLiteral("X") : QString();
    case Float:
        return rtl::FloatToStr(field.AsFloat());
    case Currency:
        return field.AsCurrency().ToPlainText();
    case Date:
    case DateTime:
        // Dates use the header's month/day/year format, not the dialog's long format.
        return rtl::FormatDateTime(kDateFormat, field.AsDateTime());
    default:
        return QStringLiteral("?");
    }
}

QString UnreadableItem(db::FieldType type)
{
    using enum db::FieldType;
    // Numeric types get a zero text so the column still reads as a number; every other type is
    // left empty.
    switch (type) {
    case SmallInt:
    case Integer:
        return QStringLiteral("0");
    case Float:
    case Currency:
        return QStringLiteral("0.00");
    default:
        return {};
    }
}

QStringList RecordItems(const std::vector<const db::Field*>& fields)
{
    QStringList items;
    items.reserve(qsizetype(fields.size()));
    for (const db::Field* field : fields)
        items << FieldItem(*field);
    return items;
}

TExportFile::TExportFile(const QString& fileName) : file_(fileName)
{
    // The message carries the device's own error text after the file name.
    if (!file_.open(QIODevice::WriteOnly))
        throw rtl::Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file_.errorString()));
}

void TExportFile::WriteLine(const QStringList& items)
{
    const QByteArray line = cp1252::Encode(Vexa::CommaText(items)) + "\r\n";
    // A short write counts as a failure just as a failed one does.
    if (file_.write(line) != line.size())
        Vexa::RaiseError(kUnableToWrite);
}

void TExportFile::Close()
{
    // The commit does not look at a last flush that fails: flush first, so a
    // full disk is seen.
    if (!file_.flush() || file_.error() != QFileDevice::NoError || !file_.commit())
        Vexa::RaiseError(kUnableToWrite);
}

}  // namespace ExportWriter
