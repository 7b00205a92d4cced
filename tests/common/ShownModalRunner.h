#pragma once
// For tests of how a dialog comes up: while it lives, modal dialogs run the
// program's own way (ui::QtModalRunner, so QDialog::exec), and each is closed
// again once it is on the screen, after a look at it. What the window was like
// when its show event arrived is kept too: the size Qt gave it and the size of
// its window on the screen's side.
#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <ostream>
#include <vector>

// Sizes in the tests' failure messages.
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }

namespace testsupport {

class ShownModalRunner : public ui::ModalRunner {
public:
    struct Shown {
        QString name;       // objectName of the dialog
        QSize atShow;       // its size when its show event arrived
        QSize nativeAtShow; // its screen window's size then
        QSize onScreen;     // its size once on the screen
        QSize sizeHint;     // what its layout asks for
    };

    // The look taken once the dialog is on the screen, before it is closed.
    std::function<void(QDialog*)> look;
    std::vector<Shown> shown;

    ShownModalRunner() : previous_(&ui::CurrentModalRunner()) { ui::InstallModalRunner(this); }
    ~ShownModalRunner() override { ui::InstallModalRunner(previous_); }

    int Run(QDialog* dialog) override
    {
        shown.push_back({dialog->objectName(), {}, {}, {}, {}});
        const std::size_t index = shown.size() - 1;
        ShowWatch watch(*this, index);
        dialog->installEventFilter(&watch);
        CloseOnceMapped(dialog, index);
        const int result = ui::QtModalRunner().Run(dialog);
        dialog->removeEventFilter(&watch);
        return result;
    }

private:
    class ShowWatch : public QObject {
    public:
        ShowWatch(ShownModalRunner& runner, std::size_t index) : runner_(runner), index_(index) {}
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // Filters see the event before the dialog's own showEvent does.
            if (event->type() == QEvent::Show) {
                auto* w = static_cast<QWidget*>(watched);
                runner_.shown[index_].atShow = w->size();
                if (QWindow* native = w->windowHandle())
                    runner_.shown[index_].nativeAtShow = native->size();
            }
            return false;
        }

    private:
        ShownModalRunner& runner_;
        std::size_t index_;
    };

    // A show event may process events itself: the look waits until the
    // window has really been put on the screen.
    void CloseOnceMapped(QDialog* dialog, std::size_t index)
    {
        QTimer::singleShot(10, dialog, [this, dialog, index] {
            if (!dialog->windowHandle() || !dialog->windowHandle()->isVisible()) {
                CloseOnceMapped(dialog, index);
                return;
            }
            Shown& s = shown[index];
            s.onScreen = dialog->size();
            s.sizeHint = dialog->sizeHint();
            if (look)
                look(dialog);
            dialog->done(QDialog::Accepted);
        });
    }

    ui::ModalRunner* previous_;
};

}  // namespace testsupport
