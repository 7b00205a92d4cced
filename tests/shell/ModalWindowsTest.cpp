// Windows and dialogs opened from the menus and closed again the operator's
// way, in the real program: its start-up, its message loop and its own modal
// runner, in a second program each, so that a window that frees itself twice
// is a program that died, and one run modally that would free itself fails
// the program that ran it. Module > Logged Users... (and the click on the
// user's status pane) closed by Close and by Esc; then every item of the
// main window's menus and of an entry window's menus, with no client, with a
// client on line and with a new return in edit, each window it opens closed
// by Esc; and with a form open, its returns shown, for the form's own
// commands. The program goes on after each and ends with status 0.
#include "RealLoop.h"
#include "common/ChildProcess.h"
#include "forms/Families.h"
#include "foundation/Launcher.h"
#include "foundation/WebPages.h"
#include "foundation/uLoggedUsers.h"
#include "framework/entry/EntryWindow.h"
#include "platform/sys/MailHandoff.h"
#include "platform/sys/Services.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"
#include "shell/Startup.h"
#include "shell/UpdateCheck.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

namespace {

// Takes the desktop's "open this" requests: nothing leaves the test.
class DesktopRequests : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl&) {}
};

// The program's own boxes and modal runs, as the operator sees them; what
// it would hand to the outside (web pages, documents, programs, mail, the
// update server) goes nowhere while it lives.
class NothingLeaves {
public:
    NothingLeaves()
    {
        ui::InstallPrompter(nullptr);
        ui::InstallModalRunner(nullptr);
        sys::Install(&services_);
        WebPages::SetOpener([](const QString&) {});
        Launcher::SetStarter([](const QString&, const QStringList&) { return true; });
        sys::SetMailSender([](const sys::MailMessage&) { return std::optional<QString>(); });
        UpdateCheck::SetFetcher([] { return std::optional<QString>(); });
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &desktop_, "open");
        Families::RegisterWindows();
        Families::RegisterDialogs();
    }
    ~NothingLeaves()
    {
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        UpdateCheck::SetFetcher(nullptr);
        sys::SetMailSender({});
        Launcher::SetStarter({});
        WebPages::SetOpener({});
        sys::Install(nullptr);
    }

private:
    sys::FixedServices services_;
    DesktopRequests desktop_;
};

// Chooses an item of a menu as the operator does: the menu opens (its
// states are set as it opens) and Return takes the item.
void Choose(QMenu* menu, QAction* item)
{
    menu->popup(QPoint(10, 10));
    menu->setActiveAction(item);
    QTest::keyClick(menu, Qt::Key_Return);
}

// The exit confirmation is answered Yes; every other modal window is left
// to the operator's Esc unless the test's own act takes it.
bool ConfirmExit(QWidget* modal)
{
    if (modal->objectName() != QLatin1String("fmOkayToExit"))
        return false;
    if (auto* yes = modal->findChild<QPushButton*>(QStringLiteral("btnYes")))
        QTest::mouseClick(yes, Qt::LeftButton);
    return true;
}

// Runs body from the message loop and then Module > Exit Quillant; the
// problems seen, the loop's end among them, empty when all went well.
QStringList RunThenExit(TqlMain* main, realloop::Operator& op, const std::function<void(QStringList&)>& body)
{
    QStringList problems;
    QTimer::singleShot(0, main, [&] {
        body(problems);
        Choose(main->muMainModule, main->muMainModule->findChild<QAction*>(QStringLiteral("muMainModuleExit")));
    });
    bool stuck = false;
    QTimer::singleShot(60000, qApp, [&stuck] {
        stuck = true;
        QCoreApplication::exit(5);
    });
    const int loop = QApplication::exec();
    if (stuck || loop != 0)
        problems << QStringLiteral("the message loop ended with %1").arg(loop);
    for (const QString& window : op.stuck)
        problems << QStringLiteral("%1 did not close").arg(window);
    return problems;
}

// Starts the program in folder, lets prepare set it up and body run from its
// message loop, ends it by Module > Exit Quillant and tears it down; the
// problems seen are printed, and the exit code says whether there were any.
int RunProgram(const QString& folder, realloop::Operator& op, const std::function<bool(TqlMain*)>& prepare,
               const std::function<void(TqlMain*, QStringList&)>& body)
{
    realloop::PrepareProgramFolder(folder);
    QStringList problems;
    QString database;
    {
        TStartup startup;
        if (!startup.Run()) {
            std::fprintf(stderr, "the program did not start\n");
            return 1;
        }
        TqlMain* main = startup.MainWindow();
        database = Main::DatabaseFile;
        if (!prepare(main)) {
            std::fprintf(stderr, "the program could not be set up\n");
            return 1;
        }
        problems = RunThenExit(main, op, [&](QStringList& seen) { body(main, seen); });
        startup.TearDown();
    }
    if (const qint64 left = realloop::SessionRows(database))
        problems << QStringLiteral("%1 row(s) left in ActiveUsers").arg(left);
    settings::UseUserRegistryFile(QString());
    for (const QString& problem : problems)
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    return problems.isEmpty() ? 0 : 1;
}

}  // namespace

