// An IRSTAX file of 1099-MISC returns of one client, written by the
// Electronic Reporting command's own walk (the returns table read forward in
// its index order, each return the options keep handed to the writer, one
// payee record each), against the plain code a competent engineer would
// write for the same bytes: one prepared SELECT of the same rows, typed
// column reads, digits written in place, stdio. Each round checks that the
// two files are the same, byte for byte. Rounds interleave the two sides;
// the medians are printed after the benchmark table. QL_BENCH_RETURNS sets
// the number of returns (100,000 unless told).
#include "BenchSupport.h"
#include "efile/EfileValues.h"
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

const int kReturns = benchsupport::Returns();
const int kRounds = benchsupport::Rounds();
const QString kClient = QStringLiteral("BENCH");
const QString kTable = QStringLiteral("T00ABENCH");

// The box columns of 1099-MISC in the order of their amount indexes 1 to 14,
// as the plain side reads them.
const char* const kBoxes[] = {"Rents",        "Royalties",    "Other",   "Federal",  "Fishing",
                              "Medical",      "Nonemployee",  "Substitute", nullptr, "CropInsurance",
                              "ExcessGoldenParachute", "AttorneyFees", "Box15a", "Box15b"};

struct Bench : benchsupport::ProgramFolder {
    QString folder, writerFile, baselineFile;
    TfmSelectDrive options;
    // The vendor block of the transmitter record, as plain text.
    const QByteArray vendor[7] = {EfileValues::kVendorName.toLatin1(),    EfileValues::kVendorAddress.toLatin1(),
                                  EfileValues::kVendorCity.toLatin1(),    EfileValues::kVendorState.toLatin1(),
                                  EfileValues::kVendorZip.toLatin1(),     EfileValues::kVendorContact.toLatin1(),
                                  EfileValues::kVendorPhone.toLatin1()};
    benchsupport::SideBySide sides;

