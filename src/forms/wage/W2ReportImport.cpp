/*
 * Reads a W2REPORT file of fixed 512-character records into W-2 rows. ReadW2Report walks the
 * records in order: an "RE" record opens an employer when its year is the current or prior one and
 * its EIN is the client's TIN or agent EIN, each "RW" record under it starts a PendingW2, and the
 * following "RO" and "RS" records add tips, box-12 codes, wages and states to it. A pending W-2 is
 * handed on at the next RE or RW and at the end of the file. W2ReportImport() ties Read and the
 * options dialog to the import menu.
 */
#include "forms/wage/W2ReportImport.h"

#include "forms/wage/uW2REPORT.h"
#include "foundation/MainSettings.h"
#include "foundation/SeedLists.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <array>
#include <optional>

namespace WageForms {

namespace {

constexpr int kRecordLength = 512;

// A field of the record (1-based columns), trimmed.
QString RecordField(const QString& record, int from, int count) { return Vexa::MidStr(record, from, count).trimmed(); }
// Each amount is 11 characters of cents at its column.
Currency RecordAmount(const QString& record, int from) { return Vexa::CentsFromText(record, from, 11); }

// Hands each record of the file in turn, with its index: the file's
// characters without line ends, cut every 512; a shorter piece at the end
// is no record. One record at a time: the whole file as text would be a
// copy twice its size.
template <typename Each>
void ForEachRecord(const QByteArray& file, Each each)
{
    QString record;
    record.reserve(kRecordLength);
    qsizetype index = 0;
    for (const char c : file) {
        if (c == '\r' || c == '\n')
            continue;
        // Each byte is taken as a Latin-1 character.
        record += QChar(uchar(c));
        if (record.size() == kRecordLength) {
            each(index++, record);
            record.clear();
        }
    }
}

// The state of a two-digit numeric code in the built-in list; empty when none.
QString StateOfNumericCode(const QString& code)
{
    // The code is already trimmed by RecordField; a blank one matches no state.
    if (code.trimmed().isEmpty())
        return {};
    for (const SeedLists::StateSeed& state : SeedLists::States)
        if (QLatin1String(state.FIPSCode).trimmed() == code)
            return QLatin1String(state.Id);
    return {};
}

// The box-12 codes of the employee record, in the order of their positions,
// and of the optional record.
struct CodeField {
    int column;
    const char* code;
};
// The columns are 1-based starts of 11-character amounts; their order here is the order in which
// the codes claim the four box-12 slots.
constexpr CodeField kEmployeeCodes[] = {{287, "D"}, {298, "E"}, {309, "F"},  {320, "G"},  {331, "H"},
                                        {364, "W"}, {386, "Q"}, {408, "C"},  {419, "V"},  {430, "Y"},
                                        {441, "AA"}, {452, "BB"}, {463, "DD"}};
constexpr CodeField kOptionalCodes[] = {{34, "R"}, {45, "S"}, {56, "T"}, {67, "M"}, {78, "N"}, {89, "Z"}, {111, "EE"}};

// The boxes of the employee record that are columns of their own.
struct AmountField {
    int column;
    const char* name;
};
// Each amount is set to its own column, so the order of this list does not change the result.
constexpr AmountField kEmployeeAmounts[] = {{188, "Wages"},   {199, "Federal"}, {210, "SSWages"}, {232, "MDWages"},
                                            {221, "SSTax"},   {243, "MDTax"},   {254, "SSTips"},  {276, "DepCare"},
                                            {353, "Nonqual"}, {375, "NonqualNot457"}};

// The W-2 an employee record makes, while its optional and state records follow.
class PendingW2 {
public:
    // Setting a column twice replaces the earlier value in place, so values_ holds each column
    // once.
    void Set(const char* column, const QVariant& value)
    {
        for (auto& [name, old] : values_)
            if (name == QLatin1String(column)) {
                old = value;
                return;
            }
        values_.emplace_back(QLatin1String(column), value);
    }
    void SetAmount(const char* column, Currency amount) { Set(column, QVariant::fromValue(amount)); }

