#pragma once
// Shared helpers of the tests: fixture paths, golden files, temporary folders.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// tests/data/<name> and tests/golden/<name> in the source tree.
// Paths in the source tree and in the build folder; relative names, so
// that no test unit's compile line names the folders (the compiler cache
// then serves another clone too).
QString SourcePath(const QString& relative);
QString BuildPath(const QString& relative);
QString DataPath(const QString& name);
QString GoldenPath(const QString& name);

QByteArray ReadFile(const QString& path);

// The memory file system ("/dev/shm") when it is there, writable and has
// the room asked for; empty otherwise. Tests whose files are written and
// flushed many times keep them there so that the disk does not time them.
QString MemoryFolder(quint64 room = 0);

// Compares bytes with tests/golden/<name>. With QL_UPDATE_GOLDEN=1 in the
// environment the golden file is rewritten instead (for reviewed changes).
// Returns an empty text on a match, otherwise a description of the first difference.
QString CompareWithGolden(const QByteArray& actual, const QString& goldenName);

// While it lives, this process cannot write files beyond the given size (a
// write past it fails as on a full disk).
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    long long savedCurrent_ = 0;
    void (*savedHandler_)(int) = nullptr;
};

// While it lives, the scratch files of this process and of the programs it
// starts have their names from their creation, as on a file system without
// unnamed files (QUILLANT_NO_UNNAMED_FILES); `named` false leaves them as
// the system makes them.
class NamedScratchFiles {
public:
    explicit NamedScratchFiles(bool named = true);
    ~NamedScratchFiles();
    NamedScratchFiles(const NamedScratchFiles&) = delete;
    NamedScratchFiles& operator=(const NamedScratchFiles&) = delete;

private:
    QByteArray saved_;
};

// A filing writer (IRS or SSA) set to write its file in a folder, not to
// view it, and opened as a filing run opens it.
template <class Writer>
void OpenToWrite(Writer& writer, const QString& folder)
{
    writer.SetReadOnlyView(false);
    writer.SetFileName(folder);
    writer.Open();
}

}  // namespace testsupport
