/*
 * Drives a modal range picker over one column of a returns table. SetFormType fills the filter
 * list from the form type's range columns and keeps each caption's column in fieldNames_ at the
 * same index. Retrieve runs a distinct, sorted query on QLDM's work query and copies its values
 * into the one-column grid and into values_, row for row. The From and To marks are record numbers
 * into that list, kept in RangeStart and RangeEnd and drawn by PaintMarks. Begin turns the marks
 * into range_, which outlives done, while the query and the marks are cleared on every close.
 */
#include "framework/entry/SelRange.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/LookupDialogs.h"
#include "platform/db/Sql.h"
#include "platform/ui/Guard.h"
#include "foundation/FormTypes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

namespace {

// Line break between the lines of the texts that Display and Begin show.
const QString kRangeCrLf = QStringLiteral("\r\n");
// Rows a page move covers, for the << and >> buttons and for PageUp and PageDown.
constexpr int kPageRows = 20;
constexpr int kTINStatusCodesHelp = 2960;
// Caption of the filter that shows the Show Codes button; cbFiltersChange compares the combo text
// with it.
const QString kTINResponseCode = QStringLiteral("TIN Response Code");

// Expands a short range-column name into one or more "Caption=Column" entries joined by ';'; the
// "@" name expands to five. A name not in the table comes back unchanged, so ColumnList then uses
// it as both caption and column.
QString ShortItem(const QString& name)
{
    static const QHash<QString, QString> items = {
        {QStringLiteral("Account"), QStringLiteral("Account Number=Account")},
        {QStringLiteral("Zip"), QStringLiteral("Zip Code=Zip")},
        {QStringLiteral("CFSP"), QStringLiteral("CFSP Reporting State=CFSP")},
        {QStringLiteral("State1"), QStringLiteral("Reporting State #1=State1")},
        {QStringLiteral("State2"), QStringLiteral("Reporting State #2=State2")},
        {QStringLiteral("Email"), QStringLiteral("Email Address=Email")},
        {QStringLiteral("Created"), QStringLiteral("Date Created=CreateDay")},
        {QStringLiteral("Updated"), QStringLiteral("Date Updated=UpdateDay")},
        {QStringLiteral("Tin"), kTINResponseCode + QStringLiteral("=BulkTinResult")},
        {QStringLiteral("@"), QStringLiteral("Taxpayer ID=TIN;Name Control=NameControl;Apartment Number=Apartment;"
                                             "City=City;State=State")},
    };
    return items.value(name, name);
}

// Creates a named push button with autoDefault off, so giving it focus in the dialog does not make
// it the button that Enter presses.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& hint = {})
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

}  // namespace

