// Where the 5498's print runs put each item of a return. Two forms share a
// page on every path: 33 print lines, or 5.5 inches, apart. The dot-matrix
// payer block is the short one (name, street and city line), the PCL one
// all five lines; the telephone line shows when the client prints it. The
// PCL form takes the amounts of boxes 1 to 4 and the marks of boxes 7 and 11
// at other places over its overlay than on preprinted stock. The form
// images take the places of their tokens from the data-only layout
// (tools/formplaces).
#include "forms/f5498/F5498Printing.h"
#include "platform/rtl/Text.h"

#include "forms/shared/PrintSheets.h"
#include "foundation/QLDMod.h"
#include "framework/entry/EntryForm.h"
#include "framework/entry/EntryWindow.h"
#include "platform/db/Table.h"

namespace F5498Printing {

namespace {

using namespace rawlayout;

constexpr const char* kMask12 = "000000000.00;(00000000.00)";
constexpr const char* kMask13 = "0000000000.00;(000000000.00)";

// The 5498 on its 33-line preprinted form; lines 29 to 33 stay empty.
constexpr DotItem kDot[] = {
    {1, 25, Mark("Void")},
    {1, 33, Mark("CorrectedG")},
    {4, 7, Of(What::PayerName1, 32)},
    {5, 7, Of(What::PayerName2, 32)},
    {5, 41, Amount("IRA", kMask12)},
    {6, 7, Of(What::PayerStreet1, 32)},
    {7, 41, Amount("Rollover", kMask12)},
    {9, 7, Of(What::PayerPhoneAsked)},
    {10, 41, Amount("RothIRAConversion", kMask12)},
    {10, 55, Amount("Rechar", kMask12)},
    {13, 9, Of(What::PayerTIN)},
    {13, 26, Of(What::RecipientTIN)},
    {13, 41, Amount("FairMarket", kMask12)},
    {13, 55, Amount("LifeInsurance", kMask12)},
    {14, 44, Mark("IRAInd", "XX")},
    {14, 50, Mark("SEPInd", "XX")},
    {14, 58, Mark("SIMPLEInd", "XX")},
    {14, 66, Mark("RothIRAInd")},
    {15, 7, Text("Name1", 32)},
    {16, 7, Text("Name2", 32)},
    {16, 41, Amount("SEP", kMask12)},
    {16, 55, Amount("SIMPLE", kMask12)},
    {18, 7, Of(What::StreetLine, 32)},
    {18, 41, Amount("RothIRA", kMask12)},
    {18, 66, Mark("RMDInd")},
    {19, 7, Text("Street2", 32)},
    {20, 42, Date("Box12a")},
    {20, 55, Amount("Box12b", kMask12)},
    {22, 7, Of(What::CityLine32, 32)},
    {22, 41, Amount("Box13a", kMask12)},
    {22, 54, Text("Box13b")},
    {22, 59, Text("Box13c")},
    {25, 41, Amount("Box14a", kMask12)},
    {25, 60, Text("Box14b")},
    {28, 7, Text("Account")},
    {28, 41, Amount("Box15a", kMask12)},
    {28, 60, Text("Box15b")},
};

// Rows within the form's half of the page, in the order they are sent.
constexpr PclItem kPcl[] = {
    {AnyPage, 29, 1.9, Mark("CorrectedG")},
    {AnyPage, 3, 4.8, Of(What::PayerName1)},
    {AnyPage, 3, 5.8, Of(What::PayerName2)},
    {AnyPage, 3, 6.8, Of(What::PayerStreet1)},
    {AnyPage, 3, 7.8, Of(What::PayerStreet2)},
    {AnyPage, 3, 8.8, Of(What::PayerCityLine)},
    {AnyPage, 3, 9.8, Of(What::PayerPhoneAsked)},
    {AnyPage, 7, 13.5, Of(What::PayerTIN)},
    {AnyPage, 23, 13.5, Of(What::RecipientTIN)},
    {FedCopyA, 3, 15.8, Text("Name1")},
    {FedCopyA, 3, 16.8, Text("Name2")},
    {FedCopyA, 3, 18.8, Of(What::StreetLine, 40)},
    {FedCopyA, 3, 19.8, Text("Street2")},
    {FedCopyA, 3, 22.5, Of(What::CityLineWide)},
    {RecipientCopy, 3, 16, Of(What::RecipientLine, 1)},
    {RecipientCopy, 3, 17, Of(What::RecipientLine, 2)},
    {RecipientCopy, 3, 18, Of(What::RecipientLine, 3)},
    {RecipientCopy, 3, 19, Of(What::RecipientLine, 4)},
    {RecipientCopy, 3, 20, Of(What::RecipientLine, 5)},
    {RecipientCopy, 3, 21, Of(What::RecipientLine, 6)},
    {AnyPage, 4, 28.8, Text("Account")},
    {Overlay, 38, 4.8, Amount("IRA", kMask13)},
    {Overlay, 38, 7.7, Amount("Rollover", kMask13)},
    {Overlay, 38, 10.7, Amount("RothIRAConversion", kMask13)},
    {Overlay, 52, 10.7, Amount("Rechar", kMask13)},
    {Overlay, 41.39, 14.9, Mark("IRAInd")},
    {Overlay, 47.7, 14.9, Mark("SEPInd")},
    {Overlay, 54.59, 14.9, Mark("SIMPLEInd")},
    {Overlay, 62.3, 14.9, Mark("RothIRAInd")},
    {Overlay, 62.3, 18.77, Mark("RMDInd")},
    {NoOverlay, 38, 5.8, Amount("IRA", kMask13)},
    {NoOverlay, 38, 7.8, Amount("Rollover", kMask13)},
    {NoOverlay, 38, 10.8, Amount("RothIRAConversion", kMask13)},
    {NoOverlay, 52, 10.8, Amount("Rechar", kMask13)},
    {NoOverlay, 40.6, 15, Mark("IRAInd")},
    {NoOverlay, 47.25, 15, Mark("SEPInd")},
    {NoOverlay, 54.8, 15, Mark("SIMPLEInd")},
    {NoOverlay, 62.7, 15, Mark("RothIRAInd")},
    {NoOverlay, 62.7, 19, Mark("RMDInd")},
    {AnyPage, 38, 13.8, Amount("FairMarket", kMask13)},
    {AnyPage, 52, 13.8, Amount("LifeInsurance", kMask13)},
    {AnyPage, 38, 16.8, Amount("SEP", kMask13)},
    {AnyPage, 52, 16.8, Amount("SIMPLE", kMask13)},
    {AnyPage, 38, 18.9, Amount("RothIRA", kMask13)},
    {AnyPage, 39.5, 20.95, Date("Box12a")},
    {AnyPage, 52, 20.95, Amount("Box12b", kMask13)},
    {AnyPage, 38, 22.95, Amount("Box13a", kMask13)},
    {AnyPage, 51, 22.95, Text("Box13b")},
    {AnyPage, 56, 22.95, Text("Box13c")},
    {AnyPage, 38, 25.8, Amount("Box14a", kMask13)},
    {AnyPage, 56, 25.8, Text("Box14b")},
    {AnyPage, 38, 28.8, Amount("Box15a", kMask13)},
    {AnyPage, 56, 28.8, Text("Box15b")},
};

// The alignment form: the participant's block filled with "X", a void
// return with every kind of IRA and the RMD marked.
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street", "Street2"};
constexpr const char* kAlignmentMarks[] = {"Void", "IRAInd", "SEPInd", "SIMPLEInd", "RothIRAInd", "RMDInd"};

}  // namespace

std::optional<QString> PhoneToken(TEntryWindow& window, const QString& token)
{
    if (token != QLatin1String("~F.6"))
        return std::nullopt;
    return QLDM->FilerPhoneLine(window.ClientRow().FieldByName(S("PrintTelephone")).AsBoolean());
}

const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        // No federal income tax withheld on the 1096 of the 5498; its "X"
        // in the 5498 box on line 22 and row 28.25.
        entry::RawLayouts l{kDot, {7, 20, 0, 75, 35, 22}, kPcl, {0, 31.75, true, 28.25},
                            {kAlignmentFilled, kAlignmentMarks}};
        // Three payer lines on the dot-matrix form; all five on the PCL form.
        l.shortPayerOnDot = true;
        return l;
    }();
    return layouts;
}

