#pragma once
// The Preferences window: keyboard behaviour, hints, focus colours, printers
// and their configuration, print offsets per form and the USPS barcode and
// indicia data, on five pages. Hint and focus colours, printers and offsets
// take effect at once; the main window re-reads the stored settings when the
// window closes, so whatever was not applied is undone then.
#include "controls/Ef_Edit.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TBalloonHint;
class TFocusColor;
class TLEDCheckBox;

namespace ui {
class DataSource;
class DBCheckBox;
class DBEdit;
}  // namespace ui

namespace QLPref {

// Whether the desktop has a mail hand-off (xdg-email on the PATH) unless a test says otherwise.
inline std::function<bool()> MailHandOffInstalled;
// Called on the printer of the clipping-rectangle test before its set-up
// dialog; a test points it at a file.
inline std::function<void(QPrinter&)> PreparePrinter;

// The printers the two combos offer: the program's one printer list.
QStringList Printers();
bool MailInstalled();

int NumberFromColor(const QColor& colour);

// The hint and focus settings of Main put on the main window's components.
void ApplyHints(TBalloonHint& balloon);
void ApplyFocusColors(TFocusColor& focus);

// The page addresses of the Printers and US Postal Services pages.
QString FormsPriceListAddress();
QString RibbsAddress();

}  // namespace QLPref

// The sixteen-colour grid: the left button or "F" picks the foreground, the
// right button or "B" the background; the arrow keys move between the cells.
class TColorGrid : public QWidget {
    Q_OBJECT
public:
    explicit TColorGrid(QWidget* parent = nullptr);

    // The colour numbers of the cells, four rows of four.
    static const std::array<int, 16>& Colors();
    int ForegroundIndex() const { return foreground_; }
    int BackgroundIndex() const { return background_; }
    void SetForegroundIndex(int index);
    void SetBackgroundIndex(int index);
    int ForegroundNumber() const { return Colors()[foreground_]; }
    int BackgroundNumber() const { return Colors()[background_]; }
    // The last cell of that colour number, 0 when none has it.
    static int LastIndexOf(int number);

    std::function<void()> OnChange;

    QSize sizeHint() const override { return {192, 128}; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QRect Cell(int index) const;
    int CellAt(QPoint p) const;
    int foreground_ = 0;
    int background_ = 0;
    int cursor_ = 0;
};

// A colour combo: the closed box shows the colour alone, the list its name.
class TColorComboBox : public TLblComboBox {
    Q_OBJECT
public:
    explicit TColorComboBox(QWidget* parent = nullptr);
    int ColorNumber() const;
    // Selects the colour, adding it when the list does not have it.
    void SetColorNumber(int number);

protected:
    void paintEvent(QPaintEvent* e) override;
};

class TqlPreferences : public QDialog {
    Q_OBJECT
public:
    enum Page { PageDesktop, PageFocusColors, PagePrinters, PageOffsets, PageUSPS };
    explicit TqlPreferences(QWidget* parent = nullptr);
    ~TqlPreferences() override;

    void SelectPage(int page);
    bool Loading() const { return loading_; }
    bool Applied() const { return applied_; }

    // Handlers.
    void bApplyClick();
    void bOKClick();
    void bCancelClick();
    void bHelpClick();
    void bPrintClipRectangleClick();
    void bVEXAFormsClick();
    void lbRIBBSClick();
    void bHintFontClick();
    // Configure for: 0 PCL, 1 Dot Matrix, 2 GDI.
    int ConfigureFor() const;
    void SetConfigureFor(int index);
    // The offsets shown: false PCL, true GDI.
    bool ShowsGDIOffsets() const;
    void SetPrinterType(bool gdi);
    // Leaving an offset edit; false when its text was refused.
    bool OffsetExit(TLblEdit* edit);

    QTabWidget* PageControl = nullptr;
    QWidget* TabDesktop = nullptr;
    QWidget* TabFocusColors = nullptr;
    QWidget* TabPrinters = nullptr;
    QWidget* TabLaserOffsets = nullptr;
    QWidget* TabUSPS = nullptr;

