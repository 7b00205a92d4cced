#pragma once
// Where the 5498-ESA's print runs put each item of a return: the dot-matrix
// form and 1096, the PCL form on blank paper, preprinted copies and the
// federal Copy A, the data-only form, the tokens of its form images, and its
// sheet of three forms.
#include "printing/GdiLayouts.h"
#include "printing/PrintGeometry.h"
#include "printing/RawLayouts.h"

namespace entry {
struct FormDesc;
}

namespace F5498EPrinting {

// Hangs the 5498-ESA's print runs and layouts on its description.
void Describe(entry::FormDesc& d);

const entry::RawLayouts& RawLayouts();
const entry::GdiLayout& GdiLayout();
const entry::PrintGeometry& Geometry();

}  // namespace F5498EPrinting
