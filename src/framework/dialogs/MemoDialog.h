#pragma once
// Edits the notes (a memo field) of the current row of a data set in a modal
// window, with a font size and bold type remembered per user.
#include <QObject>
#include <QPointer>
#include <QString>

// What the notes editor needs of a data set: its state, starting and
// cancelling an edit, and the text of a field of the current row.
class TMemoDataSet {
public:
    enum TDataSetState { dsBrowse, dsEdit, dsInsert };
    virtual ~TMemoDataSet() = default;
    virtual TDataSetState State() const = 0;
    virtual void Edit() = 0;
    virtual void Cancel() = 0;
    virtual QString FieldText(const QString& field) const = 0;
    virtual void SetFieldText(const QString& field, const QString& text) = 0;
};

namespace db {
class Table;
}

// The notes of the current row of a table of the database.
class TTableMemoDataSet : public TMemoDataSet {
public:
    explicit TTableMemoDataSet(db::Table& table) : table_(table) {}
    TDataSetState State() const override;
    void Edit() override;
    void Cancel() override;
    QString FieldText(const QString& field) const override;
    void SetFieldText(const QString& field, const QString& text) override;

private:
    db::Table& table_;
};

class TMemoDialog : public QObject {
    Q_OBJECT
public:
    explicit TMemoDialog(QObject* parent = nullptr) : QObject(parent) {}

    TMemoDataSet* DataSet = nullptr;
    QString NoteField;
    QString Caption;          // empty keeps "Notes"
    int HelpContext = 0;      // 0 disables Help
    QString RegIniFile;       // empty means "VEXAMEMODLG"
    bool ReadOnly = false;

    // True when the window was closed with OK; the data set is then left in
    // edit state with the new text, for the caller to post.
    bool Execute();
};
