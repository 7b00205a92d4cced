#pragma once
// The program's start and end once it knows it is the only copy: the splash,
// the main window and its creation handler, the data module and the
// long-lived dialogs, made in a fixed order (the families have registered
// their windows and dialogs before); at the end destroyed in the
// reverse order: the entry windows still open, the dialogs from the last to
// the first, the data module (which removes this session's row) and last the
// main window.
#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class TQLDM;
class TqlMain;

namespace Startup {

// The class names of the long-lived dialogs in their order of creation.
// Start-up makes each through the dialog registry; a name nobody registered
// (a dialog of a family not built) is passed over.
const QStringList& DialogOrder();

// Registers the dialogs of the shell and the layers below it; each family
// registers its own (Families::RegisterDialogs).
void RegisterDialogs();

// Removes the scratch files that runs killed in an earlier start left
// behind: a PDF run's in the PDF folder (or a client's folder below it), any
// in the filing folders, a backup's file list in the temporary folder. Only
// those that no running copy holds and that are older than started go
// (sys::SweepScratchFiles).
void SweepScratchFiles(const QDateTime& started);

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
