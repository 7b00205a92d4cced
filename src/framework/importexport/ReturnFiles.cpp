#include "framework/importexport/ReturnFiles.h"

#include "foundation/Vexa.h"
#include "framework/importexport/ExportWriter.h"
#include "platform/db/Field.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/TextEncoding.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace ReturnFiles {

namespace {

using enum db::FieldType;

// A memo's line breaks in a backup line.
const QString kLineBreakMark = QStringLiteral("^~^~");
const QString kCrLf = QStringLiteral("\r\n");

bool IsZeroDate(const QDateTime& value) { return value.isValid() && value.date() == rtl::ZeroDate(); }

// The backup file holds these as bytes shifted by the key; the Windows-1252
// text of the file carries every byte, so the shift is worked on the bytes.
QString Scramble(const QString& text, uint8_t key)
{
    return cp1252::Decode(Vexa::ShiftEncode(cp1252::Encode(text), key));
}

QString Unscramble(const QString& text, uint8_t key)
{
    return cp1252::Decode(Vexa::ShiftDecode(cp1252::Encode(text), key));
}

// Every line break of a memo becomes the mark, whichever of CR LF, CR or LF
// it is: a bare one would end the backup line in the middle of the return.
QString MarkLineBreaks(const QString& text)
{
    QString out = text;
    out.replace(kCrLf, kLineBreakMark);
    out.replace(QLatin1Char('\r'), kLineBreakMark);
    out.replace(QLatin1Char('\n'), kLineBreakMark);
    return out;
}

// An item by the writer's rule, or its stand-in when the stored value cannot
// be read as the field's type.
template <typename Write>
QString ItemOr(const QString& standIn, Write write)
{
    try {
        return write();
    } catch (const std::exception&) {
        return standIn;
    }
}

// The item of the field by the export's rule, or the stand-in of its type
// when the stored value cannot be read; a zero date gives nothing where
// blankZeroDate asks for it.
QString ReadableItem(const db::Field& field, bool blankZeroDate)
{
    return ItemOr(ExportWriter::UnreadableItem(field.DataType()), [&] {
        const db::FieldType type = field.DataType();
        if (blankZeroDate && (type == Date || type == DateTime) && IsZeroDate(field.AsDateTime()))
            return QString();
        return ExportWriter::FieldItem(field);
    });
}

}  // namespace

bool IsScrambledColumn(const QString& name)
{
    static const QStringList kScrambled = {QStringLiteral("TIN"), QStringLiteral("TINTYPE"), QStringLiteral("SSN"),
                                           QStringLiteral("INSTIN")};
    return kScrambled.contains(name.toUpper());
}

QString ExportItem(const db::Field& field) { return ReadableItem(field, true); }

QString PrintAndMailItem(const db::Field& field, bool showZero)
{
    switch (field.DataType()) {
    case String:
        return field.AsString().trimmed().toUpper();
    case Boolean:
        return ExportWriter::FieldItem(field);
    case Currency:
        return ItemOr(QStringLiteral("0.00"), [&] {
            const ::Currency amount = field.AsCurrency();
            if (amount.IsZero() && !showZero)
                return QString();
            return rtl::Format(QStringLiteral("%20.2n"), {QVariant::fromValue(amount)}).trimmed();
        });
    default:
        return ReadableItem(field, true);
    }
}

QString BackupItem(const db::Field& field, uint8_t key)
{
    switch (field.DataType()) {
    case String:
        if (IsScrambledColumn(field.FieldName()))
            return Scramble(field.AsString(), key);
        return QString(field.AsString()).replace(QChar(0xA0), QLatin1Char(' ')).trimmed();
    case Boolean:
        return ExportWriter::FieldItem(field);
    case Float:
    case Currency:
        return ItemOr(QStringLiteral("0.00"), [&] {
            return field.IsNull() ? QStringLiteral("0.00") : ReadableItem(field, false);
        });
    case Memo:
        return MarkLineBreaks(field.AsString());
    default:
        return ReadableItem(field, false);
    }
}

// ---- reading a backup file ----------------------------------------------------------------

