// The program's start in a fresh program folder: the order in which the
// long-lived windows are made, the notices of a first start, the end in the
// reverse order, and a start that cannot make its database.
#include "shell/Startup.h"

#include "efile/SelDriveW2.h"
#include "efile/SelDriveW2c.h"
#include "efile/fmIDW2.h"
#include "efile/fmMW508.h"
#include "foundation/QLDMod.h"
#include "foundation/uGetPasswordDlg.h"
#include "foundation/uStateError.h"
#include "foundation/umsgwindow.h"
#include "framework/dialogs/StateInf.h"
#include "framework/dialogs/uCountryCodes.h"
#include "framework/dialogs/DialogRegistry.h"
#include "framework/reports/uCtrlRpt.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Registry.h"
#include "platform/sys/Services.h"
#include "platform/ui/Prompter.h"
#include "shell/About.h"
#include "shell/Main.h"
#include "foundation/MainSettings.h"
#include "controls/StatusPane.h"
#include "shell/uOkayToExit.h"
#include "shell/FreshStartFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStyle>
#include "framework/entry/uBNotices.h"

#include <QtTest/QTest>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The long-lived dialogs of the program in their order of creation.
const QStringList kDialogOrder = {
    "TfmGetPasswordDlg",   "TqlLocateClient",      "TqlStateInformation", "TfmSelectDrive",
    "TfmSelectDriveW2",    "TRollForwardAvi",      "TfmControlReportDlg", "TfmPasswordDlg",
    "TfmCustomizeTabStops", "TfmIRSTAX",           "TfmW2REPORT",         "TfmTwoPass",
    "TfmParse",            "TfmStateError",        "TfmASCImportDialog",  "TfmStateLocalDialog",
    "TfmFilterDialog",     "TfmSelectDriveW2c",    "TfmUserInfo",         "Tmw508",
    "TqlCountryCodes",     "TfmSelectRangeDlg",    "TIDW2",               "TfmPDFOptions",
    "TfmLTCOption",        "TfmLocateFilers",      "TfmRecipientMasterOptions", "TfmOkayToExit",
    "TfmMsgWindow",        "TfmBNotice",
};

// Leading text of the first-start welcome box, which shows more text after it, so each start of a
// fresh folder scripts an Ok keyed by this part.
const QString kWelcome = QStringLiteral("Welcome to \r\n\r\nQUILLANT - Zuz Uzad Uvirodiduzi for 2014");

// Notes which windows showed, and whether the main window existed then.
class ShowRecorder : public QObject {
public:
    // Installed on the application object, the filter sees the events of every object; the
    // destructor removes it so no later event reaches a destroyed recorder.
    ShowRecorder() { qApp->installEventFilter(this); }
    ~ShowRecorder() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only top-level windows count, so child widgets shown with their window add nothing; the
        // suffix records whether the main window's global pointer was already set, e.g. "TqlAbout
        // alone" for a splash shown before the main window.
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            shown << QString::fromLatin1(watched->metaObject()->className()) +
                         (qlMain ? QStringLiteral(" with main") : QStringLiteral(" alone"));
        // Returning false lets every event go on to its target unchanged.
        return false;
    }
};

// Notes for each box whether the splash was showing then: it stays on top,
// so a box under it could be neither seen nor answered.
class SplashWatchingPrompter : public ui::ScriptedPrompter {
public:
    int Show(const ui::Prompt& prompt) override
    {
        // qlAbout is checked before isVisible because it is null once the splash is gone; one
        // entry is pushed per box, in the order the boxes came.
        splashShowing.push_back(qlAbout && qlAbout->isVisible());
        return ui::ScriptedPrompter::Show(prompt);
    }
    std::vector<bool> splashShowing;
};

