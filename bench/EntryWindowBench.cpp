// A client with 1099-MISC returns (100,000 unless QL_BENCH_RETURNS says
// otherwise), as the entry window meets it:
// (a) opening the returns table and moving to the last return, with the rows
//     SQLite hands back counted, which must be a window of rows, never the table;
// (b) totals against a plain SQL SUM of the same boxes over the same rows,
//     checked to give the same count, TIN hash and box totals;
// (c) Verify of every return through the window's command, with its progress
//     window, and a run that the operator cancels at once.
// Rounds interleave the sides; the medians are printed after the benchmark table.
#include "BenchSupport.h"
#include "foundation/QLDMod.h"
#include "foundation/qlProg.h"
#include "framework/entry/EntryWindow.h"
#include "framework/entry/ReturnsTotals.h"
#include "framework/dialogs/uErrorLog.h"
#include "platform/db/Collation.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <chrono>
#include <cstdio>
#include <map>

namespace {

const int kReturns = benchsupport::Returns();
const int kRounds = benchsupport::Rounds();
// Rows the window may read to open and reach the last return: its window of
// rows at each end and a few single-row reads, nowhere near the table.
constexpr qint64 kRowsAllowed = 500;

const QString kClient = QStringLiteral("BENCH01");
const QString kTable = QStringLiteral("T00ABENCH01");

// The money boxes of the 1099-MISC, and the ones reported on the 1096.
const char* const kBoxes[] = {"Rents",         "Royalties",      "Other",        "Federal",     "Fishing",
                              "Medical",       "Nonemployee",    "Substitute",   "CropInsurance",
                              "ExcessGoldenParachute", "AttorneyFees", "Box15a",   "Box15b",
                              "State1IncomeTax", "State2IncomeTax", "State1Income", "State2Income"};
const char* const kReported[] = {"Rents",   "Royalties",  "Other",         "Fishing",
                                 "Medical", "Nonemployee", "Substitute",   "CropInsurance",
                                 "ExcessGoldenParachute", "AttorneyFees"};

entry::FormDesc MiscBoxes()
{
    entry::FormDesc d;
    d.row = 0;
    d.className = QStringLiteral("TqlMISC");
    d.formName = QStringLiteral("1099-MISC");
    for (const char* column : kBoxes) {
        entry::Box box;
        box.panel = QStringLiteral("pn") + QLatin1String(column);
        box.entries.push_back({QStringLiteral("ed") + QLatin1String(column), QLatin1String(column), entry::Kind::Money});
        d.boxes.push_back(box);
    }
    for (const char* column : kReported)
        d.amountColumns << QLatin1String(column);
    d.federalColumn = QStringLiteral("Federal");
    return d;
}

// The rows and the virtual-machine steps of every statement on a connection.
struct StatementCounter {
    qint64 rows = 0;
    qint64 steps = 0;

