/*
 * Implements toggle controls that draw themselves. TTogglerBase turns a left-button press and
 * release inside the widget, a space press and release, or the caption's Alt accelerator into one
 * call of Toggle(), and keeps pressed_ for the look while a press is held. TCheckBoxBase keeps the
 * three-way state and calls OnClick on every change. TLEDCheckBox paints its caption and a lamp
 * whose colour follows that state.
 */
#include "controls/Toggler.h"

#include "controls/Drawing.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QStyleOptionFocusRect>

TTogglerBase::TTogglerBase(QWidget* parent) : QWidget(parent)
{
    // Default size of a new control. The caption is centred vertically in the height, and so is
    // the lamp.
    resize(113, 17);
    setAttribute(Qt::WA_OpaquePaintEvent);   // painting covers the whole client area
    setFocusPolicy(Qt::StrongFocus);
}

void TTogglerBase::SetCaption(const QString& caption)
{
    caption_ = caption;
    accel_ = QChar();
    // Only the first '&' is looked at. When it starts a "&&" pair, or ends the caption, there is
    // no accelerator.
    const int amp = int(caption.indexOf(QLatin1Char('&')));
    if (amp >= 0 && amp + 1 < caption.size() && caption[amp + 1] != QLatin1Char('&'))
        accel_ = caption[amp + 1].toUpper();
    // The accelerator works anywhere in the window, as a dialog character does.
    delete shortcut_;
    // The old shortcut is deleted first, so a changed caption leaves no stale Alt key behind. The
    // new one is parented to this widget and goes with it.
    shortcut_ = nullptr;
    if (!accel_.isNull()) {
        shortcut_ = new QShortcut(QKeySequence(QStringLiteral("Alt+") + accel_), this);
        connect(shortcut_, &QShortcut::activated, this, [this] {
            // A disabled control, or one that takes no focus, ignores its accelerator.
            if (!isEnabled() || focusPolicy() == Qt::NoFocus)
                return;
            Toggle();
            setFocus(Qt::ShortcutFocusReason);
        });
    }
    update();
}

QString TTogglerBase::ShownCaption() const
{
    QString out;
    for (int i = 0; i < caption_.size(); ++i) {
        // A '&' with a character after it is skipped and that character is kept, so "&&" gives "&"
        // and "&Name" gives "Name". A final lone '&' is dropped.
        if (caption_[i] == QLatin1Char('&') && i + 1 < caption_.size())
            ++i;
        else if (caption_[i] == QLatin1Char('&'))
            continue;
        out += caption_[i];
    }
    return out;
}

void TTogglerBase::SetPressed(bool pressed)
{
    if (pressed_ == pressed)
        return;
    pressed_ = pressed;
    update();
}

void TTogglerBase::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    if (focusPolicy() != Qt::NoFocus && isEnabled())
        setFocus(Qt::MouseFocusReason);
    // clicked_ marks that the press began on this widget. A release without it does not toggle.
    clicked_ = true;
    SetPressed(rect().contains(e->position().toPoint()));
}

void TTogglerBase::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt sends press, release, double click, release. Handling the double click as a press makes
    // the second click toggle again.
    mousePressEvent(e);   // a double click counts as one more press
}

void TTogglerBase::mouseMoveEvent(QMouseEvent* e)
{
    if ((e->buttons() & Qt::LeftButton) && hasFocus())
        SetPressed(rect().contains(e->position().toPoint()));
}

void TTogglerBase::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(e);
    // A release outside the widget cancels the click. The pressed look is cleared either way.
    const bool run = clicked_ && rect().contains(e->position().toPoint());
    clicked_ = false;
    if (run)
        Toggle();
    SetPressed(false);
}

void TTogglerBase::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
        SetPressed(true);
        return;
    }
    // Any other key cancels a space press, so the later space release finds pressed_ false and
    // does not toggle.
    if (pressed_)
        SetPressed(false);
    QWidget::keyPressEvent(e);
}

void TTogglerBase::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat() && pressed_) {
        SetPressed(false);
        Toggle();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

void TTogglerBase::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    // Draw paints the focus rectangle only while hasFocus(), so focus changes need a repaint.
    update();
}

void TTogglerBase::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    update();
}

void TCheckBoxBase::SetState(TCheckBoxState state)
{
    if (state == state_)
        return;
    state_ = state;
    update();
    // OnClick runs on every real state change, also from SetChecked or SetState in code, but not
    // when the state is set to the one it already has.
    if (OnClick)
        OnClick();
}

