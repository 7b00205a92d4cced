#include "efile/fm4419prt.h"

namespace fm4419prt {

void OpenForm4419Options(QWidget*) {}

}  // namespace fm4419prt
