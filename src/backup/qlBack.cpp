/*
 * A dialog that drives TBackupFile. The Backup page lists the files of the database's folder with
 * check boxes, asks for an archive name and runs BackupArchive on the checked paths. The Restore
 * page lists the *.bck archives of a folder, shows the chosen archive's title, totals and file-ID
 * list through ReadArchiveInfo, and runs RestoreArchive either to restore or only to verify. The
 * component's callbacks feed the progress bars, the disk prompts, the choice of each restored
 * file's target and the Errors page. During a run, mode_ names the run and the controls and tab
 * bar are disabled; a close request then only asks to cancel, and closeWhenDone_ closes the dialog
 * once the run returns.
 */
#include "backup/qlBack.h"

#include "backup/FindFile.h"
#include "backup/Format.h"
#include "foundation/Vexa.h"
#include "platform/sys/Services.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTabWidget>
#include <QVBoxLayout>

// The dialog last constructed; the destructor clears it only while it still points at that dialog.
TqlBackup* qlBackup = nullptr;

namespace {

// Line break used in the texts of the message boxes.
const QString kCrLf = QStringLiteral("\r\n");

// Sets the object name and hands the widget back, so a widget can be created and named in one
// expression.
template <typename W>
W* Named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Hints are "short|long": the short part is the tool tip ("~" breaks its line),
// the long part the status tip.
void SetHint(QWidget* w, const QString& hint)
{
    // "Identifies this backup|" gives the tool tip "Identifies this backup" and an empty status
    // tip; a hint without "|" becomes the whole tool tip and clears the status tip.
    const int bar = hint.indexOf(QLatin1Char('|'));
    QString tip = bar < 0 ? hint : hint.left(bar);
    tip.replace(QLatin1Char('~'), QLatin1Char('\n'));
    w->setToolTip(tip);
    w->setStatusTip(bar < 0 ? QString() : hint.mid(bar + 1));
}

// Collects the arguments into a ui::Prompt and returns the code of the button that ui::ShowPrompt
// reports.
int Box(ui::PromptKind kind, const QString& text, const QString& caption, std::vector<int> buttons, ui::Icon icon)
{
    ui::Prompt p;
    p.kind = kind;
    p.text = text;
    p.caption = caption;
    p.buttons = std::move(buttons);
    p.icon = icon;
    return ui::ShowPrompt(p);
}

void InfoBox(const QString& text)
{
    Box(ui::PromptKind::Information, text, QApplication::applicationName(), {ui::Ok}, ui::Icon::Information);
}

void ErrorBox(const QString& text)
{
    Box(ui::PromptKind::Error, text, QApplication::applicationName(), {ui::Ok}, ui::Icon::Stop);
}

// The drives of this system are its mounted volumes, named by their roots.
QStringList VolumeRoots()
{
    // Only valid, ready volumes are taken, each root once, sorted; "/" is the fallback so the
    // drive combo boxes are never empty.
    QStringList roots;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        if (s.isValid() && s.isReady() && !roots.contains(s.rootPath()))
            roots << s.rootPath();
    }
    roots.sort();
    if (roots.isEmpty())
        roots << QStringLiteral("/");
    return roots;
}

QString FolderWithSeparator(const QString& folder)
{
    // "/data" gives "/data/"; an empty folder stays empty, so a name joined to it stays a bare
    // name.
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// An item of the file list is a file of the source folder or below it.
constexpr Qt::ItemFlags kItemFlags = Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable;

// The file list is sorted by name without regard to case.
class FileItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    // Used by the sorted file list: "a.dat" comes before "B.dat" because case is ignored.
    bool operator<(const QListWidgetItem& other) const override
    {
        return text().compare(other.text(), Qt::CaseInsensitive) < 0;
    }
};

}  // namespace

// Sets the global pointer, gives Backupfile1 fixed properties and routes its four callbacks to the
// member handlers, then builds the three pages.
TqlBackup::TqlBackup(QWidget* owner) : QDialog(owner)
{
    qlBackup = this;
    setObjectName(QStringLiteral("qlBackup"));
    setWindowTitle(QStringLiteral("Quillant Backup/Restore Utility"));

    Backupfile1 = new TBackupFile(this);
    Backupfile1->setObjectName(QStringLiteral("Backupfile1"));
    Backupfile1->SetBackupMode(bmAll);
    Backupfile1->SetCompressionLevel(clFastest);
    Backupfile1->SetRestoreMode(rmAll);
    Backupfile1->SetMaxSize(0);
    Backupfile1->SetSetArchiveFlag(false);
    Backupfile1->SetRestoreFullPath(false);
    Backupfile1->SetSaveFileID(true);
    Backupfile1->OnProgress = [this](TBackupFile*, const QString& f, TPercentage p, bool& c) {
        Backupfile1Progress(f, p, c);
    };
    Backupfile1->OnNeedDisk = [this](TBackupFile*, uint16_t id, bool& c) { Backupfile1NeedDisk(id, c); };
    Backupfile1->OnRestoreFile = [this](TBackupFile*, QString& f, int32_t fa, bool& r) {
        Backupfile1RestoreFile(f, fa, r);
    };
    Backupfile1->OnError = [this](TBackupFile*, int32_t e, const QString& s) { BackupFile1Error(e, s); };
    Format1 = new TFormat(this);
    Format1->setObjectName(QStringLiteral("Format1"));
    FindFile1 = new TFindFile(this);
    FindFile1->setObjectName(QStringLiteral("FindFile1"));
    FindFile1->SetRecurse(true);
    FindFile1->SetFilter(QStringLiteral("*.*"));

    pages_ = Named(new QTabWidget(this), "Pages");
    BuildBackupPage();
    BuildRestorePage();
    BuildErrorsPage();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);

    // Switching to the Restore page reloads the archive list, but not while a run is going on.
    connect(pages_, &QTabWidget::currentChanged, this, ui::Guarded([this](int) {
                if (pages_->currentWidget() == tabRestore && mode_ == Mode::None)
                    Refresh();
            }));

    // Opening: the Backup page, no Errors page, the default folders.
    restoredToFolder_.clear();
    // The file list is still empty here, so the Backup button starts disabled.
    UpdateBackupButton();
    pages_->setCurrentWidget(tabBackup);
    // The Errors tab stays hidden until ShowErrors finds text in meErrors.
    pages_->setTabVisible(pages_->indexOf(tabErrors), false);
    SetDefaultFolders();
}

TqlBackup::~TqlBackup()
{
    // Also covers a dialog destroyed without done(); ShowMainWindow does nothing when the main
    // window was not hidden by this dialog.
    ShowMainWindow();
    if (qlBackup == this)
        qlBackup = nullptr;
}

