// An IRSTAX file of 100,000 1099-MISC returns of one client, written by the
// Electronic Reporting command's own walk (the returns table read forward in
// its index order, each return the options keep handed to the writer, one
// payee record each), against a plain SQLite SELECT of the same rows
// formatted into 750-byte records with memcpy and snprintf and written with
// stdio. Rounds interleave
// the two sides; the medians are printed after the benchmark table.
#include "BenchSupport.h"
#include "efile/MagMedia.h"
#include "efile/SelDrive.h"
#include "forms/core/CoreEfile.h"
#include "framework/entry/EfilePayees.h"
#include "foundation/QLDMod.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kReturns = 100000;
constexpr int kRounds = 5;
const QString kClient = QStringLiteral("BENCH");
const QString kTable = QStringLiteral("T00ABENCH");

// The box columns of 1099-MISC in the order of their amount indexes 1 to 14,
// as the plain side reads them.
const char* const kBoxes[] = {"Rents",        "Royalties",    "Other",   "Federal",  "Fishing",
                              "Medical",      "Nonemployee",  "Substitute", nullptr, "CropInsurance",
                              "ExcessGoldenParachute", "AttorneyFees", "Box15a", "Box15b"};

struct Bench : benchsupport::ProgramFolder {
    QString folder;
    TfmSelectDrive options;
    benchsupport::SideBySide sides;

    Bench() : ProgramFolder("irstaxbench")
    {
        options.rgPayerFileIndicator->SetItemIndex(0);  // original returns
        folder = dir.filePath(QStringLiteral("efile"));
        QDir().mkpath(folder);
        Main::ClientOnLine = kClient;
        Main::EfileFormTitle = QStringLiteral("1099-MISC");
        dm->EnsureFormTable(QStringLiteral("T00A"), kClient);
        db::Database& database = dm->ABSCYearDataBase;
        database.StartTransaction();
        // Counter as the table's own appends number it: the cursor walks its index.
        db::Statement insert = database.Prepare(QStringLiteral(
            "INSERT INTO \"T00ABENCH\" (\"Counter\", \"Id\", \"Mag\", \"TINType\", \"TIN\", \"Name1\", "
            "\"NameControl\", \"Street\", \"City\", \"State\", \"Zip\", \"ZipExt\", \"Account\", \"Rents\", "
            "\"Nonemployee\", \"Other\", "
            "\"State1IncomeTax\") VALUES (?, ?, 1, 'SSN', ?, ?, ?, ?, 'SPRINGFIELD', 'IL', '62701', ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kReturns; ++i) {
            insert.BindAll({i + 1, kClient, QStringLiteral("%1").arg(100000000 + i),
                            QStringLiteral("RECIPIENT NUMBER %1").arg(i), QStringLiteral("RECI"),
                            QStringLiteral("%1 MAIN STREET").arg(100 + i % 9000),
                            QStringLiteral("%1").arg(1000 + i % 8999), QStringLiteral("ACCT-%1").arg(i),
                            double(i % 5000) + 0.25, double(i % 700) * 3.5, double(i % 13), double(i % 90)});
            insert.Step();
            insert.Reset();
        }
        database.Commit();
    }

    // The command's way: its own walk of the returns into the writer, with
    // the options dialog as the operator leaves it (original returns, no
    // state left out).
    double RunWriter()
    {
        QFile::remove(folder + QStringLiteral("/IRSTAX"));
        const auto start = std::chrono::steady_clock::now();
        db::Table returns(dm->ABSCYearDataBase, kTable);
        returns.Open();
        TMag1099MISC w;
        w.SetFileName(folder);
        w.Open();
        w.PaymentYear = w.PayerYear = QStringLiteral("2014");
        w.TransmitterTIN = w.PayerTIN = QStringLiteral("361234567");
        w.TCC = QStringLiteral("12ABC");
        w.TransmitterName = w.CompanyName = w.PayerName = QStringLiteral("BENCH CLIENT INC");
        w.BeginPayer();
        returns.DisableControls();
        entry::WriteEfilePayees(w, returns, CoreEfile::Misc(), {QStringLiteral("2014"), QStringLiteral("EIN")},
                                options, [](int) { QCoreApplication::processEvents(); });
        returns.EnableControls();
        w.WriteCRecord();
        w.WriteKRecords();
        w.FinishFile();
        w.CloseFile();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // The plain way: one SELECT, fixed offsets, stdio.
    double RunBaseline()
    {
        const QByteArray path = (folder + QStringLiteral("/BASELINE")).toLocal8Bit();
        const auto start = std::chrono::steady_clock::now();
        sqlite3* handle = nullptr;
        sqlite3_open_v2(Main::DatabaseFile.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
        QByteArray sql = "SELECT TINType, TIN, NameControl, Account, Name1, Name2, Street, City, State, Zip, ZipExt, "
                         "State1IncomeTax";
        for (const char* box : kBoxes)
            sql += box ? QByteArray(", ") + box : QByteArray(", 0");
        sql += " FROM T00ABENCH";
        sqlite3_stmt* st = nullptr;
        benchsupport::Expect(sqlite3_prepare_v2(handle, sql.constData(), -1, &st, nullptr), SQLITE_OK, handle,
                             "prepare");
        FILE* out = std::fopen(path.constData(), "wb");
        char record[750];
        int sequence = 2;
        const auto text = [&](int column, int at, int width) {
            const unsigned char* value = sqlite3_column_text(st, column);
            const int n = std::min(width, sqlite3_column_bytes(st, column));
            for (int i = 0; i < n; ++i)
                record[at - 1 + i] = static_cast<char>(std::toupper(value[i]));
        };
        const auto amount = [&](int column, int at) {
            const long long cents = std::llabs(std::llround(sqlite3_column_double(st, column) * 10000)) / 100;
            char digits[16];
            std::snprintf(digits, sizeof digits, "%012lld", cents);
            std::memcpy(record + at - 1, digits, 12);
        };
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::memset(record, ' ', sizeof record);
            record[0] = 'B';
            std::memcpy(record + 1, "2014", 4);
            text(2, 7, 4);
            record[10] = '2';
            text(1, 12, 9);
            text(3, 21, 20);
            for (int i = 0; i < 16; ++i)
                amount(i < 14 ? 12 + i : 12 + 8, 55 + i * 12);
            text(4, 248, 40);
            text(5, 288, 40);
            text(6, 368, 40);
            text(7, 448, 40);
            text(8, 488, 2);
            text(9, 490, 5);
            text(10, 495, 4);
            char number[16];
            std::snprintf(number, sizeof number, "%08d", ++sequence);
            std::memcpy(record + 499, number, 8);
            amount(11, 723);
            record[748] = '\r';
            record[749] = '\n';
            std::fwrite(record, 1, sizeof record, out);
        }
        benchsupport::Expect(rc, SQLITE_DONE, handle, "select");
        std::fclose(out);
        sqlite3_finalize(st);
        sqlite3_close(handle);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

Bench* g = nullptr;

void BM_Rounds(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state)
        g->sides.Round(round++, [] { return g->RunBaseline(); }, [] { return g->RunWriter(); });
}

BENCHMARK(BM_Rounds)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(argc, argv, g, [](Bench& bench) {
        bench.sides.Print(kReturns, "returns", "IRSTAX writer");
        return 0;
    });
}
