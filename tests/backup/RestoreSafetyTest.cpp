// Restores of damaged and hostile archives: refused with a clear error, and
// nothing written, neither in the target folder nor anywhere else; a restore
// keeps the old files until the whole archive has been read; verify inflates.
#include "BackupFixtures.h"
#include "backup/backup.h"
#include "common/TestSupport.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace backupfixtures;

namespace {

constexpr int32_t kDos = 0x459F6000;   // 12/31/2014 12:00:00

class RestoreSafetyTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ui::ScriptedPrompter prompter;
    QString Path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        WriteBytes(Path(name), bytes);
        return Path(name);
    }
    void TearDown() override { EXPECT_TRUE(prompter.unexpected.empty()); }

    // Restores into a fresh target folder. Returns "ok", the error reported,
    // or "raised: " and the text of an error raised to the caller.
    QString Restore(const QString& archive, const QString& target, bool fullPath = false,
                    bool passOver = false)
    {
        TBackupFile b;
        QStringList errors;
        b.OnError = [&](TBackupFile*, int32_t, const QString& text) { errors << text; };
        b.SetRestoreFullPath(fullPath);
        b.OnNeedDisk = [](TBackupFile*, uint16_t, bool&) {};
        if (passOver)
            b.OnRestoreFile = [](TBackupFile*, QString&, int32_t, bool& doRestore) { doRestore = false; };
        try {
            const bool ok = b.RestoreArchive(archive, target);
            EXPECT_FALSE(b.IsBusy());
            if (ok)
                return errors.isEmpty() ? QStringLiteral("ok") : QStringLiteral("ok but ") + errors.join(';');
            return errors.isEmpty() ? QStringLiteral("failed silently") : errors.join(';');
        } catch (const rtl::Exception& e) {
            EXPECT_FALSE(b.IsBusy());
            return QStringLiteral("raised: ") + e.Message();
        }
    }
};

QByteArray GoodArchive(const QByteArray& folder)
{
    ArchiveBytes a;
    a.Header("GOOD", 30, 2)
        .Entry(folder + "/one.txt", kDos, {ArchiveBytes::ZlibBlock("first file, first block")})
        .Entry(folder + "/two.txt", kDos, {ArchiveBytes::StoredBlock("2nd")})
        .Int(0);
    return a.bytes;
}

TEST_F(RestoreSafetyTest, EveryTruncationIsRefusedWithNothingWritten)
{
    const QByteArray good = GoodArchive("/data");
    ASSERT_EQ(Restore(Write("good.bck", good), Path("ok")), "ok");
    EXPECT_EQ(Entries(Path("ok")), (QStringList{"one.txt", "two.txt"}));

    for (qsizetype cut = 0; cut < good.size(); ++cut) {
        SCOPED_TRACE(cut);
        const QString target = Path(QStringLiteral("t%1").arg(cut));
        const QString result = Restore(Write("cut.bck", good.left(cut)), target);
        EXPECT_NE(result, "ok");
        if (cut < 16)   // title "GOOD", total and count
            EXPECT_EQ(result, "raised: Cannot read archive");
        else
            EXPECT_FALSE(result.startsWith("raised")) << result.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target)) << Entries(target).join(',').toStdString();
    }
}

