/*
 * Writes the W-2c correction file for Electronic Reporting: W2cWageEfile gives the framework a
 * description whose makeRun builds a W2cReportRun over the chosen drive options. The run names the
 * table columns it reads in Columns and turns those names into column indexes in Bind. Begin fills
 * the submitter and the employer and writes the RCA and RCE records, and WriteReturn writes the
 * RCW, any RCO and the RCS records of each row. Bind and Begin must come before WriteReturn, which
 * reads the bound indexes and the jurisdiction_ and ccFiled_ that Begin sets from the client.
 */
#include "forms/wage/W2cEfile.h"

#include "efile/MagW2c.h"
#include "efile/SelDriveW2c.h"
#include "forms/wage/W2Efile.h"
#include "forms/wage/WageEfileFields.h"
#include "platform/db/Cursor.h"
#include "platform/db/Table.h"
#include "platform/rtl/Text.h"

#include <array>

namespace WageForms {

namespace {

using enum WageFactor;

// The boxes that are columns of their own, held as "P" and "C" columns: an
// employee (RCW) or optional (RCO) pair, by the writer's index. The one
// nonqualified-plan box of the W-2c is filed as the plans not under section
// 457: the EFW2C reads it there.
struct WagePairBox {
    const char* column;
    bool optional;
    int index;
    WageFactor factor;
};
// Each entry gives the column stem shared by the P and C columns, whether the amount goes to the
// RCO or the RCW amount array, its index there and the factor jurisdiction_.Times applies; for
// example SSWages lands in RCWAmounts[3] with factor Always.
constexpr WagePairBox kPairBoxes[] = {
    {"Wages", false, 1, Territory},  {"Federal", false, 2, Territory}, {"SSWages", false, 3, Always},
    {"SSTax", false, 4, Always},     {"MDWages", false, 5, Always},    {"MDTax", false, 6, Always},
    {"SSTips", false, 7, Always},    {"DepCare", false, 8, Territory}, {"Nonqual", false, 16, NotPR},
    {"AllTips", true, 1, Territory},
};
constexpr int kBoxCount = int(std::size(kPairBoxes));

// The employee's texts, each with the writer field it fills.
constexpr const char* kTexts[] = {"IncorrectSSN", "SSN",        "PFirstName", "PMiddleInitial", "PLastName",
                                  "FirstName",    "MiddleInitial", "LastName", "Street2",        "Street",
                                  "City",         "State",      "Zip",        "ZipExt",         "ForeignState",
                                  "ForeignPostalCode", "CountryCode"};
constexpr int kTextCount = int(std::size(kTexts));

// Box 13's marks; their order is that of flags_[side], which WriteReturn reads as statutory
// employee, retirement plan and third-party sick pay.
constexpr const char* kFlags[] = {"STA", "RET", "TPS"};

// The six amounts of a state slot, each a "P" and a "C" column.
constexpr const char* kSlotAmounts[] = {"State%1Wages", "State%1Tax", "Local%1Wages"};

class W2cReportRun final : public entry::WageFileRun {
public:
    explicit W2cReportRun(const TfmSelectDriveW2c& options) : options_(options) {}

    // Lists every column WriteReturn reads, by the same names Bind looks up: the texts and
    // Foreign, then for P and then for C the three marks, the pair boxes, four code and amount
    // pairs such as PB12Code1 and PB12Amt1, and the slot amounts of both slots such as
    // CState2Wages. The two slot states are asked for only on the P side.
    QStringList Columns() const override
    {
        QStringList columns;
        for (const char* text : kTexts)
            columns << S(text);
        columns << S("Foreign");
        for (const char* side : {"P", "C"}) {
            for (const char* flag : kFlags)
                columns << S(side) + S(flag);
            for (const WagePairBox& box : kPairBoxes)
                columns << S(side) + S(box.column);
            for (int n = 1; n <= 4; ++n)
                columns << S(side) + S("B12Code%1").arg(n) << S(side) + S("B12Amt%1").arg(n);
            for (int n = 1; n <= 2; ++n)
                for (const char* amount : kSlotAmounts)
                    columns << S(side) + S(amount).arg(n);
        }
        columns << S("PState1") << S("PState2");
        return columns;
    }

    void Open() override
    {
        writer_.SetReadOnlyView(false);
        writer_.SetFileName(options_.DestinationFolder());
        writer_.Open();
    }

    QString FileName() const override { return writer_.FileName(); }
    // There is no single-state correction file.
    QString SingleState() const override { return {}; }

    // Submitter and employer are filled before RCA and RCE are written from the writer's fields;
    // FillEmployer also sets jurisdiction_ and ccFiled_, which WriteReturn needs.
    void Begin(const db::Table& client) override
    {
        FillSubmitter();
        FillEmployer(client);
        writer_.WriteRCA();
        writer_.WriteRCE();
    }

