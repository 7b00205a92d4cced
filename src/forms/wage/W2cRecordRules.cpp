/*
 * Holds the W-2c row rules that the entry framework reaches through Rules(): the starting year of
 * a new row, the calculated display columns, and the checks and questions raised before a copy or
 * a save. FromW2 copies an employee's W-2 into a W-2c through the column tables below. It records
 * each text too long for its target, so that CutsQuestion can warn first. CorrectedToZero scans
 * the P and C columns of a row for amounts reported before but given no correction, and
 * CorrectedToZeroQuestion words that list. Box12Codes widens the W-2's code list for the W-2c
 * drop-downs.
 */
#include "forms/wage/W2cRecordRules.h"

#include "forms/wage/W2RecordRules.h"
#include "forms/wage/W2Rules.h"
#include "forms/wage/W2cForms.h"
#include "forms/wage/WageRow.h"
#include "foundation/MainSettings.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"
#include "platform/rtl/Format.h"

#include <algorithm>

namespace W2cRecordRules {

namespace {

using WageRow::Flag;
using WageRow::Text;

// The W-2's columns and the W-2c's that take them.
struct Pair {
    const char* w2;
    const char* w2c;
};

// Most columns keep their name on both sides. The exceptions are the W-2's TIN, which lands in the
// W-2c's SSN, and its EMail, which lands in Email.
constexpr Pair kIdentity[] = {
    {"FirstName", "FirstName"}, {"MiddleInitial", "MiddleInitial"}, {"LastName", "LastName"},
    {"Suffix", "Suffix"},       {"Street", "Street"},               {"Street2", "Street2"},
    {"City", "City"},           {"State", "State"},                 {"Zip", "Zip"},
    {"ZipExt", "ZipExt"},       {"Foreign", "Foreign"},             {"ForeignState", "ForeignState"},
    {"ForeignPostalCode", "ForeignPostalCode"}, {"CountryCode", "CountryCode"},
    {"TIN", "SSN"},             {"EMail", "Email"},
};

// The box-13 marks go to both sides: a correction usually leaves them.
constexpr Pair kMarks[] = {{"StatutoryEmployee", "STA"}, {"RetirementPlan", "RET"}, {"ThirdPartySickPay", "TPS"}};

// These are copied only with wages, each into the same name with a "P" prefix, so Wages goes to
// PWages.
constexpr const char* kFederal[] = {"Wages", "Federal", "SSWages", "SSTax",   "MDWages",
                                    "MDTax", "SSTips",  "AllTips", "DepCare", "Nonqual"};

// %1 takes the state slot, 1 or 2, so slot 2 copies State2Wages into PState2Wages and Local2 into
// PLocal2.
constexpr const char* kStateParts[] = {"State%1Wages", "State%1Tax", "Local%1Wages", "Local%1Tax", "Local%1"};

}  // namespace

entry::Values AfterInsert(const db::Table& row, const db::Table* client)
{
    const db::Field* year = row.FindField(QStringLiteral("Year"));
    // A nonzero year already on the row is kept, and no value is returned for it.
    if (year && !year->IsNull() && year->AsInteger() != 0)
        return {};
    // Otherwise the client's TaxYear is used, trimmed. With no client, or with a text that is not
    // a number, QString::toInt gives 0.
    return {{QStringLiteral("Year"), client ? Text(*client, "TaxYear").trimmed().toInt() : 0}};
}

QString FullName(const QString& first, const QString& middle, const QString& last, const QString& suffix)
{
    // Unlike the W-2's, a blank last name adds no space.
    QString name = first.trimmed();
    // Only the first and last names are trimmed; a middle initial or suffix that is not blank is
    // appended as given. For example, " Ann ", "", "Lee", "" gives "Ann Lee".
    if (!middle.trimmed().isEmpty())
        name += QLatin1Char(' ') + middle;
    if (!last.trimmed().isEmpty())
        name += QLatin1Char(' ') + last.trimmed();
    if (!suffix.trimmed().isEmpty())
        name += QLatin1Char(' ') + suffix;
    return name;
}

bool CorrectsSSNorName(const QString& incorrectSSN, const QString& first, const QString& middle, const QString& last)
{
    // Returns true at the first part that is not blank; four blank parts give false.
    for (const QString* part : {&incorrectSSN, &first, &middle, &last})
        if (!part->trimmed().isEmpty())
            return true;
    return false;
}

entry::Values Calculated(const db::Table& row, const db::Table* client)
{
    // These are five of the seven values; the two foreign-address values follow. The names must
    // match the calculated columns declared in Rules().
    entry::Values values = {
        {QStringLiteral("TaxpayerID"), Vexa::FormatTIN(QStringLiteral("SSN"), Text(row, "SSN"), Main::SuppressDashes)},
        {QStringLiteral("EmployeeFullName"),
         FullName(Text(row, "FirstName"), Text(row, "MiddleInitial"), Text(row, "LastName"), Text(row, "Suffix"))},
        {QStringLiteral("EmployeePFullName"),
         FullName(Text(row, "PFirstName"), Text(row, "PMiddleInitial"), Text(row, "PLastName"), QString())},
        {QStringLiteral("CorrectedSSNorName"), CorrectsSSNorName(Text(row, "IncorrectSSN"), Text(row, "PFirstName"),
                                                                 Text(row, "PMiddleInitial"), Text(row, "PLastName"))},
        {QStringLiteral("EDelivers"), W2RecordRules::EDelivers(WageForms::W2cDesc().row, WageForms::W2cDesc().formName,
                                                               Text(row, "Year"), Text(row, "SSN"), Text(row, "Email"),
                                                               client)},
    };
    QString cityState, country;
    // For a foreign address, City "Toronto", ForeignState "ON" and postal code "M5V" give
    // "Toronto, ON M5V", and the country code gives its name.
    if (Flag(row, "Foreign")) {
        cityState = Text(row, "City").trimmed() + QStringLiteral(", ") + Text(row, "ForeignState").trimmed() +
                    QLatin1Char(' ') + Text(row, "ForeignPostalCode").trimmed();
        country = W2RecordRules::CountryName(Text(row, "CountryCode"));
    }
    // Both values are emitted as empty strings for a domestic address, so a row whose Foreign flag
    // is cleared loses the old text.
    values.emplace_back(QStringLiteral("ForeignStatePostalCC"), cityState);
    values.emplace_back(QStringLiteral("ForeignCountry"), country);
    return values;
}

QString FilledStateId(const QString& state, const QString& current, const QString& clientId)
{
    // For example, state "NY" with an empty id and client id "123" gives "123". An id "999"
    // already there stays. A blank state gives an empty id whatever was held.
    if (state.trimmed().isEmpty())
        return QString();
    return current.trimmed().isEmpty() && !clientId.isEmpty() ? clientId : current;
}

FetchCopy FromW2(const db::Table& w2, const db::Table& w2c, bool withWages,
                 const std::function<QString(const QString&)>& stateId)
{
    FetchCopy copy;
    // Copies one column. A pair where either table lacks its column is skipped without any notice.
    const auto put = [&](const QString& from, const QString& to) {
        const db::Field* source = w2.FindField(from);
        const db::Field* target = w2c.FindField(to);
        if (!source || !target)
            return;
        if (target->DataType() == db::FieldType::String) {
            const QString text = source->AsString();
            // A cut is listed when the trimmed text is longer than the target width, and a width
            // of 0 is never checked. The untrimmed text is still what goes into values.
            if (target->Size() > 0 && text.trimmed().size() > target->Size())
                copy.cuts.push_back({to, text.trimmed(), target->Size()});
            copy.values.emplace_back(to, text);
        } else {
            // Columns that are not strings pass the W-2's field value as it is.
            copy.values.emplace_back(to, source->Value());
        }
    };
    for (const Pair& p : kIdentity)
        put(QLatin1String(p.w2), QLatin1String(p.w2c));
    // Each mark fills both sides, so RetirementPlan goes to PRET and to CRET.
    for (const Pair& p : kMarks)
        for (const char* side : {"P", "C"})
            put(QLatin1String(p.w2), QLatin1String(side) + QLatin1String(p.w2c));
    // Without wages, only identity and marks are returned: no amounts, codes, lines or state
    // boxes.
    if (!withWages)
        return copy;
    for (const char* column : kFederal)
        put(QLatin1String(column), QLatin1Char('P') + QLatin1String(column));
    for (int i = 1; i <= 4; ++i) {
        put(QStringLiteral("B12Code%1").arg(i), QStringLiteral("PB12Code%1").arg(i));
        put(QStringLiteral("B12Amt%1").arg(i), QStringLiteral("PB12Amt%1").arg(i));
    }
    for (int i = 1; i <= 3; ++i)
        put(QStringLiteral("B14Line%1").arg(i), QStringLiteral("PB14Line%1").arg(i));
    for (int k : {1, 2}) {
        const QString state = Text(w2, QStringLiteral("State%1").arg(k));
        put(QStringLiteral("State%1").arg(k), QStringLiteral("PState%1").arg(k));
        const QString idColumn = QStringLiteral("PState%1ID").arg(k);
        // With no stateId callback the client id is empty, so the W-2c's current id stays.
        const QString id = FilledStateId(state, Text(w2c, idColumn), stateId ? stateId(state) : QString());
        // The id is emitted only when it differs from what the W-2c holds, so an unchanged id is
        // never rewritten.
        if (id != Text(w2c, idColumn))
            copy.values.emplace_back(idColumn, id);
        for (const char* part : kStateParts) {
            const QString column = QString::fromLatin1(part).arg(k);
            put(column, QLatin1Char('P') + column);
        }
    }
    return copy;
}

QString CutsQuestion(const std::vector<Cut>& cuts)
{
    QString text = QStringLiteral("These entries of the W-2 are longer than the W-2c allows and will be shortened:\r\n");
    // For example, column City, text SPRINGFIELDTOWN and width 10 add the line City:
    // "SPRINGFIELDTOWN" to "SPRINGFIEL".
    for (const Cut& cut : cuts)
        text += QStringLiteral("\r\n%1: \"%2\" to \"%3\"").arg(cut.column, cut.text, cut.text.left(cut.width));
    return text + QStringLiteral("\r\n\r\nCopy the W-2 anyway");
}

namespace {

using WageRow::Money;

// The federal amount boxes of the window, each a "P" and a "C" column.
struct AmountBox {
    const char* column;
    const char* caption;
};
// Each column is read as P plus the column and C plus the column. The captions name the boxes in
// the question, in this order.
constexpr AmountBox kAmountBoxes[] = {
    {"Wages", "Box 1 Wages, tips, other comp."},       {"Federal", "Box 2 Federal income tax withheld"},
    {"SSWages", "Box 3 Social security wages"},        {"SSTax", "Box 4 Social security tax withheld"},
    {"MDWages", "Box 5 Medicare wages and tips"},      {"MDTax", "Box 6 Medicare tax withheld"},
    {"SSTips", "Box 7 Social security tips"},          {"AllTips", "Box 8 Allocated tips"},
    {"DepCare", "Box 10 Dependent care benefits"},     {"Nonqual", "Box 11 Nonqualified plans"},
};

// The state and local amount boxes of a state slot (%1 its number).
struct SlotBox {
    const char* column;
    const char* caption;
    bool local;
};
// local picks the slot's PLocal text for the caption instead of its PState text.
constexpr SlotBox kSlotBoxes[] = {
    {"State%1Wages", "Box 16 State wages, tips, etc.", false},
    {"State%1Tax", "Box 17 State income tax", false},
    {"Local%1Wages", "Box 18 Local wages, tips, etc.", true},
    {"Local%1Tax", "Box 19 Local income tax", true},
};

}  // namespace

std::vector<ZeroedBox> CorrectedToZero(const db::Table& row)
{
    std::vector<ZeroedBox> boxes;
    // A box is listed when its P amount is nonzero and its C amount is zero. The listed column is
    // the C one, where a correction would be keyed.
    const auto check = [&](const QString& name, const QString& caption) {
        const Currency reported = Money(row, QLatin1Char('P') + name);
        if (!reported.IsZero() && Money(row, QLatin1Char('C') + name).IsZero())
            boxes.push_back({caption, reported, QLatin1Char('C') + name});
    };
    for (const AmountBox& box : kAmountBoxes)
        check(QLatin1String(box.column), QLatin1String(box.caption));

    // Box 12 by code: the amount of a code is that of the last slot holding it.
    const auto code = [&row](char side, int slot) {
        return Text(row, QStringLiteral("%1B12Code%2").arg(QLatin1Char(side)).arg(slot)).trimmed().toUpper();
    };
    QStringList seen;
    std::vector<ZeroedBox> codes;
    // Slots are walked from 4 down, and a code met again in a lower slot is skipped. So a code in
    // slots 1 and 3 is judged by slot 3's amount.
    for (int slot = 4; slot >= 1; --slot) {
        const QString reportedCode = code('P', slot);
        if (reportedCode.isEmpty() || seen.contains(reportedCode))
            continue;
        seen << reportedCode;
        const Currency reported = Money(row, QStringLiteral("PB12Amt%1").arg(slot));
        if (reported.IsZero())
            continue;
        // corrected ends as the highest C slot holding the same code, and free as the lowest C
        // slot with an empty code; 0 means none was found.
        int corrected = 0, free = 0;
        for (int c = 1; c <= 4; ++c) {
            if (code('C', c) == reportedCode)
                corrected = c;
            else if (!free && code('C', c).isEmpty())
                free = c;
        }
        // A nonzero corrected amount already keyed for this code leaves the code out of the list.
        if (corrected && !Money(row, QStringLiteral("CB12Amt%1").arg(corrected)).IsZero())
            continue;
        // The column is the corrected amount when the code is already on the C side. Otherwise it
        // is the code slot where the code would be entered, or slot 1 when all four are taken.
        codes.push_back({QStringLiteral("Box 12 code ") + reportedCode, reported,
                         corrected ? QStringLiteral("CB12Amt%1").arg(corrected)
                                   : QStringLiteral("CB12Code%1").arg(free ? free : 1)});
    }
    // Met last slot first; told in the order of the slots.
    boxes.insert(boxes.end(), codes.rbegin(), codes.rend());

    for (int slot = 1; slot <= 2; ++slot)
        for (const SlotBox& box : kSlotBoxes) {
            // The caption is named by the slot's reported state or locality, or else by "state 1"
            // or "locality 2". An example is "Box 16 State wages, tips, etc. (NY)".
            QString where = Text(row, (box.local ? QStringLiteral("PLocal%1") : QStringLiteral("PState%1")).arg(slot))
                                .trimmed();
            if (where.isEmpty())
                where = (box.local ? QStringLiteral("locality %1") : QStringLiteral("state %1")).arg(slot);
            check(QString::fromLatin1(box.column).arg(slot),
                  QLatin1String(box.caption) + QStringLiteral(" (") + where + QLatin1Char(')'));
        }
    return boxes;
}

QString CorrectedToZeroQuestion(const std::vector<ZeroedBox>& boxes)
{
    QString text = QStringLiteral("These boxes hold an amount fetched from the employee's W-2 but no corrected "
                                  "amount: the W-2c would say they were corrected to 0.00.\r\n");
    for (const ZeroedBox& box : boxes)
        text += QStringLiteral("\r\n%1: %2").arg(box.caption, rtl::FormatCurr(QStringLiteral("#,##0.00"), box.reported));
    return text + QStringLiteral("\r\n\r\nA box that is not being corrected needs its previously reported amount "
                                 "cleared.\r\n\r\nSave them as corrected to 0.00");
}

const QStringList& Box12Codes()
{
    // The W-2c also corrects code CC, which the W-2 no longer takes.
    static const QStringList codes = [] {
        QStringList list = W2Rules::Box12Codes();
        // CC is placed just before DD in the W-2's code order.
        list.insert(list.indexOf(QStringLiteral("DD")), QStringLiteral("CC"));
        return list;
    }();
    return codes;
}

const entry::RecordRulesDesc& Rules()
{
    // Built once, on the first call, and shared by every later call.
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r;
        r.identity = entry::Identity::W2cEmployee;
        r.lookup = entry::IdentityLookup::Employee;
        r.displayName = QStringLiteral("EmployeeFullName");
        r.duplicateTINColumn = QStringLiteral("SSN");
        r.afterInsert = &AfterInsert;
        // After a save, the row's stored Year is handed back as a value.
        r.afterPost = [](const db::Table& row, const db::Table*) -> entry::Values {
            return {{QStringLiteral("Year"), row.FindField(QStringLiteral("Year"))->AsInteger()}};
        };
        using db::FieldType;
        // The types and widths of the seven columns that Calculated emits; each name must match
        // one of its values.
        r.calculated = {{"TaxpayerID", FieldType::String, 11},        {"EmployeeFullName", FieldType::String, 40},
                        {"EmployeePFullName", FieldType::String, 38}, {"ForeignStatePostalCC", FieldType::String, 40},
                        {"ForeignCountry", FieldType::String, 35},    {"CorrectedSSNorName", FieldType::Boolean, 0},
                        {"EDelivers", FieldType::String, 150}};
        r.calc = &Calculated;
        return r;
    }();
    return rules;
}

}  // namespace W2cRecordRules
