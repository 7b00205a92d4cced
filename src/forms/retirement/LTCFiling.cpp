/*
 * Builds the 1099-LTC's filing and import descriptors, each once as a function-local static on its
 * first call, and Describe hangs all five on the form's description. Electronic filing hands each
 * row to LTCTail, which copies the insured's columns and flags into the 1099-LTC writer. The
 * IRSTAX import reads fixed positions of the payee record. There the insured's foreign line and
 * the city, state and ZIP share bytes, so InsuredHalf then blanks the half that does not apply.
 * The text import reads a 32-column row, and SetCodes turns its two code columns into check boxes.
 */
#include "forms/retirement/LTCFiling.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "forms/retirement/LTCRecordRules.h"
#include "forms/shared/ReturnFileColumns.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"
#include "platform/db/Table.h"

#include <algorithm>

namespace LTCFiling {

namespace {

using ReturnFileColumns::Columns;

// The insured's fields of the payee record: every one is the form's, none a payment.
constexpr TMagField kType{547, 1};
// Each field is a 1-based start position and a width in the payee record, and the callers subtract
// one to slice it. The SSN takes bytes 548 to 556, and the name lines and street follow without
// gaps: 557+26 is 583, 583+14 is 597, and 597+40 is 637.
constexpr TMagField kInsuredSSN{548, 9};
constexpr TMagField kInsuredName1{557, 26};
constexpr TMagField kInsuredName2{583, 14};
constexpr TMagField kInsuredAddress{597, 40};
// The foreign line covers bytes 637 to 687, which is exactly the span of the city (637 to 676),
// the state (677 to 678) and the ZIP (679 to 687) below. So one record holds one layout or the
// other in those bytes.
constexpr TMagField kInsuredForeign{637, 51};
constexpr TMagField kInsuredCity{637, 40};
constexpr TMagField kInsuredState{677, 2};
constexpr TMagField kInsuredZip{679, 9};
// Two flags share this one byte, just as the two type-of-payment flags share kType; the import
// tells them apart by the character each flag is given.
constexpr TMagField kIllness{688, 1};
constexpr TMagField kCertified{689, 8};
constexpr TMagField kQualified{697, 1};

// The writer must really be a TMag1099LTC, because the reference dynamic_cast throws std::bad_cast
// otherwise. The string parameter is unused. Only the first insured name line is filed, and
// InsName2 is not read here.
void LTCTail(TMagBase& writer, const entry::EfileRow& row, const QString&)
{
    auto& w = dynamic_cast<TMag1099LTC&>(writer);
    w.PerDiem = row.Flag("PerDiem");
    w.Reimbursed = row.Flag("Reimbursed");
    w.QualifiedContract = row.Flag("Qualified");
    w.InsuredSSN = row.Text("InsTIN");
    w.InsuredName = row.Text("InsName1");
    w.InsuredAddress = row.Text("InsStreet");
    // Filed in the half of the record that the copies print.
    const LTCRecordRules::Insured insured =
        LTCRecordRules::InsuredOf(row.Flag("Foreign"), [&row](const char* column) { return row.Text(column); });
    // Both the foreign line and the city, state and ZIP are passed on as InsuredOf returns them,
    // so which of them hold text is InsuredOf's decision.
    w.InsuredForeign = insured.abroad;
    w.InsuredForeignAddress = insured.foreignLine;
    w.InsuredCity = insured.city;
    w.InsuredState = insured.state;
    w.InsuredZip = insured.zip;
    w.ChronicallyIll = row.Flag("Chronic");
    w.TerminallyIll = row.Flag("Terminal");
    w.DateCertified = row.Date("Certified");
}

// The descriptor is built once on first use, and the returned reference stays valid for the
// program's life; Describe relies on that when it stores the address.
const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        // Slots 1 and 2 carry boxes 1 and 2, and this code sets no other amount slot.
        d.amountColumns[1] = S("Box1");
        d.amountColumns[2] = S("Box2");
        // The recipient's own state decides whether the return is left out.
        d.exclusionColumns = {S("State")};
        d.tailColumns = {S("PerDiem"),    S("Reimbursed"), S("Qualified"), S("InsTIN"),  S("InsName1"),
                         S("InsStreet"),  S("InsStreet3"), S("InsCity"),   S("InsState"), S("InsZip"),
                         S("Chronic"),    S("Terminal"),   S("Certified")};
        d.fillTail = LTCTail;
        return d;
    }();
    return desc;
}

