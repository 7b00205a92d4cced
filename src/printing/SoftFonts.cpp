#include "printing/SoftFonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace SoftFonts {

namespace {

constexpr int kDotsPerInch = 300;
// PCL symbol set numbers: number x 32 + letter - 64.
constexpr int kSymbolSetAscii = 0 * 32 + ('U' - 64);    // 0U
constexpr int kSymbolSetLatin1 = 19 * 32 + ('U' - 64);  // 19U, Windows 3.1 Latin 1
constexpr int kTypefaceCourier = 3;

const QByteArray kEsc = QByteArrayLiteral("\x1b");

void PutByte(QByteArray& out, int value) { out.append(char(value & 0xFF)); }

void PutWord(QByteArray& out, int value)
{
    PutByte(out, value >> 8);
    PutByte(out, value);
}

QByteArray Number(int value) { return QByteArray::number(value); }

// One character drawn into the smallest bitmap that holds its black dots.
struct Glyph {
    int left = 0;  // from the reference point to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top row
    int width = 1;
    int height = 1;
    QByteArray rows;  // height rows of (width + 7) / 8 bytes, first dot in the high bit
};

Glyph DrawGlyph(const QFont& font, const QFontMetrics& metrics, char16_t code)
{
    const int pad = metrics.height();
    const int baseline = pad + metrics.ascent();
    QImage image(metrics.maxWidth() + 2 * pad, metrics.height() + 2 * pad, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(pad, baseline, QString(QChar(code)));
    }
    int x0 = image.width(), x1 = -1, y0 = image.height(), y1 = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] < 128) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    Glyph glyph;
    if (x1 < 0) {
        // A blank character (space, no-break space) still needs a bitmap: one white dot.
        glyph.rows = QByteArray(1, '\0');
        return glyph;
    }
    glyph.left = x0 - pad;
    glyph.top = baseline - y0;
    glyph.width = x1 - x0 + 1;
    glyph.height = y1 - y0 + 1;
    const int rowBytes = (glyph.width + 7) / 8;
    glyph.rows = QByteArray(rowBytes * glyph.height, '\0');
    for (int y = 0; y < glyph.height; ++y) {
        const uchar* line = image.constScanLine(y0 + y);
        for (int x = 0; x < glyph.width; ++x) {
            if (line[x0 + x] < 128)
                glyph.rows[y * rowBytes + x / 8] = char(glyph.rows[y * rowBytes + x / 8] | (0x80 >> (x % 8)));
        }
    }
    return glyph;
}

// The 64-byte header of a PCL bitmap font (format 0).
QByteArray FontHeader(const FontFace& face, const QFontMetrics& metrics, int firstCode, int lastCode)
{
    const int pitchQuarterDots = qRound(metrics.horizontalAdvance(QLatin1Char('M')) * 4.0);
    const int heightQuarterDots = qRound(face.points * kDotsPerInch / 72.0 * 4.0);
    QByteArray h;
    PutWord(h, 64);                          // descriptor size
    PutByte(h, 0);                           // header format: PCL bitmap
    PutByte(h, face.eightBit ? 1 : 0);       // font type: 7-bit or 8-bit
    PutByte(h, 0);                           // style, high byte
    PutByte(h, 0);                           // reserved
    PutWord(h, metrics.ascent() + metrics.height());  // baseline position within the cell
    PutWord(h, metrics.maxWidth() + 2 * metrics.height());  // cell width
    PutWord(h, 3 * metrics.height());        // cell height
    PutByte(h, 0);                           // orientation: portrait
    PutByte(h, 0);                           // spacing: fixed
    PutWord(h, face.eightBit ? kSymbolSetLatin1 : kSymbolSetAscii);
    PutWord(h, pitchQuarterDots);
    PutWord(h, heightQuarterDots);
    PutWord(h, qRound(metrics.xHeight() * 4.0));
    PutByte(h, 0);                           // width type: normal
    PutByte(h, 0);                           // style, low byte: upright
    PutByte(h, face.bold ? 3 : 0);           // stroke weight
    PutByte(h, kTypefaceCourier);            // typeface, low byte
    PutByte(h, 0);                           // typeface, high byte
    PutByte(h, 0);                           // serif style
    PutByte(h, 2);                           // quality: letter
    PutByte(h, 0);                           // placement
    PutByte(h, -metrics.underlinePos());     // underline: dots from the baseline, below is negative
    PutByte(h, std::max(1, metrics.lineWidth()));  // underline thickness
    PutWord(h, heightQuarterDots);           // text height
    PutWord(h, pitchQuarterDots);            // text width
    PutWord(h, firstCode);
    PutWord(h, lastCode);
    PutByte(h, 0);                           // pitch, extended
    PutByte(h, 0);                           // height, extended
    PutWord(h, 0);                           // cap height: not given
    PutWord(h, 0);                           // font number
    PutWord(h, 0);
    h.append(QByteArrayLiteral("LiberationMono  "));  // font name, 16 bytes
    return h;
}

// A character descriptor (format 4, bitmap) with its dots.
QByteArray CharacterData(const Glyph& glyph, int deltaXQuarterDots)
{
    QByteArray d;
    PutByte(d, 4);   // format: LaserJet
    PutByte(d, 0);   // not a continuation
    PutByte(d, 14);  // descriptor size
    PutByte(d, 1);   // class: bitmap
    PutByte(d, 0);   // orientation: portrait
    PutByte(d, 0);   // reserved
    PutWord(d, glyph.left);
    PutWord(d, glyph.top);
    PutWord(d, glyph.width);
    PutWord(d, glyph.height);
    PutWord(d, deltaXQuarterDots);
    d.append(glyph.rows);
    return d;
}

QByteArray FontDownload(const FontFace& face)
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(qRound(face.points * kDotsPerInch / 72.0));
    font.setBold(face.bold);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);

    std::vector<char16_t> codes;
    for (char16_t c = 32; c < 128; ++c)
        codes.push_back(c);
    if (face.eightBit) {
        // Codes 160 to 255 are the same characters in Windows Latin 1 and Unicode.
        for (char16_t c = 160; c < 256; ++c)
            codes.push_back(c);
    }
    const int deltaX = qRound(metrics.horizontalAdvance(QLatin1Char('M')) * 4.0);

    QByteArray out = kEsc + "*c" + Number(face.id) + "D";
    const QByteArray header = FontHeader(face, metrics, codes.front(), codes.back());
    out += kEsc + ")s" + Number(int(header.size())) + "W" + header;
    for (char16_t code : codes) {
        const QByteArray data = CharacterData(DrawGlyph(font, metrics, code), deltaX);
        out += kEsc + "*c" + Number(code) + "E";
        out += kEsc + "(s" + Number(int(data.size())) + "W" + data;
    }
    // Permanent: the font stays through the reset that starts every job.
    out += kEsc + "*c5F";
    return out;
}

}  // namespace

const QByteArray& Stream()
{
    static const QByteArray stream = [] {
        QByteArray s = kEsc + "E";
        for (const FontFace& face : kFonts)
            s += FontDownload(face);
        s += kEsc + "E";
        return s;
    }();
    return stream;
}

}  // namespace SoftFonts
