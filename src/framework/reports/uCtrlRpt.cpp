#include "framework/reports/uCtrlRpt.h"

#include "platform/ui/Prompter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

TfmControlReportDlg::TfmControlReportDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmControlReportDlg"));
    setWindowTitle(QStringLiteral("Control Report"));

    RadioGroup1 = new QGroupBox(QStringLiteral(" &Preference "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Items = new QButtonGroup(this);
    auto* groupLayout = new QVBoxLayout(RadioGroup1);
    const QString items[] = {QStringLiteral("Preview (print optional)"), QStringLiteral("Print now (no preview)")};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(items[i], RadioGroup1);
        item->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        RadioGroup1Items->addButton(item, i);
        groupLayout->addWidget(item);
    }
    RadioGroup1Items->button(0)->setChecked(true);

    cbTruncate_TINs = new QCheckBox(QStringLiteral("&Truncate social security numbers"), this);
    cbTruncate_TINs->setObjectName(QStringLiteral("cbTruncate_TINs"));

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    auto* choices = new QVBoxLayout;
    choices->addWidget(RadioGroup1);
    choices->addWidget(cbTruncate_TINs);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(choices, 1);
    layout->addLayout(buttons);
    // Sized to its contents, whatever caption the caller gives it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    if (!fmControlReportDlg)
        fmControlReportDlg = this;
}

TfmControlReportDlg::~TfmControlReportDlg()
{
    if (fmControlReportDlg == this)
        fmControlReportDlg = nullptr;
}

int TfmControlReportDlg::ItemIndex() const { return RadioGroup1Items->checkedId(); }

void TfmControlReportDlg::SetItemIndex(int index)
{
    if (QAbstractButton* item = RadioGroup1Items->button(index))
        item->setChecked(true);
}

void TfmControlReportDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the control report truncates, and the wage forms' not even that.
    cbTruncate_TINs->setEnabled(windowTitle().toUpper() == QLatin1String("CONTROL REPORT") && !NoTruncation);
    NoTruncation = false;
    raise();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(qRound((area.width() - width()) / 2.0), qRound((area.height() - height()) / 2.0));
    }
    ui::Beep();
    OKBtn->setFocus(Qt::OtherFocusReason);
}
