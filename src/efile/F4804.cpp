#include "efile/F4804.h"

namespace F4804 {

void ResetPayeeRecords() {}
void CollectTransmittalValues(const QString&) {}
void ShowOptions(const QString&, QWidget*) {}

}  // namespace F4804
