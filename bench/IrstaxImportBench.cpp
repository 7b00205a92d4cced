// An IRSTAX file of one payer with 1099-MISC payees (100,000 unless
// QL_BENCH_RETURNS says otherwise), imported by the
// command's own code after its file dialog (both passes, the options dialog
// answered at once, new returns with their defaults, audit columns, own
// identifiers, one transaction), against a plain prepared SQLite INSERT of the
// same rows the import makes, held in memory as SQLite stores them and bound
// by their types, in one transaction. Both start from an empty table and are
// checked to leave the same rows; rounds interleave the two sides and the
// medians are printed after the benchmark table.
#include "BenchSupport.h"
#include "forms/core/CoreEfile.h"
#include "forms/core/CoreIrstaxImport.h"
#include "forms/core/fmMISC.h"
#include "foundation/QLDMod.h"
#include "framework/importexport/IrstaxImport.h"
#include "platform/db/Collation.h"
#include "platform/db/Sql.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const int kPayees = benchsupport::Returns();
const int kRounds = benchsupport::Rounds();
const QString kClient = QStringLiteral("BENCH");
const QString kTable = QStringLiteral("T00ABENCH");
const char* const kPayerTIN = "361234567";

void Put(char* record, int first, const QByteArray& text) { std::memcpy(record + first - 1, text.constData(), size_t(text.size())); }

QByteArray Amount(long long cents)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%012lld", cents);
    return QByteArray(digits, 12);
}

struct Bench : benchsupport::ProgramFolder {
    QString file;
    std::vector<benchsupport::TypedRow> rows;  // the rows the import makes, as stored
    benchsupport::Digest expected;
    ui::ScriptedModalRunner runner;
    ui::ScriptedPrompter prompter;
    std::unique_ptr<TEntryWindow> window;
    benchsupport::SideBySide sides;
    qint64 imported = 0;

    Bench() : ProgramFolder("irstaximportbench")
    {
        db::Table& client = dm->Client;
        client.Append();
        client.FieldByName(QStringLiteral("Id")).SetAsString(kClient);
        client.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("BENCH PAYER"));
        client.FieldByName(QStringLiteral("TIN")).SetAsString(QLatin1String(kPayerTIN));
        client.FieldByName(QStringLiteral("TaxYear")).SetAsString(QStringLiteral("2014"));
        client.Post();
        Main::ClientOnLine = kClient;
        dm->EnsureFormTable(QStringLiteral("T00A"), kClient);

        // The file as the writer lays it out: a payer, its payees, the end records.
        QByteArray bytes;
        bytes.reserve(qsizetype(kPayees + 4) * IrstaxImport::kRecordLength);
        char record[IrstaxImport::kRecordLength];
        const auto begin = [&] {
            std::memset(record, ' ', sizeof record);
            record[748] = '\r';
            record[749] = '\n';
        };
        begin();
        Put(record, 1, "T2014");
        bytes.append(record, sizeof record);
        begin();
        Put(record, 1, "A2014");
        Put(record, 12, kPayerTIN);
        Put(record, 26, "A");
        Put(record, 53, "BENCH PAYER");
        bytes.append(record, sizeof record);
        for (int i = 0; i < kPayees; ++i) {
            begin();
            Put(record, 1, "B2014");
            Put(record, 7, "RECI");
            Put(record, 11, "2");
            Put(record, 12, QByteArray::number(100000000 + i));
            Put(record, 21, "ACCT-" + QByteArray::number(i));
            Put(record, 55, Amount(i % 5000 * 100 + 25));
            Put(record, 79, Amount(i % 13 * 100));
            Put(record, 127, Amount(i % 700 * 350));
            Put(record, 248, "RECIPIENT NUMBER " + QByteArray::number(i));
            Put(record, 368, QByteArray::number(100 + i % 9000) + " MAIN STREET");
            Put(record, 448, "SPRINGFIELD");
            Put(record, 488, "IL");
            Put(record, 490, "62701" + QByteArray::number(1000 + i % 8999));
            Put(record, 723, Amount(i % 90 * 100));
            Put(record, 747, i % 3 ? "17" : "  ");
            bytes.append(record, sizeof record);
        }
        begin();
        Put(record, 1, "F");
        bytes.append(record, sizeof record);
        file = dir.filePath(QStringLiteral("IRSTAX"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        out.close();

        window = std::make_unique<TqlMISC>();
        // The rows the import makes are the rows the baseline inserts.
        RunImport();
        rows = benchsupport::ReadTyped(dm->ABSCYearDataBase.Handle(), kTable);
        expected = Digest(dm->ABSCYearDataBase.Handle());
        Empty();
    }

    void Empty() { dm->ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM ") + db::Quote(kTable)); }

    // The command's way, from the chosen file on.
    double RunImport()
    {
        Empty();
        runner.Then(QStringLiteral("fmIRSTAX"), [](QDialog*) { return int(QDialog::Accepted); });
        const auto start = std::chrono::steady_clock::now();
        window->ImportIRSTAXFile(file);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        imported = window->txForm().RecordCount();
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

    // The plain way: the same rows, already in memory as SQLite stores them,
    // one prepared INSERT, each value bound by its type, one transaction.
    double RunBaseline()
    {
        Empty();
        const auto start = std::chrono::steady_clock::now();
        sqlite3* handle = nullptr;
        sqlite3_open_v2(Main::DatabaseFile.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        // The table's name indexes use our collation: the insert must maintain them too.
        db::RegisterNoCase(handle);
        benchsupport::Expect(sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK, handle, "begin");
        sqlite3_stmt* st = benchsupport::PrepareInsert(handle, kTable, int(rows.front().size()));
        for (const benchsupport::TypedRow& row : rows)
            benchsupport::InsertTyped(st, row);
        sqlite3_finalize(st);
        benchsupport::Expect(sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK, handle, "commit");
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchsupport::ExpectSameRows(Digest(handle), expected, "prepared insert");
        sqlite3_close(handle);
        return s;
    }

    void CheckImport() const
    {
        benchsupport::ExpectSameRows(Digest(dm->ABSCYearDataBase.Handle()), expected, "IRSTAX import");
    }
};

Bench* g = nullptr;

void BM_Rounds(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state)
        g->sides.Round(round++, [] { return g->RunBaseline(); },
                       [] {
                           const double s = g->RunImport();
                           g->CheckImport();
                           return s;
                       });
}

BENCHMARK(BM_Rounds)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(argc, argv, g, [](Bench& bench) {
        if (bench.imported != kPayees)
            std::fprintf(stderr, "the import made %lld returns, not %d\n", bench.imported, kPayees);
        bench.sides.Print(kPayees, "payee records", "IRSTAX import", "prepared insert");
        bench.sides.Result("IRSTAX import", kPayees, 1.5);
        // The rows' digest, to set beside another build's.
        std::printf("rows digest %s\n", bench.expected.hash.constData());
        bench.window.reset();
        return bench.imported == kPayees ? 0 : 1;
    });
}
