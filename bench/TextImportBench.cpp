// A text import file of 1099-MISC returns (100,000 unless QL_BENCH_RETURNS
// says otherwise) read, checked and imported
// by the command's own code once its dialogs are answered (both passes: the
// lines checked and counted, then the returns appended in one transaction),
// against a plain prepared SQLite insert of the very same rows, already in
// memory as SQLite stores them and bound by their types, into a file with
// the same table and indexes. Both sides are checked to leave the same rows. A second figure rolls
// up a file whose TINs come twice each. Rounds interleave the two sides; the
// medians are printed after the benchmark table.
#include "BenchSupport.h"
#include "forms/core/CoreTextImport.h"
#include "foundation/Misc_f.h"
#include "foundation/QLDMod.h"
#include "framework/clients/ClientFeedback.h"
#include "framework/importexport/TextImport.h"
#include "platform/db/Collation.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/Table.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

const int kReturns = benchsupport::Returns();
const int kRounds = benchsupport::Rounds();
const QString kClient = QStringLiteral("BENCH");
const QString kTable = QStringLiteral("T00ABENCH");

// Counts the steps as the progress would show them; never cancels.
class CountingFeedback : public TClientFeedback {
public:
    void StartLog(const QString&) override {}
    void AddLogLine(const QString&) override {}
    void StartProgress(const QString&, int) override {}
    bool Step(int done, const QString&) override
    {
        steps = done;
        return true;
    }
    void Counters(int, int importedNow) override { imported = importedNow; }
    void Finish() override {}
    int steps = 0, imported = 0;
};

// A line as a payer's bookkeeping writes it: names, address, TIN, a few
// amounts, the state boxes and an e-mail. With `twice` the TINs repeat
// once, so that a roll-up halves the returns.
QByteArray MiscLine(int i, bool twice)
{
    const int payee = twice ? i / 2 : i;
    QStringList c(39);
    c[0] = QStringLiteral("\"RECIPIENT %1, LLC\"").arg(payee);
    c[2] = QStringLiteral("%1 ELM STREET").arg(100 + payee % 9000);
    c[4] = QStringLiteral("PEORIA");
    c[5] = QStringLiteral("IL");
    c[6] = QStringLiteral("61602-%1").arg(1000 + payee % 8999);
    c[10] = payee % 5 ? QStringLiteral("SSN") : QStringLiteral("EIN");
    c[11] = QString::number(100000000 + payee * 7);
    c[12] = QStringLiteral("RECI");
    c[13] = QStringLiteral("A%1").arg(payee);
    for (int k = 17; k <= 29; ++k)
        c[k] = QStringLiteral("0");
    c[17] = QStringLiteral("%1.%2").arg(1200 + i % 5000).arg(i % 100, 2, 10, QLatin1Char('0'));
    c[20] = QStringLiteral("%1.00").arg(i % 300);
    c[23] = QStringLiteral("%1.50").arg(2500 + i % 977);
    c[30] = QStringLiteral("IL");
    c[31] = c[17];
    c[32] = QStringLiteral("%1.25").arg(i % 90);
    c[34] = QStringLiteral("0");
    c[35] = QStringLiteral("0");
    c[37] = QStringLiteral("payee%1@example.com").arg(payee);
    c[38] = kClient;
    return c.join(QLatin1Char(',')).toLatin1() + "\r\n";
}

struct Bench : benchsupport::ProgramFolder {
    QString appendFile, rollupFile, baselineFile;
    int columns = 0;
    std::vector<benchsupport::TypedRow> rows;
    benchsupport::Digest expected;
    db::Table returns;
    std::map<std::string, std::vector<double>> seconds;

    Bench() : ProgramFolder("textimportbench"), returns(dm->ABSCYearDataBase)
    {
        Main::ClientOnLine = kClient;
        dm->EnsureFormTable(QStringLiteral("T00A"), kClient);
        returns.SetTableName(kTable);
        returns.Open();
        appendFile = Write(QStringLiteral("misc.txt"), false);
        rollupFile = Write(QStringLiteral("rollup.txt"), true);

        // The rows the import makes are the rows the baseline inserts.
        RunImport(appendFile, false);
        rows = benchsupport::ReadTyped(dm->ABSCYearDataBase.Handle(), kTable);
        columns = rows.empty() ? 0 : int(rows.front().size());
        expected = Digest(dm->ABSCYearDataBase.Handle());
        Empty();

        baselineFile = dir.filePath(QStringLiteral("baseline.db"));
        db::Database::CreateDatabase(baselineFile);
        db::Database baseline(baselineFile);
        baseline.Open();
        Misc_f::BuildTable(baseline, kClient);
    }

