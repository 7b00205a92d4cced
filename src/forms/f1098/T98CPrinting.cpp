// Where the 1098-C's print runs put each item of a return. The form is a
// tall one: a whole 66-line page on the dot-matrix stock and on the
// preprinted Copy A of both other paths, while its overlays and images hold
// two forms a page, 33 rows (5.5 inches) apart. The donee's block has all
// five lines on every path. Its images are drawn for the half sheet, not
// after the full-page Copy A, so their tokens keep places of their own.
#include "forms/f1098/T98CPrinting.h"
#include "platform/rtl/Text.h"

#include "framework/entry/EntryForm.h"
#include "framework/entry/EntryWindow.h"
#include "platform/db/Table.h"

namespace T98CPrinting {

namespace {

using namespace rawlayout;

// The dot-matrix amounts; the PCL and data-only forms take the wider mask.
constexpr const char* kMask10 = "0000000000.00;(000000000.00)";
constexpr const char* kMask12 = "000000000000.00;(00000000000.00)";

bool GoodsProvided(const db::Table& row) { return row.FieldByName(S("Box6a")).AsBoolean(); }

// Box 6a's "No": the mark when no goods or services were provided.
template <const char* Shown>
QString NoGoods(const db::Table& row)
{
    return GoodsProvided(row) ? QString() : QString::fromLatin1(Shown);
}
constexpr char kXX[] = "XX";
constexpr char kX[] = "X";

// The 66-line preprinted form, one a page: the donee's five lines, the
// vehicle's boxes beside them, the certifications below.
constexpr DotItem kDot[] = {
    {1, 33, Mark("CorrectedG")},
    {4, 7, Of(What::PayerName1, 32)},
    {4, 42, Date("Box1")},
    {5, 7, Of(What::PayerName2, 32)},
    {6, 7, Of(What::PayerStreet1, 32)},
    {7, 7, Of(What::PayerStreet2, 32)},
    {7, 42, Text("Box2a")},
    {8, 7, Of(What::PayerCityLine, 32)},
    {9, 7, Of(What::PayerPhone)},
    {9, 41, Text("Box2b")},
    {9, 48, Text("Box2c", 8)},
    {9, 58, Text("Box2d", 9)},
    {12, 9, Of(What::PayerTIN)},
    {12, 26, Of(What::RecipientTIN)},
    {12, 42, Text("Box3")},
    {14, 42, Mark("Box4a")},
    {15, 7, Text("Name1", 32)},
    {17, 7, Of(What::StreetLine, 32)},
    {18, 7, Text("Street2", 32)},
    {18, 48, Date("Box4b")},
    {20, 7, Of(What::CityLine32, 32)},
    {20, 45, Amount("Box4c", kMask10)},
    {21, 8, Mark("Box5a")},
    {24, 8, Mark("Box5b")},
    {29, 7, Text("Box5c")},
    {33, 61, Mark("Box6a", "XX")},
    {33, 65, ComputedIfAny(&NoGoods<kXX>)},
    {36, 7, Amount("Box6b", kMask10)},
    {37, 65, Mark("Box6c", "XX")},
    {38, 65, Mark("Box6c", "XX")},
    {40, 7, Text("Box6cDesc")},
    {43, 65, Mark("Box7", "XX")},
};

// The preprinted Copy A, one form a page with rows from the page's top,
// then the overlay copies in their 33-row slots.
constexpr PclItem kPcl[] = {
    {NoOverlay, 29.5, 1.75, Mark("CorrectedG")},
    {NoOverlay, 3, 4.5, Of(What::PayerName1)},
    {NoOverlay, 3, 5.5, Of(What::PayerName2)},
    {NoOverlay, 3, 6.5, Of(What::PayerStreet1)},
    {NoOverlay, 3, 7.5, Of(What::PayerStreet2)},
    {NoOverlay, 3, 8.5, Of(What::PayerCityLine)},
    {NoOverlay, 3, 9.6, Of(What::PayerPhone)},
    {NoOverlay, 7, 13, Of(What::PayerTIN)},
    {NoOverlay, 22, 13, Of(What::RecipientTIN)},
    {Preprinted, 3, 15.9, Of(What::RecipientLine, 1)},
    {Preprinted, 3, 16.9, Of(What::RecipientLine, 2)},
    {Preprinted, 3, 17.9, Of(What::RecipientLine, 3)},
    {Preprinted, 3, 18.9, Of(What::RecipientLine, 4)},
    {Preprinted, 3, 19.9, Of(What::RecipientLine, 5)},
    {Preprinted, 3, 20.9, Of(What::RecipientLine, 6)},
    {FedCopyA, 3, 15.75, Text("Name1")},
    {FedCopyA, 3, 17.75, Of(What::StreetLine, 40)},
    {FedCopyA, 3, 18.75, Text("Street2")},
    {FedCopyA, 3, 20.75, Of(What::CityLineWide)},
    {NoOverlay, 39, 4.5, Date("Box1")},
    {NoOverlay, 39, 7.5, Text("Box2a")},
    {NoOverlay, 38, 9.7, Text("Box2b")},
    {NoOverlay, 44, 9.7, Text("Box2c")},
    {NoOverlay, 54, 9.7, Text("Box2d")},
    {NoOverlay, 40, 13, Text("Box3")},
    {NoOverlay, 38.5, 14.95, Mark("Box4a")},
    {NoOverlay, 45, 18, Date("Box4b")},
    {NoOverlay, 40, 20.75, Amount("Box4c", kMask12)},
    {NoOverlay, 4.5, 21.9, Mark("Box5a")},
    {NoOverlay, 4.5, 24.95, Mark("Box5b")},
    {NoOverlay, 5, 30, Text("Box5c")},
    {NoOverlay, 58, 33.9, Mark("Box6a")},
    {NoOverlay, 62.25, 33.85, ComputedIfAny(&NoGoods<kX>)},
    {NoOverlay, 5, 36.75, Amount("Box6b", kMask12)},
    {NoOverlay, 62.5, 38.4, Mark("Box6c")},
    {NoOverlay, 5, 40, Text("Box6cDesc")},
    {NoOverlay, 62.5, 43.95, Mark("Box7")},

    {Overlay, 29.5, 1.8, Mark("CorrectedG")},
    {Overlay, 3, 4.8, Of(What::PayerName1)},
    {Overlay, 3, 5.8, Of(What::PayerName2)},
    {Overlay, 3, 6.8, Of(What::PayerStreet1)},
    {Overlay, 3, 7.8, Of(What::PayerStreet2)},
    {Overlay, 3, 8.8, Of(What::PayerCityLine)},
    {Overlay, 3, 10.8, Of(What::PayerPhone)},
    {Overlay, 7, 12.8, Of(What::PayerTIN)},
    {Overlay, 22, 12.8, Of(What::RecipientTIN)},
    {Overlay, 3, 16, Of(What::RecipientLine, 1)},
    {Overlay, 3, 17, Of(What::RecipientLine, 2)},
    {Overlay, 3, 18, Of(What::RecipientLine, 3)},
    {Overlay, 3, 19, Of(What::RecipientLine, 4)},
    {Overlay, 3, 20, Of(What::RecipientLine, 5)},
    {Overlay, 3, 21, Of(What::RecipientLine, 6)},
    {Overlay, 40, 4.5, Date("Box1")},
    {Overlay, 40, 7.1, Text("Box2a")},
    {Overlay, 38.5, 10.1, Text("Box2b")},
    {Overlay, 44, 10.1, Text("Box2c")},
    {Overlay, 54.5, 10.1, Text("Box2d")},
    {Overlay, 40, 12.8, Text("Box3")},
    {Overlay, 38.65, 14.09, Mark("Box4a")},
    {Overlay, 45, 16.6, Date("Box4b")},
    {Overlay, 41, 18.8, Amount("Box4c", kMask12)},
    {Overlay, 38.65, 20.09, Mark("Box5a")},
    {Overlay, 38.65, 22.09, Mark("Box5b")},
    {Overlay, 5, 24.8, Text("Box5c")},
    {Overlay, 26.6, 26.52, Mark("Box6a")},
    {Overlay, 32.8, 26.52, ComputedIfAny(&NoGoods<kX>)},
    {Overlay, 41, 26.8, Amount("Box6b", kMask12)},
    {Overlay, 62.5, 27.96, Mark("Box6c")},
    {Overlay, 5, 28.8, Text("Box6cDesc")},
    {Overlay, 62.5, 29.97, Mark("Box7")},
};

// The alignment form: the donor's block filled with "X", every
// certification ticked (the void mark has no place on the form).
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street"};
constexpr const char* kAlignmentMarks[] = {"Void", "Box4a", "Box5a", "Box5b", "Box6a", "Box6c", "Box7"};

// Box 6a's "No" box of the images.
std::optional<QString> FillToken(TEntryWindow& window, const QString& token)
{
    if (token == QLatin1String("~6AN"))
        return GoodsProvided(window.txForm()) ? S(",") : S("+");
    return std::nullopt;
}

}  // namespace

const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        // The 1096 carries no federal income tax withheld; its "X" in the 1098-C box.
        entry::RawLayouts l{kDot, {7, 20, 0, 76, 19}, kPcl, {0, 15.75, true, 24.25},
                            {kAlignmentFilled, kAlignmentMarks}};
        // The donee's five lines at full width on every path.
        l.widePayerOnDot = true;
        // Overlay copies: two forms a page, the second 33 rows lower; the
        // preprinted Copy A: one a page, each form starting with a reset.
        l.pclFormsPerPage = 2;
        l.pclSlotRows = 33;
        l.pclPreprintedFormsPerPage = 1;
        // The instructions overlay goes with the donor's Copy C.
        l.pclInstructionsOnCopyC = true;
        return l;
    }();
    return layouts;
}