    static int Trace(unsigned type, void* context, void* statement, void*)
    {
        auto* self = static_cast<StatementCounter*>(context);
        if (type == SQLITE_TRACE_ROW)
            ++self->rows;
        else if (type == SQLITE_TRACE_PROFILE)
            self->steps += sqlite3_stmt_status(static_cast<sqlite3_stmt*>(statement), SQLITE_STMTSTATUS_VM_STEP, 1);
        return 0;
    }
};

// Answers every box with Yes and runs every dialog as if OK were pressed.
class Answers : public ui::Prompter {
public:
    int Show(const ui::Prompt&) override { return ui::Yes; }
    std::optional<QString> Input(const ui::Prompt&) override { return std::nullopt; }
    void Beep(ui::BeepKind) override {}
};
class PressOK : public ui::ModalRunner {
public:
    int Run(QDialog*) override { return QDialog::Accepted; }
};

double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Bench : benchsupport::ProgramFolder {
    entry::FormDesc desc = MiscBoxes();
    std::map<std::string, std::vector<double>> seconds;
    StatementCounter opened;
    ReturnsTotals::Result totals;
    qint64 baselineCount = 0, baselineTinHash = 0;
    std::vector<double> baselineSums;
    int verifyLines = 0;
    int cancelledAfter = 0;

    Bench() : ProgramFolder("entrybench")
    {
        db::Table& client = dm->Client;
        client.Append();
        client.FieldByName(QStringLiteral("Id")).SetAsString(kClient);
        client.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("BENCH PAYER"));
        client.FieldByName(QStringLiteral("Street1")).SetAsString(QStringLiteral("1 MAIN ST"));
        client.FieldByName(QStringLiteral("City")).SetAsString(QStringLiteral("SPRINGFIELD"));
        client.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("IL"));
        client.FieldByName(QStringLiteral("Zip")).SetAsString(QStringLiteral("62701"));
        client.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("361234567"));
        client.Post();
        Main::ClientOnLine = kClient;
        dm->EnsureFormTable(QStringLiteral("T00A"), kClient);

        db::Table returns(dm->ABSCYearDataBase, kTable);
        returns.Open();
        dm->StartTransaction();
        {
            db::Table::BulkAppender rows(returns);
            auto set = [&returns](const char* field, const QVariant& value) {
                returns.FieldByName(QLatin1String(field)).SetValue(value);
            };
            for (int i = 0; i < kReturns; ++i) {
                rows.Append();
                set("Id", kClient);
                set("Void", i % 50 == 0);
                set("Summary", i % 3 != 0);
                set("TINType", QStringLiteral("SSN"));
                // One return in a hundred without a TIN: Verify has lines to write.
                set("TIN", i % 100 == 7 ? QString() : QStringLiteral("%1").arg(100000000 + i * 7));
                set("Name1", QStringLiteral("RECIPIENT %1").arg(kReturns - i, 6, 10, QLatin1Char('0')));
                set("Street", QStringLiteral("%1 ELM ST").arg(i % 9000));
                set("City", QStringLiteral("PEORIA"));
                set("State", QStringLiteral("IL"));
                set("Zip", QStringLiteral("6%1").arg(i % 10000, 4, 10, QLatin1Char('0')));
                set("Account", QStringLiteral("A%1").arg(i));
                set("Rents", QVariant::fromValue(Currency::FromCents(100000 + i)));
                set("Royalties", QVariant::fromValue(Currency::FromCents(i % 997)));
                set("Federal", QVariant::fromValue(Currency::FromCents(i % 5000)));
                set("Nonemployee", QVariant::fromValue(Currency::FromCents(250000 + i % 100)));
                set("State1Income", QVariant::fromValue(Currency::FromCents(i % 12345)));
                rows.Post();
            }
            rows.Finish();
        }
        dm->CommitTransaction();
    }

    // (a) The window's table: opened in name order, its count shown, the last return reached.
    double OpenAndLast(StatementCounter* counter)
    {
        sqlite3* handle = dm->ABSCYearDataBase.Handle();
        if (counter)
            sqlite3_trace_v2(handle, SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE, StatementCounter::Trace, counter);
        const double s = Seconds([this] {
            db::Table table(dm->ABSCYearDataBase, kTable, QStringLiteral("IX_NAME1"));
            table.Open();
            table.RecordCount();
            table.Last();
            if (table.RecNo() != kReturns)
                std::fprintf(stderr, "last return at %lld\n", static_cast<long long>(table.RecNo()));
        });
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        return s;
    }

    // (b) Ours: the totals of the window's command.
    double Totals()
    {
        db::Table table(dm->ABSCYearDataBase, kTable);
        table.Open();
        return Seconds([&] { totals = ReturnsTotals::Compute(table, ReturnsTotals::ColumnsOf(desc), false); });
    }

    // (b) Baseline: one SUM statement of the same boxes and TINs on a plain connection.
    double SumBaseline()
    {
        QStringList sums{QStringLiteral("COUNT(*)"), QStringLiteral("SUM(CAST(\"TIN\" AS INTEGER))")};
        for (const char* column : kBoxes)
            sums << QStringLiteral("SUM(\"%1\")").arg(QLatin1String(column));
        const QByteArray sql =
            QStringLiteral("SELECT %1 FROM \"%2\" WHERE \"Void\" = 0").arg(sums.join(QLatin1Char(',')), kTable).toUtf8();
        sqlite3* handle = nullptr;
        sqlite3_open(Main::DatabaseFile.toUtf8().constData(), &handle);
        db::RegisterNoCase(handle);
        const double s = Seconds([&] {
            sqlite3_stmt* st = nullptr;
            benchsupport::Expect(sqlite3_prepare_v2(handle, sql.constData(), -1, &st, nullptr), SQLITE_OK, handle,
                                 "prepare");
            benchsupport::Expect(sqlite3_step(st), SQLITE_ROW, handle, "sum");
            baselineCount = sqlite3_column_int64(st, 0);
            baselineTinHash = sqlite3_column_int64(st, 1);
            baselineSums.clear();
            for (int i = 0; i < int(std::size(kBoxes)); ++i)
                baselineSums.push_back(sqlite3_column_double(st, i + 2));
            sqlite3_finalize(st);
        });
        sqlite3_close(handle);
        return s;
    }

    // The totals and the SUM agree: the count, the hash of the TINs and
    // every box.
    void CheckTotals() const
    {
        if (totals.returnCount != baselineCount || totals.tinHash != baselineTinHash ||
            totals.totals.size() != baselineSums.size())
            benchsupport::Differ("totals", QStringLiteral("%1 returns and hash %2 against %3 and %4")
                                               .arg(totals.returnCount)
                                               .arg(totals.tinHash)
                                               .arg(baselineCount)
                                               .arg(baselineTinHash));
        for (size_t i = 0; i < baselineSums.size(); ++i)
            if (totals.totals[i] != Currency::FromDouble(baselineSums[i]))
                benchsupport::Differ("totals", QStringLiteral("%1: %2 against %3")
                                                   .arg(QLatin1String(kBoxes[i]), totals.totals[i].ToText2())
                                                   .arg(baselineSums[i], 0, 'f', 4));
    }

    // (c) The window's Verify command over every return, with its progress window.
    double Verify(bool cancelAtOnce)
    {
        db::Table table(dm->ABSCYearDataBase, kTable, QStringLiteral("IX_NAME1"));
        table.Open();
        ui::DataSource source(&table);
        TEntryWindow window(desc);
        window.setWindowTitle(QStringLiteral("1099-MISC"));
        window.SetClientId(kClient);
        window.SetFormDataSource(&source);
        // Cancel is pressed as soon as the button is there and the window lets events through.
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [&press] {
            if (QPushButton* cancel = qlProgress ? qlProgress->findChild<QPushButton*>(QStringLiteral("bCancel")) : nullptr) {
                press.stop();
                cancel->click();
            }
        });
        if (cancelAtOnce)
            press.start(0);
        const double s = Seconds([&] { window.muMainToolsVerifyClick(); });
        const int lines = window.WarningLog ? window.WarningLog->LogLineCount() : 0;
        if (cancelAtOnce)
            cancelledAfter = lines;
        else
            verifyLines = lines;
        return s;
    }
};

