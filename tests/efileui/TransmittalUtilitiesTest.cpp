// The Module menu's transmittal tools: the copy-path items and their folders,
// viewing a transmittal's filers, renaming a transmittal, Form 4804 and Explore.
#include "common/TestSupport.h"
#include "datamodule/DataModuleFixture.h"
#include "efile/Appfrm.h"
#include "efile/EfileFolders.h"
#include "efile/Magview.h"
#include "efileui/DesktopRecorder.h"
#include "platform/ui/ModalRunner.h"
#include "shell/Main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace transmittal_utilities_test {

// Installs a recording desktop in place of the real one and builds the main window. Each test then
// drives the Module menu's actions through their object names.
class TransmittalUtilitiesTest : public dm_test::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        MainServices::InstallDesktop(&desktop);
        // Routes every openUrl call for a file: URL to the recorder's open slot, so opening a
        // folder is recorded instead of launched.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
        main = std::make_unique<TqlMain>();
    }
    void TearDown() override
    {
        main.reset();
        // Removed before the recorder is uninstalled, so no handler is left pointing at the
        // recorder once the test ends.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        MainServices::InstallDesktop(nullptr);
        DataModuleTest::TearDown();
    }

    // Finds an action of the main window by object name. The result is nullptr if no action has
    // that name.
    QAction* Action(const char* name) const { return main->findChild<QAction*>(QLatin1String(name)); }
    // Emits the submenu's aboutToShow, so its refresh code runs without the menu being shown.
    void Open(const char* submenu) { emit main->muMainModule->findChild<QMenu*>(QLatin1String(submenu))->aboutToShow(); }

    // Creates the named folder under the test directory, with any parents, and returns its path.
    QString Folder(const char* name)
    {
        const QString folder = dir.filePath(QLatin1String(name));
        QDir().mkpath(folder);
        return folder;
    }
    // Writes bytes to the named file in folder, "T" unless given, and returns the file's full
    // path.
    static QString MakeFile(const QString& folder, const char* name, const QByteArray& bytes = "T")
    {
        QFile file(QDir(folder).filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // Lists only files, not folders, sorted by name, so comparisons do not depend on directory
    // order.
    static QStringList Files(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    efileui_test::DesktopRecorder desktop;
    std::unique_ptr<TqlMain> main;
};

TEST_F(TransmittalUtilitiesTest, CopyPathItemsTakeTheirFoldersAndAreEnabledByTheirTransmittal)
{
    // Kept folders are set for IRS, W-2C and bulk TIN; W-2 gets none. Only the IRS and bulk
    // folders hold their transmittal file.
    const QString irs = Folder("irs");
    MakeFile(irs, "IRSTAX");
    const QString w2c = Folder("w2c");
    const QString bulk = Folder("bulk");
    MakeFile(bulk, "BULKTIN-ACME.TXT");
    EfileFolders::Write(EfileFolders::kIrsTax, irs);
    EfileFolders::Write(EfileFolders::kW2cReport, w2c);
    EfileFolders::Write(EfileFolders::kBulkTin, bulk);

    // Opening the copy-path submenu refreshes each item: the status tip becomes its folder, and
    // the item is enabled only when that folder holds its transmittal.
    Open("muMainModuleCopyPath");
    const struct {
        const char* item;
        QString hint;
        bool enabled;
    } cases[] = {
        {"muMainModuleCopyPathIRS", irs, true},
        {"muMainModuleCopyPathW2", Main::SsaW2Folder, false},  // no setting: the program's folder
        {"muMainModuleCopyPathW2C", w2c, false},                // the folder holds no W2REPORT
        {"muMainModuleCopyPathBulkTin", bulk, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Action(c.item)->statusTip(), c.hint) << c.item;
        EXPECT_EQ(Action(c.item)->isEnabled(), c.enabled) << c.item;
    }

    // The view submenu refreshes them too.
    MakeFile(w2c, "W2REPORT");
    QFile::remove(QDir(bulk).filePath(QStringLiteral("BULKTIN-ACME.TXT")));
    Open("muMainModuleViewFilers");
    EXPECT_TRUE(Action("muMainModuleCopyPathW2C")->isEnabled());
    EXPECT_FALSE(Action("muMainModuleCopyPathBulkTin")->isEnabled());

    // Copying puts the folder path on the clipboard and raises one balloon, given as title and
    // text joined by '|'.
    Action("muMainModuleCopyPathIRS")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), irs);
    EXPECT_EQ(desktop.balloons, QStringList{"Copied to Clipboard|" + irs});
}

