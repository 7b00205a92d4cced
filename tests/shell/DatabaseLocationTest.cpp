/*
 * Tests three main-window commands against a temporary program folder: moving the current-year
 * database, locating the prior-year database, and the About-database form. Each file dialog is
 * scripted by Choose, which queues a handler on the ScriptedModalRunner. That handler records the
 * dialog's title, filters and preselected file in offered and then answers. Message boxes are
 * scripted through the fixture's prompter. Run calls a TqlMain menu handler inside ui::Guard. The
 * checks then read Main::DatabaseFile, the databases section of VUD.INI through Vud, and
 * prompter.shown. TearDown destroys the window before checking that no unscripted modal window
 * came up.
 */
#include "datamodule/DataModuleFixture.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "shell/AboutDB.h"
#include "shell/Main.h"

#include <QFileDialog>
#include <QLabel>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace {

using dm_test::Halted;

// A program folder with its databases, the main window, and the file dialog
// answered by the test.
class DatabaseLocationTest : public dm_test::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        main = std::make_unique<TqlMain>();
    }
    void TearDown() override
    {
        // The window goes first so that any dialog raised while it is destroyed is still caught by
        // the unexpected-window check below.
        main.reset();
        EXPECT_TRUE(runner.unexpected.empty());
        DataModuleTest::TearDown();
    }

    // The file dialog picks that file (nullopt: Cancel) and tells what it offered.
    struct Offered {
        QString title;
        QStringList filters;
        QString file;
    };
    void Choose(std::optional<QString> file)
    {
        // Each call queues one answer for the next dialog with this object name; file is captured
        // by value so it outlives the call.
        runner.Then(QStringLiteral("TTopMostOpenDialog"), [this, file](QDialog* d) {
            auto* dialog = qobject_cast<QFileDialog*>(d);
            // Recorded before answering, so offered holds what the dialog proposed even on Cancel;
            // value(0) yields an empty string when nothing is preselected.
            offered = {dialog->windowTitle(), dialog->nameFilters(), dialog->selectedFiles().value(0)};
            if (!file)
                return int(QDialog::Rejected);
            dialog->selectFile(*file);
            return int(QDialog::Accepted);
        });
    }

    QString Vud(const char* value) const
    {
        // Opened afresh on each call so it sees whatever the command just wrote; the tests read an
        // empty result as nothing stored for that key.
        const settings::IniFile vud(dir.path() + QStringLiteral("/VUD.INI"));
        return vud.ReadString(QStringLiteral("databases"), QString::fromLatin1(value));
    }

    // A file below the program folder: a database, or a few bytes that are none.
    QString MakeFile(const QString& relative, bool database = true) const
    {
        const QString path = dir.filePath(relative);
        // Creates intermediate folders such as server or prior so the file can be written below
        // them.
        QDir().mkpath(QFileInfo(path).path());
        if (database) {
            db::Database::CreateDatabase(path);
        } else {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // Plain text rather than a database, so a later attempt to connect to it fails.
            file.write("not a database at all, just some text that is long enough");
        }
        return path;
    }

    // Resolves links and relative parts, and gives an empty string for a file that does not exist,
    // so callers create the file first.
    static QString Canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

    bool Run(void (TqlMain::*command)())
    {
        // Calls the given member on the window inside ui::Guard; the tests expect false when the
        // command stopped at a refusal and true when it ran to its end, including on Cancel or No.
        return ui::Guard([&] { (main.get()->*command)(); });
    }

    std::unique_ptr<TqlMain> main;
    ui::ScriptedModalRunner runner;
    Offered offered;
};

using Reallocate = DatabaseLocationTest;
using PriorYear = DatabaseLocationTest;
using AboutDatabase = DatabaseLocationTest;

TEST_F(Reallocate, RefusedWhileAnEntryWindowIsOpen)
{
    // Any MDI child counts as an open form, so a bare QWidget is enough to cause the refusal.
    main->MdiArea()->addSubWindow(new QWidget)->show();
    prompter.Answer(ui::Ok, QStringLiteral("Re-allocation is not possible while there are tax forms open."));
    EXPECT_FALSE(Run(&TqlMain::muMainModuleReallocateDatabaseClick));
    EXPECT_TRUE(prompter.AllAnswered());
    // The refusal comes before the file dialog, so the runner never ran anything.
    EXPECT_TRUE(runner.ran.empty());
}

