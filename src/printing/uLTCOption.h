#pragma once
// "1099-LTC Addressee Option": whether the mail stub of the 1099-LTC
// pressure-seal copy goes to the policyholder or to the insured. One window,
// made at start-up and kept; it starts without a choice at every showing.
#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TfmLTCOption : public QDialog {
    Q_OBJECT
public:
    explicit TfmLTCOption(QWidget* parent = nullptr);
    ~TfmLTCOption() override;

    // The window made at start-up, or one made now for owner (and gone with it).
    static TfmLTCOption& Shared(QWidget* owner);

    enum Addressee { Policyholder = 0, Insured = 1 };
    // The item chosen in rgAddressee; -1 when none.
    int ItemIndex() const;
    void SetItemIndex(int index);

    void rgAddresseeClick();

    QGroupBox* rgAddressee = nullptr;
    QRadioButton* rbPolicyholder = nullptr;
    QRadioButton* rbInsured = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QButtonGroup* items_ = nullptr;
};

// The window made at start-up; cleared when it is destroyed.
inline TfmLTCOption* fmLTCOption = nullptr;
