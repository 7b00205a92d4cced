#include "backup/backup.h"

#include "backup/LZRW1KH.h"
#include "platform/db/Database.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/Exception.h"
#include "platform/sys/ScratchFile.h"
#include "platform/sys/Services.h"
#include "platform/ui/Prompter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <QTemporaryFile>
#include <thread>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>
#include <climits>
#include <cstdio>
#include <cstring>
#include <zlib.h>

namespace backup {

QString WildcardPattern(const QString& pattern)
{
    QString rx;
    for (QChar c : pattern) {
        if (c == QLatin1Char('*'))
            rx += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(c));
    }
    return rx;
}

QString ErrorText(int32_t code)
{
    switch (code) {
    case errCannotReadFile: return QStringLiteral("Cannot read file");
    case errOverwriteFailed: return QStringLiteral("Overwriting file failed");
    case errCannotReadArchive: return QStringLiteral("Cannot read archive");
    case errCannotWriteArchive: return QStringLiteral("Cannot write to archive");
    case errInvalidArchive: return QStringLiteral("Invalid archive type");
    case errCompression: return QStringLiteral("Compression error");
    case errTempFile: return QStringLiteral("Cannot create temporary file to save the file IDs");
    default: return {};
    }
}

int32_t ToDosDateTime(const QDateTime& time)
{
    if (!time.isValid())
        return 0;
    const QDateTime local = time.toLocalTime();
    QDate d = local.date();
    QTime t = local.time();
    // The packed format holds the years 1980 to 2107 only.
    if (d.year() < 1980) {
        d = QDate(1980, 1, 1);
        t = QTime(0, 0, 0);
    } else if (d.year() > 2107) {
        d = QDate(2107, 12, 31);
        t = QTime(23, 59, 58);
    }
    const uint32_t v = (uint32_t(d.year() - 1980) << 25) | (uint32_t(d.month()) << 21) |
                       (uint32_t(d.day()) << 16) | (uint32_t(t.hour()) << 11) |
                       (uint32_t(t.minute()) << 5) | uint32_t(t.second() / 2);
    return static_cast<int32_t>(v);
}

QDateTime FromDosDateTime(int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    const QDate d(int(v >> 25) + 1980, int((v >> 21) & 0x0F), int((v >> 16) & 0x1F));
    const QTime t(int((v >> 11) & 0x1F), int((v >> 5) & 0x3F), int(v & 0x1F) * 2);
    if (!d.isValid() || !t.isValid())
        return {};
    return QDateTime(d, t, Qt::LocalTime);
}

QString VolumeDigits(int volume)
{
    return (QStringLiteral("00") + QString::number(volume)).right(3);
}

QString VolumeFileName(const QString& archiveName, const QString& digits)
{
    // The extension of the file-name part is replaced; a name without one gets one.
    const int slash = archiveName.lastIndexOf(QLatin1Char('/'));
    const int dot = archiveName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? archiveName.left(dot) : archiveName;
    return stem + QLatin1Char('.') + digits;
}

QString PathBelowRoot(const QString& archived)
{
    const bool drivePath = archived.size() >= 3 && archived[0].isLetter() && archived[1] == QLatin1Char(':') &&
                           (archived[2] == QLatin1Char('\\') || archived[2] == QLatin1Char('/'));
    const bool uncPath = archived.startsWith(QLatin1String("\\\\"));
    // Only names written on Windows take the backslash as a separator: on
    // this system it is a character of a file name.
    if (drivePath || uncPath)
        return archived.mid(drivePath ? 3 : 2).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (archived.startsWith(QLatin1Char('/')))
        return archived.mid(1);
    return {};
}

namespace {
const QString kStagingPrefix = QStringLiteral(".quillant-restore.");
}

QString StagingTemplate(const QString& targetName)
{
    const QString suffix = QStringLiteral(".XXXXXX");
    QString name = targetName;
    while (!name.isEmpty() && QFile::encodeName(kStagingPrefix + name + suffix).size() > NAME_MAX)
        name.chop(name.back().isLowSurrogate() && name.size() > 1 ? 2 : 1);
    return kStagingPrefix + name + suffix;
}

bool IsStagingName(const QString& fileName)
{
    return fileName.startsWith(kStagingPrefix);
}

namespace {

const QString kWorkPrefix = QStringLiteral(".quillant-backup.");
const QByteArray kJournalHeading = QByteArrayLiteral("QUILLANT BACKUP 1");

std::function<void(int)>& CommitHook()
{
    static std::function<void(int)> hook;
    return hook;
}

void CommitStep(int step)
{
    if (CommitHook())
        CommitHook()(step);
}

std::function<void(int)>& LetGoHook()
{
    static std::function<void(int)> hook;
    return hook;
}

// lstat: a link counts as the entry it is, wherever it leads.
bool EntryExists(const QString& path, bool* isFolder = nullptr)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    if (isFolder)
        *isFolder = S_ISDIR(st.st_mode);
    return true;
}

// The window's pending events: a run lets them in between its blocks and
// while it waits beside the window thread.
void PumpWindow()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Puts what was written to the file or folder open as handle on the disk,
// the window answering meanwhile: on a disk still busy with other writes (a
// build's, another program's) the sync waits for them.
sys::SyncResult SyncBeside(int handle) { return sys::SyncBeside(handle, PumpWindow); }

bool SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = bool(SyncBeside(fd));
    ::close(fd);
    return ok;
}

// Holds the file a name stands for while the name is removed or given to
// another file, and lets it go on a thread of its own: the file system frees
// a file's blocks as its last name and handle go, which for an archive or a
// database of some hundred megabytes held the window a quarter of a second.
// The handle opens nothing (a FIFO or a device is not touched); a link is
// held as the link.
class HeldUntilGone {
public:
    explicit HeldUntilGone(const QString& path)
        : handle_(::open(QFile::encodeName(path).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC))
    {
    }
    ~HeldUntilGone()
    {
        if (handle_ < 0)
            return;
        try {
            std::thread([handle = handle_, hook = LetGoHook()] {
                if (hook)
                    hook(handle);
                ::close(handle);
            }).detach();
        } catch (const std::system_error&) {
            ::close(handle_);
        }
    }
    HeldUntilGone(const HeldUntilGone&) = delete;
    HeldUntilGone& operator=(const HeldUntilGone&) = delete;

private:
    int handle_;
};

