/*
 * Writes W-2s to the wage e-file through the TMagW2 writer and holds the shared helpers of the
 * wage e-file forms. W2ReportRun is the run that W2WageEfile makes. Open gives the writer its
 * file, Begin fills the submitter and employer and writes the RA and RE records, and Bind turns
 * column names into indices. WriteReturn then writes each W-2's RW, an RO when any optional amount
 * is nonzero, and one RS per reported state. TaxJurisdiction decides from the client's tax code
 * which amounts become zero, and Box12Places maps each box-12 code to a slot of the RW or RO
 * amounts.
 */
#include "forms/wage/W2Efile.h"

#include "forms/wage/WageEfileFields.h"
#include "forms/wage/WageRow.h"

#include "efile/MagW2.h"
#include "efile/SelDriveW2.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "platform/db/Cursor.h"
#include "platform/db/Table.h"
#include "platform/rtl/Text.h"
#include "foundation/MainSettings.h"

#include <QHash>
#include <array>
#include <cstring>
#include <vector>

namespace WageForms {

namespace {

using WageRow::FieldFlag;
using WageRow::FieldText;

using enum WageFactor;

// The boxes that are columns of their own, by the writer's employee index.
struct WageBox {
    const char* column;
    int index;
    WageFactor factor;
};
// Each box's amount lands in RWAmounts at its index after its factor is applied. For example,
// Wages at 1 is kept unless the client's code is G, N, P, S or V, while SSWages at 3 is always
// kept.
constexpr WageBox kWageBoxes[] = {
    {"Wages", 1, Territory}, {"Federal", 2, Territory}, {"SSWages", 3, Always},  {"SSTax", 4, Always},
    {"MDWages", 5, Always},  {"MDTax", 6, Always},   {"SSTips", 7, Always},   {"DepCare", 8, Territory},
    {"Nonqual", 22, NotPR},  {"NonqualNot457", 23, NotPR},
};

// Written as the OptionalCode of every RS record.
const QString kOptionalCode = QStringLiteral("00");
// The state record reports the whole tax year: its period is December.
const QString kReportingMonth = QStringLiteral("12");

// Bind must run before WriteReturn, because every column index starts at -1. Begin must also run
// first, because FillEmployer sets the jurisdiction and territory flags that WriteReturn reads.
// The cached state answers live as long as the run.
class W2ReportRun final : public entry::WageFileRun {
public:
    explicit W2ReportRun(const TfmSelectDriveW2& options) : options_(options) {}

    // Lists the columns WriteReturn reads; Bind asks for each of them again under the same names.
    QStringList Columns() const override
    {
        QStringList columns = {S("TIN"),       S("FirstName"),   S("MiddleInitial"),     S("LastName"),
                               S("Suffix"),    S("Street"),      S("Street2"),           S("City"),
                               S("State"),     S("Zip"),         S("ZipExt"),            S("Foreign"),
                               S("ForeignState"), S("ForeignPostalCode"), S("CountryCode"), S("AllTips"),
                               S("StatutoryEmployee"), S("RetirementPlan"), S("ThirdPartySickPay")};
        for (const WageBox& box : kWageBoxes)
            columns << S(box.column);
        for (int n = 1; n <= 4; ++n)
            columns << S("B12Code%1").arg(n) << S("B12Amt%1").arg(n) << S("B14Line%1").arg(n);
        for (int n = 1; n <= 2; ++n)
            for (const char* part : {"State%1", "State%1Wages", "State%1Tax", "Local%1", "Local%1Type",
                                     "Local%1Wages", "Local%1Tax"})
                columns << S(part).arg(n);
        return columns;
    }

    // Opens the writer for writing, using the state code the options name and their destination
    // folder; SingleState later reports that same state code.
    void Open() override
    {
        writer_.SetReadOnlyView(false);
        writer_.StateCode = options_.SpecificState;
        writer_.SetFileName(options_.DestinationFolder());
        writer_.Open();
    }

    QString FileName() const override { return writer_.FileName(); }
    QString SingleState() const override { return writer_.StateCode; }

    // The submitter and employer fields are both filled before RA and then RE are written.
    void Begin(const db::Table& client) override
    {
        FillSubmitter();
        FillEmployer(client);
        writer_.WriteRA();
        writer_.WriteRE();
    }

