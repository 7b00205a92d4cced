#pragma once
// The 1098-T entry window: tuition statements, with the payment boxes
// marked while a return reports both, and the student instructions the
// recipient copy prints.
#include "forms/f1098/T98TWindowLink.h"
#include "framework/entry/EntryWindow.h"

#include <QStringList>

class TqlT98T : public TEntryWindow, public TT98TWindowLink {
    Q_OBJECT
public:
    explicit TqlT98T(QWidget* parent = nullptr);
    ~TqlT98T() override;

    // The panels of box 1 and box 2 in the colour given.
    void SetPaymentBoxColor(const QColor& color);
    // Rebuilds the instruction lines from the client on line's instructions,
    // before the recipient copies of the driver path print.
    void PrepareStudentInstructions() override;
    // The wrapped instruction lines and the empty entries after them: "~INSn" prints entry n - 1.
    const QStringList& InstructionLines() const override { return instructionLines_; }

    // File > Student Instructions: the client editor on its 1098-T Instructions page.
    void muMainFileStudentInstructionsClick();

private:
    // Payments received or amounts billed, never both: the last check of a
    // post, refused at box 1 with both boxes yellow.
    void CheckPayments();
    void UpdateStudentInstructionsItem();

    QStringList instructionLines_;
};

// The one 1098-T window while it exists.
extern TqlT98T* qlT98T;
