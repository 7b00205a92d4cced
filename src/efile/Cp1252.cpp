/*
 * Converts between QString and Windows-1252 bytes one for one: ASCII and 0xA0-0xFF keep their
 * codes, and kCp1252High maps the 0x80-0x9F range in both directions. Blank fills records with
 * spaces copied from one shared buffer.
 */
#include "efile/Cp1252.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The bytes of 0x80-0x9F in Windows-1252; 0 where the code page has none.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

void Cp1252::FromText(const QString& text, QByteArray& bytes)
{
    const qsizetype n = text.size();
    // One byte per UTF-16 unit, so a character outside the basic plane, two units, becomes two
    // "?".
    bytes.resize(n);
    char* out = bytes.data();
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype i = 0;
#ifdef __SSE2__
    // Nearly every record is plain ASCII: eight characters at a time while
    // they are, then the rest one by one.
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // Masking with 0xFF80 leaves zero only for units below 0x80, so the compare mask is 0xFFFF
        // only when all eight are ASCII; otherwise the loop below takes over at i.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, nonAscii), zero)) != 0xFFFF)
            break;
        // Packing narrows the eight units to bytes, and only the low eight bytes are stored.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(units, units));
    }
#endif
    for (; i < n; ++i) {
        const char16_t ch = in[i];
        if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) {
            out[i] = static_cast<char>(ch);
            continue;
        }
        out[i] = '?';
        // Searched in order; a zero slot never matches here, since ch is at least 0x80.
        for (int b = 0; b < 32; ++b)
            if (kCp1252High[b] == ch) {
                out[i] = static_cast<char>(0x80 + b);
                break;
            }
    }
}

QString Cp1252::ToText(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // A zero slot, or any byte outside 0x80-0x9F, gives the byte's own code.
        const char16_t high = byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : 0;
        out[i] = QChar(high ? high : char16_t(byte));
    }
    return text;
}

void Cp1252::Blank(QString& record, qsizetype length)
{
    static const QString blanks(1024, QLatin1Char(' '));
    // Beyond the 1024 stored blanks, a new string is built.
    if (length > blanks.size()) {
        record = QString(length, QLatin1Char(' '));
        return;
    }
    record.resize(length);
    std::memcpy(record.data(), blanks.constData(), size_t(length) * sizeof(QChar));
}
