// The Backup/Restore window offscreen, with every box and dialog scripted.
#include "BackupFixtures.h"
#include "backup/qlBack.h"
#include "common/TestSupport.h"
#include "platform/sys/Services.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainSettings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace backupfixtures;

namespace {

// Each test gets a fresh temporary folder, a fixed clock, a prompter and a modal runner whose
// answers are queued in order, and a shown window; TearDown fails the test if any answer was left
// over or any prompt or dialog went unscripted.
class BackupWindowTest : public ::testing::Test {
protected:
    // Holds both the data folder and the backup folder, so each test's files disappear with the
    // fixture.
    QTemporaryDir dir;
    sys::FixedServices services;
    // Installs the fixed services for as long as the fixture lives; it is declared after services,
    // so it is destroyed before them.
    std::unique_ptr<sys::ScopedServices> scoped;
    ui::ScriptedPrompter prompter;
    ui::ScriptedModalRunner runner;
    std::unique_ptr<TqlBackup> w;
    QString data, backups;

    void SetUp() override
    {
        // The fixed clock produces the "(12/31/14)" in the title and the "_123114" suffix of a
        // full-save archive name.
        services.now = QDateTime(QDate(2014, 12, 31), QTime(17, 45));
        scoped = std::make_unique<sys::ScopedServices>(&services);
        data = dir.path() + "/2014DATA";
        backups = dir.path() + "/BACKUP";
        QDir().mkpath(backups);
        // Gives 300000 + 50000 = 350000 bytes, the size the archive listing and the restore checks
        // expect.
        WriteBytes(data + "/RE2014.abs", TextBytes(300000) + NoiseBytes(50000, 1));
        WriteBytes(data + "/clients/acme.dat", TextBytes(20000));
        // An empty file two folders down checks that empty files and nested folders are listed,
        // archived and restored.
        WriteBytes(data + "/clients/deep/empty.txt", {});
        // The network control file, which Select All leaves unchecked.
        WriteBytes(data + "/RE2014.net", "net");
        Main::BackupPath = backups;
        Main::BackupFolder = backups;
        w = std::make_unique<TqlBackup>();
        // The source path names a file, and the window shows the folder that contains it, with a
        // trailing slash.
        w->SetTaxYear("2014");
        w->SetSourcePath(data + "/RE2014.abs");
        w->show();
    }
    void TearDown() override
    {
        // Destroys the window first, so any prompt raised while it closes is recorded before the
        // queues are checked.
        w.reset();
        // The streamed message is built only when the check fails, so front() is called only on a
        // non-empty list.
        EXPECT_TRUE(prompter.unexpected.empty()) << prompter.unexpected.front().toStdString();
        EXPECT_TRUE(runner.unexpected.empty());
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_TRUE(runner.AllRun());
    }
    // Looks the child up by object name. A missing child records a non-fatal failure and still
    // returns nullptr.
    template <typename T>
    T* Find(const char* name)
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QStringList Items(const char* list)
    {
        QStringList out;
        auto* l = Find<QListWidget>(list);
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    void Click(const char* button)
    {
        auto* b = Find<QPushButton>(button);
        // ASSERT in a void helper returns from Click only: a disabled button fails the test and is
        // not clicked.
        ASSERT_TRUE(b->isEnabled()) << button;
        b->click();
    }
    // Switches to the Restore tab, lists the backup folder and selects exactly one archive with
    // this name.
    void SelectArchive(const QString& name)
    {
        Find<QTabWidget>("Pages")->setCurrentWidget(w->tabRestore);
        Find<QLineEdit>("SourceDirListBox")->setText(backups);
        Click("sbRefresh");
        const auto found = Find<QListWidget>("ArchiveListBox")->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        found.first()->setSelected(true);
    }
};

TEST_F(BackupWindowTest, BackUpAFolderAndRestoreItToAnotherFolder)
{
    EXPECT_EQ(w->windowTitle(), "Quillant Backup/Restore Utility");
    // The folder as it is named: in lower case it would be another folder here.
    EXPECT_EQ(Find<QLineEdit>("edSourcePath")->text(), data + "/");
    EXPECT_EQ(Items("FileListBox"),
              (QStringList{"clients/acme.dat", "clients/deep/empty.txt", "RE2014.abs", "RE2014.net"}));
    EXPECT_EQ(Find<QLineEdit>("edBackupTitle")->text(), "(12/31/14)  - 2014 FULLSAVE");
    // At first all four files are checked, so the proposed name is a full save with the date
    // suffix.
    EXPECT_EQ(Find<QLabel>("gsSelected")->text(), "4");
    EXPECT_EQ(w->ProposedArchiveName(), "RE2014FULLSAVE_123114");

    // Select All leaves the engine's network control file out.
    Find<QAction>("popupBackupSelectAll")->trigger();
    // Once one file is unchecked, the name becomes a partial save without a date, but the title
    // text stays as it was.
    EXPECT_EQ(Find<QLabel>("gsSelected")->text(), "3");
    EXPECT_EQ(Find<QLabel>("gsUnselected")->text(), "1");
    EXPECT_EQ(w->ProposedArchiveName(), "RE2014PARTIALSAVE");
    EXPECT_EQ(Find<QLineEdit>("edBackupTitle")->text(), "(12/31/14)  - 2014 FULLSAVE");

    QList<bool> done;
    // Collects every BackupDone signal, so the test can check it fired once and reported success.
    QObject::connect(w.get(), &TqlBackup::BackupDone, [&](bool ok) { done << ok; });
    QString chosen;
    // Answers the save dialog by accepting the name the window proposed, which gets the .BCK
    // extension.
    runner.Then("SaveDialog1", [&](QDialog* d) {
        auto* f = static_cast<QFileDialog*>(d);
        EXPECT_EQ(f->windowTitle(), "Enter a name for this archive below...");
        chosen = QFileInfo(f->selectedFiles().value(0)).fileName();
        return int(QDialog::Accepted);
    });
    // Expected prompt texts are matched by substring, which is why other tests give only a
    // fragment; the answers are used in order.
    prompter.Answer(ui::Ok, "This backup will be saved in\r\n\r\nArchive Specification = RE2014PARTIALSAVE.BCK\r\n\r\n"
                            "in folder\r\n\r\n" + backups)
        .Answer(ui::Ok, "Backup successful.");
    Click("bBackup");
    EXPECT_EQ(chosen, "RE2014PARTIALSAVE.BCK");
    EXPECT_EQ(done, QList<bool>{true});
    EXPECT_EQ(Main::BackupPath, backups);
    EXPECT_EQ(Find<QPushButton>("bCancel")->text(), "Close");
    // The Errors tab stays hidden when the operation had no errors.
    EXPECT_FALSE(w->Pages()->isTabVisible(w->Pages()->indexOf(w->tabErrors)));

    // The archive's information and contents.
    SelectArchive("RE2014PARTIALSAVE.BCK");
    EXPECT_EQ(Find<QLineEdit>("edSourceArchiveTitle")->text(), "(12/31/14)  - 2014 FULLSAVE");
    EXPECT_EQ(Find<QLabel>("gsFiles")->text(), "3");
    // The listing has one line per archived file, giving the full source path and the size; the
    // .abs file comes third.
    const QStringList contents = Find<QPlainTextEdit>("meFiles")->toPlainText().split('\n');
    EXPECT_EQ(contents.size(), 3);
    EXPECT_EQ(contents.value(2), data + "/RE2014.abs, 350000 bytes");

    // Verify writes nothing and counts the files of the header.
    prompter.Answer(ui::Ok, "Click OK to verify the selected archive.")
        .Answer(ui::Ok, "Verification complete. 3 files verified.");
    Click("bVerify");

    // Restore below another folder.
    const QString other = dir.path() + "/other";
    Find<QRadioButton>("rbOtherDrive")->setChecked(true);
    Find<QComboBox>("coRestoreDestination")->setEditText(other);
    prompter.Answer(ui::Ok, "Click OK to restore the selected archive.")
        .Answer(ui::Ok, "Restore complete!\r\n\r\n3 files restored to folder\r\n" + other + data);
    Click("bRestore");
    // Tree maps relative paths to contents; the network file was never archived.
    auto expected = Tree(data);
    expected.remove("RE2014.net");
    EXPECT_EQ(Tree(other + data), expected);
    EXPECT_EQ(Find<QPushButton>("bRestoreCancel")->text(), "Close");
}

TEST_F(BackupWindowTest, RestoreToTheOriginalFolderReplacesDamagedFilesAndReportsOneFile)
{
    // Reset All unchecks everything, and checking only the .abs file makes a one-file partial
    // archive.
    Find<QAction>("popupBackupResetAll")->trigger();
    auto* list = Find<QListWidget>("FileListBox");
    list->findItems("RE2014.abs", Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    runner.Then("SaveDialog1", [](QDialog*) { return int(QDialog::Accepted); });
    prompter.Answer(ui::Ok, "Archive Specification = RE2014PARTIALSAVE.BCK").Answer(ui::Ok, "Backup successful.");
    Click("bBackup");

    const QByteArray original = testsupport::ReadFile(data + "/RE2014.abs");
    // Damages the file so the restore visibly replaces it; the message uses the singular "1 file".
    WriteBytes(data + "/RE2014.abs", "damaged");
    SelectArchive("RE2014PARTIALSAVE.BCK");
    prompter.Answer(ui::Ok, "Click OK to restore")
        .Answer(ui::Ok, "Restore complete!\r\n\r\n1 file restored to folder\r\n" + data);
    Click("bRestore");
    EXPECT_EQ(testsupport::ReadFile(data + "/RE2014.abs"), original);
}

TEST_F(BackupWindowTest, ADamagedArchiveFailsWithItsErrorsShownAndNothingChanged)
{
    runner.Then("SaveDialog1", [](QDialog*) { return int(QDialog::Accepted); });
    prompter.Answer(ui::Ok, "Archive Specification").Answer(ui::Ok, "Backup successful.");
    Click("bBackup");
    // Nothing was unchecked, so all four files are archived under the dated full-save name.
    const QString archive = backups + "/RE2014FULLSAVE_123114.BCK";
    QByteArray bytes = testsupport::ReadFile(archive);
    // Cutting 1000 bytes from an archive over 2000 bytes long leaves the header readable but the
    // data incomplete.
    ASSERT_GT(bytes.size(), 2000);
    bytes.truncate(bytes.size() - 1000);
    WriteBytes(archive, bytes);
    WriteBytes(data + "/RE2014.abs", "current");

    SelectArchive("RE2014FULLSAVE_123114.BCK");
    // A failed restore shows three prompts: the confirmation, the failure, and the notice about
    // errors.
    prompter.Answer(ui::Ok, "Click OK to restore")
        .Answer(ui::Ok, "Restore failed or aborted!")
        .Answer(ui::Ok, "There were errors during this operation!");
    Click("bRestore");
    // The current file must be untouched, so a failed restore writes nothing into place.
    EXPECT_EQ(testsupport::ReadFile(data + "/RE2014.abs"), "current");
    EXPECT_EQ(w->Pages()->currentWidget(), w->tabErrors);
    EXPECT_TRUE(Find<QPlainTextEdit>("meErrors")->toPlainText().startsWith("Errors During Restore\n"));
}

TEST_F(BackupWindowTest, VerifyAndRestoreTakeTheSelectedArchiveWhenTheFolderFieldHasTheFocus)
{
    runner.Then("SaveDialog1", [](QDialog*) { return int(QDialog::Accepted); });
    prompter.Answer(ui::Ok, "This backup will be saved in").Answer(ui::Ok, "Backup successful.");
    Click("bBackup");
    SelectArchive("RE2014FULLSAVE_123114.BCK");
    // Makes the window active, because setFocus does not give focus to a widget in an inactive
    // window.
    QApplication::setActiveWindow(w.get());
    auto* folder = Find<QLineEdit>("SourceDirListBox");
    auto focusFolder = [&] {
        folder->setFocus();
        // An ASSERT here returns only from the lambda, so the test goes on after a focus failure.
        ASSERT_TRUE(folder->hasFocus());
    };

    focusFolder();
    prompter.Answer(ui::Ok, "Click OK to verify").Answer(ui::Ok, "Verification complete. 4 files verified.");
    Click("bVerify");
    // Verifying does not clear the archive selection, even while the folder field has the focus.
    EXPECT_EQ(Find<QListWidget>("ArchiveListBox")->selectedItems().size(), 1);

    WriteBytes(data + "/RE2014.abs", "damaged");
    focusFolder();
    prompter.Answer(ui::Ok, "Click OK to restore")
        .Answer(ui::Ok, "Restore complete!\r\n\r\n4 files restored to folder");
    Click("bRestore");
    // The damaged file is back at its original 350000 bytes.
    EXPECT_EQ(QFileInfo(data + "/RE2014.abs").size(), 350000);

    // Without a selection neither runs.
    auto* list = Find<QListWidget>("ArchiveListBox");
    // With signals blocked, clearing the selection does not notify the window; only the selection
    // state changes.
    list->blockSignals(true);
    list->clearSelection();
    list->blockSignals(false);
    // Both buttons stay enabled (Click asserts it), and each asks for an archive instead of
    // running.
    prompter.Answer(ui::Ok, "Select the archive to verify from the list of available archives.")
        .Answer(ui::Ok, "Select the archive to restore from the list of available archives.");
    Click("bVerify");
    Click("bRestore");
    EXPECT_FALSE(w->Pages()->isTabVisible(w->Pages()->indexOf(w->tabErrors)));
}

TEST_F(BackupWindowTest, AnArchiveWrittenOnWindowsVerifiesAndRestoresBelowAnotherFolder)
{
    constexpr int32_t kDos = 0x459F6000;   // 12/31/2014 12:00:00
    ArchiveBytes a;
    // Builds an archive by hand: a FILE:LIST entry, one compressed entry under a drive-letter
    // path, one stored entry under a UNC path, then a closing zero.
    a.Header("(12/31/14)  - 2014 FULLSAVE", 7, 2)
        .Entry("FILE:LIST", kDos,
               {ArchiveBytes::StoredBlock("c:\\quill\\data\\re2014.abs\t0=3\r\n\\\\server\\share\\f.txt\t0=4\r\n")})
        .Entry("c:\\quill\\data\\re2014.abs", kDos, {ArchiveBytes::ZlibBlock("abs")})
        .Entry("\\\\server\\share\\f.txt", kDos, {ArchiveBytes::StoredBlock("unc!")})
        .Int(0);
    WriteBytes(backups + "/WIN.BCK", a.bytes);
    SelectArchive("WIN.BCK");
    // The listing shows the Windows names as stored, backslashes included.
    EXPECT_EQ(Find<QPlainTextEdit>("meFiles")->toPlainText(),
              "c:\\quill\\data\\re2014.abs, 3 bytes\n\\\\server\\share\\f.txt, 4 bytes");

    prompter.Answer(ui::Ok, "Click OK to verify").Answer(ui::Ok, "Verification complete. 2 files verified.");
    Click("bVerify");

    const QString other = dir.path() + "/other";
    Find<QRadioButton>("rbOtherDrive")->setChecked(true);
    // The trailing slash on the destination must not produce a doubled separator in the restored
    // paths.
    Find<QComboBox>("coRestoreDestination")->setEditText(other + "/");
    prompter.Answer(ui::Ok, "Click OK to restore")
        .Answer(ui::Ok, "Restore complete!\r\n\r\n2 files restored to folder\r\n" + other + "/server/share");
    Click("bRestore");
    // The drive-letter path is restored below "quill/data" with its case kept, and the UNC path
    // below "server/share".
    EXPECT_EQ(Tree(other), (QMap<QString, QByteArray>{{"quill/data/re2014.abs", "abs"}, {"server/share/f.txt", "unc!"}}));

    // The original drive does not exist here.
    Find<QRadioButton>("rbOriginalDrive")->setChecked(true);
    prompter.Answer(ui::Ok, "Click OK to restore")
        .Answer(ui::Ok, "Restore failed or aborted!")
        .Answer(ui::Ok, "There were errors during this operation!");
    Click("bRestore");
    EXPECT_TRUE(Find<QPlainTextEdit>("meErrors")->toPlainText().contains("unsafe path c:\\quill\\data\\re2014.abs"));
}

TEST_F(BackupWindowTest, StagingFilesLeftByAKilledRestoreAreNotListed)
{
    // These names follow the restore staging pattern, a dot-prefixed marker plus the file name and
    // a random suffix; Refresh must hide them.
    WriteBytes(data + "/.quillant-restore.RE2014.abs.K1lled", "partial");
    WriteBytes(data + "/clients/.quillant-restore.acme.dat.aB3dE9", "partial");
    Find<QAction>("popupBackupRefresh")->trigger();
    EXPECT_EQ(Items("FileListBox"),
              (QStringList{"clients/acme.dat", "clients/deep/empty.txt", "RE2014.abs", "RE2014.net"}));
}

TEST_F(BackupWindowTest, NothingCheckedDoesNothingAndCancelledDialogsStopSilently)
{
    // Reset All unchecks every file, which disables the Backup button.
    Find<QAction>("popupBackupResetAll")->trigger();
    EXPECT_FALSE(Find<QPushButton>("bBackup")->isEnabled());
    // No prompt is queued, so any prompt this raised would be recorded as unexpected.
    Find<QPushButton>("bBackup")->click();   // disabled: nothing happens
    // Refresh re-checks the files, so Backup is enabled again for the Click below.
    Find<QAction>("popupBackupRefresh")->trigger();
    // Rejecting the save dialog ends the backup with no prompt.
    runner.Then("SaveDialog1", [](QDialog*) { return int(QDialog::Rejected); });
    Click("bBackup");
    runner.Then("SaveDialog1", [](QDialog*) { return int(QDialog::Accepted); });
    // Cancelling the confirmation ends the backup, and no archive file is written.
    prompter.Answer(ui::Cancel, "Archive Specification");
    Click("bBackup");
    EXPECT_TRUE(QDir(backups).entryList(QDir::Files).isEmpty());
}

TEST_F(BackupWindowTest, CancelDuringAVerifyAsksAboutTheVerificationAndCloses)
{
    runner.Then("SaveDialog1", [](QDialog*) { return int(QDialog::Accepted); });
    prompter.Answer(ui::Ok, "Archive Specification").Answer(ui::Ok, "Backup successful.");
    Click("bBackup");
    SelectArchive("RE2014FULLSAVE_123114.BCK");

    // The verify pumps window messages after every block: the click lands mid-run.
    QTimer::singleShot(0, [this] {
        EXPECT_TRUE(w->Backupfile1->IsBusy());
        Find<QPushButton>("bRestoreCancel")->click();
    });
    // Answering Yes to the cancel question aborts the verify; the failure message follows, and
    // then the window closes as rejected.
    prompter.Answer(ui::Ok, "Click OK to verify")
        .Answer(ui::Yes, "Cancel this verification and exit?")
        .Answer(ui::Ok, "Verification failed or aborted!");
    Click("bVerify");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), int(QDialog::Rejected));
}

}  // namespace
