#include "platform/ui/DBGrid.h"

#include "platform/db/EngineError.h"
#include "platform/rtl/DateFormat.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>

namespace ui {

namespace {

// Rows read at a time; a screenful or two, so scrolling reads a block now and then.
constexpr int kBlockRows = 50;
// Blocks kept before the cache starts again (a long scroll must not keep the table).
constexpr size_t kMaxBlocks = 40;
// A pause this long starts a new incremental search.
constexpr qint64 kSearchPauseMs = 1500;

bool RightAligned(db::FieldType t)
{
    switch (t) {
    case db::FieldType::Currency:
    case db::FieldType::Float:
    case db::FieldType::Integer:
    case db::FieldType::SmallInt:
    case db::FieldType::AutoInc:
        return true;
    default:
        return false;
    }
}

bool CheckedValue(const db::Field& f, const GridColumn& col)
{
    if (f.DataType() == db::FieldType::Boolean)
        return f.AsBoolean();
    return f.AsString().trimmed().compare(col.checkedValue, Qt::CaseInsensitive) == 0;
}

}  // namespace

// --- RowView --------------------------------------------------------------------------------

RowView::RowView(const db::Table& table)
{
    // Calculated and lookup fields come with the stored ones in a row's
    // values, so here every field reads its value by position.
    for (int i = 0; i < table.FieldCount(); ++i) {
        const db::Field& f = table.Fields(i);
        fields_.push_back(std::make_unique<db::Field>(this, f.FieldName(), f.DataType(), f.Size(), f.Index(),
                                                      db::FieldKind::Data));
    }
}

RowView::~RowView() = default;

db::Field* RowView::FindField(const QString& name) const
{
    for (const auto& f : fields_)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

db::Field& RowView::FieldByName(const QString& name) const
{
    db::Field* f = FindField(name);
    if (!f)
        throw db::EngineError(db::kGeneralError, QStringLiteral("Field '%1' not found").arg(name));
    return *f;
}

QVariant RowView::FieldValue(const db::Field& field) const
{
    if (!values_ || field.Index() < 0 || size_t(field.Index()) >= values_->size())
        return {};
    return (*values_)[size_t(field.Index())];
}

void RowView::SetFieldValue(db::Field& field, const QVariant&)
{
    throw db::EngineError(db::kGeneralError, QStringLiteral("Field '%1' cannot be modified").arg(field.FieldName()));
}

// --- TableModel -----------------------------------------------------------------------------

TableModel::TableModel(QObject* parent) : QAbstractTableModel(parent) {}

TableModel::~TableModel() = default;

void TableModel::SetColumns(const std::vector<GridColumn>& columns)
{
    beginResetModel();
    columns_ = columns;
    endResetModel();
}

void TableModel::Reload()
{
    beginResetModel();
    rowCount_ = -1;
    currentRow_ = -2;
    blocks_.clear();
    rowView_.reset();
    if (Active())
        rowView_ = std::make_unique<RowView>(*DataSet());
    endResetModel();
    if (OnCurrentMoved)
        OnCurrentMoved();
}

void TableModel::ActiveChanged()
{
    lastState_ = Active() ? DataSet()->State() : db::dsInactive;
    Reload();
}

void TableModel::EditingChanged()
{
    // Only an insert adds or takes away a row; an edit redraws its row, so a
    // cell editor being committed is not torn down by a reset.
    const db::DataSetState now = Active() ? DataSet()->State() : db::dsInactive;
    const bool rowsChange = now == db::dsInsert || lastState_ == db::dsInsert;
    lastState_ = now;
    if (rowsChange)
        Reload();
    else
        RecordChanged(nullptr);
}

void TableModel::DataSetChanged() { Reload(); }

void TableModel::DataSetScrolled()
{
    currentRow_ = -2;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    if (OnCurrentMoved)
        OnCurrentMoved();
}

void TableModel::RecordChanged(db::Field*)
{
    const int row = CurrentRow();
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !Active())
        return 0;
    if (rowCount_ < 0) {
        db::Table* t = DataSet();
        rowCount_ = t->RecordCount() + (t->State() == db::dsInsert ? 1 : 0);
    }
    return int(rowCount_);
}

int TableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

int TableModel::CurrentRow()
{
    if (!Active())
        return -1;
    if (currentRow_ == -2) {
        db::Table* t = DataSet();
        if (t->State() == db::dsInsert)
            currentRow_ = rowCount() - 1;  // a new row shows at the end
        else
            currentRow_ = int(t->RecNo()) - 1;
    }
    return currentRow_;
}

bool TableModel::IsCurrentEditRow(int row) const
{
    return Editing() && row == const_cast<TableModel*>(this)->CurrentRow();
}

const db::Table::RowValues* TableModel::StoredRow(int row) const
{
    if (!Active() || row < 0)
        return nullptr;
    const qint64 block = row / kBlockRows;
    auto it = blocks_.find(block);
    if (it == blocks_.end()) {
        if (blocks_.size() >= kMaxBlocks)
            blocks_.clear();
        Block b;
        b.rows = DataSet()->ReadRows(block * kBlockRows, kBlockRows);
        it = blocks_.emplace(block, std::move(b)).first;
    }
    const size_t at = size_t(row - block * kBlockRows);
    return at < it->second.rows.size() ? &it->second.rows[at] : nullptr;
}

const std::vector<QVariant>* TableModel::RowValues(int row) const
{
    if (IsCurrentEditRow(row)) {
        const db::Table* t = DataSet();
        editValues_.clear();
        for (int i = 0; i < t->FieldCount(); ++i)
            editValues_.push_back(t->Fields(i).Value());
        return &editValues_;
    }
    const db::Table::RowValues* r = StoredRow(row);
    return r ? &r->values : nullptr;
}

QVariant TableModel::data(const QModelIndex& idx, int role) const
{
    if (!idx.isValid() || !rowView_ || idx.column() >= int(columns_.size()))
        return {};
    const GridColumn& col = columns_[size_t(idx.column())];
    db::Field* f = rowView_->FindField(col.fieldName);
    if (!f)
        return {};
    const std::vector<QVariant>* values = RowValues(idx.row());
    if (!values)
        return {};
    rowView_->SetValues(values);
    switch (role) {
    case Qt::DisplayRole:
        if (!col.datePicture.isEmpty() && !f->IsNull())
            return rtl::FormatDateTime(col.datePicture, f->AsDate());
        [[fallthrough]];
    case Qt::EditRole:
        return col.checkBox ? QVariant() : QVariant(f->AsString());
    case Qt::CheckStateRole:
        if (!col.checkBox)
            return {};
        return CheckedValue(*f, col) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (col.alignment.toInt() != 0)
            return QVariant::fromValue(Qt::AlignVCenter | col.alignment);
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (RightAligned(f->DataType()) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        if (!OnCalcCellColors)
            return {};
        CellStyle style;
        OnCalcCellColors(*f, *rowView_, idx.row() == const_cast<TableModel*>(this)->CurrentRow(), style);
        if (role == Qt::FontRole)
            return style.font;
        const QColor& c = role == Qt::BackgroundRole ? style.background : style.foreground;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn& col = columns_[size_t(section)];
    if (role == Qt::DisplayRole)
        return col.title.isEmpty() ? col.fieldName : col.title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    if (role == Qt::FontRole && boldSortedTitle_ && Active()) {
        const QStringList fields = DataSet()->IndexFields();
        if (!fields.isEmpty() && fields[0].compare(col.OrderField(), Qt::CaseInsensitive) == 0) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
    }
    return {};
}

Qt::ItemFlags TableModel::flags(const QModelIndex& idx) const
{
    if (!idx.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn& col = columns_[size_t(idx.column())];
    const db::Field* f = Active() ? DataSet()->FindField(col.fieldName) : nullptr;
    const bool writable = editable_ && !col.readOnly && f && f->Kind() == db::FieldKind::Data && DataSet()->CanModify();
    if (writable)
        fl |= col.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return fl;
}

void TableModel::GotoRow(int row)
{
    if (!Active() || row < 0 || row == CurrentRow())
        return;
    const db::Table::RowValues* r = StoredRow(row);
    if (!r)
        return;
    const db::Bookmark target = r->bookmark;
    DataSet()->GotoBookmark(target);
}

bool TableModel::setData(const QModelIndex& idx, const QVariant& value, int role)
{
    if (!idx.isValid() || !(flags(idx) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const GridColumn col = columns_[size_t(idx.column())];
    return Guard([&] {
        GotoRow(idx.row());
        db::Table* t = DataSet();
        if (!t)
            return;
        if (!Editing())
            t->Edit();
        db::Field& f = t->FieldByName(col.fieldName);
        if (role == Qt::CheckStateRole) {
            const bool on = value.toInt() == Qt::Checked;
            if (f.DataType() == db::FieldType::Boolean)
                f.SetAsBoolean(on);
            else
                f.SetAsString(on ? col.checkedValue : col.uncheckedValue);
        } else {
            f.SetAsString(value.toString());
        }
    });
}

// --- DBGrid ---------------------------------------------------------------------------------

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new TableModel(this))
{
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    SetEditable(false);
    model_->OnCurrentMoved = [this] { FollowTable(); };
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (!titleButtons_)
            return;
        Guard([&] {
            SortByColumn(section);
            if (OnTitleButtonClick)
                OnTitleButtonClick(*this, section);
        });
    });
}

void DBGrid::SetDataSource(DataSource* source) { model_->SetSource(source); }

void DBGrid::SetColumns(const std::vector<GridColumn>& columns)
{
    model_->SetColumns(columns);
    SizeColumns();
    FollowTable();
}

void DBGrid::SetEditable(bool editable)
{
    model_->SetEditable(editable);
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void DBGrid::SizeColumns()
{
    // A character of a column is as wide as a digit: a ZIP code of five shows whole.
    const int ch = std::max(fontMetrics().averageCharWidth(), fontMetrics().horizontalAdvance(QLatin1Char('0')));
    const QFontMetrics titles(horizontalHeader()->font());
    const auto& cols = model_->Columns();
    for (size_t c = 0; c < cols.size(); ++c) {
        // A column given in characters is at least as wide as its title.
        const int title = titles.horizontalAdvance(cols[c].title) + 2 * ch + 6;
        setColumnWidth(int(c), cols[c].pixelWidth > 0 ? cols[c].pixelWidth : std::max(cols[c].width * ch + 10, title));
    }
}

QString DBGrid::IndexOfColumn(int column) const
{
    db::Table* t = model_->DataSet();
    const auto& cols = model_->Columns();
    if (!t || !t->Active() || column < 0 || column >= int(cols.size()))
        return {};
    const QString& field = cols[size_t(column)].OrderField();
    const auto schema = t->GetDatabase().Schema(t->TableName());
    // The active index when it already starts with the column.
    if (const db::IndexInfo* active = schema->IndexOf(t->IndexName()))
        if (!active->fields.isEmpty() && active->fields[0].compare(field, Qt::CaseInsensitive) == 0)
            return active->name;
    for (const db::IndexInfo& ix : schema->indexes)
        if (!ix.fields.isEmpty() && ix.fields[0].compare(field, Qt::CaseInsensitive) == 0)
            return ix.name;
    return {};
}

void DBGrid::SortByColumn(int column)
{
    const QString index = IndexOfColumn(column);
    db::Table* t = model_->DataSet();
    if (index.isEmpty() || !t)
        return;
    t->SetIndexName(index);
    search_.clear();
}

void DBGrid::FollowTable()
{
    following_ = true;
    // The title of the column that the active index orders by carries the sort mark.
    int sorted = -1;
    if (db::Table* t = model_->DataSet(); t && t->Active()) {
        const QStringList fields = t->IndexFields();
        const auto& cols = model_->Columns();
        for (size_t c = 0; c < cols.size() && !fields.isEmpty(); ++c)
            if (cols[c].OrderField().compare(fields[0], Qt::CaseInsensitive) == 0)
                sorted = int(c);
    }
    horizontalHeader()->setSortIndicatorShown(sorted >= 0);
    if (sorted >= 0)
        horizontalHeader()->setSortIndicator(sorted, Qt::AscendingOrder);
    const int row = model_->CurrentRow();
    if (row >= 0 && row < model_->rowCount() && model_->columnCount() > 0) {
        const int col = currentIndex().isValid() ? currentIndex().column() : 0;
        const QModelIndex idx = model_->index(row, col);
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(idx);
    } else {
        selectionModel()->clearSelection();
    }
    following_ = false;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (following_ || !current.isValid() || current.row() == previous.row())
        return;
    if (!Guard([&] { model_->GotoRow(current.row()); }))
        FollowTable();
}

void DBGrid::DeleteCurrentRow()
{
    db::Table* t = model_->DataSet();
    if (!model_->Editable() || !t || !t->Active() || !t->CanModify() || t->IsEmpty())
        return;
    if (confirmDelete_) {
        Prompt p;
        p.kind = PromptKind::Confirmation;
        p.text = QStringLiteral("Delete record?");
        p.caption = QStringLiteral("Confirm");
        p.buttons = {Ok, Cancel};
        p.icon = Icon::Question;
        if (ShowPrompt(p) != Ok)
            return;
    }
    t->Delete();
}

void DBGrid::keyPressEvent(QKeyEvent* e)
{
    db::Table* t = model_->DataSet();
    if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier) &&
        state() != QAbstractItemView::EditingState) {
        Guard([this] { DeleteCurrentRow(); });
        return;
    }
    const QString text = e->text();
    const bool printable =
        !text.isEmpty() && text.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool searching = incremental_ && t && t->Active() && state() != QAbstractItemView::EditingState;
    if (searching && (printable || (e->key() == Qt::Key_Backspace && !search_.isEmpty()))) {
        if (!searchClock_.isValid() || searchClock_.elapsed() > kSearchPauseMs)
            search_.clear();
        searchClock_.restart();
        const QString before = search_;
        if (printable)
            search_ += text;
        else
            search_.chop(1);
        if (search_.isEmpty())
            return;
        // A key that cannot be part of the key (a letter on a number index) is refused with a beep.
        try {
            t->FindNearest({search_});
        } catch (const std::exception&) {
            search_ = before;
            Beep();
        }
        return;
    }
    QTableView::keyPressEvent(e);
}

// --- DBNavigator ----------------------------------------------------------------------------

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    struct Def {
        const char* name;
        const char* text;
        const char* hint;
    };
    static constexpr Def defs[] = {
        {"nbFirst", "|<", "First record"},  {"nbPriorPage", "<<", "Prior 20 records"},
        {"nbPrior", "<", "Prior record"},   {"nbNext", ">", "Next record"},
        {"nbNextPage", ">>", "Next 20 records"}, {"nbLast", ">|", "Last record"},
    };
    for (int i = 0; i < 6; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(defs[i].text), this);
        b->setObjectName(QString::fromLatin1(defs[i].name));
        b->setToolTip(QString::fromLatin1(defs[i].hint));
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
        buttons_[i] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { Guard([&] { BtnClick(Button(i)); }); });
    }
    UpdateButtons();
}

