// An EFW2 wage file of W-2s of one client (100,000 unless QL_BENCH_RETURNS
// says otherwise), written through TMagW2
// (the W-2 table read forward, each W-2's boxes handed to the writer as the
// W-2 window hands them: an RW record, an RO record when there is an optional
// amount, an RS record per state), against the plain code a competent
// engineer would write for the same bytes: one prepared SELECT, typed column
// reads, digits written in place, stdio. Each round checks that the two
// files are the same, byte for byte. Rounds interleave the two sides; the
// medians are printed after the benchmark table.
#include "BenchSupport.h"
#include "Efw2Plain.h"
#include "efile/EfileValues.h"
#include "efile/MagW2.h"
#include "foundation/QLDMod.h"
#include "foundation/SeedLists.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <array>
#include <vector>

namespace {

// Both counts are read once at static initialization, before main, so the same values seed the
// table, fix BENCHMARK's iteration count and label the printed result.
const int kEmployees = benchsupport::Returns();
const int kRounds = benchsupport::Rounds();
using efw2plain::kClient;
using efw2plain::kTable;
using efw2plain::OptionalIndex;
using efw2plain::WageIndex;
// Passed to the writer as the tax year and folded into the RS reporting period below as "12" plus
// the year. The plain side is handed "122014" for that period, so the two must stay in step.
const QString kTaxYear = QStringLiteral("2014");
// Written as the employer's state account in every RS record. RunBaseline's account callback
// returns the same text for any state, so both files carry it.
const QString kStateAccount = QStringLiteral("IL-4455667");

// The numeric code of each state the program knows.
QString NumericCode(const QString& state)
{
    // Built once, on the first call, from the seed list of states: each Id maps to its FIPS code
    // with blanks trimmed. value() gives an empty QString for a state that is not in the list.
    static const QHash<QString, QString> codes = [] {
        QHash<QString, QString> map;
        for (const SeedLists::StateSeed& s : SeedLists::States)
            map.insert(QLatin1String(s.Id), QLatin1String(s.FIPSCode).trimmed());
        return map;
    }();
    return codes.value(state);
}

// One W-2 row of the walk into the writer's employee, wage, optional and
// state fields: the columns found once, each value read typed from the
// walked row into the writer's own field.
class EmployeeWalk {
public:
    // What the walk reads of each W-2.
    static QStringList Columns()
    {
        // The walk is opened with exactly these names, and the constructor and member initializers
        // look up the same names. A column added to one list therefore has to be added to the
        // other.
        QStringList columns = {"Mag",         "Void",         "TIN",          "FirstName",     "MiddleInitial",
                               "LastName",    "Suffix",       "Street",       "Street2",       "City",
                               "State",       "Zip",          "ZipExt",       "Foreign",       "ForeignState",
                               "ForeignPostalCode", "CountryCode", "Wages",   "Federal",       "SSWages",
                               "SSTax",       "MDWages",      "MDTax",        "SSTips",        "AllTips",
                               "DepCare",     "Nonqual",      "NonqualNot457", "StatutoryEmployee",
                               "RetirementPlan", "ThirdPartySickPay"};
        // Box 12 code, box 12 amount and box 14 line for n = 1 to 4, for example B12Code1,
        // B12Amt1, B14Line1.
        for (int n = 1; n <= 4; ++n)
            columns << QStringLiteral("B12Code%1").arg(n) << QStringLiteral("B12Amt%1").arg(n)
                    << QStringLiteral("B14Line%1").arg(n);
        // Seven columns for each of the two states, for example State1, State1Wages, State1Tax,
        // Local1, Local1Type, Local1Wages, Local1Tax.
        for (int n = 1; n <= 2; ++n) {
            const QString s = QString::number(n);
            columns << "State" + s << "State" + s + "Wages" << "State" + s + "Tax" << "Local" + s
                    << "Local" + s + "Type" << "Local" + s + "Wages" << "Local" + s + "Tax";
        }
        return columns;
    }

