#pragma once
// The list in which a filing dialog's operator checks the states to leave out
// of a run: one row per built-in state, in the list's order, shown as the
// two-letter code, two blanks and the name in parentheses. A checked row is a
// state left out.
#include <QListWidget>
#include <QString>

class TStateCheckList : public QListWidget {
    Q_OBJECT
public:
    explicit TStateCheckList(QWidget* parent = nullptr);

    // The two-letter code of a row.
    static QString Code(const QListWidgetItem* item);

    // Checks or clears every row; itemChanged is not sent for them.
    void SetAll(bool checked);
    // Checks every row but item's, which is cleared; itemChanged is not sent.
    void KeepOnly(QListWidgetItem* item);
    int CheckedCount() const;
    int IncludedCount() const;
    // The code of the only row not checked; empty unless exactly one is.
    QString OnlyIncluded() const;
    // Whether the row of the code (trimmed, upper-cased) is checked; a code
    // without a row is not.
    bool IsChecked(const QString& code) const;
};
