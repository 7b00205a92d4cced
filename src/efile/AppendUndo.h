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
//
// Beside the journal stand the pieces of a run's file that the IRS and the
// SSA writers share: opening it, beginning an append, and reading back and
// rewriting its records as lines.
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class QFile;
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

// Opens a run's filing file. Unless alwaysNew, an existing file is locked
// for the run and what a killed run left unfinished is put back first. A
// missing or empty file, or any file when alwaysNew, is written new through
// a QSaveFile handed to runFile, which replaces what was there only once the
// run commits (a file to view must exist); an existing one is opened in
// existing (read-only when viewOnly) to be scanned. False when the file
// cannot be locked, created or opened.
bool OpenRunFile(const QString& fileName, bool alwaysNew, bool viewOnly, FileLock& lock,
                 std::unique_ptr<QFileDevice>& runFile, std::unique_ptr<QFile>& existing);

// Makes file, open on an existing filing file of length bytes, the run's for
// appending: journals its first firstLength bytes and finalRecord (its last
// bytes, which the run writes over) before anything changes, then hands the
// file and the journal's record to runFile and undo and positions the file on
// finalRecord. A journal that cannot be written ends the run with an error.
void BeginAppend(std::unique_ptr<QFile> file, const QString& fileName, qint64 length, qint64 firstLength,
                 const QByteArray& finalRecord, std::unique_ptr<QFileDevice>& runFile,
                 std::unique_ptr<AppendUndo>& undo);

// The records of a filing file as lines, without their CR LF (a final line
// end or none); an error when the file cannot be read.
QList<QByteArray> ReadRecordLines(const QString& fileName);
// Writes the lines, each followed by CR LF (the last one only when
// finalLineEnd), whole or not at all; an error when that fails.
void WriteRecordLines(const QString& fileName, const QList<QByteArray>& lines, bool finalLineEnd);
// Puts number right-justified with leading zeros in width positions from
// column (1-based), padding a short line with blanks.
void PutNumberAt(QByteArray& line, int column, int width, qint64 number);

// Keeps what a run wrote: a new file (a QSaveFile) takes its place; an
// appended one is made durable and its journal removed. False when it could
// not be kept.
bool CommitRunFile(QFileDevice& file, bool appended, const QString& fileName);
// Ends a run's file. Unless the run finished, nothing of it stays: a new file
// is never committed and an appended one is put back.
void CloseRunFile(std::unique_ptr<QFileDevice>& file, std::unique_ptr<AppendUndo>& undo, bool finished,
                  const QString& fileName);
