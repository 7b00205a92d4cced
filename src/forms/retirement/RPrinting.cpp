// Where the dot-matrix and PCL runs put each item of a 1099-R, as the
// preprinted forms and our overlays expect it, and the sheets of the three
// print paths: where the driver path places each copy's form images.
#include "forms/retirement/RPrinting.h"

#include "forms/retirement/RRecordRules.h"
#include "framework/entry/EntryWindow.h"
#include "platform/db/Table.h"
#include "printing/GDIprt.h"

namespace RPrinting {

namespace {

using namespace rawlayout;

// Money masks, one per printed width. The number in each name is the width of the positive
// picture, so kMask12 is 12 characters. The negative section drops one digit to make room for the
// parentheses.
constexpr const char* kMask9 = "000000.00;(00000.00)";
constexpr const char* kMask10 = "0000000.00;(000000.00)";
constexpr const char* kMask11 = "00000000.00;(0000000.00)";
constexpr const char* kMask12 = "000000000.00;(00000000.00)";
constexpr const char* kMask13 = "0000000000.00;(000000000.00)";
// Three digits, enough for a whole percent up to 100.
constexpr const char* kPercent = "000";

// Box 2a shows a zero taxable amount for the distribution codes that call for it.
bool ShowsZeroTaxable(const db::Table& record)
{
    // Reads DistCode by name and leaves the decision to RRecordRules, so the printed box 2a
    // follows the same list of codes as the record rules.
    return RRecordRules::ShowZeroTaxable(record.FieldByName(QStringLiteral("DistCode")).AsString());
}

// The box 2a item for a given mask. It passes ShowsZeroTaxable as the item's last member, which is
// how the printer can ask whether a zero taxable amount is printed for this record.
constexpr Item Taxable(const char* mask)
{
    return {What::Amount, "Taxable", 0, mask, nullptr, nullptr, &ShowsZeroTaxable};
}
// The first state and payer-state-number pair. The cut value differs by layout: 13 on the
// dot-matrix form, 15 on the PCL form, 0 on the four-up panel.
constexpr Item State1(int cut) { return StatePair("State1", "PayerState1Number", cut); }
constexpr Item State2(int cut) { return StatePair("State2", "PayerState2Number", cut); }

// Each entry is a line and a column on the dot-matrix form, followed by the item. Lines reach 28,
// within the 33 lines per form set in Geometry. The widths fit the columns: box 8's nine-character
// mask at column 55 fills columns 55 to 63, so its percent starts at 64.
constexpr DotItem kDot[] = {
    {1, 25, Mark("Void")},
    {1, 34, Mark("CorrectedG")},
    {4, 7, Of(What::PayerName1, 32)},
    {4, 41, Amount("Gross", kMask12)},
    {5, 7, Of(What::PayerName2, 32)},
    {6, 7, Of(What::PayerStreet1, 32)},
    {7, 7, Of(What::PayerStreet2, 32)},
    {7, 41, Taxable(kMask12)},
    {8, 7, Of(What::PayerCityLine, 32)},
    {9, 7, Of(What::PayerPhoneAsked)},
    {9, 52, Mark("TaxableNotDetermined")},
    {9, 66, Mark("TotalDist")},
    {13, 9, Of(What::PayerTIN)},
    {13, 26, Of(What::RecipientTIN)},
    {13, 41, Amount("Capital", kMask12)},
    {13, 55, Amount("Federal", kMask12)},
    {16, 7, Text("Name1", 32)},
    {17, 7, Text("Name2", 32)},
    {17, 41, Amount("Employee", kMask12)},
    {17, 55, Amount("NetUnreal", kMask12)},
    {19, 7, Of(What::StreetLine, 32)},
    {20, 7, Text("Street2", 32)},
    {20, 45, Text("DistCode")},
    {20, 52, Mark("IRASEP")},
    // Box 8 ends where its percentage begins.
    {20, 55, Amount("Other", kMask9)},
    {20, 64, Amount("OtherPct", kPercent)},
    {22, 7, Of(What::CityLine32, 32)},
    {22, 49, Amount("YourPct", kPercent)},
    {22, 55, Amount("TotalEmployee", kMask12)},
    {24, 41, Amount("State1Tax", kMask12)},
    {24, 55, State1(13)},
    {24, 69, Amount("State1Dist", kMask10)},
    {25, 7, Amount("InRothRollover", kMask13)},
    {25, 29, Text("RothDate")},
    {25, 41, Amount("State2Tax", kMask12)},
    {25, 55, State2(13)},
    {25, 69, Amount("State2Dist", kMask10)},
    {27, 41, Amount("Local1Tax", kMask12)},
    {27, 55, Text("Local1")},
    {27, 69, Amount("Local1Dist", kMask10)},
    {28, 8, Text("Account")},
    {28, 41, Amount("Local2Tax", kMask12)},
    {28, 55, Text("Local2")},
    {28, 69, Amount("Local2Dist", kMask10)},
};

// The payer and recipient columns first, then the amount columns.
constexpr PclItem kPcl[] = {
    {AnyPage, 29.5, 1.75, Mark("CorrectedG")},
    {AnyPage, 3, 4.3, Of(What::PayerName1)},
    {AnyPage, 3, 5.3, Of(What::PayerName2)},
    {AnyPage, 3, 6.3, Of(What::PayerStreet1)},
    {AnyPage, 3, 7.3, Of(What::PayerStreet2)},
    {AnyPage, 3, 8.3, Of(What::PayerCityLine)},
    {AnyPage, 3, 9.6, Of(What::PayerPhoneAsked)},
    {AnyPage, 7, 13.7, Of(What::PayerTIN)},
    {AnyPage, 23, 13.7, Of(What::RecipientTIN)},
    {RecipientCopy, 3, 17, Of(What::RecipientLine, 1)},
    {RecipientCopy, 3, 18, Of(What::RecipientLine, 2)},
    {RecipientCopy, 3, 19, Of(What::RecipientLine, 3)},
    {RecipientCopy, 3, 20, Of(What::RecipientLine, 4)},
    {RecipientCopy, 3, 21, Of(What::RecipientLine, 5)},
    {RecipientCopy, 3, 22, Of(What::RecipientLine, 6)},
    {FedCopyA, 3, 16, Text("Name1")},
    {FedCopyA, 3, 17, Text("Name2")},
    {FedCopyA, 3, 19.7, Of(What::StreetLine, 40)},
    {FedCopyA, 3, 20.7, Text("Street2")},
    {FedCopyA, 3, 22.7, Of(What::CityLineWide)},
    {AnyPage, 3, 25.7, Amount("InRothRollover", kMask13)},
    {AnyPage, 25, 25.7, Text("RothDate")},
    {AnyPage, 38, 4.7, Amount("Gross", kMask13)},
    {AnyPage, 38, 7.7, Taxable(kMask13)},
    {AnyPage, 48, 9.85, Mark("TaxableNotDetermined")},
    {AnyPage, 62, 9.85, Mark("TotalDist")},
    {AnyPage, 38, 13.7, Amount("Capital", kMask13)},
    {AnyPage, 52, 13.7, Amount("Federal", kMask13)},
    {AnyPage, 38, 17.7, Amount("Employee", kMask13)},
    {AnyPage, 52, 17.7, Amount("NetUnreal", kMask13)},
    {AnyPage, 41, 20.8, Text("DistCode")},
    {AnyPage, 48, 20.9, Mark("IRASEP")},
    {AnyPage, 51.1, 20.7, Amount("Other", kMask11)},
    {AnyPage, 60.5, 20.7, Amount("OtherPct", kPercent)},
    {AnyPage, 45.5, 22.8, Amount("YourPct", kPercent)},
    {AnyPage, 52, 22.8, Amount("TotalEmployee", kMask13)},
    {AnyPage, 38, 24.8, Amount("State1Tax", kMask13)},
    {AnyPage, 51, 24.8, State1(15)},
    {AnyPage, 64.5, 24.8, Amount("State1Dist", kMask12)},
    {AnyPage, 38, 25.9, Amount("State2Tax", kMask13)},
    {AnyPage, 51, 25.9, State2(15)},
    {AnyPage, 64.5, 25.9, Amount("State2Dist", kMask12)},
    {AnyPage, 38, 27.8, Amount("Local1Tax", kMask13)},
    {AnyPage, 52, 27.8, Text("Local1")},
    {AnyPage, 64.5, 27.8, Amount("Local1Dist", kMask12)},
    {AnyPage, 4, 28.9, Text("Account")},
    {AnyPage, 38, 28.9, Amount("Local2Tax", kMask13)},
    {AnyPage, 52, 28.9, Text("Local2")},
    {AnyPage, 64.5, 28.9, Amount("Local2Dist", kMask12)},
};

// One panel of the four-up page (copies B, C, 2 and 2 of one return).
constexpr PclItem kFourUp[] = {
    {AnyPage, 11.3, 2.5, Mark("CorrectedG")},
    {AnyPage, 4, 5, Amount("Gross", kMask12)},
    {AnyPage, 17, 5, Taxable(kMask12)},
    {AnyPage, 10.2, 6.6, Mark("TaxableNotDetermined")},
    {AnyPage, 20.2, 6.6, Mark("TotalDist")},
    {AnyPage, 3, 9, Of(What::PayerTIN)},
    {AnyPage, 16, 9, Of(What::RecipientTIN)},
    {AnyPage, 5, 11, Of(What::PayerName1)},
    {AnyPage, 5, 12, Of(What::PayerName2)},
    {AnyPage, 5, 13, Of(What::PayerStreet1)},
    {AnyPage, 5, 14, Of(What::PayerStreet2)},
    {AnyPage, 5, 15, Of(What::PayerCityLine)},
    {AnyPage, 5, 15, Of(What::PayerPhoneInRoom)},
    {AnyPage, 5, 17, Text("Account")},
    {AnyPage, 27, 17, Text("RothDate")},
    {AnyPage, 5, 19, Of(What::RecipientLine, 1)},
    {AnyPage, 5, 20, Of(What::RecipientLine, 2)},
    {AnyPage, 5, 21, Of(What::RecipientLine, 3)},
    {AnyPage, 5, 22, Of(What::RecipientLine, 4)},
    {AnyPage, 5, 23, Of(What::RecipientLine, 5)},
    {AnyPage, 4, 26, Amount("Capital", kMask12)},
    {AnyPage, 16, 26, Amount("Federal", kMask12)},
    {AnyPage, 29, 26, Amount("Employee", kMask12)},
    {AnyPage, 4, 30, Amount("NetUnreal", kMask12)},
    {AnyPage, 16, 30, Text("DistCode")},
    {AnyPage, 22.5, 29.8, Mark("IRASEP")},
    {AnyPage, 28, 30, Amount("Other", kMask10)},
    {AnyPage, 36, 30, Amount("OtherPct", kPercent)},
    {AnyPage, 4.5, 33, Amount("YourPct", kPercent)},
    {AnyPage, 15, 33, Amount("TotalEmployee", kMask12)},
    {AnyPage, 29, 33, Amount("InRothRollover", kMask12)},
    {AnyPage, 2.5, 35, Amount("State1Tax", kMask12)},
    {AnyPage, 15, 35, State1(0)},
    {AnyPage, 29, 35, Amount("State1Dist", kMask12)},
    {AnyPage, 2.5, 36, Amount("State2Tax", kMask12)},
    {AnyPage, 15, 36, State2(0)},
    {AnyPage, 29, 36, Amount("State2Dist", kMask12)},
    {AnyPage, 2.5, 38, Amount("Local1Tax", kMask12)},
    {AnyPage, 15, 38, Text("Local1")},
    {AnyPage, 29, 38, Amount("Local1Dist", kMask12)},
    {AnyPage, 2.5, 39, Amount("Local2Tax", kMask12)},
    {AnyPage, 15, 39, Text("Local2")},
    {AnyPage, 29, 39, Amount("Local2Dist", kMask12)},
};

// These three lists fill the fourth member of the layouts in this order, with nullptr in the third
// slot. kNumbers pairs each percent column with 99.
constexpr const char* kFilled[] = {"Name1", "Name2", "Street", "Street2"};
constexpr const char* kMarks[] = {"Void", "TotalDist", "TaxableNotDetermined", "IRASEP"};
constexpr Filled kNumbers[] = {{"OtherPct", 99}, {"YourPct", 99}};

}  // namespace

// Built once on the first call and returned by reference, so every caller shares the same layouts.
// Function-local static initialisation runs only once, even with concurrent first calls.
const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        // The 1099-R's box on the 1096 sits on a lower line than the core forms'.
        entry::RawLayouts l{kDot, {7, 20, 46, 75, 15, 22}, kPcl, {43, 11.75, true, 28.25},
                            {kFilled, kMarks, nullptr, kNumbers}};
        // pclFourUp is set after the braced construction above, together with the four-up panel
        // table and its two numbers.
        l.pclFourUp = {kFourUp, 44, 41.9};
        return l;
    }();
    return layouts;
}

