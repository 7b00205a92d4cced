// (Skeleton: the Idaho reconciliation dialog lands here.)
#include "forms/wage/fmIDW2.h"

// The shared dialog; it stays null until Shared or start-up creates one.
TIDW2* IDW2 = nullptr;

TIDW2::TIDW2(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("IDW2")); }
TIDW2::~TIDW2() = default;
// Creates the dialog, parented to owner, only while IDW2 is null. After that, owner is ignored and
// every caller gets the same dialog.
TIDW2& TIDW2::Shared(QWidget* owner)
{
    if (!IDW2)
        IDW2 = new TIDW2(owner);
    return *IDW2;
}
void TIDW2::SetYear(const QString&) {}
void TIDW2::SetEIN(const QString&) {}
void TIDW2::SetAccountNumber(const QString&) {}
void TIDW2::SetW2Count(int) {}
void TIDW2::SetWages(Currency) {}
void TIDW2::SetWithheld(Currency) {}
void TIDW2::SetTotalPayments(Currency) {}
void TIDW2::SetSplitPayments(Currency) {}
void TIDW2::SetCalendarYearPayments(Currency) {}
void TIDW2::SetPenaltyOnTaxDue(Currency) {}
void TIDW2::SetInterestOnTaxDue(Currency) {}
void TIDW2::SetPenaltyForLateFiling(Currency) {}
void TIDW2::RecalculateRemainingTaxDue() {}
void TIDW2::RecalculateTotalAmountDue() {}
void TIDW2::RecalculateTotalDue() {}
QString TIDW2::NameControl(const QString&) const { return QStringLiteral("    "); }
QString TIDW2::FilingCycleCode() const { return QStringLiteral(" "); }
QString TIDW2::WagesText() const { return {}; }
QString TIDW2::WithheldText() const { return {}; }
QString TIDW2::TotalPaymentsText() const { return {}; }
QString TIDW2::SplitPaymentsText() const { return {}; }
QString TIDW2::CalendarYearPaymentsText() const { return {}; }
QString TIDW2::RemainingTaxDueText() const { return {}; }
QString TIDW2::RemainingTaxDueSign() const { return {}; }
QString TIDW2::PenaltyOnTaxDueText() const { return {}; }
QString TIDW2::InterestOnTaxDueText() const { return {}; }
QString TIDW2::TotalAmountDueText() const { return {}; }
QString TIDW2::TotalAmountDueSign() const { return {}; }
QString TIDW2::PenaltyForLateFilingText() const { return {}; }
QString TIDW2::TotalDueText() const { return {}; }
QString TIDW2::TotalDueSign() const { return {}; }
