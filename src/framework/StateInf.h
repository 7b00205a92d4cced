#pragma once
// Two floating reference windows: the states with their combined federal/state
// filing and FIPS codes, and (uCountryCodes) the IRS country codes.
#include <QDialog>
#include <QStringList>
#include <vector>

class QTableWidget;

// A read-only code list shown in a grid: rows in the order of the table's
// current index, and the column whose text that index orders by.
struct CodeList {
    std::vector<QStringList> rows;
    int keyColumn = 0;
};

// Shared by both windows: the grid, the stored column widths, the surplus
// handed out on show and the letter search.
class CodeWindowBase : public QDialog {
    Q_OBJECT
public:
    void SetRows(const CodeList& list);
    // The row a typed letter moves to: the first whose key starts with it or
    // comes after it; -1 for a key that is not a letter.
    int RowForKey(QChar key) const;
    // The column widths for a window width (design widths plus the surplus).
    std::vector<int> WidthsFor(int windowWidth) const;

protected:
    CodeWindowBase(QWidget* parent, const QString& gridName, int minWidth, std::vector<int> designWidths,
                   std::vector<int> surplusOrder);
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void AppendYearToCaption();

    QTableWidget* grid_;
    CodeList list_;
    int minWidth_;
    std::vector<int> designWidths_;
    std::vector<int> surplusOrder_;
};

class TqlStateInformation : public CodeWindowBase {
    Q_OBJECT
public:
    explicit TqlStateInformation(QWidget* parent = nullptr);
    ~TqlStateInformation() override;

    QTableWidget* StateGrid;
    // The states in name order, from the built-in list.
    static CodeList SeedStates();
    // Writes the position and visibility to the settings (the main window's save).
    void SaveSettings() const;

private:
    void FormCreate();
};

extern TqlStateInformation* qlStateInformation;
