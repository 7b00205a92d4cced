#include "framework/RollFwd.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

TqlRollForwardDlg::TqlRollForwardDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("qlRollForwardDlg"));
    Label2 = new QLabel(this);
    Label4 = new QLabel(this);
    Label6 = new QLabel(this);
    Label7 = new QLabel(this);
    chExcludeVoids = new QCheckBox(QStringLiteral("Exclude returns marked VOID."), this);
    chExcludeVoids->setChecked(true);
    chZeroNumerics = new QCheckBox(QStringLiteral("Initialize for a new calendar year."), this);
    chZeroNumerics->setChecked(true);
    chErase1098Box4 = new QCheckBox(QStringLiteral("1098 ONLY - Erase information entered in box 4 last year."), this);
    chErase1098Box4->setEnabled(false);
    chEraseNotes = new QCheckBox(QStringLiteral("Erase each recipient's note register."), this);
    OKBtn = new QPushButton(QStringLiteral("&Begin"), this);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
}

TqlRollForwardDlg::~TqlRollForwardDlg() = default;
void TqlRollForwardDlg::SetTitle(const QString& text) { setWindowTitle(text); }