bool RemoveBeside(const QString& path)
{
    const HeldUntilGone held(path);
    return ::unlink(QFile::encodeName(path).constData()) == 0;
}

bool RenameBeside(const QString& from, const QString& to)
{
    const HeldUntilGone held(to);
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// What a complete journal says: the archive's file name in the journal's
// folder and the number of its volumes.
struct Journal {
    QString archiveName;
    int volumes = 0;
};

QByteArray JournalText(const Journal& j)
{
    return kJournalHeading + '\n' + QFile::encodeName(j.archiveName).toHex() + '\n' + QByteArray::number(j.volumes) +
           "\nend\n";
}

// A journal cut short by a kill, or one that names anything but a plain file
// of its own folder, is no commitment.
std::optional<Journal> ParseJournal(const QByteArray& text)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() != 5 || lines[0] != kJournalHeading || lines[3] != "end" || !lines[4].isEmpty())
        return std::nullopt;
    Journal j;
    j.archiveName = QFile::decodeName(QByteArray::fromHex(lines[1]));
    bool ok = false;
    j.volumes = lines[2].toInt(&ok);
    if (!ok || j.volumes < 1 || j.volumes > kLastVolume || j.archiveName.isEmpty() ||
        j.archiveName == QLatin1String(".") || j.archiveName == QLatin1String("..") ||
        j.archiveName.contains(QLatin1Char('/')) || j.archiveName.contains(QChar(0)) ||
        IsBackupWorkName(j.archiveName))
        return std::nullopt;
    return j;
}

QString WorkVolumePath(const QString& journalPath, int n)
{
    return journalPath + QLatin1Char('.') + VolumeDigits(n);
}

QString ArchiveVolumePath(const QString& archivePath, int n)
{
    return n == 1 ? archivePath : VolumeFileName(archivePath, VolumeDigits(n));
}

// Gives the volumes of a complete journal the archive's names, removes the
// old archive's volumes past the new last one, then the journal. Each step
// can be run again after a kill: a volume no longer under its work name has
// been put in place already.
bool CarryThrough(const QString& folder, const QString& journalPath, const Journal& j)
{
    const QString archive = folder + QLatin1Char('/') + j.archiveName;
    auto place = [&](int n) {
        const QString from = WorkVolumePath(journalPath, n);
        if (!EntryExists(from))
            return true;
        const QString to = ArchiveVolumePath(archive, n);
        if (const QFileInfo old(to); old.isFile() && !old.isSymLink())
            QFile::setPermissions(from, old.permissions());
        if (!RenameBeside(from, to))
            return false;
        CommitStep(n);
        return true;
    };
    // The first volume last: until then the archive's own name shows the old one.
    for (int n = 2; n <= j.volumes; ++n) {
        if (!place(n))
            return false;
    }
    if (!place(1) || !SyncFolder(folder))
        return false;
    for (int n = j.volumes + 1; n <= kLastVolume; ++n) {
        const QString extra = ArchiveVolumePath(archive, n);
        bool isFolder = false;
        if (!EntryExists(extra, &isFolder) || isFolder)
            break;
        if (!RemoveBeside(extra))
            return false;
    }
    CommitStep(-1);
    if (::unlink(QFile::encodeName(journalPath).constData()) != 0)
        return false;
    SyncFolder(folder);
    return true;
}

void RemoveWorkVolumes(const QString& folder, const QString& journalName)
{
    const QStringList volumes =
        QDir(folder).entryList({journalName + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& v : volumes)
        RemoveBeside(folder + QLatin1Char('/') + v);
}

}  // namespace

bool IsBackupWorkName(const QString& fileName)
{
    return fileName.startsWith(kWorkPrefix);
}

bool IsLeftOut(const QString& fileName)
{
    return IsStagingName(fileName) || IsBackupWorkName(fileName) || db::IsEngineSideFile(fileName);
}

void SetCommitStepHook(std::function<void(int step)> hook)
{
    CommitHook() = std::move(hook);
}

void SetLetGoHook(std::function<void(int handle)> hook)
{
    LetGoHook() = std::move(hook);
}

void FinishInterruptedBackups(const QString& folder)
{
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({kWorkPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QSet<QString> journals;
    for (const QString& name : names) {
        if (!name.mid(kWorkPrefix.size()).contains(QLatin1Char('.')))
            journals.insert(name);
    }
    for (const QString& name : journals) {
        const QString path = folder + QLatin1Char('/') + name;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // A backup that still runs holds its journal locked.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            QByteArray text(4096, '\0');
            const ssize_t n = ::pread(fd, text.data(), text.size(), 0);
            const auto journal = n > 0 ? ParseJournal(text.left(n)) : std::nullopt;
            if (journal) {
                CarryThrough(folder, path, *journal);
            } else {
                RemoveWorkVolumes(folder, name);
                ::unlink(QFile::encodeName(path).constData());
            }
        }
        ::close(fd);
    }
    // Volumes whose journal is gone belong to no run.
    for (const QString& name : names) {
        const QString rest = name.mid(kWorkPrefix.size());
        const int dot = rest.indexOf(QLatin1Char('.'));
        if (dot >= 0 && !journals.contains(kWorkPrefix + rest.left(dot)))
            RemoveBeside(folder + QLatin1Char('/') + name);
    }
}

}  // namespace backup

using namespace backup;

