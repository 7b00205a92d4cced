#pragma once
// The dot-matrix print options ("Dot Matrix Print Options"): the option
// dialog of a print run on a dot-matrix printer with preprinted continuous
// forms. There are no copy lists: the run prints the forms or the transmittal
// on whatever stock is loaded, optionally after an alignment form, and reads
// its choices, cancel flag and single-record selection from here.
//
// The Print Forms command creates one dialog per command, sets it up, hooks
// its run onto bPrint and shows it modally; the dialog is freed as its run ends.
#include "printing/PrintOptionsDlg.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

class TDotMatrixDlg : public TPrintOptionsDlg {
    Q_OBJECT
public:
    explicit TDotMatrixDlg(QWidget* parent = nullptr);
    ~TDotMatrixDlg() override;

    void SetSingleRecord(int counter);
    // The boxes captioned for the form type and the caption of its transmittal's box.
    void SetFormType(const QString& formType, const QString& summaryCaption);
    void SetCanMarkPrinted(bool value) { CanMarkPrinted = value; }
    void SetBusy(bool value);
    void ShowMessageText(const QString& text);
    void ClearMessage();
    // Announces the alignment form when one was asked for.
    void AnnounceAlignment();
    // Empties the general information.
    void AddGeneralInfo();
    // Appends to the general information.
    void AddGeneralInfo(const QString& text);

    // Refused while a run is busy; Escape answers as the Close button does.
    void done(int result) override;
    void reject() override;

    // Event handlers.
    void chFormClick();
    void chSummaryClick();
    void chAlignClick();
    void chMarkPrintedClick();
    void bCancelClick();
    void bHelpClick();
    void UpdatePrintButton();

    bool Cancelled = false;
    bool Busy = false;
    QString GeneralInfo;
    bool CanMarkPrinted = false;

    QPushButton* bPrint = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bHelp = nullptr;
    QGroupBox* gbFormInfo = nullptr;
    QCheckBox* chForm = nullptr;
    QCheckBox* chSummary = nullptr;
    QCheckBox* chMarkPrinted = nullptr;
    QCheckBox* chAlign = nullptr;
    QLabel* pnAlignNotice = nullptr;
    QFrame* pnGeneral = nullptr;
    QLabel* lbGeneral = nullptr;
    QLabel* lbSingleRecord = nullptr;
    QLabel* lbMessage = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateMarkPrinted();
};

// The dialog of the dot-matrix print run while it exists.
extern TDotMatrixDlg* DotMatrixDlg;
