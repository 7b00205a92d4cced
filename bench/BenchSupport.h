#pragma once
// The benchmarks run their rounds interleaved and give each figure as the
// median of the rounds, so one slow round on a busy machine does not move it.
#include "foundation/QLDMod.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/settings/Registry.h"
#include "platform/sys/Services.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace benchsupport {

// The size of a run: QL_BENCH_RETURNS (for instance 1000000) or the
// benchmark's own default; the rounds likewise from QL_BENCH_ROUNDS.
inline int Returns(int fallback = 100000)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QL_BENCH_RETURNS", &ok);
    return ok && n > 0 ? n : fallback;
}
inline int Rounds(int fallback = 5)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QL_BENCH_ROUNDS", &ok);
    return ok && n > 0 ? n : fallback;
}

// A benchmark whose two sides did not make the same thing measures
// nothing: it says what differs and stops.
[[noreturn]] inline void Differ(const char* what, const QString& detail)
{
    std::fprintf(stderr, "%s: the two sides differ: %s\n", what, qPrintable(detail));
    std::exit(2);
}

// The two files hold the same bytes, or the run stops naming the first
// record (of recordLength bytes) and column where they part.
inline void ExpectSameFile(const QString& ours, const QString& baseline, int recordLength, const char* what)
{
    QFile a(ours), b(baseline);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        Differ(what, QStringLiteral("cannot read %1 or %2").arg(ours, baseline));
    const QByteArray x = a.readAll(), y = b.readAll();
    if (x == y)
        return;
    qsizetype at = 0;
    while (at < x.size() && at < y.size() && x[at] == y[at])
        ++at;
    const qsizetype record = at / recordLength;
    Differ(what, QStringLiteral("%1 bytes against %2; record %3, column %4:\nours     %5\nbaseline %6")
                     .arg(x.size())
                     .arg(y.size())
                     .arg(record + 1)
                     .arg(at % recordLength + 1)
                     .arg(QString::fromLatin1(x.mid(record * recordLength, recordLength - 2)),
                          QString::fromLatin1(y.mid(record * recordLength, recordLength - 2))));
}

// A fixed-width record filled as plain code fills one: blanks, text copied
// and upper-cased in place, numbers written right to left as digits.
template <int Length>
struct PlainRecord {
    char bytes[Length];

    void Blank(const char* type)
    {
        std::memset(bytes, ' ', Length);
        std::memcpy(bytes, type, std::strlen(type));
        bytes[Length - 2] = '\r';
        bytes[Length - 1] = '\n';
    }
    // Text from column on (1-based), at most width bytes; outside printable
    // ASCII a blank, as the filing files take it.
    void Text(int column, const unsigned char* text, int n, int width)
    {
        char* out = bytes + column - 1;
        if (n > width)
            n = width;
        for (int i = 0; i < n; ++i) {
            unsigned char c = text[i];
            if (c >= 'a' && c <= 'z')
                c = static_cast<unsigned char>(c - ('a' - 'A'));
            else if (c < 0x20 || c > 0x7e)
                c = ' ';
            out[i] = static_cast<char>(c);
        }
    }
    void Text(int column, const char* text, int width)
    {
        Text(column, reinterpret_cast<const unsigned char*>(text), int(std::strlen(text)), width);
    }
    // The text of a result column.
    void Column(int column, sqlite3_stmt* st, int index, int width)
    {
        Text(column, sqlite3_column_text(st, index), sqlite3_column_bytes(st, index), width);
    }
    // A number right-justified with leading zeros in width digits; a
    // negative one with its minus sign first.
    void Digits(int column, int width, long long value)
    {
        char* out = bytes + column - 1;
        unsigned long long v = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                         : static_cast<unsigned long long>(value);
        for (int at = width - 1; at >= 0; --at) {
            out[at] = static_cast<char>('0' + v % 10);
            v /= 10;
        }
        if (value < 0)
            out[0] = '-';
    }
    void Write(FILE* out) { std::fwrite(bytes, 1, Length, out); }
};

// An amount column as whole cents, cut as the filing files cut them (the
// stored dollars are exact to the ten-thousandth).
inline long long TruncatedCents(sqlite3_stmt* st, int index)
{
    return std::llround(sqlite3_column_double(st, index) * 10000) / 100;
}

// A program folder of its own (in memory when /dev/shm is there), with its
// settings, folders, a new default database and the data module on it.
struct ProgramFolder {
    QTemporaryDir dir;
    sys::FixedServices services;
    std::unique_ptr<TQLDM> dm;