void TqlBackup::BuildBackupPage()
{
    tabBackup = Named(new QWidget, "tabBackup");
    pages_->addTab(tabBackup, QStringLiteral("Backup"));
    auto* grid = new QGridLayout(tabBackup);

    FileListBox = Named(new QListWidget, "FileListBox");
    // Sorting uses FileItem's order, so the list stays in case-insensitive name order however
    // items are added.
    FileListBox->setSortingEnabled(true);
    FileListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    popupBackup = Named(new QMenu(this), "popupBackup");
    auto addAction = [this](QMenu* menu, const char* name, const QString& caption, const QString& hint) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setStatusTip(hint);
        return a;
    };
    connect(addAction(popupBackup, "popupBackupSelectAll", QStringLiteral("Select All"),
                      QStringLiteral("Selects all files for this backup")),
            &QAction::triggered, this, ui::Guarded([this](bool) { SelectAll(); }));
    connect(addAction(popupBackup, "popupBackupResetAll", QStringLiteral("Reset All"),
                      QStringLiteral("Removes all files from this backup")),
            &QAction::triggered, this, ui::Guarded([this](bool) { ResetAll(); }));
    connect(addAction(popupBackup, "popupBackupRefresh", QStringLiteral("Refresh"),
                      QStringLiteral("Cancel changes and start over")),
            &QAction::triggered, this, ui::Guarded([this](bool) { RefreshFileList(); }));
    // This action has no handler: choosing it only closes the menu.
    addAction(popupBackup, "popupBackupCancel", QStringLiteral("Cancel"), {});
    connect(FileListBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popupBackup->popup(FileListBox->mapToGlobal(p)); });
    // Fires on every check-box toggle; bulk changes block the list's signals and call
    // UpdateSelectionTotals once afterwards.
    connect(FileListBox, &QListWidget::itemChanged, this, ui::Guarded([this](QListWidgetItem*) {
                UpdateSelectionTotals();
            }));

    lbBackupTitle = Named(new QLabel(QStringLiteral("Backup &title:")), "lbBackupTitle");
    SetHint(lbBackupTitle, QStringLiteral("Identifies this backup|"));
    edBackupTitle = Named(new QLineEdit, "edBackupTitle");
    lbBackupTitle->setBuddy(edBackupTitle);
    // textEdited comes only from typing, so setText here raises textChanged but not textEdited
    // again; the cursor position is kept across the upper-casing.
    connect(edBackupTitle, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int pos = edBackupTitle->cursorPosition();
        edBackupTitle->setText(text.toUpper());
        edBackupTitle->setCursorPosition(pos);
    });
    // textChanged also covers titles set by UpdateBackupTitle, so the Backup button follows them
    // too.
    connect(edBackupTitle, &QLineEdit::textChanged, this, ui::Guarded([this](const QString&) {
                UpdateBackupButton();
            }));

    lbSourcePath = Named(new QLabel(QStringLiteral("Source path:")), "lbSourcePath");
    edSourcePath = Named(new QLineEdit, "edSourcePath");
    // The source path is only set through SetSourcePath, never typed.
    edSourcePath->setReadOnly(true);
    edSourcePath->setEnabled(false);

    gsUnselected = Named(new QLabel(QStringLiteral("0")), "gsUnselected");
    SetHint(gsUnselected, QStringLiteral("Total files excluded from this backup|"));
    gsSelected = Named(new QLabel(QStringLiteral("0")), "gsSelected");
    SetHint(gsSelected, QStringLiteral("Total files selected for backup|"));
    tsBytesSelected = Named(new QLabel(QStringLiteral("0 kb")), "tsBytesSelected");
    SetHint(tsBytesSelected, QStringLiteral("Total uncompressed bytes selected for backup|"));

    lbDestinationDrive = Named(new QLabel(QStringLiteral("&Destination:")), "lbDestinationDrive");
    coDestination = Named(new QComboBox, "coDestination");
    coDestination->addItems(VolumeRoots());
    lbDestinationDrive->setBuddy(coDestination);
    DestinationFolder = Named(new QLineEdit, "DestinationFolder");
    // Choosing a drive puts its root into the destination folder field, replacing any folder typed
    // there.
    connect(coDestination, &QComboBox::activated, this, ui::Guarded([this](int) {
                DestinationFolder->setText(coDestination->currentText());
                UpdateFormatButton();
            }));

    BackupProgressBar = Named(new QProgressBar, "BackupProgressBar");
    BackupProgressBar->setRange(0, 100);
    BackupProgressBar->setValue(0);
    bBackup = Named(new QPushButton(QStringLiteral("&Backup")), "bBackup");
    bFormat = Named(new QPushButton(QStringLiteral("&Format")), "bFormat");
    SetHint(bFormat, QStringLiteral("Format disk in destination drive...|"));
    // Reads "Close" while idle; a run switches it to "Cancel" and back.
    bCancel = Named(new QPushButton(QStringLiteral("Close")), "bCancel");
    bHelp = Named(new QPushButton(QStringLiteral("&Help")), "bHelp");
    connect(bBackup, &QPushButton::clicked, this, ui::Guarded([this](bool) { bBackupClick(); }));
    connect(bFormat, &QPushButton::clicked, this, ui::Guarded([this](bool) { bFormatClick(); }));
    connect(bCancel, &QPushButton::clicked, this, ui::Guarded([this](bool) { CancelClick(); }));
    connect(bHelp, &QPushButton::clicked, this, ui::Guarded([this](bool) { ShowHelp(1340); }));

    grid->addWidget(FileListBox, 0, 0, 6, 1);
    grid->addWidget(lbBackupTitle, 0, 1);
    grid->addWidget(edBackupTitle, 0, 2, 1, 2);
    grid->addWidget(lbSourcePath, 1, 1);
    grid->addWidget(edSourcePath, 1, 2, 1, 2);
    auto* totals = new QHBoxLayout;
    totals->addWidget(gsUnselected);
    totals->addWidget(gsSelected);
    totals->addWidget(tsBytesSelected);
    grid->addLayout(totals, 2, 1, 1, 3);
    grid->addWidget(lbDestinationDrive, 3, 1);
    grid->addWidget(coDestination, 3, 2);
    grid->addWidget(DestinationFolder, 4, 1, 1, 3);
    grid->addWidget(BackupProgressBar, 5, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bBackup, bFormat, bCancel, bHelp})
        buttons->addWidget(b);
    grid->addLayout(buttons, 6, 0, 1, 4);
}

