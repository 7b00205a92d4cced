/*
 * Derives the 1099-LTC's calculated columns and the insured's address lines from a return's row,
 * reading each column by name through two small helpers. InsuredOf gathers the insured's address
 * columns and decides once whether the insured is abroad. FillInsuredAddress and VerifyLines both
 * rely on that one decision, so the printed block and the required-field checks agree.
 * FillInsuredAddress packs the non-empty lines upward into a fixed array of six. VerifyLines
 * returns its messages in a fixed order, each prefixed by the caller's id.
 */
#include "forms/retirement/LTCRecordRules.h"

#include "foundation/MainSettings.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"

namespace LTCRecordRules {

namespace {

// A missing column reads as an empty string instead of failing, so callers treat an absent column
// and a blank one alike.
QString Text(const db::Table& row, const char* column)
{
    const db::Field* field = row.FindField(QLatin1String(column));
    return field ? field->AsString() : QString();
}

// A missing column reads as false, the same as a cleared mark.
bool Flag(const db::Table& row, const char* column)
{
    const db::Field* field = row.FindField(QLatin1String(column));
    return field && field->AsBoolean();
}

}  // namespace

QString InsuredSSN(const QString& insTIN, bool masked)
{
    const QString ssn = QStringLiteral("SSN");
    return masked ? Vexa::FormatTINMasked(ssn, insTIN, Main::SuppressDashes)
                  : Vexa::FormatTIN(ssn, insTIN, Main::SuppressDashes);
}

QString TypeOfPayment(bool perDiem, bool reimbursed)
{
    QString code;
    if (perDiem)
        code = QStringLiteral("1");
    if (reimbursed)
        code = QStringLiteral("2");
    return code;
}

// This follows the same order rule as box 3: terminal is tested last, so chronic=true with
// terminal=true gives "2", and neither gives an empty code.
QString TypeOfIllness(bool chronic, bool terminal)
{
    QString code;
    if (chronic)
        code = QStringLiteral("1");
    if (terminal)
        code = QStringLiteral("2");
    return code;
}

entry::Values Calculated(const db::Table& row, bool maskTIN)
{
    return {{QStringLiteral("InsuredSSN"), InsuredSSN(Text(row, "InsTIN"), maskTIN)},
            {QStringLiteral("TypeOfPayment"), TypeOfPayment(Flag(row, "PerDiem"), Flag(row, "Reimbursed"))},
            {QStringLiteral("TypeOfIllness"), TypeOfIllness(Flag(row, "Chronic"), Flag(row, "Terminal"))}};
}

bool InsuredForeign(bool foreign, const QString& foreignLine, const QString& city, const QString& state,
                    const QString& zip)
{
    const bool abroad = !foreignLine.trimmed().isEmpty();
    const bool home = !city.trimmed().isEmpty() || !state.trimmed().isEmpty() || !zip.trimmed().isEmpty();
    // Example: a filled foreign line with blank city, state and ZIP gives abroad=true and
    // home=false, so true is returned whatever the Foreign mark says. When both sides are filled,
    // or both are empty, abroad equals home and the mark decides.
    return abroad == home ? foreign : abroad;
}

QString Insured::LastLine(QString (*joined)(const QString&, const QString&, const QString&)) const
{
    return abroad ? foreignLine : joined(city, state, zip);
}

Insured InsuredOf(bool foreign, const std::function<QString(const char*)>& text)
{
    Insured insured;
    insured.foreignLine = text("InsStreet3");
    insured.city = text("InsCity");
    insured.state = text("InsState");
    insured.zip = text("InsZip");
    // The decision runs only after all four address columns are read, because it weighs all of
    // them.
    insured.abroad = InsuredForeign(foreign, insured.foreignLine, insured.city, insured.state, insured.zip);
    return insured;
}

Insured InsuredOf(const db::Table& row)
{
    return InsuredOf(Flag(row, "Foreign"), [&row](const char* column) { return Text(row, column); });
}

bool InsuredAbroad(const db::Table& row) { return InsuredOf(row).abroad; }

InsuredAddress FillInsuredAddress(const db::Table& row)
{
    const QString last = InsuredOf(row).LastLine([](const QString& city, const QString& state, const QString& zip) {
        const QString digits = zip.trimmed();
        // Example: a ZIP of nine digits keeps its first five as the ZIP and passes the last four
        // as the extension. A ZIP of five or fewer digits gets an empty extension.
        const QString extension = digits.size() > 5 ? digits.mid(5) : QString();
        return Vexa::CityStateZipNoLimit(city, state, digits.left(5), extension);
    });
    const QString lines[] = {Text(row, "InsName1").trimmed(), Text(row, "InsName2").trimmed(),
                             Text(row, "InsStreet").trimmed(), Text(row, "InsStreet2").trimmed(), last.trimmed()};
    InsuredAddress address;
    // Only non-empty lines advance at. With at most five candidate lines it never passes the
    // array's end, and the sixth slot always stays empty.
    size_t at = 0;
    for (const QString& line : lines)
        if (!line.isEmpty())
            address[at++] = line;
    return address;
}

QStringList VerifyLines(const db::Table& returns, const QString& id)
{
    QStringList lines;
    // A value of nothing but spaces counts as blank.
    const auto blank = [&returns](const char* column) { return Text(returns, column).trimmed().isEmpty(); };
    if (blank("InsName1"))
        lines << id + QStringLiteral("Insured name line 1 required");
    if (blank("InsStreet"))
        lines << id + QStringLiteral("Insured street address line 1 required");
    // The city, state and ZIP are asked of an insured whose copies and payee
    // record will carry them.
    if (!InsuredAbroad(returns)) {
        if (blank("InsCity"))
            lines << id + QStringLiteral("Insured city required");
        if (blank("InsState"))
            lines << id + QStringLiteral("Insured state required");
        if (blank("InsZip"))
            lines << id + QStringLiteral("Insured zip code required");
    }
    return lines;
}

}  // namespace LTCRecordRules
