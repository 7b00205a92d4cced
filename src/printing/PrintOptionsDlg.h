#pragma once
// What the three print-option dialogs (dot matrix, PCL, driver) have alike:
// the target-printer and client groups that the Print Forms command fills,
// and the single return a run is limited to.
#include <QDialog>

class QGroupBox;
class QLabel;

class TPrintOptionsDlg : public QDialog {
public:
    using QDialog::QDialog;

    // True when every return prints (no single return chosen) or this one is it.
    bool IsRecordSelected(int counter) const { return SingleRecord <= 0 || SingleRecord == counter; }

    int SingleRecord = 0;

    QLabel* lbPrinter = nullptr;
    QLabel* lbServer = nullptr;
    QLabel* lbLocation = nullptr;
    QLabel* lbPort = nullptr;
    QLabel* lbClientID = nullptr;
    QLabel* lbClientName = nullptr;
    QLabel* lbContact = nullptr;
    QLabel* lbTelephone = nullptr;

protected:
    // " Target Printer " and " Client Information ", their labels kept above.
    QGroupBox* BuildTargetPrinterGroup();
    QGroupBox* BuildClientGroup();
};
