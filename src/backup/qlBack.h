#pragma once
// TqlBackup: the Backup/Restore window. The Backup page archives the files of
// the year's database folder; the Restore page verifies or restores an
// archive. The caller closes the databases, sets the tax year and the source
// path, runs the window modally and reopens the databases afterwards.
#include <QDialog>
#include <QStringList>

#include "backup/backup.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TFindFile;
class TFormat;

class TqlBackup : public QDialog {
    Q_OBJECT
public:
    explicit TqlBackup(QWidget* owner = nullptr);
    ~TqlBackup() override;

    void SetTaxYear(const QString& year);
    // The source folder becomes the folder of the database file; the file list is refilled.
    void SetSourcePath(const QString& databaseFileName);

    // Pages, for the exit check that shows only the Backup page.
    QWidget* tabBackup = nullptr;
    QWidget* tabRestore = nullptr;
    QWidget* tabErrors = nullptr;
    QTabWidget* Pages() const { return pages_; }
    // Hides or shows the Restore page.
    void SetRestorePageVisible(bool visible);

    // The name the next backup proposes: RE + year + FULLSAVE_MMDDYY, or
    // RE + year + PARTIALSAVE when files are left out.
    QString ProposedArchiveName() const;

    TBackupFile* Backupfile1 = nullptr;
    TFormat* Format1 = nullptr;
    TFindFile* FindFile1 = nullptr;

signals:
    // After every backup: true when it succeeded. The main window keeps it as
    // its backup-done flag.
    void BackupDone(bool done);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { None, BackingUp, Restoring, Verifying };

    void HideMainWindow();
    void ShowMainWindow();
    void BuildBackupPage();
    void BuildRestorePage();
    void BuildErrorsPage();

    // Backup page.
    void RefreshFileList();
    void UpdateSelectionTotals();
    void UpdateBackupTitle(bool clear);
    void UpdateBackupButton();
    void UpdateFormatButton();
    bool IsDisketteDestination() const;
    QString ArchivePath() const;
    void SetDefaultFolders();
    void SelectAll();
    void ResetAll();
    void bBackupClick();
    void bFormatClick();
    void CancelClick();

    // Restore page.
    void Refresh();
    void ReloadArchiveList();
    void ClearArchiveInfo();
    void ArchiveListBoxClick();
    void UpdateRestoreButtons();
    void UpdateRestoreDestination();
    void DeleteArchive();
    void bRestoreClick();
    void bVerifyClick();
    void RunRestore(Mode mode, const QString& archive);
    QString SelectedArchivePath() const;

    // Both.
    bool PromptForDisk(int n);
    void ClearErrors();
    void ShowErrors();
    void ShowHelp(int topic);

    // Events of Backupfile1.
    void Backupfile1Progress(const QString& filename, TPercentage percent, bool& cont);
    void Backupfile1NeedDisk(uint16_t diskId, bool& cont);
    void Backupfile1RestoreFile(QString& filename, int32_t fa, bool& doRestore);
    void BackupFile1Error(int32_t error, const QString& errString);

    QString taxYear_;
    QString archiveName_;
    QString sourcePath_;
    QStringList backupList_;
    Mode mode_ = Mode::None;
    int verifyCount_ = 0;
    QString restoredToFolder_;
    bool pointerOverArchiveList_ = false;
    bool closeWhenDone_ = false;
    bool mainWindowHidden_ = false;
    bool quitOnLastWindowClosed_ = true;

    QTabWidget* pages_ = nullptr;
    // Backup page.
    QListWidget* FileListBox = nullptr;
    QLabel* lbBackupTitle = nullptr;
    QLineEdit* edBackupTitle = nullptr;
    QLabel* lbSourcePath = nullptr;
    QLineEdit* edSourcePath = nullptr;
    QLabel* gsUnselected = nullptr;
    QLabel* gsSelected = nullptr;
    QLabel* tsBytesSelected = nullptr;
    QLabel* lbDestinationDrive = nullptr;
    QComboBox* coDestination = nullptr;
    QLineEdit* DestinationFolder = nullptr;
    QProgressBar* BackupProgressBar = nullptr;
    QPushButton* bBackup = nullptr;
    QPushButton* bFormat = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bHelp = nullptr;
    QMenu* popupBackup = nullptr;
    // Restore page.
    QLabel* lbSourceDrive = nullptr;
    QComboBox* coSourceDrive = nullptr;
    QLineEdit* SourceDirListBox = nullptr;
    QLabel* lbAvailableArchives = nullptr;
    QListWidget* ArchiveListBox = nullptr;
    QPushButton* sbRefresh = nullptr;
    QLineEdit* edSourceArchiveTitle = nullptr;
    QLabel* gsFiles = nullptr;
    QLabel* gsSize = nullptr;
    QPlainTextEdit* meFiles = nullptr;
    QGroupBox* gbDestinationDrive = nullptr;
    QRadioButton* rbOriginalDrive = nullptr;
    QRadioButton* rbOtherDrive = nullptr;
    QComboBox* coRestoreDestination = nullptr;
    QProgressBar* RestoreProgressBar = nullptr;
    QPushButton* bVerify = nullptr;
    QPushButton* bRestore = nullptr;
    QPushButton* bRestoreCancel = nullptr;
    QPushButton* bRestoreHelp = nullptr;
    QMenu* popupArchive = nullptr;
    QAction* popupArchiveDelete = nullptr;
    QAction* popupArchiveDefault = nullptr;
    // Errors page.
    QPlainTextEdit* meErrors = nullptr;
};

// The window while it exists.
extern TqlBackup* qlBackup;