TEST_F(TransmittalUtilitiesTest, ViewAcceptsOnlyATransmittalOfItsName)
{
    const QString irs = Folder("irs");
    const QString renamed = MakeFile(irs, "1234567.ORIG");
    EfileFolders::Write(EfileFolders::kIrsTax, irs);
    Open("muMainModuleViewFilers");
    // The view items are enabled even without a matching file. The open dialog's filter offers
    // only files named IRSTAX.
    EXPECT_TRUE(Action("muMainModuleViewIRS")->isEnabled());
    EXPECT_TRUE(Action("muMainModuleViewW2")->isEnabled());
    EXPECT_TRUE(Action("muMainModuleViewW2C")->isEnabled());

    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("TTopMostOpenDialog"), [&](QDialog* d) {
        auto* files = static_cast<QFileDialog*>(d);
        EXPECT_EQ(files->windowTitle(), QStringLiteral("Locate Transmittal IRSTAX"));
        EXPECT_EQ(QDir(files->directory()).absolutePath(), QDir(irs).absolutePath());
        EXPECT_EQ(files->nameFilters(), QStringList{"IRS Transmittal (\"IRSTAX\") (IRSTAX)"});
        return int(QDialog::Rejected);
    });
    Action("muMainModuleViewIRS")->trigger();
    // Cancelling the open dialog raises no prompt.
    EXPECT_TRUE(prompter.shown.empty()) << "cancelled: nothing said";

    // Choosing a file by another name, such as 1234567.ORIG, ends in an error prompt that names
    // the file.
    runner.Then(QStringLiteral("TTopMostOpenDialog"), [&](QDialog* d) {
        static_cast<QFileDialog*>(d)->selectFile(renamed);
        return int(QDialog::Accepted);
    });
    prompter.Answer(ui::Ok, QStringLiteral("1234567.ORIG is not an \"IRSTAX\" transmittal."));
    Action("muMainModuleViewIRS")->trigger();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(prompter.shown.back().kind, ui::PromptKind::Error);
}

TEST_F(TransmittalUtilitiesTest, ViewListsTheFilersAndDeletesTheOneChosen)
{
    TQLDM dm;
    const QString irs = Folder("irs");
    const QString file = QDir(irs).filePath(QStringLiteral("IRSTAX"));
    // The file is made owner-writable so that deleting a filer can rewrite it.
    ASSERT_TRUE(QFile::copy(testsupport::GoldenPath(QStringLiteral("efile/irstax_append.txt")), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);

    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("TTopMostOpenDialog"), [&](QDialog* d) {
        static_cast<QFileDialog*>(d)->selectFile(file);
        return int(QDialog::Accepted);
    });
    // The filer list opens with 2 filers. Deleting the first, once confirmed by the Yes answer,
    // shows the list again, and the second run cancels it.
    runner.Then(QStringLiteral("frmAppend"), [](QDialog* d) {
        auto* list = static_cast<TfrmAppend*>(d);
        EXPECT_EQ(list->lbARecords->text(), QStringLiteral("Total filers: 2"));
        EXPECT_TRUE(list->bDelete->isVisible());
        list->ListView1->setCurrentItem(list->ListView1->topLevelItem(0));
        list->bDelete->click();
        return d->result();
    });
    runner.Then(QStringLiteral("frmAppend"), [](QDialog* d) {
        static_cast<TfrmAppend*>(d)->bCancel->click();
        return d->result();
    });
    prompter.Answer(ui::Yes, QStringLiteral("ACME WIDGETS INC"));
    Action("muMainModuleViewIRS")->trigger();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
    // The rewritten file must match the golden file with the deleted filer removed. An empty
    // result from the comparison means they match.
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(file), QStringLiteral("efile/irstax_deleted.txt")),
              QString());
}

