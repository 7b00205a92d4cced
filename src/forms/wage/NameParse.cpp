/*
 * Tidy normalises a full name (commas to blanks, runs of blanks to one, trimmed), and
 * SplitFullName splits that tidied text by counting its blanks, so each blank is one word
 * boundary. The result keeps the tidied name and marks as not sure any split where extra words had
 * to be grouped.
 */
#include "forms/wage/NameParse.h"

namespace NameParse {

// Example: " Smith, John  A " trims to "Smith, John  A", the comma becomes a blank, and the loop
// drops each blank that follows a blank, giving "Smith John A".
QString Tidy(const QString& fullName)
{
    QString text = fullName.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char(' '));
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') && out.endsWith(QLatin1Char(' ')))
            continue;
        out += c;
    }
    // A trailing comma would otherwise leave a blank that counts as a word's end.
    return out.trimmed();
}

Split SplitFullName(const QString& fullName, Format format)
{
    Split result;
    result.fullName = Tidy(fullName);
    const QString& text = result.fullName;
    // Because Tidy leaves single blanks, this count is the number of words less one.
    const qsizetype blanks = text.count(QLatin1Char(' '));
    const qsizetype firstBlank = text.indexOf(QLatin1Char(' '));
    const qsizetype secondBlank = firstBlank < 0 ? -1 : text.indexOf(QLatin1Char(' '), firstBlank + 1);
    const QString word1 = text.left(firstBlank).trimmed();
    const auto restAfter = [&text](qsizetype blank) { return text.mid(blank + 1).trimmed(); };
    Parts& p = result.parts;

    if (blanks == 0) {
        p.last = text;
        return result;
    }
    if (format == Format::FirstMiddleLast) {
        p.first = word1;
        if (blanks == 1) {
            p.last = restAfter(firstBlank);
        } else {
            p.middle = text.mid(firstBlank + 1, secondBlank - firstBlank - 1).trimmed();
            p.last = restAfter(secondBlank);
        }
        // Four or more words put everything after the second word into last, e.g. "Mary Ann de la
        // Cruz" gives last "de la Cruz", so the split is not sure.
        result.sure = blanks < 3;
        return result;
    }
    // Last First Middle.
    if (blanks == 1) {
        p.last = word1;
        p.first = restAfter(firstBlank);
    } else if (blanks == 2) {
        p.last = word1;
        p.first = text.mid(firstBlank + 1, secondBlank - firstBlank - 1).trimmed();
        p.middle = restAfter(secondBlank);
    } else {
        // With four or more words the last two become first and middle and the rest is last: "Van
        // Der Berg John Paul" gives last "Van Der Berg", first John, middle Paul.
        const qsizetype lastBlank = text.lastIndexOf(QLatin1Char(' '));
        const qsizetype beforeLast = text.lastIndexOf(QLatin1Char(' '), lastBlank - 1);
        p.middle = restAfter(lastBlank);
        p.first = text.mid(beforeLast + 1, lastBlank - beforeLast - 1).trimmed();
        p.last = text.left(beforeLast).trimmed();
        result.sure = false;
    }
    return result;
}

}  // namespace NameParse
