/*
 * Describes three information-return control reports as data rather than code. Each accessor
 * builds its description once, in a function-local static, and returns its address, so every
 * caller and every report of that kind share one description. A description carries captions, the
 * columns to sum, column positions, bands of seven-cell lines, a two-column summary, the report
 * instance and a factory. The report constructors at the end hand their own description to
 * TrptControlReport, and each description's factory makes that report.
 */
#include "forms/core/CoreControlReport.h"

#include "forms/core/RDIVI.h"
#include "forms/core/RInt.h"
#include "forms/core/Rmisc.h"
#include "framework/reports/ControlReport.h"

#include <string_view>

namespace CoreControlReport {

namespace {

using entry::ControlCell;
using I = entry::ControlItem;

// Pads the caption on both sides: Padded(14, "Name and Address", 14) gives 14 spaces, the 16
// characters, then 14 spaces, 44 characters in all. The DIV caption pads unevenly, 21 before and
// 22 after.
QString Padded(int before, const char* caption, int after)
{
    return QString(before, QLatin1Char(' ')) + QLatin1String(caption) + QString(after, QLatin1Char(' '));
}

// Shared cells reused across all three layouts. The default cell fills any slot with nothing to
// print.
constexpr ControlCell kBlank{};
constexpr ControlCell kNameControl{I::NameControl};
constexpr ControlCell kVoid{I::Void};
constexpr ControlCell kCorrected{I::Corrected};
constexpr ControlCell kForeign{I::Foreign};
constexpr ControlCell kDeliveryPoint{I::DeliveryPoint};
constexpr ControlCell kTIN{I::RecipientTIN};
constexpr ControlCell kW9{I::W9};
constexpr ControlCell kCFSP{I::CFSP};
constexpr ControlCell kSecondTINNotice{I::SecondTINNotice};

// Line puts the address line number in the second slot. Box puts its caption there. Amount leaves
// the second slot null and names the column in the third.
constexpr ControlCell Line(const char* number) { return {I::AddressLine, number}; }
constexpr ControlCell Box(const char* caption) { return {I::Caption, caption}; }
constexpr ControlCell Amount(const char* column) { return {I::Amount, nullptr, column}; }

// Gives each description a factory of one shared signature, so callers can make the report from
// its description alone.
template <class Report>
std::unique_ptr<TrptControlReport> Make(db::Table& returns, db::Table& client)
{
    return std::make_unique<Report>(returns, client);
}

}  // namespace

const std::vector<ReportVariables::SortLine>& SortLines()
{
    // Built once and shared. The overload below copies it instead of changing it.
    static const std::vector<ReportVariables::SortLine> lines = {
        {"IX_DEFAULT", 529}, {"IX_NAMECONTROL", 531}, {"IX_TIN", 530}, {"IX_APARTMENT", 532},
        {"IX_NAME1", 542},   {"IX_ACCOUNT", 543},     {"IX_ZIP", 576},
    };
    return lines;
}

std::vector<ReportVariables::SortLine> SortLines(int name1Line)
{
    // Copies the shared list and replaces only the IX_NAME1 entry's number. If no entry matched,
    // the copy would come back unchanged.
    std::vector<ReportVariables::SortLine> lines = SortLines();
    for (ReportVariables::SortLine& line : lines)
        if (std::string_view(line.index) == "IX_NAME1")
            line.string = name1Line;
    return lines;
}

const entry::ControlReportDesc* Misc()
{
    // The lambda runs once, on the first call, and C++ makes that initialisation thread-safe.
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("1099-MISC Control Report");
        d.sortLines = SortLines();
        d.clientTINCaption = QStringLiteral("Taxpayer ID ");
        d.addressCaption = Padded(14, "Name and Address", 14);
        d.boxCaption = Padded(6, "Boxes 1-10, 13-15, State Income and Withholding", 6);
        d.summed = {"Rents",         "Royalties",       "Other",           "Federal",     "Fishing",     "Medical",
                    "Nonemployee",   "Substitute",      "CropInsurance",   "ExcessGoldenParachute",       "AttorneyFees",
                    "Box15a",        "Box15b",          "State1IncomeTax", "State2IncomeTax",             "State1Income",
                    "State2Income"};
        d.columns = {0.00, 0.60, 2.57, 3.19, 4.00, 5.57, 5.68, 7.46, 0, 2.10, 3.92};
        // Builds one seven-cell line for a state: its payer state id, state code, income and tax.
        // ChildBand7 and ChildBand8 use it for the first and second state.
        const auto state = [](const char* id, const char* code, const char* income, const char* tax) {
            return entry::ControlLine{kBlank,
                                      {I::PayerStateId, nullptr, id},
                                      kBlank,
                                      {I::StateIncome, nullptr, code},
                                      Amount(income),
                                      {I::StateTax, nullptr, code},
                                      Amount(tax)};
        };
        d.bands = {
            {"DetailBand1", 0.21, 0.03,
             {{kNameControl, Line("1"), kTIN, Box("Box 1"), Amount("Rents"), Box("Box 7"), Amount("Nonemployee")}}},
            {"ChildBand1", 0.18, 0,
             {{kVoid, Line("2"), kW9, Box("Box 2"), Amount("Royalties"), Box("Box 8"), Amount("Substitute")}}},
            {"ChildBand2", 0.18, 0,
             {{kCorrected, Line("3"), {I::SecondTINNotice, nullptr, nullptr, 10}, Box("Box 3"), Amount("Other"),
               {I::DirectSales}, kBlank}}},
            {"ChildBand3", 0.18, 0,
             {{kForeign, Line("4"), kCFSP, Box("Box 4"), Amount("Federal"), Box("Box 10"), Amount("CropInsurance")}}},
            {"ChildBand4", 0.18, 0,
             {{kDeliveryPoint, Line("5"), kBlank, Box("Box 5"), Amount("Fishing"), Box("Box 13"),
               Amount("ExcessGoldenParachute")}}},
            {"ChildBand5", 0.18, 0,
             {{kBlank, {I::Prefixed, "ACCT: ", "Account"}, kBlank, Box("Box 6"), Amount("Medical"), Box("Box 14"),
               Amount("AttorneyFees")}}},
            {"ChildBand6", 0.18, 0,
             {{kBlank, {I::Prefixed, "EMAIL: ", "Email"}, kBlank, Box("Box 15a"), Amount("Box15a"), Box("Box 15b"),
               Amount("Box15b")}}},
            {"ChildBand7", 0.18, 0, {state("PayerState1Number", "State1", "State1Income", "State1IncomeTax")}},
            {"ChildBand8", 0.18, 0, {state("PayerState2Number", "State2", "State2Income", "State2IncomeTax")}},
            {"ChildBand9", 0.09, 0, {}},
        };
        // The second list's empty entry takes the third place, so Box 10 stays level with Box 4
        // even though this summary has no Box 9.
        d.summary = {1.50, 0.60, 2.10, 0.38, 0.57,
                     {{"Box 1", {"Rents"}},
                      {"Box 2", {"Royalties"}},
                      {"Box 3", {"Other"}},
                      {"Box 4", {"Federal"}},
                      {"Box 5", {"Fishing"}},
                      {"Box 6", {"Medical"}},
                      {"Box 15a", {"Box15a"}},
                      {"ST Income", {"State1Income", "State2Income"}}},
                     {{"Box 7", {"Nonemployee"}},
                      {"Box 8", {"Substitute"}},
                      {"", {}},
                      {"Box 10", {"CropInsurance"}},
                      {"Box 13", {"ExcessGoldenParachute"}},
                      {"Box 14", {"AttorneyFees"}},
                      {"Box 15b", {"Box15b"}},
                      {"ST Tax", {"State1IncomeTax", "State2IncomeTax"}}}};
        d.instance = &rptMISC;
        d.create = Make<TrptMISC>;
        return d;
    }();
    return &desc;
}

