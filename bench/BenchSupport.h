#pragma once
// The benchmarks run their rounds interleaved and give each figure as the
// median of the rounds, so one slow round on a busy machine does not move it.
#include "foundation/QLDMod.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"
#include "platform/sys/Services.h"
#include "shell/MainSettings.h"

#include <QDir>
#include <sqlite3.h>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace benchsupport {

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

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace benchsupport
