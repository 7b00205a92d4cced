/*
 * Floating code windows built on one base. The constructor lays out a read-only grid at its design
 * column widths. ReadTable turns the table's rows into a CodeList through ReadCodeList, and
 * SetRows fills the grid from that list. Each show re-reads the table and spreads any width beyond
 * the minimum over the columns. Letters typed on the grid are caught by the event filter and moved
 * to through RowForKey, which searches the list last set. The state window adds its headers, a
 * caption suffix and a stored position and visibility, and puts its table on its name index before
 * the first read.
 */
#include "framework/dialogs/StateInf.h"

#include "platform/db/Table.h"
#include "platform/settings/Registry.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

// Set by the state window's constructor; the destructor clears it only while it still points at
// that window.
TqlStateInformation* qlStateInformation = nullptr;

namespace {
constexpr const char* kYearTag = "RE2014";

// The primary screen's size, or 1024 by 768 when there is no primary screen.
QSize ScreenSize()
{
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->geometry().size();
    return QSize(1024, 768);
}
}  // namespace

CodeList ReadCodeList(db::Table& table, const QStringList& fields, int keyColumn)
{
    CodeList list;
    list.keyColumn = keyColumn;
    // A closed table gives an empty list that still carries the key column.
    if (!table.Active())
        return list;
    const QStringList names = table.FieldNames();
    // Column positions are looked up once, in the order of fields, so each row's texts follow that
    // order.
    std::vector<int> columns;
    for (const QString& field : fields)
        columns.push_back(int(names.indexOf(field)));
    // Read by position, so that the table's current row stays where it is.
    for (const db::Table::RowValues& row : table.ReadRows(0, int(table.RecordCount()))) {
        QStringList texts;
        for (int c : columns)
            texts << row.values[std::size_t(c)].toString();
        list.rows.push_back(texts);
    }
    return list;
}

CodeWindowBase::CodeWindowBase(QWidget* parent, db::Table& table, QStringList fields, int keyColumn,
                               const QString& gridName, int minWidth, std::vector<int> designWidths,
                               std::vector<int> surplusOrder)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint),
      table_(table),
      fields_(std::move(fields)),
      keyColumn_(keyColumn),
      minWidth_(minWidth),
      designWidths_(std::move(designWidths)),
      surplusOrder_(std::move(surplusOrder))
{
    setMinimumWidth(minWidth_);
    grid_ = new QTableWidget(this);
    grid_->setObjectName(gridName);
    grid_->setColumnCount(int(designWidths_.size()));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    // The dialog filters the grid's keys, so typed letters reach RowForKey before the grid handles
    // them.
    grid_->installEventFilter(this);
    for (int c = 0; c < int(designWidths_.size()); ++c)
        grid_->setColumnWidth(c, designWidths_[std::size_t(c)]);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    int total = 0;
    for (int w : designWidths_)
        total += w;
    // The columns plus 30, never under the minimum: the state window's widths total 273, giving
    // 303, and the country window's 255 give 285.
    resize(std::max(minWidth_, total + 30), 300);
}

void CodeWindowBase::AppendYearToCaption()
{
    // Appends the last four characters of kYearTag in brackets to the current caption, so it must
    // run after the title is set.
    setWindowTitle(windowTitle() + QStringLiteral(" (") + QString::fromLatin1(kYearTag).right(4) +
                   QStringLiteral(")"));
}

void CodeWindowBase::SetRows(const CodeList& list)
{
    // Kept so that RowForKey searches the rows that are shown.
    list_ = list;
    grid_->setRowCount(int(list.rows.size()));
    for (int r = 0; r < int(list.rows.size()); ++r) {
        const QStringList& row = list.rows[std::size_t(r)];
        for (int c = 0; c < grid_->columnCount() && c < row.size(); ++c) {
            auto* item = new QTableWidgetItem(row[c]);
            const QTableWidgetItem* header = grid_->horizontalHeaderItem(c);
            // Each cell takes its column header's alignment; a column without a header item is
            // left-aligned.
            item->setTextAlignment(header ? Qt::Alignment(header->textAlignment()) : (Qt::AlignLeft | Qt::AlignVCenter));
            grid_->setItem(r, c, item);
        }
    }
    // The first row is selected after each fill; an empty list leaves nothing selected.
    if (grid_->rowCount() > 0)
        grid_->selectRow(0);
}

void CodeWindowBase::ReadTable() { SetRows(ReadCodeList(table_, fields_, keyColumn_)); }

