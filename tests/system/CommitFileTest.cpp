// Files that replace their target at commit: what the folder shows while one
// is written (nothing, or one scratch file where files have names from their
// creation), the target's bytes and permissions after a commit, the file and
// then the folder it really lands in put on disk, and a cancelled or failed
// file that leaves the target as it was and nothing beside it.
#include "foundation/BulkJob.h"
#include "platform/sys/CommitFile.h"
#include "platform/sys/Services.h"

#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace commit_file_test {
namespace {

QStringList EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

class CommitFileTest : public ::testing::TestWithParam<bool> {
protected:
    bool Named() const { return GetParam(); }

    testsupport::NamedScratchFiles named{GetParam()};
    QTemporaryDir dir;
};

TEST_P(CommitFileTest, ACommitReplacesTheTargetWholeWithItsPermissions)
{
    struct Case {
        const char* what;
        QByteArray old;     // null: no old file
        mode_t oldMode;
    };
    const std::vector<Case> cases = {
        {"a new file", QByteArray(), 0},
        {"over an old file", QByteArrayLiteral("OLD CONTENT\r\n"), 0640},
        {"over an empty old file", QByteArrayLiteral(""), 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = dir.filePath(QStringLiteral("IRSTAX"));
        QFile::remove(target);
        if (!c.old.isNull()) {
            Put(target, c.old);
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.oldMode), 0);
        }
        const QStringList before = EntriesOf(dir.path());

        sys::CommitFile file(target);
        ASSERT_TRUE(file.open()) << file.errorString().toStdString();
        ASSERT_EQ(file.write("T RECORD\r\nB RECORD\r\n"), 20);
        ASSERT_TRUE(file.seek(0));
        ASSERT_EQ(file.write("t"), 1);

        // Until the commit the folder is as it was, but for the scratch file
        // that has its name from its creation where files have no other kind.
        QStringList during = EntriesOf(dir.path());
        for (const QString& name : before)
            during.removeOne(name);
        if (Named()) {
            ASSERT_EQ(during.size(), 1);
            EXPECT_TRUE(sys::IsScratchName(during.first())) << during.first().toStdString();
            EXPECT_TRUE(during.first().startsWith(QStringLiteral(".IRSTAX.")));
        } else {
            EXPECT_TRUE(during.isEmpty()) << during.join(QLatin1Char(' ')).toStdString();
        }
        if (!c.old.isNull())
            EXPECT_EQ(testsupport::ReadFile(target), c.old);

        ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
        EXPECT_EQ(testsupport::ReadFile(target), "t RECORD\r\nB RECORD\r\n");
        EXPECT_EQ(ModeOf(target), c.old.isNull() ? NewFileMode() : c.oldMode);
        EXPECT_EQ(EntriesOf(dir.path()), QStringList{QStringLiteral("IRSTAX")});
    }
}

TEST_P(CommitFileTest, ALinkedTargetKeepsItsLinkAndTheLinkedFileTakesTheBytes)
{
    QTemporaryDir elsewhere;
    const QString linked = elsewhere.filePath(QStringLiteral("W2REPORT"));
    Put(linked, "OLD");
    const QString link = dir.filePath(QStringLiteral("W2REPORT"));
    ASSERT_TRUE(QFile::link(linked, link));

    sys::CommitFile file(link);
    ASSERT_TRUE(file.open());
    ASSERT_EQ(file.write("NEW"), 3);
    ASSERT_TRUE(file.commit());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testsupport::ReadFile(linked), "NEW");
    EXPECT_EQ(EntriesOf(dir.path()), QStringList{QStringLiteral("W2REPORT")});
    EXPECT_EQ(EntriesOf(elsewhere.path()), QStringList{QStringLiteral("W2REPORT")});
}

