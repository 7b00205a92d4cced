#pragma once
// An append to a filing file that holds other filers writes over the file's
// final record and, when it finishes, over its first record. Before a byte of
// the file changes, what the run will overwrite goes into a journal beside
// the file (its name followed by ".undo"), written whole and made durable;
// the journal goes only once the whole new file is on disk. So a run that
// does not finish gives the file back byte for byte: at once when it ends in
// an error or a Cancel, and, when the program was killed, at the next open of
// the file, which applies the journal it finds. The run holds a lock on the
// file meanwhile, so no other program takes its journal for a forgotten one.
#include <QByteArray>
#include <QString>
#include <memory>

class QFileDevice;

struct AppendUndo {
    qint64 length = 0;
    QByteArray firstRecord;
    QByteArray finalRecord;

    static QString JournalOf(const QString& fileName);
    // Writes the journal of fileName, whole or not at all, and makes it
    // durable; false when it could not.
    bool Save(const QString& fileName) const;
    // Puts the old length and the two records back through a handle of its
    // own, makes them durable and removes the journal; false when it could not.
    bool Restore(const QString& fileName) const;
    // Applies the journal that a run which did not finish left beside
    // fileName; nothing when there is none. The caller holds the file's
    // lock. A journal that cannot be read or applied ends the run with an
    // error that names it.
    static void Recover(const QString& fileName);
    // For a program that only reads the file (the viewer, an import): puts
    // the file back when a run that is gone left its journal; a file that a
    // run holds is read as it is.
    static void RecoverBeforeReading(const QString& fileName);
};

// The lock a run holds on an existing filing file from its open to its end.
// The system lets it go when the program dies, killed or not.
class FileLock {
public:
    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when another program holds the file. A file system that has no
    // locks at all is taken as not held.
    bool Take(const QString& fileName);
    void Release();

private:
    int fd_ = -1;
};

// Keeps what a run wrote: a new file (a QSaveFile) takes its place; an
// appended one is made durable and its journal removed. False when it could
// not be kept.
bool CommitRunFile(QFileDevice& file, bool appended, const QString& fileName);
// Ends a run's file. Unless the run finished, nothing of it stays: a new file
// is never committed and an appended one is put back.
void CloseRunFile(std::unique_ptr<QFileDevice>& file, std::unique_ptr<AppendUndo>& undo, bool finished,
                  const QString& fileName);
