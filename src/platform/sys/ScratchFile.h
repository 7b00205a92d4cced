#pragma once
// Scratch files: what the program writes before a file has its place (a PDF)
// or needs only while a run lasts (the file list of a backup). Each is named
// after what it stands for, hidden, and marked as this program's:
// ".copyb.pdf.quillant-aBcDeF". Where the file system can, it has no name
// until its name is asked for (QTemporaryFile), and a writer killed before
// then leaves nothing. Its writer holds a lock on it from its creation to its
// end, which the system lets go when the writer dies, killed or not. A run
// that was killed with a named scratch file leaves it behind; the sweep at the
// next start removes it, and only it: a file whose name is not of this
// pattern, or whose lock a running copy of the program still holds (another
// workstation, another user on the same folders), is left alone.
#include <QDateTime>
#include <QString>
#include <QTemporaryFile>

namespace sys {

// The scratch-file name of name (cut to fit the file-name limit), with
// XXXXXX where the random part goes.
QString ScratchTemplate(const QString& name);
bool IsScratchName(const QString& fileName);
// False while QUILLANT_NO_UNNAMED_FILES is set.
bool UnnamedFilesAllowed();

// A QTemporaryFile of that pattern in folder, locked from its open to its
// destruction (also while it is closed, or after it was renamed).
class ScratchFile : public QTemporaryFile {
public:
    ScratchFile(const QString& folder, const QString& name);
    ~ScratchFile() override;
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    bool open() { return open(QIODevice::ReadWrite); }

protected:
    bool open(OpenMode mode) override;

private:
    int lock_ = -1;
};

// Removes from folder the scratch files that no program holds any more and
// that were last changed before `before` (the start of the program that
// sweeps: a file made since is taken as another copy's, in the instant
// before it locks it). Links and folders are never touched. Returns how many
// went.
int SweepScratchFiles(const QString& folder, const QDateTime& before);

}  // namespace sys
