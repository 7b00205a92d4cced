#pragma once
// The options asked before every control report and register listing:
// preview first or print at once, and for the control report whether social
// security numbers are truncated. One dialog, created hidden at start-up; the
// caller sets its caption before each showing.
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;

class TfmControlReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfmControlReportDlg(QWidget* parent = nullptr);
    ~TfmControlReportDlg() override;

    // True before showing the control report of the wage forms: the
    // truncation box is then offered for that one showing only.
    void SetNoTruncation(bool value) { NoTruncation = value; }

    // The chosen item of RadioGroup1: 0 preview, 1 print now.
    int ItemIndex() const;
    void SetItemIndex(int index);

    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* RadioGroup1Items = nullptr;
    QCheckBox* cbTruncate_TINs = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    bool NoTruncation = false;

protected:
    void showEvent(QShowEvent* event) override;
};

// The dialog created at start-up; cleared when it is destroyed.
inline TfmControlReportDlg* fmControlReportDlg = nullptr;