// args: a folder. Logged Users opened from the menu and from the pane, each
// closed by Close and by Esc.
QL_CHILD_ROUTINE(LoggedUsersOpenedAndClosed)
{
    testsupport::Ready();
    NothingLeaves quiet;
    realloop::Operator op;
    enum class How { Close, Escape };
    struct Opening {
        const char* from;
        How how;
    };
    const Opening openings[] = {{"menu", How::Close}, {"menu", How::Escape}, {"pane", How::Close}, {"pane", How::Escape}};
    const Opening* now = nullptr;
    int sessionRows = -1;
    op.act = [&](QWidget* modal) {
        if (ConfirmExit(modal))
            return true;
        auto* users = qobject_cast<TfmLoggedUsers*>(modal);
        if (!users)
            return false;
        sessionRows = users->DBGrid1->rowCount();
        if (now && now->how == How::Close)
            QTest::mouseClick(users->bClose, Qt::LeftButton);
        else
            realloop::PressEscape(users);
        return true;
    };
    return RunProgram(args.value(0), op, [](TqlMain*) { return true; }, [&](TqlMain* main, QStringList& problems) {
        for (const Opening& opening : openings) {
            now = &opening;
            sessionRows = -1;
            const QString what = QStringLiteral("Logged Users from the %1, closed by %2")
                                     .arg(QLatin1String(opening.from),
                                          QLatin1String(opening.how == How::Close ? "Close" : "Esc"));
            if (QLatin1String(opening.from) == QLatin1String("menu"))
                Choose(main->muMainModule,
                       main->muMainModule->findChild<QAction*>(QStringLiteral("muMainModuleLoggedUsers")));
            else
                QTest::mouseClick(main->pnCurrentUser, Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (sessionRows != 1)
                problems << what + QStringLiteral(": the list showed %1 session(s)").arg(sessionRows);
            if (fmLoggedUsers)
                problems << what + QStringLiteral(": the list is still there");
        }
        now = nullptr;
    });
}

namespace {

// The menus' items left out of the sweep, and why.
const std::map<QString, const char*> kLeftOut = {
    {QStringLiteral("muMainModuleExit"), "ends the program: the sweep ends with it"},
    {QStringLiteral("muMainFileExit"), "closes the entry window, opens none"},
};

enum class State { NoClient, ClientOnLine, FormOpen, ReturnInEdit };

// The entry window of the sweep's form states: 1099-MISC.
constexpr int kFormRow = 0;

// Each item of a menu and of its submenus that runs a command (submenus,
// separators and hidden items left out), by name.
void Commands(QMenu* menu, QStringList& names)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (action->menu())
            Commands(action->menu(), names);
        else if (!action->objectName().isEmpty())
            names << action->objectName();
    }
}

QList<QMenu*> BarMenus(TqlMain* main)
{
    QList<QMenu*> menus;
    for (QAction* action : main->menuBar()->actions())
        if (action->menu())
            menus << action->menu();
    return menus;
}

// The item named, with the menus that lead to it opened in turn (each one's
// opening sets its items' states).
QAction* OpenTo(QMenu* menu, const QString& name)
{
    emit menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            if (QAction* found = OpenTo(action->menu(), name))
                return found;
        } else if (action->objectName() == name) {
            return action;
        }
    }
    return nullptr;
}

// Brings the program back to the state of the sweep after an item changed
// it; false when it cannot.
bool Restore(TqlMain* main, State state)
{
    if (state != State::NoClient && Main::ClientOnLine != realloop::kClientId &&
        !(Main::ClientManagement && Main::ClientManagement->SelectClient(realloop::kClientId)))
        return false;
    const bool form = state == State::FormOpen || state == State::ReturnInEdit;
    for (QWidget* window : main->EntryWindows())
        if (!form || window != main->FormWindow(kFormRow))
            delete window->parentWidget();
    if (!form)
        return true;
    if (!main->FormWindow(kFormRow))
        main->OpenForm(kFormRow);
    auto* entry = qobject_cast<TEntryWindow*>(main->FormWindow(kFormRow));
    if (!entry)
        return false;
    main->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(entry->parentWidget()));
    if (state == State::FormOpen) {
        entry->txForm().Cancel();
        return entry->txForm().State() == db::dsBrowse;
    }
    if (entry->txForm().State() != db::dsInsert)
        entry->muMainFileNewClick();
    return entry->txForm().State() == db::dsInsert;
}

std::set<QWidget*> TopLevels()
{
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown.insert(w);
    return shown;
}

}  // namespace

