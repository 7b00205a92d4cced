/*
 * Colour, tiling and font helpers for the custom controls. They cover percentage blends and
 * gradients on RGB channels, cutting a rectangle into bitmap-sized cells, the tooltip and default
 * fonts, fixed desktop colours, and painting through an off-screen buffer.
 */
#include "controls/Drawing.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QToolTip>
#include <QWidget>
#include <cmath>

namespace Drawing {

int BlendPercent(int a, int b, int percent)
{
    // a 100, b 255 at 50% gives 100 + 7750 / 100 = 177, and a 200, b 0 at 50% gives 100.
    return a + percent * (b - a) / 100;   // C++ division truncates toward zero, as the rule wants
}

QRgb LightenDarkenRGB(QRgb rgb, int percent)
{
    // A positive percent blends towards white, a negative one towards black, and 0 leaves the
    // colour. (100,0,0) at -50 gives (50,0,0), and the result is always opaque.
    const int target = percent > 0 ? 255 : 0;
    const int p = std::abs(percent);
    return qRgb(BlendPercent(qRed(rgb), target, p), BlendPercent(qGreen(rgb), target, p),
                BlendPercent(qBlue(rgb), target, p));
}

QColor LightenDarkenColor(const QColor& colour, int percent)
{
    return QColor(LightenDarkenRGB(colour.rgb(), percent));
}

QRgb GradientColor(QRgb first, QRgb last, int steps, int index)
{
    // Fewer than 2 steps count as 2, so n is at least 1 and index 0 to n runs from first to last.
    // From 0 to 255 in 3 steps, index 1 gives round(127.5) = 128.
    const int n = std::max(steps, 2) - 1;
    auto channel = [&](int a, int b) {
        const int v = a + int(std::lround(double(index) * (b - a) / n));
        // An index beyond n can overshoot 255, and the mask wraps it: 256 becomes 0.
        return v & 0xFF;   // kept to 8 bits
    };
    return qRgb(channel(qRed(first), qRed(last)), channel(qGreen(first), qGreen(last)),
                channel(qBlue(first), qBlue(last)));
}

std::vector<QRect> TileCells(QSize bitmap, const QRect& rect)
{
    std::vector<QRect> cells;
    const int w = bitmap.width(), h = bitmap.height();
    if (w <= 0 || h <= 0 || rect.isEmpty())
        return cells;
    // Rounding up covers the rectangle: 50 wide with a 16-wide bitmap needs 4 columns, the last
    // one 2 pixels wide.
    const int cols = std::max(1, (rect.width() + w - 1) / w);
    const int rows = std::max(1, (rect.height() + h - 1) / h);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int x = rect.left() + c * w, y = rect.top() + r * h;
            const int cw = std::min(w, rect.left() + rect.width() - x);
            const int ch = std::min(h, rect.top() + rect.height() - y);
            cells.emplace_back(x, y, cw, ch);
        }
    }
    return cells;
}

void TileBitmap(QPainter& painter, const QPixmap& bitmap, const QRect& rect)
{
    // Each cell copies the bitmap's top-left part at its own size, so edge cells are cut off
    // rather than scaled.
    for (const QRect& cell : TileCells(bitmap.size(), rect))
        painter.drawPixmap(cell.topLeft(), bitmap, QRect(QPoint(0, 0), cell.size()));
}

TooltipFont GetTooltipFont(int pixelsPerInch)
{
    // The desktop keeps no status-font metrics for us to read; Qt's tooltip
    // font and palette stand for them.
    TooltipFont t;
    t.font = QToolTip::font();
    // Points become pixels at the given DPI, so 9 pt at 96 gives 12 px. A font set in pixels
    // reports a point size of -1 and is kept as it is.
    if (t.font.pointSizeF() > 0 && pixelsPerInch > 0)
        t.font.setPixelSize(int(t.font.pointSizeF() * pixelsPerInch / 72));
    const QPalette pal = QToolTip::palette();
    t.background = pal.color(QPalette::ToolTipBase);
    t.text = pal.color(QPalette::ToolTipText);
    return t;
}

const QFont& DefaultFont()
{
    // Built once on first use, so every caller shares the same font object.
    static const QFont font = [] {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSize(8);
        return f;
    }();
    return font;
}

// The classic desktop colours, so that the controls look the same whatever style runs.
QColor BtnFace() { return QColor(240, 240, 240); }
QColor BtnShadow() { return QColor(160, 160, 160); }
QColor BtnHighlight() { return QColor(255, 255, 255); }
QColor WindowColor() { return QColor(255, 255, 255); }
QColor WindowFrame() { return QColor(100, 100, 100); }
QColor InfoBk() { return QColor(255, 255, 225); }

QColor FromColorNumber(int number)
{
    // Non-negative numbers hold red in the low byte, then green, then blue: 0x0000FF is red and
    // 0xFF0000 is blue. For negative numbers only the low byte picks the colour.
    if (number >= 0)
        return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
    // The system colours by their indexes; the others, the text colours among them, black.
    switch (number & 0xFF) {
    case 5: return WindowColor();
    case 6: return WindowFrame();
    case 15: return BtnFace();
    case 16: return BtnShadow();
    case 20: return BtnHighlight();
    case 24: return InfoBk();
    case 13: return QApplication::palette().color(QPalette::Highlight);
    case 14: return QApplication::palette().color(QPalette::HighlightedText);
    default: return QColor(0, 0, 0);
    }
}

void PaintBuffered(QWidget* control, const std::function<void(QPainter&)>& draw)
{
    // The same buffered path as TButtonBase::paintEvent, for any control given a drawing callback.
    // The pixmap's painter ends before the copy.
    QPixmap buffer(control->size());
    if (buffer.isNull()) {
        QPainter direct(control);
        draw(direct);
        return;
    }
    {
        QPainter p(&buffer);
        draw(p);
    }
    QPainter(control).drawPixmap(0, 0, buffer);
}

}  // namespace Drawing