    // Code and amount into the first box-12 slot without a code; nothing for
    // an amount that is not above 0, nor when every slot holds a code.
    void PutBox12Code(const char* code, Currency amount)
    {
        // A zero or negative amount takes no slot; once all four slots hold codes, further codes
        // are dropped, e.g. D, E, F, G and then W all above 0 leaves W out.
        if (!(amount > Currency()))
            return;
        for (int slot = 0; slot < 4; ++slot) {
            if (!codes_[std::size_t(slot)].isEmpty())
                continue;
            codes_[std::size_t(slot)] = QLatin1String(code);
            Set(kCodeColumns[slot], QLatin1String(code));
            SetAmount(kAmountColumns[slot], amount);
            return;
        }
    }

    // The next empty state slot (1 or 2); 0 when both hold a state.
    int FreeStateSlot() const { return state1_ ? (state2_ ? 0 : 2) : 1; }
    void TakeStateSlot(int slot) { (slot == 1 ? state1_ : state2_) = true; }

    // Moves the values out; the caller resets the pending W-2 right after.
    entry::Values Take() { return std::move(values_); }

private:
    static constexpr const char* kCodeColumns[] = {"B12Code1", "B12Code2", "B12Code3", "B12Code4"};
    static constexpr const char* kAmountColumns[] = {"B12Amt1", "B12Amt2", "B12Amt3", "B12Amt4"};
    entry::Values values_;
    // The codes already placed, so PutBox12Code finds a free slot without searching values_.
    std::array<QString, 4> codes_;
    bool state1_ = false, state2_ = false;
};

void ReadEmployee(PendingW2& w2, const QString& r, bool includeAmounts)
{
    const QString ssn = RecordField(r, 3, 9);
    // An all-zero SSN becomes an empty TIN.
    w2.Set("TIN", ssn == QLatin1String("000000000") ? QString() : ssn);
    w2.Set("FirstName", RecordField(r, 12, 15));
    w2.Set("MiddleInitial", RecordField(r, 27, 1));
    w2.Set("LastName", RecordField(r, 42, 20));
    w2.Set("Suffix", RecordField(r, 62, 4));
    w2.Set("Street2", RecordField(r, 66, 22));
    w2.Set("Street", RecordField(r, 88, 22));
    w2.Set("City", RecordField(r, 110, 22));
    w2.Set("State", RecordField(r, 132, 2));
    w2.Set("Zip", RecordField(r, 134, 5));
    w2.Set("ZipExt", RecordField(r, 139, 4));
    w2.Set("ForeignState", RecordField(r, 148, 23));
    w2.Set("ForeignPostalCode", RecordField(r, 171, 15));
    const QString country = RecordField(r, 186, 2);
    w2.Set("CountryCode", country);
    // The W-2 is foreign whenever the record has a country code.
    w2.Set("Foreign", !country.isEmpty());
    w2.Set("Control", RecordField(r, 490, 10));
    // The client's own state may have been preset on a new W-2.
    w2.Set("State1", QString());
    // Without amounts only the name, address and control number are read.
    if (!includeAmounts)
        return;
    for (const AmountField& a : kEmployeeAmounts)
        w2.SetAmount(a.name, RecordAmount(r, a.column));
    for (const CodeField& c : kEmployeeCodes)
        w2.PutBox12Code(c.code, RecordAmount(r, c.column));
    // These flags hold only when their column is "1".
    w2.Set("StatutoryEmployee", Vexa::MidStr(r, 486, 1) == QLatin1String("1"));
    w2.Set("RetirementPlan", Vexa::MidStr(r, 488, 1) == QLatin1String("1"));
    w2.Set("ThirdPartySickPay", Vexa::MidStr(r, 489, 1) == QLatin1String("1"));
}

void ReadOptional(PendingW2& w2, const QString& r, const QString& taxCode)
{
    w2.SetAmount("AllTips", RecordAmount(r, 12));
    // The uncollected tax on tips is split between codes A and B before the other optional codes
    // take slots.
    const auto [a, b] = SplitUncollectedTax(RecordAmount(r, 23));
    w2.PutBox12Code("A", a);
    w2.PutBox12Code("B", b);
    for (const CodeField& c : kOptionalCodes)
        w2.PutBox12Code(c.code, RecordAmount(r, c.column));
    // For tax code "P", or "V", "G", "S" and "N", the optional record's wages and federal tax
    // replace those set from the RW record; any other code keeps them.
    if (taxCode == QLatin1String("P")) {
        w2.SetAmount("Wages", RecordAmount(r, 319));
        w2.SetAmount("Federal", RecordAmount(r, 330));
    } else if (taxCode == QLatin1String("V") || taxCode == QLatin1String("G") || taxCode == QLatin1String("S") ||
               taxCode == QLatin1String("N")) {
        w2.SetAmount("Wages", RecordAmount(r, 363));
        w2.SetAmount("Federal", RecordAmount(r, 374));
    }
}

void ReadState(PendingW2& w2, const QString& r)
{
    // The state comes from the code at column 274, else from column 3; a record with neither is
    // skipped.
    QString state = StateOfNumericCode(RecordField(r, 274, 2));
    if (state.isEmpty())
        state = StateOfNumericCode(RecordField(r, 3, 2));
    if (state.isEmpty())
        return;
    const int slot = w2.FreeStateSlot();
    // A third state record for the same employee is skipped.
    if (slot == 0)
        return;
    w2.TakeStateSlot(slot);
    const bool first = slot == 1;
    w2.Set(first ? "State1" : "State2", state);
    w2.SetAmount(first ? "State1Wages" : "State2Wages", RecordAmount(r, 276));
    w2.SetAmount(first ? "State1Tax" : "State2Tax", RecordAmount(r, 287));
    // The locality name is cut to 7 characters.
    w2.Set(first ? "Local1" : "Local2", RecordField(r, 298, 10).left(7));
    const QString type = Vexa::MidStr(r, 308, 1);
    // Only types C to F are taken; any other type leaves the column as it was.
    if (type == QLatin1String("C") || type == QLatin1String("D") || type == QLatin1String("E") ||
        type == QLatin1String("F"))
        w2.Set(first ? "Local1Type" : "Local2Type", type);
    w2.SetAmount(first ? "Local1Wages" : "Local2Wages", RecordAmount(r, 309));
    w2.SetAmount(first ? "Local1Tax" : "Local2Tax", RecordAmount(r, 320));
}

entry::WageFileRead Read(const QByteArray& file, const db::Table& client, bool withReturns, bool includeAmounts,
                         const std::function<bool()>& step, const std::function<void(entry::Values&&)>& each)
{
    // The client's TIN, agent EIN and tax code are read by column name and passed as the
    // W2ReportClient.
    const auto text = [&client](const char* column) { return client.FieldByName(S(column)).AsString(); };
    return ReadW2Report(file, {text("TIN"), text("MMREFAgentEIN"), text("MMREFTaxCode")}, withReturns,
                        includeAmounts, step, each);
}

bool AskOptions(QWidget* owner, const QString& fileName, int employers, int employees, bool& includeAmounts)
{
    // The dialog shows the file and its employer and employee counts, and starts with payment
    // information checked each time.
    TfmW2REPORT& options = TfmW2REPORT::Shared(owner);
    options.SetFileSpec(fileName);
    options.SetARecordCount(employers);
    options.SetBRecordCount(employees);
    options.chIncludePaymentInfo->setChecked(true);
    if (ui::RunModal(&options) != QDialog::Accepted)
        return false;
    // includeAmounts is written only when the dialog is accepted.
    includeAmounts = options.chIncludePaymentInfo->isChecked();
    return true;
}

}  // namespace

// Box-12 code A gets 620/765 and code B 145/765 of the total; e.g. 76.50 gives 62.00 and 14.50,
// each rounded half to even.
std::pair<Currency, Currency> SplitUncollectedTax(Currency total)
{
    // 0.062 / 0.0765 and 0.0145 / 0.0765 of the total, in ten-thousandths.
    return {Currency::FromRaw(rtl::DivRoundHalfEven(total.Raw() * 620, 765)),
            Currency::FromRaw(rtl::DivRoundHalfEven(total.Raw() * 145, 765))};
}

entry::WageFileRead ReadW2Report(const QByteArray& file, const W2ReportClient& client, bool withReturns,
                                 bool includeAmounts, const std::function<bool()>& step,
                                 const std::function<void(entry::Values&&)>& each)
{
    // Only employers reporting for one of these two years, the last four characters of each year
    // tag, are read.
    const QString currentYear = QLatin1String(Main::kYearTag).right(4);
    const QString priorYear = QLatin1String(Main::kPriorYearTag).right(4);
    entry::WageFileRead read;
    bool open = false;
    std::optional<PendingW2> pending;
    // A W-2 is handed to each when given, else kept in read.returns; without returns nothing is
    // kept, and pending is cleared either way.
    const auto flush = [&] {
        if (pending && withReturns) {
            if (each)
                each(pending->Take());
            else
                read.returns.push_back(pending->Take());
        }
        pending.reset();
    };
    ForEachRecord(file, [&](qsizetype i, const QString& r) {
        // When step returns false the whole read stops through rtl::Abort.
        if (step && !step())
            rtl::Abort();
        // Records of any other type than RE, RW, RO and RS are passed over.
        const QStringView type = QStringView(r).left(2);
        if (type == QLatin1String("RE")) {
            flush();
            const QString year = Vexa::MidStr(r, 3, 4);
            const QString named = RecordField(r, 8, 9);
            // A blank column 7 means the EIN field is compared with the client's TIN, otherwise
            // with the agent EIN.
            const QString ein = Vexa::MidStr(r, 7, 1).trimmed().isEmpty() ? client.tin : client.agentEIN;
            open = (year == currentYear || year == priorYear) && !named.isEmpty() && named == ein.trimmed();
            if (open)
                ++read.employers;
        } else if (!open) {
            return;
        } else if (type == QLatin1String("RW")) {
            flush();
            // Employees are counted even when no returns are wanted, so the counts can be shown
            // before the import.
            ++read.employees;
            if (withReturns) {
                pending.emplace();
                ReadEmployee(*pending, r, includeAmounts);
            }
        } else if ((type == QLatin1String("RO") || type == QLatin1String("RS")) && withReturns) {
            // The warning gives the record's 1-based number, e.g. index 4 reports "Record # 5".
            if (!pending) {
                read.warnings << QStringLiteral("Record # %1: \"%2\" record without an employee (\"RW\") record "
                                                "before it in its employer's records; ignored")
                                     .arg(i + 1)
                                     .arg(type.toString());
                return;
            }
            // Without amounts, RO and RS records add nothing.
            if (!includeAmounts)
                return;
            if (type == QLatin1String("RO"))
                ReadOptional(*pending, r, client.taxCode);
            else
                ReadState(*pending, r);
        }
    });
    // The last employee's W-2 is handed on after the final record.
    flush();
    return read;
}

const entry::WageFileImportDesc& W2ReportImport()
{
    static const entry::WageFileImportDesc desc = [] {
        entry::WageFileImportDesc d;
        d.menuItem = S("muMainFileImportW2REPORT");
        d.filter = S("W2REPORT files (W2REPORT*);;Text files (*.TXT *.txt);;All files (*)");
        d.titleMessage = 572;
        d.formTitle = S("W-2");
        d.read = Read;
        d.askOptions = AskOptions;
        return d;
    }();
    return desc;
}

}  // namespace WageForms