void TqlBackup::BuildRestorePage()
{
    tabRestore = Named(new QWidget, "tabRestore");
    pages_->addTab(tabRestore, QStringLiteral("Restore"));
    auto* grid = new QGridLayout(tabRestore);

    lbSourceDrive = Named(new QLabel(QStringLiteral("&Source:")), "lbSourceDrive");
    coSourceDrive = Named(new QComboBox, "coSourceDrive");
    coSourceDrive->addItems(VolumeRoots());
    SetHint(coSourceDrive, QStringLiteral("Drive containing the archive to be restored|"));
    lbSourceDrive->setBuddy(coSourceDrive);
    SourceDirListBox = Named(new QLineEdit, "SourceDirListBox");
    SourceDirListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(coSourceDrive, &QComboBox::activated, this, ui::Guarded([this](int) {
                SourceDirListBox->setText(coSourceDrive->currentText());
                ReloadArchiveList();
                ClearArchiveInfo();
            }));
    connect(SourceDirListBox, &QLineEdit::editingFinished, this, ui::Guarded([this] {
                // A run disables the field and so takes its focus: that is no edit.
                if (mode_ != Mode::None)
                    return;
                ReloadArchiveList();
                ClearArchiveInfo();
            }));

    lbAvailableArchives = Named(new QLabel(QStringLiteral("&Available archives:")), "lbAvailableArchives");
    ArchiveListBox = Named(new QListWidget, "ArchiveListBox");
    ArchiveListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    // The event filter takes Enter and MouseMove on this list as the pointer being over it; Enter
    // on the folder field clears that.
    ArchiveListBox->setMouseTracking(true);
    lbAvailableArchives->setBuddy(ArchiveListBox);
    // ReloadArchiveList blocks this list's signals, so clearing the list does not call
    // ArchiveListBoxClick.
    connect(ArchiveListBox, &QListWidget::itemSelectionChanged, this, ui::Guarded([this] { ArchiveListBoxClick(); }));

    popupArchive = Named(new QMenu(this), "popupArchive");
    popupArchiveDelete = popupArchive->addAction(QStringLiteral("Delete..."));
    popupArchiveDelete->setObjectName(QStringLiteral("popupArchiveDelete"));
    popupArchiveDefault = popupArchive->addAction(QStringLiteral("Default Folder"));
    popupArchiveDefault->setObjectName(QStringLiteral("popupArchiveDefault"));
    connect(popupArchiveDelete, &QAction::triggered, this, ui::Guarded([this](bool) { DeleteArchive(); }));
    connect(popupArchiveDefault, &QAction::triggered, this, ui::Guarded([this](bool) {
                SetDefaultFolders();
                ReloadArchiveList();
                ClearArchiveInfo();
            }));
    // One menu serves both widgets: Delete is enabled only when the pointer was last over the
    // archive list and an archive is selected, Default Folder only when it was not.
    for (QWidget* w : {static_cast<QWidget*>(ArchiveListBox), static_cast<QWidget*>(SourceDirListBox)}) {
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& p) {
            popupArchiveDelete->setEnabled(pointerOverArchiveList_ && !ArchiveListBox->selectedItems().isEmpty());
            popupArchiveDefault->setEnabled(!pointerOverArchiveList_);
            popupArchive->popup(w->mapToGlobal(p));
        });
    }
    // The filter handles F5 and Delete on these widgets and tracks where the pointer is.
    for (QWidget* w : {static_cast<QWidget*>(ArchiveListBox), static_cast<QWidget*>(SourceDirListBox),
                       static_cast<QWidget*>(coSourceDrive)})
        w->installEventFilter(this);

    sbRefresh = Named(new QPushButton(QStringLiteral("&Refresh")), "sbRefresh");
    SetHint(sbRefresh, QStringLiteral("Refresh available archives|"));
    connect(sbRefresh, &QPushButton::clicked, this, ui::Guarded([this](bool) { Refresh(); }));

    edSourceArchiveTitle = Named(new QLineEdit, "edSourceArchiveTitle");
    edSourceArchiveTitle->setReadOnly(true);
    SetHint(edSourceArchiveTitle, QStringLiteral("Archive title|"));
    // ClearArchiveInfo clears the title, and through this connection that disables Verify and
    // Restore.
    connect(edSourceArchiveTitle, &QLineEdit::textChanged, this, [this](const QString&) { UpdateRestoreButtons(); });
    gsFiles = Named(new QLabel(QStringLiteral("0")), "gsFiles");
    gsSize = Named(new QLabel(QStringLiteral("0 kb")), "gsSize");
    meFiles = Named(new QPlainTextEdit, "meFiles");
    meFiles->setReadOnly(true);
    SetHint(meFiles, QStringLiteral("Contents of selected archive|"));

    gbDestinationDrive = Named(new QGroupBox(QStringLiteral(" &Destination drive ")), "gbDestinationDrive");
    rbOriginalDrive = Named(new QRadioButton(QStringLiteral("Original")), "rbOriginalDrive");
    rbOriginalDrive->setChecked(true);
    SetHint(rbOriginalDrive, QStringLiteral("Restore archive to its original drive|"));
    rbOtherDrive = Named(new QRadioButton, "rbOtherDrive");
    SetHint(rbOtherDrive, QStringLiteral("Restore archive to alternate drive|"));
    // Any folder can stand for the other drive: the archived paths are restored below it.
    coRestoreDestination = Named(new QComboBox, "coRestoreDestination");
    // Editable, so any folder can be typed in as the other drive.
    coRestoreDestination->setEditable(true);
    coRestoreDestination->addItems(VolumeRoots());
    coRestoreDestination->setEnabled(false);
    // The two radio buttons share a group box and exclude each other, so this one toggle signal
    // covers both.
    connect(rbOriginalDrive, &QRadioButton::toggled, this, [this](bool) { UpdateRestoreDestination(); });
    connect(coRestoreDestination, &QComboBox::currentTextChanged, this,
            [this](const QString&) { UpdateRestoreDestination(); });
    auto* destination = new QHBoxLayout(gbDestinationDrive);
    destination->addWidget(rbOriginalDrive);
    destination->addWidget(rbOtherDrive);
    destination->addWidget(coRestoreDestination);

    RestoreProgressBar = Named(new QProgressBar, "RestoreProgressBar");
    RestoreProgressBar->setRange(0, 100);
    RestoreProgressBar->setValue(0);
    bVerify = Named(new QPushButton(QStringLiteral("&Verify")), "bVerify");
    bRestore = Named(new QPushButton(QStringLiteral("&Restore")), "bRestore");
    bRestoreCancel = Named(new QPushButton(QStringLiteral("Close")), "bRestoreCancel");
    bRestoreHelp = Named(new QPushButton(QStringLiteral("&Help")), "bRestoreHelp");
    // Both stay disabled until an archive with a readable title is selected.
    bVerify->setEnabled(false);
    bRestore->setEnabled(false);
    connect(bVerify, &QPushButton::clicked, this, ui::Guarded([this](bool) { bVerifyClick(); }));
    connect(bRestore, &QPushButton::clicked, this, ui::Guarded([this](bool) { bRestoreClick(); }));
    connect(bRestoreCancel, &QPushButton::clicked, this, ui::Guarded([this](bool) { CancelClick(); }));
    connect(bRestoreHelp, &QPushButton::clicked, this, ui::Guarded([this](bool) { ShowHelp(1350); }));

    grid->addWidget(lbSourceDrive, 0, 0);
    grid->addWidget(coSourceDrive, 0, 1);
    grid->addWidget(SourceDirListBox, 1, 0, 1, 2);
    grid->addWidget(lbAvailableArchives, 2, 0);
    grid->addWidget(ArchiveListBox, 3, 0, 1, 2);
    grid->addWidget(sbRefresh, 4, 0);
    grid->addWidget(edSourceArchiveTitle, 0, 2, 1, 2);
    grid->addWidget(gsFiles, 1, 2);
    grid->addWidget(gsSize, 1, 3);
    grid->addWidget(meFiles, 2, 2, 2, 2);
    grid->addWidget(gbDestinationDrive, 4, 2, 1, 2);
    grid->addWidget(RestoreProgressBar, 5, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bVerify, bRestore, bRestoreCancel, bRestoreHelp})
        buttons->addWidget(b);
    grid->addLayout(buttons, 6, 0, 1, 4);
}

