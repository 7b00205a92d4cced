#pragma once
// The common dialogs, each telling the main window which dialog is open so
// that it can bring it back to the front when the program is activated again.
#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPrinter;
class QRadioButton;
class QWidget;

namespace TopMostDialogs {

// The common dialog that is showing; null when none.
QWidget* OpenDialogHandle();
// Runs a dialog modally with its handle recorded while it shows.
int RunRecorded(QDialog* dialog);
// Called by the main window when the program becomes active again.
void BringOpenDialogToFront();
// The program writes a dialog's filters as "text|patterns|text|patterns"
// (patterns separated by ";"); Qt's dialog wants "text (patterns);;...".
QString QtFilter(const QString& filter);

}  // namespace TopMostDialogs

class TTopMostOpenDialog {
public:
    QString Title;
    QString Filter;
    QString InitialDir;
    QString FileName;
    // With MultiSelect several files may be chosen; Files holds them all in
    // the dialog's order and FileName the first.
    bool MultiSelect = false;
    QStringList Files;
    bool Execute(QWidget* parent = nullptr);
};

class TTopMostSaveDialog {
public:
    QString Title;
    QString Filter;
    QString InitialDir;
    QString FileName;
    QString DefaultExt;
    // The filter offered first and, after Execute, the one chosen: 1 for the
    // first of Filter's ";;"-separated filters.
    int FilterIndex = 1;
    bool Execute(QWidget* parent = nullptr);
};

class TTopMostFontDialog {
public:
    QFont Font;
    bool Execute(QWidget* parent = nullptr);
};

// The print dialog: the same choice as the set-up, under the caption "Print".
class TTopMostPrintDialog {
public:
    bool Execute(QPrinter* printer, QWidget* parent = nullptr);
};

// The printer set-up: a printer of the program's printer list and the
// orientation. OK makes the printer chosen the selected one and puts it on
// the given printer.
class TTopMostPrinterSetupDialog {
public:
    bool Execute(QPrinter* printer, QWidget* parent = nullptr);
};

class TPrinterSetupForm : public QDialog {
public:
    explicit TPrinterSetupForm(QWidget* parent = nullptr);
    QComboBox* cbPrinter = nullptr;
    QLabel* lbType = nullptr;
    QLabel* lbWhere = nullptr;
    QLabel* lbComment = nullptr;
    QRadioButton* rbPortrait = nullptr;
    QRadioButton* rbLandscape = nullptr;

private:
    void Describe();
};
