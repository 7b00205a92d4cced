// The form-image format and its player: what the parser accepts and refuses
// (with the line), and what a played image puts on the page.
#include "platform/formimage/FormImage.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

using namespace formimage;

namespace {

QByteArray Svg(const QString& body, const QString& root = QStringLiteral("viewBox=\"0 0 100 100\" width=\"1in\" height=\"1in\""))
{
    return (QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + root + QStringLiteral(">\n") + body +
            QStringLiteral("\n</svg>\n"))
        .toUtf8();
}

// One refused body: line is the line FormatError must report, and message is text its message must
// contain.
struct Refused {
    const char* what;
    QString body;
    int line;
    const char* message;
};

TEST(FormImageFormat, RefusesWhatLiesOutsideTheSubsetWithItsLine)
{
    const Refused cases[] = {
        {"unknown element", QStringLiteral("<circle cx=\"1\" cy=\"1\" r=\"1\"/>"), 2, "<circle> is not part"},
        {"tspan", QStringLiteral("<text x=\"1\" y=\"1\">a<tspan>b</tspan></text>"), 2, "<tspan> inside <text>"},
        {"other font", QStringLiteral("\n<text x=\"1\" y=\"1\" font-family=\"Arial\">a</text>"), 3, "font-family"},
        {"named colour", QStringLiteral("<rect width=\"1\" height=\"1\" fill=\"red\"/>"), 2, "#rrggbb"},
        {"curve in a path", QStringLiteral("<path d=\"M 0 0 C 1 1 2 2 3 3\"/>"), 2, "\"C\" is not allowed"},
        {"rotation", QStringLiteral("<g transform=\"rotate(90)\"></g>"), 2, "translate(x,y)"},
        {"unknown attribute", QStringLiteral("<line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\" opacity=\"0.5\"/>"), 2,
         "\"opacity\" is not allowed"},
        {"missing coordinate", QStringLiteral("<line x1=\"0\" y1=\"0\" x2=\"1\"/>"), 2, "needs \"y2\""},
        {"bad number", QStringLiteral("<rect x=\"1O\" width=\"1\" height=\"1\"/>"), 2, "\"1O\" is not a number"},
        {"kind on plain text", QStringLiteral("<text x=\"1\" y=\"1\" data-kind=\"check\">X</text>"), 2,
         "no \"~\" placeholder"},
        {"unknown kind", QStringLiteral("<text x=\"1\" y=\"1\" data-kind=\"qr\">~A</text>"), 2, "neither check nor barcode"},
        {"bold-ish weight", QStringLiteral("<text x=\"1\" y=\"1\" font-weight=\"600\">a</text>"), 2, "font-weight"},
        {"empty text", QStringLiteral("<text x=\"1\" y=\"1\">  </text>"), 2, "an empty <text>"},
        {"broken XML", QStringLiteral("<rect width=\"1\" height=\"1\">"), 3, ""},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Parse(Svg(c.body), QStringLiteral("t.svg"));
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& e) {
            EXPECT_EQ(e.line, c.line) << e.Text().toStdString();
            EXPECT_TRUE(e.message.contains(QLatin1String(c.message))) << e.Text().toStdString();
            // Text() must begin with "file:line: " so that errors point into the template.
            EXPECT_TRUE(e.Text().startsWith(QStringLiteral("t.svg:%1: ").arg(e.line)));
        }
    }
}

TEST(FormImageFormat, RootNeedsItsFrameAndSizeInInches)
{
    // Refused roots, in order: no viewBox, a height in pixels instead of inches, and a viewBox of
    // zero width. After the loop, "<g/>" is refused because it has no svg root.
    for (const QString& root : {QStringLiteral("width=\"1in\" height=\"1in\""),
                                QStringLiteral("viewBox=\"0 0 100 100\" width=\"1in\" height=\"96px\""),
                                QStringLiteral("viewBox=\"0 0 0 100\" width=\"1in\" height=\"1in\"")}) {
        SCOPED_TRACE(root.toStdString());
        EXPECT_THROW(Parse(Svg(QString(), root), QStringLiteral("t.svg")), FormatError);
    }
    EXPECT_THROW(Parse("<g/>", QStringLiteral("t.svg")), FormatError);
}

