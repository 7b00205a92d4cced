/*
 * Drives the update check and the service-pack download end to end against an HTTPS server on the
 * loopback address. The fixture points the program's update host at that server, reports the
 * program's own version as 23.00.2, moves the desktop into a temporary folder and records every
 * program start instead of running it. The tests first pin down how `FetchNewestVersion` and
 * `IsNewer` treat the server's answer. They then click through the about box and the download
 * window: `ScriptedPrompter` answers the message boxes in the order they appear, and
 * `ScriptedModalRunner` stands in for each modal window with a script. `TearDown` fails the test
 * if anything was started or if a scripted answer went unused.
 */
#include "common/LoopbackServer.h"
#include "common/RecordingDesktop.h"
#include "common/TestSupport.h"
#include "foundation/QLDMod.h"
#include "common/OpenedFiles.h"
#include "platform/settings/Registry.h"
#include "platform/ui/AppTitle.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "shell/About.h"
#include "foundation/Launcher.h"
#include "controls/LinkLabel.h"
#include "shell/Main.h"
#include "foundation/MainServices.h"
#include "foundation/MainSettings.h"
#include "shell/UpdateCheck.h"
#include "shell/uDownloadServicePack.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The one path the download window fetches. Tests serve the installer here, and the failure test
// checks that every request went to it and nowhere else.
const QString kServicePackPath = QStringLiteral("/download/MORV/2014/QL/SP/setup.exe");
// The message shown after a cancel is answered Yes; the Escape and Cancel tests script their
// answer to it.
const QString kAborted = QStringLiteral("Download has been aborted.");

