// Our own form images against the code that plays them: every image that a
// copy list, the 1096, Forms 4419 and 4804, the W-9 requests and the
// B-notices name is in data/forms/forms.json, and each carries the tokens
// that its window answers and no other (an unknown token would print
// literally on every copy).
#include "platform/formimage/FormImageFormat.h"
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

QString FormsFolder()
{
    return QStringLiteral(QL_SOURCE_DIR "/data/forms/");
}

QJsonObject FormsJson()
{
    QFile file(FormsFolder() + QStringLiteral("forms.json"));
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
    for (auto it = given.begin(); it != given.end(); ++it)
        params.insert(it.key(), it.value().toString());
    const QString text = formimage::ExpandParameters(QString::fromUtf8(file.readAll()), params, file.fileName());
    return formimage::Parse(text.toUtf8(), file.fileName());
}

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
const QSet<QString> kMiscBoxes = Tokens({"~13", "~14", "~15A", "~15B", "~16A", "~17A", "~18A", "~16B", "~17B", "~18B"},
                                        "~", 1, 10);
const QSet<QString> kIntBoxes = Tokens({"~RTN", "~13A", "~14A", "~15A", "~13B", "~14B", "~15B"}, "~", 1, 12);
const QSet<QString> kDivBoxes = Tokens({"~1A", "~1B", "~2A", "~2B", "~2C", "~2D", "~12.A", "~12.B", "~13.A",
                                        "~13.B", "~14.A", "~14.B"},
                                       "~", 3, 11);
// The 1096's type-of-return boxes, ticked for the printing window's form.
const QSet<QString> k1096Types = Tokens({"~W", "~BT", "~3", "~X", "~2", "~8", "~4", "~B", "~5", "~P", "~1", "~F",
                                         "~J", "~6", "~MC", "~T", "~A", "~D", "~7", "~Q", "~9", "~S", "~M", "~N",
                                         "~Z", "~L", "~V", "~K"});
const QSet<QString> k1096 = k1096Types + Tokens({"~CONTACT", "~PHONE", "~EMAIL", "~FAX", "~EIN", "~SSN", "~FORMS",
                                                 "~FEDERAL", "~TOTAL", "~7F"}) +
                            Tokens({}, "~F.", 1, 5);
const QSet<QString> k4419 = Tokens({"~1.A", "~1.B", "~1.C", "~1.D", "~1.E", "~1.F", "~2.A", "~2.B", "~2.C", "~2.D",
                                    "~3", "~5"});
const QSet<QString> k4804 = Tokens({"~SN", "~TIN", "~9", "~1O", "~1T", "~1R", "~1C", "~2", "~3", "~4.1", "~4.2",
                                    "~6"},
                                   "~5.", 0, 8);
const QSet<QString> kLetter = Tokens({"~REASON", "~REF", "~TID", "~PHONE", "~FAX", "~ACCT", "~DATE", "~TIN"}) +
                              Tokens({}, "~F.", 1, 5) + Tokens({}, "~R.", 1, 6);
const QSet<QString> kBNotice2 = Tokens({"~PHONE", "~FAX", "~NAME", "~ACCT", "~TIN", "~CLIENT", "~FORM", "~DATE"}) +
                                Tokens({}, "~F.", 1, 5) + Tokens({}, "~R.", 1, 6);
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

const CoreForm kCoreForms[] = {{"1099-MISC", kMiscBoxes, Tokens({"~C", "~2TIN", "~9"})},
                               {"1099-INT", kIntBoxes, Tokens({"~C", "~2TIN"})},
                               {"1099-DIV", kDivBoxes, Tokens({"~C", "~2TIN"})}};

