/*
 * Describes the 1099-K form to the shared file commands, with each description built once as a
 * function-local static. For electronic filing, Efile maps the amount slots and names the tail
 * columns that FillTail copies into the 1099-K payee record. TextImport lists the import's columns
 * and runs CheckLine on each line. IrstaxImport reads fixed offsets of a payee record and then
 * calls ReadOwn for the MCC, PSE name and count. RollForward and ReturnFiles list the columns
 * carried into a new year and written to the export, print-and-mail and backup files.
 */
#include "forms/income/KFiles.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "forms/income/KRecordRules.h"
#include "forms/shared/ReturnFileColumns.h"
#include "foundation/K_f.h"
#include "foundation/QLDMod.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"
#include "platform/db/Table.h"

#include <algorithm>

namespace KFiles {

namespace {

using ReturnFileColumns::Columns;

// ---- electronic filing ----

void FillTail(TMagBase& writer, const entry::EfileRow& row, const QString& specialData)
{
    // The reference cast throws std::bad_cast when the writer is not a TMag1099K, so this tail
    // fits only the 1099-K writer.
    auto& k = dynamic_cast<TMag1099K&>(writer);
    const db::Table* client = row.Client();
    // Without a client, the default FilerType is used, and the client columns read as empty.
    const KRecordRules::FilerType filer = client ? KRecordRules::FilerTypeOf(*client) : KRecordRules::FilerType{};
    const auto clientText = [client](const char* column) {
        return client ? client->FieldByName(S(column)).AsString() : QString();
    };
    k.SecondTINNotice = row.Flag("SecondTINNotice");
    k.FilerTypeIndicator = KRecordRules::FilerIndicator(filer);
    k.PaymentIndicator = KRecordRules::PaymentIndicator(row.Flag("TypePC"), row.Flag("TypeTP"));
    // NumTrx is narrowed to int for the record.
    k.NumberOfTransactions = int(row.Integer("NumTrx"));
    // PseOf chooses between the filer's PSE name and phone held on the client and those entered on
    // the row, depending on the filer type.
    k.PSENameAndPhone = KRecordRules::SettlementEntity(KRecordRules::PseOf(
        filer, clientText("T99KPSEName"), clientText("T99KPSEPhone"), row.Text("PSEName"), row.Text("PSEPhone")));
    k.MerchantCategoryCode = row.Text("MCC");
    k.SpecialData = specialData;
}

// ---- text import ----

constexpr int kPaymentCardColumn = 18;
constexpr int kThirdPartyColumn = 19;
constexpr int kMerchantCodeColumn = 20;

// The merchant code is checked before the transaction kinds, so a line with a bad code and both
// marks reports only the code.
QString CheckLine(TextImport::LineReader& reader)
{
    const QString complaint = MerchantCodeComplaint(reader.Text(kMerchantCodeColumn));
    if (!complaint.isEmpty())
        return complaint;
    // Each column must hold exactly "X" to count, and marking both is refused, matching the
    // window's exclusive checks.
    if (reader.Is(kPaymentCardColumn, QLatin1StringView("X")) && reader.Is(kThirdPartyColumn, QLatin1StringView("X")))
        return S("Payment card <-> Third party conflict");
    return {};
}

// ---- IRSTAX import ----

using IrsColumn = entry::IrstaxColumn;

// The merchant category code as the record holds it, blanks and all; the PSE
// name only of a filer that is not the PSE itself; the number of
// transactions only when it is a whole number.
void ReadOwn(db::Table& returns, const IrstaxImport::Payee& payee, bool includePayments)
{
    // Reads the four bytes from offset 604 as they stand, without trimming.
    returns.FieldByName(S("MCC")).SetAsString(QString::fromLatin1(payee.bytes.sliced(604, 4)));
    // The import has put the data module's client table on the client on line.
    if (!KRecordRules::FilerTypeOf(QLDM->Client).pse)
        returns.FieldByName(S("PSEName")).SetAsString(QString::fromLatin1(payee.bytes.sliced(564, 40)).trimmed());
    // Without payments, NumTrx is left as it was.
    if (!includePayments)
        return;
    bool whole = false;
    // Reads the 13 bytes from offset 548; a field that does not convert, such as all blanks,
    // leaves NumTrx unchanged.
    const qlonglong count = QString::fromLatin1(payee.bytes.sliced(548, 13)).toLongLong(&whole);
    if (whole)
        returns.FieldByName(S("NumTrx")).SetAsInteger(count);
}

}  // namespace

QString MerchantCodeComplaint(const QString& item)
{
    const QString code = item.trimmed();
    // std::all_of is true on an empty range, so a blank item passes as digits.
    const bool digits = std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // For example, " 5411 " passes, while "54111" (five digits) and "54A1" are refused.
    if (code.size() <= 4 && digits)
        return {};
    return S("Unacceptable merchant category code: \"") + item + QLatin1Char('"');
}

const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        // The months fill slots 5 to 16 in calendar order, from KRecordRules::kMonths.
        d.amountColumns[1] = S("Gross");
        d.amountColumns[2] = S("CardNotPresent");
        d.amountColumns[4] = S("Federal");
        for (std::size_t i = 0; i < 12; ++i)
            d.amountColumns[5 + i] = S(KRecordRules::kMonths[i]);
        d.stateTaxColumns = {S("State1Tax"), S("State2Tax")};
        d.states = {{S("State1"), {}}, {S("State2"), {}}};
        d.exclusionColumns = {S("State1"), S("State2")};
        d.cfspColumn = S("CFSP");
        // FillTail reads these columns back through row.Flag, row.Integer and row.Text.
        d.tailColumns = Columns("SecondTINNotice,TypePC,TypeTP,NumTrx,PSEName,PSEPhone,MCC");
        d.fillTail = FillTail;
        return d;
    }();
    return desc;
}

