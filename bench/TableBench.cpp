// The dataset layer against plain SQLite on 100,000 returns of the 1099-MISC
// layout: appending through db::Table in one transaction against a prepared
// INSERT, and a scan in the order of each kind of key through db::Table
// against a plain SELECT in the same order. Every round works on fresh files
// and runs the two sides in turn, the first side alternating from round to
// round, so that neither profits from a cache the other warmed; the figures
// are the medians of the rounds. Prints the ratios after the benchmark table.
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

constexpr int kRows = 100000;
constexpr int kRounds = 5;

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

double PlainInsert(db::Database& database, const db::TableDef& def)
{
    const auto start = Clock::now();
    sqlite3* h = database.Handle();
    QStringList names, marks;
    for (const auto& f : def.fields) {
        names << db::Quote(Name(f));
        marks << "?";
    }
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(db::Quote(def.name), names.join(", "), marks.join(", "))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    benchsupport::Expect(sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr), SQLITE_OK, h, "prepare");
    benchsupport::Expect(sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK, h, "begin");
    for (int i = 0; i < kRows; ++i) {
        int c = 0;
        for (const auto& f : def.fields) {
            db::BindField(st, c + 1, f.type, db::Canonical(f.type, Value(f, i, c)));
            ++c;
        }
        benchsupport::Expect(sqlite3_step(st), SQLITE_DONE, h, "insert");
        sqlite3_reset(st);
    }
    benchsupport::Expect(sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK, h, "commit");
    sqlite3_finalize(st);
    return Since(start);
}

double TableAppend(db::Database& database, const db::TableDef& def)
{
    const auto start = Clock::now();
    db::Table t(database, def.name);
    t.Open();
    std::vector<db::Field*> fields;
    for (const auto& f : def.fields)
        fields.push_back(&t.FieldByName(Name(f)));
    database.StartTransaction();
    for (int i = 0; i < kRows; ++i) {
        t.Append();
        int c = 0;
        for (const auto& f : def.fields) {
            if (f.type != db::FieldType::AutoInc)
                fields[size_t(c)]->SetValue(Value(f, i, c));
            ++c;
        }
        t.Post();
    }
    database.Commit();
    return Since(start);
}

// The plain SELECT of every field in the order the layer keeps for the index:
// its fields (with the index's collation), then the row number.
double PlainSelect(db::Database& database, const db::TableDef& def, const QString& index)
{
    const auto start = Clock::now();
    const auto schema = database.Schema(def.name);
    const db::IndexInfo* info = schema->IndexOf(index);
    QStringList order;
    for (const QString& f : info->fields)
        order << db::Quote(f) + ((info->options & db::ixCaseInsensitive) ? db::CollateNoCase() : QString());
    order << "rowid";
    QStringList names;
    for (const auto& f : def.fields)
        names << db::Quote(Name(f));
    const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                               .arg(names.join(", "), db::Quote(def.name), order.join(", "))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    benchsupport::Expect(sqlite3_prepare_v2(database.Handle(), sql.constData(), -1, &st, nullptr), SQLITE_OK,
                         database.Handle(), "prepare");
    qint64 rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        int c = 0;
        for (const auto& f : def.fields)
            benchmark::DoNotOptimize(db::ReadField(st, c++, f.type));
        ++rows;
    }
    sqlite3_finalize(st);
    if (rows != kRows)
        std::fprintf(stderr, "plain SELECT in %s read %lld rows\n", qPrintable(index), rows);
    return Since(start);
}

double TableScan(db::Database& database, const db::TableDef& def, const QString& index)
{
    const auto start = Clock::now();
    db::Table t(database, def.name, index);
    t.Open();
    db::Field& name = t.FieldByName("Name1");
    qint64 rows = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        benchmark::DoNotOptimize(name.Value());
        ++rows;
    }
    if (rows != kRows)
        std::fprintf(stderr, "scan in %s read %lld rows\n", qPrintable(index), rows);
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
    int round = 0;
    for (auto _ : state) {
        Pair("append", round++,
             [&] {
                 FreshFile f(def);
                 return PlainInsert(f.database, def);
             },
             [&] {
                 FreshFile f(def);
                 return TableAppend(f.database, def);
             });
    }
    Report(state, "append");
}

void BM_Scan(benchmark::State& state)
{
    const db::TableDef def = ScanDefinition();
    int round = 0;
    for (auto _ : state) {
        FreshFile f(def);
        PlainInsert(f.database, def);
        for (const Key& key : kKeys)
            Pair(std::string("scan ") + key.kind, round, [&] { return PlainSelect(f.database, def, key.index); },
                 [&] { return TableScan(f.database, def, key.index); });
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
    return 0;
}
