#pragma once
// The dot-matrix and PCL layouts of the three core forms.
#include "printing/RawLayouts.h"

namespace CoreForms {

const entry::RawLayouts& MiscRawLayouts();
const entry::RawLayouts& IntRawLayouts();
const entry::RawLayouts& DivRawLayouts();

}  // namespace CoreForms
