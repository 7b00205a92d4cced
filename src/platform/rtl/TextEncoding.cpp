#include "platform/rtl/TextEncoding.h"

#include "platform/rtl/Cp1252.h"

#include <QIODevice>
#include <cstdint>
#include <cstring>

namespace textencoding {

void EncodingCheck::Add(QByteArrayView piece)
{
    if (head_.size() < kUtf8Mark.size()) {
        head_ += piece.first(std::min(piece.size(), kUtf8Mark.size() - head_.size()));
        marked_ = head_ == kUtf8Mark;
    }
    if (Decided())
        return;
    const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
    const auto* const end = p + piece.size();
    while (p < end) {
        if (need_ == 0) {
            // Nearly every byte of a file is ASCII: eight at a time while they are.
            while (end - p >= 8) {
                uint64_t eight;
                std::memcpy(&eight, p, 8);
                if (eight & 0x8080808080808080ULL)
                    break;
                p += 8;
            }
            if (p == end)
                break;
            const unsigned char lead = *p++;
            if (lead < 0x80)
                continue;
            // The lead byte says how many follow and, against overlong forms,
            // surrogates and code points past U+10FFFF, the first one's range.
            low_ = 0x80;
            high_ = 0xBF;
            if (lead >= 0xC2 && lead <= 0xDF) {
                need_ = 1;
            } else if (lead >= 0xE0 && lead <= 0xEF) {
                need_ = 2;
                if (lead == 0xE0)
                    low_ = 0xA0;
                else if (lead == 0xED)
                    high_ = 0x9F;
            } else if (lead >= 0xF0 && lead <= 0xF4) {
                need_ = 3;
                if (lead == 0xF0)
                    low_ = 0x90;
                else if (lead == 0xF4)
                    high_ = 0x8F;
            } else {
                invalid_ = true;
                return;
            }
            multiByte_ = true;
            continue;
        }
        const unsigned char next = *p++;
        if (next < low_ || next > high_) {
            invalid_ = true;
            return;
        }
        --need_;
        low_ = 0x80;
        high_ = 0xBF;
    }
}

Encoding EncodingCheck::Result() const
{
    if (marked_ || (!invalid_ && need_ == 0 && multiByte_))
        return Encoding::Utf8;
    return Encoding::Windows1252;
}

Encoding EncodingOf(QByteArrayView bytes)
{
    EncodingCheck check;
    check.Add(bytes);
    return check.Result();
}

Encoding EncodingOf(QIODevice& device)
{
    const qint64 start = device.pos();
    EncodingCheck check;
    QByteArray slice(256 << 10, Qt::Uninitialized);
    while (!check.Decided()) {
        const qint64 read = device.read(slice.data(), slice.size());
        // A read that fails is the reader's to report, when it meets it.
        if (read <= 0)
            break;
        check.Add(QByteArrayView(slice.constData(), read));
    }
    device.seek(start);
    return check.Result();
}

qsizetype MarkLength(QByteArrayView bytes) { return bytes.startsWith(kUtf8Mark) ? kUtf8Mark.size() : 0; }

QString Decode(QByteArrayView bytes, Encoding encoding)
{
    return encoding == Encoding::Utf8 ? QString::fromUtf8(bytes) : cp1252::Decode(bytes);
}

QByteArray Encode(const QString& text, Encoding encoding)
{
    return encoding == Encoding::Utf8 ? text.toUtf8() : cp1252::Encode(text);
}

// The mark is the caller's to skip: one met here would be text.
Decoder::Decoder(Encoding encoding)
    : encoding_(encoding), utf8_(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)
{
}

QString Decoder::operator()(QByteArrayView piece)
{
    return encoding_ == Encoding::Utf8 ? QString(utf8_(piece)) : cp1252::Decode(piece);
}

}  // namespace textencoding
