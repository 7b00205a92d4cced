#include "forms/shared/FilingParts.h"

#include "framework/importexport/IrstaxImport.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"

#include <QDate>

namespace FilingParts {

QString JoinedLines(const QStringList& lines, int width)
{
    QStringList trimmed;
    for (const QString& line : lines)
        trimmed << line.trimmed();
    return trimmed.join(QLatin1Char(' ')).trimmed().left(width);
}

void RequireRecordDate(const db::Table& returns, const IrstaxImport::Payee& payee, const QString& column, int first,
                       bool blankAllowed)
{
    const QString date = QString::fromLatin1(payee.bytes.sliced(first - 1, 8));
    if (blankAllowed && date.trimmed().isEmpty())
        return;
    // The record is asked as well as the field: a new return that starts
    // with a date of its own keeps it when the record's is no date.
    if (returns.FieldByName(column).IsNull() || !QDate::fromString(date, QStringLiteral("yyyyMMdd")).isValid())
        throw rtl::Exception(QStringLiteral("'%1/%2/%3' is not a valid date")
                                 .arg(date.mid(4, 2), date.mid(6, 2), date.left(4)));
}

}  // namespace FilingParts
