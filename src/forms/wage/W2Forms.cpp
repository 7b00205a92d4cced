/*
 * Builds the W-2 entry form's description once and hands it out by reference. Helpers in the
 * unnamed namespace each return one piece: the identity column, boxes 1 to 14, the two state rows,
 * the frame's fixed controls, the menus, and the frame data (sort indexes, locate columns,
 * lookups, required fields, state IDs and the foreign-address switch). W2Desc joins those pieces
 * with the e-mail line and the Compute FICA button. It then attaches the record rules and the
 * descriptors for printing, reports, roll forward, electronic filing and import. Box positions are
 * worked out from a few shared coordinates, so the pieces fit edge to edge on one 790 by 590
 * client area.
 */
#include "forms/wage/W2Forms.h"

#include "forms/shared/FormParts.h"
#include "forms/wage/W2cForms.h"
#include "forms/wage/RW2.h"
#include "forms/wage/RW2Reg.h"
#include "forms/wage/RW2StateWages.h"
#include "forms/wage/W2Carry.h"
#include "forms/wage/W2Efile.h"
#include "forms/wage/W2GdiLayouts.h"
#include "forms/wage/W2Printing.h"
#include "forms/wage/W2RecordRules.h"
#include "forms/wage/W2ReportImport.h"
#include "forms/wage/W2TextImport.h"
#include "foundation/StringTable.h"
#include "framework/entry/RecordRules.h"

