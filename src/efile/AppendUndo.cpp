#include "efile/AppendUndo.h"

#include "foundation/BulkJob.h"
#include "foundation/Vexa.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr char kMagic[] = "QUILLANT APPEND UNDO 1";

}  // namespace

QString AppendUndo::JournalOf(const QString& fileName) { return fileName + QStringLiteral(".undo"); }

bool AppendUndo::Save(const QString& fileName) const
{
    // QSaveFile writes a file of its own and renames it into place once it
    // is on disk: the journal is there whole, or not at all.
    QSaveFile journal(JournalOf(fileName));
    if (!journal.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&journal);
    out.writeRawData(kMagic, sizeof kMagic);
    out << length << firstRecord << finalRecord;
    return out.status() == QDataStream::Ok && journal.commit();
}

bool AppendUndo::Restore(const QString& fileName) const
{
    // Unbuffered: whatever the run's handle still held when it was closed,
    // the old length and records are written last.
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
    fd_ = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return true;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
        return true;
    const bool held = errno == EWOULDBLOCK;
    Release();
    return !held;
}

void FileLock::Release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool OpenRunFile(const QString& fileName, bool alwaysNew, bool viewOnly, FileLock& lock,
                 std::unique_ptr<QFileDevice>& runFile, std::unique_ptr<QFile>& existing)
{
    // An existing file is the run's alone until it ends, and what a run that
    // was killed left unfinished is put back before the file is read.
    if (!alwaysNew && QFileInfo::exists(fileName)) {
        if (!lock.Take(fileName))
            return false;
        AppendUndo::Recover(fileName);
    }

    // A new file only takes the place of what was there once the run has
    // committed; until then the folder holds no half-written filing file.
    const QFileInfo info(fileName);
    if (alwaysNew || !info.exists() || info.size() == 0) {
        if (viewOnly && !info.exists())
            return false;
        auto save = std::make_unique<QSaveFile>(fileName);
        if (!save->open(QIODevice::WriteOnly))
            return false;
        runFile = std::move(save);
        return true;
    }

    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(viewOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite))
        return false;
    existing = std::move(file);
    return true;
}

void BeginAppend(std::unique_ptr<QFile> file, const QString& fileName, qint64 length, qint64 firstLength,
                 const QByteArray& finalRecord, std::unique_ptr<QFileDevice>& runFile,
                 std::unique_ptr<AppendUndo>& undo)
{
    auto journal = std::make_unique<AppendUndo>();
    journal->length = length;
    journal->finalRecord = finalRecord;
    file->seek(0);
    journal->firstRecord = file->read(firstLength);
    if (journal->firstRecord.size() != firstLength || !journal->Save(fileName))
        Vexa::RaiseError(QStringLiteral("Failed to write to ") + AppendUndo::JournalOf(fileName));
    // From here on, closing the run puts the file back and removes the journal.
    runFile = std::move(file);
    undo = std::move(journal);
    if (!runFile->seek(length - finalRecord.size()))
        Vexa::RaiseError(QStringLiteral("Failed to write to ") + fileName);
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
    QSaveFile out(fileName);
    if (out.open(QIODevice::WriteOnly)) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            out.write(lines.at(i));
            if (finalLineEnd || i + 1 < lines.size())
                out.write("\r\n", 2);
        }
    }
    if (!out.commit())
        Vexa::RaiseError(QStringLiteral("Failed to write to ") + fileName);
}

void PutNumberAt(QByteArray& line, int column, int width, qint64 number)
{
    if (line.size() < column - 1 + width)
        line = line.leftJustified(column - 1 + width, ' ');
    line.replace(column - 1, width, Vexa::PadLeftZeros(width, QString::number(number)).toLatin1());
}

namespace {

// A large file written by a run of the window is put on disk a slice at a
// time, the window answering in between: one fsync at the end would hold it
// for as long as the disk takes. The last fsync then has little left to do.
// The fsync that follows (the save's commit, or our own) then finds nothing
// left and returns at once.
bool WriteBackInSlices(QFileDevice& file)
{
    BulkJob* job = BulkJob::Running();
    if (!job)
        return true;
    if (!file.flush())
        return false;
    job->WriteBack(file.handle());
    return job->Sync(file.handle());
}

}  // namespace

bool CommitRunFile(QFileDevice& file, bool appended, const QString& fileName)
{
    if (!WriteBackInSlices(file))
        return false;
    if (auto* save = dynamic_cast<QSaveFile*>(&file))
        return save->commit();
    if (!file.flush() || ::fsync(file.handle()) != 0)
        return false;
    // The whole new file is on disk: the old one is no longer wanted back.
    const QString journal = AppendUndo::JournalOf(fileName);
    return !appended || !QFile::exists(journal) || QFile::remove(journal);
}

void CloseRunFile(std::unique_ptr<QFileDevice>& file, std::unique_ptr<AppendUndo>& undo, bool finished,
                  const QString& fileName)
{
    if (file && !finished) {
        if (auto* save = dynamic_cast<QSaveFile*>(file.get()))
            save->cancelWriting();
        file.reset();
        // When it cannot be put back now, the journal stays for the next open.
        if (undo)
            undo->Restore(fileName);
    }
    file.reset();
    undo.reset();
}
