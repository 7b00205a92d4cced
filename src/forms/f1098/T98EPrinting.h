#pragma once
// Where the 1098-E's print runs put each item of a return: the dot-matrix
// form and 1096, the PCL form and 1096, the data-only form on preprinted
// Copy A, the tokens of its form images, and its sheet.
#include "printing/GdiLayouts.h"
#include "printing/PrintGeometry.h"
#include "printing/RawLayouts.h"

namespace entry {
struct FormDesc;
}

namespace T98EPrinting {

// Hangs the 1098-E's print runs and layouts on its description.
void Describe(entry::FormDesc& d);

const entry::RawLayouts& RawLayouts();
const entry::GdiLayout& GdiLayout();
const entry::PrintGeometry& Geometry();

}  // namespace T98EPrinting
