#include "foundation/Vexa.h"

#include "foundation/StringTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "platform/sys/Services.h"
#include "platform/ui/Prompter.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace Vexa {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool IsAsciiDigit(QChar ch) { return ch.unicode() >= '0' && ch.unicode() <= '9'; }

bool IsAsciiLetter(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

// --- cutting and padding -----------------------------------------------------

QString LeftStr(const QString& text, int n)
{
    if (n <= 0)
        return {};
    return text.size() >= n ? text.left(n) : text;
}

QString RightStr(const QString& text, int n)
{
    if (n <= 0)
        return {};
    return text.size() >= n ? text.right(n) : text;
}

QString MidStr(const QString& text, int from, int count)
{
    if (count <= 0)
        return {};
    if (from < 1 || text.size() < from + count - 1)
        return Spaces(count);
    return text.mid(from - 1, count);
}

QString PadLeftZeros(int n, const QString& text) { return RightStr(Zeros(n) + text, n); }

QString PadRightZeros(int n, const QString& text) { return LeftStr(text + Zeros(n), n); }

QString PadLeftSpaces(int n, const QString& text) { return RightStr(Spaces(n) + text, n); }

QString PadRightSpaces(int n, const QString& text) { return LeftStr(text + Spaces(n), n); }

QString Spaces(int n) { return RepeatChar(QLatin1Char(' '), n); }

QString Zeros(int n) { return RepeatChar(QLatin1Char('0'), n); }

QString RepeatChar(QChar ch, int n) { return n > 0 ? QString(n, ch) : QString(); }

namespace {

QStringView Trimmed(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size() - 1;
    while (first <= last && text[first].unicode() <= ' ')
        ++first;
    while (last >= first && text[last].unicode() <= ' ')
        --last;
    return text.sliced(first, last - first + 1);
}

}  // namespace

QString TrimText(const QString& text)
{
    const QStringView trimmed = Trimmed(text);
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

bool NotBlank(const QString& text) { return !TrimText(text).isEmpty(); }

void CutAtNul(QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
}

// --- small text edits ----------------------------------------------------------

QString AddBackslash(const QString& text)
{
    return text.endsWith(QLatin1Char('\\')) ? text : text + QLatin1Char('\\');
}

QString AddPeriod(const QString& text)
{
    return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

QString RemoveTrailingBackslash(const QString& text)
{
    return text.endsWith(QLatin1Char('\\')) ? text.chopped(1) : text;
}

QString RemoveTrailingBar(const QString& text)
{
    return text.endsWith(QLatin1Char('|')) ? text.chopped(1) : text;
}

void RemoveTrailingSemicolon(QString& text)
{
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
}

QString Possessive(const QString& text)
{
    if (text.isEmpty())
        return text;
    const QChar last = text.back();
    if (last == QLatin1Char('s') || last == QLatin1Char('S'))
        return text + QLatin1Char('\'');
    return text + QStringLiteral("'s");
}

QString BackslashToSlash(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s;
}

QString RemoveBlanks(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char(' '));
    return s;
}

QString RemoveAmpersands(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char('&'));
    return s;
}

void RemoveCommas(QString& text) { text.remove(QLatin1Char(',')); }

void DollarToBlank(QString& text)
{
    const qsizetype p = text.indexOf(QLatin1Char('$'));
    if (p >= 0)
        text[p] = QLatin1Char(' ');
}

void NbspToBlank(QString& text) { text.replace(QChar(0xA0), QLatin1Char(' ')); }

void DigitsOnly(QString& text)
{
    if (TrimText(text).isEmpty())
        return;
    QString out;
    out.reserve(text.size());
    for (QChar ch : std::as_const(text)) {
        if (IsAsciiDigit(ch))
            out += ch;
    }
    text = out;
}

void BlankSpecialChars(QString& text)
{
    if (TrimText(text).isEmpty())
        return;
    for (QChar& ch : text) {
        const bool kept = ch == QLatin1Char(' ') || ch == QLatin1Char('&') || ch == QLatin1Char('-') ||
                          IsAsciiDigit(ch) || IsAsciiLetter(ch);
        if (!kept)
            ch = QLatin1Char(' ');
    }
}

QString BlankLeadingZeros(const QString& formatted)
{
    QString s = formatted;
    for (QChar& ch : s) {
        if (ch == QLatin1Char('(') || ch == QLatin1Char(')') || ch == QLatin1Char('-'))
            continue;
        if (ch == QLatin1Char('0') || ch == QLatin1Char(','))
            ch = QLatin1Char(' ');
        else
            break;
    }
    if (TrimText(s) == QStringLiteral(".00")) {
        const qsizetype p = s.indexOf(QStringLiteral(".00"));
        if (p > 0 && s[p - 1] == QLatin1Char(' '))
            s[p - 1] = QLatin1Char('0');
    }
    return s;
}

QString ProperCase(const QString& text, bool capitalize)
{
    if (!capitalize || text.isEmpty())
        return text;
    QString s = text;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (i == 0 || s[i - 1] == QLatin1Char(' ') || s[i - 1] == QLatin1Char('.'))
            s[i] = s[i].toUpper();
    }
    static const char* const kSmallWords[] = {"An", "And", "For", "In", "Of", "Or", "The", "To", "With"};
    for (const char* word : kSmallWords) {
        const QString pattern = QLatin1Char(' ') + QLatin1String(word) + QLatin1Char(' ');
        // Occurrences may share their blanks ("A Of The B"), so search on from
        // the word itself rather than past the pattern.
        qsizetype p = s.indexOf(pattern);
        while (p >= 0) {
            s[p + 1] = s[p + 1].toLower();
            p = s.indexOf(pattern, p + 1);
        }
    }
    return s;
}

