/*
 * Lets the test executable rerun itself as a child process that runs a routine registered by name.
 * RunChildRoutine looks for the --ql-child= option, runs the routine it names with the arguments
 * after it, and returns nothing when the option is absent. ChildProcess starts the same executable
 * with that option and waits for the child's "ready" line, written by Ready. ReadyAndWait then
 * keeps the child alive until Finish closes its stdin.
 */
#include "common/ChildProcess.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>
#include <map>
#include <string>

namespace testsupport {

namespace {

constexpr const char* kChildOption = "--ql-child=";
constexpr int kReadyTimeoutMs = 20000;

std::map<std::string, ChildRoutine>& Routines()
{
    // A function-local static is built on first use, so registrations made while other statics
    // initialize still find it constructed.
    static std::map<std::string, ChildRoutine> routines;
    return routines;
}

// The place of the option that names the routine on the command line (0: none).
int ChildOptionAt(int argc, char** argv)
{
    const std::string option = kChildOption;
    for (int i = 1; i < argc; ++i) {
        // A prefix match, so "--ql-child=lock" matches and the routine name is the rest of the
        // argument.
        if (std::string(argv[i]).compare(0, option.size(), option) == 0)
            return i;
    }
    return 0;
}

}  // namespace

bool RegisterChildRoutine(const char* name, ChildRoutine routine)
{
    // A second routine under the same name replaces the first.
    Routines()[name] = routine;
    return true;
}

std::optional<int> RunChildRoutine(int argc, char** argv)
{
    if (const int i = ChildOptionAt(argc, argv)) {
        const std::string name = std::string(argv[i]).substr(std::string(kChildOption).size());
        const auto it = Routines().find(name);
        if (it == Routines().end()) {
            std::fprintf(stderr, "no child routine named %s\n", name.c_str());
            // Exit 3 for an unknown routine and 2 for an exception, apart from whatever the
            // routine itself returns.
            return 3;
        }
        QStringList args;
        for (int j = i + 1; j < argc; ++j)
            args << QString::fromLocal8Bit(argv[j]);
        try {
            return it->second(args);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 2;
        }
    }
    return std::nullopt;
}

bool IsChildRun(int argc, char** argv)
{
    return ChildOptionAt(argc, argv) != 0;
}

void Ready()
{
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
}

void ReadyAndWait()
{
    Ready();
    char line[256];
    // Returns only at end of input, that is once the parent closes the write channel or the child
    // is killed.
    while (std::fgets(line, sizeof line, stdin)) {
    }
}

ChildProcess::ChildProcess(const QString& routine, const QStringList& args)
{
    process_.setProgram(QCoreApplication::applicationFilePath());
    process_.setArguments(QStringList{QLatin1String(kChildOption) + routine} + args);
    process_.start();
    if (!process_.waitForStarted(kReadyTimeoutMs))
        return;
    // Waits for a whole line; on a timeout ready_ keeps its false value.
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(kReadyTimeoutMs))
            return;
    }
    ready_ = process_.readLine().trimmed() == "ready";
}

ChildProcess::~ChildProcess()
{
    if (process_.state() != QProcess::NotRunning)
        Kill();
}

QString ChildProcess::ErrorText() { return QString::fromLocal8Bit(process_.readAllStandardError()); }

void ChildProcess::Kill()
{
    process_.kill();
    process_.waitForFinished(kReadyTimeoutMs);
}

int ChildProcess::Finish(int timeoutMs)
{
    process_.closeWriteChannel();
    process_.waitForFinished(timeoutMs);
    if (process_.state() != QProcess::NotRunning)
        return -1;
    // -1 stands for a child still running after the timeout or one that crashed.
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

}  // namespace testsupport
