#include "shell/About.h"

TqlAbout::TqlAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("qlAbout"));
    qlAbout = this;
}

TqlAbout::~TqlAbout()
{
    if (qlAbout == this)
        qlAbout = nullptr;
}

void TqlAbout::ShowAsAbout() { aboutRole_ = true; }