namespace {

constexpr int32_t kMaxNameLength = 32767;
constexpr qint64 kMaxFileListBytes = 64 * 1024 * 1024;
const QByteArray kFileListName = QByteArrayLiteral("FILE:LIST");
const QByteArray kNextDisk = QByteArrayLiteral("NEXT:DISK");

int ZlibLevel(TCompressionLevel level)
{
    switch (level) {
    case clFastest: return 1;
    case clNone: return 0;
    case clDefault: return Z_DEFAULT_COMPRESSION;
    case clMax: return 9;
    }
    return 1;
}

bool SetFileTime(const QString& path, int32_t dosTime)
{
    const QDateTime t = FromDosDateTime(dosTime);
    if (!t.isValid())
        return false;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(t.toSecsSinceEpoch());
    times[1].tv_nsec = 0;
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// A name component that cannot lead outside its folder.
bool SafeComponent(const QString& part)
{
    return !part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..") &&
           !part.contains(QChar(0));
}

bool IsInside(const QString& path, const QString& folder)
{
    const QString f = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path == folder || (path + QLatin1Char('/')).startsWith(f);
}

// The window runs only while no other session is open, so a staging file
// found before this restore has written its own is left by a restore that was
// killed: its file was never put in place.
void RemoveStaleStagingFiles(const QString& folder)
{
    const QFileInfoList found =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& f : found) {
        if (IsStagingName(f.fileName()))
            RemoveBeside(f.filePath());
    }
}

QRegularExpression WildcardExpression(const QString& pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(backup::WildcardPattern(pattern)));
}

}  // namespace

struct TBackupFile::Zlib {
    z_stream deflater{};
    z_stream inflater{};
    bool deflaterReady = false;
    bool inflaterReady = false;
    ~Zlib()
    {
        if (deflaterReady)
            deflateEnd(&deflater);
        if (inflaterReady)
            inflateEnd(&inflater);
    }
};

// One volume of the archive being written or read, with bounds-checked reads.
struct TBackupFile::Volume {
    QFile file;

    bool ReadExact(char* data, qint64 size) { return size == 0 || file.read(data, size) == size; }
    bool ReadInt32(int32_t& value)
    {
        unsigned char b[4];
        if (!ReadExact(reinterpret_cast<char*>(b), 4))
            return false;
        value = static_cast<int32_t>(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) |
                                     (uint32_t(b[3]) << 24));
        return true;
    }
    // Reads a length-prefixed text of at most maxLength bytes.
    bool ReadText(QByteArray& text, int32_t maxLength)
    {
        int32_t length = 0;
        if (!ReadInt32(length) || length < 0 || length > maxLength || length > file.size() - file.pos())
            return false;
        text.resize(length);
        return ReadExact(text.data(), length);
    }
};

// The journal and volumes of the backup being written, under their work
// names until the run commits; whatever ends the run uncommitted removes them.
struct TBackupFile::WorkFiles {
    QString folder;
    QString archiveName;   // file name of the archive in folder
    QString journalPath;
    int journal = -1;      // open and locked while the run lives
    int volumes = 0;       // work volumes created
    bool committed = false;

    bool Begin(const QString& archivePath)
    {
        const QFileInfo info(archivePath);
        folder = info.absolutePath();
        archiveName = info.fileName();
        QTemporaryFile file(folder + QLatin1Char('/') + kWorkPrefix + QStringLiteral("XXXXXX"));
        file.setAutoRemove(false);
        if (!file.open())
            return false;
        journalPath = file.fileName();
        journal = ::dup(file.handle());
        file.close();
        return journal >= 0 && ::flock(journal, LOCK_EX | LOCK_NB) == 0;
    }
    QString VolumePath(int n) const { return WorkVolumePath(journalPath, n); }
    // The point of no return: once the journal is on the disk the new archive
    // stands, and a kill from here on is carried through by the next reading.
    bool Commit()
    {
        const Journal j{archiveName, volumes};
        const QByteArray text = JournalText(j);
        if (::pwrite(journal, text.constData(), size_t(text.size()), 0) != text.size() || !SyncBeside(journal) ||
            !SyncFolder(folder))
            return false;
        committed = true;
        CommitStep(0);
        return CarryThrough(folder, journalPath, j);
    }
    ~WorkFiles()
    {
        if (!committed && !journalPath.isEmpty()) {
            for (int n = 1; n <= volumes; ++n)
                RemoveBeside(VolumePath(n));
            ::unlink(QFile::encodeName(journalPath).constData());
        }
        if (journal >= 0)
            ::close(journal);
    }
};

// The output of one restored entry: a temporary file beside its target, or
// memory for the file-ID list.
struct TBackupFile::Staged {
    QString finalPath;
    QString tempPath;
    int32_t dosTime = 0;
    std::unique_ptr<QFile> file;
    QByteArray* memory = nullptr;
    bool committed = false;
};

namespace {
bool WriteInt32(QFile& f, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    return f.write(b, 4) == 4;
}

bool WriteText(QFile& f, const QByteArray& text)
{
    return WriteInt32(f, static_cast<int32_t>(text.size())) && f.write(text) == text.size();
}
}  // namespace

TBackupFile::TBackupFile(QObject* owner)
    : QObject(owner), zlib_(std::make_unique<Zlib>()), inBuffer_(LZRW1KH::kBufferSize), outBuffer_(LZRW1KH::kBufferSize)
{
}

TBackupFile::~TBackupFile() = default;

void TBackupFile::SetBackupMode(TBackupMode mode)
{
    backupMode_ = mode;
    if (mode == bmIncremental)
        setArchiveFlag_ = true;
}

void TBackupFile::Fail(int32_t code, const QString& detail)
{
    if (error_ == 0) {
        error_ = code;
        errorDetail_ = detail;
    }
    continue_ = false;
}

void TBackupFile::ReportError(int32_t code)
{
    QString text = ErrorText(code);
    if (code == error_ && !errorDetail_.isEmpty())
        text += QStringLiteral(": ") + errorDetail_;
    ReportText(code, text);
}

void TBackupFile::ReportText(int32_t code, const QString& text)
{
    if (OnError) {
        OnError(this, code, text);
        return;
    }
    ui::Prompt p;
    p.kind = ui::PromptKind::Error;
    p.text = text;
    p.caption = QStringLiteral("Error");
    p.buttons = {ui::Ok};
    p.icon = ui::Icon::Stop;
    ui::ShowPrompt(p);
}

void TBackupFile::PumpMessages() { PumpWindow(); }

