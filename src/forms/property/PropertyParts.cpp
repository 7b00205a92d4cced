/*
 * Builds the property forms' shared payee pieces: the client-information clicks, a payee frame
 * whose box 1 is a required date capped at LatestDate, and that cap itself.
 */
#include "forms/property/PropertyParts.h"

namespace PropertyParts {

using namespace FormParts;

std::vector<entry::ClientClick> PayeeClicks()
{
    using entry::ClientPage;
    return {{S("memoClientInformation"), ClientPage::General}, {S("lbTelephone"), ClientPage::General}};
}

entry::FrameDesc DatedPayeeFrame(const QString& nameItem, const QString& nameTitle, int accountWidth,
                                 const BoxOneDate& date)
{
    entry::FrameDesc f = PayeeFrame(nameItem, nameTitle, accountWidth);
    // Inserted at the front, the date comes first among the required fields.
    f.required.insert(f.required.begin(), {date.control, date.column, date.label, date.message,
                                           entry::EvenForCorrections | entry::BeforeTINCheck | entry::DateValue});
    f.dateRanges = {{date.control, QDate(), LatestDate()}};
    return f;
}

// A tax year Y gives December 31 of year Y+1.
QDate LatestDate() { return QDate(FirstDayOfYear().year() + 1, 12, 31); }

}  // namespace PropertyParts