// Translates add up through nested groups: (10,20) plus (5,0) moves the rect's corner (1,2) to
// (16,22) and the text's point (0,0) to (15,20). Fill and font family come from the outer group,
// while size, bold and stroke stay where they are set. Only shapes and texts become steps, so the
// four steps are rect, text, text and path. Text whitespace is collapsed and trimmed, and tokens
// are upper-cased. The relative path m 10 10, h 5, v 5, l -5 0 gives (10,10) (15,10) (15,15)
// (10,15); z closes it without repeating the first point, and L's repeated pair adds a point.
TEST(FormImageFormat, GroupsTranslateAndHandOnPaintAndFont)
{
    const Document doc = Parse(Svg(QStringLiteral(
                                   "<g transform=\"translate(10,20)\" fill=\"#102030\" font-family=\"Liberation Mono\">"
                                   "  <g transform=\"translate(5)\" font-size=\"7\" font-weight=\"bold\">"
                                   "    <rect x=\"1\" y=\"2\" width=\"3\" height=\"4\" stroke=\"#ffffff\"/>"
                                   "    <text x=\"0\" y=\"0\" text-anchor=\"end\">  two   words </text>"
                                   "  </g>"
                                   "  <text x=\"1\" y=\"1\">~r.1</text>"
                                   "</g>"
                                   "<path d=\"m 10 10 h 5 v 5 l -5 0 z M 50 50 L 60 60 70 50\"/>")),
                               QStringLiteral("t.svg"));
    EXPECT_EQ(doc.viewBox, QRectF(0, 0, 100, 100));
    EXPECT_EQ(doc.sizeInches, QSizeF(1, 1));
    ASSERT_EQ(doc.steps.size(), 4u);
    const Shape& rect = doc.steps[0].shape;
    EXPECT_EQ(rect.rect, QRectF(16, 22, 3, 4));
    EXPECT_EQ(rect.paint.fill, Colour(0x102030u));
    EXPECT_EQ(rect.paint.stroke, Colour(0xffffffu));
    const Text& words = doc.steps[1].text;
    EXPECT_EQ(words.text, QStringLiteral("two words"));
    EXPECT_EQ(words.at, QPointF(15, 20));
    EXPECT_EQ(words.family, QStringLiteral("Liberation Mono"));
    EXPECT_EQ(words.size, 7);
    EXPECT_TRUE(words.bold);
    EXPECT_EQ(words.anchor, Anchor::End);
    EXPECT_EQ(words.colour, 0x102030u);
    const Text& token = doc.steps[2].text;
    EXPECT_TRUE(token.IsPlaceholder());
    EXPECT_EQ(token.Token(), QStringLiteral("~R.1"));
    EXPECT_FALSE(token.bold);
    EXPECT_EQ(token.size, 10);
    const Shape& path = doc.steps[3].shape;
    ASSERT_EQ(path.subpaths.size(), 2u);
    EXPECT_EQ(path.subpaths[0].points, (std::vector<QPointF>{{10, 10}, {15, 10}, {15, 15}, {10, 15}}));
    EXPECT_TRUE(path.subpaths[0].closed);
    EXPECT_EQ(path.subpaths[1].points, (std::vector<QPointF>{{50, 50}, {60, 60}, {70, 50}}));
    EXPECT_FALSE(path.subpaths[1].closed);
    EXPECT_EQ(doc.Tokens(), QStringList{QStringLiteral("~R.1")});
}

TEST(FormImageFormat, ParametersAreExpandedAndMissingOnesNamed)
{
    const QHash<QString, QString> params{{QStringLiteral("COPY"), QStringLiteral("Copy B")}};
    EXPECT_EQ(ExpandParameters(QStringLiteral("<a>{{COPY}} and {{ COPY }}</a>"), params, QStringLiteral("t.svg")),
              QStringLiteral("<a>Copy B and Copy B</a>"));
    try {
        ExpandParameters(QStringLiteral("a\nb {{FOR}}"), params, QStringLiteral("t.svg"));
        ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("t.svg:2: no value for the parameter \"FOR\""));
    }
    EXPECT_THROW(ExpandParameters(QStringLiteral("{{COPY"), params, QStringLiteral("t.svg")), FormatError);
}