    explicit ProgramFolder(const char* name)
        : dir(QDir(QStringLiteral("/dev/shm")).exists()
                  ? QStringLiteral("/dev/shm/ql-%1-XXXXXX").arg(QLatin1String(name))
                  : QDir::tempPath() + QStringLiteral("/ql-%1-XXXXXX").arg(QLatin1String(name)))
    {
        sys::Install(&services);
        settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
        Main::SetFolders(dir.path());
        for (const QString& folder : Main::DataFolders())
            QDir().mkpath(folder);
        Main::DatabaseFile = Main::DefaultDatabaseFile();
        // The form images the build made beside the benchmark, as start-up finds them.
        Main::FormsFolder = Main::FindFormsFolder();
        db::Database::CreateDatabase(Main::DatabaseFile);
        dm = std::make_unique<TQLDM>();
    }

    ~ProgramFolder()
    {
        dm.reset();
        settings::UseUserRegistryFile(QString());
        sys::Install(nullptr);
    }
};

// Times both sides of one round, the baseline first in even rounds and
// second in odd ones, so neither always runs on a warmer cache: the
// seconds of the baseline, then of ours.
inline std::pair<double, double> InterleavedRound(int round, const std::function<double()>& baseline,
                                                  const std::function<double()>& ours)
{
    double b = 0, o = 0;
    if (round % 2 == 0) {
        b = baseline();
        o = ours();
    } else {
        o = ours();
        b = baseline();
    }
    return {b, o};
}

// The SQLite result a baseline expects, or the run stops: a baseline whose
// statement failed measures nothing, and its figure would flatter nothing but
// itself.
inline void Expect(int rc, int expected, sqlite3* handle, const char* what)
{
    if (rc == expected)
        return;
    std::fprintf(stderr, "baseline %s failed: %s\n", what, sqlite3_errmsg(handle));
    std::exit(1);
}

// The plain insert of a whole row of the table.
inline sqlite3_stmt* PrepareInsert(sqlite3* handle, const QString& table, int columns)
{
    QString sql = QStringLiteral("INSERT INTO \"%1\" VALUES (?").arg(table);
    for (int i = 1; i < columns; ++i)
        sql += QStringLiteral(",?");
    sql += QLatin1Char(')');
    sqlite3_stmt* st = nullptr;
    Expect(sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK, handle, "prepare");
    return st;
}

// A stored value as plain code holds it: its storage class and its
// integer, real or bytes, made once before any side is timed.
struct Cell {
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    QByteArray bytes;
};
using TypedRow = std::vector<Cell>;

// The column names of a table, in order.
inline QStringList ColumnNames(sqlite3* handle, const QString& table)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(table).toUtf8();
    Expect(sqlite3_prepare_v2(handle, sql.constData(), -1, &st, nullptr), SQLITE_OK, handle, "columns");
    QStringList names;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        names << QString::fromUtf8(sqlite3_column_name(st, i));
    sqlite3_finalize(st);
    return names;
}

// Every row of a table in row order, each value as it is stored.
inline std::vector<TypedRow> ReadTyped(sqlite3* handle, const QString& table)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table).toUtf8();
    Expect(sqlite3_prepare_v2(handle, sql.constData(), -1, &st, nullptr), SQLITE_OK, handle, "read");
    std::vector<TypedRow> rows;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        TypedRow row(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i) {
            Cell& c = row[size_t(i)];
            c.type = sqlite3_column_type(st, i);
            if (c.type == SQLITE_INTEGER)
                c.integer = sqlite3_column_int64(st, i);
            else if (c.type == SQLITE_FLOAT)
                c.real = sqlite3_column_double(st, i);
            else if (c.type != SQLITE_NULL)
                c.bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return rows;
}

// Binds a typed row, its cells from parameter 1 on, and inserts it.
inline void InsertTyped(sqlite3_stmt* st, const TypedRow& row)
{
    int index = 1;
    for (const Cell& c : row) {
        switch (c.type) {
        case SQLITE_INTEGER:
            sqlite3_bind_int64(st, index, c.integer);
            break;
        case SQLITE_FLOAT:
            sqlite3_bind_double(st, index, c.real);
            break;
        case SQLITE_TEXT:
            sqlite3_bind_text(st, index, c.bytes.constData(), int(c.bytes.size()), SQLITE_STATIC);
            break;
        case SQLITE_BLOB:
            sqlite3_bind_blob(st, index, c.bytes.constData(), int(c.bytes.size()), SQLITE_STATIC);
            break;
        default:
            sqlite3_bind_null(st, index);
        }
        ++index;
    }
    Expect(sqlite3_step(st), SQLITE_DONE, sqlite3_db_handle(st), "insert");
    sqlite3_reset(st);
}

