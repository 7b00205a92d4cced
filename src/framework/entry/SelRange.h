#pragma once
// The select-range dialog ("Select Range Dialog"): narrows a bulk update of a
// client's returns table to one value, or a run of values, of one column. The
// operator picks the column, retrieves its distinct values, marks the first
// and the last, and confirms with Begin; the caller then reads the range.
// One dialog serves every entry window; it is created hidden at start-up, or
// by the first window that needs it.
#include "framework/entry/IndicatorSql.h"

#include <QDialog>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

class TfmSelectRangeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfmSelectRangeDlg(QWidget* parent = nullptr);
    ~TfmSelectRangeDlg() override;

    // The captions and columns offered for a form title, "ID Number" first.
    static std::vector<std::pair<QString, QString>> ColumnList(const QString& formName);

    // Set up before each showing, in this order, after the caption.
    void SetFormType(const QString& formName);
    void SetTableName(const QString& tableName) { TableName = tableName; }
    void SetKeyField(const QString& keyField);

    // The range confirmed with Begin (empty for the whole table), and the
    // tail the program appends to its update for it.
    const IndicatorSql::Range& Range() const { return range_; }
    QString RangeCondition() const { return range_.ConditionText(); }
    // What Display and the confirmation say of the marks.
    QString RangeText() const;
    // The column of the selected filter.
    QString SelectedColumn() const;

    // The commands of the buttons, the pop-up menu and the filter list.
    void bRetrieveClick();
    void bStartRangeClick();
    void bEndRangeClick();
    void bResetClick();
    void bDisplayRangeClick();
    void bOkayClick();
    void cbFiltersChange();
    void bTINStatusCodesClick();
    void GridPopupOpening();

    QString FormName;
    QString TableName;
    QString KeyField;
    // Record numbers (from 1) of the marked rows of the grid; 0: not marked.
    int RangeStart = 0;
    int RangeEnd = 0;

    QComboBox* cbFilters = nullptr;
    QLabel* paneSelectFilter = nullptr;
    QPushButton* bRetrieve = nullptr;
    QTableWidget* Grid = nullptr;
    QWidget* Navigator = nullptr;
    QLineEdit* wwIncrementalSearch1 = nullptr;
    QLabel* imIncrementalSearch = nullptr;
    QPushButton* bStartRange = nullptr;
    QPushButton* bEndRange = nullptr;
    QPushButton* bReset = nullptr;
    QPushButton* bDisplayRange = nullptr;
    QPushButton* bTINStatusCodes = nullptr;
    QPushButton* bOkay = nullptr;
    QPushButton* bCancel = nullptr;
    QMenu* GridPopup = nullptr;
    QAction* popupStart = nullptr;
    QAction* popupEnd = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool PreviewKey(QKeyEvent* event);
    bool QueryOpen() const;
    void CloseQuery();
    void ResetRange();
    void UpdateButtons();
    void PaintMarks();
    // The grid's current record number (from 1); 0 when there is none.
    int CurrentRecNo() const;
    void MoveTo(int recNo);
    void IncrementalSearch(const QString& text);
    QString ValueText(int recNo) const;

    QStringList fieldNames_;
    // The retrieved values of the column as the table holds them.
    QVariantList values_;
    IndicatorSql::Range range_;
};

// The dialog every entry window uses; cleared when it is destroyed.
inline TfmSelectRangeDlg* fmSelectRangeDlg = nullptr;
