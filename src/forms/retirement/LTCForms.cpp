#include "forms/retirement/LTCForms.h"

#include "forms/property/PropertyParts.h"
#include "forms/retirement/LTCFiling.h"
#include "forms/retirement/LTCPrinting.h"
#include "forms/retirement/LTCRecordRules.h"
#include "forms/retirement/LTCReports.h"
#include "forms/retirement/RLtcReg.h"
#include "forms/shared/FormParts.h"
#include "platform/db/Table.h"

namespace RetirementForms {

using namespace FormParts;

namespace {

entry::FrameDesc LTCFrame()
{
    entry::FrameDesc f = PropertyParts::PayeeFrame(S("muMainOrderByPolicyholderName"), S("Policyholder's Name"), 15);
    // Three or four payer lines at 10 points, five at 8; two as they are.
    f.payer.memoPoints = {0, 0, 0, 10, 10, 8};
    using entry::DomesticOnly;
    f.required = {{S("edName1"), S("Name1"), S("Name Line 1")},
                  {S("edStreet"), S("Street"), S("Street Address")},
                  {S("edInsTIN"), S("InsTIN"), S("Insured's Social Security")},
                  {S("edInsName1"), S("InsName1"), S("Insured's Name Line 1")},
                  {S("edInsStreet"), S("InsStreet"), S("Insured's Street Address")},
                  {S("coState"), S("State"), S("State"), 1006, DomesticOnly},
                  {S("coInsState"), S("InsState"), S("Insured's State"), 1006, DomesticOnly}};
    // The insured's block shows the insured's own address as the copies print
    // it and the payee record files it; the one Foreign flag decides only for
    // a return that holds both halves of it or neither.
    f.foreign.alsoCities = {{S("edInsCity"), S("InsCity"), S("InsStreet3"), S("INSURED'S City"), S("edInsStreet"),
                             {S("coInsState"), S("edInsZip")}, &LTCRecordRules::InsuredAbroad}};
    // The date certified shows two-digit years, read from 1950 on; its
    // calendar lists the eleven years up to the tax year.
    constexpr int kTaxYear = 2014;
    f.dateFormats = {{S("edCertified"), S("mm/dd/yy"), 1950, kTaxYear - 10, kTaxYear}};
    return f;
}

entry::Values MaskedLater(const db::Table& row, const db::Table*)
{
    // The window masks the insured's TIN while the mail file truncates TINs.
    return LTCRecordRules::Calculated(row, false);
}

}  // namespace

const entry::RecordRulesDesc& LTCRules()
{
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r = entry::RecipientRules();
        r.calculated = {{"InsuredSSN", db::FieldType::String, 11},
                        {"TypeOfPayment", db::FieldType::String, 1},
                        {"TypeOfIllness", db::FieldType::String, 1}};
        r.calc = MaskedLater;
        return r;
    }();
    return rules;
}

