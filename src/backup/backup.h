#pragma once
// TBackupFile: writes a set of files into a backup archive (zlib blocks,
// spanning several volumes when a volume size is set), reads an archive's
// title, totals and file-ID list, and restores or verifies an archive.
//
// Archive layout (all integers int32 little-endian, texts preceded by their
// length): title, total size, file count, entries, 0. An entry is a name,
// an MS-DOS date-time and the content: "EC2\0" then blocks of at most 16,384
// input bytes (length > 0: one zlib stream; length < 0: stored bytes) up to
// the end mark 0. "FILE:LIST" is the file-ID list; "NEXT:DISK" + three digits
// says the content continues on the volume with the extension ".nnn".
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFile;

enum TBackupMode { bmAll, bmIncremental };
enum TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };
using TPercentage = int;   // 0..100

class TBackupFile;

using TProgressEvent = std::function<void(TBackupFile* sender, const QString& filename, TPercentage percent, bool& cont)>;
using TNeedDiskEvent = std::function<void(TBackupFile* sender, uint16_t diskId, bool& cont)>;
using TRestoreFileEvent = std::function<void(TBackupFile* sender, QString& filename, int32_t fa, bool& doRestore)>;
using TBackupErrorEvent = std::function<void(TBackupFile* sender, int32_t error, const QString& errString)>;

namespace backup {

// Error codes of TBackupFile.
enum : int32_t {
    errNone = 0,
    errCannotReadFile = 1,
    errOverwriteFailed = 2,
    errCannotReadArchive = 3,
    errCannotWriteArchive = 4,
    errInvalidArchive = 5,
    errCompression = 6,
    errTempFile = 7,
};

// The fixed text of an error code; empty for an unknown code.
QString ErrorText(int32_t code);

constexpr int kBlockSize = 16384;
// Room kept free below MaxSize before each block: one block and its length field.
constexpr int kVolumeReserve = 16384 + 100;
// The smallest volume size with room for a block after a continuation
// volume's marker; anything smaller would make empty volumes without end.
constexpr int kMinVolumeSize = kVolumeReserve + 4 + 1;
// Volume names have three digits: volume 1000 would be named ".000" and the
// volumes after it would overwrite the first ones.
constexpr int kLastVolume = 999;

// MS-DOS packed date-time (local time) of a moment, and back.
int32_t ToDosDateTime(const QDateTime& time);
QDateTime FromDosDateTime(int32_t value);

// The name of volume n of an archive (n >= 2): the extension replaced by
// "." and the last three digits of the volume number.
QString VolumeDigits(int volume);
QString VolumeFileName(const QString& archiveName, const QString& digits);

// The path of an archived name below the root of its drive, without the
// leading separator: "c:\data\f" and "\\server\share\f" (written on Windows)
// give "data/f" and "server/share/f", "/data/f" gives "data/f"; empty for a
// relative name.
QString PathBelowRoot(const QString& archived);

// A restored file is written under a hidden staging name beside its target
// and put in place when the whole archive has been read. The name fits the
// file-name limit also for the longest target names; a restore that was
// killed leaves such files behind, so the next restore removes them and a
// backup never takes them.
QString StagingTemplate(const QString& targetName);   // a file name ending in XXXXXX
bool IsStagingName(const QString& fileName);

// A backup writes its volumes under hidden work names beside the archive and
// gives them the archive's names only when the last one is complete, so that
// a failed or cancelled backup leaves an earlier archive of that name as it
// was. The work of one run is a journal ".quillant-backup.XXXXXX", locked
// while the run lives, and its volumes ".quillant-backup.XXXXXX.001" and on.
// Once the journal names the archive and its volume count, the new archive
// stands: the volumes are renamed, the old archive's volumes past the new
// last one are removed, and the journal goes.
bool IsBackupWorkName(const QString& fileName);
// Files that a backup never takes and a restore never writes: a restore's
// staging files, a backup's work files, and the database engine's lock and
// journal files, which belong to the programs that have a database open.
bool IsLeftOut(const QString& fileName);
// Finishes what a killed backup left in a folder: a complete journal is
// carried through, anything else of a run that no longer lives is removed.
// Every backup, restore and archive reading runs it on the archive's folder
// first, so an archive is read either as it was or as the new one.
void FinishInterruptedBackups(const QString& folder);
// For tests: called at each step that puts a finished archive in place, with
// 0 once the journal is complete, n after volume n took its name (the first
// volume last) and -1 once the old archive's extra volumes are gone.
void SetCommitStepHook(std::function<void(int step)> hook);
// For tests: called on the thread that lets go a file whose name a run
// removed or gave to another file, with the handle that held it (opened with
// O_PATH), just before the handle closes and the file's blocks are freed.
void SetLetGoHook(std::function<void(int handle)> hook);

// A pattern with the Windows wild cards * and ? as the text of a regular
// expression (not anchored); every other character stands for itself.
QString WildcardPattern(const QString& pattern);


}  // namespace backup

class TBackupFile : public QObject {
    Q_OBJECT
public:
    explicit TBackupFile(QObject* owner = nullptr);
    ~TBackupFile() override;

