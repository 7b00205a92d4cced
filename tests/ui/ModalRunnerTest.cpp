// A dialog comes up at the size its layout asks for, also when its show event
// processes events (as the main window's message pane does) and when it is
// shown again after its contents grew: its window on the screen's side has
// that size before it is shown, so no report of an older size can win. A
// dialog that frees itself when it closes is freed once, never one made on
// the stack.
#include "common/ChildProcess.h"
#include "common/ShownModalRunner.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class PumpingDialog : public QDialog {
public:
    explicit PumpingDialog(QWidget* parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("PumpingDialog"));
        layout_ = new QVBoxLayout(this);
        AddLines(4);
    }

    void AddLines(int count)
    {
        for (int i = 0; i < count; ++i)
            layout_->addWidget(new QLabel(QStringLiteral("A line of the dialog long enough to widen it %1").arg(i)));
    }

    QSize atShow;
    QSize nativeAtShow;

protected:
    void showEvent(QShowEvent* event) override
    {
        atShow = size();
        nativeAtShow = windowHandle() ? windowHandle()->size() : QSize();
        QDialog::showEvent(event);
        QCoreApplication::processEvents();
    }

private:
    QVBoxLayout* layout_;
};

TEST(ModalRunner, ADialogShowsAtItsLaidOutSizeOnEveryShowing)
{
    QMainWindow main;
    main.resize(800, 600);
    main.show();

    enum class Runner { Program, Scripted };
    for (const Runner runner : {Runner::Program, Runner::Scripted}) {
        const char* which = runner == Runner::Program ? "the program's runner" : "the tests' runner";
        PumpingDialog dialog(&main);
        const auto run = [&] {
            if (runner == Runner::Program) {
                testsupport::ShownModalRunner shown;
                ui::RunModal(&dialog);
                ASSERT_EQ(shown.shown.size(), 1u) << which;
                EXPECT_EQ(shown.shown[0].onScreen, shown.shown[0].sizeHint) << which;
            } else {
                ui::ScriptedModalRunner scripted;
                scripted.Then(QStringLiteral("PumpingDialog"), [&](QDialog* d) {
                    EXPECT_EQ(d->size(), d->sizeHint()) << which;
                    return int(QDialog::Accepted);
                });
                ui::RunModal(&dialog);
                EXPECT_TRUE(scripted.AllRun()) << which;
            }
        };

        run();
        EXPECT_EQ(dialog.atShow, dialog.sizeHint()) << which << ", first showing";
        EXPECT_EQ(dialog.nativeAtShow, dialog.atShow) << which << ", first showing";

        dialog.AddLines(6);
        const QSize grown = dialog.sizeHint();
        run();
        EXPECT_EQ(dialog.atShow, grown) << which << ", shown again after growing";
        EXPECT_EQ(dialog.nativeAtShow, grown) << which << ", shown again after growing";
    }
}

QDialog* SelfFreeing(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("SelfFreeing"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

}  // namespace

// The program's runner, in a program of its own: a dialog on the stack that
// would free itself comes back alive and is freed by its scope alone; one
// made with new is freed once.
QL_CHILD_ROUTINE(SelfFreeingDialogsUnderExec)
{
    ui::InstallModalRunner(nullptr);
    // Each dialog goes as soon as it is up, as Esc would take it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start(5);
    {
        QDialog onStack;
        ui::RunModal(SelfFreeing(&onStack));
    }
    QPointer<QDialog> made = SelfFreeing(new QDialog);
    ui::RunModalAndFree(made);
    return made ? 3 : 0;
}

TEST(ModalRunner, ADialogThatFreesItselfIsFreedOnceAndOnlyWhenMadeWithNew)
{
    testsupport::ChildProcess child(QStringLiteral("SelfFreeingDialogsUnderExec"));
    EXPECT_EQ(child.Finish(), 0) << child.ErrorText().toStdString();

    // The tests' runner refuses the one on the stack, so that the test that
    // ran it fails, and runs the others.
    ui::ScriptedModalRunner scripted;
    scripted.Then(QStringLiteral("SelfFreeing"), [](QDialog*) { return int(QDialog::Accepted); });
    {
        QDialog onStack;
        EXPECT_EQ(ui::RunModal(SelfFreeing(&onStack)), QDialog::Rejected);
    }
    ASSERT_EQ(ui::ScriptedModalRunner::refused, std::vector<QString>{QStringLiteral("SelfFreeing")});
    ui::ScriptedModalRunner::refused.clear();
    EXPECT_TRUE(scripted.ran.empty());

    QPointer<QDialog> made = SelfFreeing(new QDialog);
    EXPECT_EQ(ui::RunModalAndFree(made), QDialog::Accepted);
    EXPECT_TRUE(scripted.AllRun());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(made);
}
