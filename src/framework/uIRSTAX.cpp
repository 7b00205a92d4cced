#include "framework/uIRSTAX.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

TfmIRSTAX::TfmIRSTAX(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmIRSTAX"));
    Label3 = new QLabel(this);
    Label4 = new QLabel(this);
    Label6 = new QLabel(this);
    chIncludePaymentInfo = new QCheckBox(QStringLiteral("Include payment amount information"), this);
    chIncludePaymentInfo->setChecked(true);
    OKBtn = new QPushButton(QStringLiteral("&Begin"), this);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
}

TfmIRSTAX::~TfmIRSTAX()
{
    if (fmIRSTAX == this)
        fmIRSTAX = nullptr;
}

TfmIRSTAX& TfmIRSTAX::Shared(QWidget* owner) { return fmIRSTAX ? *fmIRSTAX : *(fmIRSTAX = new TfmIRSTAX(owner)); }
void TfmIRSTAX::SetFileSpec(const QString& path) { FileSpec = path; }
void TfmIRSTAX::SetARecordCount(int count) { ARecordCount = count; }
void TfmIRSTAX::SetBRecordCount(int count) { BRecordCount = count; }