TLEDCheckBox::TLEDCheckBox(QWidget* parent) : TCheckBoxBase(parent), color_(Drawing::BtnFace()) {}

void TLEDCheckBox::SetLitColor(const QColor& c)
{
    lit_ = c;
    if (Checked())
        update();
}

void TLEDCheckBox::SetUnlitColor(const QColor& c)
{
    unlit_ = c;
    if (!Checked())
        update();
}

void TLEDCheckBox::SetShape(TShape s)
{
    shape_ = s;
    update();
}

void TLEDCheckBox::SetIgnoreEnabled(bool on)
{
    ignoreEnabled_ = on;
    if (!isEnabled())
        update();
}

void TLEDCheckBox::SetColor(const QColor& c)
{
    color_ = c;
    update();
}

QColor TLEDCheckBox::LedColor() const
{
    switch (State()) {
    case cbUnchecked: return unlit_;
    case cbChecked: return lit_;
    // A grayed lamp mixes the unlit and lit colours through Drawing::GradientColor.
    case cbGrayed: return QColor(Drawing::GradientColor(unlit_.rgb(), lit_.rgb(), 100, 50));
    }
    // Reached only for a state outside the enum.
    return Qt::black;
}

QRect TLEDCheckBox::LedRect(int height)
{
    // For height 17: top = 8 - 6 = 2, so the rectangle runs from (1,2) to (13,14).
    const int top = height / 2 - 6;
    return QRect(QPoint(1, top), QPoint(13, top + 12));   // left 1, right 14, bottom top + 13, exclusive
}

void TLEDCheckBox::Draw(QPainter& p) const
{
    const int w = width(), h = height();
    p.fillRect(QRect(0, 0, w, h), color_);

    // Caption, word-wrapped from x = 18, centred vertically.
    QFont f = font();
    p.setFont(f);
    const QString text = ShownCaption();
    // The caption is measured with wrapping, so that its whole height can be centred. For h = 17
    // and a 13-pixel line, offset = 8 - 6 = 2.
    const QRect measure = p.boundingRect(QRect(18, 0, w - 18, h), Qt::TextWordWrap, text);
    const int offset = h / 2 - measure.height() / 2;
    const QRect textRect(18, offset, w - 18, measure.height());
    if (hasFocus()) {
        p.save();
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // The dotted focus box starts one pixel left of the text.
        p.drawRect(textRect.adjusted(-1, 0, 0, 0));
        p.restore();
    }
    // The font's own colour: the palette's disabled colours are already
    // greyed, and the caption is lightened from the font colour itself.
    QColor fontColour = palette().color(QPalette::Normal, QPalette::WindowText);
    if (!isEnabled() && !ignoreEnabled_)
        fontColour = Drawing::LightenDarkenColor(fontColour, 50);
    p.setPen(fontColour);
    p.drawText(textRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);

    // The lamp and its raised rim.
    const QColor led = LedColor();
    const QColor dark = Drawing::LightenDarkenColor(led, -50);
    const QColor light = Drawing::LightenDarkenColor(led, 50);
    QRect r = LedRect(h);
    p.setBrush(Qt::NoBrush);
    if (shape_ == shSquare) {
        // Two one-pixel rings give the raised rim, each dark on the right and bottom and light on
        // the top and left. Each pass moves the rectangle one pixel inwards.
        for (int pass = 0; pass < 2; ++pass) {
            p.setPen(dark);
            p.drawLine(r.topRight(), r.bottomRight());
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.setPen(light);
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            r.adjust(1, 1, -1, -1);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(led);
        p.drawRect(r.translated(1, 1).adjusted(0, 0, -1, -1));
    } else {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(dark, 2));
        // Angles are in sixteenths of a degree. The 2-pixel pens draw the rim, and the fill is
        // then shrunk one pixel so it sits inside it.
        p.drawArc(r, -135 * 16, 180 * 16);   // lower-right half
        p.setPen(QPen(light, 2));
        p.drawArc(r, 45 * 16, 180 * 16);     // upper-left half
        r.adjust(1, 1, -1, -1);
        p.setPen(Qt::NoPen);
        p.setBrush(led);
        p.drawEllipse(r);
    }
}

void TLEDCheckBox::paintEvent(QPaintEvent*)
{
    // Painting goes through Drawing::PaintBuffered, with Draw doing all the drawing on the painter
    // it is given.
    Drawing::PaintBuffered(this, [this](QPainter& p) { Draw(p); });
}
