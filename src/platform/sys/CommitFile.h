#pragma once
// A file that replaces its target whole or not at all: it is written as a
// scratch file beside the target (ScratchFile.h: hidden, of the program's
// pattern, locked by its writer) and takes the target's name by one rename
// when it is committed. Until then the target is untouched, and a writer
// that stops, fails or is killed leaves nothing that the next start's sweep
// does not remove.
//
// A commit puts the file on disk before it takes the name, and the name once
// the folder it landed in is on disk too: a crash then leaves the old file or
// the new one whole, never an empty or short one under the target's name.
//
// As a save file does, it writes through a link to the file linked to, keeps
// the old file's permissions (a new file gets those a new file gets), refuses
// an old file that may not be written, and does not commit what a failed
// write left short.
#include "platform/sys/ScratchFile.h"
#include "platform/sys/Services.h"

#include <QFileInfo>
#include <QString>
#include <functional>

namespace sys {

class CommitFile : public ScratchFile {
public:
    explicit CommitFile(const QString& target);
    ~CommitFile() override;

    // Opens the scratch file for reading and writing, empty.
    bool open();
    // Puts the file in the target's place; false (the target as it was, the
    // file gone, errorString() saying why) when it cannot. sync puts the file
    // and then its folder on disk (a run's own, which keeps its window
    // answering meanwhile) and says what it met; sys::Sync when none is given.
    bool commit(const std::function<SyncResult(int handle)>& sync = {});
    // Drops what was written; the target stays as it was.
    void cancelWriting();

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    CommitFile(const QFileInfo& target, bool);

    QString target_;  // the file that the target names, links followed, in the folder it really is in
    QFileDevice::FileError writeError_ = QFileDevice::NoError;
    QString writeErrorText_;
};

}  // namespace sys
