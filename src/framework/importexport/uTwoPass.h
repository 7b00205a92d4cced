#pragma once
// "Rollup Option": whether the lines of a text import are appended or rolled
// up into the return of the same TIN, and whether the existing returns are
// erased first. Made once at start-up and reused.
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TfmTwoPass : public QDialog {
    Q_OBJECT
public:
    explicit TfmTwoPass(QWidget* parent = nullptr);
    ~TfmTwoPass() override;
    static TfmTwoPass& Shared(QWidget* owner = nullptr);

    static constexpr int kHelpTopic = 1990;

    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* rbAppend = nullptr;  // item 0
    QRadioButton* rbRollup = nullptr;  // item 1
    QCheckBox* chEraseExisting = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    bool EraseExisting() const;
    // The radio group's item index: 0 append, 1 roll up, -1 none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // 1098-C: the items read "Append &ALL VINS" and "Append &UNIQUE VINS" until the dialog closes.
    void UseVINChoices();
    bool VINChoices() const { return vinChoices_; }
    // 3921 and 3922 append only: the group is disabled until the dialog closes.
    void DisableRollupChoice();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void chEraseExistingClick();
    void UpdateOK();

    QButtonGroup* items_ = nullptr;
    QString appendCaption_;
    QString rollupCaption_;
    bool vinChoices_ = false;
};

inline TfmTwoPass* fmTwoPass = nullptr;
