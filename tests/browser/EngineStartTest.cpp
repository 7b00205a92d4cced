// Module > IRS FIRE System and Module > SSA Business Services Online in the
// real program, with a new return in edit, the web engine really started as
// the program starts it (its sandbox on): as root, where the engine refuses
// to run and would end the whole program, the operator is told and the sites
// open in the default browser; as an ordinary user the browser window opens
// them. Either way the program goes on, the return still in edit, and ends
// with status 0. Each case is one second program, run as root or as the user.
#include "browser/BrowserEngine.h"
#include "browser/uBrowser.h"
#include "common/ChildProcess.h"
#include "common/LoopbackServer.h"
#include "forms/Families.h"
#include "foundation/Launcher.h"
#include "foundation/WebPages.h"
#include "framework/entry/EntryWindow.h"
#include "platform/sys/MailHandoff.h"
#include "platform/sys/SecretStore.h"
#include "platform/sys/Services.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"
#include "shell/RealLoop.h"
#include "shell/Startup.h"
#include "shell/UpdateCheck.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The engine's check runs as a second copy of this test program.
QStringList CheckInAChild() { return {QStringLiteral("--ql-child=CheckWebEngine")}; }
const bool kCheckInAChild = [] {
    BrowserEngine::SetCheckArguments(CheckInAChild());
    return true;
}();

const QString kEdited = QStringLiteral("KEPT IN EDIT");

struct Item {
    const char* name;
    const char* caption;
    const char* path;   // the site's page on the loopback server
    const char* title;  // and its title
};
const Item kItems[] = {
    {"muMainModuleIRSFIRE", "IRS FIRE System", "/", "FIRE Log On"},
    {"muMainModuleSSABSO", "SSA Business Services Online", "/bso/bsowelcome.htm", "BSO Welcome"},
};

// The sites' host: the loopback server under the name its certificate bears.
QString SiteHost(const testsupport::LoopbackServer& server)
{
    return QStringLiteral("localhost:%1").arg(server.Port());
}

// Waits in a real event loop until done() holds: the engine's work arrives
// as many small events, and a wait that sleeps between them takes seconds.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    look.start(20);
    if (!done())
        loop.exec();
    return done();
}

// Chooses an item of a menu as the operator does: the menu opens and Return takes the item.
void Choose(QMenu* menu, QAction* item)
{
    menu->popup(QPoint(10, 10));
    menu->setActiveAction(item);
    QTest::keyClick(menu, Qt::Key_Return);
}

// The menu items, with a return in edit in the 1099-MISC window; the
// problems seen. window: the engine is expected to start and show the sites;
// else the operator is expected to be told and the default browser to get them.
void OpenTheSites(TqlMain* main, bool window, const QStringList& told, const QStringList& opened,
                  const testsupport::LoopbackServer& server, QStringList& problems)
{
    auto* entry = qobject_cast<TEntryWindow*>(main->FormWindow(0));
    for (const Item& item : kItems) {
        const QString what = QLatin1String(item.caption);
        const qsizetype toldBefore = told.size();
        const qsizetype openedBefore = opened.size();
        QAction* action = main->muMainModule->findChild<QAction*>(QLatin1String(item.name));
        if (!action || action->text() != what) {
            problems << what + QStringLiteral(": no such item in the Module menu");
            continue;
        }
        Choose(main->muMainModule, action);
        const QString title = QStringLiteral("Integrated Browser: ") + QLatin1String(item.title);
        if (window) {
            const auto shown = [&title] {
                return qlBrowser && qlBrowser->windowTitle() == title && !qlBrowser->WebBrowser1->page()->isLoading();
            };
            if (!WaitUntil(shown, 30000))
                problems << what + QStringLiteral(": the browser window did not show the site (%1)")
                                       .arg(qlBrowser ? qlBrowser->windowTitle() : QStringLiteral("no window"));
            if (qlBrowser)
                qlBrowser->close();
            // Closing frees the window once the loop gets back to its deletions.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!qlBrowser.isNull())
                problems << what + QStringLiteral(": the browser window did not close");
        } else {
            const QString address =
                QStringLiteral("https://%1%2").arg(SiteHost(server), QLatin1String(item.path));
            if (told.size() != toldBefore + 1 || !told.back().contains(QStringLiteral("runs as root")) ||
                !told.back().contains(address))
                problems << what + QStringLiteral(": the operator was told: ") +
                                told.mid(toldBefore).join(QStringLiteral(" | "));
            if (opened.mid(openedBefore) != QStringList{address})
                problems << what + QStringLiteral(": the default browser got: ") +
                                opened.mid(openedBefore).join(QStringLiteral(", "));
            if (qlBrowser)
                problems << what + QStringLiteral(": a browser window was made");
        }
        if (!entry || entry->txForm().State() != db::dsInsert ||
            entry->txForm().FieldByName(QStringLiteral("Name1")).AsString() != kEdited)
            problems << what + QStringLiteral(": the return in edit is gone");
    }
    if (window && !told.isEmpty())
        problems << QStringLiteral("the operator was told: ") + told.join(QStringLiteral(" | "));
    if (window && !opened.isEmpty())
        problems << QStringLiteral("the default browser got: ") + opened.join(QStringLiteral(", "));
}

}  // namespace