QString ProperCaseLower(const QString& text) { return ProperCase(text.toLower(), true); }

// --- taxpayer identification numbers -----------------------------------------

namespace {
QString EinForm(const QString& t) { return t.left(2) + QLatin1Char('-') + t.right(7); }

QString SsnForm(const QString& t)
{
    return t.left(3) + QLatin1Char('-') + t.mid(3, 2) + QLatin1Char('-') + t.right(4);
}
}  // namespace

QString FormatTIN(const QString& tinType, const QString& tin, bool noDashes)
{
    if (TrimText(tin).isEmpty() || noDashes)
        return tin;
    const QString t = PadLeftZeros(9, tin);
    if (tinType == QLatin1String("EIN"))
        return EinForm(t);
    if (tinType == QLatin1String("SSN"))
        return SsnForm(t);
    if (tinType == QLatin1String("N/A"))
        return {};
    return tin;
}

QString FormatTINMasked(const QString& tinType, const QString& tin, bool noDashes)
{
    if (TrimText(tin).isEmpty())
        return tin;
    if (tinType == QLatin1String("N/A"))
        return {};
    if (tinType == QLatin1String("EIN"))
        return noDashes ? tin : EinForm(PadLeftZeros(9, tin));
    if (tinType == QLatin1String("SSN")) {
        const QString last4 = PadLeftZeros(9, tin).right(4);
        return noDashes ? QStringLiteral("XXXXX") + last4 : QStringLiteral("XXX-XX-") + last4;
    }
    return tin;
}

QString FormatW2SSN(const QString& tinType, const QString& tin, bool leaveBlank, bool appliedFor, bool raw)
{
    // Without dashes the number stands as stored; an empty one still takes the default.
    QString result;
    if (raw) {
        result = tin;
    } else if (!tin.isEmpty()) {
        const QString t = PadLeftZeros(9, tin);
        if (tinType == QLatin1String("EIN"))
            result = EinForm(t);
        else if (tinType == QLatin1String("SSN"))
            result = SsnForm(t);
    }
    if (result.isEmpty() && !leaveBlank)
        result = appliedFor ? QStringLiteral("APPLIED FOR") : QStringLiteral("000-00-0000");
    return result;
}

