#pragma once
// What each copy of a form type prints on the PCL path: the caption of its
// check box in the PCL print options and the overlay file laid under its
// data. A copy without an overlay is printed data-only onto preprinted stock;
// a copy the form does not have is captioned "N/A" and has no overlay either.
#include <QString>
#include <array>
#include <vector>

namespace LaserCopies {

// The copy boxes that carry a caption of the form type.
enum CopyBox { kCopyB, kCopyC, kCopyD, kCopy1, kCopy2, kCopy4Up, kSummary, kCopyBoxCount };
// The copy boxes that carry an overlay (Copy A and Summary never have one here).
enum OverlayBox { kOverlayB, kOverlayInstructions, kOverlayC, kOverlayD, kOverlay1, kOverlay2, kOverlay4Up,
                  kOverlayBoxCount };

// What the dialog offers beside the copies, where a form type differs from the
// information returns.
struct Variant {
    const char* copyACaption = nullptr;  // nullptr: "Preprinted " and the form type
    // The "Fed Copy A" box and SSN truncation are offered (and the truncation
    // stored in the preference).
    bool fedCopyAChoice = true;
    bool noPreprinted4Up = false;        // the 4-UP copy has no preprinted stock
};

struct FormCopies {
    const char* formType;
    std::array<const char*, kCopyBoxCount> captions;
    // Overlay file names; empty where the copy has none.
    std::array<const char*, kOverlayBoxCount> overlays;
    Variant variant = {};
};

// Every form type of the PCL path, in the order of the form-type list.
const std::vector<FormCopies>& All();
// The row of a form type; null when there is none.
const FormCopies* Find(const QString& formType);
// The caption of Copy A: the preprinted IRS Copy A, or the W-2's Copy A for the SSA.
QString CopyACaption(const FormCopies& row);
// The full name of an overlay file: the form folder of the application folder
// and the name; empty for an empty name.
QString OverlayPath(const char* name);

}  // namespace LaserCopies
