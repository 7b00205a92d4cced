#pragma once
// What the Maryland and Idaho reconciliation dialogs share: their amount
// edits, their behaviour on screen (centred, keys, pointer, the main
// window's balloon) and their results.
#include "platform/rtl/Currency.h"

#include <QString>

class QDialog;
class QGridLayout;
class QLabel;
class QWidget;

namespace ui {
class NumericEdit;
}

namespace ReconcileDialog {

// An amount edit: ",0.00;(,0.00)", at most 15 characters typed; what the
// operator enters lies from 0 to 999,999,999.99; read-only when the operator
// does not enter it.
ui::NumericEdit* AmountEdit(QWidget* parent, const char* name, bool editable);
// A count edit: ",0;(,0)", at most 5 digits, 99,999 at most; read-only.
ui::NumericEdit* CountEdit(QWidget* parent, const char* name);
// A caption in the first column of the row and the control in the second;
// the label (returned) is the control's buddy.
QLabel* AddRow(QGridLayout* grid, int row, const QString& caption, QWidget* control);

// Enter and automatic advance as the settings say, the pointer following the
// focused edit.
void InstallKeyAndPointer(QDialog* dialog);
// Brought to the top, centred on its screen.
void BringToFront(QDialog* dialog);
// The main window's balloon; nothing without a main window.
void ShowBalloon(const QString& title, const QString& text);

// Whole dollars, half a dollar rounding up, in 9 digits with leading zeros
// followed by "00".
QString WholeDollarsText(Currency amount);

}  // namespace ReconcileDialog