    // The fixed-name column indexes come from default member initializers. These run before this
    // body and after walk_ is bound, because walk_ is declared before them. The numbered columns
    // are looked up here: codes_, codeAmounts_ and state_ are filled from slot 1, with slot 0 left
    // zero, while box14_ is filled from slot 0.
    EmployeeWalk(TMagW2& writer, const db::Table::ForwardWalk& walk) : writer_(writer), walk_(walk), row_(walk.Row())
    {
        for (int n = 1; n <= 4; ++n) {
            codes_[n] = Column(QStringLiteral("B12Code%1").arg(n));
            codeAmounts_[n] = Column(QStringLiteral("B12Amt%1").arg(n));
            box14_[n - 1] = Column(QStringLiteral("B14Line%1").arg(n));
        }
        for (int n = 1; n <= 2; ++n) {
            const QString s = QString::number(n);
            state_[n] = {Column("State" + s), Column("State" + s + "Wages"), Column("State" + s + "Tax"),
                         Column("Local" + s), Column("Local" + s + "Type"),  Column("Local" + s + "Wages"),
                         Column("Local" + s + "Tax")};
        }
    }

    // The plain SELECT's WHERE Mag <> 0 AND Void = 0 picks the same rows. Both files therefore
    // hold the same W-2s.
    bool Selected() const { return row_.Boolean(mag_) && !row_.Boolean(void_); }

    // Must run before WriteRW, and before HasOptional, which reads the ROAmounts filled here.
    void FillEmployee()
    {
        TMagW2& w = writer_;
        row_.Text(tin_, w.EmployeeSSN);
        row_.Text(first_, w.EmployeeFirstName);
        row_.Text(middle_, w.EmployeeMiddleName);
        row_.Text(last_, w.EmployeeLastName);
        row_.Text(suffix_, w.EmployeeSuffix);
        row_.Text(street2_, w.EmployeeLocationAddress);
        row_.Text(street_, w.EmployeeDeliveryAddress);
        row_.Text(city_, w.EmployeeCity);
        row_.Text(homeState_, w.EmployeeState);
        // The home state is looked up from the untrimmed bytes with no upper-casing. Only exact
        // two-letter upper-case text gets a numeric code; anything else leaves it empty.
        w.EmployeeStateNumeric = StateNumeric(row_.Utf8(homeState_));
        row_.Text(zip_, w.EmployeeZip);
        row_.Text(zipExt_, w.EmployeeZipExt);
        w.EmployeeForeign = row_.Boolean(foreign_);
        row_.Text(foreignState_, w.EmployeeForeignState);
        row_.Text(postalCode_, w.EmployeeForeignPostalCode);
        row_.Text(countryCode_, w.EmployeeCountryCode);
        for (int n = 0; n < 4; ++n)
            row_.Text(box14_[n], w.Box14Lines[n]);

        // Both arrays are cleared for every row because box 12 amounts are added with +=. Without
        // this, a slot from the previous W-2 would carry into this one.
        w.RWAmounts.fill(Currency());
        w.ROAmounts.fill(Currency());
        // The eight fixed boxes fill RWAmounts slots 1 to 8 in this order. Slot 0 is never
        // written.
        const int boxes[] = {wages_, federal_, ssWages_, ssTax_, mdWages_, mdTax_, ssTips_, depCare_};
        for (int i = 0; i < 8; ++i)
            w.RWAmounts[i + 1] = row_.Amount(boxes[i]);
        // Slots 22 and 23 take the two nonqualified-plan columns. WageIndex only yields 9 to 21,
        // so no box 12 code adds into them.
        w.RWAmounts[22] = row_.Amount(nonqual_);
        w.RWAmounts[23] = row_.Amount(nonqualNot457_);
        // Allocated tips always fill optional slot 1. A nonzero AllTips alone, as on one seeded
        // W-2 in twenty, makes HasOptional true and adds an RO record.
        w.ROAmounts[1] = row_.Amount(allTips_);
        for (int n = 1; n <= 4; ++n) {
            // The code is trimmed and must fit in seven bytes, so code[8] keeps a terminating zero
            // for the strcmp lookups. Example: " D " becomes "D", WageIndex returns 10, and the
            // row's amount is added to RWAmounts[10]. A code found in neither table is dropped.
            const QByteArrayView text = row_.Utf8(codes_[n]).trimmed();
            if (text.isEmpty() || text.size() > 7)
                continue;
            char code[8] = {};
            std::memcpy(code, text.data(), size_t(text.size()));
            if (const int i = WageIndex(code))
                w.RWAmounts[i] += row_.Amount(codeAmounts_[n]);
            else if (const int o = OptionalIndex(code))
                w.ROAmounts[o] += row_.Amount(codeAmounts_[n]);
        }
        w.StatutoryEmployee = row_.Boolean(statutory_);
        w.RetirementPlan = row_.Boolean(retirement_);
        w.EmployeeThirdPartySickPay = row_.Boolean(sickPay_);
    }

