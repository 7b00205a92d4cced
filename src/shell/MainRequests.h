#pragma once
// What the shell's own dialogs (the about box, the preferences, the update
// download, the web mail, the TIN-matching letters) ask of the main window
// beyond the link the other layers use (foundation/MainWindowLink.h): the
// requests its timer carries out, its message window, the update shortcut,
// Explore, and its hint and focus components. The dialogs
// reach the main window through this alone, so that the main window may
// include them and they need not include it.
#include <QString>

class TBalloonHint;
class TFocusColor;

class TMainRequests {
public:
    virtual ~TMainRequests() = default;

    // Help > E-Mail Technical Support, carried out by the next tick.
    virtual void RequestSupportMail() = 0;
    // A page opened by the next tick.
    virtual void RequestURL(const QString& address) = 0;
    virtual void ShowMsgWindow(const QString& text) = 0;
    // The desktop shortcut to a downloaded update.
    virtual void CreateUpdateShortcut(const QString& installerPath, const QString& newVersion) = 0;
    virtual void DeleteUpdateShortcut() = 0;
    // Opens the explore folder once set, else the program folder.
    virtual void muMainModuleLaunchExplorerClick() = 0;
    virtual TBalloonHint* BalloonHint1() const = 0;
    virtual TFocusColor* FocusColor1() const = 0;
};

namespace Main {

// The main window while it exists; nullptr before and after.
inline TMainRequests* Requests = nullptr;

}  // namespace Main
