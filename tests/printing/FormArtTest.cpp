// Our own form images against the code that plays them: every image that a
// copy list, the 1096, Forms 4419 and 4804, the W-9 requests and the
// B-notices name is in data/forms/forms.json, and each carries the tokens
// that its window answers and no other (an unknown token would print
// literally on every copy).
#include "platform/formimage/FormImageFormat.h"
#include "common/TestSupport.h"
#include "printing/GdiCopies.h"
#include "printing/LaserCopies.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <gtest/gtest.h>

namespace formart_test {

// The trailing slash lets a file name be appended directly to the folder path.
QString FormsFolder()
{
    return testsupport::SourcePath(QStringLiteral("data/forms/"));
}

QJsonObject FormsJson()
{
    QFile file(FormsFolder() + QStringLiteral("forms.json"));
    // An unreadable file gives an empty object. The first test reports this, while the others then
    // simply find no images or overlays.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The template of an image with its parameters put in, parsed as the build
// checks it and the player reads it.
formimage::Document Parsed(const QJsonObject& image)
{
    QFile file(FormsFolder() + image.value(QStringLiteral("template")).toString());
    if (!file.open(QIODevice::ReadOnly))
        throw formimage::FormatError(file.fileName(), 0, QStringLiteral("no such template"));
    QHash<QString, QString> params;
    const QJsonObject given = image.value(QStringLiteral("params")).toObject();
    // Every parameter is taken as a string; a value that is not a JSON string becomes empty
    // through toString().
    for (auto it = given.begin(); it != given.end(); ++it)
        params.insert(it.key(), it.value().toString());
    // Parameters are put into the raw text before parsing, so placeholders that a parameter brings
    // in are seen as well.
    const QString text = formimage::ExpandParameters(QString::fromUtf8(file.readAll()), params, file.fileName());
    return formimage::Parse(text.toUtf8(), file.fileName());
}

// The result is the literal tokens plus prefix followed by each number from first to last. With
// the defaults of 0 and -1 no numbered tokens are added. For example, Tokens({}, "~F.", 1, 3)
// gives ~F.1, ~F.2 and ~F.3.
QSet<QString> Tokens(std::initializer_list<const char*> plain, const QString& prefix = {},
                     int first = 0, int last = -1)
{
    QSet<QString> set;
    for (const char* t : plain)
        set.insert(QString::fromLatin1(t));
    for (int i = first; i <= last; ++i)
        set.insert(prefix + QString::number(i));
    return set;
}

// What every IRS entry window answers (the indicia and "~VANTROSE" too).
const QSet<QString> kCommon = Tokens({"~C", "~FTIN", "~RTIN", "~ADFT", "~OA", "~2TIN", "~VANTROSE"}) +
                              Tokens({}, "~IND.", 1, 5) + Tokens({}, "~F.", 1, 6) + Tokens({}, "~R.", 1, 6);
// What a recipient copy shows of them: the indicia belong to the mailer.
const QSet<QString> kCopyCommon = Tokens({"~C", "~FTIN", "~RTIN", "~ADFT", "~OA", "~2TIN"}) +
                                  Tokens({}, "~F.", 1, 6) + Tokens({}, "~R.", 1, 6);
// Numbered tokens ~1 to ~10, plus the listed split boxes.
const QSet<QString> kMiscBoxes = Tokens({"~13", "~14", "~15A", "~15B", "~16A", "~17A", "~18A", "~16B", "~17B", "~18B"},
                                        "~", 1, 10);
// Numbered tokens ~1 to ~12, plus the listed extras.
const QSet<QString> kIntBoxes = Tokens({"~RTN", "~13A", "~14A", "~15A", "~13B", "~14B", "~15B"}, "~", 1, 12);
// Numbered tokens ~3 to ~11; the boxes below 3 are lettered, and 12 to 14 carry a .A or .B line
// suffix.
const QSet<QString> kDivBoxes = Tokens({"~1A", "~1B", "~2A", "~2B", "~2C", "~2D", "~12.A", "~12.B", "~13.A",
                                        "~13.B", "~14.A", "~14.B"},
                                       "~", 3, 11);
// The 1096's type-of-return boxes, ticked for the printing window's form.
const QSet<QString> k1096Types = Tokens({"~W", "~BT", "~3", "~X", "~2", "~8", "~4", "~B", "~5", "~P", "~1", "~F",
                                         "~J", "~6", "~MC", "~T", "~A", "~D", "~7", "~Q", "~9", "~S", "~M", "~N",
                                         "~Z", "~L", "~V", "~K"});
// The 1096 answers five filer lines, ~F.1 to ~F.5, one fewer than the six of kCommon.
const QSet<QString> k1096 = k1096Types + Tokens({"~CONTACT", "~PHONE", "~EMAIL", "~FAX", "~EIN", "~SSN", "~FORMS",
                                                 "~FEDERAL", "~TOTAL", "~7F"}) +
                            Tokens({}, "~F.", 1, 5);
const QSet<QString> k4419 = Tokens({"~1.A", "~1.B", "~1.C", "~1.D", "~1.E", "~1.F", "~2.A", "~2.B", "~2.C", "~2.D",
                                    "~3", "~5"});
// Adds ~5.0 through ~5.8 to the listed tokens.
const QSet<QString> k4804 = Tokens({"~SN", "~TIN", "~9", "~1O", "~1T", "~1R", "~1C", "~2", "~3", "~4.1", "~4.2",
                                    "~6"},
                                   "~5.", 0, 8);
const QSet<QString> kLetter = Tokens({"~REASON", "~REF", "~TID", "~PHONE", "~FAX", "~ACCT", "~DATE", "~TIN"}) +
                              Tokens({}, "~F.", 1, 5) + Tokens({}, "~R.", 1, 6);
const QSet<QString> kBNotice2 = Tokens({"~PHONE", "~FAX", "~NAME", "~ACCT", "~TIN", "~CLIENT", "~FORM", "~DATE"}) +
                                Tokens({}, "~F.", 1, 5) + Tokens({}, "~R.", 1, 6);
// For one image, every placeholder must be in answered, every token in required must appear, and
// exactly the tokens in marks must be drawn as check boxes.
struct ImageCase {
    QString id;
    QSet<QString> answered;  // what the window that plays it answers
    QSet<QString> required;  // what the image must show
    QSet<QString> marks;     // its tokens drawn as ticked or empty boxes
};

struct CoreForm {
    const char* formType;
    QSet<QString> boxes;
    QSet<QString> marks;
};

// ~C and ~2TIN are check marks on all three forms, and ~9 is one on 1099-MISC as well.
const CoreForm kCoreForms[] = {{"1099-MISC", kMiscBoxes, Tokens({"~C", "~2TIN", "~9"})},
                               {"1099-INT", kIntBoxes, Tokens({"~C", "~2TIN"})},
                               {"1099-DIV", kDivBoxes, Tokens({"~C", "~2TIN"})}};

// Empty parts are dropped, so an empty list or a trailing comma adds no id.
QStringList Names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The images the driver dialog names for the core forms, read from its own
// tables: the copies show the payer, the recipient and every box; the last
// image of the pressure-seal sheet is the mailer.
void AddCoreForm(const CoreForm& form, std::vector<ImageCase>& cases)
{
    // The lists are read from GdiCopies, the table the printing code uses, so an image id listed
    // there is checked here without further changes.
    const GdiCopies::FormCopies* copies = GdiCopies::Find(QString::fromLatin1(form.formType));
    ASSERT_NE(copies, nullptr) << form.formType;
    const QSet<QString> answered = kCommon + form.boxes;
    // The mailer must show the barcode token, the indicia, five filer lines and six recipient
    // lines, and none of the box tokens.
    const QSet<QString> mailer = Tokens({"~ADFT"}) + Tokens({}, "~IND.", 1, 5) + Tokens({}, "~F.", 1, 5) +
                                 Tokens({}, "~R.", 1, 6);
    QStringList seals = Names(copies->lists[GdiCopies::PressureSeal]);
    QStringList instructions = Names(copies->lists[GdiCopies::BInstructions]);
    // 1099-MISC appends its extra tag images to both the seal list and the instruction list.
    if (QLatin1String(form.formType) == QLatin1String("1099-MISC")) {
        seals += Names(GdiCopies::kMiscTagPressureSeal);
        instructions += Names(GdiCopies::kMiscTagList);
    }
    QSet<QString> copyImages;
    // Each image on the four copy lists must show kCopyCommon and every box token, and it may use
    // anything the window answers.
    for (GdiCopies::Box box : {GdiCopies::CopyB, GdiCopies::CopyC, GdiCopies::Copy1, GdiCopies::Copy2})
        for (const QString& id : Names(copies->lists[box])) {
            copyImages.insert(id);
            cases.push_back({id, answered, kCopyCommon + form.boxes, form.marks});
        }
    // Instruction and seal images that are not copies are added once for each time they are
    // listed. A seal image that is not also an instruction must carry the mailer tokens, while the
    // others need show none.
    for (const QString& id : instructions + seals)
        if (!copyImages.contains(id))
            cases.push_back({id, answered, seals.contains(id) && !instructions.contains(id) ? mailer : QSet<QString>{},
                             form.marks});
}

std::vector<ImageCase> Cases()
{
    const QSet<QString> none;
    std::vector<ImageCase> cases;
    for (const CoreForm& form : kCoreForms)
        AddCoreForm(form, cases);
    // The 1096 must show every token it answers, and its check boxes are the type boxes and ~7F.
    cases.push_back({"1096", k1096, k1096, k1096Types + Tokens({"~7F"})});
    cases.push_back({"F4419", k4419, k4419, none});
    // The entries whose required set is none may leave tokens out, but they still may not use a
    // token that is not answered.
    cases.push_back({"F4419I", k4419, none, none});
    cases.push_back({"F4804", k4804, k4804, Tokens({"~1O", "~1T", "~1R", "~1C"})});
    cases.push_back({"W9", kLetter, kLetter, none});
    cases.push_back({"W9S1", kLetter, kLetter, none});
    cases.push_back({"W9S2", kLetter, none, none});
    cases.push_back({"B11", kLetter, kLetter, none});
    cases.push_back({"B12", kLetter, none, none});
    cases.push_back({"B21", kBNotice2, kBNotice2, none});
    return cases;
}

// Images are searched in order by id. The first match is returned, and an unknown id gives an
// empty object.
QJsonObject ImageById(const QJsonObject& forms, const QString& id)
{
    for (const QJsonValue& v : forms.value(QStringLiteral("images")).toArray())
        if (v.toObject().value(QStringLiteral("id")).toString() == id)
            return v.toObject();
    return {};
}

TEST(FormArt, EveryNamedImageCarriesExactlyTheTokensItsWindowAnswers)
{
    const QJsonObject forms = FormsJson();
    // Stops the test at once, since with no JSON every case would fail anyway.
    ASSERT_FALSE(forms.isEmpty()) << "data/forms/forms.json is missing or unreadable";
    for (const ImageCase& c : Cases()) {
        SCOPED_TRACE(c.id.toStdString());
        const QJsonObject image = ImageById(forms, c.id);
        ASSERT_FALSE(image.isEmpty()) << "no image";
        formimage::Document doc;
        try {
            // A format error fails with the parser's text, and FAIL() returns from the test,
            // ending the loop.
            doc = Parsed(image);
        } catch (const formimage::FormatError& e) {
            FAIL() << e.Text().toStdString();
        }
        QSet<QString> shown;
        for (const formimage::Step& step : doc.steps) {
            // Only placeholder text steps are counted; literal text and drawing steps are skipped.
            if (step.kind != formimage::Step::Kind::Text || !step.text.IsPlaceholder())
                continue;
            const QString token = step.text.Token();
            shown.insert(token);
            // The check runs once per occurrence, so a placeholder that is repeated is checked
            // each time it appears.
            EXPECT_TRUE(c.answered.contains(token)) << "unanswered " << token.toStdString();
            // The check goes both ways: a listed mark must be drawn as Check, and any other token
            // must not be.
            EXPECT_EQ(step.text.kind == formimage::TextKind::Check, c.marks.contains(token)) << token.toStdString();
            // A barcode may only carry ~ADFT.
            if (step.text.kind == formimage::TextKind::Barcode)
                EXPECT_EQ(token, QStringLiteral("~ADFT"));
        }
        // Presence is checked against the set gathered from the whole image, so the order of the
        // steps does not matter.
        for (const QString& t : c.required)
            EXPECT_TRUE(shown.contains(t)) << "missing " << t.toStdString();
    }
}

TEST(FormArt, EveryOverlayOfTheCoreFormsIsMadeFromDrawnImages)
{
    const QJsonObject forms = FormsJson();
    QSet<QString> files;
    // Every overlay file name is collected for the LaserCopies check below, while the images each
    // overlay names are checked on the way.
    for (const QJsonValue& v : forms.value(QStringLiteral("overlays")).toArray()) {
        const QJsonObject overlay = v.toObject();
        const QString file = overlay.value(QStringLiteral("file")).toString();
        files.insert(file);
        // An overlay of several panels names an image at each of its places.
        if (overlay.contains(QStringLiteral("places"))) {
            const QJsonArray places = overlay.value(QStringLiteral("places")).toArray();
            EXPECT_FALSE(places.isEmpty()) << file.toStdString();
            for (const QJsonValue& place : places) {
                const QString id = place.toObject().value(QStringLiteral("image")).toString();
                EXPECT_FALSE(ImageById(forms, id).isEmpty()) << file.toStdString() << " names " << id.toStdString();
            }
            continue;
        }
        // An image id is always required, so an empty or missing one fails the lookup. A lower id
        // is checked only when one is given.
        for (const char* key : {"image", "lower"}) {
            const QString id = overlay.value(QLatin1String(key)).toString();
            if (!id.isEmpty() || QLatin1String(key) == QLatin1String("image"))
                EXPECT_FALSE(ImageById(forms, id).isEmpty()) << file.toStdString() << " names " << id.toStdString();
        }
    }
    // The core forms' copies, and the W-2's (its four-up sheet too).
    std::vector<const char*> formTypes;
    for (const CoreForm& form : kCoreForms)
        formTypes.push_back(form.formType);
    formTypes.push_back("W-2");
    for (const char* formType : formTypes) {
        const LaserCopies::FormCopies* copies = LaserCopies::Find(QString::fromLatin1(formType));
        ASSERT_NE(copies, nullptr) << formType;
        // Empty entries in an overlay list are skipped; every other entry must be the file of some
        // overlay.
        for (const char* file : copies->overlays)
            if (*file)
                EXPECT_TRUE(files.contains(QString::fromLatin1(file))) << file;
    }
}

TEST(FormArt, EveryTemplateIsUsedAndEveryIdIsUnique)
{
    const QJsonObject forms = FormsJson();
    QSet<QString> ids, templates;
    for (const QJsonValue& v : forms.value(QStringLiteral("images")).toArray()) {
        const QString id = v.toObject().value(QStringLiteral("id")).toString();
        // Each id must be unique. Several ids may share one template, so templates are only
        // collected, not checked for duplicates.
        EXPECT_FALSE(ids.contains(id)) << id.toStdString();
        ids.insert(id);
        templates.insert(v.toObject().value(QStringLiteral("template")).toString());
    }
    // Only the top level of the folder is listed, and each .svg there must be the template of at
    // least one image.
    for (const QString& file : QDir(FormsFolder()).entryList({QStringLiteral("*.svg")}, QDir::Files))
        EXPECT_TRUE(templates.contains(file)) << "unused " << file.toStdString();
}

// Where the data-only layouts put each item on preprinted Copy A: a text's
// left edge at (column - 1) / 10 in and its bottom at line / 6 in. An amount
// is right-justified in its mask, so the image's placeholder, whose mask may
// be narrower, starts as many characters later.
struct Placed {
    const char* token;
    double column;
    double line;
    int dataMask = 0;   // characters of the data-only mask; 0 for a text
    int tokenMask = 0;  // characters of the token's mask
};

const Placed kMiscPlaces[] = {
    {"~C", 33, 2.9}, {"~F.1", 6.5, 5.5}, {"~F.2", 6.5, 6.5}, {"~F.3", 6.5, 7.5}, {"~F.4", 6.5, 8.5},
    {"~F.5", 6.5, 9.5}, {"~F.6", 6.5, 10.8}, {"~FTIN", 10, 14.8}, {"~RTIN", 27, 14.8}, {"~R.1", 6.5, 17.5},
    {"~R.2", 6.5, 18.5}, {"~R.3", 6.5, 19.5}, {"~R.4", 6.5, 20.5}, {"~R.5", 6.5, 21.5}, {"~R.6", 6.5, 22.5},
    {"~OA", 7, 26}, {"~2TIN", 36.4, 26.1}, {"~1", 42, 5.5, 12, 11}, {"~2", 42, 8.5, 12, 11},
    {"~3", 42, 10.8, 12, 11}, {"~4", 56, 10.8, 12, 11}, {"~5", 42, 14.8, 12, 11}, {"~6", 56, 14.8, 12, 11},
    {"~7", 42, 18.8, 12, 11}, {"~8", 56, 18.8, 12, 11}, {"~9", 52, 21.9}, {"~10", 56, 21.8, 12, 11},
    {"~13", 42, 26.8, 12, 11}, {"~14", 56, 26.8, 12, 11}, {"~16A", 42, 28.9, 12, 11}, {"~17A", 55, 28.9},
    {"~18A", 69, 28.9, 11, 11}, {"~15A", 8, 29.5, 13, 12}, {"~15B", 25, 29.5, 13, 12}, {"~16B", 42, 30, 12, 11},
    {"~17B", 55, 30}, {"~18B", 69, 30, 11, 11}};
const Placed kIntPlaces[] = {
    {"~C", 33, 2.9}, {"~F.1", 6.5, 5.3}, {"~F.2", 6.5, 6.3}, {"~F.3", 6.5, 7.3}, {"~F.4", 6.5, 8.3},
    {"~F.5", 6.5, 9.3}, {"~F.6", 6.5, 10.8}, {"~FTIN", 10, 14.35}, {"~RTIN", 27, 14.35}, {"~R.1", 6.5, 16.8},
    {"~R.2", 6.5, 17.8}, {"~R.3", 6.5, 18.8}, {"~R.4", 6.5, 19.8}, {"~R.5", 6.5, 20.8}, {"~R.6", 6.5, 21.8},
    {"~OA", 7.5, 29}, {"~2TIN", 36.5, 28.8}, {"~RTN", 43, 5.3}, {"~1", 42, 8.8, 12, 11},
    {"~2", 42, 11.8, 12, 11}, {"~3", 42, 14.8, 12, 11}, {"~4", 42, 17.8, 12, 11}, {"~5", 56, 17.8, 12, 11},
    {"~6", 42, 20.8, 12, 11}, {"~7", 55.5, 20}, {"~8", 42, 23.8, 12, 11}, {"~9", 56, 23.8, 12, 11},
    {"~10", 42, 26.8, 12, 11}, {"~11", 56, 26.8, 12, 11}, {"~12", 41, 29.3}, {"~13A", 55, 28.8},
    {"~14A", 58, 28.8}, {"~15A", 69, 28.8, 11, 11}, {"~13B", 55, 29.8}, {"~14B", 58, 29.8},
    {"~15B", 69, 29.8, 11, 11}};
const Placed kDivPlaces[] = {
    {"~C", 32.5, 2.9}, {"~F.1", 6.5, 5.5}, {"~F.2", 6.5, 6.5}, {"~F.3", 6.5, 7.5}, {"~F.4", 6.5, 8.5},
    {"~F.5", 6.5, 9.5}, {"~F.6", 6.5, 10.5}, {"~FTIN", 10, 14.85}, {"~RTIN", 27, 14.85}, {"~R.1", 6.5, 18},
    {"~R.2", 6.5, 19}, {"~R.3", 6.5, 20}, {"~R.4", 6.5, 21}, {"~R.5", 6.5, 22}, {"~R.6", 6.5, 23},
    {"~OA", 7.5, 29.5}, {"~2TIN", 36, 28.95}, {"~1A", 42, 5.5, 12, 11}, {"~1B", 42, 8.5, 12, 11},
    {"~2A", 42, 10.85, 12, 11}, {"~2B", 56, 10.85, 12, 11}, {"~2C", 42, 14.5, 12, 11},
    {"~2D", 56, 14.5, 12, 11}, {"~3", 42, 16.8, 12, 11}, {"~4", 56, 16.8, 12, 11}, {"~5", 56, 18.8, 12, 11},
    {"~6", 42, 21.5, 12, 11}, {"~7", 57, 21.5}, {"~8", 42, 23.8, 12, 11}, {"~9", 56, 23.8, 12, 11},
    {"~10", 42, 26.8, 12, 11}, {"~11", 56, 26.8, 12, 11}, {"~12.A", 41, 29}, {"~13.A", 45, 29},
    {"~14.A", 56, 29, 12, 11}, {"~12.B", 41, 30}, {"~13.B", 45, 30}, {"~14.B", 56, 30, 12, 11}};

TEST(FormArt, CopiesPutEveryTokenWhereCopyAHasItsData)
{
    // The recipient copies are played 7.3 x 4.7 in at 0.5, 0.3 in on the sheet.
    const QPointF origin(0.5, 0.3);
    // A 10-point size is 10/72 in, the size of the amounts in the data-only layout.
    const double tenPoint = 10.0 / 72;  // inches
    const struct {
        const char* copy;
        const Placed* places;
        size_t count;
    } forms[] = {{"MISB", kMiscPlaces, std::size(kMiscPlaces)},
                 {"INTB", kIntPlaces, std::size(kIntPlaces)},
                 {"DIVB", kDivPlaces, std::size(kDivPlaces)}};
    const QJsonObject json = FormsJson();
    for (const auto& form : forms) {
        SCOPED_TRACE(form.copy);
        formimage::Document doc;
        try {
            doc = Parsed(ImageById(json, QString::fromLatin1(form.copy)));
        } catch (const formimage::FormatError& e) {
            FAIL() << e.Text().toStdString();
        }
        // Each axis has its own scale from SVG units to inches, and the viewBox offset is
        // subtracted before scaling.
        const double scaleX = doc.sizeInches.width() / doc.viewBox.width();
        const double scaleY = doc.sizeInches.height() / doc.viewBox.height();
        QHash<QString, const formimage::Text*> placeholders;
        // A later placeholder with the same token replaces the earlier one in the hash, so the
        // last occurrence is the one measured.
        for (const formimage::Step& step : doc.steps)
            if (step.kind == formimage::Step::Kind::Text && step.text.IsPlaceholder())
                placeholders.insert(step.text.Token(), &step.text);
        for (size_t i = 0; i < form.count; ++i) {
            const Placed& p = form.places[i];
            SCOPED_TRACE(p.token);
            const formimage::Text* text = placeholders.value(QString::fromLatin1(p.token));
            ASSERT_NE(text, nullptr);
            // Only start-anchored text has its left edge at its position, which the left-edge
            // arithmetic below relies on.
            EXPECT_EQ(text->anchor, formimage::Anchor::Start);
            // The font size in inches, taken from the vertical scale.
            const double em = text->size * scaleY;
            const double left = origin.x() + (text->at.x() - doc.viewBox.left()) * scaleX;
            // The fixed-pitch advance is 0.6 em; the data-only amounts are 10 point.
            const double expectedLeft = (p.column - 1) / 10 + 0.6 * tenPoint * p.dataMask - 0.6 * em * p.tokenMask;
            // For a text item both masks are 0, so ~C at column 33 must start at 3.2 in. For ~1 on
            // MISC: (42 - 1) / 10 = 4.1 in, plus 0.6 × 10/72 × 12 = 1.0 in, minus 0.6 × em × 11.
            // With an 8-point token (em ≈ 0.111 in) that is 4.1 + 1.0 - 0.733 ≈ 4.367 in, within
            // 0.01 in.
            EXPECT_NEAR(left, expectedLeft, 0.01);
            // The bottom of the text: its baseline and the 0.3 em descent.
            const double bottom = origin.y() + (text->at.y() - doc.viewBox.top()) * scaleY + 0.3 * em;
            EXPECT_NEAR(bottom, p.line / 6, 0.01);
        }
    }
}

}  // namespace formart_test