void TBackupFile::FireProgress(const QString& filename, qint64 done)
{
    if (!OnProgress)
        return;
    // The total is kept in 32 bits; read it unsigned so that totals up to 4 GB still work.
    const qint64 total = static_cast<uint32_t>(totalSize_);
    TPercentage percent = 0;
    if (done > 0 && total > 0)
        percent = static_cast<TPercentage>(std::min<qint64>(100, done * 100 / total));
    FirePercent(filename, percent);
}

void TBackupFile::FirePercent(const QString& filename, TPercentage percent)
{
    if (OnProgress)
        OnProgress(this, filename, percent, continue_);
}

std::optional<TBackupFile::FileId> TBackupFile::IdentityOf(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileId{quint64(st.st_dev), quint64(st.st_ino)};
}

std::optional<TBackupFile::FileId> TBackupFile::IdentityOf(int handle)
{
    struct stat st;
    if (handle < 0 || ::fstat(handle, &st) != 0)
        return std::nullopt;
    return FileId{quint64(st.st_dev), quint64(st.st_ino)};
}

// --- gathering -------------------------------------------------------------

void TBackupFile::GatherFiles(const QString& filePattern)
{
    // Paths keep their case: Linux file names are case-sensitive. A trailing
    // " /s" asks for the subfolders as well.
    QString wanted = filePattern.trimmed();
    bool subfolders = false;
    if (wanted.endsWith(QLatin1String(" /s"), Qt::CaseInsensitive)) {
        wanted = wanted.left(wanted.size() - 3).trimmed();
        subfolders = true;
    }
    if (wanted.isEmpty())
        return;
    const QFileInfo wantedInfo(wanted);
    const QString folder = QDir::cleanPath(wantedInfo.absolutePath());
    QString pattern = wanted.endsWith(QLatin1Char('/')) ? QStringLiteral("*.*") : wantedInfo.fileName();
    const QString match = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    const QRegularExpression rx = WildcardExpression(match);

    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (!rx.match(entry.fileName()).hasMatch())
            continue;
        if (entry.isDir()) {
            // A linked folder could lead back up the tree: it is not followed.
            if (subfolders && !entry.isSymLink())
                GatherFiles(folder + QLatin1Char('/') + entry.fileName() + QLatin1Char('/') + pattern +
                            QStringLiteral(" /s"));
            continue;
        }
        const QString path = QDir::cleanPath(folder + QLatin1Char('/') + entry.fileName());
        if (IsLeftOut(entry.fileName()) || gathered_.contains(path))
            continue;
        // Reached through a link the archive has another path: only the file itself tells.
        if (archiveBeingWritten_ && IdentityOf(path) == archiveBeingWritten_)
            continue;
        // Reading a FIFO waits for a writer that may never come, and a device
        // may never end: only plain files are backed up.
        if (entry.exists() && !entry.isFile()) {
            ReportText(errCannotReadFile, path + QStringLiteral(" not backed up.  Not a regular file."));
            continue;
        }
        // This system keeps no archive attribute: every file counts as changed,
        // so bmIncremental gathers the same files as bmAll.
        gathered_.append(path);
    }
}

// --- backup ----------------------------------------------------------------

bool TBackupFile::WriteVolumeBytes(Volume& volume, const void* data, qint64 size)
{
    if (volume.file.write(static_cast<const char*>(data), size) != size) {
        Fail(errCannotWriteArchive);
        return false;
    }
    return true;
}

bool TBackupFile::AskForDisk(uint16_t volume)
{
    if (OnNeedDisk) {
        OnNeedDisk(this, volume, continue_);
    } else {
        ui::Prompt p;
        p.kind = ui::PromptKind::Information;
        p.text = QStringLiteral("Please insert disk %1 and click OK to continue.").arg(volume);
        p.caption = QCoreApplication::applicationName();
        p.buttons = {ui::Ok, ui::Cancel};
        p.icon = ui::Icon::Information;
        if (ui::ShowPrompt(p) != ui::Ok)
            continue_ = false;
    }
    return continue_;
}

// Opens the current volume under its work name. A volume is synced before it
// is closed, so that the archive stands on the disk once the journal does.
bool TBackupFile::OpenWriteVolume(Volume& volume)
{
    work_->volumes = volumeNumber_;
    volume.file.setFileName(work_->VolumePath(volumeNumber_));
    if (!volume.file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        Fail(errCannotWriteArchive, volume.file.fileName());
        return false;
    }
    return true;
}

namespace {
bool SyncAndClose(QFile& file)
{
    const bool ok = file.flush() && SyncBeside(file.handle());
    file.close();
    return ok;
}
}  // namespace

bool TBackupFile::NextWriteVolume(Volume& volume)
{
    if (volumeNumber_ >= kLastVolume) {
        Fail(errCannotWriteArchive, QStringLiteral("an archive holds at most %1 volumes; a larger volume size is needed")
                                        .arg(kLastVolume));
        return false;
    }
    ++volumeNumber_;
    const QString digits = VolumeDigits(volumeNumber_);
    if (!WriteInt32(volume.file, 12) || volume.file.write(kNextDisk + digits.toLatin1()) != 12 ||
        !SyncAndClose(volume.file)) {
        Fail(errCannotWriteArchive);
        return false;
    }
    if (!AskForDisk(volumeNumber_))
        return false;
    // The need-disk handler may have set a new size for this volume.
    if (maxSize_ != 0 && maxSize_ < kMinVolumeSize) {
        Fail(errCannotWriteArchive, QStringLiteral("the volume size of %1 bytes is too small; a volume must hold "
                                                   "at least %2 bytes")
                                        .arg(maxSize_)
                                        .arg(kMinVolumeSize));
        return false;
    }
    return OpenWriteVolume(volume);
}

