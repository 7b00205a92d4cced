#pragma once
// The 1099-K window's own rules: the filer must say whether it is the
// payment settlement entity, an electronic payment facilitator or another
// third party before anything is reported; the PSE's name and telephone that
// a return shows; the kind of transactions and the merchant category code
// carried from one return to the next; and the months' total against the
// gross amount.
#include "framework/entry/RecordRules.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <array>

namespace db {
class Table;
}

namespace KRecordRules {

// The client's 1099-K filer marks.
struct FilerType {
    bool pse = false;
    bool epf = false;
    bool tpp = false;
};
FilerType FilerTypeOf(const db::Table& client);

// What the payer's TIN is followed by: " (PSE)", " (EPF)" or " (TPP)", the
// last mark set winning; empty when none is.
QString FilerSuffix(const FilerType& filer);
// The filer indicator of the payee record: "1" for the PSE, "2" for an EPF or
// another third party (tested last, so it wins); empty when none is set.
QString FilerIndicator(const FilerType& filer);
// The payment type of the payee record: "1" payment card, "2" third party
// network (tested last, so it wins), empty for neither.
QString PaymentIndicator(bool paymentCard, bool thirdParty);

// Why the client may not report 1099-K returns, or empty when its filer type is set.
QString FilerRefusal(const db::Table& client);

// The PSE's name and telephone a return shows: none when the filer is the
// PSE; else the client's default, the return's own where it gives one.
struct PseToUse {
    QString name;
    QString phone;
};
PseToUse PseOf(const FilerType& filer, const QString& defaultName, const QString& defaultPhone,
               const QString& ownName, const QString& ownPhone);
// The name and telephone of the payee record: the name's first 29
// characters, a blank and the telephone's digits.
QString SettlementEntity(const PseToUse& pse);

// The months' total, and whether it fails to match the gross amount (by more than half a cent).
Currency MonthsTotal(const std::array<Currency, 12>& months);
bool OutOfBalance(Currency gross, Currency monthsTotal);

// The month columns in calendar order.
inline constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const entry::RecordRulesDesc& Rules();

}  // namespace KRecordRules
