#include "forms/property/PropertyParts.h"

#include "foundation/MainSettings.h"
#include "framework/importexport/IrstaxImport.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"

namespace PropertyParts {

using namespace FormParts;

std::vector<Place> PayeeFramePlaces(const LeftColumn& c, QRect omb, const PayerNames& payer, int titleDrop)
{
    std::vector<Place> frame = FramePlaces(c, omb, 584, 158);
    const QStringList belowTitle = {S("shpTitleLine"), S("PaintBox"), S("sbLock"), S("sbNotes"), S("sbW9"),
                                    S("RzDBStateStatus1")};
    for (Place& place : frame) {
        if (place.control == QLatin1String("pnPayer"))
            place.caption = payer.block;
        else if (place.control == QLatin1String("memoClientInformation"))
            place.hint = payer.hint;
        else if (place.control == QLatin1String("pnPayerFederalId"))
            place.caption = payer.federalId;
        else if (place.control == QLatin1String("lbTitle"))
            place.place.setHeight(place.place.height() + titleDrop);
        else if (belowTitle.contains(place.control))
            place.place.translate(0, titleDrop);
    }
    std::erase_if(frame, [](const Place& place) { return place.control == QLatin1String("pnBNotices"); });
    return frame;
}

std::vector<entry::ClientClick> PayeeClicks()
{
    using entry::ClientPage;
    return {{S("memoClientInformation"), ClientPage::General}, {S("lbTelephone"), ClientPage::General}};
}

entry::FrameDesc DatedPayeeFrame(const QString& nameItem, const QString& nameTitle, int accountWidth,
                                 const BoxOneDate& date)
{
    entry::FrameDesc f = PayeeFrame(nameItem, nameTitle, accountWidth);
    f.required.insert(f.required.begin(), {date.control, date.column, date.label, date.message,
                                           entry::EvenForCorrections | entry::BeforeTINCheck | entry::DateValue});
    f.dateRanges = {{date.control, QDate(), LatestDate()}};
    return f;
}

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
    // The record is asked as well as the field: a new return that starts
    // with a date of its own keeps it when the record's is no date.
    if (returns.FieldByName(column).IsNull() || !QDate::fromString(date, QStringLiteral("yyyyMMdd")).isValid())
        throw rtl::Exception(QStringLiteral("'%1/%2/%3' is not a valid date")
                                 .arg(date.mid(4, 2), date.mid(6, 2), date.left(4)));
}

}  // namespace PropertyParts
