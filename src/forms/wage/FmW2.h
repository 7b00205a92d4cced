#pragma once
// The W-2 entry window: the engine's window of the W-2's description, with
// the W-2's own commands (Compute FICA, control numbers, the W-3 totals) and
// the handlers of its boxes.
#include "forms/wage/WageWindowLinks.h"
#include "framework/entry/EntryWindow.h"

class TqlW2 : public TEntryWindow, public TW2WindowLink {
    Q_OBJECT
public:
    explicit TqlW2(QWidget* parent = nullptr);
    ~TqlW2() override;

    // ---- W-3 totals ----
    // The totals of the last Totals run; with W3SummaryMode set before the
    // run, those of the W-2s marked for the W-3 (the W-3 page's).
    const W3Totals& W3() const override { return w3_; }
    void SetW3SummaryMode(bool on) override { SummaryTotalsBusy = on; }
    bool W3SummaryMode() const { return SummaryTotalsBusy; }

    // ---- wage computations ----
    // The deferrals of the current W-2's box 12; leaves HSum and RothSum.
    Currency SumBox12Deferrals();
    Currency Box12AmountForCode(const QString& code);
    Currency HSum, RothSum;
    // Each changes the current W-2 being edited when the client asks for computed FICA.
    void ComputeFicaWages();
    void ComputeMedicareTax();
    void ComputeSocialSecurityTax();
    // The button "(F6) Compute FICA", F6 and File > Compute FICA.
    void bUpdateFICAClick();
    // Tools > Compute FICA for All Employees...
    void muMainToolsComputeFICAClick();
    // Whether Compute FICA is offered for the client on line.
    bool ComputeFicaEnabled();

    // ---- tools ----
    void muMainToolsAssignControlNumbersClick();
    // Which of the W-2's own items the File and Tools menus offer now.
    QHash<QString, bool> OwnMenuStates();

    // ---- the boxes' handlers ----
    void co12Exit(int slot);    // a code drop-down left
    void ed12Exit(int slot);    // an amount left
    void coStateExit();         // the employee's state left: New Jersey's box 14
    void coStateNExit(int k);   // state 1 or 2 left
    void edWagesChange();
    void edLocalEnter(int k);
    void edLocalExit(int k);
    void sbNonqualClick(bool toNot457);
    // The hint of a part of the foreign address: the whole of it while
    // browsing a foreign W-2, else its box's own.
    void ForeignFieldHint(QWidget* control);

    // ---- the text import's state (its run sets them) ----
    bool Importing = false;
    bool ImportErrorFlag = false;
    QString ImportMessage;
    QStringList ImportColumns;
    void SetImportFlag(bool on) { Importing = on; }
    void SetImportErrorFlag(bool on) { ImportErrorFlag = on; }
    // A line added to the import's message, lines joined by CR LF; empty clears it.
    void AppendImportMessage(const QString& line);

    void FocusTIN();
    // The client has a state id row of any state.
    bool ClientHasStateIds() override;
    // The employer's family leave id of the New Jersey private plan ("99"), for the wage file.
    QString FliStateId;

protected:
    void FormTotals(bool summary, db::Table* scratch) override;
    void FormPayerPanel() override;
    void CalcFormFields(db::Table& row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BindOwnCommands();
    void UpdateOwnMenus();
    bool Editing();
    void MarkStateWages(int k, bool yellow);
    W3Totals w3_;
    bool yellow_[2] = {false, false};
};

// The one W-2 window while it exists.
extern TqlW2* qlW2;
