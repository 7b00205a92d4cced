#pragma once
// The choices asked before the recipient master listing: which lines each
// recipient shows, the order of the listing, and whether social security
// numbers are truncated. One dialog, created hidden at start-up and shown
// modally by the Recipient Master command.
#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;

class TfmRecipientMasterOptions : public QDialog {
    Q_OBJECT
public:
    // The items of rgLayout and rgOrderBy.
    enum { kLayoutSimple = 0, kLayoutStandard = 1, kLayoutComplete = 2 };
    enum { kOrderByName = 0, kOrderByTIN = 1, kOrderByZip = 2 };

    explicit TfmRecipientMasterOptions(QWidget* parent = nullptr);
    ~TfmRecipientMasterOptions() override;

    // The Recipient table's index of the chosen order.
    QString IndexName() const;
    // The chosen item of rgLayout.
    int Layout() const;

    QGroupBox* rgLayout = nullptr;
    QButtonGroup* rgLayoutItems = nullptr;
    QGroupBox* rgOrderBy = nullptr;
    QButtonGroup* rgOrderByItems = nullptr;
    QCheckBox* cbTruncate = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;
};

// The dialog created at start-up; cleared when it is destroyed.
inline TfmRecipientMasterOptions* fmRecipientMasterOptions = nullptr;
