// Where the 1098-T's print runs put each item of a return. Three forms share
// a page on every path: 22 print lines, or 11/3 inch, apart; the filer's
// block has four lines above its telephone. The student's instructions are
// drawn by the images' "~INS" tokens only: the dot-matrix form has none and
// the PCL path prints its instructions overlay. The form images take the
// places of their tokens from the data-only layout (tools/formplaces).
#include "forms/f1098/T98TPrinting.h"
#include "platform/rtl/Text.h"

#include "forms/f1098/T98TWindowLink.h"
#include "framework/entry/EntryWindow.h"

#include "forms/shared/PrintSheets.h"
#include "framework/entry/EntryForm.h"

namespace T98TPrinting {

namespace {

using namespace rawlayout;

// The dot-matrix amounts, the images' and the PCL and data-only forms'.
constexpr const char* kMask8 = "00000000.00;(0000000.00)";
constexpr const char* kMask9 = "000000000.00;(00000000.00)";
constexpr const char* kMask10 = "0000000000.00;(000000000.00)";

// The 22-line preprinted form: boxes 1 and 2 beside the filer's block,
// the student's boxes beside the student's.
constexpr DotItem kDot[] = {
    {1, 25, Mark("Void")},
    {1, 33, Mark("CorrectedG")},
    {3, 7, Of(What::PayerName1, 32)},
    {4, 7, Of(What::PayerName2, 32)},
    {4, 41, Amount("Box1", kMask8)},
    {5, 7, Of(What::PayerStreet1, 32)},
    {6, 7, Of(What::PayerStreet2, 32)},
    {7, 7, Of(What::PayerPhone)},
    {7, 41, Amount("Box2", kMask8)},
    {9, 9, Of(What::PayerTIN)},
    {9, 26, Of(What::RecipientTIN)},
    {9, 66, Mark("Box3")},
    {11, 7, Text("Name1", 32)},
    {12, 7, Text("Name2", 32)},
    {12, 41, Amount("Box4", kMask8)},
    {12, 55, Amount("Box5", kMask8)},
    {14, 7, Of(What::StreetLine, 32)},
    {16, 7, Of(What::CityLine32, 32)},
    {16, 41, Amount("Box6", kMask8)},
    {16, 66, Mark("Box7")},
    {18, 7, Text("Account")},
    {18, 38, Mark("Halftime")},
    {18, 52, Mark("Graduate")},
    {18, 55, Amount("Box10", kMask8)},
};

// The items of every page, then the student's block: the six lines (with
// the account under them) of the overlays and of the preprinted copies but
// the federal Copy A, which takes the student's own lines.
constexpr PclItem kPcl[] = {
    {AnyPage, 29.5, 1.75, Mark("CorrectedG")},
    {AnyPage, 3, 4.1, Of(What::PayerName1)},
    {AnyPage, 3, 5, Of(What::PayerName2)},
    {AnyPage, 3, 5.9, Of(What::PayerStreet1)},
    {AnyPage, 3, 6.8, Of(What::PayerStreet2)},
    {AnyPage, 3, 7.8, Of(What::PayerPhone)},
    {AnyPage, 7, 9.7, Of(What::PayerTIN)},
    {AnyPage, 23, 9.7, Of(What::RecipientTIN)},
    {RecipientCopy, 3, 11.8, Of(What::RecipientLine, 1)},
    {RecipientCopy, 3, 12.8, Of(What::RecipientLine, 2)},
    {RecipientCopy, 3, 13.8, Of(What::RecipientLine, 3)},
    {RecipientCopy, 3, 14.8, Of(What::RecipientLine, 4)},
    {RecipientCopy, 3, 15.8, Of(What::RecipientLine, 5)},
    {RecipientCopy, 3, 16.8, Of(What::RecipientLine, 6)},
    {RecipientCopy, 3, 18.8, Text("Account")},
    {FedCopyA, 3, 11.7, Text("Name1")},
    {FedCopyA, 3, 12.7, Text("Name2")},
    {FedCopyA, 3, 14.7, Of(What::StreetLine, 40)},
    {FedCopyA, 3, 16.7, Of(What::CityLineWide)},
    {FedCopyA, 3, 18.7, Text("Account")},
    {AnyPage, 38, 4.75, Amount("Box1", kMask10)},
    {AnyPage, 38, 7.75, Amount("Box2", kMask10)},
    {AnyPage, 62.6, 9.75, Mark("Box3")},
    {AnyPage, 38, 12.75, Amount("Box4", kMask10)},
    {AnyPage, 52, 12.75, Amount("Box5", kMask10)},
    {AnyPage, 38, 16.75, Amount("Box6", kMask10)},
    {AnyPage, 62.5, 16.75, Mark("Box7")},
    {AnyPage, 34.8, 18.7, Mark("Halftime")},
    {AnyPage, 48.5, 18.7, Mark("Graduate")},
    {AnyPage, 52, 18.75, Amount("Box10", kMask10)},
};

// The alignment form: the student's block filled with "X" (both street
// lines), a void return of a graduate student at least half-time.
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street", "Street2"};
constexpr const char* kAlignmentMarks[] = {"Void", "Halftime", "Graduate"};

// The student's instructions "~INS1" to "~INS25".
std::optional<QString> FillToken(TEntryWindow&, const QString& token)
{
    return InstructionToken(InstructionLines(), token);
}

}  // namespace

QStringList& InstructionLines()
{
    static QStringList lines;
    return lines;
}

std::optional<QString> InstructionToken(const QStringList& lines, const QString& token)
{
    if (!token.startsWith(QLatin1String("~INS")))
        return std::nullopt;
    bool number = false;
    const int n = token.mid(4).toInt(&number);
    if (!number || n < 1 || n > 25 || token.mid(4) != QString::number(n))
        return std::nullopt;
    return lines.value(n - 1);
}

const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        // The 1096 carries no federal income tax withheld; its "X" in the 1098-T box.
        entry::RawLayouts l{kDot, {7, 20, 0, 76, 27}, kPcl, {0, 23.75, true, 24.25},
                            {kAlignmentFilled, kAlignmentMarks}};
        l.fourLinePayer = true;
        return l;
    }();
    return layouts;
}

