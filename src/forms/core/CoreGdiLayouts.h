#pragma once
// The driver print path's tables of the three core forms: image places,
// box tokens and the data-only layouts on preprinted Copy A.
#include "printing/GdiLayouts.h"

namespace CoreGdiLayouts {

const entry::GdiLayout& Misc();
const entry::GdiLayout& Int();
const entry::GdiLayout& Div();

}  // namespace CoreGdiLayouts
