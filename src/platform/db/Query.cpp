/*
 * Runs SQL through the sqlite3 engine for a Query. Open prepares and binds the statement, reads
 * every row into memory and gives each result column a FieldType. After that, First, Next, Prior,
 * MoveBy and SetRecNo move a cursor over the cached rows, and FieldValue reads them. A column's
 * type comes from one of three sources, tried in order: a total of a currency column found by
 * SelectList and ColumnTotals, the column's declared type, and otherwise the widest storage class
 * seen in its data. Values from SetParam and SetParams are bound at each Open or ExecSQL, and a
 * database must be set with SetDatabase before either runs.
 */
#include "platform/db/Query.h"

#include "platform/db/Sql.h"

#include <QRegularExpression>
#include <sqlite3.h>
#include <utility>

namespace db {

namespace {

// Every error raised in this file is an EngineError with kGeneralError.
[[noreturn]] void Fail(const QString& message) { throw EngineError(kGeneralError, message); }

// The expressions of the outermost select list, as spans of the text. Quoted
// texts and names, comments and parentheses are stepped over.
std::vector<std::pair<qsizetype, qsizetype>> SelectList(const QString& sql)
{
    // Keywords that end the select list when met at depth 0; for "SELECT a, SUM(b) AS t FROM x"
    // the spans are " a" and " SUM(b) AS t ".
    static const QStringList kEnds = {QStringLiteral("FROM"),   QStringLiteral("WHERE"),     QStringLiteral("GROUP"),
                                      QStringLiteral("HAVING"), QStringLiteral("WINDOW"),    QStringLiteral("ORDER"),
                                      QStringLiteral("LIMIT"),  QStringLiteral("UNION"),     QStringLiteral("INTERSECT"),
                                      QStringLiteral("EXCEPT")};
    std::vector<std::pair<qsizetype, qsizetype>> items;
    bool inList = false;
    qsizetype start = 0;
    int depth = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        // A quoted text, name or bracketed name is skipped to its closing character, and an
        // unclosed one gives an empty list. A doubled quote is read as two quoted runs side by
        // side, which covers the same span.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            i = sql.indexOf(c == QLatin1Char('[') ? QLatin1Char(']') : c, i + 1);
            if (i < 0)
                return {};
            ++i;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // A -- comment runs to the end of the line; the newline itself is stepped over on the
            // next pass.
            i = sql.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                i = sql.size();
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            i = sql.indexOf(QLatin1String("*/"), i + 2);
            if (i < 0)
                return {};
            i += 2;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('$')))
                ++j;
            const QString word = sql.mid(i, j - i).toUpper();
            // Only a SELECT at depth 0 opens the list, so in WITH t AS (SELECT ...) SELECT a, b
            // FROM t the spans are those of a and b.
            if (depth == 0 && !inList && word == QLatin1String("SELECT")) {
                inList = true;
                start = j;
            } else if (depth == 0 && inList && (word == QLatin1String("DISTINCT") || word == QLatin1String("ALL")) &&
                       items.empty() && sql.mid(start, i - start).trimmed().isEmpty()) {
                // DISTINCT or ALL directly after SELECT moves the start past itself, so it is not
                // part of the first item's span.
                start = j;
            } else if (depth == 0 && inList && kEnds.contains(word)) {
                // The first ending keyword at depth 0 closes the last item; a subquery's FROM sits
                // at depth 1 and is passed over.
                items.emplace_back(start, i);
                return items;
            }
            i = j;
        } else {
            // Commas split items only at depth 0, so COALESCE(x, 0) stays one item.
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            else if (depth == 0 && inList && c == QLatin1Char(','))
                items.emplace_back(std::exchange(start, i + 1), i);
            else if (depth == 0 && c == QLatin1Char(';'))
                break;
            ++i;
        }
    }
    // A list that runs to the end of the text or to a ';' keeps its last item.
    if (inList)
        items.emplace_back(start, i);
    return items;
}

// Result columns that total one column, "SUM("Box1") AS Total": the result
// column's index, the span of the call and the column it totals. AVG is left
// out: an average of amounts is no whole number of ten-thousandths.
struct ColumnTotal {
    int column;
    qsizetype start;
    qsizetype length;
    QString argument;
};

