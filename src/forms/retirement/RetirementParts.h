#pragma once
// What the retirement and benefit windows share beyond the families' parts:
// the right column under a title of many lines, and the double-click that
// shows the help on a box's codes.
#include "forms/shared/FormParts.h"

class QWidget;

namespace RetirementParts {

// The common frame with a title of titleLines lines: the title grows by a
// line's height for each past the second, the right column below it moves
// down as far; the payer's block is captioned payerCaption.
std::vector<entry::Place> TitledFrame(const FormParts::LeftColumn& c, QRect omb, int right, int rightWidth,
                                      int titleLines, const QString& payerCaption);

// A double-click on the code edit, or on any other control given, shows the
// edit's help topic as a pop-up.
void ShowCodesOnDoubleClick(QWidget* edit, QWidget* also = nullptr);

}  // namespace RetirementParts