TEST_F(RestoreSafetyTest, DamagedArchivesAreRefusedWithAClearError)
{
    const QByteArray block = ArchiveBytes::ZlibBlock(TextBytes(16384));
    QByteArray badAdler = block;
    badAdler[badAdler.size() - 1] = char(badAdler.back() ^ 1);
    QByteArray badData = block;
    badData[10] = char(badData[10] ^ 0x55);
    ArchiveBytes tooBig;   // a zlib stream of 16,385 bytes of output
    tooBig.Raw(ArchiveBytes::ZlibBlock(TextBytes(16385)));
    const struct {
        const char* what;
        QByteArray archive;
        const char* expected;
    } cases[] = {
        {"Adler-32 wrong", ArchiveBytes().Header("T", 1, 1).Entry("/d/f", kDos, {badAdler}).Int(0).bytes,
         "Compression error"},
        {"deflate data damaged", ArchiveBytes().Header("T", 1, 1).Entry("/d/f", kDos, {badData}).Int(0).bytes,
         "Compression error"},
        {"block inflates past 16,384 bytes",
         ArchiveBytes().Header("T", 1, 1).Entry("/d/f", kDos, {tooBig.bytes}).Int(0).bytes, "Compression error"},
        {"block length 16,385",
         ArchiveBytes().Header("T", 1, 1).Entry("/d/f", kDos, {ArchiveBytes().Int(16385).Raw(QByteArray(16385, 'x')).bytes}).Int(0).bytes,
         "Compression error"},
        {"stored length -16,385",
         ArchiveBytes().Header("T", 1, 1).Entry("/d/f", kDos, {ArchiveBytes::StoredBlock(QByteArray(16385, 'x'))}).Int(0).bytes,
         "Compression error"},
        {"block length INT_MIN",
         ArchiveBytes().Header("T", 1, 1).Entry("/d/f", kDos, {ArchiveBytes().Int(INT32_MIN).bytes}).Int(0).bytes,
         "Compression error"},
        {"block longer than the file",
         ArchiveBytes().Header("T", 1, 1).Entry("/d/f", kDos, {ArchiveBytes().Int(-100).Raw("short").bytes}).bytes,
         "Cannot read file"},
        {"name length negative", ArchiveBytes().Header("T", 1, 1).Int(-5).Raw("xxxx").bytes, "Invalid archive type"},
        {"name length huge", ArchiveBytes().Header("T", 1, 1).Int(0x7FFFFFFF).Raw("xxxx").bytes,
         "Invalid archive type"},
        {"title length past the end", ArchiveBytes().Int(1000).Raw("T").bytes, "raised: Cannot read archive"},
        {"title length negative", ArchiveBytes().Int(-1).Int(0).Int(0).Int(0).bytes, "raised: Cannot read archive"},
        {"marker EC3", ArchiveBytes().Header("T", 1, 1).Text("/d/f").Int(kDos).Raw(QByteArray("EC3\0", 4)).Int(0).Int(0).bytes,
         "raised: Invalid archive type"},
        {"marker EC2 without its zero byte",
         ArchiveBytes().Header("T", 1, 1).Text("/d/f").Int(kDos).Raw("EC2x").Int(0).Int(0).bytes,
         "raised: Invalid archive type"},
        {"legacy block longer than its buffer",
         ArchiveBytes().Header("T", 1, 1).Text("/d/f").Int(kDos).Raw(QByteArray("ECS\0", 4)).Int(40004).Int(40000).Raw(QByteArray(40000, 'x')).Int(0).bytes,
         "Compression error"},
        {"legacy block that copies before its start",
         ArchiveBytes().Header("T", 1, 1).Text("/d/f").Int(kDos).Raw(QByteArray("ECS\0", 4)).Int(9).Int(5).Raw(QByteArray::fromHex("0080000010")).Int(0).bytes,
         "Compression error"},
        {"continuation to a volume that does not follow",
         ArchiveBytes().Header("T", 1, 1).Text("/d/f").Int(kDos).Raw(QByteArray("EC2\0", 4)).Int(0).Text("NEXT:DISK001").bytes,
         "Invalid archive type"},
        {"continuation name of the wrong length",
         ArchiveBytes().Header("T", 1, 1).Text("/d/f").Int(kDos).Raw(QByteArray("EC2\0", 4)).Int(0).Text("NEXT:DISK0002").bytes,
         "Invalid archive type"},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = Path(QStringLiteral("t%1").arg(i++));
        const QString result = Restore(Write("bad.bck", c.archive), target);
        EXPECT_TRUE(result.startsWith(c.expected)) << result.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

TEST_F(RestoreSafetyTest, VolumesAreReadOnlyInOrderUpToTheLastVolumeName)
{
    // Every volume holds one byte of the file; volume 999 names the next
    // one ".000", a name a sound archive never reaches.
    const int32_t volumes = backup::kLastVolume + 1;
    ArchiveBytes first;
    first.Header("T", volumes, 1).Text("/data/f.bin").Int(kDos).Raw(QByteArray("EC2\0", 4));
    first.Raw(ArchiveBytes::StoredBlock("v")).Int(0).Text("NEXT:DISK002");
    Write("many.bck", first.bytes);
    for (int n = 2; n <= volumes; ++n) {
        ArchiveBytes v;
        v.Raw(QByteArray("EC2\0", 4)).Raw(ArchiveBytes::StoredBlock("v")).Int(0);
        if (n < volumes)
            v.Text("NEXT:DISK" + backup::VolumeDigits(n + 1).toLatin1());
        else
            v.Int(0);
        Write("many." + backup::VolumeDigits(n), v.bytes);
    }
    ASSERT_TRUE(QFileInfo::exists(Path("many.000")));
    EXPECT_EQ(Restore(Path("many.bck"), Path("target")), "Invalid archive type: damaged continuation entry");
    EXPECT_FALSE(QFileInfo::exists(Path("target")));
}

TEST_F(RestoreSafetyTest, NamesWrittenOnWindowsAreCheckedOnceTheOwnerHasPlacedThem)
{
    ArchiveBytes a;
    a.Header("WIN", 7, 2)
        .Entry("c:\\quill\\data\\re2014.abs", kDos, {ArchiveBytes::StoredBlock("abs")})
        .Entry("\\\\server\\share\\f.txt", kDos, {ArchiveBytes::StoredBlock("unc")})
        .Int(0);
    const QString archive = Write("win.bck", a.bytes);
    // A verify writes nothing and so needs no drive.
    EXPECT_EQ(Restore(archive, QString(), false, true), "ok");
    // Unplaced, a name with a drive letter is no path of this system.
    EXPECT_EQ(Restore(archive, QString()), "Invalid archive type: unsafe path c:\\quill\\data\\re2014.abs");
    // The owner puts both below a folder of its choice.
    TBackupFile b;
    b.OnError = [](TBackupFile*, int32_t, const QString&) {};
    const QString root = Path("other");
    b.OnRestoreFile = [&](TBackupFile*, QString& name, int32_t, bool&) {
        name = root + '/' + backup::PathBelowRoot(name);
    };
    ASSERT_TRUE(b.RestoreArchive(archive, QString()));
    EXPECT_EQ(Tree(root), (QMap<QString, QByteArray>{{"quill/data/re2014.abs", "abs"}, {"server/share/f.txt", "unc"}}));
    // A hostile name stays refused, placed or not, restored or verified.
    ArchiveBytes hostile;
    hostile.Header("WIN", 3, 1).Entry("c:\\quill\\..\\..\\x", kDos, {ArchiveBytes::StoredBlock("bad")}).Int(0);
    EXPECT_TRUE(Restore(Write("hostile.bck", hostile.bytes), QString(), false, true).startsWith("Invalid archive type: unsafe path"));
    EXPECT_FALSE(b.RestoreArchive(Path("hostile.bck"), QString()));
    EXPECT_FALSE(QFileInfo::exists(Path("x")));
}

TEST_F(RestoreSafetyTest, StagingFilesOfAKilledRestoreAreRemovedAndNeverBackedUp)
{
    WriteBytes(Path("data/re2014.abs"), TextBytes(100000));
    TBackupFile b;
    ASSERT_TRUE(b.BackupArchive({Path("data/*.*")}, Path("data.bck")));

    // The staging file a restore writes its content to.
    QStringList staging;
    b.OnProgress = [&](TBackupFile*, const QString& name, TPercentage, bool&) {
        if (!name.isEmpty() && staging.isEmpty())
            staging = QDir(Path("target")).entryList(QDir::Files | QDir::Hidden);
    };
    ASSERT_TRUE(b.RestoreArchive(Path("data.bck"), Path("target")));
    b.OnProgress = nullptr;
    ASSERT_EQ(staging.size(), 1);
    const QString stage = staging.first();
    EXPECT_TRUE(stage.startsWith('.'));
    EXPECT_TRUE(stage.contains("re2014.abs"));

    // Killed restores leave files of that name with other random parts; a
    // hidden file of the operator's own stays.
    for (const QString& random : {"K1lled", "aB3dE9"})
        WriteBytes(Path("target/") + stage.left(stage.size() - 6) + random, TextBytes(5000));
    WriteBytes(Path("target/.re2014.abs.AbC123"), "mine");

    TBackupFile again;
    again.SetSaveFileID(true);
    ASSERT_TRUE(again.BackupArchive({Path("target/*.*")}, Path("target.bck")));
    QStringList files;
    QString title;
    again.ReadArchiveInfo(Path("target.bck"), &files, title);
    EXPECT_EQ(files.size(), 2) << files.join('\n').toStdString();
    for (const QString& f : files)
        EXPECT_FALSE(f.contains(stage.left(stage.size() - 6))) << f.toStdString();

    ASSERT_TRUE(again.RestoreArchive(Path("data.bck"), Path("target")));
    EXPECT_EQ(Entries(Path("target")), (QStringList{".re2014.abs.AbC123", "re2014.abs"}));
}

TEST_F(RestoreSafetyTest, HostileNamesNeverLeaveTheTargetFolder)
{
    // A file the hostile entries aim at, beside the target folder.
    const QString outside = Path("outside.txt");
    const struct {
        const char* name;
        bool fullPath;
        bool toOriginal;
    } cases[] = {
        {"/..", false, false},
        {"/x/..", false, false},
        {"/../outside.txt", true, false},
        {"/t/../../outside.txt", true, false},
        {"c:\\..\\outside.txt", true, false},
        {"\\\\server\\..\\outside.txt", true, false},
        {"relative/../../outside.txt", true, false},
        {"../outside.txt", false, true},
        {"relative.txt", false, true},
        {"c:\\data\\re2014.abs", false, true},
        {"/data/../etc/x", false, true},
        {"/data//x", false, true},
        {"/data/./x", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A good file first: it must not be written either.
        ArchiveBytes a;
        a.Header("T", 2, 2)
            .Entry(QFile::encodeName(Path("good/first.txt")), kDos, {ArchiveBytes::StoredBlock("good")})
            .Entry(c.name, kDos, {ArchiveBytes::StoredBlock("evil")})
            .Int(0);
        const QString target = c.toOriginal ? QString() : Path("target");
        const QString result = Restore(Write("hostile.bck", a.bytes), target, c.fullPath);
        EXPECT_TRUE(result.startsWith("Invalid archive type: unsafe path")) << result.toStdString();
        EXPECT_FALSE(QFileInfo::exists(outside));
        EXPECT_FALSE(QFileInfo::exists(Path("target")));
        EXPECT_FALSE(QFileInfo::exists(Path("good")));
    }
}

TEST_F(RestoreSafetyTest, ALinkedFolderInsideTheTargetDoesNotLeadOut)
{
    QDir().mkpath(Path("target"));
    QDir().mkpath(Path("elsewhere"));
    ASSERT_TRUE(QFile::link(Path("elsewhere"), Path("target/data")));
    ArchiveBytes a;
    a.Header("T", 4, 1).Entry("/data/f.txt", kDos, {ArchiveBytes::StoredBlock("evil")}).Int(0);
    EXPECT_TRUE(Restore(Write("link.bck", a.bytes), Path("target"), true).contains("unsafe path"));
    EXPECT_TRUE(Entries(Path("elsewhere")).isEmpty());
}

TEST_F(RestoreSafetyTest, OldFilesStayUntilTheWholeArchiveHasBeenRead)
{
    WriteBytes(Path("target/one.txt"), "OLD ONE");
    WriteBytes(Path("target/two.txt"), "OLD TWO");
    // The first entry is sound, the second damaged.
    QByteArray bad = ArchiveBytes::ZlibBlock("new two");
    bad[bad.size() - 1] = char(bad.back() ^ 1);
    ArchiveBytes a;
    a.Header("T", 14, 2)
        .Entry("/data/one.txt", kDos, {ArchiveBytes::StoredBlock("NEW ONE")})
        .Entry("/data/two.txt", kDos, {bad})
        .Int(0);
    EXPECT_EQ(Restore(Write("bad.bck", a.bytes), Path("target")), "Compression error");
    EXPECT_EQ(Entries(Path("target")), (QStringList{"one.txt", "two.txt"}));
    EXPECT_EQ(testsupport::ReadFile(Path("target/one.txt")), "OLD ONE");
    EXPECT_EQ(testsupport::ReadFile(Path("target/two.txt")), "OLD TWO");

    ArchiveBytes good;
    good.Header("T", 14, 2)
        .Entry("/data/one.txt", kDos, {ArchiveBytes::StoredBlock("NEW ONE")})
        .Entry("/data/two.txt", kDos, {ArchiveBytes::ZlibBlock("NEW TWO")})
        .Int(0);
    const QString goodArchive = Write("good.bck", good.bytes);
    // A sound archive whose second file the disk could not keep: both old files stay.
    {
        DiskSyncs syncs;
        syncs.failing = 2;
        const sys::ScopedServices scoped(&syncs);
        EXPECT_EQ(Restore(goodArchive, Path("target")), "Cannot read file: " + Path("target/two.txt"));
    }
    EXPECT_EQ(Entries(Path("target")), (QStringList{"one.txt", "two.txt"}));
    EXPECT_EQ(testsupport::ReadFile(Path("target/one.txt")), "OLD ONE");
    EXPECT_EQ(testsupport::ReadFile(Path("target/two.txt")), "OLD TWO");

    // The sound archive replaces both and carries the archived time.
    EXPECT_EQ(Restore(goodArchive, Path("target")), "ok");
    EXPECT_EQ(Entries(Path("target")), (QStringList{"one.txt", "two.txt"}));
    EXPECT_EQ(testsupport::ReadFile(Path("target/one.txt")), "NEW ONE");
    EXPECT_EQ(testsupport::ReadFile(Path("target/two.txt")), "NEW TWO");
    EXPECT_EQ(backup::ToDosDateTime(QFileInfo(Path("target/two.txt")).lastModified()), kDos);
}

TEST_F(RestoreSafetyTest, VerifyInflatesEveryBlockAndWritesNothing)
{
    QByteArray bad = ArchiveBytes::ZlibBlock(TextBytes(5000));
    bad[bad.size() - 2] = char(bad[bad.size() - 2] ^ 1);
    ArchiveBytes damaged;
    damaged.Header("T", 5000, 1).Entry("/data/f.txt", kDos, {bad}).Int(0);
    ArchiveBytes sound;
    sound.Header("T", 5000, 1).Entry("/data/f.txt", kDos, {ArchiveBytes::ZlibBlock(TextBytes(5000))}).Int(0);
    EXPECT_EQ(Restore(Write("damaged.bck", damaged.bytes), QString(), false, true), "Compression error");
    EXPECT_EQ(Restore(Write("sound.bck", sound.bytes), QString(), false, true), "ok");
    EXPECT_FALSE(QFileInfo::exists("/data/f.txt"));
}

TEST_F(RestoreSafetyTest, LegacyEntriesRestore)
{
    // One stored block (flag 0x80) and one compressed block with a run.
    const QByteArray stored = QByteArray::fromHex("80") + "legacy ";
    const QByteArray run = QByteArray::fromHex("00" "8000" "00000421");
    ArchiveBytes a;
    a.Header("OLD", 27, 1)
        .Text("/data/old.txt")
        .Int(kDos)
        .Raw(QByteArray("ECS\0", 4))
        .Int(int32_t(stored.size() + run.size() + 8))
        .Int(int32_t(stored.size()))
        .Raw(stored)
        .Int(int32_t(run.size()))
        .Raw(run)
        .Int(0);
    EXPECT_EQ(Restore(Write("old.bck", a.bytes), Path("target")), "ok");
    EXPECT_EQ(testsupport::ReadFile(Path("target/old.txt")), "legacy " + QByteArray(20, '!'));
}

TEST_F(RestoreSafetyTest, RestoreModesCompareTheArchivedDateTime)
{
    ArchiveBytes a;
    a.Header("T", 3, 1)
        .Entry("FILE:LIST", 0, {ArchiveBytes::StoredBlock("/x/f.txt\t0=3\r\n")})
        .Entry("/x/f.txt", kDos, {ArchiveBytes::StoredBlock("NEW")})
        .Int(0);
    const QString archive = Write("modes.bck", a.bytes);
    enum Target { Missing, Older, Same, Newer };
    const struct {
        TRestoreMode mode;
        bool restores[4];   // by Target
    } cases[] = {
        {rmAll, {true, true, true, true}},
        {rmNoOverwrite, {true, false, false, false}},
        {rmNewer, {true, true, false, false}},
        {rmExisting, {false, true, true, true}},
        {rmExistingNewer, {false, true, false, false}},
    };
    for (const auto& c : cases) {
        for (Target t : {Missing, Older, Same, Newer}) {
            SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " target " << int(t));
            const QString target = Path(QStringLiteral("m%1-%2").arg(int(c.mode)).arg(int(t)));
            if (t != Missing) {
                WriteBytes(target + "/f.txt", "OLD");
                const int day = t == Older ? 30 : 31;
                SetLocalTime(target + "/f.txt", t == Newer ? 2015 : 2014, t == Newer ? 1 : 12, t == Newer ? 1 : day,
                             12, 0, 0);
            }
            TBackupFile b;
            b.SetRestoreMode(c.mode);
            QStringList seen;
            b.OnRestoreFile = [&](TBackupFile*, QString& name, int32_t fa, bool&) {
                seen << QFileInfo(name).fileName();
                EXPECT_EQ(fa, kDos);
            };
            ASSERT_TRUE(b.RestoreArchive(archive, target));
            EXPECT_EQ(seen, QStringList{"f.txt"});
            const QByteArray expected = c.restores[t] ? "NEW" : t == Missing ? "" : "OLD";
            EXPECT_EQ(testsupport::ReadFile(target + "/f.txt"), expected);
            EXPECT_EQ(b.FilesDone(), c.restores[t] ? 1 : 0);
        }
    }
}

TEST_F(RestoreSafetyTest, IntoATargetFolderFilesOfOneNameEndAsTheLaterOne)
{
    ArchiveBytes a;
    a.Header("T", 6, 2)
        .Entry("/one/f.txt", kDos, {ArchiveBytes::StoredBlock("first")})
        .Entry("/two/f.txt", kDos, {ArchiveBytes::StoredBlock("second")})
        .Int(0);
    EXPECT_EQ(Restore(Write("same.bck", a.bytes), Path("target")), "ok");
    EXPECT_EQ(Entries(Path("target")), QStringList{"f.txt"});
    EXPECT_EQ(testsupport::ReadFile(Path("target/f.txt")), "second");
}

}  // namespace
