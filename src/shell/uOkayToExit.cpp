#include "shell/uOkayToExit.h"

#include <QCheckBox>

TfmOkayToExit::TfmOkayToExit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmOkayToExit"));
    setWindowTitle(QStringLiteral("Confirm"));
    alwaysShow_ = new QCheckBox(QStringLiteral("&Always show this window"), this);
    alwaysShow_->setObjectName(QStringLiteral("chAlwaysShow"));
}
