#pragma once
// The 1099-R on the driver print path: the box tokens of its form images and
// the data-only form on preprinted Copy A, two to a sheet (the images take
// their token places from it).
#include "printing/GdiLayouts.h"

namespace RGdiLayouts {

const entry::GdiLayout& Gdi();

}  // namespace RGdiLayouts