void TqlBackup::BuildErrorsPage()
{
    tabErrors = Named(new QWidget, "tabErrors");
    pages_->addTab(tabErrors, QStringLiteral("Errors"));
    meErrors = Named(new QPlainTextEdit, "meErrors");
    meErrors->setReadOnly(true);
    // A fixed-width font and an always-on scroll bar for the error lines.
    meErrors->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    meErrors->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(tabErrors);
    layout->addWidget(meErrors);
}

void TqlBackup::SetRestorePageVisible(bool visible)
{
    // Only the tab is hidden; the page and its state remain.
    pages_->setTabVisible(pages_->indexOf(tabRestore), visible);
}

// --- opening and closing ------------------------------------------------------

void TqlBackup::SetTaxYear(const QString& year) { taxYear_ = year; }

void TqlBackup::SetSourcePath(const QString& databaseFileName)
{
    // "/home/u/db/main.db" gives "/home/u/db/"; list item texts are appended to this folder
    // directly, so the trailing separator is needed.
    sourcePath_ = FolderWithSeparator(QFileInfo(databaseFileName).absolutePath());
    // Shown as named: file names here keep their case, and the folder in
    // lower case would be another folder.
    edSourcePath->setText(sourcePath_);
    // Rebuilds the list with every file of the new folder checked.
    RefreshFileList();
}

void TqlBackup::SetDefaultFolders()
{
    // Taken in order: BackupPath when it is an existing folder, else BackupFolder when it is, else
    // the current folder; each confirmed backup stores its folder in BackupPath.
    QString folder = QDir::currentPath();
    if (!Main::BackupPath.isEmpty() && QFileInfo(Main::BackupPath).isDir())
        folder = Main::BackupPath;
    else if (!Main::BackupFolder.isEmpty() && QFileInfo(Main::BackupFolder).isDir())
        folder = Main::BackupFolder;
    DestinationFolder->setText(folder);
    SourceDirListBox->setText(folder);
}

void TqlBackup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Hides the main window first, then drops every item that is unchecked or disabled, so that
    // the list reopens with the files chosen last time.
    HideMainWindow();
    for (int i = FileListBox->count() - 1; i >= 0; --i) {
        QListWidgetItem* item = FileListBox->item(i);
        if (!(item->flags() & Qt::ItemIsEnabled) || item->checkState() != Qt::Checked)
            delete FileListBox->takeItem(i);
    }
    // Every remaining item is checked, so the unselected count becomes 0.
    UpdateSelectionTotals();
    raise();
}

// While the main window is hidden this window is the program's only one, but
// as a window owned by the main window it does not count as a last window: the
// first box that closes would end the program, and its close request would
// reach a running backup as if Cancel had been pressed.
void TqlBackup::HideMainWindow()
{
    // Returns when the main window is not shown or is already hidden by this dialog, so the saved
    // quit setting is never overwritten with the false set here.
    if (!Main::Window().IsShown() || mainWindowHidden_)
        return;
    // Saved so that ShowMainWindow can put back the program's own setting.
    quitOnLastWindowClosed_ = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    Main::Window().HideWindow();
    mainWindowHidden_ = true;
}

void TqlBackup::ShowMainWindow()
{
    if (!mainWindowHidden_)
        return;
    // Cleared first: done, CancelClick and the destructor all call this, and the main window is
    // shown only once.
    mainWindowHidden_ = false;
    Main::Window().ShowWindow();
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed_);
}

void TqlBackup::closeEvent(QCloseEvent* event)
{
    // During a run the close is refused and turned into the question whether to cancel.
    if (Backupfile1->IsBusy()) {
        event->ignore();
        ui::Guard([this] { CancelClick(); });
        return;
    }
    QDialog::closeEvent(event);
}

void TqlBackup::done(int result)
{
    // QDialog::reject ends in done, so Escape during a run also only asks whether to cancel.
    if (Backupfile1->IsBusy()) {
        ui::Guard([this] { CancelClick(); });
        return;
    }
    ShowMainWindow();
    QDialog::done(result);
}

void TqlBackup::CancelClick()
{
    if (!Backupfile1->IsBusy()) {
        // Closes through QDialog::done directly, past the override above; the flag is reset so
        // that a later run does not close the dialog by itself.
        closeWhenDone_ = false;
        QDialog::done(QDialog::Rejected);
        ShowMainWindow();
        return;
    }
    ui::Beep();
    // The word in the question follows the kind of run that mode_ names.
    const QString what = mode_ == Mode::BackingUp   ? QStringLiteral("backup")
                         : mode_ == Mode::Restoring ? QStringLiteral("restore")
                                                    : QStringLiteral("verification");
    if (Box(ui::PromptKind::Confirmation, QStringLiteral("Cancel this ") + what + QStringLiteral(" and exit?"),
            QStringLiteral("Confirm"), {ui::Yes, ui::No}, ui::Icon::Question) == ui::Yes) {
        // Cancel only asks the component to stop; the run returns later, and the handler that
        // started it then calls CancelClick again, which closes the dialog because it is no longer
        // busy.
        Backupfile1->Cancel();
        closeWhenDone_ = true;
    }
}