bool IsInvalidTIN(const QString& tin)
{
    const QString s = TrimText(tin).left(9);
    if (s.size() >= 1 && s.size() <= 8)
        return true;
    if (tin.size() == 9 && IsAsciiDigit(tin[0]) && tin.count(tin[0]) == 9)
        return true;
    for (QChar ch : s) {
        if (!IsAsciiDigit(ch))
            return true;
    }
    return false;
}

// --- money and numbers --------------------------------------------------------

Currency TextToCurrency(const QString& text, bool impliedDecimal)
{
    if (text.isEmpty())
        return Currency();
    const std::optional<Currency> value = Currency::Parse(text);
    if (!value)
        throw rtl::EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    if (impliedDecimal && !text.contains(QLatin1Char('.')))
        return Currency::FromRaw(rtl::DivRoundHalfEven(value->Raw(), 100));
    return *value;
}

Currency CentsFromText(const QString& text, int from, int count)
{
    const std::optional<Currency> cents = Currency::Parse(TrimText(MidStr(text, from, count)));
    if (!cents)
        return Currency();
    return Currency::FromRaw(rtl::DivRoundHalfEven(cents->Raw(), 100));
}

QString CentsToText(int width, Currency amount)
{
    const QString digits = QString::number(amount.Abs().TruncatedCents());
    if (amount.IsNegative())
        return QLatin1Char('-') + PadLeftZeros(width - 1, digits);
    return PadLeftZeros(width, digits);
}

namespace {
// The runtime's general float text: up to 15 significant digits, an exponent
// only for very large or very small values ("1E-5", "1.5E20").
QString FloatText(double v)
{
    if (v == 0)
        return QStringLiteral("0");
    QString s = QString::number(v, 'g', 15);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e < 0)
        return s;
    const QString mantissa = s.left(e);
    const int exponent = s.mid(e + 1).toInt();
    return mantissa + QLatin1Char('E') + QString::number(exponent);
}
}  // namespace

QString NumberFromText(const QString& text)
{
    int sign = 1;
    QString kept;
    for (QChar ch : text) {
        if (ch == QLatin1Char('(') || ch == QLatin1Char('-'))
            sign = -sign;
        else if (ch == QLatin1Char('.') || IsAsciiDigit(ch))
            kept += ch;
    }
    if (kept.isEmpty())
        return QStringLiteral("0");
    bool ok = false;
    const double v = kept.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return QStringLiteral("0");
    return FloatText(sign * v);
}

QString ChooseByFraction(const QString& textA, const QString& textB, double x)
{
    return std::trunc(x) == x ? textB : textA;
}

double MinFloat(double a, double b) { return a < b ? a : b; }