    // Looks at optional slots 1 to 18 only. Slot 0 is never examined.
    bool HasOptional() const
    {
        for (int i = 1; i <= 18; ++i) {
            if (writer_.ROAmounts[i] != Currency())
                return true;
        }
        return false;
    }

    // The state column n (1 or 2) into the RS fields; false when the W-2 has
    // no such state.
    bool FillState(int n)
    {
        const StateColumns& c = state_[n];
        // The text is trimmed and upper-cased before the lookup, so " wi" finds WI's code. An
        // empty result means no RS record for this column.
        const QString& code = StateNumeric(row_.Utf8(c.state).trimmed(), true);
        if (code.isEmpty())
            return false;
        TMagW2& w = writer_;
        // Every RS field is set on each call, so nothing from the first state's record carries
        // into the second.
        w.StateNumericCode = code;
        w.TaxingEntityCode.clear();
        // The optional code "00" and the period "12" plus the tax year are the same values the
        // plain side writes at columns 195 and 197.
        w.OptionalCode = kOptionalCode;
        w.ReportingPeriod = kReportingPeriod;
        w.SQUITotalWages = w.SQUITaxableWages = Currency();
        w.StateEmployerAccountNumber = kStateAccount;
        w.StateTaxableWages = row_.Amount(c.wages);
        w.StateIncomeTaxWithheld = row_.Amount(c.tax);
        row_.Text(c.local, w.OtherStateData);
        row_.Text(c.localType, w.TaxTypeCode);
        w.LocalTaxableWages = row_.Amount(c.localWages);
        w.LocalIncomeTaxWithheld = row_.Amount(c.localTax);
        return true;
    }

private:
    // Column indexes of one state's seven fields, in the order Columns() lists them.
    struct StateColumns {
        int state, wages, tax, local, localType, localWages, localTax;
    };

    // The numeric code of a state by its two letters (upper-cased first when
    // asked), kept in a table made once; empty for any other text.
    static const QString& StateNumeric(QByteArrayView state, bool upper = false)
    {
        // A 26-by-26 table indexed by (first - 'A') * 26 + (second - 'A'). For example, "IL" lands
        // at 8 * 26 + 11 = 219. Seed Ids that are not two upper-case letters are skipped, and
        // unused cells stay empty.
        static const std::vector<QString> codes = [] {
            std::vector<QString> table(26 * 26);
            for (const SeedLists::StateSeed& s : SeedLists::States) {
                const QByteArray id(s.Id);
                if (id.size() == 2 && id[0] >= 'A' && id[0] <= 'Z' && id[1] >= 'A' && id[1] <= 'Z')
                    table[size_t((id[0] - 'A') * 26 + id[1] - 'A')] = NumericCode(QString::fromLatin1(id));
            }
            return table;
        }();
        // Returned by reference for every miss, so callers get an empty string that outlives the
        // call.
        static const QString none;
        if (state.size() != 2)
            return none;
        char a = state[0], b = state[1];
        if (upper) {
            // Only ASCII a-z is folded, by subtracting 32. Any other byte passes through unchanged
            // and is rejected by the range check below.
            a = a >= 'a' && a <= 'z' ? char(a - 32) : a;
            b = b >= 'a' && b <= 'z' ? char(b - 32) : b;
        }
        if (a < 'A' || a > 'Z' || b < 'A' || b > 'Z')
            return none;
        return codes[size_t((a - 'A') * 26 + b - 'A')];
    }

