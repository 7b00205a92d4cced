#pragma once
// Colour and drawing routines shared by the owner-drawn controls (shadow
// button, balloon hints, meters and knobs, LED check boxes), and the default
// font of the balloon hints.
#include <QColor>
#include <QFont>
#include <QRect>
#include <cmath>
#include <functional>
#include <vector>

class QPainter;
class QWidget;

class QPainter;
class QPixmap;

namespace Drawing {

// Rounds to the nearest whole number, halves to even (the default rounding mode).
inline int RoundEven(double v) { return int(std::nearbyint(v)); }

// a + percent * (b - a) / 100, the division truncating toward zero.
int BlendPercent(int a, int b, int percent);
// The colour moved toward white (percent > 0) or black (percent < 0); 0 keeps it.
QRgb LightenDarkenRGB(QRgb rgb, int percent);
// The same on a colour; a system colour is passed as the QColor it resolves to.
QColor LightenDarkenColor(const QColor& colour, int percent);
// Step index of steps on the straight line from first to last (steps >= 2).
QRgb GradientColor(QRgb first, QRgb last, int steps, int index);

// The cells TileBitmap fills: the bitmap's top-left part copied to each,
// row by row, the last column and row cut to the rectangle.
std::vector<QRect> TileCells(QSize bitmap, const QRect& rect);
void TileBitmap(QPainter& painter, const QPixmap& bitmap, const QRect& rect);

// The system's tooltip font at the given resolution and its colours.
struct TooltipFont {
    QFont font;
    QColor background;
    QColor text;
};
TooltipFont GetTooltipFont(int pixelsPerInch);

// The shared default font (the sans-serif face at 8 points).
const QFont& DefaultFont();

// The system colours the controls draw with.
QColor BtnFace();
QColor BtnShadow();
QColor BtnHighlight();
QColor WindowColor();
QColor WindowFrame();
QColor InfoBk();

// A colour given as the original platform's colour number: 0x00BBGGRR for a
// plain colour, 0x80000000 plus the index for a system colour (button face,
// info background, window text and the like).
QColor FromColorNumber(int number);

// Paints a control off screen first and then copies it, so that it never
// flickers; straight onto the control when no off-screen picture can be made.
void PaintBuffered(QWidget* control, const std::function<void(QPainter&)>& draw);

}  // namespace Drawing
