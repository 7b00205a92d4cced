#pragma once
// "Roll Forward": the options of rolling a form's returns forward from the
// prior year. Made by each roll-forward command and freed after it.
#include "controls/PathLabel.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class TqlRollForwardDlg : public QDialog {
    Q_OBJECT
public:
    explicit TqlRollForwardDlg(QWidget* parent = nullptr);
    ~TqlRollForwardDlg() override;

    static constexpr int kHelpTopic = 1780;

    QLabel* Label2 = nullptr;  // the tax form
    TPathLabel* Label4 = nullptr;  // the prior-year database file
    QLabel* Label6 = nullptr;  // the number of prior-year returns
    QLabel* Label7 = nullptr;  // "There are no returns on file for 2013"
    QCheckBox* chExcludeVoids = nullptr;
    QCheckBox* chZeroNumerics = nullptr;
    QCheckBox* chErase1098Box4 = nullptr;
    QCheckBox* chEraseNotes = nullptr;
    QPushButton* OKBtn = nullptr;  // "&Begin"
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    void SetTitle(const QString& text);

    // The forms whose roll forward carries last year's amounts unless the operator asks otherwise.
    static bool KeepsAmounts(const QString& formTitle);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Label4Click();
};
