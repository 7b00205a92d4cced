#pragma once
// Form 4419, the application for a transmitter control code, printed from its
// form image with the transmitter's data, together with or instead of its
// general instructions.
#include "efile/GDIBase.h"

class QLineEdit;
class QSpinBox;

// "Form 4419 Print Options".
class Tfm4419Options : public TGDIBaseDlg {
    Q_OBJECT
public:
    explicit Tfm4419Options(QWidget* parent = nullptr);
    ~Tfm4419Options() override;

    void chFormClick();
    void chInstructionsClick();
    // Prints the chosen pages in one job.
    void bPrintClick();

    // The replacements of the form's placeholders, read from the transmitter
    // row and the dialog when a placeholder is met.
    formimage::TokenFiller TokenCallback() const;

    QSpinBox* spReportingYear = nullptr;
    QLineEdit* edTitle = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

namespace fm4419prt {

// The transmitter window's Form 4419 button: picks the form printer, asks the
// print dialog, posts the transmitter row when it is being edited and shows
// the Form 4419 print options.
void OpenForm4419Options(QWidget* parent = nullptr);

}  // namespace fm4419prt