const entry::GdiLayout& GdiLayout()
{
    static const entry::GdiLayout layout = [] {
        using entry::GdiItem;
        using entry::GdiItemKind;
        using entry::GdiToken;
        using entry::GdiTokenKind;
        entry::GdiLayout l;
        const auto token = [](const char* name, const char* field, GdiTokenKind kind) {
            return GdiToken{S(name), S(field), kind, {}, 0, {}};
        };
        using K = GdiTokenKind;
        // The images' two amounts take the ordinary mask.
        l.tokens = {
            token("~1", "Box1", K::Date),       token("~2A", "Box2a", K::Text),   token("~2B", "Box2b", K::Text),
            token("~2C", "Box2c", K::Text),     token("~2D", "Box2d", K::Text),   token("~3", "Box3", K::Text),
            token("~4A", "Box4a", K::Mark),     token("~4B", "Box4b", K::Date),   token("~4C", "Box4c", K::Amount),
            token("~5A", "Box5a", K::Mark),     token("~5B", "Box5b", K::Mark),   token("~5C", "Box5c", K::Text),
            token("~6AY", "Box6a", K::Mark),    token("~6B", "Box6b", K::Amount), token("~6C.1", "Box6c", K::Mark),
            token("~6C.2", "Box6cDesc", K::Text), token("~7", "Box7", K::Mark),
        };
        l.fillToken = &FillToken;
        // No account number, no second name line on the federal Copy A.
        l.common = {
            .correctedMark = {33, 2.9},
            .payerFirstLine = {6.5, 5.5},
            .payerLineStep = 1,
            .fourLinePayer = false,
            .payerPhone = {6.5, 10.5},
            .payerTIN = {10, 14},
            .recipientTIN = {26, 14},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.5, 16.6},
            .name1 = {6.5, 16.8},
            .name2 = {},
            .streetLine = {6.5, 18.8},
            .street2 = {6.5, 19.8},
            .cityLine = {6.5, 21.8},
            .account = {},
            .secondTINMark = {},
        };
        l.unansweredTokens = {S("~OA"), S("~VANTROSE")};
        const auto box = [](auto... item) { return GdiLayouts::TokenBox(item...); };
        GdiItem noGoods = box("~6AN", "", 66, 35, GdiItemKind::Computed);
        noGoods.compute = &NoGoods<kX>;
        using I = GdiItemKind;
        l.boxes = {
            box("~1", "Box1", 42, 5.4, I::Date),
            box("~2A", "Box2a", 42, 8.4, I::Text),
            box("~2B", "Box2b", 42, 10.8, I::Text),
            box("~2C", "Box2c", 47, 10.8, I::Text),
            box("~2D", "Box2d", 57, 10.8, I::Text),
            box("~3", "Box3", 43, 14, I::Text),
            box("~4A", "Box4a", 42.1, 16, I::Mark),
            box("~4B", "Box4b", 48, 19.2, I::Date),
            box("~4C", "Box4c", 44, 21.8, I::Amount, kMask12),
            box("~5A", "Box5a", 8, 22.9, I::Mark),
            box("~5B", "Box5b", 8, 25.9, I::Mark),
            box("~5C", "Box5c", 9, 31, I::Text),
            box("~6AY", "Box6a", 61.5, 35, I::Mark),
            noGoods,
            box("~6B", "Box6b", 11, 37.8, I::Amount, kMask12),
            box("~6C.1", "Box6c", 66, 39.5, I::Mark),
            box("~6C.2", "Box6cDesc", 9, 41.5, I::Text),
            box("~7", "Box7", 66, 45, I::Mark),
        };
        return l;
    }();
    return layout;
}

