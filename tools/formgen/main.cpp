// formgen: makes the form-image database and the PCL overlays from the form
// templates.
//
//   formgen <forms folder> <output folder> [<token places>]
//
// The forms folder holds forms.json and the templates it names:
//
//   {"images":   [{"id": "MISB", "template": "1099misc.svg",
//                  "params": {"COPY": "Copy B"}}, ...],
//    "overlays": [{"file": "MISB.OVR", "image": "MISB"},
//                 {"file": "MISBI.OVR", "image": "MISB", "lower": "MISI"},
//                 {"file": "W24UP.OVR", "lines": 8,
//                  "places": [{"image": "W2P4B", "x": 0.12, "y": 0.25}, ...]}, ...]}
//
// An overlay is one letter page as the PCL run prints it, two forms to the
// sheet: its image at 0.5 in, 0.3 in from the paper's top left corner and,
// in the lower half at 0.5 in, 5.8 in, the same image again, or the image
// named by "lower" ("" for none). An image taller than half a sheet is
// centred on the page alone. An overlay that lists its "places" has each
// image at its place (inches from the paper's corner) instead, and with
// "lines": 8 the four-up sheet's page set-up of eight lines to the inch. Every
// template is expanded with its image's parameters and checked against the
// form-image format; the images go into <output>/GDIFORMS.ABS (table
// "Forms": FORMID, EMF holding the expanded SVG text), every overlay into
// <output>/<file>, scrambled as the PCL printer reads it. Nothing is written
// unless everything checks.
//
// A document ({"documents": [{"file": "RI2014.PDF", "pages": ["RINSTR"]}]})
// is a PDF the program opens in the desktop's viewer (the recipient
// instructions): each of its images is one letter page, centred across it
// below the top margin.
//
// An image that names a "layout" ({"form": "1099-A", "x": 0.5, "y": 0.35}:
// the form whose data-only layout it follows and where the image stands on
// the sheet, in inches) takes the places of its tokens from the token places
// file, which the program's own layouts make ({"1099-A": {"~1": [43, 10.8],
// ...}}: column in tenths of an inch, line in sixths): a token's text stands
// where the data-only form prints that item, so that the positions are
// written once.
#include "platform/formimage/FormImage.h"
#include "platform/formimage/FormImageFormat.h"
#include "printing/OverlayScramble.h"
#include "tools/formgen/PclOverlay.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <stdexcept>

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const QString& message) { throw Failure(message.toStdString()); }

struct FormImage {
    QByteArray svg;
    formimage::Document doc;
};

// Names that come from forms.json become file names: plain names only.
bool PlainName(const QString& name, const QRegularExpression& pattern) { return pattern.match(name).hasMatch(); }

QJsonArray ArrayOf(const QJsonObject& root, const char* name)
{
    const QJsonValue v = root.value(QLatin1String(name));
    if (!v.isArray())
        Fail(QStringLiteral("forms.json: \"%1\" must be a list").arg(QLatin1String(name)));
    return v.toArray();
}

QString TextOf(const QJsonObject& entry, const char* name, const QString& where)
{
    const QJsonValue v = entry.value(QLatin1String(name));
    if (!v.isString())
        Fail(QStringLiteral("forms.json: %1 needs the text \"%2\"").arg(where, QLatin1String(name)));
    return v.toString();
}

// Each text element whose text is a token of the form's layout is moved to
// the token's place.
QString PlaceTokens(const QString& svg, const QJsonObject& layout, const QJsonObject& places, const QString& id)
{
    const QString form = TextOf(layout, "form", QStringLiteral("the layout of ") + id);
    const QJsonValue x = layout.value(QLatin1String("x"));
    const QJsonValue y = layout.value(QLatin1String("y"));
    if (!x.isDouble() || !y.isDouble())
        Fail(QStringLiteral("forms.json: the layout of %1 needs the numbers \"x\" and \"y\"").arg(id));
    const QJsonObject tokens = places.value(form).toObject();
    if (tokens.isEmpty())
        Fail(QStringLiteral("the token places have no layout of %1 (image %2)").arg(form, id));
    static const QRegularExpression root(QStringLiteral("<svg[^>]*viewBox=\"0 0 ([0-9.]+) [0-9.]+\"[^>]*width=\"([0-9.]+)in\""));
    const auto size = root.match(svg);
    if (!size.hasMatch())
        Fail(QStringLiteral("image %1: a layout needs a viewBox and a width in inches").arg(id));
    const double perInch = size.captured(1).toDouble() / size.captured(2).toDouble();
    static const QRegularExpression text(QStringLiteral("<text\\b([^>]*)>(~[^<]*)</text>"));
    static const QRegularExpression xAttr(QStringLiteral("\\bx=\"[^\"]*\""));
    static const QRegularExpression yAttr(QStringLiteral("\\by=\"[^\"]*\""));
    QString out;
    qsizetype done = 0;
    int placed = 0;
    for (auto it = text.globalMatch(svg); it.hasNext();) {
        const auto m = it.next();
        const QJsonArray at = tokens.value(m.captured(2).toUpper()).toArray();
        if (at.size() != 2)
            continue;
        QString attributes = m.captured(1);
        const double column = at[0].toDouble();
        const double line = at[1].toDouble();
        attributes.replace(xAttr, QStringLiteral("x=\"%1\"").arg(((column - 1) / 10 - x.toDouble()) * perInch, 0, 'f', 2));
        attributes.replace(yAttr, QStringLiteral("y=\"%1\"").arg((line / 6 - y.toDouble()) * perInch, 0, 'f', 2));
        out += svg.mid(done, m.capturedStart() - done);
        out += QStringLiteral("<text") + attributes + QLatin1Char('>') + m.captured(2) + QStringLiteral("</text>");
        done = m.capturedEnd();
        ++placed;
    }
    if (placed == 0)
        Fail(QStringLiteral("image %1: none of its tokens is in the layout of %2").arg(id, form));
    return out + svg.mid(done);
}

