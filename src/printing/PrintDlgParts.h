#pragma once
// Pieces the print-option dialogs share: the target-printer and client
// groups the Print Forms command fills, the blinking notices, and the small
// rules of their controls.
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QWidget;

namespace PrintDlgParts {

QLabel* Label(QWidget* parent, const char* name, const QString& text);
QCheckBox* Box(QWidget* parent, const char* name, const QString& caption);

struct PrinterLabels {
    QLabel* printer = nullptr;
    QLabel* server = nullptr;
    QLabel* location = nullptr;
    QLabel* port = nullptr;
};
struct ClientLabels {
    QLabel* id = nullptr;
    QLabel* name = nullptr;
    QLabel* contact = nullptr;
    QLabel* telephone = nullptr;
};
// " Target Printer " and " Client Information ", each a column of captioned labels.
QGroupBox* TargetPrinterGroup(QWidget* parent, PrinterLabels& labels);
QGroupBox* ClientGroup(QWidget* parent, ClientLabels& labels);

// Shows the label with its text flashing on and off until it is hidden
// again; in red when its first showing asks for it.
void ShowBlinking(QLabel* label, bool red = false);
bool IsBlinking(const QLabel* label);
// Ends the flashing: the label stays shown in its steady colour.
void StopBlinking(QLabel* label);

// The hint of a label becomes its caption, as the dialogs show whom they
// print for when the caption is cut.
void HintFromCaption(QLabel* label);

// The dialog's own setting of a control, whatever its group's state: a
// control of a group disabled for a run keeps the state it will return to.
bool OwnEnabled(const QWidget* control);

// Lets the window serve clicks and paint between the records of a run.
void ProcessMessages();

// Brings the window to the top and centres it on the screen.
void CentreOnScreen(QWidget* window);

}  // namespace PrintDlgParts