// Every child widget is built before the event filter is installed at the end, because only
// children that exist at that point are filtered.
TfmSelectRangeDlg::TfmSelectRangeDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("fmSelectRangeDlg"));
    setWindowTitle(QStringLiteral("Select Range Dialog"));

    paneSelectFilter = new QLabel(QStringLiteral("Select Filter"), this);
    paneSelectFilter->setObjectName(QStringLiteral("paneSelectFilter"));
    paneSelectFilter->setToolTip(QStringLiteral("|Available filters"));
    paneSelectFilter->setAutoFillBackground(true);
    paneSelectFilter->setBackgroundRole(QPalette::Button);
    // WA_Hover makes the label receive the HoverEnter and HoverLeave events that eventFilter uses
    // to highlight it.
    paneSelectFilter->setAttribute(Qt::WA_Hover);
    cbFilters = new QComboBox(this);
    cbFilters->setObjectName(QStringLiteral("cbFilters"));
    cbFilters->setToolTip(QStringLiteral("List of available filters|"));
    bRetrieve = Button(this, "bRetrieve", QStringLiteral("Retrie&ve"), QStringLiteral("Retrieve filtered records from database|"));

    // One read-only column with no headers and one selectable row at a time; grid row N-1 shows
    // record N of the retrieved list.
    Grid = new QTableWidget(0, 1, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->verticalHeader()->hide();
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid takes no focus until a query is open; UpdateButtons switches it to StrongFocus and
    // back.
    Grid->setFocusPolicy(Qt::NoFocus);

    GridPopup = new QMenu(this);
    popupStart = GridPopup->addAction(QStringLiteral("Start "));
    popupStart->setObjectName(QStringLiteral("popupStart"));
    popupStart->setCheckable(true);
    popupEnd = GridPopup->addAction(QStringLiteral("End "));
    popupEnd->setObjectName(QStringLiteral("popupEnd"));
    popupEnd->setCheckable(true);

    Navigator = new QWidget(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    auto* navLayout = new QHBoxLayout(Navigator);
    navLayout->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* name;
        const char* text;
        int move;  // 0 first, INT_MAX last, otherwise rows to move
    } moves[] = {{"nbFirst", "|<", 0},  {"nbPriorPage", "<<", -kPageRows}, {"nbPrior", "<", -1},
                 {"nbNext", ">", 1},    {"nbNextPage", ">>", kPageRows},   {"nbLast", ">|", INT_MAX}};
    for (const auto& m : moves) {
        auto* b = new QToolButton(Navigator);
        b->setObjectName(QLatin1String(m.name));
        b->setText(QLatin1String(m.text));
        navLayout->addWidget(b);
        // The move is copied for each button so that each lambda keeps its own value. For example,
        // >> on record 30 of 35 asks for 50, which MoveTo clamps to 35.
        const int move = m.move;
        connect(b, &QToolButton::clicked, this, [this, move] {
            if (!QueryOpen())
                return;
            if (move == 0)
                MoveTo(1);
            else if (move == INT_MAX)
                MoveTo(Grid->rowCount());
            else
                MoveTo(CurrentRecNo() + move);
        });
    }
    navLayout->addStretch();

    imIncrementalSearch = new QLabel(QStringLiteral("?"), this);
    imIncrementalSearch->setObjectName(QStringLiteral("imIncrementalSearch"));
    imIncrementalSearch->setToolTip(QStringLiteral("Incremental Search Utility|"));
    wwIncrementalSearch1 = new QLineEdit(this);
    wwIncrementalSearch1->setObjectName(QStringLiteral("wwIncrementalSearch1"));
    wwIncrementalSearch1->setToolTip(QStringLiteral("Locate a record|"));
    // Enabled only after a Retrieve succeeds, when there are values to search.
    wwIncrementalSearch1->setEnabled(false);

    bStartRange = Button(this, "bStartRange", QStringLiteral("&From"), QStringLiteral("Set (Reset) the start of the range|"));
    bEndRange = Button(this, "bEndRange", QStringLiteral("&To"), QStringLiteral("Set (Reset) the end of the range|"));
    bReset = Button(this, "bReset", QStringLiteral("&Reset"), QStringLiteral("Resets the selected range|"));
    bDisplayRange = Button(this, "bDisplayRange", QStringLiteral("&Display"), QStringLiteral("Displays the selected range|"));
    bTINStatusCodes = Button(this, "bTINStatusCodes", QStringLiteral("Show Codes"));
    // Hidden until the TIN response-code filter is selected (see cbFiltersChange).
    bTINStatusCodes->hide();
    bOkay = Button(this, "bOkay", QStringLiteral("Begin"));
    bCancel = Button(this, "bCancel", QStringLiteral("Cancel"), QStringLiteral("Cancel this session|"));

    auto* top = new QHBoxLayout;
    top->addWidget(paneSelectFilter);
    top->addWidget(cbFilters, 1);
    top->addWidget(bRetrieve);
    auto* search = new QHBoxLayout;
    search->addWidget(imIncrementalSearch);
    search->addWidget(wwIncrementalSearch1, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(Grid, 1);
    left->addWidget(Navigator);
    left->addLayout(search);
    auto* right = new QVBoxLayout;
    for (QPushButton* b : {bStartRange, bEndRange, bReset, bDisplayRange, bTINStatusCodes})
        right->addWidget(b);
    right->addStretch();
    right->addWidget(bOkay);
    right->addWidget(bCancel);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    resize(460, 420);

    connect(bRetrieve, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bRetrieveClick(); }));
    // The From and To buttons and the Start and End menu items run the same toggles.
    connect(bStartRange, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bStartRangeClick(); }));
    connect(bEndRange, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bEndRangeClick(); }));
    connect(popupStart, &QAction::triggered, this, ui::Guarded([this](auto&&...) { bStartRangeClick(); }));
    connect(popupEnd, &QAction::triggered, this, ui::Guarded([this](auto&&...) { bEndRangeClick(); }));
    connect(bReset, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bResetClick(); }));
    connect(bDisplayRange, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bDisplayRangeClick(); }));
    connect(bTINStatusCodes, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bTINStatusCodesClick(); }));
    connect(bOkay, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bOkayClick(); }));
    // Cancel only rejects; done clears the query and the marks for either result.
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A filter change, whether made by the operator or by SetKeyField, drops the retrieved values
    // and the marks.
    connect(cbFilters, &QComboBox::currentIndexChanged, this, ui::Guarded([this](auto&&...) { cbFiltersChange(); }));
    connect(wwIncrementalSearch1, &QLineEdit::textEdited, this, [this](const QString& text) { IncrementalSearch(text); });
    // The menu's checks and enabled state are set for the current row just before it pops up.
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        GridPopupOpening();
        GridPopup->popup(Grid->viewport()->mapToGlobal(at));
    });

    // Keeps the work query's current record on the grid's row (row 0 is record 1). The row is -1
    // when the grid is emptied, and then the query does not move.
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (QueryOpen() && row >= 0)
            QLDM->ABSWorkQuery.SetRecNo(row + 1);
    });
    // Every child's key presses pass through eventFilter first, so navigation keys typed in other
    // controls move the grid.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    UpdateButtons();
    // The first dialog built becomes the shared fmSelectRangeDlg and later ones leave it alone;
    // the destructor clears it only when it is this one.
    if (!fmSelectRangeDlg)
        fmSelectRangeDlg = this;
}