std::map<QString, FormImage> ReadImages(const QDir& forms, const QJsonObject& root, const QJsonObject& places)
{
    static const QRegularExpression idPattern(QStringLiteral("^[A-Za-z0-9_-]{1,20}$"));
    static const QRegularExpression filePattern(QStringLiteral("^[A-Za-z0-9_.-]+\\.svg$"));
    std::map<QString, FormImage> images;
    for (const QJsonValue& v : ArrayOf(root, "images")) {
        const QJsonObject entry = v.toObject();
        const QString id = TextOf(entry, "id", QStringLiteral("an image"));
        if (!PlainName(id, idPattern))
            Fail(QStringLiteral("forms.json: the image id \"%1\" is not 1 to 20 letters, digits, _ or -").arg(id));
        if (images.count(id.toUpper()))
            Fail(QStringLiteral("forms.json: the image id \"%1\" is given twice").arg(id));
        const QString name = TextOf(entry, "template", QStringLiteral("the image ") + id);
        if (!PlainName(name, filePattern) || name.startsWith(QLatin1Char('.')))
            Fail(QStringLiteral("forms.json: the template \"%1\" is not a plain .svg file name").arg(name));
        QHash<QString, QString> params;
        const QJsonObject given = entry.value(QLatin1String("params")).toObject();
        for (auto it = given.begin(); it != given.end(); ++it) {
            if (!it.value().isString())
                Fail(QStringLiteral("forms.json: the parameter %1 of %2 must be a text").arg(it.key(), id));
            params.insert(it.key(), it.value().toString());
        }
        QFile file(forms.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            Fail(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
        const QString source = file.fileName();
        QString expanded = formimage::ExpandParameters(QString::fromUtf8(file.readAll()), params, source);
        if (entry.contains(QLatin1String("layout")))
            expanded = PlaceTokens(expanded, entry.value(QLatin1String("layout")).toObject(), places, id);
        FormImage image;
        image.svg = expanded.toUtf8();
        image.doc = formimage::Parse(image.svg, source + QStringLiteral(" (image ") + id + QLatin1Char(')'));
        images.emplace(id.toUpper(), std::move(image));
    }
    return images;
}

double WidthInEms(const formimage::Text& t)
{
    QFont font(t.family);
    font.setPixelSize(1000);
    font.setBold(t.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(font).horizontalAdvance(t.text) / 1000.0;
}

// Images of half a letter sheet or less fill its two halves, as the PCL run
// prints two forms to a page; a taller image is centred on the sheet.
std::vector<formgen::Placement> PlacementsOf(const FormImage& upper, const FormImage* lower)
{
    const QSizeF size = upper.doc.sizeInches;
    if (size.height() > 5.5)
        return {{&upper.doc, QPointF((8.5 - size.width()) / 2, (11 - size.height()) / 2)}};
    std::vector<formgen::Placement> placed{{&upper.doc, QPointF(0.5, 0.3)}};
    if (lower)
        placed.push_back({&lower->doc, QPointF(0.5, 5.8)});
    return placed;
}

QByteArray Scrambled(const QByteArray& plain, const QString& file)
{
    QByteArray stored;
    stored.reserve(plain.size() + 1);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        unsigned char byte = 0;
        if (!overlay::ScrambleByte(static_cast<unsigned char>(plain[i]), byte))
            Fail(QStringLiteral("%1: the byte %2 at offset %3 cannot be stored in an overlay")
                     .arg(file)
                     .arg(static_cast<unsigned char>(plain[i]))
                     .arg(i));
        stored += char(byte);
    }
    stored += char(overlay::kEndMark);
    return stored;
}

std::map<QString, QByteArray> MakeOverlays(const std::map<QString, FormImage>& images, const QJsonObject& root)
{
    static const QRegularExpression filePattern(QStringLiteral("^[A-Za-z0-9_-]{1,32}\\.OVR$"),
                                                QRegularExpression::CaseInsensitiveOption);
    std::map<QString, QByteArray> overlays;
    auto find = [&](const QString& id, const QString& file) {
        const auto it = images.find(id.toUpper());
        if (it == images.end())
            Fail(QStringLiteral("forms.json: the overlay %1 names the unknown image \"%2\"").arg(file, id));
        return &it->second;
    };
    for (const QJsonValue& v : root.value(QLatin1String("overlays")).toArray()) {
        const QJsonObject entry = v.toObject();
        const QString file = TextOf(entry, "file", QStringLiteral("an overlay"));
        if (!PlainName(file, filePattern))
            Fail(QStringLiteral("forms.json: the overlay file \"%1\" is not a plain name ending in .OVR").arg(file));
        if (overlays.count(file.toUpper()))
            Fail(QStringLiteral("forms.json: the overlay file \"%1\" is given twice").arg(file));
        // An overlay that names its places puts each image where it says
        // (the panels of a four-up sheet, with that sheet's page set-up).
        if (entry.contains(QLatin1String("places"))) {
            std::vector<formgen::Placement> placed;
            for (const QJsonValue& p : entry.value(QLatin1String("places")).toArray()) {
                const QJsonObject place = p.toObject();
                const QJsonValue x = place.value(QLatin1String("x"));
                const QJsonValue y = place.value(QLatin1String("y"));
                if (!x.isDouble() || !y.isDouble())
                    Fail(QStringLiteral("forms.json: a place of the overlay %1 needs the numbers \"x\" and \"y\"").arg(file));
                placed.push_back({&find(TextOf(place, "image", file), file)->doc, QPointF(x.toDouble(), y.toDouble())});
            }
            if (placed.empty())
                Fail(QStringLiteral("forms.json: the overlay %1 has no places").arg(file));
            const int lines = entry.value(QLatin1String("lines")).toInt(6);
            if (lines != 6 && lines != 8)
                Fail(QStringLiteral("forms.json: the overlay %1 asks for %2 lines to the inch").arg(file).arg(lines));
            try {
                overlays.emplace(file.toUpper(),
                                 Scrambled(formgen::PclPage(placed, WidthInEms,
                                                            lines == 8 ? formgen::PageSetup::FourUp
                                                                       : formgen::PageSetup::SixLines),
                                           file));
            } catch (const Failure&) {
                throw;
            } catch (const std::runtime_error& e) {
                Fail(file + QStringLiteral(": ") + QString::fromUtf8(e.what()));
            }
            continue;
        }
        const FormImage* upper = find(TextOf(entry, "image", file), file);
        // The lower half repeats the image unless the entry names another
        // (an instructions page) or none ("").
        const FormImage* lower = upper;
        if (entry.contains(QLatin1String("lower"))) {
            const QString id = TextOf(entry, "lower", file);
            lower = id.isEmpty() ? nullptr : find(id, file);
        }
        try {
            overlays.emplace(file.toUpper(), Scrambled(formgen::PclPage(PlacementsOf(*upper, lower), WidthInEms), file));
        } catch (const Failure&) {
            throw;
        } catch (const std::runtime_error& e) {
            Fail(file + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        }
    }
    return overlays;
}

std::map<QString, QByteArray> MakeDocuments(const std::map<QString, FormImage>& images, const QJsonObject& root)
{
    static const QRegularExpression filePattern(QStringLiteral("^[A-Za-z0-9_-]{1,32}\\.PDF$"),
                                                QRegularExpression::CaseInsensitiveOption);
    std::map<QString, QByteArray> documents;
    for (const QJsonValue& v : root.value(QLatin1String("documents")).toArray()) {
        const QJsonObject entry = v.toObject();
        const QString file = TextOf(entry, "file", QStringLiteral("a document"));
        if (!PlainName(file, filePattern))
            Fail(QStringLiteral("forms.json: the document file \"%1\" is not a plain name ending in .PDF").arg(file));
        if (documents.count(file.toUpper()))
            Fail(QStringLiteral("forms.json: the document file \"%1\" is given twice").arg(file));
        const QJsonArray pages = entry.value(QLatin1String("pages")).toArray();
        if (pages.isEmpty())
            Fail(QStringLiteral("forms.json: the document %1 has no pages").arg(file));
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("formgen"));
        writer.setTitle(file);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        bool first = true;
        for (const QJsonValue& page : pages) {
            const QString id = page.toString();
            const auto it = images.find(id.toUpper());
            if (it == images.end())
                Fail(QStringLiteral("forms.json: the document %1 names the unknown image \"%2\"").arg(file, id));
            const QSizeF size = it->second.doc.sizeInches;
            if (size.width() > 8.5 || size.height() > 11)
                Fail(QStringLiteral("forms.json: the image \"%1\" of the document %2 is larger than a letter page").arg(id, file));
            if (!first)
                writer.newPage();
            first = false;
            const double dpi = writer.resolution();
            // Centred across the page, from the top margin down, as a page of text reads.
            const QRectF target(QPointF((8.5 - size.width()) / 2 * dpi, std::min(0.5, 11 - size.height()) * dpi),
                                size * dpi);
            formimage::Image::FromSvg(it->second.svg, id)->Play(painter, target, [](const QString&) {
                return std::optional<QString>();
            });
        }
        painter.end();
        documents.emplace(file.toUpper(), pdf);
    }
    return documents;
}

void Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "unknown error");
        sqlite3_free(error);
        Fail(QStringLiteral("GDIFORMS.ABS: ") + message);
    }
}

