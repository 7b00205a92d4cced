// A dialog comes up at the size its layout asks for, also when its show event
// processes events (as the main window's message pane does) and when it is
// shown again after its contents grew: its window on the screen's side has
// that size before it is shown, so no report of an older size can win.
#include "common/ShownModalRunner.h"
#include "platform/ui/ModalRunner.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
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

}  // namespace