const entry::GdiLayout& GdiLayout()
{
    static const entry::GdiLayout layout = [] {
        using entry::GdiItemKind;
        using K = entry::GdiTokenKind;
        entry::GdiLayout l;
        const auto token = [](const char* name, const char* field, K kind) {
            return entry::GdiToken{S(name), S(field), kind, {}, 0, {}};
        };
        l.tokens = {
            token("~1", "IRA", K::Amount),        token("~2", "Rollover", K::Amount),
            token("~3", "RothIRAConversion", K::Amount), token("~4", "Rechar", K::Amount),
            token("~5", "FairMarket", K::Amount), token("~6", "LifeInsurance", K::Amount),
            token("~7A", "IRAInd", K::Mark),      token("~7B", "SEPInd", K::Mark),
            token("~7C", "SIMPLEInd", K::Mark),   token("~7D", "RothIRAInd", K::Mark),
            token("~8", "SEP", K::Amount),        token("~9", "SIMPLE", K::Amount),
            token("~10", "RothIRA", K::Amount),   token("~11", "RMDInd", K::Mark),
            token("~12A", "Box12a", K::Date),     token("~12B", "Box12b", K::Amount),
            token("~13A", "Box13a", K::Amount),   token("~13B", "Box13b", K::Text),
            token("~13C", "Box13c", K::Text),     token("~14A", "Box14a", K::Amount),
            token("~14B", "Box14b", K::Text),     token("~15A", "Box15a", K::Amount),
            token("~15B", "Box15b", K::Text),
        };
        l.fillToken = &PhoneToken;
        l.common = {
            .correctedMark = {32.9, 3},
            .payerFirstLine = {6.5, 5.5},
            .payerLineStep = 1,
            .fourLinePayer = false,
            .payerPhone = {6.5, 10.9},
            .payerTIN = {10, 14.8},
            .recipientTIN = {27, 14.8},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.5, 17.5},
            .name1 = {6.5, 16.8},
            .name2 = {6.5, 17.8},
            .streetLine = {6.5, 20.0},
            .street2 = {6.5, 21.0},
            .cityLine = {6.5, 23.8},
            .account = {7, 29.8},
            .secondTINMark = {},
            .phoneAsked = true,
        };
        // The data-only amounts take the wide mask (the item's default).
        const auto box = [](auto... item) { return GdiLayouts::TokenBox(item...); };
        using I = GdiItemKind;
        l.boxes = {
            box("~1", "IRA", 42, 6.7, I::Amount),
            box("~2", "Rollover", 42, 8.8, I::Amount),
            box("~3", "RothIRAConversion", 42, 11.7, I::Amount),
            box("~4", "Rechar", 56, 11.7, I::Amount),
            box("~5", "FairMarket", 42, 14.8, I::Amount),
            box("~6", "LifeInsurance", 56, 14.8, I::Amount),
            box("~7A", "IRAInd", 44.4, 16, I::Mark),
            box("~7B", "SEPInd", 50.4, 16, I::Mark),
            box("~7C", "SIMPLEInd", 58.3, 16, I::Mark),
            box("~7D", "RothIRAInd", 66, 16, I::Mark),
            box("~8", "SEP", 42, 17.85, I::Amount),
            box("~9", "SIMPLE", 56, 17.85, I::Amount),
            box("~10", "RothIRA", 42, 19.85, I::Amount),
            box("~11", "RMDInd", 66, 20, I::Mark),
            box("~12A", "Box12a", 43, 21.801, I::Date),
            box("~12B", "Box12b", 56, 21.801, I::Amount),
            box("~13A", "Box13a", 42, 23.785, I::Amount),
            box("~13B", "Box13b", 54.5, 23.785, I::Text),
            box("~13C", "Box13c", 60, 23.785, I::Text),
            box("~14A", "Box14a", 42, 26.7, I::Amount),
            box("~14B", "Box14b", 60, 26.7, I::Text),
            box("~15A", "Box15a", 42, 29.7, I::Amount),
            box("~15B", "Box15b", 60, 29.7, I::Text),
        };
        return l;
    }();
    return layout;
}

