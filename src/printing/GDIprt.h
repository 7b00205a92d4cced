#pragma once
// "GDI Print Options": the option dialog of a print run through the printer
// driver, and at the same time the shared state of that run. The Print Forms
// command makes one per run, fills it and hooks its own run onto bPrint; the
// operator ticks the copies. The run then takes the copies one at a time
// (NextCopy ... CopyDone): the checked boxes are the copies still to print,
// and each box's hint names the form images of one page of that copy,
// separated by commas and closed by "|" (an empty hint is a data-only copy
// for preprinted stock). The run reads the offsets, the nudge, the SSN
// truncation and the PDF choices from here and reports into the message line
// and the meter.
#include "printing/GdiCopies.h"
#include "printing/PrintOptionsDlg.h"

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class TNeatoMeter;
class TRotaryKnob;

class TGDIDlg : public TPrintOptionsDlg {
    Q_OBJECT
public:
    explicit TGDIDlg(QWidget* parent = nullptr);
    ~TGDIDlg() override;

    // Set up by the command before the dialog is shown, in this order.
    void SetSuppressInstructions(bool suppress);   // 1099-MISC only; before SetFormType
    void SetSingleRecord(int counter);
    void SetFormType(const QString& formType);
    void SetCanMarkPrinted(bool canMark);
    void SetCopyARowOffset(float offset);
    void SetCopyAColOffset(float offset);
    void SetSummaryRowOffset(float offset);
    void SetSummaryColOffset(float offset);

    // The run.
    void SetBusy(bool busy);
    // The copies still to print (Summary is never counted: the runs print the
    // transmittal by itself when it is checked).
    int SelectedCopyCount() const;
    // Takes the first checked copy: CopyName, TemplateNames, FourUpCopy and
    // the PDF choices. Starts five seconds after the call, which the message
    // line counts down.
    void NextCopy();
    // Unchecks the copy that NextCopy took (never Summary).
    void CopyDone();
    void ResetProgress();
    void SetProgressTotal(int total);
    void StepProgress();
    // The returns walked so far (a long run draws it a few times a second).
    void SetProgress(int done);
    void ShowMessageText(const QString& text);
    void ClearMessage();
    // The pause between two spool jobs of a batched run; Cancel ends it.
    void WaitBatchDelay();
    // The knob's position in seconds; 10 when it is not within 1..60.
    int BatchDelay() const;
    // The printer chosen is the PDF printer.
    bool IsPdfPrinter() const;
    bool IsFedCopyA() const;
    // Whether SSNs are truncated on the copy being printed: never on
    // preprinted Federal Copy A.
    bool TruncateTIN() const;
    // The nudge of the computer-drawn forms, in inches.
    float NudgeX() const;
    float NudgeY() const;

    // The copy-box handlers, also run when a box is checked or unchecked by
    // the program.
    void chAClick();
    void chBClick();
    void chCClick();
    void chDClick();
    void ch1Click();
    void ch2Click();
    void ch4Click();
    void chPressureSealClick();
    void chSummaryClick();
    void chMarkPrintedClick();
    void chApprovedClick();
    void chIRSCopyClick();
    void bCancelClick();
    void bHelpClick();
    void Timer1Timer();
    void StartCountdown();
    void StopCountdown();
    // The hints and the message line as the mouse moves over a control.
    void chAMouseMove(QCheckBox* box);
    void chIRSCopyMouseMove();
    void Image1MouseMove();
    void bPrintEnter();
    void PopUpForm(QCheckBox* box);

    // State read by the runs.
    QString FormType;
    bool Cancelled = false;
    bool Busy = false;
    float CopyARowOffset = 0;
    float CopyAColOffset = 0;
    float SummaryRowOffset = 0;
    float SummaryColOffset = 0;
    QString CopyName;
    QStringList TemplateNames;
    bool FourUpCopy = false;
    bool CanMarkPrinted = false;
    bool BInstructionsAllowed = false;
    bool CInstructionsAllowed = false;
    bool Copy2InstructionsAllowed = false;
    // What the form type offers beside its copies (set by SetFormType).
    GdiCopies::Variant Variant;
    bool PressureSealOffered = true;
    int Countdown = 0;
    bool SuppressInstructions = false;
    bool PdfPerRecipient = false;
    QString PdfNameField;
    bool PdfCombine = false;
    bool PdfEncrypted = false;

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
    QCheckBox* chPressureSeal = nullptr;
    QCheckBox* chSummary = nullptr;
    QCheckBox* chBInstructions = nullptr;
    QCheckBox* chCInstructions = nullptr;
    QCheckBox* ch2Instructions = nullptr;
    QCheckBox* chIRSCopy = nullptr;
    QCheckBox* chSuppressTIN = nullptr;
    QCheckBox* chMarkPrinted = nullptr;
    QCheckBox* chInfoCopy = nullptr;
    QCheckBox* chApproved = nullptr;
    QLabel* lbCopyARowOffset = nullptr;
    QLabel* lbCopyAColOffset = nullptr;
    QLabel* lbSummaryRowOffset = nullptr;
    QLabel* lbSummaryColOffset = nullptr;
    QLabel* lbSingleRecord = nullptr;
    QLabel* lbClipping = nullptr;
    QLabel* lbNewJobPerPage = nullptr;
    TRotaryKnob* RotaryKnob = nullptr;
    QLabel* lbTimeDelay = nullptr;
    QLabel* lbSeconds = nullptr;
    QLabel* lbVReg = nullptr;
    QLabel* Image1 = nullptr;
    QList<QPixmap> ImageList1;
    QLabel* lbTimeOut = nullptr;
    QTimer* Timer1 = nullptr;
    QLabel* lbMessage = nullptr;
    QLabel* imRedArrow = nullptr;
    QMenu* Popup = nullptr;
    QAction* FileSpec = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void UpdateButtons();
    // The first checked copy in the order they print (nullptr for none).
    QCheckBox* FirstCopy() const;
    // The name a copy prints under; Summary's for none when it is checked.
    QString NameOfCopy(const QCheckBox* box) const;
    void EnableCopiesWithNames();
    void AskPdfOptions(bool allowed);
    // A copy's click rules when it becomes checked (B, C, D, 1 and 2).
    void CopyClicked(QCheckBox* box);
    void UpdateInstructionsBox(QCheckBox* copy, QCheckBox* instructions, bool allowed);
    // Copy A and Summary: black with the popup while they have a list, red while data-only.
    void SetListLook(QCheckBox* box, bool hasList);
    void SetApprovedLists(bool approved);
    // The form-image names in the box's hint.
    static QStringList ListOf(const QCheckBox* box);
    static bool HasList(const QCheckBox* box);
    // The box under the mouse is a copy that goes to one PDF per recipient.
    bool IsPerRecipient(const QCheckBox* box) const;
    // The INSTRUCTIONS box's name appended to the list when it is checked.
    void AppendInstructions(const QCheckBox* instructions);
    void CancelJob();
    void ShowOffset(QLabel* label, float offset);

    int frame_ = 0;
    // The copy NextCopy took, which CopyDone unchecks; nullptr for none or Summary.
    QCheckBox* takenCopy_ = nullptr;
    bool closed_ = false;
    QTimer* singleRecordBlink_ = nullptr;
};

// The dialog of the run in progress; cleared when it is destroyed.
inline TGDIDlg* GDIDlg = nullptr;
