/*
 * Turns placed form images into the bytes of one PCL 5 page. PclPage writes the page set-up and
 * symbol set, then runs a Writer for each placement. The Writer walks the image's steps in order,
 * turning each shape into filled rectangles and each non-placeholder text into a font selection, a
 * cursor move and Windows-1252 bytes. Coordinates go from image units to inches through the
 * image's view box and size, then to 300-dot units from the logical page's left edge. One record
 * of the last font is shared by every Writer of a page.
 */
#include "tools/formgen/PclOverlay.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace formgen {

using namespace formimage;

namespace {

// Every PCL position below is given in these dots, so one inch of the image becomes 300 units.
constexpr double kDotsPerInch = 300;
// PCL's logical page on portrait letter starts a quarter inch in from the
// paper's left edge; its top is the paper's top.
constexpr double kLogicalLeftInches = 0.25;

// The preprinted page set-up of the PCL run: reset, one copy, letter,
// portrait, no top margin, 66 lines, left margin 0, six lines to the inch.
constexpr char kPageSetup[] = "\x1b" "E" "\x1b" "&l1x2a0o0e66F" "\x1b" "&a0L" "\x1b" "&l8C";
// The four-up sheet's: the logical page 90 decipoints further left, eight
// lines to the inch.
constexpr char kFourUpSetup[] = "\x1b" "E" "\x1b" "&l1x-90u2a0o0e66f6C" "\x1b" "&a0L";
// 90 decipoints is 90 / 720 = 0.125 in, so the four-up logical page starts 0.25 - 0.125 = 0.125 in
// from the paper's edge, and Dots subtracts that instead.
constexpr double kFourUpLeftInches = kLogicalLeftInches - 90.0 / 720.0;
// Windows Latin 1, which the texts are encoded in.
constexpr char kSymbolSet[] = "\x1b" "(19U";

// Windows-1252 code points of the bytes 0x80 to 0x9F (0 where the code page has none).
constexpr char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// Code points below 0x80 and from 0xA0 to 0xFF are the same byte in Windows-1252. Any other code
// point must be found in kHigh, and its index there is added to 0x80. U+0080 to U+009F themselves,
// and every character outside the code page, throw std::runtime_error.
QByteArray Cp1252(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        const char16_t* hit = std::find(std::begin(kHigh), std::end(kHigh), u);
        if (u == 0 || hit == std::end(kHigh))
            throw std::runtime_error(
                QStringLiteral("the text \"%1\" cannot be written in Windows-1252").arg(text).toStdString());
        out += char(0x80 + (hit - std::begin(kHigh)));
    }
    return out;
}

