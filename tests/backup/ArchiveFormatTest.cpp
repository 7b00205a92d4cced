// The archive as bytes: golden archives, round trips at every level, volumes.
#include "BackupFixtures.h"
#include "backup/backup.h"
#include "common/Cp1252Cases.h"
#include "common/TestSupport.h"
#include "platform/ui/Prompter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace backupfixtures;

namespace {

// Errors reported by the component, in order.
struct ErrorLog {
    QStringList texts;
    void Attach(TBackupFile& b)
    {
        b.OnError = [this](TBackupFile*, int32_t, const QString& text) { texts << text; };
    }
};

class ArchiveTest : public ::testing::Test {
protected:
    // In memory where the system offers it: every volume is synced to the disk.
    QTemporaryDir dir{QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/ql-archive-XXXXXX")
                                                                 : QDir::tempPath() + QStringLiteral("/ql-archive-XXXXXX")};
    ui::ScriptedPrompter prompter;   // any box the component shows unasked fails the test
    QString Path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    void TearDown() override { EXPECT_TRUE(prompter.unexpected.empty()); }
};

// The golden archives were written by hand from the layout of the format (a
// script put the fields one after the other), not by this program:
//  - every integer int32 little-endian, texts as length and bytes;
//  - the fixture folder /tmp/ql-backup-golden holds a.txt (0 bytes) and b.bin
//    (16,385 bytes, byte i = i mod 251), both last written 12/31/2014 12:00:00
//    local time, MS-DOS date-time (34 << 25) | (12 << 21) | (31 << 16) | (12 << 11)
//    = 0x459F6000;
//  - level clNone: a full block of 16,384 bytes does not fit into its 16,384-byte
//    zlib area (a stored zlib stream needs 11 bytes more), so it is written as a
//    stored block, length -16384 and the bytes; the last byte of b.bin becomes a
//    zlib stream of 12 bytes: header 78 01 (level 0), one final stored deflate
//    block 01 01 00 FE FF and the byte, then its Adler-32, big-endian.
// empty.bck: title "EMPTY", total 0, count 0, end mark 0 (21 bytes).
// stored.bck: title "(12/31/14)  - 2014 FULLSAVE", total 16,385 plus the length
//    of the file-ID text, count 2; the entry "FILE:LIST" (its text "<path>\t<dos>=<size>\r\n"
//    for both files, one zlib stream at level 0), then a.txt (marker and end mark
//    at once), then b.bin (the stored block, the 12-byte stream, end mark), then 0.
//    The date-time of "FILE:LIST" is that of a temporary file: bytes 52 to 55 are
//    zeroed on both sides before comparing.
// spanned.bck and spanned.002: title "T", b.bin alone, MaxSize 20,000: the first
//    block starts at byte 52, below the limit 20,000 - 16,484 = 3,516; the next
//    check at 16,440 is past it, so volume 1 ends with the end mark and
//    "NEXT:DISK002"; volume 2 is the marker, the 12-byte stream, the end mark and
//    the end of the archive.
class GoldenArchiveTest : public ArchiveTest {
protected:
    const QString root = QStringLiteral("/tmp/ql-backup-golden");
    void SetUp() override
    {
        QDir(root).removeRecursively();
        QByteArray b(16385, '\0');
        for (int i = 0; i < b.size(); ++i)
            b[i] = char(i % 251);
        WriteBytes(root + "/a.txt", {});
        WriteBytes(root + "/b.bin", b);
        SetLocalTime(root + "/a.txt", 2014, 12, 31, 12, 0, 0);
        SetLocalTime(root + "/b.bin", 2014, 12, 31, 12, 0, 0);
    }
    void TearDown() override
    {
        QDir(root).removeRecursively();
        ArchiveTest::TearDown();
    }
};

TEST_F(GoldenArchiveTest, WrittenArchivesMatchTheLayoutByteForByte)
{
    ErrorLog errors;
    {
        TBackupFile b;
        errors.Attach(b);
        b.SetBackupTitle("EMPTY");
        ASSERT_TRUE(b.BackupArchive({root + "/*.none"}, Path("empty.bck")));
        EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(Path("empty.bck")), "backup/empty.bck"), "");
    }
    {
        TBackupFile b;
        errors.Attach(b);
        b.SetBackupTitle("(12/31/14)  - 2014 FULLSAVE");
        b.SetCompressionLevel(clNone);
        b.SetSaveFileID(true);
        ASSERT_TRUE(b.BackupArchive({root + "/*.*"}, Path("stored.bck")));
        EXPECT_EQ(b.FileCount(), 2);
        EXPECT_EQ(b.FilesDone(), 2);
        QByteArray actual = testsupport::ReadFile(Path("stored.bck"));
        QByteArray expected = testsupport::ReadFile(testsupport::GoldenPath("backup/stored.bck"));
        ASSERT_EQ(actual.mid(39, 13), QByteArray("\x09\0\0\0FILE:LIST", 13));
        actual.replace(52, 4, QByteArray(4, '\0'));
        EXPECT_EQ(actual.size(), expected.size());
        EXPECT_TRUE(actual == expected) << "stored.bck differs";
    }
    {
        TBackupFile b;
        errors.Attach(b);
        QList<int> disks;
        b.OnNeedDisk = [&](TBackupFile*, uint16_t id, bool&) { disks << id; };
        b.SetBackupTitle("T");
        b.SetCompressionLevel(clNone);
        b.SetMaxSize(20000);
        ASSERT_TRUE(b.BackupArchive({root + "/b.bin"}, Path("spanned.bck")));
        EXPECT_EQ(disks, QList<int>{2});
        EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(Path("spanned.bck")), "backup/spanned.bck"),
                  "");
        EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(Path("spanned.002")), "backup/spanned.002"),
                  "");
        EXPECT_FALSE(QFileInfo::exists(Path("spanned.003")));
    }
    EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join('\n').toStdString();
}