    // Looks up each column's index once so WriteReturn can read rows by index. The box-12 and
    // box-14 columns are bound by number 1 to 4, and the two state slots by number 1 to 2.
    void Bind(const std::function<int(const QString&)>& column) override
    {
        const auto at = [&column](const char* name) { return column(S(name)); };
        tin_ = at("TIN");
        first_ = at("FirstName");
        middle_ = at("MiddleInitial");
        last_ = at("LastName");
        suffix_ = at("Suffix");
        street_ = at("Street");
        street2_ = at("Street2");
        city_ = at("City");
        state_ = at("State");
        zip_ = at("Zip");
        zipExt_ = at("ZipExt");
        foreign_ = at("Foreign");
        foreignState_ = at("ForeignState");
        postalCode_ = at("ForeignPostalCode");
        countryCode_ = at("CountryCode");
        allTips_ = at("AllTips");
        statutory_ = at("StatutoryEmployee");
        retirement_ = at("RetirementPlan");
        sickPay_ = at("ThirdPartySickPay");
        for (std::size_t i = 0; i < std::size(kWageBoxes); ++i)
            boxes_[i] = at(kWageBoxes[i].column);
        for (int n = 0; n < 4; ++n) {
            codes_[n] = column(S("B12Code%1").arg(n + 1));
            codeAmounts_[n] = column(S("B12Amt%1").arg(n + 1));
            box14_[n] = column(S("B14Line%1").arg(n + 1));
        }
        for (int n = 0; n < 2; ++n) {
            const auto part = [&](const char* name) { return column(S(name).arg(n + 1)); };
            slots_[n] = {part("State%1"), part("State%1Wages"), part("State%1Tax"), part("Local%1"),
                         part("Local%1Type"), part("Local%1Wages"), part("Local%1Tax")};
        }
    }

