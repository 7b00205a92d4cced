#include "shell/FormsDivision.h"

TfmFormsDivision::TfmFormsDivision(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmFormsDivision"));
    fmFormsDivision = this;
}

TfmFormsDivision::~TfmFormsDivision()
{
    if (fmFormsDivision == this)
        fmFormsDivision = nullptr;
}