    // Resolves each name of Columns to its index; the index arrays run parallel to kTexts, kFlags
    // and kPairBoxes, and slotAmounts_ keeps slot n's amount a at n * 3 + a, so slot 2's local
    // wages sit at 1 * 3 + 2 = 5.
    void Bind(const std::function<int(const QString&)>& column) override
    {
        for (int i = 0; i < kTextCount; ++i)
            texts_[std::size_t(i)] = column(S(kTexts[i]));
        foreign_ = column(S("Foreign"));
        for (int side = 0; side < 2; ++side) {
            const QString p = S(side == 0 ? "P" : "C");
            for (int i = 0; i < 3; ++i)
                flags_[side][std::size_t(i)] = column(p + S(kFlags[i]));
            for (int i = 0; i < kBoxCount; ++i)
                boxes_[side][std::size_t(i)] = column(p + S(kPairBoxes[i].column));
            for (int n = 0; n < 4; ++n) {
                codes_[side][std::size_t(n)] = column(p + S("B12Code%1").arg(n + 1));
                codeAmounts_[side][std::size_t(n)] = column(p + S("B12Amt%1").arg(n + 1));
            }
            for (int n = 0; n < 2; ++n)
                for (int a = 0; a < 3; ++a)
                    slotAmounts_[side][std::size_t(n * 3 + a)] = column(p + S(kSlotAmounts[a]).arg(n + 1));
        }
        slotStates_[0] = column(S("PState1"));
        slotStates_[1] = column(S("PState2"));
    }

    void WriteReturn(const db::Cursor& row) override
    {
        TMagW2C& w = writer_;
        // Must stay in kTexts order: texts_[0] is the IncorrectSSN column and fills OrigSSN,
        // texts_[1] is the SSN column and fills EmployeeSSN.
        QString* const texts[kTextCount] = {
            &w.OrigSSN,           &w.EmployeeSSN,         &w.OrigFirstName,         &w.OrigMiddleName,
            &w.OrigLastName,      &w.EmployeeFirstName,   &w.EmployeeMiddleName,    &w.EmployeeLastName,
            &w.EmployeeLocationAddress, &w.EmployeeDeliveryAddress, &w.EmployeeCity, &w.EmployeeState,
            &w.EmployeeZip,       &w.EmployeeZipExt,      &w.EmployeeForeignState, &w.EmployeeForeignPostalCode,
            &w.EmployeeCountryCode};
        for (int i = 0; i < kTextCount; ++i)
            row.Text(texts_[std::size_t(i)], *texts[i]);
        w.EmployeeForeign = row.Boolean(foreign_);
        w.OrigStatutoryEmployee = row.Boolean(flags_[0][0]);
        w.CorrectStatutoryEmployee = row.Boolean(flags_[1][0]);
        w.OrigRetirementPlan = row.Boolean(flags_[0][1]);
        w.CorrectRetirementPlan = row.Boolean(flags_[1][1]);
        w.OrigEmployeeThirdPartySickPay = row.Boolean(flags_[0][2]);
        w.CorrectEmployeeThirdPartySickPay = row.Boolean(flags_[1][2]);

        // The one writer serves every row, so both amount arrays are emptied first; without this a
        // box left blank on this row would keep the last row's amount.
        w.RCWAmounts.fill(CurrencyPair());
        w.RCOAmounts.fill(CurrencyPair());
        for (int side = 0; side < 2; ++side) {
            // Picks the RCO or the RCW pair by the box's optional mark and sets its Orig half for
            // side 0 (P) or its Correct half for side 1 (C).
            const auto put = [&w, side](bool optional, int index, Currency amount) {
                CurrencyPair& pair =
                    optional ? w.RCOAmounts[std::size_t(index)] : w.RCWAmounts[std::size_t(index)];
                (side == 0 ? pair.Orig : pair.Correct) = amount;
            };
            for (int i = 0; i < kBoxCount; ++i) {
                const WagePairBox& box = kPairBoxes[i];
                put(box.optional, box.index, jurisdiction_.Times(row.Amount(boxes_[side][std::size_t(i)]), box.factor));
            }
            // The amount of a code is that of the last slot holding it on its side.
            for (int n = 0; n < 4; ++n) {
                // A slot whose code Box12PlaceOf does not find, such as a blank one, gives a
                // negative place and is skipped.
                const int code = Box12PlaceOf(row.Utf8(codes_[side][std::size_t(n)]));
                if (code < 0)
                    continue;
                const Box12Place& c = Box12Places()[code];
                const bool exemptWages = qstrcmp(c.code, "CC") == 0;
                // Code CC is filed as zero unless FillEmployer set ccFiled_; every other code is
                // scaled by its own factor.
                const Currency amount = exemptWages && !ccFiled_
                                            ? Currency()
                                            : jurisdiction_.Times(row.Amount(codeAmounts_[side][std::size_t(n)]),
                                                                  c.factor);
                put(c.w2cOptional, c.w2cIndex, amount);
            }
        }
        w.WriteRCW();
        // RCO is written at most once, and only when an optional amount from index 1 up is
        // nonzero; index 0 is not looked at.
        for (std::size_t i = 1; i < w.RCOAmounts.size(); ++i) {
            if (!w.RCOAmounts[i].IsZero()) {
                w.WriteRCO();
                break;
            }
        }

        // Each slot is filed under the state first reported in it.
        for (int n = 0; n < 2; ++n) {
            // Each slot's state comes from its P-side column; a state the options exclude, or one
            // whose FIPS code is blank, writes no RCS for that slot.
            row.Text(slotStates_[std::size_t(n)], state_);
            if (options_.IsStateExcluded(state_))
                continue;
            w.StateNumericCode.clear();
            const QString code = StateFipsCode(state_);
            if (code.trimmed().isEmpty())
                continue;
            w.StateNumericCode = code;
            w.TaxingEntityCode.clear();
            // a picks the slot's amount: 0 state wages, 1 state tax, 2 local wages; side 0 is P
            // and side 1 is C.
            const auto amount = [&](int side, int a) { return row.Amount(slotAmounts_[side][std::size_t(n * 3 + a)]); };
            w.OrigStateWages = amount(0, 0);
            w.CorrectStateWages = amount(1, 0);
            w.OrigStateTax = amount(0, 1);
            w.CorrectStateTax = amount(1, 1);
            w.OrigLocalWages = amount(0, 2);
            w.CorrectLocalWages = amount(1, 2);
            // A slot whose six amounts are all zero writes no RCS.
            if (!w.OrigStateWages.IsZero() || !w.CorrectStateWages.IsZero() || !w.OrigStateTax.IsZero() ||
                !w.CorrectStateTax.IsZero() || !w.OrigLocalWages.IsZero() || !w.CorrectLocalWages.IsZero())
                w.WriteRCS();
        }
    }

