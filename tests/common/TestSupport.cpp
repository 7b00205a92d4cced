/*
 * Finds the source and build folders, reads files, checks output bytes against golden files, and
 * scopes two process settings. The source folder comes from QL_SOURCE_DIR in the environment, or
 * else from the compiled-in value. A golden check either rewrites the file or reports the first
 * byte that differs. FileSizeLimit and NamedScratchFiles each save what they change in their
 * constructor and put it back in their destructor.
 */
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace testsupport {

namespace {
QString SourceDir()
{
    // A nonempty environment value takes precedence over the folder compiled in.
    const QByteArray env = qgetenv("QL_SOURCE_DIR");
    return env.isEmpty() ? QStringLiteral(QL_SOURCE_DIR) : QString::fromLocal8Bit(env);
}
}  // namespace

QString SourcePath(const QString& relative) { return SourceDir() + QLatin1Char('/') + relative; }

QString BuildPath(const QString& relative) { return QStringLiteral(QL_BINARY_DIR "/") + relative; }

QString DataPath(const QString& name) { return SourceDir() + QStringLiteral("/tests/data/") + name; }

QString GoldenPath(const QString& name) { return SourceDir() + QStringLiteral("/tests/golden/") + name; }

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString CompareWithGolden(const QByteArray& actual, const QString& goldenName)
{
    const QString path = GoldenPath(goldenName);
    // Only the exact value "1" rewrites; a rewrite then reports a match without comparing.
    if (qgetenv("QL_UPDATE_GOLDEN") == "1") {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write ") + path;
        f.write(actual);
        return {};
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("golden file missing: ") + path;
    const QByteArray expected = f.readAll();
    if (expected == actual)
        return {};
    // i ends at the length of the common prefix: "abc" against "abd" gives byte 2, and "ab"
    // against "abc" gives byte 2 too.
    qsizetype i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
        ++i;
    return QStringLiteral("differs from %1 at byte %2 (expected %3 bytes, got %4)")
        .arg(goldenName)
        .arg(i)
        .arg(expected.size())
        .arg(actual.size());
}

FileSizeLimit::FileSizeLimit(long long bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is changed and restored; the hard limit stays as it was.
    savedCurrent_ = static_cast<long long>(limit.rlim_cur);
    // Past the limit the write fails; without this the process would get a signal.
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(savedCurrent_);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, savedHandler_);
}

NamedScratchFiles::NamedScratchFiles(bool named) : saved_(qgetenv("QUILLANT_NO_UNNAMED_FILES"))
{
    if (named)
        qputenv("QUILLANT_NO_UNNAMED_FILES", "1");
    else
        qunsetenv("QUILLANT_NO_UNNAMED_FILES");
}

NamedScratchFiles::~NamedScratchFiles()
{
    // A null array means the variable was unset, so an earlier empty value is restored as set.
    if (saved_.isNull())
        qunsetenv("QUILLANT_NO_UNNAMED_FILES");
    else
        qputenv("QUILLANT_NO_UNNAMED_FILES", saved_);
}

QString MemoryFolder(quint64 room)
{
    const char* memory = "/dev/shm";
    struct statvfs fs {};
    if (::statvfs(memory, &fs) != 0 || ::access(memory, W_OK) != 0
        || quint64(fs.f_bavail) * quint64(fs.f_frsize) < room)
        return {};
    return QString::fromLatin1(memory);
}

}  // namespace testsupport