    int Column(const QString& column) const { return walk_.Column(column); }
    int Column(const char* column) const { return Column(QLatin1String(column)); }

    // Non-static members initialize in declaration order. walk_ and row_ are therefore bound
    // before any Column call in the initializers that follow.
    const QString kOptionalCode = QStringLiteral("00");
    const QString kReportingPeriod = QStringLiteral("12") + kTaxYear;
    TMagW2& writer_;
    const db::Table::ForwardWalk& walk_;
    const db::Cursor& row_;
    const int mag_ = Column("Mag");
    const int void_ = Column("Void");
    const int tin_ = Column("TIN");
    const int first_ = Column("FirstName");
    const int middle_ = Column("MiddleInitial");
    const int last_ = Column("LastName");
    const int suffix_ = Column("Suffix");
    const int street_ = Column("Street");
    const int street2_ = Column("Street2");
    const int city_ = Column("City");
    const int homeState_ = Column("State");
    const int zip_ = Column("Zip");
    const int zipExt_ = Column("ZipExt");
    const int foreign_ = Column("Foreign");
    const int foreignState_ = Column("ForeignState");
    const int postalCode_ = Column("ForeignPostalCode");
    const int countryCode_ = Column("CountryCode");
    const int wages_ = Column("Wages");
    const int federal_ = Column("Federal");
    const int ssWages_ = Column("SSWages");
    const int ssTax_ = Column("SSTax");
    const int mdWages_ = Column("MDWages");
    const int mdTax_ = Column("MDTax");
    const int ssTips_ = Column("SSTips");
    const int allTips_ = Column("AllTips");
    const int depCare_ = Column("DepCare");
    const int nonqual_ = Column("Nonqual");
    const int nonqualNot457_ = Column("NonqualNot457");
    const int statutory_ = Column("StatutoryEmployee");
    const int retirement_ = Column("RetirementPlan");
    const int sickPay_ = Column("ThirdPartySickPay");
    // Filled from slot 1, as the constructor numbers them. Slot 0 stays zero.
    std::array<int, 5> codes_{}, codeAmounts_{};
    std::array<int, 4> box14_{};
    std::array<StateColumns, 3> state_{};
};

// Holds the program folder from ProgramFolder, the two output paths and the SideBySide timings.
// The constructor seeds the W-2 table once, so every round reads the same rows.
struct Bench : benchsupport::ProgramFolder {
    QString folder, writerFile, baselineFile;
    // Passed to the plain side; the writer is expected to supply the same vendor code in its RA
    // record.
    const QByteArray vendorCode = EfileValues::kSsaVendorCode.toLatin1();
    benchsupport::SideBySide sides;

    // The client on line is set before the form table is ensured and seeded. RunWriter later opens
    // kTable by name.
    Bench() : ProgramFolder("efw2bench")
    {
        folder = dir.filePath(QStringLiteral("efile"));
        QDir().mkpath(folder);
        // The writer is handed only the folder. RunWriter removes this path first and Check reads
        // it, so it is where the writer's output is compared from.
        writerFile = folder + QStringLiteral("/W2REPORT");
        baselineFile = folder + QStringLiteral("/BASELINE");
        Main::ClientOnLine = kClient;
        dm->EnsureFormTable(QStringLiteral("T0W2"), kClient);
        efw2plain::SeedW2s(dm->ABSCYearDataBase, kEmployees);
    }