// A fresh start with scripted boxes.
class StartupTest : public FreshStartTest {
protected:
    // Counts, over a second connection to the same database file, the ActiveUsers rows carrying
    // this session's id: a start is expected to leave one and the end none.
    qint64 SessionRows()
    {
        db::Database other(home + QStringLiteral("/2014DATA/RE2014.abs"));
        other.Open();
        db::Statement st = other.Prepare(QStringLiteral("SELECT COUNT(*) FROM ActiveUsers WHERE MyGuid = ?"));
        st.BindAll({Main::SessionGuid});
        st.Step();
        return db::ReadVariant(st.get(), 0).toLongLong();
    }

    ui::ScriptedPrompter prompter;
};

}  // namespace

TEST_F(StartupTest, WindowsAreMadeInOrderAndGoInTheReverseOne)
{
    prompter.Answer(ui::Ok, kWelcome);
    ShowRecorder recorder;
    TStartup startup;
    // Run makes the whole start; the test then checks the long-lived windows and ends it with
    // TearDown.
    ASSERT_TRUE(startup.Run());

    // The splash showed before anything else and is gone again.
    ASSERT_FALSE(recorder.shown.isEmpty());
    // The first window shown is the splash, and it was shown while qlMain was still null.
    EXPECT_EQ(recorder.shown.first(), QStringLiteral("TqlAbout alone"));
    EXPECT_EQ(qlAbout, nullptr);
    TqlMain* main = startup.MainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(qlMain, main);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->Created());
    ASSERT_NE(QLDM, nullptr);
    // A working start leaves the data module connected, the timer running, one session row in the
    // database and the tray hint equal to the window title.
    EXPECT_FALSE(QLDM->ConnectionFailed);
    EXPECT_TRUE(main->Timer1()->isActive());
    EXPECT_EQ(SessionRows(), 1);
    EXPECT_EQ(main->TrayIcon()->toolTip(), main->windowTitle());

    // Every dialog of the table exists, hidden, in the program's order.
    QStringList made;
    // DialogWindows gives the dialogs in creation order; each must be hidden and parented to the
    // main window.
    for (QWidget* dialog : startup.DialogWindows()) {
        made << QString::fromLatin1(dialog->metaObject()->className());
        EXPECT_FALSE(dialog->isVisible()) << made.last().toStdString();
        EXPECT_EQ(dialog->parentWidget(), main);
    }
    // The program's own table must match this one, all 30 names in the same order.
    EXPECT_EQ(Startup::DialogOrder(), kDialogOrder);
    // indexOf yields -1 for a name outside the table, which fails the first greater-than check,
    // and a repeated or out-of-order name fails because the indexes must rise strictly.
    int last = -1;
    for (const QString& name : made) {
        const int at = int(kDialogOrder.indexOf(name));
        EXPECT_GT(at, last) << name.toStdString();
        last = at;
    }
    // 27 of the 30 places are filled: TfmW2REPORT, TfmParse and TfmStateLocalDialog have no
    // registered maker here, and a place nobody registered makes nothing.
    EXPECT_EQ(made, (QStringList{"TfmGetPasswordDlg", "TqlLocateClient", "TqlStateInformation", "TfmSelectDrive",
                                 "TfmSelectDriveW2", "TRollForwardAvi", "TfmControlReportDlg",
                                 "TfmPasswordDlg", "TfmCustomizeTabStops", "TfmIRSTAX", "TfmTwoPass",
                                 "TfmStateError", "TfmASCImportDialog", "TfmFilterDialog",
                                 "TfmSelectDriveW2c", "TfmUserInfo", "Tmw508", "TqlCountryCodes",
                                 "TfmSelectRangeDlg", "TIDW2", "TfmPDFOptions",
                                 "TfmLTCOption", "TfmLocateFilers",
                                 "TfmRecipientMasterOptions", "TfmOkayToExit", "TfmMsgWindow", "TfmBNotice"}));
    // The global form variables point at the dialogs made, the first and last of the list among
    // them.
    EXPECT_EQ(fmGetPasswordDlg, startup.DialogWindows().front());
    EXPECT_EQ(fmBNotice, startup.DialogWindows().back());
    EXPECT_NE(qlStateInformation, nullptr);
    EXPECT_NE(qlCountryCodes, nullptr);
    EXPECT_NE(fmControlReportDlg, nullptr);
    EXPECT_NE(fmStateError, nullptr);
    EXPECT_NE(fmOkayToExit, nullptr);
    EXPECT_NE(fmSelectDriveW2, nullptr);
    EXPECT_NE(fmSelectDriveW2c, nullptr);
    EXPECT_NE(mw508, nullptr);
    EXPECT_NE(IDW2, nullptr);

    // The end: an open entry window first, the dialogs from the last, the
    // data module before the main window.
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("EntryWindow"));
    main->MdiArea()->addSubWindow(form)->show();
    QStringList gone;
    // Each watched object records, when destroyed, its name and whether the data module QLDM still
    // existed, as "+dm" or "-dm"; the list lives to the end of the test, past TearDown.
    const auto note = [&gone](QObject* o, const QString& name) {
        QObject::connect(o, &QObject::destroyed, [&gone, name] {
            gone << name + (QLDM ? QStringLiteral(" +dm") : QStringLiteral(" -dm"));
        });
    };
    note(form, QStringLiteral("EntryWindow"));
    for (QWidget* dialog : startup.DialogWindows())
        note(dialog, QString::fromLatin1(dialog->metaObject()->className()));
    note(main, QStringLiteral("TqlMain"));

    startup.TearDown();
    // Expected order: the entry window, then the 27 dialogs from the last made to the first, all
    // while the data module lives, and the main window last, once QLDM is already null.
    QStringList expected{QStringLiteral("EntryWindow +dm")};
    for (auto it = made.crbegin(); it != made.crend(); ++it)
        expected << *it + QStringLiteral(" +dm");
    expected << QStringLiteral("TqlMain -dm");
    EXPECT_EQ(gone, expected);
    // The end deletes this session's row from the database.
    EXPECT_EQ(SessionRows(), 0);
    // Every global window pointer is emptied, so none outlives its window.
    EXPECT_EQ(qlMain, nullptr);
    EXPECT_EQ(QLDM, nullptr);
    EXPECT_EQ(fmGetPasswordDlg, nullptr);
    EXPECT_EQ(fmOkayToExit, nullptr);
    EXPECT_EQ(fmMsgWindow, nullptr);
    EXPECT_TRUE(prompter.unexpected.empty()) << prompter.unexpected.front().toStdString();
}

