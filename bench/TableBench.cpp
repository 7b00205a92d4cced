// The dataset layer against plain SQLite on returns of the 1099-MISC layout
// (100,000 unless QL_BENCH_RETURNS says otherwise): appending through
// db::Table in one transaction against a prepared INSERT with each value
// bound by its type, the values of both made before anything is timed; and
// a scan in the order of each kind of key through db::Table, every field
// read by its type, against a plain SELECT in the same order with typed
// column reads. Each append round works on fresh files and ends by checking
// that both files hold the same rows; each scan checks that both sides read
// the same rows in the same order and the same values. The two sides run in
// turn, the first alternating from round to round, so that neither profits
// from a cache the other warmed; the figures are the medians of the rounds.
// Prints the ratios after the benchmark table.
#include "BenchSupport.h"
#include "foundation/Misc_f.h"
#include "platform/db/Collation.h"
#include "platform/db/Sql.h"
#include "platform/db/Table.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

const int kRows = benchsupport::Returns();
const int kRounds = benchsupport::Rounds();
// Distinct rows of values; a larger table repeats them (with counters of its own).
constexpr int kPool = 20000;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

QString Name(const db::FieldDef& f) { return QString::fromUtf8(f.name.data(), qsizetype(f.name.size())); }

// The keys scanned: one index of each kind. The returns table has the
// case-insensitive text and multi-column ones; the others are added here.
struct Key {
    const char* kind;
    const char* index;
};
constexpr Key kKeys[] = {
    {"text", "BX_TEXT"},
    {"case-insensitive text", "IX_NAME1"},
    {"multi-column", "IX_ZIP"},
    {"date", "BX_DATE"},
    {"date-time", "BX_DATETIME"},
    {"integer", "BX_INTEGER"},
    {"currency", "BX_CURRENCY"},
};

db::TableDef ScanDefinition()
{
    db::TableDef def = Misc_f::Definition("SCAN");
    def.indexes.push_back({"BX_TEXT", "Account"});
    def.indexes.push_back({"BX_DATE", "CreateDay"});
    def.indexes.push_back({"BX_DATETIME", "CreateDate"});
    def.indexes.push_back({"BX_INTEGER", "BulkTinId"});
    def.indexes.push_back({"BX_CURRENCY", "Rents"});
    return def;
}

// The value of column c in row i, as the program would hold it.
QVariant Value(const db::FieldDef& f, int i, int c)
{
    using db::FieldType;
    switch (f.type) {
    case FieldType::String: {
        const QString text = QStringLiteral("N%1 %2").arg((i * 7919 + c * 31) % 100003).arg(c);
        return f.size > 0 ? text.left(f.size) : text;
    }
    case FieldType::Memo:
        return QString();
    case FieldType::Boolean:
        return (i + c) % 3 == 0;
    case FieldType::Currency:
        return QVariant::fromValue(Currency::FromCents((i * 131 + c) % 1000000));
    case FieldType::Float:
        return double(i) / 7;
    case FieldType::Integer:
    case FieldType::SmallInt:
        return qlonglong(i % 30000);
    case FieldType::Date:
        return QDate(2014, 1, 1).addDays(i % 365);
    case FieldType::DateTime:
        return QDateTime(QDate(2014, 1, 1).addDays(i % 365), QTime(10, 0));
    case FieldType::AutoInc:
        return qlonglong(i + 1);
    case FieldType::Blob:
        return QByteArray();
    }
    return {};
}

// A fresh database file with the table of the definition, gone with the object.
struct FreshFile {
    QTemporaryDir dir;
    db::Database database;
    explicit FreshFile(const db::TableDef& def)
    {
        const QString file = dir.filePath("bench.db");
        db::Database::CreateDatabase(file);
        database.Open(file);
        database.CreateTable(def);
    }
};

// The values appended, made once before anything is timed: the program's
// (canonical values as its fields take them) and the plain code's (each
// value as SQLite stores it, read back from a table filled with them).
// Row i takes the values of row i modulo the pool; its counter is i + 1.
struct Values {
    std::vector<std::vector<QVariant>> layer;
    std::vector<benchsupport::TypedRow> plain;
    int autoInc = -1;  // the column the table numbers itself

