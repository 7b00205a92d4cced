#pragma once
// The PCL print options ("PCL Print Options"): the option dialog of a print
// run on a PCL laser printer, and the run's shared state. The checked copy
// boxes are the run's work list: the run takes them one at a time with
// NextCopy (which names the overlay laid under the copy), prints the copy and
// reports it done with CopyDone. A copy box's hint holds the full name of its
// overlay followed by "|"; an empty hint is a copy on preprinted stock.
//
// The Print Forms command creates one dialog per command, sets it up, hooks
// its run onto bPrint and shows it modally; the dialog is freed as its run ends.
#include "printing/LaserCopies.h"
#include "printing/PrintOptionsDlg.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class TNeatoMeter;

class TLaserDlg : public TPrintOptionsDlg {
    Q_OBJECT
public:
    explicit TLaserDlg(QWidget* parent = nullptr);
    ~TLaserDlg() override;

    // Set up by the command, in this order, before the dialog shows.
    void SetSingleRecord(int counter);
    void SetFormType(const QString& formType);
    void SetCanMarkPrinted(bool value);
    void SetAutoRelease(bool value);
    void SetCopyARowOffset(float value);
    void SetCopyAColOffset(float value);
    void SetSummaryRowOffset(float value);
    void SetSummaryColOffset(float value);
    // True: the INSTRUCTIONS box belongs to Copy C and moves beside it.
    void SetInstructionsOnCopyC(bool value);

    // The run's side.
    void SetBusy(bool value);
    // Checked copies still to print; Summary is not one of them.
    int SelectedCopyCount() const;
    // Takes the first checked copy: CopyName, OnePerPage, FourUpCopy and the
    // overlay to lay under it (empty: none).
    void NextCopy(QString& overlayFile);
    // Unchecks the copy just printed.
    void CopyDone();
    void ResetProgress();
    void SetProgressTotal(int total);
    void StepProgress();
    // The returns walked so far (a long run draws it a few times a second).
    void SetProgress(int done);
    void ShowMessageText(const QString& text);
    void ClearMessage();
    bool IsFedCopyA() const;
    // Whether recipient copies show masked SSNs: never on preprinted federal Copy A.
    bool TruncateTIN() const;

    // Refused while a run is busy; Escape answers as the Close button does.
    void done(int result) override;
    void reject() override;

    // Event handlers.
    void chAClick();
    void chBClick();
    void chCClick();
    void chDClick();
    void ch1Click();
    void ch2Click();
    void ch4Click();
    void chSummaryClick();
    void chPrePrintedClick();
    void chMarkPrintedClick();
    void chIRSCopyClick();
    void chIRSCopyMouseMove();
    void PopUpForm(QCheckBox* box);
    void bCancelClick();
    void bHelpClick();
    void UpdateButtons();
    void EnableCopiesWithNames();

    QString FormType;
    bool Cancelled = false;
    bool Busy = false;
    float CopyARowOffset = 0;
    float CopyAColOffset = 0;
    float SummaryRowOffset = 0;
    float SummaryColOffset = 0;
    QString CopyName;
    bool FourUpCopy = false;
    bool OnePerPage = false;
    bool CanMarkPrinted = false;
    bool InstructionsAllowed = false;
    bool NoPreprinted4Up = false;
    bool InstructionsOnCopyC = false;
    // What the form type offers beside its copies (set by SetFormType).
    LaserCopies::Variant Variant;

    TNeatoMeter* Meter = nullptr;
    QPushButton* bPrint = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bHelp = nullptr;
    QGroupBox* gbFormInfo = nullptr;
    QCheckBox* chA = nullptr;
    QCheckBox* chB = nullptr;
    QCheckBox* chC = nullptr;
    QCheckBox* chD = nullptr;
    QCheckBox* ch1 = nullptr;
    QCheckBox* ch2 = nullptr;
    QCheckBox* ch4 = nullptr;
    QCheckBox* chSummary = nullptr;
    QCheckBox* chInstructions = nullptr;
    QCheckBox* chPrePrinted = nullptr;
    QCheckBox* chIRSCopy = nullptr;
    QCheckBox* chSuppressTIN = nullptr;
    QCheckBox* chMarkPrinted = nullptr;
    QLabel* lbCopyARowOffset = nullptr;
    QLabel* lbCopyAColOffset = nullptr;
    QLabel* lbSummaryRowOffset = nullptr;
    QLabel* lbSummaryColOffset = nullptr;
    QLabel* lbSingleRecord = nullptr;
    QLabel* lbAutoRelease = nullptr;
    QLabel* lbMessage = nullptr;
    QMenu* Popup = nullptr;
    QAction* FileSpec = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A copy box checked by the operator: Copy A without an overlay, 4-UP and
    // Summary give way to it.
    void CopyChecked(QCheckBox* box);
    // After B or C: the INSTRUCTIONS box follows the copy it belongs to.
    void FollowInstructions(QCheckBox* copy, bool ownsInstructions);
    bool InstructionsTaken() const;
    void ShowOffset(QLabel* label, float& field, float value);
    void PlaceInstructions();
};

// The dialog of the PCL print run while it exists.
extern TLaserDlg* LaserDlg;
