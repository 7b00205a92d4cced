/*
 * TMeterBase keeps completed_, total_ and percent_ consistent. Setting the completed count or the
 * total recomputes the percentage with integer division, and SetPercent works the other way,
 * deriving the completed count. Count changes repaint only when the percentage shown changes.
 * TNeatoMeter draws a border and bevel, splits what is left into filled and unfilled parts from
 * completed/total, and fills them with colours or a bitmap under the text. Painting goes through
 * an off-screen pixmap.
 */
#include "controls/Feedback.h"

#include "controls/Drawing.h"

#include <QPainter>

TMeterBase::TMeterBase(QWidget* parent) : QWidget(parent) {}

bool TMeterBase::Recompute()
{
    // The product is widened to 64 bits before dividing, so large counts times 100 do not
    // overflow. The result truncates: 2 of 3 gives 66.
    const int p = int(qint64(completed_) * 100 / total_);
    const bool changed = p != percent_;
    percent_ = p;
    return changed;
}

void TMeterBase::SetCompleted(int n)
{
    if (n == completed_)
        return;
    completed_ = std::min(n, total_);
    // For 10 to 11 of 1000, the percentage stays at 1, so nothing is repainted.
    if (Recompute())
        update();
}

void TMeterBase::SetTotal(int n)
{
    if (n == total_)
        return;
    // total_ is never zero, so Recompute and Split can always divide by it.
    total_ = n == 0 ? 1 : n;   // never divide by nothing
    // Lowering the total also caps the count: 50 of 100 with a new total of 40 becomes 40 of 40,
    // which is 100%.
    completed_ = std::min(completed_, total_);
    if (Recompute())
        update();
}

void TMeterBase::SetPercent(int p)
{
    if (p == percent_)
        return;
    // Values over 100 are capped, and the count is derived from the percentage: 37% of 200 gives
    // 74. This setter always repaints.
    p = std::min(p, 100);
    percent_ = p;
    completed_ = int(qint64(p) * total_ / 100);
    update();
}

// Each generated setter stores the value and repaints only when it differs from the current one.
#define QL_SETTER(Cls, Name, member, Type) \
    void Cls::Set##Name(Type v)            \
    {                                      \
        if (member == v)                   \
            return;                        \
        member = v;                        \
        update();                          \
    }
QL_SETTER(TMeterBase, BackColor, back_, const QColor&)
QL_SETTER(TMeterBase, ForeColor, fore_, const QColor&)
QL_SETTER(TMeterBase, BorderStyle, border_, TBorderStyle)
QL_SETTER(TMeterBase, ShowPercent, showPercent_, bool)
QL_SETTER(TMeterBase, Caption, caption_, const QString&)
QL_SETTER(TNeatoMeter, BevelType, bevelType_, TBevelType)
QL_SETTER(TNeatoMeter, Direction, direction_, TMeterDirection)
QL_SETTER(TNeatoMeter, UseFontColor, useFontColor_, bool)
#undef QL_SETTER

QString TMeterBase::Text() const
{
    // A caption replaces the percentage text. With no caption and ShowPercent off, no text is
    // written.
    if (!caption_.isEmpty())
        return caption_;
    if (showPercent_)
        return QString::number(percent_) + QLatin1Char('%');
    return {};
}

TNeatoMeter::TNeatoMeter(QWidget* parent) : TMeterBase(parent)
{
    // Marked opaque because paintEvent covers the whole widget with the buffer.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(180, 25);
}

void TNeatoMeter::SetBevelDepth(int d)
{
    // The depth is clamped before the comparison, so 15 is treated as 10.
    d = std::clamp(d, 0, 10);
    if (d == bevelDepth_)
        return;
    bevelDepth_ = d;
    update();
}

void TNeatoMeter::SetBitmap(const QPixmap& b)
{
    bitmap_ = b;
    update();
}

void TNeatoMeter::SetBitmapDrawStyle(TBitmapDrawStyle s)
{
    if (s == drawStyle_)
        return;
    drawStyle_ = s;
    // A new style shows only when there is a bitmap, so without one nothing is repainted.
    if (!bitmap_.isNull())
        update();
}