    explicit Values(const db::TableDef& def)
    {
        const int pool = std::min(kRows, kPool);
        int c = 0;
        for (const auto& f : def.fields) {
            if (f.type == db::FieldType::AutoInc)
                autoInc = c;
            ++c;
        }
        FreshFile scratch(def);
        sqlite3* h = scratch.database.Handle();
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = InsertSql(def);
        benchsupport::Expect(sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr), SQLITE_OK, h, "prepare");
        // One transaction: a sync per row made the untimed setup last minutes.
        benchsupport::Expect(sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK, h, "begin");
        for (int i = 0; i < pool; ++i) {
            std::vector<QVariant> row;
            c = 0;
            for (const auto& f : def.fields) {
                row.push_back(db::Canonical(f.type, Value(f, i, c)));
                db::BindField(st, c + 1, f.type, row.back());
                ++c;
            }
            benchsupport::Expect(sqlite3_step(st), SQLITE_DONE, h, "insert");
            sqlite3_reset(st);
            layer.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        benchsupport::Expect(sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK, h, "commit");
        plain = benchsupport::ReadTyped(h, def.name);
    }

    static QByteArray InsertSql(const db::TableDef& def)
    {
        QStringList names, marks;
        for (const auto& f : def.fields) {
            names << db::Quote(Name(f));
            marks << "?";
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(db::Quote(def.name), names.join(", "), marks.join(", "))
            .toUtf8();
    }
};

// The plain way: one prepared INSERT, one transaction, each value bound by
// its type.
double PlainInsert(db::Database& database, const db::TableDef& def, const Values& values)
{
    const auto start = Clock::now();
    sqlite3* h = database.Handle();
    const QByteArray sql = Values::InsertSql(def);
    sqlite3_stmt* st = nullptr;
    benchsupport::Expect(sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr), SQLITE_OK, h, "prepare");
    benchsupport::Expect(sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK, h, "begin");
    const size_t pool = values.plain.size();
    for (int i = 0; i < kRows; ++i) {
        int index = 1;
        for (const benchsupport::Cell& c : values.plain[size_t(i) % pool]) {
            if (index - 1 == values.autoInc)
                sqlite3_bind_int64(st, index, i + 1);
            else if (c.type == SQLITE_INTEGER)
                sqlite3_bind_int64(st, index, c.integer);
            else if (c.type == SQLITE_FLOAT)
                sqlite3_bind_double(st, index, c.real);
            else if (c.type == SQLITE_TEXT)
                sqlite3_bind_text(st, index, c.bytes.constData(), int(c.bytes.size()), SQLITE_STATIC);
            else if (c.type == SQLITE_BLOB)
                sqlite3_bind_blob(st, index, c.bytes.constData(), int(c.bytes.size()), SQLITE_STATIC);
            else
                sqlite3_bind_null(st, index);
            ++index;
        }
        benchsupport::Expect(sqlite3_step(st), SQLITE_DONE, h, "insert");
        sqlite3_reset(st);
    }
    benchsupport::Expect(sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK, h, "commit");
    sqlite3_finalize(st);
    return Since(start);
}

// The program's way: Append, the values set, Post, in one transaction.
double TableAppend(db::Database& database, const db::TableDef& def, const Values& values)
{
    const auto start = Clock::now();
    db::Table t(database, def.name);
    t.Open();
    std::vector<db::Field*> fields;
    for (const auto& f : def.fields)
        fields.push_back(&t.FieldByName(Name(f)));
    const size_t pool = values.layer.size();
    database.StartTransaction();
    for (int i = 0; i < kRows; ++i) {
        const std::vector<QVariant>& row = values.layer[size_t(i) % pool];
        t.Append();
        for (size_t c = 0; c < fields.size(); ++c) {
            if (int(c) != values.autoInc)
                fields[c]->SetValue(row[c]);
        }
        t.Post();
    }
    database.Commit();
    return Since(start);
}

// What a scan read, folded so that the two sides can be compared: the
// order of the rows (by their counters) and the sums of what each column
// gave.
struct ScanSum {
    quint64 order = 1469598103934665603ULL;
    qint64 integers = 0, cents = 0, textLength = 0, days = 0, rows = 0;
    double reals = 0;
    void Row(qint64 counter)
    {
        order = (order ^ quint64(counter)) * 1099511628211ULL;
        ++rows;
    }
    bool operator==(const ScanSum&) const = default;
};

