/*
 * Paints a box from the outside in: the outer lines on borderSides_, the outer bevel, the border,
 * the inner bevel, then either a hatch pattern or a solid fill with the caption. Every setter
 * stores only a changed value and repaints through Changed. Draw fits the caption font, cuts the
 * caption with "... " when it is still too wide, and records what it showed in shown_, shownSize_
 * and shownRect_ for the Shown getters. Inner and CaptionRect compute the same rectangles without
 * painting, so ShowsWholeIn can test a font.
 */
#include "framework/entry/TxPanel.h"

#include "controls/Drawing.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

TTaxPanel::TTaxPanel(QWidget* parent) : QWidget(parent)
{
    // The caption defaults to 8-point Liberation Sans; the height starts at 45 pixels and the
    // width is kept.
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
// Each generated setter returns at once on an equal value, so a repaint happens only on a real
// change; ShowReleased relies on SetFontColor here.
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
    // Margins come from ClientRect. With all four sides set and width 100, the client right edge
    // is 98, so the right margin is 100 - 98 - 1 = 1; with no sides, every margin is 0.
    setContentsMargins(c.left(), c.top(), width() - c.right() - 1, height() - c.bottom() - 1);
    Changed();
}

QRect TTaxPanel::ClientRect() const
{
    // QRect's right and bottom edges are inclusive, so one pixel in from each flagged side.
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
    // Right and bottom lie one past the last pixel.
    int left, top, right, bottom;
    // Moves each flagged side one pixel inward.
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
    // Converts to QRect's inclusive corners: R{0,0,10,5} gives QRect (0,0)-(9,4), which is 10 by
    // 5.
    QRect ToQRect() const { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }
};