TNeatoMeter::Parts TNeatoMeter::Split(const QRect& inner) const
{
    // Windows rectangles: right and bottom exclusive.
    const int L = inner.left(), T = inner.top(), R = inner.right() + 1, B = inner.bottom() + 1;
    // The bar is sized from the counts rather than percent_, so it moves in finer steps. For an
    // inner width of 176, 1 of 3 gives 58 pixels.
    const int w = int(qint64(R - L) * Completed() / Total());
    const int h = int(qint64(B - T) * Completed() / Total());
    // Works in exclusive right and bottom edges, converted to QRect's inclusive ones. With L=2 and
    // w=58, filled covers x 2 to 59 and the rest starts at 60, with no overlap and no gap.
    auto rect = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); };
    Parts parts;
    parts.inner = inner;
    switch (direction_) {
    case mdLeftToRight:
        parts.filled = rect(L, T, L + w, B);
        parts.rest = rect(L + w, T, R, B);
        break;
    case mdRightToLeft:
        parts.filled = rect(R - w, T, R, B);
        parts.rest = rect(L, T, R - w, B);
        break;
    case mdTopToBottom:
        parts.filled = rect(L, T, R, T + h);
        parts.rest = rect(L, T + h, R, B);
        break;
    case mdBottomToTop:
        parts.filled = rect(L, B - h, R, B);
        parts.rest = rect(L, T, R, B - h);
        break;
    }
    return parts;
}

void TNeatoMeter::Draw(QPainter& p)
{
    QRect r = rect();
    if (BorderStyle() == bsSingle) {
        p.setPen(Drawing::WindowFrame());
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (bevelDepth_ > 0 && bevelType_ != btNone) {
        // An inset bevel has shadow on the top and left and highlight on the bottom and right;
        // raised swaps them. Each ring shrinks the rectangle by one pixel.
        const QColor lowerRight = bevelType_ == btInset ? Drawing::BtnHighlight() : Drawing::BtnShadow();
        const QColor upperLeft = bevelType_ == btInset ? Drawing::BtnShadow() : Drawing::BtnHighlight();
        for (int i = 0; i < bevelDepth_; ++i) {
            p.setPen(lowerRight);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
            p.setPen(upperLeft);
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            r.adjust(1, 1, -1, -1);
        }
    }
    const QString text = Text();
    const Parts parts = Split(r);
    p.setFont(font());
    const QFontMetrics fm(font());
    const int tw = fm.horizontalAdvance(text);
    // The text is centred on the whole widget, not on the inner rectangle left after the border
    // and bevel.
    const QPoint textAt(width() / 2 - tw / 2, (height() - fm.height()) / 2);
    const QRect textBox(textAt, QSize(tw, fm.height()));
    const QColor fontColour = palette().color(QPalette::WindowText);
    const bool full = Percent() >= 100;

    // The text is drawn twice, each time clipped to one part, so it takes the opposite colour over
    // the bar and over the rest. At 100% the rest is skipped.
    if (bitmap_.isNull()) {
        // The text changes colour where the bar ends.
        p.fillRect(parts.filled, ForeColor());
        p.save();
        p.setClipRect(parts.filled);
        p.setPen(useFontColor_ ? fontColour : BackColor());
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignTop, text);
        p.restore();
        if (!full) {
            p.fillRect(parts.rest, BackColor());
            p.save();
            p.setClipRect(parts.rest);
            p.setPen(useFontColor_ ? fontColour : ForeColor());
            p.drawText(textBox, Qt::AlignLeft | Qt::AlignTop, text);
            p.restore();
        }
        return;
    }
    switch (drawStyle_) {
    case dsStretch:
        p.drawPixmap(parts.filled, bitmap_);
        p.fillRect(parts.rest, BackColor());
        break;
    case dsTile:
        Drawing::TileBitmap(p, bitmap_, parts.filled);
        p.fillRect(parts.rest, BackColor());
        break;
    // The whole inner rectangle is tiled, then the unfilled part is colour-inverted, so the rest
    // shows the bitmap in negative.
    case dsTileInvert:
        Drawing::TileBitmap(p, bitmap_, parts.inner);
        p.save();
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.fillRect(parts.rest, Qt::white);
        p.restore();
        break;
    }
    // With a bitmap, the text is drawn once in a single colour.
    p.setPen(useFontColor_ ? fontColour : ForeColor());
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignTop, text);
}

void TNeatoMeter::paintEvent(QPaintEvent*)
{
    // Draw fills every pixel of the buffer, so the pixmap's uninitialised content never shows.
    QPixmap buffer(size());
    {
        QPainter p(&buffer);
        Draw(p);
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}