TEST_F(GoldenArchiveTest, GoldenArchivesRestoreTheirFilesAndTimes)
{
    QFile::copy(testsupport::GoldenPath("backup/spanned.bck"), Path("spanned.bck"));
    QFile::copy(testsupport::GoldenPath("backup/spanned.002"), Path("spanned.002"));
    const auto original = Tree(root);
    for (const QString& name : {QStringLiteral("backup/stored.bck"), QStringLiteral("spanned.bck")}) {
        SCOPED_TRACE(name.toStdString());
        const QString archive = name.startsWith("backup/") ? testsupport::GoldenPath(name) : Path(name);
        QDir(root).removeRecursively();
        TBackupFile b;
        b.OnNeedDisk = [](TBackupFile*, uint16_t id, bool&) { EXPECT_EQ(id, 2); };
        ASSERT_TRUE(b.RestoreArchive(archive, QString()));
        for (auto it = original.cbegin(); it != original.cend(); ++it) {
            if (name.contains("spanned") && it.key() == "a.txt")
                continue;
            EXPECT_EQ(testsupport::ReadFile(root + "/" + it.key()), it.value()) << it.key().toStdString();
            EXPECT_EQ(QFileInfo(root + "/" + it.key()).lastModified(),
                      QDateTime(QDate(2014, 12, 31), QTime(12, 0), Qt::LocalTime));
        }
    }
}

// The title is Windows-1252 in the archive: each character of the code page
// as its byte, and read back as itself.
TEST_F(GoldenArchiveTest, TitleIsWindows1252)
{
    TBackupFile b;
    b.SetBackupTitle(testsupport::Cp1252SampleText());
    ASSERT_TRUE(b.BackupArchive({root + "/*.none"}, Path("title.bck")));
    EXPECT_TRUE(testsupport::ReadFile(Path("title.bck")).contains(testsupport::Cp1252Sample()));
    QStringList files;
    QString title;
    b.ReadArchiveInfo(Path("title.bck"), &files, title);
    EXPECT_EQ(title, testsupport::Cp1252SampleText());
}