namespace {

struct TLine {
    int number = 0;  // in the file, from 1
    QString text;
};

[[noreturn]] void Bad(const QString& text) { throw EBadBackupFile(text); }

bool IsBlank(QChar ch) { return ch.unicode() <= 0x20; }

// The lines of the text: CR LF, CR and LF each end one. Blank lines are left
// out, but every line keeps its number in the file.
std::vector<TLine> SplitLines(const QString& text, qsizetype expected, const std::function<bool()>& step)
{
    // Room for the lines at once: a list of a million lines grown as it goes
    // would copy itself into ever larger blocks, the last few in one piece.
    std::vector<TLine> lines;
    lines.reserve(size_t(expected));
    int number = 1;
    qsizetype start = 0;
    const auto take = [&](qsizetype end) {
        if (step && !step())
            rtl::Abort();
        const QStringView line = QStringView(text).sliced(start, end - start);
        if (!std::all_of(line.begin(), line.end(), IsBlank))
            lines.push_back({number, line.toString()});
        ++number;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n'))
            continue;
        take(i);
        if (ch == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        take(text.size());
    return lines;
}

// The values of a line by the comma-text rule: blanks before and after a
// value are skipped; a quoted value runs to its closing quote (a doubled
// quote inside gives one); any other value ends at a comma or a blank; a
// comma at the end gives a final empty value. A quote left open (a line cut
// off) or text that follows a value without a comma makes no values.
QStringList SplitValues(const TLine& line)
{
    const QString& text = line.text;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && IsBlank(text[i]))
            ++i;
    };
    QStringList values;
    skipBlanks();
    while (true) {
        QString value;
        if (i < n && text[i] == QLatin1Char('"')) {
            bool closed = false;
            for (++i; i < n; ++i) {
                if (text[i] != QLatin1Char('"')) {
                    value += text[i];
                } else if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    value += QLatin1Char('"');
                    ++i;
                } else {
                    closed = true;
                    ++i;
                    break;
                }
            }
            if (!closed)
                Bad(QStringLiteral("Line %1 is cut off: a quoted value is not closed").arg(line.number));
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != QLatin1Char(',') && !IsBlank(text[i]))
                ++i;
            value = text.sliced(start, i - start);
        }
        values << value;
        skipBlanks();
        if (i >= n)
            break;
        if (text[i] != QLatin1Char(','))
            Bad(QStringLiteral("Line %1: a value is followed by \"%2\" where a comma belongs")
                    .arg(line.number)
                    .arg(text[i]));
        ++i;
        skipBlanks();
        if (i >= n) {
            values << QString();
            break;
        }
    }
    return values;
}

[[noreturn]] void BadValue(const TLine& line, const QString& column, const QString& why)
{
    Bad(QStringLiteral("Line %1, column %2: %3").arg(line.number).arg(column, why));
}

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// An amount as the files write it; thousands separators are taken as a
// hand-edited file has them.
std::optional<double> ReadNumber(const QString& text)
{
    const QString plain = QString(text).remove(QLatin1Char(',')).trimmed();
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The value of a field from its text in the file; nullopt leaves the field
// as a new return has it.
std::optional<QVariant> ReadValue(const TRestoreField& field, const QString& column, const QString& text,
                                  const TLine& line, uint8_t key)
{
    switch (field.type) {
    case String: {
        const QString value = IsScrambledColumn(field.name) ? Unscramble(text, key) : text;
        if (field.size > 0 && value.size() > field.size)
            BadValue(line, column, QStringLiteral("the value is longer than %1 characters").arg(field.size));
        return value;
    }
    case Boolean:
        return text == QLatin1String("X");
    case SmallInt:
    case Integer: {
        if (text.trimmed().isEmpty())
            return qlonglong(0);
        bool ok = false;
        const qlonglong value = text.trimmed().toLongLong(&ok);
        const qlonglong limit = field.type == SmallInt ? std::numeric_limits<int16_t>::max()
                                                       : std::numeric_limits<int32_t>::max();
        if (!ok || value > limit || value < -limit - 1)
            BadValue(line, column, Quoted(text) + QStringLiteral(" is not a whole number"));
        return value;
    }
    case Float: {
        if (text.trimmed().isEmpty())
            return 0.0;
        const std::optional<double> value = ReadNumber(text);
        if (!value)
            BadValue(line, column, Quoted(text) + QStringLiteral(" is not a number"));
        return *value;
    }
    case Currency: {
        if (text.trimmed().isEmpty())
            return QVariant::fromValue(::Currency());
        const std::optional<::Currency> value = ::Currency::Parse(QString(text).remove(QLatin1Char(',')));
        if (!value)
            BadValue(line, column, Quoted(text) + QStringLiteral(" is not an amount"));
        return QVariant::fromValue(*value);
    }
    case Date:
    case DateTime: {
        if (text.trimmed().isEmpty())
            return std::nullopt;
        QDate date;
        if (!rtl::TryStrToDate(text, date))
            BadValue(line, column, Quoted(text) + QStringLiteral(" is not a date"));
        if (field.type == Date)
            return date;
        return QDateTime(date, QTime(0, 0));
    }
    case Memo:
        return QString(text).replace(kLineBreakMark, kCrLf);
    default:
        return std::nullopt;
    }
}

}  // namespace

