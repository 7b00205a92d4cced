// Backing up the year's database: a 200 MB file written to an archive,
// against gzip of the same file at the same level through zlib's own file
// functions, round by round with the first side alternating. The first
// round checks that the archive restores the file and the gzip file inflates
// to it. Prints the medians and their ratio.
#include "BenchSupport.h"
#include "backup/backup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
std::map<int, benchsupport::SideBySide> g_sides;  // by zlib level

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

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

QString ArchiveFile() { return workDir->filePath("RE2014FULLSAVE_123114.BCK"); }
QString GzipFile() { return workDir->filePath("RE2014.abs.gz"); }

// The program's way: the backup of the file into an archive.
double Backup(int level)
{
    QFile::remove(ArchiveFile());
    const auto start = Clock::now();
    TBackupFile b;
    b.SetCompressionLevel(LevelOf(level));
    b.SetSaveFileID(true);
    b.SetBackupTitle("(12/31/14)  - 2014 FULLSAVE");
    if (!b.BackupArchive({databaseFile}, ArchiveFile())) {
        std::fprintf(stderr, "backup failed\n");
        std::exit(1);
    }
    return Since(start);
}

// The plain way: gzip of the same file at the same level through zlib's
// own file functions, read in 1 MB pieces.
double Gzip(int level)
{
    std::vector<char> in(1 << 20);
    const auto start = Clock::now();
    FILE* src = std::fopen(QFile::encodeName(databaseFile).constData(), "rb");
    const QByteArray mode = "wb" + QByteArray::number(level);
    gzFile out = gzopen(QFile::encodeName(GzipFile()).constData(), mode.constData());
    if (!src || !out) {
        std::fprintf(stderr, "cannot open the files for gzip\n");
        std::exit(1);
    }
    gzbuffer(out, 1 << 20);
    size_t n;
    while ((n = std::fread(in.data(), 1, in.size(), src)) > 0) {
        if (gzwrite(out, in.data(), unsigned(n)) != int(n)) {
            std::fprintf(stderr, "gzip failed\n");
            std::exit(1);
        }
    }
    std::fclose(src);
    gzclose(out);
    return Since(start);
}

// Both sides hold the file: the archive restores it and the gzip file
// inflates to it, byte for byte.
void Check()
{
    QFile original(databaseFile);
    original.open(QIODevice::ReadOnly);
    const QByteArray bytes = original.readAll();

    QByteArray inflated(bytes.size() + 1, '\0');
    gzFile in = gzopen(QFile::encodeName(GzipFile()).constData(), "rb");
    const int n = gzread(in, inflated.data(), unsigned(inflated.size()));
    gzclose(in);
    if (n != bytes.size() || std::memcmp(inflated.constData(), bytes.constData(), size_t(n)) != 0)
        benchsupport::Differ("backup", QStringLiteral("the gzip file does not inflate to the database"));

    const QString target = workDir->filePath("restored");
    QDir(target).removeRecursively();
    QDir().mkpath(target);
    TBackupFile b;
    b.SetRestoreMode(rmAll);
    if (!b.RestoreArchive(ArchiveFile(), target))
        benchsupport::Differ("backup", QStringLiteral("the archive does not restore"));
    QFile restored(QDir(target).filePath(QFileInfo(databaseFile).fileName()));
    if (!restored.open(QIODevice::ReadOnly) || restored.readAll() != bytes)
        benchsupport::Differ("backup", QStringLiteral("the archive does not restore the database"));
}

void BM_Rounds(benchmark::State& state)
{
    const int level = int(state.range(0));
    benchsupport::SideBySide& sides = g_sides[level];
    int round = 0;
    for (auto _ : state) {
        sides.Round(round++, [level] { return Gzip(level); }, [level] { return Backup(level); });
        if (round == 1)
            Check();
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

BENCHMARK(BM_Rounds)->Arg(1)->Arg(6)->Iterations(5)->Unit(benchmark::kMillisecond);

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
    for (const auto& [level, sides] : g_sides) {
        sides.Print(int(kFileSize >> 20), "MB", "backup", (QByteArray("gzip -") + QByteArray::number(level)).constData());
        sides.Result(level == 1 ? "backup level 1" : "backup level 6", int(kFileSize >> 20), 1.3);
    }
    benchmark::Shutdown();
    return 0;
}
