#pragma once
// The date-of-winnings filter of the W-2G control report: a period of dates
// won, a type of wager and the winner of the current return narrow the
// report. The dialog builds the filter the window puts on its table and the
// period line the report prints. The values it puts into the filter (dates,
// the wager's code, the winner's TIN) are quoted texts that the dataset
// layer binds: they change which returns match, never what is run.
#include "framework/reports/DateRangeFilter.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace entry {
struct ControlReportDesc;
}

class TfmW2GDateRange : public QDialog {
    Q_OBJECT
public:
    explicit TfmW2GDateRange(QWidget* parent = nullptr);
    ~TfmW2GDateRange() override;

    void SetDateField(const QString& name) { DateField = name; }
    // The winner of the current return: the check box takes the name as its
    // caption and is unticked; it can be ticked only for a winner with a TIN.
    void SetWinnerName(const QString& value);
    void SetWinnerTIN(const QString& value);
    // The type list: the first item, without a value, stands for every type;
    // the others show their text and carry the code after the tab
    // ("Slots\t7"). The position chosen before is kept (the first item when
    // none was chosen).
    void SetTypes(const QString& all, const QStringList& items);

    // The filter of the choices made, empty when nothing narrows the report;
    // also sets PeriodText.
    void BuildFilter(QString& filter);
    // "*** SINGLE WINNER DETAIL ***" while the winner box is ticked, else empty.
    QString SpecificWinnerText() const;

    QString DateField;
    QString PeriodText;
    QString WinnerName;
    QString WinnerTIN;

    // Handlers of the controls.
    void btOKClick();
    void bHelpClick();
    void Label3Click();

    QCheckBox* cbWinnerName = nullptr;
    QCheckBox* dowFromChecked = nullptr;
    QDateEdit* dowFrom = nullptr;
    QCheckBox* dowToChecked = nullptr;
    QDateEdit* dowTo = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* cbType = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* bHelp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintPickers(const QColor& colour);
};

// The one dialog of the W-2G window while it exists.
inline TfmW2GDateRange* fmW2GDateRange = nullptr;

namespace uW2GDateRange {

// The control report's period dialog: the winner of the window's current
// return, the type list of every type of wager, the dialog run; the filter
// and, as the report's lines, the period (empty: the report's own caption)
// and the single-winner line (empty when not asked for). Nothing when the
// operator cancels.
std::optional<DateRangeFilter::Choice> AskRange(QWidget* window, const entry::ControlReportDesc& desc);

}  // namespace uW2GDateRange
