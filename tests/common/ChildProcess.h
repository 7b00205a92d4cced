#pragma once
// Tests of several programs on one file start this same test executable again
// as a second program: a routine registered under a name runs in the child
// (`--ql-child=NAME ARGS...` on its command line) instead of the tests, so that
// a program that is killed is a process that really died.
//
//   QL_CHILD_ROUTINE(EditAndWait)
//   {
//       ... open args[0], take a lock ...
//       testsupport::ReadyAndWait();   // the parent may kill it now
//       return 0;
//   }
//
//   testsupport::ChildProcess child("EditAndWait", {file});
//   ASSERT_TRUE(child.Ready());
//   child.Kill();
#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

namespace testsupport {

using ChildRoutine = int (*)(const QStringList& args);

bool RegisterChildRoutine(const char* name, ChildRoutine routine);

#define QL_CHILD_ROUTINE(name)                                                                           \
    static int QlChildRoutine_##name(const QStringList& args);                                          \
    [[maybe_unused]] static const bool qlChildRegistered_##name =                                       \
        testsupport::RegisterChildRoutine(#name, &QlChildRoutine_##name);                               \
    static int QlChildRoutine_##name([[maybe_unused]] const QStringList& args)

// The test main: the exit code of the routine named on the command line, or
// nothing when this run is not a child.
std::optional<int> RunChildRoutine(int argc, char** argv);
// Whether this run is a child (its command line names a routine).
bool IsChildRun(int argc, char** argv);

// In the child: tells the parent that it is ready, then waits until the
// parent closes its input (or kills it).
void ReadyAndWait();
// In the child: tells the parent that it is ready and goes on (a parent
// that kills it after a while).
void Ready();

// The parent's handle on one child; a child still running when the handle
// goes is killed.
class ChildProcess {
public:
    explicit ChildProcess(const QString& routine, const QStringList& args = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The child said it is ready (false when it ended or failed first; its
    // error output is in ErrorText()).
    bool Ready() const { return ready_; }
    QString ErrorText();
    // SIGKILL, and wait until the process is gone.
    void Kill();
    // Lets the child go on from ReadyAndWait and returns its exit code (-1
    // when it did not end normally within the time).
    int Finish(int timeoutMs = 20000);
    bool Running() const { return process_.state() != QProcess::NotRunning; }

private:
    QProcess process_;
    bool ready_ = false;
};

}  // namespace testsupport
