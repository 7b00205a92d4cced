#pragma once
// Where the 1099-LTC's print runs put each item of a return: the dot-matrix
// form and 1096, the PCL form and 1096, the data-only form on preprinted
// Copy A, the tokens of its form images (the insured's block among them),
// and its sheet of three forms.
#include "printing/GdiLayouts.h"
#include "printing/PrintGeometry.h"
#include "printing/RawLayouts.h"

namespace entry {
struct FormDesc;
}

namespace LTCPrinting {

// Hangs the 1099-LTC's print runs and layouts on its description.
void Describe(entry::FormDesc& d);

const entry::RawLayouts& RawLayouts();
const entry::GdiLayout& GdiLayout();
const entry::PrintGeometry& Geometry();

// The insured's city line of the raw forms: the foreign line of an insured
// abroad, else "city, ST zip".
QString InsuredCityLine(const db::Table& row);
// The date certified as eight digits (mmddyyyy); empty when there is none.
QString CertifiedDigits(const db::Table& row);

}  // namespace LTCPrinting
