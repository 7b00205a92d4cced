#pragma once
// Form 4419, the application for a transmitter control code, printed from its
// form image with the transmitter's data.
class QWidget;

namespace fm4419prt {

// The transmitter window's Form 4419 button: picks the form printer, asks the
// print dialog, posts the transmitter row when it is being edited and shows
// the Form 4419 print options.
void OpenForm4419Options(QWidget* parent = nullptr);

}  // namespace fm4419prt
