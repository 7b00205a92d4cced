/*
 * Owner-drawn buttons. The base paints through an off-screen pixmap and hands each paint to
 * DrawButton with the pressed state. The shadow button draws a bordered face set up-left of a
 * shadow rectangle by the offset; when pressed, the face moves onto the shadow. Each setter
 * repaints only when its value changes.
 */
#include "controls/Custbtn.h"

#include "controls/Drawing.h"

#include <QMouseEvent>
#include <QPainter>

TButtonBase::TButtonBase(QWidget* parent) : QPushButton(parent)
{
    // Every pixel is painted, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TButtonBase::paintEvent(QPaintEvent*)
{
    // Drawing into a pixmap and copying it in one step keeps the button from showing half-drawn
    // states. A null pixmap, as for a zero-size button, falls back to painting directly.
    QPixmap buffer(size());
    if (buffer.isNull()) {   // no room for the off-screen copy: draw straight on
        QPainter direct(this);
        direct.setFont(font());
        DrawButton(direct, isDown());
        return;
    }
    {
        QPainter p(&buffer);
        p.setFont(font());
        DrawButton(p, isDown());
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}

void TButtonBase::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A double click counts as a new press, so the button goes down as for any click.
    mousePressEvent(e);   // a double click is a second press
}

TShadowButton::TShadowButton(QWidget* parent)
    : TButtonBase(parent), shadow_(Drawing::BtnShadow()), color_(Drawing::BtnFace())
{
}

#define QL_SETTER(Name, member, Type) \
    void TShadowButton::Set##Name(Type v) \
    {                                     \
        if (member == v)                  \
            return;                       \
        member = v;                       \
        update();                         \
    }
QL_SETTER(BorderColor, border_, const QColor&)
QL_SETTER(FaceColor, face_, const QColor&)
QL_SETTER(ShadowColor, shadow_, const QColor&)
QL_SETTER(TextAlignment, textAlign_, Qt::Alignment)
QL_SETTER(Color, color_, const QColor&)
#undef QL_SETTER

void TShadowButton::SetBitmap(const QPixmap& b)
{
    bitmap_ = b;
    update();
}

void TShadowButton::SetShadowOffset(int n)
{
    // A negative offset is stored as 0, which puts the face on the shadow as if pressed.
    n = std::max(n, 0);
    if (n == offset_)
        return;
    offset_ = n;
    update();
}

void TShadowButton::DrawButton(QPainter& p, bool pressed)
{
    // The font's own colour, not the palette's already greyed disabled one.
    QColor border = border_, face = face_, fontColour = palette().color(QPalette::Normal, QPalette::ButtonText);
    // A disabled button fades all three colours 50% towards white.
    if (!isEnabled()) {
        border = Drawing::LightenDarkenColor(border, 50);
        face = Drawing::LightenDarkenColor(face, 50);
        fontColour = Drawing::LightenDarkenColor(fontColour, 50);
    }
    const int W = width(), H = height();
    // color_ fills the whole control first, and shows where the offset face and shadow leave
    // corners uncovered.
    p.fillRect(0, 0, W, H, color_);

    // R in the Windows manner (right and bottom exclusive).
    int l = offset_, t = offset_, r = W, b = H;
    // Unpressed, the shadow fills from (offset,offset) to the bottom-right and the face moves back
    // up-left by offset; pressed, the face stays on the shadow. With width 80 and offset 4, the
    // shadow spans x 4 to 79 and the face starts at x 0 unpressed, 4 pressed.
    if (!pressed) {
        p.fillRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)), shadow_);
        l -= offset_;
        t -= offset_;
        r -= offset_;
        b -= offset_;
    }
    p.setPen(QPen(border, 1));
    p.setBrush(face);
    p.drawRect(QRect(QPoint(l, t), QPoint(r - 2, b - 2)));
    // Each border ring narrows the working rectangle by one pixel, and a default button gets a
    // second ring inside the first.
    ++l, ++t, --r, --b;
    if (isDefault()) {
        p.drawRect(QRect(QPoint(l, t), QPoint(r - 2, b - 2)));
        ++l, ++t, --r, --b;
    }
    p.setBrush(Qt::NoBrush);
    if (!bitmap_.isNull())
        Drawing::TileBitmap(p, bitmap_, QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
    // Both branches end 4 pixels inside, so focus draws a dotted box but never moves the text.
    if (hasFocus()) {
        l += 2, t += 2, r -= 2, b -= 2;
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(QRect(QPoint(l, t), QPoint(r - 2, b - 2)));
        l += 2, t += 2, r -= 2, b -= 2;
    } else {
        l += 4, t += 4, r -= 4, b -= 4;
    }
    const QRect area(QPoint(l, t), QPoint(r - 1, b - 1));
    const int flags = int(textAlign_ & Qt::AlignHorizontal_Mask) | Qt::TextWordWrap;
    // The text is measured from the top, moved down by half the spare height, given the full area
    // width for horizontal alignment, and clipped if taller. An area 40 high with 14-high text
    // moves it down 13.
    QRect text = p.boundingRect(area, flags | Qt::AlignTop, this->text());
    text.translate(0, area.height() / 2 - text.height() / 2);
    text.setLeft(area.left());
    text.setRight(area.right());
    if (text.top() < area.top())
        text.setTop(area.top());
    if (text.bottom() > area.bottom())
        text.setBottom(area.bottom());
    p.setPen(fontColour);
    p.drawText(text, flags | Qt::AlignTop, this->text());
}
