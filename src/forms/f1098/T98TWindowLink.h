#pragma once
// What the 1098-T's driver print run asks of its window: the student's
// instructions broken into the printed lines. The window implements it, so
// that the print layouts, which the window's description includes, need not
// include the window.
#include <QStringList>

class TT98TWindowLink {
public:
    virtual ~TT98TWindowLink() = default;
    // Rebuilds the instruction lines from the client on line's instructions.
    virtual void PrepareStudentInstructions() = 0;
    // The wrapped instruction lines and the empty entries after them.
    virtual const QStringList& InstructionLines() const = 0;
};
