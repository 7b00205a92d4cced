#pragma once
// The tables of the data module as it uses them before the navigational
// dataset is at hand: a table component (table name, active index, open
// state, an optional filter and the current row) over statements with bound
// values, and the row buffer that its reads and posts go through.
#include "platform/db/Database.h"
#include "platform/db/Filter.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace QLDMod {

// One row of a table: a value per column, typed by the table's columns.
class TRecord {
public:
    TRecord() = default;
    // A blank row of the table: empty texts, every other field unassigned.
    explicit TRecord(std::shared_ptr<const db::TableSchema> schema);

    bool IsNull() const { return !schema_; }
    const db::TableSchema& Schema() const { return *schema_; }
    bool HasField(const QString& name) const;
    QVariant Value(const QString& name) const;  // invalid for a missing field
    QString AsString(const QString& name) const;
    bool AsBoolean(const QString& name) const;
    // Assigns the value in the field's type (texts cut to the field's size);
    // false when the field is missing or the value cannot be assigned to it
    // (nothing changes then).
    bool SetValue(const QString& name, const QVariant& value);

    const std::vector<QVariant>& Values() const { return values_; }
    qint64 RowId = 0;  // 0 for a row not yet posted

private:
    friend class TTable;
    std::shared_ptr<const db::TableSchema> schema_;
    std::vector<QVariant> values_;
};

// A table component of the data module.
class TTable {
public:
    TTable(db::Database* database, QString tableName, QString indexName = {})
        : TableName(std::move(tableName)), IndexName(std::move(indexName)), database_(database)
    {
    }

    QString TableName;
    QString IndexName;  // the order of First, Rows and FindKey
    bool ReadOnly = false;
    // Rows outside the condition are not seen (empty: every row).
    db::SqlCondition Filter;

    db::Database& Database() const { return *database_; }
    bool Active() const { return active_; }
    // Raises the engine's error when the database is not connected or the
    // table does not exist.
    void Open();
    void Close();
    // Reads the current row again (another program may have changed it).
    void Refresh();

    qint64 RecordCount();
    bool IsEmpty() { return RecordCount() == 0; }
    std::vector<TRecord> Rows();
    // Makes the first row current; false when there is none.
    bool First();
    // Makes the row whose active-index fields equal the values current.
    bool FindKey(const QVariantList& values);

    bool HasCurrent() const { return !Current.IsNull() && Current.RowId != 0; }
    TRecord Current;

    // A blank row of the table (not current until posted).
    TRecord NewRecord();
    // Posts a new row and makes it current.
    void Insert(TRecord& row);
    // Posts the changed row (by its RowId).
    void Update(const TRecord& row);
    void Delete(const TRecord& row);

private:
    std::shared_ptr<const db::TableSchema> Schema();
    QString OrderBy(const db::TableSchema& schema) const;
    QString Where(const QString& extra) const;
    std::vector<TRecord> Select(const QString& extraCondition, const QVariantList& extraParams, int limit);

    db::Database* database_;
    bool active_ = false;
};

}  // namespace QLDMod
