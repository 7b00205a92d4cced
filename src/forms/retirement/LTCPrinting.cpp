// Where the 1099-LTC's print runs put each item of a return. Three forms
// share the sheet on the dot-matrix and driver paths, 22 print lines (11/3
// inch) apart; a PCL page takes two of them, the second 22 rows lower. Beside
// the policyholder's block stands the insured's. The form images take the
// places of their tokens from the data-only layout (tools/formplaces).
#include "forms/retirement/LTCPrinting.h"
#include "platform/rtl/Text.h"

#include "forms/retirement/LTCRecordRules.h"
#include "forms/shared/PrintSheets.h"
#include "foundation/Vexa.h"
#include "framework/entry/EntryForm.h"
#include "framework/entry/EntryWindow.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"
#include "printing/GDIprt.h"

namespace LTCPrinting {

namespace {

using namespace rawlayout;

// The name is taken as Latin-1, so only plain ASCII column names belong here.
QString Column(const db::Table& row, const char* column) { return row.FieldByName(QLatin1String(column)).AsString(); }

// Boxes 1 and 2 use this mask on the dot-matrix and PCL paths. Its second section, after the
// semicolon, is written in parentheses.
constexpr const char* kMask11 = "00000000.00;(0000000.00)";

QString InsuredLine(const db::Table& row, int n) { return LTCRecordRules::FillInsuredAddress(row)[size_t(n - 1)]; }
// Making the line number a template argument turns each line into a plain function of the row
// alone, which is the shape that Computed items and GDI items store as a pointer.
template <int N>
QString InsuredLineOf(const db::Table& row)
{
    return InsuredLine(row, N);
}

// The 22-line preprinted form; its last four lines stay empty.
constexpr DotItem kDot[] = {
    {1, 25, Mark("Void")},
    {1, 33, Mark("CorrectedG")},
    {4, 7, Of(What::PayerName1, 32)},
    {5, 7, Of(What::PayerName2, 32)},
    {5, 41, Amount("Box1", kMask11)},
    {6, 7, Of(What::PayerStreet1, 32)},
    {7, 7, Of(What::PayerPhone)},
    {8, 41, Amount("Box2", kMask11)},
    {9, 9, Of(What::PayerTIN)},
    {9, 26, Of(What::RecipientTIN)},
    {10, 41, Mark("PerDiem")},
    {10, 46, Mark("Reimbursed")},
    {10, 56, SSN("InsTIN")},
    {11, 7, Text("Name1", 32)},
    {12, 7, Text("Name2", 32)},
    {12, 41, Text("InsName1")},
    {14, 7, Of(What::StreetLine, 32)},
    {14, 41, Text("InsStreet")},
    {16, 7, Of(What::CityLine32, 32)},
    {16, 41, Computed(&InsuredCityLine)},
    {17, 52, Mark("Chronic")},
    {18, 7, Text("Account")},
    {18, 30, Mark("Qualified")},
    {18, 52, Mark("Terminal")},
    {18, 60, DateDigits("Certified")},
};

// The items printed on every page, then those of the preprinted federal
// Copy A, of the other preprinted copies, of both, and of the overlays: the
// boxes right of the payer stand a row higher over an overlay.
constexpr PclItem kPcl[] = {
    {AnyPage, 29.5, 1.75, Mark("CorrectedG")},
    {AnyPage, 3, 4.1, Of(What::PayerName1)},
    {AnyPage, 3, 5, Of(What::PayerName2)},
    {AnyPage, 3, 5.9, Of(What::PayerStreet1)},
    {AnyPage, 3, 6.8, Of(What::PayerStreet2)},
    {AnyPage, 3, 7.8, Of(What::PayerPhone)},
    {AnyPage, 7, 9.7, Of(What::PayerTIN)},
    {AnyPage, 23, 9.7, Of(What::RecipientTIN)},
    {AnyPage, 4, 18.8, Text("Account")},
    {AnyPage, 26.25, 18.7, Mark("Qualified")},
    {AnyPage, 48.4, 18, Mark("Chronic")},
    {AnyPage, 48.4, 18.9, Mark("Terminal")},
    {AnyPage, 56.6, 18.8, DateDigits("Certified")},
    {FedCopyA, 3, 11.7, Text("Name1")},
    {FedCopyA, 3, 12.7, Text("Name2")},
    {FedCopyA, 3, 14.7, Of(What::StreetLine, 40)},
    {FedCopyA, 3, 16.7, Of(What::CityLineWide)},
    {FedCopyA, 37.5, 12.7, Text("InsName1")},
    {FedCopyA, 37.5, 14.7, Text("InsStreet")},
    {FedCopyA, 37.5, 16.7, Computed(&InsuredCityLine)},
    {Preprinted, 3, 11.8, Of(What::RecipientLine, 1)},
    {Preprinted, 3, 12.8, Of(What::RecipientLine, 2)},
    {Preprinted, 3, 13.8, Of(What::RecipientLine, 3)},
    {Preprinted, 3, 14.8, Of(What::RecipientLine, 4)},
    {Preprinted, 3, 15.8, Of(What::RecipientLine, 5)},
    {Preprinted, 3, 16.8, Of(What::RecipientLine, 6)},
    {Preprinted, 37.5, 12.8, Computed(&InsuredLineOf<1>)},
    {Preprinted, 37.5, 13.8, Computed(&InsuredLineOf<2>)},
    {Preprinted, 37.5, 14.8, Computed(&InsuredLineOf<3>)},
    {Preprinted, 37.5, 15.8, Computed(&InsuredLineOf<4>)},
    {Preprinted, 37.5, 16.8, Computed(&InsuredLineOf<5>)},
    {Preprinted, 37.5, 17.8, Computed(&InsuredLineOf<6>)},
    {NoOverlay, 38, 5.8, Amount("Box1", kMask11)},
    {NoOverlay, 38, 8.8, Amount("Box2", kMask11)},
    {NoOverlay, 37.4, 10.75, Mark("PerDiem")},
    {NoOverlay, 42.4, 10.75, Mark("Reimbursed")},
    {NoOverlay, 53, 10.8, SSN("InsTIN")},
    {Overlay, 3, 11.8, Of(What::RecipientLine, 1)},
    {Overlay, 3, 12.8, Of(What::RecipientLine, 2)},
    {Overlay, 3, 13.8, Of(What::RecipientLine, 3)},
    {Overlay, 3, 14.8, Of(What::RecipientLine, 4)},
    {Overlay, 3, 15.8, Of(What::RecipientLine, 5)},
    {Overlay, 3, 16.8, Of(What::RecipientLine, 6)},
    {Overlay, 37.5, 11.8, Computed(&InsuredLineOf<1>)},
    {Overlay, 37.5, 12.8, Computed(&InsuredLineOf<2>)},
    {Overlay, 37.5, 13.8, Computed(&InsuredLineOf<3>)},
    {Overlay, 37.5, 14.8, Computed(&InsuredLineOf<4>)},
    {Overlay, 37.5, 15.8, Computed(&InsuredLineOf<5>)},
    {Overlay, 37.5, 16.8, Computed(&InsuredLineOf<6>)},
    {Overlay, 38, 4.8, Amount("Box1", kMask11)},
    {Overlay, 38, 7.8, Amount("Box2", kMask11)},
    {Overlay, 37.4, 9.75, Mark("PerDiem")},
    {Overlay, 42.4, 9.75, Mark("Reimbursed")},
    {Overlay, 53, 9.8, SSN("InsTIN")},
};

// The alignment form: the policyholder's block filled with "X", a void return.
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street"};
constexpr const char* kAlignmentMarks[] = {"Void"};

// The insured's SSN as the copy shows the recipient's: masked while the
// dialog truncates SSNs.
QString InsuredTIN(const db::Table& row)
{
    // GDIDlg is checked before use. With no dialog the SSN goes through unmasked; with a dialog,
    // its TruncateTIN choice decides.
    return LTCRecordRules::InsuredSSN(Column(row, "InsTIN"), GDIDlg && GDIDlg->TruncateTIN());
}

// The federal Copy A's insured city line: city, state and ZIP at full width.
QString InsuredCityLineWide(const db::Table& row)
{
    // Used only for the federal Copy A on the driver path. It formats the same city, state and ZIP
    // as InsuredCityLine, but through the wide formatter and with an empty fourth argument.
    return LTCRecordRules::InsuredOf(row).LastLine([](const QString& city, const QString& state, const QString& zip) {
        return Vexa::CityStateZipWide(city, state, zip, QString());
    });
}

// Answers the tokens missing from GdiLayout's token list: "~ITIN" gives the insured's SSN, and
// "~I.1" to "~I.6" give the address lines. For "~I.3", mid(3) is "3", so the result is
// InsuredLine(row, 3), which is element 2. Every other token, including "~I.7" or "~I.x", returns
// nullopt.
std::optional<QString> FillToken(TEntryWindow& window, const QString& token)
{
    const db::Table& row = window.txForm();
    if (token == QLatin1String("~ITIN"))
        return InsuredTIN(row);
    if (token.startsWith(QLatin1String("~I."))) {
        bool ok = false;
        const int n = token.mid(3).toInt(&ok);
        // ok stays false for text that is not a number. The bounds keep InsuredLine's index n - 1
        // within the six lines.
        if (ok && n >= 1 && n <= 6)
            return InsuredLine(row, n);
    }
    return std::nullopt;
}

}  // namespace

// Builds the insured's last line for the dot-matrix page and the PCL federal Copy A. Only the city
// is trimmed. A padded city "SPRINGFIELD" with state "IL" and ZIP "62701" gives "SPRINGFIELD, IL
// 62701", and a blank state or ZIP leaves its separators in place.
QString InsuredCityLine(const db::Table& row)
{
    return LTCRecordRules::InsuredOf(row).LastLine([](const QString& city, const QString& state, const QString& zip) {
        return city.trimmed() + S(", ") + state + QLatin1Char(' ') + zip;
    });
}

// Produces the certified date for the GDI box, with its slashes removed: a date rendered as
// 03/15/14 prints as 031514.
QString CertifiedDigits(const db::Table& row)
{
    return rtl::DateToStrNonZero(row.FieldByName(S("Certified")).AsDate()).remove(QLatin1Char('/'));
}

// The layouts are built once. The dot-matrix list places three payer lines (Name1, Name2,
// Street1), while the PCL list adds Street2 for four, and the two flags below declare exactly that
// difference.
const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        // The 1096 of the 1099-LTC: no federal column on the dot-matrix page,
        // the withheld total (always zero) on the PCL one.
        entry::RawLayouts l{kDot, {7, 20, 0, 75, 67, 18}, kPcl, {43, 63.75, true, 24.25},
                            {kAlignmentFilled, kAlignmentMarks}};
        l.shortPayerOnDot = true;
        l.fourLinePayer = true;
        l.pclFormsPerPage = 2;
        return l;
    }();
    return layouts;
}