bool TBackupFile::WriteFileBlocks(QFile& source, const QString& displayName, Volume& volume)
{
    static const char kMarker[4] = {'E', 'C', '2', '\0'};
    if (!WriteVolumeBytes(volume, kMarker, 4))
        return false;
    z_stream& z = zlib_->deflater;
    bool readFailed = false;
    while (continue_ && source.pos() < source.size()) {
        if (maxSize_ != 0 && volume.file.pos() >= qint64(maxSize_) - kVolumeReserve)
            break;
        const qint64 n = source.read(inBuffer_.data(), kBlockSize);
        if (n <= 0) {
            readFailed = n < 0;
            break;
        }
        bytesProcessed_ += n;
        deflateReset(&z);
        z.next_in = reinterpret_cast<Bytef*>(inBuffer_.data());
        z.avail_in = static_cast<uInt>(n);
        z.next_out = reinterpret_cast<Bytef*>(outBuffer_.data());
        z.avail_out = kBlockSize;
        const int r = deflate(&z, Z_FINISH);
        if (r == Z_STREAM_END) {
            const int32_t length = kBlockSize - static_cast<int32_t>(z.avail_out);
            if (!WriteInt32(volume.file, length) || volume.file.write(outBuffer_.data(), length) != length)
                Fail(errCannotWriteArchive);
        } else if (r == Z_OK || r == Z_BUF_ERROR) {
            // Did not fit into one block: stored as it is.
            if (!WriteInt32(volume.file, -static_cast<int32_t>(n)) || volume.file.write(inBuffer_.data(), n) != n)
                Fail(errCannotWriteArchive);
        } else {
            Fail(errCompression);
        }
        PumpMessages();
        FireProgress(displayName, bytesProcessed_);
    }
    if (readFailed) {
        Fail(errCannotReadFile, displayName);
        return false;
    }
    if (!WriteInt32(volume.file, 0)) {
        Fail(errCannotWriteArchive);
        return false;
    }
    if (continue_ && source.pos() < source.size())
        return NextWriteVolume(volume);
    return false;
}

bool TBackupFile::BackupArchive(const QStringList& fileList, const QString& archiveName)
{
    error_ = 0;
    errorDetail_.clear();
    busy_ = true;
    gathered_.clear();
    FinishInterruptedBackups(QFileInfo(archiveName).absolutePath());
    archiveBeingWritten_ = IdentityOf(archiveName);
    for (const QString& wanted : fileList)
        GatherFiles(wanted);

    bool result = false;
    continue_ = true;
    FirePercent(QString(), 0);
    totalSize_ = 0;
    filesDone_ = 0;

    if (maxSize_ < 0 || (maxSize_ != 0 && maxSize_ < kMinVolumeSize))
        Fail(errCannotWriteArchive, QStringLiteral("the volume size of %1 bytes is too small; a volume must hold "
                                                   "at least %2 bytes")
                                        .arg(maxSize_)
                                        .arg(kMinVolumeSize));

    qint64 total = 0;
    QByteArray fileIds;
    for (const QString& path : gathered_) {
        const QFileInfo info(path);
        if (!info.exists())
            continue;
        total += info.size();
        if (saveFileID_)
            fileIds += QFile::encodeName(path) + '\t' + QByteArray::number(ToDosDateTime(info.lastModified())) + '=' +
                       QByteArray::number(info.size()) + "\r\n";
    }

    // A scratch file of the temporary folder: what a killed backup leaves of
    // it goes at the next start.
    sys::ScratchFile fileIdFile(QDir::tempPath(), QStringLiteral("FID"));
    if (saveFileID_ && continue_) {
        if (!fileIdFile.open() || fileIdFile.write(fileIds) != fileIds.size() || !fileIdFile.flush()) {
            Fail(errTempFile);
        } else {
            fileIdFile.close();
            fileIdTempName_ = fileIdFile.fileName();
            gathered_.prepend(fileIdTempName_);
            total += fileIds.size();
        }
    }
    totalSize_ = static_cast<int32_t>(static_cast<uint32_t>(total));

    // One deflater for the run, reset for every block: each block is still a
    // complete stream of its own.
    if (zlib_->deflaterReady) {
        deflateEnd(&zlib_->deflater);
        zlib_->deflaterReady = false;
    }
    if (continue_) {
        zlib_->deflater = z_stream{};
        if (deflateInit(&zlib_->deflater, ZlibLevel(compressionLevel_)) != Z_OK)
            Fail(errCompression);
        else
            zlib_->deflaterReady = true;
    }

    // Declared after the volume: the volume is closed before its work files go.
    work_ = std::make_unique<WorkFiles>();
    Volume volume;
    if (continue_) {
        volumeNumber_ = 1;
        fileCount_ = static_cast<int32_t>(gathered_.size() - ((saveFileID_ && !fileIdTempName_.isEmpty()) ? 1 : 0));
        if (!work_->Begin(archiveName))
            Fail(errCannotWriteArchive, archiveName);
        else if (OpenWriteVolume(volume) &&
                 (!WriteText(volume.file, cp1252::Encode(backupTitle_)) || !WriteInt32(volume.file, totalSize_) ||
                  !WriteInt32(volume.file, fileCount_)))
            Fail(errCannotWriteArchive, archiveName);
    }
    bytesProcessed_ = 0;

    for (int i = 0; i < gathered_.size() && continue_; ++i) {
        const QString& path = gathered_[i];
        const QFileInfo info(path);
        if (!info.exists())
            continue;
        const bool isFileList = saveFileID_ && i == 0 && path == fileIdTempName_;
        const QByteArray name = isFileList ? kFileListName : QFile::encodeName(path.trimmed());
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly)) {
            Fail(errCannotReadFile, path);
            break;
        }
        // A link that led nowhere when the files were gathered may lead to the
        // archive now: read, it would grow the archive until the disk is full.
        if (const auto self = IdentityOf(volume.file.handle()); self && IdentityOf(source.handle()) == self)
            continue;
        if (!WriteText(volume.file, name)) {
            Fail(errCannotWriteArchive);
            break;
        }
        if (!WriteInt32(volume.file, ToDosDateTime(info.lastModified()))) {
            Fail(errCannotReadFile, path);
            break;
        }
        currentFile_ = path;
        while (WriteFileBlocks(source, path, volume)) {
        }
        if (!isFileList && error_ != errCannotReadFile)
            ++filesDone_;
        source.close();
        // SetArchiveFlag: there is no archive attribute to clear here.
    }

    if (continue_) {
        if (!WriteInt32(volume.file, 0) || !SyncAndClose(volume.file))
            Fail(errCannotWriteArchive);
    }
    if (volume.file.isOpen())
        volume.file.close();
    if (continue_) {
        // A folder in the way of a volume's name would stop the new archive
        // halfway into place: refused while the old one still stands.
        for (int n = 1; n <= work_->volumes && continue_; ++n) {
            bool isFolder = false;
            const QString name = ArchiveVolumePath(archiveName, n);
            if (EntryExists(name, &isFolder) && isFolder)
                Fail(errCannotWriteArchive, name);
        }
    }
    if (continue_) {
        if (work_->Commit())
            result = true;
        else if (work_->committed)
            Fail(errCannotWriteArchive, QStringLiteral("the archive is complete but not all of its volumes could be "
                                                       "renamed; the next backup or restore finishes it"));
        else
            Fail(errCannotWriteArchive, archiveName);
    }
    // Unless committed, nothing of the new archive stays.
    work_.reset();
    if (!fileIdTempName_.isEmpty())
        fileIdFile.remove();
    fileIdTempName_.clear();

    FirePercent(QString(), 100);
    busy_ = false;
    if (error_ != 0)
        ReportError(error_);
    return result && error_ == 0;
}

