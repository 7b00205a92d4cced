#pragma once
// The form-image format: a small subset of SVG in which the program's blank
// forms are drawn (data/forms/*.svg). The build checks every template with
// this parser and stores the expanded text; the player parses it once more
// into the same drawing steps. Keeping one parser means a template the build
// accepted draws exactly as checked.
//
// Accepted:
//   svg      viewBox="0 0 W H" (hundredths of an inch), width="8in" height="5in"
//   g        transform="translate(x,y)"; the paint and font attributes below
//            are inherited by its children
//   line     x1 y1 x2 y2
//   rect     x y width height
//   polyline, polygon  points="x,y x,y ..."
//   path     d with M, L, H, V, Z (absolute or relative) only
//   text     x y, its own text only (no tspan); font-family "Liberation Sans"
//            or "Liberation Mono", font-size (hundredths of an inch),
//            font-weight normal|bold, text-anchor start|middle|end;
//            data-kind="check" or "barcode" on a placeholder
//   on every element: fill, stroke (#rrggbb or none), stroke-width, id
// A text whose content begins with "~" is a placeholder. Anything else is an
// error naming the file and line. `{{NAME}}` is replaced by the image's
// parameter of that name before parsing.
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace formimage {

// A colour as 0xRRGGBB; nullopt is "none".
using Colour = std::optional<unsigned>;

struct Paint {
    Colour fill = 0x000000u;   // SVG's defaults: filled black, no stroke
    Colour stroke;
    double strokeWidth = 1;
};

struct Subpath {
    std::vector<QPointF> points;
    bool closed = false;
};

// A line, rectangle, polyline, polygon or path, in image units with every
// group translation already applied.
struct Shape {
    enum class Kind { Line, Rect, Polyline, Polygon, Path };
    Kind kind = Kind::Line;
    QRectF rect;                   // Rect only
    std::vector<Subpath> subpaths; // every kind but Rect
    Paint paint;
};

enum class Anchor { Start, Middle, End };
enum class TextKind { Plain, Check, Barcode };

struct Text {
    QPointF at;        // the anchor point on the baseline
    QString text;      // as stored (whitespace collapsed as SVG does)
    QString family;    // "Liberation Sans" or "Liberation Mono"
    double size = 10;  // em size in image units
    bool bold = false;
    Anchor anchor = Anchor::Start;
    unsigned colour = 0x000000u;
    TextKind kind = TextKind::Plain;

    bool IsPlaceholder() const { return text.startsWith(QLatin1Char('~')); }
    // The placeholder's token: its whole text upper-cased.
    QString Token() const { return text.toUpper(); }
};

struct Step {
    enum class Kind { Shape, Text };
    Kind kind = Kind::Shape;
    Shape shape;
    Text text;
};

struct Document {
    QRectF viewBox;       // image units (hundredths of an inch)
    QSizeF sizeInches;    // from width and height
    std::vector<Step> steps;

    // The placeholders' tokens in drawing order, each once.
    QStringList Tokens() const;
};

// A template that breaks the format: where and why.
class FormatError : public std::runtime_error {
public:
    FormatError(QString source, int line, QString message);
    QString source;
    int line = 0;
    QString message;
    // "file:line: message", as the build prints it.
    QString Text() const;
};

// Replaces every {{NAME}} by its value; an unknown name, or a {{ without its
// }}, is a FormatError (source names the template).
QString ExpandParameters(const QString& templateText, const QHash<QString, QString>& params, const QString& source);

// Parses an expanded template; throws FormatError.
Document Parse(const QByteArray& svg, const QString& source);

}  // namespace formimage