const entry::FormDesc& LTCDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 15;
        d.className = S("TqlLTC");
        d.designCaption = S("1099 LTC");
        d.formName = S("1099-LTC");
        d.typeOfReturn = S("T");
        d.passwordColumn = S("PasswordT");
        d.titleLines = {S("Long-Term Care"), S("and Accelerated"), S("Death Benefits")};
        d.ombCaption = S("OMB No. 1545-1519");
        d.formLabel = S("1099-LTC");
        d.clientSize = QSize(770, 484);
        d.firstBox = S("edBox1");
        d.recipientNoun = S("policyholder");
        d.records = &LTCRules();
        d.controlReport = LTCReports::ControlReport();
        d.registers = RLtcReg::Register();
        d.frameData = LTCFrame();

        // The policyholder in the left column; boxes 1 to 3 and the insured's
        // block in the column right of it, box 5 and the date at its foot.
        const LeftColumn c{26, 130, 170, 226, 282, 322, 366, 40, 56};
        const int c1 = 300, c2 = 440, w = 140, h = 40, h2 = 56;
        const auto check = [](const char* control, const char* column, const char* caption, QRect place) {
            Entry e = Edit(S(control), S(column), Kind::Check, 0, place);
            e.checkCaption = S(caption);
            return e;
        };
        std::vector<Box> identity = PropertyParts::PayeeBoxes(c, S("POLICYHOLDER'S ID Number"), S("POLICYHOLDER'S name"));
        // Box 4 comes after the account in the tab order, before the delivery point.
        const auto dp = std::find_if(identity.begin(), identity.end(),
                                     [](const Box& box) { return box.panel == QLatin1String("pnDP"); });
        // Boxes 1 and 2 take two caption lines; below them the rows of the right column.
        const int tall = 50, box3Top = 26 + 2 * tall;
        identity.insert(dp, MakeBox("pnQualified", S("4 Qualified Contract"), QRect(c1, box3Top + h, 2 * w, h),
                                    {check("chQualified", "Qualified", "(optional)", QRect(8, 17, 104, 18))},
                                    entry::Releasable | entry::FocusFill));
        d.boxes = identity;

        Entry insTIN = Edit(S("edInsTIN"), S("InsTIN"), Kind::Text);
        insTIN.picture = S("{*9#}");
        Entry insZip = Edit(S("edInsZip"), S("InsZip"), Kind::Text, entry::UpperCase | entry::AutoAdvance);
        Entry certified = Edit(S("edCertified"), S("Certified"), Kind::Date);
        const int insTop = box3Top + 2 * h;
        const std::vector<Box> boxes = {
            Amount("pnBox1", "1 Gross long-term care\nbenefits paid", QRect(c1, 26, w, tall), "edBox1", "Box1"),
            Amount("pnBox2", "2 Accelerated death\nbenefits paid", QRect(c1, 26 + tall, w, tall), "edBox2", "Box2"),
            MakeBox("pnBox3", S("3 Type of payment:"), QRect(c1, box3Top, 2 * w, h),
                    {check("chPerDiem", "PerDiem", "Per diem", QRect(2, 17, 130, 18)),
                     check("chReimbursed", "Reimbursed", "Reimbursed", QRect(144, 17, 134, 18))}),
            MakeBox("pnInsTIN", S("INSURED'S taxpayer ID no."), QRect(c1, insTop, 2 * w, h), {insTIN}, 0),
            MakeBox("pnInsName", S("INSURED'S name"), QRect(c1, insTop + h, 2 * w, h2),
                    {Upper(S("edInsName1"), S("InsName1"), QRect(3, 13, 272, 18)),
                     Upper(S("edInsName2"), S("InsName2"), QRect(3, 33, 272, 18))},
                    0),
            MakeBox("pnInsStreet", S("INSURED'S street address (include apt. no)"), QRect(c1, insTop + h + h2, 2 * w, h2),
                    {Upper(S("edInsStreet"), S("InsStreet"), QRect(3, 13, 272, 18)),
                     Upper(S("edInsStreet2"), S("InsStreet2"), QRect(3, 33, 272, 18))},
                    0),
            MakeBox("pnInsCity", S("INSURED'S city"), QRect(c1, insTop + h + 2 * h2, 130, h),
                    {Upper(S("edInsCity"), S("InsCity"))}, 0),
            MakeBox("pnInsState", S("State"), QRect(c1 + 130, insTop + h + 2 * h2, 50, h),
                    {StateCombo(S("coInsState"), S("InsState"))}, 0),
            MakeBox("pnInsZip", S("Zip Code (9 digit)"), QRect(c1 + 180, insTop + h + 2 * h2, 100, h), {insZip}, 0),
            MakeBox("pnBox5", S("5 Status of illness indicator (optional)"),
                    QRect(c1, insTop + 2 * h + 2 * h2, 2 * w, h),
                    {check("chChronic", "Chronic", "Chronically ill", QRect(2, 17, 142, 18)),
                     check("chTerminal", "Terminal", "Terminally ill", QRect(144, 17, 135, 18))}),
            MakeBox("pnCertified", S("Date certified"), QRect(c1, insTop + 3 * h + 2 * h2, w, h), {certified}),
        };
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());
        // At most one box of each pair; both may stay clear.
        d.exclusiveChecks = {{S("chPerDiem"), S("chReimbursed")}, {S("chChronic"), S("chTerminal")}};

        d.frame = TitledPlaces(
            c, QRect(c2, 26, w, 2 * tall), 3,
            S("PAYER'S name, street address, city, state, ZIP code, and telephone number"));
        // Help on this form's CORR (G) box is a topic of its own.
        for (entry::Place& place : d.frame)
            if (place.control == QLatin1String("chCorrectedG"))
                place.help = 216;
        d.menus = PropertyParts::PayeeMenus(S("muMainOrderByPolicyholderName"), S("Policyholder Name"));
        d.clientClicks = {{S("memoClientInformation"), entry::ClientPage::General},
                          {S("lbTelephone"), entry::ClientPage::General}};

        d.amountColumns = {S("Box1"), S("Box2")};
        // Verify: the account and the amounts below zero, then the insured's block.
        d.verify.rules = {{entry::VerifyRule::Account}, {entry::VerifyRule::Negative}};
        d.verify.lines = &LTCRecordRules::VerifyLines;
        LTCFiling::Describe(d);
        LTCPrinting::Describe(d);
        return d;
    }();
    return desc;
}

}  // namespace RetirementForms
