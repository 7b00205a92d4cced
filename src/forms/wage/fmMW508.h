#pragma once
// Maryland MW508 Reconciliation: the annual reconciliation figures that the
// RV record of a Maryland state wage file carries. The EFW2 writer sets the
// employer's figures, shows the dialog modally and reads the operator's
// figures back.
#include "platform/rtl/Currency.h"

#include <QDate>
#include <QDialog>

class QLineEdit;

class Tmw508 : public QDialog {
    Q_OBJECT
public:
    explicit Tmw508(QWidget* parent = nullptr);
    ~Tmw508() override;
    // The start-up dialog, or one made for owner when start-up made none.
    static Tmw508& Shared(QWidget* owner);

    // ---- set by the writer before showing (each stores and shows its value) ----
    void SetYear(const QString& value);
    void SetEIN(const QString& value);
    void SetCentralRegNumber(const QString& value);
    void SetW2Count(int value);
    void SetGrossPayroll(Currency value);
    void SetStateLocalWithholding(Currency value);
    // ---- the dialog's own ----
    void SetWithholdingReported(Currency value);
    void SetTaxPaid(Currency value);
    void SetTaxExemptCredit(Currency value);
    void SetAmountDue(Currency value);
    void SetOverpayment(Currency value);
    void SetCredit(Currency value);
    void SetRefund(Currency value);
    void Recalculate();
    void RecalculateRefund();

    // ---- read by the writer after OK ----
    QString Year() const;
    QString EIN() const;
    QString CentralRegNumber() const;
    int W2Count() const;
    Currency GrossPayroll() const;
    // The values of the amount edits: mw5082, mw5083, mw5083A, mw5083B,
    // mw5084, mw5085, mw5086 and mw5087.
    Currency WithholdingReported() const;
    Currency StateLocalWithholding() const;
    Currency TaxPaid() const;
    Currency TaxExemptCredit() const;
    Currency AmountDue() const;
    Currency Overpayment() const;
    Currency Credit() const;
    Currency Refund() const;
    QString RepName() const;
    QString RepTitle() const;
    QString RepTelephone() const;
    QDate ReportDate() const;
    // "Y" when "Yes" is chosen for "Complete filing?", else "N".
    QString CompleteFiling() const;

    // The representative's edits, which the writer also sets directly.
    QLineEdit* mw508RepName = nullptr;
    QLineEdit* mw508RepTitle = nullptr;
    QLineEdit* mw508RepTelephone = nullptr;
};

extern Tmw508* mw508;