// The engine's check (the program's main runs it on its own argument).
QL_CHILD_ROUTINE(CheckWebEngine) { return BrowserEngine::RunCheck(); }

// An engine that ends its program from inside its start, as a broken
// install's does (an abort without a core file).
QL_CHILD_ROUTINE(EngineThatDies)
{
    std::raise(SIGKILL);
    return 0;
}

// args: a folder, "window" or "default" (what the menu items should do).
// The problems seen go to the error output; the exit code says whether there were any.
QL_CHILD_ROUTINE(AgencySitesFromTheMenu)
{
    const bool window = args.value(1) == QStringLiteral("window");
    // What the program hands to the outside goes nowhere but here.
    ui::InstallPrompter(nullptr);
    ui::InstallModalRunner(nullptr);
    sys::FixedServices services;
    sys::Install(&services);
    sys::MemorySecretStore secrets;
    sys::InstallSecretStore(&secrets);
    QStringList opened;
    WebPages::SetOpener([&opened](const QString& address) { opened << address; });
    Launcher::SetStarter([](const QString&, const QStringList&) { return true; });
    sys::SetMailSender([](const sys::MailMessage&) { return std::optional<QString>(); });
    UpdateCheck::SetFetcher([] { return std::optional<QString>(); });
    Families::RegisterWindows();
    Families::RegisterDialogs();
    uBrowser::Install();

    testsupport::LoopbackServer server;
    for (const Item& item : kItems)
        server.Serve(QLatin1String(item.path),
                     {.body = QStringLiteral("<html><head><title>%1</title></head><body>%1</body></html>")
                                  .arg(QLatin1String(item.title))
                                  .toUtf8()});
    const auto certificates = QSslCertificate::fromPath(testsupport::LoopbackCertificatePath(), QSsl::Pem);
    if (certificates.size() != 1) {
        std::fprintf(stderr, "no loopback certificate\n");
        return 1;
    }
    TqlBrowser::SetTrustedCertificate(certificates.first());

    // The operator answers every box with Esc (OK where it is the only
    // button) and confirms the exit; the boxes' texts are kept.
    QStringList told;
    realloop::Operator op;
    op.act = [&told](QWidget* modal) {
        if (modal->objectName() == QLatin1String("fmOkayToExit")) {
            if (auto* yes = modal->findChild<QPushButton*>(QStringLiteral("btnYes")))
                QTest::mouseClick(yes, Qt::LeftButton);
            return true;
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && box->windowTitle() == QLatin1String("Integrated Browser"))
            told << box->text();
        return false;
    };

    realloop::PrepareProgramFolder(args.value(0));
    for (const char* site : {"FIRE", "BSO"})
        settings::AppKey().WriteString(QString::fromLatin1(WebPages::kSection), QLatin1String(site),
                                       SiteHost(server));
    QStringList problems;
    {
        TStartup startup;
        if (!startup.Run()) {
            std::fprintf(stderr, "the program did not start\n");
            return 1;
        }
        TqlMain* main = startup.MainWindow();
        Main::IntegratedBrowser = true;
        if (!realloop::PutClientOnLine()) {
            std::fprintf(stderr, "the client could not be put on line\n");
            return 1;
        }
        main->OpenForm(0);
        auto* entry = qobject_cast<TEntryWindow*>(main->FormWindow(0));
        if (!entry) {
            std::fprintf(stderr, "the 1099-MISC window did not open\n");
            return 1;
        }
        entry->muMainFileNewClick();
        entry->txForm().FieldByName(QStringLiteral("Name1")).SetAsString(kEdited);

        QTimer::singleShot(0, main, [&] {
            OpenTheSites(main, window, told, opened, server, problems);
            // The return goes, so that the exit asks nothing about it.
            if (auto* edited = qobject_cast<TEntryWindow*>(main->FormWindow(0)))
                edited->txForm().Cancel();
            Choose(main->muMainModule, main->muMainModule->findChild<QAction*>(QStringLiteral("muMainModuleExit")));
        });
        bool stuck = false;
        QTimer::singleShot(90000, qApp, [&stuck] {
            stuck = true;
            QCoreApplication::exit(5);
        });
        const int loop = QApplication::exec();
        if (stuck || loop != 0)
            problems << QStringLiteral("the message loop ended with %1").arg(loop);
        for (const QString& stuckWindow : op.stuck)
            problems << stuckWindow + QStringLiteral(" did not close");
        startup.TearDown();
    }
    settings::UseUserRegistryFile(QString());
    for (const QString& problem : problems)
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    return problems.isEmpty() ? 0 : 1;
}