// A family's dialog registered by its class name is made in that name's
// place of the order; a name outside the order, or a place nobody
// registered, changes nothing.
TEST_F(StartupTest, RegisteredDialogIsMadeByNameInItsPlace)
{
    // Static so the capture-free maker below can reach it; KeepDialog stores the new dialog there,
    // and the end sets it back to null.
    static QDialog* parse = nullptr;
    int outsideMade = 0;
    DialogRegistry& registry = DialogRegistry::Instance();
    ASSERT_TRUE(registry.Register(QStringLiteral("TfmParse"),
                                  [](QWidget* o) { return KeepDialog(parse, new QDialog(o)); }));
    // This maker counts its calls: a name outside the program's order must never be made, so the
    // count stays 0.
    ASSERT_TRUE(registry.Register(QStringLiteral("TNotInTheOrder"), [&outsideMade](QWidget* o) {
        ++outsideMade;
        return new QDialog(o);
    }));
    // TfmW2REPORT's place stays unregistered, so it stays empty.
    ASSERT_FALSE(registry.IsRegistered(QStringLiteral("TfmW2REPORT")));

    prompter.Answer(ui::Ok, kWelcome);
    {
        TStartup startup;
        ASSERT_TRUE(startup.Run());
        const std::vector<QWidget*> dialogs = startup.DialogWindows();
        // The 27 dialogs of a plain start plus the registered TfmParse.
        ASSERT_EQ(dialogs.size(), 28u);
        ASSERT_NE(parse, nullptr);
        const auto at = std::find(dialogs.begin(), dialogs.end(), parse);
        ASSERT_NE(at, dialogs.end());
        // Guards the two neighbour reads below against running off either end of the list.
        ASSERT_TRUE(at != dialogs.begin() && at + 1 != dialogs.end());
        // In the table TfmParse stands between TfmTwoPass and TfmStateError, so those must be its
        // neighbours in the made list.
        EXPECT_STREQ((*(at - 1))->metaObject()->className(), "TfmTwoPass");
        EXPECT_STREQ((*(at + 1))->metaObject()->className(), "TfmStateError");
        EXPECT_FALSE(parse->isVisible());
        EXPECT_EQ(parse->parentWidget(), startup.MainWindow());
        EXPECT_EQ(outsideMade, 0);
        // The settings writer of the main window serves the layers below while it lives.
        EXPECT_TRUE(Main::MainWindowWriteSettings);
    }
    // Cleared once the start object goes at the close of the block.
    EXPECT_FALSE(Main::MainWindowWriteSettings);
    // The end takes it with the others and empties its form variable.
    EXPECT_EQ(parse, nullptr);
    // The registry is one instance for the whole process, so both makers are dropped again;
    // otherwise later tests would make a 28th dialog.
    registry.Replace(QStringLiteral("TfmParse"), nullptr);
    registry.Replace(QStringLiteral("TNotInTheOrder"), nullptr);
    EXPECT_FALSE(registry.IsRegistered(QStringLiteral("TfmParse")));
    EXPECT_TRUE(prompter.unexpected.empty()) << prompter.unexpected.front().toStdString();
}