// --- restore ---------------------------------------------------------------

QString TBackupFile::TargetPath(const QString& archived, const QString& targetFolder, bool& safe) const
{
    safe = false;
    const QString below = PathBelowRoot(archived);
    if (below.isEmpty())
        return {};
    const QStringList parts = below.split(QLatin1Char('/'));
    if (!targetFolder.isEmpty() && !restoreFullPath_) {
        if (!SafeComponent(parts.last()))
            return {};
        safe = true;
        return targetFolder + parts.last();
    }
    for (const QString& p : parts) {
        if (!SafeComponent(p))
            return {};
    }
    safe = true;
    if (!targetFolder.isEmpty())
        return targetFolder + below;
    // Back to the archived path. A name written on Windows ("c:\data\f") goes
    // to OnRestoreFile as it stands, so that the owner can put it on a drive
    // of this system; unmapped it is refused before anything is written.
    return archived.startsWith(QLatin1Char('/')) ? QLatin1Char('/') + below : archived;
}

bool TBackupFile::WriteOutput(Staged* output, const char* data, qint64 size)
{
    if (output->memory) {
        if (output->memory->size() + size > kMaxFileListBytes)
            return false;
        output->memory->append(data, size);
        return true;
    }
    return output->file && output->file->write(data, size) == size;
}

void TBackupFile::ExpandLegacyBlocks(Volume& volume, Staged* output)
{
    int32_t area = 0;
    if (!volume.ReadInt32(area)) {
        Fail(errCannotReadFile, QStringLiteral("the archive ends early"));
        return;
    }
    std::vector<uint8_t> expanded(LZRW1KH::kBufferSize);
    while (area > 0 && continue_) {
        int32_t n = 0;
        if (!volume.ReadInt32(n)) {
            Fail(errCannotReadFile, QStringLiteral("the archive ends early"));
            return;
        }
        if (n <= 0 || n > LZRW1KH::kBufferSize) {
            Fail(errCompression, QStringLiteral("block length %1 out of range").arg(n));
            return;
        }
        if (!volume.ReadExact(inBuffer_.data(), n)) {
            Fail(errCannotReadFile, QStringLiteral("the archive ends early"));
            return;
        }
        // Expanded also when passed over, so that a verify finds a damaged block.
        const int produced = LZRW1KH::Decompression(reinterpret_cast<const uint8_t*>(inBuffer_.data()),
                                                    expanded.data(), static_cast<uint16_t>(n));
        if (produced == LZRW1KH::kCorrupt) {
            Fail(errCompression);
            return;
        }
        if (output) {
            if (!WriteOutput(output, reinterpret_cast<const char*>(expanded.data()), produced)) {
                Fail(errCannotReadFile, output->finalPath);
                return;
            }
            bytesProcessed_ += produced;
        }
        area -= n + 4;
        PumpMessages();
        FireProgress(output ? output->finalPath : currentFile_, bytesProcessed_);
    }
}

void TBackupFile::ReadFileBlocks(Volume& volume, Staged* output)
{
    char marker[4];
    if (!volume.ReadExact(marker, 4)) {
        Fail(errCannotReadFile, QStringLiteral("the archive ends early"));
        return;
    }
    const QByteArray text(marker, static_cast<int>(strnlen(marker, 4)));
    if (text == "ECS") {
        ExpandLegacyBlocks(volume, output);
        return;
    }
    if (text != "EC2" || marker[3] != '\0')
        throw rtl::Exception(ErrorText(errInvalidArchive));

    if (!zlib_->inflaterReady) {
        zlib_->inflater = z_stream{};
        if (inflateInit(&zlib_->inflater) != Z_OK) {
            Fail(errCompression);
            return;
        }
        zlib_->inflaterReady = true;
    }
    z_stream& z = zlib_->inflater;
    while (continue_) {
        int32_t length = 0;
        if (!volume.ReadInt32(length)) {
            Fail(errCannotReadFile, QStringLiteral("the archive ends early"));
            return;
        }
        if (length == 0)
            return;
        if (length < -kBlockSize || length > kBlockSize) {
            Fail(errCompression, QStringLiteral("block length %1 out of range").arg(length));
            return;
        }
        const int32_t n = length < 0 ? -length : length;
        if (!volume.ReadExact(inBuffer_.data(), n)) {
            Fail(errCannotReadFile, QStringLiteral("the archive ends early"));
            return;
        }
        const char* data = inBuffer_.data();
        qint64 produced = n;
        if (length > 0) {
            // Inflated also when passed over, so that a verify checks every block.
            inflateReset(&z);
            z.next_in = reinterpret_cast<Bytef*>(inBuffer_.data());
            z.avail_in = static_cast<uInt>(n);
            z.next_out = reinterpret_cast<Bytef*>(outBuffer_.data());
            z.avail_out = kBlockSize;
            const int r = inflate(&z, Z_FINISH);
            if (r != Z_STREAM_END || z.avail_in != 0) {
                Fail(errCompression);
                return;
            }
            data = outBuffer_.data();
            produced = kBlockSize - static_cast<qint64>(z.avail_out);
        }
        if (output) {
            if (!WriteOutput(output, data, produced)) {
                Fail(errCannotReadFile, output->finalPath);
                return;
            }
            bytesProcessed_ += produced;
        }
        PumpMessages();
        if (output && !output->memory)
            FireProgress(output->finalPath, bytesProcessed_);
    }
}