const entry::ControlReportDesc* Int()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("1099-INT Control Report");
        d.sortLines = SortLines();
        d.clientTINCaption = QStringLiteral("TIN ");
        // Of the three layouts, only INT sets clientRTN and centreBoxCaption.
        d.clientRTN = true;
        d.trimAddress = true;
        d.addressCaption = Padded(14, "Name and Address", 14);
        d.boxCaption = Padded(33, "Boxes 1 - 15", 33);
        d.centreBoxCaption = true;
        d.summed = {"InterestIncome", "Early",          "InterestOnBonds", "Federal",
                    "Investment",     "ForeignTax",     "TaxExempt",       "PrivateActivity",
                    "MarketDiscount", "BondPremium",    "State1Tax",       "State2Tax"};
        d.columns = {0.00, 0.60, 2.51, 3.16, 4.02, 5.74, 5.85, 7.46, 1.03, 0, 0};
        d.bands = {
            {"DetailBand1", 0.21, 0.03,
             {{kNameControl, Line("1"), kTIN, Box("Box 1"), Amount("InterestIncome"), Box("Box 8"),
               Amount("TaxExempt")}}},
            {"ChildBand1", 0.18, 0,
             {{kVoid, Line("2"), kW9, Box("Box 2"), Amount("Early"), Box("Box 9"), Amount("PrivateActivity")}}},
            {"ChildBand2", 0.18, 0,
             {{kCorrected, Line("3"), kBlank, Box("Box 3"), Amount("InterestOnBonds"), Box("Box 10"),
               Amount("MarketDiscount")}}},
            {"ChildBand3", 0.18, 0,
             {{kForeign, Line("4"), kSecondTINNotice, Box("Box 4"), Amount("Federal"), Box("Box 11"),
               Amount("BondPremium")}}},
            {"ChildBand4", 0.18, 0,
             {{kDeliveryPoint, Line("5"), kCFSP, Box("Box 5"), Amount("Investment"), Box("CUSIP"),
               {I::TextRight, nullptr, "CUSIP"}}}},
            {"ChildBand5", 0.38, 0,
             {{kBlank, {I::Captioned, "ACCT: ", "Account"}, kBlank, Box("Box 6"), Amount("ForeignTax"),
               {I::StateTaxCode, nullptr, "State1"}, {I::StateTaxAmount, "State1", "State1Tax"}},
              {kBlank, {I::Captioned, "EMAIL:", "Email"}, kBlank, {I::Text, nullptr, "ForeignCountry"}, kBlank,
               {I::StateTaxCode, nullptr, "State2"}, {I::StateTaxAmount, "State2", "State2Tax"}}}},
            {"ChildBand6", 0.12, 0, {}},
        };
        d.summary = {1.13, 0.60, 2.10, 0, 0.18,
                     {{"Box 1", {"InterestIncome"}},
                      {"Box 2", {"Early"}},
                      {"Box 3", {"InterestOnBonds"}},
                      {"Box 4", {"Federal"}},
                      {"Box 5", {"Investment"}},
                      {"Box 6", {"ForeignTax"}}},
                     {{"Box 8", {"TaxExempt"}},
                      {"Box 9", {"PrivateActivity"}},
                      {"Box 10", {"MarketDiscount"}},
                      {"Box 11", {"BondPremium"}},
                      {"State 1", {"State1Tax"}},
                      {"State 2", {"State2Tax"}}}};
        d.instance = &rptINT;
        d.create = Make<TrptINT>;
        return d;
    }();
    return &desc;
}