TEST_F(Reallocate, TheSameFileOrCancelDoesNothing)
{
    const QString current = Main::DatabaseFile;
    Choose(std::nullopt);
    EXPECT_TRUE(Run(&TqlMain::muMainModuleReallocateDatabaseClick));
    EXPECT_EQ(offered.title, "Where should Quillant look for database RE2014.ABS?");
    // The dialog shows its filters with single blanks.
    EXPECT_EQ(offered.filters, QStringList{"Absolute Database (RE2014.ABS)"});
    // The dialog starts on the database currently in use.
    EXPECT_EQ(offered.file, current);

    // The same name in other letters counts as the same file.
    const QString otherCase = MakeFile(QStringLiteral("2014DATA/re2014.ABS"));
    Choose(otherCase);
    EXPECT_TRUE(Run(&TqlMain::muMainModuleReallocateDatabaseClick));
    // Confirms the dialog was shown, yet no box appeared and nothing was stored.
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(Main::DatabaseFile, current);
    EXPECT_EQ(Vud("RE2014"), QString());
}

TEST_F(Reallocate, AFileOfAnotherNameIsRefused)
{
    const QString current = Main::DatabaseFile;
    const QString other = MakeFile(QStringLiteral("server/RE2013.ABS"));
    Choose(other);
    // Answer matches on a fragment of the text; the full message is checked below.
    prompter.Answer(ui::Ok, QStringLiteral(" is an invalid "));
    EXPECT_FALSE(Run(&TqlMain::muMainModuleReallocateDatabaseClick));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, other + " is an invalid 2014 database.");
    EXPECT_EQ(Main::DatabaseFile, current);
}

TEST_F(Reallocate, DecliningKeepsTheDatabase)
{
    const QString current = Main::DatabaseFile;
    Choose(MakeFile(QStringLiteral("server/RE2014.ABS")));
    // Answering No at the confirmation is a normal end, so Run still reports true.
    prompter.Answer(ui::No, QStringLiteral("Quillant will use database"));
    EXPECT_TRUE(Run(&TqlMain::muMainModuleReallocateDatabaseClick));
    EXPECT_EQ(Main::DatabaseFile, current);
    EXPECT_EQ(Vud("RE2014"), QString());
}

TEST_F(Reallocate, TheNewFileIsWrittenAndTheProgramEnds)
{
    const QString server = MakeFile(QStringLiteral("server/RE2014.ABS"));
    // A folder reached through a link is stored as the path every workstation sees.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("server")), dir.filePath(QStringLiteral("mapped"))));
    // The command stores the link-free path, not the mapped one the dialog returned.
    const QString path = Canonical(server);
    Choose(dir.filePath(QStringLiteral("mapped/RE2014.ABS")));
    prompter.Answer(ui::Yes, QStringLiteral("Quillant will use database"));
    prompter.Answer(ui::Ok, QStringLiteral("It is necessary to restart Quillant!"));
    // Ending the program surfaces as Halted, so the command is called directly and the exception
    // reaches EXPECT_THROW.
    EXPECT_THROW(main->muMainModuleReallocateDatabaseClick(), Halted);

    ASSERT_EQ(prompter.shown.size(), 2u);
    // Message lines are separated by CR LF pairs.
    EXPECT_EQ(prompter.shown[0].text, "Quillant will use database\r\n\r\n" + path + "\r\n\r\nOkay to proceed?");
    EXPECT_EQ(prompter.shown[1].text, "New Database: \r\n" + path + "\r\n\r\nIt is necessary to restart Quillant!");
    EXPECT_EQ(prompter.shown[1].caption, "Database Re-allocation");
    EXPECT_EQ(prompter.shown[1].icon, ui::Icon::Information);
    EXPECT_EQ(Main::DatabaseFile, path);
    EXPECT_EQ(Vud("RE2014"), path);
    // The window's Desktop and Windows sections are written before the program ends.
    EXPECT_TRUE(settings::UserRegistry().SectionExists(QStringLiteral("QUILLANT\\Desktop")));
    EXPECT_TRUE(settings::UserRegistry().SectionExists(QStringLiteral("QUILLANT\\Windows")));
}

TEST_F(PriorYear, DecliningTheTestKeepsTheNewPath)
{
    const QString chosen = MakeFile(QStringLiteral("prior/DA2013.ABS"));
    const QString path = Canonical(chosen);
    Choose(chosen);
    prompter.Answer(ui::Yes, QStringLiteral("Quillant will use 2013 database"));
    // Declining the connectivity check still keeps the newly chosen path.
    prompter.Answer(ui::No, QStringLiteral("Do you want to verify connectivity to "));
    EXPECT_TRUE(Run(&TqlMain::muMainHelpLocatePriorYearClick));
    // The prior-year file is named for 2013, the year before the current 2014 database.
    EXPECT_EQ(offered.title, "Locate prior year database DA2013.ABS");
    EXPECT_EQ(offered.filters, QStringList{"Prior Year Database (DA2013.ABS)"});
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, "Quillant will use 2013 database\r\n\r\n" + path + "\r\n\r\nOkay to proceed?");
    EXPECT_EQ(prompter.shown[1].text, "Do you want to verify connectivity to \r\n\r\n" + path + "?");
    EXPECT_EQ(main->PriorYearPath(), path);
    EXPECT_EQ(Vud("DA2013"), path);
}

