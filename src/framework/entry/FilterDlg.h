#pragma once
// The filter dialog of the entry windows: the operator picks money columns,
// an operator and an amount for each, and the window marks VOID every return
// that meets all the conditions, optionally after clearing every VOID mark.
// The dialog only collects the conditions and builds the filter text. One
// dialog, created hidden at start-up (or on first use) and reset before each
// showing.
#include "framework/entry/FilterSql.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TfmFilterDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfmFilterDialog(QWidget* parent = nullptr);
    ~TfmFilterDialog() override;

    // Empties the field list, the conditions and the memo, sets the value to
    // 0, releases the operator buttons, unchecks the clearing box and empties
    // and hides the type list.
    void Reset();
    // Adds a column to the field list, which keeps its names sorted as the
    // operator reads them (case aside), whatever order they come in.
    void AddField(const QString& name);
    bool ClearVoidsChecked() const;
    // The accepted conditions as the filter text ("1 = 0" when there is none),
    // with the selected type when an item other than the first is chosen.
    QString BuildFilter() const;
    const std::vector<FilterSql::Condition>& Conditions() const { return conditions_; }

    // The amount in edValue (0 when it holds none).
    double Value() const;
    void SetValue(double value);

    void AddConditionLine(const FilterSql::Condition& condition);
    void UpdateAcceptReject();
    void UpdateBegin();

    // Handlers of the controls.
    void lbFieldsClick();
    void OperatorClick(QToolButton* button);
    void sbAcceptClick();
    void sbRejectClick();
    void bRefreshClick();
    void chResetVoidsClick();

    QGroupBox* gbFields = nullptr;
    QListWidget* lbFields = nullptr;
    QCheckBox* chResetVoids = nullptr;
    QToolButton* sbLT = nullptr;
    QToolButton* sbLE = nullptr;
    QToolButton* sbEQ = nullptr;
    QToolButton* sbGE = nullptr;
    QToolButton* sbGT = nullptr;
    QLineEdit* edValue = nullptr;
    QToolButton* sbAccept = nullptr;
    QToolButton* sbReject = nullptr;
    QPlainTextEdit* memoFilter = nullptr;
    QPushButton* bRefresh = nullptr;
    QComboBox* cbType = nullptr;
    QPushButton* bOkay = nullptr;
    QPushButton* bCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The operator button that is down; nullptr when all are up.
    QToolButton* DownOperator() const;
    QToolButton* OperatorButton(int code) const;
    // The condition of the selected column; -1 when it has none (or none is selected).
    int SelectedCondition() const;
    QString SelectedColumn() const;

    std::vector<QToolButton*> operators_;
    std::vector<FilterSql::Condition> conditions_;
};

// The dialog created at start-up; cleared when it is destroyed.
inline TfmFilterDialog* fmFilterDialog = nullptr;
// The dialog created at start-up, or one made now and kept for the run.
TfmFilterDialog& FilterDialog();
