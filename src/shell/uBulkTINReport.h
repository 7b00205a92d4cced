#pragma once
// The TIN-matching response viewer: the lines of one response file in a
// grid, sorted by a click on a column title, with the IRS matches hidden on
// request; from here the results are posted into the returns, exported,
// listed and used for W-9 requests and first B-notices.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

namespace BulkTinLetters {
struct Viewer;
}

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TStatusPane;

namespace db {
class Table;
}
namespace ui {
class DataSource;
class DBGrid;
class DBNavigator;
}  // namespace ui

class TfmBulkTINReport : public QDialog {
    Q_OBJECT
public:
    explicit TfmBulkTINReport(QWidget* parent = nullptr);
    ~TfmBulkTINReport() override;

    // The file the operator chose (the .ZIP when an archive was chosen).
    void SetChosenFileName(const QString& fileName);
    // The response file read (already checked) and its lines: the export
    // file, the labels, the tracking digits, the table.
    void LoadResponseFile(const QString& fileRead, const QStringList& lines);
    // Lines of TIN type 3 only: nothing to post.
    void SetMissingTINMode(bool missingTin);
    void FillResponseTable(const QStringList& lines);

    db::Table* Responses() const { return table_.get(); }
    const QString& ExportFileName() const { return exportFile_; }
    const QString& TrackingDigits() const { return trackingDigits_; }
    bool MissingTINMode() const { return missingTin_; }
    bool Printing() const { return printing_; }
    // Set by a letter run while its job prints: Post and the print buttons
    // wait, and Close asks to abort the run.
    void SetPrinting(bool printing);
    bool AbortRequested() const { return abortRequested_; }
    // The lines of the Properties box for the current row.
    QString PropertiesText() const;

    ui::DBGrid* BulkTinGrid = nullptr;
    ui::DBNavigator* Navigator = nullptr;
    QLineEdit* edIncrementalSearch = nullptr;
    QToolButton* imIncrementalSearch = nullptr;
    QCheckBox* cbSuppressIRSMatches = nullptr;
    QLabel* lbFileSpec = nullptr;
    QLabel* lbPath = nullptr;
    TStatusPane* RecordCountPane = nullptr;
    TStatusPane* NaturalOrderPane = nullptr;
    TStatusPane* FileNamePane = nullptr;
    QPushButton* bPost = nullptr;
    QPushButton* bPrint = nullptr;
    QPushButton* bPrintW9 = nullptr;
    QPushButton* bExport = nullptr;
    QPushButton* bHelp = nullptr;
    QPushButton* bClose = nullptr;
    QMenu* pmGrid = nullptr;
    QAction* muProperties = nullptr;

    void bPostClick();
    void bPrintClick();
    void bPrintW9Click();
    void bExportClick();
    void bHelpClick();
    void bCloseClick();
    void cbSuppressIRSMatchesClick();
    void BulkTinGridTitleButtonClick(int column);
    void IncrementalSearchChange(const QString& text);
    void muPropertiesClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape and the window's close box act as the Close button.
    void reject() override;

private:
    void UpdateRecordCount();
    void UpdateButtons();
    void UpdateNaturalOrderPane();
    // Tells the active entry window that its returns changed.
    void RefreshEntryWindow();
    void DropTable();
    // What the letters and the results report need of this window.
    BulkTinLetters::Viewer LettersViewer();

    std::unique_ptr<db::Table> table_;
    ui::DataSource* source_ = nullptr;
    QString chosenFile_;
    QString fileRead_;
    QString exportFile_;
    QString trackingDigits_;
    bool missingTin_ = false;
    bool printing_ = false;
    bool posting_ = false;
    bool abortRequested_ = false;
};

// The viewer while it exists.
inline TfmBulkTINReport* fmBulkTINReport = nullptr;
