#pragma once
// State of Idaho - Reconciliation: the annual reconciliation figures that the
// RV record of an Idaho state wage file carries. The EFW2 writer sets the
// employer's figures, shows the dialog modally and reads the figures back as
// the texts of the record.
#include "platform/rtl/Currency.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QShowEvent;

namespace ui {
class NumericEdit;
}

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

    // The filing cycle chosen: 0 Monthly, 1 Split Monthly, 2 Quarterly,
    // 3 Yearly; -1 for none.
    int CycleIndex() const;
    // Chooses a cycle as a click would.
    void SetCycleIndex(int index);

    // Escape and the close box answer Cancel, as the Cancel button does.
    void reject() override;

    QLabel* idYear = nullptr;
    QLabel* idEIN = nullptr;
    QLabel* idAccountNumber = nullptr;
    QGroupBox* rgCycle = nullptr;
    QRadioButton* rbMonthly = nullptr;
    QRadioButton* rbSplitMonthly = nullptr;
    QRadioButton* rbQuarterly = nullptr;
    QRadioButton* rbYearly = nullptr;
    // The reconciliation group: every figure below the cycle.
    QGroupBox* gbReconciliation = nullptr;
    ui::NumericEdit* idW2s = nullptr;
    ui::NumericEdit* idWages = nullptr;
    ui::NumericEdit* idWithheld = nullptr;
    ui::NumericEdit* idTotalPayments = nullptr;
    QLabel* lbSplitPayments = nullptr;
    ui::NumericEdit* idSplitPayments = nullptr;
    QLabel* lbCalendarYearPayments = nullptr;
    ui::NumericEdit* idCalendarYearPayments = nullptr;
    ui::NumericEdit* idRemainingTaxDue = nullptr;
    QLabel* Label9 = nullptr;    // penalty on tax due: its help
    ui::NumericEdit* idPenaltyOnTaxDue = nullptr;
    QLabel* Label10 = nullptr;   // interest on tax due: its help
    ui::NumericEdit* idInterestOnTaxDue = nullptr;
    ui::NumericEdit* idTotalAmountDue = nullptr;
    QLabel* Label11 = nullptr;   // penalty for late filing: its help
    ui::NumericEdit* idPenaltyForLateFiling = nullptr;
    ui::NumericEdit* idTotalDue = nullptr;
    QLabel* RzStatusPane1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // The help labels: a click shows the help, the pointer over one underlines it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void rgCycleClick();
    void idTotalPaymentsChange();
    void idSplitPaymentsChange();
    void idCalendarYearPaymentsChange();
    void idPenaltyOnTaxDueChange();
    void idInterestOnTaxDueChange();
    void idPenaltyForLateFilingChange();
    void idWithheldChange();
    void Label9Click(QLabel* label);
    void Label9MouseEnter(QLabel* label);
    void Label9MouseLeave(QLabel* label);
    void btnOKClick();
    bool SplitMonthly() const;

    QButtonGroup* cycles_ = nullptr;
    QString year_;
    QString ein_;
    QString accountNumber_;
    int w2Count_ = 0;
    Currency wages_;
    Currency withheld_;
    Currency totalPayments_;
    Currency splitPayments_;
    Currency calendarYearPayments_;
    Currency penaltyOnTaxDue_;
    Currency interestOnTaxDue_;
    Currency penaltyForLateFiling_;
};

extern TIDW2* IDW2;