// Whatever way the target is reached, the file is synced before it takes the
// name, and the folder the rename lands in after it: a link's own folder is
// not where the name changed.
TEST_P(CommitFileTest, ACommitSyncsTheFileAndThenTheFolderItLandsIn)
{
    // dir/W2REPORT, and the folders the links lead to.
    const QString real = dir.filePath(QStringLiteral("real"));
    const QString other = dir.filePath(QStringLiteral("real/other"));
    const QString sub = dir.filePath(QStringLiteral("real/sub"));
    const QString linked = dir.filePath(QStringLiteral("linked"));
    for (const QString& folder : {other, sub})
        ASSERT_TRUE(QDir().mkpath(folder));
    // A folder reached through a link: its ".." is the folder it really is in.
    ASSERT_TRUE(QFile::link(sub, linked));
    // What the text of a relative link would name with ".." taken away by hand.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("other"))));
    Put(dir.filePath(QStringLiteral("other/W2REPORT")), "DECOY");

    struct Case {
        const char* what;
        QString target;     // the name the writer is given
        QString link;       // a link made at target, to this text; none when empty
        QString lands;      // the file that takes the bytes
    };
    const std::vector<Case> cases = {
        {"a new file", dir.filePath(QStringLiteral("W2REPORT")), QString(), dir.filePath(QStringLiteral("W2REPORT"))},
        {"over the old file", dir.filePath(QStringLiteral("W2REPORT")), QString(),
         dir.filePath(QStringLiteral("W2REPORT"))},
        {"through a link to another folder", dir.filePath(QStringLiteral("IRSTAX")), other + QStringLiteral("/IRSTAX"),
         other + QStringLiteral("/IRSTAX")},
        {"through a link to a file not there yet", dir.filePath(QStringLiteral("IRS8809")),
         other + QStringLiteral("/IRS8809"), other + QStringLiteral("/IRS8809")},
        {"through a relative link in a linked folder", linked + QStringLiteral("/W2REPORT"),
         QStringLiteral("../other/W2REPORT"), other + QStringLiteral("/W2REPORT")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.link.isEmpty()) {
            QFile::remove(c.target);
            ASSERT_EQ(::symlink(QFile::encodeName(c.link).constData(), QFile::encodeName(c.target).constData()), 0);
        }
        sys::FixedServices services;
        sys::ScopedServices installed(&services);
        sys::CommitFile file(c.target);
        ASSERT_TRUE(file.open()) << file.errorString().toStdString();
        ASSERT_EQ(file.write("RCA"), 3);
        ASSERT_TRUE(file.commit()) << file.errorString().toStdString();

        EXPECT_EQ(testsupport::ReadFile(c.lands), "RCA");
        EXPECT_EQ(QFileInfo(c.target).isSymLink(), !c.link.isEmpty());
        const int fileSynced = services.SyncedAt(c.lands);
        const int folderSynced = services.SyncedAt(QFileInfo(c.lands).absolutePath());
        EXPECT_EQ(fileSynced, 0);
        EXPECT_EQ(folderSynced, 1);
        EXPECT_EQ(services.synced.size(), 2u);
    }
    EXPECT_EQ(testsupport::ReadFile(dir.filePath(QStringLiteral("other/W2REPORT"))), "DECOY");
    EXPECT_EQ(EntriesOf(sub), QStringList{QStringLiteral("W2REPORT")});  // the link alone
    EXPECT_EQ(EntriesOf(real), (QStringList{QStringLiteral("other"), QStringLiteral("sub")}));
}

// A file the system cannot put on disk does not take the name, whatever
// errno holds when the caller looks: a sync run beside the window thread (a
// run's own) leaves the caller's errno untouched, often 0.
TEST_P(CommitFileTest, AFileThatCannotBeSyncedLeavesTheTargetAsItWas)
{
    struct SyncFails : sys::FixedServices {
        sys::SyncResult Sync(int) override { return sys::SyncResult::Failed(EIO); }
    } services;
    sys::ScopedServices installed(&services);
    const struct {
        const char* how;
        std::function<bool(sys::CommitFile&)> commit;
    } ways[] = {
        {"the sync in force", [](sys::CommitFile& f) { return f.commit(); }},
        {"a failing sync that names no error, errno 0",
         [](sys::CommitFile& f) {
             return f.commit([](int) {
                 errno = 0;
                 return sys::SyncResult{-1};
             });
         }},
        {"a run's sync beside the window thread",
         [](sys::CommitFile& f) {
             BulkJob job;
             errno = 0;
             return f.commit([&job](int handle) { return job.Sync(handle); });
         }},
    };
    const QString target = dir.filePath(QStringLiteral("IRS8809"));
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        Put(target, "OLD LINES\r\n");
        sys::CommitFile file(target);
        ASSERT_TRUE(file.open());
        ASSERT_EQ(file.write("NEW LINES\r\n"), 11);
        errno = 0;
        EXPECT_FALSE(way.commit(file));
        EXPECT_FALSE(file.errorString().isEmpty());
        EXPECT_EQ(testsupport::ReadFile(target), "OLD LINES\r\n");
        EXPECT_EQ(EntriesOf(dir.path()), QStringList{QStringLiteral("IRS8809")});
    }
}

// A cancel, a file dropped without a commit, and a write that fails on a
// full disk: the old file stays byte for byte, and nothing else is left.
TEST_P(CommitFileTest, WhatIsNotCommittedLeavesNothing)
{
    const QString target = dir.filePath(QStringLiteral("IRS8809"));
    Put(target, "OLD LINES\r\n");

    {
        sys::CommitFile cancelled(target);
        ASSERT_TRUE(cancelled.open());
        cancelled.write("NEW LINES\r\n");
        ASSERT_TRUE(cancelled.flush());
        cancelled.cancelWriting();
        EXPECT_FALSE(cancelled.commit());
    }
    {
        sys::CommitFile dropped(target);
        ASSERT_TRUE(dropped.open());
        dropped.write("NEW LINES\r\n");
    }
    {
        testsupport::FileSizeLimit full(100);
        sys::CommitFile failed(target);
        ASSERT_TRUE(failed.open());
        // The first write is buffered and fits; the one that goes past the
        // limit fails, and the commit does not keep the short file.
        failed.write(QByteArray(64, 'A'));
        failed.write(QByteArray(64 * 1024, 'B'));
        failed.write(QByteArray(16, 'C'));
        EXPECT_FALSE(failed.commit());
        EXPECT_FALSE(failed.errorString().isEmpty());
    }
    EXPECT_EQ(testsupport::ReadFile(target), "OLD LINES\r\n");
    EXPECT_EQ(EntriesOf(dir.path()), QStringList{QStringLiteral("IRS8809")});
}

INSTANTIATE_TEST_SUITE_P(UnnamedAndNamedScratchFiles, CommitFileTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Named") : std::string("Unnamed");
                         });

}  // namespace
}  // namespace commit_file_test