// YYYY-MM-DD (and whatever follows) as YYYYMMDD; 0 for no date.
qint64 PlainDay(const unsigned char* text, int n)
{
    if (!text || n < 10)
        return 0;
    const auto d = [text](int i) { return qint64(text[i] - '0'); };
    const qint64 year = ((d(0) * 10 + d(1)) * 10 + d(2)) * 10 + d(3);
    return year * 10000 + (d(5) * 10 + d(6)) * 100 + d(8) * 10 + d(9);
}

// The plain SELECT of every field in the order the layer keeps for the
// index (its fields with the index's collation, then the row number), each
// column read by its type.
double PlainSelect(db::Database& database, const db::TableDef& def, const QString& index, ScanSum& sum)
{
    const auto start = Clock::now();
    const auto schema = database.Schema(def.name);
    const db::IndexInfo* info = schema->IndexOf(index);
    QStringList order;
    for (const QString& f : info->fields)
        order << db::Quote(f) + ((info->options & db::ixCaseInsensitive) ? db::CollateNoCase() : QString());
    order << "rowid";
    QStringList names;
    std::vector<db::FieldType> types;
    int counter = -1;
    for (const auto& f : def.fields) {
        if (f.type == db::FieldType::AutoInc)
            counter = int(types.size());
        names << db::Quote(Name(f));
        types.push_back(f.type);
    }
    const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                               .arg(names.join(", "), db::Quote(def.name), order.join(", "))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    benchsupport::Expect(sqlite3_prepare_v2(database.Handle(), sql.constData(), -1, &st, nullptr), SQLITE_OK,
                         database.Handle(), "prepare");
    using db::FieldType;
    while (sqlite3_step(st) == SQLITE_ROW) {
        sum.Row(sqlite3_column_int64(st, counter));
        for (int c = 0; c < int(types.size()); ++c) {
            switch (types[size_t(c)]) {
            case FieldType::String:
            case FieldType::Memo:
                sqlite3_column_text(st, c);
                sum.textLength += sqlite3_column_bytes(st, c);
                break;
            case FieldType::Boolean:
            case FieldType::Integer:
            case FieldType::SmallInt:
            case FieldType::AutoInc:
                sum.integers += sqlite3_column_int64(st, c);
                break;
            case FieldType::Currency:
                sum.cents += std::llround(sqlite3_column_double(st, c) * 10000);
                break;
            case FieldType::Float:
                sum.reals += sqlite3_column_double(st, c);
                break;
            case FieldType::Date:
            case FieldType::DateTime:
                sum.days += PlainDay(sqlite3_column_text(st, c), sqlite3_column_bytes(st, c));
                break;
            case FieldType::Blob:
                break;
            }
        }
    }
    sqlite3_finalize(st);
    return Since(start);
}

// The program's way: the table on the index, First to Eof, every field read
// by its type.
double TableScan(db::Database& database, const db::TableDef& def, const QString& index, ScanSum& sum)
{
    const auto start = Clock::now();
    db::Table t(database, def.name, index);
    t.Open();
    std::vector<std::pair<const db::Field*, db::FieldType>> fields;
    const db::Field* counter = nullptr;
    for (const auto& f : def.fields) {
        fields.push_back({&t.FieldByName(Name(f)), f.type});
        if (f.type == db::FieldType::AutoInc)
            counter = fields.back().first;
    }
    using db::FieldType;
    QString text;
    for (t.First(); !t.Eof(); t.Next()) {
        sum.Row(counter->AsInteger());
        for (const auto& [field, type] : fields) {
            switch (type) {
            case FieldType::String:
            case FieldType::Memo:
                field->AsString(text);
                sum.textLength += text.size();
                break;
            case FieldType::Boolean:
                sum.integers += field->AsBoolean();
                break;
            case FieldType::Integer:
            case FieldType::SmallInt:
            case FieldType::AutoInc:
                sum.integers += field->AsInteger();
                break;
            case FieldType::Currency:
                sum.cents += field->AsCurrency().Raw();
                break;
            case FieldType::Float:
                sum.reals += field->AsFloat();
                break;
            case FieldType::Date:
            case FieldType::DateTime: {
                // The parts in one conversion, as the program reads them.
                const QDate d = field->AsDate();
                int year = 0, month = 0, day = 0;
                if (d.isValid())
                    d.getDate(&year, &month, &day);
                sum.days += year * 10000 + month * 100 + day;
                break;
            }
            case FieldType::Blob:
                break;
            }
        }
    }
    return Since(start);
}

