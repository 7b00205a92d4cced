#pragma once
// The transmitter / submitter window: the one row of the shared Transmitter
// table (the IRS transmitter, its correspondence company and contact, the SSA
// submitter), the agencies' sign-in values and the browser choice.
class QWidget;

namespace uTransmitter {

// The page and field the window opens on.
enum class Focus { None, TCC, Correspondence, Submitter, SubmitterContact };

// Creates the window, opens it on the requested page and field and runs it
// modally; it frees itself when closed.
void ShowTransmitterInformation(Focus focus = Focus::None, QWidget* parent = nullptr);

}  // namespace uTransmitter