// A digest of a table's rows in row order, every column but the ones
// named (those a run stamps afresh: its own counter, identifiers, times),
// and the first row and column where two digests part, for the message.
struct Digest {
    QByteArray hash;
    qint64 rows = 0;
    std::vector<QByteArray> perColumn;  // a hash of each column alone
    QStringList names;
};
inline Digest TableDigest(sqlite3* handle, const QString& table, const QStringList& skipped)
{
    Digest d;
    QStringList select;
    for (const QString& name : ColumnNames(handle, table)) {
        if (skipped.contains(name, Qt::CaseInsensitive))
            continue;
        select << QStringLiteral("\"%1\"").arg(name);
        d.names << name;
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray sql =
        QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(select.join(QLatin1Char(',')), table).toUtf8();
    Expect(sqlite3_prepare_v2(handle, sql.constData(), -1, &st, nullptr), SQLITE_OK, handle, "digest");
    const int columns = sqlite3_column_count(st);
    std::vector<quint64> hashes(size_t(columns), 1469598103934665603ULL);
    const auto mix = [](quint64& h, const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ p[i]) * 1099511628211ULL;
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++d.rows;
        for (int i = 0; i < columns; ++i) {
            const int type = sqlite3_column_type(st, i);
            quint64& h = hashes[size_t(i)];
            mix(h, &type, sizeof type);
            if (type == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(st, i);
                mix(h, &v, sizeof v);
            } else if (type == SQLITE_FLOAT) {
                const double v = sqlite3_column_double(st, i);
                mix(h, &v, sizeof v);
            } else if (type != SQLITE_NULL) {
                mix(h, sqlite3_column_blob(st, i), size_t(sqlite3_column_bytes(st, i)));
            }
        }
    }
    sqlite3_finalize(st);
    for (quint64 h : hashes) {
        d.perColumn.push_back(QByteArray::number(h, 16));
        d.hash += d.perColumn.back();
    }
    return d;
}

// The two digests agree, or the run stops naming the columns that differ.
inline void ExpectSameRows(const Digest& ours, const Digest& baseline, const char* what)
{
    if (ours.rows == baseline.rows && ours.hash == baseline.hash)
        return;
    QStringList columns;
    for (size_t i = 0; i < ours.perColumn.size() && i < baseline.perColumn.size(); ++i)
        if (ours.perColumn[i] != baseline.perColumn[i])
            columns << ours.names[qsizetype(i)];
    Differ(what, QStringLiteral("%1 rows against %2; columns %3").arg(ours.rows).arg(baseline.rows).arg(columns.join(", ")));
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One line for bench/run's table: what was measured, at what size, the
// medians of each side, their ratio and the ratio aimed at.
inline void Result(const char* key, int count, double baselineSeconds, double oursSeconds, double ratio, double goal)
{
    std::printf("RESULT\t%s\t%d\t%.1f\t%.1f\t%.2f\t%.2f\n", key, count, baselineSeconds * 1000, oursSeconds * 1000,
                ratio, goal);
    std::fflush(stdout);
}

// A file writer of ours against a plain baseline, round after round: the
// seconds of each side and their ratio, printed as medians at the end.
struct SideBySide {
    std::vector<double> baseline, ours, ratio;

    void Round(int round, const std::function<double()>& baselineSide, const std::function<double()>& oursSide)
    {
        const auto [b, o] = InterleavedRound(round, baselineSide, oursSide);
        baseline.push_back(b);
        ours.push_back(o);
        ratio.push_back(o / b);
    }

    // "medians of 5 interleaved rounds, 100000 returns" and the figures.
    void Print(int count, const char* items, const char* oursName,
               const char* baselineName = "select and format") const
    {
        if (ratio.empty())
            return;
        std::printf("medians of %zu interleaved rounds, %d %s\n", ratio.size(), count, items);
        std::printf("%s %.0f ms, %s %.0f ms, ratio %.2f\n", baselineName, Median(baseline) * 1000, oursName,
                    Median(ours) * 1000, Median(ratio));
    }

    void Result(const char* key, int count, double goal) const
    {
        if (!ratio.empty())
            benchsupport::Result(key, count, Median(baseline), Median(ours), Median(ratio), goal);
    }
};

// The main of a benchmark with a fixture: the offscreen application, the
// fixture made once and reachable through `global` while the rounds run,
// then the fixture's report, whose result is the program's.
template <class Bench, class Report>
int Run(int argc, char** argv, Bench*& global, Report report)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench bench;
    global = &bench;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const int result = report(bench);
    global = nullptr;
    return result;
}

}  // namespace benchsupport
