#pragma once
// The driver print path's tables of the three core forms: box tokens and the
// data-only layouts on preprinted Copy A; and the forms' print geometry.
#include "printing/GdiLayouts.h"
#include "printing/PrintGeometry.h"

namespace CoreGdiLayouts {

const entry::GdiLayout& Misc();
const entry::GdiLayout& Int();
const entry::GdiLayout& Div();

// Two forms to a sheet, the 1096, and the places of each copy's images.
const entry::PrintGeometry& MiscGeometry();
const entry::PrintGeometry& IntGeometry();
const entry::PrintGeometry& DivGeometry();

}  // namespace CoreGdiLayouts
