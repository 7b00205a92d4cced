#pragma once
// Where the 1099-B's items go on each print path: the dot-matrix and PCL
// layouts, the driver path's box tokens and data-only layout, and its sheet.
#include "printing/GdiLayouts.h"
#include "printing/PrintGeometry.h"
#include "printing/RawLayouts.h"

namespace BPrintLayouts {

const entry::RawLayouts& Raw();
const entry::GdiLayout& Gdi();
const entry::PrintGeometry& Geometry();

}  // namespace BPrintLayouts