TfmSelectRangeDlg::~TfmSelectRangeDlg()
{
    if (fmSelectRangeDlg == this)
        fmSelectRangeDlg = nullptr;
}

// The list always starts with the ID Number/Counter pair. A form title with no form type, or with
// empty RangeColumns, yields only that pair. Each ';'-separated item is expanded by ShortItem, and
// each entry is split at its first '='.
std::vector<std::pair<QString, QString>> TfmSelectRangeDlg::ColumnList(const QString& formName)
{
    std::vector<std::pair<QString, QString>> out{{QStringLiteral("ID Number"), QStringLiteral("Counter")}};
    const TFormTypeInfo* type = Main::FormTypeOfTitle(formName);
    if (!type || !*type->RangeColumns)
        return out;
    for (const QString& item : QString::fromUtf8(type->RangeColumns).split(QLatin1Char(';')))
        for (const QString& entry : ShortItem(item).split(QLatin1Char(';'))) {
            // With no '=', indexOf gives -1, so left(-1) and mid(0) both return the whole entry:
            // an item "Foo" becomes both caption and column "Foo".
            const qsizetype eq = entry.indexOf(QLatin1Char('='));
            out.emplace_back(entry.left(eq), entry.mid(eq + 1));
        }
    return out;
}

// Rebuilds the filter list and the parallel fieldNames_ list, so index i of the combo maps to
// column i.
void TfmSelectRangeDlg::SetFormType(const QString& formName)
{
    FormName = formName;
    // Signals are blocked while the list is cleared and refilled, so cbFiltersChange runs only
    // once, explicitly, after the first filter is selected.
    const QSignalBlocker block(cbFilters);
    cbFilters->clear();
    fieldNames_.clear();
    for (const auto& [caption, column] : ColumnList(formName)) {
        cbFilters->addItem(caption);
        fieldNames_ << column;
    }
    cbFilters->setCurrentIndex(0);
    cbFiltersChange();
}

// Selecting the key field's filter fires currentIndexChanged and so runs cbFiltersChange; a key
// field that is not in the list leaves the current filter as it is.
void TfmSelectRangeDlg::SetKeyField(const QString& keyField)
{
    KeyField = keyField;
    const qsizetype at = fieldNames_.indexOf(keyField);
    if (at >= 0)
        cbFilters->setCurrentIndex(int(at));
}

// Empty when the combo has no current item, because value(-1) is out of range.
QString TfmSelectRangeDlg::SelectedColumn() const { return fieldNames_.value(cbFilters->currentIndex()); }

// ---- the work query and the grid ----------------------------------------------------------

bool TfmSelectRangeDlg::QueryOpen() const { return QLDM && QLDM->ABSWorkQuery.Active(); }

