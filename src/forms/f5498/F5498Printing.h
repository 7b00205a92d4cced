#pragma once
// Where the 5498's print runs put each item of a return: the dot-matrix form
// and 1096, the PCL form and 1096, the data-only form on preprinted Copy A,
// the tokens of its form images, and its sheet of two forms.
#include "printing/GdiLayouts.h"
#include "printing/PrintGeometry.h"
#include "printing/RawLayouts.h"

namespace entry {
struct FormDesc;
}

namespace F5498Printing {

// Hangs the 5498's print runs and layouts on its description.
void Describe(entry::FormDesc& d);

const entry::RawLayouts& RawLayouts();
const entry::GdiLayout& GdiLayout();
const entry::PrintGeometry& Geometry();

// The telephone line of the family's images: shown only when the client
// prints its telephone (the shared token shows it always).
std::optional<QString> PhoneToken(TEntryWindow& window, const QString& token);

}  // namespace F5498Printing