QStringList Names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The images the driver dialog names for the core forms, read from its own
// tables: the copies show the payer, the recipient and every box; the last
// image of the pressure-seal sheet is the mailer.
void AddCoreForm(const CoreForm& form, std::vector<ImageCase>& cases)
{
    const GdiCopies::FormCopies* copies = GdiCopies::Find(QString::fromLatin1(form.formType));
    ASSERT_NE(copies, nullptr) << form.formType;
    const QSet<QString> answered = kCommon + form.boxes;
    const QSet<QString> mailer = Tokens({"~ADFT"}) + Tokens({}, "~IND.", 1, 5) + Tokens({}, "~F.", 1, 5) +
                                 Tokens({}, "~R.", 1, 6);
    QStringList seals = Names(copies->lists[GdiCopies::PressureSeal]);
    QStringList instructions = Names(copies->lists[GdiCopies::BInstructions]);
    if (QLatin1String(form.formType) == QLatin1String("1099-MISC")) {
        seals += Names(GdiCopies::kMiscTagPressureSeal);
        instructions += Names(GdiCopies::kMiscTagList);
    }
    QSet<QString> copyImages;
    for (GdiCopies::Box box : {GdiCopies::CopyB, GdiCopies::CopyC, GdiCopies::Copy1, GdiCopies::Copy2})
        for (const QString& id : Names(copies->lists[box])) {
            copyImages.insert(id);
            cases.push_back({id, answered, kCopyCommon + form.boxes, form.marks});
        }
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
    cases.push_back({"1096", k1096, k1096, k1096Types + Tokens({"~7F"})});
    cases.push_back({"F4419", k4419, k4419, none});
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
    ASSERT_FALSE(forms.isEmpty()) << "data/forms/forms.json is missing or unreadable";
    for (const ImageCase& c : Cases()) {
        SCOPED_TRACE(c.id.toStdString());
        const QJsonObject image = ImageById(forms, c.id);
        ASSERT_FALSE(image.isEmpty()) << "no image";
        formimage::Document doc;
        try {
            doc = Parsed(image);
        } catch (const formimage::FormatError& e) {
            FAIL() << e.Text().toStdString();
        }
        QSet<QString> shown;
        for (const formimage::Step& step : doc.steps) {
            if (step.kind != formimage::Step::Kind::Text || !step.text.IsPlaceholder())
                continue;
            const QString token = step.text.Token();
            shown.insert(token);
            EXPECT_TRUE(c.answered.contains(token)) << "unanswered " << token.toStdString();
            EXPECT_EQ(step.text.kind == formimage::TextKind::Check, c.marks.contains(token)) << token.toStdString();
            if (step.text.kind == formimage::TextKind::Barcode)
                EXPECT_EQ(token, QStringLiteral("~ADFT"));
        }
        for (const QString& t : c.required)
            EXPECT_TRUE(shown.contains(t)) << "missing " << t.toStdString();
    }
}

TEST(FormArt, EveryOverlayOfTheCoreFormsIsMadeFromDrawnImages)
{
    const QJsonObject forms = FormsJson();
    QSet<QString> files;
    for (const QJsonValue& v : forms.value(QStringLiteral("overlays")).toArray()) {
        const QJsonObject overlay = v.toObject();
        const QString file = overlay.value(QStringLiteral("file")).toString();
        files.insert(file);
        for (const char* key : {"image", "lower"}) {
            const QString id = overlay.value(QLatin1String(key)).toString();
            if (!id.isEmpty() || QLatin1String(key) == QLatin1String("image"))
                EXPECT_FALSE(ImageById(forms, id).isEmpty()) << file.toStdString() << " names " << id.toStdString();
        }
    }
    for (const CoreForm& form : kCoreForms) {
        const LaserCopies::FormCopies* copies = LaserCopies::Find(QString::fromLatin1(form.formType));
        ASSERT_NE(copies, nullptr) << form.formType;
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
        EXPECT_FALSE(ids.contains(id)) << id.toStdString();
        ids.insert(id);
        templates.insert(v.toObject().value(QStringLiteral("template")).toString());
    }
    for (const QString& file : QDir(FormsFolder()).entryList({QStringLiteral("*.svg")}, QDir::Files))
        EXPECT_TRUE(templates.contains(file)) << "unused " << file.toStdString();
}

}  // namespace formart_test
