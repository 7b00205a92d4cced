#pragma once
// What the retirement and benefit windows share beyond their frame: the
// double-click that shows the help on a box's codes.

class QWidget;

namespace RetirementParts {

// A double-click on the code edit, or on any other control given, shows the
// edit's help topic as a pop-up.
void ShowCodesOnDoubleClick(QWidget* edit, QWidget* also = nullptr);

}  // namespace RetirementParts