// Rounds to hundredths first, then drops trailing zeros and a bare point: 12.499 gives 12.50, then
// 12.5; 12.0 gives 12; and -0.001 gives -0.00, then -0, which becomes 0.
QByteArray Num(double v)
{
    // At most two decimals, no trailing zeros: PCL reads "12.5" and "12".
    QByteArray text = QByteArray::number(std::round(v * 100) / 100, 'f', 2);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

// Draws one placed image by appending to the page's bytes and to the shared last-font record it is
// given, so it must not outlive either of them.
class Writer {
public:
    Writer(const Placement& placed, const TextWidth& width, QByteArray& out, QByteArray& font,
           double logicalLeft = kLogicalLeftInches)
        : doc_(*placed.image), at_(placed.atInches), width_(width), out_(out), font_(font), left_(logicalLeft)
    {
        // Inches per image unit along each axis: an image 8 in wide with a view box 800 units wide
        // gives 0.01.
        scaleX_ = doc_.sizeInches.width() / doc_.viewBox.width();
        scaleY_ = doc_.sizeInches.height() / doc_.viewBox.height();
    }

    void Run()
    {
        for (const Step& step : doc_.steps) {
            if (step.kind == Step::Kind::Text) {
                if (!step.text.IsPlaceholder())
                    DrawText(step.text);
            } else {
                DrawShape(step.shape);
            }
        }
    }

private:
    // Image units to dots on the logical page.
    QPointF Dots(const QPointF& p) const
    {
        // Offsets the point by the view box origin, scales it to inches, adds the placement and
        // subtracts the logical left edge. The view box origin of an image placed at (0.5, 0.3) in
        // lands at (0.25 * 300, 0.3 * 300) = (75, 90) dots.
        return QPointF(((at_.x() + (p.x() - doc_.viewBox.x()) * scaleX_) - left_) * kDotsPerInch,
                       (at_.y() + (p.y() - doc_.viewBox.y()) * scaleY_) * kDotsPerInch);
    }
    // Lengths such as stroke widths scale by the horizontal factor only.
    double DotsX(double units) const { return units * scaleX_ * kDotsPerInch; }

    // A filled rectangle in dots; 0 is black, else a grey of that percent
    // (100 is white, erasing what is under it).
    void FillRect(double x0, double y0, double x1, double y1, int shade)
    {
        // The corners may come in either order. Negative coordinates clamp to 0, and width and
        // height are at least one dot, so a degenerate rectangle still marks.
        const long left = std::max(0L, std::lround(std::min(x0, x1)));
        const long top = std::max(0L, std::lround(std::min(y0, y1)));
        const long width = std::max(1L, std::lround(std::max(x0, x1)) - left);
        const long height = std::max(1L, std::lround(std::max(y0, y1)) - top);
        out_ += "\x1b*p" + QByteArray::number(qlonglong(left)) + "x" + QByteArray::number(qlonglong(top)) + "Y";
        out_ += "\x1b*c" + QByteArray::number(qlonglong(width)) + "a" + QByteArray::number(qlonglong(height)) + "b";
        // The fill is appended to the same escape: 0P fills solid and 1P fills white; any shade in
        // between sets its percent with g before 2P.
        if (shade == 0)
            out_ += "0P";
        else if (shade >= 100)
            out_ += "1P";
        else
            out_ += QByteArray::number(shade) + "g2P";
    }

    // Weights the red, green and blue bytes of 0xRRGGBB into a luminance percent. 0xFFFFFF gives
    // 100, which FillRect paints white; 0x000000 gives 0; 0x808080 gives about 50.2, rounded to
    // 50.
    static int ShadeOf(unsigned rgb)
    {
        const double luminance =
            (0.299 * ((rgb >> 16) & 0xff) + 0.587 * ((rgb >> 8) & 0xff) + 0.114 * (rgb & 0xff)) / 255.0;
        return int(std::lround(luminance * 100));
    }

    // A stroked segment of that width in dots: a rectangle when it runs along
    // an axis, else steps along its longer axis.
    void Segment(QPointF a, QPointF b, double width, int shade)
    {
        // Each band is at least one dot thick. A segment within half a dot of horizontal or
        // vertical is drawn as one rectangle.
        const double half = std::max(1.0, width) / 2;
        if (std::abs(a.y() - b.y()) < 0.5) {
            FillRect(a.x(), a.y() - half, b.x(), a.y() + half, shade);
            return;
        }
        if (std::abs(a.x() - b.x()) < 0.5) {
            FillRect(a.x() - half, a.y(), a.x() + half, b.y(), shade);
            return;
        }
        // A steep segment has its coordinates swapped so the loop always walks the longer axis one
        // dot at a time, and flush swaps them back. The ends are then ordered so the walk goes up
        // that axis.
        const bool wide = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
        if (!wide) {
            std::swap(a.rx(), a.ry());
            std::swap(b.rx(), b.ry());
        }
        if (a.x() > b.x())
            std::swap(a, b);
        const double slope = (b.y() - a.y()) / (b.x() - a.x());
        long runStart = std::lround(a.x());
        long runY = std::lround(a.y());
        const long end = std::lround(b.x());
        auto flush = [&](long runEnd) {
            if (wide)
                FillRect(double(runStart), runY - half, double(runEnd), runY + half, shade);
            else
                FillRect(runY - half, double(runStart), runY + half, double(runEnd), shade);
        };
        // Dots whose rounded cross coordinate stays the same become one rectangle. From (0,0) to
        // (4,2) the slope is 0.5, and y rounds to 1 at x = 1 and to 2 at x = 3. That gives the
        // runs 0 to 1 at y 0, 1 to 3 at y 1, and 3 to 4 at y 2.
        for (long x = runStart + 1; x <= end; ++x) {
            const long y = std::lround(a.y() + (double(x) - a.x()) * slope);
            if (y != runY) {
                flush(x);
                runStart = x;
                runY = y;
            }
        }
        // The last run is at least one dot long, so a segment that rounds to a single dot still
        // draws.
        flush(std::max(end, runStart + 1));
    }

    // Even-odd fill by rows of dots; equal rows in a run become one rectangle.
    void FillArea(const std::vector<Subpath>& subpaths, int shade)
    {
        // For filling, every subpath is closed by joining its last point to its first, whether or
        // not it is marked closed. top and bottom are the extreme point rows in dots.
        std::vector<std::pair<QPointF, QPointF>> edges;
        double top = 1e18, bottom = -1e18;
        for (const Subpath& sub : subpaths) {
            for (size_t i = 0; i < sub.points.size(); ++i) {
                const QPointF a = Dots(sub.points[i]);
                const QPointF b = Dots(sub.points[(i + 1) % sub.points.size()]);
                edges.emplace_back(a, b);
                top = std::min(top, a.y());
                bottom = std::max(bottom, a.y());
            }
        }
        std::vector<std::pair<long, long>> previous;
        long runTop = 0;
        auto flush = [&](long runBottom) {
            for (const auto& [x0, x1] : previous)
                FillRect(double(x0), double(runTop), double(x1), double(runBottom), shade);
        };
        const long first = std::lround(top), last = std::lround(bottom);
        for (long row = first; row <= last; ++row) {
            // Each row is sampled at its centre. An edge counts only when its ends lie on opposite
            // sides of that line, so a vertex shared by two edges is counted once and horizontal
            // edges not at all.
            const double y = row + 0.5;
            std::vector<double> xs;
            for (const auto& [a, b] : edges) {
                if ((a.y() <= y) != (b.y() <= y))
                    xs.push_back(a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
            }
            std::sort(xs.begin(), xs.end());
            std::vector<std::pair<long, long>> spans;
            // The sorted crossings pair up into inside spans by the even-odd rule, and spans that
            // round to zero width are dropped.
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                if (std::lround(xs[i + 1]) > std::lround(xs[i]))
                    spans.emplace_back(std::lround(xs[i]), std::lround(xs[i + 1]));
            }
            // A row with the same spans as the row before extends the current run. When the spans
            // change, or the last row is reached, the run is drawn from runTop down to this row,
            // so a plain box becomes one rectangle rather than one per row.
            if (spans != previous || row == last) {
                flush(row);
                previous = std::move(spans);
                runTop = row;
            }
        }
    }

    void DrawShape(const Shape& s)
    {
        // The stroke width in dots, which Segment and the rectangle bands both use.
        const double stroke = DotsX(s.paint.strokeWidth);
        if (s.kind == Shape::Kind::Rect) {
            const QPointF a = Dots(s.rect.topLeft()), b = Dots(s.rect.bottomRight());
            if (s.paint.fill)
                FillRect(a.x(), a.y(), b.x(), b.y(), ShadeOf(*s.paint.fill));
            // The stroke is four bands centred on the edges. The top and bottom bands cover the
            // corners and the side bands fit between them, so no dot is filled twice.
            if (s.paint.stroke && s.paint.strokeWidth > 0) {
                const int shade = ShadeOf(*s.paint.stroke);
                const double half = std::max(1.0, stroke) / 2;
                FillRect(a.x() - half, a.y() - half, b.x() + half, a.y() + half, shade);
                FillRect(a.x() - half, b.y() - half, b.x() + half, b.y() + half, shade);
                FillRect(a.x() - half, a.y() + half, a.x() + half, b.y() - half, shade);
                FillRect(b.x() - half, a.y() + half, b.x() + half, b.y() - half, shade);
            }
            return;
        }
        // Other shapes are filled first and stroked over. Open subpaths are stroked point to
        // point; closed ones with more than two points are also stroked from the last point back
        // to the first.
        if (s.paint.fill)
            FillArea(s.subpaths, ShadeOf(*s.paint.fill));
        if (!s.paint.stroke || s.paint.strokeWidth <= 0)
            return;
        const int shade = ShadeOf(*s.paint.stroke);
        for (const Subpath& sub : s.subpaths) {
            for (size_t i = 0; i + 1 < sub.points.size(); ++i)
                Segment(Dots(sub.points[i]), Dots(sub.points[i + 1]), stroke, shade);
            if (sub.closed && sub.points.size() > 2)
                Segment(Dots(sub.points.back()), Dots(sub.points.front()), stroke, shade);
        }
    }

    void DrawText(const Text& t)
    {
        // Size in image units times inches per unit gives inches, and times 72 gives points; the
        // vertical scale is used.
        const double points = t.size * scaleY_ * 72;
        QByteArray font;
        // For the monospaced family the pitch is in characters per inch, so a 10-point font gives
        // 72 / 6 = 12. Other families are selected by height rounded to a quarter point, so 10.1
        // gives 10 and 10.2 gives 10.25.
        if (t.family == QLatin1String("Liberation Mono"))
            // Courier's characters are six tenths of an em wide.
            font = "\x1b(s0p" + Num(72 / (0.6 * points)) + "h" + Num(points) + "v0s" + (t.bold ? "3" : "0") + "b4099T";
        else
            font = "\x1b(s1p" + Num(std::round(points * 4) / 4) + "v0s" + (t.bold ? "3" : "0") + "b16602T";
        // Because font_ is shared by every Writer of a PclPage call, a font already in force on
        // the page is not sent again.
        if (font != font_) {
            out_ += font;
            font_ = font;
        }
        double x = t.at.x();
        // Middle and end anchors move the start left by half or all of the text's width, which is
        // its width in ems times its size in image units.
        if (t.anchor != Anchor::Start) {
            const double width = width_(t) * t.size;
            x -= t.anchor == Anchor::Middle ? width / 2 : width;
        }
        const QPointF p = Dots(QPointF(x, t.at.y()));
        // Positions to the left of or above the logical page clamp to 0.
        out_ += "\x1b*p" + QByteArray::number(std::max(0L, std::lround(p.x()))) + "x" +
                QByteArray::number(std::max(0L, std::lround(p.y()))) + "Y";
        out_ += Cp1252(t.text);
    }

    const Document& doc_;
    QPointF at_;
    const TextWidth& width_;
    QByteArray& out_;
    QByteArray& font_;
    double scaleX_ = 1, scaleY_ = 1;
    double left_ = kLogicalLeftInches;
};

}  // namespace

QByteArray PclPage(const std::vector<Placement>& images, const TextWidth& width, PageSetup setup)
{
    // The four-up set-up goes with its own logical left edge. Pairing it with the other edge would
    // shift every mark by an eighth of an inch.
    const bool fourUp = setup == PageSetup::FourUp;
    QByteArray out = fourUp ? kFourUpSetup : kPageSetup;
    out += kSymbolSet;
    // Starts empty, so the first text of the page always selects its font.
    QByteArray font;
    for (const Placement& placed : images)
        Writer(placed, width, out, font, fourUp ? kFourUpLeftInches : kLogicalLeftInches).Run();
    return out;
}

}  // namespace formgen
