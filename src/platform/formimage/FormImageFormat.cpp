#include "platform/formimage/FormImageFormat.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace formimage {

QStringList Document::Tokens() const
{
    QStringList tokens;
    for (const Step& step : steps) {
        if (step.kind == Step::Kind::Text && step.text.IsPlaceholder() && !tokens.contains(step.text.Token()))
            tokens << step.text.Token();
    }
    return tokens;
}

FormatError::FormatError(QString source_, int line_, QString message_)
    : std::runtime_error((source_ + QLatin1Char(':') + QString::number(line_) + QStringLiteral(": ") + message_)
                             .toStdString()),
      source(std::move(source_)), line(line_), message(std::move(message_))
{
}

QString FormatError::Text() const { return QString::fromStdString(what()); }

QString ExpandParameters(const QString& templateText, const QHash<QString, QString>& params, const QString& source)
{
    QString out;
    out.reserve(templateText.size());
    qsizetype pos = 0;
    while (true) {
        const qsizetype open = templateText.indexOf(QLatin1String("{{"), pos);
        if (open < 0) {
            out += QStringView(templateText).mid(pos);
            return out;
        }
        const qsizetype close = templateText.indexOf(QLatin1String("}}"), open + 2);
        const int line = int(QStringView(templateText).left(open).count(QLatin1Char('\n'))) + 1;
        if (close < 0)
            throw FormatError(source, line, QStringLiteral("\"{{\" without its \"}}\""));
        const QString name = templateText.mid(open + 2, close - open - 2).trimmed();
        const auto it = params.constFind(name);
        if (it == params.constEnd())
            throw FormatError(source, line, QStringLiteral("no value for the parameter \"%1\"").arg(name));
        out += QStringView(templateText).mid(pos, open - pos);
        out += *it;
        pos = close + 2;
    }
}

namespace {

// What a group hands on to its children.
struct Inherited {
    QPointF offset;
    Paint paint;
    QString family = QStringLiteral("Liberation Sans");
    double size = 10;
    bool bold = false;
    Anchor anchor = Anchor::Start;
};

class Parser {
public:
    Parser(const QByteArray& svg, const QString& source) : xml_(svg), source_(source) {}

    Document Run()
    {
        Document doc;
        bool seenRoot = false;
        std::vector<Inherited> stack;
        while (!xml_.atEnd()) {
            const auto token = xml_.readNext();
            if (token == QXmlStreamReader::StartElement) {
                const QString name = xml_.name().toString();
                if (!seenRoot) {
                    if (name != QLatin1String("svg"))
                        Fail(QStringLiteral("the image must be an <svg> element"));
                    seenRoot = true;
                    ReadRoot(doc);
                    stack.push_back(Inherited{});
                    continue;
                }
                if (stack.empty())
                    Fail(QStringLiteral("an element after the end of <svg>"));
                Inherited here = stack.back();
                if (name == QLatin1String("g")) {
                    CheckAttributes({"transform"}, true, true);
                    ReadInherited(here);
                    if (const QString t = Attr("transform"); !t.isNull())
                        here.offset += Translation(t);
                    stack.push_back(here);
                } else if (name == QLatin1String("text")) {
                    doc.steps.push_back(ReadText(here));
                } else {
                    doc.steps.push_back(ReadShape(name, here));
                }
            } else if (token == QXmlStreamReader::EndElement) {
                if (!stack.empty())
                    stack.pop_back();
            } else if (token == QXmlStreamReader::Characters) {
                if (!xml_.isWhitespace())
                    Fail(QStringLiteral("text outside a <text> element"));
            } else if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
                Fail(QStringLiteral("no DTD or entities in a form image"));
            }
        }
        if (xml_.hasError())
            Fail(xml_.errorString());
        if (!seenRoot)
            Fail(QStringLiteral("no <svg> element"));
        return doc;
    }

private:
    [[noreturn]] void Fail(const QString& message) const
    {
        throw FormatError(source_, int(xml_.lineNumber()), message);
    }

    QString Attr(const char* name) const
    {
        const QXmlStreamAttributes attrs = xml_.attributes();
        return attrs.hasAttribute(QLatin1String(name)) ? attrs.value(QLatin1String(name)).toString() : QString();
    }

