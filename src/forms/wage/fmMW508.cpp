// (Skeleton: the Maryland reconciliation dialog lands here.)
#include "forms/wage/fmMW508.h"

// The shared dialog; it stays null until Shared or start-up creates one.
Tmw508* mw508 = nullptr;

Tmw508::Tmw508(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("mw508")); }
Tmw508::~Tmw508() = default;
// Creates the dialog, parented to owner, only while mw508 is null. After that, owner is ignored
// and every caller gets the same dialog.
Tmw508& Tmw508::Shared(QWidget* owner)
{
    if (!mw508)
        mw508 = new Tmw508(owner);
    return *mw508;
}
void Tmw508::SetYear(const QString&) {}
void Tmw508::SetEIN(const QString&) {}
void Tmw508::SetCentralRegNumber(const QString&) {}
void Tmw508::SetW2Count(int) {}
void Tmw508::SetGrossPayroll(Currency) {}
void Tmw508::SetStateLocalWithholding(Currency) {}
void Tmw508::SetWithholdingReported(Currency) {}
void Tmw508::SetTaxPaid(Currency) {}
void Tmw508::SetTaxExemptCredit(Currency) {}
void Tmw508::SetAmountDue(Currency) {}
void Tmw508::SetOverpayment(Currency) {}
void Tmw508::SetCredit(Currency) {}
void Tmw508::SetRefund(Currency) {}
void Tmw508::Recalculate() {}
void Tmw508::RecalculateRefund() {}
QString Tmw508::Year() const { return {}; }
QString Tmw508::EIN() const { return {}; }
QString Tmw508::CentralRegNumber() const { return {}; }
int Tmw508::W2Count() const { return 0; }
Currency Tmw508::GrossPayroll() const { return {}; }
Currency Tmw508::WithholdingReported() const { return {}; }
Currency Tmw508::StateLocalWithholding() const { return {}; }
Currency Tmw508::TaxPaid() const { return {}; }
Currency Tmw508::TaxExemptCredit() const { return {}; }
Currency Tmw508::AmountDue() const { return {}; }
Currency Tmw508::Overpayment() const { return {}; }
Currency Tmw508::Credit() const { return {}; }
Currency Tmw508::Refund() const { return {}; }
QString Tmw508::RepName() const { return {}; }
QString Tmw508::RepTitle() const { return {}; }
QString Tmw508::RepTelephone() const { return {}; }
QDate Tmw508::ReportDate() const { return {}; }
QString Tmw508::CompleteFiling() const { return QStringLiteral("N"); }
