#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QWindow>

namespace ui {

namespace {
ModalRunner* installed = nullptr;

std::function<void()>& BeforeModalHook()
{
    static std::function<void()> hook;
    return hook;
}

QtModalRunner& RealRunner()
{
    static QtModalRunner real;
    return real;
}
}  // namespace

void SettleBeforeShow(QWidget* window)
{
    if (window->isVisible())
        return;
    if (!window->testAttribute(Qt::WA_Resized)) {
        window->adjustSize();
        // Still Qt's to size again at each showing, as if never resized.
        window->setAttribute(Qt::WA_Resized, false);
    }
    QWindow* native = window->windowHandle();
    if (native && window->windowState() == Qt::WindowNoState && native->size() != window->size())
        native->resize(window->size());
}

ModalRunner& CurrentModalRunner() { return installed ? *installed : RealRunner(); }

void InstallModalRunner(ModalRunner* runner) { installed = runner; }

int RunModal(QDialog* dialog)
{
    BeforeModal();
    return CurrentModalRunner().Run(dialog);
}

void SetBeforeModal(std::function<void()> hook) { BeforeModalHook() = std::move(hook); }

void BeforeModal()
{
    if (BeforeModalHook())
        BeforeModalHook()();
}

int QtModalRunner::Run(QDialog* dialog)
{
    SettleBeforeShow(dialog);
    return dialog->exec();
}

ScriptedModalRunner::ScriptedModalRunner() : previous_(installed) { InstallModalRunner(this); }

ScriptedModalRunner::~ScriptedModalRunner() { InstallModalRunner(previous_); }

ScriptedModalRunner& ScriptedModalRunner::Then(QString expectObjectName, Step step)
{
    steps_.push_back({std::move(expectObjectName), std::move(step)});
    return *this;
}

int ScriptedModalRunner::Run(QDialog* dialog)
{
    ran.push_back(dialog->objectName());
    if (steps_.empty()) {
        unexpected.push_back(dialog->objectName());
        return QDialog::Rejected;
    }
    Entry e = std::move(steps_.front());
    steps_.pop_front();
    if (!e.name.isEmpty() && e.name != dialog->objectName())
        unexpected.push_back(dialog->objectName());
    // Show without blocking so that the step sees a laid-out window.
    dialog->setModal(false);
    SettleBeforeShow(dialog);
    dialog->show();
    const int result = e.step ? e.step(dialog) : QDialog::Rejected;
    dialog->setResult(result);
    dialog->hide();
    return result;
}

}  // namespace ui
