// The program ended as the operator ends it, Module > Exit Quillant, with
// entry windows open: each of the program's own windows alone, several
// together, one of them holding a new return, and the backup reminder
// answered both ways. Each end is a real start-up and a real message loop in
// a second program, so that a crash is a program that died; it must end with
// status 0, show nothing once the exit is confirmed (the backup window that
// the operator asked for aside), never bring client management back and
// leave no row of its own in ActiveUsers.
#include "RealLoop.h"
#include "common/ChildProcess.h"
#include "forms/Families.h"
#include "framework/entry/EntryWindow.h"
#include "framework/entry/EntryWindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"
#include "platform/sys/Services.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"
#include "shell/Startup.h"
#include "foundation/MainSettings.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// What the operator says while the program ends, and what it showed that
// nobody should have seen.
class ExitScript : public ui::Prompter, public ui::ModalRunner {
public:
    explicit ExitScript(bool backup) : backup_(backup)
    {
        ui::InstallPrompter(this);
        ui::InstallModalRunner(this);
        qApp->installEventFilter(&shows_);
    }
    ~ExitScript() override
    {
        qApp->removeEventFilter(&shows_);
        ui::InstallPrompter(nullptr);
        ui::InstallModalRunner(nullptr);
    }

    int Show(const ui::Prompt& prompt) override
    {
        const QString& text = prompt.text;
        if (inBackup_)  // the backup window's own report of its work
            return prompt.buttons.empty() ? ui::Ok : prompt.buttons.front();
        if (!confirmed_) {
            if (text.startsWith(QStringLiteral("Welcome to")) || text.startsWith(QStringLiteral("Selected Client ID")))
                return ui::Ok;
            if (text.startsWith(QStringLiteral("Changes have been made!")))
                return ui::Yes;
        } else if (text.startsWith(QStringLiteral("BACKUP REMINDER!")) && !reminded_) {
            reminded_ = true;
            return backup_ ? ui::Yes : ui::No;
        }
        Unexpected(QStringLiteral("box: ") + text);
        return prompt.buttons.empty() ? ui::Ok : prompt.buttons.back();
    }
    std::optional<QString> Input(const ui::Prompt& prompt) override
    {
        Unexpected(QStringLiteral("input box: ") + prompt.text);
        return std::nullopt;
    }
    void Beep(ui::BeepKind) override {}

    int Run(QDialog* dialog) override
    {
        const QString name = dialog->objectName();
        if (inBackup_)  // the archive's name, as the window proposes it
            return name == QStringLiteral("SaveDialog1") ? int(QDialog::Accepted) : int(QDialog::Rejected);
        if (!confirmed_ && name == QStringLiteral("fmOkayToExit")) {
            confirmed_ = true;
            shows_.watching = true;
            return ui::Yes;
        }
        if (confirmed_ && backup_ && reminded_ && name == QStringLiteral("qlBackup")) {
            auto* folder = dialog->findChild<QLineEdit*>(QStringLiteral("DestinationFolder"));
            auto* start = dialog->findChild<QPushButton*>(QStringLiteral("bBackup"));
            if (!folder || !start) {
                Unexpected(QStringLiteral("a backup window without its folder or Backup button"));
                return int(QDialog::Rejected);
            }
            inBackup_ = true;
            shows_.watching = false;
            folder->setText(archives);
            start->click();
            inBackup_ = false;
            shows_.watching = true;
            return int(QDialog::Accepted);
        }
        Unexpected(QStringLiteral("dialog: ") + name);
        return int(QDialog::Rejected);
    }

    bool Confirmed() const { return confirmed_; }
    bool Reminded() const { return reminded_; }
    QStringList Problems() const { return problems_ + shows_.shown; }

    QString archives;

private:
    // Windows that came up after the exit was confirmed.
    class ShowWatch : public QObject {
    public:
        bool watching = false;
        QStringList shown;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watching && event->type() == QEvent::Show && watched->isWidgetType() &&
                static_cast<QWidget*>(watched)->isWindow())
                shown << QStringLiteral("window shown after the exit was confirmed: ") +
                             QString::fromLatin1(watched->metaObject()->className());
            return false;
        }
    };

    void Unexpected(const QString& what)
    {
        problems_ << (confirmed_ ? QStringLiteral("after the exit was confirmed, ") : QString()) + what;
    }

    bool backup_;
    bool confirmed_ = false;
    bool reminded_ = false;
    bool inBackup_ = false;
    QStringList problems_;
    ShowWatch shows_;
};

