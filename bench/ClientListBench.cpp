// Client management made and shown over 10,000 clients, as at start-up and
// its first show, against a plain prepared SQLite count and read of the
// first screenful of the same rows. Rounds interleave the two sides; the
// medians are printed after the benchmark table.
#include "BenchSupport.h"
#include "foundation/QLDMod.h"
#include "framework/clients/LocCli.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/settings/Registry.h"
#include "platform/sys/Services.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kClients = 10000;
constexpr int kRounds = 9;
constexpr int kScreenRows = 50;

// The constructor inserts 10,000 clients that have only an Id, a name, the year and a TIN, all
// under one write scope.
struct Bench : benchsupport::ProgramFolder {
    std::map<std::string, std::vector<double>> seconds;

    Bench() : ProgramFolder("listbench")
    {
        db::Database::WriteScope scope(dm->ABSCYearDataBase);
        for (int i = 0; i < kClients; ++i)
            dm->ABSCYearDataBase.ExecSQL(
                QStringLiteral("INSERT INTO \"Client\" (\"Id\", \"Name1\", \"TaxYear\", \"TINType\", \"TIN\") "
                               "VALUES (?, ?, '2014', 'EIN', ?)"),
                {QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("CLIENT NUMBER %1, INC.").arg(i),
                 QString::number(100000000 + i)});
        // All the inserts land in a single commit before any round is timed.
        scope.Commit();
    }

    // The timing covers making the window, showing it, one pass of events, and destroying it when
    // the inner block ends.
    double RunWindow()
    {
        const auto start = std::chrono::steady_clock::now();
        {
            TqlLocateClient window;
            window.show();
            QCoreApplication::processEvents();
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // What the list needs at the least: the count, and one screenful in Id order.
    double RunBaseline()
    {
        const auto start = std::chrono::steady_clock::now();
        sqlite3* handle = dm->ABSCYearDataBase.Handle();
        sqlite3_stmt* count = nullptr;
        benchsupport::Expect(sqlite3_prepare_v2(handle, "SELECT COUNT(*) FROM \"Client\"", -1, &count, nullptr),
                             SQLITE_OK, handle, "prepare");
        benchsupport::Expect(sqlite3_step(count), SQLITE_ROW, handle, "count");
        sqlite3_finalize(count);
        sqlite3_stmt* rows = nullptr;
        benchsupport::Expect(
            sqlite3_prepare_v2(handle, "SELECT * FROM \"Client\" ORDER BY \"Id\" LIMIT ?", -1, &rows, nullptr),
            SQLITE_OK, handle, "prepare");
        // The LIMIT parameter is bound to kScreenRows, which is 50.
        sqlite3_bind_int(rows, 1, kScreenRows);
        long read = 0;
        while (sqlite3_step(rows) == SQLITE_ROW)
            read += sqlite3_column_count(rows) > 0;
        sqlite3_finalize(rows);
        benchmark::DoNotOptimize(read);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// Points at the fixture in main while the benchmark runs, and is reset to null afterwards.
Bench* g = nullptr;

void BM_Rounds(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state) {
        const auto [baseline, window] =
            benchsupport::InterleavedRound(round++, [] { return g->RunBaseline(); }, [] { return g->RunWindow(); });
        g->seconds["baseline"].push_back(baseline);
        g->seconds["window"].push_back(window);
    }
}

BENCHMARK(BM_Rounds)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the window be made and shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No prompt is expected with clients on file; one would stop the run here.
    ui::ScriptedPrompter prompter;
    Bench bench;
    g = &bench;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& s = bench.seconds;
    if (!s["window"].empty()) {
        std::printf("medians of %zu interleaved rounds, %d clients\n", s["window"].size(), kClients);
        std::printf("count and first screenful %.2f ms, window made and shown %.1f ms\n",
                    benchsupport::Median(s["baseline"]) * 1000, benchsupport::Median(s["window"]) * 1000);
    }
    // The prompter records every prompt shown; one is reported, but the exit code stays 0.
    if (!prompter.shown.empty())
        std::fprintf(stderr, "unexpected prompt: %s\n", qPrintable(prompter.shown.front().text));
    g = nullptr;
    return 0;
}