void DBNavigator::SetPageRows(int rows)
{
    pageRows_ = rows;
    buttons_[nbPriorPage]->setToolTip(QStringLiteral("Prior %1 records").arg(rows));
    buttons_[nbNextPage]->setToolTip(QStringLiteral("Next %1 records").arg(rows));
}

void DBNavigator::BtnClick(Button button)
{
    db::Table* t = DataSet();
    if (!t || !t->Active())
        return;
    switch (button) {
    case nbFirst:
        t->First();
        break;
    case nbPriorPage:
        t->MoveBy(-pageRows_);
        break;
    case nbPrior:
        t->Prior();
        break;
    case nbNext:
        t->Next();
        break;
    case nbNextPage:
        t->MoveBy(pageRows_);
        break;
    case nbLast:
        t->Last();
        break;
    }
    UpdateButtons();
    if (OnClick)
        OnClick(*this, button);
}

void DBNavigator::UpdateButtons()
{
    db::Table* t = DataSet();
    const bool active = t && t->Active() && Active();
    const bool upOk = active && !t->Bof();
    const bool downOk = active && !t->Eof();
    buttons_[nbFirst]->setEnabled(upOk);
    buttons_[nbPriorPage]->setEnabled(upOk);
    buttons_[nbPrior]->setEnabled(upOk);
    buttons_[nbNext]->setEnabled(downOk);
    buttons_[nbNextPage]->setEnabled(downOk);
    buttons_[nbLast]->setEnabled(downOk);
}

}  // namespace ui