// Seconds of each round, per measurement ("append", "scan text" ...) and side.
struct Rounds {
    std::vector<double> plain, layer;
};
std::map<std::string, Rounds> g_rounds;

// Runs the two sides of one measurement, the plain one first in even rounds.
template <typename Plain, typename Layer>
void Pair(const std::string& what, int round, Plain plain, Layer layer)
{
    Rounds& r = g_rounds[what];
    if (round % 2 == 0) {
        r.plain.push_back(plain());
        r.layer.push_back(layer());
    } else {
        r.layer.push_back(layer());
        r.plain.push_back(plain());
    }
}

void Report(benchmark::State& state, const std::string& what)
{
    const Rounds& r = g_rounds[what];
    state.counters["plain_ms"] = benchsupport::Median(r.plain) * 1000;
    state.counters["layer_ms"] = benchsupport::Median(r.layer) * 1000;
    state.counters["ratio"] = benchsupport::Median(r.layer) / benchsupport::Median(r.plain);
}

void BM_Append(benchmark::State& state)
{
    const db::TableDef def = Misc_f::Definition("APPEND");
    const Values values(def);
    int round = 0;
    for (auto _ : state) {
        // Each side writes a file of its own, read for the check and removed
        // before the other side starts: at a million returns the first
        // side's file (over a gigabyte) was otherwise still being written
        // back to the disk while the second side ran, and with an odd number
        // of rounds one side runs second more often than the other.
        benchsupport::Digest plainRows, layerRows;
        Pair("append", round++,
             [&] {
                 FreshFile f(def);
                 const double seconds = PlainInsert(f.database, def, values);
                 plainRows = benchsupport::TableDigest(f.database.Handle(), def.name, {});
                 return seconds;
             },
             [&] {
                 FreshFile f(def);
                 const double seconds = TableAppend(f.database, def, values);
                 layerRows = benchsupport::TableDigest(f.database.Handle(), def.name, {});
                 return seconds;
             });
        benchsupport::ExpectSameRows(layerRows, plainRows, "append");
    }
    Report(state, "append");
}

void BM_Scan(benchmark::State& state)
{
    const db::TableDef def = ScanDefinition();
    const Values values(def);
    FreshFile f(def);
    PlainInsert(f.database, def, values);
    int round = 0;
    for (auto _ : state) {
        for (const Key& key : kKeys) {
            ScanSum plain, layer;
            Pair(std::string("scan ") + key.kind, round, [&] { return PlainSelect(f.database, def, key.index, plain); },
                 [&] { return TableScan(f.database, def, key.index, layer); });
            if (!(plain == layer) || plain.rows != kRows)
                benchsupport::Differ(key.index, QStringLiteral("%1 rows and %2 in the layer's scan").arg(plain.rows).arg(layer.rows));
        }
        ++round;
    }
    for (const Key& key : kKeys)
        state.counters[key.kind] = benchsupport::Median(g_rounds[std::string("scan ") + key.kind].layer) /
                                   benchsupport::Median(g_rounds[std::string("scan ") + key.kind].plain);
}

BENCHMARK(BM_Append)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scan)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nmedians of %d interleaved rounds on fresh files, %d rows\n", kRounds, kRows);
    std::printf("%-30s %10s %10s %7s\n", "", "plain ms", "layer ms", "ratio");
    for (const auto& [what, r] : g_rounds) {
        if (r.plain.empty())
            continue;
        std::printf("%-30s %10.1f %10.1f %7.2f\n", what.c_str(), benchsupport::Median(r.plain) * 1000, benchsupport::Median(r.layer) * 1000,
                    benchsupport::Median(r.layer) / benchsupport::Median(r.plain));
    }
    for (const auto& [what, r] : g_rounds) {
        if (!r.plain.empty())
            benchsupport::Result(what.c_str(), kRows, benchsupport::Median(r.plain), benchsupport::Median(r.layer),
                                 benchsupport::Median(r.layer) / benchsupport::Median(r.plain), 1.3);
    }
    return 0;
}