int Sign(int64_t value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

double RoundTo(int decimals, double x)
{
    // Halves go to the even neighbour, as the runtime's RoundTo does.
    const double factor = std::pow(10.0, decimals);
    return std::nearbyint(x * factor) / factor;
}

// --- addresses, telephone, e-mail, files, dates, lists ---------------------------

QString JoinCityStateZip(const QString& cityIn, const QString& stateIn, const QString& zipIn,
                         const QString& zipExtIn, int width)
{
    const QString city = TrimText(cityIn);
    const QString state = TrimText(stateIn);
    const QString zip = TrimText(zipIn);
    const QString zipExt = TrimText(zipExtIn);
    const QString separator = state.isEmpty() ? QString() : QStringLiteral(" ");
    const QString dash = state.isEmpty() ? QString() : QStringLiteral("-");
    const QString base = city + separator + state + QLatin1Char(' ') + zip;
    if (width <= 0)
        return zipExt.isEmpty() ? base : base + dash + zipExt;
    const qsizetype full = base.size() + (zipExt.isEmpty() ? 0 : dash.size() + zipExt.size());
    if (full <= width)
        return zipExt.isEmpty() ? base : base + dash + zipExt;
    if (full == width + 1)
        return base + zipExt;
    return base;
}

QString JoinCityLine(const QString& cityIn, const QString& stateIn, const QString& zipIn, const QString&,
                     int width)
{
    QString city = TrimText(cityIn);
    const QString state = TrimText(stateIn);
    const QString zip = TrimText(zipIn);
    const qsizetype n = width - 1 - state.size() - 1 - zip.size();
    if (n > 0 && city.size() > n)
        city.truncate(n);
    return city + QLatin1Char(' ') + state + QLatin1Char(' ') + zip;
}

QString CityStateZip32(const QString& cityIn, const QString& state, const QString& zip, const QString& zipExtIn)
{
    QString city = TrimText(cityIn);
    const QString zipExt = TrimText(zipExtIn);
    const qsizetype needed = city.size() + 10 + (zipExt.isEmpty() ? 0 : zipExt.size() + 1);
    if (needed > 32)
        city.truncate(std::max<qsizetype>(0, city.size() - (needed - 32)));
    return JoinCityStateZip(city, state, zip, zipExt, 32);
}

QString CityStateZipWide(const QString& city, const QString& state, const QString& zip, const QString& zipExt)
{
    return JoinCityStateZip(city, state, zip, zipExt, 40);
}

QString CityStateZipNoLimit(const QString& city, const QString& state, const QString& zip, const QString& zipExt)
{
    return JoinCityStateZip(city, state, zip, zipExt, 0);
}

QString CityLine40(const QString& city, const QString& state, const QString& zip, const QString& zipExt)
{
    return JoinCityLine(city, state, zip, zipExt, 40);
}

QString FormatPhone(const QString& digits)
{
    if (digits.size() == 7)
        return digits.left(3) + QLatin1Char('-') + digits.right(4);
    if (digits.size() >= 10) {
        const QString ten = digits.left(3) + QLatin1Char('-') + digits.mid(3, 3) + QLatin1Char('-') + digits.mid(6, 4);
        return digits.size() == 10 ? ten : ten + QLatin1Char('/') + digits.mid(10);
    }
    return digits;
}

bool IsMailNameChars(const QString& text)
{
    for (QChar ch : text) {
        if (!(IsAsciiLetter(ch) || IsAsciiDigit(ch) || ch == QLatin1Char('-') || ch == QLatin1Char('.') ||
              ch == QLatin1Char('_')))
            return false;
    }
    return true;
}

bool IsValidEmail(const QString& address)
{
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at < 0)
        return false;
    const QString name = address.left(at);
    const QString domain = address.mid(at + 1);
    if (name.isEmpty() || domain.size() < 5)
        return false;
    const qsizetype dot = domain.indexOf(QLatin1Char('.'));
    if (dot < 0 || domain.size() - dot - 1 < 2)
        return false;
    return IsMailNameChars(name) && IsMailNameChars(domain);
}

bool IsValidFileName(const QString& name)
{
    if (name.isEmpty())
        return false;
    static const QStringList kReserved = {
        QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
        QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
        QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"), QStringLiteral("LPT7"),
        QStringLiteral("LPT8"), QStringLiteral("LPT9"), QStringLiteral("CON"),  QStringLiteral("NUL"),
        QStringLiteral("PRN"),  QStringLiteral("AUX")};
    if (kReserved.contains(name))
        return false;
    static const QString kRefused = QStringLiteral("\"'*+/:;<=>?[\\]|");
    for (QChar ch : name) {
        if (kRefused.contains(ch))
            return false;
    }
    return true;
}

QString NextWorkday(int days, const QDate& base)
{
    if (!base.isValid())
        return {};
    QDate d = base.addDays(days);
    while (d.dayOfWeek() > 5)
        d = d.addDays(1);
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

QString NextWorkday(int days) { return NextWorkday(days, sys::Today()); }

void SplitCSV(const QString& lineIn, QStringList& list)
{
    list.clear();
    if (lineIn.isEmpty())
        return;
    QString line = lineIn;
    NbspToBlank(line);
    // A column without quotes is taken whole from the line; only one with
    // quotes is built again without them.
    bool quoted = false;
    bool hadQuote = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool end = i == line.size();
        if (!end && line[i] == QLatin1Char('"')) {
            quoted = !quoted;
            hadQuote = true;
            continue;
        }
        if (!end && (line[i] != QLatin1Char(',') || quoted))
            continue;
        const QStringView column = QStringView(line).sliced(start, i - start);
        if (hadQuote) {
            QString item;
            item.reserve(column.size());
            for (QChar ch : column)
                if (ch != QLatin1Char('"'))
                    item += ch;
            list.append(TrimText(item));
        } else {
            list.append(Trimmed(column).toString());
        }
        start = i + 1;
        hadQuote = false;
    }
}

