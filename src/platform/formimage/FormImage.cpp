#include "platform/formimage/FormImage.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace formimage {

namespace {

// Texts are drawn with a font this many times their size under a transform
// scaled down by as much: tiny fonts under a large scale get rounded metrics
// and hinting, large ones keep the typeface's own advances.
constexpr double kTextScale = 64;

// Intelligent Mail bars in image units (hundredths of an inch): 23 bars to the
// inch, full bars an eighth of an inch and a half high, the tracker a third.
constexpr double kBarPitch = 100.0 / 23;
constexpr double kBarWidth = 2.0;
constexpr double kBarHeight = 14.5;
constexpr double kTrackerHeight = 4.8;

QColor ColourOf(unsigned rgb) { return QColor::fromRgb(QRgb(0xff000000u | rgb)); }

void SetPaint(QPainter& p, const Paint& paint)
{
    if (paint.stroke) {
        QPen pen(ColourOf(*paint.stroke), paint.strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        p.setPen(paint.strokeWidth > 0 ? pen : QPen(Qt::NoPen));
    } else {
        p.setPen(Qt::NoPen);
    }
    p.setBrush(paint.fill ? QBrush(ColourOf(*paint.fill)) : QBrush(Qt::NoBrush));
}

void DrawShape(QPainter& p, const Shape& s)
{
    SetPaint(p, s.paint);
    switch (s.kind) {
    case Shape::Kind::Rect:
        p.drawRect(s.rect);
        return;
    case Shape::Kind::Line:
        p.drawLine(s.subpaths.front().points[0], s.subpaths.front().points[1]);
        return;
    case Shape::Kind::Polyline:
        p.drawPolyline(s.subpaths.front().points.data(), int(s.subpaths.front().points.size()));
        return;
    case Shape::Kind::Polygon:
        p.drawPolygon(s.subpaths.front().points.data(), int(s.subpaths.front().points.size()));
        return;
    case Shape::Kind::Path: {
        QPainterPath path;
        for (const Subpath& sub : s.subpaths) {
            path.moveTo(sub.points.front());
            for (size_t i = 1; i < sub.points.size(); ++i)
                path.lineTo(sub.points[i]);
            if (sub.closed)
                path.closeSubpath();
        }
        p.drawPath(path);
        return;
    }
    }
}

// The left edge of something `width` wide anchored at x.
double LeftOf(const Text& t, double width)
{
    switch (t.anchor) {
    case Anchor::Middle:
        return t.at.x() - width / 2;
    case Anchor::End:
        return t.at.x() - width;
    case Anchor::Start:
        break;
    }
    return t.at.x();
}

// The font of a text on a device: kTextScale times the text's size.
QFont TextFont(const Text& t, const QPaintDevice* device)
{
    QFont font(t.family);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(t.size * kTextScale * 72.0 / device->logicalDpiY());
    font.setBold(t.bold);
    return font;
}

void DrawText(QPainter& p, const Text& t, const QString& text)
{
    const QFont font = TextFont(t, p.device());
    const double width =
        t.anchor == Anchor::Start ? 0 : QFontMetricsF(font, p.device()).horizontalAdvance(text) / kTextScale;
    p.save();
    p.translate(LeftOf(t, width), t.at.y());
    p.scale(1 / kTextScale, 1 / kTextScale);
    p.setFont(font);
    p.setPen(ColourOf(t.colour));
    p.drawText(QPointF(0, 0), text);
    p.restore();
}

// The tick of a checked box: an X across the em square standing on the baseline.
void DrawTick(QPainter& p, const Text& t)
{
    const double side = t.size * 0.7;
    const double left = LeftOf(t, side);
    const double top = t.at.y() - side;
    p.setPen(QPen(ColourOf(t.colour), t.size * 0.1, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(left, top), QPointF(left + side, top + side));
    p.drawLine(QPointF(left, top + side), QPointF(left + side, top));
}

bool IsBarString(const QString& text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char('A') && c != QLatin1Char('D') && c != QLatin1Char('F') && c != QLatin1Char('T'))
            return false;
    }
    return !text.isEmpty();
}

// Full bars reach from the top to the baseline, ascenders from the top to the
// tracker's foot, descenders from the tracker's head to the baseline.
void DrawBars(QPainter& p, const Text& t, const QString& bars)
{
    const double width = (bars.size() - 1) * kBarPitch + kBarWidth;
    const double left = LeftOf(t, width);
    const double bottom = t.at.y();
    const double top = bottom - kBarHeight;
    const double trackerTop = top + (kBarHeight - kTrackerHeight) / 2;
    const double trackerBottom = trackerTop + kTrackerHeight;
    p.setPen(Qt::NoPen);
    p.setBrush(ColourOf(t.colour));
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const char c = bars.at(i).toLatin1();
        const double y0 = (c == 'F' || c == 'A') ? top : trackerTop;
        const double y1 = (c == 'F' || c == 'D') ? bottom : trackerBottom;
        p.drawRect(QRectF(left + i * kBarPitch, y0, kBarWidth, y1 - y0));
    }
}

void DrawPlaceholder(QPainter& p, const Text& t, const TokenFiller& fill)
{
    const std::optional<QString> value = fill ? fill(t.Token()) : std::nullopt;
    if (!value) {
        DrawText(p, t, t.text);
        return;
    }
    if (value->isEmpty())
        return;
    if (t.kind == TextKind::Check && (*value == QLatin1String("+") || *value == QLatin1String(","))) {
        if (*value == QLatin1String("+"))
            DrawTick(p, t);
        return;
    }
    if (t.kind == TextKind::Barcode && IsBarString(*value)) {
        DrawBars(p, t, *value);
        return;
    }
    DrawText(p, t, *value);
}

}  // namespace

QRectF InkRect(const Text& t, const QString& shown)
{
    // Measured on a device of the image's own resolution, a hundred units to the inch.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(100 / 0.0254));
        image.setDotsPerMeterY(qRound(100 / 0.0254));
        return image;
    }();
    const QFontMetricsF fm(TextFont(t, &device), &device);
    const QRectF ink = fm.tightBoundingRect(shown);
    if (ink.isEmpty())
        return {};
    const double left = LeftOf(t, t.anchor == Anchor::Start ? 0 : fm.horizontalAdvance(shown) / kTextScale);
    return QRectF(left + ink.left() / kTextScale, t.at.y() + ink.top() / kTextScale, ink.width() / kTextScale,
                  ink.height() / kTextScale);
}

std::shared_ptr<const Image> Image::FromSvg(const QByteArray& svg, const QString& source)
{
    return std::shared_ptr<const Image>(new Image(Parse(svg, source)));
}

void Image::Play(QPainter& painter, const QRectF& target, const TokenFiller& fill) const
{
    const QRectF& frame = doc_.viewBox;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / frame.width(), target.height() / frame.height());
    painter.translate(-frame.topLeft());
    for (const Step& step : doc_.steps) {
        if (step.kind == Step::Kind::Shape)
            DrawShape(painter, step.shape);
        else if (step.text.IsPlaceholder())
            DrawPlaceholder(painter, step.text, fill);
        else
            DrawText(painter, step.text, step.text.text);
    }
    painter.restore();
}

std::shared_ptr<const Image> ImageCache::Get(const QString& id, const Loader& load)
{
    const QString key = id.toUpper();
    if (const auto it = images_.constFind(key); it != images_.constEnd())
        return *it;
    const QByteArray svg = load(id);
    std::shared_ptr<const Image> image = svg.isEmpty() ? nullptr : Image::FromSvg(svg, id);
    images_.insert(key, image);
    return image;
}

}  // namespace formimage