    void WriteReturn(const db::Cursor& row) override
    {
        TMagW2& w = writer_;
        row.Text(tin_, w.EmployeeSSN);
        row.Text(first_, w.EmployeeFirstName);
        row.Text(middle_, w.EmployeeMiddleName);
        row.Text(last_, w.EmployeeLastName);
        row.Text(suffix_, w.EmployeeSuffix);
        // Street2 goes to the location address and Street to the delivery address.
        row.Text(street2_, w.EmployeeLocationAddress);
        row.Text(street_, w.EmployeeDeliveryAddress);
        row.Text(city_, w.EmployeeCity);
        row.Text(state_, w.EmployeeState);
        // The numeric code of the employee's state comes from the cached FIPS answer.
        w.EmployeeStateNumeric = Numeric(w.EmployeeState);
        row.Text(zip_, w.EmployeeZip);
        row.Text(zipExt_, w.EmployeeZipExt);
        w.EmployeeForeign = row.Boolean(foreign_);
        row.Text(foreignState_, w.EmployeeForeignState);
        row.Text(postalCode_, w.EmployeeForeignPostalCode);
        row.Text(countryCode_, w.EmployeeCountryCode);
        for (int n = 0; n < 4; ++n)
            row.Text(box14_[n], w.Box14Lines[std::size_t(n)]);
        w.StatutoryEmployee = row.Boolean(statutory_);
        w.RetirementPlan = row.Boolean(retirement_);
        w.EmployeeThirdPartySickPay = row.Boolean(sickPay_);

        // Both amount arrays are zeroed for every W-2, so a slot left unset here is written as
        // zero instead of the previous W-2's amount.
        w.RWAmounts.fill(Currency());
        w.ROAmounts.fill(Currency());
        for (std::size_t i = 0; i < std::size(kWageBoxes); ++i)
            w.RWAmounts[std::size_t(kWageBoxes[i].index)] = Times(row.Amount(boxes_[i]), kWageBoxes[i].factor);
        // All tips go to optional slot 1 and are zeroed, like the wages, for a client whose code
        // is G, N, P, S or V.
        w.ROAmounts[1] = Times(row.Amount(allTips_), Territory);
        // The amount of a code is that of the last slot holding it.
        for (int n = 0; n < 4; ++n) {
            // The code's text must match a table code exactly; empty, over two bytes or unknown
            // gives -1 and the slot is skipped. For example, D goes to RWAmounts[10] unless the
            // client is Puerto Rico, and A goes to ROAmounts[2].
            const int code = Box12PlaceOf(row.Utf8(codes_[n]));
            if (code < 0)
                continue;
            const Box12Place& c = Box12Places()[code];
            if (c.w2Index < 0)
                continue;
            (c.w2Optional ? w.ROAmounts[std::size_t(c.w2Index)] : w.RWAmounts[std::size_t(c.w2Index)]) =
                Times(row.Amount(codeAmounts_[n]), c.factor);
        }
        // Boxes 1 and 2 of a territory's employer are its own income and tax.
        if (puertoRico_ || territory_) {
            const Currency wages = row.Amount(boxes_[0]);
            const Currency federal = row.Amount(boxes_[1]);
            w.ROAmounts[puertoRico_ ? 11 : 17] = wages;
            w.ROAmounts[puertoRico_ ? 15 : 18] = federal;
        }
        w.WriteRW();
        // The scan starts at 1 because WriteReturn never fills slot 0.
        for (std::size_t i = 1; i < w.ROAmounts.size(); ++i) {
            if (!w.ROAmounts[i].IsZero()) {
                w.WriteRO();
                break;
            }
        }

        // The family leave insurance of a private plan, carried as state "99".
        w.FLIPlanNumber.clear();
        w.FLIWithheld = Currency();
        for (int n = 0; n < 2; ++n) {
            row.Text(slots_[n].state, slotState_[n]);
            if (slotState_[n] == QLatin1String("99")) {
                w.FLIPlanNumber = StateId(slotState_[n]);
                w.FLIWithheld = row.Amount(slots_[n].tax);
            }
        }
        // A slot gets an RS record unless the options exclude its state or the state has no FIPS
        // code; a blank state yields an empty code and is skipped.
        for (int n = 0; n < 2; ++n) {
            const QString& state = slotState_[n];
            if (StateExcluded(state))
                continue;
            const QString& numeric = Numeric(state);
            if (numeric.trimmed().isEmpty())
                continue;
            const Slot& s = slots_[n];
            w.StateNumericCode = numeric;
            w.TaxingEntityCode.clear();
            w.OptionalCode = kOptionalCode;
            // The period is 12 followed by the writer's TaxYear text.
            w.ReportingPeriod = kReportingMonth + w.TaxYear;
            w.SQUITotalWages = w.SQUITaxableWages = Currency();
            w.StateEmployerAccountNumber = AccountNumber(state);
            w.StateTaxableWages = row.Amount(s.wages);
            w.StateIncomeTaxWithheld = row.Amount(s.tax);
            row.Text(s.local, w.OtherStateData);
            row.Text(s.localType, w.TaxTypeCode);
            w.LocalTaxableWages = row.Amount(s.localWages);
            w.LocalIncomeTaxWithheld = row.Amount(s.localTax);
            w.StateControlNumber.clear();
            w.SupplementalData1.clear();
            w.SupplementalData2.clear();
            w.WriteRS();
        }
    }

    void Finish() override { writer_.FinishFile(); }
    void Close() override { writer_.CloseFile(); }

private:
    struct Slot {
        int state, wages, tax, local, localType, localWages, localTax;
    };

    // Fills the company from the transmitter row and the options through FillCompany, then sets
    // the submitter fields; the submitter is always written as domestic.
    void FillSubmitter()
    {
        TMagW2& w = writer_;
        const WageSubmitter t = ReadWageSubmitter();
        FillCompany(w, t, options_);
        // The EFW2 names the submitter apart from the company of the RA.
        w.SubmitterName = t.name;
        w.SubmitterLocationAddress = t.locationAddress;
        w.SubmitterDeliveryAddress = t.deliveryAddress;
        w.SubmitterCity = t.city;
        w.SubmitterState = t.state;
        w.SubmitterZip = t.zip;
        w.SubmitterZipExt = t.zipExt;
        w.SubmitterForeign = false;
        w.SubmitterForeignState.clear();
        w.SubmitterForeignPostalCode.clear();
        w.SubmitterCountryCode.clear();
    }