    // Properties.
    QString Version() const { return QStringLiteral("3.00"); }
    void SetVersion(const QString&) {}
    QString BackupTitle() const { return backupTitle_; }
    void SetBackupTitle(const QString& title) { backupTitle_ = title; }
    TBackupMode BackupMode() const { return backupMode_; }
    void SetBackupMode(TBackupMode mode);
    TCompressionLevel CompressionLevel() const { return compressionLevel_; }
    void SetCompressionLevel(TCompressionLevel level) { compressionLevel_ = level; }
    TRestoreMode RestoreMode() const { return restoreMode_; }
    void SetRestoreMode(TRestoreMode mode) { restoreMode_ = mode; }
    int32_t MaxSize() const { return maxSize_; }
    void SetMaxSize(int32_t size) { maxSize_ = size; }
    bool SetArchiveFlag() const { return setArchiveFlag_; }
    void SetSetArchiveFlag(bool on) { setArchiveFlag_ = on; }
    bool RestoreFullPath() const { return restoreFullPath_; }
    void SetRestoreFullPath(bool on) { restoreFullPath_ = on; }
    bool SaveFileID() const { return saveFileID_; }
    void SetSaveFileID(bool on) { saveFileID_ = on; }

    TProgressEvent OnProgress;
    TNeedDiskEvent OnNeedDisk;
    TRestoreFileEvent OnRestoreFile;
    TBackupErrorEvent OnError;

    // Read-only state of the last operation.
    int32_t FileCount() const { return fileCount_; }
    int32_t FilesDone() const { return filesDone_; }
    int32_t TotalSize() const { return totalSize_; }
    bool IsBusy() const { return busy_; }
    int32_t LastError() const { return error_; }

    // Writes an archive of the files that the patterns in fileList name
    // (a path with wild cards, " /s" at the end for subfolders too). True when
    // the archive was completed.
    bool BackupArchive(const QStringList& fileList, const QString& archiveName);
    // Restores the files of an archive that RestoreMode and OnRestoreFile let
    // through; an empty targetFolder restores every file to its archived path.
    // Every block is inflated and checked, also those of files not restored, and
    // the restored files replace their targets only when the whole archive has
    // been read without an error: a damaged archive changes nothing. True when
    // the whole archive was read without an error and not cancelled. An
    // unreadable header raises rtl::Exception("Cannot read archive"), an unknown
    // content marker rtl::Exception("Invalid archive type").
    bool RestoreArchive(const QString& archiveName, const QString& targetFolder);
    // Reads the title, TotalSize and FileCount, and the file-ID list into
    // fileList when it is given and the archive has one.
    void ReadArchiveInfo(const QString& archiveName, QStringList* fileList, QString& title);
    void Cancel() { continue_ = false; }
    // Reports the text of an error code through OnError, or in an error box.
    void ReportError(int32_t code);

private:
    struct Volume;
    struct Staged;
    // A file by device and inode, the same however it is reached.
    struct FileId {
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const FileId&) const = default;
    };
    static std::optional<FileId> IdentityOf(const QString& path);
    static std::optional<FileId> IdentityOf(int handle);

    void ReportText(int32_t code, const QString& text);

    void GatherFiles(const QString& filePattern);
    bool WriteFileBlocks(QFile& source, const QString& displayName, Volume& volume);
    bool OpenWriteVolume(Volume& volume);
    bool WriteVolumeBytes(Volume& volume, const void* data, qint64 size);
    bool NextWriteVolume(Volume& volume);
    bool AskForDisk(uint16_t volume);
    void ReadFileBlocks(Volume& volume, Staged* output);
    void ExpandLegacyBlocks(Volume& volume, Staged* output);
    bool WriteOutput(Staged* output, const char* data, qint64 size);
    void FireProgress(const QString& filename, qint64 done);
    void FirePercent(const QString& filename, TPercentage percent);
    void Fail(int32_t code, const QString& detail = {});
    void PumpMessages();
    QString TargetPath(const QString& archived, const QString& targetFolder, bool& safe) const;

    QString backupTitle_;
    TBackupMode backupMode_ = bmAll;
    TCompressionLevel compressionLevel_ = clFastest;
    TRestoreMode restoreMode_ = rmAll;
    int32_t maxSize_ = 0;
    bool setArchiveFlag_ = false;
    bool restoreFullPath_ = false;
    bool saveFileID_ = false;

    int32_t fileCount_ = 0;
    int32_t filesDone_ = 0;
    int32_t totalSize_ = 0;
    bool busy_ = false;

    // Run state.
    qint64 bytesProcessed_ = 0;
    QString currentFile_;
    bool continue_ = true;
    int32_t error_ = 0;
    QString errorDetail_;
    QStringList gathered_;
    std::optional<FileId> archiveBeingWritten_;
    uint16_t volumeNumber_ = 1;
    QString fileIdTempName_;
    // The work names of the backup being written (see IsBackupWorkName).
    struct WorkFiles;
    std::unique_ptr<WorkFiles> work_;

    // zlib state, kept between blocks of one run (reset for every block).
    struct Zlib;
    std::unique_ptr<Zlib> zlib_;
    std::vector<char> inBuffer_;
    std::vector<char> outBuffer_;
};
