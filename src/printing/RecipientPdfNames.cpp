#include "printing/RecipientPdfNames.h"

#include <QStringList>

namespace RecipientPdfNames {

namespace {

bool IsDeviceName(const QString& name)
{
    // A device answers to its name whatever follows a dot, in any case.
    const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList kDevices = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                         QStringLiteral("NUL")};
    if (kDevices.contains(base))
        return true;
    return base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))) &&
           base[3] >= QLatin1Char('1') && base[3] <= QLatin1Char('9');
}

bool IsRefusedCharacter(char32_t c)
{
    if (c == U'/' || c == U'\\')
        return true;
    // Controls, format marks (such as the ones that turn text around) and
    // unassigned points; line and paragraph breaks.
    const QChar::Category category = QChar::category(c);
    return !QChar::isPrint(c) || category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

QString CutToBytes(const QString& name, qsizetype bytes)
{
    if (name.toUtf8().size() <= bytes)
        return name;
    QString cut;
    qsizetype used = 0;
    for (const char32_t c : name.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        used += one.toUtf8().size();
        if (used > bytes)
            break;
        cut += one;
    }
    return cut;
}

}  // namespace

QString SafeName(const QString& value)
{
    const QString name = value.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || IsDeviceName(name) ||
        !name.isValidUtf16())
        return {};
    for (const char32_t c : name.toUcs4())
        if (IsRefusedCharacter(c))
            return {};
    return CutToBytes(name, kLongestBytes);
}

QString Allocator::NameFor(const QString& value, bool combine, const Exists& exists)
{
    const QString key = value.trimmed();
    const auto seen = byValue_.constFind(key);
    if (seen != byValue_.constEnd() && combine)
        return *seen;
    const QString safe = SafeName(key);
    const QString base = safe.isEmpty() ? kUnknown : safe;
    // The value's own name, the first time it is met, may find the file of
    // an earlier run: combining with it or replacing it is the driver's
    // affair, as it always was.
    const bool own = safe == key && seen == byValue_.constEnd();
    QString name = base;
    for (int n = 2; taken_.contains(name.toCaseFolded()) || (!(own && name == base) && exists(name)); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    taken_.insert(name.toCaseFolded());
    byValue_.insert(key, name);
    return name;
}

}  // namespace RecipientPdfNames
