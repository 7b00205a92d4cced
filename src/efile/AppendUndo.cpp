#include "efile/AppendUndo.h"

#include "foundation/BulkJob.h"
#include "foundation/Vexa.h"
#include "platform/sys/CommitFile.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kMagic[] = "QUILLANT APPEND UNDO 1";

}  // namespace

QString AppendUndo::JournalOf(const QString& fileName) { return fileName + QStringLiteral(".undo"); }

bool AppendUndo::Restore(const QString& fileName) const
{
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            return false;
        if (!file.resize(length) || !file.seek(0) || file.write(firstRecord) != firstRecord.size() ||
            !file.seek(length - finalRecord.size()) || file.write(finalRecord) != finalRecord.size() ||
            ::fsync(file.handle()) != 0)
            return false;
    }
    const QString journal = JournalOf(fileName);
    return !QFile::exists(journal) || QFile::remove(journal);
}

void AppendUndo::Recover(const QString& fileName)
{
    const QString journalName = JournalOf(fileName);
    QFile journal(journalName);
    if (!journal.exists())
        return;
    if (!QFile::exists(fileName)) {
        // Nothing left to put back: the file itself was deleted since.
        QFile::remove(journalName);
        return;
    }
    AppendUndo undo;
    bool ok = journal.open(QIODevice::ReadOnly);
    if (ok) {
        QDataStream in(&journal);
        char magic[sizeof kMagic] = {};
        ok = in.readRawData(magic, sizeof magic) == int(sizeof magic) && std::equal(magic, magic + sizeof magic, kMagic);
        if (ok) {
            in >> undo.length >> undo.firstRecord >> undo.finalRecord;
            ok = in.status() == QDataStream::Ok && in.atEnd();
        }
        journal.close();
    }
    // The run never cut the file: shorter than where it began writing, it is
    // no longer the file the journal was made for.
    ok = ok && undo.length >= undo.finalRecord.size() && undo.length >= undo.firstRecord.size() &&
         QFile(fileName).size() >= undo.length - undo.finalRecord.size();
    if (!ok)
        Vexa::RaiseError(journalName + QStringLiteral(" is corrupt"));
    if (!undo.Restore(fileName))
        Vexa::RaiseError(QStringLiteral("Failed to write to ") + fileName);
}

void AppendUndo::RecoverBeforeReading(const QString& fileName)
{
    if (!QFile::exists(JournalOf(fileName)))
        return;
    FileLock lock;
    if (lock.Take(fileName))
        Recover(fileName);
}

bool FileLock::Take(const QString& fileName)
{
    Release();
    const QByteArray path = QFile::encodeName(fileName);
    // A run that ends puts its file in the old one's place; a lock taken on
    // the old one after that would guard nothing, so it is taken again on
    // the file the name now holds.
    for (;;) {
        fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            return true;
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            Release();
            return !held;
        }
        struct stat locked {}, named {};
        if (::fstat(fd_, &locked) != 0 || ::stat(path.constData(), &named) != 0 ||
            (locked.st_dev == named.st_dev && locked.st_ino == named.st_ino))
            return true;
        Release();
    }
}

void FileLock::Release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool OpenRunFile(const QString& fileName, bool alwaysNew, bool viewOnly, FileLock& lock,
                 std::unique_ptr<sys::CommitFile>& runFile, std::unique_ptr<QFile>& existing)
{
    // An existing file is the run's alone until it ends, and what a killed
    // run of an earlier version left unfinished is put back before it is read.
    if (!alwaysNew && QFileInfo::exists(fileName)) {
        if (!lock.Take(fileName))
            return false;
        AppendUndo::Recover(fileName);
    }

    const QFileInfo info(fileName);
    if (alwaysNew || !info.exists() || info.size() == 0) {
        if (viewOnly && !info.exists())
            return false;
        auto save = std::make_unique<sys::CommitFile>(fileName);
        if (!save->open())
            return false;
        runFile = std::move(save);
        return true;
    }

    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(QIODevice::ReadOnly))
        return false;
    existing = std::move(file);
    return true;
}

namespace {

// Copies the first length bytes of from to the start of to, by their handles.
bool CopyStart(QFile& from, sys::CommitFile& to, qint64 length)
{
    if (!to.flush())
        return false;
    const int in = from.handle(), out = to.handle();
    loff_t inAt = 0, outAt = 0;
    // Within the kernel, and on a file system that shares blocks without
    // copying them at all; through a buffer where it cannot.
    while (inAt < length) {
        const ssize_t copied = ::copy_file_range(in, &inAt, out, &outAt, size_t(length - inAt), 0);
        if (copied > 0)
            continue;
        if (copied == 0)
            return false;  // the file is shorter than it was
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL)
            return false;
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        while (inAt < length) {
            const ssize_t read = ::pread(in, buffer.data(), size_t(std::min<qint64>(buffer.size(), length - inAt)), inAt);
            if (read <= 0) {
                if (read < 0 && errno == EINTR)
                    continue;
                return false;
            }
            for (ssize_t done = 0; done < read;) {
                const ssize_t written = ::pwrite(out, buffer.constData() + done, size_t(read - done), outAt);
                if (written < 0 && errno == EINTR)
                    continue;
                if (written <= 0)
                    return false;
                done += written;
                outAt += written;
            }
            inAt += read;
        }
    }
    // The copy starts on its way to the disk while the run writes on.
    qint64 behind = 0;
    BulkJob::WriteBehind(out, behind, length);
    return to.seek(length);
}

}  // namespace

void BeginAppend(QFile& existing, const QString& fileName, qint64 keepLength, std::unique_ptr<sys::CommitFile>& runFile)
{
    // The run's file has the old one's permissions.
    auto save = std::make_unique<sys::CommitFile>(fileName);
    if (!save->open() || !CopyStart(existing, *save, keepLength))
        Vexa::RaiseError(QStringLiteral("Failed to write to ") + fileName);
    runFile = std::move(save);
}

QList<QByteArray> ReadRecordLines(const QString& fileName)
{
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly))
        Vexa::RaiseError(QStringLiteral("Failed to read ") + fileName);
    QList<QByteArray> lines = in.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

void WriteRecordLines(const QString& fileName, const QList<QByteArray>& lines, bool finalLineEnd)
{
    sys::CommitFile out(fileName);
    if (out.open()) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            out.write(lines.at(i));
            if (finalLineEnd || i + 1 < lines.size())
                out.write("\r\n", 2);
        }
    }
    if (!CommitRunFile(out))
        Vexa::RaiseError(QStringLiteral("Failed to write to ") + fileName);
}

void PutNumberAt(QByteArray& line, int column, int width, qint64 number)
{
    if (line.size() < column - 1 + width)
        line = line.leftJustified(column - 1 + width, ' ');
    line.replace(column - 1, width, Vexa::PadLeftZeros(width, QString::number(number)).toLatin1());
}

// The commit puts the file on disk before it takes the name, and its folder
// after. A large file goes to disk a slice at a time first, the window
// answering in between, and the syncs run beside it: they would otherwise
// hold it for as long as the disk takes.
bool CommitRunFile(sys::CommitFile& file)
{
    BulkJob* job = BulkJob::Running();
    if (!job)
        return file.commit();
    if (!file.flush())
        return false;
    job->WriteBack(file.handle());
    return file.commit([job](int handle) { return job->Sync(handle); });
}

void CloseRunFile(std::unique_ptr<sys::CommitFile>& file, bool finished)
{
    if (file && !finished)
        file->cancelWriting();
    file.reset();
}
