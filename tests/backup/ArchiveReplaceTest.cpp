// A new archive replaces an earlier one of its name only once it is whole:
// failed, cancelled and killed backups leave the earlier one as it was.
#include "BackupFixtures.h"
#include "backup/backup.h"
#include "common/ChildProcess.h"
#include "common/TestSupport.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace backupfixtures;

namespace {

// Noise does not deflate: every volume of this size holds one stored block.
constexpr int32_t kVolumeSize = 20000;

struct Run {
    QString src;
    QString archive;
    QString title;
    int32_t maxSize = kVolumeSize;
};

// Prepares the component for a run as the tests make it.
void Arrange(TBackupFile& b, const Run& run, QStringList* errors)
{
    b.SetMaxSize(run.maxSize);
    b.SetBackupTitle(run.title);
    b.SetSaveFileID(true);
    b.OnNeedDisk = [](TBackupFile*, uint16_t, bool&) {};
    if (errors)
        b.OnError = [errors](TBackupFile*, int32_t, const QString& text) { *errors << text; };
}

bool Backup(const Run& run, QStringList* errors = nullptr)
{
    TBackupFile b;
    Arrange(b, run, errors);
    return b.BackupArchive({run.src + "/*.* /s"}, run.archive);
}

// Every file of the folder, hidden ones too, by name.
QStringList Names(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace

// A second program that backs up and stops, to be killed, after its n-th
// block or at a step that puts the finished archive in place.
QL_CHILD_ROUTINE(BackupStoppedAt)
{
    TBackupFile b;
    Arrange(b, {args[0], args[1], "NEW"}, nullptr);
    const int at = args[3].toInt();
    int blocks = 0;
    if (args[2] == "block") {
        b.OnProgress = [&](TBackupFile*, const QString& name, TPercentage, bool&) {
            if (!name.isEmpty() && ++blocks == at)
                testsupport::ReadyAndWait();
        };
    } else {
        backup::SetCommitStepHook([at](int step) {
            if (step == at)
                testsupport::ReadyAndWait();
        });
    }
    b.BackupArchive({args[0] + "/*.* /s"}, args[1]);
    return 5;   // it ended before the point where it was to wait
}

namespace {

class ArchiveReplaceTest : public ::testing::Test {
protected:
    QTemporaryDir dir{QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/ql-replace-XXXXXX")
                                                                 : QDir::tempPath() + QStringLiteral("/ql-replace-XXXXXX")};
    ui::ScriptedPrompter prompter;
    QString src, arch, archive;
    QMap<QString, QByteArray> old;   // the earlier archive, volume by volume
    const QStringList oldNames = {"RE2014FULLSAVE_123114.002", "RE2014FULLSAVE_123114.003",
                                  "RE2014FULLSAVE_123114.004", "RE2014FULLSAVE_123114.005",
                                  "RE2014FULLSAVE_123114.BCK"};

    void SetUp() override
    {
        src = dir.path() + "/src";
        arch = dir.path() + "/arch";
        archive = arch + "/RE2014FULLSAVE_123114.BCK";
        QDir().mkpath(arch);
        // Five blocks: five volumes.
        WriteBytes(src + "/re2014.abs", NoiseBytes(5 * 16384 - 1000, 1));
        ASSERT_TRUE(Backup({src, archive, "OLD"}));
        old = Tree(arch);
        ASSERT_EQ(old.keys(), oldNames);
    }
    void TearDown() override { EXPECT_TRUE(prompter.unexpected.empty()); }

    void PutOldArchiveBack()
    {
        QDir(arch).removeRecursively();
        for (auto it = old.cbegin(); it != old.cend(); ++it)
            WriteBytes(arch + "/" + it.key(), it.value());
    }

    // The title of the archive and the file that a restore of it gives.
    std::pair<QString, QByteArray> Read(const QString& target)
    {
        TBackupFile r;
        r.OnNeedDisk = [](TBackupFile*, uint16_t, bool&) {};
        QStringList files;
        QString title;
        r.ReadArchiveInfo(archive, &files, title);
        EXPECT_TRUE(r.RestoreArchive(archive, target));
        return {title, testsupport::ReadFile(target + "/re2014.abs")};
    }
};

TEST_F(ArchiveReplaceTest, AFailedOrCancelledBackupLeavesTheEarlierArchiveAsItWas)
{
    constexpr qsizetype kPastLastVolume = qsizetype(backup::kLastVolume - 1) * backup::kBlockSize + 1;
    WriteBytes(dir.path() + "/zeros/re2014.abs", QByteArray(kPastLastVolume, '\0'));
    WriteBytes(dir.path() + "/new/re2014.abs", NoiseBytes(60000, 2));
    struct Case {
        const char* cause;
        QString src;
        int32_t maxSize;
        std::function<void(TBackupFile&)> arrange;
        qint64 fileSizeLimit;   // 0: none
        QString error;          // start of the one error reported, or none
        int failingSync = 0;    // the sync that fails, from 1; none when 0
    };
    const Case cases[] = {
        {"past the last volume", dir.path() + "/zeros", backup::kMinVolumeSize, {}, 0,
         "Cannot write to archive: an archive holds at most 999 volumes"},
        {"the disk full in the first volume", dir.path() + "/new", 0, {}, 30000, "Cannot write to archive"},
        {"Continue cleared by the progress event", dir.path() + "/new", kVolumeSize,
         [](TBackupFile& b) {
             b.OnProgress = [](TBackupFile*, const QString& name, TPercentage p, bool& cont) {
                 if (!name.isEmpty() && p > 40)
                     cont = false;
             };
         },
         0, {}},
        {"Cancel while it runs", dir.path() + "/new", kVolumeSize,
         [](TBackupFile& b) {
             b.OnProgress = [&b](TBackupFile*, const QString& name, TPercentage, bool&) {
                 if (!name.isEmpty())
                     b.Cancel();
             };
         },
         0, {}},
        {"no disk for the third volume", dir.path() + "/new", kVolumeSize,
         [](TBackupFile& b) {
             b.OnNeedDisk = [](TBackupFile*, uint16_t disk, bool& cont) { cont = disk < 3; };
         },
         0, {}},
        // Four volumes are synced as each ends, then the journal, then the folder.
        {"a volume the disk could not keep", dir.path() + "/new", kVolumeSize, {}, 0, "Cannot write to archive", 1},
        {"the last volume the disk could not keep", dir.path() + "/new", kVolumeSize, {}, 0,
         "Cannot write to archive", 4},
        {"a journal the disk could not keep", dir.path() + "/new", kVolumeSize, {}, 0, "Cannot write to archive", 5},
        {"the folder the disk could not keep before the journal names the archive", dir.path() + "/new", kVolumeSize,
         {}, 0, "Cannot write to archive", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        PutOldArchiveBack();
        DiskSyncs syncs;
        syncs.failing = c.failingSync;
        const sys::ScopedServices scoped(&syncs);
        TBackupFile b;
        QStringList errors;
        Arrange(b, {c.src, archive, "NEW", c.maxSize}, &errors);
        if (c.arrange)
            c.arrange(b);
        bool ok = true;
        {
            // A file may grow no further than the limit, as on a disk that is full.
            rlimit saved{};
            getrlimit(RLIMIT_FSIZE, &saved);
            const auto previous = std::signal(SIGXFSZ, SIG_IGN);
            if (c.fileSizeLimit) {
                rlimit limit = saved;
                limit.rlim_cur = rlim_t(c.fileSizeLimit);
                ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
            }
            ok = b.BackupArchive({c.src + "/*.* /s"}, archive);
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, previous);
        }
        EXPECT_FALSE(ok);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        } else {
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors[0].startsWith(c.error)) << errors[0].toStdString();
        }
        // The earlier archive byte for byte, and nothing else.
        EXPECT_EQ(Names(arch), oldNames);
        EXPECT_TRUE(Tree(arch) == old);
        EXPECT_EQ(Read(dir.path() + "/out-" + c.cause).first, "OLD");
    }
}

TEST_F(ArchiveReplaceTest, ABackupReplacesTheEarlierArchiveWithAllItsVolumes)
{
    const struct {
        qsizetype size;
        int32_t maxSize;
        QStringList names;
    } cases[] = {
        {40000, kVolumeSize, {"RE2014FULLSAVE_123114.002", "RE2014FULLSAVE_123114.003", "RE2014FULLSAVE_123114.BCK"}},
        {40000, 0, {"RE2014FULLSAVE_123114.BCK"}},
        {7 * 16384, kVolumeSize,
         {"RE2014FULLSAVE_123114.002", "RE2014FULLSAVE_123114.003", "RE2014FULLSAVE_123114.004",
          "RE2014FULLSAVE_123114.005", "RE2014FULLSAVE_123114.006", "RE2014FULLSAVE_123114.007",
          "RE2014FULLSAVE_123114.BCK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " at " << c.maxSize);
        PutOldArchiveBack();
        const QByteArray fresh = NoiseBytes(c.size, uint32_t(c.size));
        WriteBytes(src + "/re2014.abs", fresh);
        QStringList errors;
        ASSERT_TRUE(Backup({src, archive, "NEW", c.maxSize}, &errors)) << errors.join('\n').toStdString();
        // No volume of the earlier archive is left to be taken for one of this.
        EXPECT_EQ(Names(arch), c.names);
        const auto [title, restored] = Read(dir.path() + QStringLiteral("/out-%1-%2").arg(c.size).arg(c.maxSize));
        EXPECT_EQ(title, "NEW");
        EXPECT_TRUE(restored == fresh);
    }
}

// The largest wait of the window thread while run runs: a timer of its own
// ticks every 5 ms.
qint64 LargestGap(const std::function<void()>& run)
{
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 largest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        largest = std::max(largest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    clock.start();
    tick.start(5);
    run();
    return std::max(largest, clock.elapsed() - last);
}

// The syncs that put the archive, its folder and the restored files on the
// disk wait beside the window thread: while each takes 150 ms, as on a disk
// still writing a build's objects, the window keeps answering.
TEST_F(ArchiveReplaceTest, TheWindowKeepsAnsweringWhileTheDiskTakesItsTimeToSync)
{
    constexpr qint64 kMostGap = 100;
    DiskSyncs syncs;
    syncs.delay = std::chrono::milliseconds(150);
    const sys::ScopedServices scoped(&syncs);
    const QByteArray fresh = NoiseBytes(40000, 3);
    WriteBytes(src + "/re2014.abs", fresh);
    const struct {
        const char* run;
        std::function<bool()> go;
        QStringList synced;   // what the run put on the disk
    } runs[] = {
        {"a backup over the earlier archive", [&] { return Backup({src, archive, "NEW", 0}); }, {archive, arch}},
        {"a restore over the file backed up",
         [&] {
             TBackupFile r;
             r.OnNeedDisk = [](TBackupFile*, uint16_t, bool&) {};
             return r.RestoreArchive(archive, {});
         },
         {src + "/re2014.abs"}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.run);
        syncs.synced.clear();
        // The timing may be spoilt once by another program taking the processor.
        qint64 gap = 0;
        for (int attempt = 0; attempt < 2; ++attempt) {
            gap = LargestGap([&] { EXPECT_TRUE(run.go()); });
            if (gap <= kMostGap)
                break;
        }
        EXPECT_LE(gap, kMostGap);
        for (const QString& path : run.synced)
            EXPECT_GE(syncs.SyncedAt(path), 0) << path.toStdString();
    }
    EXPECT_EQ(Names(arch), QStringList{"RE2014FULLSAVE_123114.BCK"});
    EXPECT_TRUE(testsupport::ReadFile(src + "/re2014.abs") == fresh);
}

// The files that a backup or a restore replaces or removes are freed beside
// the window thread: the file system frees a file's blocks as its last name
// and handle go, which for a large archive or database held the window a
// quarter of a second.
TEST_F(ArchiveReplaceTest, TheFilesARunReplacesOrRemovesAreFreedBesideTheWindowThread)
{
    // What each file let go was as its handle closed: its size, kept by no
    // name any more, and on a thread other than the window's. The threads
    // may outlive the test: they share what they saw.
    struct Seen {
        std::mutex mutex;
        QList<qint64> sizes;
        bool allBeside = true;
        bool allNameless = true;
    };
    const auto seen = std::make_shared<Seen>();
    backup::SetLetGoHook([seen, window = std::this_thread::get_id()](int handle) {
        struct stat st {};
        const bool known = ::fstat(handle, &st) == 0;
        const std::lock_guard lock(seen->mutex);
        seen->sizes << (known ? qint64(st.st_size) : -1);
        seen->allBeside = seen->allBeside && std::this_thread::get_id() != window;
        seen->allNameless = seen->allNameless && known && st.st_nlink == 0;
    });
    const auto unhook = qScopeGuard([] { backup::SetLetGoHook({}); });
    const auto letGo = [&seen](qsizetype count) {
        for (int waited = 0; waited < 2000; ++waited) {
            {
                const std::lock_guard lock(seen->mutex);
                if (seen->sizes.size() >= count) {
                    QList<qint64> sizes = seen->sizes;
                    std::sort(sizes.begin(), sizes.end());
                    seen->sizes.clear();
                    return sizes;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::lock_guard lock(seen->mutex);
        return seen->sizes;
    };

    // A backup of one volume over the earlier archive of five: its first
    // volume is replaced, the other four are removed.
    WriteBytes(src + "/re2014.abs", NoiseBytes(10000, 4));
    ASSERT_TRUE(Backup({src, archive, "NEW", 0}));
    QList<qint64> oldSizes;
    for (const QByteArray& volume : old)
        oldSizes << volume.size();
    std::sort(oldSizes.begin(), oldSizes.end());
    EXPECT_EQ(letGo(5), oldSizes);

    // A restore over a file of another size replaces it.
    WriteBytes(src + "/re2014.abs", "OLD");
    TBackupFile r;
    ASSERT_TRUE(r.RestoreArchive(archive, {}));
    EXPECT_EQ(letGo(1), QList<qint64>{3});
    const std::lock_guard lock(seen->mutex);
    EXPECT_TRUE(seen->allBeside);
    EXPECT_TRUE(seen->allNameless);
}

TEST_F(ArchiveReplaceTest, AKilledBackupLeavesTheEarlierArchiveOrTheNewOneWhole)
{
    // The new archive has three volumes where the earlier one has five.
    const QByteArray fresh = NoiseBytes(40000, 2);
    WriteBytes(src + "/re2014.abs", fresh);
    const QStringList newNames = {"RE2014FULLSAVE_123114.002", "RE2014FULLSAVE_123114.003",
                                  "RE2014FULLSAVE_123114.BCK"};
    const struct {
        const char* kind;
        int at;
        bool replaced;
    } points[] = {
        {"block", 1, false},    // writing the first volume
        {"block", 3, false},    // writing the third and last volume
        {"commit", 0, true},    // the journal is complete, nothing renamed yet
        {"commit", 2, true},    // volume 2 renamed: old and new volumes side by side
        {"commit", 1, true},    // every volume renamed, the old fourth and fifth still there
        {"commit", -1, true},   // the old volumes gone, the journal still there
    };
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.kind << " " << p.at);
        PutOldArchiveBack();
        {
            testsupport::ChildProcess child("BackupStoppedAt", {src, archive, p.kind, QString::number(p.at)});
            ASSERT_TRUE(child.Ready()) << child.ErrorText().toStdString();
            if (!p.replaced) {
                // Reading the folder while the backup runs leaves its work alone.
                TBackupFile r;
                QString title;
                r.ReadArchiveInfo(archive, nullptr, title);
                EXPECT_EQ(title, "OLD");
                EXPECT_GT(Names(arch).size(), oldNames.size());
            }
            child.Kill();
        }
        const auto onDisk = Tree(arch);
        if (!p.replaced) {
            for (const QString& name : oldNames)
                EXPECT_TRUE(onDisk.value(name) == old.value(name)) << name.toStdString();
        }
        // The next reading of the archive finishes the killed run or removes what it left.
        const auto [title, restored] = Read(dir.path() + QStringLiteral("/out-%1%2").arg(p.kind).arg(p.at));
        if (p.replaced) {
            EXPECT_EQ(title, "NEW");
            EXPECT_TRUE(restored == fresh);
            EXPECT_EQ(Names(arch), newNames);
        } else {
            EXPECT_EQ(title, "OLD");
            EXPECT_EQ(Names(arch), oldNames);
            EXPECT_TRUE(Tree(arch) == old);
        }
    }
    // A later backup finds nothing left in its way.
    ASSERT_TRUE(Backup({src, archive, "NEWER"}));
    EXPECT_EQ(Names(arch), newNames);
}

}  // namespace
