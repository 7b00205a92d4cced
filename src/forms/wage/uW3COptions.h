#pragma once
// W-3c Additional Information: what the W-3c needs beyond the sums of the
// W-2cs, kept in one TW3C row per client (the employer's incorrect EIN and
// establishment, the explanation of decreases, the adjustment and its date,
// the third-party sick pay tax), and the reporting state of the W-3c.
#include "platform/db/Table.h"
#include "platform/rtl/Currency.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

namespace ui {
class DataSource;
class DBEdit;
class DBCheckBox;
class DBDateEdit;
}
class QComboBox;
class QLabel;
class QPushButton;

class TfmW3COptions : public QDialog {
    Q_OBJECT
public:
    // clientId names the W-2c window's client whose row the dialog shows.
    explicit TfmW3COptions(QWidget* owner, std::function<QString()> clientId);
    ~TfmW3COptions() override;

    // The reporting-state choice, trimmed; empty: every state.
    QString ReportingState() const;
    // The client's id for the reporting state; empty when it has none.
    QString ReportingStateId() const;
    void RefreshStateIdLabel();
    Currency PreviousSickPayTax() const;
    Currency CorrectedSickPayTax() const;
    // The date the adjusted return was filed, as the W-3c prints it
    // (MM/DD/YYYY); empty without one.
    QString DateFiledText() const;

    // Published handlers.
    void FormShow();
    void Button1Click();
    void Button2Click();
    // A lock or a change by another user met while the row is edited or
    // posted: Retry on a lock, a reopen or refresh on a change.
    void txFormW3cEditError(db::Table& table, const std::exception& error, db::DataAction& action);

    db::Table& txFormW3c() { return *table_; }

    QLabel* gsClientOnLine = nullptr;
    ui::DBEdit* edIncorrectEIN = nullptr;
    ui::DBEdit* edEstablishment = nullptr;
    ui::DBEdit* edDecreases1 = nullptr;
    ui::DBEdit* edDecreases2 = nullptr;
    QLabel* lbEIN = nullptr;
    QLabel* DBText1 = nullptr;
    QComboBox* coReportingStates = nullptr;
    QLabel* lbStateID = nullptr;
    ui::DBCheckBox* chAdjustment = nullptr;
    ui::DBDateEdit* edDateFiled = nullptr;
    ui::DBEdit* edPSickPay = nullptr;
    ui::DBEdit* edCSickPay = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    std::function<QString()> clientId_;
    std::unique_ptr<db::Table> table_;
    ui::DataSource* DataSource1 = nullptr;
};