    // Fails on an attribute the element may not carry.
    void CheckAttributes(std::initializer_list<const char*> own, bool paint, bool font) const
    {
        static const QSet<QString> kPaint = {QStringLiteral("fill"), QStringLiteral("stroke"),
                                             QStringLiteral("stroke-width"), QStringLiteral("id")};
        static const QSet<QString> kFont = {QStringLiteral("font-family"), QStringLiteral("font-size"),
                                            QStringLiteral("font-weight"), QStringLiteral("text-anchor")};
        for (const QXmlStreamAttribute& a : xml_.attributes()) {
            const QString name = a.qualifiedName().toString();
            if ((paint && kPaint.contains(name)) || (font && kFont.contains(name)))
                continue;
            bool known = false;
            for (const char* o : own)
                known = known || name == QLatin1String(o);
            if (!known)
                Fail(QStringLiteral("the attribute \"%1\" is not allowed on <%2>").arg(name, xml_.name().toString()));
        }
    }

    double Number(const QString& text, const char* what) const
    {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        if (!ok)
            Fail(QStringLiteral("\"%1\" is not a number (%2)").arg(text, QLatin1String(what)));
        return v;
    }

    double Required(const char* name) const
    {
        const QString v = Attr(name);
        if (v.isNull())
            Fail(QStringLiteral("<%1> needs \"%2\"").arg(xml_.name().toString(), QLatin1String(name)));
        return Number(v, name);
    }

    std::vector<double> Numbers(const QString& text, const char* what) const
    {
        std::vector<double> out;
        static const QRegularExpression sep(QStringLiteral("[\\s,]+"));
        for (const QString& part : text.split(sep, Qt::SkipEmptyParts))
            out.push_back(Number(part, what));
        return out;
    }

    double Inches(const char* name) const
    {
        QString v = Attr(name).trimmed();
        if (!v.endsWith(QLatin1String("in")))
            Fail(QStringLiteral("<svg> needs \"%1\" in inches, like \"8in\"").arg(QLatin1String(name)));
        v.chop(2);
        const double inches = Number(v, name);
        if (inches <= 0)
            Fail(QStringLiteral("<svg> \"%1\" must be above 0").arg(QLatin1String(name)));
        return inches;
    }

    void ReadRoot(Document& doc)
    {
        CheckAttributes({"viewBox", "width", "height", "xmlns", "version"}, false, false);
        const std::vector<double> box = Numbers(Attr("viewBox"), "viewBox");
        if (box.size() != 4 || box[2] <= 0 || box[3] <= 0)
            Fail(QStringLiteral("<svg> needs viewBox=\"0 0 W H\" with W and H above 0"));
        doc.viewBox = QRectF(box[0], box[1], box[2], box[3]);
        doc.sizeInches = QSizeF(Inches("width"), Inches("height"));
    }

    Colour ReadColour(const QString& text) const
    {
        const QString t = text.trimmed();
        if (t == QLatin1String("none"))
            return std::nullopt;
        static const QRegularExpression hex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
        if (!hex.match(t).hasMatch())
            Fail(QStringLiteral("colour \"%1\" is not #rrggbb or none").arg(text));
        return t.mid(1).toUInt(nullptr, 16);
    }

    void ReadInherited(Inherited& in) const
    {
        if (const QString v = Attr("fill"); !v.isNull())
            in.paint.fill = ReadColour(v);
        if (const QString v = Attr("stroke"); !v.isNull())
            in.paint.stroke = ReadColour(v);
        if (const QString v = Attr("stroke-width"); !v.isNull()) {
            in.paint.strokeWidth = Number(v, "stroke-width");
            if (in.paint.strokeWidth < 0)
                Fail(QStringLiteral("stroke-width below 0"));
        }
        if (const QString v = Attr("font-family"); !v.isNull()) {
            const QString family = v.trimmed().remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
            if (family != QLatin1String("Liberation Sans") && family != QLatin1String("Liberation Mono"))
                Fail(QStringLiteral("font-family \"%1\" is neither \"Liberation Sans\" nor \"Liberation Mono\"").arg(v));
            in.family = family;
        }
        if (const QString v = Attr("font-size"); !v.isNull()) {
            in.size = Number(v, "font-size");
            if (in.size <= 0)
                Fail(QStringLiteral("font-size must be above 0"));
        }
        if (const QString v = Attr("font-weight"); !v.isNull()) {
            if (v != QLatin1String("normal") && v != QLatin1String("bold"))
                Fail(QStringLiteral("font-weight \"%1\" is neither normal nor bold").arg(v));
            in.bold = v == QLatin1String("bold");
        }
        if (const QString v = Attr("text-anchor"); !v.isNull()) {
            if (v == QLatin1String("start"))
                in.anchor = Anchor::Start;
            else if (v == QLatin1String("middle"))
                in.anchor = Anchor::Middle;
            else if (v == QLatin1String("end"))
                in.anchor = Anchor::End;
            else
                Fail(QStringLiteral("text-anchor \"%1\" is not start, middle or end").arg(v));
        }
    }

