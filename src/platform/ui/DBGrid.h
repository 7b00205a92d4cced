#pragma once
// A grid on a dataset and its navigator. The model reads the rows it shows
// in blocks by position (never the whole table) and shows the current row
// from the table itself, so a row being edited shows what was typed. The
// view follows the table's current row and moves the table when the operator
// selects another row.
#include "platform/ui/DataSource.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QPushButton;

namespace ui {

struct GridColumn {
    QString fieldName;
    int width = 10;  // characters
    QString title;   // the field name when empty
    bool readOnly = false;
    // Shown as a check box: a Boolean field, or a text field holding these values.
    bool checkBox = false;
    QString checkedValue = QStringLiteral("True");
    QString uncheckedValue = QStringLiteral("False");
    // Zero: by the field's type (numbers right, the rest left).
    Qt::Alignment alignment = {};
    // A width in pixels instead of characters (0: use width).
    int pixelWidth = 0;
    // A date shown through this picture ("mm/dd/yy"); empty: as the field gives it.
    QString datePicture;
    // The stored field whose index orders the column (a calculated column's
    // source); the column's own field when empty.
    QString orderField;
    const QString& OrderField() const { return orderField.isEmpty() ? fieldName : orderField; }
};

// The values of one row as fields (read-only), for the cell callbacks.
// Calculated and lookup fields are there by name, without a value.
class RowView : public db::DataSet {
public:
    explicit RowView(const db::Table& table);
    ~RowView() override;
    void SetValues(const std::vector<QVariant>* values) { values_ = values; }
    db::Field& FieldByName(const QString& name) const;
    db::Field* FindField(const QString& name) const;

    QVariant FieldValue(const db::Field& field) const override;
    void SetFieldValue(db::Field& field, const QVariant& canonical) override;

private:
    std::vector<std::unique_ptr<db::Field>> fields_;
    const std::vector<QVariant>* values_ = nullptr;
};

// How one cell is drawn; the colour callback may change any of it.
struct CellStyle {
    QColor background;  // invalid: the view's own
    QColor foreground;
    QFont font;
};

class TableModel : public QAbstractTableModel, public DataLink {
public:
    explicit TableModel(QObject* parent = nullptr);
    ~TableModel() override;

    void SetColumns(const std::vector<GridColumn>& columns);
    const std::vector<GridColumn>& Columns() const { return columns_; }
    void SetEditable(bool editable) { editable_ = editable; }
    bool Editable() const { return editable_; }
    // The title of the column that the active index orders by is bold.
    void SetBoldSortedTitle(bool on) { boldSortedTitle_ = on; }

    // The row of the table's current row (-1 when none).
    int CurrentRow();
    // Moves the table to a row of the grid.
    void GotoRow(int row);

    // Per cell: the field of the column, the row's values, whether the row is
    // the current one, and the style to change.
    std::function<void(const db::Field& field, const RowView& row, bool current, CellStyle& style)> OnCalcCellColors;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // DataLink
    void ActiveChanged() override;
    void EditingChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled() override;
    void RecordChanged(db::Field* field) override;

    std::function<void()> OnCurrentMoved;  // the table's row moved (the view follows)

private:
    struct Block {
        std::vector<db::Table::RowValues> rows;
    };
    void Reload();
    // The stored values of a row (nullptr past the end); the current row in
    // edit or insert state comes from the table.
    const std::vector<QVariant>* RowValues(int row) const;
    const db::Table::RowValues* StoredRow(int row) const;
    QVariant CellValue(int row, const GridColumn& col, const std::vector<QVariant>& values) const;
    bool IsCurrentEditRow(int row) const;

    std::vector<GridColumn> columns_;
    bool editable_ = false;
    bool boldSortedTitle_ = false;
    mutable qint64 rowCount_ = -1;
    mutable int currentRow_ = -2;  // -2: not known yet
    mutable std::map<qint64, Block> blocks_;
    mutable std::vector<QVariant> editValues_;
    db::DataSetState lastState_ = db::dsInactive;
    mutable std::unique_ptr<RowView> rowView_;
};

class DBGrid : public QTableView {
public:
    explicit DBGrid(QWidget* parent = nullptr);

    void SetDataSource(DataSource* source);
    DataSource* GetDataSource() const { return model_->Source(); }
    void SetColumns(const std::vector<GridColumn>& columns);
    TableModel* Model() const { return model_; }

    // Editing in the cells (otherwise read-only).
    void SetEditable(bool editable);
    // A click on a column title orders the table by that column's index.
    bool TitleButtons() const { return titleButtons_; }
    void SetTitleButtons(bool on) { titleButtons_ = on; }
    // Typed characters find the nearest key of the active index.
    bool IncrementalSearch() const { return incremental_; }
    void SetIncrementalSearch(bool on) { incremental_ = on; }
    const QString& SearchText() const { return search_; }
    // Ctrl+Del in an editable grid deletes the current row, asking first
    // when confirmation is on.
    bool ConfirmDelete() const { return confirmDelete_; }
    void SetConfirmDelete(bool on) { confirmDelete_ = on; }
    void DeleteCurrentRow();

    // The index whose first field is the column's field ("" when none).
    QString IndexOfColumn(int column) const;
    // What a title click does.
    void SortByColumn(int column);

    std::function<void(DBGrid&, int column)> OnTitleButtonClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void FollowTable();
    void SizeColumns();
    TableModel* model_;
    bool titleButtons_ = false;
    bool incremental_ = false;
    bool following_ = false;
    bool confirmDelete_ = true;
    QString search_;
    QElapsedTimer searchClock_;
};

// First, prior, next and last row, and a page of rows (20 unless set) back and forth.
class DBNavigator : public QWidget, public DataLink {
public:
    enum Button { nbFirst, nbPriorPage, nbPrior, nbNext, nbNextPage, nbLast };
    static constexpr int kPageRows = 20;

    explicit DBNavigator(QWidget* parent = nullptr);
    int PageRows() const { return pageRows_; }
    // The rows a page button moves; its hint says so.
    void SetPageRows(int rows);
    void SetDataSource(DataSource* source) { SetSource(source); }
    QPushButton* ButtonOf(Button button) const { return buttons_[button]; }
    // Does what a click on the button does.
    void BtnClick(Button button);
    // After every click (the window updates its own buttons).
    std::function<void(DBNavigator&, Button)> OnClick;

    void ActiveChanged() override { UpdateButtons(); }
    void EditingChanged() override { UpdateButtons(); }
    void DataSetChanged() override { UpdateButtons(); }
    void RecordChanged(db::Field*) override {}

private:
    void UpdateButtons();
    QPushButton* buttons_[6] = {};
    int pageRows_ = kPageRows;
};

}  // namespace ui
