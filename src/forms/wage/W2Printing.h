#pragma once
// The W-2's print description: its sheet and W-3 for the three print paths
// and its dot-matrix and PCL forms.
#include "printing/PrintGeometry.h"
#include "printing/RawLayouts.h"

class TEntryWindow;

namespace WageForms {

const entry::PrintGeometry& W2PrintGeometry();
const entry::RawLayouts& W2RawLayouts();

}  // namespace WageForms
