/*
 * Builds the addressee dialog in code: a group box holds two radio buttons, registered in a
 * QButtonGroup under the Addressee values, with OK and Cancel mapped to accept and reject.
 * ItemIndex reads the checked id from the group. Each click re-evaluates whether OK is enabled,
 * and each showing clears the choice and disables OK, so the dialog cannot be accepted before a
 * choice is made. Shared hands out the global window or makes a new one.
 */
#include "printing/uLTCOption.h"

#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

TfmLTCOption::TfmLTCOption(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmLTCOption"));
    setWindowTitle(QStringLiteral("1099-LTC Addressee Option"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    rgAddressee = new QGroupBox(QStringLiteral(" Address Mail Stub to "), this);
    rgAddressee->setObjectName(QStringLiteral("rgAddressee"));
    rbPolicyholder = new QRadioButton(QStringLiteral("&Policyholder"), rgAddressee);
    rbPolicyholder->setObjectName(QStringLiteral("rbPolicyholder"));
    rbInsured = new QRadioButton(QStringLiteral("&Insured"), rgAddressee);
    rbInsured->setObjectName(QStringLiteral("rbInsured"));
    // The ids equal the enum values, so ItemIndex returns Policyholder or Insured, or -1 when
    // nothing is checked.
    items_ = new QButtonGroup(this);
    items_->addButton(rbPolicyholder, Policyholder);
    items_->addButton(rbInsured, Insured);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* group = new QVBoxLayout(rgAddressee);
    group->addWidget(rbPolicyholder);
    group->addWidget(rbInsured);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgAddressee);
    layout->addLayout(buttons);

    // OK is enabled by any click that leaves a button checked.
    connect(items_, &QButtonGroup::idClicked, this, ui::Guarded([this](int) { rgAddresseeClick(); }));
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmLTCOption::~TfmLTCOption() = default;

TfmLTCOption& TfmLTCOption::Shared(QWidget* owner)
{
    // A new window is owned by owner as its QObject parent; this code does not store it in
    // fmLTCOption.
    return fmLTCOption ? *fmLTCOption : *new TfmLTCOption(owner);
}

int TfmLTCOption::ItemIndex() const { return items_->checkedId(); }

void TfmLTCOption::SetItemIndex(int index)
{
    ui::CheckOnly(items_, index);
}

void TfmLTCOption::rgAddresseeClick() { btnOK->setEnabled(ItemIndex() >= 0); }

void TfmLTCOption::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QScreen* screen = this->screen();
    // Without a screen, 768 pixels is assumed. The window goes 75 pixels from the left, centred on
    // the screen's height.
    const int screenHeight = screen ? screen->geometry().height() : 768;
    move(75, screenHeight / 2 - height() / 2);
    lower();
    raise();
    activateWindow();
    // The choice is cleared after the window is shown and brought forward, so no earlier choice
    // carries over.
    SetItemIndex(-1);
    btnOK->setEnabled(false);
    ui::Beep();
}