    // Through the writer: submitter and employer, then the walk.
    double RunWriter()
    {
        // Removed before the clock starts, so a file from an earlier round cannot pass the check.
        QFile::remove(writerFile);
        const auto start = std::chrono::steady_clock::now();
        db::Table w2s(dm->ABSCYearDataBase, kTable);
        w2s.Open();
        TMagW2 w;
        w.SetReadOnlyView(false);
        w.SetFileName(folder);
        w.Open();
        // The same identity the plain submitter and RE records hard-code. A change here must be
        // made there too, or Check fails.
        w.SubmitterEIN = w.EmployerEIN = QStringLiteral("361234567");
        w.UserID = QStringLiteral("BENCHUID");
        w.CompanyName = w.SubmitterName = w.EmployerName = QStringLiteral("BENCH CLIENT INC");
        w.CompanyDeliveryAddress = w.SubmitterDeliveryAddress = w.EmployerDeliveryAddress =
            QStringLiteral("1 INDUSTRIAL WAY");
        w.CompanyCity = w.SubmitterCity = w.EmployerCity = QStringLiteral("CHICAGO");
        w.CompanyState = w.SubmitterState = w.EmployerState = QStringLiteral("IL");
        w.CompanyZip = w.SubmitterZip = w.EmployerZip = QStringLiteral("60601");
        w.ContactName = QStringLiteral("PAT LEE");
        w.ContactPhone = QStringLiteral("3125550100");
        w.ContactEmail = QStringLiteral("PAT@BENCH.EXAMPLE");
        w.TaxYear = kTaxYear;
        w.KindOfEmployer = QStringLiteral("N");
        w.EmploymentCode = QStringLiteral("R");
        // RA and then RE go out before any RW; the records appear in the order of these calls.
        w.WriteRA();
        w.WriteRE();
        // Disabled for the whole walk and enabled again after it, as a pair around the loop.
        w2s.DisableControls();
        db::Table::ForwardWalk walk(w2s, EmployeeWalk::Columns());
        EmployeeWalk employees(w, walk);
        int walked = 0;
        for (; !walk.Eof(); walk.Next()) {
            // Events are processed each time the count reaches a multiple of 256, skipped rows
            // included. For 100,000 rows that is 390 calls.
            if ((++walked & 0xFF) == 0)
                QCoreApplication::processEvents();
            if (!employees.Selected())
                continue;
            // Per W-2: RW always, RO only when an optional amount is nonzero, then up to two RS
            // records.
            employees.FillEmployee();
            w.WriteRW();
            if (employees.HasOptional())
                w.WriteRO();
            for (int n = 1; n <= 2; ++n) {
                if (employees.FillState(n))
                    w.WriteRS();
            }
        }
        w2s.EnableControls();
        // FinishFile comes before CloseFile. The plain side matches these bytes with RT, an RU
        // when any RO was written, RF, and the submitter record written again at the start.
        w.FinishFile();
        w.CloseFile();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // The plain way, the same bytes.
    double RunBaseline()
    {
        // Same vendor code, an empty preparer code, "12" plus kTaxYear as the period, and
        // kStateAccount's text for every state's account.
        return efw2plain::WriteFile(baselineFile, {vendorCode, "", "122014", [](const char*) { return "IL-4455667"; }});
    }

    // Both sides wrote the same file, byte for byte.
    void Check() const { benchsupport::ExpectSameFile(writerFile, baselineFile, 514, "EFW2"); }
};

// BM_Rounds reaches the bench only through this pointer, so it must point to a live Bench while
// benchmarks run.
Bench* g = nullptr;

void BM_Rounds(benchmark::State& state)
{
    // Each iteration is one round: Round gets the round number, the baseline and then the writer.
    // The byte check follows every round, so a mismatch shows in the round that made it.
    int round = 0;
    for (auto _ : state) {
        g->sides.Round(round++, [] { return g->RunBaseline(); }, [] { return g->RunWriter(); });
        g->Check();
    }
}

// Fixed iterations, so every run does kRounds interleaved rounds.
BENCHMARK(BM_Rounds)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Runs with the bench after the benchmarks and prints the per-side figures for kEmployees
    // employees.
    return benchsupport::Run(argc, argv, g, [](Bench& bench) {
        bench.sides.Print(kEmployees, "employees", "EFW2 writer", "plain select and format");
        bench.sides.Result("EFW2 file", kEmployees, 1.5);
        return 0;
    });
}
