#include "framework/reports/uRecipientMasterOptions.h"

#include "foundation/Vexa.h"
#include "platform/ui/Guard.h"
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

namespace {

// A titled group of radio buttons named after the group, the first item 0.
QButtonGroup* AddItems(QGroupBox* group, std::initializer_list<const char*> items, int checked)
{
    auto* buttons = new QButtonGroup(group);
    auto* layout = new QVBoxLayout(group);
    int id = 0;
    for (const char* text : items) {
        auto* item = new QRadioButton(QLatin1String(text), group);
        item->setObjectName(group->objectName() + QStringLiteral("Item%1").arg(id));
        buttons->addButton(item, id++);
        layout->addWidget(item);
    }
    buttons->button(checked)->setChecked(true);
    return buttons;
}

}  // namespace

TfmRecipientMasterOptions::TfmRecipientMasterOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("fmRecipientMasterOptions"));
    setWindowTitle(QStringLiteral("Recipient Master Report Options"));

    rgLayout = new QGroupBox(QStringLiteral(" Report Layout "), this);
    rgLayout->setObjectName(QStringLiteral("rgLayout"));
    rgLayoutItems = AddItems(rgLayout,
                             {"Simple - TIN, Name, Email",
                              "Standard - TIN, Name Line 1, Address Line 1, City, State, Zip, Email",
                              "Complete - TIN, All Name Lines, All Address Lines, City, State, Zip, Email"},
                             kLayoutStandard);

    rgOrderBy = new QGroupBox(QStringLiteral(" Order By "), this);
    rgOrderBy->setObjectName(QStringLiteral("rgOrderBy"));
    rgOrderByItems = AddItems(rgOrderBy, {"Recipient Name", "Taxpayer ID", "Zip Code"}, kOrderByTIN);

    cbTruncate = new QCheckBox(QStringLiteral("Truncate TINs"), this);
    cbTruncate->setObjectName(QStringLiteral("cbTruncate"));
    cbTruncate->setToolTip(QStringLiteral("If checked, Recipient SSNs are truncated pursuant to IRS Notice 2009-93|"));

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgLayout);
    layout->addWidget(rgOrderBy);
    layout->addWidget(cbTruncate);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOK, &QPushButton::clicked, this, ui::Guarded([this](bool) { btnOKClick(); }));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmRecipientMasterOptions::~TfmRecipientMasterOptions()
{
    if (fmRecipientMasterOptions == this)
        fmRecipientMasterOptions = nullptr;
}

QString TfmRecipientMasterOptions::IndexName() const
{
    switch (rgOrderByItems->checkedId()) {
    case kOrderByName:
        return QStringLiteral("IX_NAME1");
    case kOrderByZip:
        return QStringLiteral("IX_ZIP");
    default:
        return QStringLiteral("RECIPIENT");
    }
}

int TfmRecipientMasterOptions::Layout() const { return rgLayoutItems->checkedId(); }

void TfmRecipientMasterOptions::btnOKClick()
{
    // The simple listing has no address, so there is no zip code to order by.
    if (Layout() == kLayoutSimple && rgOrderByItems->checkedId() == kOrderByZip) {
        Vexa::MessageBoxText(
            QStringLiteral("Ordering by \"Zip Code\" is not available with the \"Simple\" Report Layout."),
            QStringLiteral("Configuration Error"), 1, 0, 2);
        return;
    }
    accept();
}

void TfmRecipientMasterOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    lower();
    raise();
    ui::Beep();
}
