#pragma once
// The 1099-G window's own rules: the tax year a box 2 refund must name, the
// range of tax years a refund may be for, and the "For filer's use" amount
// as the print-and-mail file writes it.
#include "framework/entry/RecordRules.h"
#include "platform/rtl/Currency.h"

#include <QString>

namespace GRecordRules {

// The tax year of the returns: refunds of box 2 are for the eleven years before it.
inline constexpr int kTaxYear = 2014;
inline constexpr int kMaxRefundYear = kTaxYear - 1;
inline constexpr int kMinRefundYear = kTaxYear - 11;

// The hint of box 3: "Valid range: 2003 through 2013~(if applicable)|".
QString RefundYearHint();

// Whether a text import's tax-year item is accepted: blank (read as the
// latest year), 0, or a year of the range. Empty when it is; else the complaint.
QString RefundYearComplaint(const QString& item);

// The "For filer's use" amount in the print-and-mail file: "INTEREST " and
// the amount when it lies above zero and below 1,000.00, else empty.
QString PMailBlankBox(Currency blankBox);

const entry::RecordRulesDesc& Rules();

}  // namespace GRecordRules
