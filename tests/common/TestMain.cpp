// The one main of every test executable: Qt on the offscreen platform, the
// user's settings in a folder of the run's own, and a prompter and modal
// runner that never block: a box or dialog that no test scripted is answered
// at once and fails the test that showed it; a dialog run modally that
// would free itself fails the test, or the second program, that ran it.
// Started with --ql-child=NAME it is a second program of a test instead (see
// ChildProcess.h). Started with
// --ql-part=FILTER, given more than once, it runs its tests in as many
// programs at once, each on the tests one FILTER names (a test program that
// spends its time on one core, on a machine that has more).
#include "common/ChildProcess.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>
#include <sched.h>
#include <sys/prctl.h>

namespace {

// Fails the test during which an unscripted box or dialog came up.
class UnscriptedDialogs : public ::testing::EmptyTestEventListener {
public:
    UnscriptedDialogs(ui::ScriptedPrompter& prompter, ui::ScriptedModalRunner& runner)
        : prompter_(prompter), runner_(runner)
    {
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (const QString& text : prompter_.unexpected)
            ADD_FAILURE() << "a box no test answered: " << text.toStdString();
        for (const QString& name : runner_.unexpected)
            ADD_FAILURE() << "a dialog no test scripted: " << name.toStdString();
        for (const QString& name : ui::RefusedSelfFreeing())
            ADD_FAILURE() << "a dialog run modally that frees itself when it closes: " << name.toStdString();
        ui::RefusedSelfFreeing().clear();
        prompter_.unexpected.clear();
        prompter_.shown.clear();
        runner_.unexpected.clear();
        runner_.ran.clear();
    }

private:
    ui::ScriptedPrompter& prompter_;
    ui::ScriptedModalRunner& runner_;
};

constexpr const char* kPartOption = "--ql-part=";

// The filters of --ql-part options, and the other arguments.
QStringList PartFilters(int argc, char** argv, QStringList& others)
{
    const QByteArray option = kPartOption;
    QStringList filters;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg.startsWith(option))
            filters << QString::fromLocal8Bit(arg.mid(option.size()));
        else
            others << QString::fromLocal8Bit(arg);
    }
    return filters;
}

// The cores this process may run on.
int Cores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return ::sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

// Runs this program once for each filter, all at once when there is a core
// for each (else one after the other), and prints each one's output when it
// ends. The exit code is 0 when every part passed.
int RunParts(const QStringList& filters, const QStringList& others)
{
    QTemporaryDir outputs;
    const bool together = Cores() >= int(filters.size());
    std::vector<std::unique_ptr<QProcess>> parts;
    for (int i = 0; i < int(filters.size()); ++i) {
        auto part = std::make_unique<QProcess>();
        part->setProgram(QCoreApplication::applicationFilePath());
        part->setArguments(others + QStringList{QStringLiteral("--gtest_filter=") + filters[i]});
        part->setProcessChannelMode(QProcess::MergedChannels);
        part->setStandardOutputFile(outputs.filePath(QString::number(i)));
        // A part ends with the program that started it (a run that timed out).
        part->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        part->start();
        if (!together)
            part->waitForFinished(-1);
        parts.push_back(std::move(part));
    }
    int exitCode = 0;
    for (int i = 0; i < int(parts.size()); ++i) {
        QProcess& part = *parts[size_t(i)];
        if (part.state() != QProcess::NotRunning)
            part.waitForFinished(-1);
        const bool finished = part.error() != QProcess::FailedToStart && part.state() == QProcess::NotRunning;
        QFile output(outputs.filePath(QString::number(i)));
        std::printf("[ part %d   ] %s\n", i + 1, qPrintable(filters[i]));
        if (output.open(QIODevice::ReadOnly))
            std::fwrite(output.readAll().constData(), 1, size_t(output.size()), stdout);
        if (!finished || part.exitStatus() != QProcess::NormalExit || part.exitCode() != 0) {
            std::printf("[ part %d   ] FAILED: %s\n", i + 1,
                        part.exitStatus() == QProcess::NormalExit ? qPrintable(QStringLiteral("exit code %1").arg(part.exitCode()))
                                                                  : "crashed");
            exitCode = 1;
        }
        std::fflush(stdout);
    }
    return exitCode;
}

}  // namespace

int main(int argc, char** argv)
{
    // QL_TEST_PLATFORM=xcb shows the windows of a test on a (virtual) screen, to look at them.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("QL_TEST_PLATFORM")
                                   ? QByteArray("offscreen")
                                   : qgetenv("QL_TEST_PLATFORM"));
    // A child shares its parent's settings folder (inherited in the
    // environment): many children are killed, and a folder of their own
    // would be left behind in the temp folder each time.
    std::optional<QTemporaryDir> config;
    if (!testsupport::IsChildRun(argc, argv)) {
        config.emplace();
        qputenv("QUILLANT_CONFIG_DIR", config->path().toLocal8Bit());
        // Qt's own settings too (the file dialogs keep theirs in QtProject.conf):
        // in the user's folder every test program would write one file, each
        // waiting on the window thread for the others' lock and for the disk.
        qputenv("XDG_CONFIG_HOME", config->path().toLocal8Bit());
    }
    QApplication app(argc, argv);
    ui::ScriptedPrompter unscriptedBoxes;
    ui::ScriptedModalRunner unscriptedDialogs;
    if (const auto exitCode = testsupport::RunChildRoutine(argc, argv)) {
        // A second program (the real message loop and runner among them)
        // fails on such a dialog too.
        for (const QString& name : ui::RefusedSelfFreeing())
            std::fprintf(stderr, "a dialog run modally that frees itself when it closes: %s\n", qPrintable(name));
        return *exitCode == 0 && !ui::RefusedSelfFreeing().empty() ? 4 : *exitCode;
    }
    QStringList others;
    if (const QStringList filters = PartFilters(argc, argv, others); !filters.isEmpty())
        return RunParts(filters, others);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new UnscriptedDialogs(unscriptedBoxes, unscriptedDialogs));
    return RUN_ALL_TESTS();
}
