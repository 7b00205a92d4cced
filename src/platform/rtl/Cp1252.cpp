#include "platform/rtl/Cp1252.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The characters of 0x80-0x9F; 0 where the code page has none.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char EncodeOne(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<char>(ch);
    for (int b = 0; b < 32; ++b)
        if (kHigh[b] == ch || (kHigh[b] == 0 && ch == 0x80 + b))
            return static_cast<char>(0x80 + b);
    return '?';
}

}  // namespace

QString cp1252::Decode(QByteArrayView bytes)
{
    // Latin-1 is right for every byte but 0x80-0x9F, and fast; those few are
    // put right after.
    QString text = QString::fromLatin1(bytes);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = out[i];
        if (ch >= 0x80 && ch < 0xA0 && kHigh[ch - 0x80])
            out[i] = kHigh[ch - 0x80];
    }
    return text;
}

void cp1252::Encode(const QString& text, QByteArray& bytes)
{
    const qsizetype n = text.size();
    bytes.resize(n);
    char* out = bytes.data();
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype i = 0;
#ifdef __SSE2__
    // Nearly every line is plain ASCII: eight characters at a time while
    // they are, then the rest one by one.
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, nonAscii), zero)) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(units, units));
    }
#endif
    for (; i < n; ++i)
        out[i] = EncodeOne(in[i]);
}

QByteArray cp1252::Encode(const QString& text)
{
    QByteArray bytes;
    Encode(text, bytes);
    return bytes;
}
