/*
 * A modal lookup over a table: a search field, a combo that chooses which index to search by, a
 * data grid, OK/Cancel and optional user buttons. SetSearchTable and SetColumns each rebuild the
 * combo's choices from the columns the grid reports an index for. Execute sizes the dialog from
 * the polished grid, rebuilds the choices, runs it modally, calls Closing on every way out and
 * reports acceptance. Each edit of the search text moves the table to the nearest key, or runs a
 * custom search hook. Arrow and page keys typed in the field move the table's row. filling_ keeps
 * the code's own changes to the combo from re-entering SetSearchBy.
 */
#include "platform/ui/SearchDialog.h"

#include "platform/rtl/Exception.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace ui {

// buttonRow_ has no parent until the main layout adopts it.
SearchDialog::SearchDialog(QWidget* parent)
    : QDialog(parent),
      source_(new DataSource(this)),
      searchLabel_(new QLabel(QStringLiteral("Search &For:"), this)),
      search_(new QLineEdit(this)),
      searchByLabel_(new QLabel(QStringLiteral("Search &By:"), this)),
      searchBy_(new QComboBox(this)),
      grid_(new DBGrid(this)),
      buttonRow_(new QHBoxLayout),
      ok_(new QPushButton(QStringLiteral("OK"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("SearchDialog"));
    setWindowTitle(QStringLiteral("Search"));
    search_->setObjectName(QStringLiteral("edSearch"));
    searchBy_->setObjectName(QStringLiteral("cbSearchBy"));
    grid_->setObjectName(QStringLiteral("grid"));
    ok_->setObjectName(QStringLiteral("OKBtn"));
    cancel_->setObjectName(QStringLiteral("CancelBtn"));
    searchLabel_->setBuddy(search_);
    searchByLabel_->setBuddy(searchBy_);
    searchBy_->setEditable(false);
    grid_->SetDataSource(source_);
    // The dialog opens wide enough to show every column of the grid whole.
    grid_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    auto* top = new QGridLayout;
    top->addWidget(searchLabel_, 0, 0);
    top->addWidget(search_, 1, 0);
    top->addWidget(searchByLabel_, 0, 1);
    top->addWidget(searchBy_, 1, 1);
    top->setColumnStretch(0, 2);
    top->setColumnStretch(1, 1);

    buttonRow_->addStretch(1);
    buttonRow_->addWidget(ok_);
    buttonRow_->addWidget(cancel_);
    ok_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttonRow_);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited fires only for the operator's edits, so clearing or setting the text in code does
    // not search.
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Text that cannot be a key of the index (letters for a number) only beeps.
        try {
            Search(t);
        } catch (const rtl::EAbort&) {
        } catch (const std::exception&) {
            Beep();
        }
    });
    // While filling_ is set, index changes made by FillChoices or SetSearchBy do not switch the
    // table's index a second time.
    connect(searchBy_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!filling_)
            Guard([&] { SetSearchBy(i); });
    });
    search_->installEventFilter(this);
}

bool SearchDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The focus stays in the search field; the arrow and page keys move the rows from there.
    if (watched == search_ && event->type() == QEvent::KeyPress && table_ && table_->Active()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Up and Down move one row and PageUp and PageDown move ten. Any other key, or an inactive
        // table, goes on to the line edit.
        const int step = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : key == Qt::Key_PageUp ? -10 : key == Qt::Key_PageDown ? 10 : 0;
        if (step != 0) {
            Guard([&] { table_->MoveBy(step); });
            // Returning true consumes the key, so the line edit's cursor does not move.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

SearchDialog::~SearchDialog() = default;

void SearchDialog::SetSearchTable(db::Table* table)
{
    table_ = table;
    source_->SetDataSet(table);
    FillChoices();
}

void SearchDialog::SetColumns(const std::vector<GridColumn>& columns)
{
    columns_ = columns;
    grid_->SetColumns(columns);
    FillChoices();
}

void SearchDialog::SetOkCancelVisible(bool visible)
{
    ok_->setVisible(visible);
    cancel_->setVisible(visible);
}

void SearchDialog::SetOkCaption(const QString& caption) { ok_->setText(caption); }

void SearchDialog::SetUserButtons(const QStringList& captions)
{
    // Old user buttons are deleted before the new ones are made, so the captions replace rather
    // than add.
    for (QPushButton* b : userButtons_)
        delete b;
    userButtons_.clear();
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QStringLiteral("UserButton%1").arg(i + 1));
        b->setAutoDefault(false);
        // Inserting at index i puts the user buttons in caption order to the left of the stretch,
        // with OK and Cancel staying at the right.
        buttonRow_->insertWidget(i, b);
        userButtons_.push_back(b);
        // OnUserButton gets the 0-based index, while the object name counts from 1.
        connect(b, &QPushButton::clicked, this, [this, i] {
            Guard([&] {
                if (OnUserButton)
                    OnUserButton(*this, i);
            });
        });
    }
}

QPushButton* SearchDialog::UserButton(int index) const
{
    return index >= 0 && index < int(userButtons_.size()) ? userButtons_[size_t(index)] : nullptr;
}

void SearchDialog::SetSearchByVisible(bool visible)
{
    searchBy_->setVisible(visible);
    searchByLabel_->setVisible(visible);
}