// Clears the grid and values_ together so that their rows stay aligned; it runs before every new
// query and on every close.
void TfmSelectRangeDlg::CloseQuery()
{
    if (QLDM)
        QLDM->ABSWorkQuery.Close();
    Grid->setRowCount(0);
    values_.clear();
}

// Rebuilds the grid from the selected column. The query is closed and the marks are reset before
// the new SQL opens. The wait cursor and the button states are restored both on success and on an
// exception, which is then rethrown.
void TfmSelectRangeDlg::bRetrieveClick()
{
    db::Query& query = QLDM->ABSWorkQuery;
    CloseQuery();
    // The column and the table are names of the file, never the text as given.
    db::Database& database = query.GetDatabase();
    const QString table = database.CheckTableName(TableName);
    const QString column = database.CheckFieldName(table, SelectedColumn());
    // DISTINCT and ORDER BY list each value once, sorted, so the marks are positions in that
    // sorted list and two marks cover the values between them.
    query.SetSQL(QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY %1").arg(db::Quote(column), db::Quote(table)));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ResetRange();
    wwIncrementalSearch1->clear();
    wwIncrementalSearch1->setEnabled(false);
    // The query is still closed here, so From, To and Reset stay disabled while it opens.
    UpdateButtons();
    try {
        query.Open();
        // The rows are sized from RecordCount up front and then filled with one item per record.
        Grid->setRowCount(int(query.RecordCount()));
        int row = 0;
        for (query.First(); !query.Eof(); query.Next(), ++row) {
            // values_ keeps each value with its field type for building range_, while the grid
            // shows its text.
            values_ << query.Fields(0).Value();
            Grid->setItem(row, 0, new QTableWidgetItem(query.Fields(0).AsString()));
        }
        // An empty result leaves no current row, so CurrentRecNo stays 0.
        if (row > 0)
            MoveTo(1);
        PaintMarks();
        wwIncrementalSearch1->setEnabled(true);
        wwIncrementalSearch1->setFocus();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        UpdateButtons();
        throw;
    }
    QApplication::restoreOverrideCursor();
    UpdateButtons();
}

// Record numbers start at 1; 0 means there is no open query or no current row.
int TfmSelectRangeDlg::CurrentRecNo() const { return QueryOpen() && Grid->currentRow() >= 0 ? Grid->currentRow() + 1 : 0; }

// Clamps the request to 1..rowCount, so out-of-range requests from the navigator and the keys land
// on the first or last row. For example, Up with no current row asks for -1 and lands on 1.
void TfmSelectRangeDlg::MoveTo(int recNo)
{
    if (Grid->rowCount() == 0)
        return;
    const int row = std::clamp(recNo, 1, Grid->rowCount()) - 1;
    Grid->setCurrentCell(row, 0);
}

// Moves to the first row whose text starts with the typed text, ignoring case; with no match the
// current row stays. An empty text matches row 1.
void TfmSelectRangeDlg::IncrementalSearch(const QString& text)
{
    for (int row = 0; row < Grid->rowCount(); ++row)
        if (Grid->item(row, 0)->text().startsWith(text, Qt::CaseInsensitive)) {
            MoveTo(row + 1);
            return;
        }
}

// Text of record recNo; empty for 0 or for a record past the end of the grid.
QString TfmSelectRangeDlg::ValueText(int recNo) const
{
    const QTableWidgetItem* item = recNo > 0 ? Grid->item(recNo - 1, 0) : nullptr;
    return item ? item->text() : QString();
}

// Only From, To and Reset depend on the query; Retrieve, Display and Begin keep whatever enabled
// state they have.
void TfmSelectRangeDlg::UpdateButtons()
{
    const bool open = QueryOpen();
    for (QPushButton* b : {bStartRange, bEndRange, bReset})
        b->setEnabled(open);
    Grid->setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
}

// ---- marks ------------------------------------------------------------------------------------

void TfmSelectRangeDlg::ResetRange()
{
    RangeStart = 0;
    RangeEnd = 0;
    PaintMarks();
}

// Bolds and highlights every marked row and gives all other rows the base colours, so it must run
// again after each change of the marks or the rows.
void TfmSelectRangeDlg::PaintMarks()
{
    const QPalette palette = Grid->palette();
    for (int row = 0; row < Grid->rowCount(); ++row) {
        const int recNo = row + 1;
        // A single mark highlights one row; two marks highlight both and every row between them.
        // For example, start 3 and end 6 mark rows 3 to 6, while start 3 and end 0 mark only row
        // 3.
        const bool marked = recNo == RangeStart || recNo == RangeEnd ||
                            (RangeStart > 0 && RangeEnd > 0 && recNo > RangeStart && recNo < RangeEnd);
        QTableWidgetItem* item = Grid->item(row, 0);
        QFont font = Grid->font();
        font.setBold(marked);
        item->setFont(font);
        item->setBackground(marked ? palette.highlight() : palette.base());
        item->setForeground(marked ? palette.highlightedText() : palette.text());
    }
}

// Toggles the start mark on the current row. A new start after the end clears the end, which keeps
// start <= end whenever both are set: with start 3 and end 7, From on 9 gives start 9 and end 0.
void TfmSelectRangeDlg::bStartRangeClick()
{
    const int recNo = CurrentRecNo();
    if (recNo == RangeStart) {
        RangeStart = 0;
    } else {
        RangeStart = recNo;
        if (RangeEnd < RangeStart)
            RangeEnd = 0;
    }
    PaintMarks();
}

// The mirror of bStartRangeClick: an end before the start clears the start. For example, with
// start 5 and end 0, To on 2 gives start 0 and end 2.
void TfmSelectRangeDlg::bEndRangeClick()
{
    const int recNo = CurrentRecNo();
    if (recNo == RangeEnd) {
        RangeEnd = 0;
    } else {
        RangeEnd = recNo;
        if (RangeEnd < RangeStart)
            RangeStart = 0;
    }
    PaintMarks();
}

void TfmSelectRangeDlg::bResetClick() { ResetRange(); }

// A menu item is checked when the current row carries that mark; both items are disabled without
// an open query.
void TfmSelectRangeDlg::GridPopupOpening()
{
    const bool open = QueryOpen();
    popupStart->setEnabled(open);
    popupEnd->setEnabled(open);
    const int recNo = CurrentRecNo();
    popupStart->setChecked(open && recNo > 0 && recNo == RangeStart);
    popupEnd->setChecked(open && recNo > 0 && recNo == RangeEnd);
}

// There are three cases. No marks describe the whole file; one mark, or both marks on the same
// row, names that single value; two different marks give a FROM and a TO. The heading line is
// added only when some mark is set.
QString TfmSelectRangeDlg::RangeText() const
{
    const QString caption = cbFilters->currentText();
    QString text;
    if (RangeStart == 0 && RangeEnd == 0)
        text = QStringLiteral("FROM:  BEGINNING OF FILE") + kRangeCrLf + QStringLiteral("TO:  END OF FILE");
    else if (RangeStart == 0 || RangeEnd == 0 || RangeStart == RangeEnd)
        text = caption + QStringLiteral(" = ") + ValueText(RangeStart ? RangeStart : RangeEnd);
    else
        text = QStringLiteral("FILTER = ") + caption + kRangeCrLf + kRangeCrLf + QStringLiteral("FROM:  ") + ValueText(RangeStart) +
               kRangeCrLf + QStringLiteral("TO:  ") + ValueText(RangeEnd);
    // The message box would take a lone "&" for an accelerator.
    text.replace(QStringLiteral(" & "), QStringLiteral(" && "));
    if (RangeStart != 0 || RangeEnd != 0)
        text = QStringLiteral("The following range has been specified: ") + kRangeCrLf + kRangeCrLf + text;
    return text;
}

void TfmSelectRangeDlg::bDisplayRangeClick() { Vexa::InfoMessage(RangeText()); }

// Nothing is stored unless the operator confirms the same text that Display shows. No marks leave
// range_ empty, meaning the whole table; one mark or two equal marks give Single; otherwise
// Between runs from start to end.
void TfmSelectRangeDlg::bOkayClick()
{
    if (!Vexa::ConfirmProceed(windowTitle() + kRangeCrLf + kRangeCrLf + RangeText()))
        return;
    const QString column = SelectedColumn();
    // The raw values come from values_, so the condition compares in the column's own type, and
    // the texts go along for display. A record out of range gives an invalid QVariant.
    const auto value = [this](int recNo) { return values_.value(recNo - 1); };
    if (RangeStart == 0 && RangeEnd == 0)
        range_ = {};
    else if (RangeStart == 0 || RangeEnd == 0 || RangeStart == RangeEnd) {
        const int recNo = RangeStart ? RangeStart : RangeEnd;
        range_ = IndicatorSql::Range::Single(column, value(recNo), ValueText(recNo));
    } else
        range_ = IndicatorSql::Range::Between(column, value(RangeStart), ValueText(RangeStart), value(RangeEnd),
                                              ValueText(RangeEnd));
    // accept runs done, which clears the marks and the query but leaves range_ for the caller.
    accept();
}

// ---- the filter list and the rest --------------------------------------------------------------

void TfmSelectRangeDlg::cbFiltersChange()
{
    // The retrieved values and the marks belong to the previous column, so both are dropped and
    // the operator must Retrieve again.
    CloseQuery();
    ResetRange();
    wwIncrementalSearch1->clear();
    wwIncrementalSearch1->setEnabled(false);
    bTINStatusCodes->setVisible(cbFilters->currentText() == kTINResponseCode);
    UpdateButtons();
}

// Does nothing when no help handler is installed.
void TfmSelectRangeDlg::bTINStatusCodesClick()
{
    if (LookupDialogs::ShowHelpTopic)
        LookupDialogs::ShowHelpTopic(kTINStatusCodesHelp);
}

// Each showing lists all filters without scrolling, with at least one visible row even when the
// list is empty. It also focuses the filter list and rebuilds Begin's tooltip from the current
// window title.
void TfmSelectRangeDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    cbFilters->setMaxVisibleItems(std::max(1, cbFilters->count()));
    cbFilters->setFocus();
    bOkay->setToolTip(windowTitle() + QStringLiteral("~for the selected Range.|"));
}

