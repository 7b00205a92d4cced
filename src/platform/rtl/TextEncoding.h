#pragma once
// The encoding of a text file the program reads (the text imports, the
// client import, a form's backup file): UTF-8 when the file says so by its
// byte-order mark, or when it is valid UTF-8 and holds a character of more
// than one byte, which is what spreadsheets and payroll programs save today;
// Windows-1252, the program's own code page, otherwise. A file of plain
// ASCII reads the same either way. Every reader asks here, so that a file
// reads alike wherever it is imported.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

class QIODevice;

namespace textencoding {

enum class Encoding { Windows1252, Utf8 };

// The byte-order mark of UTF-8, which is no part of the text.
inline constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF", 3);

// Tells a file's encoding from its bytes, given in their order a piece at a
// time (a piece may end inside a character).
class EncodingCheck {
public:
    void Add(QByteArrayView piece);
    // Whether more bytes can no longer change the answer (the mark was seen,
    // or a byte that is not UTF-8).
    bool Decided() const { return marked_ || invalid_; }
    // The answer, once every byte was given.
    Encoding Result() const;

private:
    QByteArray head_;      // the first bytes, until the mark can be told
    bool marked_ = false;
    bool invalid_ = false;
    bool multiByte_ = false;
    int need_ = 0;         // continuation bytes still due
    unsigned char low_ = 0x80, high_ = 0xBF;  // the range of the next one
};

Encoding EncodingOf(QByteArrayView bytes);
// The encoding of what the device holds from its position on, read a slice
// at a time as far as it takes to tell; the device is put back where it was.
Encoding EncodingOf(QIODevice& device);

// The length of the mark that bytes (a file's first) begin with: 0 or 3.
qsizetype MarkLength(QByteArrayView bytes);

// Bytes in the encoding as text; they hold whole characters.
QString Decode(QByteArrayView bytes, Encoding encoding);
// Text in the encoding (a character Windows-1252 cannot say becomes "?").
QByteArray Encode(const QString& text, Encoding encoding);

// Decodes a file given a piece at a time, where a piece may end inside a character.
class Decoder {
public:
    explicit Decoder(Encoding encoding);
    QString operator()(QByteArrayView piece);

private:
    Encoding encoding_;
    QStringDecoder utf8_;
};

}  // namespace textencoding
