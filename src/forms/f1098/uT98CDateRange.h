#pragma once
// The date-range options of the 1098-C control report: a range of dates of
// contribution and one of dates of sale, each bound switched on by its own
// check box. The dialog builds the filter the window puts on its table and
// the two range texts the report prints in its page header. The dates it
// puts into the filter are quoted texts that the dataset layer binds.
#include "framework/reports/DateRangeFilter.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QDateEdit;
class QPushButton;

namespace entry {
struct ControlReportDesc;
}

class TfmT98cDateRange : public QDialog {
    Q_OBJECT
public:
    explicit TfmT98cDateRange(QWidget* parent = nullptr);
    ~TfmT98cDateRange() override;

    void SetContributionField(const QString& name) { ContributionField = name; }
    void SetSaleField(const QString& name) { SaleField = name; }

    // The filter of the checked bounds, empty when none is checked; also
    // sets ContributionRangeText and SaleRangeText.
    QString BuildFilterText();

    QString ContributionField;
    QString SaleField;
    QString ContributionRangeText;
    QString SaleRangeText;

    // Handlers of the controls.
    void btOKClick();
    void bHelpClick();

    QCheckBox* docFromChecked = nullptr;
    QDateEdit* docFrom = nullptr;
    QCheckBox* docToChecked = nullptr;
    QDateEdit* docTo = nullptr;
    QCheckBox* dosFromChecked = nullptr;
    QDateEdit* dosFrom = nullptr;
    QCheckBox* dosToChecked = nullptr;
    QDateEdit* dosTo = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* bHelp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    DateRangeFilter::Range Contribution() const;
    DateRangeFilter::Range Sale() const;
    static void Paint(QDateEdit* from, QDateEdit* to, const QColor& colour);
};

// The one dialog of the 1098-C window while it exists.
inline TfmT98cDateRange* fmT98cDateRange = nullptr;

namespace uT98CDateRange {

// The control report's range dialog, run: the filter and, as the report's
// lines, the two range texts. Nothing when the operator cancels or the
// window has no dialog.
std::optional<DateRangeFilter::Choice> AskRange(QWidget* window, const entry::ControlReportDesc& desc);

}  // namespace uT98CDateRange
