#pragma once
// What the options dialogs of the two SSA wage files (W2REPORT of W-2s and of
// W-2cs) have in common: the submitter and correspondence data of the
// Transmitter row, shown read-only with buttons to edit them; the destination
// folder of W2REPORT, kept per user; the resubmission indicator and wage
// file identifier (WFID), preset from the file already in the folder; the
// states to leave out and whether foreign employees are left out. One dialog
// of each kind is created hidden at start-up and reused; the entry window
// fills it, shows it modally and then asks it, form by form, what to report.
#include <QDialog>
#include <QString>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolButton;
class TStateCheckList;

namespace ui {
class DBText;
class DataSource;
}  // namespace ui

class TfmSelectDriveWage : public QDialog {
    Q_OBJECT
public:
    ~TfmSelectDriveWage() override;

    // The form title of the run ("W-2", "W-2C"), set by the entry window.
    QString FormTitle;

    // ---- what the run asks -----------------------------------------------------
    // Whether a form with those states and foreign flag is left out.
    bool IsExcluded(const QString& state1, const QString& state2, bool foreign) const;
    // Whether the records of one state of a form are left out: a blank state
    // always, a state of the list when its row is checked.
    bool IsStateExcluded(const QString& state) const;
    // Whether any form can be left out at all: a state or foreign forms checked.
    bool ExcludesAny() const;
    bool IsResubmission() const;
    // The WFID when the file is a resubmission, else empty.
    QString ResubmissionWFID() const;
    // The chosen folder with a trailing "/".
    QString DestinationFolder() const;

    // ---- the dialog's own work -------------------------------------------------
    // Presets the resubmission controls from the W2REPORT in the folder.
    virtual void ReadExistingFile() = 0;
    void LoadFolder();
    void SaveFolder();
    // Shows the folder and, unless skipRead, reads its W2REPORT again.
    void RefreshFolder(bool skipRead = false);
    void SetAllStates(bool checked);
    int IncludedStateCount() const;
    void UpdateOkButton();
    // Places the state and ZIP code of the submitter's address 5 pixels after
    // the city, and after the state.
    void ArrangeLabels();

    // ---- event handlers ----------------------------------------------------------
    virtual void bOkayClick() = 0;
    void bEditSubmitterClick();
    void bEditSubmitterContactClick();
    void bFetchSubmitterRecordClick();
    void edDestinationFolderButtonClick();
    void edDestinationFolderAltBtnClick();
    void edDestinationFolderChange();
    void chWFIDClick();
    void chExcludeForeignClick();
    void StateListMouseUp();
    virtual void StateListPopupPopup();
    void StateListPopupCheckAllClick();
    void StateListPopupUnCheckAllClick();
    void Image2Click();
    void bHelpClick();

    // " Submitter Information "
    QGroupBox* gbSubmitterInformation = nullptr;
    ui::DBText* dbtName = nullptr;
    ui::DBText* dbtLocationAddress = nullptr;
    ui::DBText* dbtDeliveryAddress = nullptr;
    ui::DBText* dbtCity = nullptr;
    ui::DBText* dbtState = nullptr;
    ui::DBText* dbtZip = nullptr;
    ui::DBText* dbtSubmitterEIN = nullptr;
    ui::DBText* dbtPIN = nullptr;
    QPushButton* bEditSubmitter = nullptr;
    // " Correspondence Information "
    QGroupBox* gbContactInformation = nullptr;
    ui::DBText* dbtContactName = nullptr;
    ui::DBText* dbtTelephone = nullptr;
    ui::DBText* dbtEmail = nullptr;
    ui::DBText* dbtFax = nullptr;
    QPushButton* bEditSubmitterContact = nullptr;
    // " Destination Folder ": the edit's two buttons browse and open the folder.
    QGroupBox* gbDriveInfo = nullptr;
    QLineEdit* edDestinationFolder = nullptr;
    QAction* edDestinationFolderButton = nullptr;
    QAction* edDestinationFolderAltBtn = nullptr;
    QToolButton* bFetchSubmitterRecord = nullptr;
    QToolButton* bFormat = nullptr;
    QStatusBar* statbarDestinationFolder = nullptr;
    // The states to exclude
    QLabel* RzLabel1 = nullptr;
    TStateCheckList* StateList = nullptr;
    QMenu* StateListPopup = nullptr;
    QAction* StateListPopupCheckAll = nullptr;
    QAction* StateListPopupUnCheckAll = nullptr;
    QCheckBox* chExcludeForeign = nullptr;
    // " Resubmittal Info. "
    QGroupBox* gbResub = nullptr;
    QCheckBox* chWFID = nullptr;
    QLabel* lbWFID = nullptr;
    QLineEdit* edWFID = nullptr;
    QLabel* pnOriginals = nullptr;
    QToolButton* Image2 = nullptr;
    QPushButton* bOkay = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bHelp = nullptr;

protected:
    // What sets the two dialogs apart.
    struct Kind {
        const char* objectName;
        QString folderValue;         // the settings value of the folder
        QString (*defaultFolder)();  // the program's own folder of the file
        int recordLength;
        int resubmissionColumn;      // the indicator; the WFID follows in 6 columns
        int helpTopic;
        QString driveCaption;
        QString resubCaption;
        QString stateHint;
        // A form whose two states are both empty is reported whatever is checked.
        bool statelessIncluded;
    };
    TfmSelectDriveWage(const Kind& kind, QWidget* parent);

    // The first record's worth of W2REPORT in the folder; empty when none.
    QString ReadFileHead() const;
    // W2REPORT in the folder.
    QString ReportFile() const;
    // Resubmission controls from the head of the file, cleared for an empty head.
    void PresetResubmission(const QString& head);
    // Reads the Transmitter row again and stops at the first required
    // submitter value missing; the e-mail address only when asked for.
    void CheckSubmitterData(bool emailRequired);
    // Shows the list's pop-up menu at a point of its viewport, hints off meanwhile.
    void ShowStatePopup(const QPoint& at);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    const Kind kind_;

private:
    void FormShow();
    QWidget* cityLine_ = nullptr;
    ui::DataSource* dsTransmitter_ = nullptr;
};
