#pragma once
// The 1099-R's dot-matrix and PCL layouts (the two-to-a-page form, the
// four-up page of one return, the 1096) and the sheet of its print runs,
// with the places of the driver path's form images.
#include "printing/PrintGeometry.h"
#include "printing/RawLayouts.h"

namespace RPrinting {

const entry::RawLayouts& RawLayouts();
const entry::PrintGeometry& Geometry();

}  // namespace RPrinting
