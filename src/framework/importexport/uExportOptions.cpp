/*
 * Runs the export-options dialog, which has two lists of column names, available and selected.
 * Buttons, double-clicks and dragging within the selected list move names between the lists and
 * reorder the selected ones. The list handlers refresh the buttons through SetButtons, which
 * enables each one from the list counts and the selected list's current row. The caller fills the
 * lists through the Add and Set methods or ApplySavedLists, may call SaveDefaults for Reset
 * defaults, and sets the file name and export procedure; Begin then asks for the output file, runs
 * the procedure and closes the dialog. The namespace functions keep both lists per export kind in
 * the application settings.
 */
#include "framework/importexport/uExportOptions.h"

#include "foundation/Vexa.h"
#include "framework/importexport/ExportWriter.h"
#include "platform/settings/Registry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Appended to the text given to SetExportTitle, so "Client" becomes the caption "Client Export
// Options".
const QString kCaptionSuffix = QStringLiteral(" Export Options");
// Marks a list that is not kept. ApplySavedLists reads it as the default for a missing value,
// SaveLists writes it after a failed flush, and the Set…Fields methods leave their list alone on
// it.
const QString kNotSet = QStringLiteral("?");
const QString kDstListValue = QStringLiteral("DstList");
const QString kSrcListValue = QStringLiteral("SrcList");
// What a column dragged within the selected list carries; the list itself
// knows which column it is.
const QString kColumnMime = QStringLiteral("application/x-quillant-export-column");

// Auto-default is off, so a list button that takes focus never becomes the one Enter presses.
QPushButton* ListButton(const QString& name, const QString& text, const QString& hint, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    b->setFixedWidth(32);
    return b;
}

QListWidget* FieldList(const QString& name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setMinimumSize(160, 220);
    return list;
}

}  // namespace

