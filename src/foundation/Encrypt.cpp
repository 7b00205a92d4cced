#include "foundation/Encrypt.h"

namespace {

QByteArray BytesOf(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        bytes[i] = char(c <= 0xFF ? c : u'?');
    }
    return bytes;
}

uint16_t NextKey(uint8_t cipherByte, uint16_t key)
{
    return uint16_t((uint32_t(cipherByte) + key) * TEncrypt::kMultiplier + TEncrypt::kAddend);
}

}  // namespace

TEncrypt::TEncrypt() : inString_(QStringLiteral("TEncrypt")) {}

QString TEncrypt::OutString() const
{
    return mode_ == MODE_ENCRYPT ? EncryptText(inString_) : DecryptText(inString_);
}

// Both directions advance the running key with the scrambled byte, so that
// unscrambling with the same starting key retraces the same keys.
QString TEncrypt::EncryptText(const QString& text) const
{
    QByteArray bytes = BytesOf(text);
    uint16_t k = key_;
    for (char& b : bytes) {
        const uint8_t c = uint8_t(b) ^ uint8_t(k >> 8);
        b = char(c);
        k = NextKey(c, k);
    }
    return QString::fromLatin1(bytes);
}

QString TEncrypt::DecryptText(const QString& text) const
{
    QByteArray bytes = BytesOf(text);
    uint16_t k = key_;
    for (char& b : bytes) {
        const uint8_t c = uint8_t(b);
        b = char(c ^ uint8_t(k >> 8));
        k = NextKey(c, k);
    }
    return QString::fromLatin1(bytes);
}
