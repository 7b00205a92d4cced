#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QPointer>
#include <QWindow>
#include <QtGlobal>
#include <cstdint>
#include <pthread.h>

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

bool FreesItselfOnTheStack(const QDialog* dialog)
{
    if (!dialog->testAttribute(Qt::WA_DeleteOnClose))
        return false;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return false;
    void* low = nullptr;
    size_t size = 0;
    const bool known = pthread_attr_getstack(&attributes, &low, &size) == 0;
    pthread_attr_destroy(&attributes);
    const auto at = reinterpret_cast<std::uintptr_t>(dialog);
    const auto bottom = reinterpret_cast<std::uintptr_t>(low);
    return known && at >= bottom && at - bottom < size;
}

ModalRunner& CurrentModalRunner() { return installed ? *installed : RealRunner(); }

void InstallModalRunner(ModalRunner* runner) { installed = runner; }

int RunModal(QDialog* dialog)
{
    BeforeModal();
    return CurrentModalRunner().Run(dialog);
}

int RunModalAndFree(QDialog* dialog)
{
    QPointer<QDialog> alive(dialog);
    const int result = RunModal(dialog);
    if (alive)
        alive->deleteLater();
    return result;
}

void SetBeforeModal(std::function<void()> hook) { BeforeModalHook() = std::move(hook); }

void BeforeModal()
{
    if (BeforeModalHook())
        BeforeModalHook()();
}

int QtModalRunner::Run(QDialog* dialog)
{
    if (FreesItselfOnTheStack(dialog)) {
        qWarning("%s is made on the stack but frees itself when it closes", qPrintable(dialog->objectName()));
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    }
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
    if (FreesItselfOnTheStack(dialog)) {
        refused.push_back(dialog->objectName());
        return QDialog::Rejected;
    }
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
