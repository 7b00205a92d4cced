/*
 * TLine draws one straight line at an angle of 0 to 179 degrees within its box. Static helpers
 * compute the box the angle needs, the angle that fits a box and the line's end points. With
 * AutoAngle on, the angle follows the box's shape on every resize; with AutoSize on, the box
 * shrinks to fit the angle. Turning either on turns the other off, and setting an angle that does
 * not fit the box turns AutoAngle off.
 */
#include "controls/Line.h"
#include "controls/Drawing.h"

#include <QPainter>
#include <cmath>
#include <numbers>

TLine::TLine(QWidget* parent) : QWidget(parent)
{
    // Translucent so that only the line is painted over what lies behind it.
    setAttribute(Qt::WA_TranslucentBackground);
    resize(65, 65);
}

QSize TLine::Extent(int w, int h, int angle, int penWidth)
{
    if (angle == 0)
        return QSize(w, penWidth);
    if (angle == 90)
        return QSize(penWidth, h);
    // For 65x65 at 30 degrees, tan is about 0.577. h/t rounds to 113, capped at 65, and t*w rounds
    // to 38, giving 65x38.
    const double t = std::abs(std::tan(angle * std::numbers::pi / 180.0));
    return QSize(std::min(w, Drawing::RoundEven(h / t)), std::min(h, Drawing::RoundEven(t * w)));
}

int TLine::AutomaticAngle(int w, int h, int penWidth, int currentAngle)
{
    // A pen as wide as the box means a vertical line, and as tall as the box a horizontal one.
    // These checks come before the zero-width test.
    if (penWidth == w)
        return 90;
    if (penWidth == h)
        return 0;
    if (w == 0)   // no defined slope: keep what there is
        return currentAngle;
    // The angle comes from the box's diagonal: 65x38 gives about 30.3, rounded to 30. A current
    // angle over 90 keeps the mirrored slope, 150.
    const int a = Drawing::RoundEven(std::atan(double(h) / w) * 180.0 / std::numbers::pi);
    return currentAngle > 90 ? 180 - a : a;
}

QLine TLine::Placement(int w, int h, int angle, int penWidth, Qt::Alignment alignment, TTextLayout layout)
{
    const QSize e = Extent(w, h, angle, penWidth);
    int left = 0, top = 0;
    // The needed extent is placed within the widget by the horizontal alignment and the vertical
    // layout.
    if (alignment & Qt::AlignRight)
        left += w - e.width();
    else if (alignment & Qt::AlignHCenter)
        left += (w - e.width()) / 2;
    if (layout == tlCenter)
        top += (h - e.height()) / 2;
    else if (layout == tlBottom)
        top += h - e.height();
    const int right = left + e.width(), bottom = top + e.height();
    // Horizontal and vertical lines are centred on the pen's width. Angles under 90 rise from
    // bottom-left to top-right; larger ones fall from top-left to bottom-right.
    if (angle == 90)
        return QLine(left + penWidth / 2, top, left + penWidth / 2, bottom);
    if (angle == 0)
        return QLine(left, top + penWidth / 2, right, top + penWidth / 2);
    if (angle < 90)
        return QLine(left, bottom, right, top);
    return QLine(left, top, right, bottom);
}

int TLine::Automatic() const { return AutomaticAngle(width(), height(), pen_.width(), angle_); }

void TLine::SetAngle(int angle)
{
    // The angle is brought into 0 to 179: -30 becomes 150 and 200 becomes 20.
    while (angle < 0)
        angle += 180;
    while (angle > 179)
        angle -= 180;
    if (angle == angle_)
        return;
    angle_ = angle;
    if (angle_ != Automatic())
        autoAngle_ = false;
    if (autoSize_)
        AdjustSize();
    update();
}

void TLine::SetAutoAngle(bool on)
{
    autoAngle_ = on;
    if (on) {
        autoSize_ = false;
        SetAngle(Automatic());
        // The flag is set again after SetAngle, which clears it whenever the new angle differs
        // from Automatic().
        autoAngle_ = true;
    }
}

void TLine::SetAutoSize(bool on)
{
    autoSize_ = on;
    if (on) {
        autoAngle_ = false;
        AdjustSize();
    }
}

void TLine::SetBackwards(bool on)
{
    // The angle is mirrored: 30 becomes 150, and 150 becomes 30.
    if (on != Backwards())
        SetAngle(180 - angle_);
}

void TLine::SetAlignment(Qt::Alignment a)
{
    alignment_ = a;
    update();
}

void TLine::SetLayout(TTextLayout l)
{
    layout_ = l;
    update();
}

void TLine::SetPen(const QPen& pen)
{
    pen_ = pen;
    if (autoSize_)
        AdjustSize();
    update();
}

void TLine::AdjustSize()
{
    // Guards against re-entry from the resize this function makes.
    if (adjusting_)
        return;
    adjusting_ = true;
    resize(Extent(width(), height(), angle_, pen_.width()));
    adjusting_ = false;
}

void TLine::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // With AutoAngle on, each resize recomputes the angle from the new box.
    if (autoAngle_) {
        SetAngle(Automatic());
        autoAngle_ = true;
    }
}

void TLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(pen_);
    p.setBrush(Qt::NoBrush);
    p.drawLine(Placement(width(), height(), angle_, pen_.width(), alignment_, layout_));
}