// Rename tests record what the rename's open dialog and input prompt showed, so each test can
// check titles, folders and filters afterwards.
class RenameTest : public TransmittalUtilitiesTest {
protected:
    // Picks the file in the rename's open dialog and types the answer; the
    // box that follows, if any, is expected to contain reply.
    void Rename(const char* item, const QString& file, std::optional<QString> answer, const QString& reply = {})
    {
        ui::ScriptedModalRunner runner;
        // Saves the dialog's title, folder and filters, then selects file and accepts.
        runner.Then(QStringLiteral("TTopMostOpenDialog"), [&](QDialog* d) {
            dialogTitle = d->windowTitle();
            dialogFolder = QDir(static_cast<QFileDialog*>(d)->directory()).absolutePath();
            dialogFilters = static_cast<QFileDialog*>(d)->nameFilters();
            static_cast<QFileDialog*>(d)->selectFile(file);
            return int(QDialog::Accepted);
        });
        // std::nullopt answers the input box with a cancel. A non-empty reply queues the message
        // expected in the box that follows.
        prompter.AnswerInput(answer);
        if (!reply.isEmpty())
            prompter.Answer(ui::Ok, reply);
        Action(item)->trigger();
        EXPECT_TRUE(runner.AllRun());
        // Keeps the last input prompt shown, so the checks read the prompt that asked for the new
        // name.
        for (const ui::Prompt& p : prompter.shown)
            if (p.kind == ui::PromptKind::Input)
                input = p;
    }

    QString dialogTitle, dialogFolder;
    QStringList dialogFilters;
    ui::Prompt input;
};

TEST_F(RenameTest, RenamesTheChosenFileToTheTrimmedUpperCasedAnswer)
{
    const QString irs = Folder("irs");
    const QString file = MakeFile(irs, "IRSTAX", "payers");
    EfileFolders::Write(EfileFolders::kIrsTax, irs);
    // The answer "  1234567.orig " is trimmed and upper-cased to 1234567.ORIG, and the file's
    // contents go with it unchanged.
    Rename("muMainModuleRenameIRSTAX", file, QStringLiteral("  1234567.orig "),
           QStringLiteral("IRSTAX renamed to 1234567.ORIG"));

    EXPECT_EQ(dialogTitle, QStringLiteral("Locate the IRSTAX, IRS8809 transmittal to be renamed..."));
    EXPECT_EQ(dialogFolder, QDir(irs).absolutePath());
    EXPECT_EQ(dialogFilters, (QStringList{"IRSTAX, IRS8809 (Pub. 1220 compliant) (IRSTAX IRS8809)", "All files (*.*)"}));
    EXPECT_EQ(input.caption, QStringLiteral("Rename IRSTAX"));
    EXPECT_EQ(input.text, QStringLiteral("Enter the IRS FILE NAME:"));
    EXPECT_EQ(input.defaultValue, QStringLiteral("IRSTAX"));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(prompter.shown.back().caption, QStringLiteral("Success"));
    EXPECT_EQ(Files(irs), QStringList{"1234567.ORIG"});
    EXPECT_EQ(testsupport::ReadFile(QDir(irs).filePath(QStringLiteral("1234567.ORIG"))), QByteArray("payers"));
}

