// An IRSTAX file of one payer with 100,000 1099-MISC payees, imported by the
// command's own code after its file dialog (both passes, the options dialog
// answered at once, new returns with their defaults, audit columns, own
// identifiers, one transaction), against a plain prepared SQLite INSERT of the
// same rows, parsed beforehand, in one transaction. Both start from an empty
// table; rounds interleave the two sides and the medians are printed after
// the benchmark table.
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

constexpr int kPayees = 100000;
constexpr int kRounds = 5;
const QString kClient = QStringLiteral("BENCH");
const QString kTable = QStringLiteral("T00ABENCH");
const char* const kPayerTIN = "361234567";

// The columns the import fills, in the order the plain side binds them.
const char* const kTextColumns[] = {"Id",     "TINType", "TIN",   "Name1",   "Name2", "NameControl", "Street",
                                    "Street2", "City",   "State", "Zip",     "ZipExt", "Account",   "CFSP",
                                    "State1", "RGuid",   "CreateUser", "UpdateUser", "CreateDate", "UpdateDate",
                                    "CreateDay", "UpdateDay"};

void Put(char* record, int first, const QByteArray& text) { std::memcpy(record + first - 1, text.constData(), size_t(text.size())); }

QByteArray Amount(long long cents)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%012lld", cents);
    return QByteArray(digits, 12);
}

struct Bench : benchsupport::ProgramFolder {
    // The columns the command reads: the form's own and its amount codes.
    const entry::IrstaxImportDesc desc = IrstaxImport::WithAmounts(*CoreIrstaxImport::Misc(), CoreEfile::Misc());
    QString file;
    std::vector<IrstaxImport::Payee> parsed;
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

        IrstaxImport::ReadPayees(bytes, QLatin1String(kPayerTIN), desc, true,
                                 [&](const IrstaxImport::Payee& payee) { parsed.push_back(payee); });
        window = std::make_unique<TqlMISC>();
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

    // The plain way: the parsed rows, one prepared INSERT, one transaction.
    double RunBaseline()
    {
        Empty();
        QByteArray sql = "INSERT INTO \"T00ABENCH\" (\"Foreign\", \"SecondTINNotice\", \"Mag\", \"Summary\", \"BulkTinId\"";
        int parameters = 5;
        for (const char* column : kTextColumns) {
            sql += QByteArray(", \"") + column + '"';
            ++parameters;
        }
        for (const entry::IrstaxColumn& column : desc.columns)
            if (column.kind == entry::IrstaxColumn::Amount) {
                sql += QByteArray(", \"") + column.column.toUtf8() + '"';
                ++parameters;
            }
        sql += ") VALUES (?";
        for (int i = 1; i < parameters; ++i)
            sql += ", ?";
        sql += ")";
        const QByteArray now = QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8();
        const QByteArray today = now.left(10);

        const auto start = std::chrono::steady_clock::now();
        sqlite3* handle = nullptr;
        sqlite3_open_v2(Main::DatabaseFile.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        // The table's name indexes use our collation: the insert must maintain them too.
        db::RegisterNoCase(handle);
        benchsupport::Expect(sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK, handle, "begin");
        sqlite3_stmt* st = nullptr;
        benchsupport::Expect(sqlite3_prepare_v2(handle, sql.constData(), -1, &st, nullptr), SQLITE_OK, handle, "prepare");
        const auto text = [&](int index, const QString& value) {
            const QByteArray utf8 = value.toUtf8();
            sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        };
        qint64 id = 0;
        for (const IrstaxImport::Payee& p : parsed) {
            sqlite3_bind_int(st, 1, p.foreign);
            sqlite3_bind_int(st, 2, p.values[0].flag);
            sqlite3_bind_int(st, 3, 1);
            sqlite3_bind_int(st, 4, 1);
            sqlite3_bind_int64(st, 5, ++id);
            const QString values[] = {kClient, p.tinType, p.tin, p.name1, p.name2, p.nameControl, p.street, p.street2,
                                      p.city, p.state, p.zip, p.zipExt, p.account, p.cfsp, p.cfsp,
                                      QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), QStringLiteral("bench"),
                                      QStringLiteral("bench")};
            int index = 6;
            for (const QString& value : values)
                text(index++, value);
            for (int i = 0; i < 2; ++i)
                sqlite3_bind_text(st, index++, now.constData(), int(now.size()), SQLITE_STATIC);
            for (int i = 0; i < 2; ++i)
                sqlite3_bind_text(st, index++, today.constData(), int(today.size()), SQLITE_STATIC);
            for (std::size_t i = 0; i < desc.columns.size(); ++i)
                if (desc.columns[i].kind == entry::IrstaxColumn::Amount)
                    sqlite3_bind_double(st, index++, p.values[i].amount.ToDouble());
            benchsupport::Expect(sqlite3_step(st), SQLITE_DONE, handle, "insert");
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        benchsupport::Expect(sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK, handle, "commit");
        sqlite3_close(handle);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

Bench* g = nullptr;

void BM_Rounds(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state)
        g->sides.Round(round++, [] { return g->RunBaseline(); }, [] { return g->RunImport(); });
}

BENCHMARK(BM_Rounds)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(argc, argv, g, [](Bench& bench) {
        if (bench.imported != kPayees)
            std::fprintf(stderr, "the import made %lld returns, not %d\n", bench.imported, kPayees);
        bench.sides.Print(kPayees, "payee records", "IRSTAX import", "prepared insert");
        bench.window.reset();
        return bench.imported == kPayees ? 0 : 1;
    });
}
