// Where the W-2G's print runs put each item of a return: the dot-matrix form
// on preprinted stock, the places of its form images on the sheet, and what
// each token of those images reads.
#include "forms/w2g/W2GPrinting.h"
#include "platform/rtl/Text.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "framework/entry/EntryWindow.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Format.h"
#include "printing/GDIprt.h"
#include "foundation/MainSettings.h"

#include <algorithm>
#include <iterator>

namespace W2GPrinting {

namespace {

using namespace rawlayout;

// Every amount of the W-2G, on the stock and on the images alike.
constexpr const char* kMask = "00000000.00;(0000000.00)";

constexpr Item ClientText(const char* field) { return {What::ClientText, field}; }

// The W-2G on its 33-line preprinted form.
constexpr DotItem kDot[] = {
    {1, 31, Mark("CorrectedG")},
    {4, 5, Of(What::PayerName1, 32)},
    {4, 39, Amount("Box1", kMask)},
    {4, 53, Text("Box2")},
    {5, 5, Of(What::PayerName2, 32)},
    {6, 5, Of(What::PayerStreet1, 32)},
    {6, 39, Text("WagerDescription", 12)},
    {6, 53, Amount("Box4", kMask)},
    {7, 5, Of(What::PayerStreet2, 32)},
    {8, 5, Of(What::PayerCityLine, 32)},
    {8, 39, Text("Box5", 13)},
    {8, 56, Text("Box6")},
    {10, 39, Amount("Box7", kMask)},
    {10, 56, Text("Box8")},
    {12, 5, Of(What::PayerTIN)},
    {12, 22, ClientText("TelephoneForQuestions")},
    {13, 39, Of(What::RecipientTIN)},
    {13, 56, Text("Box10")},
    {15, 5, Text("Name1", 31)},
    {16, 5, Text("Name2", 31)},
    {16, 39, Text("Box11", 13)},
    {16, 53, Text("Box12", 13)},
    {18, 39, Text("Box13")},
    {19, 5, Of(What::StreetLine, 32)},
    {19, 39, Text("PayerStateID", 13)},
    {19, 53, Amount("Box14", kMask)},
    {22, 5, Of(What::CityLine32, 31)},
    {22, 39, Amount("Box15", kMask)},
    {22, 53, Amount("Box16", kMask)},
    {25, 39, Amount("Box17", kMask)},
    {25, 53, Text("Box18", 13)},
};

// The dot-matrix payer block is the wide one, cut to the form's 32 columns.
void SetupDot(TEntryWindow&, TGenericPrinter&, TDotMatrixDlg&) { QLDM->FilerAddress40(QLDMod::FilerAddress, true); }

// The alignment form: the winner's block filled with "X", a void return won today.
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street"};
constexpr const char* kAlignmentMarks[] = {"Void"};

// ---- the driver path ----------------------------------------------------------------

QString Column(const db::Table& table, const char* name) { return table.FieldByName(QLatin1String(name)).AsString(); }
bool Flag(const db::Table& table, const char* name) { return table.FieldByName(QLatin1String(name)).AsBoolean(); }

// The number n of a token "~X.n" with n from 1 to count; 0 for any other token.
int LineNumber(const QString& token, QLatin1String prefix, int count)
{
    if (!token.startsWith(prefix) || token.size() != prefix.size() + 1)
        return 0;
    const int n = token.back().digitValue();
    return n >= 1 && n <= count ? n : 0;
}

QString ClientCityLine(const db::Table& client)
{
    if (Flag(client, "Foreign"))
        return Vexa::CityStateZipNoLimit(Column(client, "Street3"), Column(client, "MMREFForeignState"),
                                         Column(client, "MMREFPostalCode"), QString());
    return Vexa::CityStateZipNoLimit(Column(client, "City"), Column(client, "State"), Column(client, "Zip"),
                                     Column(client, "ZipExt"));
}

// The winner's lines of the pressure-seal and four-up panels.
QString WinnerLine(const db::Table& r, int n)
{
    switch (n) {
    case 1:
        return Column(r, "Name1");
    case 2:
        return Column(r, "Name2");
    case 3: {
        const QString apartment = Column(r, "Apartment");
        const QString street = Column(r, "Street").trimmed();
        return apartment.trimmed().isEmpty() ? street : street + QStringLiteral(" # ") + apartment;
    }
    default:
        if (Flag(r, "Foreign"))
            return Column(r, "Street3");
        return Vexa::CityStateZipNoLimit(Column(r, "City"), Column(r, "State"), Column(r, "Zip"), Column(r, "ZipExt"));
    }
}

// The tokens that the W-2G answers its own way: the payer's TIN and
// telephone, the blocks of the mail panels, the date won, the winner's TIN
// and no barcode. The shared tokens the W-2G has no box for print as they stand.
std::optional<QString> FillToken(TEntryWindow& window, const QString& token)
{
    static const QStringList kNotAnswered = {S("~FTIN"), S("~RTIN"), S("~OA"), S("~VANTROSE"), S("~2TIN")};
    if (kNotAnswered.contains(token))
        return token;
    if (token == QLatin1String("~ADFT"))
        return QString();
    db::Table& client = window.ClientRow();
    const db::Table& r = window.txForm();
    if (token == QLatin1String("~F.6"))
        return Vexa::FormatTIN(Column(client, "TINType"), Column(client, "TIN"), Main::SuppressDashes);
    if (token == QLatin1String("~F.7"))
        return Column(client, "TelephoneForQuestions");
    if (token == QLatin1String("~FPS.1"))
        return Column(client, "Name1");
    if (token == QLatin1String("~FPS.2"))
        return Column(client, "Street1");
    if (token == QLatin1String("~FPS.3"))
        return ClientCityLine(client);
    if (const int n = LineNumber(token, QLatin1String("~RPS."), 4))
        return WinnerLine(r, n);
    if (const int n = LineNumber(token, QLatin1String("~RA."), 4))
        return WinnerLine(r, n);
    if (token == QLatin1String("~2")) {
        const db::Field& won = r.FieldByName(QStringLiteral("Box2"));
        if (won.IsNull() || won.AsDateTime().date() == rtl::ZeroDate())
            return QString();
        return rtl::FormatDateTime(QStringLiteral("mm/dd/yyyy"), won.AsDateTime());
    }
    if (token == QLatin1String("~9")) {
        const auto format = GDIDlg && GDIDlg->TruncateTIN() ? Vexa::FormatTINMasked : Vexa::FormatTIN;
        return format(Column(r, "TINType"), Column(r, "TIN"), Main::SuppressDashes);
    }
    return std::nullopt;
}

entry::GdiToken AmountToken(const char* token, const char* field)
{
    return {S(token), S(field), entry::GdiTokenKind::Amount, {}, 0, {}};
}
entry::GdiToken TextToken(const char* token, const char* field)
{
    return {S(token), S(field), entry::GdiTokenKind::Text, {}, 0, {}};
}

// A copy of one form image per return, two to the page.
entry::CopyPlaces TwoToThePage(const char* copy, bool blankLowerForm)
{
    entry::CopyPlaces places;
    places.copy = S(copy);
    places.images = 1;
    places.places = {{QRectF(0.5, 0.25, 7.3, 5)}};
    places.formsPerPage = 2;
    places.pitch = 5.5;
    places.blankEmptySlots = blankLowerForm;
    return places;
}

// A sheet of one return: its images at their places.
entry::CopyPlaces OneReturn(const char* copy, int images, std::vector<QRectF> at, entry::Paper paper)
{
    entry::CopyPlaces places;
    places.copy = S(copy);
    places.images = images;
    for (const QRectF& inches : at)
        places.places.push_back({inches});
    places.paper = paper;
    return places;
}

}  // namespace

const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        entry::RawLayouts l{kDot, {7, 20, 46, 75, 7}, {}, {}, {}};
        l.alignment = {kAlignmentFilled, kAlignmentMarks, "Box2"};
        l.setupDot = &SetupDot;
        return l;
    }();
    return layouts;
}