const entry::PrintGeometry& Geometry()
{
    // Copy B in the upper half, its instructions under the cut; the
    // pressure-seal sheet is legal paper: instructions, Copy B, mailer.
    static const entry::PrintGeometry geometry = [] {
        entry::PrintGeometry g = PrintSheets::InformationReturn(
            QRectF(0.5, 0.3, 7.3, 4.7),
            {QRectF(0.6, 0.5, 7.5, 4.7), QRectF(0.6, 5.25, 7.3, 4.7), QRectF(0.5, 11.0, 7.3, 2.75)},
            QSizeF(7.5, 4.7));
        // The dotted cut spans the instructions below it, not the sheet.
        for (entry::CopyPlaces& copy : g.copies)
            if (copy.cutLine > 0)
                copy.cutLineUnderImage = true;
        // The preprinted 1096 marks the 5498 in its lower row of form types.
        g.transmittal.typeBoxLine = 29.25;
        return g;
    }();
    return geometry;
}

void Describe(entry::FormDesc& d)
{
    d.printFormType = S("5498");
    d.printOffsetRow = 23;
    d.column1096 = 35;
    d.rawLayouts = &RawLayouts();
    d.gdiLayout = &GdiLayout();
    d.printGeometry = &Geometry();
}

}  // namespace F5498Printing