// A white page of 200 x 200 pixels with the image played over all of it.
QImage Played(const QString& body, const TokenFiller& fill)
{
    // The default viewBox of 100 units fills 200 pixels, so every user unit is two pixels in these
    // tests.
    QImage page(200, 200, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    Image::FromSvg(Svg(body), QStringLiteral("t.svg"))->Play(painter, QRectF(0, 0, 200, 200), fill);
    painter.end();
    return page;
}

// Dark pixels inside a rectangle of the page.
int Ink(const QImage& page, const QRect& area)
{
    int dark = 0;
    // QRect's bottom() and right() are inclusive, so this counts exactly width by height pixels; a
    // grey value under 128 counts as dark.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    return dark;
}

TEST(FormImagePlay, ShapesLandWhereTheFrameMapsThem)
{
    const QImage page = Played(QStringLiteral("<rect x=\"10\" y=\"10\" width=\"30\" height=\"20\"/>"
                                              "<line x1=\"50\" y1=\"80\" x2=\"90\" y2=\"80\" stroke=\"#000000\" "
                                              "stroke-width=\"2\"/>"),
                               nullptr);
    // The rect covers pixels 20 to 79 by 20 to 59. The checked area is two pixels inside those
    // edges, clear of anti-aliased borders, and must be wholly dark.
    EXPECT_EQ(Ink(page, QRect(22, 22, 56, 36)), 56 * 36);   // the rectangle at twice its size
    EXPECT_EQ(Ink(page, QRect(0, 0, 19, 200)), 0);
    // The line at y 80 lands at pixel 160 with a width of four pixels, so the strip from rows 158
    // to 161 holds it.
    EXPECT_GT(Ink(page, QRect(100, 158, 80, 4)), 300);      // the rule at y 160
    EXPECT_EQ(Ink(page, QRect(100, 120, 80, 30)), 0);
}

TEST(FormImagePlay, PlaceholdersAskTheirUpperCaseTokenExactly)
{
    QStringList asked;
    const QImage page =
        Played(QStringLiteral("<text x=\"5\" y=\"20\" font-size=\"10\">~1</text>"
                              "<text x=\"5\" y=\"45\" font-size=\"10\">~10</text>"
                              "<text x=\"5\" y=\"70\" font-size=\"10\">~oa</text>"
                              "<text x=\"5\" y=\"95\" font-size=\"10\">~VANTROSE</text>"),
               [&](const QString& token) -> std::optional<QString> {
                   asked << token;
                   if (token == QLatin1String("~1"))
                       return QStringLiteral("WWWW");
                   if (token == QLatin1String("~VANTROSE"))
                       return QString();
                   return std::nullopt;
               });
    // Tokens are asked in document order and upper-cased ("~oa" becomes "~OA"). "~10" is asked as
    // itself, so "~1" is not matched as its prefix.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("~1"), QStringLiteral("~10"), QStringLiteral("~OA"),
                                  QStringLiteral("~VANTROSE")}));
    EXPECT_GT(Ink(page, QRect(10, 20, 80, 22)), 0);      // the replacement
    // Each box lies just above its baseline: y 45 becomes pixel 90, and the text is 10 units, or
    // 20 pixels, tall.
    EXPECT_GT(Ink(page, QRect(10, 70, 40, 22)), 0);      // "~10" unknown: printed as stored
    EXPECT_GT(Ink(page, QRect(10, 120, 40, 22)), 0);     // "~oa" too
    EXPECT_EQ(Ink(page, QRect(0, 165, 200, 30)), 0);     // an empty replacement draws nothing
}

TEST(FormImagePlay, AnchorsPlaceTheReplacementAroundItsPoint)
{
    auto fill = [](const QString&) -> std::optional<QString> { return QStringLiteral("1234.50"); };
    // The anchor x of 60 becomes pixel 120. With end, all ink lies left of it and none from pixel
    // 122 onward.
    const QImage end = Played(QStringLiteral("<text x=\"60\" y=\"50\" font-size=\"10\" text-anchor=\"end\">~A</text>"), fill);
    EXPECT_GT(Ink(end, QRect(60, 80, 58, 22)), 0);
    EXPECT_EQ(Ink(end, QRect(122, 70, 78, 40)), 0);
    const QImage middle =
        Played(QStringLiteral("<text x=\"60\" y=\"50\" font-size=\"10\" text-anchor=\"middle\">~A</text>"), fill);
    // With middle, the replacement reaches both sides of pixel 120.
    EXPECT_GT(Ink(middle, QRect(90, 80, 28, 22)), 0);
    EXPECT_GT(Ink(middle, QRect(122, 80, 28, 22)), 0);
    const QImage start = Played(QStringLiteral("<text x=\"60\" y=\"50\" font-size=\"10\">~A</text>"), fill);
    // With start, nothing is drawn left of pixel 118.
    EXPECT_EQ(Ink(start, QRect(0, 70, 118, 40)), 0);
}