namespace {

// The quarter-page copies of one return (4-UP and the pressure seal) show the
// recipient block as it stands, the apartment left out, never moved down.
void RecipientBlock(TEntryWindow& window)
{
    // Quarter copies are recognised by the print dialog having at least four template names. That
    // holds for the four-up (4 images) and the pressure seal (5 images) from DriverCopies, but not
    // for the single or with-instructions copies. With no dialog, the short-circuit leaves
    // quarters false.
    const bool quarters = GDIDlg && GDIDlg->TemplateNames.size() >= 4;
    window.BuildRecipientAddress(quarters, quarters);
}

// Returns the four arrangements in a fixed order: single, with instructions, four-up, pressure
// seal.
std::vector<entry::CopyPlaces> DriverCopies()
{
    using entry::ImagePlace;
    // The corner flag sets. Edges lying on the sheet's outer top or left sides are kept in place,
    // while the right and bottom edges are clamped.
    constexpr unsigned kTopLeft = entry::KeepLeft | entry::KeepTop;
    constexpr unsigned kTopRight = entry::KeepTop | entry::ClampRight;
    constexpr unsigned kBottomLeft = entry::KeepLeft | entry::ClampBottom;
    // A copy of one image: two returns to the sheet, 5.5 inches apart.
    entry::CopyPlaces single;
    single.images = 1;
    // Measured in inches. The image runs from 0.375 to 5.075 down the sheet, ending above the
    // 5.5-inch pitch where the second return starts.
    single.places = {{QRectF(0.5, 0.375, 7.3, 4.7)}};
    single.formsPerPage = 2;
    single.pitch = 5.5;
    // A copy with its instructions: the form above the cut, the instructions below.
    entry::CopyPlaces withInstructions;
    withInstructions.images = 2;
    // The instructions start at 5.625, one eighth of an inch below the 5.5 cut, and run to 10.625.
    withInstructions.places = {{QRectF(0.5, 0.375, 7.3, 4.7)}, {QRectF(0.5, 5.625, 7.3, 5.0)}};
    withInstructions.cutLine = 5.5;
    withInstructions.cutLineUnderImage = true;
    // 4-UP: the four quarters of a letter sheet.
    entry::CopyPlaces fourUp;
    fourUp.images = 4;
    // Each quarter is 3.9 by 4.875. The columns at 0.25 and 4.325 leave a 0.175 gap and end at
    // 8.225. The rows are 5.45 apart, so the lower row ends at 10.569583.
    fourUp.places = {ImagePlace{QRectF(0.25, 0.244583, 3.9, 4.875), false, true, kTopLeft},
                     ImagePlace{QRectF(4.325, 0.244583, 3.9, 4.875), false, true, kTopRight},
                     ImagePlace{QRectF(0.25, 5.694583, 3.9, 4.875), false, true, kBottomLeft},
                     ImagePlace{QRectF(4.325, 5.694583, 3.9, 4.875), false, true, entry::ClampRightBottom}};
    // The pressure seal: four quarters and the mailer below them on a legal sheet.
    entry::CopyPlaces seal;
    seal.images = 5;
    // The right quarters are 1/32 inch wider than the left ones (3.59375 against 3.5625). Unlike
    // in the four-up, the lower-left quarter keeps only its left edge. The mailer spans 10.75 to
    // 13.75.
    seal.places = {ImagePlace{QRectF(0.59375, 0.5, 3.5625, 4.53125), false, true, kTopLeft},
                   ImagePlace{QRectF(4.28125, 0.5, 3.59375, 4.53125), false, true, kTopRight},
                   ImagePlace{QRectF(0.59375, 5.4, 3.5625, 4.53125), false, true, entry::KeepLeft},
                   ImagePlace{QRectF(4.28125, 5.4, 3.59375, 4.53125), false, true, entry::ClampRightBottom},
                   ImagePlace{QRectF(0.5, 10.75, 7.3, 3.0), false, true, entry::ClampRightBottom}};
    // The mailer ends at 13.75, beyond an 11-inch letter sheet, so this arrangement needs the
    // 14-inch legal sheet.
    seal.paper = entry::Paper::Legal;
    return {single, withInstructions, fourUp, seal};
}

}  // namespace

// Built once on the first call. 33 lines over the 5.5-inch pitch gives 6 lines per inch. Two forms
// a page at that pitch matches the single copy's two returns per sheet.
const entry::PrintGeometry& Geometry()
{
    static const entry::PrintGeometry geometry = [] {
        entry::PrintGeometry g;
        g.formsPerPage = 2;
        g.linesPerForm = 33;
        g.pitch = 5.5;
        g.copies = DriverCopies();
        g.sharedTokens = entry::SharedTokens::InformationReturn;
        // Installs RecipientBlock as the driver path's recipient-address hook, so the quarter
        // check runs each time the address is built.
        g.gdiHooks.recipientAddress = &RecipientBlock;
        g.transmittal.name = QStringLiteral("1096");
        g.transmittal.summaryCaption = QStringLiteral("&Summary 1096");
        g.transmittal.preparingMessage = 568;
        g.transmittal.doneMessage = 569;
        g.transmittal.offsetRow = 30;
        g.transmittal.typeBoxLine = 25.7;
        return g;
    }();
    return geometry;
}

}  // namespace RPrinting
