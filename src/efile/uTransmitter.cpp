#include "efile/uTransmitter.h"

namespace uTransmitter {

void ShowTransmitterInformation(Focus, QWidget*) {}

}  // namespace uTransmitter
