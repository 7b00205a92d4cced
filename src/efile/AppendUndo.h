#pragma once
// The file of a run of the IRS and SSA writers. Whatever the run writes,
// a new file or an append to one that holds other filers, goes into a file
// of its own beside the old one (sys::CommitFile: a scratch file of the
// program, hidden and locked), which takes the old one's name only once it
// is whole and on disk: until then every reader of the name, this program
// or another, a copy or an upload by hand, finds the old file byte for
// byte, also after a run that was killed, which leaves at most its scratch
// file for the next start to sweep away. An append starts its file
// with the old one's bytes, up to the final record that it writes over.
//
// Earlier versions of the program appended in place, keeping what the run
// overwrote in a journal beside the file (its name followed by ".undo"); a
// run of theirs that was killed left the file half-written with its journal.
// The next open of such a file still puts it back from the journal.
//
// Beside the run's file stand the pieces that the IRS and the SSA writers
// share: opening it, beginning an append, and reading back and rewriting a
// file's records as lines.
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class QFile;
namespace sys {
class CommitFile;
}

// The journal of an append made in place by an earlier version.
struct AppendUndo {
    qint64 length = 0;
    QByteArray firstRecord;
    QByteArray finalRecord;

    static QString JournalOf(const QString& fileName);
    // Puts the old length and the two records back through a handle of its
    // own, makes them durable and removes the journal; false when it could not.
    bool Restore(const QString& fileName) const;
    // Applies the journal that a killed run left beside fileName; nothing
    // when there is none. The caller holds the file's lock. A journal that
    // cannot be read or applied ends the run with an error that names it.
    static void Recover(const QString& fileName);
    // For a program that only reads the file (the viewer, an import): puts
    // the file back when a run that is gone left its journal; a file that a
    // run holds is read as it is.
    static void RecoverBeforeReading(const QString& fileName);
};

// The lock a run holds on an existing filing file from its open to its end,
// so that two runs never append to one file at once. The system lets it go
// when the program dies, killed or not.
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
// for the run and what a killed run of an earlier version left unfinished is
// put back first. A missing or empty file, or any file when alwaysNew, is
// written new through runFile; an existing one is opened read-only in
// existing, to be scanned (a file to view must exist). False when the file
// cannot be locked, created or opened.
bool OpenRunFile(const QString& fileName, bool alwaysNew, bool viewOnly, FileLock& lock,
                 std::unique_ptr<sys::CommitFile>& runFile, std::unique_ptr<QFile>& existing);

// Makes the run's file of an append to existing (open on fileName): a new
// file beside it, with the same permissions, that starts with existing's
// first keepLength bytes (all of it but the final record, which the run
// writes over) and is positioned after them. An error ends the run when it
// cannot be made; fileName is not touched.
void BeginAppend(QFile& existing, const QString& fileName, qint64 keepLength, std::unique_ptr<sys::CommitFile>& runFile);

// The records of a filing file as lines, without their CR LF (a final line
// end or none); an error when the file cannot be read.
QList<QByteArray> ReadRecordLines(const QString& fileName);
// Writes the lines, each followed by CR LF (the last one only when
// finalLineEnd), whole or not at all; an error when that fails.
void WriteRecordLines(const QString& fileName, const QList<QByteArray>& lines, bool finalLineEnd);
// Puts number right-justified with leading zeros in width positions from
// column (1-based), padding a short line with blanks.
void PutNumberAt(QByteArray& line, int column, int width, qint64 number);

// Keeps what a run wrote: the file, on disk, takes the old one's name.
// False when it could not be kept (the old file then stays).
bool CommitRunFile(sys::CommitFile& file);
// Ends a run's file. Unless the run finished, nothing of it stays.
void CloseRunFile(std::unique_ptr<sys::CommitFile>& file, bool finished);
