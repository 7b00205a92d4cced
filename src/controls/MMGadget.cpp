/*
 * Keeps a whole number between a minimum and a maximum and lets the mouse set it; the rotary knob
 * maps it onto a 290-degree arc of a drawn dial. Every setter goes through Validate, which clamps,
 * calls OnChange, writes the number into the linked control and repaints. A press on the dial face
 * or any drag calls SetPositionFromPoint, which turns the point into an angle and the angle into a
 * position.
 */
#include "controls/MMGadget.h"

#include "controls/Drawing.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <cmath>

TRangeControl::TRangeControl(QWidget* parent) : QWidget(parent), color_(Drawing::BtnFace())
{
    // Draw fills the whole rectangle, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TRangeControl::SetPosition(int n)
{
    if (n == position_)
        return;
    const int old = position_;
    position_ = n;
    Validate(old);
}

void TRangeControl::SetMin(int n)
{
    if (n == min_)
        return;
    min_ = n;
    // Passing the current position as the old one makes OnChange fire only when the new bound
    // moves it.
    Validate(position_);
}

void TRangeControl::SetMax(int n)
{
    if (n == max_)
        return;
    max_ = n;
    Validate(position_);
}

void TRangeControl::SetControl(QWidget* c)
{
    if (c == control_)
        return;
    control_ = c;
    WriteControl();
}

void TRangeControl::SetColor(const QColor& c)
{
    color_ = c;
    update();
}

void TRangeControl::WriteControl()
{
    if (!control_)
        return;
    const QString text = QString::number(position_);
    if (auto* edit = qobject_cast<QLineEdit*>(control_.data()))
        edit->setText(text);
    else
        control_->setProperty("text", text);
}

void TRangeControl::Validate(int oldPosition)
{
    // Keeps min below max, so the knob never divides by zero; with max 10, SetMin(12) leaves min
    // 9.
    if (min_ >= max_)
        min_ = max_ - 1;
    position_ = std::max(std::min(position_, max_), min_);
    if (position_ != oldPosition) {
        if (OnChange)
            OnChange();
        WriteControl();
    }
    update();
}

void TRangeControl::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && PointOnControl(e->position().toPoint()))
        SetPositionFromPoint(e->position().toPoint());
}

void TRangeControl::mouseMoveEvent(QMouseEvent* e)
{
    // The left button went down on the control, which has the mouse until it
    // is released: every move sets the position, wherever the press was and
    // wherever the mouse is now.
    if (e->buttons() & Qt::LeftButton)
        SetPositionFromPoint(e->position().toPoint());
}

void TRangeControl::paintEvent(QPaintEvent*)
{
    Drawing::PaintBuffered(this, [this](QPainter& p) { Draw(p); });
}

TRotaryKnob::TRotaryKnob(QWidget* parent) : TRangeControl(parent)
{
    resize(30, 30);
}

void TRotaryKnob::SetIndicatorColor(const QColor& c)
{
    if (c == indicator_)
        return;
    indicator_ = c;
    update();
}

TRotaryKnob::Geometry TRotaryKnob::KnobGeometry(int width, int height)
{
    // Three pixels are left for the shadow offset by (3,3); a 40 x 30 control gives d 27, left 5,
    // top 0, radius 13 and centre (18,13).
    const int a = width - 3, b = height - 3, d = std::min(a, b);
    Geometry g;
    g.left = (a - d) / 2;
    g.top = (b - d) / 2;
    g.radius = d / 2;
    g.centre = QPoint(g.left + g.radius, g.top + g.radius);
    g.right = g.left + d;
    g.bottom = g.top + d;
    return g;
}

bool TRotaryKnob::PointOnControl(QPoint p) const
{
    const Geometry g = KnobGeometry(width(), height());
    const double dist = std::hypot(double(p.x() - g.centre.x()), double(p.y() - g.centre.y()));
    return std::lround(dist) <= g.radius;
}

int TRotaryKnob::PointAngle(int dx, int dy)
{
    int b = 90;
    // 57.3 is degrees per radian; the arctangent gives 0 to 90 off the horizontal and the branches
    // place it in its quadrant, e.g. dx -10, dy -10 gives 45, then 135.
    if (dx != 0)
        b = Drawing::RoundEven(std::abs(std::atan(double(dy) / dx)) * 57.3);
    if (dx <= 0) {
        if (dy < 0)
            b = dx < 0 ? b + 90 : 180;
        else
            b = dx < 0 ? 90 - b : 0;
    } else {
        b = dy <= 0 ? 270 - b : b + 270;
    }
    return b;
}

int TRotaryKnob::PositionFromAngle(int angle, int min, int max)
{
    // Angles 35 to 325 span min to max; with 0..10, angle 180 gives 5 and angle 0 gives -1, which
    // is clamped to 0.
    const int pos = min + (max - min) * (angle - 35) / 290;
    return std::min(std::max(pos, min), max);
}

void TRotaryKnob::SetPositionFromPoint(QPoint p)
{
    const Geometry g = KnobGeometry(width(), height());
    SetPosition(PositionFromAngle(PointAngle(p.x() - g.centre.x(), p.y() - g.centre.y()), Min(), Max()));
}

QPoint TRotaryKnob::IndicatorCentre(const Geometry& g, int position, int min, int max)
{
    const double a = double(position - min) * 290.0 / (max - min) + 35.0;
    // Adding 90 turns the knob's down-is-zero angle into the y-down, right-is-zero angle that cos
    // and sin expect.
    const double a2 = (a > 270 ? a - 270 : a + 90) * M_PI / 180.0;
    return QPoint(g.centre.x() + Drawing::RoundEven(std::cos(a2) * g.radius * 0.7),
                  g.centre.y() + Drawing::RoundEven(std::sin(a2) * g.radius * 0.7));
}

void TRotaryKnob::Draw(QPainter& p)
{
    const Geometry g = KnobGeometry(width(), height());
    p.fillRect(rect(), Color());
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRect face(QPoint(g.left, g.top), QPoint(g.right - 1, g.bottom - 1));
    p.setPen(Qt::NoPen);
    p.setBrush(Drawing::LightenDarkenColor(Drawing::BtnShadow(), -25));
    p.drawEllipse(face.translated(3, 3));
    p.setBrush(Drawing::BtnFace());
    p.drawEllipse(face);
    // The glint: shaded and lit sectors, turned a little on every paint.
    const int ph = phase_;
    auto sector = [&](int from, int to, const QColor& c) {
        p.setBrush(c);
        // Qt pie angles are in sixteenths of a degree, counter-clockwise from three o'clock.
        p.drawPie(face, from * 16, (to - from) * 16);
    };
    sector(45 - ph, 90, Drawing::BtnShadow());
    sector(225 - ph, 270, Drawing::BtnShadow());
    sector(135 + ph, 180, Drawing::BtnHighlight());
    sector(315 + ph, 360, Drawing::BtnHighlight());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Drawing::LightenDarkenColor(Drawing::BtnShadow(), -50), 1));
    p.drawEllipse(face);
    const QPoint dot = IndicatorCentre(g, Position(), Min(), Max());
    const int r = IndicatorRadius(g);
    p.setPen(indicator_);
    p.setBrush(indicator_);
    p.drawEllipse(dot, r, r);

    // Over successive paints the phase runs 0, 2, 4, 6, 8, 6, 4, 2, 0, widening the shaded sectors
    // as the lit ones narrow.
    phase_ += step_;
    if (phase_ > 9) {
        phase_ = 6;
        step_ = -2;
    } else if (phase_ < 0) {
        phase_ = 2;
        step_ = 2;
    }
}
