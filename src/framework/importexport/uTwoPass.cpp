/*
 * Builds the Rollup Option dialog, which offers two radio choices with ids 0 (append) and 1
 * (rollup), an erase-existing check box, and OK, Cancel and Help. Before showing it, a caller may
 * call UseVINChoices to relabel the two choices, or DisableRollupChoice to lock the group. Each
 * showing selects a default choice, unchecks erase, centres the dialog, beeps and sets the focus.
 * A hide the program asks for undoes both caller changes and saves the "Import" settings. OK is
 * enabled only while a choice is checked, and Shared() keeps one instance in fmTwoPass.
 */
#include "framework/importexport/uTwoPass.h"

#include "foundation/Vexa.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "printing/PrintDlgParts.h"
#include "foundation/MainSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Tooltip texts for the erase box: chEraseExistingClick switches between them, and showEvent
// restores kNotErased.
const QString kNotErased = QStringLiteral("Existing records will NOT be erased prior to importing|");
const QString kErased = QStringLiteral("Existing records will be erased prior to importing|");

}  // namespace

TfmTwoPass::TfmTwoPass(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmTwoPass"));
    setWindowTitle(QStringLiteral("Rollup Option"));
    RadioGroup1 = new QGroupBox(QStringLiteral(" Select Rollup Option "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    rbAppend = new QRadioButton(QStringLiteral("&Append"), RadioGroup1);
    rbAppend->setObjectName(QStringLiteral("rbAppend"));
    rbRollup = new QRadioButton(QStringLiteral("&Rollup (or Append)"), RadioGroup1);
    rbRollup->setObjectName(QStringLiteral("rbRollup"));
    // The original captions are kept so hideEvent can restore them after UseVINChoices has
    // replaced them.
    appendCaption_ = rbAppend->text();
    rollupCaption_ = rbRollup->text();
    items_ = new QButtonGroup(this);
    // These ids are the values ItemIndex returns and SetItemIndex accepts.
    items_->addButton(rbAppend, 0);
    items_->addButton(rbRollup, 1);
    chEraseExisting = PrintDlgParts::Box(this, "chEraseExisting", QStringLiteral("&Erase existing records"));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setAutoDefault(false);

    auto* itemsLayout = new QVBoxLayout(RadioGroup1);
    itemsLayout->addWidget(rbAppend);
    itemsLayout->addWidget(rbRollup);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(RadioGroup1);
    left->addWidget(chEraseExisting);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, ui::Guarded([](bool) { Vexa::ShowHelpTopic(kHelpTopic); }));
    connect(chEraseExisting, &QCheckBox::clicked, this, ui::Guarded([this](bool) { chEraseExistingClick(); }));
    // Every toggle of either button re-evaluates whether OK is enabled.
    connect(items_, &QButtonGroup::idToggled, this, [this](int, bool) { UpdateOK(); });
}

TfmTwoPass::~TfmTwoPass()
{
    if (fmTwoPass == this)
        fmTwoPass = nullptr;
}

TfmTwoPass& TfmTwoPass::Shared(QWidget* owner) { return fmTwoPass ? *fmTwoPass : *(fmTwoPass = new TfmTwoPass(owner)); }

bool TfmTwoPass::EraseExisting() const { return chEraseExisting->isChecked(); }

// checkedId gives -1 while neither button is checked, which is the "none" case of ItemIndex.
int TfmTwoPass::ItemIndex() const { return items_->checkedId(); }

void TfmTwoPass::SetItemIndex(int index)
{
    // When CheckOnly returns false, OK's state is recomputed here from whichever button is
    // checked.
    if (!ui::CheckOnly(items_, index))
        UpdateOK();
}

void TfmTwoPass::UseVINChoices()
{
    rbAppend->setText(QStringLiteral("Append &ALL VINS"));
    rbRollup->setText(QStringLiteral("Append &UNIQUE VINS"));
    // showEvent reads this flag to pick the default choice, and hideEvent clears it.
    vinChoices_ = true;
}

// Disabling the group disables both radio buttons, but ItemIndex still reports the checked one.
void TfmTwoPass::DisableRollupChoice() { RadioGroup1->setEnabled(false); }

// For example, ItemIndex 0 or 1 enables OK, and -1 disables it.
void TfmTwoPass::UpdateOK() { OKBtn->setEnabled(ItemIndex() >= 0); }

void TfmTwoPass::chEraseExistingClick() { chEraseExisting->setToolTip(EraseExisting() ? kErased : kNotErased); }

void TfmTwoPass::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    // By default the dialog selects "unique VINs" (item 1) under VIN choices and "append" (item 0)
    // otherwise.
    SetItemIndex(vinChoices_ ? 1 : 0);
    // setChecked does not emit clicked, so chEraseExistingClick does not run and the tooltip is
    // set on the next line instead.
    chEraseExisting->setChecked(false);
    chEraseExisting->setToolTip(kNotErased);
    PrintDlgParts::CentreOnScreen(this);
    ui::Beep();
    (RadioGroup1->isEnabled() ? static_cast<QWidget*>(items_->checkedButton()) : OKBtn)->setFocus(Qt::OtherFocusReason);
}

void TfmTwoPass::hideEvent(QHideEvent* event)
{
    // A spontaneous hide, such as one coming from the window system, passes straight through and
    // keeps the VIN captions and the disabled group. Only a hide the program asks for, such as
    // accept or reject, resets them.
    if (event->spontaneous()) {
        QDialog::hideEvent(event);
        return;
    }
    RadioGroup1->setEnabled(true);
    rbAppend->setText(appendCaption_);
    rbRollup->setText(rollupCaption_);
    vinChoices_ = false;
    // The "Import" settings are saved each time the dialog closes this way, whichever button
    // closed it.
    Main::SaveSettings(QStringLiteral("Import"));
    QDialog::hideEvent(event);
}