bool TBackupFile::RestoreArchive(const QString& archiveName, const QString& targetFolderIn)
{
    QString targetFolder = targetFolderIn;
    if (!targetFolder.isEmpty() && !targetFolder.endsWith(QLatin1Char('/')))
        targetFolder += QLatin1Char('/');
    error_ = 0;
    errorDetail_.clear();
    filesDone_ = 0;
    continue_ = true;
    FinishInterruptedBackups(QFileInfo(archiveName).absolutePath());
    if (!QFileInfo::exists(archiveName))
        return false;

    Volume volume;
    volume.file.setFileName(archiveName);
    if (!volume.file.open(QIODevice::ReadOnly))
        throw rtl::Exception(ErrorText(errCannotReadArchive));
    busy_ = true;

    std::vector<std::unique_ptr<Staged>> staged;
    // Whatever ends the walk, temporary files that were not put in place go.
    struct Cleanup {
        TBackupFile* self;
        std::vector<std::unique_ptr<Staged>>& staged;
        QStringList createdFolders;   // made by this restore, outermost first
        void RemoveCreatedFolders()
        {
            for (auto& s : staged) {
                if (s->file)
                    s->file->close();
                if (!s->committed)
                    RemoveBeside(s->tempPath);
            }
            for (auto it = createdFolders.crbegin(); it != createdFolders.crend(); ++it)
                QDir().rmdir(*it);
            createdFolders.clear();
        }
        // Folders that still hold a restored file stay: rmdir leaves them.
        ~Cleanup()
        {
            RemoveCreatedFolders();
            self->busy_ = false;
        }
    } cleanup{this, staged};

    volumeNumber_ = 1;
    QByteArray title;
    if (!volume.ReadText(title, kMaxNameLength * 32) || !volume.ReadInt32(totalSize_) ||
        !volume.ReadInt32(fileCount_))
        throw rtl::Exception(ErrorText(errCannotReadArchive));
    bytesProcessed_ = 0;

    QString canonicalTarget;
    if (!targetFolder.isEmpty()) {
        for (QString f = QDir::cleanPath(QFileInfo(targetFolder).absoluteFilePath());
             !QFileInfo::exists(f) && f != QFileInfo(f).absolutePath(); f = QFileInfo(f).absolutePath())
            cleanup.createdFolders.prepend(f);
        QDir().mkpath(targetFolder);
        canonicalTarget = QFileInfo(targetFolder).canonicalFilePath();
    }

    // Folders whose staging files left by a killed restore are gone, by their real path.
    QSet<QString> cleanedFolders;
    Staged* current = nullptr;
    // The new content must be on the disk before it replaces the old file.
    auto closeCurrent = [&] {
        if (current && current->file && current->file->isOpen()) {
            if (!current->file->flush() || !SyncBeside(current->file->handle()))
                Fail(errCannotReadFile, current->finalPath);
            current->file->close();
        }
        current = nullptr;
    };

    while (continue_) {
        int32_t nameLength = 0;
        if (!volume.ReadInt32(nameLength)) {
            Fail(errCannotReadFile, QStringLiteral("the archive ends early"));
            break;
        }
        if (nameLength == 0)
            break;
        if (nameLength < 0 || nameLength > kMaxNameLength) {
            Fail(errInvalidArchive, QStringLiteral("damaged entry"));
            break;
        }
        QByteArray name(nameLength, '\0');
        if (!volume.ReadExact(name.data(), nameLength)) {
            Fail(errCannotReadFile, QStringLiteral("the archive ends early"));
            break;
        }

        if (name.startsWith(kNextDisk)) {
            const QByteArray digits = name.mid(9);
            // Volumes follow each other in order; any other number (one naming
            // this volume again, say) would walk the volumes without end, and
            // past the last name the volumes would be read again from ".000".
            ++volumeNumber_;
            if (volumeNumber_ > kLastVolume || nameLength != 12 || digits != VolumeDigits(volumeNumber_).toLatin1()) {
                Fail(errInvalidArchive, QStringLiteral("damaged continuation entry"));
                break;
            }
            const int number = digits.toInt();
            volume.file.close();
            const QString next = VolumeFileName(archiveName, QString::fromLatin1(digits));
            do {
                if (!AskForDisk(static_cast<uint16_t>(number)))
                    break;
            } while (continue_ && !QFileInfo::exists(next));
            if (!continue_)
                break;
            volume.file.setFileName(next);
            if (!volume.file.open(QIODevice::ReadOnly)) {
                Fail(errCannotReadFile, next);
                break;
            }
            ReadFileBlocks(volume, current);
            continue;
        }

        closeCurrent();
        int32_t dosTime = 0;
        if (!volume.ReadInt32(dosTime)) {
            Fail(errCannotReadFile, QStringLiteral("the archive ends early"));
            break;
        }
        if (name == kFileListName) {
            currentFile_ = QString::fromLatin1(kFileListName);
            ReadFileBlocks(volume, nullptr);
            continue;
        }

        const QString archived = QFile::decodeName(name);
        currentFile_ = archived;
        bool safe = false;
        QString target = TargetPath(archived, targetFolder, safe);
        if (!safe) {
            Fail(errInvalidArchive, QStringLiteral("unsafe path %1").arg(archived));
            break;
        }
        // Never one of the files beside a database that the programs which
        // have it open now depend on (an archive of an earlier version may
        // hold their lock and journal files).
        if (IsLeftOut(QFileInfo(PathBelowRoot(archived)).fileName())) {
            ReadFileBlocks(volume, nullptr);
            continue;
        }
        const QFileInfo existing(target);
        const bool exists = existing.exists();
        const int32_t existingTime = exists ? ToDosDateTime(existing.lastModified()) : 0;
        bool doRestore = true;
        switch (restoreMode_) {
        case rmAll: doRestore = true; break;
        case rmNoOverwrite: doRestore = !exists; break;
        case rmNewer: doRestore = !exists || existingTime < dosTime; break;
        case rmExisting: doRestore = exists; break;
        case rmExistingNewer: doRestore = exists && existingTime < dosTime; break;
        }
        if (OnRestoreFile)
            OnRestoreFile(this, target, dosTime, doRestore);
        if (!continue_)
            break;

        if (doRestore) {
            // The handler may move the target; it must stay a plain absolute path.
            if (!QDir::isAbsolutePath(target) || QDir::cleanPath(target) != target) {
                Fail(errInvalidArchive, QStringLiteral("unsafe path %1").arg(target));
                break;
            }
            const QString folder = QFileInfo(target).absolutePath();
            QStringList missing;
            for (QString f = folder; !QFileInfo::exists(f) && f != QFileInfo(f).absolutePath();
                 f = QFileInfo(f).absolutePath())
                missing.prepend(f);
            if (!QDir().mkpath(folder)) {
                Fail(errCannotReadFile, target);
                break;
            }
            cleanup.createdFolders += missing;
            if (!canonicalTarget.isEmpty() && IsInside(target, targetFolder.left(targetFolder.size() - 1)) &&
                !IsInside(QFileInfo(folder).canonicalFilePath(), canonicalTarget)) {
                // A linked folder inside the target must not lead the file out of it.
                Fail(errInvalidArchive, QStringLiteral("unsafe path %1").arg(target));
                break;
            }
            auto s = std::make_unique<Staged>();
            s->finalPath = target;
            s->dosTime = dosTime;
            if (const QString real = QFileInfo(folder).canonicalFilePath(); !cleanedFolders.contains(real)) {
                cleanedFolders.insert(real);
                RemoveStaleStagingFiles(folder);
            }
            QTemporaryFile temp(folder + QLatin1Char('/') + StagingTemplate(QFileInfo(target).fileName()));
            temp.setAutoRemove(false);
            if (!temp.open()) {
                Fail(errCannotReadFile, target);
                break;
            }
            s->tempPath = temp.fileName();
            temp.close();
            s->file = std::make_unique<QFile>(s->tempPath);
            staged.push_back(std::move(s));
            if (!staged.back()->file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                Fail(errCannotReadFile, target);
                break;
            }
            current = staged.back().get();
            ReadFileBlocks(volume, current);
        } else {
            ReadFileBlocks(volume, nullptr);
        }
    }
    closeCurrent();
    volume.file.close();

    bool result = error_ == 0 && continue_;
    if (!result)
        cleanup.RemoveCreatedFolders();
    if (result) {
        // The whole archive has been read: now the restored files replace their targets.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        for (auto& s : staged) {
            const QFileInfo old(s->finalPath);
            if (old.exists())
                QFile::setPermissions(s->tempPath, old.permissions());
            else
                ::chmod(QFile::encodeName(s->tempPath).constData(), 0666 & ~mask);
            if (!RenameBeside(s->tempPath, s->finalPath)) {
                Fail(errCannotReadFile, s->finalPath);
                break;
            }
            s->committed = true;
            SetFileTime(s->finalPath, s->dosTime);
            ++filesDone_;
        }
        result = error_ == 0;
    }

    FirePercent(QString(), 100);
    busy_ = false;
    if (error_ != 0)
        ReportError(error_);
    return result;
}

