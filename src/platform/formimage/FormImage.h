#pragma once
// Plays form images: the blank form drawn with QPainter into a target
// rectangle, its "~" placeholders replaced through the caller's filler.
// Images are parsed once (FormImageFormat.h) into drawing steps; a cache by
// identifier keeps a print run from parsing the same image for every return.
#include "platform/formimage/FormImageFormat.h"

#include <QByteArray>
#include <QHash>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace formimage {

// Answers a placeholder's token (its text upper-cased): the replacement, an
// empty text to draw nothing, or nullopt when the caller does not know the
// token, which then prints as stored so that a misspelt token shows on paper.
using TokenFiller = std::function<std::optional<QString>(const QString& upperToken)>;

class Image {
public:
    // Throws FormatError.
    static std::shared_ptr<const Image> FromSvg(const QByteArray& svg, const QString& source);

    const Document& Doc() const { return doc_; }
    QStringList Tokens() const { return doc_.Tokens(); }

    // Draws the image with its frame (the viewBox) mapped onto `target`, in the
    // painter's current coordinates. Placeholders are drawn with their own
    // element's font, colour and anchor; a check placeholder draws "+" as a
    // tick (an X across the em square on its baseline, to fall into the box the
    // image draws there) and "," as nothing; a barcode placeholder draws the letters
    // A, D, F, T as the Intelligent Mail bars. The painter's state is kept.
    void Play(QPainter& painter, const QRectF& target, const TokenFiller& fill) const;

private:
    explicit Image(Document doc) : doc_(std::move(doc)) {}
    Document doc_;
};

// Where the ink of `shown` lies, in image units, when the player sets it as
// the text element `t` (its font, size and anchor): for measuring a form's
// captions against the lines of their boxes. Empty for a blank text.
QRectF InkRect(const Text& t, const QString& shown);

// Parsed images by identifier. The loader gives an image's stored text
// (empty when it has none); an image that has none is remembered as missing
// (nullptr) so that a run does not ask again per return. A stored image that
// does not parse throws FormatError: the build checked them all.
class ImageCache {
public:
    using Loader = std::function<QByteArray(const QString& id)>;

    std::shared_ptr<const Image> Get(const QString& id, const Loader& load);
    void Clear() { images_.clear(); }

private:
    QHash<QString, std::shared_ptr<const Image>> images_;
};

}  // namespace formimage
