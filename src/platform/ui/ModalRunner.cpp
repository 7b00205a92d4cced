#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QPointer>
#include <QWindow>
#include <QtGlobal>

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

std::vector<QString>& RefusedSelfFreeing()
{
    static std::vector<QString> refused;
    return refused;
}

int RunModal(QDialog* dialog)
{
    if (dialog->testAttribute(Qt::WA_DeleteOnClose)) {
        // Run all the same, to be freed by its owner alone: never twice.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        const QString name =
            QString::fromLatin1(dialog->metaObject()->className()) + QLatin1Char(' ') + dialog->objectName();
        RefusedSelfFreeing().push_back(name);
        qWarning("%s is run modally but frees itself when it closes", qPrintable(name));
    }
    BeforeModal();
    return CurrentModalRunner().Run(dialog);
}

int RunModalAndFree(QDialog* dialog)
{
    QPointer<QDialog> alive(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    const int result = RunModal(dialog);
    delete alive.data();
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