void TBackupFile::ReadArchiveInfo(const QString& archiveName, QStringList* fileList, QString& title)
{
    title.clear();
    totalSize_ = 0;
    fileCount_ = 0;
    filesDone_ = 0;
    error_ = 0;
    errorDetail_.clear();
    if (fileList)
        fileList->clear();
    FinishInterruptedBackups(QFileInfo(archiveName).absolutePath());
    if (!QFileInfo::exists(archiveName))
        return;
    Volume volume;
    volume.file.setFileName(archiveName);
    if (!volume.file.open(QIODevice::ReadOnly)) {
        error_ = errCannotReadArchive;
        ReportError(error_);
        return;
    }
    bool ok = true;
    QByteArray titleBytes;
    int32_t nameLength = 0;
    int32_t total = 0;
    int32_t count = 0;
    if (!volume.ReadText(titleBytes, kMaxNameLength * 32) || !volume.ReadInt32(total) ||
        !volume.ReadInt32(count) || !volume.ReadInt32(nameLength)) {
        ok = false;
    } else {
        title = cp1252::Decode(titleBytes);
        totalSize_ = total;
        fileCount_ = count;
        if (nameLength > 0 && fileList) {
            QByteArray name(std::min(nameLength, kMaxNameLength), '\0');
            if (nameLength > kMaxNameLength || !volume.ReadExact(name.data(), nameLength)) {
                ok = false;
            } else if (name == kFileListName) {
                int32_t dosTime = 0;
                QByteArray text;
                Staged memory;
                memory.memory = &text;
                continue_ = true;
                try {
                    if (!volume.ReadInt32(dosTime))
                        ok = false;
                    else
                        ReadFileBlocks(volume, &memory);
                } catch (const rtl::Exception&) {
                    ok = false;
                }
                if (error_ != 0)
                    ok = false;
                if (ok) {
                    const QList<QByteArray> lines = text.split('\n');
                    for (QByteArray line : lines) {
                        if (line.endsWith('\r'))
                            line.chop(1);
                        if (!line.isEmpty())
                            fileList->append(QFile::decodeName(line));
                    }
                }
            }
        }
    }
    if (!ok) {
        error_ = errInvalidArchive;
        errorDetail_.clear();
        ReportError(error_);
    }
}