// Runs for accept and reject alike, so every session starts with no query, no rows and no marks.
void TfmSelectRangeDlg::done(int result)
{
    CloseQuery();
    ResetRange();
    UpdateButtons();
    QDialog::done(result);
}

// The dialog sees the keys before its controls do, except in the grid,
// which moves itself.
bool TfmSelectRangeDlg::PreviewKey(QKeyEvent* event)
{
    // Keys are handled only with an open query and while the grid lacks focus, because a focused
    // grid moves itself; other keys fall through.
    if (!QueryOpen() || Grid->hasFocus())
        return false;
    switch (event->key()) {
    case Qt::Key_PageUp: MoveTo(CurrentRecNo() - kPageRows); return true;
    case Qt::Key_PageDown: MoveTo(CurrentRecNo() + kPageRows); return true;
    case Qt::Key_End: MoveTo(Grid->rowCount()); return true;
    case Qt::Key_Home: MoveTo(1); return true;
    case Qt::Key_Up: MoveTo(CurrentRecNo() - 1); return true;
    case Qt::Key_Down: MoveTo(CurrentRecNo() + 1); return true;
    default: return false;
    }
}

// Keys that the dialog itself receives get the same navigation as keys sent to its children.
void TfmSelectRangeDlg::keyPressEvent(QKeyEvent* event)
{
    if (!PreviewKey(event))
        QDialog::keyPressEvent(event);
}

// Key presses to any child except the grid are previewed and swallowed when handled. A click on
// the select-filter label opens the filter list, and hovering swaps its background. A click on the
// search icon passes focus to the search box when that box is enabled. Everything else goes to
// QDialog.
bool TfmSelectRangeDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched != Grid && PreviewKey(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == paneSelectFilter) {
        if (event->type() == QEvent::MouseButtonPress)
            cbFilters->showPopup();
        else if (event->type() == QEvent::HoverEnter)
            paneSelectFilter->setBackgroundRole(QPalette::Highlight);
        else if (event->type() == QEvent::HoverLeave)
            paneSelectFilter->setBackgroundRole(QPalette::Button);
    } else if (watched == imIncrementalSearch && event->type() == QEvent::MouseButtonPress) {
        if (wwIncrementalSearch1->isEnabled())
            wwIncrementalSearch1->setFocus();
    }
    return QDialog::eventFilter(watched, event);
}
