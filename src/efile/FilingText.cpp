#include "efile/FilingText.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

bool Printable(char16_t ch) { return ch >= 0x20 && ch < 0x7F; }

// Letters that no accent makes: they have no decomposition to a plain letter.
struct Spelled {
    char16_t letter;
    const char* plain;
};
constexpr Spelled kSpelled[] = {
    {u'Æ', "AE"}, {u'æ', "ae"}, {u'Œ', "OE"}, {u'œ', "oe"}, {u'ß', "ss"}, {u'Ø', "O"},  {u'ø', "o"},
    {u'Ð', "D"},  {u'ð', "d"},  {u'Þ', "TH"}, {u'þ', "th"}, {u'Đ', "D"},  {u'đ', "d"},  {u'Ł', "L"},
    {u'ł', "l"},  {u'ı', "i"},  {u'Ħ', "H"},  {u'ħ', "h"},  {u'ƒ', "f"},  {u'Ŀ', "L"},  {u'ŀ', "l"},
    {u'Ŋ', "N"},  {u'ŋ', "n"},  {u'ĸ', "k"},  {u'Ĳ', "IJ"}, {u'ĳ', "ij"}, {u'ŉ', "n"},  {u'ſ', "s"},
};

// The plain spelling of one character outside printable ASCII; a blank when it is no letter.
void AppendPlain(QChar ch, QString& out)
{
    for (const Spelled& s : kSpelled)
        if (ch.unicode() == s.letter) {
            out += QLatin1String(s.plain);
            return;
        }
    // An accented letter is its plain letter followed by combining marks.
    if (ch.isLetter() && ch.decompositionTag() == QChar::Canonical) {
        const QString parts = QString(ch).normalized(QString::NormalizationForm_D);
        const char16_t base = parts.isEmpty() ? 0 : parts.front().unicode();
        if ((base >= u'A' && base <= u'Z') || (base >= u'a' && base <= u'z')) {
            out += QChar(base);
            return;
        }
    }
    out += QLatin1Char(' ');
}

}  // namespace

bool FilingText::IsPlain(const QChar* text, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i)
        if (!Printable(text[i].unicode()))
            return false;
    return true;
}

QString FilingText::Plain(const QString& text)
{
    if (IsPlain(text.constData(), text.size()))
        return text;
    QString out;
    out.reserve(text.size() + 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (Printable(ch.unicode())) {
            out += ch;
        } else if (ch.category() == QChar::Mark_NonSpacing && !out.isEmpty() && out.back().isLetter()) {
            // An accent written apart from its letter ("e" and a combining acute) goes with it.
        } else if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // One character outside the basic plane: one blank.
            out += QLatin1Char(' ');
            ++i;
        } else {
            AppendPlain(ch, out);
        }
    }
    return out;
}

void FilingText::ToBytes(const QString& record, QByteArray& bytes)
{
    const qsizetype n = record.size();
    bytes.resize(n);
    char* out = bytes.data();
    const char16_t* in = reinterpret_cast<const char16_t*>(record.constData());
    qsizetype i = 0;
#ifdef __SSE2__
    // A record is printable ASCII up to its end: eight characters at a time
    // while they are, then the rest one by one. (Units from 0x8000 compare
    // as negative, so they fail the first test.)
    const __m128i belowBlank = _mm_set1_epi16(0x1F);
    const __m128i delete_ = _mm_set1_epi16(0x7F);
    for (; i + 8 <= n; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i printable = _mm_and_si128(_mm_cmpgt_epi16(units, belowBlank), _mm_cmplt_epi16(units, delete_));
        if (_mm_movemask_epi8(printable) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(units, units));
    }
#endif
    for (; i < n; ++i) {
        const char16_t ch = in[i];
        out[i] = Printable(ch) || ch == u'\r' || ch == u'\n' ? static_cast<char>(ch) : ' ';
    }
}

void FilingText::Blank(QString& record, qsizetype length)
{
    // Long enough for the longest record of any filing file (the EFW2C's
    // 1024 positions and the line end): a record is blanked twice for each
    // written, and making a new text of blanks each time costs more than the record.
    static const QString blanks(2048, QLatin1Char(' '));
    if (length > blanks.size()) {
        record = QString(length, QLatin1Char(' '));
        return;
    }
    record.resize(length);
    std::memcpy(record.data(), blanks.constData(), size_t(length) * sizeof(QChar));
}

namespace {

// Writes the last `width` digits of number right to left, two at a time,
// and zeros in front once the number has run out (most amounts are short).
void PutDigits(QChar* field, int width, quint64 number)
{
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    int at = width;
    while (number >= 10 && at >= 2) {
        const unsigned pair = unsigned(number % 100) * 2;
        number /= 100;
        field[--at] = QLatin1Char(kPairs[pair + 1]);
        field[--at] = QLatin1Char(kPairs[pair]);
    }
    if (number > 0 && at > 0) {
        field[--at] = QLatin1Char(char('0' + number % 10));
    }
    while (at > 0)
        field[--at] = QLatin1Char('0');
}

}  // namespace

bool FilingText::PutCents(QChar* field, int width, Currency amount)
{
    const bool negative = amount.IsNegative();
    const int room = negative ? width - 1 : width;
    if (room <= 0)
        return false;
    const quint64 cents = quint64(amount.Abs().TruncatedCents());
    // Ten to the power of the room; 20 digits hold any amount.
    if (room < 20) {
        quint64 limit = 1;
        for (int i = 0; i < room; ++i)
            limit *= 10;
        if (cents >= limit)
            return false;
    }
    PutDigits(field + (width - room), room, cents);
    if (negative)
        field[0] = QLatin1Char('-');
    return true;
}

void FilingText::PutCount(QChar* field, int width, quint64 number)
{
    if (width > 0)
        PutDigits(field, width, number);
}