void SearchDialog::SetGridEditable(bool editable) { grid_->SetEditable(editable); }

void SearchDialog::SetTitleButtons(bool on) { grid_->SetTitleButtons(on); }

void SearchDialog::SetMaxGridHeight(int pixels) { grid_->setMaximumHeight(pixels); }

// Only columns with an index become choices, so a choice's position can differ from its column's
// position.
void SearchDialog::FillChoices()
{
    filling_ = true;
    choices_.clear();
    searchBy_->clear();
    if (table_ && table_->Active()) {
        for (int c = 0; c < int(columns_.size()); ++c) {
            const QString index = grid_->IndexOfColumn(c);
            if (index.isEmpty())
                continue;
            const GridColumn& col = columns_[size_t(c)];
            choices_.push_back({col.title.isEmpty() ? col.fieldName : col.title, col.fieldName, index});
            searchBy_->addItem(choices_.back().title);
        }
        const QStringList active = table_->IndexFields();
        int current = -1;
        // A choice whose index name equals the table's current index wins, and a later such match
        // overrides an earlier one. Failing that, the first choice whose field is the first field
        // of the active index is chosen. Example: choices Name(byName) and Code(primary), index
        // name "", index fields [Code] gives 1. No match leaves -1, with nothing selected.
        for (int i = 0; i < int(choices_.size()); ++i) {
            if (choices_[size_t(i)].indexName.compare(table_->IndexName(), Qt::CaseInsensitive) == 0 ||
                (current < 0 && !active.isEmpty() &&
                 choices_[size_t(i)].fieldName.compare(active[0], Qt::CaseInsensitive) == 0))
                current = i;
        }
        searchBy_->setCurrentIndex(current);
    }
    filling_ = false;
}

void SearchDialog::SetSearchBy(int choice)
{
    // Out-of-range choices, -1 included, are ignored.
    if (!table_ || choice < 0 || choice >= int(choices_.size()))
        return;
    table_->SetIndexName(choices_[size_t(choice)].indexName);
    // Called from the combo, the index already matches. From elsewhere, the combo is synchronised
    // without re-entering this method.
    if (searchBy_->currentIndex() != choice) {
        filling_ = true;
        searchBy_->setCurrentIndex(choice);
        filling_ = false;
    }
    // The current text is searched again under the new index.
    if (!search_->text().isEmpty())
        Search(search_->text());
}

void SearchDialog::Search(const QString& text)
{
    // An empty text leaves the row where it is.
    if (!table_ || !table_->Active() || text.isEmpty())
        return;
    if (OnPerformCustomSearch)
        OnPerformCustomSearch(*this, text);
    else
        table_->FindNearest({text});
}

void SearchDialog::Closing()
{
    // An edit left in the grid is posted, as the grid would on leaving the row.
    if (table_ && table_->Active())
        Guard([&] { table_->CheckBrowseMode(); });
    // OnCloseDialog runs after any pending grid edit is posted, on normal and exceptional closes
    // alike.
    if (OnCloseDialog)
        OnCloseDialog(*this);
}

bool SearchDialog::Execute()
{
    // The columns take their widths from the fonts the dialog shows them in,
    // known once it is polished; the dialog then takes the grid's width.
    ensurePolished();
    grid_->ensurePolished();
    grid_->horizontalHeader()->ensurePolished();
    grid_->SetColumns(columns_);
    // As wide as the grid wants, up to the screen (adjustSize stops at two thirds of it).
    QSize size = sizeHint();
    if (const QScreen* shown = screen())
        size = size.boundedTo(shown->availableGeometry().size() - QSize(16, 48));
    resize(size);
    // The choices are rebuilt because SetColumns reset the grid's columns.
    FillChoices();
    search_->clear();
    if (OnInitDialog)
        OnInitDialog(*this);
    search_->setFocus();
    int result = QDialog::Rejected;
    // Closing runs whether RunModal returns or throws, and the exception is then rethrown.
    try {
        result = RunModal(this);
    } catch (...) {
        Closing();
        throw;
    }
    Closing();
    const bool ok = result == QDialog::Accepted;
    // OnSyncDataSets runs only when the dialog is accepted.
    if (ok && OnSyncDataSets)
        OnSyncDataSets(*this);
    return ok;
}

void SetupLookupDialog(SearchDialog& dialog, db::Table& table, const LookupDescription& d)
{
    dialog.setObjectName(d.objectName);
    dialog.SetCaption(d.caption);
    dialog.SetSearchTable(&table);
    dialog.SetColumns(d.columns);
    dialog.SetGridEditable(d.editable);
    dialog.SetMaxGridHeight(d.maxGridHeight);
    dialog.SetUserButtons(d.userButtons);
    // This runs in every Execute before the dialog shows, so "&Select" replaces any OK caption set
    // earlier.
    dialog.OnInitDialog = [](SearchDialog& dlg) {
        dlg.SetOkCaption(QStringLiteral("&Select"));
        dlg.SetTitleButtons(true);
    };
    // The custom search does what the default does, going through the dialog's own table.
    dialog.OnPerformCustomSearch = [](SearchDialog& dlg, const QString& text) {
        dlg.SearchTable()->FindNearest({text});
    };
}

}  // namespace ui