TEST_F(StartupTest, FirstStartWelcomesOnce)
{
    // The offscreen screen (800 x 800) is not a small one: no resolution notice.
    SplashWatchingPrompter watcher;
    watcher.Answer(ui::Ok, kWelcome);
    {
        TStartup first;
        ASSERT_TRUE(first.Run());
        EXPECT_TRUE(watcher.AllAnswered());
        // A first start shows exactly one box, the welcome with the note on the manuals.
        ASSERT_EQ(watcher.shown.size(), 1u);
        EXPECT_EQ(watcher.shown[0].text,
                  kWelcome + QStringLiteral("\r\n\r\nUser manuals are available in PDF format on the \"Help\" menu."));
        // The box came with the splash already hidden.
        EXPECT_EQ(watcher.splashShowing, std::vector<bool>{false});
        EXPECT_TRUE(first.MainWindow()->isMaximized());
    }
    // The default database exists and VUD.INI names it; the notice is noted.
    const QString database = home + QStringLiteral("/2014DATA/RE2014.abs");
    // The first start made the default database under the program folder and wrote its path into
    // VUD.INI under databases/RE2014.
    EXPECT_TRUE(QFile::exists(database));
    settings::IniFile vud(home + QStringLiteral("/VUD.INI"));
    EXPECT_EQ(vud.ReadString(QStringLiteral("databases"), QStringLiteral("RE2014")), database);
    EXPECT_FALSE(settings::AppKey().ReadBool(QStringLiteral("Desktop"), QStringLiteral("TaskBarMessage8X6"), false));
    // The first start also made each of these twelve folders under the program folder.
    for (const char* folder : {"2014DATA", "BACKUP", "PDF", "EXPORT", "PMAIL", "TEMP", "USERGUIDE", "RESOURCES", "IRS",
                               "SSA_W2", "SSA_W2C", "BULK_TIN"})
        EXPECT_TRUE(QDir(home + QLatin1Char('/') + QLatin1String(folder)).exists()) << folder;

    // The second start shows nothing.
    const std::size_t before = watcher.shown.size();
    {
        TStartup second;
        ASSERT_TRUE(second.Run());
    }
    // The welcome is not repeated: the second start in the same folder adds no box.
    EXPECT_EQ(watcher.shown.size(), before);
    EXPECT_TRUE(watcher.unexpected.empty()) << watcher.unexpected.front().toStdString();
}

