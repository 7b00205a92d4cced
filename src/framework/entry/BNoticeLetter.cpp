/*
 * Prints the second B-notice for the current return and records it. Three refusals run first: a
 * locked table, a blank TIN and a TIN whose bulk match result is "0". Only then is the caller's
 * print run. After printing, today's date is posted to B2Date and shown in the dialog.
 */
#include "framework/entry/BNoticeLetter.h"

#include "foundation/Vexa.h"
#include "framework/entry/uBNotices.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"
#include "platform/sys/Services.h"

namespace BNoticeLetter {

void PrintSecondNotice(db::Table& returns, const QString& recipientNoun, TfmBNotice& dialog,
                       const std::function<void()>& print)
{
    if (returns.ReadOnly())
        Vexa::RaiseError(QStringLiteral("File is locked and cannot be altered"));
    if (returns.FieldByName(QStringLiteral("TIN")).AsString().trimmed().isEmpty())
        TfmBNotice::RaiseNoTaxpayerId(recipientNoun);
    if (returns.FieldByName(QStringLiteral("BulkTinResult")).AsString() == QLatin1String("0"))
        Vexa::RaiseError(QStringLiteral("NOTE: A Second B-Notice is not required.\r\nThis recipient's TIN matches IRS Records"));
    // With no print function the command aborts here, so no date is written.
    if (!print)
        rtl::Abort();
    print();
    // One date is taken and written to both the return and the dialog, so the two agree.
    const QDate today = sys::Today();
    returns.Edit();
    returns.FieldByName(QStringLiteral("B2Date")).SetAsDate(today);
    returns.Post();
    dialog.SetSecondNoticeDate(today);
}

}  // namespace BNoticeLetter