const entry::PrintGeometry& Geometry()
{
    static const entry::PrintGeometry geometry = [] {
        entry::PrintGeometry g;
        // The data-only forms: one a page.
        g.formsPerPage = 1;
        g.linesPerForm = 66;
        g.pitch = 11;
        // The pressure seal on legal paper: instructions, Copy B and the mailer.
        entry::CopyPlaces seal;
        seal.copy = S("Pressure Seal");
        seal.places = {{QRectF(0.59375, 0.5, 7.3, 4.5)}, {QRectF(0.59375, 5.25, 7.3, 4.7)}, {QRectF(0.5, 11, 7.3, 2.75)}};
        seal.paper = entry::Paper::Legal;
        // A copy of one image in each half of the sheet.
        entry::CopyPlaces single;
        single.images = 1;
        single.places = {{QRectF(0.5, 0.3, 7.3, 4.7)}};
        single.formsPerPage = 2;
        single.pitch = 5.5;
        // A copy with its companion (instructions, or Copy C tagged on Copy
        // B) below the cut in the middle of the sheet.
        entry::CopyPlaces pair;
        pair.images = 2;
        pair.places = {{QRectF(0.5, 0.3, 7.3, 4.7)}, {QRectF(0.5, 5.75, 7.3, 4.5)}};
        pair.cutLine = 5.5;
        pair.cutLineUnderImage = true;
        g.copies = {seal, single, pair};
        g.sharedTokens = entry::SharedTokens::InformationReturn;
        g.transmittal = {S("1096"), S("&Summary 1096"), 568, 569, 25.7, 30};
        return g;
    }();
    return geometry;
}

void Describe(entry::FormDesc& d)
{
    d.printFormType = S("1098-C");
    d.printOffsetRow = 18;
    d.column1096 = 19.25;
    d.rawLayouts = &RawLayouts();
    d.gdiLayout = &GdiLayout();
    d.printGeometry = &Geometry();
}

}  // namespace T98CPrinting
