// The Electronic Reporting command of the W-2 window writing the EFW2 wage
// file of one client's W-2s (100,000 unless QL_BENCH_RETURNS says
// otherwise): the submitter and employer from the transmitter and client
// rows, then the W-2 table walked forward into the writer, as the command
// does once its options are chosen; against the plain code a competent
// engineer would write for the same bytes (Efw2Plain.h). Each round checks
// that the two files are the same, byte for byte. Rounds interleave the two
// sides; the medians are printed after the benchmark table.
#include "BenchSupport.h"
#include "Efw2Plain.h"
#include "efile/EfileValues.h"
#include "efile/SelDriveW2.h"
#include "forms/wage/W2Efile.h"
#include "foundation/QLDMod.h"
#include "framework/entry/WageEfileDesc.h"
#include "platform/db/Table.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

const int kEmployees = benchsupport::Returns();
const int kRounds = benchsupport::Rounds();
using efw2plain::kClient;
using efw2plain::kTable;

struct Bench : benchsupport::ProgramFolder {
    QString folder, writerFile, baselineFile;
    const QByteArray vendorCode = EfileValues::kSsaVendorCode.toLatin1();
    benchsupport::SideBySide sides;
    std::unique_ptr<TfmSelectDriveW2> options;

    // The values given on the table's current row, posted.
    static void Fill(db::Table& table, const std::vector<std::pair<const char*, QString>>& values)
    {
        for (const auto& [column, value] : values)
            table.FieldByName(QLatin1String(column)).SetAsString(value);
        table.Post();
    }

    Bench() : ProgramFolder("w2efilebench")
    {
        folder = dir.filePath(QStringLiteral("efile"));
        QDir().mkpath(folder);
        writerFile = folder + QStringLiteral("/W2REPORT");
        baselineFile = folder + QStringLiteral("/BASELINE");
        Main::ClientOnLine = kClient;
        // The submitter and employer the plain code writes.
        dm->Client.Append();
        Fill(dm->Client, {{"Id", kClient}, {"Name1", "Bench Client Inc"}, {"TIN", "361234567"},
                          {"Street1", "1 Industrial Way"}, {"City", "Chicago"}, {"State", "IL"}, {"Zip", "60601"},
                          {"TaxYear", "2014"}, {"W2KindOfEmployer", "N"}, {"W2TypeOfEmployer", "R"}});
        dm->Transmitter.First();
        dm->Transmitter.Edit();
        Fill(dm->Transmitter, {{"EIN", "361234567"}, {"PIN", "BENCHUID"}, {"SubmitterName", "Bench Client Inc"},
                               {"SubmitterDeliveryAddress", "1 Industrial Way"}, {"SubmitterCity", "Chicago"},
                               {"SubmitterState", "IL"}, {"SubmitterZip", "60601"}, {"SubmitterContact", "Pat Lee"},
                               {"SubmitterTelephone", "3125550100"}, {"SubmitterEmail", "PAT@BENCH.EXAMPLE"},
                               {"PreparerCode", "A"}});
        for (const auto& [state, id] : {std::pair{"IL", "IL-4455667"}, std::pair{"WI", "WI-778899"}}) {
            dm->Csid.Append();
            Fill(dm->Csid, {{"ClientID", kClient}, {"State", state}, {"StateID", id}});
        }
        // The options as the operator leaves them: every state, the folder.
        options = std::make_unique<TfmSelectDriveW2>();
        options->edDestinationFolder->setText(folder);
        dm->EnsureFormTable(QStringLiteral("T0W2"), kClient);
        efw2plain::SeedW2s(dm->ABSCYearDataBase, kEmployees);
    }

    // The command's run: submitter and employer, then the walk.
    double RunCommand()
    {
        QFile::remove(writerFile);
        const auto start = std::chrono::steady_clock::now();
        db::Table w2s(dm->ABSCYearDataBase, kTable);
        w2s.Open();
        const entry::WageEfileDesc& wage = WageForms::W2WageEfile();
        std::unique_ptr<entry::WageFileRun> run = wage.makeRun(*options);
        run->Open();
        run->Begin(dm->Client);
        w2s.DisableControls();
        entry::WriteWageReturns(*run, w2s, wage, *options, [](int) { QCoreApplication::processEvents(); });
        w2s.EnableControls();
        run->Finish();
        run->Close();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // The plain way, the same bytes.
    double RunBaseline()
    {
        return efw2plain::WriteFile(baselineFile, {vendorCode, "A", "122014", [](const char* code) {
                                                             return code[0] == '1' ? "IL-4455667" : "WI-778899";
                                                         }});
    }

    // Both sides wrote the same file, byte for byte.
    void Check() const { benchsupport::ExpectSameFile(writerFile, baselineFile, 514, "EFW2"); }
};

Bench* g = nullptr;

void BM_Rounds(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state) {
        g->sides.Round(round++, [] { return g->RunBaseline(); }, [] { return g->RunCommand(); });
        g->Check();
    }
}

BENCHMARK(BM_Rounds)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(argc, argv, g, [](Bench& bench) {
        bench.sides.Print(kEmployees, "employees", "W-2 Electronic Reporting", "plain select and format");
        bench.sides.Result("W-2 Electronic Reporting", kEmployees, 1.5);
        return 0;
    });
}
