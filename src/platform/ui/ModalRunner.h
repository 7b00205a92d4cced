#pragma once
// Every modal dialog of the program runs through the modal runner in force.
// The program runs QDialog::exec; a test installs a ScriptedModalRunner that
// plays a scripted step on the dialog and returns its result, so nothing blocks.
#include <QString>
#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

namespace ui {

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // Runs the dialog modally and returns its result (QDialog::Accepted or Rejected, or a custom code).
    virtual int Run(QDialog* dialog) = 0;
};

// Gives a hidden window its laid-out size, on the screen's side too, before
// it is shown. Qt makes the screen's window first (100x30 for a window with a
// parent, or the size of its last showing) and sizes it only when it maps it;
// a show event that processes events in between (the main window's message
// pane does) lets the window system's report of the old size win, and the
// window comes up as a small blank box. Both runners call it, so a test sees
// what the program shows.
void SettleBeforeShow(QWidget* window);
ModalRunner& CurrentModalRunner();
void InstallModalRunner(ModalRunner* runner);
// Shorthand: runs a dialog through the runner in force.
int RunModal(QDialog* dialog);
// Runs a dialog made with new that frees itself when it closes, and frees it
// when the runner left it alive (a test's runner only hides it).
int RunModalAndFree(QDialog* dialog);

// Runs before every modal dialog and every box or input box of the prompter
// comes up, whichever runner or prompter is in force: the start-up takes its
// splash, which stays on top, out of their way. nullptr for nothing.
void SetBeforeModal(std::function<void()> hook);
void BeforeModal();

// A dialog that frees itself when it closes (Qt::WA_DeleteOnClose) must be
// made with new: QDialog::exec frees it as it returns, and one made on the
// stack would be freed a second time when its scope ends, which aborts the
// program. Whether the dialog frees itself and lies on the calling thread's
// stack.
bool FreesItselfOnTheStack(const QDialog* dialog);

// The program's runner. A dialog on the stack that would free itself runs
// without freeing itself: its scope frees it.
class QtModalRunner : public ModalRunner {
public:
    int Run(QDialog* dialog) override;
};

// Steps for tests: each step receives the dialog (shown, so its widgets are
// laid out) and returns the modal result. The dialog's objectName must match
// when the step names one. A dialog made on the stack that frees itself when
// it closes is refused: it is not shown, its step is left, and its name goes
// to refused, which fails the test that ran it.
class ScriptedModalRunner : public ModalRunner {
public:
    using Step = std::function<int(QDialog*)>;

    ScriptedModalRunner();
    ~ScriptedModalRunner() override;

    ScriptedModalRunner& Then(QString expectObjectName, Step step);
    int Run(QDialog* dialog) override;

    std::vector<QString> ran;           // objectName of each dialog run
    std::vector<QString> unexpected;    // dialogs run with no step, or the wrong one
    // Refused by any scripted runner of the process, whichever is in force.
    static inline std::vector<QString> refused;
    bool AllRun() const { return steps_.empty(); }

private:
    struct Entry {
        QString name;
        Step step;
    };
    std::deque<Entry> steps_;
    ModalRunner* previous_ = nullptr;
};

}  // namespace ui