    // Reads the client's MMREF tax code, which also builds jurisdiction_: P marks Puerto Rico, and
    // V, S, G or N mark the other territories. Third-party sick pay tax withheld is zero when the
    // code starts with P.
    void FillEmployer(const db::Table& c)
    {
        TMagW2& w = writer_;
        FillEmployerFields(w, c);
        const QString code = FieldText(c, "MMREFTaxCode");
        jurisdiction_ = TaxJurisdiction(code);
        puertoRico_ = code == QLatin1String("P");
        territory_ = code == QLatin1String("V") || code == QLatin1String("S") || code == QLatin1String("G") ||
                     code == QLatin1String("N");
        w.TaxJurisdictionCode = code;
        w.AgentEIN = FieldText(c, "MMREFAgentEIN");
        w.TerminatingBusiness = FieldFlag(c, "MMREFTermBusiness");
        w.OtherEIN = FieldText(c, "W3OtherEIN");
        w.EmployerThirdPartySickPay = FieldFlag(c, "W3ThirdPartySickPayPayer");
        w.ThirdPartySickPayTaxWithheld =
            jurisdiction_.NotPR() ? c.FieldByName(S("W3ThirdPartySickPayWH")).AsCurrency() : Currency();
    }

    Currency Times(Currency amount, WageFactor factor) const { return jurisdiction_.Times(amount, factor); }

    // What the States table and the client's state ids answer for a state,
    // looked up once per state in a run.
    struct StateAnswers {
        // Each Known flag records that its value has been looked up, so an empty answer is cached
        // too and never asked for again.
        bool numericKnown = false, idKnown = false, excludedKnown = false;
        QString numeric, id;
        bool excluded = false;
    };
    // A state of two letters or digits, as nearly every one is, is found by
    // its characters with no text hashed per W-2; anything else by its text.
    static int Symbol(QChar ch)
    {
        // Maps A to Z onto 0 to 25, a to z onto 26 to 51, 0 to 9 onto 52 to 61, and anything else
        // onto -1. That gives 62 symbols, with upper and lower case getting separate entries.
        const char16_t c = ch.unicode();
        return c >= u'A' && c <= u'Z'   ? c - u'A'
               : c >= u'a' && c <= u'z' ? 26 + (c - u'a')
               : c >= u'0' && c <= u'9' ? 52 + (c - u'0')
                                        : -1;
    }
    StateAnswers& Answers(const QString& state)
    {
        // A pair of symbols indexes a 62-by-62 table: MD is 12 * 62 + 3 = 747, and 99 is 3843, the
        // last entry. The table is sized once on first use and never resized afterwards. Any other
        // text, including the empty state, goes to the hash.
        if (state.size() == 2) {
            const int first = Symbol(state[0]), second = Symbol(state[1]);
            if (first >= 0 && second >= 0) {
                if (bySymbols_.empty())
                    bySymbols_.resize(62 * 62);
                return bySymbols_[std::size_t(first * 62 + second)];
            }
        }
        return otherStates_[state];
    }

    // Fetches the FIPS code on the first request for a state and returns the cached text after
    // that.
    const QString& Numeric(const QString& state)
    {
        StateAnswers& a = Answers(state);
        if (!a.numericKnown) {
            a.numericKnown = true;
            a.numeric = StateFipsCode(state);
        }
        return a.numeric;
    }

    // The client's id in the state, trimmed; empty when it has none.
    const QString& StateId(const QString& state)
    {
        // Opens the client state-id table if needed and looks up the upper-cased state for the
        // client Main::ClientOnLine.
        StateAnswers& a = Answers(state);
        if (!a.idKnown) {
            a.idKnown = true;
            db::Table& csid = QLDM->Csid;
            if (!csid.Active())
                csid.Open();
            a.id = csid.Lookup(S("ClientID;State"), {Main::ClientOnLine, state.toUpper()}, S("StateID"))
                       .toString()
                       .trimmed();
        }
        return a.id;
    }

    // The employer's account in the state, as the window shows it.
    QString AccountNumber(const QString& state)
    {
        // An empty id stays empty; only state 99, the private plan read by the FLI loop, gets the
        // "FLI PP# " prefix.
        const QString& id = StateId(state);
        if (id.isEmpty())
            return id;
        return state == QLatin1String("99") ? S("FLI PP# ") + id : id;
    }

