#pragma once
// The frame of the retirement and benefit windows: the common frame under a
// title of many lines.
#include "forms/shared/FormParts.h"

namespace RetirementFrame {

// The common frame with a title of titleLines lines: the title grows by a
// line's height for each past the second and the right column below it
// moves down as far; the payer's block is captioned payerCaption.
std::vector<entry::Place> TitledPlaces(const FormParts::LeftColumn& c, QRect omb, int titleLines,
                                       const QString& payerCaption);

}  // namespace RetirementFrame