const entry::ControlReportDesc* Div()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("1099-DIV Control Report");
        d.sortLines = SortLines();
        d.clientTINCaption = QStringLiteral("TIN ");
        d.trimAddress = true;
        d.addressCaption = Padded(10, "Name and Address", 10);
        d.boxCaption = Padded(21, "Boxes 1a-1b, 2a-2d, 3-11, 14", 22);
        d.columnHeaderHeight = 0.20;
        d.summed = {"Ordinary",   "QualifiedDividends", "Capital", "Collectibles", "S1250",   "S1202",
                    "Nondividend", "Federal",           "Investment", "ForeignTax", "Cash",  "NonCash",
                    "Exempt",     "Private",            "State1Tax", "State2Tax"};
        d.columns = {0.00, 0.59, 2.45, 3.06, 3.91, 5.56, 5.70, 7.45, 1.07, 0, 0};
        // DIV puts all nine of its lines in one detail band, followed by a single empty child
        // band.
        d.bands = {
            {"DetailBand1", 1.68, 0.03,
             {{kNameControl, Line("1"), kTIN, Box("Box 1a"), Amount("Ordinary"), Box("Box 5"), Amount("Investment")},
              {kVoid, Line("2"), kW9, Box("Box 1b"), Amount("QualifiedDividends"), Box("Box 6"),
               Amount("ForeignTax")},
              {kCorrected, Line("3"), kSecondTINNotice, Box("Box 2a"), Amount("Capital"), Box("Box 7"),
               {I::TextRight, nullptr, "ForeignCountry"}},
              {{I::Foreign, nullptr, nullptr, 10}, Line("4"), kCFSP, Box("Box 2b"), Amount("S1250"), Box("Box 8"),
               Amount("Cash")},
              {kDeliveryPoint, Line("5"), kBlank, Box("Box 2c"), Amount("S1202"), Box("Box 9"), Amount("NonCash")},
              {kBlank, {I::Captioned, "ACCT: ", "Account"}, kBlank, Box("Box 2d"), Amount("Collectibles"),
               Box("Box 10"), Amount("Exempt")},
              {kBlank, {I::Captioned, "EMAIL: ", "Email"}, kBlank, Box("Box 3"), Amount("Nondividend"),
               Box("Box 11"), Amount("Private")},
              {kBlank, kBlank, kBlank, Box("Box 4"), Amount("Federal"), {I::StateTaxOrNumber, "St #1 Tax", "State1"},
               Amount("State1Tax")},
              {kBlank, kBlank, kBlank, kBlank, kBlank, {I::StateTaxOrNumber, "St #2 Tax", "State2"},
               Amount("State2Tax")}}},
            {"ChildBand1", 0.05, 0, {}},
        };
        d.summary = {1.50, 0.59, 2.12, 0.49, 0.72,
                     {{"Box 1a", {"Ordinary"}},
                      {"Box 1b", {"QualifiedDividends"}},
                      {"Box 2a", {"Capital"}},
                      {"Box 2b", {"S1250"}},
                      {"Box 2c", {"S1202"}},
                      {"Box 2d", {"Collectibles"}},
                      {"Box 3", {"Nondividend"}},
                      {"Box 4", {"Federal"}}},
                     {{"Box 5", {"Investment"}},
                      {"Box 6", {"ForeignTax"}},
                      {"Box 8", {"Cash"}},
                      {"Box 9", {"NonCash"}},
                      {"Box 10", {"Exempt"}},
                      {"Box 11", {"Private"}},
                      {"St #1 Tax", {"State1Tax"}},
                      {"St #2 Tax", {"State2Tax"}}}};
        d.instance = &rptDIVI;
        d.create = Make<TrptDIVI>;
        return d;
    }();
    return &desc;
}

}  // namespace CoreControlReport

// The reports' constructors live beside their layouts: each report needs its
// layout, and each layout makes its report.
TrptMISC::TrptMISC(db::Table& returns, db::Table& client)
    : TrptControlReport(*CoreControlReport::Misc(), returns, client)
{
}

// Like the MISC constructor, this passes the base its layout. Int() builds the description on
// first use, so a report made before any other call still finds its layout ready.
TrptINT::TrptINT(db::Table& returns, db::Table& client)
    : TrptControlReport(*CoreControlReport::Int(), returns, client)
{
}

// Same pattern for DIV. The description outlives every report because it is a function-local
// static.
TrptDIVI::TrptDIVI(db::Table& returns, db::Table& client)
    : TrptControlReport(*CoreControlReport::Div(), returns, client)
{
}