TEST_F(GoldenArchiveTest, ArchiveInfoReadsTitleTotalsAndFileIdList)
{
    TBackupFile b;
    QStringList files;
    QString title;
    b.ReadArchiveInfo(testsupport::GoldenPath("backup/stored.bck"), &files, title);
    EXPECT_EQ(title, "(12/31/14)  - 2014 FULLSAVE");
    EXPECT_EQ(b.FileCount(), 2);
    const QString dos = QString::number(0x459F6000);
    const QStringList expected = {root + "/a.txt\t" + dos + "=0", root + "/b.bin\t" + dos + "=16385"};
    EXPECT_EQ(files, expected);
    EXPECT_EQ(b.TotalSize(), 16385 + (expected.join("\r\n") + "\r\n").size());

    // Without a file-ID list: title and totals, no lines.
    b.ReadArchiveInfo(testsupport::GoldenPath("backup/spanned.bck"), &files, title);
    EXPECT_EQ(title, "T");
    EXPECT_EQ(b.TotalSize(), 16385);
    EXPECT_EQ(b.FileCount(), 1);
    EXPECT_TRUE(files.isEmpty());

    // A missing archive: empty title, nothing reported.
    b.ReadArchiveInfo(Path("missing.bck"), &files, title);
    EXPECT_TRUE(title.isEmpty());
    EXPECT_EQ(b.FileCount(), 0);
}

// --- round trips -------------------------------------------------------------