TEST_F(PriorYear, AFileOfAnotherNameIsRefused)
{
    const QString other = MakeFile(QStringLiteral("prior/DA2014.ABS"));
    Choose(other);
    prompter.Answer(ui::Ok, QStringLiteral(" is an invalid "));
    EXPECT_FALSE(Run(&TqlMain::muMainHelpLocatePriorYearClick));
    EXPECT_EQ(prompter.shown.at(0).text, other + " is an invalid 2013 database.");
    // No prior-year path was set before, so a refused file leaves it empty.
    EXPECT_EQ(main->PriorYearPath(), QString());
}

TEST_F(PriorYear, AConnectionTestThatFailsBringsTheOldPathBack)
{
    // The connectivity check goes through this data module's ABSPYearDataBase, so one must exist.
    TQLDM dm;
    const QString old = Canonical(MakeFile(QStringLiteral("old/DA2013.ABS")));
    // A known old path is set first so the failed check has something to restore.
    main->SetPriorYearPath(old);
    Choose(MakeFile(QStringLiteral("bad/DA2013.ABS"), false));
    prompter.Answer(ui::Yes, QStringLiteral("Quillant will use 2013 database"));
    prompter.Answer(ui::Yes, QStringLiteral("Do you want to verify connectivity to "));
    EXPECT_TRUE(Run(&TqlMain::muMainHelpLocatePriorYearClick));
    EXPECT_TRUE(prompter.AllAnswered());
    // The failed connection ends with an error beep, and the path and VUD.INI both revert.
    EXPECT_EQ(prompter.beeps.back(), ui::BeepKind::Error);
    EXPECT_FALSE(dm.ABSPYearDataBase.Connected());
    EXPECT_EQ(main->PriorYearPath(), old);
    EXPECT_EQ(Vud("DA2013"), old);
}

TEST_F(PriorYear, ASuccessfulTestKeepsThePathAndDisconnects)
{
    TQLDM dm;
    const QString path = Canonical(MakeFile(QStringLiteral("prior/DA2013.ABS")));
    Choose(path);
    prompter.Answer(ui::Yes, QStringLiteral("Quillant will use 2013 database"));
    prompter.Answer(ui::Yes, QStringLiteral("Do you want to verify connectivity to "));
    EXPECT_TRUE(Run(&TqlMain::muMainHelpLocatePriorYearClick));
    for (const ui::BeepKind beep : prompter.beeps)
        EXPECT_NE(beep, ui::BeepKind::Error);
    // After a successful check the connection is closed again, but the file name stays on the new
    // path.
    EXPECT_FALSE(dm.ABSPYearDataBase.Connected());
    EXPECT_EQ(dm.ABSPYearDataBase.FileName(), path);
    EXPECT_EQ(main->PriorYearPath(), path);
    EXPECT_EQ(Vud("DA2013"), path);
}

