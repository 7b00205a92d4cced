/*
 * Builds the nudge tool window and keeps its two spin boxes in step with the stored offsets
 * Main::OHOffset and Main::OVOffset. Each spin change writes its setting at once, redraws its pane
 * through ShowPane and sets Changed. Closing saves the Desktop settings only when Changed is set.
 * showEvent loads the settings into the spin boxes and then clears Changed, so loading alone does
 * not count as a change. A timer started in the constructor calls Blink every 2500 ms, which
 * flashes each pane whose value is not zero.
 */
#include "printing/uOffset.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/Format.h"
#include "platform/ui/Guard.h"
#include "foundation/MainSettings.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>

namespace {

// Spin boxes run from -16 to 16 steps, and the constructor zeroes any stored offset outside that
// range.
constexpr int kLimit = 16;           // half an inch in 1/32 inch steps
// One step in inches: 16 steps times 0.03125 gives 0.5 in.
constexpr float kStep = 0.03125f;    // inches per step
constexpr int kBlinkMs = 2500;
const QString kBaseCaption = QStringLiteral("Nudge ");

// Sets the text colour only; Blink hides a pane's text by painting it white on the white window.
void SetPaneColour(QLabel* pane, const QColor& colour)
{
    QPalette p = pane->palette();
    p.setColor(QPalette::WindowText, colour);
    pane->setPalette(p);
}

void WriteDesktopSettings()
{
    Main::SaveSettings(QStringLiteral("Desktop"));
}

}  // namespace

