#include "platform/sys/CommitFile.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace sys {

namespace {

// The file that name stands for, the links to it followed; a loop of links
// leaves the name itself, whose rename then replaces the link.
QFileInfo FileLinkedTo(const QString& name)
{
    QFileInfo info(name);
    for (int depth = 0; info.isSymLink(); ++depth) {
        if (depth == 128)
            return QFileInfo(name);
        info.setFile(info.symLinkTarget());
    }
    return info;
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

bool CommitFile::commit()
{
    if (!isOpen())
        return false;
    QString failure;
    if (!flush()) {
        failure = errorString();
    } else if (writeError_ != QFileDevice::NoError) {
        failure = writeErrorText_;
    } else {
        // An unnamed file gets its scratch name here, the instant before it
        // takes the target's.
        const QString scratch = fileName();
        if (scratch.isEmpty() || std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(target_).constData()) != 0)
            failure = qt_error_string(errno);
    }
    if (!failure.isEmpty()) {
        cancelWriting();
        setErrorString(failure);
        return false;
    }
    setAutoRemove(false);
    close();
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
