#include "foundation/QLDModLookup.h"

#include "foundation/Vexa.h"
#include "platform/db/Table.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace QLDMod {

TLookupDlg::TLookupDlg(const QString& objectName, db::Table& table, std::vector<TLookupColumn> columns,
                       std::vector<const char*> nameFields, QWidget* parent)
    : QDialog(parent), table_(table), columns_(std::move(columns)), nameFields_(std::move(nameFields))
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Lookup..."));

    searchBy_ = new QComboBox(this);
    searchBy_->setObjectName(QStringLiteral("SearchBy"));
    searchEdit_ = new QLineEdit(this);
    searchEdit_->setObjectName(QStringLiteral("SearchValue"));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search by"), this));
    searchRow->addWidget(searchBy_);
    searchRow->addWidget(searchEdit_, 1);

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->setColumnCount(int(columns_.size()));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setMaximumHeight(209);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The column titles act as buttons: a click sorts by that column.
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->setSortingEnabled(true);
    const int charWidth = QFontMetrics(grid_->font()).averageCharWidth();
    for (size_t c = 0; c < columns_.size(); ++c) {
        grid_->setHorizontalHeaderItem(int(c), new QTableWidgetItem(QLatin1String(columns_[c].title)));
        grid_->setColumnWidth(int(c), (columns_[c].width + 2) * charWidth);
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&Select"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    QPushButton* del = buttons->addButton(QStringLiteral("Delete"), QDialogButtonBox::ActionRole);
    del->setObjectName(QStringLiteral("DeleteBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TLookupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TLookupDlg::reject);
    connect(del, &QPushButton::clicked, this, [this] { DeleteCurrent(); });
    connect(searchEdit_, &QLineEdit::textEdited, this, [this](const QString& text) { Search(text); });
    connect(searchBy_, &QComboBox::currentTextChanged, this, [this](const QString& index) {
        if (!index.isEmpty() && table_.Active())
            table_.SetIndexName(index);
    });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(grid_);
    layout->addWidget(buttons);
}

void TLookupDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Reload();
}

void TLookupDlg::Reload()
{
    const QString current = table_.Active() && !table_.IsEmpty() ? table_.FieldByName(QStringLiteral("TIN")).AsString()
                                                                  : QString();
    grid_->setSortingEnabled(false);
    grid_->setRowCount(0);
    keys_.clear();
    if (!table_.Active())
        return;
    if (searchBy_->count() == 0) {
        const QSignalBlocker block(searchBy_);
        searchBy_->addItems(table_.IndexNames());
        searchBy_->setCurrentText(table_.IndexName());
    }
    const db::Bookmark mark = table_.GetBookmark();
    int row = 0;
    for (table_.First(); !table_.Eof(); table_.Next(), ++row) {
        grid_->insertRow(row);
        for (size_t c = 0; c < columns_.size(); ++c) {
            const db::Field& f = table_.FieldByName(QLatin1String(columns_[c].field));
            auto* item = new QTableWidgetItem;
            if (columns_[c].checkBox)
                item->setCheckState(f.AsBoolean() ? Qt::Checked : Qt::Unchecked);
            else
                item->setText(f.AsString());
            grid_->setItem(row, int(c), item);
        }
        keys_.push_back(table_.FieldByName(QStringLiteral("TIN")).AsString());
        grid_->item(row, 0)->setData(Qt::UserRole + 1, keys_.back());
    }
    grid_->setSortingEnabled(true);
    if (mark.IsValid() && table_.BookmarkValid(mark))
        table_.GotoBookmark(mark);
    for (int r = 0; r < grid_->rowCount(); ++r)
        if (grid_->item(r, 0)->data(Qt::UserRole + 1).toString() == current)
            grid_->selectRow(r);
    if (grid_->currentRow() < 0 && grid_->rowCount() > 0)
        grid_->selectRow(0);
}

void TLookupDlg::Search(const QString& text)
{
    if (!table_.Active() || table_.IsEmpty() || text.isEmpty())
        return;
    table_.FindNearest({text.toUpper()});
    const QString key = table_.FieldByName(QStringLiteral("TIN")).AsString();
    for (int r = 0; r < grid_->rowCount(); ++r)
        if (grid_->item(r, 0)->data(Qt::UserRole + 1).toString() == key)
            grid_->selectRow(r);
}

void TLookupDlg::SelectCurrentRow()
{
    const int r = grid_->currentRow();
    if (r < 0)
        return;
    const QString key = grid_->item(r, 0)->data(Qt::UserRole + 1).toString();
    const QString index = table_.IndexName();
    table_.SetIndexName(table_.TableName().toUpper());
    table_.FindKey({key});
    table_.SetIndexName(index);
}

void TLookupDlg::DeleteCurrent()
{
    if (!table_.Active() || table_.IsEmpty() || grid_->currentRow() < 0)
        return;
    SelectCurrentRow();
    QStringList names;
    for (const char* field : nameFields_)
        names << table_.FieldByName(QLatin1String(field)).AsString().trimmed();
    if (Vexa::ConfirmDelete(names.join(QLatin1Char(' ')), true)) {
        table_.Delete();
        Reload();
    }
}

void TLookupDlg::accept()
{
    if (grid_->currentRow() < 0)
        return;
    SelectCurrentRow();
    QDialog::accept();
}

}  // namespace QLDMod
