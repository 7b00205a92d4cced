#pragma once
// The grid search dialog: a caption, a search field, a choice of the column
// to search by (the columns that lead an index of the table), a grid of the
// table's rows, user buttons, OK and Cancel. Typing into the search field
// finds the nearest key of the chosen index (or runs the window's own
// search). The lookup dialogs are the same dialog with a lookup table.
// Shown through ui::RunModal, so tests answer it with a scripted step.
#include "platform/ui/DBGrid.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QLabel;
class QHBoxLayout;

namespace ui {

class SearchDialog : public QDialog {
public:
    explicit SearchDialog(QWidget* parent = nullptr);
    ~SearchDialog() override;

    // The table the grid shows and the search moves (the shadow or lookup table).
    void SetSearchTable(db::Table* table);
    db::Table* SearchTable() const { return table_; }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    void SetColumns(const std::vector<GridColumn>& columns);
    const std::vector<GridColumn>& Columns() const { return columns_; }

    // The OK and Cancel buttons (shown by default); OK's caption.
    void SetOkCancelVisible(bool visible);
    void SetOkCaption(const QString& caption);
    // Buttons of the caller, in order; a click runs OnUserButton with its 0-based number.
    void SetUserButtons(const QStringList& captions);
    QPushButton* UserButton(int index) const;
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    // The choice of the column to search by.
    void SetSearchByVisible(bool visible);
    void SetGridEditable(bool editable);
    void SetTitleButtons(bool on);
    void SetMaxGridHeight(int pixels);

    QLineEdit* SearchEdit() const { return search_; }
    QComboBox* SearchByBox() const { return searchBy_; }
    DBGrid* Grid() const { return grid_; }
    DataSource* Source() const { return source_; }

    // The fields offered by the search-by choice, with the index each selects.
    struct SearchChoice {
        QString title;
        QString fieldName;
        QString indexName;
    };
    const std::vector<SearchChoice>& SearchChoices() const { return choices_; }
    // Makes the index of a choice the table's index.
    void SetSearchBy(int choice);
    // Searches as typing into the search field does.
    void Search(const QString& text);

    // Runs the dialog modally; true when it ended with OK.
    bool Execute();

    // The window's handlers.
    std::function<void(SearchDialog&)> OnInitDialog;
    std::function<void(SearchDialog&)> OnCloseDialog;
    // Replaces the nearest-key search of the typed text.
    std::function<void(SearchDialog&, const QString& text)> OnPerformCustomSearch;
    std::function<void(SearchDialog&, int button)> OnUserButton;
    // After OK: the caller moves its own table to the chosen row.
    std::function<void(SearchDialog&)> OnSyncDataSets;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillChoices();
    void Closing();

    db::Table* table_ = nullptr;
    DataSource* source_;
    std::vector<GridColumn> columns_;
    std::vector<SearchChoice> choices_;
    QLabel* searchLabel_;
    QLineEdit* search_;
    QLabel* searchByLabel_;
    QComboBox* searchBy_;
    DBGrid* grid_;
    QHBoxLayout* buttonRow_;
    QPushButton* ok_;
    QPushButton* cancel_;
    std::vector<QPushButton*> userButtons_;
    bool filling_ = false;
};

// What sets a search dialog up as a lookup dialog ("Lookup..." with OK
// captioned "&Select", title buttons that sort, nearest-key search).
struct LookupDescription {
    QString objectName;
    QString caption = QStringLiteral("Lookup...");
    std::vector<GridColumn> columns;
    bool editable = false;
    int maxGridHeight = 209;
    QStringList userButtons;
};
void SetupLookupDialog(SearchDialog& dialog, db::Table& table, const LookupDescription& description);

}  // namespace ui
