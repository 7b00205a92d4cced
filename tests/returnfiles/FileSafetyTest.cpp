// The returns files hold TINs: every file a run makes is readable by its
// owner alone from the moment it exists. A run that cannot write leaves the
// file it was to replace as it was, with the table back on its return; a
// cancelled run keeps what it wrote.
#include "common/TestSupport.h"
#include "returnfiles/ReturnFilesFixture.h"

#include "framework/importexport/uExportOptions.h"

#include <sys/stat.h>

namespace returnfiles_test {
namespace {

class FileSafety : public ReturnFilesTest {
protected:
    void SetUp() override
    {
        ReturnFilesTest::SetUp();
        ASSERT_TRUE(out.isValid());
        // The five returns get the TINs 123456781 to 123456785.
        for (int i = 1; i <= 5; ++i)
            AddReturn("1099-MISC", {{"Name1", S("RECIPIENT %1").arg(i)}, {"TIN", S("12345678%1").arg(i)}});
    }

    // The permission bits of every file in the folder.
    QList<int> Modes() const
    {
        QList<int> modes;
        // Hidden files are listed as well, so a hidden file made during a run is counted too. A
        // file whose stat fails is skipped.
        for (const QString& name : QDir(out.path()).entryList(QDir::Files | QDir::Hidden)) {
            struct stat st {};
            if (::stat(QFile::encodeName(QDir(out.path()).filePath(name)).constData(), &st) == 0)
                modes << int(st.st_mode & 0777);
        }
        return modes;
    }

    // The three writers of the window, each into the file.
    std::vector<std::pair<const char*, std::function<void(TEntryWindow&, const QString&, RecordingFeedback&)>>> Writers()
    {
        // All three writers take the same path and feedback, so each test runs its checks once per
        // writer.
        return {
            {"export",
             [](TEntryWindow& w, const QString& path, RecordingFeedback& f) {
                 TfmExportOptions options;
                 w.ExportRecords(options, path, {S("Name1"), S("TaxpayerID")}, true, &f);
             }},
            {"print and mail",
             [](TEntryWindow& w, const QString& path, RecordingFeedback& f) {
                 w.WritePrintAndMailFile(path, w.Desc().returnFiles->printAndMailColumns, true, &f);
             }},
            {"backup",
             [](TEntryWindow& w, const QString& path, RecordingFeedback& f) {
                 w.WriteClientBackupFile(path, w.Desc().returnFiles->backupColumns, &f);
             }},
        };
    }

    QTemporaryDir out;
};

TEST_F(FileSafety, FilesAreOwnerOnlyFromTheStartAlsoWhenTheyReplaceAReadableOne)
{
    TEntryWindow& misc = Open("1099-MISC");
    const QString path = QDir(out.path()).filePath(S("returns.txt"));
    for (const auto& [name, write] : Writers()) {
        SCOPED_TRACE(name);
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old\r\n");
        }
        // The old file is made readable by others, so the new file must not inherit its mode.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        RecordingFeedback feedback;
        QList<int> seen;
        // The modes are sampled at each step of the run, while the file is still being written.
        feedback.onStep = [&](int) { seen << Modes(); };
        write(misc, path, feedback);
        EXPECT_EQ(feedback.written, 5);
        seen.removeAll(0644);  // the file being replaced, until it is
        for (int mode : seen)
            EXPECT_EQ(mode, 0600);
        // After the run there is exactly one file, with mode 0600, and no second file is left next
        // to it.
        EXPECT_EQ(Modes(), QList<int>{0600});
        EXPECT_FALSE(testsupport::ReadFile(path).startsWith("old"));
    }
}

TEST_F(FileSafety, AWriteErrorKeepsTheOldFileTheMessageAndTheTablesReturn)
{
    TEntryWindow& misc = Open("1099-MISC");
    // The cursor is put on the next-to-last return, so the check after the failure can tell
    // whether it moved.
    misc.txForm().Last();
    misc.txForm().Prior();
    const qint64 current = misc.txForm().FieldByName(S("Counter")).AsInteger();
    const QString path = QDir(out.path()).filePath(S("returns.txt"));
    for (const auto& [name, write] : Writers()) {
        SCOPED_TRACE(name);
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old\r\n");
        }
        RecordingFeedback feedback;
        // The disk-full message is expected once per writer, and it is answered before the run
        // starts.
        prompter.Answer(ui::Ok, S("Unable to write record. Disk may be full."));
        {
            // The limit lives only in this block, so later reads and the next writer run without
            // it.
            const testsupport::FileSizeLimit full(100);
            EXPECT_THROW(write(misc, path, feedback), rtl::EAbort);
        }
        EXPECT_TRUE(prompter.AllAnswered());
        // The file being replaced keeps its old bytes, and no second file remains beside it.
        EXPECT_EQ(testsupport::ReadFile(path), QByteArray("old\r\n"));
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{S("returns.txt")});
        EXPECT_EQ(misc.txForm().FieldByName(S("Counter")).AsInteger(), current);
        EXPECT_FALSE(misc.txForm().ControlsDisabled());
        EXPECT_EQ(feedback.finished, 1);
    }
}

TEST_F(FileSafety, ACancelledRunKeepsTheLinesWrittenSoFar)
{
    TEntryWindow& misc = Open("1099-MISC");
    const QString path = QDir(out.path()).filePath(S("returns.txt"));
    for (const auto& [name, write] : Writers()) {
        SCOPED_TRACE(name);
        RecordingFeedback feedback;
        // Cancelling at step 4 leaves three returns written: with the header, that makes four line
        // ends.
        feedback.cancelAt = 4;
        EXPECT_THROW(write(misc, path, feedback), rtl::EAbort);
        // The header and the three returns before the cancel.
        EXPECT_EQ(testsupport::ReadFile(path).count("\r\n"), 4);
        EXPECT_EQ(feedback.written, 3);
        EXPECT_EQ(feedback.finished, 1);
        EXPECT_EQ(Modes(), QList<int>{0600});
    }
}

TEST_F(FileSafety, AFileThatCannotBeCreatedStopsTheRunBeforeItShows)
{
    TEntryWindow& misc = Open("1099-MISC");
    for (const auto& [name, write] : Writers()) {
        SCOPED_TRACE(name);
        RecordingFeedback feedback;
        // The folder does not exist, so creating the file fails and the run throws before its
        // caption is ever set.
        EXPECT_THROW(write(misc, QDir(out.path()).filePath(S("no/such/folder/returns.txt")), feedback),
                     rtl::Exception);
        EXPECT_TRUE(feedback.caption.isEmpty());
    }
}

}  // namespace
}  // namespace returnfiles_test