TEST_F(StartupTest, BoxesOfTheStartComeUpWithTheSplashOutOfTheWay)
{
    // The program folder must exist before the INI file can be written into it.
    QDir().mkpath(home);
    settings::IniFile vud(home + QStringLiteral("/VUD.INI"));
    // Points the database entry at a file that does not exist, so the start shows two boxes about
    // it before the welcome.
    vud.WriteString(QStringLiteral("databases"), QStringLiteral("RE2014"), dir.filePath(QStringLiteral("gone.abs")));
    // Flush puts the file on disk before the start reads it.
    ASSERT_TRUE(vud.Flush());
    SplashWatchingPrompter watcher;
    watcher.Answer(ui::Ok, QStringLiteral("RE2014: "));
    watcher.Answer(ui::Ok, QStringLiteral("(see the \"Re-allocate\" selection on the \"Module\" menu)"));
    watcher.Answer(ui::Ok, kWelcome);
    TStartup startup;
    ASSERT_TRUE(startup.Run());
    EXPECT_TRUE(watcher.AllAnswered());
    // All three boxes came with the splash hidden.
    EXPECT_EQ(watcher.splashShowing, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(qlAbout, nullptr);
    EXPECT_TRUE(startup.MainWindow()->isVisible());
}

// Without QUILLANT_HOME the data live in the user's data folder, not beside
// the program, whose build folder may be deleted at any time.
TEST_F(StartupTest, WithoutAHomeTheDataLiveInTheUsersDataFolder)
{
    // Without the variable the program picks its data folder itself; XDG_DATA_HOME is pointed into
    // the temporary folder so that choice lands there, and its old value is kept for restoring.
    qunsetenv("QUILLANT_HOME");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("share"))));
    prompter.Answer(ui::Ok, kWelcome);
    {
        TStartup startup;
        ASSERT_TRUE(startup.Run());
    }
    // Restored, or removed if it was empty, once the start is over so later tests see the
    // environment as before.
    savedData.isEmpty() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", savedData);
    // The program folder is made under the data directory and holds the database, VUD.INI and
    // BACKUP, as the checks below show.
    const QString data = dir.filePath(QStringLiteral("share/QUILLANT"));
    EXPECT_EQ(Main::AppFolder, data);
    EXPECT_EQ(Main::DatabaseFile, data + QStringLiteral("/2014DATA/RE2014.abs"));
    EXPECT_TRUE(QFile::exists(Main::DatabaseFile));
    EXPECT_EQ(settings::IniFile(data + QStringLiteral("/VUD.INI"))
                  .ReadString(QStringLiteral("databases"), QStringLiteral("RE2014")),
              Main::DatabaseFile);
    EXPECT_EQ(Main::BackupFolder, data + QStringLiteral("/BACKUP"));
    EXPECT_FALSE(Main::DatabaseFile.startsWith(QCoreApplication::applicationDirPath()));
}

