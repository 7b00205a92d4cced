#pragma once
// The transmittal viewer: an IRS transmittal record by record, with its form
// types, payers and payees, and the values of Form 4804.
#include <QString>

class QWidget;

namespace Magview {

// Creates the viewer, selects the printer and runs its Open command; the
// viewer closes again when nothing was opened.
void ShowTransmittalViewer(const QString& printerName, const QString& startFolder);
// The viewer while it exists (there is one at a time), else nullptr.
QWidget* Viewer();

}  // namespace Magview