namespace WageForms {

using namespace FormParts;

namespace {

// The columns of the window: the employee's identity on the left, boxes 1 to
// 14 on the right, the two state rows across the foot.
constexpr int kRight = 392;     // the amount columns start here
// The two amount columns sit at x 392 and 582, each 190 wide, so the right column ends at 772.
constexpr int kHalf = 190;      // one amount column
// Box row k starts at 26 + 38k. Row 0, boxes 1 and 2, is at 26; row 5, box 11 and 12a, is at 216.
constexpr int kRow = 38;        // one line of boxes
// The first state row is at 446 and the second at 484, which ends at 522. The foot used by
// FrameOfW2 and W2Desc starts a few pixels lower.
constexpr int kStateTop = 446;  // the first state row

// A money entry with no flags; an empty rectangle is passed on to Edit unchanged.
Entry MoneyEdit(const char* control, const char* column, QRect place = {})
{
    return Edit(S(control), S(column), Kind::Money, 0, place);
}

// A given hint gets a trailing '|', the form every hint in this file is written in. Without one,
// e.hint keeps whatever Edit set.
Entry Check(const char* control, const char* column, const char* caption, QRect place, unsigned flags = 0,
            const char* hint = nullptr)
{
    Entry e = Edit(S(control), S(column), Kind::Check, flags, place);
    e.checkCaption = S(caption);
    if (hint)
        e.hint = S(hint) + QLatin1Char('|');
    return e;
}

// Static text bound to no column; its caption travels in checkCaption, as for checks and buttons.
Entry Label(const char* control, const char* caption, QRect place)
{
    Entry e = Edit(S(control), QString(), Kind::Static, 0, place);
    e.checkCaption = S(caption);
    return e;
}

// Unlike Check, the hint is always appended with '|', so each button built here is given one.
Entry Button(const char* control, const char* caption, QRect place, const char* hint)
{
    Entry e = Edit(S(control), QString(), Kind::Button, 0, place);
    e.checkCaption = S(caption);
    e.hint = S(hint) + QLatin1Char('|');
    return e;
}

// A long name or place scrolls back to its start when left.
Entry HomeOnExit(Entry e)
{
    // Flags are or-ed in, so flags already set by Upper or Edit stay.
    e.flags |= entry::HomeOnExit;
    return e;
}

// Slot 0 to 3 gives control co12a to co12d bound to B12Code1 to B12Code4. For example, slot 2
// gives co12c and B12Code3.
Entry Box12Code(int slot)
{
    Entry e = Edit(QStringLiteral("co12%1").arg(QChar(u'a' + slot)), QStringLiteral("B12Code%1").arg(slot + 1),
                   Kind::List, entry::UpperCase, QRect(3, 14, 52, 20));
    // The leading comma makes the list's first item empty, ahead of each code from the W-2 record
    // rules, so a blank code is one of the choices.
    e.items = QLatin1Char(',') + ::W2Rules::Box12Codes().join(QLatin1Char(','));
    return e;
}

// The left-hand boxes, from the SSN down to the city line. The domestic and foreign city lines
// take the same rectangles; FrameDataOfW2 names which set belongs to a foreign address.
std::vector<Box> IdentityColumn()
{
    Entry tin = WithHint(Edit(S("edTIN"), S("TIN"), Kind::Text), StringTable::Load(585));
    tin.picture = S("{*9#}");
    Entry dp = Edit(S("edDP"), S("DeliveryPoint"), Kind::Text, entry::UpperCase);
    dp.picture = S("#[#]");
    Entry country = Edit(S("coCountryCode"), S("CountryCode"), Kind::Lookup, entry::UpperCase | entry::SmallFont);
    country.items = S("Country");
    // Two characters, the same width the Country lookup in FrameDataOfW2 gives its Code column.
    country.maxLength = 2;
    // Boxes passed fixed get no box flags, unlike the Releasable boxes beside them.
    const unsigned fixed = 0;
    // The city line starts at 368, right below the 76-high entity and street boxes that start at
    // 292 (292 + 76).
    const int cityTop = 368;
    // Each line of this column ends at x 392, where the amount columns begin. For example, NSF at
    // 266 + 126, Suffix at 340 + 52, DP at 334 + 58 and CC at 344 + 48.
    return {
        MakeBox(S("pnTIN"), S("a Employee's SSN"), QRect(kLeft, 26, 200, kRow), {tin}, fixed),
        MakeBox(S("pnAppliedFor"), S("Applied"), QRect(204, 26, 62, kRow),
                {Check("chAppliedFor", "AppliedFor", "", QRect(22, 15, 18, 18), entry::NoTabStop)},
                entry::Releasable | entry::FocusFill, S("Applied for social security card indicator|")),
        MakeBox(S("pnNSF"), S("NSF"), QRect(266, 26, 126, kRow),
                {Check("chNSF", "NSF", "", QRect(22, 15, 18, 18))}, entry::Releasable | entry::FocusFill,
                S("Not Subject to FICA (NSF) Indicator:~If checked, wages are exempt from Social Security and "
                  "Medicare|")),
        MakeBox(S("pnControl"), S("d Control number"), QRect(kLeft, 216, 388, kRow), {Upper(S("edControl"), S("Control"))},
                entry::Releasable, StringTable::Load(1069)),
        MakeBox(S("pnFirstName"), S("e Employee's first name"), QRect(kLeft, 254, 136, kRow),
                {HomeOnExit(Upper(S("edFirstName"), S("FirstName")))}, fixed),
        MakeBox(S("pnMiddle"), S("MI"), QRect(140, 254, 30, kRow), {Upper(S("edMiddle"), S("MiddleInitial"))}),
        MakeBox(S("pnLastName"), S("Last name"), QRect(170, 254, 170, kRow), {HomeOnExit(Upper(S("edLastName"), S("LastName")))},
                fixed),
        MakeBox(S("pnSuffix"), S("Suffix"), QRect(340, 254, 52, kRow), {HomeOnExit(Upper(S("edSuffix"), S("Suffix")))}),
        MakeBox(S("pnEntity"), S("Payment Entity"), QRect(kLeft, 292, 90, 76), {Upper(S("edEntity"), S("PaymentEntity"))}),
        MakeBox(S("pnStreet"), S("f Employee's street address"), QRect(94, 292, 298, 76),
                {WithHint(Upper(S("edStreet"), S("Street"), QRect(3, 13, 290, 18)), S("Street address line 1 (Delivery)|")),
                 WithHint(Upper(S("edStreet2"), S("Street2"), QRect(3, 33, 290, 18)),
                          S("Street address line 2 (Location)|")),
                 Check("chForeign", "Foreign", "Foreign", QRect(3, 54, 86, 18), entry::NoTabStop,
                       "Foreign address indicator"),
                 Check("chReissue", "Reissue", "Reissue", QRect(92, 54, 86, 18), entry::NoTabStop,
                       "Reissued statement indicator"),
                 Check("chCorrected", "Corrected", "Corrected", QRect(182, 54, 104, 18), entry::NoTabStop,
                       "Corrected statement indicator")},
                fixed),
        MakeBox(S("pnCity"), S("City"), QRect(kLeft, cityTop, 150, kRow), {HomeOnExit(Upper(S("edCity"), S("City")))}, fixed),
        MakeBox(S("pnState"), S("State"), QRect(154, cityTop, 50, kRow), {StateCombo(S("coState"), S("State"))}, fixed),
        MakeBox(S("pnZip"), S("Zip Code"), QRect(204, cityTop, 70, kRow),
                {Edit(S("edZip"), S("Zip"), Kind::Text, entry::UpperCase | entry::AutoAdvance)}, entry::AddressLookup,
                StringTable::Load(534)),
        MakeBox(S("pnZipExt"), S("Zip Ext."), QRect(274, cityTop, 60, kRow),
                {Edit(S("edZipExt"), S("ZipExt"), Kind::Text, entry::UpperCase | entry::AutoAdvance)}),
        MakeBox(S("pnDP"), S("DP"), QRect(334, cityTop, 58, kRow), {dp}, entry::Releasable, StringTable::Load(1042)),
        // The foreign address takes the same line.
        MakeBox(S("pnForeignCity"), S("City"), QRect(kLeft, cityTop, 150, kRow), {HomeOnExit(Upper(S("edForeignCity"), S("City")))},
                fixed),
        MakeBox(S("pnForeignState"), S("State/Province"), QRect(154, cityTop, 110, kRow),
                {HomeOnExit(Upper(S("edForeignState"), S("ForeignState")))}, fixed),
        MakeBox(S("pnForeignPostal"), S("Postal Code"), QRect(264, cityTop, 80, kRow),
                {Upper(S("edForeignPostal"), S("ForeignPostalCode"))}, fixed),
        MakeBox(S("pnCountryCode"), S("CC"), QRect(344, cityTop, 48, kRow), {country}, fixed, S("Country code|")),
    };
}

// Boxes 1 to 14 on the right: odd boxes in the first column and even boxes in the second, with box
// 9 shaded. Each box 11 entry has a '...' button whose hint points to the other variant.
std::vector<Box> WageBoxes()
{
    const int c1 = kRight, c2 = kRight + kHalf, w = kHalf;
    // r(0) = 26 for boxes 1 and 2, r(5) = 216 for box 11 and 12a, and r(8) = 330 for 12d, the last
    // row.
    const auto r = [](int k) { return 26 + k * kRow; };
    std::vector<Box> boxes = {
        Amount(S("pnWages"), S("1 Wages, tips, other comp"), QRect(c1, r(0), w, kRow), S("edWages"), S("Wages")),
        Amount(S("pnFederal"), S("2 Federal income tax withheld"), QRect(c2, r(0), w, kRow), S("edFederal"), S("Federal")),
        Amount(S("pnSSWages"), S("3 Social security wages"), QRect(c1, r(1), w, kRow), S("edSSWages"), S("SSWages")),
        Amount(S("pnSSTax"), S("4 Social security tax withheld"), QRect(c2, r(1), w, kRow), S("edSSTax"), S("SSTax")),
        Amount(S("pnMDWages"), S("5 Medicare wages and tips"), QRect(c1, r(2), w, kRow), S("edMDWages"), S("MDWages")),
        Amount(S("pnMDTax"), S("6 Medicare tax withheld"), QRect(c2, r(2), w, kRow), S("edMDTax"), S("MDTax")),
        Amount(S("pnSSTips"), S("7 Social security tips"), QRect(c1, r(3), w, kRow), S("edSSTips"), S("SSTips")),
        Amount(S("pnAllTips"), S("8 Allocated tips"), QRect(c2, r(3), w, kRow), S("edAllTips"), S("AllTips")),
        Shaded(S("pnBox9"), S("9 "), QRect(c1, r(4), w, kRow)),
        Amount(S("pnDepCare"), S("10 Dependent care benefits"), QRect(c2, r(4), w, kRow), S("edDepCare"), S("DepCare")),
        // Box 11: two boxes in one place, one of them in front.
        MakeBox(S("pnNonqual"), S("11 Nonqualified (Sec 457)"), QRect(c1, r(5), w, kRow),
                {MoneyEdit("edNonqual", "Nonqual", QRect(3, 14, w - 30, 20)),
                 Button("sbNonqual", "...", QRect(w - 24, 14, 20, 20),
                        "Click here for distributions which are NOT Section 457")}),
        MakeBox(S("pnNonqualNot457"), S("11 Nonqualified (Not Sec 457)"), QRect(c1, r(5), w, kRow),
                {MoneyEdit("edNonqualNot457", "NonqualNot457", QRect(3, 14, w - 30, 20)),
                 Button("sbNonqualNot457", "...", QRect(w - 24, 14, 20, 20), "Click here for Section 457 distributions")}),
    };
    // The four box 12 slots fill the second column from row 5 to row 8.
    for (int slot = 0; slot < 4; ++slot) {
        const QChar letter(u'a' + slot);
        // Each slot puts its code list at x 3 and its amount at x 58. For example, slot 3 makes
        // pn12d holding co12d and ed12d, bound to B12Code4 and B12Amt4.
        boxes.push_back(MakeBox(QStringLiteral("pn12%1").arg(letter),
                                QStringLiteral("12%1 - Depress F1 for codes").arg(letter),
                                QRect(c2, r(5 + slot), w, kRow),
                                {Box12Code(slot),
                                 Edit(QStringLiteral("ed12%1").arg(letter), QStringLiteral("B12Amt%1").arg(slot + 1),
                                      Kind::Money, 0, QRect(58, 14, w - 62, 20))}));
        // Boxes 13 and 14 are pushed right after 12a, so in the list they follow it, while their
        // rectangles lie in the first column at rows 6 and 7, beside 12b and 12c.
        if (slot == 0) {
            boxes.push_back(MakeBox(S("pnBox13"), S("13"), QRect(c1, r(6), w, kRow),
                                    {Check("chSTA", "StatutoryEmployee", "(STA)", QRect(2, 14, 53, 20), entry::PaperCaption,
                                           "Statutory employee"),
                                     Check("chRET", "RetirementPlan", "(RET)", QRect(55, 14, 55, 20), entry::PaperCaption,
                                           "Retirement plan"),
                                     Check("ch3rd", "ThirdPartySickPay", "(3rd-Party)", QRect(110, 14, 78, 20), entry::PaperCaption,
                                           "Third-party sick pay")},
                                    entry::Releasable | entry::FocusFill));
            // Box 14 is two rows high (76), spanning rows 7 and 8 down to 368. That leaves room
            // for its three lettered lines at y 14, 34 and 54.
            boxes.push_back(MakeBox(S("pnBox14"), S("14 Other"), QRect(c1, r(7), w, 2 * kRow),
                                    {Label("lbB14A", "&A)", QRect(3, 14, 18, 18)),
                                     Upper(S("edB14Line1"), S("B14Line1"), QRect(22, 14, w - 26, 18)),
                                     Label("lbB14B", "&B)", QRect(3, 34, 18, 18)),
                                     Upper(S("edB14Line2"), S("B14Line2"), QRect(22, 34, w - 26, 18)),
                                     Label("lbB14C", "&C)", QRect(3, 54, 18, 18)),
                                     Upper(S("edB14Line3"), S("B14Line3"), QRect(22, 54, w - 26, 18))}));
        }
    }
    return boxes;
}

// Two state rows, k = 1 and 2, with the same eight boxes each; names and columns differ only by k.
// Each row runs edge to edge from x 54 to 786, inside the 790-wide client area.
std::vector<Box> StateRows()
{
    std::vector<Box> boxes;
    for (int k : {1, 2}) {
        // Row 1 is at 446 and row 2 at 484.
        const int top = kStateTop + (k - 1) * kRow;
        // n puts k in place of %1. For example, n("edLocal%1Tax") gives edLocal2Tax in the second
        // row.
        const auto n = [k](const char* text) { return QString::fromLatin1(text).arg(k); };
        Entry state = StateCombo(n("coState%1"), n("State%1"));
        Entry type = Edit(n("coLocal%1Type"), n("Local%1Type"), Kind::List, entry::UpperCase);
        // The locality type takes one of C, D, E or F, given both as the list's items and as the
        // entry's picture.
        type.items = S("C,D,E,F");
        type.picture = S("C,D,E,F");
        boxes.push_back(MakeBox(n("pnState%1"), n("ST #%1"), QRect(kLeft, top, 50, kRow), {state}));
        // The employer's state ID is shown as a label from the PayerState column. FrameDataOfW2's
        // stateIds ties it to the row's state combo, and W2Desc's clientClicks opens the client's
        // StateID page from it.
        boxes.push_back(MakeBox(n("pnState%1ID"), S("Employer's State ID"), QRect(54, top, 150, kRow),
                                {Edit(n("dbState%1ID"), n("PayerState%1Number"), Kind::Label)},
                                entry::Releasable | entry::Cream));
        boxes.push_back(Amount(n("pnState%1Wages"), S("16 State wages, tips, etc."), QRect(204, top, 124, kRow),
                               n("edState%1Wages"), n("State%1Wages")));
        boxes.push_back(Amount(n("pnState%1Tax"), S("17 State income tax"), QRect(328, top, 112, kRow),
                               n("edState%1Tax"), n("State%1Tax")));
        boxes.push_back(Amount(n("pnLocal%1Wages"), S("18 Local wages, tips, etc."), QRect(440, top, 124, kRow),
                               n("edLocal%1Wages"), n("Local%1Wages")));
        boxes.push_back(Amount(n("pnLocal%1Tax"), S("19 Local income tax"), QRect(564, top, 112, kRow),
                               n("edLocal%1Tax"), n("Local%1Tax")));
        boxes.push_back(MakeBox(n("pnLocal%1"), S("20 Locality"), QRect(676, top, 66, kRow),
                                {Upper(n("edLocal%1"), n("Local%1"))}));
        boxes.push_back(MakeBox(n("pnLocal%1Type"), S("Type"), QRect(742, top, 44, kRow), {type}));
    }
    return boxes;
}

// Places for the frame's named controls, each with a rectangle and caption and, for some, a hint.
// memoClientInformation gets only a hint; its rectangle and caption are left empty.
std::vector<Place> FrameOfW2()
{
    // 446 + 2 * 38 + 6 = 528, just under the second state row, which ends at 522.
    const int foot = kStateTop + 2 * kRow + 6;
    return {
        {S("pnPayer"), QRect(kLeft, 102, 388, 114), S("c Employer's name, address, and ZIP code")},
        {S("memoClientInformation"), {}, {}, S("Click here to edit EMPLOYER information|")},
        {S("pnPayerFederalId"), QRect(kLeft, 64, 388, kRow + 1), S("b Employer identification number")},
        {S("bLocateFilers"), QRect(kLeft, 1, 24, 22), {}, S("Find all filers who issued a return to this employee|")},
        {S("lbRecNo"), QRect(32, 4, 150, 18), {}},
        {S("chVoid"), QRect(330, 4, 62, 18), S("Void")},
        {S("chPrinted"), QRect(kRight + 4, 4, 80, 18), S("&Printed")},
        {S("chMag"), QRect(kRight + 90, 4, 70, 18), S("&Efile")},
        {S("chSummary"), QRect(kRight + 166, 4, 70, 18), S("&W-3")},
        {S("pnOMB"), QRect(kRight, foot, 120, 60), {}},
        {S("lbTitle"), QRect(kRight + 126, foot + 4, 250, 48), {}},
        {S("PaintBox"), QRect(kRight + 300, foot + 6, 32, 32), {}},
        {S("sbLock"), QRect(kRight + 340, foot + 4, 26, 26), {}},
        {S("sbNotes"), QRect(kRight + 340, foot + 32, 26, 26), {}},
        {S("RzDBStateStatus1"), QRect(kLeft + 200, foot + 36, 180, 18), {}},
    };
}

// Menu entries in display order. The fourth value is 0 for each top menu, 1 for its items, and 2
// for the entries under Import. The Order By radio items are matched to index names in
// FrameDataOfW2.
std::vector<MenuItem> MenusOfW2()
{
    using entry::DefaultItem;
    using entry::Radio;
    using entry::SeparatorAfter;
    // In a caption, '&&' shows a single ampersand, because a lone '&' marks the accelerator
    // letter, as in "&File".
    return {
        {S("muMainFile"), S("&File"), {}, 0},
        {S("muMainFileClient"), S("Client ID + Form"), {}, 1, 0},
        {S("muMainFileUserInformation"), S("User Information"), S("Ctrl+U"), 1, 44, SeparatorAfter},
        {S("muMainFileNew"), S("New"), S("Ins"), 1, 1},
        {S("muMainFileLocate"), S("Locate..."), S("F5"), 1, 2},
        {S("muMainFileDelete"), S("Delete... "), S("Ctrl+Del"), 1, 3},
        {S("muMainFileTotals"), S("Totals"), S("F9"), 1, 4},
        {S("muMainFileComputeFICA"), S("Compute FICA"), S("F6"), 1, -1, SeparatorAfter},
        {S("muMainFileSaveChanges"), S("Save"), S("F8"), 1, 5},
        {S("muMainFileCancelChanges"), S("Cancel "), S("Ctrl+F8"), 1, 6, SeparatorAfter},
        {S("muMainFileImport"), S("Import"), {}, 1, 31},
        {S("muMainFileImportText"), S("ASCII Text File..."), S("Ctrl+A"), 2},
        {S("muMainFileImportRollForward"), S("Roll Forward Prior Year..."), {}, 2},
        {S("muMainFileImportAnotherClientsReturns"), S("Another Client's W-2s..."), {}, 2},
        {S("muMainFileImportW2REPORT"), S("W2REPORT (EFW2) File..."), S("Ctrl+W"), 2},
        {S("muMainFileExport"), S("Export..."), S("Ctrl+X"), 1, 32, SeparatorAfter},
        {S("muMainFileBackup"), S("Backup..."), {}, 1},
        {S("muMainFileRestore"), S("Restore..."), {}, 1, -1, SeparatorAfter},
        {S("muMainFileMagMedia"), S("Electronic Reporting..."), S("Ctrl+E"), 1, 8, SeparatorAfter},
        {S("muMainFilePrintForms"), S("Print Forms..."), S("Ctrl+F"), 1, 9},
        {S("muMainFilePrintSelectedRecord"), S("Print Forms for Selected Record..."), S("Ctrl+Alt+F"), 1, 9},
        {S("muMainFilePrintandMail"), S("Print and Mail..."), {}, 1, 53, SeparatorAfter},
        {S("muMainFilePrintControl"), S("Control Report"), S("Ctrl+P"), 1, 10},
        {S("muMainFileRegisterListing"), S("Register Listing"), S("Ctrl+R"), 1},
        {S("muMainFileMissingTINReport"), S("Missing TIN Register"), S("Ctrl+T"), 1},
        {S("muMainFileStateWageReport"), S("State && Local Wage Report"), S("Ctrl+S"), 1, -1, SeparatorAfter},
        {S("muMainFileExit"), S("Exit this Form"), S("F10"), 1, 7, DefaultItem},
        {S("muMainOrderBy"), S("&Order By"), {}, 0},
        {S("muMainOrderByControlNumber"), S("Control Number"), {}, 1, -1, Radio},
        {S("muMainOrderByEmployeeName"), S("Employee Name"), {}, 1, -1, Radio},
        {S("muMainOrderBySequence"), S("Natural Order"), {}, 1, -1, Radio},
        {S("muMainOrderByState"), S("State"), {}, 1, -1, Radio},
        {S("muMainOrderByTaxpayerID"), S("Taxpayer ID (SSN)"), {}, 1, -1, Radio},
        {S("muMainOrderByZip"), S("Zip Code"), {}, 1, -1, Radio},
        {S("muMainSecurity"), S("&Security"), {}, 0},
        {S("muMainSecuritySetPassword"), S("Set Password..."), {}, 1},
        {S("muMainSecurityClearPassword"), S("Clear Password..."), {}, 1},
        {S("muMainTools"), S("&Tools"), {}, 0},
        {S("muMainToolsReprintAll"), S("Clear Print Indicators..."), {}, 1},
        {S("muMainToolsReprintNone"), S("Set Print Indicators..."), {}, 1, -1, SeparatorAfter},
        {S("muMainToolsClearW3Indicators"), S("Clear W-3 Indicators..."), {}, 1},
        {S("muMainToolsSetW3Indicators"), S("Set W-3 Indicators..."), {}, 1, -1, SeparatorAfter},
        {S("muMainToolsClearMagIndicators"), S("Clear Efile Indicators..."), {}, 1},
        {S("muMainToolsSetMagIndicators"), S("Set Efile Indicators..."), {}, 1, -1, SeparatorAfter},
        {S("muMainToolsPrintWindow"), S("Print Window..."), {}, 1},
        {S("muMainToolsKillThisFile"), S("Kill This File..."), {}, 1, 35},
        {S("muMainToolsFilterRecords"), S("Filtering..."), {}, 1, 38, SeparatorAfter},
        {S("muMainToolsAddressVerification"), S("Address Verification"), S("Ctrl+Alt+V"), 1, 46, SeparatorAfter},
        {S("muMainToolsAssignControlNumbers"), S("Assign Control Numbers..."), {}, 1},
        {S("muMainToolsComputeFICA"), S("Compute FICA for All Employees..."), {}, 1},
        {S("muMainToolsUpdateTaxpayerDatabase"), S("Update Taxpayer Database..."), {}, 1},
    };
}

// Frame data for the window: the index each Order By choice selects, the locate grid's columns,
// the lookups, the required entries, the state ID links and the foreign-address switch.
entry::FrameDesc FrameDataOfW2()
{
    entry::FrameDesc f;
    // Each radio item from MenusOfW2 is paired with the index it orders by; the names must match
    // the menu names exactly.
    f.orderBy = {{S("muMainOrderByControlNumber"), S("IX_CONTROL")},
                 {S("muMainOrderByEmployeeName"), S("IX_NAME")},
                 {S("muMainOrderBySequence"), S("IX_DEFAULT")},
                 {S("muMainOrderByState"), S("IX_STATE")},
                 {S("muMainOrderByTaxpayerID"), S("IX_TIN")},
                 {S("muMainOrderByZip"), S("IX_ZIP")}};
    // Each locate column gives a record column, a width and a heading. Only the four indicator
    // columns at the end (Void, Efile, W3 and Printed) carry the fourth value, true.
    f.locate = {{S("Control"), 10, S("Control No.")},
                {S("LastName"), 13, S("Last Name")},
                {S("FirstName"), 13, S("First Name")},
                {S("MiddleInitial"), 1, S("MI")},
                {S("TIN"), 10, S("SSN")},
                {S("State"), 3, S("ST")},
                {S("Zip"), 5, S("Zip")},
                {S("Counter"), 6, S("ID #")},
                {S("Void"), 4, S("Void"), true},
                {S("Mag"), 3, S("Efile"), true},
                {S("Summary"), 4, S("W3"), true},
                {S("Printed"), 6, S("Printed"), true}};
    // The states lookup and a Country lookup keyed by Code, showing Code 2 wide and Country 20
    // wide; coCountryCode names it through its items.
    f.lookups = {StatesLookup(), {S("Country"), S("Code"), {{S("Code"), 2, S("Code")}, {S("Country"), 20, S("Country")}}}};
    // Asked of a corrections client as well; a third-party sick pay payer's W-2s need none of them.
    f.required = {{S("edFirstName"), S("FirstName"), S("First name"), 1006, entry::EvenForCorrections},
                  {S("edLastName"), S("LastName"), S("Last name"), 1006, entry::EvenForCorrections},
                  {S("edStreet"), S("Street"), S("Street Address"), 1006, entry::EvenForCorrections}};
    f.payer.memoPoints = {10, 10, 10, 10, 10, 10};
    // Each state row links its State column, the employer's ID column of width 20, and its combo,
    // coState1 or coState2, from StateRows.
    f.stateIds = {{S("State1"), S("PayerState1Number"), 20, S("coState1")},
                  {S("State2"), S("PayerState2Number"), 20, S("coState2")}};
    // The chForeign check, bound to the Foreign column, switches the address between the domestic
    // entries and the foreign entries that share the city line in IdentityColumn.
    f.foreign.check = S("chForeign");
    f.foreign.column = S("Foreign");
    f.foreign.domestic = {S("edCity"), S("coState"), S("edZip"), S("edZipExt")};
    f.foreign.foreignOnly = {S("edForeignCity"), S("edForeignState"), S("edForeignPostal"), S("coCountryCode")};
    // The delivery point is named apart from both sets of address entries.
    f.foreign.deliveryPoint = S("edDP");
    return f;
}

}  // namespace

// Callers, including W2Desc's records pointer, get the one rules object held by W2RecordRules.
const entry::RecordRulesDesc& W2Rules() { return W2RecordRules::Rules(); }

// Built by the lambda on the first call. C++ runs the initializer of a function-local static only
// once, even when first calls overlap, and the reference stays valid until the program ends.
const entry::FormDesc& W2Desc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 26;
        d.className = S("TqlW2");
        d.designCaption = S("W-2");
        d.formName = S("W-2");
        d.typeOfReturn = S("W2");
        d.passwordColumn = S("PasswordW2");
        d.titleLines = {S("Wage and Tax"), S("Statement")};
        // The year panel stands where the other forms show their OMB number.
        d.yearCaption = S(" - Form W-2");
        d.formLabel = S("W-2");
        // 790 by 590 holds the widest line, the state rows ending at 786, and the foot at 528 with
        // its 60-high OMB panel (588).
        d.clientSize = QSize(790, 590);
        d.firstBox = S("edWages");
        d.recipientNoun = StringTable::Load(525);
        d.records = &W2Rules();
        d.frameData = FrameDataOfW2();
        d.totalsPanel = S("pnControl");