    // Asks the options once per state whether that state is left out of the run.
    bool StateExcluded(const QString& state)
    {
        StateAnswers& a = Answers(state);
        if (!a.excludedKnown) {
            a.excludedKnown = true;
            a.excluded = options_.IsStateExcluded(state);
        }
        return a.excluded;
    }

    // Held by reference, so the options object must live at least as long as the run.
    const TfmSelectDriveW2& options_;
    TMagW2 writer_;
    TaxJurisdiction jurisdiction_{QString()};
    bool puertoRico_ = false, territory_ = false;
    // Column indices set by Bind; each is -1 until it runs.
    int tin_ = -1, first_ = -1, middle_ = -1, last_ = -1, suffix_ = -1, street_ = -1, street2_ = -1, city_ = -1,
        state_ = -1, zip_ = -1, zipExt_ = -1, foreign_ = -1, foreignState_ = -1, postalCode_ = -1,
        countryCode_ = -1, allTips_ = -1, statutory_ = -1, retirement_ = -1, sickPay_ = -1;
    std::array<int, std::size(kWageBoxes)> boxes_{};
    std::array<int, 4> codes_{}, codeAmounts_{}, box14_{};
    std::array<Slot, 2> slots_{};
    // The state text of each slot for the current W-2, filled by the FLI loop and read again by
    // the RS loop.
    std::array<QString, 2> slotState_;
    std::vector<StateAnswers> bySymbols_;
    QHash<QString, StateAnswers> otherStates_;
};

}  // namespace

// Returns 0 on a match and 1 otherwise. With a code, a match is a client code that starts with it;
// without one, it is a client code that is exactly G, N, P, S or V.
int TestTaxJurisdiction(const QString& clientCode, QChar code)
{
    if (!code.isNull())
        return clientCode.startsWith(code) ? 0 : 1;
    for (const char* territory : {"G", "N", "P", "S", "V"})
        if (clientCode == QLatin1String(territory))
            return 0;
    return 1;
}

// A domestic address, or a foreign one that has a city, keeps its city. Otherwise the city is
// street3 up to its first comma, so "Paris, 75001" gives "Paris"; with no comma, or a comma at the
// start, street3 is returned whole.
QString EmployerCity(const QString& city, bool foreign, const QString& street3)
{
    if (!foreign || !city.trimmed().isEmpty())
        return city;
    const qsizetype comma = street3.indexOf(QLatin1Char(','));
    return comma > 0 ? street3.left(comma) : street3;
}

// Reads the first row of the Transmitter table, opening it if needed. The ZIP is padded to nine
// characters and split into five and four, so a five-digit ZIP leaves an extension of four spaces;
// the phone is padded to fifteen and split into ten and five.
WageSubmitter ReadWageSubmitter()
{
    db::Table& t = QLDM->Transmitter;
    if (!t.Active())
        t.Open();
    t.First();
    WageSubmitter s;
    s.ein = FieldText(t, "EIN");
    s.pin = FieldText(t, "PIN");
    s.name = FieldText(t, "SubmitterName");
    s.locationAddress = FieldText(t, "SubmitterLocationAddress");
    s.deliveryAddress = FieldText(t, "SubmitterDeliveryAddress");
    s.city = FieldText(t, "SubmitterCity");
    s.state = FieldText(t, "SubmitterState");
    const QString zip = Vexa::PadRightSpaces(9, FieldText(t, "SubmitterZip"));
    s.zip = zip.left(5);
    s.zipExt = zip.right(4);
    s.contact = FieldText(t, "SubmitterContact");
    const QString phone = Vexa::PadRightSpaces(15, FieldText(t, "SubmitterTelephone"));
    s.phone = phone.left(10);
    s.phoneExt = phone.right(5);
    s.email = FieldText(t, "SubmitterEmail");
    s.fax = FieldText(t, "SubmitterFax");
    s.preparerCode = FieldText(t, "PreparerCode");
    return s;
}

// Each flag is true when the amounts it guards are kept. territory_ holds when the code is none of
// G, N, P, S and V; notPR_ when it does not start with P; and notPRNMI_ when it starts with
// neither P nor N. An empty code sets all three.
TaxJurisdiction::TaxJurisdiction(const QString& clientCode)
    : territory_(TestTaxJurisdiction(clientCode) != 0),
      notPR_(TestTaxJurisdiction(clientCode, QLatin1Char('P')) != 0),
      notPRNMI_(notPR_ && TestTaxJurisdiction(clientCode, QLatin1Char('N')) != 0)
{
}

// For client code P, the Territory, NotPR and NotPRNMI factors all give zero, and only Always
// amounts pass.
Currency TaxJurisdiction::Times(Currency amount, WageFactor factor) const
{
    switch (factor) {
    case WageFactor::Always:
        return amount;
    case WageFactor::Territory:
        return territory_ ? amount : Currency();
    case WageFactor::NotPR:
        return notPR_ ? amount : Currency();
    case WageFactor::NotPRNMI:
        return notPRNMI_ ? amount : Currency();
    }
    return amount;
}

namespace {

// The W-2c files every code the W-2 does, in its own places, and CC besides.
constexpr Box12Place kBox12Places[] = {
    {"C", NotPR, false, 9, false, 9},       {"D", NotPR, false, 10, false, 10},
    {"E", NotPR, false, 11, false, 11},     {"F", NotPR, false, 12, false, 12},
    {"G", NotPR, false, 13, false, 13},     {"H", NotPR, false, 14, false, 14},
    {"Q", NotPRNMI, false, 15, false, 15},  {"V", NotPR, false, 16, false, 17},
    {"W", NotPRNMI, false, 17, false, 18},  {"Y", NotPRNMI, false, 18, false, 19},
    {"AA", NotPR, false, 19, false, 20},    {"BB", NotPR, false, 20, false, 21},
    {"DD", NotPRNMI, false, 21, false, 22}, {"A", Always, true, 2, true, 2},
    {"B", Always, true, 3, true, 3},        {"M", NotPR, true, 4, true, 4},
    {"N", NotPR, true, 5, true, 5},         {"R", NotPRNMI, true, 6, true, 6},
    {"S", NotPR, true, 7, true, 7},         {"T", NotPRNMI, true, 8, true, 8},
    {"Z", NotPRNMI, true, 9, true, 9},      {"EE", NotPRNMI, true, 10, true, 11},
    {"CC", Always, true, -1, true, 10},
};

}  // namespace

// The table's order is the index that Box12PlaceOf returns. CC has a W-2 index of -1, so
// WriteReturn skips it.
const Box12Place* Box12Places() { return kBox12Places; }
int Box12PlaceCount() { return int(std::size(kBox12Places)); }

// Compares exact bytes, so case matters and d finds nothing. Empty text, or text longer than two
// bytes, returns -1 without scanning.
int Box12PlaceOf(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 2)
        return -1;
    for (int i = 0; i < Box12PlaceCount(); ++i) {
        const char* code = kBox12Places[i].code;
        if (qsizetype(std::strlen(code)) == text.size() && std::memcmp(code, text.data(), size_t(text.size())) == 0)
            return i;
    }
    return -1;
}

// An empty state returns empty without opening the States table. Otherwise it returns the FIPSCode
// of the row whose Id is the state, opening the table if needed.
QString StateFipsCode(const QString& state)
{
    if (state.isEmpty())
        return {};
    db::Table& states = QLDM->States;
    if (!states.Active())
        states.Open();
    return states.Lookup(S("Id"), {state}, S("FIPSCode")).toString();
}

const entry::WageEfileDesc& W2WageEfile()
{
    // Built once. makeRun casts the options back to TfmSelectDriveW2, the type that the options
    // function hands out.
    static const entry::WageEfileDesc desc = [] {
        entry::WageEfileDesc d;
        d.state1Column = S("State1");
        d.state2Column = S("State2");
        d.options = [](QWidget* owner) -> TfmSelectDriveWage& { return TfmSelectDriveW2::Shared(owner); };
        d.makeRun = [](const TfmSelectDriveWage& options) -> std::unique_ptr<entry::WageFileRun> {
            return std::make_unique<W2ReportRun>(static_cast<const TfmSelectDriveW2&>(options));
        };
        d.writtenMessage = 555;
        d.stateWrittenMessage = 588;
        return d;
    }();
    return desc;
}

}  // namespace WageForms