QString CommaText(const QStringList& items)
{
    if (items.size() == 1 && items.first().isEmpty())
        return QStringLiteral("\"\"");
    QStringList out;
    out.reserve(items.size());
    for (const QString& item : items) {
        const bool quote = std::any_of(item.begin(), item.end(), [](QChar ch) {
            return ch.unicode() <= 0x20 || ch == QLatin1Char('"') || ch == QLatin1Char(',');
        });
        if (quote) {
            QString doubled = item;
            doubled.replace(QLatin1String("\""), QLatin1String("\"\""));
            out << QLatin1Char('"') + doubled + QLatin1Char('"');
        } else {
            out << item;
        }
    }
    return out.join(QLatin1Char(','));
}

bool ReadCommaText(const QString& text, QStringList& list)
{
    QStringList items;
    if (text.isEmpty()) {
        list = items;
        return true;
    }
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (true) {
        QString item;
        if (i < n && text[i] == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                item += text[i++];
            }
            if (!closed || (i < n && text[i] != QLatin1Char(',')))
                return false;
        } else {
            while (i < n && text[i] != QLatin1Char(','))
                item += text[i++];
        }
        items << item;
        if (i >= n)
            break;
        ++i;  // the comma
    }
    list = items;
    return true;
}

// --- message boxes, confirmations and errors -----------------------------------

namespace {

std::vector<int> ButtonsOf(int code)
{
    switch (code) {
    case 0: return {ui::Abort, ui::Retry, ui::Ignore};
    case 1: return {ui::Ok};
    case 2: return {ui::Ok, ui::Cancel};
    case 3: return {ui::Retry, ui::Cancel};
    case 4: return {ui::Yes, ui::No};
    case 5: return {ui::Yes, ui::No, ui::Cancel};
    default: return {ui::Ok};
    }
}

ui::Icon IconOf(int code)
{
    switch (code) {
    case 0:
    case 1: return ui::Icon::Stop;
    case 2: return ui::Icon::Information;
    case 3:
    case 5: return ui::Icon::Warning;
    case 4: return ui::Icon::Question;
    default: return ui::Icon::None;
    }
}

int ShowBox(const QString& text, const QString& caption, int buttons, int defaultButton, int icon, bool topMost)
{
    ui::Beep(ui::BeepKind::Default);
    ui::Prompt p;
    p.kind = ui::PromptKind::MessageBox;
    p.text = text;
    p.caption = caption;
    p.buttons = ButtonsOf(buttons);
    // A default beyond the buttons shown falls back to the first one.
    const int index = defaultButton >= 0 && defaultButton < int(p.buttons.size()) ? defaultButton : 0;
    p.defaultButton = p.buttons[index];
    p.icon = IconOf(icon);
    p.topMost = topMost;
    return ui::ShowPrompt(p);
}

// The class library's message dialog: centred, Yes the default when shown.
int ShowDialog(ui::PromptKind kind, const QString& text, ui::Icon icon, std::vector<int> buttons, bool beep,
               QPoint position = {-1, -1})
{
    if (beep)
        ui::Beep(ui::BeepKind::Question);
    ui::Prompt p;
    p.kind = kind;
    p.text = text;
    switch (icon) {
    case ui::Icon::Information: p.caption = QStringLiteral("Information"); break;
    case ui::Icon::Warning: p.caption = QStringLiteral("Warning"); break;
    case ui::Icon::Stop: p.caption = QStringLiteral("Error"); break;
    default: p.caption = QStringLiteral("Confirm"); break;
    }
    p.buttons = std::move(buttons);
    p.defaultButton = p.buttons.front();
    p.icon = icon;
    p.position = position;
    return ui::ShowPrompt(p);
}

int Confirm(const QString& text, bool beep, std::vector<int> buttons = {ui::Yes, ui::No},
            ui::Icon icon = ui::Icon::Question, QPoint position = {-1, -1})
{
    return ShowDialog(ui::PromptKind::Confirmation, text, icon, std::move(buttons), beep, position);
}

QString WithFinalStop(const QString& text)
{
    if (text.endsWith(QLatin1Char('!')) || text.endsWith(QLatin1Char('.')))
        return text;
    return text + QLatin1Char('.');
}

}  // namespace