TfmExportOptions::TfmExportOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("fmExportOptions"));
    setWindowTitle(QStringLiteral("Export options..."));

    SrcList = FieldList(QStringLiteral("SrcList"), this);
    DstList = FieldList(QStringLiteral("DstList"), this);
    // Drops arrive at the list's viewport, so both the list and the viewport accept them and the
    // filter watches both. The viewport gets the mouse and drag events; the list itself gets the
    // key releases.
    DstList->setAcceptDrops(true);
    DstList->viewport()->setAcceptDrops(true);
    DstList->viewport()->installEventFilter(this);
    DstList->installEventFilter(this);
    SrcLabel = new QLabel(QStringLiteral("&Available Fields:"), this);
    SrcLabel->setObjectName(QStringLiteral("SrcLabel"));
    SrcLabel->setBuddy(SrcList);
    DstLabel = new QLabel(QStringLiteral("&Selected Fields:"), this);
    DstLabel->setObjectName(QStringLiteral("DstLabel"));
    DstLabel->setBuddy(DstList);

    IncludeBtn = ListButton(QStringLiteral("IncludeBtn"), QStringLiteral(">"), QStringLiteral("|Move to selected"), this);
    IncAllBtn = ListButton(QStringLiteral("IncAllBtn"), QStringLiteral(">>"), QStringLiteral("|Move all to selected"), this);
    ExcludeBtn =
        ListButton(QStringLiteral("ExcludeBtn"), QStringLiteral("<"), QStringLiteral("|Remove from selected"), this);
    ExcAllBtn =
        ListButton(QStringLiteral("ExcAllBtn"), QStringLiteral("<<"), QStringLiteral("|Remove all from selected"), this);
    UpBtn = ListButton(QStringLiteral("UpBtn"), QString(), QStringLiteral("|Move selected field up"), this);
    UpBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    DownBtn = ListButton(QStringLiteral("DownBtn"), QString(), QStringLiteral("|Move selected field down"), this);
    DownBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    bRefresh = ListButton(QStringLiteral("bRefresh"), QString(),
                          QStringLiteral("Reset defaults | Reset available and selected default fields"), this);
    bRefresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));

    IncludeVoids = new QCheckBox(QStringLiteral("Include &Voids"), this);
    IncludeVoids->setObjectName(QStringLiteral("IncludeVoids"));
    IncludeHeader = new QCheckBox(QStringLiteral("&Include descriptive header record"), this);
    IncludeHeader->setObjectName(QStringLiteral("IncludeHeader"));
    IncludeHeader->setChecked(true);

    OKBtn = new QPushButton(QStringLiteral("&Begin"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setToolTip(QStringLiteral("Select output file and begin exporting|"));
    OKBtn->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    SaveDialog1.Title = QStringLiteral("Save Output As");
    SaveDialog1.Filter = QStringLiteral("Comma separated text (*.csv);;Text file (*.txt)");

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {IncludeBtn, IncAllBtn, ExcludeBtn, ExcAllBtn})
        moves->addWidget(b);
    moves->addStretch();
    auto* order = new QVBoxLayout;
    order->addStretch();
    for (QPushButton* b : {UpBtn, DownBtn, bRefresh})
        order->addWidget(b);
    order->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(SrcLabel, 0, 0);
    lists->addWidget(DstLabel, 0, 2);
    lists->addWidget(SrcList, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(DstList, 1, 2);
    lists->addLayout(order, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(IncludeVoids);
    layout->addWidget(IncludeHeader);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(IncludeBtn, &QPushButton::clicked, this, ui::Guarded([this](bool) { IncludeBtnClick(); }));
    connect(SrcList, &QListWidget::itemDoubleClicked, this, ui::Guarded([this](QListWidgetItem*) { IncludeBtnClick(); }));
    connect(ExcludeBtn, &QPushButton::clicked, this, ui::Guarded([this](bool) { ExcludeBtnClick(); }));
    connect(DstList, &QListWidget::itemDoubleClicked, this, ui::Guarded([this](QListWidgetItem*) { ExcludeBtnClick(); }));
    connect(IncAllBtn, &QPushButton::clicked, this, ui::Guarded([this](bool) { IncAllBtnClick(); }));
    connect(ExcAllBtn, &QPushButton::clicked, this, ui::Guarded([this](bool) { ExcAllBtnClick(); }));
    connect(UpBtn, &QPushButton::clicked, this, ui::Guarded([this](bool) { UpBtnClick(); }));
    connect(DownBtn, &QPushButton::clicked, this, ui::Guarded([this](bool) { DownBtnClick(); }));
    connect(bRefresh, &QPushButton::clicked, this, ui::Guarded([this](bool) { bRefreshClick(); }));
    connect(OKBtn, &QPushButton::clicked, this, ui::Guarded([this](bool) { OKBtnClick(); }));
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The global pointer is set only once building is done, and the destructor clears it only if
    // no later dialog has taken it.
    fmExportOptions = this;
}

TfmExportOptions::~TfmExportOptions()
{
    if (fmExportOptions == this)
        fmExportOptions = nullptr;
}

void TfmExportOptions::SetExportTitle(const QString& title) { setWindowTitle(title + kCaptionSuffix); }

void TfmExportOptions::SetFileName(const QString& fileName)
{
    fileName_ = fileName;
    // Both the kept name and the save dialog's proposal change; OKBtnClick sets the proposal again
    // from fileName_ before each run.
    SaveDialog1.FileName = fileName;
}

void TfmExportOptions::SetExportProc(TExportProc proc) { exportProc_ = std::move(proc); }

void TfmExportOptions::AddAvailableField(const QString& name) { AddTo(SrcList, name); }

void TfmExportOptions::AddSelectedField(const QString& name) { AddTo(DstList, name); }

QString TfmExportOptions::GetAvailableFields() const { return Vexa::CommaText(Items(SrcList)); }

QString TfmExportOptions::GetSelectedFields() const { return Vexa::CommaText(Items(DstList)); }

void TfmExportOptions::SetAvailableFields(const QString& text)
{
    QStringList items;
    if (text.trimmed() != kNotSet && Vexa::ReadCommaText(text, items))
        SetItems(SrcList, items);
}

void TfmExportOptions::SetSelectedFields(const QString& text)
{
    QStringList items;
    if (text.trimmed() != kNotSet && Vexa::ReadCommaText(text, items))
        SetItems(DstList, items);
}

void TfmExportOptions::SaveDefaults()
{
    defaultAvailable_ = Items(SrcList);
    defaultSelected_ = Items(DstList);
}

void TfmExportOptions::IncludeBtnClick()
{
    // The first selected row is read before the move so that afterwards the row at that position,
    // or the last row, becomes current. With nothing selected, -1 makes SetItem choose row 0. For
    // example, moving rows 2 and 4 out of 6 leaves 4 names, and row 2 becomes current.
    const int index = GetFirstSelection(SrcList);
    MoveSelected(SrcList, DstList);
    SetItem(SrcList, index);
}

void TfmExportOptions::ExcludeBtnClick()
{
    const int index = GetFirstSelection(DstList);
    MoveSelected(DstList, SrcList);
    SetItem(DstList, index);
}

void TfmExportOptions::IncAllBtnClick()
{
    // Each name goes through AddTo, so the names are appended in the available list's alphabetical
    // order, after those already selected.
    for (const QString& name : Items(SrcList))
        AddTo(DstList, name);
    SrcList->clear();
    // With the available list empty, SetItem only focuses it and refreshes the buttons. SetButtons
    // runs once more after row 0 of the selected list becomes current, because Up and Down depend
    // on that row.
    SetItem(SrcList, 0);
    if (DstList->count() > 0)
        DstList->setCurrentRow(0);
    SetButtons();
}

void TfmExportOptions::ExcAllBtnClick()
{
    for (const QString& name : Items(DstList))
        AddTo(SrcList, name);
    DstList->clear();
    SetItem(DstList, 0);
}

void TfmExportOptions::UpBtnClick() { MoveCurrent(-1); }

void TfmExportOptions::DownBtnClick() { MoveCurrent(1); }

void TfmExportOptions::bRefreshClick()
{
    // Without an earlier SaveDefaults both stored lists are empty, so Reset defaults clears both
    // lists.
    SetItems(SrcList, defaultAvailable_);
    SetItems(DstList, defaultSelected_);
    IncludeHeader->setChecked(true);
    SetButtons();
}

void TfmExportOptions::OKBtnClick()
{
    // The save dialog opens in the current export folder with the kept file name each time, so a
    // cancelled save leaves fileName_ as it was.
    SaveDialog1.InitialDir = Main::ExportFolder;
    SaveDialog1.FileName = fileName_;
    // Cancelling the save dialog returns before closeAtEnd exists, so the options dialog stays
    // open for another try.
    if (!SaveDialog1.Execute(this))
        return;
    // A chosen name without an extension gets one from the filter index; for example, report with
    // index 1 becomes report.csv.
    fileName_ = uExportOptions::WithExtension(SaveDialog1.FileName, SaveDialog1.FilterIndex);
    // From here the dialog closes however the export ends, which ends its run.
    struct CloseAtEnd {
        TfmExportOptions* dialog;
        ~CloseAtEnd() { dialog->close(); }
    } closeAtEnd{this};
    // With no export procedure set, the dialog still closes through closeAtEnd and nothing is
    // written.
    if (!exportProc_)
        return;
    // Begin and Cancel are off while the procedure runs. The procedure is handed this dialog, the
    // file, the selected names in list order and the header choice.
    OKBtn->setEnabled(false);
    CancelBtn->setEnabled(false);
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard's destructor restores the cursor when the block ends, even if the procedure
        // throws.
        struct RestoreCursor {
            ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
        } restoreCursor;
        exportProc_(*this, fileName_, Items(DstList), IncludeHeader->isChecked());
    }
    // The completion prompt follows whatever the procedure did. The dialog closes only after the
    // prompt call returns and this function ends.
    raise();
    activateWindow();
    ui::Prompt complete;
    complete.caption = ExportWriter::kExportComplete;
    complete.text = ExportWriter::kOutputWritten + fileName_;
    complete.buttons = {ui::Ok};
    ui::ShowPrompt(complete);
}

// Only the row is remembered. The mime data carries nothing, so the drop depends on this index.
void TfmExportOptions::DstListStartDrag() { dragIndex_ = DstList->currentRow(); }

bool TfmExportOptions::DstListDragOver(const QObject* source) const
{
    // A drag is accepted only when its source has the selected list's object name. StartDragging
    // makes that list the source, so drags from any other widget are refused.
    return source && source->objectName() == DstList->objectName();
}

void TfmExportOptions::DstListDragDrop(const QObject* source, const QPoint& pos)
{
    // A drop below the last item finds no target, so the index is -1 and nothing moves.
    const QListWidgetItem* target = DstList->itemAt(pos);
    const int dropIndex = target ? DstList->row(target) : -1;
    if (DstListDragOver(source) && dropIndex >= 0 && dragIndex_ >= 0 && dragIndex_ < DstList->count() &&
        dropIndex != dragIndex_) {
        // A copy is inserted first and the original removed afterwards; when the original came
        // after the drop row, the insertion pushed it down one. For example, in A B C D, dragging
        // A onto C inserts at 2 (A B A C D) and removes row 0, giving B A C D. Dragging D onto B
        // inserts at 1 and removes row 4, giving A D B C.
        DstList->insertItem(dropIndex, DstList->item(dragIndex_)->text());
        DstList->setCurrentRow(dropIndex);
        delete DstList->takeItem(dragIndex_ < dropIndex ? dragIndex_ : dragIndex_ + 1);
    }
    SetButtons();
}

int TfmExportOptions::GetFirstSelection(const QListWidget* list)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            return i;
    return -1;
}

