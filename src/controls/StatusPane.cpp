/*
 * A status-bar label that keeps its fill and text colours in fields and copies them into its
 * palette. It shows a stock picture chosen from its glyph number, and forwards clicks, mouse moves
 * and mouse entry to optional callbacks.
 */
#include "controls/StatusPane.h"
#include "controls/StockIcons.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QStyle>

TStatusPane::TStatusPane(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    // Tracking makes moves with no button pressed reach mouseMoveEvent, so OnMouseMove follows the
    // hover.
    setMouseTracking(true);
    // Without auto-fill, the Window colour set by Repaint would not be painted behind the caption.
    setAutoFillBackground(true);
    fill_ = palette().color(QPalette::Button);
    font_ = palette().color(QPalette::WindowText);
}

void TStatusPane::SetFillColor(const QColor& colour)
{
    fill_ = colour;
    Repaint();
}

void TStatusPane::SetFontColor(const QColor& colour)
{
    font_ = colour;
    Repaint();
}

void TStatusPane::Repaint()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, fill_);
    p.setColor(QPalette::WindowText, font_);
    setPalette(p);
}

void TStatusPane::SetGlyph(int glyph)
{
    glyph_ = glyph;
    // Reapplies the current visibility so that the new number shows at once.
    SetGlyphVisible(glyphVisible_);
}

void TStatusPane::SetGlyphVisible(bool visible)
{
    glyphVisible_ = visible;
    if (glyph_ < 0 || !visible) {
        setPixmap(QPixmap());
        return;
    }
    // The image list's pictures are not ours to ship; a stock picture per
    // group of glyph numbers keeps the panes telling apart their states.
    static const QStyle::StandardPixmap kPictures[] = {
        QStyle::SP_MessageBoxInformation, QStyle::SP_DialogApplyButton, QStyle::SP_MessageBoxWarning,
        QStyle::SP_MessageBoxQuestion,    QStyle::SP_DialogCancelButton,
    };
    // Glyph numbers wrap over the five pictures: glyph 7 gives 7 % 5 = 2, the warning picture; a
    // negative glyph returned above.
    const auto picture = kPictures[glyph_ % int(std::size(kPictures))];
    setPixmap(StockIcons::Pixmap(picture, 16));
}

int TStatusPane::TextWidth(const QString& text) const { return QFontMetrics(font()).horizontalAdvance(text); }

void TStatusPane::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // The base handler runs first; OnClick then fires only for a left release inside an enabled
    // pane.
    if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->position().toPoint()) && OnClick)
        OnClick();
}

void TStatusPane::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    if (OnMouseMove)
        OnMouseMove();
}

void TStatusPane::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter();
}
