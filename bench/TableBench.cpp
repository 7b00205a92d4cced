// The dataset layer against plain SQLite on 100,000 returns of the 1099-MISC
// layout: appending through db::Table in one transaction against a prepared
// INSERT, and a scan in index order through db::Table against a plain SELECT.
// Prints the two ratios after the benchmark table.
#include "foundation/Misc_f.h"
#include "platform/db/Sql.h"
#include "platform/db/Table.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace {

constexpr int kRows = 100000;

struct Bench {
    QTemporaryDir dir;
    db::Database database;
    db::TableDef def;
    QString layerTable;
    QString plainTable;
    std::map<std::string, double> seconds;

    Bench()
    {
        const QString file = dir.filePath("bench.db");
        db::Database::CreateDatabase(file);
        database.Open(file);
        def = Misc_f::Definition("LAYER");
        layerTable = def.name;
        database.CreateTable(def);
        db::TableDef plain = Misc_f::Definition("PLAIN");
        plainTable = plain.name;
        database.CreateTable(plain);
    }
};

Bench* g = nullptr;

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

void BM_PlainInsert(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sqlite3* h = g->database.Handle();
        QStringList names, marks;
        for (const auto& f : g->def.fields) {
            names << db::Quote(QString::fromUtf8(f.name.data(), qsizetype(f.name.size())));
            marks << "?";
        }
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(db::Quote(g->plainTable), names.join(", "), marks.join(", "))
                                   .toUtf8();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < kRows; ++i) {
            int c = 0;
            for (const auto& f : g->def.fields) {
                db::BindField(st, c + 1, f.type, db::Canonical(f.type, Value(f, i, c)));
                ++c;
            }
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(st);
        g->seconds["insert"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

void BM_TableAppend(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        db::Table t(g->database, g->layerTable);
        t.Open();
        std::vector<db::Field*> fields;
        for (const auto& f : g->def.fields)
            fields.push_back(&t.FieldByName(QString::fromUtf8(f.name.data(), qsizetype(f.name.size()))));
        g->database.StartTransaction();
        for (int i = 0; i < kRows; ++i) {
            t.Append();
            int c = 0;
            for (const auto& f : g->def.fields) {
                if (f.type != db::FieldType::AutoInc)
                    fields[size_t(c)]->SetValue(Value(f, i, c));
                ++c;
            }
            t.Post();
        }
        g->database.Commit();
        g->seconds["append"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

void BM_PlainSelect(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QStringList names;
        for (const auto& f : g->def.fields)
            names << db::Quote(QString::fromUtf8(f.name.data(), qsizetype(f.name.size())));
        const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY \"Name1\" COLLATE NOCASE, \"Counter\" COLLATE NOCASE")
                                   .arg(names.join(", "), db::Quote(g->plainTable))
                                   .toUtf8();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(g->database.Handle(), sql.constData(), -1, &st, nullptr);
        qint64 rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            int c = 0;
            for (const auto& f : g->def.fields)
                benchmark::DoNotOptimize(db::ReadField(st, c++, f.type));
            ++rows;
        }
        sqlite3_finalize(st);
        g->seconds["select"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["rows"] = double(rows);
    }
}

void BM_TableScan(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        db::Table t(g->database, g->layerTable, "IX_NAME1");
        t.Open();
        db::Field& name = t.FieldByName("Name1");
        qint64 rows = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            benchmark::DoNotOptimize(name.Value());
            ++rows;
        }
        g->seconds["scan"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["rows"] = double(rows);
    }
}

BENCHMARK(BM_PlainInsert)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableAppend)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSelect)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableScan)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    Bench bench;
    g = &bench;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& s = bench.seconds;
    if (s.count("insert") && s.count("append"))
        std::printf("append through db::Table / plain prepared insert: %.2f\n", s["append"] / s["insert"]);
    if (s.count("select") && s.count("scan"))
        std::printf("scan through db::Table / plain SELECT:            %.2f\n", s["scan"] / s["select"]);
    return 0;
}