TEST(FormImagePlay, CheckMarksAndBarcodes)
{
    const QString check = QStringLiteral("<text x=\"50\" y=\"50\" font-size=\"20\" data-kind=\"check\">~C</text>");
    auto answer = [](QString value) { return [value](const QString&) -> std::optional<QString> { return value; }; };
    // The check point (50,50) becomes pixel (100,100). The box covers 32 pixels above the baseline
    // around that x. "+" must leave ink there, and "," must leave none on the whole page.
    const QRect box(96, 68, 32, 32);
    EXPECT_GT(Ink(Played(check, answer(QStringLiteral("+"))), box), 40);
    EXPECT_EQ(Ink(Played(check, answer(QStringLiteral(","))), QRect(0, 0, 200, 200)), 0);

    // 65 bars: full, ascender, descender and tracker reach different heights.
    const QString bars = QStringLiteral("FADT").repeated(16) + QLatin1Char('F');
    const QImage page = Played(
        QStringLiteral("<text x=\"0\" y=\"50\" font-size=\"10\" data-kind=\"barcode\">~ADFT</text>"), answer(bars));
    // The first full bar spans 14.5 units above the baseline (29 pixels).
    EXPECT_EQ(Ink(page, QRect(1, 72, 2, 27)), 2 * 27);
    // The tracker (fourth bar) leaves the top and the bottom free.
    const int tracker = qRound(3 * 100.0 / 23 * 2);
    // The baseline is at pixel 100. Rows 72 to 79 and 92 to 98 are free for the tracker, while
    // rows 84 to 89 carry its ink.
    EXPECT_EQ(Ink(page, QRect(tracker + 1, 72, 2, 8)), 0);
    EXPECT_GT(Ink(page, QRect(tracker + 1, 84, 2, 6)), 0);
    EXPECT_EQ(Ink(page, QRect(tracker + 1, 92, 2, 7)), 0);
    // An empty answer draws no bars, even without a font-size.
    EXPECT_EQ(Ink(Played(QStringLiteral("<text x=\"0\" y=\"50\" data-kind=\"barcode\">~ADFT</text>"), answer(QString())),
                  QRect(0, 0, 200, 200)),
              0);
}

TEST(FormImagePlay, TextsAreRealTextInAPdf)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("image.pdf"));
    {
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        const double dpi = writer.resolution();
        const auto image = Image::FromSvg(
            Svg(QStringLiteral("<text x=\"5\" y=\"20\" font-size=\"8\">PAYER'S name</text>"
                               "<text x=\"95\" y=\"40\" font-size=\"8\" font-family=\"Liberation Mono\" "
                               "text-anchor=\"end\">~RTIN</text>"
                               "<text x=\"5\" y=\"60\" font-size=\"8\">~Unknown</text>"),
                QStringLiteral("viewBox=\"0 0 400 100\" width=\"4in\" height=\"1in\"")),
            QStringLiteral("t.svg"));
        // The target rect is given in device units: 0.5 by 0.3 inches from the corner, 4 by 1
        // inches in size, so the 400 by 100 viewBox keeps its 100 units to the inch.
        image->Play(painter, QRectF(0.5 * dpi, 0.3 * dpi, 4 * dpi, 1 * dpi), [](const QString& token) {
            return token == QLatin1String("~RTIN") ? std::optional<QString>(QStringLiteral("XXX-XX-4321")) : std::nullopt;
        });
    }
    QProcess pdftotext;
    // pdftotext must be on the path. Finding the strings in its output shows that the texts went
    // into the PDF as text, not as outlines. The unanswered "~Unknown" comes out as stored.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("PAYER'S name"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("XXX-XX-4321"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("~Unknown"))) << text.toStdString();
}

TEST(FormImageCache, ParsesEachImageOnceAndRemembersMissingOnes)
{
    QStringList loads;
    const ImageCache::Loader load = [&](const QString& id) {
        loads << id;
        return id == QLatin1String("MISB") ? Svg(QStringLiteral("<text x=\"1\" y=\"1\">~F.1</text>")) : QByteArray();
    };
    ImageCache cache;
    const auto first = cache.Get(QStringLiteral("MISB"), load);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Tokens(), QStringList{QStringLiteral("~F.1")});
    // The lookup ignores case, so "misb" returns the same pointer without a second load.
    EXPECT_EQ(cache.Get(QStringLiteral("misb"), load), first);
    // An empty byte array from the loader gives a null image. The miss is remembered, so the
    // second "NONE" does not call the loader again.
    EXPECT_EQ(cache.Get(QStringLiteral("NONE"), load), nullptr);
    EXPECT_EQ(cache.Get(QStringLiteral("NONE"), load), nullptr);
    EXPECT_EQ(loads, (QStringList{QStringLiteral("MISB"), QStringLiteral("NONE")}));
    // Clear forgets both the images and the remembered misses, so MISB is loaded a second time.
    cache.Clear();
    cache.Get(QStringLiteral("MISB"), load);
    EXPECT_EQ(loads.size(), 3);
}

}  // namespace
