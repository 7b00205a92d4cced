#include "platform/report/Page.h"

#include <QFontMetricsF>
#include <QPainter>
#include <optional>

namespace report {

namespace {

QRectF Scaled(const QRectF& r, double dpi)
{
    return {r.left() * dpi, r.top() * dpi, r.width() * dpi, r.height() * dpi};
}

QPen PenOf(const QColor& color, double widthPoints, double dpi)
{
    QPen pen(color);
    pen.setWidthF(widthPoints / 72.0 * dpi);
    return pen;
}

}  // namespace

void DrawPage(QPainter& painter, const Page& page, double dpi)
{
    // Texts are placed by their baseline rather than laid out in a rectangle:
    // a page of a listing holds hundreds of them, and Qt's rectangle layout
    // costs several times the drawing itself.
    std::optional<QFont> current;
    std::optional<QFontMetricsF> metrics;
    for (const PageItem& item : page.items) {
        if (const auto* t = std::get_if<TextItem>(&item)) {
            if (!current || *current != t->font) {
                current = t->font;
                painter.setFont(t->font);
                metrics.emplace(t->font, painter.device());
            }
            const QRectF r = Scaled(t->rect, dpi);
            double x = r.left();
            if (t->align != Align::Left) {
                const double advance = metrics->horizontalAdvance(t->text);
                x = t->align == Align::Right ? r.right() - advance : r.center().x() - advance / 2;
            }
            painter.setPen(Qt::black);
            painter.drawText(QPointF(x, r.top() + metrics->ascent()), t->text);
        } else if (const auto* l = std::get_if<LineItem>(&item)) {
            painter.setPen(PenOf(l->color, l->width, dpi));
            painter.drawLine(QLineF(l->line.p1() * dpi, l->line.p2() * dpi));
        } else if (const auto* b = std::get_if<RectItem>(&item)) {
            painter.setPen(b->outline.isValid() ? PenOf(b->outline, b->width, dpi) : QPen(Qt::NoPen));
            painter.setBrush(b->fill.isValid() ? QBrush(b->fill) : QBrush(Qt::NoBrush));
            painter.drawRect(Scaled(b->rect, dpi));
            painter.setBrush(Qt::NoBrush);
        }
    }
}

}  // namespace report
