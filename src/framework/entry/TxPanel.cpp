#include "framework/entry/TxPanel.h"

#include "controls/Drawing.h"

#include <QLabel>
#include <QPainter>

TTaxPanel::TTaxPanel(QWidget* parent) : QWidget(parent)
{
    captionFont_ = QFont(QStringLiteral("Liberation Sans"));
    captionFont_.setPointSize(8);
    resize(width(), 45);
}

void TTaxPanel::Changed() { update(); }

#define QL_SETTER(Name, member, Type)       \
    void TTaxPanel::Set##Name(Type v)       \
    {                                       \
        if (member == v)                    \
            return;                         \
        member = v;                         \
        Changed();                          \
    }
QL_SETTER(Caption, caption_, const QString&)
QL_SETTER(BevelSides, bevelSides_, TSides)
QL_SETTER(BorderColor, borderColor_, const QColor&)
QL_SETTER(FillMethod, fillMethod_, TFillMethod)
QL_SETTER(FillStyle, fillStyle_, Qt::BrushStyle)
QL_SETTER(VerticalAlignment, vAlign_, TVerticalAlignment)
QL_SETTER(HorzTextOffset, hOffset_, int)
QL_SETTER(VertTextOffset, vOffset_, int)
QL_SETTER(BroadcastFontSize, broadcast_, bool)
QL_SETTER(Alignment, alignment_, Qt::Alignment)
QL_SETTER(BevelInner, bevelInner_, TBevel)
QL_SETTER(BevelOuter, bevelOuter_, TBevel)
QL_SETTER(BevelWidth, bevelWidth_, int)
QL_SETTER(BorderWidth, borderWidth_, int)
QL_SETTER(Color, color_, const QColor&)
QL_SETTER(CaptionFont, captionFont_, const QFont&)
QL_SETTER(FontColor, fontColor_, const QColor&)
#undef QL_SETTER

void TTaxPanel::SetBorderSides(TSides s)
{
    if (borderSides_ == s)
        return;
    borderSides_ = s;
    // Children aligned to the client area stay inside the outer lines.
    const QRect c = ClientRect();
    setContentsMargins(c.left(), c.top(), width() - c.right() - 1, height() - c.bottom() - 1);
    Changed();
}

QRect TTaxPanel::ClientRect() const
{
    QRect r = rect();
    if (borderSides_ & sdLeft)
        r.setLeft(r.left() + 1);
    if (borderSides_ & sdTop)
        r.setTop(r.top() + 1);
    if (borderSides_ & sdRight)
        r.setRight(r.right() - 1);
    if (borderSides_ & sdBottom)
        r.setBottom(r.bottom() - 1);
    return r;
}

namespace {

// R in the Windows manner: right and bottom exclusive.
struct R {
    int left, top, right, bottom;
    void Inset(int sides)
    {
        if (sides & TTaxPanel::sdLeft)
            ++left;
        if (sides & TTaxPanel::sdTop)
            ++top;
        if (sides & TTaxPanel::sdRight)
            --right;
        if (sides & TTaxPanel::sdBottom)
            --bottom;
    }
    QRect ToQRect() const { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }
};

// One-pixel lines on the named sides: left and top in the top-left colour,
// right and bottom in the bottom-right colour.
// Filled one pixel wide rather than drawn as lines: on a screen scaled by a
// fraction (a larger font setting) a line on the edge falls half outside and
// vanishes, a filled pixel column keeps its place.
void SideLines(QPainter& p, const R& r, int sides, const QColor& topLeft, const QColor& bottomRight)
{
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (sides & TTaxPanel::sdLeft)
        p.fillRect(QRect(r.left, r.top, 1, height), topLeft);
    if (sides & TTaxPanel::sdTop)
        p.fillRect(QRect(r.left, r.top, width, 1), topLeft);
    if (sides & TTaxPanel::sdRight)
        p.fillRect(QRect(r.right - 1, r.top, 1, height), bottomRight);
    if (sides & TTaxPanel::sdBottom)
        p.fillRect(QRect(r.left, r.bottom - 1, width, 1), bottomRight);
}

void Frames(QPainter& p, R& r, int count, int sides, const QColor& topLeft, const QColor& bottomRight)
{
    for (int i = 0; i < count; ++i) {
        SideLines(p, r, sides, topLeft, bottomRight);
        r.Inset(TTaxPanel::sdLeft | TTaxPanel::sdTop | TTaxPanel::sdRight | TTaxPanel::sdBottom);
    }
}

void BevelColours(TTaxPanel::TBevel b, QColor& topLeft, QColor& bottomRight)
{
    switch (b) {
    case TTaxPanel::bvLowered:
        topLeft = Drawing::BtnShadow();
        bottomRight = Drawing::BtnHighlight();
        break;
    case TTaxPanel::bvRaised:
        topLeft = Drawing::BtnHighlight();
        bottomRight = Drawing::BtnShadow();
        break;
    default:
        topLeft = bottomRight = Drawing::WindowColor();
        break;
    }
}

}  // namespace