        // d.boxes holds the identity boxes first, then the wage boxes, then the state rows. Each
        // vector in the braced list is copied into part and then appended.
        d.boxes = IdentityColumn();
        for (std::vector<Box> part : {WageBoxes(), StateRows()})
            d.boxes.insert(d.boxes.end(), part.begin(), part.end());
        // The e-mail line, at y 408 and 22 high, sits in the gap between the city line (ending at
        // 406) and the first state row at 446.
        d.boxes.push_back(MakeBox(S("pnEmail"), S("E-&Mail:"), QRect(kLeft, 408, 388, 22),
                                  {Edit(S("edEmail"), S("Email"), Kind::Text, entry::TabStopOnInsert)},
                                  entry::Plain | entry::NoCaptionClick));
        // Placed at 446 + 76 + 8 = 530, at the left of the foot below the state rows; its button
        // is named again in hiddenInPrint.
        d.boxes.push_back(MakeBox(S("pnComputeFICA"), QString(), QRect(kLeft, kStateTop + 2 * kRow + 8, 190, 30),
                                  {Button("bUpdateFICA", "(F6) Compute FICA", QRect(2, 2, 186, 26),
                                          "Computes FICA wages and withholding~(The F6 key can be used alternatively)")},
                                  entry::Plain | entry::NoCaptionClick));
        d.frame = FrameOfW2();
        d.hiddenInPrint = {S("bUpdateFICA")};
        d.menus = MenusOfW2();
        // A click on the employer memo opens the client's General page, and a click on either
        // state ID label opens its StateID page.
        d.clientClicks = {{S("memoClientInformation"), entry::ClientPage::General},
                          {S("dbState1ID"), entry::ClientPage::StateID},
                          {S("dbState2ID"), entry::ClientPage::StateID}};

        d.nameColumn = S("LastName");

        d.printOffsetRow = 26;
        d.rawLayouts = &W2RawLayouts();
        // Only box 1 wages is listed among the amount columns, and box 2 is named on its own as
        // the federal column.
        d.amountColumns = {S("Wages")};
        d.federalColumn = S("Federal");
        // The pointer fields below take the addresses of objects those functions return by
        // reference, so each of them must outlive desc.
        d.rollForward = W2Carry::RollForward();
        d.returnFiles = W2Carry::ReturnFiles();
        d.controlReport = W2Reports::ControlReport();
        d.registers = W2Reports::Register();
        d.workTableReport = W2Reports::StateWageReport();
        d.printFormType = S("W-2");
        d.printGeometry = &W2PrintGeometry();
        d.gdiLayout = &W2GdiLayouts::Layout();
        d.wageEfile = &W2WageEfile();
        d.wageImport = &W2ReportImport();
        d.textImport = &W2TextImport::Desc();
        return d;
    }();
    return desc;
}

}  // namespace WageForms
