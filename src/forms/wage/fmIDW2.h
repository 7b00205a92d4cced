#pragma once
// State of Idaho - Reconciliation: the annual reconciliation figures that the
// RV record of an Idaho state wage file carries. The EFW2 writer sets the
// employer's figures, shows the dialog modally and reads the figures back as
// the texts of the record.
#include "platform/rtl/Currency.h"

#include <QDialog>

class TIDW2 : public QDialog {
    Q_OBJECT
public:
    explicit TIDW2(QWidget* parent = nullptr);
    ~TIDW2() override;
    // The start-up dialog, or one made for owner when start-up made none.
    static TIDW2& Shared(QWidget* owner);

    // ---- set by the writer before showing ----
    void SetYear(const QString& value);
    void SetEIN(const QString& value);
    void SetAccountNumber(const QString& value);
    void SetW2Count(int value);
    void SetWages(Currency value);
    void SetWithheld(Currency value);
    // ---- the dialog's own ----
    void SetTotalPayments(Currency value);
    void SetSplitPayments(Currency value);
    void SetCalendarYearPayments(Currency value);
    void SetPenaltyOnTaxDue(Currency value);
    void SetInterestOnTaxDue(Currency value);
    void SetPenaltyForLateFiling(Currency value);
    void RecalculateRemainingTaxDue();
    void RecalculateTotalAmountDue();
    void RecalculateTotalDue();

    // ---- read by the writer after OK ----
    // The name upper-cased, blanks and anything but A-Z, 0-9, "&" and "-"
    // removed, in 4 characters (cut, or filled with blanks).
    QString NameControl(const QString& name) const;
    // "M", "B", "Q", "Y"; " " when no cycle is chosen.
    QString FilingCycleCode() const;
    // Whole dollars (half a dollar rounds up) in 9 digits followed by "00".
    QString WagesText() const;
    QString WithheldText() const;
    QString TotalPaymentsText() const;
    QString SplitPaymentsText() const;          // empty unless Split Monthly
    QString CalendarYearPaymentsText() const;   // empty unless Split Monthly
    QString RemainingTaxDueText() const;        // of the absolute value
    QString RemainingTaxDueSign() const;        // "-" when negative, else empty
    QString PenaltyOnTaxDueText() const;
    QString InterestOnTaxDueText() const;
    QString TotalAmountDueText() const;
    QString TotalAmountDueSign() const;
    QString PenaltyForLateFilingText() const;
    QString TotalDueText() const;
    QString TotalDueSign() const;
};

extern TIDW2* IDW2;