void TqlBackup::ShowHelp(int topic)
{
    Vexa::ShowHelpTopic(topic);
}

// --- Backup page ----------------------------------------------------------------

void TqlBackup::RefreshFileList()
{
    // The list's signals are blocked while it fills, so UpdateSelectionTotals runs once at the end
    // instead of once per item.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FileListBox->blockSignals(true);
    FileListBox->clear();
    FindFile1->SetDirectory(sourcePath_);
    FindFile1->SetRecurse(true);
    try {
        FindFile1->Execute();
    } catch (...) {
        FileListBox->blockSignals(false);
        QApplication::restoreOverrideCursor();
        throw;
    }
    // Files of subfolders keep their path below the source folder, so that
    // the backup finds them again.
    const QDir source(sourcePath_);
    for (const QString& path : FindFile1->Files()) {
        // IsLeftOut drops staging, work and database lock or journal files by name.
        if (backup::IsLeftOut(QFileInfo(path).fileName()))
            continue;
        // With source "/d/" and file "/d/sub/a.dat" the item reads "sub/a.dat"; bBackupClick and
        // UpdateSelectionTotals join it to sourcePath_ again.
        auto* item = new FileItem(source.relativeFilePath(path));
        item->setFlags(kItemFlags);
        item->setCheckState(Qt::Checked);
        FileListBox->addItem(item);
    }
    FileListBox->blockSignals(false);
    QApplication::restoreOverrideCursor();
    // Clears the title; the UpdateSelectionTotals call after it sets the new counts and fills in
    // the default title when nothing is unselected.
    UpdateBackupTitle(true);
    UpdateSelectionTotals();
}

void TqlBackup::UpdateSelectionTotals()
{
    int checked = 0;
    int unchecked = 0;
    qint64 size = 0;
    // Disabled items are unchecked and so count as unselected; only checked files that still exist
    // add to the size.
    for (int i = 0; i < FileListBox->count(); ++i) {
        QListWidgetItem* item = FileListBox->item(i);
        if (item->checkState() == Qt::Checked) {
            ++checked;
            const QFileInfo info(sourcePath_ + item->text());
            if (info.exists())
                size += info.size();
        } else {
            ++unchecked;
        }
    }
    gsSelected->setText(QString::number(checked));
    gsUnselected->setText(QString::number(unchecked));
    // The size is shown in whole kilobytes, truncated: 1,500 bytes show as "1 kb".
    tsBytesSelected->setText(QString::number(size / 1024) + QStringLiteral(" kb"));
    UpdateBackupButton();
    // Runs after the labels are set, because UpdateBackupTitle reads the unselected count from its
    // label.
    UpdateBackupTitle(false);
}

void TqlBackup::UpdateBackupTitle(bool clear)
{
    if (clear)
        edBackupTitle->clear();
    // The default title is written only when every file is selected and the title is blank: the
    // date as MM/dd/yy in parentheses and a space, then " - ", the tax year and " FULLSAVE", in
    // upper case.
    if (gsUnselected->text() == QLatin1String("0") && edBackupTitle->text().trimmed().isEmpty()) {
        const QDate today = sys::Today();
        edBackupTitle->setText((today.toString(QStringLiteral("(MM/dd/yy) ")) + QStringLiteral(" - ") + taxYear_ +
                                QStringLiteral(" FULLSAVE"))
                                   .toUpper());
    }
}

// IsDisketteDestination is always false here, so the Format button is always disabled.
void TqlBackup::UpdateFormatButton() { bFormat->setEnabled(IsDisketteDestination()); }

bool TqlBackup::IsDisketteDestination() const
{
    // This system has no drive A: every destination is a folder.
    return false;
}

void TqlBackup::UpdateBackupButton()
{
    UpdateFormatButton();
    // Needs a destination entry, a non-blank title, a listed file and a selected count above zero,
    // read back from its label.
    const bool enabled = coDestination->count() > 0 && !edBackupTitle->text().trimmed().isEmpty() &&
                         FileListBox->count() > 0 && gsSelected->text().toInt() > 0;
    bBackup->setEnabled(enabled);
    SetHint(bBackup, enabled ? QStringLiteral("Backup selected files to destination drive|") : QString());
}

QString TqlBackup::ProposedArchiveName() const
{
    // Any unselected file makes a partial save without a date: tax year "2023" gives
    // "RE2023PARTIALSAVE"; a full save adds "FULLSAVE" and "_MMddyy" of today.
    if (gsUnselected->text() != QLatin1String("0"))
        return QStringLiteral("RE") + taxYear_ + QStringLiteral("PARTIALSAVE");
    return QStringLiteral("RE") + taxYear_ + QStringLiteral("FULLSAVE") + sys::Today().toString(QStringLiteral("_MMddyy"));
}

// An empty destination folder leaves the bare archive name, which resolves against the current
// folder.
QString TqlBackup::ArchivePath() const { return FolderWithSeparator(DestinationFolder->text()) + archiveName_; }

void TqlBackup::SelectAll()
{
    FileListBox->blockSignals(true);
    for (int i = 0; i < FileListBox->count(); ++i) {
        QListWidgetItem* item = FileListBox->item(i);
        // Lock and network control files of the database engine are never backed up.
        const QString name = item->text().toLower();
        // A name containing ".lck" or ".net" anywhere, in any case, is unchecked and disabled;
        // ResetAll keeps it disabled, and only RefreshFileList makes fresh enabled items.
        if (name.contains(QLatin1String(".lck")) || name.contains(QLatin1String(".net"))) {
            item->setCheckState(Qt::Unchecked);
            item->setFlags(kItemFlags & ~Qt::ItemIsEnabled);
        } else {
            item->setCheckState(Qt::Checked);
        }
    }
    FileListBox->blockSignals(false);
    UpdateSelectionTotals();
}

void TqlBackup::ResetAll()
{
    FileListBox->blockSignals(true);
    // Enabled flags are left as they are.
    for (int i = 0; i < FileListBox->count(); ++i)
        FileListBox->item(i)->setCheckState(Qt::Unchecked);
    FileListBox->blockSignals(false);
    UpdateSelectionTotals();
}

