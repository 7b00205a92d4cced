/*
 * Turns W-2 employee rows and W-3 employer totals into printed text in two ways. The first is
 * token tables keyed by strings such as "~1" or "~S1WG"; W2Token and W3Token look these up to fill
 * placeholders on form images. The second is positioned item lists, which PrintForm and
 * PrintTransmittal print straight onto preprinted paper. Both ways read the employee from
 * window.txForm() and the employer from window.ClientRow(). W-3 values come from the W3Totals of a
 * TW2WindowLink window, or from an empty W3Totals otherwise. Every table is built once, in a
 * function-local static, on first use; Geometry() then wires the token fillers, printers, copy
 * layouts and state/local filter into one PrintGeometry.
 */
#include "forms/wage/W2GdiLayouts.h"

#include "forms/wage/WageWindowLinks.h"
#include "forms/wage/WageRow.h"
#include "forms/wage/uStateLocalDialog.h"
#include "foundation/MainSettings.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "framework/entry/EntryWindow.h"
#include "platform/rtl/Text.h"
#include "printing/GDIprt.h"
#include "printing/AddressBarcode.h"

#include <QHash>
#include <functional>

namespace W2GdiLayouts {

namespace {

using WageRow::Flag;
using WageRow::Money;
using WageRow::Text;

// Only the W-3 token table marks its employer boxes with Mark. The W-2 tokens and both data-only
// pages use X instead, which gives an empty string rather than a character when the flag is clear.
QString Mark(bool set) { return set ? S("+") : S(","); }
QString X(bool set) { return set ? S("X") : QString(); }

// The pictures of the amounts: the ordinary boxes, box 12 and the state and
// local wages, the state and local taxes.
const QString kBox = S("00000000000.00;(0000000000.00)");
const QString kSmall = S("000000000.00;(00000000.00)");
const QString kTax = S("00000000.00;(0000000.00)");

QString FilerLine(int n) { return QLDMod::FilerAddress.Line(n); }
QString IndiciaLine(int n) { return QLDMod::IndiciaLines.Line(n); }
// The employee's street block: the recipient record without name lines.
QString StreetLine(int n) { return RecipientAddress.Line(n); }

// The employee's number as the W-2 prints it: no default for third-party
// sick pay, "APPLIED FOR" when applied for, raw without dashes.
QString EmployeeNumber(const db::Table& r)
{
    // All formatting is left to Vexa::FormatW2SSN. Main::SuppressDashes is read on each call, so
    // changing that setting affects every later token and data page.
    return Vexa::FormatW2SSN(Text(r, "TINType"), Text(r, "TIN"), Flag(r, "ThirdPartySickPay"), Flag(r, "AppliedFor"),
                             Main::SuppressDashes);
}

// The employer's number: never "APPLIED FOR", no default for a third-party sick pay payer.
QString EmployerNumber(db::Table& client)
{
    return Vexa::FormatW2SSN(Text(client, "TINType"), Text(client, "TIN"), Flag(client, "W3ThirdPartySickPayPayer"),
                             false, Main::SuppressDashes);
}

// Trims the first name, joins it to the middle initial with a space, then trims again so that an
// empty initial leaves no trailing space. For example, " Ann " and "B" give "Ann B"; "Ann" and ""
// give "Ann"; two empty fields give "".
QString FirstAndInitial(const db::Table& r)
{
    return (Text(r, "FirstName").trimmed() + QLatin1Char(' ') + Text(r, "MiddleInitial")).trimmed();
}

// Corrected takes precedence over Reissue when both flags are set, and a row with neither flag
// gives an empty string.
QString Reissue(const db::Table& r)
{
    if (Flag(r, "Corrected"))
        return S("- CORRECTED -");
    return Flag(r, "Reissue") ? S("REISSUED STATEMENT") : QString();
}

// Holds references only, so a Source must not outlive the call that builds it; W2Token and
// PrintItems each make one on the stack for a single lookup or pass.
struct Source {
    TEntryWindow& window;
    const db::Table& row;
};
using Value = std::function<QString(const Source&)>;

// These factories capture the raw column pointer, so callers pass string literals that live for
// the whole program. Amount also copies the mask into its lambda.
Value Column(const char* column)
{
    return [column](const Source& s) { return Text(s.row, column); };
}
Value Amount(const char* column, const QString& mask)
{
    return [column, mask](const Source& s) { return s.window.FormatAmount(mask, Money(s.row, QLatin1String(column))); };
}
Value ClientColumn(const char* column)
{
    return [column](const Source& s) { return Text(s.window.ClientRow(), column); };
}

// Each token maps to a Value that is evaluated against the current window and row on every lookup,
// so the table holds no per-employee state. Keys are matched exactly, and each key is assigned
// once.
const QHash<QString, Value>& W2Tokens()
{
    static const QHash<QString, Value> tokens = [] {
        QHash<QString, Value> t;
        t[S("~A")] = [](const Source& s) {
            // GDIDlg is checked for null first; only when a dialog exists and asks for truncation
            // is the employee number blanked. The data-only page has no such rule.
            return GDIDlg && GDIDlg->TruncateTIN() ? QString() : EmployeeNumber(s.row);
        };
        t[S("~B")] = [](const Source& s) { return EmployerNumber(s.window.ClientRow()); };
        // Gives "~IND.1".."~IND.5" and "~C.1".."~C.5", each bound to its line number n captured by
        // value.
        for (int n = 1; n <= 5; ++n) {
            t[S("~IND.%1").arg(n)] = [n](const Source&) { return IndiciaLine(n); };
            t[S("~C.%1").arg(n)] = [n](const Source&) { return FilerLine(n); };
        }
        t[S("~D")] = Column("Control");
        // "~D" always yields the control number, while "~PSD" yields the same column but goes
        // blank when Main::SuppressControlNumber is set.
        t[S("~PSD")] = [](const Source& s) { return Main::SuppressControlNumber ? QString() : Text(s.row, "Control"); };
        t[S("~E")] = Column("EmployeeFullName");
        t[S("~E.1")] = [](const Source& s) { return FirstAndInitial(s.row); };
        t[S("~E.2")] = Column("LastName");
        t[S("~SU")] = Column("Suffix");
        // Only the full-name line is suppressed by the client flag; the street lines
        // "~F.1".."~F.4" still print.
        t[S("~F.0")] = [](const Source& s) {
            return Flag(s.window.ClientRow(), "W2SuppressFullName") ? QString() : Text(s.row, "EmployeeFullName");
        };
        for (int n = 1; n <= 4; ++n)
            t[S("~F.%1").arg(n)] = [n](const Source&) { return StreetLine(n); };
        t[S("~RE")] = [](const Source& s) { return Reissue(s.row); };
        // Combines the global IMb settings in Main with the row's ZIP, ZIP extension, delivery
        // point and Foreign flag. The building itself is left to AddressBarcode.
        t[S("~ADFT")] = [](const Source& s) {
            return AddressBarcode::BuildIMbString(Main::IMbBarcodeId, Main::IMbServiceTypeId, Main::IMbMailerId,
                                                  Text(s.row, "Zip"), Text(s.row, "ZipExt"),
                                                  Text(s.row, "DeliveryPoint"), Flag(s.row, "Foreign"));
        };
        // The ordinary boxes all share the kBox picture; box 11 is added just after with the same
        // picture.
        const std::pair<const char*, const char*> boxes[] = {
            {"~1", "Wages"},   {"~2", "Federal"}, {"~3", "SSWages"}, {"~4", "SSTax"},   {"~5", "MDWages"},
            {"~6", "MDTax"},   {"~7", "SSTips"},  {"~8", "AllTips"}, {"~10", "DepCare"},
        };
        for (const auto& [token, column] : boxes)
            t[S(token)] = Amount(column, kBox);
        t[S("~11")] = Amount("NQPlans", kBox);
        const char* const letters[] = {"A", "B", "C", "D"};
        for (int n = 1; n <= 4; ++n) {
            // Column names are built once per slot and captured as QStrings. For example, n = 2
            // gives "~12B", which reads B12Code2, and "~12B.1", which formats B12Amt2 with kSmall.
            const QString code = S("B12Code%1").arg(n);
            const QString amount = S("B12Amt%1").arg(n);
            t[S("~12%1").arg(QLatin1String(letters[n - 1]))] = [code](const Source& s) { return Text(s.row, code); };
            t[S("~12%1.1").arg(QLatin1String(letters[n - 1]))] = [amount](const Source& s) {
                return s.window.FormatAmount(kSmall, Money(s.row, amount));
            };
            // The token table covers four box-14 lines ("~14A".."~14D"), although the data-only
            // page places only three.
            t[S("~14%1").arg(QLatin1String(letters[n - 1]))] = [n](const Source& s) {
                return Text(s.row, S("B14Line%1").arg(n));
            };
        }
        t[S("~13A")] = [](const Source& s) { return X(Flag(s.row, "StatutoryEmployee")); };
        t[S("~13B")] = [](const Source& s) { return X(Flag(s.row, "RetirementPlan")); };
        t[S("~13C")] = [](const Source& s) { return X(Flag(s.row, "ThirdPartySickPay")); };
        // Each pass makes seven tokens for one state/local line. For n = 1 these are ~S1, ~S1ID,
        // ~S1WG, ~L1WG, ~S1WH, ~L1WH and ~L1; wages use kSmall and taxes use kTax.
        for (int n = 1; n <= 2; ++n) {
            t[S("~S%1").arg(n)] = [n](const Source& s) { return Text(s.row, S("State%1ToPrint").arg(n)); };
            t[S("~S%1ID").arg(n)] = [n](const Source& s) { return Text(s.row, S("PayerState%1Number").arg(n)); };
            const QString stateWages = S("State%1Wages").arg(n), stateTax = S("State%1Tax").arg(n);
            const QString localWages = S("Local%1Wages").arg(n), localTax = S("Local%1Tax").arg(n);
            t[S("~S%1WG").arg(n)] = [stateWages](const Source& s) { return s.window.FormatAmount(kSmall, Money(s.row, stateWages)); };
            t[S("~L%1WG").arg(n)] = [localWages](const Source& s) { return s.window.FormatAmount(kSmall, Money(s.row, localWages)); };
            t[S("~S%1WH").arg(n)] = [stateTax](const Source& s) { return s.window.FormatAmount(kTax, Money(s.row, stateTax)); };
            t[S("~L%1WH").arg(n)] = [localTax](const Source& s) { return s.window.FormatAmount(kTax, Money(s.row, localTax)); };
            t[S("~L%1").arg(n)] = [n](const Source& s) { return Text(s.row, S("Local%1").arg(n)); };
        }
        // Being in the table makes this token a known one, so W2Token returns an empty string for
        // it instead of std::nullopt.
        t[S("~VANTROSE")] = [](const Source&) { return QString(); };
        return t;
    }();
    return tokens;
}

using W3Value = std::function<QString(TEntryWindow&, const W3Totals&)>;

// Works like W2Tokens, but each entry takes the window and the W3Totals chosen by W3Token, so
// employer columns and summed amounts can be mixed freely.
const QHash<QString, W3Value>& W3Tokens()
{
    static const QHash<QString, W3Value> tokens = [] {
        QHash<QString, W3Value> t;
        const auto client = [](const char* column) {
            return [column](TEntryWindow& w, const W3Totals&) { return Text(w.ClientRow(), column); };
        };
        // Compares the client column's whole text with one code. Each code in a list is distinct,
        // so at most one box of each list is marked. The two lists read different columns, so "F"
        // can mark one box in each.
        const auto kindOfEmployer = [](const char* column, const char* code) {
            return [column, code](TEntryWindow& w, const W3Totals&) {
                return Mark(Text(w.ClientRow(), column) == QLatin1String(code));
            };
        };
        // Takes a pointer to a Currency member of W3Totals, so a single lambda shape serves every
        // summed box.
        const auto amount = [](Currency W3Totals::*field) {
            return [field](TEntryWindow& w, const W3Totals& totals) { return w.FormatAmount(kBox, totals.*field); };
        };
        // The W-3's "~A" token is always blank.
        t[S("~A")] = [](TEntryWindow&, const W3Totals&) { return QString(); };
        const std::pair<const char*, const char*> types[] = {{"~B1", "R"}, {"~B2", "M"}, {"~B3", "A"},
                                                             {"~B4", "X"}, {"~B5", "H"}, {"~B6", "Q"}, {"~B8", "F"}};
        for (const auto& [token, code] : types)
            t[S(token)] = kindOfEmployer("W2TypeOfEmployer", code);
        t[S("~B7")] = [](TEntryWindow& w, const W3Totals&) { return Mark(Flag(w.ClientRow(), "W3ThirdPartySickPayPayer")); };
        const std::pair<const char*, const char*> kinds[] = {
            {"~B9", "N"}, {"~B10", "T"}, {"~B11", "S"}, {"~B12", "Y"}, {"~B13", "F"}};
        for (const auto& [token, code] : kinds)
            t[S(token)] = kindOfEmployer("W2KindOfEmployer", code);
        t[S("~C")] = [](TEntryWindow&, const W3Totals& totals) { return QString::number(totals.Count); };
        t[S("~D")] = client("W2EstablishmentNumber");
        t[S("~E")] = [](TEntryWindow& w, const W3Totals&) { return EmployerNumber(w.ClientRow()); };
        // Cut to 36 characters. The "~G.n" tokens below read filer line n + 1, so "~G.1" shows the
        // second line.
        t[S("~F")] = [](TEntryWindow&, const W3Totals&) { return FilerLine(1).left(36); };
        for (int n = 1; n <= 4; ++n)
            t[S("~G.%1").arg(n)] = [n](TEntryWindow&, const W3Totals&) { return FilerLine(n + 1).left(36); };
        t[S("~H")] = [](TEntryWindow& w, const W3Totals&) {
            // W3OtherEIN is always formatted as an EIN, whatever the client's own TIN type is.
            return Vexa::FormatTIN(S("EIN"), Text(w.ClientRow(), "W3OtherEIN"), Main::SuppressDashes);
        };
        t[S("~15")] = [](TEntryWindow&, const W3Totals& totals) { return totals.State; };
        t[S("~15.1")] = [](TEntryWindow&, const W3Totals& totals) { return totals.StateId; };
        t[S("~CONTACT")] = client("Contact");
        t[S("~TELEPHONE")] = client("Telephone");
        t[S("~EMAIL")] = client("EMail");
        t[S("~FAX")] = client("Fax");
        // "~12A" on the W-3 is filled from Deferrals rather than from a box-12 code.
        const std::pair<const char*, Currency W3Totals::*> boxes[] = {
            {"~1", &W3Totals::Wages},        {"~2", &W3Totals::Federal},     {"~3", &W3Totals::SSWages},
            {"~4", &W3Totals::SSTax},        {"~5", &W3Totals::MDWages},     {"~6", &W3Totals::MDTax},
            {"~7", &W3Totals::SSTips},       {"~8", &W3Totals::AllTips},     {"~10", &W3Totals::DepCare},
            {"~11", &W3Totals::NonqualPlans}, {"~12A", &W3Totals::Deferrals}, {"~16", &W3Totals::StateWages},
            {"~17", &W3Totals::StateTax},    {"~18", &W3Totals::LocalWages}, {"~19", &W3Totals::LocalTax},
        };
        for (const auto& [token, field] : boxes)
            t[S(token)] = amount(field);
        // Box 13 takes its text from the totals, but box 14 formats the client's own
        // W3ThirdPartySickPayWH amount and not a summed field.
        t[S("~13")] = [](TEntryWindow&, const W3Totals& totals) { return totals.SickPayRecap; };
        t[S("~14")] = [](TEntryWindow& w, const W3Totals&) {
            return w.FormatAmount(kBox, Money(w.ClientRow(), S("W3ThirdPartySickPayWH")));
        };
        return t;
    }();
    return tokens;
}

// ---- the data-only pages -------------------------------------------------------------------

// An item of a data-only page: a text, or an amount by its picture (a box-12
// amount only when it is not zero), and the token the form images carry at
// the same place.
struct Item {
    // Line and column are passed unchanged to PrintTextAt or PrintAmountAt, in the units that the
    // slot and pitch set in PrintForm define.
    float line;
    float column;
    // Used only when amount is null; amount items leave it empty, and PrintItems never calls it
    // for them.
    Value text;
    // The row column to print as money; when set, it decides that the item is an amount.
    const char* amount = nullptr;
    const char* mask = nullptr;
    bool nonZeroOnly = false;
    // Empty for items built without T, which W2DataPlaces then leaves out.
    QString token;
};

// Takes the item by value and returns it with its token set, so the wrapped At or Amt result is
// untouched.
Item T(const QString& token, Item item)
{
    item.token = token;
    return item;
}
Item T(const char* token, Item item) { return T(S(token), std::move(item)); }

// At leaves amount null so PrintItems takes the text branch. Amt leaves text empty and sets the
// column and mask instead.
Item At(float line, float column, Value text) { return {line, column, std::move(text)}; }
Item Amt(float line, float column, const char* column_, const char* mask, bool nonZeroOnly = false)
{
    return {line, column, {}, column_, mask, nonZeroOnly};
}

// These pictures are narrower than the token tables' kBox/kSmall/kTax. kW2B12 and kW2StateWages
// are the same picture.
const char* const kW2Wide = "0000000000.00;(000000000.00)";
const char* const kW2B12 = "0000000.00;(000000.00)";
const char* const kW2StateWages = "0000000.00;(000000.00)";
const char* const kW2StateTax = "000000.00;(00000.00)";

// The printing order is the order of this vector, and W2DataPlaces reports places in the same
// order. The reissue banner is the only untokened entry.
const std::vector<Item>& W2DataItems()
{
    static const std::vector<Item> items = [] {
        // The positions are fixed on the preprinted form. Unlike the token table, these entries
        // never uppercase their text.
        std::vector<Item> v = {
            At(2.5f, 61, [](const Source& s) { return Reissue(s.row); }),
            // The employee's number is never concealed on preprinted Copy A.
            T("~A", At(4.85f, 26, [](const Source& s) { return EmployeeNumber(s.row); })),
            T("~B", At(6.9f, 20, [](const Source& s) { return EmployerNumber(s.window.ClientRow()); })),
            T("~1", Amt(6.9f, 49, "Wages", kW2Wide)),
            T("~2", Amt(6.9f, 66, "Federal", kW2Wide)),
            T("~C.1", At(8.9f, 7, [](const Source&) { return FilerLine(1); })),
            T("~3", Amt(8.9f, 49, "SSWages", kW2Wide)),
            T("~4", Amt(8.9f, 66, "SSTax", kW2Wide)),
            T("~C.2", At(9.9f, 7, [](const Source&) { return FilerLine(2); })),
            T("~C.3", At(10.9f, 7, [](const Source&) { return FilerLine(3); })),
            T("~5", Amt(10.9f, 49, "MDWages", kW2Wide)),
            T("~6", Amt(10.9f, 66, "MDTax", kW2Wide)),
            T("~C.4", At(11.9f, 7, [](const Source&) { return FilerLine(4); })),
            T("~C.5", At(12.9f, 7, [](const Source&) { return FilerLine(5); })),
            T("~7", Amt(12.9f, 49, "SSTips", kW2Wide)),
            T("~8", Amt(12.9f, 66, "AllTips", kW2Wide)),
            T("~D", At(14.8f, 20, Column("Control"))),
            T("~10", Amt(14.9f, 66, "DepCare", kW2Wide)),
            T("~E.1", At(16.85f, 7, [](const Source& s) { return FirstAndInitial(s.row).left(16); })),
            T("~E.2", At(16.85f, 26, Column("LastName"))),
            T("~SU", At(16.85f, 44, Column("Suffix"))),
            T("~11", Amt(16.9f, 49, "NQPlans", kW2Wide)),
            T("~13A", At(18.95f, 49.3f, [](const Source& s) { return X(Flag(s.row, "StatutoryEmployee")); })),
            T("~13B", At(18.95f, 54.3f, [](const Source& s) { return X(Flag(s.row, "RetirementPlan")); })),
            T("~13C", At(18.95f, 59.3f, [](const Source& s) { return X(Flag(s.row, "ThirdPartySickPay")); })),
            T("~F.0", At(19, 7, [](const Source& s) {
                // Uses the same client-level suppression as the "~F.0" token.
                return Flag(s.window.ClientRow(), "W2SuppressFullName") ? QString() : Text(s.row, "EmployeeFullName");
            })),
        };
        const char* const codes[] = {"B12Code1", "B12Code2", "B12Code3", "B12Code4"};
        const char* const amounts[] = {"B12Amt1", "B12Amt2", "B12Amt3", "B12Amt4"};
        for (int n = 0; n < 4; ++n) {
            const QString slot = S("~12") + QLatin1Char("ABCD"[n]);
            v.push_back(T(slot, At(16.9f + 2 * n, 66, Column(codes[n]))));
            v.push_back(T(slot + S(".1"), Amt(16.9f + 2 * n, 70, amounts[n], kW2B12, true)));
        }
        for (int n = 1; n <= 4; ++n)
            v.push_back(T(S("~F.%1").arg(n), At(19.0f + n, 7, [n](const Source&) { return StreetLine(n); })));
        const char* const box14[] = {"B14Line1", "B14Line2", "B14Line3"};
        for (int n = 0; n < 3; ++n)
            v.push_back(T(S("~14") + QLatin1Char("ABC"[n]), At(21.0f + n, 48.5f, Column(box14[n]))));
        const float stateLines[] = {25.8f, 27.7f};
        const char* const stateWages[] = {"State1Wages", "State2Wages"};
        const char* const stateTax[] = {"State1Tax", "State2Tax"};
        const char* const localWages[] = {"Local1Wages", "Local2Wages"};
        const char* const localTax[] = {"Local1Tax", "Local2Tax"};
        const char* const locality[] = {"Local1", "Local2"};
        for (int n = 0; n < 2; ++n) {
            const float line = stateLines[n];
            const QString k = QString::number(n + 1);
            v.push_back(T(S("~S") + k, At(line, 7, [k](const Source& s) { return Text(s.row, S("State%1ToPrint").arg(k)); })));
            v.push_back(T(S("~S%1ID").arg(k), At(line, 11, [k](const Source& s) {
                              return Text(s.row, S("PayerState%1Number").arg(k));
                          })));
            v.push_back(T(S("~S%1WG").arg(k), Amt(line, 29.5f, stateWages[n], kW2StateWages)));
            v.push_back(T(S("~S%1WH").arg(k), Amt(line, 41.5f, stateTax[n], kW2StateTax)));
            v.push_back(T(S("~L%1WG").arg(k), Amt(line, 52.5f, localWages[n], kW2StateWages)));
            v.push_back(T(S("~L%1WH").arg(k), Amt(line, 64.5f, localTax[n], kW2StateTax)));
            v.push_back(T(S("~L") + k, At(line, 74.08f, Column(locality[n]))));
        }
        return v;
    }();
    return items;
}

// Prints the items in vector order. Amount items read their column from the row directly. An item
// marked nonZeroOnly is skipped only when its amount equals a default-constructed Currency; every
// other amount prints even at zero. Text items print whatever their Value returns, including empty
// strings.
void PrintItems(TEntryWindow& window, const std::vector<Item>& items, const db::Table& row)
{
    const Source source{window, row};
    for (const Item& item : items) {
        if (item.amount) {
            const Currency amount = Money(row, QLatin1String(item.amount));
            if (!item.nonZeroOnly || amount != Currency())
                window.PrintAmountAt(QLatin1String(item.mask), item.line, item.column, amount);
        } else {
            window.PrintTextAt(item.text(source), item.line, item.column);
        }
    }
}

// The W-3 on preprinted paper: its items read the totals and the client.
struct W3Item {
    // Position in the transmittal's own line and column units, printed with slot 0.
    float line;
    float column;
    std::function<QString(TEntryWindow&, const W3Totals&)> text;
    // When set, the item is printed as money from the totals and text is ignored.
    Currency W3Totals::*amount = nullptr;
    const char* mask = nullptr;
    // The font size for text items. PrintTransmittal switches to it only when it differs from 10,
    // and switches back afterwards.
    int points = 10;
    const char* token = nullptr;  // the W-3 image's token at the same place
};

const char* const kW3Wide = "000000000000.00;(00000000000.00)";
const char* const kW3Narrow = "00000000000.00;(0000000000.00)";

// The helper lambdas capture v by reference and append to it. The order of the calls below is
// therefore both the printing order and the order that W3DataPlaces reports. Every item gets a
// token.
const std::vector<W3Item>& W3DataItems()
{
    static const std::vector<W3Item> items = [] {
        std::vector<W3Item> v;
        using Fill = std::function<QString(TEntryWindow&, const W3Totals&)>;
        // The size defaults to 10; only box 13 passes anything else.
        const auto text = [&v](const char* token, float line, float column, Fill f, int points = 10) {
            v.push_back({line, column, std::move(f), nullptr, nullptr, points, token});
        };
        const auto amount = [&v](const char* token, float line, float column, Currency W3Totals::*field,
                                 const char* mask) { v.push_back({line, column, {}, field, mask, 10, token}); };
        // Prints "X" when the client column's text equals the code exactly, and nothing otherwise.
        const auto check = [&text](const char* token, float line, float column, const char* clientColumn,
                                   const char* code) {
            text(token, line, column, [clientColumn, code](TEntryWindow& w, const W3Totals&) {
                return X(Text(w.ClientRow(), clientColumn) == QLatin1String(code));
            });
        };
        const auto client = [](const char* column) {
            return [column](TEntryWindow& w, const W3Totals&) { return Text(w.ClientRow(), column); };
        };
        // Cut to 36 characters like the W-3 tokens. As there, "~G.n" is given filer(n + 1).
        const auto filer = [](int n) { return [n](TEntryWindow&, const W3Totals&) { return FilerLine(n).left(36); }; };
        check("~B1", 7, 18, "W2TypeOfEmployer", "R");
        check("~B2", 7, 23, "W2TypeOfEmployer", "M");
        check("~B3", 7, 28, "W2TypeOfEmployer", "A");
        check("~B8", 7, 33, "W2TypeOfEmployer", "F");
        check("~B4", 9, 18, "W2TypeOfEmployer", "X");
        check("~B5", 9, 23, "W2TypeOfEmployer", "H");
        check("~B6", 9, 28, "W2TypeOfEmployer", "Q");
        check("~B9", 7, 52, "W2KindOfEmployer", "N");
        check("~B10", 7, 59, "W2KindOfEmployer", "T");
        check("~B11", 9, 52, "W2KindOfEmployer", "S");
        check("~B12", 9, 59, "W2KindOfEmployer", "Y");
        check("~B13", 9, 67, "W2KindOfEmployer", "F");
        text("~B7", 9, 76, [](TEntryWindow& w, const W3Totals&) { return X(Flag(w.ClientRow(), "W3ThirdPartySickPayPayer")); });
        text("~C", 10.9f, 12, [](TEntryWindow&, const W3Totals& t) { return QString::number(t.Count); });
        text("~D", 10.9f, 27, client("W2EstablishmentNumber"));
        amount("~1", 10.9f, 42, &W3Totals::Wages, kW3Wide);
        amount("~2", 10.9f, 65, &W3Totals::Federal, kW3Narrow);
        text("~E", 12.9f, 15, [](TEntryWindow& w, const W3Totals&) { return EmployerNumber(w.ClientRow()); });
        amount("~3", 12.9f, 42, &W3Totals::SSWages, kW3Wide);
        amount("~4", 12.9f, 65, &W3Totals::SSTax, kW3Narrow);
        text("~F", 14.9f, 7, filer(1));
        amount("~5", 14.9f, 42, &W3Totals::MDWages, kW3Wide);
        amount("~6", 14.9f, 65, &W3Totals::MDTax, kW3Narrow);
        text("~G.1", 16.9f, 7, filer(2));
        amount("~7", 16.9f, 42, &W3Totals::SSTips, kW3Wide);
        amount("~8", 16.9f, 65, &W3Totals::AllTips, kW3Narrow);
        text("~G.2", 17.9f, 7, filer(3));
        text("~G.3", 18.9f, 7, filer(4));
        amount("~10", 18.9f, 65, &W3Totals::DepCare, kW3Narrow);
        text("~G.4", 19.9f, 7, filer(5));
        amount("~11", 20.9f, 42, &W3Totals::NonqualPlans, kW3Wide);
        amount("~12A", 20.9f, 65, &W3Totals::Deferrals, kW3Narrow);
        text("~H", 22.9f, 15, [](TEntryWindow& w, const W3Totals&) {
            return Vexa::FormatTIN(S("EIN"), Text(w.ClientRow(), "W3OtherEIN"), Main::SuppressDashes);
        });
        // Printed at 9 points, the only item below the default size.
        text("~13", 22.9f, 39, [](TEntryWindow&, const W3Totals& t) { return t.SickPayRecap; }, 9);
        text("~15", 24.9f, 8, [](TEntryWindow&, const W3Totals& t) { return t.State; });
        text("~15.1", 24.9f, 16, [](TEntryWindow&, const W3Totals& t) { return t.StateId; });
        // Formatted to text through the window rather than placed as an amount item, because it
        // reads the client row and not the totals.
        text("~14", 24.9f, 42, [](TEntryWindow& w, const W3Totals&) {
            return w.FormatAmount(S(kW3Wide), Money(w.ClientRow(), S("W3ThirdPartySickPayWH")));
        });
        amount("~16", 26.9f, 7, &W3Totals::StateWages, kW3Wide);
        amount("~17", 26.9f, 23, &W3Totals::StateTax, kW3Narrow);
        amount("~18", 26.9f, 42, &W3Totals::LocalWages, kW3Wide);
        amount("~19", 26.9f, 65, &W3Totals::LocalTax, kW3Narrow);
        text("~CONTACT", 28.9f, 8, client("Contact"));
        text("~TELEPHONE", 28.9f, 40, client("Telephone"));
        text("~FAX", 30.9f, 8, client("Fax"));
        text("~EMAIL", 30.9f, 40, client("EMail"));
        return v;
    }();
    return items;
}

// ---- the run's own steps -------------------------------------------------------------------

bool PrintsReturn(TEntryWindow& window) { return MatchesStateLocalFilter(window.txForm()); }

// Hands the row's foreign state/postal code and country to the window, which builds the street
// block that StreetLine later reads through RecipientAddress.
void StreetAddress(TEntryWindow& window)
{
    const db::Table& r = window.txForm();
    window.BuildStreetAddress(Text(r, "ForeignStatePostalCC"), Text(r, "ForeignCountry"));
}

// An empty optional passes through unchanged; a present value is uppercased in place.
std::optional<QString> Upper(std::optional<QString> value)
{
    if (value)
        *value = value->toUpper();
    return value;
}

}  // namespace

// Returns std::nullopt only for tokens missing from the table, so callers can tell an unknown
// token from a known but blank one. Every known token's text is uppercased. The row is whatever
// window.txForm() holds at the time of the call.
std::optional<QString> W2Token(TEntryWindow& window, const QString& token)
{
    const auto it = W2Tokens().constFind(token);
    if (it == W2Tokens().constEnd())
        return std::nullopt;
    return Upper(it.value()({window, window.txForm()}));
}

// Uses the window's W3 totals when it is a TW2WindowLink, and otherwise a static default W3Totals,
// so every amount is then the default value. Unlike PrintTransmittal, this does not refresh the
// totals first.
std::optional<QString> W3Token(TEntryWindow& window, const QString& token)
{
    const auto it = W3Tokens().constFind(token);
    if (it == W3Tokens().constEnd())
        return std::nullopt;
    static const W3Totals none;
    const auto* w2 = dynamic_cast<const TW2WindowLink*>(&window);
    return Upper(it.value()(window, w2 ? w2->W3() : none));
}

// Sets the font to 12 points, selects the form slot given by the caller and uses pitch 5.5,
// matching Geometry's pitch, then prints the current row's items.
void PrintForm(TEntryWindow& window, int slot)
{
    window.SetPrinterFont(12);
    window.SetFormSlot(float(slot));
    window.SetFormPitch(5.5);
    PrintItems(window, W2DataItems(), window.txForm());
}

// Sets SummaryTotalsBusy and triggers the main-file totals before reading the totals; read any
// earlier, the W-3 would show whatever totals the window last held. Text then prints at 10 points
// in slot 0.
void PrintTransmittal(TEntryWindow& window)
{
    window.SummaryTotalsBusy = true;
    window.muMainFileTotalsClick();
    static const W3Totals none;
    const auto* w2 = dynamic_cast<const TW2WindowLink*>(&window);
    const W3Totals& totals = w2 ? w2->W3() : none;
    window.SetPrinterFont(10);
    window.SetFormSlot(0);
    for (const W3Item& item : W3DataItems()) {
        // Amount items always print at the current size, 10 points, and skip the font switching
        // below.
        if (item.amount) {
            window.PrintAmountAt(QLatin1String(item.mask), item.line, item.column, totals.*item.amount);
            continue;
        }
        if (item.points != 10)
            window.SetPrinterFont(item.points);
        window.PrintTextAt(item.text(window, totals), item.line, item.column);
        if (item.points != 10)
            window.SetPrinterFont(10);
    }
}

// Items without a token are left out, so the reissue banner has no place in the result.
std::vector<DataPlace> W2DataPlaces()
{
    std::vector<DataPlace> places;
    for (const Item& item : W2DataItems())
        if (!item.token.isEmpty())
            places.push_back({item.token, item.line, item.column});
    return places;
}

// Every W3Item carries a token, so each one gives a place.
std::vector<DataPlace> W3DataPlaces()
{
    std::vector<DataPlace> places;
    for (const W3Item& item : W3DataItems())
        places.push_back({S(item.token), item.line, item.column});
    return places;
}

// Only fillToken is set; the rest of the layout keeps its defaults.
const entry::GdiLayout& Layout()
{
    static const entry::GdiLayout layout = [] {
        entry::GdiLayout l;
        l.fillToken = &W2Token;
        return l;
    }();
    return layout;
}

// Built once. The 5.5 pitch matches PrintForm, and the copies are listed in the order 4-UP, Copy
// A, pressure seal, with instructions, then single.
const entry::PrintGeometry& Geometry()
{
    static const entry::PrintGeometry geometry = [] {
        using entry::ImagePlace;
        entry::PrintGeometry g;
        g.formsPerPage = 2;
        g.linesPerForm = 33;
        g.pitch = 5.5;
        const unsigned none = 0;
        // The 4-UP copy: four forms of one employee on a letter sheet.
        entry::CopyPlaces fourUp;
        fourUp.copy = S("4UP");
        fourUp.images = 4;
        fourUp.places = {
            {QRectF(0.1875, 0.25, 3.89, 5.0), false, true, entry::KeepLeft | entry::KeepTop},
            {QRectF(4.35, 0.25, 3.89, 5.0), false, true, entry::KeepTop | entry::ClampRight},
            {QRectF(0.25, 5.75, 3.89, 5.0), false, true, entry::KeepLeft | entry::ClampBottom},
            {QRectF(4.35, 5.75, 3.89, 5.0), false, true, entry::ClampRightBottom},
        };
        // Copy A for the SSA: two employees a sheet, each form with its own
        // bottom strip; an odd last employee gets a blank form below.
        entry::CopyPlaces copyA;
        copyA.images = 4;
        // Each form image comes with a strip image; the trailing 0 or 1 differs between the two
        // pairs.
        copyA.places = {
            {QRectF(0.5, 0.5, 7.5, 4.17), false, false, none, 0},
            {QRectF(0.5, 0, 7.5, 1.33), true, false, none, 0},
            {QRectF(0.5, 6.0, 7.5, 4.17), false, false, none, 1},
            {QRectF(0.5, 0, 7.5, 0.58), true, false, none, 1},
        };
        copyA.formsPerPage = 2;
        copyA.blankEmptySlots = true;
        // The pressure seal: four forms and the mailer on legal paper.
        entry::CopyPlaces seal;
        seal.images = 5;
        // The four seal forms share this size and differ only in origin; the fifth place, for the
        // mailer, uses the default flags.
        const QSizeF sealForm(3.578125, 4.546875);
        seal.places = {
            {QRectF(QPointF(0.59375, 0.5), sealForm), false, true, entry::KeepLeft | entry::KeepTop},
            {QRectF(QPointF(4.28125, 0.5), sealForm), false, true, entry::KeepTop | entry::ClampRight},
            {QRectF(QPointF(0.59375, 5.375), sealForm), false, true, entry::KeepLeft | entry::ClampBottom},
            {QRectF(QPointF(4.28125, 5.375), sealForm), false, true, entry::ClampRightBottom},
            {QRectF(0.5, 10.75, 7.3, 3.0)},
        };
        seal.paper = entry::Paper::Legal;
        // A copy with its instructions: one employee a sheet.
        entry::CopyPlaces withInstructions;
        withInstructions.images = 3;
        withInstructions.places = {{QRectF(0.5, 0.5, 7.5, 4.17)}, {QRectF(0.5, 0, 7.5, 0.4), true},
                                   {QRectF(0.5, 5.75, 7.5, 5.0)}};
        // A copy alone: two employees a sheet.
        entry::CopyPlaces single;
        single.images = 2;
        single.places = {{QRectF(0.5, 0.5, 7.5, 4.17)}, {QRectF(0.5, 0, 7.5, 0.4), true}};
        single.formsPerPage = 2;
        single.pitch = 5.5;
        g.copies = {fourUp, copyA, seal, withInstructions, single};
        g.transmittal = {S("W-3"), S("&Summary W-3"), 571, 570};
        g.transmittal.doneOnFailure = true;
        // The transmittal prints through PrintTransmittal and fills image tokens through W3Token,
        // the W-3 side of W2Token.
        g.transmittal.printGdi = &PrintTransmittal;
        g.transmittal.images = {{QRectF(0.5, 0.5, 7.5, 4.67), false, false},
                                {QRectF(0.5, 0, 7.5, 0.8), true, false},
                                {QRectF(0.5, 0, 7.5, 4.53), true, false}};
        g.transmittal.fillToken = &W3Token;
        // PrintsReturn tests the window's current row with MatchesStateLocalFilter, so only rows
        // that match the state/local filter begun by BeginStateLocalFilter are printed.
        g.filter = {&BeginStateLocalFilter, &PrintsReturn};
        g.gdiHooks.recipientAddress = &StreetAddress;
        g.gdiHooks.printForm = &PrintForm;
        return g;
    }();
    return geometry;
}

}  // namespace W2GdiLayouts