namespace {

struct User {
    uid_t uid = 0;
    gid_t gid = 0;
    std::string name;
};

// An ordinary account of this machine: the first with a user id from 1000
// that is not "nobody"'s.
std::optional<User> OrdinaryUser()
{
    std::optional<User> found;
    setpwent();
    while (const passwd* entry = getpwent()) {
        if (entry->pw_uid >= 1000 && entry->pw_uid < 65534) {
            found = User{entry->pw_uid, entry->pw_gid, entry->pw_name};
            break;
        }
    }
    endpwent();
    return found;
}

struct ChildRun {
    bool started = false;
    int status = -1;  // -1: it crashed or did not end in time
    QString errors;
};

// Runs the menu items in a second program as the user given (else as this
// one), with a home and a settings folder of its own and nothing that would
// turn the engine's sandbox off.
ChildRun RunAgencySites(const QString& expectation, const std::optional<User>& user)
{
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    const QString home = folder.filePath(QStringLiteral("home"));
    const std::pair<const char*, const char*> places[] = {
        {"HOME", ""}, {"XDG_CONFIG_HOME", "/.config"}, {"XDG_DATA_HOME", "/.local/share"},
        {"XDG_CACHE_HOME", "/.cache"}, {"XDG_RUNTIME_DIR", "/run"}, {"TMPDIR", "/tmp"},
        {"QUILLANT_CONFIG_DIR", "/config"}};
    for (const auto& [name, below] : places) {
        QDir().mkpath(home + QLatin1String(below));
        environment.insert(QLatin1String(name), home + QLatin1String(below));
    }
    QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString program = folder.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    if (user) {
        uid = user->uid;
        gid = user->gid;
        environment.insert(QStringLiteral("USER"), QString::fromStdString(user->name));
        environment.insert(QStringLiteral("LOGNAME"), QString::fromStdString(user->name));
        QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("%1:%2").arg(uid).arg(gid),
                                                    folder.path()});
    }

    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--ql-child=AgencySitesFromTheMenu"), program, expectation});
    child.setProcessEnvironment(environment);
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardOutputFile(QProcess::nullDevice());
    const bool switchUser = bool(user);
    child.setChildProcessModifier([switchUser, uid, gid] {
        if (switchUser && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(126);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    child.start();
    ChildRun run;
    run.started = child.waitForStarted(20000);
    if (!run.started)
        return run;
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
    } else if (child.exitStatus() == QProcess::NormalExit) {
        run.status = child.exitCode();
    }
    run.errors = QString::fromLocal8Bit(child.readAllStandardError());
    return run;
}

// Whatever ends the engine's start, the site goes to the default browser
// after a message, and no window is made.
TEST(BrowserEngineStart, AnEngineThatDiesInItsCheckSendsTheSiteToTheDefaultBrowser)
{
    ui::ScriptedPrompter prompter;
    QStringList opened;
    WebPages::SetOpener([&opened](const QString& address) { opened << address; });
    BrowserEngine::SetCheckArguments({QStringLiteral("--ql-child=EngineThatDies")});
    const QUrl site(QStringLiteral("https://fire.example/"));
    prompter.Answer(ui::Ok, QStringLiteral("Integrated Browser cannot start"));
    uBrowser::OpenSite(BrowserHook::Site::FIRE, site, QStringLiteral("/irs/"));
    EXPECT_TRUE(qlBrowser.isNull());
    EXPECT_EQ(opened, QStringList{site.toString()});
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Integrated Browser"));
    EXPECT_TRUE(prompter.shown[0].text.contains(site.toString())) << prompter.shown[0].text.toStdString();
    EXPECT_TRUE(prompter.AllAnswered());
    BrowserEngine::SetCheckArguments(CheckInAChild());
    WebPages::SetOpener({});
}

TEST(BrowserEngineStart, AsRootTheMenuItemsTellAndOpenTheDefaultBrowser)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "this test program does not run as root";
    const ChildRun run = RunAgencySites(QStringLiteral("default"), std::nullopt);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.status, 0) << run.errors.right(4000).toStdString();
}

TEST(BrowserEngineStart, AsAUserTheMenuItemsOpenTheBrowserWindow)
{
    std::optional<User> user;
    if (::getuid() == 0) {
        user = OrdinaryUser();
        if (!user)
            GTEST_SKIP() << "this machine has no ordinary user account (a user id from 1000) to run the program as";
    }
    const ChildRun run = RunAgencySites(QStringLiteral("window"), user);
    if (!run.started)
        GTEST_SKIP() << "user " << (user ? user->name : std::string()) << " cannot run "
                     << QCoreApplication::applicationFilePath().toStdString();
    EXPECT_EQ(run.status, 0) << run.errors.right(4000).toStdString();
}

}  // namespace