int MessageBoxRes(int textId, int captionId, int buttons, int defaultButton, int icon)
{
    return ShowBox(StringTable::Load(textId), StringTable::Load(captionId), buttons, defaultButton, icon, false);
}

int MessageBoxResText(int textId, const QString& caption, int buttons, int defaultButton, int icon)
{
    return ShowBox(StringTable::Load(textId), caption, buttons, defaultButton, icon, false);
}

int MessageBoxText(const QString& text, const QString& caption, int buttons, int defaultButton, int icon)
{
    return ShowBox(text, caption, buttons, defaultButton, icon, true);
}

int MessageBoxFmtRes(int textId, int captionId, int buttons, int defaultButton, int icon,
                     const QVariantList& textArgs, const QVariantList& captionArgs)
{
    return ShowBox(StringTable::Fmt(textId, textArgs), StringTable::Fmt(captionId, captionArgs), buttons,
                   defaultButton, icon, false);
}

int MessageBoxFmt(const QString& textFormat, const QString& captionFormat, int buttons, int defaultButton,
                  int icon, const QVariantList& textArgs, const QVariantList& captionArgs)
{
    return ShowBox(rtl::Format(textFormat, textArgs), rtl::Format(captionFormat, captionArgs), buttons,
                   defaultButton, icon, false);
}

bool ConfirmCancelChanges()
{
    return Confirm(QStringLiteral("Changes have been made!") + kCrLf + QStringLiteral("Okay to cancel?"), true) ==
           ui::Yes;
}

bool ConfirmCancelProcess() { return Confirm(QStringLiteral("Okay to cancel this process?"), true) == ui::Yes; }

bool ConfirmDeleteClientReturns()
{
    return Confirm(QStringLiteral("You are requesting to DELETE all of the selected client's returns!") + kCrLf +
                       kCrLf + QStringLiteral("Are you sure?"),
                   true) == ui::Yes;
}

bool ConfirmDelete(const QString& what, bool ask)
{
    if (!ask)
        return true;
    return Confirm(QStringLiteral("Okay to delete") + kCrLf + what + QLatin1Char('?'), true) == ui::Yes;
}

bool ConfirmAddAnother(const QString& kind, const QString& value)
{
    const QString text = kind + QLatin1Char(' ') + QLatin1Char('"') + value + QLatin1Char('"') +
                         QStringLiteral(" is already on file!") + kCrLf + kCrLf +
                         QStringLiteral("Do you want to add another?");
    return Confirm(text, true, {ui::Yes, ui::No}, ui::Icon::Information) == ui::Yes;
}

int ConfirmDuplicateTIN(const QString& tin)
{
    const QString text = QStringLiteral("Taxpayer ID ") + QLatin1Char('"') + tin + QLatin1Char('"') +
                         QStringLiteral(" is already on file!") + kCrLf + kCrLf + QStringLiteral("Okay to post?");
    return Confirm(text, true, {ui::Yes, ui::No, ui::Abort});
}

int ConfirmAbortUnfinished(const QString& what)
{
    return Confirm(what + kCrLf + QStringLiteral("has not finished!") + kCrLf + kCrLf +
                       QStringLiteral("Do you want to abort?"),
                   false);
}

int ConfirmVerifyFile(const QString& fileName)
{
    return Confirm(QStringLiteral("You are requesting to verify file") + kCrLf + kCrLf + fileName.toUpper() +
                       kCrLf + kCrLf + QStringLiteral("Okay to proceed?"),
                   false);
}

int ConfirmImport(const QString& text)
{
    return Confirm(text + kCrLf + kCrLf + QStringLiteral("Okay to import?"), false);
}

