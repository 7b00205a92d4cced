#pragma once
// An SQL statement with bound values and named result columns: the program's
// work query. Open runs a SELECT and keeps its rows (queries here count, list
// distinct values or fetch a few columns), so it moves both ways and never
// holds the file; ExecSQL runs any other statement.
//
//   db::Query q(database);
//   q.SetSQL(R"(SELECT COUNT(*) AS R FROM "T00A1" WHERE "Void" = :void)");
//   q.SetParam("void", false);
//   q.Open();
//   qint64 n = q.FieldByName("R").AsInteger();
//
// Values are only ever bound (:name, @name, $name or ?N); identifiers that come
// from outside go through Database::CheckTableName / CheckFieldName first.
// A column of a table keeps its type; so does a SUM, TOTAL, MIN or MAX of a
// currency column, which reads as an exact Currency.
#include "platform/db/Database.h"
#include "platform/db/Field.h"

#include <QVariantMap>
#include <memory>
#include <vector>

namespace db {

class Query : public DataSet {
public:
    explicit Query(Database& database) : db_(&database) {}
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Database& GetDatabase() const { return *db_; }
    void SetDatabase(Database& database);

    const QString& SQL() const { return sql_; }
    // Closes the query and forgets the values.
    void SetSQL(const QString& sql);
    void Clear() { SetSQL(QString()); }
    // A named value (without its leading ':'), or a position ("1" for ?1).
    void SetParam(const QString& name, const QVariant& value);
    // Values for ? marks, in order.
    void SetParams(const QVariantList& values);
    void ClearParams();

    void Open();
    void Close();
    bool Active() const { return active_; }
    // Runs a statement that returns no rows; the number of rows it changed.
    int ExecSQL();

    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return rows_.empty(); }
    qint64 RecordCount() const { return qint64(rows_.size()); }
    qint64 RecNo() const { return cur_ < 0 ? 0 : cur_ + 1; }
    void SetRecNo(qint64 recNo);

    int FieldCount() const { return int(fields_.size()); }
    Field& Fields(int index) const;
    Field& FieldByName(const QString& name) const;
    Field* FindField(const QString& name) const;
    QStringList FieldNames() const;

    QVariant FieldValue(const Field& field) const override;
    void SetFieldValue(Field& field, const QVariant& canonical) override;

private:
    void CheckActive() const;
    void Bind(Statement& st) const;
    // For each result column: whether it totals a currency column.
    std::vector<bool> Amounts(const QString& sql, int columns) const;

    Database* db_;
    QString sql_;
    QVariantMap named_;
    QVariantList positional_;
    bool active_ = false;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<std::vector<QVariant>> rows_;
    int cur_ = -1;
    bool eof_ = true;
    bool bof_ = true;
};

}  // namespace db