TEST_F(RenameTest, WageFilesAskForTheWFIDInTheirOwnFolder)
{
    // W2CREPORTDIR names a folder that is gone: the program's folder is offered.
    EfileFolders::Write(EfileFolders::kW2cReport, dir.filePath(QStringLiteral("gone")));
    QDir().mkpath(Main::SsaW2cFolder);
    const QString file = MakeFile(Main::SsaW2cFolder, "W2REPORT");
    Rename("muMainModuleRenameW2CREPORT", file, QStringLiteral("wfid0001"), QStringLiteral("W2REPORT renamed to WFID0001"));
    EXPECT_EQ(dialogTitle, QStringLiteral("Locate the W2REPORT transmittal to be renamed..."));
    EXPECT_EQ(dialogFolder, QDir(Main::SsaW2cFolder).absolutePath());
    EXPECT_EQ(dialogFilters, (QStringList{"W2REPORT (EFW2C compliant) (W2REPORT)", "All files (*.*)"}));
    EXPECT_EQ(input.text, QStringLiteral("Enter the WAGE FILE IDENTIFIER (WFID):"));
    EXPECT_EQ(Files(Main::SsaW2cFolder), QStringList{"WFID0001"});
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(RenameTest, AnswersThatChangeNothing)
{
    const QString irs = Folder("irs");
    const QString file = MakeFile(irs, "IRSTAX");
    // A cancel, a blank answer and the current name in lower case leave the file as it is. Only
    // the 3 input boxes are shown, with no message after them.
    const std::optional<QString> answers[] = {std::nullopt, QStringLiteral("   "), QStringLiteral("irstax")};
    for (const auto& answer : answers) {
        Rename("muMainModuleRenameIRSTAX", file, answer);
        EXPECT_EQ(Files(irs), QStringList{"IRSTAX"});
    }
    EXPECT_EQ(prompter.shown.size(), 3u) << "only the input boxes";
}

TEST_F(RenameTest, RefusesAnExistingNameAndUnsafeAnswers)
{
    const QString irs = Folder("irs");
    const QString file = MakeFile(irs, "IRSTAX");
    MakeFile(irs, "IRS8809");
    // Each answer holds a path part, a device name (with or without an extension, in any case), a
    // wildcard, a colon, a backslash or a tab. Each is refused with the same message.
    const char* answers[] = {"../IRSTAX2", "sub/irstax", "..", "CON", "nul", "LPT1.TXT", "com9", "a*b",
                             "what?",      "a:b",        "a\\b", "x\ty"};
    for (const char* answer : answers) {
        Rename("muMainModuleRenameIRSTAX", file, QString::fromLatin1(answer),
               QStringLiteral("cannot be the name of the file"));
        EXPECT_TRUE(prompter.AllAnswered()) << answer;
    }
    // The name of an existing file, in any case, is refused with that file's full path. Both files
    // stay, and nothing named IRSTAX ends up in the parent folder.
    Rename("muMainModuleRenameIRSTAX", file, QStringLiteral("irs8809"),
           QDir(irs).filePath(QStringLiteral("IRS8809")) + QStringLiteral(" already exists."));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Files(irs), (QStringList{"IRS8809", "IRSTAX"}));
    EXPECT_EQ(Files(dir.path()).filter(QStringLiteral("IRSTAX")), QStringList());
}

TEST_F(TransmittalUtilitiesTest, ExploreUsesTheFolderSetOnceThenTheProgramFolder)
{
    const QString folder = Folder("irs");
    // The folder set here is used for one launch only; the second launch opens the program folder.
    // The busy cursor is given back afterwards.
    main->SetExploreFolder(folder);
    Action("muMainModuleLaunchExplorer")->trigger();
    Action("muMainModuleLaunchExplorer")->trigger();
    EXPECT_EQ(desktop.opened, (QStringList{folder, Main::AppFolder}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(TransmittalUtilitiesTest, Form4804OpensTheViewerWithTheCursorGivenBack)
{
    ASSERT_TRUE(Action("muMainModuleMagTransmittals")->isEnabled());
    // The viewer asks for its file at once; with none chosen it closes again.
    ui::ScriptedModalRunner runner;
    // Rejecting the viewer's open dialog closes the viewer.
    runner.Then(QStringLiteral("TTopMostOpenDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    Action("muMainModuleMagTransmittals")->trigger();
    // Runs pending deferred deletes, so the closed viewer is gone before Viewer() is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(Magview::Viewer(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(prompter.shown.empty());
}

}  // namespace transmittal_utilities_test