// args: a folder, the state ("none", "client", "form" or "edit"), a file for
// the list of what each item opened.
QL_CHILD_ROUTINE(SweepMenus)
{
    testsupport::Ready();
    NothingLeaves quiet;
    realloop::Operator op;
    op.act = ConfirmExit;
    const std::map<QString, State> states = {{QStringLiteral("none"), State::NoClient},
                                             {QStringLiteral("client"), State::ClientOnLine},
                                             {QStringLiteral("form"), State::FormOpen},
                                             {QStringLiteral("edit"), State::ReturnInEdit}};
    const State state = states.at(args.value(1));
    QStringList opened;
    const auto prepare = [state](TqlMain* main) {
        if (state != State::NoClient && !realloop::PutClientOnLine(realloop::kClientId))
            return false;
        return Restore(main, state);
    };
    const int status = RunProgram(args.value(0), op, prepare, [&](TqlMain* main, QStringList& problems) {
        QStringList names;
        for (QMenu* menu : BarMenus(main))
            Commands(menu, names);
        for (const QString& name : names) {
            if (kLeftOut.count(name))
                continue;
            if (!Restore(main, state)) {
                problems << QStringLiteral("before %1: the state of the sweep could not be restored").arg(name);
                return;
            }
            QAction* item = nullptr;
            for (QMenu* menu : BarMenus(main))
                if (!item)
                    item = OpenTo(menu, name);
            if (!item || !item->isEnabled())
                continue;
            const std::set<QWidget*> before = TopLevels();
            const QList<QMdiSubWindow*> windowsBefore = main->MdiArea()->subWindowList();
            const int modalsBefore = int(op.closed.size());
            std::fprintf(stderr, "item %s\n", qPrintable(name));
            std::fflush(stderr);
            item->trigger();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QStringList what = op.closed.mid(modalsBefore);
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (!window->isVisible() || before.count(window))
                    continue;
                QPointer<QWidget> alive(window);
                const QString shown = realloop::Operator::Name(window);
                realloop::PressEscape(window);
                QCoreApplication::processEvents();
                if (alive && alive->isVisible()) {
                    alive->close();
                    what << shown + QStringLiteral(" (closed by its close box)");
                } else {
                    what << shown;
                }
            }
            for (QMdiSubWindow* sub : main->MdiArea()->subWindowList())
                if (!windowsBefore.contains(sub))
                    what << realloop::Operator::Name(sub->widget()) + QStringLiteral(" (entry window)");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!what.isEmpty())
                opened << name + QStringLiteral(": ") + what.join(QStringLiteral(", "));
        }
        // A return in edit goes, so that the exit asks nothing about it.
        if (auto* entry = qobject_cast<TEntryWindow*>(main->FormWindow(kFormRow)))
            entry->txForm().Cancel();
    });
    QFile list(args.value(2));
    if (list.open(QIODevice::WriteOnly))
        list.write(opened.join(QLatin1Char('\n')).toUtf8());
    return status;
}

TEST(ModalWindows, LoggedUsersFromTheMenuAndThePaneClosedByCloseAndByEsc)
{
    QTemporaryDir folder;
    testsupport::ChildProcess child(QStringLiteral("LoggedUsersOpenedAndClosed"), {folder.path()});
    ASSERT_TRUE(child.Ready()) << child.ErrorText().toStdString();
    EXPECT_EQ(child.Finish(90000), 0) << child.ErrorText().toStdString();
}

TEST(ModalWindows, EveryMenuItemsWindowClosedByEscInEachState)
{
    QTemporaryDir folder;
    const QStringList states = {QStringLiteral("none"), QStringLiteral("client"), QStringLiteral("form"),
                                QStringLiteral("edit")};
    std::map<QString, std::unique_ptr<testsupport::ChildProcess>> children;
    for (const QString& state : states) {
        auto& child = children[state] = std::make_unique<testsupport::ChildProcess>(
            QStringLiteral("SweepMenus"),
            QStringList{folder.filePath(state), state, folder.filePath(state + QStringLiteral(".txt"))});
        ASSERT_TRUE(child->Ready()) << child->ErrorText().toStdString();
    }
    for (const QString& state : states) {
        auto& child = children[state];
        const int status = child->Finish(90000);
        QString errors = child->ErrorText();
        // The last item named is the one the program died on.
        EXPECT_EQ(status, 0) << state.toStdString() << ":\n" << errors.right(3000).toStdString();
        QFile list(folder.filePath(state + QStringLiteral(".txt")));
        ASSERT_TRUE(list.open(QIODevice::ReadOnly)) << state.toStdString();
        const QString opened = QString::fromUtf8(list.readAll());
        // The sweep reached the dialogs it exists for.
        for (const char* dialog : {"muMainModuleLoggedUsers: TfmLoggedUsers", "muMainHelpAboutDB: TAboutQuillantDB"})
            EXPECT_TRUE(opened.contains(QLatin1String(dialog))) << state.toStdString() << ": " << dialog << "\n"
                                                                  << opened.toStdString();
    }
}

#include "ModalWindowsTest.moc"
