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
// A dialog run modally never frees itself: QDialog::exec frees one that has
// Qt::WA_DeleteOnClose as it returns (a second time when its scope or owner
// frees it too, which aborts the program), and a test's runner, which only
// hides it, leaves it. So no dialog run modally carries the attribute, and
// one of two calls runs it:
//
// RunModal runs a dialog that its caller keeps and frees (one on the stack,
// in a unique_ptr, owned by another window). Given one that carries the
// attribute it still runs it, with the attribute taken off so that it is
// freed once, by its owner, and records it in RefusedSelfFreeing, with a
// warning: the test that ran it fails.
int RunModal(QDialog* dialog);
// RunModalAndFree runs a dialog made with new that the caller gives up, and
// frees it as the run ends (unless it is gone already), whichever runner is
// in force. It frees it itself, so a window that frees itself when it closes
// (shown modeless first) may end with it.
int RunModalAndFree(QDialog* dialog);
// Class and object name of each dialog that RunModal refused to let free
// itself, in order; the tests fail on any and clear the list.
std::vector<QString>& RefusedSelfFreeing();

// Runs before every modal dialog and every box or input box of the prompter
// comes up, whichever runner or prompter is in force: the start-up takes its
// splash, which stays on top, out of their way. nullptr for nothing.
void SetBeforeModal(std::function<void()> hook);
void BeforeModal();

// The program's runner: QDialog::exec.
class QtModalRunner : public ModalRunner {
public:
    int Run(QDialog* dialog) override;
};

// Steps for tests: each step receives the dialog (shown, so its widgets are
// laid out) and returns the modal result. The dialog's objectName must match
// when the step names one.
class ScriptedModalRunner : public ModalRunner {
public:
    using Step = std::function<int(QDialog*)>;

    ScriptedModalRunner();
    ~ScriptedModalRunner() override;

    ScriptedModalRunner& Then(QString expectObjectName, Step step);
    int Run(QDialog* dialog) override;

    std::vector<QString> ran;           // objectName of each dialog run
    std::vector<QString> unexpected;    // dialogs run with no step, or the wrong one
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