std::vector<TRestoredReturn> ReadBackup(const QByteArray& bytes, const std::vector<TRestoreField>& fields,
                                        uint8_t key, const std::function<bool()>& step)
{
    // Checked and decoded a slice at a time, a step after each: a large file
    // in one piece would hold the window. Its encoding is told first, by a
    // pass of its own over the bytes.
    constexpr qsizetype kSlice = 256 << 10;
    textencoding::EncodingCheck check;
    for (qsizetype at = 0; at < bytes.size() && !check.Decided(); at += kSlice) {
        check.Add(QByteArrayView(bytes).sliced(at, std::min(kSlice, bytes.size() - at)));
        if (step && !step())
            rtl::Abort();
    }
    textencoding::Decoder decode(check.Result());
    QString text;
    text.reserve(bytes.size());
    qsizetype lineEnds = 1;
    for (qsizetype at = textencoding::MarkLength(bytes); at < bytes.size(); at += kSlice) {
        const QByteArrayView slice = QByteArrayView(bytes).sliced(at, std::min(kSlice, bytes.size() - at));
        lineEnds += slice.count('\n');
        if (const qsizetype nul = slice.indexOf('\0'); nul >= 0) {
            const QByteArray before = bytes.left(at + nul);
            const int line = 1 + int(before.count('\n') + before.count('\r') - before.count("\r\n"));
            Bad(QStringLiteral("Line %1 holds a NUL character: this is not a backup file").arg(line));
        }
        text += decode(slice);
        if (step && !step())
            rtl::Abort();
    }
    const std::vector<TLine> lines = SplitLines(text, lineEnds, step);
    if (lines.size() <= 1)
        return {};

    const TLine& head = lines.front();
    const QStringList columns = SplitValues(head);
    QHash<QString, int> byName;
    for (int f = 0; f < int(fields.size()); ++f)
        byName.insert(fields[size_t(f)].name.toUpper(), f);
    std::vector<int> fieldOf;
    fieldOf.reserve(size_t(columns.size()));
    bool anyKnown = false;
    for (const QString& column : columns) {
        fieldOf.push_back(byName.value(column.trimmed().toUpper(), -1));
        anyKnown = anyKnown || fieldOf.back() >= 0;
    }
    if (!anyKnown)
        Bad(QStringLiteral("Line %1 names none of the columns of these returns").arg(head.number));

    std::vector<TRestoredReturn> returns;
    returns.reserve(lines.size() - 1);
    for (size_t l = 1; l < lines.size(); ++l) {
        if (step && !step())
            rtl::Abort();
        const TLine& line = lines[l];
        const QStringList values = SplitValues(line);
        if (values.size() != columns.size())
            Bad(QStringLiteral("Line %1 has %2 values, but line %3 names %4 columns")
                    .arg(line.number)
                    .arg(values.size())
                    .arg(head.number)
                    .arg(columns.size()));
        TRestoredReturn restored;
        restored.reserve(fieldOf.size());
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const int f = fieldOf[size_t(c)];
            if (f < 0)
                continue;
            if (std::optional<QVariant> value = ReadValue(fields[size_t(f)], columns[c], values[c], line, key))
                restored.push_back({f, std::move(*value)});
        }
        returns.push_back(std::move(restored));
    }
    return returns;
}

}  // namespace ReturnFiles