void TfmExportOptions::MoveSelected(QListWidget* list, QListWidget* destination)
{
    // Walking from the last row down keeps the rows still to visit at their indexes while items
    // are taken out. Into the selected list this appends them in reverse: selecting B and D of A B
    // C D makes them arrive as D then B.
    for (int i = list->count() - 1; i >= 0; --i) {
        if (!list->item(i)->isSelected())
            continue;
        AddTo(destination, list->item(i)->text());
        delete list->takeItem(i);
    }
}

void TfmExportOptions::SetItem(QListWidget* list, int index)
{
    list->setFocus();
    // With an empty list maxIndex is -1, so no row is set. Otherwise -1 becomes 0 and an index
    // past the end becomes the last row; for example, 5 in a 3-item list gives 2.
    const int maxIndex = list->count() - 1;
    if (index == -1)
        index = 0;
    else if (index > maxIndex)
        index = maxIndex;
    if (index >= 0 && index <= maxIndex)
        list->setCurrentRow(index);
    SetButtons();
}

void TfmExportOptions::SetButtons()
{
    // OK, Exclude and Exclude all need at least one selected column, and Include and Include all
    // need an available one. Up needs a current row after the first, and Down needs a current row
    // index below the last.
    const bool hasSelected = DstList->count() > 0;
    const bool hasAvailable = SrcList->count() > 0;
    const int current = DstList->currentRow();
    OKBtn->setEnabled(hasSelected);
    ExcludeBtn->setEnabled(hasSelected);
    ExcAllBtn->setEnabled(hasSelected);
    IncludeBtn->setEnabled(hasAvailable);
    IncAllBtn->setEnabled(hasAvailable);
    UpBtn->setEnabled(current > 0);
    DownBtn->setEnabled(hasSelected && current < DstList->count() - 1);
}

void TfmExportOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    raise();
    activateWindow();
    // Row 0 of each non-empty list becomes current before SetButtons runs, so Up starts off and
    // Down is on only when more than one column is selected.
    for (QListWidget* list : {SrcList, DstList})
        if (list->count() > 0)
            list->setCurrentRow(0);
    SetButtons();
    CancelBtn->setFocus(Qt::OtherFocusReason);
}

bool TfmExportOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DstList) {
        // A key release can move the current row, so the buttons are recomputed after each one.
        if (event->type() == QEvent::KeyRelease)
            SetButtons();
        return QDialog::eventFilter(watched, event);
    }
    if (watched != DstList->viewport())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            pressPos_ = mouse->position().toPoint();
        break;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if ((mouse->buttons() & Qt::LeftButton) && DstList->currentItem() &&
            (mouse->position().toPoint() - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
            StartDragging();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // A click can change the current row, so the buttons are recomputed.
        SetButtons();
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Returning true keeps the list's own drag handling out, and the drag is accepted only
        // from the selected list itself.
        drag->setAccepted(DstListDragOver(drag->source()));
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // The list's own drop handling never runs, and a drop from anywhere else is consumed
        // without change.
        if (DstListDragOver(drop->source())) {
            DstListDragDrop(drop->source(), drop->position().toPoint());
            drop->acceptProposedAction();
        }
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

QStringList TfmExportOptions::Items(const QListWidget* list)
{
    QStringList items;
    items.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

void TfmExportOptions::SetItems(QListWidget* list, const QStringList& items)
{
    list->clear();
    for (const QString& name : items)
        AddTo(list, name);
}

void TfmExportOptions::AddTo(QListWidget* list, const QString& name)
{
    // Only the available list is kept in order; any other list gets the name appended.
    if (list != SrcList) {
        list->addItem(name);
        return;
    }
    // The available columns stay in alphabetical order, as a sorted list box
    // keeps them: without regard to case, a new name after its equals.
    int row = 0;
    // For example, adding banana to apple, Banana, cherry passes apple and Banana (equal when case
    // is ignored), stops at cherry and inserts at row 2.
    while (row < list->count() && list->item(row)->text().compare(name, Qt::CaseInsensitive) <= 0)
        ++row;
    list->insertItem(row, name);
}

void TfmExportOptions::MoveCurrent(int step)
{
    const int index = DstList->currentRow();
    const int target = index + step;
    // Nothing moves when there is no current row or the step would leave the list, such as Up on
    // row 0. In that case the buttons are not refreshed.
    if (index < 0 || target < 0 || target >= DstList->count())
        return;
    // The item itself is taken and reinserted, and row target becomes current, so repeated clicks
    // keep moving the same column.
    QListWidgetItem* moved = DstList->takeItem(index);
    DstList->insertItem(target, moved);
    DstList->setFocus();
    DstList->setCurrentRow(target);
    SetButtons();
}

void TfmExportOptions::StartDragging()
{
    DstListStartDrag();
    auto* drag = new QDrag(DstList);
    auto* data = new QMimeData;
    data->setData(kColumnMime, QByteArray());
    drag->setMimeData(data);
    // exec runs the drag to its end. The drop comes through eventFilter on the viewport, which
    // calls DstListDragDrop with the row saved above.
    drag->exec(Qt::MoveAction);
}

namespace uExportOptions {

QString SettingsSection(const QString& kind)
{
    return QStringLiteral("Export\\") + QLatin1String(Main::kYearTag) + QLatin1Char('\\') + kind;
}

QString WithExtension(const QString& fileName, int filterIndex)
{
    // Only the last path part is checked for a dot, so a dotted folder does not count. For
    // example, C:/out.v1/report with index 2 becomes C:/out.v1/report.txt, while report.dat is
    // returned unchanged.
    if (QFileInfo(fileName).fileName().contains(QLatin1Char('.')))
        return fileName;
    return fileName + (filterIndex == 1 ? QStringLiteral(".csv") : QStringLiteral(".txt"));
}

void ApplySavedLists(TfmExportOptions& options, const QString& kind)
{
    const settings::AppKey key;
    const QString section = SettingsSection(kind);
    // Each list takes its kept value, or "?" when none is kept, which leaves that list as the
    // caller filled it. The selected list is applied first.
    options.SetSelectedFields(key.ReadString(section, kDstListValue, kNotSet));
    options.SetAvailableFields(key.ReadString(section, kSrcListValue, kNotSet));
}

void SaveLists(const TfmExportOptions& options, const QString& kind)
{
    const settings::AppKey key;
    const QString section = SettingsSection(kind);
    key.WriteString(section, kDstListValue, options.GetSelectedFields());
    key.WriteString(section, kSrcListValue, options.GetAvailableFields());
    if (key.Flush())
        return;
    key.WriteString(section, kDstListValue, kNotSet);
    key.WriteString(section, kSrcListValue, kNotSet);
    key.Flush();
}

}  // namespace uExportOptions