int CodeWindowBase::RowForKey(QChar key) const
{
    // Only ASCII letters search; digits and other characters return -1 and are left to the grid.
    if (!(key >= QLatin1Char('A') && key <= QLatin1Char('Z')) && !(key >= QLatin1Char('a') && key <= QLatin1Char('z')))
        return -1;
    const QString letter(key.toUpper());
    // The nearest key of the index: the first row not before the letter.
    for (int r = 0; r < int(list_.rows.size()); ++r) {
        const QStringList& row = list_.rows[std::size_t(r)];
        // Compares the whole key with the one letter case-insensitively, so any key that begins
        // with the letter sorts at or after it: with the keys Alabama, Alaska and California,
        // typing b gives row 2.
        if (list_.keyColumn < row.size() && row[list_.keyColumn].compare(letter, Qt::CaseInsensitive) >= 0)
            return r;
    }
    // A letter after every key moves to the last row; an empty list gives -1.
    return list_.rows.empty() ? -1 : int(list_.rows.size()) - 1;
}

std::vector<int> CodeWindowBase::WidthsFor(int windowWidth) const
{
    std::vector<int> widths = designWidths_;
    // Hands out the width beyond the minimum one pixel at a time, cycling through surplusOrder:
    // the state window at width 309 has 6 to give, to columns 1, 2, 3, 0, 1, 2, which makes {42,
    // 152, 43, 42}.
    for (int surplus = windowWidth - minWidth_, i = 0; surplus > 0; --surplus, ++i)
        ++widths[std::size_t(surplusOrder_[std::size_t(i) % surplusOrder_.size()])];
    return widths;
}

void CodeWindowBase::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Re-read on every show, so rows changed while the window was hidden appear.
    ReadTable();
    // At or below the minimum width the columns keep their current widths.
    if (width() > minWidth_) {
        const std::vector<int> widths = WidthsFor(width());
        for (int c = 0; c < int(widths.size()); ++c)
            grid_->setColumnWidth(c, widths[std::size_t(c)]);
    }
}

bool CodeWindowBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Only keys that type one character without Ctrl or Alt are searched; arrows and other
        // keys with no text go to the grid.
        if (k->text().size() == 1 && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const int row = RowForKey(k->text()[0]);
            if (row >= 0) {
                grid_->selectRow(row);
                grid_->scrollToItem(grid_->item(row, 0));
                // Consumed, so the grid does not also act on the letter.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

TqlStateInformation::TqlStateInformation(db::Table& states, QWidget* parent)
    : CodeWindowBase(parent, states,
                     {QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("CFSP"), QStringLiteral("FIPSCode")},
                     1, QStringLiteral("StateGrid"), 303, {41, 150, 41, 41}, {1, 2, 3, 0})
{
    setObjectName(QStringLiteral("qlStateInformation"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    setWindowTitle(QStringLiteral("CFSP/FIPS Codes"));
    // StateGrid is the base's grid under this window's own name.
    StateGrid = grid_;
    const char* titles[] = {"State", "Name", "CF/SF", "FIPS"};
    // The name column is left-aligned and the code columns centred; SetRows copies these
    // alignments to the cells.
    for (int c = 0; c < 4; ++c) {
        auto* h = new QTableWidgetItem(QString::fromLatin1(titles[c]));
        h->setTextAlignment(c == 1 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::Alignment(Qt::AlignCenter));
        StateGrid->setHorizontalHeaderItem(c, h);
    }
    FormCreate();
    qlStateInformation = this;
}

TqlStateInformation::~TqlStateInformation()
{
    if (qlStateInformation == this)
        qlStateInformation = nullptr;
}

void TqlStateInformation::FormCreate()
{
    AppendYearToCaption();
    const QSize screen = ScreenSize();
    const settings::AppKey key;
    // Position and visibility come from the StateInfo settings section; the position defaults to
    // centred on the screen.
    int left = key.ReadInteger(QStringLiteral("StateInfo"), QStringLiteral("Left"), (screen.width() - width()) / 2);
    int top = key.ReadInteger(QStringLiteral("StateInfo"), QStringLiteral("Top"), (screen.height() - height()) / 2);
    const bool visible = key.ReadBool(QStringLiteral("StateInfo"), QStringLiteral("Visible"), false);
    // A stored position that would put the window partly off the screen falls back to 10: on a
    // 1024-wide screen a window 303 wide allows a left of 0 to 721, so a stored 900 becomes 10.
    if (left < 0 || left > screen.width() - width())
        left = 10;
    if (top < 0 || top > screen.height() - height())
        top = 10;
    move(left, top);
    // The grid lists the states by name.
    table_.SetIndexName(QStringLiteral("IX_NAME"));
    // Read after the index is set, so the first fill is by name, which matches key column 1 for
    // the letter search.
    ReadTable();
    // Reopens the window when it was visible at the last save.
    if (visible)
        show();
}

void TqlStateInformation::SaveSettings() const
{
    const settings::AppKey key;
    // The counterpart of FormCreate's reads, under the same section and keys.
    key.WriteInteger(QStringLiteral("StateInfo"), QStringLiteral("Left"), x());
    key.WriteInteger(QStringLiteral("StateInfo"), QStringLiteral("Top"), y());
    key.WriteBool(QStringLiteral("StateInfo"), QStringLiteral("Visible"), isVisible());
}
