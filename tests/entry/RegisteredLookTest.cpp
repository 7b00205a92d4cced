// What the operator sees of every form a family registers: its window, each
// box's caption and each label whole in its place, and the images its copies
// and transmittals print from (as the build stores them), each caption whole
// inside its image and its box, clear of the other captions and of the
// ticks, no word broken over two lines or cut short, and every mark the
// window answers drawn as a box. For the eye (QL_SCREENSHOT_DIR) the windows and the images are saved
// as pictures, the images with their placeholders named where they print.
#include "common/ShowsWhole.h"
#include "entry/DescriptionCheck.h"
#include "entry/RegisteredFixture.h"
#include "forms/Families.h"
#include "foundation/FormTypes.h"
#include "framework/entry/EntryWindowRegistry.h"
#include "platform/formimage/FormImage.h"

#include <QApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace registered_look_test {
namespace {

using namespace entry_test;

// How far a line or another caption may reach into a caption's ink, in
// image units (a hundredth of an inch): the edge of a glyph's smoothing.
constexpr double kTolerance = 0.25;

class RegisteredLook : public RegisteredTest {
protected:
    void SetUp() override
    {
        RegisteredTest::SetUp();
        for (const entry::FormDesc* desc : descriptions) {
            // A table without returns greets the operator first: not the subject here.
            db::Table returns(dm->ABSCYearDataBase, QLatin1String(Main::FormTypes[size_t(desc->row)].TablePrefix) + kClient);
            returns.Open();
            dm_test::AppendRow(returns, {{"Id", kClient}});
        }
    }

    static QString Folder() { return qEnvironmentVariable("QL_SCREENSHOT_DIR"); }

    // A form's name as part of a file name.
    static QString FileStem(const entry::FormDesc& desc)
    {
        return desc.formName.toLower().remove(QLatin1Char('-'));
    }
};

// ---- the windows ----

// The window as it stands, painted: every box's caption and every label.
QStringList Faults(QWidget& window)
{
    window.grab();  // paints every box, which tells what its caption showed
    return testsupport::BoxCaptionFaults(window) + testsupport::TextFaults(window);
}

TEST_F(RegisteredLook, EveryWindowShowsItsCaptionsWhole)
{
    ASSERT_EQ(descriptions.size(), 28u);
    for (const entry::FormDesc* desc : descriptions) {
        SCOPED_TRACE(desc->formName.toStdString());
        std::unique_ptr<TEntryWindow> window = Window(*desc);
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        EXPECT_EQ(Faults(*window), QStringList());
        if (!Folder().isEmpty())
            window->grab().save(Folder() + QStringLiteral("/window-") + FileStem(*desc) + QStringLiteral(".png"));
        // A foreign address widens the city box and words its caption at length.
        const entry::ForeignAddress& foreign = desc->frameData.foreign;
        if (foreign.column.isEmpty())
            continue;
        window->txForm().Append();
        window->txForm().FieldByName(foreign.column).SetAsBoolean(true);
        QApplication::processEvents();
        EXPECT_EQ(Faults(*window), QStringList()) << "with a foreign address";
        window->txForm().Cancel();
    }
}

// ---- the images ----

// Every image a form prints from: its copies (the blank-paper Copy A too)
// and its transmittal, answered by the window's transmittal tokens.
struct FormImage {
    QString id;
    bool transmittal = false;
};

std::vector<FormImage> ImagesOf(const entry::FormDesc& desc)
{
    std::vector<FormImage> images;
    for (const QString& id : description_check::CopyImages(desc))
        images.push_back({id, false});
    QStringList transmittal = description_check::TransmittalImages(desc);
    if (const GdiCopies::FormCopies* copies = GdiCopies::Find(desc.printFormType))
        transmittal += QString::fromLatin1(copies->lists[GdiCopies::Summary]).split(QLatin1Char(','), Qt::SkipEmptyParts);
    transmittal.removeDuplicates();
    for (const QString& id : transmittal)
        images.push_back({id, true});
    return images;
}

std::shared_ptr<const formimage::Image> Stored(db::Table& forms, const QString& id)
{
    if (!forms.FindKey({id}))
        return nullptr;
    return formimage::Image::FromSvg(forms.FieldByName(QStringLiteral("EMF")).Value().toByteArray(), id);
}

bool IsCaption(const formimage::Step& step)
{
    return step.kind == formimage::Step::Kind::Text && !step.text.IsPlaceholder() && !step.text.text.trimmed().isEmpty();
}

// The straight lines an image draws: its lines, the sides of its rectangles
// and the segments of its other shapes.
std::vector<QLineF> Lines(const formimage::Document& doc)
{
    std::vector<QLineF> lines;
    for (const formimage::Step& step : doc.steps) {
        if (step.kind != formimage::Step::Kind::Shape)
            continue;
        const formimage::Shape& shape = step.shape;
        if (shape.kind == formimage::Shape::Kind::Rect) {
            const QRectF& r = shape.rect;
            lines.insert(lines.end(), {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                                       QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())});
            continue;
        }
        for (const formimage::Subpath& sub : shape.subpaths) {
            for (std::size_t k = 1; k < sub.points.size(); ++k)
                lines.emplace_back(sub.points[k - 1], sub.points[k]);
            if ((sub.closed || shape.kind == formimage::Shape::Kind::Polygon) && sub.points.size() > 2)
                lines.emplace_back(sub.points.back(), sub.points.front());
        }
    }
    return lines;
}