    // Desktop
    QCheckBox* chEnterIsTab = nullptr;
    QCheckBox* chAutoSelect = nullptr;
    QCheckBox* chConfirmDeletes = nullptr;
    QCheckBox* chCapitalizeFirst = nullptr;
    QCheckBox* chRepeateCityStateZip = nullptr;
    QCheckBox* chSuppressZeroes = nullptr;
    QCheckBox* chAutomaticReturn = nullptr;
    QCheckBox* chImpliedDecimal = nullptr;
    QCheckBox* chAutomaticInsert = nullptr;
    QCheckBox* chDuplicateTINAlert = nullptr;
    QCheckBox* chWantBackground = nullptr;
    QCheckBox* chBackupReminder = nullptr;
    QGroupBox* gbHints = nullptr;
    TLEDCheckBox* chHintsDisabled = nullptr;
    TLblComboBox* coHintShape = nullptr;
    QLabel* lbPosition = nullptr;
    std::array<QToolButton*, 4> cornerButtons{};   // by picture number
    TColorComboBox* HintColorCombo = nullptr;
    QPushButton* bHintFont = nullptr;
    QSlider* trackbarShowTime = nullptr;
    QSlider* trackbarHideTime = nullptr;
    QLabel* lbTestHints = nullptr;

    // Focus Colors
    TColorGrid* ColorGrid = nullptr;
    QLineEdit* edCurrentSetting = nullptr;
    TLEDCheckBox* chFocusDisabled = nullptr;

    // Printers
    QGroupBox* rgConfigureFor = nullptr;
    TLblComboBox* coReportPrinter = nullptr;
    TLblComboBox* coFormPrinter = nullptr;
    QCheckBox* chAutomaticRelease = nullptr;
    QCheckBox* chAutomaticDownload = nullptr;
    QCheckBox* chAdjustClipping = nullptr;
    QCheckBox* chNewJobPerPage = nullptr;
    QSpinBox* edBatchSize = nullptr;
    QSpinBox* edVReg = nullptr;
    QGroupBox* gbW2DotMatrix = nullptr;
    QRadioButton* rbW21Wide = nullptr;
    QRadioButton* rbW22Wide = nullptr;
    QSpinBox* edColumnOffset = nullptr;
    QPushButton* bPrintClipRectangle = nullptr;
    QPushButton* bVEXAForms = nullptr;
    QLabel* pnConfigurationHelp = nullptr;

    // Offsets
    QListWidget* listSupportedForms = nullptr;
    QGroupBox* rgPrinterType = nullptr;
    TLblEdit* edLaserRowOffset = nullptr;
    TLblEdit* edLaserColumnOffset = nullptr;

    // US Postal Services
    ui::DataSource* dsIndicia = nullptr;
    ui::DBEdit* edIMBMID = nullptr;
    ui::DBEdit* edIMBSID = nullptr;
    ui::DBEdit* edIMBBID = nullptr;
    std::array<ui::DBEdit*, 5> edIndiciaLines{};
    ui::DBCheckBox* cbPrintIndicia = nullptr;
    QLabel* lbRIBBS = nullptr;

    QPushButton* bOK = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bApply = nullptr;
    QPushButton* bHelp = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakeDesktopPage();
    QWidget* MakeFocusColorsPage();
    QWidget* MakePrintersPage();
    QWidget* MakeOffsetsPage();
    QWidget* MakeUSPSPage();
    void LoadControls();
    void Changed();
    void ShowHelp(int context);
    void EnableHintGroup();
    void ShowDelays();
    void ShowFocusSample();
    void ConfigureForChanged();
    void ShowPrinters();
    void StorePrinter(bool form);
    void EnableBatchAndRegistration();
    void ShowOffsets();
    void PrinterTypeChanged();
    void HintsDisabledClick();
    void FocusDisabledClick();
    void ColorGridChange();
    void ApplyLiveHints();
    void ApplyLiveFocus();

    bool loading_ = true;
    bool applied_ = false;
    bool fillingPrinters_ = false;
    QButtonGroup* configureGroup_ = nullptr;
    QButtonGroup* printerTypeGroup_ = nullptr;
    QButtonGroup* cornerGroup_ = nullptr;
    QLabel* lbBatch_ = nullptr;
    QLabel* lbVReg_ = nullptr;
    QLabel* lbColumnOffset_ = nullptr;
};
