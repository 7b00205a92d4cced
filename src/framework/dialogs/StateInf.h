#pragma once
// Two floating reference windows over shared tables: the states with their
// combined federal/state filing and FIPS codes, and (uCountryCodes) the IRS
// country codes.
#include <QDialog>
#include <QStringList>
#include <vector>

class QTableWidget;
namespace db {
class Table;
}

// A read-only code list shown in a grid: rows in the order of the table's
// current index, and the column whose text that index orders by.
struct CodeList {
    std::vector<QStringList> rows;
    int keyColumn = 0;
};

// The named fields of every row of the table, in its current order (none
// while the table is closed).
CodeList ReadCodeList(db::Table& table, const QStringList& fields, int keyColumn);

// Shared by both windows: the grid over a table, the stored column widths,
// the surplus handed out on show and the letter search.
class CodeWindowBase : public QDialog {
    Q_OBJECT
public:
    void SetRows(const CodeList& list);
    // Shows the table's rows as they are now (also each time the window shows).
    void ReadTable();
    // The row a typed letter moves to: the first whose key starts with it or
    // comes after it; -1 for a key that is not a letter.
    int RowForKey(QChar key) const;
    // The column widths for a window width (design widths plus the surplus).
    std::vector<int> WidthsFor(int windowWidth) const;

protected:
    CodeWindowBase(QWidget* parent, db::Table& table, QStringList fields, int keyColumn, const QString& gridName,
                   int minWidth, std::vector<int> designWidths, std::vector<int> surplusOrder);
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void AppendYearToCaption();

    QTableWidget* grid_;
    db::Table& table_;
    QStringList fields_;
    int keyColumn_;
    CodeList list_;
    int minWidth_;
    std::vector<int> designWidths_;
    std::vector<int> surplusOrder_;
};

class TqlStateInformation : public CodeWindowBase {
    Q_OBJECT
public:
    // The window over the data module's States table, which it puts on its
    // index by name.
    explicit TqlStateInformation(db::Table& states, QWidget* parent = nullptr);
    ~TqlStateInformation() override;

    QTableWidget* StateGrid;
    // Writes the position and visibility to the settings (the main window's save).
    void SaveSettings() const;

private:
    void FormCreate();
};

extern TqlStateInformation* qlStateInformation;