void TqlBackup::bBackupClick()
{
    backupList_.clear();
    mode_ = Mode::BackingUp;
    ClearErrors();
    for (int i = 0; i < FileListBox->count(); ++i) {
        QListWidgetItem* item = FileListBox->item(i);
        // Disabled items are skipped even if they are checked.
        if ((item->flags() & Qt::ItemIsEnabled) && item->checkState() == Qt::Checked)
            backupList_ << sourcePath_ + item->text();
    }
    UpdateSelectionTotals();
    // Nothing to back up: the run never starts and mode_ goes back to None.
    if (backupList_.isEmpty()) {
        mode_ = Mode::None;
        return;
    }
    // The proposed name is what the save dialog shows first.
    archiveName_ = ProposedArchiveName();

    QFileDialog SaveDialog1(this, QStringLiteral("Enter a name for this archive below..."),
                            DestinationFolder->text());
    SaveDialog1.setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1.setOption(QFileDialog::DontUseNativeDialog);
    SaveDialog1.setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1.setFileMode(QFileDialog::AnyFile);
    // A typed name without a suffix gets ".BCK".
    SaveDialog1.setDefaultSuffix(QStringLiteral("BCK"));
    SaveDialog1.setNameFilter(QStringLiteral("Backup Archives (*.BCK)"));
    SaveDialog1.selectFile(ArchivePath());
    if (ui::RunModal(&SaveDialog1) != QDialog::Accepted || SaveDialog1.selectedFiles().isEmpty()) {
        mode_ = Mode::None;
        return;
    }
    // Only the file name is kept: the archive is written into DestinationFolder, and that folder
    // is what the confirmation box shows.
    archiveName_ = QFileInfo(SaveDialog1.selectedFiles().first()).fileName();

    // Always false here, so the confirmation box is the branch that runs.
    if (IsDisketteDestination()) {
        if (!PromptForDisk(1)) {
            mode_ = Mode::None;
            return;
        }
    } else {
        if (Box(ui::PromptKind::Confirmation,
                QStringLiteral("This backup will be saved in") + kCrLf + kCrLf +
                    QStringLiteral("Archive Specification = ") + archiveName_ + kCrLf + kCrLf +
                    QStringLiteral("in folder") + kCrLf + kCrLf + DestinationFolder->text(),
                QStringLiteral("Confirm"), {ui::Ok, ui::Cancel}, ui::Icon::Question) != ui::Ok) {
            mode_ = Mode::None;
            return;
        }
        // Remembered for SetDefaultFolders the next time the dialog opens.
        Main::BackupPath = DestinationFolder->text();
    }

    QApplication::setOverrideCursor(Qt::BusyCursor);
    // A MaxSize of 0 writes the archive as a single volume.
    Backupfile1->SetMaxSize(0);
    Backupfile1->SetBackupTitle(edBackupTitle->text());
    for (QWidget* w : {static_cast<QWidget*>(edBackupTitle), static_cast<QWidget*>(bFormat),
                       static_cast<QWidget*>(bBackup), static_cast<QWidget*>(bHelp),
                       static_cast<QWidget*>(coDestination), static_cast<QWidget*>(DestinationFolder)})
        w->setEnabled(false);
    // The tab bar is disabled too, so the page cannot change during the run.
    pages_->tabBar()->setEnabled(false);
    bCancel->setText(QStringLiteral("Cancel"));
    // The file-ID list is saved so that the Restore page can show the archive's contents.
    Backupfile1->SetSaveFileID(true);

    bool ok = false;
    // Used both after a normal return and before an exception goes on, so the controls, cursor,
    // mode and progress bar are always put back; bFormat follows UpdateFormatButton rather than
    // being simply enabled.
    auto finish = [&] {
        UpdateFormatButton();
        for (QWidget* w : {static_cast<QWidget*>(bBackup), static_cast<QWidget*>(bHelp),
                           static_cast<QWidget*>(edBackupTitle), static_cast<QWidget*>(coDestination),
                           static_cast<QWidget*>(DestinationFolder)})
            w->setEnabled(true);
        pages_->tabBar()->setEnabled(true);
        bCancel->setText(QStringLiteral("Close"));
        QApplication::restoreOverrideCursor();
        mode_ = Mode::None;
        bCancel->setFocus();
        BackupProgressBar->setValue(0);
        ShowErrors();
    };
    try {
        ok = Backupfile1->BackupArchive(backupList_, ArchivePath());
    } catch (...) {
        finish();
        throw;
    }
    ui::Beep();
    // Listeners hear the result before the result box appears.
    emit BackupDone(ok);
    if (ok)
        InfoBox(QStringLiteral("Backup successful."));
    else
        ErrorBox(QStringLiteral("Backup failed or aborted!"));
    finish();
    // Set when a cancel was confirmed; CancelClick now finds the component idle and closes the
    // dialog.
    if (closeWhenDone_)
        CancelClick();
}

void TqlBackup::bFormatClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Format1->SetDrive(dtADrive);
    Format1->Execute();
    QApplication::restoreOverrideCursor();
}

bool TqlBackup::PromptForDisk(int n)
{
    ui::Beep();
    QString text;
    QString caption;
    if (mode_ == Mode::BackingUp) {
        caption = QStringLiteral("Backup");
        text = QStringLiteral("Archive Specification = ") + archiveName_ + QStringLiteral("\r\r\n") +
               QStringLiteral("Insert diskette # ") + QString::number(n) + QStringLiteral(" into destination drive ") +
               coDestination->currentText();
    } else {
        caption = mode_ == Mode::Restoring ? QStringLiteral("Restore") : QStringLiteral("Verify");
        text = QStringLiteral("Insert diskette # ") + QString::number(n);
    }
    // Loops until OK finds DestinationFolder readable (a valid volume with a free-byte count of
    // zero or more); Cancel, or No in the retry box, gives false.
    for (;;) {
        if (Box(ui::PromptKind::MessageBox, text, caption, {ui::Ok, ui::Cancel}, ui::Icon::Information) != ui::Ok)
            return false;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QStorageInfo probe(DestinationFolder->text());
        QApplication::restoreOverrideCursor();
        if (probe.isValid() && probe.bytesFree() >= 0)
            return true;
        ui::Beep();
        if (Box(ui::PromptKind::Error, QStringLiteral("Disk I/O error.  Try again?"), caption, {ui::Yes, ui::No},
                ui::Icon::Stop) != ui::Yes)
            return false;
    }
}

// --- events of the archive component ---------------------------------------------

void TqlBackup::Backupfile1Progress(const QString&, TPercentage percent, bool&)
{
    // mode_ picks the bar; processEvents lets clicks such as Cancel be handled while the component
    // is still running.
    if (mode_ == Mode::BackingUp)
        BackupProgressBar->setValue(percent);
    else
        RestoreProgressBar->setValue(percent);
    QApplication::processEvents();
}

void TqlBackup::Backupfile1NeedDisk(uint16_t diskId, bool& cont)
{
    // A backup to a folder needs no prompt, so cont keeps the value the component passed in;
    // restore and verify always prompt.
    if (mode_ == Mode::BackingUp && !IsDisketteDestination())
        return;
    cont = PromptForDisk(diskId);
}