const entry::TextImportDesc* TextImport()
{
    using enum entry::ImportKind;
    // Boxes are given by column name and import kind, with the first box at column 15; CheckLine
    // then vets each line.
    static const entry::TextImportDesc desc{
        .columns = 44,
        .firstBoxColumn = 15,
        .cfspColumn = 14,
        .boxes = {
            {"SecondTINNotice", Indicator},
            {"PSEName", Text},
            {"PSEPhone", Text},
            {"TypePC", Indicator},
            {"TypeTP", Indicator},
            {"MCC", Text},
            {"NumTrx", WholeOrNone},
            {"Gross", Money},
            {"CardNotPresent", Money},
            {"Jan", Money},
            {"Feb", Money},
            {"Mar", Money},
            {"Apr", Money},
            {"May", Money},
            {"Jun", Money},
            {"Jul", Money},
            {"Aug", Money},
            {"Sep", Money},
            {"Oct", Money},
            {"Nov", Money},
            {"Dec", Money},
            {"Federal", Money},
            {"State1", Text},
            {"State1Tax", Money},
            {"State2", Text},
            {"State2Tax", Money},
            {"Printed", Indicator},
            {"Email", Text},
        },
        .checkReader = CheckLine,
        .rolledUpText = "MCC",
    };
    return &desc;
}

const entry::IrstaxImportDesc* IrstaxImport()
{
    // TypePC and TypeTP both read the byte at 548, '1' marking one and '2' the other, so a single
    // byte sets at most one of them.
    static const entry::IrstaxImportDesc desc = {
        .typeOfReturn = S("MC"),
        .formTitle = S("1099-K"),
        .stateTaxColumn = S("State1Tax"),
        .stateColumn = S("State1"),
        // The kinds of transactions come with the payment information of any year.
        .columns = {{IrsColumn::Flag, S("SecondTINNotice"), 544, 1, '2', false},
                    {IrsColumn::Flag, S("TypePC"), 548, 1, '1', true, nullptr, true},
                    {IrsColumn::Flag, S("TypeTP"), 548, 1, '2', true, nullptr, true},
                    {IrsColumn::Amount, S("State1Tax"), 723}},
        // Box 1b has its amount code from 2014 on.
        .codes = {{2, "2014"}},
        // The amounts of a payee record of an earlier year are not read.
        .paymentsOfKnownYears = true,
        .fillReturn = ReadOwn,
    };
    return &desc;
}

const entry::RollForwardDesc* RollForward()
{
    static const entry::RollForwardDesc desc{
        Columns("MCC,PSEName,PSEPhone,State1,State2,TypePC,TypeTP"),
        Columns("NumTrx,Federal,Gross,Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec,State1Tax,State2Tax"),
        // A new year's second TIN notice is the payee's own again.
        {S("SecondTINNotice")},
        nullptr,
    };
    return &desc;
}

const entry::ReturnFilesDesc* ReturnFiles()
{
    // The two status entries at the end are each taken from the listed client columns.
    static const entry::ReturnFilesDesc desc{
        ReturnFileColumns::AddressExport(),
        Columns("Printed,Summary,Mag,NameControl,Account,CreateDate,CreateUser,UpdateDate,UpdateUser,TaxpayerID,"
                "BulkTinResult,Email,W9Date,MCC,Gross,Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec,PSEName,"
                "PSEPhone,PSENameToUse,PSEPhoneToUse,CFSP,NumTrx,TypePC,TypeTP,Federal,State1,State1Tax,State2,"
                "State2Tax,CardNotPresent,B1Date,B2Date"),
        Columns("CorrectedG,TaxpayerID,TypePC,TypeTP,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,"
                "Zip,ZipExt,Account,SecondTINNotice,PSENameToUse,PSEPhoneToUse,Gross,CardNotPresent,MCC,NumTrx,"
                "Federal,Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec,State1,PayerState1Number,State1Tax,State2,"
                "PayerState2Number,State2Tax"),
        ReturnFileColumns::Backup(K_f::Definition(QString())),
        // Whether the filer files as a payment settlement entity, and as an
        // electronic payment facilitator or other third party.
        {{QStringLiteral("PSEStatus"), {QStringLiteral("T99KPSE")}, true},
         {QStringLiteral("EPFStatus"), {QStringLiteral("T99KEPF"), QStringLiteral("T99KTPP")}, true}},
    };
    return &desc;
}

}  // namespace KFiles