Bench* g = nullptr;

void BM_Rounds(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state) {
        auto& s = g->seconds;
        s["open"].push_back(g->OpenAndLast(nullptr));
        const auto [sum, totals] =
            benchsupport::InterleavedRound(round++, [] { return g->SumBaseline(); }, [] { return g->Totals(); });
        s["sum"].push_back(sum);
        s["totals"].push_back(totals);
        s["ratio"].push_back(totals / sum);
        g->CheckTotals();
        s["verify"].push_back(g->Verify(false));
        s["cancel"].push_back(g->Verify(true));
    }
}

BENCHMARK(BM_Rounds)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Answers answers;
    PressOK pressOK;
    ui::InstallPrompter(&answers);
    ui::InstallModalRunner(&pressOK);
    Bench bench;
    g = &bench;

    bench.OpenAndLast(&bench.opened);
    if (bench.opened.rows > kRowsAllowed) {
        std::fprintf(stderr, "opening and moving to the last return read %lld rows of %d\n",
                     static_cast<long long>(bench.opened.rows), kReturns);
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& s = bench.seconds;
    if (!s["ratio"].empty()) {
        std::printf("medians of %zu interleaved rounds, %d returns\n", s["ratio"].size(), kReturns);
        std::printf("open and last: %.1f ms, %lld rows and %lld SQLite steps read\n", benchsupport::Median(s["open"]) * 1000,
                    static_cast<long long>(bench.opened.rows), static_cast<long long>(bench.opened.steps));
        std::printf("plain SQL SUM %.0f ms, totals %.0f ms, ratio %.2f (%d returns counted, SUM counted %lld)\n",
                    benchsupport::Median(s["sum"]) * 1000, benchsupport::Median(s["totals"]) * 1000,
                    benchsupport::Median(s["ratio"]), bench.totals.returnCount,
                    static_cast<long long>(bench.baselineCount));
        benchsupport::Result("totals", kReturns, benchsupport::Median(s["sum"]), benchsupport::Median(s["totals"]),
                             benchsupport::Median(s["ratio"]), 1.3);
        std::printf("verify %.0f ms (%d log lines), cancelled at once %.0f ms (%d log lines)\n",
                    benchsupport::Median(s["verify"]) * 1000, bench.verifyLines, benchsupport::Median(s["cancel"]) * 1000,
                    bench.cancelledAfter);
    }
    ui::InstallPrompter(nullptr);
    ui::InstallModalRunner(nullptr);
    g = nullptr;
    return 0;
}