    QPointF Translation(const QString& text) const
    {
        static const QRegularExpression re(
            QStringLiteral("^\\s*translate\\(\\s*([-+0-9.eE]+)(?:\\s*[,\\s]\\s*([-+0-9.eE]+))?\\s*\\)\\s*$"));
        const QRegularExpressionMatch m = re.match(text);
        if (!m.hasMatch())
            Fail(QStringLiteral("transform \"%1\" is not translate(x,y)").arg(text));
        return QPointF(Number(m.captured(1), "translate"), m.captured(2).isEmpty() ? 0 : Number(m.captured(2), "translate"));
    }

    std::vector<QPointF> Points(const Inherited& in) const
    {
        const std::vector<double> n = Numbers(Attr("points"), "points");
        if (n.size() < 4 || n.size() % 2)
            Fail(QStringLiteral("\"points\" needs at least two x,y pairs"));
        std::vector<QPointF> out;
        for (size_t i = 0; i < n.size(); i += 2)
            out.emplace_back(QPointF(n[i], n[i + 1]) + in.offset);
        return out;
    }

    std::vector<Subpath> PathData(const Inherited& in) const
    {
        const QString d = Attr("d");
        static const QRegularExpression tokenRe(
            QStringLiteral("([MLHVZmlhvz])|([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)|([\\s,]+)|(.)"));
        std::vector<Subpath> out;
        QChar command;
        std::vector<double> args;
        QPointF current = in.offset, start = in.offset;  // a first "m" counts from the origin
        auto flush = [&]() {
            if (command.isNull())
                return;
            const bool rel = command.isLower();
            const QChar c = command.toUpper();
            const size_t arity = c == QLatin1Char('Z') ? 0 : (c == QLatin1Char('H') || c == QLatin1Char('V')) ? 1 : 2;
            if (arity == 0) {
                if (!args.empty())
                    Fail(QStringLiteral("path: Z takes no numbers"));
                if (out.empty())
                    Fail(QStringLiteral("path: Z before M"));
                out.back().closed = true;
                current = start;
                return;
            }
            if (args.empty() || args.size() % arity)
                Fail(QStringLiteral("path: %1 needs numbers in groups of %2").arg(command).arg(arity));
            for (size_t i = 0; i < args.size(); i += arity) {
                QPointF p = current;
                if (c == QLatin1Char('H'))
                    p.setX(rel ? current.x() + args[i] : args[i] + in.offset.x());
                else if (c == QLatin1Char('V'))
                    p.setY(rel ? current.y() + args[i] : args[i] + in.offset.y());
                else
                    p = rel ? current + QPointF(args[i], args[i + 1]) : QPointF(args[i], args[i + 1]) + in.offset;
                // The pairs after a moveto are linetos, as SVG says.
                if (c == QLatin1Char('M') && i == 0) {
                    out.push_back(Subpath{{p}, false});
                    start = p;
                } else {
                    if (out.empty() || (out.back().closed && out.back().points.size() > 1)) {
                        if (out.empty())
                            Fail(QStringLiteral("path: a line before M"));
                        out.push_back(Subpath{{current}, false});
                    }
                    out.back().points.push_back(p);
                }
                current = p;
            }
        };
        QRegularExpressionMatchIterator it = tokenRe.globalMatch(d);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedLength(1)) {
                flush();
                command = m.captured(1).at(0);
                args.clear();
            } else if (m.capturedLength(2)) {
                if (command.isNull())
                    Fail(QStringLiteral("path: a number before the first command"));
                args.push_back(m.captured(2).toDouble());
            } else if (m.capturedLength(4)) {
                Fail(QStringLiteral("path: \"%1\" is not allowed (only M, L, H, V and Z)").arg(m.captured(4)));
            }
        }
        flush();
        if (out.empty())
            Fail(QStringLiteral("<path> needs a \"d\" that draws something"));
        return out;
    }

    Step ReadShape(const QString& name, Inherited in)
    {
        Step step;
        Shape& s = step.shape;
        if (name == QLatin1String("line")) {
            CheckAttributes({"x1", "y1", "x2", "y2"}, true, false);
            s.kind = Shape::Kind::Line;
            s.subpaths.push_back(Subpath{{QPointF(Required("x1"), Required("y1")) + in.offset,
                                          QPointF(Required("x2"), Required("y2")) + in.offset},
                                         false});
        } else if (name == QLatin1String("rect")) {
            CheckAttributes({"x", "y", "width", "height"}, true, false);
            s.kind = Shape::Kind::Rect;
            const double w = Required("width"), h = Required("height");
            if (w < 0 || h < 0)
                Fail(QStringLiteral("<rect> with a size below 0"));
            s.rect = QRectF(QPointF(Attr("x").isNull() ? 0 : Required("x"), Attr("y").isNull() ? 0 : Required("y")) +
                                in.offset,
                            QSizeF(w, h));
        } else if (name == QLatin1String("polyline") || name == QLatin1String("polygon")) {
            CheckAttributes({"points"}, true, false);
            const bool polygon = name == QLatin1String("polygon");
            s.kind = polygon ? Shape::Kind::Polygon : Shape::Kind::Polyline;
            s.subpaths.push_back(Subpath{Points(in), polygon});
        } else if (name == QLatin1String("path")) {
            CheckAttributes({"d"}, true, false);
            s.kind = Shape::Kind::Path;
            s.subpaths = PathData(in);
        } else {
            Fail(QStringLiteral("<%1> is not part of the form-image format").arg(name));
        }
        ReadInherited(in);
        s.paint = in.paint;
        // A line or polyline is never filled (SVG draws no area for them).
        if (s.kind == Shape::Kind::Line || s.kind == Shape::Kind::Polyline)
            s.paint.fill.reset();
        ExpectEnd();
        return step;
    }

    Step ReadText(Inherited in)
    {
        CheckAttributes({"x", "y", "data-kind"}, true, true);
        ReadInherited(in);
        Step step;
        step.kind = Step::Kind::Text;
        Text& t = step.text;
        t.at = QPointF(Required("x"), Required("y")) + in.offset;
        t.family = in.family;
        t.size = in.size;
        t.bold = in.bold;
        t.anchor = in.anchor;
        t.colour = in.paint.fill.value_or(0);
        const QString kind = Attr("data-kind");
        const int line = int(xml_.lineNumber());
        QString content;
        while (true) {
            const auto token = xml_.readNext();
            if (token == QXmlStreamReader::Characters)
                content += xml_.text();
            else if (token == QXmlStreamReader::EndElement)
                break;
            else if (token == QXmlStreamReader::StartElement)
                Fail(QStringLiteral("<%1> inside <text>: a text holds its own text only").arg(xml_.name().toString()));
            else if (token == QXmlStreamReader::Invalid)
                Fail(xml_.errorString());
        }
        // SVG's default white-space handling.
        t.text = content.simplified();
        if (t.text.isEmpty())
            throw FormatError(source_, line, QStringLiteral("an empty <text>"));
        if (!kind.isNull()) {
            if (!t.IsPlaceholder())
                throw FormatError(source_, line, QStringLiteral("data-kind on a text that is no \"~\" placeholder"));
            if (kind == QLatin1String("check"))
                t.kind = TextKind::Check;
            else if (kind == QLatin1String("barcode"))
                t.kind = TextKind::Barcode;
            else
                throw FormatError(source_, line, QStringLiteral("data-kind \"%1\" is neither check nor barcode").arg(kind));
        }
        return step;
    }

    void ExpectEnd()
    {
        while (true) {
            const auto token = xml_.readNext();
            if (token == QXmlStreamReader::EndElement)
                return;
            if (token == QXmlStreamReader::StartElement)
                Fail(QStringLiteral("<%1> cannot hold other elements").arg(xml_.name().toString()));
            if (token == QXmlStreamReader::Characters && !xml_.isWhitespace())
                Fail(QStringLiteral("text outside a <text> element"));
            if (token == QXmlStreamReader::Invalid)
                Fail(xml_.errorString());
        }
    }

    QXmlStreamReader xml_;
    QString source_;
};

}  // namespace

Document Parse(const QByteArray& svg, const QString& source) { return Parser(svg, source).Run(); }

}  // namespace formimage
