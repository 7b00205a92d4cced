#pragma once
// Pieces the print-option dialogs share: the target-printer and client
// groups the Print Forms command fills, the blinking notices, and the small
// rules of their controls.
#include <QString>

#include <initializer_list>

class QCheckBox;
class QColor;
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

// ---- the copy boxes of the form dialogs ----

// How many of the boxes are checked.
int CheckedCount(std::initializer_list<const QCheckBox*> boxes);
// The first checked box in the order given; null when none is.
QCheckBox* FirstChecked(std::initializer_list<QCheckBox*> boxes);
void Uncheck(std::initializer_list<QCheckBox*> boxes);
// Copy A and the summary can always be chosen; every other copy only when
// its hint names what it prints.
void EnableCopiesWithNames(QCheckBox* copyA, QCheckBox* summary, std::initializer_list<QCheckBox*> copies);
// Whether recipient copies show masked TINs: as the box asks, but never on
// preprinted federal Copy A.
bool TruncateTIN(const QCheckBox* copyA, const QCheckBox* fedCopyA, const QCheckBox* suppressTIN);
// The caption of a box or label in the colour.
void SetCaptionColour(QWidget* control, const QColor& colour);

// Lets the window serve clicks and paint between the records of a run.
void ProcessMessages();

// Brings the window to the top and centres it on the screen.
void CentreOnScreen(QWidget* window);

}  // namespace PrintDlgParts