    void Finish() override { writer_.FinishFile(); }
    void Close() override { writer_.CloseFile(); }

private:
    void FillSubmitter() { FillCompany(writer_, ReadWageSubmitter(), options_); }

    void FillEmployer(const db::Table& c)
    {
        TMagW2C& w = writer_;
        FillEmployerFields(w, c);
        // The client's MMREFTaxCode picks the jurisdiction whose Times scales every box amount of
        // each row.
        jurisdiction_ = TaxJurisdiction(c.FieldByName(S("MMREFTaxCode")).AsString());
        // The first reported employer, employment and kind are not corrected here.
        w.OrigEmployerEIN.clear();
        w.OrigEstablishmentNumber.clear();
        w.OrigEmploymentCode.clear();
        w.OrigKindOfEmployer.clear();
        // The same mark on both sides: the pair stays blank.
        w.OrigThirdPartySickPay = w.CorrectThirdPartySickPay = c.FieldByName(S("W3ThirdPartySickPayPayer")).AsBoolean();
        // Exempt wages of code CC were reported for the one year they existed.
        ccFiled_ = w.EmploymentCode != QLatin1String("H") && w.TaxYear == QLatin1String("2010");
    }

    const TfmSelectDriveW2c& options_;
    TMagW2C writer_;
    // Holds an empty tax code until Begin fills it from the client.
    TaxJurisdiction jurisdiction_{QString()};
    bool ccFiled_ = false;
    std::array<int, kTextCount> texts_{};
    int foreign_ = -1;
    std::array<std::array<int, 3>, 2> flags_{};
    std::array<std::array<int, kBoxCount>, 2> boxes_{};
    std::array<std::array<int, 4>, 2> codes_{}, codeAmounts_{};
    std::array<std::array<int, 6>, 2> slotAmounts_{};
    std::array<int, 2> slotStates_{};
    QString state_;
};

}  // namespace

const entry::WageEfileDesc& W2cWageEfile()
{
    static const entry::WageEfileDesc desc = [] {
        entry::WageEfileDesc d;
        d.state1Column = S("PState1");
        d.state2Column = S("PState2");
        d.options = [](QWidget* owner) -> TfmSelectDriveWage& { return TfmSelectDriveW2c::Shared(owner); };
        d.makeRun = [](const TfmSelectDriveWage& options) -> std::unique_ptr<entry::WageFileRun> {
            return std::make_unique<W2cReportRun>(static_cast<const TfmSelectDriveW2c&>(options));
        };
        d.writtenMessage = 578;
        return d;
    }();
    return desc;
}

}  // namespace WageForms
