#pragma once
// The benchmarks run their rounds interleaved and give each figure as the
// median of the rounds, so one slow round on a busy machine does not move it.
#include "foundation/QLDMod.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/settings/Registry.h"
#include "platform/sys/Services.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace benchsupport {

// A program folder of its own (in memory when /dev/shm is there), with its
// settings, folders, a new default database and the data module on it.
struct ProgramFolder {
    QTemporaryDir dir;
    sys::FixedServices services;
    std::unique_ptr<TQLDM> dm;

    explicit ProgramFolder(const char* name)
        : dir(QDir(QStringLiteral("/dev/shm")).exists()
                  ? QStringLiteral("/dev/shm/ql-%1-XXXXXX").arg(QLatin1String(name))
                  : QDir::tempPath() + QStringLiteral("/ql-%1-XXXXXX").arg(QLatin1String(name)))
    {
        sys::Install(&services);
        settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
        Main::SetFolders(dir.path());
        for (const QString& folder : Main::DataFolders())
            QDir().mkpath(folder);
        Main::DatabaseFile = Main::DefaultDatabaseFile();
        db::Database::CreateDatabase(Main::DatabaseFile);
        dm = std::make_unique<TQLDM>();
    }

    ~ProgramFolder()
    {
        dm.reset();
        settings::UseUserRegistryFile(QString());
        sys::Install(nullptr);
    }
};

// Times both sides of one round, the baseline first in even rounds and
// second in odd ones, so neither always runs on a warmer cache: the
// seconds of the baseline, then of ours.
inline std::pair<double, double> InterleavedRound(int round, const std::function<double()>& baseline,
                                                  const std::function<double()>& ours)
{
    double b = 0, o = 0;
    if (round % 2 == 0) {
        b = baseline();
        o = ours();
    } else {
        o = ours();
        b = baseline();
    }
    return {b, o};
}

// The SQLite result a baseline expects, or the run stops: a baseline whose
// statement failed measures nothing, and its figure would flatter nothing but
// itself.
inline void Expect(int rc, int expected, sqlite3* handle, const char* what)
{
    if (rc == expected)
        return;
    std::fprintf(stderr, "baseline %s failed: %s\n", what, sqlite3_errmsg(handle));
    std::exit(1);
}

// Every column of every row of a table, in column order, as the baseline
// inserts them again.
inline std::vector<QVariantList> ReadAll(db::Database& database, const QString& table, int& columns)
{
    db::Statement st = database.Prepare(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
    columns = sqlite3_column_count(st.get());
    std::vector<QVariantList> rows;
    while (st.Step()) {
        QVariantList row;
        for (int i = 0; i < columns; ++i)
            row << db::ReadVariant(st.get(), i);
        rows.push_back(row);
    }
    return rows;
}

// The plain insert of a whole row of the table.
inline sqlite3_stmt* PrepareInsert(sqlite3* handle, const QString& table, int columns)
{
    QString sql = QStringLiteral("INSERT INTO \"%1\" VALUES (?").arg(table);
    for (int i = 1; i < columns; ++i)
        sql += QStringLiteral(",?");
    sql += QLatin1Char(')');
    sqlite3_stmt* st = nullptr;
    Expect(sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK, handle, "prepare");
    return st;
}

// Binds a row read by ReadAll and inserts it.
inline void InsertRow(sqlite3_stmt* st, const QVariantList& row)
{
    for (int i = 0; i < row.size(); ++i) {
        const QVariant& v = row[i];
        if (v.isNull())
            sqlite3_bind_null(st, i + 1);
        else if (v.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(st, i + 1, v.toDouble());
        else {
            const QByteArray text = v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
    Expect(sqlite3_step(st), SQLITE_DONE, sqlite3_db_handle(st), "insert");
    sqlite3_reset(st);
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A file writer of ours against a plain baseline, round after round: the
// seconds of each side and their ratio, printed as medians at the end.
struct SideBySide {
    std::vector<double> baseline, ours, ratio;

    void Round(int round, const std::function<double()>& baselineSide, const std::function<double()>& oursSide)
    {
        const auto [b, o] = InterleavedRound(round, baselineSide, oursSide);
        baseline.push_back(b);
        ours.push_back(o);
        ratio.push_back(o / b);
    }

    // "medians of 5 interleaved rounds, 100000 returns" and the figures.
    void Print(int count, const char* items, const char* oursName,
               const char* baselineName = "select and format") const
    {
        if (ratio.empty())
            return;
        std::printf("medians of %zu interleaved rounds, %d %s\n", ratio.size(), count, items);
        std::printf("%s %.0f ms, %s %.0f ms, ratio %.2f\n", baselineName, Median(baseline) * 1000, oursName,
                    Median(ours) * 1000, Median(ratio));
    }
};

// The main of a benchmark with a fixture: the offscreen application, the
// fixture made once and reachable through `global` while the rounds run,
// then the fixture's report, whose result is the program's.
template <class Bench, class Report>
int Run(int argc, char** argv, Bench*& global, Report report)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench bench;
    global = &bench;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const int result = report(bench);
    global = nullptr;
    return result;
}

}  // namespace benchsupport
