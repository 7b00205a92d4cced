/*
 * Asks, in a stay-on-top tool window, whether a box's controls are tab stops, using two radio
 * buttons where clicking either one accepts the dialog. The caller calls SetBoxCaption, which
 * clears the previous answer, then SetPosition and SetCurrentState, shows the dialog, and reads
 * IsTabStop after OK. The first instance registers itself in fmCustomizeTabStops and clears it on
 * destruction, and Shared reuses it.
 */
#include "framework/entry/uCustomizeTabStops.h"

#include "foundation/VexaSystem.h"
#include "foundation/LookupDialogs.h"
#include "platform/ui/ButtonGroup.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

TfmCustomizeTabStops::TfmCustomizeTabStops(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmCustomizeTabStops"));
    setWindowTitle(QStringLiteral("Designate Tab Stop"));

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // The fixed width lets long captions wrap or clip instead of widening the dialog.
    Label2->setFixedWidth(260);

    rgFieldName = new QGroupBox(QStringLiteral(" The selected box shown above "), this);
    rgFieldName->setObjectName(QStringLiteral("rgFieldName"));
    rgFieldNameItems = new QButtonGroup(this);
    auto* items = new QVBoxLayout(rgFieldName);
    const QString captions[] = {QStringLiteral("Should be a tab stop"), QStringLiteral("Should NOT be a tab stop")};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(captions[i], rgFieldName);
        item->setObjectName(QStringLiteral("rgFieldNameItem%1").arg(i));
        // Id 0 means tab stop and 1 means not; SetCurrentState and IsTabStop depend on this
        // numbering.
        rgFieldNameItems->addButton(item, i);
        items->addWidget(item);
    }

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(rgFieldName);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Sizes the dialog now so that width() and height() are real when SetPosition runs before the
    // first show.
    adjustSize();

    // Picking an item is the answer: the dialog closes with OK at once.
    connect(rgFieldNameItems, &QButtonGroup::idClicked, this, [this](int) { accept(); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] {
        // The help hook is optional; without it Help does nothing.
        if (LookupDialogs::ShowHelpTopic)
            LookupDialogs::ShowHelpTopic(kHelpContext);
    });

    if (!fmCustomizeTabStops)
        fmCustomizeTabStops = this;
}

TfmCustomizeTabStops::~TfmCustomizeTabStops()
{
    if (fmCustomizeTabStops == this)
        fmCustomizeTabStops = nullptr;
}

TfmCustomizeTabStops& TfmCustomizeTabStops::Shared(QWidget* owner)
{
    return fmCustomizeTabStops ? *fmCustomizeTabStops : *new TfmCustomizeTabStops(owner);
}

void TfmCustomizeTabStops::SetBoxCaption(const QString& caption)
{
    caption_ = caption.trimmed();
    Label2->setText(caption_ + QStringLiteral("..."));
    Label2->setToolTip(Label2->text() + QLatin1Char('|'));
    // The dialog lives for the whole run: the choice for the last box must
    // not stand for this one.
    ui::CheckOnly(rgFieldNameItems, -1);
}

void TfmCustomizeTabStops::SetPosition(const QPoint& point)
{
    // Shifts the dialog left or up by its own size when it would pass the primary screen's edge.
    // For example, with width 300 on a 1920-wide screen, x 1700 gives 1700+300 ≥ 1920, so x
    // becomes 1400. Any non-positive coordinate then becomes 10.
    QPoint at = point;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize area = screen->geometry().size();
        if (at.x() + width() >= area.width())
            at.rx() -= width();
        if (at.y() + height() >= area.height())
            at.ry() -= height();
    }
    if (at.x() <= 0)
        at.setX(10);
    if (at.y() <= 0)
        at.setY(10);
    move(at);
}

void TfmCustomizeTabStops::SetCurrentState(bool tabStop)
{
    // Acts only while nothing is checked, which is right after SetBoxCaption, so a user's pick is
    // not overwritten.
    if (rgFieldNameItems->checkedId() < 0)
        rgFieldNameItems->button(tabStop ? 0 : 1)->setChecked(true);
}

// Also false when no button is checked (id -1).
bool TfmCustomizeTabStops::IsTabStop() const { return rgFieldNameItems->checkedId() == 0; }

void TfmCustomizeTabStops::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    // A caption that is still empty gets a placeholder and no tooltip.
    if (caption_.isEmpty()) {
        Label2->setText(QStringLiteral("(no caption)"));
        Label2->setToolTip(QString());
    }
    OKBtn->setFocus(Qt::OtherFocusReason);
    // Focus and the mouse pointer go to OK, so accepting the preselected answer takes a single
    // click or Enter.
    Vexa::MouseToControlCentre(OKBtn);
}