const entry::PrintGeometry& Geometry()
{
    static const entry::PrintGeometry geometry = [] {
        entry::PrintGeometry g;
        g.formsPerPage = 2;
        g.linesPerForm = 33;
        g.pitch = 5.5;
        // A copy with its instructions takes the sheet: the form above, the
        // instructions below the cut.
        entry::CopyPlaces withInstructions;
        withInstructions.images = 2;
        withInstructions.places = {{QRectF(0.5, 0.25, 7.3, 5)}, {QRectF(0.5, 5.75, 7.3, 5)}};
        withInstructions.cutLine = 5.5;
        g.copies = {
            // Copy A goes to the IRS in whole sheets: an odd last form gets an
            // empty one below it. The dialog names it "Preprinted", as it
            // offers the W-2G no federal Copy A box.
            TwoToThePage("Preprinted", true),
            TwoToThePage("", false),
            withInstructions,
            OneReturn("B-C-2-2 Universal Format", 5,
                      {{0.34375, 0.4375, 2.5, 5},
                       {3.015375, 0.4375, 2.36875, 5},
                       {5.546875, 0.4375, 2.5, 5},
                       {0.34375, 5.5625, 2.5, 5},
                       {2.9375, 5.5, 5, 5}},
                      entry::Paper::Letter),
            OneReturn("Pressure Seal", 6,
                      {{0.390625, 0.4375, 2.46875, 5},
                       {2.952875, 0.4375, 2.46875, 5},
                       {5.546875, 0.4375, 2.5, 5},
                       {0.390625, 5.5625, 2.46875, 5},
                       {2.9375, 5.5, 5, 5},
                       {0.5, 11.375, 7.3, 2.5}},
                      entry::Paper::Legal),
        };
        g.sharedTokens = entry::SharedTokens::InformationReturn;
        g.transmittal = {S("1096"), S("&Summary 1096"), 568, 569, 25.7, 30};
        // The W-2G prints no data-only form: every copy has its image.
        g.gdiHooks.printForm = [](TEntryWindow&, int) {};
        return g;
    }();
    return geometry;
}

const entry::GdiLayout& GdiLayout()
{
    static const entry::GdiLayout layout = [] {
        entry::GdiLayout l;
        l.fillToken = &FillToken;
        l.tokens = {
            AmountToken("~1", "Box1"),
            AmountToken("~4", "Box4"),
            TextToken("~5", "Box5"),
            TextToken("~6", "Box6"),
            AmountToken("~7", "Box7"),
            TextToken("~8", "Box8"),
            TextToken("~10", "Box10"),
            TextToken("~11", "Box11"),
            TextToken("~12", "Box12"),
            TextToken("~3", "WagerDescription"),
            {S("~13"), S("Box13"), entry::GdiTokenKind::StatePair, {}, 0, S("PayerStateID")},
            TextToken("~13.B", "PayerStateID"),
            TextToken("~13.A", "Box13"),
            AmountToken("~14", "Box14"),
            AmountToken("~15", "Box15"),
            AmountToken("~16", "Box16"),
            AmountToken("~17", "Box17"),
            TextToken("~18", "Box18"),
        };
        return l;
    }();
    return layout;
}

}  // namespace W2GPrinting