std::vector<ColumnTotal> ColumnTotals(const QString& sql)
{
    // A column name: double-quoted with doubled quotes inside, bracketed, backquoted or bare.
    static const QString name = QStringLiteral(R"re((?:"(?:[^"]|"")*"|\[[^\]]*\]|`[^`]*`|[A-Za-z_][A-Za-z0-9_$]*))re");
    // The whole item must be one SUM, TOTAL, MIN or MAX of a name, optionally with a table prefix
    // and DISTINCT, followed at most by an alias. SUM(Box1)*2 or SUM(Box1+Box2) does not match.
    static const QRegularExpression total(
        QStringLiteral(R"re(^\s*((?:SUM|TOTAL|MIN|MAX)\s*\(\s*(?:DISTINCT\s+)?(%1(?:\s*\.\s*%1)?)\s*\))\s*(?:(?:AS\s+)?%1\s*)?$)re")
            .arg(name),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<ColumnTotal> out;
    const auto items = SelectList(sql);
    for (size_t c = 0; c < items.size(); ++c) {
        const auto [from, to] = items[c];
        const QRegularExpressionMatch m = total.match(QStringView(sql).mid(from, to - from));
        if (m.hasMatch())
            out.push_back({int(c), from + m.capturedStart(1), m.capturedLength(1), m.captured(2)});
    }
    return out;
}

}  // namespace

// The engine declares no type for a total, and sums amounts as doubles that
// drift (a thousand dimes make 99.9999999999986). A SUM, TOTAL, MIN or MAX of
// a currency column is an amount, read exactly as the column itself is. Which
// column a total reads the engine tells when the statement names that column
// in the total's place.
std::vector<bool> Query::Amounts(const QString& sql, int columns) const
{
    std::vector<bool> amounts(size_t(columns), false);
    const std::vector<ColumnTotal> totals = ColumnTotals(sql);
    if (totals.empty())
        return amounts;
    QString bare = sql;
    // Replacing from the last total backward keeps the earlier spans' offsets valid. SELECT
    // SUM("Box1") AS T FROM F becomes SELECT "Box1" AS T FROM F, whose column 0 carries Box1's
    // declared type.
    for (auto it = totals.rbegin(); it != totals.rend(); ++it)
        bare.replace(it->start, it->length, it->argument);
    try {
        // The rewritten text is only prepared, never bound or stepped.
        Statement st = db_->Prepare(bare);
        for (const ColumnTotal& t : totals) {
            if (t.column >= columns)
                continue;
            const char* decl = sqlite3_column_decltype(st.get(), t.column);
            FieldType type = FieldType::String;
            int size = 0;
            // A total counts as an amount only when its declared type parses as Currency, so MAX
            // of a text column stays false.
            amounts[size_t(t.column)] = decl && ParseDeclaredType(QString::fromUtf8(decl), type, size) &&
                                        type == FieldType::Currency;
        }
    } catch (const EngineError&) {
        // A statement the engine reads only with its totals in place (HAVING
        // without them): its columns take the type of what they hold.
    }
    return amounts;
}

void Query::SetDatabase(Database& database)
{
    // Closing first drops the rows read from the previous database.
    Close();
    db_ = &database;
}

void Query::SetSQL(const QString& sql)
{
    // A new text drops the current rows and every value bound for the old one.
    Close();
    sql_ = sql;
    ClearParams();
}

void Query::SetParam(const QString& name, const QVariant& value)
{
    // One leading ':', '@' or '$' is dropped, so SetParam(":id") and SetParam("id") fill the same
    // parameter; Bind looks names up the same way.
    QString key = name;
    if (key.startsWith(QLatin1Char(':')) || key.startsWith(QLatin1Char('@')) || key.startsWith(QLatin1Char('$')))
        key = key.mid(1);
    named_.insert(key, value);
}

// Positional values fill unnamed ? marks in order, and ?N marks that no named value matches.
void Query::SetParams(const QVariantList& values) { positional_ = values; }

void Query::ClearParams()
{
    named_.clear();
    positional_.clear();
}

void Query::Bind(Statement& st) const
{
    // Parameters are numbered from 1, as sqlite3 counts them.
    const int count = sqlite3_bind_parameter_count(st.get());
    int nextPositional = 0;
    for (int i = 1; i <= count; ++i) {
        const char* raw = sqlite3_bind_parameter_name(st.get(), i);
        // An unnamed ? takes the next positional value, and only these advance nextPositional.
        if (!raw) {
            if (nextPositional >= positional_.size())
                Fail(QStringLiteral("No value given for parameter %1 of the query").arg(i));
            st.Bind(i, positional_[nextPositional++]);
            continue;
        }
        // The engine's name keeps its prefix character, as in :id or ?2; dropping that character
        // gives the key SetParam stored.
        const QString key = QString::fromUtf8(raw + 1);
        auto it = named_.constFind(key);
        if (it == named_.constEnd()) {
            // ?N takes the N-th positional value when it was not named.
            bool numeric = false;
            const int n = key.toInt(&numeric);
            // With positional values {a, b}, ?2 binds b unless a value named 2 was set.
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
    // An open query keeps its rows; Close or SetSQL must come first for it to read again.
    if (active_)
        return;
    if (sql_.trimmed().isEmpty())
        Fail(QStringLiteral("The query has no SQL text"));
    Statement st = db_->Prepare(sql_);
    const int columns = sqlite3_column_count(st.get());
    // A statement with no result columns, such as an INSERT, is refused here, before anything is
    // bound or run.
    if (columns == 0)
        Fail(QStringLiteral("The statement returns no rows; run it with ExecSQL"));
    Bind(st);
    std::vector<FieldType> types(size_t(columns), FieldType::String);
    // Amounts prepares a second statement of its own, so currency totals are read as Currency even
    // though the engine declares no type for them.
    std::vector<bool> declared = Amounts(sql_, columns);
    for (int c = 0; c < columns; ++c) {
        const char* decl = sqlite3_column_decltype(st.get(), c);
        int size = 0;
        if (declared[size_t(c)])
            types[size_t(c)] = FieldType::Currency;
        else if (decl && ParseDeclaredType(QString::fromUtf8(decl), types[size_t(c)], size))
            declared[size_t(c)] = true;
    }
    // Other columns without a declared type of ours (COUNT(*), AVG(...)) take the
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
            // Each column keeps the highest kind seen over all rows. One float among integers
            // makes it Float, any text makes it String and any blob makes it Blob. A column
            // holding only nulls stays at kind 0 and ends as String.
            seen[size_t(c)] = std::max(seen[size_t(c)], kind);
            // Undeclared values are read raw first, since their column's type is known only once
            // every row has been seen.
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
            // Values already read are passed through Canonical with the type chosen for the whole
            // column.
            for (auto& row : rows)
                row[size_t(c)] = Canonical(types[size_t(c)], row[size_t(c)]);
        }
        // The field's index is the column's position, which FieldValue uses to pick the value from
        // a row.
        fields_.push_back(std::make_unique<Field>(this, QString::fromUtf8(sqlite3_column_name(st.get(), c)),
                                                  types[size_t(c)], 0, c, FieldKind::Data));
    }
    rows_ = std::move(rows);
    // active_ is set before First, which checks it.
    active_ = true;
    First();
}

void Query::Close()
{
    // Resets to an inactive query with no row and both end flags set.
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
    // Stepping to the end runs the whole statement, and any rows it yields are discarded.
    while (st.Step()) {
    }
    db_->ForgetSchemasAfter(sql_);
    // Returns the count that Changes reports once the statement has run.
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
    // On an empty result cur_ is -1 and both flags are true, so a loop that runs until the end
    // flag does not execute.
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
    // On the last row only the end flag is set and cur_ stays, so a read after it still gives the
    // last row.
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
    // On the first row only the start flag is set and cur_ stays.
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
    // With 5 rows and cur_ at 3, MoveBy(4) lands on index 4, returns 1 and sets the end flag.
    // MoveBy(-10) lands on 0, returns -3 and sets the start flag.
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
    // recNo counts from 1 and is clamped, so 0 goes to the first row and 99 of 5 rows goes to the
    // fifth.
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
    // Names match without regard to case, and with duplicate column names the first one wins.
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
    // With no current row (an empty result) an invalid QVariant is returned.
    return cur_ < 0 ? QVariant() : rows_[size_t(cur_)][size_t(field.Index())];
}

void Query::SetFieldValue(Field& field, const QVariant&)
{
    // Rows of a query are read-only, and every write throws.
    Fail(QStringLiteral("Field '%1' of a query cannot be modified").arg(field.FieldName()));
}

}  // namespace db