// One-pixel lines on the named sides: left and top in the top-left colour,
// right and bottom in the bottom-right colour.
// Filled one pixel wide rather than drawn as lines: on a screen scaled by a
// fraction (a larger font setting) a line on the edge falls half outside and
// vanishes, a filled pixel column keeps its place.
void SideLines(QPainter& p, const R& r, int sides, const QColor& topLeft, const QColor& bottomRight)
{
    // Pixel extents. For R{2,2,8,6}, the left column is x=2 over 4 rows and the right column is
    // x=7.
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

// Draws count nested rings, each one inside the previous. Each ring insets all four sides whatever
// sides names, so a side drawn without a line still gives up its pixel.
void Frames(QPainter& p, R& r, int count, int sides, const QColor& topLeft, const QColor& bottomRight)
{
    for (int i = 0; i < count; ++i) {
        SideLines(p, r, sides, topLeft, bottomRight);
        r.Inset(TTaxPanel::sdLeft | TTaxPanel::sdTop | TTaxPanel::sdRight | TTaxPanel::sdBottom);
    }
}

// Lowered puts the shadow on top and left; raised puts the highlight there. bvSpace, and any other
// value, uses the window colour on both.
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

QRect TTaxPanel::Inner() const
{
    R r{0, 0, width(), height()};
    r.Inset(borderSides_);
    // The ring count Draw spends. Worked: a raised outer bevel, bevelWidth_ 1, borderWidth_ 1 and
    // no inner bevel give 2 rings; with all outer lines and width 100, the result spans x 3 to 96.
    const int sides = (bevelOuter_ != bvNone ? bevelWidth_ : 0) + borderWidth_ + (bevelInner_ != bvNone ? bevelWidth_ : 0);
    for (int i = 0; i < sides; ++i)
        r.Inset(sdLeft | sdTop | sdRight | sdBottom);
    return r.ToQRect();
}

QRect TTaxPanel::CaptionRect(const QRect& inner, int height) const
{
    // bottom is exclusive here.
    int top = inner.top(), bottom = inner.bottom() + 1;
    if (vAlign_ == vaCenter) {
        // Worked: inner top 2, inclusive bottom 41, height 13 gives top = (2+41+1-13)/2 = 15 and
        // bottom 28.
        top = (inner.top() + inner.bottom() + 1 - height) / 2;
        bottom = top + height;
    } else if (vAlign_ == vaBottom) {
        // Places the line one pixel above the inner bottom edge; the bottom stays the inner's.
        top = inner.bottom() + 1 - height - 1;
    }
    // The offsets move only the top-left corner, so larger offsets shrink the caption's room.
    return QRect(QPoint(inner.left() + hOffset_, top + vOffset_), QPoint(inner.right(), bottom - 1));
}

QFont TTaxPanel::Fitted(QFont f) const
{
    // Shrink the caption until it fits, down to 7 points.
    const int W = width();
    // Shrinks one point at a time while the caption is at least the whole widget wide. It stops
    // once the caption fits or the size is 7 or less, so an 8-point caption that is too wide ends
    // at 7 even if it still overflows.
    if (QFontMetrics(f).horizontalAdvance(caption_) >= W) {
        for (;;) {
            const qreal size = f.pointSizeF() - 1;
            f.setPointSizeF(size);
            if (QFontMetrics(f).horizontalAdvance(caption_) < W || size <= 7)
                break;
        }
    }
    return f;
}

bool TTaxPanel::ShowsWholeIn(const QFont& font) const
{
    const QFont f = Fitted(font);
    const QFontMetricsF fm(f);
    // The larger of advance and ink edge, so an overhanging last glyph counts.
    const qreal ink = std::max(fm.horizontalAdvance(caption_), fm.tightBoundingRect(caption_).right());
    // The ink must end strictly inside the caption rect, measured at the fitted font's line
    // height.
    return std::ceil(ink) < CaptionRect(Inner(), QFontMetrics(f).height()).width();
}

void TTaxPanel::Draw(QPainter& p)
{
    const int W = width(), H = height();
    R r{0, 0, W, H};
    // Ends as the colour of the last ring drawn; it is used only for the outline in pattern mode.
    QColor pen = Qt::black;
    if (borderSides_) {
        // The outer lines are black on every side.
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

    // Pattern mode draws no caption, and the shown state is cleared, so the getters report nothing
    // shown.
    if (fillMethod_ == fmPattern) {
        // The hatch colour keeps the lowest bit of each nibble of the colour.
        const QColor hatch(QRgb(color_.rgb() & 0x111111));
        const QBrush brush(hatch, fillStyle_);
        p.fillRect(r.ToQRect(), brush);
        p.setPen(QPen(pen, 1));
        p.setBrush(brush);
        // Outlines the whole widget in the pen colour, over the frames.
        p.drawRect(QRect(0, 0, W - 1, H - 1));
        p.setBrush(Qt::NoBrush);
        shown_.clear();
        shownRect_ = QRect();
        return;
    }

    p.fillRect(r.ToQRect(), color_);
    const QFont f = Fitted(captionFont_);
    QString text = caption_;
    const QFontMetrics fm(f);
    const QString dots = QStringLiteral("... ");
    // Cuts only when the fitted text is still at least W wide and the dots alone fit. Worked: with
    // W 100 and dots 15 pixels wide, characters are chopped until the rest is under 85 pixels,
    // then "... " is appended; if nothing fits, only "... " remains.
    if (fm.horizontalAdvance(text) >= W && fm.horizontalAdvance(dots) < W) {
        while (!text.isEmpty() && fm.horizontalAdvance(dots) + fm.horizontalAdvance(text) >= W)
            text.chop(1);
        text += dots;
    }
    const int height = fm.height();
    const QRect textRect = CaptionRect(r.ToQRect(), height);
    const int left = textRect.left(), top = textRect.top();
    p.save();
    // Text beyond the caption rect is clipped; ShownCaptionRect reports this rect.
    p.setClipRect(textRect);
    p.setFont(f);
    p.setPen(fontColor_);
    // Only the horizontal part of alignment_ is used; the text always sits at the top of its line.
    p.drawText(QRect(left, top, textRect.right() + 1 - left, height), int(alignment_ & Qt::AlignHorizontal_Mask) | Qt::AlignTop |
                                                            Qt::TextSingleLine, text);
    p.restore();
    shown_ = text;
    shownSize_ = f.pointSizeF();
    shownRect_ = textRect;

    // Direct child labels take the point size the caption was shown at, and are set only when
    // their size differs.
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

// The whole widget is repainted each time; the event's rect is not used.
void TTaxPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Draw(p);
}
