#pragma once
// The program's start and end once it knows it is the only copy: the splash,
// the main window and its creation handler, the data module and the
// long-lived dialogs, made in a fixed order; at the end destroyed in the
// reverse order: the entry windows still open, the dialogs from the last to
// the first, the data module (which removes this session's row) and last the
// main window.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class TQLDM;
class TqlMain;

namespace Startup {

// One long-lived dialog: its class, and how it is made hidden, owned by the
// main window, into its form variable.
struct DialogEntry {
    const char* className;
    QWidget* (*create)(QWidget* owner);
};

// The long-lived dialogs in their order of creation.
const std::vector<DialogEntry>& Dialogs();

}  // namespace Startup

class TStartup {
public:
    TStartup();
    ~TStartup();
    TStartup(const TStartup&) = delete;
    TStartup& operator=(const TStartup&) = delete;

    // Shows the splash, makes the main window, the data module and the
    // dialogs, closes the splash and shows the main window. False when the
    // start failed: why has been shown and what was made is gone again.
    bool Run();
    // Destroys what Run made, in the reverse order; nothing when it is gone.
    void TearDown();

    TqlMain* MainWindow() const;
    // The dialogs still alive, in their order of creation.
    std::vector<QWidget*> DialogWindows() const;

private:
    QPointer<TqlMain> main_;
    std::unique_ptr<TQLDM> dataModule_;
    std::vector<QPointer<QWidget>> dialogs_;
};