void TqlBackup::Backupfile1RestoreFile(QString& filename, int32_t, bool& doRestore)
{
    // Verify never lets a file through, so the component only inflates and checks the blocks; with
    // 3 of 12 files seen the bar shows 25.
    if (mode_ == Mode::Verifying) {
        ++verifyCount_;
        const int count = Backupfile1->FileCount();
        // A FileCount of 0 shows 0 instead of dividing by zero.
        RestoreProgressBar->setValue(count == 0 ? 0 : int(qint64(verifyCount_) * 100 / count));
        doRestore = false;
        return;
    }
    if (rbOtherDrive->isChecked()) {
        // The other drive is a folder here: the archived path is restored below
        // it, also one written on Windows with its drive letter.
        QString root = coRestoreDestination->currentText().trimmed();
        // Trailing slashes are chopped so exactly one separator joins the parts: root "/mnt/x/"
        // and archived "c:\data\f" give "/mnt/x/data/f", and root "/" gives "/data/f".
        while (root.endsWith(QLatin1Char('/')))
            root.chop(1);
        filename = root + QLatin1Char('/') + backup::PathBelowRoot(filename);
    }
    // The folder of the last file let through; the completion box shows it.
    restoredToFolder_ = QFileInfo(filename).absolutePath();
    doRestore = true;
    if (QFileInfo::exists(filename)) {
        // Opened to test the access only: the old content stays until the new one is complete.
        QFile probe(filename);
        // WriteOnly with Append does not truncate the file; QFile closes the probe when it goes
        // out of scope.
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
            doRestore = false;
            // Written directly to the Errors page, without the heading line that BackupFile1Error
            // adds.
            meErrors->appendPlainText(filename + QStringLiteral(" not restored.  Access denied."));
        }
    }
}

void TqlBackup::BackupFile1Error(int32_t, const QString& errString)
{
    // The heading goes in once per run, before the first error; ClearErrors at the start of each
    // run empties the page. No run, no heading.
    if (meErrors->toPlainText().isEmpty()) {
        switch (mode_) {
        case Mode::BackingUp: meErrors->appendPlainText(QStringLiteral("Errors During Backup")); break;
        case Mode::Restoring: meErrors->appendPlainText(QStringLiteral("Errors During Restore")); break;
        case Mode::Verifying: meErrors->appendPlainText(QStringLiteral("Errors During Verify")); break;
        case Mode::None: break;
        }
    }
    meErrors->appendPlainText(errString);
}

void TqlBackup::ClearErrors()
{
    meErrors->clear();
    pages_->setTabVisible(pages_->indexOf(tabErrors), false);
}

void TqlBackup::ShowErrors()
{
    // The tab is shown only when there is error text; then the user is told and taken to it.
    const bool any = !meErrors->toPlainText().isEmpty();
    pages_->setTabVisible(pages_->indexOf(tabErrors), any);
    if (any) {
        ui::Beep();
        ErrorBox(QStringLiteral("There were errors during this operation!"));
        pages_->setCurrentWidget(tabErrors);
    }
}

// --- Restore page ---------------------------------------------------------------

void TqlBackup::Refresh()
{
    ReloadArchiveList();
    ClearArchiveInfo();
    // During a run the combo box is disabled and does not take the focus.
    if (coSourceDrive->isEnabled())
        coSourceDrive->setFocus();
}

void TqlBackup::ReloadArchiveList()
{
    // Signals are blocked so that clearing the list and its selection does not reach
    // ArchiveListBoxClick.
    ArchiveListBox->blockSignals(true);
    ArchiveListBox->clear();
    const QString folder = SourceDirListBox->text();
    if (!folder.isEmpty()) {
        // A killed backup may have left its archive half renamed: the list shows it finished or undone.
        backup::FinishInterruptedBackups(folder);
        // Name filters are case-insensitive without QDir::CaseSensitive, so archives saved as
        // ".BCK" are found too.
        const QStringList names = QDir(folder).entryList({QStringLiteral("*.bck")}, QDir::Files | QDir::Readable,
                                                         QDir::Name | QDir::IgnoreCase);
        ArchiveListBox->addItems(names);
    }
    ArchiveListBox->setCurrentRow(-1);
    ArchiveListBox->clearSelection();
    ArchiveListBox->blockSignals(false);
    // The hint names the folder on a second line, and only when archives were found.
    SetHint(ArchiveListBox, ArchiveListBox->count() > 0
                                ? QStringLiteral("Archives found in folder~") + folder + QStringLiteral("|")
                                : QString());
}

void TqlBackup::ClearArchiveInfo()
{
    gsFiles->setText(QStringLiteral("0"));
    gsSize->setText(QStringLiteral("0 kb"));
    edSourceArchiveTitle->clear();
    meFiles->clear();
    SetHint(gsFiles, QString());
    SetHint(gsSize, QString());
}

QString TqlBackup::SelectedArchivePath() const
{
    // The first selected item counts; no selection gives an empty path.
    const QList<QListWidgetItem*> selected = ArchiveListBox->selectedItems();
    if (selected.isEmpty())
        return {};
    return FolderWithSeparator(SourceDirListBox->text()) + selected.first()->text();
}