TEST_F(StartupTest, CreationHandlerSetsTheSessionAndThePanes)
{
    prompter.Answer(ui::Ok, kWelcome);
    // A fixed user name for the pane and hint checks.
    services.userName = QStringLiteral("ALICE");
    TStartup startup;
    ASSERT_TRUE(startup.Run());
    TqlMain* main = startup.MainWindow();
    // The session id must be a braced version-4 GUID: the third group starts with 4 and the fourth
    // with 8, 9, A or B, in either letter case.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-"
                                                  "[0-9A-F]{12}\\}$"),
                                   QRegularExpression::CaseInsensitiveOption)
                    .match(Main::SessionGuid)
                    .hasMatch())
        << Main::SessionGuid.toStdString();
    EXPECT_EQ(main->pnCurrentUser->Caption(), QStringLiteral("ALICE"));
    // The hint holds a short and a long part split at the bar: the session id, then the logged
    // user.
    EXPECT_EQ(main->pnCurrentUser->Hint(),
              QStringLiteral("Session ID = ") + Main::SessionGuid + QStringLiteral("|Logged User: ALICE"));
    // The panes are sized to sample text: six W for the user and a date pattern for the clock.
    EXPECT_EQ(main->pnCurrentUser->width(), main->pnCurrentUser->TextWidth(QStringLiteral("WWWWWW")));
    EXPECT_EQ(main->pnDateTime->width(), main->pnDateTime->TextWidth(QStringLiteral("99/99/9999XX")));
    EXPECT_TRUE(main->pnMessages->Caption().isEmpty());
    EXPECT_TRUE(main->pnClientOnLine->Caption().isEmpty());
    // The start fixes the number format to a point for decimals and a comma for thousands.
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
    EXPECT_EQ(QLocale().groupSeparator(), QStringLiteral(","));
    EXPECT_TRUE(Main::DownloadFonts);
    EXPECT_EQ(Main::DpiScaleX, 1.0);

    // The hint pauses follow the settings; the long hint goes to the message pane.
    Main::HintShowDelay = 2;
    // The delay is kept in seconds and read when the style is asked, so 2 gives 2000 ms.
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 2000);
    // A 1-second delay keeps the waits below short; QTRY_COMPARE polls up to its default 5
    // seconds.
    Main::HintShowDelay = 1;
    QWidget control(main);
    // The text after the bar is the long hint, which the message pane shows once the hint wakes.
    control.setToolTip(QStringLiteral("Short|The long part"));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&control, &enter);
    QTRY_COMPARE(main->pnMessages->Caption(), QStringLiteral("The long part"));
    // A hint that ends with the bar has no long part: the pane stays empty.
    QWidget barred(main);
    barred.setToolTip(QStringLiteral("Print this list|"));
    QCoreApplication::sendEvent(&barred, &enter);
    QTRY_COMPARE(main->pnMessages->Caption(), QString());
    // Entering the first control again brings its long part back, so the pane follows the last
    // control entered.
    QCoreApplication::sendEvent(&control, &enter);
    QTRY_COMPARE(main->pnMessages->Caption(), QStringLiteral("The long part"));
    // With hints off, a fresh Leave and Enter clears the pane instead of showing the long part.
    Main::HintsEnabled = false;
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&control, &leave);
    QCoreApplication::sendEvent(&control, &enter);
    QTRY_COMPARE(main->pnMessages->Caption(), QString());
    // Main's globals outlive the test, so the setting is put back.
    Main::HintsEnabled = true;
}

TEST_F(StartupTest, DatabaseThatCannotBeMadeEndsTheStart)
{
    // The program folder lies below a plain file: nothing can be made there.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    home = blocker.fileName() + QStringLiteral("/quillant");
    // The start takes the program folder from this variable.
    qputenv("QUILLANT_HOME", home.toLocal8Bit());
    // One Ok for the error box, the only box the failed start shows.
    prompter.Answer(ui::Ok);

    TStartup startup;
    // Run reports the failure and leaves no main window, data module, splash or dialog behind.
    EXPECT_FALSE(startup.Run());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, ui::PromptKind::Error);
    EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("Cannot create database")))
        << prompter.shown[0].text.toStdString();
    EXPECT_EQ(startup.MainWindow(), nullptr);
    EXPECT_EQ(qlMain, nullptr);
    EXPECT_EQ(QLDM, nullptr);
    EXPECT_EQ(qlAbout, nullptr);
    EXPECT_TRUE(startup.DialogWindows().empty());
}