// The database is built in a scratch file and moved into place whole.
void WriteDatabase(const QString& path, const std::map<QString, FormImage>& images)
{
    QTemporaryFile scratch(path + QStringLiteral(".XXXXXX"));
    if (!scratch.open())
        Fail(QStringLiteral("%1: %2").arg(scratch.fileName(), scratch.errorString()));
    scratch.close();
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(scratch.fileName()).constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        Fail(QStringLiteral("%1: cannot be opened").arg(scratch.fileName()));
    }
    try {
        Exec(db, "BEGIN");
        Exec(db, "CREATE TABLE \"Forms\" (\"FORMID\" TEXT(20) DEFAULT '', \"EMF\" BLOB)");
        Exec(db, "CREATE UNIQUE INDEX \"Forms.IX_FORMID\" ON \"Forms\" (\"FORMID\")");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO \"Forms\" (\"FORMID\", \"EMF\") VALUES (?1, ?2)", -1, &insert, nullptr);
        for (const auto& [id, image] : images) {
            const QByteArray key = id.toUtf8();
            sqlite3_bind_text(insert, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_blob(insert, 2, image.svg.constData(), int(image.svg.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE) {
                sqlite3_finalize(insert);
                Fail(QStringLiteral("GDIFORMS.ABS: the image %1 cannot be stored").arg(id));
            }
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        Exec(db, "COMMIT");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
    // The images are no secret: readable like the program beside them.
    QFile::setPermissions(scratch.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::remove(path);
    if (!QFile::rename(scratch.fileName(), path))
        Fail(QStringLiteral("%1: cannot be written").arg(path));
    scratch.setAutoRemove(false);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        Fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
}

}  // namespace

int main(int argc, char** argv)
{
    // Text widths come from the fonts; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "usage: formgen <forms folder> <output folder> [<token places>]\n");
        return 2;
    }
    try {
        const QDir forms(args[1]);
        QFile manifest(forms.filePath(QStringLiteral("forms.json")));
        if (!manifest.open(QIODevice::ReadOnly))
            Fail(QStringLiteral("%1: %2").arg(manifest.fileName(), manifest.errorString()));
        QJsonParseError error;
        const QJsonDocument json = QJsonDocument::fromJson(manifest.readAll(), &error);
        if (!json.isObject())
            Fail(QStringLiteral("%1: %2 at offset %3").arg(manifest.fileName(), error.errorString()).arg(error.offset));
        QJsonObject places;
        if (args.size() == 4) {
            QFile file(args[3]);
            if (!file.open(QIODevice::ReadOnly))
                Fail(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
            const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
            if (!doc.isObject())
                Fail(QStringLiteral("%1: %2").arg(file.fileName(), error.errorString()));
            places = doc.object();
        }
        const std::map<QString, FormImage> images = ReadImages(forms, json.object(), places);
        const std::map<QString, QByteArray> overlays = MakeOverlays(images, json.object());
        const std::map<QString, QByteArray> documents = MakeDocuments(images, json.object());

        const QString out = args[2];
        if (!QDir().mkpath(out))
            Fail(QStringLiteral("%1: cannot be created").arg(out));
        WriteDatabase(QDir(out).filePath(QStringLiteral("GDIFORMS.ABS")), images);
        for (const auto& [file, bytes] : overlays)
            WriteFile(QDir(out).filePath(file), bytes);
        for (const auto& [file, bytes] : documents)
            WriteFile(QDir(out).filePath(file), bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "formgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