// Backs src up with subfolders and restores it below target with the full
// path kept; the restored copy lies at target + the source's absolute path.
void RoundTrip(const QString& src, const QString& archive, const QString& target, TCompressionLevel level,
               int32_t maxSize = 0)
{
    TBackupFile b;
    QStringList errors;
    b.OnError = [&](TBackupFile*, int32_t, const QString& text) { errors << text; };
    b.OnNeedDisk = [](TBackupFile*, uint16_t, bool&) {};
    b.SetCompressionLevel(level);
    b.SetMaxSize(maxSize);
    b.SetSaveFileID(true);
    ASSERT_TRUE(b.BackupArchive({src + "/*.* /s"}, archive)) << errors.join('\n').toStdString();
    TBackupFile r;
    r.OnError = b.OnError;
    r.OnNeedDisk = b.OnNeedDisk;
    r.SetRestoreFullPath(true);
    ASSERT_TRUE(r.RestoreArchive(archive, target)) << errors.join('\n').toStdString();
    EXPECT_EQ(r.FilesDone(), b.FilesDone());
    const auto expected = Tree(src);
    const auto actual = Tree(target + src);
    EXPECT_EQ(actual.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_TRUE(actual.value(it.key()) == it.value()) << it.key().toStdString();
}

TEST_F(ArchiveTest, BlockBoundariesRoundTripAtEveryLevel)
{
    const QList<qsizetype> sizes = {0, 1, 16383, 16384, 16385, 2 * 16384, 2 * 16384 + 1};
    for (TCompressionLevel level : {clFastest, clNone, clDefault, clMax}) {
        for (qsizetype size : sizes) {
            SCOPED_TRACE(testing::Message() << "level " << int(level) << " size " << size);
            const QString src = Path(QStringLiteral("src-%1-%2").arg(int(level)).arg(size));
            WriteBytes(src + "/text.dat", TextBytes(size));
            WriteBytes(src + "/noise.dat", NoiseBytes(size, uint32_t(size)));
            RoundTrip(src, src + ".bck", Path(QStringLiteral("out-%1-%2").arg(int(level)).arg(size)), level);
        }
    }
}

TEST_F(ArchiveTest, FiveMegabytesAndATreeOfSubfoldersRoundTrip)
{
    const QString src = Path("data");
    WriteBytes(src + "/re2014.abs", TextBytes(3 * 1024 * 1024) + NoiseBytes(2 * 1024 * 1024, 7));
    WriteBytes(src + "/empty.txt", {});
    WriteBytes(src + "/forms/2014/gdiforms.abs", NoiseBytes(40000, 3));
    WriteBytes(src + "/forms/2014/deeper/one.txt", "1");
    WriteBytes(src + "/.hidden/settings.ini", "[Backup]\r\n");
    for (TCompressionLevel level : {clFastest, clNone, clDefault, clMax}) {
        SCOPED_TRACE(int(level));
        RoundTrip(src, Path(QStringLiteral("a%1.bck").arg(int(level))), Path(QStringLiteral("out%1").arg(int(level))),
                  level);
    }
}

TEST_F(ArchiveTest, SpannedArchiveRestoresAndEveryVolumeStaysWithinItsSize)
{
    const QString src = Path("data");
    WriteBytes(src + "/re2014.abs", NoiseBytes(3 * 1000 * 1000, 11));
    WriteBytes(src + "/small.txt", TextBytes(5000));
    QDir().mkpath(Path("arch"));
    RoundTrip(src, Path("arch/RE2014FULLSAVE_123114.BCK"), Path("out"), clFastest, 1000 * 1000);
    const QStringList volumes = QDir(Path("arch")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(volumes, (QStringList{"RE2014FULLSAVE_123114.002", "RE2014FULLSAVE_123114.003",
                                    "RE2014FULLSAVE_123114.004", "RE2014FULLSAVE_123114.BCK"}));
    for (const QString& v : volumes)
        EXPECT_LE(QFileInfo(Path("arch/" + v)).size(), 1000 * 1000) << v.toStdString();
}

TEST_F(ArchiveTest, WithoutADiskHandlerTheOperatorIsAskedForEachVolume)
{
    WriteBytes(Path("src/big.bin"), NoiseBytes(40000, 5));
    TBackupFile b;
    b.SetMaxSize(20000);
    prompter.Answer(ui::Ok, "Please insert disk 2 and click OK to continue.")
        .Answer(ui::Ok, "Please insert disk 3 and click OK to continue.");
    ASSERT_TRUE(b.BackupArchive({Path("src/big.bin")}, Path("big.bck")));
    prompter.Answer(ui::Ok, "Please insert disk 2 and click OK to continue.")
        .Answer(ui::Ok, "Please insert disk 3 and click OK to continue.");
    ASSERT_TRUE(b.RestoreArchive(Path("big.bck"), Path("out")));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(testsupport::ReadFile(Path("out/big.bin")), testsupport::ReadFile(Path("src/big.bin")));

    // Cancel on the prompt for a volume ends the restore unfinished, with nothing written.
    prompter.Answer(ui::Cancel, "disk 2");
    EXPECT_FALSE(b.RestoreArchive(Path("big.bck"), Path("out2")));
    EXPECT_FALSE(QFileInfo::exists(Path("out2/big.bin")));
}

TEST_F(ArchiveTest, VolumeLimitAtOrBelowTheOverheadIsRefusedBeforeAnythingIsWritten)
{
    WriteBytes(Path("src/big.bin"), NoiseBytes(40000, 5));
    for (int32_t size : {-1, 1, 100, 16484, 16488}) {
        SCOPED_TRACE(size);
        TBackupFile b;
        ErrorLog errors;
        errors.Attach(b);
        b.SetMaxSize(size);
        EXPECT_FALSE(b.BackupArchive({Path("src/*.*")}, Path("small.bck")));
        ASSERT_EQ(errors.texts.size(), 1);
        EXPECT_TRUE(errors.texts[0].startsWith("Cannot write to archive")) << errors.texts[0].toStdString();
        EXPECT_TRUE(errors.texts[0].contains("too small"));
        EXPECT_FALSE(QFileInfo::exists(Path("small.bck")));
    }
    // The smallest size that leaves room for a block still works, one block a volume.
    TBackupFile b;
    b.OnNeedDisk = [](TBackupFile*, uint16_t, bool&) {};
    b.SetMaxSize(16489);
    ASSERT_TRUE(b.BackupArchive({Path("src/*.*")}, Path("small.bck")));
    EXPECT_TRUE(QFileInfo::exists(Path("small.004")));
    EXPECT_FALSE(QFileInfo::exists(Path("small.005")));

    // A disk handler that sets a size too small for the next volume stops the backup.
    TBackupFile c;
    ErrorLog errors;
    errors.Attach(c);
    c.SetMaxSize(20000);
    c.OnNeedDisk = [&](TBackupFile*, uint16_t, bool&) { c.SetMaxSize(5000); };
    EXPECT_FALSE(c.BackupArchive({Path("src/*.*")}, Path("c.bck")));
    ASSERT_EQ(errors.texts.size(), 1);
    EXPECT_TRUE(errors.texts[0].contains("too small"));
    EXPECT_FALSE(QFileInfo::exists(Path("c.002")));
}

TEST_F(ArchiveTest, AnArchiveEndsAtItsLastVolumeName)
{
    // At the smallest volume size the first volume holds no block and every
    // further one a single block, so 998 blocks fill volumes 2 to 999.
    constexpr qsizetype kFits = qsizetype(backup::kLastVolume - 1) * backup::kBlockSize;
    for (const qsizetype size : {kFits, kFits + 1}) {
        SCOPED_TRACE(size);
        const QString folder = Path(QStringLiteral("v%1").arg(size));
        WriteBytes(folder + "/src/zeros.bin", QByteArray(size, '\0'));
        TBackupFile b;
        ErrorLog errors;
        errors.Attach(b);
        int asked = 0;
        b.OnNeedDisk = [&](TBackupFile*, uint16_t, bool&) { ++asked; };
        b.SetMaxSize(backup::kMinVolumeSize);
        const bool ok = b.BackupArchive({folder + "/src/zeros.bin"}, folder + "/zeros.bck");
        EXPECT_EQ(asked, 998);
        if (size == kFits) {
            ASSERT_TRUE(ok) << errors.texts.join('\n').toStdString();
            EXPECT_TRUE(QFileInfo::exists(folder + "/zeros.999"));
            EXPECT_FALSE(QFileInfo::exists(folder + "/zeros.000"));
            EXPECT_FALSE(testsupport::ReadFile(folder + "/zeros.999").contains("NEXT:DISK"));
            ASSERT_TRUE(b.RestoreArchive(folder + "/zeros.bck", folder + "/out"));
            EXPECT_EQ(QFileInfo(folder + "/out/zeros.bin").size(), size);
        } else {
            EXPECT_FALSE(ok);
            ASSERT_EQ(errors.texts.size(), 1);
            EXPECT_EQ(errors.texts[0],
                      "Cannot write to archive: an archive holds at most 999 volumes; a larger volume size is needed");
            // Nothing of the unfinished archive is left.
            EXPECT_EQ(Entries(folder), (QStringList{"src", "src/zeros.bin"}));
        }
    }
}

TEST_F(ArchiveTest, LongestFileNamesRoundTrip)
{
    // File names up to the limit of 255 bytes, also in letters of two bytes.
    const QString src = Path("long");
    for (const QString& name : {QString(250, 'x'), QString(255, 'y'), QString(127, QChar(0xE9))}) {
        WriteBytes(src + "/" + name, TextBytes(40000));
    }
    RoundTrip(src, Path("long.bck"), Path("out"), clFastest);
}

// Stops a backup that reads its own archive: it would grow until the disk is full.
void StopRunaway(TBackupFile& b, int& blocks)
{
    b.OnProgress = [&blocks](TBackupFile*, const QString&, TPercentage, bool& cont) {
        if (++blocks > 200)
            cont = false;
    };
}

TEST_F(ArchiveTest, TheArchiveIsNotBackedUpIntoItselfWhenReachedThroughALink)
{
    // The destination folder is a link to the folder being backed up, and
    // the archive of an earlier run lies there.
    WriteBytes(Path("src/a.txt"), NoiseBytes(50000, 9));
    ASSERT_TRUE(QFile::link(Path("src"), Path("dest")));
    WriteBytes(Path("src/self.bck"), NoiseBytes(50000, 10));
    // A link in the folder that leads to the archive only once it is written.
    WriteBytes(Path("other/b.txt"), "b");
    QDir().mkpath(Path("out"));
    ASSERT_TRUE(QFile::link(Path("out/new.bck"), Path("other/latest.bck")));
    const struct {
        QString pattern, archive;
        QStringList restored;
    } cases[] = {
        {Path("src/*.*"), Path("dest/self.bck"), {"a.txt"}},
        {Path("other/*.*"), Path("out/new.bck"), {"b.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive.toStdString());
        TBackupFile b;
        int blocks = 0;
        StopRunaway(b, blocks);
        ASSERT_TRUE(b.BackupArchive({c.pattern}, c.archive));
        EXPECT_LT(QFileInfo(c.archive).size(), 60000);
        const QString target = Path("restored/" + QFileInfo(c.archive).baseName());
        ASSERT_TRUE(b.RestoreArchive(c.archive, target));
        EXPECT_EQ(Tree(target).keys(), c.restored);
    }
}

TEST_F(ArchiveTest, SpecialFilesAreSkippedWithALineInTheLog)
{
    WriteBytes(Path("src/a.txt"), "a");
    const QString pipe = Path("src/pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/null", Path("src/null")));
    // Should the backup open the FIFO, a writer comes by and ends its wait, so
    // that the test fails instead of hanging.
    std::atomic<bool> done = false;
    std::thread writer([&] {
        while (!done) {
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    TBackupFile b;
    ErrorLog errors;
    errors.Attach(b);
    b.SetSaveFileID(true);
    const bool ok = b.BackupArchive({Path("src/*.*")}, Path("s.bck"));
    done = true;
    writer.join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(b.FileCount(), 1);
    EXPECT_EQ(errors.texts, (QStringList{Path("src/null") + " not backed up.  Not a regular file.",
                                         pipe + " not backed up.  Not a regular file."}));
    QStringList files;
    QString title;
    b.ReadArchiveInfo(Path("s.bck"), &files, title);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(Path("src/a.txt") + "\t"));
}

TEST_F(ArchiveTest, GatheringSkipsTheArchiveItselfAndDuplicates)
{
    WriteBytes(Path("src/a.txt"), "a");
    WriteBytes(Path("src/b.txt"), "b");
    TBackupFile b;
    ASSERT_TRUE(b.BackupArchive({Path("src/*.*"), Path("src/a.txt"), Path("src/*.txt")}, Path("src/self.bck")));
    EXPECT_EQ(b.FileCount(), 2);
    EXPECT_EQ(b.FilesDone(), 2);
    EXPECT_EQ(b.TotalSize(), 2);

    b.SetSetArchiveFlag(false);
    b.SetBackupMode(bmIncremental);
    EXPECT_TRUE(b.SetArchiveFlag());
    b.SetBackupMode(bmAll);
    EXPECT_TRUE(b.SetArchiveFlag());
}

TEST_F(ArchiveTest, CancelFromProgressLeavesNothingAndReportsNothing)
{
    WriteBytes(Path("src/big.bin"), NoiseBytes(100000, 5));
    TBackupFile b;
    ErrorLog errors;
    errors.Attach(b);
    QList<int> percents;
    b.OnProgress = [&](TBackupFile*, const QString& name, TPercentage p, bool& cont) {
        percents << p;
        EXPECT_LE(p, 100);
        if (!name.isEmpty() && p >= 30)
            cont = false;
    };
    EXPECT_FALSE(b.BackupArchive({Path("src/big.bin")}, Path("c.bck")));
    EXPECT_TRUE(errors.texts.isEmpty());
    EXPECT_EQ(percents.first(), 0);
    EXPECT_EQ(percents.last(), 100);
    EXPECT_EQ(Entries(dir.path()), (QStringList{"src", "src/big.bin"}));
    EXPECT_FALSE(b.IsBusy());
}

}  // namespace
