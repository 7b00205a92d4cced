#pragma once
// One generated page of a report: what it shows, as a list of texts, lines
// and rectangles placed in inches from the top left corner of the paper.
// Pages are kept as such lists (not pictures), so the preview redraws them at
// any zoom, a printer or a PDF gets the same drawing, and tests read them as
// text.
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <variant>
#include <vector>

class QPainter;

namespace report {

enum class Align { Left, Center, Right };

// A text on one line: left-aligned texts start at rect's left edge,
// right-aligned ones end at its right edge, centred ones are centred in it;
// the top of the text is the top of rect.
struct TextItem {
    QRectF rect;
    QString text;
    QFont font;
    Align align = Align::Left;
};

// widths are in points
struct LineItem {
    QLineF line;
    double width = 1;
    QColor color = Qt::black;
};

// An outline (when outline is valid) over a fill (when fill is valid).
struct RectItem {
    QRectF rect;
    double width = 1;
    QColor outline = Qt::black;
    QColor fill;
};

using PageItem = std::variant<TextItem, LineItem, RectItem>;

struct Page {
    int number = 0;  // 1-based
    QSizeF paper;    // inches, as oriented
    std::vector<PageItem> items;
};

// Draws the page on a painter whose origin is the paper's top left corner and
// whose device has `dpi` pixels per inch (fonts take their size in points
// from the device's own resolution).
void DrawPage(QPainter& painter, const Page& page, double dpi);

}  // namespace report