const entry::GdiLayout& GdiLayout()
{
    static const entry::GdiLayout layout = [] {
        using entry::GdiItemKind;
        using entry::GdiToken;
        using entry::GdiTokenKind;
        entry::GdiLayout l;
        // The images' amounts a blank narrower than the data-only form's.
        const auto amount = [](const char* name, const char* field) {
            return GdiToken{S(name), S(field), GdiTokenKind::Amount, S(kMask9), 0, {}};
        };
        const auto mark = [](const char* name, const char* field) {
            return GdiToken{S(name), S(field), GdiTokenKind::Mark, {}, 0, {}};
        };
        l.tokens = {amount("~1", "Box1"),   amount("~2", "Box2"),     mark("~3", "Box3"),
                    amount("~4", "Box4"),   amount("~5", "Box5"),     amount("~6", "Box6"),
                    mark("~7", "Box7"),     mark("~8", "Halftime"),   mark("~9", "Graduate"),
                    amount("~10", "Box10")};
        l.fillToken = &FillToken;
        l.common = {
            .correctedMark = {33, 2.9},
            .payerFirstLine = {6.5, 5.1},
            .payerLineStep = 0.9,
            .fourLinePayer = true,
            .payerPhone = {6.5, 8.8},
            .payerTIN = {10, 10.8},
            .recipientTIN = {27, 10.8},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.5, 12.8},
            .name1 = {6.5, 12.8},
            .name2 = {6.5, 13.8},
            .streetLine = {6.5, 15.8},
            .street2 = {},
            .cityLine = {6.5, 17.8},
            .account = {6.5, 19.8},
            .secondTINMark = {},
        };
        const auto box = [](auto... item) { return GdiLayouts::TokenBox(item...); };
        using I = GdiItemKind;
        l.boxes = {
            box("~1", "Box1", 42, 5.9, I::Amount, kMask10),   box("~2", "Box2", 42, 8.9, I::Amount, kMask10),
            box("~3", "Box3", 66, 10.95, I::Mark),            box("~4", "Box4", 42, 13.9, I::Amount, kMask10),
            box("~5", "Box5", 56, 13.9, I::Amount, kMask10),  box("~6", "Box6", 42, 17.9, I::Amount, kMask10),
            box("~7", "Box7", 66, 17.9, I::Mark),             box("~8", "Halftime", 38, 19.8, I::Mark),
            box("~9", "Graduate", 52, 19.8, I::Mark),         box("~10", "Box10", 56, 20, I::Amount, kMask10),
        };
        return l;
    }();
    return layout;
}

const entry::PrintGeometry& Geometry()
{
    // The student's instructions, two thirds of a page high, below Copy B;
    // the pressure seal's own instructions a little taller than a third.
    static const entry::PrintGeometry geometry = [] {
        entry::PrintGeometry g = PrintSheets::ThreeToThePage(
            QRectF(0.5, 0.35, 7.3, 3.2),
            {QRectF(0.625, 0.25, 7.3, 3.375), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)},
            QRectF(0.5, 11.0 / 3.0 + 0.35, 7.3, 6.4));
        // The client's instructions to the student are broken into the
        // printed lines once, before the run.
        g.gdiHooks.beforeDialog = [](TEntryWindow& window) {
            if (auto* t98t = dynamic_cast<TT98TWindowLink*>(&window)) {
                t98t->PrepareStudentInstructions();
                InstructionLines() = t98t->InstructionLines();
            }
        };
        return g;
    }();
    return geometry;
}

void Describe(entry::FormDesc& d)
{
    d.printFormType = S("1098-T");
    d.printOffsetRow = 20;
    d.column1096 = 27.25;
    d.rawLayouts = &RawLayouts();
    d.gdiLayout = &GdiLayout();
    d.printGeometry = &Geometry();
}

}  // namespace T98TPrinting
