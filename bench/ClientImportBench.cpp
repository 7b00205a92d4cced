// A 10,000-client import file (130 columns, two state Ids a client) read,
// checked and imported into the data module's tables, against a plain
// prepared SQLite insert of the very same Client and CSID rows, already in
// memory, into a file of the same tables and indexes. Rounds interleave the
// two sides; the medians are printed after the benchmark table.
#include "BenchSupport.h"
#include "foundation/Client_f.h"
#include "foundation/Csid_f.h"
#include "foundation/QLDMod.h"
#include "framework/clients/ClientFeedback.h"
#include "framework/clients/ClientImport.h"
#include "platform/db/Collation.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/settings/Registry.h"
#include "platform/sys/Services.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// The import file holds one line per client, and RunImport reports any round whose imported count
// falls short of this.
constexpr int kClients = 10000;
// Each benchmark iteration is one interleaved round, so each side gets five samples and its median
// is the third fastest.
constexpr int kRounds = 5;

// A feedback that draws nothing and lets every step go on, since Step always returns true, so the
// import's time holds no interface work; it only counts the log lines.
class QuietFeedback : public TClientFeedback {
public:
    void StartLog(const QString&) override {}
    void AddLogLine(const QString&) override { ++lines; }
    void StartProgress(const QString&, int) override {}
    bool Step(int, const QString&) override { return true; }
    void Counters(int, int) override {}
    void Finish() override {}
    int lines = 0;
};

// One import line of ClientImport::kColumns fields, most of them empty: for i = 42 the Id is
// "C000042", and the name is quoted because it holds a comma. Columns 30 to 33 carry two state and
// Id pairs, and the line ends in CRLF as Latin-1.
QByteArray ClientLine(int i)
{
    QStringList c(ClientImport::kColumns);
    c[0] = QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0'));
    c[1] = QStringLiteral("\"CLIENT NUMBER %1, INC.\"").arg(i);
    c[3] = QStringLiteral("%1 MAIN STREET").arg(100 + i % 9000);
    c[5] = QStringLiteral("SPRINGFIELD");
    c[6] = QStringLiteral("IL");
    // i % 8999 runs from 0 to 8998, so the suffix always has four digits: i = 9000 gives
    // "62701-1001".
    c[7] = QStringLiteral("62701-%1").arg(1000 + i % 8999);
    c[18] = QStringLiteral("CLIE");
    c[19] = QStringLiteral("EIN");
    c[20] = QStringLiteral("%1").arg(100000000 + i);
    c[21] = QStringLiteral("R");
    c[22] = QStringLiteral("N");
    // Every third client, those with i % 3 == 0, has no phone; i = 3 gives "217-555-0003".
    c[24] = i % 3 ? QStringLiteral("217-555-%1").arg(i % 10000, 4, 10, QLatin1Char('0')) : QString();
    c[25] = QStringLiteral("CONTACT %1").arg(i);
    c[27] = QStringLiteral("client%1@example.com").arg(i);
    c[30] = QStringLiteral("IL");
    c[31] = QStringLiteral("IL-%1").arg(i);
    c[32] = QStringLiteral("NY");
    c[33] = QStringLiteral("NY-%1").arg(i);
    return c.join(QLatin1Char(',')).toLatin1() + "\r\n";
}

// Writes the import file, runs the program's import once to learn the rows and their digests,
// empties the tables again, and builds a baseline file with the same tables.
struct Bench : benchsupport::ProgramFolder {
    QString file;
    QString baselineFile;
    int clientColumns = 0, csidColumns = 0;
    std::vector<benchsupport::TypedRow> clients, states;  // as SQLite stores them
    benchsupport::Digest expectedClients, expectedStates;
    std::map<std::string, std::vector<double>> seconds;