// The program at version 23.00.2 with its update server on the loopback
// address, a main window for the balloons and the explore command, and
// every program start recorded: nothing downloaded may ever be started.
class UpdateOnlineTest : public ::testing::Test {
protected:
    // Every hook the code under test reads (the trusted certificate, the registry file, the
    // version reader, the starter and the desktop) is installed before `TqlMain` is constructed on
    // the last line.
    void SetUp() override
    {
        testsupport::TrustLoopbackCertificate();
        ASSERT_TRUE(server.IsListening());
        // The desktop of the update shortcut is a folder of the test's own.
        savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        // The old value is saved first so `TearDown` can restore it, or unset it when it was
        // absent. The `user-dirs.dirs` written below names `DesktopFolder()` as the desktop, so
        // the shortcut test looks under `dir` rather than at the real desktop.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        QDir().mkpath(dir.filePath(QStringLiteral("config")));
        QDir().mkpath(DesktopFolder());
        QFile dirs(dir.filePath(QStringLiteral("config/user-dirs.dirs")));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DESKTOP_DIR=\"" + QFile::encodeName(DesktopFolder()) + "\"\n");
        dirs.close();
        settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
        settings::AppKey().WriteString(QStringLiteral("WebHosts"), QStringLiteral("Updates"), server.HostAndPort());
        Main::SetFolders(dir.path());
        QDir().mkpath(Main::TempFolder);
        // A halt throws here, so it reaches gtest as an exception and fails the running test.
        QLDMod::SetHaltHandler([] { throw std::runtime_error("halted"); });
        // Reports ProductVersion "23.00" and ServicePack ".2" under the block's translation.
        // Together they give 23.00.2, the version that `OwnVersion()` compares against and that
        // the about box shows.
        UpdateCheck::SetVersionInfoReader([] {
            VersionBlock block;
            block.translation = VersionBlock::Translation{0x0409, 0x04E4};
            block.strings.insert(QStringLiteral("\\StringFileInfo\\040904E4\\ProductVersion"), QStringLiteral("23.00"));
            block.strings.insert(QStringLiteral("\\StringFileInfo\\040904E4\\ServicePack"), QStringLiteral(".2"));
            return TVerInfoRes(QStringLiteral("quillant"), block);
        });
        // Records the launch and reports success. `TearDown` expects `started` to be empty, so any
        // attempt to run the downloaded setup.exe fails the test.
        Launcher::SetStarter([this](const QString& program, const QStringList& arguments) {
            started.append(QStringList{program} + arguments);
            return true;
        });
        MainServices::InstallDesktop(&desktop);
        main = std::make_unique<TqlMain>();
    }

    // The about box and the main window are destroyed before the desktop, starter, reader and halt
    // hooks are removed, so nothing torn down can reach an uninstalled hook.
    void TearDown() override
    {
        // `qlAbout` is the box left by `ShowAboutBox`. It stays null in tests that never open one,
        // and deleting null does nothing.
        delete qlAbout;
        main.reset();
        MainServices::InstallDesktop(nullptr);
        Launcher::SetStarter({});
        UpdateCheck::SetVersionInfoReader(nullptr);
        QLDMod::SetHaltHandler(nullptr);
        settings::UseUserRegistryFile({});
        Main::InstalledHere = false;
        if (savedConfigHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfigHome);
        // Checked last, after all state is restored, so a failure here still leaves the
        // environment clean for the next test.
        EXPECT_TRUE(started.isEmpty()) << started.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(prompter.AllAnswered());
    }

    QString DesktopFolder() const { return dir.filePath(QStringLiteral("Desktop")); }
    // The shortcut file that `InstalledHereTheDownloadGetsItsDesktopShortcut` expects to appear
    // after success and to vanish after a failed retry.
    QString UpdateShortcut() const { return DesktopFolder() + QStringLiteral("/Update Quillant 2014.desktop"); }

    // The download window as the about box makes it.
    std::unique_ptr<TfmDownloadServicePack> DownloadWindow()
    {
        // Version 23.00.3 is why the captions, the balloon and the instructions in these tests all
        // name 23.00.3.
        auto window = std::make_unique<TfmDownloadServicePack>();
        window->SetVersion(QStringLiteral("23.00.3"));
        window->SetProductYear(QStringLiteral("RE2014"));
        window->SetDestinationFolder(Main::TempFolder);
        return window;
    }

    // Clicks Download in the shown window: the click returns when the
    // transfer has ended. While it runs, `during` is called once as soon as
    // the progress bar has moved.
    int RunDownload(TfmDownloadServicePack* window, std::function<void()> during = {})
    {
        // The script is keyed by the window's object name. The click is synchronous, so `result()`
        // read right after it is the outcome of the whole transfer, and `openAfterClick` records
        // whether the window stayed open for another try.
        runner.Then(QStringLiteral("fmDownloadServicePack"), [&](QDialog*) {
            if (during) {
                // Polls every 5 ms, parented to the window so it dies with it. It is stopped
                // before `during` runs, so `during` runs once even if it opens a message box that
                // spins the event loop. `during` is captured by reference; that is valid because
                // the click does not return until the transfer ends.
                auto* poll = new QTimer(window);
                QObject::connect(poll, &QTimer::timeout, window, [poll, window, &during] {
                    if (window->ProgressBar->value() > 0) {
                        poll->stop();
                        during();
                    }
                });
                poll->start(5);
            }
            QTest::mouseClick(window->bBegin, Qt::LeftButton);
            openAfterClick = window->isVisible();
            return window->result();
        });
        return ui::RunModal(window);
    }

    // The files of the download folder, hidden ones included.
    QStringList TempFiles() const
    {
        // Hidden and system files are listed too, so a partial or temporary file left by a failed
        // download would show up in the checks that the folder is empty.
        return QDir(Main::TempFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // The idle state every ended transfer must return to: Begin enabled, the button reading Close,
    // no progress bar, the folder pane clickable again, and no override cursor left behind.
    static void ExpectIdle(TfmDownloadServicePack* window)
    {
        EXPECT_FALSE(window->Downloading());
        EXPECT_TRUE(window->bBegin->isEnabled());
        EXPECT_EQ(window->bCancel->text(), "Close");
        EXPECT_TRUE(window->ProgressBar->isHidden());
        EXPECT_TRUE(window->pnDestinationPath->isEnabled());
        EXPECT_EQ(window->pnDestinationPath->toolTip(), "Click to 'Explore' this folder");
        EXPECT_EQ(window->pnDestinationPath->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }

    // CR LF text with the download folder in native separators; the version is appended last. The
    // happy-path test compares the whole text against it.
    QString Instructions(const QString& version) const
    {
        return QStringLiteral("(IMPORTANT) Administer these instructions on the same computer\r\n(or server) from "
                              "which Quillant was originally installed.\r\n\r\n1) Have all users exit Quillant.\r\n"
                              "2) Double-click 'setup.exe', which is located in folder\r\n\r\n") +
               QDir::toNativeSeparators(Main::TempFolder) +
               QStringLiteral("\r\n\r\n3) When done, start Quillant.\r\n4) From the 'Help' menu, select \"About "
                              "Quillant\"\r\n5) The version should now read ") +
               version;
    }

    // A fixed seed gives the same bytes for a given size on each call, so the saved file can be
    // compared byte for byte with what was served.
    static QByteArray Installer(int size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator random(2014);
        for (char& byte : bytes)
            byte = char(random.bounded(256));
        // The start of a program file, so nothing treats it as text.
        bytes[0] = 'M';
        bytes[1] = 'Z';
        return bytes;
    }

    // Members are built in declaration order, so the server already exists when `SetUp` asserts it
    // is listening. `main` is still reset explicitly in `TearDown`, before the desktop hook goes.
    testsupport::LoopbackServer server;
    QTemporaryDir dir;
    ui::ScriptedPrompter prompter;
    ui::ScriptedModalRunner runner;
    testsupport::RecordingDesktop desktop;
    QStringList started;
    // Set by `RunDownload`'s script after the click. The failure tests expect true: the window is
    // still open, ready to try again.
    bool openAfterClick = false;
    QByteArray savedConfigHome;
    std::unique_ptr<TqlMain> main;
};

// --- the version check --------------------------------------------------------------------

TEST_F(UpdateOnlineTest, TheServersAnswerIsComparedAsAVersion)
{
    // Each case fixes the server's body and whether it must count as newer than 23.00.2.
    struct Case {
        const char* what;
        QByteArray body;
        bool newer;
    };
    // "23.00.10" is the case that separates number from text. As text, "23.00.1…" sorts before
    // "23.00.2", but as numbers 10 > 2, so it must be newer.
    const Case cases[] = {
        {"newer", "23.00.3", true},
        {"newer by number, not by text", "23.00.10\r\n", true},
        {"same", "23.00.2", false},
        {"same with blanks", " 23.00.2 ", false},
        {"older", "23.00.1", false},
        {"older major", "22.09.9", false},
        {"garbage", "<html><body>Service unavailable</body></html>", false},
        {"unknown program", "?", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.Serve(QStringLiteral("/CheckVersion.php"), {.body = c.body});
        const std::optional<QString> answer = UpdateCheck::FetchNewestVersion();
        // The answer comes back exactly as sent, blanks and CR LF included, so trimming and
        // parsing are left to `IsNewer`.
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, QString::fromUtf8(c.body));
        EXPECT_EQ(UpdateCheck::IsNewer(*answer, UpdateCheck::OwnVersion()), c.newer);
    }
    // One GET per case. The first request shows the query carries only `Alias=RE2014`.
    ASSERT_EQ(server.Requests().size(), qsizetype(std::size(cases)));
    EXPECT_EQ(server.Requests()[0].method, "GET");
    EXPECT_EQ(server.Requests()[0].target, "/CheckVersion.php?Alias=RE2014");

    // An error status is no answer at all.
    server.Serve(QStringLiteral("/CheckVersion.php"), {.status = 503, .body = "23.00.9"});
    EXPECT_FALSE(UpdateCheck::FetchNewestVersion().has_value());
}

// The server is trusted with a version line and nothing more: a longer
// answer is dropped as soon as it is too long, and a redirect leads nowhere
// but to the same host.
TEST_F(UpdateOnlineTest, TheVersionCheckTakesAShortAnswerFromItsOwnHostOnly)
{
    // "Another host" differs from the server only by its name, "localhost", on the same port. The
    // host check therefore compares names, not addresses.
    const QByteArray elsewhere = "https://localhost:" + QByteArray::number(server.Port()) + "/elsewhere.txt";
    const QByteArray sameHost = "https://" + server.HostAndPort().toLatin1() + "/moved.txt";
    server.Serve(QStringLiteral("/elsewhere.txt"), {.body = "23.00.9"});
    server.Serve(QStringLiteral("/moved.txt"), {.body = "23.00.9"});
    struct Case {
        const char* what;
        testsupport::CannedResponse response;
        std::optional<QString> answer;
        QString followedTo;  // the second request's path, if any
    };
    // 300 bytes is refused while 255 blanks plus a newline (256 bytes) is accepted, so the limit
    // lies between the two. The 10 GiB case announces its length but does not end, so the refusal
    // has to come from the header alone.
    const std::vector<Case> cases = {
        {"a line longer than any answer", {.body = QByteArray(300, '9')}, std::nullopt, {}},
        {"megabytes", {.body = QByteArray(20 << 20, '9'), .chunkBytes = 1 << 20, .chunkDelayMs = 1}, std::nullopt, {}},
        {"gigabytes announced and never sent",
         {.headers = {{"Content-Length", "10737418240"}}, .body = "23.00.9", .holdAfter = 7},
         std::nullopt,
         {}},
        {"redirected to another host", {.status = 302, .headers = {{"Location", elsewhere}}}, std::nullopt, {}},
        {"redirected on the same host", {.status = 302, .headers = {{"Location", sameHost}}}, "23.00.9", "/moved.txt"},
        {"an answer just short enough", {.body = QByteArray(255, ' ') + "\n"}, QString(QString(255, ' ') + "\n"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.Serve(QStringLiteral("/CheckVersion.php"), c.response);
        const qsizetype before = server.Requests().size();
        QElapsedTimer clock;
        clock.start();
        // `FetchNewestVersion` runs while the timer is started, so the elapsed time covers the
        // whole fetch, including any redirect.
        EXPECT_EQ(UpdateCheck::FetchNewestVersion(), c.answer);
        // Not after the server's time-out: the transfer ended when it was too long.
        EXPECT_LT(clock.elapsed(), UpdateCheck::kTimeoutMs / 2);
        // Two requests mean the redirect was followed. The other-host redirect must leave just one
        // request, proving it was never followed.
        ASSERT_EQ(server.Requests().size(), before + (c.followedTo.isEmpty() ? 1 : 2));
        if (!c.followedTo.isEmpty())
            EXPECT_EQ(server.Requests().last().Path(), c.followedTo);
    }
}

// Each click asks for the Internet connection first. Only when the answer was read as a version,
// or was garbage, does a second box follow.
TEST_F(UpdateOnlineTest, TheAboutBoxOffersOnlyANewerVersion)
{
    const QString kAsk = QStringLiteral("This will require an Internet connection.\r\n\r\nDo you want to proceed?");
    const QString kNone = QStringLiteral("No new updates are available.");
    struct Case {
        const char* what;
        QByteArray body;
        QString expected;  // the text after the question; empty for none
    };
    // A lone blank shows no second box at all, while garbage shows "No new updates". The newer
    // answer " 23.00.10 " appears trimmed in the question.
    const std::vector<Case> cases = {
        {"same", "23.00.2\r\n", kNone},
        {"older", "23.00.1", kNone},
        {"garbage", "Not Found", kNone},
        {"unknown program", "?", kNone},
        {"empty", " ", QString()},
        {"newer", " 23.00.10 ",
         QStringLiteral("A newer version (23.00.10) is now available.\r\n\r\nDo you want to download this update now?")},
    };
    TqlAbout::ShowAboutBox(nullptr);
    TqlAbout* box = qlAbout;
    ASSERT_NE(box, nullptr);
    // "23.00.2" comes from the fake version reader installed in `SetUp`.
    ASSERT_EQ(box->lbVersion->text(), "23.00.2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.Serve(QStringLiteral("/CheckVersion.php"), {.body = c.body});
        prompter.shown.clear();
        prompter.Answer(ui::Yes, kAsk);
        if (!c.expected.isEmpty())
            prompter.Answer(ui::No, c.expected);
        QTest::mouseClick(box->lbCheckForUpdates, Qt::LeftButton);
        // Declining with No means no download window runs; `runner.ran` is checked after the loop.
        EXPECT_TRUE(prompter.AllAnswered());
        ASSERT_EQ(prompter.shown.size(), c.expected.isEmpty() ? 1u : 2u);
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(prompter.shown[1].text, c.expected);
            EXPECT_EQ(prompter.shown[1].caption, ui::ApplicationTitle());
        }
    }
    // Declined, nothing was downloaded.
    EXPECT_TRUE(runner.ran.empty());
    // One check request per click, and no download request.
    EXPECT_EQ(server.Requests().size(), qsizetype(cases.size()));
}

// The whole road: the about box finds 23.00.3, the operator takes it, the
// window downloads it into the temporary folder and says how to install it.
TEST_F(UpdateOnlineTest, ANewerVersionIsDownloadedFromTheAboutBoxAndSavedOnly)
{
    // 300000 bytes sent in 64 KiB chunks with 5 ms between them, so the transfer takes long enough
    // for progress to show.
    const QByteArray installer = Installer(300000);
    server.Serve(QStringLiteral("/CheckVersion.php"), {.body = "23.00.3"});
    server.Serve(kServicePackPath, {.body = installer, .chunkBytes = 65536, .chunkDelayMs = 5});
    TqlAbout::ShowAboutBox(nullptr);
    prompter.Answer(ui::Yes, QStringLiteral("This will require an Internet connection."));
    prompter.Answer(ui::Yes, QStringLiteral("A newer version (23.00.3) is now available."));
    prompter.Answer(ui::Ok, QStringLiteral("(IMPORTANT) Administer these instructions"));
    int result = -1;
    QString caption;
    QString from;
    // The caption and the link are read before the click, because the window is gone once the
    // instructions have been accepted.
    runner.Then(QStringLiteral("fmDownloadServicePack"), [&](QDialog* dialog) {
        auto* window = static_cast<TfmDownloadServicePack*>(dialog);
        caption = window->windowTitle();
        from = window->pnWebLink->text();
        QTest::mouseClick(window->bBegin, Qt::LeftButton);
        result = window->result();
        return result;
    });
    QTest::mouseClick(qlAbout->lbCheckForUpdates, Qt::LeftButton);

    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(result, QDialog::Accepted);  // the window closes after the instructions
    // The global window pointer is back to null once the window has closed.
    EXPECT_EQ(fmDownloadServicePack, nullptr);
    EXPECT_EQ(caption, "Download Service Pack 23.00.3");
    EXPECT_EQ(from, QStringLiteral("https://") + server.HostAndPort() + kServicePackPath);
    ASSERT_EQ(server.Requests().size(), 2);
    EXPECT_EQ(server.Requests()[1].target, kServicePackPath.toLatin1());

    const QString saved = Main::TempFolder + QStringLiteral("/setup.exe");
    EXPECT_EQ(testsupport::ReadFile(saved), installer);
    EXPECT_EQ(TempFiles(), QStringList{QStringLiteral("setup.exe")});
    const QFileDevice::Permissions executable =
        QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    // The saved installer carries no execute bit for anyone.
    EXPECT_FALSE(QFile::permissions(saved) & executable);

    ASSERT_EQ(prompter.shown.size(), 3u);
    EXPECT_EQ(prompter.shown[2].text, Instructions(QStringLiteral("23.00.3")));
    EXPECT_EQ(prompter.shown[2].caption, "(Server) Installation Instructions");
    // The balloon told the size once, and went when the transfer ended.
    ASSERT_EQ(desktop.balloons.size(), 1u);
    EXPECT_EQ(desktop.balloons[0].title, "Downloading Version 23.00.3");
    // 300000 / 1024 = 292.97, shown as 292 KB, so the size is truncated to whole kilobytes.
    EXPECT_EQ(desktop.balloons[0].text, "Total Bytes = 292 KB");
    EXPECT_GE(desktop.hides, 1);
}

// The old file is made executable for its owner first. Its replacement must not inherit that bit.
TEST_F(UpdateOnlineTest, ADownloadReplacesTheEarlierFileAndNeverBecomesAProgram)
{
    const QString saved = Main::TempFolder + QStringLiteral("/setup.exe");
    QFile old(saved);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier service pack");
    old.close();
    ASSERT_TRUE(old.setPermissions(old.permissions() | QFileDevice::ExeOwner));

    const QByteArray installer = Installer(5000);
    server.Serve(kServicePackPath, {.body = installer});
    const auto window = DownloadWindow();
    prompter.Answer(ui::Ok, QStringLiteral("(IMPORTANT)"));
    EXPECT_EQ(RunDownload(window.get()), QDialog::Accepted);
    EXPECT_EQ(testsupport::ReadFile(saved), installer);
    EXPECT_FALSE(QFile::permissions(saved) & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    EXPECT_EQ(TempFiles(), QStringList{QStringLiteral("setup.exe")});
}

// --- failures -------------------------------------------------------------------------------

TEST_F(UpdateOnlineTest, AFailedDownloadLeavesNoFileAndTheWindowIdle)
{
    struct Case {
        const char* what;
        testsupport::CannedResponse response;
        QString error;  // what the error box must say
    };
    // The error box shows the HTTP reason phrase for 404 and 500. The broken transfer closes after
    // 60000 of 200000 bytes, and its empty error text places no requirement on the box's wording.
    const std::vector<Case> cases = {
        {"not found", {.status = 404, .body = "<html>No such page</html>"}, QStringLiteral("Not Found")},
        {"server error", {.status = 500, .body = "<html>Oops</html>"}, QStringLiteral("Internal Server Error")},
        {"broken transfer", {.body = Installer(200000), .chunkBytes = 20000, .chunkDelayMs = 5, .closeAfter = 60000},
         QString()},
        {"redirected to another host",
         {.status = 302,
          .headers = {{"Location", "https://localhost:" + QByteArray::number(server.Port()) + "/elsewhere/setup.exe"}}},
         QString()},
    };
    // A real file waits at the redirect target, so following the redirect would succeed and leave
    // a file behind. That makes a refusal observable.
    server.Serve(QStringLiteral("/elsewhere/setup.exe"), {.body = Installer(1000)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.Serve(kServicePackPath, c.response);
        const auto window = DownloadWindow();
        prompter.shown.clear();
        prompter.Answer(ui::Ok, c.error);
        EXPECT_EQ(RunDownload(window.get()), QDialog::Rejected);
        EXPECT_TRUE(prompter.AllAnswered());
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].kind, ui::PromptKind::Error);
        EXPECT_TRUE(openAfterClick);  // still open, ready to try again
        ExpectIdle(window.get());
        EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(QLatin1Char(' ')).toStdString();
        window->close();
    }
    // Every request in the test hit `kServicePackPath`, so the other-host redirect was never
    // followed.
    for (const testsupport::ReceivedRequest& request : server.Requests())
        EXPECT_EQ(request.Path(), kServicePackPath);
}

// A file larger than a service pack can be is not taken, whether the server
// announces it or just keeps sending.
TEST_F(UpdateOnlineTest, ADownloadLargerThanAServicePackStopsWithAMessage)
{
    const QString kTooLarge = QStringLiteral("The file on the server is larger than a service pack can be (over 1 MB); "
                                             "the download has been stopped.");
    // One case announces 5 GiB and then holds the connection; the other sends 3 MiB outright. Both
    // exceed the 1 MiB limit set below.
    const std::vector<std::pair<const char*, testsupport::CannedResponse>> cases = {
        {"announced", {.headers = {{"Content-Length", "5368709120"}}, .body = Installer(1000), .holdAfter = 1000}},
        {"sent", {.body = Installer(3 << 20), .chunkBytes = 256 << 10, .chunkDelayMs = 2}},
    };
    for (const auto& [what, response] : cases) {
        SCOPED_TRACE(what);
        server.Serve(kServicePackPath, response);
        const auto window = DownloadWindow();
        // Set after the window is built and before the click; "over 1 MB" in the message matches
        // this limit.
        window->SetMaxBytes(1 << 20);
        prompter.shown.clear();
        prompter.Answer(ui::Ok, kTooLarge);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(RunDownload(window.get()), QDialog::Rejected);
        // Ten seconds bounds both cases, so the announced one must stop on its header rather than
        // wait on the held connection.
        EXPECT_LT(clock.elapsed(), 10000);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, kTooLarge);
        EXPECT_TRUE(openAfterClick);
        ExpectIdle(window.get());
        EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(QLatin1Char(' ')).toStdString();
        window->close();
    }
}

// The missing folder is reported before any request is sent, and the window is left idle.
TEST_F(UpdateOnlineTest, AFileThatCannotBeCreatedEndsTheClickBeforeAnythingChanges)
{
    server.Serve(kServicePackPath, {.body = "MZ"});
    const auto window = DownloadWindow();
    window->SetDestinationFolder(dir.filePath(QStringLiteral("no such folder")));
    prompter.Answer(ui::Ok, QStringLiteral("Cannot create file"));
    EXPECT_EQ(RunDownload(window.get()), QDialog::Rejected);
    EXPECT_TRUE(server.Requests().isEmpty());
    ExpectIdle(window.get());
}

TEST_F(UpdateOnlineTest, CancelAnsweredYesAbortsAndNoGoesOn)
{
    const QByteArray installer = Installer(120000);
    const QString kCancel = QStringLiteral("Cancel this operation?");

    // Yes: the transfer ends there.
    server.Serve(kServicePackPath, {.body = installer, .chunkBytes = 5000, .chunkDelayMs = 20});
    {
        const auto window = DownloadWindow();
        // Records folders the program asks to open, so the pane's click can be seen taking effect
        // or not.
        testsupport::OpenedFiles folders;
        bool busyDuring = false;
        prompter.Answer(ui::Yes, kCancel);
        prompter.Answer(ui::Ok, kAborted);
        EXPECT_EQ(RunDownload(window.get(),
                              [&] {
                                  // Sampled once progress is above zero: busy, Begin disabled, the
                                  // button reading Cancel, the bar visible.
                                  busyDuring = window->Downloading() && !window->bBegin->isEnabled() &&
                                               window->bCancel->text() == "Cancel" &&
                                               window->ProgressBar->isVisible();
                                  // The destination pane does nothing while the transfer runs.
                                  QTest::mouseClick(window->pnDestinationPath, Qt::LeftButton);
                                  QTest::mouseClick(window->bCancel, Qt::LeftButton);
                              }),
                  QDialog::Rejected);
        EXPECT_TRUE(busyDuring);
        ASSERT_EQ(prompter.shown.size(), 2u);
        EXPECT_EQ(prompter.shown[0].caption, "Download Service Pack 23.00.3");
        // The cancel question defaults to Yes.
        EXPECT_EQ(prompter.shown[0].defaultButton, ui::Yes);
        EXPECT_EQ(prompter.shown[1].text, kAborted);
        ExpectIdle(window.get());
        EXPECT_TRUE(TempFiles().isEmpty());
        EXPECT_TRUE(folders.paths.isEmpty());
        // Once idle, the pane opens the download folder.
        QTest::mouseClick(window->pnDestinationPath, Qt::LeftButton);
        // The same pane click that did nothing during the transfer now opens `Main::TempFolder`.
        EXPECT_EQ(folders.paths, QStringList{Main::TempFolder});
        window->close();
    }

    // No: the transfer goes on to the end.
    server.Serve(kServicePackPath, {.body = installer, .chunkBytes = 5000, .chunkDelayMs = 20});
    prompter.shown.clear();
    const auto window = DownloadWindow();
    prompter.Answer(ui::No, kCancel);
    prompter.Answer(ui::Ok, QStringLiteral("(IMPORTANT)"));
    EXPECT_EQ(RunDownload(window.get(), [&] { QTest::mouseClick(window->bCancel, Qt::LeftButton); }),
              QDialog::Accepted);
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, kCancel);
    EXPECT_EQ(testsupport::ReadFile(Main::TempFolder + QStringLiteral("/setup.exe")), installer);
}

TEST_F(UpdateOnlineTest, EscapeDuringADownloadAsksToCancel)
{
    server.Serve(kServicePackPath, {.body = Installer(100000), .chunkBytes = 5000, .chunkDelayMs = 20});
    const auto window = DownloadWindow();
    prompter.Answer(ui::Yes, QStringLiteral("Cancel this operation?"));
    prompter.Answer(ui::Ok, kAborted);
    // Escape while busy leads to the same Cancel question and abort message as the Cancel button.
    EXPECT_EQ(RunDownload(window.get(), [&] { QTest::keyClick(window.get(), Qt::Key_Escape); }), QDialog::Rejected);
    EXPECT_TRUE(openAfterClick);
    ExpectIdle(window.get());
    EXPECT_TRUE(TempFiles().isEmpty());
}

// With a setup registered on this machine the download ends in a desktop
// shortcut and its steps instead of the instructions for the server.
TEST_F(UpdateOnlineTest, InstalledHereTheDownloadGetsItsDesktopShortcut)
{
    // With this flag set, success adds the desktop shortcut, and the message gains a sixth step to
    // delete it.
    Main::InstalledHere = true;
    server.Serve(kServicePackPath, {.body = Installer(1000)});
    const auto window = DownloadWindow();
    prompter.Answer(ui::Ok, QStringLiteral("The following shortcut has been created on your Desktop"));
    EXPECT_EQ(RunDownload(window.get()), QDialog::Accepted);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.shown[0].text.endsWith(
        QStringLiteral("5) The version should now read 23.00.3\r\n6) Delete the shortcut from your Desktop.")));
    EXPECT_TRUE(QFile::exists(UpdateShortcut()));

    // A later download that fails takes the shortcut away with its file.
    server.Serve(kServicePackPath, {.status = 404});
    const auto again = DownloadWindow();
    prompter.Answer(ui::Ok, QStringLiteral("Not Found"));
    EXPECT_EQ(RunDownload(again.get()), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(UpdateShortcut()));
}

}  // namespace
