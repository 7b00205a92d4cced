#pragma once
// The options of an IRS electronic filing run ("Electronic Reporting
// Options"): the transmitter and correspondence data the T record carries,
// the destination folder of IRSTAX, the reporting year, the test flag, the
// type of file (originals, G or C corrections), the states to leave out and
// whether foreign payees are left out. One dialog is created hidden at
// start-up and reused; the entry window fills it, shows it modally and then
// asks it, return by return, what to report.
#include "efile/StateCheckList.h"

#include <QColor>
#include <QDialog>
#include <QGroupBox>
#include <QString>

class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QStatusBar;
class QTimer;

// " T&ype of File ": Originals (0), Correction (G) (1), Correction (C) (2).
class TFileTypeGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TFileTypeGroup(QWidget* parent = nullptr);

    // -1 when no item is chosen.
    int ItemIndex() const;
    void SetItemIndex(int index);

    QRadioButton* rbOriginals = nullptr;
    QRadioButton* rbCorrectedG = nullptr;
    QRadioButton* rbCorrectedC = nullptr;

signals:
    // An item was chosen by the operator.
    void Chosen(int index);

private:
    QButtonGroup* group_ = nullptr;
};

class TfmSelectDrive : public QDialog {
    Q_OBJECT
public:
    explicit TfmSelectDrive(QWidget* parent = nullptr);
    ~TfmSelectDrive() override;
    // The start-up dialog, or one made for owner when start-up made none.
    static TfmSelectDrive& Shared(QWidget* owner);

    // Set by the entry window before showing.
    QString FormTitle;
    QString DefaultYear;
    // Read by the entry window after OK: the writer's payment year.
    QString ReportingYear;

    // ---- what the run asks -----------------------------------------------------
    bool IsExcluded(const QString& state, bool foreign) const;
    // Whether IsExcluded can hold for any return at all.
    bool ExcludesAny() const;
    bool IsOriginal() const;
    bool IsCorrectionG() const;
    bool IsCorrectionC() const;
    bool IsTestFile() const;
    void SetTestFile(bool value);
    bool IsPriorYear() const;
    void SetReportingYear(const QString& year);
    // The chosen folder with a trailing "/".
    QString DestinationFolder() const;

    // ---- the dialog's own work -------------------------------------------------
    void ReadExistingTransmittal();
    void DetermineSpecificState();
    void LoadFolder();
    void SaveFolder();
    void UpdateOkButton();
    void SetAllStates(bool checked);
    int IncludedStateCount() const;
    void RefreshFolder();
    // Shows the transmitter and correspondence data of the Transmitter row.
    void ArrangeLabels();

    // ---- event handlers ----------------------------------------------------------
    void bOkayClick();
    void bBrowseClick();
    void bExploreClick();
    void bRefreshClick();
    void bEditTransmitterClick();
    void bEditCorrespondenceClick();
    void bHelpClick();
    void edYearChange();
    void edFolderChange();
    void chExcludeForeignClick();
    void lvStatesMouseUp();
    // Readies the list's pop-up menu for the selected row.
    void pmStatesPopup();
    void muExcludeAllClick();
    void muIncludeAllClick();
    void muSpecificStateClick();
    void rgPayerFileIndicatorClick();
    void rgPayerFileIndicatorExit();

    // " Transmitter Information "
    QGroupBox* gbTransmitter = nullptr;
    QLabel* lbTransmitterName1 = nullptr;
    QLabel* lbTransmitterName2 = nullptr;
    QLabel* lbTransmitterAddress = nullptr;
    QLabel* lbTransmitterCityStateZip = nullptr;
    QLabel* lbTransmitterTIN = nullptr;
    QLabel* lbTransmitterTCC = nullptr;
    QPushButton* bEditTransmitter = nullptr;
    // " Correspondence Information "
    QGroupBox* gbCorrespondence = nullptr;
    QLabel* lbCompanyName1 = nullptr;
    QLabel* lbCompanyName2 = nullptr;
    QLabel* lbCompanyAddress = nullptr;
    QLabel* lbCompanyCityStateZip = nullptr;
    QLabel* lbContactName = nullptr;
    QLabel* lbContactTelephone = nullptr;
    QPushButton* bEditCorrespondence = nullptr;
    // " &Destination Folder "
    QGroupBox* gbDestination = nullptr;
    QLineEdit* edFolder = nullptr;
    QPushButton* bBrowse = nullptr;
    QPushButton* bExplore = nullptr;
    QLineEdit* edYear = nullptr;
    QCheckBox* chTestFile = nullptr;
    QPushButton* bRefresh = nullptr;
    QPushButton* bFormat = nullptr;
    QLabel* lbCFSP = nullptr;
    // The states to exclude
    QLabel* lbStates = nullptr;
    TStateCheckList* lvStates = nullptr;
    QMenu* pmStates = nullptr;
    QAction* muExcludeAll = nullptr;
    QAction* muIncludeAll = nullptr;
    QAction* muSpecificState = nullptr;
    QCheckBox* chExcludeForeign = nullptr;
    // " Number of Returns "
    QGroupBox* gbReturns = nullptr;
    QLabel* lbOriginals = nullptr;
    QLabel* lbCorrectedG = nullptr;
    QLabel* lbCorrectedC = nullptr;
    TFileTypeGroup* rgPayerFileIndicator = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QPushButton* bOkay = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bHelp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowFileTypeColor(const QColor& colour);
    void ShowCFSPFiler();
    // The Transmitter row's value of a field, trimmed.
    static QString TransmitterValue(const char* field);
    QTimer* blink_ = nullptr;
};

// The dialog created at start-up (the first one made registers itself);
// cleared when it is destroyed.
extern TfmSelectDrive* fmSelectDrive;