    QString Write(const QString& name, bool twice)
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        for (int i = 0; i < kReturns; ++i)
            out.write(MiscLine(i, twice));
        return path;
    }

    // The command once its dialogs are answered: the file read, checked and
    // counted, then every line imported.
    double RunImport(const QString& path, bool rollup)
    {
        CountingFeedback feedback;
        TextImport::Options options;
        options.clientId = kClient;
        options.rollup = rollup;
        options.user = QStringLiteral("BENCH");
        options.isCFSPState = [this](const QString& state) { return dm->IsCFSPState(state); };
        const auto start = std::chrono::steady_clock::now();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        TextImport::LineReader reader(file, *CoreTextImport::Misc());
        const TextImport::FileCounts counts = TextImport::CheckLines(reader, kClient);
        const TextImport::Totals totals = TextImport::ImportLines(returns, reader, options, feedback);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const int expected = rollup ? kReturns / 2 : kReturns;
        if (counts.lines != kReturns || totals.added != expected || feedback.steps != kReturns)
            std::fprintf(stderr, "imported %d of %d\n", totals.added, expected);
        return s;
    }

    // What the rows hold but what a run stamps afresh: its counter,
    // identifiers and times.
    static benchsupport::Digest Digest(sqlite3* handle)
    {
        return benchsupport::TableDigest(handle, kTable,
                                         {QStringLiteral("Counter"), QStringLiteral("RGuid"), QStringLiteral("BulkTinId"),
                                          QStringLiteral("CreateDate"), QStringLiteral("UpdateDate"),
                                          QStringLiteral("CreateDay"), QStringLiteral("UpdateDay")});
    }

    void CheckImport() const
    {
        benchsupport::ExpectSameRows(Digest(dm->ABSCYearDataBase.Handle()), expected, "text import");
    }

    void Empty()
    {
        dm->ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM \"T00ABENCH\""));
        returns.Refresh();
    }

    double RunBaseline()
    {
        sqlite3* handle = nullptr;
        sqlite3_open(baselineFile.toUtf8().constData(), &handle);
        db::RegisterNoCase(handle);
        benchsupport::Expect(sqlite3_exec(handle, "DELETE FROM \"T00ABENCH\"", nullptr, nullptr, nullptr), SQLITE_OK,
                             handle, "delete");
        const auto start = std::chrono::steady_clock::now();
        sqlite3_stmt* st = benchsupport::PrepareInsert(handle, kTable, columns);
        benchsupport::Expect(sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK, handle,
                             "begin");
        for (const benchsupport::TypedRow& row : rows)
            benchsupport::InsertTyped(st, row);
        benchsupport::Expect(sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK, handle, "commit");
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        sqlite3_finalize(st);
        benchsupport::ExpectSameRows(Digest(handle), expected, "prepared insert");
        sqlite3_close(handle);
        return s;
    }
};

Bench* g = nullptr;

void BM_Rounds(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state) {
        const auto [baseline, import] = benchsupport::InterleavedRound(
            round++, [] { return g->RunBaseline(); },
            [] {
                const double s = g->RunImport(g->appendFile, false);
                g->CheckImport();
                return s;
            });
        g->Empty();
        const double rollup = g->RunImport(g->rollupFile, true);
        g->Empty();
        g->seconds["baseline"].push_back(baseline);
        g->seconds["import"].push_back(import);
        g->seconds["ratio"].push_back(import / baseline);
        g->seconds["rollup"].push_back(rollup);
    }
}

BENCHMARK(BM_Rounds)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(argc, argv, g, [](Bench& bench) {
        auto& s = bench.seconds;
        if (!s["ratio"].empty()) {
            std::printf("medians of %zu interleaved rounds, %d lines of 1099-MISC\n", s["ratio"].size(), kReturns);
            std::printf("prepared insert %.0f ms, text import %.0f ms, ratio %.2f\n",
                        benchsupport::Median(s["baseline"]) * 1000, benchsupport::Median(s["import"]) * 1000,
                        benchsupport::Median(s["ratio"]));
            benchsupport::Result("text import", kReturns, benchsupport::Median(s["baseline"]),
                                 benchsupport::Median(s["import"]), benchsupport::Median(s["ratio"]), 1.5);
            std::printf("roll-up of %d lines into %d returns %.0f ms\n", kReturns, kReturns / 2,
                        benchsupport::Median(s["rollup"]) * 1000);
            // The rows' digest, to set beside another build's.
            std::printf("rows digest %s\n", bench.expected.hash.constData());
        }
        return 0;
    });
}
