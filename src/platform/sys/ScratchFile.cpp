#include "platform/sys/ScratchFile.h"

#include <QDir>
#include <QRegularExpression>

#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

const QString kMark = QStringLiteral(".quillant-");
const QString kRandom = QStringLiteral("XXXXXX");

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// The file's last change in milliseconds since the epoch.
qint64 ChangedAt(const struct stat& st)
{
    return qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

QString ScratchTemplate(const QString& name)
{
    const QString suffix = kMark + kRandom;
    QString cut = name;
    while (cut.size() > 1 && Native(QLatin1Char('.') + cut + suffix).size() > NAME_MAX)
        cut.chop(cut.back().isLowSurrogate() && cut.size() > 2 ? 2 : 1);
    return QLatin1Char('.') + cut + suffix;
}

bool UnnamedFilesAllowed() { return !qEnvironmentVariableIsSet("QUILLANT_NO_UNNAMED_FILES"); }

bool IsScratchName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.quillant-[A-Za-z0-9]{6}$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(fileName).hasMatch();
}

// ---- ScratchFile ---------------------------------------------------------------------------

ScratchFile::ScratchFile(const QString& folder, const QString& name)
    : QTemporaryFile(QDir(folder).filePath(ScratchTemplate(name)))
{
}

ScratchFile::~ScratchFile()
{
    // Gone before the lock goes: a sweep never meets it unlocked.
    if (lock_ >= 0) {
        if (autoRemove())
            remove();
        ::close(lock_);
    }
}

bool ScratchFile::open(OpenMode mode)
{
    if (!QTemporaryFile::open(mode))
        return false;
    if (lock_ < 0) {
        // A handle of its own keeps the lock while the file is closed and
        // opened again (a run hands the file to another writer by its name).
        lock_ = ::fcntl(handle(), F_DUPFD_CLOEXEC, 0);
        // A file system without locks leaves it unlocked, and the sweep,
        // which cannot lock it either, leaves it alone.
        if (lock_ >= 0)
            ::flock(lock_, LOCK_EX | LOCK_NB);
        // Named once it is locked (asking for the name gives it one): a
        // sweep never finds it named and free.
        if (!UnnamedFilesAllowed())
            fileName();
    }
    return true;
}

// ---- the sweep -----------------------------------------------------------------------------

int SweepScratchFiles(const QString& folder, const QDateTime& before)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return 0;
    const qint64 limit = before.toMSecsSinceEpoch();
    int removed = 0;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        if (!IsScratchName(name))
            continue;
        const QByteArray path = Native(dir.filePath(name));
        struct stat named {};
        if (::lstat(path.constData(), &named) != 0 || !S_ISREG(named.st_mode) || ChangedAt(named) >= limit)
            continue;
        int fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Its lock free: the program that made it is gone. The name must
        // still be the file that was locked when it goes.
        struct stat locked {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &locked) == 0 &&
            ::lstat(path.constData(), &named) == 0 && SameFile(named, locked) && ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

}  // namespace sys
