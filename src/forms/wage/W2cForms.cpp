/*
 * Describes the W-2c entry window to the form framework: W2cDesc builds, once, a FormDesc holding
 * the window's boxes, frame controls, menus, lookups and export and backup columns, and it names
 * the record rules, printing, efile and text import that take over the rest of the work. Each box
 * entry ties a control to a table column. Amounts come as pairs of a P column (previously
 * reported) and a C column (corrected), and their names match the ones W2cEfile reads. The federal
 * and state containers are laid out in one place below the identity boxes, with a swap button to
 * move between them.
 */
#include "forms/wage/W2cForms.h"

#include "forms/shared/FormParts.h"
#include "forms/wage/RW2CReg.h"
#include "forms/wage/RW2StateWages.h"
#include "forms/wage/RW2c.h"
#include "forms/wage/W2cPrinting.h"
#include "forms/wage/W2cEfile.h"
#include "forms/wage/W2cRecordRules.h"
#include "forms/wage/W2cTextImport.h"
#include "foundation/StringTable.h"
#include "foundation/W2C_f.h"
#include "framework/importexport/ReturnFiles.h"

namespace WageForms {

using namespace FormParts;

namespace {

// The top of the window holds the year and the employee's identity on the
// left and the employer on the right; below them the federal and the state
// containers take turns in one place.
constexpr int kBoxRow = 38;
constexpr int kContainerTop = 236;
constexpr int kWidth = 782;
// Two columns, 780 wide, fit within the container's 782.
constexpr int kColumn = 390;   // one column of boxes in a container
constexpr int kHeading = 20;   // the containers' column headings
// The headings over nine box rows: 20 + 9 * 38 + 4 = 366, enough for the federal container's rows
// 0 to 8.
constexpr int kContainerHeight = kHeading + 9 * kBoxRow + 4;
// The row under the containers, 236 + 366 + 4 = 606, holds the email box, lock, notes and state
// status; the window is 30 taller.
constexpr int kFoot = kContainerTop + kContainerHeight + 4;

const char* const kPSide = "P";
const char* const kCSide = "C";

// Prefixes a column name with its side, so Side(kPSide, "Wages") is "PWages".
QString Side(const char* side, const QString& name) { return QLatin1String(side) + name; }

// A check box whose caption goes in checkCaption; flags is passed through to Edit.
Entry CheckEdit(const QString& control, const QString& column, const char* caption, QRect place, unsigned flags = 0)
{
    Entry e = Edit(control, column, Kind::Check, flags, place);
    e.checkCaption = S(caption);
    return e;
}

// A caption with no column, used for the containers' column headings.
Entry Heading(const char* control, const char* caption, QRect place)
{
    Entry e = Edit(S(control), QString(), Kind::Static, 0, place);
    e.checkCaption = S(caption);
    return e;
}

Entry Hinted(Entry e, const char* hint)
{
    e.hint = S(hint);
    return e;
}

// A box of the form on a container: the previously reported entry on the
// left half, the corrected one on the right.
Box PairBox(const QString& panel, const char* caption, QRect place, const QString& container, Entry p, Entry c)
{
    // Splits the box into two equal halves, with places relative to the box: a 390-wide box gives
    // half 195, the P entry at x 3 and the C entry at x 197, each 189 wide. Setting parent puts
    // the box inside the container, so its place counts from the container's corner.
    const int half = place.width() / 2;
    p.place = QRect(3, 14, half - 6, 20);
    c.place = QRect(half + 2, 14, half - 6, 20);
    Box b = MakeBox(panel, S(caption), place, {p, c});
    b.parent = container;
    return b;
}

// Names every part from one stem: "Wages" gives the panel pnWages, the controls edPWages and
// edCWages, and the columns PWages and CWages.
Box MoneyPair(const char* name, const char* caption, QRect place, const QString& container)
{
    const QString column = S(name);
    return PairBox(QStringLiteral("pn") + column, caption, place, container,
                   Edit(QStringLiteral("edP") + column, Side(kPSide, column)),
                   Edit(QStringLiteral("edC") + column, Side(kCSide, column)));
}

std::vector<Box> Demographics()
{
    Entry year = Edit(S("edYear"), S("Year"), Kind::Integer, entry::UpperCase);
    year.picture = S("199[#],20{0[#],1[0,1,2,3,4]}");
    year.hint = S("Reporting years supported: 1990 - 2014|");
    Entry ssn = Edit(S("edSSN"), S("SSN"), Kind::Text, entry::UpperCase);
    ssn.picture = S("{*9#}");
    Entry incorrectSsn = Edit(S("edIncorrectSSN"), S("IncorrectSSN"), Kind::Text, entry::UpperCase);
    incorrectSsn.picture = S("{*9#}");
    // Filled from the Country lookup of FrameDataOfW2c and two characters long; it is stored in
    // CountryCode.
    Entry country = Edit(S("coCountryCode"), S("CountryCode"), Kind::Lookup, entry::UpperCase | entry::SmallFont);
    country.items = S("Country");
    country.maxLength = 2;
    const unsigned fixed = 0;
    // Each row starts where the last one ends: the name row at 26 + 38 = 64, the street at 64 + 38
    // = 102, and the city at 102 + 58 = 160, below the taller street box.
    const int nameTop = 64, streetTop = 102, cityTop = 160;
    // The foreign city, state, postal and country boxes lie on the domestic city row at 160, and
    // FrameDataOfW2c sorts the two sets by the Foreign mark; the previously reported name sits one
    // row lower, at 198.
    return {
        MakeBox(S("pnYear"), S("Year Corrected"), QRect(kLeft, 26, 110, kBoxRow), {year}, fixed),
        MakeBox(S("pnSSN"), S("Employee's correct SSN"), QRect(114, 26, 140, kBoxRow), {ssn}, fixed),
        MakeBox(S("pnIncorrectSSN"), S("Employee's incorrect SSN"), QRect(254, 26, 140, kBoxRow), {incorrectSsn}),
        MakeBox(S("pnEmployee"), S("Employee's name, address, and ZIP code"), QRect(kLeft, nameTop, 390, kBoxRow),
                {Hinted(Upper(S("edFirstName"), S("FirstName"), QRect(3, 14, 130, 20)), "Employee's first name"),
                 Hinted(Upper(S("edMiddle"), S("MiddleInitial"), QRect(136, 14, 24, 20)), "Employee's middle initial"),
                 Hinted(Upper(S("edLastName"), S("LastName"), QRect(163, 14, 170, 20)), "Employee's last name"),
                 Hinted(Upper(S("edSuffix"), S("Suffix"), QRect(336, 14, 50, 20)),
                        "Employee's suffix (JR, SR, III, etc.)")},
                entry::HintCaption),
        MakeBox(S("pnStreet"), S("Street"), QRect(kLeft, streetTop, 390, 58),
                {Hinted(Upper(S("edStreet"), S("Street"), QRect(3, 14, 380, 18)), "Employee's street address line 1"),
                 Hinted(Upper(S("edStreet2"), S("Street2"), QRect(3, 34, 290, 18)), "Employee's street address line 2"),
                 CheckEdit(S("chForeign"), S("Foreign"), "Foreign", QRect(298, 34, 88, 18), entry::NoTabStop)},
                fixed),
        MakeBox(S("pnCity"), S("City"), QRect(kLeft, cityTop, 160, kBoxRow), {Upper(S("edCity"), S("City"))}, fixed),
        MakeBox(S("pnState"), S("State"), QRect(164, cityTop, 60, kBoxRow), {StateCombo(S("coState"), S("State"))}, fixed),
        MakeBox(S("pnZip"), S("Zip Code"), QRect(224, cityTop, 90, kBoxRow),
                {Edit(S("edZip"), S("Zip"), Kind::Text, entry::UpperCase | entry::AutoAdvance)}, entry::AddressLookup,
                StringTable::Load(534)),
        MakeBox(S("pnZipExt"), S("Ext."), QRect(314, cityTop, 80, kBoxRow),
                {Edit(S("edZipExt"), S("ZipExt"), Kind::Text, entry::UpperCase | entry::AutoAdvance)}),
        // A long foreign city or province shows its start again once left.
        MakeBox(S("pnForeignCity"), S("City"), QRect(kLeft, cityTop, 160, kBoxRow),
                {Edit(S("edForeignCity"), S("City"), Kind::Text, entry::UpperCase | entry::HomeOnExit)}, fixed),
        MakeBox(S("pnForeignState"), S("State/Province"), QRect(164, cityTop, 110, kBoxRow),
                {Edit(S("edForeignState"), S("ForeignState"), Kind::Text, entry::UpperCase | entry::HomeOnExit)}, fixed),
        MakeBox(S("pnForeignPostal"), S("Postal Code"), QRect(274, cityTop, 80, kBoxRow),
                {Upper(S("edForeignPostal"), S("ForeignPostalCode"))}, fixed),
        MakeBox(S("pnCountryCode"), S("CC"), QRect(354, cityTop, 40, kBoxRow), {country}, fixed, S("Country code|")),
        MakeBox(S("pnIncorrectName"), S("Employee's previously reported (incorrect) name"),
                QRect(kLeft, cityTop + kBoxRow, 390, kBoxRow),
                {Hinted(Upper(S("edPFirstName"), S("PFirstName"), QRect(3, 14, 130, 20)),
                        "Employee's previously reported first name"),
                 Hinted(Upper(S("edPMiddle"), S("PMiddleInitial"), QRect(136, 14, 24, 20)),
                        "Employee's previously reported middle initial"),
                 Hinted(Upper(S("edPLastName"), S("PLastName"), QRect(163, 14, 222, 20)),
                        "Employee's previously reported last name (include suffix)")},
                entry::HintCaption),
    };
}

// Boxes 1 to 14, previously reported beside corrected.
std::vector<Box> FederalBoxes()
{
    // at places a box by column and row inside the container: at(1, 3) is x 390, y 20 + 3 * 38 =
    // 134. The left column holds boxes 1 to 7 and 13. The right column holds 8, 10, 11, 12a to 12d
    // and the two rows of 14, so rows 0 to 8 fill the container's nine.
    const QString container = W2cRecordRules::kFederalContainer;
    const auto at = [](int column, int row, int rows = 1) {
        return QRect(column * kColumn, kHeading + row * kBoxRow, kColumn, rows * kBoxRow);
    };
    // The container comes first and carries the column headings, whose x of 4 and 198 sit over the
    // P and C halves of each column.
    std::vector<Box> boxes = {
        MakeBox(container, QString(), QRect(kLeft, kContainerTop, kWidth, kContainerHeight),
                {Heading("lbFederalP", "Previously reported", QRect(4, 2, 190, 16)),
                 Heading("lbFederalC", "Corrected information", QRect(198, 2, 190, 16)),
                 Heading("lbFederalP2", "Previously reported", QRect(kColumn + 4, 2, 190, 16)),
                 Heading("lbFederalC2", "Corrected information", QRect(kColumn + 198, 2, 190, 16))},
                entry::Plain | entry::NoCaptionClick),
        MoneyPair("Wages", "1 Wages, tips, other comp.", at(0, 0), container),
        MoneyPair("Federal", "2 Federal income tax withheld", at(0, 1), container),
        MoneyPair("SSWages", "3 Social security wages", at(0, 2), container),
        MoneyPair("SSTax", "4 Social security tax withheld", at(0, 3), container),
        MoneyPair("MDWages", "5 Medicare wages and tips", at(0, 4), container),
        MoneyPair("MDTax", "6 Medicare tax withheld", at(0, 5), container),
        MoneyPair("SSTips", "7 Social security tips", at(0, 6), container),
        MoneyPair("AllTips", "8 Allocated tips", at(1, 0), container),
        MoneyPair("DepCare", "10 Dependent care benefits", at(1, 1), container),
        MoneyPair("Nonqual", "11 Nonqualified plans", at(1, 2), container),
    };
    // Built once and shared by all eight code lists of box 12.
    const QString codes = QLatin1Char(',') + W2cRecordRules::Box12Codes().join(QLatin1Char(','));
    for (int slot = 0; slot < 4; ++slot) {
        // Slots 0 to 3 give the letters a to d. Slot 2 makes pn12c with co12cp, ed12cp, co12cc and
        // ed12cc, bound to PB12Code3, PB12Amt3, CB12Code3 and CB12Amt3, the names W2cEfile reads.
        const QChar letter(u'a' + slot);
        Box b = MakeBox(QStringLiteral("pn12%1").arg(letter), QStringLiteral("12%1 - Depress F1 for codes").arg(letter),
                        at(1, 3 + slot), {});
        b.parent = container;
        for (const char* side : {kPSide, kCSide}) {
            // P entries start at 3 and C entries at 197; each has a 44-wide code and an amount at
            // left + 47, 195 - 56 = 139 wide.
            const int left = side == kPSide ? 3 : kColumn / 2 + 2;
            const QString s = QString::fromLatin1(side).toLower();
            Entry code = Edit(QStringLiteral("co12%1%2").arg(letter).arg(s), Side(side, QStringLiteral("B12Code%1").arg(slot + 1)),
                              Kind::List, 0, QRect(left, 14, 44, 20));
            code.items = codes;
            b.entries.push_back(code);
            b.entries.push_back(Edit(QStringLiteral("ed12%1%2").arg(letter).arg(s),
                                     Side(side, QStringLiteral("B12Amt%1").arg(slot + 1)), Kind::Money, 0,
                                     QRect(left + 47, 14, kColumn / 2 - 56, 20)));
        }
        boxes.push_back(b);
    }
    // Box 13 holds the three marks of each side and box 14 the three text lines of each side; box
    // 14's place equals at(1, 7, 2), two rows high.
    Box box13 = MakeBox(S("pnBox13"), S("13"), at(0, 7), {}, entry::Releasable | entry::FocusFill | entry::HintCaption);
    box13.parent = container;
    Box box14 = MakeBox(S("pnBox14"), S("14 Other (see instructions)"), QRect(kColumn, kHeading + 7 * kBoxRow, kColumn, 2 * kBoxRow), {});
    box14.parent = container;
    for (const char* side : {kPSide, kCSide}) {
        const int left = side == kPSide ? 3 : kColumn / 2 + 2;
        // Bound to PSTA, PRET, PTPS and their C twins, the names of W2cEfile's kFlags.
        box13.entries.push_back(CheckEdit(QStringLiteral("ch%1STA").arg(side), Side(side, S("STA")), "STA", QRect(left, 14, 50, 20), entry::PaperCaption));
        box13.entries.push_back(CheckEdit(QStringLiteral("ch%1RET").arg(side), Side(side, S("RET")), "RET", QRect(left + 50, 14, 50, 20), entry::PaperCaption));
        box13.entries.push_back(
            CheckEdit(QStringLiteral("ch%1TPS").arg(side), Side(side, S("TPS")), "3rd-party", QRect(left + 100, 14, 88, 20), entry::PaperCaption));
        // Lines at y 14, 33 and 52 fit all three in the 76-high box.
        for (int line = 1; line <= 3; ++line)
            box14.entries.push_back(Upper(QStringLiteral("ed%1B14Line%2").arg(side).arg(line),
                                          Side(side, QStringLiteral("B14Line%1").arg(line)),
                                          QRect(left, 14 + (line - 1) * 19, kColumn / 2 - 8, 18)));
    }
    boxes.push_back(box13);
    boxes.push_back(box14);
    return boxes;
}

// Boxes 15 to 20 of the two states, each previously reported beside corrected.
std::vector<Box> StateBoxes()
{
    // State 1 takes the left column and state 2 the right, each with seven rows: the state, its
    // ID, then boxes 16 to 20.
    const QString container = W2cRecordRules::kStateContainer;
    std::vector<Box> boxes = {
        MakeBox(container, QString(), QRect(kLeft, kContainerTop, kWidth, kContainerHeight),
                {Heading("lbStateHeading", "State Correction Information", QRect(4, 2, 380, 16)),
                 Heading("lbLocalityHeading", "Locality Correction Information", QRect(kColumn + 4, 2, 380, 16))},
                entry::Plain | entry::NoCaptionClick),
    };
    for (int k : {1, 2}) {
        const int column = k - 1;
        const auto at = [column](int row) { return QRect(column * kColumn, kHeading + row * kBoxRow, kColumn, kBoxRow); };
        // Fills the state number into a name: with k = 2, n("PState%1Wages") is PState2Wages, the
        // P-side stem W2cEfile reads for slot 2.
        const auto n = [k](const char* text) { return QString::fromLatin1(text).arg(k); };
        Entry pState = StateCombo(n("coState%1p"), n("PState%1"));
        Entry cState = StateCombo(n("coState%1c"), n("CState%1"));
        boxes.push_back(PairBox(n("pnState%1"), k == 1 ? "15 State # 1" : "15 State # 2", at(0), container, pState, cState));
        // These four ID lists are the controls that clientClicks in W2cDesc ties to the client's
        // state ID page.
        Entry pId = Edit(n("coState%1IDp"), n("PState%1ID"), Kind::List, entry::UpperCase);
        Entry cId = Edit(n("coState%1IDc"), n("CState%1ID"), Kind::List, entry::UpperCase);
        boxes.push_back(PairBox(n("pnState%1ID"), "Employer's state ID number", at(1), container, pId, cId));
        boxes.push_back(PairBox(n("pnState%1Wages"), "16 State wages, tips, etc.", at(2), container,
                                Edit(n("edPState%1Wages"), n("PState%1Wages")), Edit(n("edCState%1Wages"), n("CState%1Wages"))));
        boxes.push_back(PairBox(n("pnState%1Tax"), "17 State income tax", at(3), container,
                                Edit(n("edPState%1Tax"), n("PState%1Tax")), Edit(n("edCState%1Tax"), n("CState%1Tax"))));
        boxes.push_back(PairBox(n("pnLocal%1Wages"), "18 Local wages, tips, etc.", at(4), container,
                                Edit(n("edPLocal%1Wages"), n("PLocal%1Wages")), Edit(n("edCLocal%1Wages"), n("CLocal%1Wages"))));
        boxes.push_back(PairBox(n("pnLocal%1Tax"), "19 Local income tax", at(5), container,
                                Edit(n("edPLocal%1Tax"), n("PLocal%1Tax")), Edit(n("edCLocal%1Tax"), n("CLocal%1Tax"))));
        boxes.push_back(PairBox(n("pnLocal%1"), "20 Locality name", at(6), container,
                                Upper(n("edPLocal%1"), n("PLocal%1")), Upper(n("edCLocal%1"), n("CLocal%1"))));
    }
    return boxes;
}

// The framework's own window controls with their places and captions; the lock, notes and state
// status sit on the foot row at kFoot, to the right of the email box.
std::vector<Place> FrameOfW2c()
{
    return {
        {S("bLocateFilers"), QRect(kLeft, 1, 24, 22), {}, S("Find all filers who issued a return to this employee|")},
        {S("lbRecNo"), QRect(32, 4, 150, 18), {}},
        {S("chVoid"), QRect(200, 4, 62, 18), S("Void")},
        {S("chMag"), QRect(400, 4, 70, 18), S("&Efile")},
        {S("chSummary"), QRect(476, 4, 70, 18), S("&W-3C")},
        {S("chPrinted"), QRect(552, 4, 80, 18), S("&Printed")},
        {S("pnPayer"), QRect(400, 26, 386, 90), S("Employer's name, address, and ZIP code")},
        {S("memoClientInformation"), {}, {}, S("Click here to edit EMPLOYER information|")},
        {S("pnPayerFederalId"), QRect(400, 116, 200, kBoxRow), S("Employer's EIN")},
        {S("pnOMB"), QRect(600, 116, 186, 60), {}},
        {S("lbTitle"), QRect(604, 180, 182, 44), {}},
        {S("PaintBox"), QRect(560, 196, 32, 32), {}},
        {S("sbLock"), QRect(kLeft + 400, kFoot, 26, 26), {}},
        {S("sbNotes"), QRect(kLeft + 430, kFoot, 26, 26), {}},
        {S("RzDBStateStatus1"), QRect(kLeft + 470, kFoot + 4, 180, 18), {}},
    };
}

// Each item gives its name, caption, shortcut and level: 0 for a main menu, 1 for its items and 2
// for the items under Import. The Order By radios are the names that FrameDataOfW2c maps to
// indexes.
std::vector<MenuItem> MenusOfW2c()
{
    using entry::DefaultItem;
    using entry::Radio;
    using entry::SeparatorAfter;
    return {
        {S("muMainFile"), S("&File"), {}, 0},
        {S("muMainFileClient"), S("Client ID + Form"), {}, 1, 0},
        {S("muMainFileUserInformation"), S("User Information"), S("Ctrl+U"), 1, 44, SeparatorAfter},
        {S("muMainFileNew"), S("New"), S("Ins"), 1, 1},
        {S("muMainFileLocate"), S("Locate..."), S("F5"), 1, 2},
        {S("muMainFileDelete"), S("Delete... "), S("Ctrl+Del"), 1, 3},
        {S("muMainFileTotals"), S("Totals"), S("F9"), 1, 4},
        {S("muMainFileSwapContainers"), S("Swap Containers"), S("F6"), 1, -1, SeparatorAfter},
        {S("muMainFileSaveChanges"), S("Save"), S("F8"), 1, 5},
        {S("muMainFileCancelChanges"), S("Cancel "), S("Ctrl+F8"), 1, 6, SeparatorAfter},
        {S("muMainFileImport"), S("Import"), {}, 1, 31},
        {S("muMainFileImportText"), S("ASCII Text File..."), S("Ctrl+A"), 2},
        {S("muMainFileImportAnotherClientsReturns"), S("Another Client's W-2c Returns..."), {}, 2},
        {S("muMainFileExport"), S("Export..."), S("Ctrl+X"), 1, 32, SeparatorAfter},
        {S("muMainFileBackup"), S("Backup..."), {}, 1},
        {S("muMainFileRestore"), S("Restore..."), {}, 1, -1, SeparatorAfter},
        {S("muMainFileMagMedia"), S("Electronic Reporting..."), S("Ctrl+E"), 1, 8, SeparatorAfter},
        {S("muMainFilePrintForms"), S("Print Forms..."), S("Ctrl+F"), 1, 9},
        {S("muMainFilePrintSelectedRecord"), S("Print Forms for Selected Record..."), S("Ctrl+Alt+F"), 1, 9, SeparatorAfter},
        {S("muMainFilePrintControl"), S("Control Report"), S("Ctrl+P"), 1, 10},
        {S("muMainFileRegisterListing"), S("Register Listing"), S("Ctrl+R"), 1},
        {S("muMainFileStateWageReport"), S("State && Local Wage Report"), S("Ctrl+S"), 1, -1, SeparatorAfter},
        {S("muMainFileExit"), S("Exit this Form"), S("F10"), 1, 7, DefaultItem},
        {S("muMainOrderBy"), S("&Order By"), {}, 0},
        {S("muMainOrderByEmployeeName"), S("Employee Name"), {}, 1, -1, Radio},
        {S("muMainOrderBySequence"), S("Natural Order"), {}, 1, -1, Radio},
        {S("muMainOrderByTaxpayerID"), S("Social Security"), {}, 1, -1, Radio},
        {S("muMainOrderByState"), S("State"), {}, 1, -1, Radio},
        {S("muMainOrderByZip"), S("Zip Code"), {}, 1, -1, Radio},
        {S("muMainSecurity"), S("&Security"), {}, 0},
        {S("muMainSecuritySetPassword"), S("Set Password..."), {}, 1},
        {S("muMainSecurityClearPassword"), S("Clear Password..."), {}, 1},
        {S("muMainTools"), S("&Tools"), {}, 0},
        {S("muMainToolsReprintAll"), S("Clear Print Indicators..."), {}, 1},
        {S("muMainToolsReprintNone"), S("Set Print Indicators..."), {}, 1, -1, SeparatorAfter},
        {S("muMainToolsClearW3CIndicators"), S("Clear W-3C Indicators..."), {}, 1},
        {S("muMainToolsSetW3CIndicators"), S("Set W-3C Indicators..."), {}, 1, -1, SeparatorAfter},
        {S("muMainToolsClearMagIndicators"), S("Clear Efile Indicators..."), {}, 1},
        {S("muMainToolsSetMagIndicators"), S("Set Efile Indicators..."), {}, 1, -1, SeparatorAfter},
        {S("muMainToolsPrintWindow"), S("Print Window..."), {}, 1},
        {S("muMainToolsKillThisFile"), S("Kill This File..."), {}, 1, 35, SeparatorAfter},
        {S("muMainToolsAddressVerification"), S("Address Verification"), S("Ctrl+Alt+V"), 1, 46},
    };
}

entry::FrameDesc FrameDataOfW2c()
{
    entry::FrameDesc f;
    // Each Order By radio item picks the index the records sort by.
    f.orderBy = {{S("muMainOrderByEmployeeName"), S("IX_NAME")},
                 {S("muMainOrderBySequence"), S("IX_DEFAULT")},
                 {S("muMainOrderByTaxpayerID"), S("IX_TIN")},
                 {S("muMainOrderByState"), S("IX_STATE")},
                 {S("muMainOrderByZip"), S("IX_ZIP")}};
    f.locate = {{S("SSN"), 9, S("SSN")},
                {S("LastName"), 15, S("Last Name")},
                {S("FirstName"), 14, S("First Name")},
                {S("MiddleInitial"), 2, S("MI")},
                {S("State"), 3, S("ST")},
                {S("Zip"), 6, S("Zip")},
                {S("Year"), 4, S("Year")},
                {S("Counter"), 6, S("ID #")},
                {S("Void"), 4, S("Void"), true},
                {S("Mag"), 5, S("Efile"), true},
                {S("Summary"), 4, S("W-3c"), true},
                {S("Printed"), 5, S("Printed"), true}};
    f.lookups = {StatesLookup(), {S("Country"), S("Code"), {{S("Code"), 2, S("Code")}, {S("Country"), 30, S("Country")}}}};
    f.required = {{S("edSSN"), S("SSN"), S("Correct SSN"), 1006, entry::EvenForCorrections}};
    f.payer.memoPoints = {8, 8, 8, 8, 8, 8};
    f.foreign.check = S("chForeign");
    f.foreign.column = S("Foreign");
    // The domestic and foreign-only controls share the city row in Demographics; chForeign and the
    // Foreign column decide between them.
    f.foreign.domestic = {S("edCity"), S("coState"), S("edZip"), S("edZipExt")};
    f.foreign.foreignOnly = {S("edForeignCity"), S("edForeignState"), S("edForeignPostal"), S("coCountryCode")};
    return f;
}

// The export offers the identity by default and every box of both sides on
// request; the backup holds every stored column but the entry number.
const entry::ReturnFilesDesc* ReturnFilesOfW2c()
{
    // Built once on the first call; the returned pointer stays valid because the object is static.
    static const entry::ReturnFilesDesc desc = [] {
        entry::ReturnFilesDesc d;
        d.exportChosen = {S("LastName"), S("MiddleInitial"), S("FirstName"), S("Suffix"), S("EmployeeFullName"),
                          S("EmployeePFullName"), S("Street"), S("Street2"), S("City"), S("State"), S("Zip"),
                          S("ZipExt"), S("Foreign"), S("ForeignStatePostalCC"), S("ForeignCountry"), S("TaxpayerID"),
                          S("IncorrectSSN"), S("Email"), S("Year")};
        QStringList stored;
        for (const db::FieldDef& field : W2C_f::Definition(QString()).fields)
            stored << QString::fromLatin1(field.name.data(), qsizetype(field.name.size()));
        const QStringList names = {S("FirstName"), S("MiddleInitial"), S("LastName")};
        for (const QString& name : stored) {
            // A stored name counts as a box when it starts with P or C, its twin with the other
            // letter is stored too, and it is not a name part. So PWages with CWages is offered,
            // PFirstName is not, and City is not, since Pity is not stored.
            const bool box = (name.startsWith(QLatin1Char('P')) || name.startsWith(QLatin1Char('C'))) &&
                             stored.contains(QLatin1Char(name.front() == QLatin1Char('P') ? 'C' : 'P') + name.mid(1)) &&
                             !names.contains(name.mid(1));
            if (box)
                d.exportOffered << name;
            // The backup keeps every column but Counter, upper case.
            if (name != QLatin1String("Counter"))
                d.backupColumns << name.toUpper();
        }
        // The three marks are offered too, after the boxes.
        d.exportOffered << S("Printed") << S("Summary") << S("Mag");
        return d;
    }();
    return &desc;
}

}  // namespace

const entry::RecordRulesDesc& W2cRules() { return W2cRecordRules::Rules(); }

// Built once on the first call. The boxes go in order: identity, federal, state, swap button and
// email. The window is 790 by 606 + 30 = 636.
const entry::FormDesc& W2cDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 27;
        d.className = S("TqlW2C");
        d.designCaption = S("W-2C");
        d.formName = S("W-2C");
        d.typeOfReturn = S("W2C");
        d.passwordColumn = S("PasswordW2C");
        d.titleLines = {S("Corrected Wage and"), S("Tax Statement")};
        d.ombCaption = S("OMB No. 1545-0008");
        d.formLabel = S("W-2c");
        d.clientSize = QSize(790, kFoot + 30);
        d.firstBox = S("edFirstName");
        d.startBox = S("edFirstName");
        d.firstReturnBox = S("edYear");
        d.recipientNoun = StringTable::Load(525);
        d.records = &W2cRules();
        d.nameColumn = S("LastName");
        d.frameData = FrameDataOfW2c();
        d.totalsPanel = S("pnYear");

