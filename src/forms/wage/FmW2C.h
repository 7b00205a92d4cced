#pragma once
// The W-2c entry window: the engine's window of the W-2c's description, with
// the W-2c's own handlers: the two containers that take turns, the fetch of
// an employee's W-2 into the previously reported side and the state ids
// filled from the client's.
#include "forms/wage/WageWindowLinks.h"
#include "framework/entry/EntryWindow.h"

#include <QStringList>

namespace db {
class Table;
}

class TfmW3COptions;

class TqlW2C : public TEntryWindow, public TW2cWindowLink {
    Q_OBJECT
public:
    explicit TqlW2C(QWidget* parent = nullptr);
    ~TqlW2C() override;

    // ---- the two containers ----
    // Brings the named container (federal or state) to the front, enabled,
    // and focuses its first box.
    void SwapW2cContainers(const QString& panel);
    // The button, F6 and File > Swap Containers: the container behind comes to the front.
    void bContainerSwapClick();
    const QString& ActiveContainer() const { return activeContainer_; }

    // ---- fetch of a W-2 ----
    // Shows the client's W-2s; only while a new W-2c is being added.
    void OpenFetchDialog();
    // Copies the current row of the W-2 table into the new W-2c: the
    // operator is told of any text cut to fit, and asked whether the wages
    // and withholding come too.
    void FetchW2(db::Table& w2);

    // ---- state ids ----
    // Fills an empty state id of the row being edited from the client's state ids.
    void FillStateIdFromClient(const QString& stateColumn, const QString& idColumn);
    // The client's state ids as the drop-down items of the four state-id boxes.
    void LoadClientStateIds();
    const QStringList& StateIdList() const { return stateIdList_; }

    // ---- W-3c totals ----
    // The totals of the last Totals run; with W3cSummaryMode set before the
    // run, those of the W-2cs marked for the W-3c of the reporting state.
    const W3cTotals& W3c() const override { return w3c_; }
    void SetW3cSummaryMode(bool on) { SummaryTotalsBusy = on; }
    bool W3cSummaryMode() const { return SummaryTotalsBusy; }
    // "W-3c Additional Information": the W-3c's own entries and its reporting state.
    TfmW3COptions& W3COptions() override { return *fmW3COptions; }
    // Offers as the W-3c's reporting states every state of the W-2cs that
    // are not void, either side, in the order met, after an empty first
    // choice (all states), which it selects.
    void LoadReportingStates() override;

protected:
    // A new W-2c whose amounts were fetched asks before a box the operator
    // did not key again is saved as corrected to 0.00.
    void ValidateBoxes() override;
    void FormTotals(bool summary, db::Table* scratch) override;
    void FormPayerPanel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Editing();
    QString FetchTableName() const;

    W3cTotals w3c_;
    TfmW3COptions* fmW3COptions = nullptr;
    QString activeContainer_;
    QStringList stateIdList_;
    // The new W-2c took the wages and withholding of a fetched W-2.
    bool fetchedAmounts_ = false;
};

// The one W-2c window while it exists.
extern TqlW2C* qlW2C;
