#include "forms/property/PropertyParts.h"

#include "foundation/MainSettings.h"
#include "framework/importexport/IrstaxImport.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"

namespace PropertyParts {

using namespace FormParts;

namespace {
int TaxYear() { return QString::fromLatin1(Main::kYearTag).right(4).toInt(); }
}  // namespace

QDate FirstDayOfYear() { return QDate(TaxYear(), 1, 1); }

QDate LatestDate() { return QDate(TaxYear() + 1, 12, 31); }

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
    if (returns.FieldByName(column).IsNull())
        throw rtl::Exception(QStringLiteral("'%1/%2/%3' is not a valid date")
                                 .arg(date.mid(4, 2), date.mid(6, 2), date.left(4)));
}

}  // namespace PropertyParts
