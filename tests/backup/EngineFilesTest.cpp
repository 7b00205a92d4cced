// The files the database engine keeps beside a database (its sessions' lock
// file and SQLite's journals) belong to the programs that have it open: the
// backup window does not offer them, an archive does not take them, and a
// restore, also of an archive that holds them, never writes them.
#include "BackupFixtures.h"
#include "backup/backup.h"
#include "backup/qlBack.h"
#include "foundation/MainSettings.h"
#include "platform/db/Database.h"
#include "platform/sys/Services.h"
#include "platform/ui/Prompter.h"

#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace backupfixtures;

namespace engine_files_test {
namespace {

constexpr int32_t kDos = 0x459F6000;  // 12/31/2014 12:00:00

const QStringList kDatabases = {QStringLiteral("RE2013.abs"), QStringLiteral("RE2014.abs")};
// The engine's files of the two databases, as the layer names them.
const QStringList kEngineFiles = {db::LockFileOf(QStringLiteral("RE2014.abs")),
                                  db::JournalOf(QStringLiteral("RE2014.abs")), QStringLiteral("RE2013.abs-wal"),
                                  QStringLiteral("RE2013.abs-shm")};

class EngineFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = dir.filePath(QStringLiteral("2014DATA"));
        for (const QString& name : kDatabases)
            WriteBytes(data + QLatin1Char('/') + name, TextBytes(20000) + name.toLatin1());
        for (const QString& name : kEngineFiles)
            WriteBytes(data + QLatin1Char('/') + name, "LIVE");
    }
    void TearDown() override { EXPECT_TRUE(prompter.unexpected.empty()); }

    // The names the backup window lists for the folder.
    QStringList Listed()
    {
        sys::FixedServices services;
        sys::ScopedServices scoped(&services);
        Main::BackupPath = Main::BackupFolder = dir.path();
        TqlBackup window;
        window.SetTaxYear(QStringLiteral("2014"));
        window.SetSourcePath(data + QStringLiteral("/RE2014.abs"));
        const auto* list = window.findChild<QListWidget*>(QStringLiteral("FileListBox"));
        QStringList names;
        for (int i = 0; list && i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }

    // The file names an archive of the whole folder holds, by its file-ID list.
    QStringList Archived()
    {
        const QString archive = dir.filePath(QStringLiteral("DATA.BCK"));
        TBackupFile b;
        b.SetSaveFileID(true);
        EXPECT_TRUE(b.BackupArchive({data + QStringLiteral("/*.* /s")}, archive));
        QStringList ids;
        QString title;
        b.ReadArchiveInfo(archive, &ids, title);
        EXPECT_EQ(b.FileCount(), ids.size());
        QStringList names;
        for (const QString& line : ids)
            names << QFileInfo(line.section(QLatin1Char('\t'), 0, 0)).fileName();
        names.sort();
        return names;
    }

    // What a restore of an archive of an earlier version, which took every
    // file of the folder, writes into a folder where a program has
    // RE2014.abs open: the files it wrote, and the live ones as they stay.
    QStringList Restored()
    {
        const QString target = dir.filePath(QStringLiteral("restored"));
        WriteBytes(target + QLatin1Char('/') + kEngineFiles.at(0), "RUNNING PROGRAM'S LOCK");
        WriteBytes(target + QLatin1Char('/') + kEngineFiles.at(1), "RUNNING PROGRAM'S JOURNAL");
        const QMap<QString, QByteArray> live = Tree(target);

        const QStringList all = kEngineFiles + kDatabases;
        int32_t total = 0;
        for (const QString& name : all)
            total += int32_t(QByteArray("ARCHIVED " + name.toLatin1()).size());
        ArchiveBytes a;
        a.Header("(12/31/14)  - 2014 FULLSAVE", total, int32_t(all.size()));
        for (const QString& name : all)
            a.Entry(QFile::encodeName(data + QLatin1Char('/') + name), kDos,
                    {ArchiveBytes::ZlibBlock("ARCHIVED " + name.toLatin1())});
        a.Int(0);
        const QString archive = dir.filePath(QStringLiteral("EARLIER.BCK"));
        WriteBytes(archive, a.bytes);

        TBackupFile b;
        EXPECT_TRUE(b.RestoreArchive(archive, target + QLatin1Char('/')));
        EXPECT_EQ(b.FilesDone(), kDatabases.size());
        QMap<QString, QByteArray> after = Tree(target);
        for (auto it = live.begin(); it != live.end(); ++it)
            EXPECT_EQ(QString::fromLatin1(after.take(it.key())), QString::fromLatin1(it.value()));
        for (const QString& name : kDatabases)
            EXPECT_EQ(QString::fromLatin1(after.value(name)), QStringLiteral("ARCHIVED ") + name);
        return after.keys();
    }

    QTemporaryDir dir;
    QString data;
    ui::ScriptedPrompter prompter;
};

TEST_F(EngineFilesTest, TheListTheArchiveAndTheRestoreHoldTheDatabasesOnly)
{
    const std::vector<std::pair<const char*, std::function<QStringList()>>> cases = {
        {"the backup window's list", [this] { return Listed(); }},
        {"the archive's members", [this] { return Archived(); }},
        {"the files a restore writes", [this] { return Restored(); }},
    };
    for (const auto& [what, names] : cases)
        EXPECT_EQ(names(), kDatabases) << what;
}

TEST(EngineFileNames, AreTheLockAndJournalsBesideADatabase)
{
    struct Case {
        const char* name;
        bool engine;
    };
    const std::vector<Case> cases = {
        {"RE2014.abs.lck", true},   {"RE2014.abs-journal", true}, {"RE2014.abs-wal", true},
        {"RE2014.abs-shm", true},   {"re2014.abs.LCK", true},     {"RE2014.abs", false},
        {"RE2014.abs.bak", false},  {".lck", false},              {"RE2014.lck.txt", false},
        {"journal", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(backup::IsLeftOut(QLatin1String(c.name)), c.engine) << c.name;
}

}  // namespace
}  // namespace engine_files_test
