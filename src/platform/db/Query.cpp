#include "platform/db/Query.h"

#include "platform/db/Sql.h"

#include <sqlite3.h>

namespace db {

namespace {

[[noreturn]] void Fail(const QString& message) { throw EngineError(kGeneralError, message); }

}  // namespace

void Query::SetDatabase(Database& database)
{
    Close();
    db_ = &database;
}

void Query::SetSQL(const QString& sql)
{
    Close();
    sql_ = sql;
    ClearParams();
}

void Query::SetParam(const QString& name, const QVariant& value)
{
    QString key = name;
    if (key.startsWith(QLatin1Char(':')) || key.startsWith(QLatin1Char('@')) || key.startsWith(QLatin1Char('$')))
        key = key.mid(1);
    named_.insert(key, value);
}

void Query::SetParams(const QVariantList& values) { positional_ = values; }

void Query::ClearParams()
{
    named_.clear();
    positional_.clear();
}

void Query::Bind(Statement& st) const
{
    const int count = sqlite3_bind_parameter_count(st.get());
    int nextPositional = 0;
    for (int i = 1; i <= count; ++i) {
        const char* raw = sqlite3_bind_parameter_name(st.get(), i);
        if (!raw) {
            if (nextPositional >= positional_.size())
                Fail(QStringLiteral("No value given for parameter %1 of the query").arg(i));
            st.Bind(i, positional_[nextPositional++]);
            continue;
        }
        const QString key = QString::fromUtf8(raw + 1);
        auto it = named_.constFind(key);
        if (it == named_.constEnd()) {
            // ?N takes the N-th positional value when it was not named.
            bool numeric = false;
            const int n = key.toInt(&numeric);
            if (raw[0] == '?' && numeric && n >= 1 && n <= positional_.size()) {
                st.Bind(i, positional_[n - 1]);
                continue;
            }
            Fail(QStringLiteral("No value given for parameter '%1'").arg(QString::fromUtf8(raw)));
        }
        st.Bind(i, *it);
    }
}

void Query::Open()
{
    if (active_)
        return;
    if (sql_.trimmed().isEmpty())
        Fail(QStringLiteral("The query has no SQL text"));
    Statement st = db_->Prepare(sql_);
    const int columns = sqlite3_column_count(st.get());
    if (columns == 0)
        Fail(QStringLiteral("The statement returns no rows; run it with ExecSQL"));
    Bind(st);
    std::vector<FieldType> types(size_t(columns), FieldType::String);
    std::vector<bool> declared(size_t(columns), false);
    for (int c = 0; c < columns; ++c) {
        const char* decl = sqlite3_column_decltype(st.get(), c);
        int size = 0;
        if (decl && ParseDeclaredType(QString::fromUtf8(decl), types[size_t(c)], size))
            declared[size_t(c)] = true;
    }
    // Columns without a declared type of ours (COUNT(*), SUM(...)) take the
    // type of what they hold: integer, float as soon as one value is, or text.
    std::vector<int> seen(size_t(columns), 0);  // 1 integer, 2 float, 3 text, 4 blob
    std::vector<std::vector<QVariant>> rows;
    while (st.Step()) {
        std::vector<QVariant> row(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            if (declared[size_t(c)]) {
                row[size_t(c)] = ReadField(st.get(), c, types[size_t(c)]);
                continue;
            }
            const int storage = sqlite3_column_type(st.get(), c);
            const int kind = storage == SQLITE_INTEGER ? 1 : storage == SQLITE_FLOAT ? 2 : storage == SQLITE_TEXT ? 3
                             : storage == SQLITE_BLOB  ? 4 : 0;
            seen[size_t(c)] = std::max(seen[size_t(c)], kind);
            row[size_t(c)] = ReadVariant(st.get(), c);
        }
        rows.push_back(std::move(row));
    }
    fields_.clear();
    for (int c = 0; c < columns; ++c) {
        if (!declared[size_t(c)]) {
            static constexpr FieldType kByKind[] = {FieldType::String, FieldType::Integer, FieldType::Float,
                                                    FieldType::String, FieldType::Blob};
            types[size_t(c)] = kByKind[seen[size_t(c)]];
            for (auto& row : rows)
                row[size_t(c)] = Canonical(types[size_t(c)], row[size_t(c)]);
        }
        fields_.push_back(std::make_unique<Field>(this, QString::fromUtf8(sqlite3_column_name(st.get(), c)),
                                                  types[size_t(c)], 0, c, FieldKind::Data));
    }
    rows_ = std::move(rows);
    active_ = true;
    First();
}

void Query::Close()
{
    active_ = false;
    fields_.clear();
    rows_.clear();
    cur_ = -1;
    eof_ = bof_ = true;
}

int Query::ExecSQL()
{
    Close();
    if (sql_.trimmed().isEmpty())
        Fail(QStringLiteral("The query has no SQL text"));
    Statement st = db_->Prepare(sql_);
    Bind(st);
    while (st.Step()) {
    }
    db_->ForgetSchemasAfter(sql_);
    return db_->Changes();
}

void Query::CheckActive() const
{
    if (!active_)
        Fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Query::First()
{
    CheckActive();
    cur_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
}

void Query::Last()
{
    CheckActive();
    cur_ = int(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
}

void Query::Next()
{
    CheckActive();
    if (cur_ + 1 < int(rows_.size())) {
        ++cur_;
        bof_ = eof_ = false;
    } else {
        eof_ = true;
    }
}

void Query::Prior()
{
    CheckActive();
    if (cur_ > 0) {
        --cur_;
        bof_ = eof_ = false;
    } else {
        bof_ = true;
    }
}

int Query::MoveBy(int distance)
{
    CheckActive();
    if (rows_.empty())
        return 0;
    const int target = std::clamp(cur_ + distance, 0, int(rows_.size()) - 1);
    const int moved = target - cur_;
    eof_ = cur_ + distance >= int(rows_.size());
    bof_ = cur_ + distance < 0;
    cur_ = target;
    return moved;
}

void Query::SetRecNo(qint64 recNo)
{
    CheckActive();
    if (rows_.empty())
        return;
    cur_ = int(std::clamp<qint64>(recNo, 1, qint64(rows_.size())) - 1);
    bof_ = eof_ = false;
}

Field& Query::Fields(int index) const
{
    if (index < 0 || index >= int(fields_.size()))
        Fail(QStringLiteral("Field index %1 out of range").arg(index));
    return *fields_[size_t(index)];
}

Field* Query::FindField(const QString& name) const
{
    for (const auto& f : fields_)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field& Query::FieldByName(const QString& name) const
{
    Field* f = FindField(name);
    if (!f)
        Fail(QStringLiteral("Query: Field '%1' not found").arg(name));
    return *f;
}

QStringList Query::FieldNames() const
{
    QStringList out;
    for (const auto& f : fields_)
        out << f->FieldName();
    return out;
}

QVariant Query::FieldValue(const Field& field) const
{
    CheckActive();
    return cur_ < 0 ? QVariant() : rows_[size_t(cur_)][size_t(field.Index())];
}

void Query::SetFieldValue(Field& field, const QVariant&)
{
    Fail(QStringLiteral("Field '%1' of a query cannot be modified").arg(field.FieldName()));
}

}  // namespace db
