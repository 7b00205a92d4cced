#pragma once
// Where the 3921's print runs put each item of a return: the dot-matrix and
// PCL forms and their 1096, the data-only form and the tokens of its images.
#include "printing/GdiLayouts.h"
#include "printing/RawLayouts.h"

namespace entry {
struct FormDesc;
}

namespace F3921Printing {

void Describe(entry::FormDesc& d);

const entry::RawLayouts& RawLayouts();
const entry::GdiLayout& GdiLayout();

}  // namespace F3921Printing