void TqlBackup::ArchiveListBoxClick()
{
    const QString path = SelectedArchivePath();
    if (path.isEmpty()) {
        ClearArchiveInfo();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    meFiles->clear();
    QStringList lines;
    QString title;
    // The info is read before the title is shown; an empty title counts as an unreadable archive
    // and the info is cleared.
    Backupfile1->ReadArchiveInfo(path, &lines, title);
    QApplication::restoreOverrideCursor();
    edSourceArchiveTitle->setText(title);
    if (title.isEmpty()) {
        ClearArchiveInfo();
        return;
    }
    gsFiles->setText(QString::number(Backupfile1->FileCount()));
    // TotalSize is read as unsigned: a 3,000,000,000-byte total stored as a negative int32 shows
    // as 2929687 kb.
    gsSize->setText(QString::number(qint64(uint32_t(Backupfile1->TotalSize())) / 1024) + QStringLiteral(" kb"));
    for (const QString& line : lines) {
        // A line "a.dat\tx=2048" shows as "a.dat, 2048 bytes"; without a tab or '=', left(-1) and
        // mid(0) each give the whole line.
        const int tab = line.indexOf(QLatin1Char('\t'));
        const int eq = line.indexOf(QLatin1Char('='));
        meFiles->appendPlainText(line.left(tab) + QStringLiteral(", ") + line.mid(eq + 1) + QStringLiteral(" bytes"));
    }
    if (lines.isEmpty())
        meFiles->appendPlainText(QStringLiteral("Contents unavailable"));
    // The hints appear only for an archive that holds files.
    if (gsFiles->text() != QLatin1String("0")) {
        SetHint(gsFiles, QStringLiteral("Total files contained within this archive|"));
        SetHint(gsSize, QStringLiteral("Total uncompressed bytes contained within this archive|"));
    }
}

void TqlBackup::UpdateRestoreButtons()
{
    // Called from the run's finish step as well, so both buttons stay off while mode_ names a run.
    const bool enabled = !edSourceArchiveTitle->text().isEmpty() && mode_ == Mode::None;
    bVerify->setEnabled(enabled);
    bRestore->setEnabled(enabled);
    SetHint(bRestore, enabled ? QStringLiteral("Restore the selected archive|") : QString());
    SetHint(bVerify, enabled ? QStringLiteral("Verify the integrity of the selected archive|") : QString());
}

void TqlBackup::UpdateRestoreDestination()
{
    const bool other = rbOtherDrive->isChecked();
    coRestoreDestination->setEnabled(other);
    // The hint names the typed folder or the chosen drive.
    SetHint(coRestoreDestination,
            QStringLiteral("Restore to drive ~") + coRestoreDestination->currentText() + QStringLiteral("|"));
}

void TqlBackup::DeleteArchive()
{
    const QString path = SelectedArchivePath();
    if (path.isEmpty())
        return;
    // Only the selected file is removed, after confirmation; the list is reloaded whatever the
    // outcome.
    if (Vexa::ConfirmDelete(path, true)) {
        if (!QFile::remove(path))
            Vexa::RaiseError(QStringLiteral("Unable to delete ") + path);
    }
    ReloadArchiveList();
    ClearArchiveInfo();
    if (ArchiveListBox->count() > 0)
        ArchiveListBox->setFocus();
    else
        SourceDirListBox->setFocus();
}

bool TqlBackup::eventFilter(QObject* watched, QEvent* event)
{
    // Enter or a mouse move over the archive list marks the pointer as over it, and Enter into the
    // folder field clears the mark; the context menu reads this.
    if (watched == ArchiveListBox && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove))
        pointerOverArchiveList_ = true;
    else if (watched == SourceDirListBox && event->type() == QEvent::Enter)
        pointerOverArchiveList_ = false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == ArchiveListBox && (key == Qt::Key_F5 || key == Qt::Key_Delete)) {
            // DeleteArchive reloads the list itself; F5 only reloads it, without clearing the
            // archive info, and the focus goes to the list, or to the folder field when the list
            // is empty.
            ui::Guard([&] {
                if (key == Qt::Key_Delete) {
                    DeleteArchive();
                    return;
                }
                ReloadArchiveList();
                if (ArchiveListBox->count() > 0)
                    ArchiveListBox->setFocus();
                else
                    SourceDirListBox->setFocus();
            });
            // Returning true keeps the key from reaching the widget.
            return true;
        }
        if ((watched == SourceDirListBox || watched == coSourceDrive) && key == Qt::Key_F5) {
            ui::Guard([this] { Refresh(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TqlBackup::bRestoreClick()
{
    // Read before the box takes the focus: leaving the folder field reloads the archive list.
    const QString archive = SelectedArchivePath();
    if (archive.isEmpty()) {
        ErrorBox(QStringLiteral("Select the archive to restore from the list of available archives."));
        return;
    }
    ui::Beep();
    if (Box(ui::PromptKind::MessageBox, QStringLiteral("Click OK to restore the selected archive."),
            QStringLiteral("Restore"), {ui::Ok, ui::Cancel}, ui::Icon::Question) != ui::Ok)
        return;
    RunRestore(Mode::Restoring, archive);
}

void TqlBackup::bVerifyClick()
{
    const QString archive = SelectedArchivePath();
    if (archive.isEmpty()) {
        ErrorBox(QStringLiteral("Select the archive to verify from the list of available archives."));
        return;
    }
    ui::Beep();
    if (Box(ui::PromptKind::MessageBox, QStringLiteral("Click OK to verify the selected archive."),
            QStringLiteral("Verify"), {ui::Ok, ui::Cancel}, ui::Icon::Question) != ui::Ok)
        return;
    // Reset so the verify progress counts from the first file of this run.
    verifyCount_ = 0;
    RunRestore(Mode::Verifying, archive);
}

void TqlBackup::RunRestore(Mode mode, const QString& archive)
{
    // mode_ decides how the callbacks treat each file: Verifying refuses every one, Restoring lets
    // them through.
    mode_ = mode;
    ClearErrors();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // finish enables exactly this list again.
    const QList<QWidget*> controls = {bRestore, bVerify, bRestoreHelp, gbDestinationDrive, coSourceDrive,
                                      SourceDirListBox, sbRefresh, ArchiveListBox};
    for (QWidget* w : controls)
        w->setEnabled(false);
    pages_->tabBar()->setEnabled(false);
    bRestoreCancel->setText(QStringLiteral("Cancel"));
    // rmAll offers every file to OnRestoreFile, which alone decides what is restored.
    Backupfile1->SetRestoreMode(rmAll);

    auto finish = [&] {
        QApplication::restoreOverrideCursor();
        for (QWidget* w : controls)
            w->setEnabled(true);
        pages_->tabBar()->setEnabled(true);
        bRestoreCancel->setText(QStringLiteral("Close"));
        mode_ = Mode::None;
        UpdateRestoreButtons();
        bRestoreCancel->setFocus();
        ShowErrors();
        RestoreProgressBar->setValue(0);
    };
    bool ok = false;
    try {
        // An empty target folder restores to the archived paths, unless OnRestoreFile rewrites
        // them for the other drive.
        ok = Backupfile1->RestoreArchive(archive, QString());
    } catch (...) {
        finish();
        throw;
    }
    ui::Beep();
    if (mode == Mode::Verifying) {
        if (ok)
            InfoBox(QStringLiteral("Verification complete. ") + QString::number(Backupfile1->FileCount()) +
                    QStringLiteral(" files verified."));
        else
            ErrorBox(QStringLiteral("Verification failed or aborted!"));
    } else {
        // FilesDone, not FileCount: files refused by access checks are not counted.
        const int count = Backupfile1->FilesDone();
        if (ok)
            InfoBox(QStringLiteral("Restore complete!\r\n\r\n") + QString::number(count) + QStringLiteral(" file") +
                    (count == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" restored to folder") + kCrLf +
                    restoredToFolder_);
        else
            ErrorBox(QStringLiteral("Restore failed or aborted!"));
    }
    finish();
    // After a confirmed cancel the dialog closes once the run has returned.
    if (closeWhenDone_)
        CancelClick();
}
