#pragma once
// "GDI Print Options": the base of the dialogs that print a single form of
// the agencies (Form 4419) from its form image on the printer canvas: the
// designated forms, the transmitter summary, the target printer, a message
// line, and Print and Cancel with the busy state of a run. The unit also
// holds what such a print has alike with the Form 4804 print: placing one
// image on the canvas and the upper-casing of its tokens.
#include "platform/formimage/FormImage.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

class TGDIBaseDlg : public QDialog {
    Q_OBJECT
public:
    explicit TGDIBaseDlg(QWidget* parent = nullptr);
    ~TGDIBaseDlg() override;

    // lbMessage := text; pending window messages are processed so that it shows during a run.
    void ShowMessage(const QString& text);
    void ClearMessage();
    // "Print" is enabled (and a tab stop) while a form or its instructions are chosen.
    void UpdatePrintButton();
    void SetPrinting(bool value);
    // Keeps the name and shows the printer's name, server, location and port.
    void ShowPrinter(const QString& printerName);

    void bCancelClick();
    void bHelpClick();

    bool Printing = false;
    bool Cancelled = false;
    QString PrinterName;

    QGroupBox* gbDesignatedForms = nullptr;
    QCheckBox* chForm = nullptr;
    QCheckBox* chInstructions = nullptr;
    QCheckBox* chGeneral = nullptr;
    QGroupBox* gbTransmitter = nullptr;
    QLabel* lbClientID = nullptr;
    QLabel* lbClientName = nullptr;
    QLabel* lbContact = nullptr;
    QLabel* lbTelephone = nullptr;
    QLabel* lbPrinter = nullptr;
    QLabel* lbServer = nullptr;
    QLabel* lbLocation = nullptr;
    QLabel* lbPort = nullptr;
    QLabel* lbMessage = nullptr;
    QPushButton* bPrint = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bHelp = nullptr;

protected:
    // Escape is Cancel: while printing it asks before the run stops.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

    // Where a derived dialog adds its own controls to the designated forms.
    QVBoxLayout* designatedLayout_ = nullptr;
    int helpContext_ = 0;
};

namespace GDIBase {

// Looks a token up; nullopt when the form has no such token.
using TokenLookup = std::function<std::optional<QString>(const QString& upperToken)>;

// The token callback of the agencies' forms: a known token is replaced by its
// value upper-cased, except the one token whose value keeps its case (the
// e-mail address); any other "~" text is drawn as itself, upper-cased.
formimage::TokenFiller UpperCasedTokens(TokenLookup lookup, const QString& keptCaseToken);

// Loads the image and plays it on the open document of the printer canvas:
// width x height inches (whole pixels, fractions dropped) at left, top inches
// from the paper's corner less the printer's physical offsets, its right and
// bottom edges cut to the printable area.
void PlayImage(const QString& formId, double left, double top, double width, double height,
               const formimage::TokenFiller& fill);

}  // namespace GDIBase
