#include "platform/db/Collation.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <sqlite3.h>

namespace db {

namespace {

// Reads UTF-8 one character at a time. A byte that begins no valid sequence
// stands for itself (as U+DC80..U+DCFF), so that any stored text has one
// reading and the order stays total.
class Utf8Reader {
public:
    explicit Utf8Reader(std::string_view s)
        : p_(reinterpret_cast<const unsigned char*>(s.data())), end_(p_ + s.size())
    {
    }
    bool AtEnd() const { return p_ == end_; }
    char32_t Next()
    {
        const unsigned char b = *p_;
        const int length = b < 0x80                 ? 1
                           : b >= 0xC2 && b <= 0xDF ? 2
                           : b >= 0xE0 && b <= 0xEF ? 3
                           : b >= 0xF0 && b <= 0xF4 ? 4
                                                    : 0;
        char32_t c = length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
        bool valid = length > 1 && length <= end_ - p_;
        for (int i = 1; valid && i < length; ++i) {
            valid = (p_[i] & 0xC0) == 0x80;
            c = (c << 6) | (p_[i] & 0x3F);
        }
        if (!valid) {
            ++p_;
            return length == 1 ? char32_t(b) : char32_t(0xDC00 | b);
        }
        p_ += length;
        return c;
    }

private:
    const unsigned char* p_;
    const unsigned char* end_;
};

char32_t Fold(char32_t c) { return c > QChar::LastValidCodePoint ? c : QChar::toCaseFolded(c); }

// What PlainLetter gives a mark that only puts an accent on the letter before it.
constexpr char32_t kAccentOnly = 0xFFFFFFFF;

// The letter without case or accent ("é" and "É" give "e").
char32_t PlainLetter(char32_t c)
{
    if (c > QChar::LastValidCodePoint)
        return c;
    if (QChar::category(c) == QChar::Mark_NonSpacing)
        return kAccentOnly;
    c = Fold(c);
    while (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString parts = QChar::decomposition(c);
        const char32_t first = parts.size() > 1 && parts[0].isHighSurrogate()
                                   ? QChar::surrogateToUcs4(parts[0], parts[1])
                                   : char32_t(parts[0].unicode());
        if (first == c)
            break;
        c = Fold(first);
    }
    return c;
}

// The plain letters of the alphabets of two-byte UTF-8 (Latin, Greek,
// Cyrillic, Hebrew, Arabic), worked out once: names outside ASCII are mostly
// written in them.
constexpr char32_t kTabled = 0x800;

char32_t Plain(char32_t c)
{
    static const auto table = [] {
        std::array<char32_t, kTabled> t{};
        for (char32_t i = 0; i < kTabled; ++i)
            t[i] = PlainLetter(i);
        return t;
    }();
    return c < kTabled ? table[c] : PlainLetter(c);
}

// The next plain letter, passing over accents; false at the end.
bool NextLetter(Utf8Reader& r, char32_t& letter)
{
    while (!r.AtEnd())
        if ((letter = Plain(r.Next())) != kAccentOnly)
            return true;
    return false;
}

int Sign(char32_t x, char32_t y) { return x < y ? -1 : x > y ? 1 : 0; }

// The full comparison, from a point where both texts start a character.
int CompareUnicode(std::string_view a, std::string_view b)
{
    Utf8Reader ra(a);
    Utf8Reader rb(b);
    for (;;) {
        char32_t x = 0;
        char32_t y = 0;
        const bool moreA = NextLetter(ra, x);
        const bool moreB = NextLetter(rb, y);
        if (!moreA || !moreB) {
            if (moreA != moreB)
                return moreA ? 1 : -1;
            break;
        }
        if (x != y)
            return Sign(x, y);
    }
    // The same letters: the accents decide.
    ra = Utf8Reader(a);
    rb = Utf8Reader(b);
    while (!ra.AtEnd() && !rb.AtEnd())
        if (const int s = Sign(Fold(ra.Next()), Fold(rb.Next())))
            return s;
    return Sign(!ra.AtEnd(), !rb.AtEnd());
}

int Collate(void*, int na, const void* a, int nb, const void* b)
{
    return CompareNoCase({static_cast<const char*>(a), size_t(na)}, {static_cast<const char*>(b), size_t(nb)});
}

}  // namespace

QString CollateNoCase() { return QStringLiteral(" COLLATE ") + QLatin1String(kNoCaseCollation); }

int CompareNoCase(std::string_view a, std::string_view b)
{
    // Most keys are plain ASCII, where folding is a shift of the capitals. The
    // first non-ASCII difference hands both texts, from the last ASCII byte
    // they share, to the full comparison, whose order agrees with this one.
    const size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    for (; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x == y)
            continue;
        if ((x | y) & 0x80)
            break;
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i == n) {
        if (a.size() == b.size())
            return 0;
        // One text starts with the other and goes on with a plain character.
        if (!(static_cast<unsigned char>((a.size() > n ? a : b)[n]) & 0x80))
            return a.size() < b.size() ? -1 : 1;
    }
    while (i > 0 && (static_cast<unsigned char>(a[i - 1]) & 0x80))
        --i;
    return CompareUnicode(a.substr(i), b.substr(i));
}

int RegisterNoCase(sqlite3* handle)
{
    return sqlite3_create_collation_v2(handle, kNoCaseCollation, SQLITE_UTF8, nullptr, Collate, nullptr);
}

}  // namespace db
