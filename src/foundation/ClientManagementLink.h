#pragma once
// What the main window asks of the client management window. That window
// lives with the client subsystem; it installs itself here when it is made,
// so the shell reaches it without knowing its class. Until then none is
// installed and the main window behaves as when the window does not exist.
#include "foundation/MainSettings.h"

#include <QString>

class QWidget;

class TClientManagementLink {
public:
    virtual ~TClientManagementLink() = default;

    // The window itself (shown, hidden, brought forward by the main window).
    virtual QWidget* Window() = 0;
    // Releases the client on line (Main::ClientOnLine becomes empty).
    virtual void ReleaseActiveClient() = 0;
    // The program is closing: the window closes without asking.
    virtual void SetTerminating() = 0;
    // Refreshes the task actions after the command states changed.
    virtual void UpdateTaskActions() = 0;
    // The Release button: enabled or not, and its hint.
    virtual void SetReleaseState(bool enabled, const QString& hint) = 0;
    // Its Client table, closed while the databases are away (backup).
    virtual void CloseClientTable() = 0;
    virtual void OpenClientTable() = 0;
    // Puts the client on line again; false when it cannot.
    virtual bool SelectClient(const QString& clientId) = 0;
    // After a restore: refreshes its grid and focuses its search box.
    virtual void RefreshClients() = 0;
    // Its Active Forms command: the forms with returns of its selected client.
    virtual void ActiveForms() = 0;
    // What the settings keep of it at exit (size, order, filter, on top).
    virtual Main::WindowsState::ClientManagement SavedState() = 0;
    // The Id of the client row current in its list; empty when none can be read.
    virtual QString CurrentClientId() { return {}; }
};

namespace Main {

// The client management window, when one is installed.
inline TClientManagementLink* ClientManagement = nullptr;

}  // namespace Main
