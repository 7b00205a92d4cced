#include "efile/Magview.h"

namespace Magview {

void ShowTransmittalViewer(const QString&, const QString&) {}
QWidget* Viewer() { return nullptr; }

}  // namespace Magview