TEST_F(AboutDatabase, AConnectedFile)
{
    db::Database database(Main::DatabaseFile);
    database.Open();
    // Two tables, so the table count label reads 2.
    database.ExecSQL(QStringLiteral("CREATE TABLE One (A INTEGER)"));
    database.ExecSQL(QStringLiteral("CREATE TABLE Two (A INTEGER)"));
    const QString folder = QFileInfo(Main::DatabaseFile).absolutePath();
    {
        // Scoped so that the form's destructor runs before the check that the global
        // AboutQuillantDB pointer is cleared.
        TAboutQuillantDB form(database, QStringLiteral("secret"));
        EXPECT_EQ(AboutQuillantDB, &form);
        EXPECT_EQ(form.windowTitle(), "About Quillant's 2014 Database");
        EXPECT_EQ(form.Label2->text(), QString::fromLatin1(sqlite3_libversion()) + " (Network Ready)");
        EXPECT_EQ(form.Label1->text(), QString());
        EXPECT_EQ(form.Label3->text(), "RE2014");
        EXPECT_EQ(form.Label9->text(), folder);
        EXPECT_EQ(form.Label9->toolTip(), folder + "|");
        // A connected file shows its name with a lower-case extension, while a missing file below
        // keeps the path's own case.
        EXPECT_EQ(form.Label11->text(), "RE2014.abs [ No Transactions Pending ]");
        EXPECT_EQ(form.Label6->text(), "2");
        EXPECT_EQ(form.Label7->text(), TAboutQuillantDB::SizeText(Main::DatabaseFile));
        EXPECT_FALSE(form.Label7->text().isEmpty());
        EXPECT_EQ(form.IconId(), 37);
        EXPECT_EQ(form.Image1->toolTip(), "You are connected|");
        // The blink timer runs only when there is no connection.
        EXPECT_FALSE(form.Timer1->isActive());
    }
    EXPECT_EQ(AboutQuillantDB, nullptr);

    database.StartTransaction();
    TAboutQuillantDB during(database, QStringLiteral("secret"));
    // Inside a transaction the text has two blanks before the bracket instead of one.
    EXPECT_EQ(during.Label11->text(), "RE2014.abs  [ In Transaction ]");
    database.Rollback();

    db::Database readOnly(Main::DatabaseFile);
    readOnly.SetReadOnly(true);
    readOnly.Open();
    TAboutQuillantDB restricted(readOnly, QStringLiteral("secret"));
    EXPECT_EQ(restricted.Label1->text(), "(READ ONLY)");
    // A read-only connection gets a different icon than the read-write one above.
    EXPECT_EQ(restricted.IconId(), 36);
}

TEST_F(AboutDatabase, TheFileSizeInBytesAndKilobytes)
{
    struct Case {
        qint64 bytes;
        const char* text;
    };
    // KB is the byte count over 1024 with one decimal: 1536 gives 1.5, and 1000 gives 0.977, shown
    // as 1.0.
    for (const Case c : {Case{40960, "(40960 Bytes, 40.0 KB)"}, Case{1536, "(1536 Bytes, 1.5 KB)"},
                         Case{0, "(0 Bytes, 0.0 KB)"}, Case{1000, "(1000 Bytes, 1.0 KB)"}}) {
        QFile file(dir.filePath(QStringLiteral("sized.bin")));
        // The same file is reused each round, so Truncate drops the previous round's bytes.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(c.bytes, 'x'));
        file.close();
        EXPECT_EQ(TAboutQuillantDB::SizeText(file.fileName()), c.text);
    }
    // A file that does not exist yields an empty string, not a zero size.
    EXPECT_EQ(TAboutQuillantDB::SizeText(dir.filePath(QStringLiteral("missing.abs"))), QString());
}

TEST_F(AboutDatabase, AMissingFileBlinksNotConnected)
{
    db::Database missing(dir.filePath(QStringLiteral("gone/RE2014.ABS")));
    TAboutQuillantDB form(missing, QString());
    // Without a password the form shows this label; the same missing file with a password leaves
    // it empty.
    EXPECT_EQ(form.Label1->text(), "(NOT AUTHORIZED)");
    EXPECT_EQ(form.Label7->text(), QString());
    EXPECT_EQ(form.Label6->text(), QString());
    EXPECT_EQ(form.Label11->text(), "RE2014.ABS [ No Transactions Pending ]");
    EXPECT_EQ(form.Image1->toolTip(), "You are not connected|");
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.Timer1->interval(), 1000);
    EXPECT_EQ(form.IconId(), 35);
    // Called directly instead of waiting for the one-second interval; each tick swaps between the
    // two icons.
    form.Timer1Timer();
    EXPECT_EQ(form.IconId(), 34);
    form.Timer1Timer();
    EXPECT_EQ(form.IconId(), 35);

    TAboutQuillantDB withPassword(missing, QStringLiteral("secret"));
    EXPECT_EQ(withPassword.Label1->text(), QString());
}

TEST_F(AboutDatabase, TheHelpMenuShowsTheCurrentYearDatabase)
{
    TQLDM dm;
    QString alias;
    int icon = 0;
    runner.Then(QStringLiteral("AboutQuillantDB"), [&](QDialog* d) {
        auto* form = qobject_cast<TAboutQuillantDB*>(d);
        alias = form->Label3->text();
        icon = form->IconId();
        // Clicking OK closes the form, so the handler returns the result the button set.
        form->btnOK->click();
        return d->result();
    });
    EXPECT_TRUE(Run(&TqlMain::muMainHelpAboutDBClick));
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(alias, "RE2014");
    EXPECT_EQ(icon, 37);
    // Runs the pending deleteLater deletions, since the form is only destroyed once these are
    // processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(AboutQuillantDB, nullptr);
}

}  // namespace