bool ConfirmProceed(const QString& text)
{
    return Confirm(text + kCrLf + kCrLf + QStringLiteral("Okay to proceed?"), false) == ui::Yes;
}

bool ConfirmRestore(const QString& text)
{
    return Confirm(text + kCrLf + kCrLf + QStringLiteral("Okay to restore?"), false) == ui::Yes;
}

bool ConfirmQuestion(const QString& text, int x, int y)
{
    return Confirm(text + QLatin1Char('?'), true, {ui::Yes, ui::No}, ui::Icon::Question, QPoint(x, y)) == ui::Yes;
}

bool ConfirmRecordedAddAnother(const QString& text)
{
    return Confirm(text + QStringLiteral(" has been recorded.") + kCrLf + QStringLiteral("Do you want to add another?"),
                   false) == ui::Yes;
}

bool ConfirmOperatorAbort()
{
    return Confirm(QStringLiteral("Operator interrupt acknowledged!") + kCrLf + kCrLf + QStringLiteral("Okay to abort?"),
                   true) == ui::Yes;
}

void InfoMessage(const QString& text, int x, int y, const QRect& keepClear)
{
    ui::Beep(ui::BeepKind::Default);
    ui::Prompt p;
    p.kind = ui::PromptKind::Information;
    p.text = text;
    p.caption = QStringLiteral("Information");
    p.buttons = {ui::Ok};
    p.defaultButton = ui::Ok;
    p.icon = ui::Icon::Information;
    p.position = QPoint(x, y);
    p.keepClear = keepClear;
    ui::ShowPrompt(p);
}

void ShowHelpTopic(int topic)
{
    InfoMessage(QStringLiteral("Help topic %1 is not available on this system.").arg(topic));
}

void RaiseError(const QString& text)
{
    ui::Beep(ui::BeepKind::Error);
    ui::Prompt p;
    p.kind = ui::PromptKind::Error;
    p.text = WithFinalStop(text);
    p.caption = QStringLiteral("Error");
    p.buttons = {ui::Ok};
    p.defaultButton = ui::Ok;
    p.icon = ui::Icon::Stop;
    ui::ShowPrompt(p);
    throw rtl::EAbort();
}

void RaiseResError(int resourceId) { RaiseError(StringTable::Load(resourceId)); }

void RaiseResFmtError(int resourceId, const QVariantList& args) { RaiseError(StringTable::Fmt(resourceId, args)); }

void RaiseFmtError(const QString& format, const QVariantList& args) { RaiseError(rtl::Format(format, args)); }

int ScreenMargin() { return 100; }

int BottomAlignedTop(int height)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return BottomAlignedTop(height, screen ? screen->geometry().height() : 0);
}

int BottomAlignedTop(int height, int screenHeight) { return screenHeight - height - ScreenMargin(); }

// --- scramblers ------------------------------------------------------------------

uint16_t ClientIdHash(const QString& clientId)
{
    const QString id = TrimText(clientId.toUpper());
    uint32_t h = 0;
    for (qsizetype i = 0; i < id.size(); ++i)
        h = (h + uint32_t(id[i].unicode()) * uint32_t(i + 1)) & 0xFFFF;
    return static_cast<uint16_t>(h);
}

QByteArray ShiftEncode(const QByteArray& bytes, uint8_t key)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = char(uint8_t(uint8_t(bytes[i]) + key + uint32_t(i + 1)));
    return out;
}

QByteArray ShiftDecode(const QByteArray& bytes, uint8_t key)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = char(uint8_t(uint8_t(bytes[i]) - key - uint32_t(i + 1)));
    return out;
}

namespace {
QByteArray LowBytes(const QString& text)
{
    QByteArray b(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        b[i] = char(text[i].unicode() & 0xFF);
    return b;
}
}  // namespace

QString ShiftEncode(const QString& text, uint8_t key) { return QString::fromLatin1(ShiftEncode(LowBytes(text), key)); }

QString ShiftDecode(const QString& text, uint8_t key) { return QString::fromLatin1(ShiftDecode(LowBytes(text), key)); }

}  // namespace Vexa
