#pragma once
// The W-2G's print description: its dot-matrix form and 1096, the sheet of
// its copies on the driver path (two to a page, the four-up and the legal
// pressure-seal sheets, a blank lower Copy A) and the tokens of its images.
// The W-2G has no PCL layout: the laser letter prints through the driver.
#include "printing/GdiLayouts.h"
#include "printing/PrintGeometry.h"
#include "printing/RawLayouts.h"

namespace W2GPrinting {

const entry::RawLayouts& RawLayouts();
const entry::PrintGeometry& Geometry();
const entry::GdiLayout& GdiLayout();

}  // namespace W2GPrinting