    Bench() : ProgramFolder("clientbench")
    {
        file = dir.filePath(QStringLiteral("clients.txt"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        for (int i = 0; i < kClients; ++i)
            out.write(ClientLine(i));
        out.close();

        // The rows the import makes are the rows the baseline inserts.
        RunImport();
        // The baseline's rows are read back from the program's own import, so both sides insert
        // the same typed values.
        sqlite3* handle = dm->ABSCYearDataBase.Handle();
        clients = benchsupport::ReadTyped(handle, QStringLiteral("Client"));
        states = benchsupport::ReadTyped(handle, QStringLiteral("CSID"));
        // The column count comes from the first row and is 0 when the import left the table empty.
        clientColumns = clients.empty() ? 0 : int(clients.front().size());
        csidColumns = states.empty() ? 0 : int(states.front().size());
        expectedClients = Digest(handle, QStringLiteral("Client"));
        expectedStates = Digest(handle, QStringLiteral("CSID"));
        // Emptied so that the first timed import starts from the same empty tables as every later
        // round.
        EmptyImported();

        baselineFile = dir.filePath(QStringLiteral("baseline.db"));
        db::Database::CreateDatabase(baselineFile);
        db::Database baseline(baselineFile);
        baseline.Open();
        // BuildTable gives the baseline file the program's own Client and CSID tables, so it keeps
        // up the same indexes on insert.
        Client_f::BuildTable(baseline);
        Csid_f::BuildTable(baseline);
    }

    // Times reading the file and importing its rows. A short import count is only printed; whether
    // the rows match is judged by Check.
    double RunImport()
    {
        QuietFeedback feedback;
        const auto start = std::chrono::steady_clock::now();
        const auto rows = ClientImport::ReadFile(file);
        const auto totals = ClientImport::ImportRows(*dm, rows, feedback);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (totals.imported != kClients)
            std::fprintf(stderr, "imported %d of %d\n", totals.imported, kClients);
        return s;
    }

    // What the rows hold but what a run stamps afresh: counters,
    // identifiers and times.
    static benchsupport::Digest Digest(sqlite3* handle, const QString& table)
    {
        return benchsupport::TableDigest(handle, table,
                                         {QStringLiteral("Counter"), QStringLiteral("RGuid"), QStringLiteral("CreateDate"),
                                          QStringLiteral("UpdateDate"), QStringLiteral("CreateDay"),
                                          QStringLiteral("UpdateDay")});
    }

    // Both tables must match the digests taken after the first import, or ExpectSameRows ends the
    // run with exit code 2 and names the differing columns.
    void Check(sqlite3* handle, const char* what) const
    {
        benchsupport::ExpectSameRows(Digest(handle, QStringLiteral("Client")), expectedClients, what);
        benchsupport::ExpectSameRows(Digest(handle, QStringLiteral("CSID")), expectedStates, what);
    }

    void EmptyImported()
    {
        dm->ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM \"CSID\""));
        dm->ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM \"Client\""));
        // The data module's Client and Csid are refreshed after the raw deletes so that they no
        // longer hold the removed rows when the next import runs.
        dm->Client.Refresh();
        dm->Csid.Refresh();
    }

    // Each round opens its own connection and clears the tables before the clock starts. Preparing
    // both statements is timed, and all inserts run in one IMMEDIATE transaction.
    double RunBaseline()
    {
        sqlite3* handle = nullptr;
        sqlite3_open(baselineFile.toUtf8().constData(), &handle);
        db::RegisterNoCase(handle);
        benchsupport::Expect(sqlite3_exec(handle, "DELETE FROM \"CSID\"; DELETE FROM \"Client\"", nullptr, nullptr, nullptr),
                             SQLITE_OK, handle, "delete");
        const auto start = std::chrono::steady_clock::now();
        sqlite3_stmt* client = benchsupport::PrepareInsert(handle, QStringLiteral("Client"), clientColumns);
        sqlite3_stmt* csid = benchsupport::PrepareInsert(handle, QStringLiteral("CSID"), csidColumns);
        benchsupport::Expect(sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK, handle, "begin");
        // s walks states alongside clients: after each client, the CSID rows whose first cell
        // equals the client's first cell are inserted. For example, states[0] and states[1] follow
        // client C000000, leaving s at 2. This depends on the CSID rows in rowid order being
        // grouped in client order.
        size_t s = 0;
        for (const benchsupport::TypedRow& row : clients) {
            benchsupport::InsertTyped(client, row);
            for (; s < states.size() && states[s][0].bytes == row[0].bytes; ++s)
                benchsupport::InsertTyped(csid, states[s]);
        }
        benchsupport::Expect(sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK, handle, "commit");
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        sqlite3_finalize(client);
        sqlite3_finalize(csid);
        // Checked after the clock stops, so the digest is not counted in the baseline's time.
        Check(handle, "prepared insert");
        sqlite3_close(handle);
        return seconds;
    }
};

Bench* g = nullptr;

void BM_Rounds(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state) {
        const auto [baseline, import] =
            benchsupport::InterleavedRound(round++, [] { return g->RunBaseline(); },
                                           [] {
                                               const double s = g->RunImport();
                                               // The import's seconds are taken before Check runs,
                                               // so its digest is not counted either.
                                               g->Check(g->dm->ABSCYearDataBase.Handle(), "client import");
                                               return s;
                                           });
        // Emptied outside both timings so that the next round's import starts clean.
        g->EmptyImported();
        g->seconds["baseline"].push_back(baseline);
        g->seconds["import"].push_back(import);
        // Each round keeps its own ratio; the median of these ratios need not equal the ratio of
        // the two medians.
        g->seconds["ratio"].push_back(import / baseline);
    }
}

BENCHMARK(BM_Rounds)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Run makes the fixture, points g at it for the rounds, then calls this report, whose 0
    // becomes the exit code.
    return benchsupport::Run(argc, argv, g, [](Bench& bench) {
        auto& s = bench.seconds;
        if (!s["ratio"].empty()) {
            std::printf("medians of %zu interleaved rounds, %d clients\n", s["ratio"].size(), kClients);
            std::printf("prepared insert %.0f ms, import file %.0f ms, ratio %.2f\n",
                        benchsupport::Median(s["baseline"]) * 1000, benchsupport::Median(s["import"]) * 1000,
                        benchsupport::Median(s["ratio"]));
        }
        return 0;
    });
}
