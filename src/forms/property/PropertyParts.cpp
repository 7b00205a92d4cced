#include "forms/property/PropertyParts.h"

#include "foundation/MainSettings.h"
#include "framework/importexport/IrstaxImport.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"

#include <algorithm>

namespace PropertyParts {

using namespace FormParts;

std::vector<Box> PayeeBoxes(const LeftColumn& c, const QString& idCaption, const QString& nameCaption)
{
    std::vector<Box> boxes;
    Box foreign;
    for (Box& box : IdentityBoxes(c, true, false, {})) {
        if (box.panel == QLatin1String("pnCFSP") || box.panel == QLatin1String("pnSecondTINNotice"))
            continue;
        if (box.panel == QLatin1String("pnTIN"))
            box.caption = idCaption;
        else if (box.panel == QLatin1String("pnRecipientName"))
            box.caption = nameCaption;
        if (box.panel == QLatin1String("pnForeign")) {
            foreign = box;
            continue;
        }
        boxes.push_back(box);
        if (box.panel == QLatin1String("pnDP")) {
            boxes.back().place = QRect(124, c.accountTop, 60, c.rowHeight);
            foreign.place = QRect(184, c.accountTop, 60, c.rowHeight);
            boxes.push_back(foreign);
        }
    }
    return boxes;
}

std::vector<MenuItem> PayeeMenus(const QString& nameItem, const QString& nameCaption)
{
    std::vector<MenuItem> items;
    for (MenuItem item : Menus("Another Client's Returns...", "IRSTAX File...", false)) {
        if (item.name == QLatin1String("muMainFileCFSPExceptionReport"))
            continue;
        if (item.name == QLatin1String("muMainOrderByRecipientName")) {
            item.name = nameItem;
            item.caption = nameCaption;
        }
        items.push_back(item);
    }
    // The Order By items stand in the order of their captions.
    const auto byCaption = [](const MenuItem& a, const MenuItem& b) { return a.caption < b.caption; };
    const auto first = std::find_if(items.begin(), items.end(),
                                    [](const MenuItem& m) { return m.name == QLatin1String("muMainOrderBy"); }) + 1;
    const auto last = std::find_if(first, items.end(), [](const MenuItem& m) { return m.level == 0; });
    std::stable_sort(first, last, byCaption);
    return items;
}

entry::FrameDesc PayeeFrame(const QString& nameItem, const QString& nameTitle, int accountWidth)
{
    entry::FrameDesc f = RecipientFrame(25);
    for (entry::OrderByItem& item : f.orderBy)
        if (item.item == QLatin1String("muMainOrderByRecipientName"))
            item.item = nameItem;
    f.locate = {{S("Name1"), 25, nameTitle},
                {S("TIN"), 9, S("Taxpayer ID")},
                {S("Counter"), 6, S("ID #")},
                {S("Account"), accountWidth, S("Account")},
                {S("Zip"), 5, S("Zip")},
                {S("ZipExt"), 4, S("Ext")},
                {S("Void"), 4, S("Void"), true},
                {S("Mag"), 3, S("Efile"), true},
                {S("Summary"), 4, S("1096"), true},
                {S("Printed"), 5, S("Printed"), true}};
    f.lookups = {StatesLookup()};
    // The payee's forms state no payer's state ids.
    f.stateIds.clear();
    return f;
}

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