        d.boxes = Demographics();
        // Each part is copied and appended behind the identity boxes.
        for (std::vector<Box> part : {FederalBoxes(), StateBoxes()})
            d.boxes.insert(d.boxes.end(), part.begin(), part.end());
        // The swap button sits in the employer column at (400, 158) and carries F6, as the Swap
        // Containers menu item does; it is also listed in hiddenInPrint.
        d.boxes.push_back(MakeBox(S("pnSwap"), QString(), QRect(400, 158, 200, 30),
                                  {[] {
                                      Entry e = Edit(S("bContainerSwap"), QString(), Kind::Button, 0, QRect(2, 2, 196, 26));
                                      e.checkCaption = S("State / Local Information (F6)");
                                      return e;
                                  }()},
                                  entry::Plain | entry::NoCaptionClick));
        d.boxes.push_back(MakeBox(S("pnEmail"), S("E-&Mail:"), QRect(kLeft, kFoot, 388, 22),
                                  {Edit(S("edEmail"), S("Email"), Kind::Text, entry::TabStopOnInsert)},
                                  entry::Plain | entry::NoCaptionClick));
        d.frame = FrameOfW2c();
        d.hiddenInPrint = {S("bContainerSwap")};
        d.menus = MenusOfW2c();
        // The employer memo opens the client's general page, and each of the four state ID lists
        // opens its state ID page.
        d.clientClicks = {{S("memoClientInformation"), entry::ClientPage::General},
                          {S("coState1IDp"), entry::ClientPage::StateID},
                          {S("coState1IDc"), entry::ClientPage::StateID},
                          {S("coState2IDp"), entry::ClientPage::StateID},
                          {S("coState2IDc"), entry::ClientPage::StateID}};
        // Totals and the federal column both take the corrected side.
        d.amountColumns = {S("CWages")};
        d.federalColumn = S("CFederal");
        d.registers = W2cReports::Register();
        d.returnFiles = ReturnFilesOfW2c();
        d.printFormType = S("W-2C");
        d.printDriverOnly = true;
        d.printGeometry = &W2cPrinting::Geometry();
        d.gdiLayout = &W2cPrinting::Layout();
        d.controlReport = W2cReports::ControlReport();
        d.workTableReport = W2Reports::CorrectedStateWageReport();
        d.wageEfile = &W2cWageEfile();
        d.textImport = &W2cTextImport::Desc();
        return d;
    }();
    return desc;
}

}  // namespace WageForms
