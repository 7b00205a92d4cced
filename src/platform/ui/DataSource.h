#pragma once
// The link between a db::Table and the controls that show and edit its
// current row. One DataSource listens to its table and passes every change on
// to its links (the bound controls and grids); a window hangs its
// state-change and data-change handlers on it.
//
// AutoEdit (on by default): a key typed into a bound control puts the table
// into edit state first (or into insert state when the table is empty); with
// it off, or on a table that cannot be modified, the key is refused.
// A disabled DataSource shows its controls as if the table were closed.
#include "platform/db/Table.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace ui {

class DataSource;

// What a bound control hears from its data source.
class DataLink {
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    DataSource* Source() const { return source_; }
    void SetSource(DataSource* source);
    // The table when the source is enabled and has one (open or not).
    db::Table* DataSet() const;
    // The source is enabled and its table open.
    bool Active() const;
    // The table is in edit or insert state.
    bool Editing() const;
    // Puts the table into edit state through the source (AutoEdit); true when
    // the table is now in edit or insert state.
    bool Edit();

    // Notifications (the table changed already).
    virtual void ActiveChanged() {}
    virtual void EditingChanged() {}
    virtual void DataSetChanged() {}
    virtual void DataSetScrolled() { DataSetChanged(); }
    virtual void RecordChanged(db::Field* /*field*/) {}
    // Before a post or a move: write any pending text to the field.
    virtual void UpdateData() {}

private:
    friend class DataSource;
    DataSource* source_ = nullptr;
};

// A link to one field of the current row, by name. The field is looked up
// whenever it is needed, so reopening the table never leaves a stale pointer.
class FieldDataLink : public DataLink {
public:
    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // The field, or nullptr when the table is closed or has no such field.
    db::Field* GetField() const;
    // The field exists and can be written (table writable, stored field).
    bool CanModify() const;

    // The control holds text that its field has not taken yet.
    bool Modified() const { return modified_; }
    void SetModified() { modified_ = true; }
    // Forgets the pending text and shows the field again.
    void Reset();
    // Writes the pending text now (the control's OnUpdateData).
    void UpdateRecord();

    std::function<void()> OnDataChange;     // show the field's value
    std::function<void()> OnUpdateData;     // write the control's value to the field
    std::function<void()> OnEditingChange;  // the table entered or left edit state
    std::function<void()> OnActiveChange;   // the table opened or closed

    void ActiveChanged() override;
    void EditingChanged() override;
    void DataSetChanged() override;
    void RecordChanged(db::Field* field) override;
    void UpdateData() override;

private:
    QString fieldName_;
    bool modified_ = false;
    bool updating_ = false;  // our own write must not reload the control
};

class DataSource : public QObject, private db::TableObserver {
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(db::Table* table, QObject* parent = nullptr);
    ~DataSource() override;

    db::Table* DataSet() const { return table_; }
    void SetDataSet(db::Table* table);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }

    // dsInactive without a table, while disabled or while the table is closed.
    db::DataSetState State() const;
    bool Active() const { return State() != db::dsInactive; }
    bool Editing() const;
    // AutoEdit on and the table in browse state: edit the current row (insert
    // into an empty table). True when the table is in edit or insert state.
    bool Edit();

    // The window's handlers: every change of the state, every moved row or
    // changed value (field, or nullptr for the whole row), every update.
    std::function<void(DataSource&)> OnStateChange;
    std::function<void(DataSource&, db::Field*)> OnDataChange;
    std::function<void(DataSource&)> OnUpdateData;

    void AddLink(DataLink* link);
    void RemoveLink(DataLink* link);

private:
    void ActiveChanged(db::Table&) override;
    void StateChanged(db::Table&) override;
    void DataSetChanged(db::Table&) override;
    void DataSetScrolled(db::Table&) override;
    void RecordChanged(db::Table&, db::Field* field) override;
    void UpdateData(db::Table&) override;
    void TableDestroyed(db::Table&) override;

    template <typename F>
    void ForLinks(F f)
    {
        for (DataLink* l : std::vector<DataLink*>(links_))
            f(*l);
    }
    void SendActive();

    db::Table* table_ = nullptr;
    bool enabled_ = true;
    bool autoEdit_ = true;
    db::DataSetState lastState_ = db::dsInactive;
    bool lastActive_ = false;
    std::vector<DataLink*> links_;
};

}  // namespace ui
