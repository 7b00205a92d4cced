#include "framework/uTwoPass.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

TfmTwoPass::TfmTwoPass(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmTwoPass"));
    RadioGroup1 = new QGroupBox(this);
    rbAppend = new QRadioButton(QStringLiteral("&Append"), RadioGroup1);
    rbRollup = new QRadioButton(QStringLiteral("&Rollup (or Append)"), RadioGroup1);
    chEraseExisting = new QCheckBox(QStringLiteral("&Erase existing records"), this);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
}

TfmTwoPass::~TfmTwoPass()
{
    if (fmTwoPass == this)
        fmTwoPass = nullptr;
}

TfmTwoPass& TfmTwoPass::Shared(QWidget* owner) { return fmTwoPass ? *fmTwoPass : *(fmTwoPass = new TfmTwoPass(owner)); }
bool TfmTwoPass::EraseExisting() const { return chEraseExisting->isChecked(); }
int TfmTwoPass::ItemIndex() const { return rbRollup->isChecked() ? 1 : rbAppend->isChecked() ? 0 : -1; }
void TfmTwoPass::UseVINChoices() {}
void TfmTwoPass::DisableRollupChoice() {}
