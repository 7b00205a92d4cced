// Backing up the year's database: a 200 MB file written to an archive, against
// plain zlib deflate of the same bytes at the same level (one stream, read and
// written in 1 MB pieces) in the same run. Prints the ratio of the two times.
#include "backup/backup.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace {

constexpr qint64 kFileSize = 200LL * 1024 * 1024;

QTemporaryDir* workDir = nullptr;
QString databaseFile;
std::map<int, double> bestBackup;    // by zlib level: seconds
std::map<int, double> bestDeflate;

// Pages like a database file's: runs of record text with numbers that change,
// some free space, and some pages of noise (blobs).
void MakeDatabaseFile()
{
    QFile f(databaseFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    std::mt19937 gen(2014);
    QByteArray page(4096, '\0');
    for (qint64 written = 0; written < kFileSize; written += page.size()) {
        const unsigned kind = gen() % 10;
        if (kind < 6) {
            QByteArray text;
            while (text.size() < page.size())
                text += "ACME WIDGETS INC|123 MAIN ST|SPRINGFIELD|IL|" + QByteArray::number(gen() % 100000) + "|" +
                        QByteArray::number(gen() % 1000000) + ".00|1099-MISC|";
            page = text.left(4096);
        } else if (kind < 8) {
            page.fill('\0');
        } else {
            for (int i = 0; i < page.size(); ++i)
                page[i] = char(gen() & 0xFF);
        }
        f.write(page);
    }
}

TCompressionLevel LevelOf(int zlibLevel)
{
    return zlibLevel == 1 ? clFastest : zlibLevel == 9 ? clMax : clDefault;
}

void BM_Backup(benchmark::State& state)
{
    const int level = int(state.range(0));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TBackupFile b;
        b.SetCompressionLevel(LevelOf(level));
        b.SetSaveFileID(true);
        b.SetBackupTitle("(12/31/14)  - 2014 FULLSAVE");
        if (!b.BackupArchive({databaseFile}, workDir->filePath("RE2014FULLSAVE_123114.BCK")))
            state.SkipWithError("backup failed");
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bestBackup[level] = bestBackup.count(level) ? std::min(bestBackup[level], s) : s;
        state.SetIterationTime(s);
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

void BM_ZlibDeflate(benchmark::State& state)
{
    const int level = int(state.range(0));
    std::vector<char> in(1 << 20), out(1 << 20);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QFile src(databaseFile);
        QFile dst(workDir->filePath("plain.z"));
        if (!src.open(QIODevice::ReadOnly) || !dst.open(QIODevice::WriteOnly | QIODevice::Truncate))
            state.SkipWithError("cannot open");
        z_stream z{};
        deflateInit(&z, level == 6 ? Z_DEFAULT_COMPRESSION : level);
        int flush = Z_NO_FLUSH;
        do {
            const qint64 n = src.read(in.data(), qint64(in.size()));
            flush = src.atEnd() ? Z_FINISH : Z_NO_FLUSH;
            z.next_in = reinterpret_cast<Bytef*>(in.data());
            z.avail_in = uInt(std::max<qint64>(n, 0));
            do {
                z.next_out = reinterpret_cast<Bytef*>(out.data());
                z.avail_out = uInt(out.size());
                deflate(&z, flush);
                dst.write(out.data(), qint64(out.size() - z.avail_out));
            } while (z.avail_out == 0);
        } while (flush != Z_FINISH);
        deflateEnd(&z);
        dst.close();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bestDeflate[level] = bestDeflate.count(level) ? std::min(bestDeflate[level], s) : s;
        state.SetIterationTime(s);
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

BENCHMARK(BM_ZlibDeflate)->Arg(1)->Arg(6)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Backup)->Arg(1)->Arg(6)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    workDir = &dir;
    databaseFile = dir.filePath("RE2014.abs");
    MakeDatabaseFile();
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [level, backup] : bestBackup) {
        if (bestDeflate.count(level))
            std::printf("level %d: backup %.3f s, zlib deflate %.3f s, ratio %.2f (aim: at most 1.3)\n", level,
                        backup, bestDeflate[level], backup / bestDeflate[level]);
    }
    benchmark::Shutdown();
    return 0;
}