    Bench() : ProgramFolder("irstaxbench")
    {
        options.rgPayerFileIndicator->SetItemIndex(0);  // original returns
        folder = dir.filePath(QStringLiteral("efile"));
        QDir().mkpath(folder);
        writerFile = folder + QStringLiteral("/IRSTAX");
        baselineFile = folder + QStringLiteral("/BASELINE");
        Main::ClientOnLine = kClient;
        Main::EfileFormTitle = QStringLiteral("1099-MISC");
        dm->EnsureFormTable(QStringLiteral("T00A"), kClient);
        db::Database& database = dm->ABSCYearDataBase;
        database.StartTransaction();
        // Counter as the table's own appends number it: the cursor walks its index.
        db::Statement insert = database.Prepare(QStringLiteral(
            "INSERT INTO \"T00ABENCH\" (\"Counter\", \"Id\", \"Mag\", \"Void\", \"TINType\", \"TIN\", \"Name1\", "
            "\"NameControl\", \"Street\", \"Apartment\", \"City\", \"State\", \"Zip\", \"ZipExt\", \"Account\", "
            "\"SecondTINNotice\", \"Rents\", \"Nonemployee\", \"Other\", \"State1IncomeTax\") "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Springfield', 'IL', '62701', ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kReturns; ++i) {
            // One return in fifty void, one in sixty-one not for the file; a
            // few with an apartment, an EIN, a second TIN notice.
            insert.BindAll({i + 1, kClient, i % 61 != 0, i % 50 == 0, i % 11 ? QStringLiteral("SSN") : QStringLiteral("EIN"),
                            QStringLiteral("%1").arg(100000000 + i), QStringLiteral("RECIPIENT NUMBER %1").arg(i),
                            QStringLiteral("RECI"), QStringLiteral("%1 Main Street").arg(100 + i % 9000),
                            i % 5 ? QString() : QStringLiteral("%1B").arg(i % 90), QStringLiteral("%1").arg(1000 + i % 8999),
                            QStringLiteral("acct-%1").arg(i), i % 7 == 0, double(i % 5000) + 0.25,
                            double(i % 700) * 3.5, double(i % 13), double(i % 90)});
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
        QFile::remove(writerFile);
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

    // The plain way, the same bytes: one prepared SELECT of the returns the
    // file takes, in the table's order, each column read by its type and
    // placed at its offset, amounts written as digits in place, totals kept
    // as the rows go by, the header record written again at the end with
    // the count, stdio.
    double RunBaseline()
    {
        const QByteArray path = baselineFile.toLocal8Bit();
        const auto start = std::chrono::steady_clock::now();
        sqlite3* handle = nullptr;
        sqlite3_open_v2(Main::DatabaseFile.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
        QByteArray sql = "SELECT TINType, TIN, NameControl, Account, Name1, Name2, Street, Apartment, City, State, "
                         "Zip, ZipExt, \"Foreign\", Street3, SecondTINNotice, DirectSalesIndicator, "
                         "State1IncomeTax, State2IncomeTax";
        for (const char* box : kBoxes)
            sql += box ? QByteArray(", ") + box : QByteArray(", NULL");
        sql += " FROM T00ABENCH WHERE Mag <> 0 AND Void = 0 AND CorrectedG = 0 AND CorrectedC = 0 ORDER BY Counter";
        constexpr int kFirstBox = 18;
        sqlite3_stmt* st = nullptr;
        benchsupport::Expect(sqlite3_prepare_v2(handle, sql.constData(), -1, &st, nullptr), SQLITE_OK, handle,
                             "prepare");
        FILE* out = std::fopen(path.constData(), "wb");
        std::setvbuf(out, nullptr, _IOFBF, 1 << 16);
        benchsupport::PlainRecord<750> r;
        int sequence = 1;
        long long payees = 0;
        long long totals[17] = {};

        const auto transmitter = [&] {
            r.Blank("T2014");
            r.Text(7, "361234567", 9);
            r.Text(16, "12ABC", 5);
            r.Text(30, "BENCH CLIENT INC", 40);
            r.Text(110, "BENCH CLIENT INC", 40);
            r.Digits(296, 8, payees);
            r.Text(518, "V", 1);
            r.Text(519, vendor[0].constData(), 40);
            r.Text(559, vendor[1].constData(), 40);
            r.Text(599, vendor[2].constData(), 40);
            r.Text(639, vendor[3].constData(), 2);
            r.Text(641, vendor[4].constData(), 9);
            r.Text(650, vendor[5].constData(), 40);
            r.Text(690, vendor[6].constData(), 15);
            r.Digits(500, 8, 1);
            r.Write(out);
        };
        transmitter();
        r.Blank("A2014");
        r.Text(12, "361234567", 9);
        r.Text(26, "A", 2);
        r.Text(28, "12345678ABCDE", 16);
        r.Text(53, "BENCH CLIENT INC", 40);
        r.Text(133, "0", 1);
        r.Digits(500, 8, ++sequence);
        r.Write(out);

        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++payees;
            r.Blank("B2014");
            r.Column(7, st, 2, 4);
            const unsigned char* tinType = sqlite3_column_text(st, 0);
            if (tinType && std::strcmp(reinterpret_cast<const char*>(tinType), "EIN") == 0)
                r.bytes[10] = '1';
            else if (tinType && std::strcmp(reinterpret_cast<const char*>(tinType), "SSN") == 0)
                r.bytes[10] = '2';
            r.Column(12, st, 1, 9);
            r.Column(21, st, 3, 20);
            // Fourteen boxes; the last two amount codes are none of this form's.
            for (int i = 1; i <= 16; ++i) {
                const long long cents = i <= 14 ? std::llabs(benchsupport::TruncatedCents(st, kFirstBox + i - 1)) : 0;
                totals[i] += cents;
                r.Digits(55 + (i - 1) * 12, 12, cents);
            }
            const bool foreign = sqlite3_column_int(st, 12) != 0;
            if (foreign)
                r.bytes[246] = '1';
            r.Column(248, st, 4, 40);
            r.Column(288, st, 5, 40);
            // The street, a blank and the apartment, as one field of 40.
            const int street = std::min(40, sqlite3_column_bytes(st, 6));
            r.Column(368, st, 6, 40);
            if (street < 39)
                r.Column(368 + street + 1, st, 7, 40 - street - 1);
            if (foreign) {
                r.Column(448, st, 13, 51);
            } else {
                r.Column(448, st, 8, 40);
                r.Column(488, st, 9, 2);
                const int zip = std::min(9, sqlite3_column_bytes(st, 10));
                r.Column(490, st, 10, 9);
                r.Column(490 + zip, st, 11, 9 - zip);
            }
            r.Digits(500, 8, ++sequence);
            if (sqlite3_column_int(st, 14))
                r.bytes[543] = '2';
            if (sqlite3_column_int(st, 15))
                r.bytes[546] = '1';
            r.Digits(723, 12,
                     (std::llround(sqlite3_column_double(st, 16) * 10000) +
                      std::llround(sqlite3_column_double(st, 17) * 10000)) / 100);
            r.Digits(735, 12, 0);
            r.Write(out);
        }
        benchsupport::Expect(rc, SQLITE_DONE, handle, "select");

        r.Blank("C");
        r.Digits(2, 8, payees);
        for (int i = 1; i <= 16; ++i)
            r.Digits(16 + (i - 1) * 18, 18, totals[i]);
        r.Digits(500, 8, ++sequence);
        r.Write(out);
        r.Blank("F");
        r.Digits(2, 8, 1);
        r.Digits(10, 21, 0);
        r.Digits(50, 8, payees);
        r.Digits(500, 8, ++sequence);
        r.Write(out);
        std::fseek(out, 0, SEEK_SET);
        transmitter();
        std::fclose(out);
        sqlite3_finalize(st);
        sqlite3_close(handle);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // Both sides wrote the same file, byte for byte.
    void Check() const { benchsupport::ExpectSameFile(writerFile, baselineFile, 750, "IRSTAX"); }
};

Bench* g = nullptr;

void BM_Rounds(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state) {
        g->sides.Round(round++, [] { return g->RunBaseline(); }, [] { return g->RunWriter(); });
        g->Check();
    }
}

BENCHMARK(BM_Rounds)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(argc, argv, g, [](Bench& bench) {
        bench.sides.Print(kReturns, "returns", "IRSTAX writer", "plain select and format");
        bench.sides.Result("IRSTAX file", kReturns, 1.5);
        return 0;
    });
}
