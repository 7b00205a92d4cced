/*
 * Holds the 1098-T's own checks on a return row and the wrapping of the client's student
 * instructions. Check refuses a post that has both Box1 and Box2 nonzero. Remembered carries Box3,
 * Halftime and Graduate to the next new return. VerifyLines gathers Verify's complaints about one
 * return. InstructionLines breaks the client's text into lines measured in InstructionFont and
 * then pads them with empty entries for the print tokens. Given and Flag read a field of the
 * current row by name.
 */
#include "forms/f1098/T98TRecordRules.h"

#include "platform/db/Table.h"

#include <QFont>
#include <QFontMetrics>
#include <QRegularExpression>

namespace T98TRecordRules {

namespace {

// The instruction box's own margins, left and right, inside its width.
constexpr int kInstructionMargins = 4;

bool Given(const db::Table& row, const char* column)
{
    // A box counts as given when its amount is nonzero, so a negative amount counts as given too.
    return !row.FieldByName(QLatin1String(column)).AsCurrency().IsZero();
}

bool Flag(const db::Table& row, const char* column) { return row.FieldByName(QLatin1String(column)).AsBoolean(); }

// One paragraph of the text in lines no wider than width.
void Wrap(const QString& paragraph, const QFontMetrics& metrics, int width, QStringList& lines)
{
    QString line;
    // Widths are measured in pixels of the metrics passed in, so the result depends on the font
    // that InstructionLines builds.
    const auto fits = [&metrics, width](const QString& text) { return metrics.horizontalAdvance(text) <= width; };
    // Greedy fill: each word joins the current line while the joined width still fits. Otherwise
    // the line is flushed and the word starts a new one.
    for (const QString& word : paragraph.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fits(longer)) {
            line = longer;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line = word;
        // A word wider than the box alone is broken where the box ends.
        while (!fits(line)) {
            // The end starts at 1, so every chunk keeps at least one character even when that
            // character alone is too wide, and the loop always ends. If three characters fit,
            // "ABCDEFG" gives "ABC" and "DEF" and leaves "G" as the line.
            int end = 1;
            while (end < line.size() && fits(line.left(end + 1)))
                ++end;
            lines << line.left(end);
            line = line.mid(end);
        }
    }
    // The last line is always added, so a blank line in the text yields one empty printed line.
    lines << line;
}

}  // namespace

std::optional<entry::Refusal> Check(const db::Table& row, const db::Table*)
{
    // The post is refused only when both boxes are nonzero. One given box alone, or neither box,
    // passes.
    if (!Given(row, "Box1") || !Given(row, "Box2"))
        return std::nullopt;
    return entry::Refusal{QStringLiteral("edBox1"), 0,
                          QStringLiteral("Enter either payments received OR amounts billed.\r\n\r\nDo NOT report both!")};
}

entry::Values Remembered(const db::Table& row, const db::Table*)
{
    entry::Values values;
    for (const char* column : {"Box3", "Halftime", "Graduate"})
        values.emplace_back(QLatin1String(column), Flag(row, column));
    return values;
}

QStringList VerifyLines(const db::Table& returns, const QString& id)
{
    QStringList lines;
    if (Given(returns, "Box1") && Given(returns, "Box2"))
        lines << id + QStringLiteral("Report either Box 1 or Box 2, not both");
    if (returns.FieldByName(QStringLiteral("Box4")).AsCurrency().IsNegative() ||
        returns.FieldByName(QStringLiteral("Box6")).AsCurrency().IsNegative())
        lines << id + QStringLiteral("IRS assumes adjustments to be negative");
    if (!Flag(returns, "Halftime") && !Flag(returns, "Graduate"))
        lines << id + QStringLiteral("A Half-time/Graduate student indicator has not been specified");
    // Every currency data field of the row is scanned. A negative Box4 or Box6 therefore gets both
    // the adjustment line above and its own line here.
    for (int i = 0; i < returns.FieldCount(); ++i) {
        const db::Field& field = returns.Fields(i);
        if (field.Kind() == db::FieldKind::Data && field.DataType() == db::FieldType::Currency &&
            field.AsCurrency().IsNegative())
            lines << id + QStringLiteral("Field \"%1\" must not be negative").arg(field.FieldName());
    }
    return lines;
}

QFont InstructionFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}

QStringList InstructionLines(const QString& text)
{
    QStringList lines;
    const QString trimmed = text.trimmed();
    // Empty or all-blank text yields only the padding entries, 30 of them, which is more than the
    // 25 tokens print.
    if (!trimmed.isEmpty()) {
        const QFontMetrics metrics(InstructionFont());
        static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
        for (const QString& paragraph : trimmed.split(kBreak))
            Wrap(paragraph, metrics, kInstructionWidth - kInstructionMargins, lines);
    }
    for (int k = 0; k < kInstructionPadding; ++k)
        lines << QString();
    return lines;
}

}  // namespace T98TRecordRules