void TTaxPanel::Draw(QPainter& p)
{
    const int W = width(), H = height();
    R r{0, 0, W, H};
    QColor pen = Qt::black;
    if (borderSides_) {
        SideLines(p, r, borderSides_, Qt::black, Qt::black);
        r.Inset(borderSides_);
    }
    QColor tl, br;
    if (bevelOuter_ != bvNone) {
        BevelColours(bevelOuter_, tl, br);
        Frames(p, r, bevelWidth_, bevelSides_, tl, br);
        pen = br;
    }
    if (borderWidth_ != 0) {
        Frames(p, r, borderWidth_, bevelSides_, borderColor_, borderColor_);
        pen = borderColor_;
    }
    if (bevelInner_ != bvNone) {
        BevelColours(bevelInner_, tl, br);
        Frames(p, r, bevelWidth_, bevelSides_, tl, br);
        pen = br;
    }

    if (fillMethod_ == fmPattern) {
        // The hatch colour keeps the lowest bit of each nibble of the colour.
        const QColor hatch(QRgb(color_.rgb() & 0x111111));
        const QBrush brush(hatch, fillStyle_);
        p.fillRect(r.ToQRect(), brush);
        p.setPen(QPen(pen, 1));
        p.setBrush(brush);
        p.drawRect(QRect(0, 0, W - 1, H - 1));
        p.setBrush(Qt::NoBrush);
        shown_.clear();
        shownRect_ = QRect();
        return;
    }

    p.fillRect(r.ToQRect(), color_);
    QFont f = captionFont_;
    QString text = caption_;
    // Shrink the caption until it fits, down to 7 points.
    if (QFontMetrics(f).horizontalAdvance(text) >= W) {
        for (;;) {
            const qreal size = f.pointSizeF() - 1;
            f.setPointSizeF(size);
            if (QFontMetrics(f).horizontalAdvance(text) < W || size <= 7)
                break;
        }
    }
    const QFontMetrics fm(f);
    const QString dots = QStringLiteral("... ");
    if (fm.horizontalAdvance(text) >= W && fm.horizontalAdvance(dots) < W) {
        while (!text.isEmpty() && fm.horizontalAdvance(dots) + fm.horizontalAdvance(text) >= W)
            text.chop(1);
        text += dots;
    }
    const int height = fm.height();
    int top = r.top, left = r.left;
    int bottom = r.bottom;
    if (vAlign_ == vaCenter) {
        top = (r.top + r.bottom - height) / 2;
        bottom = top + height;
    } else if (vAlign_ == vaBottom) {
        top = r.bottom - height - 1;
    }
    top += vOffset_;
    left += hOffset_;
    const QRect textRect(QPoint(left, top), QPoint(r.right - 1, bottom - 1));
    p.save();
    p.setClipRect(textRect);
    p.setFont(f);
    p.setPen(fontColor_);
    p.drawText(QRect(left, top, r.right - left, height), int(alignment_ & Qt::AlignHorizontal_Mask) | Qt::AlignTop |
                                                            Qt::TextSingleLine, text);
    p.restore();
    shown_ = text;
    shownSize_ = f.pointSizeF();
    shownRect_ = textRect;

    if (broadcast_) {
        for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            QFont lf = label->font();
            if (lf.pointSizeF() != shownSize_) {
                lf.setPointSizeF(shownSize_);
                label->setFont(lf);
            }
        }
    }
}

void TTaxPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Draw(p);
}
