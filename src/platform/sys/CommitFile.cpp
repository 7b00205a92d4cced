#include "platform/sys/CommitFile.h"

#include "platform/sys/Services.h"

#include <QDir>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

// The file that name stands for, the links to it followed, in the folder the
// system really reaches: a link among the folders, or a relative link that
// climbs out of a linked folder, leads elsewhere than its text says, so no
// ".." is taken away by the text alone. A file not there yet is named in its
// folder's real place; a loop of links leaves the name itself, whose rename
// then replaces the link.
QFileInfo FileLinkedTo(const QString& name)
{
    const QString absolute = QDir::isAbsolutePath(name) ? name : QDir::currentPath() + QLatin1Char('/') + name;
    QByteArray path = QFile::encodeName(absolute);
    for (int depth = 0; depth < 128; ++depth) {
        const qsizetype slash = path.lastIndexOf('/');
        char real[PATH_MAX];
        if (!::realpath(slash == 0 ? "/" : path.left(slash).constData(), real))
            return QFileInfo(QFile::decodeName(path));  // no such folder: the open says so
        QByteArray folder(real);
        if (!folder.endsWith('/'))
            folder += '/';
        const QByteArray file = folder + path.mid(slash + 1);
        char link[PATH_MAX];
        const ssize_t length = ::readlink(file.constData(), link, sizeof link);
        if (length < 0)
            return QFileInfo(QFile::decodeName(file));
        // A relative link is read from the folder it is in.
        path = link[0] == '/' ? QByteArray(link, length) : folder + QByteArray(link, length);
    }
    return QFileInfo(absolute);
}

}  // namespace

CommitFile::CommitFile(const QString& target) : CommitFile(FileLinkedTo(target), true) {}

CommitFile::CommitFile(const QFileInfo& target, bool)
    : ScratchFile(target.absolutePath(), target.fileName()), target_(target.absoluteFilePath())
{
}

CommitFile::~CommitFile() = default;

bool CommitFile::open()
{
    writeError_ = QFileDevice::NoError;
    writeErrorText_.clear();
    const QFileInfo old(target_);
    if (old.exists() && !old.isWritable()) {
        setErrorString(QStringLiteral("Existing file %1 is not writable").arg(target_));
        return false;
    }
    if (!ScratchFile::open())
        return false;
    // A scratch file is its owner's alone; the file it becomes is readable
    // as the old one was, or as any new file of the program is.
    mode_t mode = 0;
    if (struct stat st {}; ::stat(QFile::encodeName(target_).constData(), &st) == 0) {
        mode = st.st_mode & 0777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // A file system without modes keeps what it has.
    ::fchmod(handle(), mode);
    return true;
}

qint64 CommitFile::writeData(const char* data, qint64 length)
{
    // A write that failed leaves a hole that a later one must not hide.
    if (writeError_ != QFileDevice::NoError)
        return -1;
    const qint64 written = ScratchFile::writeData(data, length);
    if (error() != QFileDevice::NoError) {
        writeError_ = error();
        writeErrorText_ = errorString();
    }
    return written;
}

bool CommitFile::commit(const std::function<SyncResult(int handle)>& sync)
{
    if (!isOpen())
        return false;
    const auto synced = [&sync](int handle) { return sync ? sync(handle) : sys::Sync(handle); };
    // Whether it failed is told apart from why: a failure whose cause the
    // system did not name is still one.
    bool failed = true;
    QString failure;
    if (!flush()) {
        failure = errorString();
    } else if (writeError_ != QFileDevice::NoError) {
        failure = writeErrorText_;
    } else if (const SyncResult onDisk = synced(handle()); !onDisk) {
        failure = qt_error_string(onDisk.error);
    } else {
        // An unnamed file gets its scratch name here, the instant before it
        // takes the target's.
        const QString scratch = fileName();
        if (scratch.isEmpty())
            failure = errorString();
        else if (std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(target_).constData()) != 0)
            failure = qt_error_string(errno);
        else
            failed = false;
    }
    if (failed) {
        cancelWriting();
        setErrorString(failure.isEmpty() ? QStringLiteral("Unable to write %1").arg(target_) : failure);
        return false;
    }
    setAutoRemove(false);
    close();
    // The new name stands; a folder that cannot be synced changes nothing of that.
    const int folder = ::open(QFile::encodeName(QFileInfo(target_).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)synced(folder);
        ::close(folder);
    }
    return true;
}

void CommitFile::cancelWriting()
{
    if (!isOpen())
        return;
    close();
    remove();
}

}  // namespace sys
