/*
 * Prints the W-2c and the W-3c by filling each placeholder token of the form images with text.
 * W2cTokens maps a token to a function of the entry window and the current W-2c row; W3cTokens
 * maps one to a function of a W3cSource, which holds the window, the W-3c totals and its options
 * dialog. W2cToken and W3cToken look a token up, return nullopt when it is not in the table, and
 * upper-case any text they return. PrintTotals turns the window's W-3c sums into
 * previous/corrected pairs per box. Layout and Geometry give these lookups, the copy placement and
 * the W-3c hooks to the entry framework.
 */
#include "forms/wage/W2cPrinting.h"
#include "forms/wage/W3cTotals.h"
#include "forms/wage/WageWindowLinks.h"
#include "forms/wage/WageRow.h"
#include "forms/wage/uW3COptions.h"

#include "foundation/MainSettings.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "framework/entry/EntryWindow.h"
#include "platform/rtl/Text.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/ModalRunner.h"
#include "printing/GDIprt.h"

#include <QHash>
#include <QLabel>
#include <functional>

namespace W2cPrinting {

namespace {

using WageRow::Flag;
using WageRow::Money;
using WageRow::Text;

// Gives "+" when set and "," otherwise; the W-3c's employer-type, employer-kind and third-party
// sick pay marks use it.
QString Mark(bool set) { return set ? S("+") : S(","); }
// Gives "X" for a ticked box and an empty string otherwise, so an unticked box prints nothing.
QString X(bool set) { return set ? S("X") : QString(); }

// Every amount of the W-2c and W-3c images: blank only when neither side has one.
const QString kMask = S("00000000000.00;(0000000000.00)");

QString FilerLine(int n) { return QLDMod::FilerAddress.Line(n); }

QString EmployerNumber(TEntryWindow& window)
{
    const db::Table& client = window.ClientRow();
    // The client row's TIN type picks the format, and Main::SuppressDashes is passed through to
    // decide the dashes.
    return Vexa::FormatTIN(Text(client, "TINType"), Text(client, "TIN"), Main::SuppressDashes);
}

// The employee's city line: the foreign one as the row computes it, else the domestic one.
QString CityLine(const db::Table& r)
{
    // A foreign address prints the stored ForeignStatePostalCC text as it is; only a domestic one
    // is assembled from its parts.
    if (Flag(r, "Foreign"))
        return Text(r, "ForeignStatePostalCC");
    return Vexa::CityStateZipNoLimit(Text(r, "City"), Text(r, "State"), Text(r, "Zip"), Text(r, "ZipExt"));
}

// The street block after the street: the second street line when there is
// one, else the city line moves up into its place.
QString StreetLine2(const db::Table& r)
{
    const QString street2 = Text(r, "Street2").trimmed();
    return street2.isEmpty() ? CityLine(r) : street2;
}
// The three street helpers shift lines up when there is no second street. A domestic row with no
// Street2 gives city, blank, blank. A foreign row with no Street2 gives city, country, blank. A
// foreign row with a Street2 gives Street2, city, country.
QString StreetLine3(const db::Table& r)
{
    if (!Text(r, "Street2").trimmed().isEmpty())
        return CityLine(r);
    return Flag(r, "Foreign") ? Text(r, "ForeignCountry") : QString();
}
QString StreetLine4(const db::Table& r)
{
    return !Text(r, "Street2").trimmed().isEmpty() && Flag(r, "Foreign") ? Text(r, "ForeignCountry") : QString();
}

using RowValue = std::function<QString(TEntryWindow&, const db::Table&)>;

RowValue Column(const char* column)
{
    // The column pointer is captured as is, so callers pass string literals, which live for the
    // whole program.
    return [column](TEntryWindow&, const db::Table& r) { return Text(r, column); };
}

// The "P" token of a pair shows the previously reported side, the "C" token the corrected one.
void AddPair(QHash<QString, RowValue>& t, const QString& token, const QString& previous, const QString& corrected)
{
    // The P token formats the previous amount and passes the corrected one as the other side.
    // Going by kMask's comment, a pair prints blank only when both sides are empty. So a previous
    // 0 with a corrected 500 prints a zero amount under ~1P and 500 under ~1C.
    t[token + QLatin1Char('P')] = [previous, corrected](TEntryWindow& w, const db::Table& r) {
        return w.FormatAmountIfEither(kMask, Money(r, previous), Money(r, corrected));
    };
    t[token + QLatin1Char('C')] = [previous, corrected](TEntryWindow& w, const db::Table& r) {
        return w.FormatAmountIfEither(kMask, Money(r, corrected), Money(r, previous));
    };
}

// The box numbers of the ordinary pairs and their columns without the side letter.
const std::pair<int, const char*> kBoxes[] = {{1, "Wages"},   {2, "Federal"}, {3, "SSWages"}, {4, "SSTax"},
                                              {5, "MDWages"}, {6, "MDTax"},   {7, "SSTips"},  {8, "AllTips"},
                                              {10, "DepCare"}, {11, "Nonqual"}};

const QHash<QString, RowValue>& W2cTokens()
{
    // The table is built once, on the first call, and every later print reuses it.
    static const QHash<QString, RowValue> tokens = [] {
        QHash<QString, RowValue> t;
        for (int n = 1; n <= 5; ++n)
            t[S("~A%1").arg(n)] = [n](TEntryWindow&, const db::Table&) { return FilerLine(n); };
        t[S("~B")] = [](TEntryWindow& w, const db::Table&) { return EmployerNumber(w); };
        t[S("~C")] = [](TEntryWindow& w, const db::Table& r) {
            // A row without a Year field gives year 0 to the caption instead of failing.
            return YearCaption(r.FindField(S("Year")) ? int(r.FieldByName(S("Year")).AsInteger()) : 0,
                               Text(w.ClientRow(), "MMREFTaxCode"));
        };
        t[S("~D")] = [](TEntryWindow&, const db::Table& r) {
            // GDIDlg may be null. When the dialog asks for a truncated TIN, the employee SSN
            // prints blank rather than shortened.
            return GDIDlg && GDIDlg->TruncateTIN() ? QString()
                                                   : Vexa::FormatTIN(S("SSN"), Text(r, "SSN"), Main::SuppressDashes);
        };
        t[S("~E")] = [](TEntryWindow&, const db::Table& r) { return X(Flag(r, "CorrectedSSNorName")); };
        t[S("~F")] = [](TEntryWindow&, const db::Table& r) {
            return Vexa::FormatTIN(S("SSN"), Text(r, "IncorrectSSN"), Main::SuppressDashes);
        };
        t[S("~G")] = Column("EmployeePFullName");
        t[S("~H1")] = [](TEntryWindow&, const db::Table& r) {
            return Text(r, "FirstName") + QLatin1Char(' ') + Text(r, "MiddleInitial");
        };
        t[S("~H2")] = Column("LastName");
        t[S("~H3")] = Column("Suffix");
        t[S("~HI.1")] = Column("EmployeeFullName");
        // Chained assignment gives both tokens the same function, so ~I1 and ~HI.2 always print
        // the same text; the same holds for the next two lines.
        t[S("~I1")] = t[S("~HI.2")] = Column("Street");
        t[S("~I2")] = t[S("~HI.3")] = [](TEntryWindow&, const db::Table& r) { return StreetLine2(r); };
        t[S("~I3")] = t[S("~HI.4")] = [](TEntryWindow&, const db::Table& r) { return StreetLine3(r); };
        t[S("~HI.5")] = [](TEntryWindow&, const db::Table& r) { return StreetLine4(r); };
        for (const auto& [box, column] : kBoxes)
            AddPair(t, S("~%1").arg(box), S("P") + QLatin1String(column), S("C") + QLatin1String(column));
        for (int n = 1; n <= 4; ++n) {
            // For n = 2 the slot is ~12B. That gives ~12BCP and ~12BCC for the codes, and ~12BAP
            // and ~12BAC for the amounts from PB12Amt2 and CB12Amt2.
            const QString slot = S("~12") + QLatin1Char("ABCD"[n - 1]);
            t[slot + S("CP")] = Column(n == 1 ? "PB12Code1" : n == 2 ? "PB12Code2" : n == 3 ? "PB12Code3" : "PB12Code4");
            t[slot + S("CC")] = Column(n == 1 ? "CB12Code1" : n == 2 ? "CB12Code2" : n == 3 ? "CB12Code3" : "CB12Code4");
            AddPair(t, slot + QLatin1Char('A'), S("PB12Amt%1").arg(n), S("CB12Amt%1").arg(n));
        }
        // Box 13's three check boxes, one pair per letter. FindField guards each read, so a row
        // without the column prints blank.
        const std::pair<const char*, const char*> box13[] = {{"S", "STA"}, {"R", "RET"}, {"T", "TPS"}};
        for (const auto& [letter, column] : box13) {
            const QString p = S("P") + QLatin1String(column), c = S("C") + QLatin1String(column);
            t[S("~13%1P").arg(QLatin1String(letter))] = [p](TEntryWindow&, const db::Table& r) {
                return X(r.FindField(p) && r.FieldByName(p).AsBoolean());
            };
            t[S("~13%1C").arg(QLatin1String(letter))] = [c](TEntryWindow&, const db::Table& r) {
                return X(r.FindField(c) && r.FieldByName(c).AsBoolean());
            };
        }
        for (int n = 1; n <= 3; ++n) {
            const QString p = S("PB14Line%1").arg(n), c = S("CB14Line%1").arg(n);
            t[S("~14.%1P").arg(n)] = [p](TEntryWindow&, const db::Table& r) { return Text(r, p); };
            t[S("~14.%1C").arg(n)] = [c](TEntryWindow&, const db::Table& r) { return Text(r, c); };
        }
        t[S("~14.4P")] = t[S("~14.4C")] = [](TEntryWindow&, const db::Table&) { return QString(); };
        for (int n = 1; n <= 2; ++n) {
            for (const char side : {'P', 'C'}) {
                // For n = 1 and side 'C', ~15.1C reads CState1, ~15.1IDC reads CState1ID, and
                // ~20.1C reads CLocal1.
                const QString state = QLatin1Char(side) + S("State%1").arg(n);
                const QString local = QLatin1Char(side) + S("Local%1").arg(n);
                t[S("~15.%1%2").arg(n).arg(QLatin1Char(side))] = [state](TEntryWindow&, const db::Table& r) {
                    return Text(r, state);
                };
                t[S("~15.%1ID%2").arg(n).arg(QLatin1Char(side))] = [state](TEntryWindow&, const db::Table& r) {
                    return Text(r, state + S("ID"));
                };
                t[S("~20.%1%2").arg(n).arg(QLatin1Char(side))] = [local](TEntryWindow&, const db::Table& r) {
                    return Text(r, local);
                };
            }
            AddPair(t, S("~16.%1").arg(n), S("PState%1Wages").arg(n), S("CState%1Wages").arg(n));
            AddPair(t, S("~17.%1").arg(n), S("PState%1Tax").arg(n), S("CState%1Tax").arg(n));
            AddPair(t, S("~18.%1").arg(n), S("PLocal%1Wages").arg(n), S("CLocal%1Wages").arg(n));
            AddPair(t, S("~19.%1").arg(n), S("PLocal%1Tax").arg(n), S("CLocal%1Tax").arg(n));
        }
        // This token always prints blank.
        t[S("~VANTROSE")] = [](TEntryWindow&, const db::Table&) { return QString(); };
        return t;
    }();
    return tokens;
}

// ---- the W-3c ------------------------------------------------------------------------------

// What the W-3c page reads: the window's last W-3c totals and the "W-3c
// Additional Information" dialog, whose row and controls keep what OK kept.
struct W3cSource {
    // Every member is a reference. A W3cSource must not outlive the totals and dialog it was built
    // from.
    TEntryWindow& window;
    const W3cPrintTotals& totals;
    TfmW3COptions& options;
};

using W3cValue = std::function<QString(const W3cSource&)>;

const QHash<QString, W3cValue>& W3cTokens()
{
    static const QHash<QString, W3cValue> tokens = [] {
        QHash<QString, W3cValue> t;
        // A cut above zero keeps only that many leading characters. Contact and EMail are cut to
        // 25; the others print whole.
        const auto client = [](const char* column, int cut = 0) {
            return [column, cut](const W3cSource& s) {
                const QString text = Text(s.window.ClientRow(), column);
                return cut > 0 ? text.left(cut) : text;
            };
        };
        const auto code = [](const char* column, const char* value) {
            return [column, value](const W3cSource& s) {
                return Mark(Text(s.window.ClientRow(), column) == QLatin1String(value));
            };
        };
        // This captures t by reference, which holds only while the initializer runs, where every
        // call to it happens. Each token calls of(s) twice, once per side.
        const auto pair = [&t](const QString& token, std::function<Pair(const W3cSource&)> of) {
            t[token + QLatin1Char('P')] = [of](const W3cSource& s) {
                return s.window.FormatAmountIfEither(kMask, of(s).p, of(s).c);
            };
            t[token + QLatin1Char('C')] = [of](const W3cSource& s) {
                return s.window.FormatAmountIfEither(kMask, of(s).c, of(s).p);
            };
        };
        t[S("~A")] = [](const W3cSource& s) {
            return YearCaption(s.totals.year, Text(s.window.ClientRow(), "MMREFTaxCode"));
        };
        for (int n = 1; n <= 5; ++n)
            t[S("~B%1").arg(n)] = [n](const W3cSource&) { return FilerLine(n).left(35); };
        // ~C1 to ~C6 mark the type codes R, M, A, X, H and Q in order. ~C8 marks F, and ~C9 to
        // ~C13 mark the kind codes N, T, S, Y and F.
        const char* const types[] = {"R", "M", "A", "X", "H", "Q"};
        for (int n = 1; n <= 6; ++n)
            t[S("~C%1").arg(n)] = code("W2TypeOfEmployer", types[n - 1]);
        t[S("~C7")] = [](const W3cSource& s) { return Mark(Flag(s.window.ClientRow(), "W3ThirdPartySickPayPayer")); };
        t[S("~C8")] = code("W2TypeOfEmployer", "F");
        const char* const kinds[] = {"N", "T", "S", "Y", "F"};
        for (int n = 9; n <= 13; ++n)
            t[S("~C%1").arg(n)] = code("W2KindOfEmployer", kinds[n - 9]);
        t[S("~D")] = [](const W3cSource& s) { return QString::number(s.totals.count); };
        t[S("~E")] = [](const W3cSource& s) { return EmployerNumber(s.window); };
        t[S("~F")] = client("W2EstablishmentNumber");
        // These read the dialog's live controls, so they print whatever the dialog last held.
        t[S("~G")] = [](const W3cSource& s) { return s.options.lbStateID->text(); };
        t[S("~H")] = [](const W3cSource& s) { return s.options.edIncorrectEIN->text(); };
        t[S("~I")] = [](const W3cSource& s) { return s.options.edEstablishment->text(); };
        t[S("~J")] = [](const W3cSource&) { return QString(); };
        for (const auto& [box, column] : kBoxes) {
            // The box is copied into k because structured bindings cannot be captured by a lambda
            // before C++20.
            const int k = box;
            pair(S("~%1").arg(box), [k](const W3cSource& s) { return s.totals.boxes[size_t(k)]; });
        }
        // The box 12 pair comes from the deferral sums that PrintTotals stores at index 12, not
        // from a column sum.
        pair(S("~12A"), [](const W3cSource& s) { return s.totals.boxes[12]; });
        pair(S("~14"), [](const W3cSource& s) {
            return Pair{s.options.PreviousSickPayTax(), s.options.CorrectedSickPayTax()};
        });
        pair(S("~16"), [](const W3cSource& s) { return s.totals.stateWages; });
        pair(S("~17"), [](const W3cSource& s) { return s.totals.stateTax; });
        pair(S("~18"), [](const W3cSource& s) { return s.totals.localWages; });
        pair(S("~19"), [](const W3cSource& s) { return s.totals.localTax; });
        // The two decrease lines are trimmed and joined with a space, trimmed again so that one
        // empty line leaves no stray space, and cut to 85 characters.
        t[S("~EX.1")] = [](const W3cSource& s) {
            return (s.options.edDecreases1->text().trimmed() + QLatin1Char(' ') +
                    s.options.edDecreases2->text().trimmed())
                .trimmed()
                .left(85);
        };
        // ~Y and ~N read the same check box with opposite tests, so exactly one of them prints X.
        t[S("~Y")] = [](const W3cSource& s) { return X(s.options.chAdjustment->isChecked()); };
        t[S("~N")] = [](const W3cSource& s) { return X(!s.options.chAdjustment->isChecked()); };
        t[S("~DATE")] = [](const W3cSource& s) { return s.options.DateFiledText(); };
        t[S("~CONTACT")] = client("Contact", 25);
        t[S("~PHONE")] = client("Telephone");
        t[S("~EMAIL")] = client("EMail", 25);
        t[S("~FAX")] = client("Fax");
        t[S("~VANTROSE")] = [](const W3cSource&) { return QString(); };
        return t;
    }();
    return tokens;
}

// A missing value stays nullopt, so "not my token" is passed through unchanged.
std::optional<QString> Upper(std::optional<QString> value)
{
    if (value)
        *value = value->toUpper();
    return value;
}

}  // namespace

QString YearCaption(int year, const QString& mmrefTaxCode)
{
    QString caption = QString::number(year) + S(" / W-2");
    const QString code = mmrefTaxCode.trimmed();
    // The code is trimmed first, so " G " still adds "GU". Any code other than V, G, S or N leaves
    // the caption ending in "W-2".
    if (code == QLatin1String("V"))
        caption += S("VI");
    else if (code == QLatin1String("G"))
        caption += S("GU");
    else if (code == QLatin1String("S"))
        caption += S("AS");
    else if (code == QLatin1String("N"))
        caption += S("CM");
    return caption;
}

W3cPrintTotals PrintTotals(const W3cTotals& sums)
{
    W3cPrintTotals totals;
    totals.count = sums.Count;
    totals.year = sums.Year;
    // Each pair sums the P-prefixed and C-prefixed forms of one column name.
    const auto pair = [&sums](const QString& column) {
        return Pair{sums.Sum(S("P") + column), sums.Sum(S("C") + column)};
    };
    for (const auto& [box, column] : kBoxes)
        totals.boxes[size_t(box)] = pair(QLatin1String(column));
    totals.boxes[12] = {sums.PDeferrals, sums.CDeferrals};
    // Adds the state or locality 1 and 2 columns together. For example, PState1Wages summing to
    // 100 and PState2Wages to 50 give stateWages.p = 150.
    const auto both = [&pair](const char* format) {
        const Pair one = pair(S(format).arg(1));
        const Pair two = pair(S(format).arg(2));
        return Pair{one.p + two.p, one.c + two.c};
    };
    totals.stateWages = both("State%1Wages");
    totals.stateTax = both("State%1Tax");
    totals.localWages = both("Local%1Wages");
    totals.localTax = both("Local%1Tax");
    return totals;
}

std::optional<QString> W2cToken(TEntryWindow& window, const QString& token)
{
    // The function runs against window.txForm(), the row the window is on, so each W-2c prints its
    // own record.
    const auto it = W2cTokens().constFind(token);
    if (it == W2cTokens().constEnd())
        return std::nullopt;
    return Upper(it.value()(window, window.txForm()));
}

std::optional<QString> W3cToken(TEntryWindow& window, const QString& token)
{
    const auto it = W3cTokens().constFind(token);
    // Any window that is not a TW2cWindowLink gets nullopt for every W-3c token.
    auto* w2c = dynamic_cast<TW2cWindowLink*>(&window);
    if (it == W3cTokens().constEnd() || !w2c)
        return std::nullopt;
    // The totals are those the W-3c's own Totals run left, for its reporting state.
    const W3cPrintTotals totals = PrintTotals(w2c->W3c());
    return Upper(it.value()({window, totals, w2c->W3COptions()}));
}

const entry::GdiLayout& Layout()
{
    static const entry::GdiLayout layout = [] {
        entry::GdiLayout l;
        // Only fillToken is set; every other layout field keeps its default.
        l.fillToken = &W2cToken;
        return l;
    }();
    return layout;
}

const entry::PrintGeometry& Geometry()
{
    static const entry::PrintGeometry geometry = [] {
        entry::PrintGeometry g;
        // One W-2c a sheet in three strips: Copy A never moves by the nudge
        // and has the taller bottom strip; the bottom strip is squeezed onto
        // the printable area.
        entry::CopyPlaces copyA;
        copyA.copy = S("A");
        copyA.images = 3;
        // Copy A's second flag is false in each place and the other copies' is true. This matches
        // the comment that Copy A does not move with the nudge.
        copyA.places = {{QRectF(0.5, 0.25, 7.5, 0.25), false, false, 0},
                        {QRectF(0.5, 0, 7.5, 9.3333333), true, false, 0},
                        {QRectF(0.5, 0, 7.5, 0.666666), true, false, entry::ClampBottom}};
        entry::CopyPlaces other;
        other.images = 3;
        other.places = {{QRectF(0.5, 0.25, 7.5, 0.25), false, true, 0},
                        {QRectF(0.5, 0, 7.5, 9.3333333), true, true, 0},
                        {QRectF(0.5, 0, 7.5, 0.416666), true, true, entry::ClampBottom}};
        g.copies = {copyA, other};
        // The W-2c images carry the employee's street block as tokens of their own.
        g.gdiHooks.recipientAddress = [](TEntryWindow&) {};
        g.transmittal.name = S("W-3C");
        g.transmittal.summaryCaption = S("&Summary W-3c");
        g.transmittal.preparingText = S("Preparing W-3c");
        g.transmittal.doneText = S("W-3c complete");
        // The W-3c is a single image on the sheet, clamped at the right and bottom.
        g.transmittal.images = {{QRectF(0.5, 0.5, 7.5, 10), false, false, entry::ClampRightBottom}};
        g.transmittal.fillToken = &W3cToken;
        // The W-3c asks for its own entries and reporting state first, and
        // prints nothing when its totals refuse.
        g.gdiHooks.beforeDialog = [](TEntryWindow& window) {
            // The reporting states are loaded only for W-2c windows; any other window passes
            // through untouched.
            if (auto* w2c = dynamic_cast<TW2cWindowLink*>(&window))
                w2c->LoadReportingStates();
        };
        g.transmittal.ask = [](TEntryWindow& window) {
            auto* w2c = dynamic_cast<TW2cWindowLink*>(&window);
            // This gives false when the window is not a W-2c link or the options dialog is not
            // accepted; only then is notPrintedText relevant.
            return w2c && ui::RunModal(&w2c->W3COptions()) == QDialog::Accepted;
        };
        g.transmittal.notPrintedText = S("Form W-3c has not been printed");
        return g;
    }();
    return geometry;
}

}  // namespace W2cPrinting
