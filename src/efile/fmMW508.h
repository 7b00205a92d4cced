#pragma once
// Maryland MW508 Reconciliation: the annual reconciliation figures that the
// RV record of a Maryland state wage file carries. The EFW2 writer sets the
// employer's figures, shows the dialog modally and reads the operator's
// figures back.
#include "platform/rtl/Currency.h"

#include <QDate>
#include <QDialog>

class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;

namespace ui {
class NumericEdit;
}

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

    QLabel* mw508Year = nullptr;
    QLabel* mw508EIN = nullptr;
    QLabel* mw508CRNumber = nullptr;
    ui::NumericEdit* mw5081 = nullptr;
    ui::NumericEdit* mw508GrossPayroll = nullptr;
    ui::NumericEdit* mw5082 = nullptr;
    ui::NumericEdit* mw5083 = nullptr;
    ui::NumericEdit* mw5083A = nullptr;
    ui::NumericEdit* mw5083B = nullptr;
    ui::NumericEdit* mw5084 = nullptr;
    ui::NumericEdit* mw5085 = nullptr;
    ui::NumericEdit* mw5086 = nullptr;
    ui::NumericEdit* mw5087 = nullptr;
    QDateEdit* mw508ReportDate = nullptr;
    QRadioButton* mw508ReportCompleteYes = nullptr;
    QRadioButton* mw508ReportCompleteNo = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* bCancel = nullptr;

    // Escape and the close box answer Cancel, as the Cancel button does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AddHeading(QHBoxLayout* heading, const QString& caption, QLabel* value);
    void FormShow();
    void mw5082Change();
    void mw5083AChange();
    void mw5083BChange();
    void mw5086Change();
    void btnOKClick();

    QString year_;
    QString ein_;
    QString crNumber_;
    int w2Count_ = 0;
    Currency grossPayroll_;
    Currency withholdingReported_;
    Currency stateLocalWithholding_;
    Currency taxPaid_;
    Currency taxExemptCredit_;
    Currency amountDue_;
    Currency overpayment_;
    Currency credit_;
    Currency refund_;
};

extern Tmw508* mw508;