const entry::GdiLayout& GdiLayout()
{
    static const entry::GdiLayout layout = [] {
        using entry::GdiCopies;
        using entry::GdiItem;
        using entry::GdiItemKind;
        using entry::GdiToken;
        using entry::GdiTokenKind;
        entry::GdiLayout l;
        const auto token = [](const char* name, const char* field, GdiTokenKind kind) {
            return GdiToken{S(name), S(field), kind, {}, 0, {}};
        };
        using K = GdiTokenKind;
        l.tokens = {
            token("~1", "Box1", K::Amount),       token("~2", "Box2", K::Amount),
            token("~3A", "PerDiem", K::Mark),     token("~3B", "Reimbursed", K::Mark),
            token("~4", "Qualified", K::Mark),    token("~5A", "Chronic", K::Mark),
            token("~5B", "Terminal", K::Mark),    token("~DATE", "Certified", K::Date),
        };
        l.fillToken = &FillToken;
        // name1 shares recipientFirstLine's place at 6.5 by 12.8, and street2 and secondTINMark
        // stay empty.
        l.common = {
            .correctedMark = {32.5, 2.9},
            .payerFirstLine = {6.5, 5.1},
            .payerLineStep = 0.9,
            .fourLinePayer = true,
            .payerPhone = {6.5, 8.8},
            .payerTIN = {10, 10.8},
            .recipientTIN = {26, 10.8},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.5, 12.8},
            .name1 = {6.5, 12.8},
            .name2 = {6.5, 13.8},
            .streetLine = {6.5, 15.8},
            .street2 = {},
            .cityLine = {6.5, 17.8},
            .account = {7.5, 19.8},
            .secondTINMark = {},
        };
        // Forwards any arguments to GdiLayouts::TokenBox, so that box can build every kind of item
        // below.
        const auto box = [](auto... item) { return GdiLayouts::TokenBox(item...); };
        // A computed item keeps its token. copies defaults to Any, so ~ITIN and ~DATE print on
        // every copy.
        const auto computed = [box](const char* token, QString (*compute)(const db::Table&), double column,
                                    double line, GdiCopies copies = GdiCopies::Any) {
            GdiItem item = box(token, "", column, line, GdiItemKind::Computed);
            item.compute = compute;
            item.copies = copies;
            return item;
        };
        // Column 41 matches the insured lines. Clearing the token leaves an item placed by its
        // field alone, and it prints only on the federal Copy A.
        const auto fedText = [box](const char* field, double line) {
            GdiItem item = box("", field, 41, line, GdiItemKind::Text);
            item.token.clear();
            item.copies = GdiCopies::FedCopyA;
            return item;
        };
        l.boxes = {
            computed("~I.1", &InsuredLineOf<1>, 41, 13.8, GdiCopies::NotFedCopyA),
            computed("~I.2", &InsuredLineOf<2>, 41, 14.8, GdiCopies::NotFedCopyA),
            computed("~I.3", &InsuredLineOf<3>, 41, 15.8, GdiCopies::NotFedCopyA),
            computed("~I.4", &InsuredLineOf<4>, 41, 16.8, GdiCopies::NotFedCopyA),
            computed("~I.5", &InsuredLineOf<5>, 41, 17.8, GdiCopies::NotFedCopyA),
            fedText("InsName1", 13.8),
            fedText("InsStreet", 15.8),
            computed("", &InsuredCityLineWide, 41, 17.8, GdiCopies::FedCopyA),
            box("~4", "Qualified", 29.6, 19.7, GdiItemKind::Mark),
            box("~1", "Box1", 42, 6.8, GdiItemKind::Amount),
            box("~2", "Box2", 42, 9.8, GdiItemKind::Amount),
            box("~3A", "PerDiem", 40.5, 11.8, GdiItemKind::Mark),
            box("~3B", "Reimbursed", 45.5, 11.8, GdiItemKind::Mark),
            computed("~ITIN", &InsuredTIN, 57, 11.8),
            box("~5A", "Chronic", 51.4, 19, GdiItemKind::Mark),
            box("~5B", "Terminal", 51.4, 19.9, GdiItemKind::Mark),
            computed("~DATE", &CertifiedDigits, 60, 19.8),
        };
        return l;
    }();
    return layout;
}

// The geometry is built once. The last rectangle starts 0.35 inch below a third of 11 inches: 11/3
// + 0.35 is about 4.02 inches, which is the first rectangle's top moved down one form.
const entry::PrintGeometry& Geometry()
{
    static const entry::PrintGeometry geometry = PrintSheets::ThreeToThePage(
        QRectF(0.5, 0.35, 7.3, 3.2),
        {QRectF(0.625, 0.5, 7.4, 2.872), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)},
        QRectF(0.5, 11.0 / 3.0 + 0.35, 7.4, 2.872));
    return geometry;
}

// The three getters return statics, so these pointers stay valid. The offset row of 15 is the same
// as the description's row.
void Describe(entry::FormDesc& d)
{
    d.printFormType = S("1099-LTC");
    d.printOffsetRow = 15;
    d.column1096 = 67;
    d.rawLayouts = &RawLayouts();
    d.gdiLayout = &GdiLayout();
    d.printGeometry = &Geometry();
}

}  // namespace LTCPrinting