// One run of the program in folder: the forms of rows opened (the one
// marked by edited holding a new return), then Module > Exit Quillant.
// The problems seen; empty when the end was sound.
QStringList EndWithWindows(const QString& folder, const QList<int>& rows, int edited, bool backup)
{
    realloop::PrepareProgramFolder(folder);

    QStringList problems;
    ExitScript script(backup);
    script.archives = folder + QStringLiteral("/archives");
    QDir().mkpath(script.archives);
    QString database;
    {
        TStartup startup;
        if (!startup.Run())
            return {QStringLiteral("the program did not start")};
        TqlMain* main = startup.MainWindow();
        database = Main::DatabaseFile;

        if (!realloop::PutClientOnLine(realloop::kClientId))
            return {QStringLiteral("the client could not be put on line")};

        for (int row : rows) {
            main->OpenForm(row);
            QCoreApplication::processEvents();
            if (!main->FormWindow(row))
                problems << QStringLiteral("form row %1 did not open").arg(row);
        }
        if (edited >= 0) {
            auto* window = qobject_cast<TEntryWindow*>(main->FormWindow(edited));
            if (!window)
                return problems << QStringLiteral("form row %1 is no entry window").arg(edited);
            window->muMainFileNewClick();
            if (window->txForm().State() != db::dsInsert)
                problems << QStringLiteral("form row %1 holds no new return").arg(edited);
        }

        QAction* exit = main->findChild<QAction*>(QStringLiteral("muMainModuleExit"));
        if (!exit)
            return problems << QStringLiteral("no Module > Exit Quillant");
        QTimer::singleShot(0, exit, &QAction::trigger);
        // A program that does not end within the time is a failure too.
        bool stuck = false;
        QTimer::singleShot(30000, qApp, [&stuck] {
            stuck = true;
            QCoreApplication::exit(5);
        });
        const int loop = QApplication::exec();
        if (stuck || loop != 0)
            problems << QStringLiteral("the message loop ended with %1").arg(loop);
        if (!script.Confirmed())
            problems << QStringLiteral("the exit was never confirmed");
        startup.TearDown();
    }
    // The reminder comes with one entry window open at most.
    if (script.Reminded() != (rows.size() <= 1))
        problems << QString::fromLatin1(script.Reminded() ? "a backup was offered" : "no backup was offered");
    if (backup && script.Reminded() && QDir(script.archives).entryList(QDir::Files).isEmpty())
        problems << QStringLiteral("the backup wrote no archive");
    problems << script.Problems();
    if (const qint64 left = realloop::SessionRows(database))
        problems << QStringLiteral("%1 row(s) left in ActiveUsers").arg(left);
    settings::UseUserRegistryFile(QString());
    return problems;
}

// Every row of the form-type table that has an entry window, in order: all
// but 1099-H (its items only), the W-3 and the 1096. Only the child
// registers the program's own windows: this program's other tests stand
// their own windows in for them.
QList<int> WindowRows()
{
    QList<int> rows;
    for (int row = 0; row < 29; ++row)
        if (row != 11)
            rows << row;
    return rows;
}

}  // namespace

// args: a folder, "yes" or "no" for the backup reminder, then the runs: the
// rows of each run with a comma between, the edited one followed by "*".
QL_CHILD_ROUTINE(EndWithEntryWindows)
{
    testsupport::Ready();
    sys::FixedServices services;
    sys::Install(&services);
    Families::RegisterWindows();
    Families::RegisterDialogs();
    if (EntryWindowRegistry::Instance().Descriptions().size() != size_t(WindowRows().size())) {
        std::fprintf(stderr, "the program registers another set of entry windows\n");
        return 1;
    }
    const bool backup = args.value(1) == QStringLiteral("yes");
    int failed = 0;
    for (int i = 2; i < args.size(); ++i) {
        QList<int> rows;
        int edited = -1;
        for (QString item : args[i].split(QLatin1Char(','))) {
            if (item.endsWith(QLatin1Char('*'))) {
                item.chop(1);
                edited = item.toInt();
            }
            rows << item.toInt();
        }
        const QString folder = args[0] + QStringLiteral("/run%1").arg(i);
        for (const QString& problem : EndWithWindows(folder, rows, edited, backup)) {
            std::fprintf(stderr, "forms %s: %s\n", qPrintable(args[i]), qPrintable(problem));
            ++failed;
        }
    }
    sys::Install(nullptr);
    return failed ? 1 : 0;
}

TEST(ExitWithWindows, EveryEntryWindowAloneAndSeveralTogetherEndCleanlyBothWays)
{
    const QList<int> rows = WindowRows();
    ASSERT_EQ(rows.size(), 28);
    // Each window alone, the reminder answered Yes for every other one; then
    // five at a time (the most the program opens), one holding a new return.
    QStringList yes, no;
    for (int i = 0; i < rows.size(); ++i)
        (i % 2 ? yes : no) << QString::number(rows[i]) + (i % 3 == 0 ? QStringLiteral("*") : QString());
    for (int first = 0; first < rows.size(); first += 5) {
        QStringList group;
        for (int i = first; i < std::min(first + 5, int(rows.size())); ++i)
            group << QString::number(rows[i]) + (i == first + 1 ? QStringLiteral("*") : QString());
        (first / 5 % 2 ? yes : no) << group.join(QLatin1Char(','));
    }
    // The two answers in two programs at once.
    QTemporaryDir folder;
    std::map<QString, std::unique_ptr<testsupport::ChildProcess>> children;
    for (const auto& [answer, runs] : {std::pair{QStringLiteral("yes"), yes}, std::pair{QStringLiteral("no"), no}}) {
        auto& child = children[answer] = std::make_unique<testsupport::ChildProcess>(
            QStringLiteral("EndWithEntryWindows"), QStringList{folder.filePath(answer), answer} + runs);
        ASSERT_TRUE(child->Ready()) << child->ErrorText().toStdString();
    }
    for (auto& [answer, child] : children) {
        const int status = child->Finish(600000);
        EXPECT_EQ(status, 0) << "backup reminder answered " << answer.toStdString() << ":\n"
                             << child->ErrorText().toStdString();
    }
}