bool Crosses(const QLineF& line, const QRectF& r)
{
    if (r.contains(line.p1()) || r.contains(line.p2()))
        return true;
    const QLineF sides[] = {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                            QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())};
    for (const QLineF& side : sides)
        if (line.intersects(side, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

QStringList WordsOf(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    QStringList words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words << it.next().captured().toLower();
    return words;
}

// The words the forms spell whole: for each, how many of their captions hold it.
class Vocabulary {
public:
    void Add(const QString& caption)
    {
        if (captions_.contains(caption))
            return;
        captions_.insert(caption);
        const QStringList words = WordsOf(caption);
        for (const QString& word : QSet<QString>(words.begin(), words.end()))
            ++count_[word];
    }
    bool Knows(const QString& word) const { return count_.value(word) > 0; }
    // Whether a caption other than this one holds the word.
    bool Elsewhere(const QString& word, const QString& caption) const
    {
        return count_.value(word) - (WordsOf(caption).contains(word) ? 1 : 0) > 0;
    }

private:
    QSet<QString> captions_;
    QHash<QString, int> count_;
};

// The last word of a text that ends in a letter, the first of one that starts with a small letter.
QString LastWord(const QString& text)
{
    const QStringList words = WordsOf(text);
    return text.isEmpty() || !text.back().isLetter() ? QString() : words.value(words.size() - 1);
}
QString FirstWord(const QString& text)
{
    return text.isEmpty() || !text.front().isLower() ? QString() : WordsOf(text).value(0);
}

// Where the tick of a ticked mark falls: an X across 0.7 of its em on its baseline.
QRectF Tick(const formimage::Text& mark)
{
    const double side = mark.size * 0.7;
    double left = mark.at.x();
    if (mark.anchor == formimage::Anchor::Middle)
        left -= side / 2;
    else if (mark.anchor == formimage::Anchor::End)
        left -= side;
    return QRectF(left, mark.at.y() - side, side, side);
}

// Each caption of an image that does not show whole, one fault a line.
QStringList CaptionFaults(const formimage::Document& doc, const Vocabulary& vocabulary)
{
    std::vector<const formimage::Text*> captions;
    std::vector<const formimage::Text*> marks;
    for (const formimage::Step& step : doc.steps) {
        if (IsCaption(step))
            captions.push_back(&step.text);
        else if (step.kind == formimage::Step::Kind::Text && step.text.kind == formimage::TextKind::Check)
            marks.push_back(&step.text);
    }
    const std::vector<QLineF> lines = Lines(doc);
    const QRectF frame = doc.viewBox.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
    QStringList faults;
    const auto named = [](const formimage::Text* t) { return QLatin1Char('"') + t->text + QLatin1Char('"'); };
    // Words the image spells whole, for the captions it cuts short.
    QSet<QString> spelt;
    for (const formimage::Text* t : captions)
        for (const QString& word : WordsOf(t->text))
            spelt.insert(word);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const formimage::Text* a = captions[i];
        const QRectF ink = formimage::InkRect(*a, a->text);
        if (!frame.contains(ink))
            faults << named(a) + QStringLiteral(" runs out of the image");
        const QRectF inner = ink.adjusted(kTolerance, kTolerance, -kTolerance, -kTolerance);
        for (const QLineF& line : lines)
            if (inner.isValid() && Crosses(line, inner)) {
                faults << named(a) + QStringLiteral(" runs over the line from %1,%2 to %3,%4")
                                         .arg(line.x1())
                                         .arg(line.y1())
                                         .arg(line.x2())
                                         .arg(line.y2());
                break;
            }
        for (std::size_t j = i + 1; j < captions.size(); ++j)
            if (inner.intersects(formimage::InkRect(*captions[j], captions[j]->text)))
                faults << named(a) + QStringLiteral(" and ") + named(captions[j]) + QStringLiteral(" overlap");
        for (const formimage::Text* mark : marks)
            if (inner.intersects(Tick(*mark)))
                faults << named(a) + QStringLiteral(" lies under the tick of ") + mark->Token();
        // A word that ends a line short of its end and goes on in the line below.
        for (const formimage::Text* b : captions) {
            const double below = b->at.y() - a->at.y();
            if (b == a || std::abs(b->at.x() - a->at.x()) > 0.5 || b->anchor != a->anchor || b->size != a->size ||
                below < 0.8 * a->size || below > 1.8 * a->size)
                continue;
            const QString head = LastWord(a->text), tail = FirstWord(b->text);
            if (!head.isEmpty() && !tail.isEmpty() && vocabulary.Knows(head + tail) &&
                (!vocabulary.Elsewhere(head, a->text) || !vocabulary.Elsewhere(tail, b->text)))
                faults << named(a) + QStringLiteral(" breaks \"") + head + tail + QStringLiteral("\" over to ") +
                              named(b);
        }
        // A caption that ends in the first letters of a word the image spells whole.
        const QString last = LastWord(a->text);
        if (last.size() >= 2 && !vocabulary.Elsewhere(last, a->text))
            for (const QString& word : spelt)
                if (word.size() > last.size() && word.startsWith(last)) {
                    faults << named(a) + QStringLiteral(" ends in a cut \"") + word + QLatin1Char('"');
                    break;
                }
    }
    return faults;
}

// The image with its placeholders named where they print, ticked where they tick.
QImage Picture(const formimage::Image& image)
{
    QSet<QString> marks;
    for (const formimage::Step& step : image.Doc().steps)
        if (step.kind == formimage::Step::Kind::Text && step.text.kind == formimage::TextKind::Check)
            marks.insert(step.text.Token());
    constexpr int kScale = 2;  // pixels to an image unit: 200 dots to the inch
    const QSizeF size = image.Doc().viewBox.size() * kScale;
    QImage picture(size.toSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    image.Play(painter, QRectF(QPointF(0, 0), size), [&marks](const QString& token) -> std::optional<QString> {
        if (marks.contains(token))
            return QStringLiteral("+");
        return std::nullopt;
    });
    return picture;
}

TEST_F(RegisteredLook, EveryImageShowsItsCaptionsWholeAndItsMarksAsBoxes)
{
    const QString file = description_check::BuiltFormImages();
    ASSERT_FALSE(file.isEmpty()) << "the build made no form-image file";
    db::Database stored;
    stored.SetReadOnly(true);
    stored.Open(file);
    db::Table forms(stored, QStringLiteral("Forms"), QStringLiteral("IX_FORMID"));
    forms.Open();

    // Each image once, with the first form that prints it; the 1096 of the IRS forms too.
    std::map<QString, std::shared_ptr<const formimage::Image>> images;
    std::map<QString, QString> printedBy;
    const auto load = [&](const QString& id, const QString& form) {
        if (images.count(id))
            return;
        images[id] = Stored(forms, id);
        printedBy[id] = form;
    };
    int forms28 = 0;
    for (const entry::FormDesc* desc : descriptions) {
        if (!desc->gdiLayout)
            continue;
        ++forms28;
        for (const FormImage& image : ImagesOf(*desc))
            load(image.id, FileStem(*desc));
    }
    load(QStringLiteral("1096"), QStringLiteral("1096"));
    EXPECT_EQ(forms28, 28);

    Vocabulary vocabulary;
    for (const auto& [id, image] : images) {
        ASSERT_TRUE(image) << id.toStdString() << " is not in the file";
        for (const formimage::Step& step : image->Doc().steps)
            if (IsCaption(step))
                vocabulary.Add(step.text.text);
    }
    for (const auto& [id, image] : images) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(CaptionFaults(image->Doc(), vocabulary), QStringList());
        if (!Folder().isEmpty())
            Picture(*image).save(Folder() + QLatin1Char('/') + printedBy[id] + QLatin1Char('-') + id + QStringLiteral(".png"));
    }

    // A mark the window answers as ticked ("+") or empty (",") is drawn as a
    // box; as text it would print the sign itself.
    for (const entry::FormDesc* desc : descriptions) {
        if (!desc->gdiLayout)
            continue;
        SCOPED_TRACE(desc->formName.toStdString());
        std::unique_ptr<TEntryWindow> window = Window(*desc);
        window->txForm().First();
        for (const FormImage& image : ImagesOf(*desc))
            for (const formimage::Step& step : images[image.id]->Doc().steps) {
                if (step.kind != formimage::Step::Kind::Text || !step.text.IsPlaceholder())
                    continue;
                const QString token = step.text.Token();
                const std::optional<QString> value =
                    image.transmittal ? window->FillTransmittalToken(token) : window->FillTemplateToken(token);
                if (value == QLatin1String("+") || value == QLatin1String(","))
                    EXPECT_EQ(step.text.kind, formimage::TextKind::Check)
                        << image.id.toStdString() << " " << token.toStdString() << " prints \""
                        << value->toStdString() << "\"";
            }
    }
}

// The measure itself finds what the eye finds on a page.
TEST(RegisteredLookMeasure, FindsCaptionsThatDoNotShowWhole)
{
    const auto faults = [](const char* body) {
        const auto image = formimage::Image::FromSvg(
            QByteArray("<svg viewBox=\"0 0 300 100\" width=\"3in\" height=\"1in\">") + body + "</svg>",
            QStringLiteral("t.svg"));
        Vocabulary vocabulary;
        for (const char* caption : {"Federal income tax withheld", "Third-party sick pay", "Other compensation"})
            vocabulary.Add(QLatin1String(caption));
        for (const formimage::Step& step : image->Doc().steps)
            if (IsCaption(step))
                vocabulary.Add(step.text.text);
        return CaptionFaults(image->Doc(), vocabulary);
    };
    const struct {
        const char* body;
        const char* fault;  // the start of the one fault; nullptr: none
    } cases[] = {
        {"<line x1=\"100\" y1=\"0\" x2=\"100\" y2=\"100\" stroke=\"#000000\"/>"
         "<text x=\"4\" y=\"20\" font-size=\"6\">Federal income tax withheld</text>",
         nullptr},
        {"<line x1=\"60\" y1=\"0\" x2=\"60\" y2=\"100\" stroke=\"#000000\"/>"
         "<text x=\"4\" y=\"20\" font-size=\"6\">Federal income tax withheld</text>",
         "\"Federal income tax withheld\" runs over the line"},
        {"<text x=\"250\" y=\"20\" font-size=\"6\">Federal income tax withheld</text>",
         "\"Federal income tax withheld\" runs out of the image"},
        {"<text x=\"4\" y=\"20\" font-size=\"6\">Federal income t</text>"
         "<text x=\"4\" y=\"27\" font-size=\"6\">ax withheld</text>",
         "\"Federal income t\" breaks \"tax\""},
        {"<text x=\"4\" y=\"20\" font-size=\"6\">Federal income tax</text>"
         "<text x=\"4\" y=\"27\" font-size=\"6\">withheld</text>",
         nullptr},
        {"<text x=\"4\" y=\"20\" font-size=\"6\">Third-party si</text>"
         "<text x=\"4\" y=\"60\" font-size=\"6\">Inc. tax w/h by third-party sick pay payer</text>",
         "\"Third-party si\" ends in a cut \"sick\""},
        {"<text x=\"100\" y=\"20\" font-size=\"7\" text-anchor=\"end\">CORRECTED (if checked)</text>"
         "<text x=\"80\" y=\"20\" font-size=\"13.89\" data-kind=\"check\">~C</text>",
         "\"CORRECTED (if checked)\" lies under the tick of ~C"},
        {"<text x=\"100\" y=\"20\" font-size=\"7\" text-anchor=\"end\">CORRECTED (if checked)</text>"
         "<text x=\"104\" y=\"20\" font-size=\"13.89\" data-kind=\"check\">~C</text>",
         nullptr},
        {"<text x=\"4\" y=\"20\" font-size=\"6\">Stat. employee</text>"
         "<text x=\"30\" y=\"21\" font-size=\"6\">Retirement plan</text>",
         "\"Stat. employee\" and \"Retirement plan\" overlap"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const QStringList found = faults(c.body);
        if (!c.fault) {
            EXPECT_EQ(found, QStringList());
            continue;
        }
        ASSERT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(found.front().startsWith(QLatin1String(c.fault))) << found.front().toStdString();
    }
}

}  // namespace
}  // namespace registered_look_test
