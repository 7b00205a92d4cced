#include "foundation/QLDModTables.h"

#include "platform/db/Sql.h"

#include <sqlite3.h>

namespace QLDMod {

// --- rows -------------------------------------------------------------------

TRecord::TRecord(std::shared_ptr<const db::TableSchema> schema) : schema_(std::move(schema))
{
    values_.resize(schema_->columns.size());
    for (size_t i = 0; i < schema_->columns.size(); ++i)
        if (db::IsTextType(schema_->columns[i].type))
            values_[i] = QString();
}

bool TRecord::HasField(const QString& name) const { return schema_ && schema_->ColumnOf(name) >= 0; }

QVariant TRecord::Value(const QString& name) const
{
    const int column = schema_ ? schema_->ColumnOf(name) : -1;
    return column < 0 ? QVariant() : values_[size_t(column)];
}

QString TRecord::AsString(const QString& name) const { return Value(name).toString(); }

bool TRecord::AsBoolean(const QString& name) const { return Value(name).toBool(); }

bool TRecord::SetValue(const QString& name, const QVariant& value)
{
    const int column = schema_ ? schema_->ColumnOf(name) : -1;
    if (column < 0)
        return false;
    const db::ColumnInfo& col = schema_->columns[size_t(column)];
    if (col.type == db::FieldType::AutoInc)
        return false;  // the database numbers these
    QVariant v;
    try {
        v = db::Canonical(col.type, value);
    } catch (const rtl::Exception&) {
        return false;
    }
    if (db::IsTextType(col.type)) {
        QString text = v.toString();
        if (col.type == db::FieldType::String && col.size > 0)
            text.truncate(col.size);
        v = text;
    } else if ((col.type == db::FieldType::Date || col.type == db::FieldType::DateTime) && v.isValid() &&
               !(col.type == db::FieldType::Date ? v.toDate().isValid() : v.toDateTime().isValid())) {
        return false;
    }
    values_[size_t(column)] = v;
    return true;
}

// --- tables -----------------------------------------------------------------

std::shared_ptr<const db::TableSchema> TTable::Schema() { return database_->Schema(TableName); }

void TTable::Open()
{
    if (active_)
        return;
    database_->RequireConnected();
    Schema();  // raises for a missing table
    active_ = true;
    Current = TRecord();
    First();
}

void TTable::Close()
{
    active_ = false;
    Current = TRecord();
}

QString TTable::OrderBy(const db::TableSchema& schema) const
{
    QStringList parts;
    if (const db::IndexInfo* index = IndexName.isEmpty() ? nullptr : schema.IndexOf(IndexName)) {
        for (const QString& field : index->fields) {
            QString part = db::Quote(field);
            if (index->options & db::ixCaseInsensitive)
                part += QLatin1String(" COLLATE NOCASE");
            if (index->options & db::ixDescending)
                part += QLatin1String(" DESC");
            parts << part;
        }
    }
    parts << QStringLiteral("rowid");
    return parts.join(QLatin1String(", "));
}

QString TTable::Where(const QString& extra) const
{
    QStringList conditions;
    if (!Filter.sql.isEmpty())
        conditions << QLatin1Char('(') + Filter.sql + QLatin1Char(')');
    if (!extra.isEmpty())
        conditions << QLatin1Char('(') + extra + QLatin1Char(')');
    return conditions.isEmpty() ? QString() : QLatin1String(" WHERE ") + conditions.join(QLatin1String(" AND "));
}

std::vector<TRecord> TTable::Select(const QString& extraCondition, const QVariantList& extraParams, int limit)
{
    const auto schema = Schema();
    QStringList columns;
    for (const db::ColumnInfo& col : schema->columns)
        columns << db::Quote(col.name);
    QString sql = QStringLiteral("SELECT rowid, %1 FROM %2%3 ORDER BY %4")
                      .arg(columns.join(QLatin1String(", ")), db::Quote(schema->name), Where(extraCondition),
                           OrderBy(*schema));
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    db::Statement st = database_->Prepare(sql);
    st.BindAll(Filter.params);
    st.BindAll(extraParams, int(Filter.params.size()) + 1);
    std::vector<TRecord> rows;
    while (st.Step()) {
        TRecord row(schema);
        row.RowId = sqlite3_column_int64(st.get(), 0);
        for (size_t i = 0; i < schema->columns.size(); ++i) {
            QVariant v = db::ReadField(st.get(), int(i) + 1, schema->columns[i].type);
            if (!v.isValid() && db::IsTextType(schema->columns[i].type))
                v = QString();
            row.values_[i] = v;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

qint64 TTable::RecordCount()
{
    const auto schema = Schema();
    db::Statement st =
        database_->Prepare(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(db::Quote(schema->name), Where({})));
    st.BindAll(Filter.params);
    st.Step();
    return sqlite3_column_int64(st.get(), 0);
}

std::vector<TRecord> TTable::Rows() { return Select({}, {}, 0); }

bool TTable::First()
{
    auto rows = Select({}, {}, 1);
    Current = rows.empty() ? TRecord() : std::move(rows.front());
    return !rows.empty();
}

bool TTable::FindKey(const QVariantList& values)
{
    const auto schema = Schema();
    const db::IndexInfo* index = schema->IndexOf(IndexName);
    if (!index)
        throw db::EngineError(db::kGeneralError, QStringLiteral("Index '%1' not found in table %2").arg(IndexName, TableName));
    QStringList parts;
    QVariantList params;
    for (int i = 0; i < values.size() && i < index->fields.size(); ++i) {
        const int column = schema->ColumnOf(index->fields[i]);
        QString part = db::Quote(index->fields[i]) + QLatin1String(" = ?");
        if (index->options & db::ixCaseInsensitive)
            part += QLatin1String(" COLLATE NOCASE");
        parts << part;
        params << db::Canonical(schema->columns[size_t(column)].type, values[i]);
    }
    auto rows = Select(parts.join(QLatin1String(" AND ")), params, 1);
    if (rows.empty())
        return false;
    Current = std::move(rows.front());
    return true;
}

void TTable::Refresh()
{
    if (!HasCurrent())
        return;
    auto rows = Select(QStringLiteral("rowid = ?"), {Current.RowId}, 1);
    if (rows.empty())
        First();
    else
        Current = std::move(rows.front());
}

TRecord TTable::NewRecord() { return TRecord(Schema()); }

void TTable::Insert(TRecord& row)
{
    const db::TableSchema& schema = row.Schema();
    QStringList names;
    QStringList marks;
    for (const db::ColumnInfo& col : schema.columns) {
        names << db::Quote(col.name);
        marks << (col.type == db::FieldType::AutoInc
                      ? QStringLiteral("(SELECT COALESCE(MAX(%1), 0) + 1 FROM %2)").arg(db::Quote(col.name), db::Quote(schema.name))
                      : QStringLiteral("?"));
    }
    db::Database::WriteScope scope(*database_);
    db::Statement st = database_->Prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(db::Quote(schema.name), names.join(QLatin1String(", ")),
                                                   marks.join(QLatin1String(", "))));
    int n = 1;
    for (size_t i = 0; i < schema.columns.size(); ++i)
        if (schema.columns[i].type != db::FieldType::AutoInc)
            st.Bind(n++, schema.columns[i].type, row.Values()[i]);
    st.Step();
    row.RowId = database_->LastInsertRowId();
    scope.Commit();
    if (active_) {
        auto rows = Select(QStringLiteral("rowid = ?"), {row.RowId}, 1);
        if (!rows.empty())
            Current = rows.front();
    }
}

void TTable::Update(const TRecord& row)
{
    const db::TableSchema& schema = row.Schema();
    QStringList sets;
    for (const db::ColumnInfo& col : schema.columns)
        if (col.type != db::FieldType::AutoInc)
            sets << db::Quote(col.name) + QLatin1String(" = ?");
    db::Statement st = database_->Prepare(
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(db::Quote(schema.name), sets.join(QLatin1String(", "))));
    int n = 1;
    for (size_t i = 0; i < schema.columns.size(); ++i)
        if (schema.columns[i].type != db::FieldType::AutoInc)
            st.Bind(n++, schema.columns[i].type, row.Values()[i]);
    st.Bind(n, row.RowId);
    st.Step();
    if (database_->Changes() == 0)
        throw db::EngineError(db::kDeletedAtPost, QStringLiteral("Record was deleted by another user"), schema.name);
    if (active_ && Current.RowId == row.RowId)
        Current = row;
}

void TTable::Delete(const TRecord& row)
{
    db::Statement st =
        database_->Prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(db::Quote(row.Schema().name)));
    st.Bind(1, row.RowId);
    st.Step();
    if (active_ && Current.RowId == row.RowId)
        First();
}

}  // namespace QLDMod
