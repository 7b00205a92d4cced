// A dialog comes up at the size its layout asks for, also when its show event
// processes events (as the main window's message pane does) and when it is
// shown again after its contents grew: its window on the screen's side has
// that size before it is shown, so no report of an older size can win. A
// dialog is freed by its owner or by RunModalAndFree, once, never by itself.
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
#include <cstdio>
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

// One way of running a dialog, and how it must end under either runner.
struct LifetimeCase {
    const char* name;
    bool onStack;      // else made with new and owned by nothing
    bool freesItself;  // Qt::WA_DeleteOnClose
    bool andFree;      // RunModalAndFree, else RunModal
    bool refused;      // recorded, so that the test or program that ran it fails
    bool freed;        // gone as the run returns (else its scope or the test frees it)
};

const LifetimeCase kLifetimeCases[] = {
    {"kept on the stack", true, false, false, false, false},
    {"on the stack, freeing itself", true, true, false, true, false},
    {"made with new, freeing itself, kept", false, true, false, true, false},
    {"made with new, kept", false, false, false, false, false},
    {"made with new, given up", false, false, true, false, true},
    {"made with new, freeing itself, given up", false, true, true, false, true},
};

QDialog* Prepared(QDialog* dialog, bool freesItself)
{
    dialog->setObjectName(QStringLiteral("Lifetime"));
    dialog->setAttribute(Qt::WA_DeleteOnClose, freesItself);
    return dialog;
}

// Runs every case under the runner in force, each dialog accepted by the
// operator; what went otherwise than the case says. A dialog freed twice
// ends the program instead.
QStringList LifetimeProblems()
{
    QStringList problems;
    for (const LifetimeCase& c : kLifetimeCases) {
        const QString name = QLatin1String(c.name);
        const std::size_t refusedBefore = ui::RefusedSelfFreeing().size();
        int result = -1;
        bool freed = false;
        if (c.onStack) {
            QDialog onStack;
            result = ui::RunModal(Prepared(&onStack, c.freesItself));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            QPointer<QDialog> made = Prepared(new QDialog, c.freesItself);
            result = c.andFree ? ui::RunModalAndFree(made) : ui::RunModal(made);
            freed = made.isNull();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!c.freed && !made)
                problems << name + QStringLiteral(": freed by itself");
            delete made.data();
        }
        const bool refused = ui::RefusedSelfFreeing().size() > refusedBefore;
        ui::RefusedSelfFreeing().resize(refusedBefore);
        if (result != QDialog::Accepted)
            problems << name + QStringLiteral(": the run gave %1").arg(result);
        if (refused != c.refused)
            problems << name + (c.refused ? QStringLiteral(": not refused") : QStringLiteral(": refused"));
        if (freed != c.freed)
            problems << name + (c.freed ? QStringLiteral(": not freed") : QStringLiteral(": freed by the run"));
    }
    return problems;
}

// The operator accepts each modal dialog as soon as it is up.
class Accepter : public QObject {
public:
    Accepter()
    {
        connect(&timer_, &QTimer::timeout, this, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        timer_.start(5);
    }

private:
    QTimer timer_;
};

}  // namespace

// The program's runner, in a program of its own, where a dialog freed twice
// is a program that died.
QL_CHILD_ROUTINE(LifetimesUnderExec)
{
    ui::InstallModalRunner(nullptr);
    Accepter accepter;
    const QStringList problems = LifetimeProblems();
    for (const QString& problem : problems)
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    return problems.isEmpty() ? 0 : 1;
}

// A dialog that frees itself run by RunModal, in a second program that
// otherwise goes well.
QL_CHILD_ROUTINE(RunsASelfFreeingDialog)
{
    ui::InstallModalRunner(nullptr);
    Accepter accepter;
    QDialog onStack;
    ui::RunModal(Prepared(&onStack, true));
    return 0;
}

// A modal run never frees a dialog by the dialog's own attribute: RunModal
// refuses one that would (it runs it, freed by its owner alone, and records
// it), RunModalAndFree frees the one it is given as the run ends. The same
// under the program's runner and the tests'.
TEST(ModalRunner, ADialogIsFreedByItsOwnerOrByRunModalAndFreeAndNeverByItself)
{
    testsupport::ChildProcess child(QStringLiteral("LifetimesUnderExec"));
    EXPECT_EQ(child.Finish(), 0) << "the program's runner:\n" << child.ErrorText().toStdString();

    ui::ScriptedModalRunner scripted;
    for (std::size_t i = 0; i < std::size(kLifetimeCases); ++i)
        scripted.Then(QStringLiteral("Lifetime"), [](QDialog* d) {
            d->accept();
            return d->result();
        });
    const QStringList problems = LifetimeProblems();
    EXPECT_TRUE(problems.isEmpty()) << "the tests' runner:\n" << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(scripted.AllRun());
}

// The real-loop tests run the program's runner in a second program: one that
// ran a dialog that frees itself fails, naming it, though all else went well.
TEST(ModalRunner, ASecondProgramThatRanASelfFreeingDialogFails)
{
    testsupport::ChildProcess child(QStringLiteral("RunsASelfFreeingDialog"));
    EXPECT_NE(child.Finish(), 0);
    EXPECT_TRUE(child.ErrorText().contains(QStringLiteral("frees itself when it closes: QDialog Lifetime")))
        << child.ErrorText().toStdString();
}
