// Scratch files: their names, the lock their writer holds, and the sweep
// that removes only those whose writer is gone.
#include "platform/sys/ScratchFile.h"

#include "common/ChildProcess.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <climits>
#include <memory>
#include <gtest/gtest.h>

// A second program holding a scratch file in a folder (args[0]) named after
// args[1], to be killed or let go.
QL_CHILD_ROUTINE(HoldScratchFile)
{
    sys::ScratchFile file(args.value(0), args.value(1));
    // Named: where the system can, the file has no name before it is asked for.
    if (!file.open() || file.write("PART") != 4 || !file.flush() || file.fileName().isEmpty())
        return 4;
    testsupport::ReadyAndWait();
    return 0;
}

namespace {

QStringList EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QStringList ScratchEntriesOf(const QString& folder)
{
    QStringList found;
    for (const QString& name : EntriesOf(folder))
        if (sys::IsScratchName(name))
            found << name;
    found.sort();
    return found;
}

void WriteChanged(const QString& path, const QByteArray& bytes, const QDateTime& changed = {})
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    ASSERT_TRUE(file.flush());
    if (changed.isValid())
        ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
}

QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ScratchFile, NamesAreHiddenMarkedAndFitTheFileNameLimit)
{
    struct Case {
        QString name;
        bool scratch;
    };
    const std::vector<Case> names = {
        {QStringLiteral(".IRSTAX.quillant-aBcDeF"), true},
        {QStringLiteral(".1099-MISC (B).pdf.quillant-Zz09Aa"), true},
        {QStringLiteral(".FID.quillant-abcdef"), true},
        {QStringLiteral("IRSTAX.quillant-aBcDeF"), false},      // not hidden
        {QStringLiteral(".IRSTAX.quillant-aBcDe"), false},      // five
        {QStringLiteral(".IRSTAX.quillant-aBcDeFg"), false},    // seven
        {QStringLiteral(".IRSTAX.aBcDeF"), false},              // no mark
        {QStringLiteral(".quillant-backup.aBcDeF"), false},     // a backup's work file
        {QStringLiteral("..quillant-aBcDeF"), false},           // no name
    };
    for (const Case& c : names)
        EXPECT_EQ(sys::IsScratchName(c.name), c.scratch) << c.name.toStdString();

    QTemporaryDir dir;
    for (const QString& target : {QStringLiteral("IRSTAX"), QString(300, QLatin1Char('n')),
                                  QString(200, QChar(0x00C9))}) {
        const QString pattern = sys::ScratchTemplate(target);
        EXPECT_LE(QFile::encodeName(pattern).size(), NAME_MAX);
        sys::ScratchFile file(dir.path(), target);
        ASSERT_TRUE(file.open());
        const QFileInfo info(file.fileName());
        EXPECT_EQ(info.absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        EXPECT_TRUE(sys::IsScratchName(info.fileName())) << info.fileName().toStdString();
        EXPECT_TRUE(info.fileName().startsWith(QLatin1Char('.') + target.left(20)));
    }
    EXPECT_TRUE(ScratchEntriesOf(dir.path()).isEmpty()) << "a scratch file outlived its writer";
}

TEST(ScratchFile, TheSweepRemovesOnlyWhatNoProgramHolds)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);

    // A program killed while it wrote, and one still at work.
    {
        testsupport::ChildProcess killed(QStringLiteral("HoldScratchFile"), {folder, QStringLiteral("copyb.pdf")});
        ASSERT_TRUE(killed.Ready()) << killed.ErrorText().toStdString();
        killed.Kill();
    }
    const QStringList killedLeft = ScratchEntriesOf(folder);
    ASSERT_EQ(killedLeft.size(), 1);
    testsupport::ChildProcess working(QStringLiteral("HoldScratchFile"), {folder, QStringLiteral("IRSTAX")});
    ASSERT_TRUE(working.Ready()) << working.ErrorText().toStdString();
    // This program's own, closed for now (the lock outlives the handle).
    auto own = std::make_unique<sys::ScratchFile>(folder, QStringLiteral("FID"));
    ASSERT_TRUE(own->open());
    ASSERT_FALSE(own->fileName().isEmpty());
    own->close();
    // One made since the sweeping program started, in the instant before its
    // writer locks it.
    WriteChanged(folder + QStringLiteral("/.copyc.pdf.quillant-NewNew"), "NEW",
          QDateTime::currentDateTime().addSecs(3600));
    // Other programs' files and things that only look alike.
    for (const char* name : {".copyb.pdf.AbCdEf", "IRSTAX", "IRSTAX.AbCdEf", "IRSTAX.quillant-AbCdEf",
                             ".IRSTAX.quillant-AbCdE", "FIDAbCdEf"})
        WriteChanged(folder + QLatin1Char('/') + QLatin1String(name), "KEEP", yesterday);
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral(".folder.quillant-AbCdEf")));
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("target"));
    WriteChanged(target, "KEEP", yesterday);
    ASSERT_TRUE(QFile::link(target, folder + QStringLiteral("/.link.quillant-AbCdEf")));

    const QStringList before = EntriesOf(folder);
    EXPECT_EQ(sys::SweepScratchFiles(folder, QDateTime::currentDateTime().addSecs(1)), 1);
    QStringList expected = before;
    expected.removeAll(killedLeft.first());
    EXPECT_EQ(EntriesOf(folder).join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(ReadWhole(target), "KEEP");

    // Once the other program is gone too, its file goes at the next sweep.
    working.Kill();
    EXPECT_EQ(sys::SweepScratchFiles(folder, QDateTime::currentDateTime().addSecs(1)), 1);
    // This program's own goes with its writer.
    const QString ownName = own->fileName();
    EXPECT_TRUE(QFileInfo::exists(ownName));
    own.reset();
    EXPECT_FALSE(QFileInfo::exists(ownName));
    EXPECT_EQ(ScratchEntriesOf(folder).join(QLatin1Char(' ')).toStdString(),
              ".copyc.pdf.quillant-NewNew .folder.quillant-AbCdEf .link.quillant-AbCdEf");
    // Nor does a sweep of a folder that is not there.
    EXPECT_EQ(sys::SweepScratchFiles(dir.filePath(QStringLiteral("none")), QDateTime::currentDateTime()), 0);
}

}  // namespace