// Returns true when every byte is an ASCII letter. An empty view is also true, since all_of over
// nothing holds, so callers must check the length themselves.
bool Letters(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}
// Applies the same rule to ASCII digits, so an empty view is true here as well.
bool Digits(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A state of two letters and a ZIP of five or nine digits in their places,
// either one blank but not both: an address at home.
bool HomeStateAndZip(QByteArrayView state, QByteArrayView zip)
{
    // The ZIP is trimmed to find its digits, but the untrimmed slice is kept so the position of
    // those digits can be checked.
    const QByteArrayView digits = zip.trimmed();
    // A state must be blank or exactly two letters with no spaces: "NY" passes, while " N" fails
    // because the blank is not a letter.
    const bool stateOk = state.trimmed().isEmpty() || (state.size() == 2 && Letters(state));
    // The digits must number five or nine and start at the first byte of the field. "12345"
    // followed by four blanks passes. Four blanks followed by "12345" trims to the same digits but
    // fails startsWith.
    const bool zipOk = digits.isEmpty() ||
                       ((digits.size() == 5 || digits.size() == 9) && zip.startsWith(digits) && Digits(digits));
    // When both are blank, nothing is proved, so the function returns false and leaves the
    // decision to the caller. A state of "NY" with a blank ZIP counts as home.
    return stateOk && zipOk && !(state.trimmed().isEmpty() && digits.isEmpty());
}

// The record holds the insured's foreign line or the city, state and ZIP in
// the same columns, as the insured's own address is (the writer's choice):
// a state or ZIP in their places is an address at home, a line longer than
// the city takes one abroad; a line that could be either goes by the
// payee's Foreign, the one mark of the window's two blocks.
void InsuredHalf(db::Table& returns, const IrstaxImport::Payee& payee, bool)
{
    const QByteArrayView record = payee.bytes;
    // Positions are 1-based, so 637 becomes offset 636. The record must hold at least 687 bytes
    // for this slice and the ones below. The trimmed line is what gets measured against the city
    // column.
    const QByteArrayView line = record.sliced(kInsuredForeign.first - 1, kInsuredForeign.width).trimmed();
    // The payee's own Foreign mark is the fallback when neither test below decides.
    bool abroad = payee.foreign;
    // A plausible state or ZIP wins over Foreign and makes the address domestic.
    if (HomeStateAndZip(record.sliced(kInsuredState.first - 1, kInsuredState.width),
                        record.sliced(kInsuredZip.first - 1, kInsuredZip.width)))
        abroad = false;
    else if (line.size() > returns.FieldByName(S("InsCity")).Size())
        abroad = true;
    // The import filled both InsStreet3 and the city, state and ZIP from the same bytes, so the
    // half that does not apply is blanked. A foreign insured loses the city, state and ZIP, and a
    // domestic one loses the foreign line.
    const QStringList cleared = abroad ? QStringList{S("InsCity"), S("InsState"), S("InsZip")}
                                       : QStringList{S("InsStreet3")};
    for (const QString& column : cleared)
        returns.FieldByName(column).SetAsString(QString());
}

// Maps positions of the payee record to the return's columns. The map is built once, and the
// returned pointer addresses that static.
const entry::IrstaxImportDesc* IrstaxImport()
{
    using Column = entry::IrstaxColumn;
    static const entry::IrstaxImportDesc desc = [] {
        entry::IrstaxImportDesc d;
        d.typeOfReturn = S("T");
        d.formTitle = S("1099-LTC");
        d.paymentsOfKnownYears = true;
        // A text column takes its start and width straight from the TMagField.
        const auto text = [](const char* column, TMagField field) {
            return Column{Column::Text, S(column), field.first, field.width, '1', false};
        };
        // A flag reads one byte at the field's start, and set is the character that tells it apart
        // from the other flag on the same byte.
        const auto flag = [](const char* column, TMagField field, char set) {
            return Column{Column::Flag, S(column), field.first, 1, set, false};
        };
        // InsStreet3 reads the same bytes, 637 to 687, as InsCity, InsState and InsZip. PerDiem
        // and Reimbursed share one byte, as do Chronic and Terminal.
        d.columns = {
            flag("PerDiem", kType, '1'),
            flag("Reimbursed", kType, '2'),
            text("InsTIN", kInsuredSSN),
            text("InsName1", kInsuredName1),
            text("InsName2", kInsuredName2),
            text("InsStreet", kInsuredAddress),
            text("InsStreet3", kInsuredForeign),
            text("InsCity", kInsuredCity),
            text("InsState", kInsuredState),
            text("InsZip", kInsuredZip),
            flag("Chronic", kIllness, '1'),
            flag("Terminal", kIllness, '2'),
            {Column::Date, S("Certified"), kCertified.first, kCertified.width, '1', false},
            flag("Qualified", kQualified, '1'),
        };
        // InsuredHalf receives the payee record itself, so it can re-read the raw state and ZIP
        // bytes to settle the overlap.
        d.fillReturn = InsuredHalf;
        return d;
    }();
    return &desc;
}

// Columns 16 and 27 hold a code that ticks one of two boxes: "1" the first,
// "2" the second, anything else neither.
constexpr int kTypeOfPayment = 16;
// Both constants are 0-based indexes into the split fields that SetCodes receives.
constexpr int kTypeOfIllness = 27;

// Sets all four check boxes on every call, so no earlier value survives. A code of " 2 " trims to
// "2", which gives PerDiem false and Reimbursed true; any other code clears both. The third
// parameter is unused.
void SetCodes(db::Table& returns, const QStringList& fields, const db::Table*)
{
    const std::pair<int, std::pair<const char*, const char*>> codes[] = {
        {kTypeOfPayment, {"PerDiem", "Reimbursed"}}, {kTypeOfIllness, {"Chronic", "Terminal"}}};
    for (const auto& [column, pair] : codes) {
        // A row with fewer than 17 fields gives an empty code here rather than an out-of-range
        // read.
        const QString code = column < fields.size() ? fields[column].trimmed() : QString();
        returns.FieldByName(QLatin1String(pair.first)).SetAsBoolean(code == QLatin1String("1"));
        returns.FieldByName(QLatin1String(pair.second)).SetAsBoolean(code == QLatin1String("2"));
    }
}

// Counting boxes from column 14, Box1 falls on 14, the first Unread slot on 16, InsStreet3 on 26,
// the second Unread slot on 27 and Email on 30. The two Unread slots are therefore the code
// columns that SetCodes decodes.
const entry::TextImportDesc* TextImport()
{
    using enum entry::ImportKind;
    static const entry::TextImportDesc desc{
        .columns = 32,
        .firstBoxColumn = 14,
        .boxes = {{"Box1", Money},       {"Box2", Money},      {nullptr, Unread},      {"Qualified", Indicator},
                  {"InsTIN", Text},      {"InsName1", Text},   {"InsName2", Text},     {"InsStreet", Text},
                  {"InsStreet2", Text},  {"InsCity", Text},    {"InsState", Text},     {"InsZip", Text},
                  {"InsStreet3", Text},  {nullptr, Unread},    {"Certified", Date},    {"Printed", Indicator},
                  {"Email", Text}},
        .fillReturn = SetCodes,
    };
    return &desc;
}

// Roll forward gets two column lists: the first holds the insured's details and check boxes, the
// second the two amounts.
const entry::RollForwardDesc* RollForward()
{
    static const entry::RollForwardDesc desc{
        Columns("Qualified,InsTIN,InsName1,InsName2,InsStreet,InsStreet2,InsStreet3,InsCity,InsState,InsZip,PerDiem,"
                "Reimbursed,Chronic,Terminal,Certified"),
        Columns("Box1,Box2"),
    };
    return &desc;
}

// The export offers the insured's TIN only formatted; 1099-LTC has no B-notices.
const entry::ReturnFilesDesc* ReturnFiles()
{
    // The second and third lists carry the calculated InsuredSSN instead of InsTIN, while the
    // upper-case list carries INSTIN.
    static const entry::ReturnFilesDesc desc{
        ReturnFileColumns::AddressExport(),
        Columns("Printed,Summary,Mag,NameControl,Account,CreateDate,CreateUser,UpdateDate,UpdateUser,TaxpayerID,"
                "BulkTinResult,Email,W9Date,InsName1,InsName2,InsStreet,InsStreet2,InsStreet3,InsCity,InsState,"
                "InsZip,PerDiem,Reimbursed,Chronic,Terminal,Certified,Qualified,Box1,Box2,InsuredSSN"),
        Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
                "Account,Qualified,Box1,Box2,PerDiem,Reimbursed,InsuredSSN,InsName1,InsName2,InsStreet,InsStreet2,"
                "InsStreet3,InsCity,InsState,InsZip,Chronic,Terminal,Certified"),
        Columns("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,STREET,"
                "STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,QUALIFIED,BOX1,BOX2,PERDIEM,"
                "REIMBURSED,INSTIN,INSNAME1,INSNAME2,INSSTREET,INSSTREET2,INSSTREET3,INSCITY,INSSTATE,INSZIP,"
                "CHRONIC,TERMINAL,CERTIFIED,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,"
                "EMAIL,W9DATE,NOTES,CREATEDAY,UPDATEDAY,RGUID,B1DATE,B2DATE"),
    };
    return &desc;
}

}  // namespace

// Each getter returns a static, so calling Describe again stores the same addresses.
void Describe(entry::FormDesc& d)
{
    d.efile = &Efile();
    d.irstaxImport = IrstaxImport();
    d.textImport = TextImport();
    d.rollForward = RollForward();
    d.returnFiles = ReturnFiles();
}

}  // namespace LTCFiling
