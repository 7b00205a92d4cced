#pragma once
// The lookup dialogs of the data module ("Lookup..."): the rows of the
// Recipient or Employee lookup in a grid, searched by the typed value, with a
// Delete button; accepting leaves the lookup table on the chosen row.
#include <QDialog>
#include <QString>
#include <vector>

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace db {
class Table;
}

namespace QLDMod {

struct TLookupColumn {
    const char* field;
    int width;  // characters
    const char* title;
    bool checkBox = false;
};

class TLookupDlg : public QDialog {
    Q_OBJECT
public:
    // nameField: what the delete confirmation names (a "First Last" pair for employees).
    TLookupDlg(const QString& objectName, db::Table& table, std::vector<TLookupColumn> columns,
               std::vector<const char*> nameFields, QWidget* parent = nullptr);

    // Fills the grid from the table (on showing).
    void Reload();
    // The incremental search: the nearest key of the table's current index.
    void Search(const QString& text);
    // The "Delete" button.
    void DeleteCurrent();
    // Accepting: the table goes to the row selected in the grid.
    void accept() override;

    QTableWidget* Grid() const { return grid_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SelectCurrentRow();

    db::Table& table_;
    std::vector<TLookupColumn> columns_;
    std::vector<const char*> nameFields_;
    QComboBox* searchBy_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QTableWidget* grid_ = nullptr;
    std::vector<QString> keys_;  // the TIN of each grid row
};

}  // namespace QLDMod