TfmOffset::TfmOffset(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("fmOffset"));
    setWindowTitle(kBaseCaption);
    // The window deletes itself when closed, and the destructor then clears fmOffset if it points
    // here.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto spin = [this](const char* name, const QString& hint) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QLatin1String(name));
        s->setRange(-kLimit, kLimit);
        s->setSingleStep(1);
        s->setToolTip(hint);
        return s;
    };
    auto pane = [this](const char* name) {
        auto* l = new QLabel(QStringLiteral("0 in"), this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(80);
        return l;
    };
    auto reset = [this](const char* name, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(QStringLiteral("0"));
        b->setToolTip(hint);
        return b;
    };
    hSpin = spin("hSpin", QStringLiteral("|Horizontal nudge"));
    vSpin = spin("vSpin", QStringLiteral("|Vertical nudge"));
    hPane = pane("hPane");
    vPane = pane("vPane");
    Label1 = new QLabel(QStringLiteral("="), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("="), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    RzToolButton1 = reset("RzToolButton1", QStringLiteral("Reset horizontal nudge"));
    RzToolButton2 = reset("RzToolButton2", QStringLiteral("Reset vertical nudge"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(hSpin, 0, 0);
    layout->addWidget(Label1, 0, 1);
    layout->addWidget(hPane, 0, 2);
    layout->addWidget(RzToolButton1, 0, 3);
    layout->addWidget(vSpin, 1, 0);
    layout->addWidget(Label2, 1, 1);
    layout->addWidget(vPane, 1, 2);
    layout->addWidget(RzToolButton2, 1, 3);

    blink_ = new QTimer(this);
    blink_->setInterval(kBlinkMs);
    connect(blink_, &QTimer::timeout, this, [this] { Blink(); });
    blink_->start();

    // These are connected before showEvent sets the values, so loading them may run these handlers
    // too; showEvent clears Changed afterwards.
    connect(hSpin, &QSpinBox::valueChanged, this, ui::Guarded([this](int) { hSpinChange(); }));
    connect(vSpin, &QSpinBox::valueChanged, this, ui::Guarded([this](int) { vSpinChange(); }));
    connect(RzToolButton1, &QToolButton::clicked, this, ui::Guarded([this](bool) { RzToolButton1Click(); }));
    connect(RzToolButton2, &QToolButton::clicked, this, ui::Guarded([this](bool) { RzToolButton2Click(); }));

    // A stored value beyond half an inch is not one this window wrote.
    if (std::abs(Main::OHOffset) > kLimit)
        Main::OHOffset = 0;
    if (std::abs(Main::OVOffset) > kLimit)
        Main::OVOffset = 0;
}

TfmOffset::~TfmOffset()
{
    if (fmOffset == this)
        fmOffset = nullptr;
}

QPoint TfmOffset::PlaceOnScreen(const QRect& screen, const QSize& size)
{
    // The title bar the window manager adds lies above the place asked for.
    constexpr int kTitleBar = 32;
    // Aims the window's top 1.9 window heights above the screen's bottom, then clamps it between
    // the title-bar margin and the lowest top that keeps it whole. The std::max keeps the clamp
    // bounds ordered when the window is too tall for the screen. Example: a screen at top 0 and
    // 1080 high, with a window 100 high, gives top 890 and lowest 980, so the result is (left +
    // 25, 890).
    const int top = screen.top() + screen.height() - int(std::trunc(size.height() * 1.9));
    const int lowest = screen.bottom() + 1 - size.height();
    return {screen.left() + 25, std::clamp(top, screen.top() + kTitleBar, std::max(lowest, screen.top() + kTitleBar))};
}

// Example: an offset of -3 steps gives -0.09375 in.
float TfmOffset::HorizontalInches() { return float(Main::OHOffset) * kStep; }

float TfmOffset::VerticalInches() { return float(Main::OVOffset) * kStep; }

QString TfmOffset::PaneCaption(int value)
{
    // Uses the magnitude only, so 16 and -16 both read 0.5 in; the sign shows through colour and
    // tooltip.
    return rtl::FloatToStr(double(float(std::abs(value)) * kStep)) + QStringLiteral(" in");
}

void TfmOffset::hSpinChange()
{
    Main::OHOffset = hSpin->value();
    ShowHorizontal();
    Changed = true;
}

void TfmOffset::vSpinChange()
{
    Main::OVOffset = vSpin->value();
    ShowVertical();
    Changed = true;
}

void TfmOffset::ShowPane(QLabel* pane, const QSpinBox* spin, int value, const char* negative, const char* positive)
{
    pane->setText(PaneCaption(value));
    // The blinking property marks which panes Blink may flash.
    pane->setProperty("blinking", value != 0);
    SetPaneColour(pane, value < 0 ? QColor(Qt::red) : QColor(Qt::black));
    if (value == 0)
        pane->setToolTip(QString());
    else
        pane->setToolTip(kBaseCaption + QLatin1String(value < 0 ? negative : positive) + spin->toolTip());
}

void TfmOffset::ShowHorizontal() { ShowPane(hPane, hSpin, hSpin->value(), "LEFT", "RIGHT"); }

void TfmOffset::ShowVertical() { ShowPane(vPane, vSpin, vSpin->value(), "UP", "DOWN"); }

// A pane that is not at 0 shows its text for a while and hides it for as long.
void TfmOffset::Blink()
{
    // Flips once per tick, so a nonzero pane spends 2500 ms hidden and 2500 ms shown; panes at
    // zero keep the colour ShowPane gave them.
    blinkOff_ = !blinkOff_;
    for (QLabel* pane : {hPane, vPane}) {
        if (!pane->property("blinking").toBool())
            continue;
        const bool negative = pane == hPane ? hSpin->value() < 0 : vSpin->value() < 0;
        SetPaneColour(pane, blinkOff_ ? QColor(Qt::white) : negative ? QColor(Qt::red) : QColor(Qt::black));
    }
}

void TfmOffset::RzToolButton1Click() { hSpin->setValue(0); }

void TfmOffset::RzToolButton2Click() { vSpin->setValue(0); }

void TfmOffset::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show from the window system, such as restoring from minimised, keeps the current values
    // and Changed as they are.
    if (event->spontaneous())
        return;
    vSpin->setValue(Main::OVOffset);
    hSpin->setValue(Main::OHOffset);
    ShowHorizontal();
    ShowVertical();
    // This comes last because the setValue calls above may have run the spin handlers and set
    // Changed.
    Changed = false;
}

void TfmOffset::closeEvent(QCloseEvent* event)
{
    if (Changed)
        WriteDesktopSettings();
    event->accept();
}

void TfmOffset::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        setWindowTitle(isActiveWindow() ? kBaseCaption + QStringLiteral("computer drawn forms") : kBaseCaption);
}
