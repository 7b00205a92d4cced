// An EFW2C wage-correction file of W-2c forms of one client (100,000 unless
// QL_BENCH_RETURNS says otherwise), written through TMagW2C (the W-2c table
// read forward, each form's previous and correct boxes handed to the writer
// as pairs: an RCW record, an RCO record when there is an optional pair, an
// RCS record per state), against the plain code a competent engineer would
// write for the same bytes: one prepared SELECT, typed column reads, digits
// written in place, stdio. Each round checks that the two files are the
// same, byte for byte. Rounds interleave the two sides; the medians are
// printed after the benchmark table.
#include "BenchSupport.h"
#include "efile/EfileValues.h"
#include "efile/MagW2c.h"
#include "foundation/QLDMod.h"
#include "foundation/SeedLists.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QFile>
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

// Read once at static initialization. The count sizes the seeding in the constructor and labels
// the printed result.
const int kEmployees = benchsupport::Returns();
const int kRounds = benchsupport::Rounds();
// The table both sides read. The constructor seeds it after EnsureFormTable, with the client set
// on line.
const QString kClient = QStringLiteral("BENCH");
const QString kTable = QStringLiteral("TW2CBENCH");

// The pair a box 12 code adds to: of the correction record (RCWAmounts) or
// of the optional one (RCOAmounts); 0 for neither.
int CorrectionIndex(const char* code)
{
    // Codes V onward start at 17, because slot 16 holds the Nonqual pair that FillEmployee fills
    // directly.
    static const std::pair<const char*, int> indexes[] = {{"C", 9},   {"D", 10},  {"E", 11},  {"F", 12}, {"G", 13},
                                                          {"H", 14},  {"Q", 15},  {"V", 17},  {"W", 18}, {"Y", 19},
                                                          {"AA", 20}, {"BB", 21}, {"DD", 22}};
    for (const auto& [text, index] : indexes)
        if (std::strcmp(code, text) == 0)
            return index;
    return 0;
}
int OptionalIndex(const char* code)
{
    // Optional slots start at 2, since slot 1 is allocated tips. Callers try CorrectionIndex
    // first, so a code found there never reaches this table.
    static const std::pair<const char*, int> indexes[] = {{"A", 2}, {"B", 3}, {"M", 4}, {"N", 5},   {"R", 6},
                                                          {"S", 7}, {"T", 8}, {"Z", 9}, {"CC", 10}, {"EE", 11}};
    for (const auto& [text, index] : indexes)
        if (std::strcmp(code, text) == 0)
            return index;
    return 0;
}

// The numeric code of a state by its two letters, in a table made once;
// null for any other text.
const char* StateCode(const char* state, qsizetype n)
{
    // Three-byte cells indexed by the two letters; for example, "WI" sits at 22 * 26 + 8 = 580.
    // Only FIPS codes of exactly two characters after trimming are stored, and the third byte
    // copies the trimmed array's terminating zero. Unused cells start with a zero byte, which the
    // return turns into null.
    static const std::array<std::array<char, 3>, 26 * 26> codes = [] {
        std::array<std::array<char, 3>, 26 * 26> table{};
        for (const SeedLists::StateSeed& s : SeedLists::States) {
            const QByteArray code = QByteArray(s.FIPSCode).trimmed();
            if (code.size() == 2 && s.Id[0] >= 'A' && s.Id[0] <= 'Z' && s.Id[1] >= 'A' && s.Id[1] <= 'Z')
                std::memcpy(table[size_t((s.Id[0] - 'A') * 26 + s.Id[1] - 'A')].data(), code.constData(), 3);
        }
        return table;
    }();
    // The length must be exactly 2 and both bytes upper-case letters. There is no folding here, so
    // "wi" gives null.
    if (n != 2 || state[0] < 'A' || state[0] > 'Z' || state[1] < 'A' || state[1] > 'Z')
        return nullptr;
    const char* code = codes[size_t((state[0] - 'A') * 26 + state[1] - 'A')].data();
    return *code ? code : nullptr;
}

// The code of a box 12 column, blanks cut, as a C string.
bool Code(QByteArrayView text, char (&code)[8])
{
    // Trimming first lets a blank-padded "D  " match. Longer than seven bytes is rejected, so the
    // zeroed buffer always keeps a terminator for strcmp.
    text = text.trimmed();
    if (text.isEmpty() || text.size() > 7)
        return false;
    std::memset(code, 0, sizeof code);
    std::memcpy(code, text.data(), size_t(text.size()));
    return true;
}

// Where the RCW and the RCT place each correction pair, and the RCO and RCU
// each optional pair (the uncollected taxes on tips, pairs 2 and 3, as one sum).
struct PairColumn {
    // pair is the slot in the corrections arrays. record is the RCW column of the previous value,
    // with the correct value at record + 11. total is the RCT column, with the correct value at
    // total + 15.
    int pair, record, total;
};
// Listed by ascending record column, not by slot: 18 comes before 16 and 15, and 9 sits near the
// end. The loops over this table therefore write fields left to right.
constexpr PairColumn kCorrectionColumns[] = {
    {1, 244, 11},   {2, 266, 41},   {3, 288, 71},   {4, 310, 101},  {5, 332, 131},  {6, 354, 161},
    {7, 376, 191},  {8, 420, 251},  {10, 442, 281}, {11, 464, 311}, {12, 486, 341}, {13, 508, 371},
    {14, 530, 401}, {18, 618, 521}, {16, 640, 551}, {15, 662, 581}, {9, 706, 641},  {17, 728, 671},
    {19, 750, 701}, {20, 772, 731}, {21, 794, 761}, {22, 816, 791},
};
// Optional slots in the order of their pairs: RCO pairs 22 apart from column 13, RCU pairs 30
// apart from column 11. Slot 3 is absent because it is added into slot 2's pair.
constexpr int kOptionalOrder[] = {1, 2, 6, 7, 8, 4, 5, 9, 10, 11};

// The boxes of each side of a W-2c, P for the previous and C for the correct.
const char* const kBoxes[] = {"Wages", "Federal", "SSWages", "SSTax", "MDWages", "MDTax", "SSTips", "DepCare"};

// One W-2c row of the walk into the writer's employee, pair and state
// fields: the columns found once, each value read typed from the walked
// row into the writer's own field.
class CorrectionWalk {
public:
    // Each side's names are the box or suffix with a P or C prefix, for example PWages, CB12Code1,
    // PState2Wages. The constructor builds the same names from kBoxes, so both lists change
    // together.
    static QStringList Columns()
    {
        QStringList columns = {"Mag",       "Void",          "IncorrectSSN",  "SSN",       "PFirstName",
                               "PMiddleInitial", "PLastName", "FirstName",    "MiddleInitial", "LastName",
                               "Street",    "Street2",       "City",          "State",     "Zip",
                               "ZipExt",    "Foreign",       "ForeignState",  "ForeignPostalCode", "CountryCode"};
        for (const char side : {'P', 'C'}) {
            for (const char* box : kBoxes)
                columns << QLatin1Char(side) + QLatin1String(box);
            columns << QLatin1Char(side) + QStringLiteral("Nonqual") << QLatin1Char(side) + QStringLiteral("AllTips")
                    << QLatin1Char(side) + QStringLiteral("STA") << QLatin1Char(side) + QStringLiteral("RET")
                    << QLatin1Char(side) + QStringLiteral("TPS");
            for (int n = 1; n <= 4; ++n)
                columns << QStringLiteral("%1B12Code%2").arg(side).arg(n) << QStringLiteral("%1B12Amt%2").arg(side).arg(n);
            for (int n = 1; n <= 2; ++n)
                columns << QStringLiteral("%1State%2").arg(side).arg(n) << QStringLiteral("%1State%2Wages").arg(side).arg(n)
                        << QStringLiteral("%1State%2Tax").arg(side).arg(n)
                        << QStringLiteral("%1Local%2Wages").arg(side).arg(n);
        }
        return columns;
    }

    // sides_[0] takes the P columns and sides_[1] the C columns. Codes and states are stored from
    // index 0 here.
    CorrectionWalk(TMagW2C& writer, const db::Table::ForwardWalk& walk) : writer_(writer), walk_(walk), row_(walk.Row())
    {
        for (int s = 0; s < 2; ++s) {
            const QString side = s == 0 ? QStringLiteral("P") : QStringLiteral("C");
            Side& c = sides_[size_t(s)];
            for (int i = 0; i < 8; ++i)
                c.boxes[size_t(i)] = Column(side + QLatin1String(kBoxes[i]));
            c.nonqual = Column(side + QStringLiteral("Nonqual"));
            c.allTips = Column(side + QStringLiteral("AllTips"));
            c.statutory = Column(side + QStringLiteral("STA"));
            c.retirement = Column(side + QStringLiteral("RET"));
            c.sickPay = Column(side + QStringLiteral("TPS"));
            for (int n = 1; n <= 4; ++n) {
                c.codes[size_t(n - 1)] = Column(side + QStringLiteral("B12Code%1").arg(n));
                c.codeAmounts[size_t(n - 1)] = Column(side + QStringLiteral("B12Amt%1").arg(n));
            }
            for (int n = 1; n <= 2; ++n) {
                const QString state = side + QStringLiteral("State%1").arg(n);
                c.states[size_t(n - 1)] = {Column(state), Column(state + QStringLiteral("Wages")),
                                           Column(state + QStringLiteral("Tax")),
                                           Column(side + QStringLiteral("Local%1Wages").arg(n))};
            }
        }
    }

    // Matches the baseline's WHERE Mag <> 0 AND Void = 0, so both files hold the same forms.
    bool Selected() const { return row_.Boolean(mag_) && !row_.Boolean(void_); }

    // Must run before WriteRCW and before HasOptional. The Orig fields take IncorrectSSN and the P
    // names; the Employee fields take the current ones.
    void FillEmployee()
    {
        TMagW2C& w = writer_;
        row_.Text(incorrectSsn_, w.OrigSSN);
        row_.Text(ssn_, w.EmployeeSSN);
        row_.Text(pFirst_, w.OrigFirstName);
        row_.Text(pMiddle_, w.OrigMiddleName);
        row_.Text(pLast_, w.OrigLastName);
        row_.Text(first_, w.EmployeeFirstName);
        row_.Text(middle_, w.EmployeeMiddleName);
        row_.Text(last_, w.EmployeeLastName);
        row_.Text(street2_, w.EmployeeLocationAddress);
        row_.Text(street_, w.EmployeeDeliveryAddress);
        row_.Text(city_, w.EmployeeCity);
        row_.Text(state_, w.EmployeeState);
        row_.Text(zip_, w.EmployeeZip);
        row_.Text(zipExt_, w.EmployeeZipExt);
        w.EmployeeForeign = row_.Boolean(foreign_);
        row_.Text(foreignState_, w.EmployeeForeignState);
        row_.Text(postalCode_, w.EmployeeForeignPostalCode);
        row_.Text(countryCode_, w.EmployeeCountryCode);

        // Every pair is cleared per row because both sides add box 12 amounts with +=.
        w.RCWAmounts.fill(CurrencyPair());
        w.RCOAmounts.fill(CurrencyPair());
        for (int s = 0; s < 2; ++s) {
            const Side& c = sides_[size_t(s)];
            // Picks the half of a pair for side s: Orig for s == 0 (previous) and Correct for s ==
            // 1.
            const auto into = [s](CurrencyPair& pair) -> Currency& { return s == 0 ? pair.Orig : pair.Correct; };
            for (int i = 0; i < 8; ++i)
                into(w.RCWAmounts[size_t(i + 1)]) = row_.Amount(c.boxes[size_t(i)]);
            // Nonqual goes to pair 16 and allocated tips to optional pair 1. A nonzero tip on
            // either side alone yields an RCO record.
            into(w.RCWAmounts[16]) = row_.Amount(c.nonqual);
            into(w.RCOAmounts[1]) = row_.Amount(c.allTips);
            for (int n = 0; n < 4; ++n) {
                // A code adds only to its own side's half. Seeded example for row 5: PB12Code1 "D"
                // with 5.00 and CB12Code1 "D" with 105.00 both map to pair 10, giving Orig 5.00
                // and Correct 105.00.
                char code[8];
                if (!Code(row_.Utf8(c.codes[size_t(n)]), code))
                    continue;
                if (const int i = CorrectionIndex(code))
                    into(w.RCWAmounts[size_t(i)]) += row_.Amount(c.codeAmounts[size_t(n)]);
                else if (const int o = OptionalIndex(code))
                    into(w.RCOAmounts[size_t(o)]) += row_.Amount(c.codeAmounts[size_t(n)]);
            }
        }
        // Each flag is read separately for the two sides. The baseline writes a flag pair only
        // where the two differ, as on one seeded form in seven, whose statutory box changes.
        w.OrigStatutoryEmployee = row_.Boolean(sides_[0].statutory);
        w.CorrectStatutoryEmployee = row_.Boolean(sides_[1].statutory);
        w.OrigRetirementPlan = row_.Boolean(sides_[0].retirement);
        w.CorrectRetirementPlan = row_.Boolean(sides_[1].retirement);
        w.OrigEmployeeThirdPartySickPay = row_.Boolean(sides_[0].sickPay);
        w.CorrectEmployeeThirdPartySickPay = row_.Boolean(sides_[1].sickPay);
    }

    // Pair 0 is skipped; any later pair that is not IsZero means an RCO record.
    bool HasOptional() const
    {
        return std::any_of(writer_.RCOAmounts.begin() + 1, writer_.RCOAmounts.end(),
                           [](const CurrencyPair& p) { return !p.IsZero(); });
    }

    // The previous state n (1 or 2) into the RCS fields; false when the
    // W-2c has no such state or all six of its amounts are zero.
    bool FillState(int n)
    {
        // The state code is taken from the previous side's State column only. Both sides supply
        // amounts.
        const StateColumns& p = sides_[0].states[size_t(n - 1)];
        const StateColumns& c = sides_[1].states[size_t(n - 1)];
        // Trimmed but not upper-cased, so "wi" finds no code and the state is skipped.
        const QByteArrayView state = row_.Utf8(p.state).trimmed();
        const char* code = StateCode(state.data(), state.size());
        if (!code)
            return false;
        TMagW2C& w = writer_;
        w.OrigStateWages = row_.Amount(p.wages);
        w.CorrectStateWages = row_.Amount(c.wages);
        w.OrigStateTax = row_.Amount(p.tax);
        w.CorrectStateTax = row_.Amount(c.tax);
        w.OrigLocalWages = row_.Amount(p.localWages);
        w.CorrectLocalWages = row_.Amount(c.localWages);
        // A known state whose six amounts are all zero writes no RCS. The baseline applies the
        // same test to the same six amounts.
        if (w.OrigStateWages.IsZero() && w.CorrectStateWages.IsZero() && w.OrigStateTax.IsZero() &&
            w.CorrectStateTax.IsZero() && w.OrigLocalWages.IsZero() && w.CorrectLocalWages.IsZero())
            return false;
        w.StateNumericCode = QLatin1String(code);
        w.TaxingEntityCode.clear();
        return true;
    }

private:
    // Four columns per state; local name, type and tax are not read for W-2c forms.
    struct StateColumns {
        int state, wages, tax, localWages;
    };
    // All column indexes of one side, zero until the constructor fills them.
    struct Side {
        std::array<int, 8> boxes{};
        int nonqual = 0, allTips = 0, statutory = 0, retirement = 0, sickPay = 0;
        std::array<int, 4> codes{}, codeAmounts{};
        std::array<StateColumns, 2> states{};
    };

    int Column(const QString& column) const { return walk_.Column(column); }
    int Column(const char* column) const { return Column(QLatin1String(column)); }

    // Declared before the const int members, so walk_ and row_ are bound when those initializers
    // call Column.
    TMagW2C& writer_;
    const db::Table::ForwardWalk& walk_;
    const db::Cursor& row_;
    const int mag_ = Column("Mag");
    const int void_ = Column("Void");
    const int incorrectSsn_ = Column("IncorrectSSN");
    const int ssn_ = Column("SSN");
    const int pFirst_ = Column("PFirstName");
    const int pMiddle_ = Column("PMiddleInitial");
    const int pLast_ = Column("PLastName");
    const int first_ = Column("FirstName");
    const int middle_ = Column("MiddleInitial");
    const int last_ = Column("LastName");
    const int street_ = Column("Street");
    const int street2_ = Column("Street2");
    const int city_ = Column("City");
    const int state_ = Column("State");
    const int zip_ = Column("Zip");
    const int zipExt_ = Column("ZipExt");
    const int foreign_ = Column("Foreign");
    const int foreignState_ = Column("ForeignState");
    const int postalCode_ = Column("ForeignPostalCode");
    const int countryCode_ = Column("CountryCode");
    std::array<Side, 2> sides_{};
};

struct Bench : benchsupport::ProgramFolder {
    QString folder, writerFile, baselineFile;
    const QByteArray vendorCode = EfileValues::kSsaVendorCode.toLatin1();
    benchsupport::SideBySide sides;

    Bench() : ProgramFolder("efw2cbench")
    {
        folder = dir.filePath(QStringLiteral("efile"));
        QDir().mkpath(folder);
        writerFile = folder + QStringLiteral("/W2REPORT");
        baselineFile = folder + QStringLiteral("/BASELINE");
        Main::ClientOnLine = kClient;
        dm->EnsureFormTable(QStringLiteral("TW2C"), kClient);
        db::Database& database = dm->ABSCYearDataBase;
        // All inserts run in one transaction through one prepared statement, reset after each
        // step, so seeding ends in a single commit.
        database.StartTransaction();
        // Counter as the table's own appends number it: the walk follows its
        // index. Every W-2c corrects its wages and federal tax; one in five its
        // SSN, one in seven the statutory box, one in ten has a second state,
        // one in twenty allocated tips (an RCO record).
        db::Statement insert = database.Prepare(QStringLiteral(
            "INSERT INTO \"TW2CBENCH\" (\"Counter\", \"Id\", \"Mag\", \"Void\", \"SSN\", \"IncorrectSSN\", "
            "\"FirstName\", \"PFirstName\", \"MiddleInitial\", \"PMiddleInitial\", \"LastName\", \"PLastName\", "
            "\"Street\", \"City\", \"State\", \"Zip\", \"ZipExt\", "
            "\"PWages\", \"CWages\", \"PFederal\", \"CFederal\", \"PSSWages\", \"CSSWages\", \"PSSTax\", \"CSSTax\", "
            "\"PMDWages\", \"CMDWages\", \"PMDTax\", \"CMDTax\", \"PAllTips\", \"CAllTips\", \"PB12Code1\", "
            "\"PB12Amt1\", \"CB12Code1\", \"CB12Amt1\", \"PSTA\", \"CSTA\", \"PState1\", \"PState1Wages\", "
            "\"CState1Wages\", \"PState1Tax\", \"CState1Tax\", \"PState2\", \"PState2Wages\", \"CState2Wages\", "
            "\"PState2Tax\", \"CState2Tax\") "
            "VALUES (?, ?, 1, 0, ?, ?, ?, ?, 'Q', 'Q', ?, ?, ?, 'SPRINGFIELD', 'IL', '62701', ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'D', ?, 'D', ?, ?, 0, 'IL', ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kEmployees; ++i) {
            // Previous wages are 20000 + i % 50000 + 0.25 and correct wages are 1000 more. For row
            // 3 that is 20003.25 and 21003.25. Social security tax rounds 6.2 percent to cents:
            // 20003.25 * 6.2 = 124020.15, rounded to 124020, giving 1240.20.
            const double was = 20000 + double(i % 50000) + 0.25;
            const double wages = was + 1000;
            const bool second = i % 10 == 0;
            const bool tips = i % 20 == 0;
            const QString ssn = QStringLiteral("%1").arg(100000000 + i);
            // IncorrectSSN is bound for one row in five and PLastName for one in three; the rest
            // get an empty QString. PSTA is set for one row in seven, while CSTA is bound as 0.
            insert.BindAll({i + 1, kClient, ssn, i % 5 == 0 ? QStringLiteral("%1").arg(200000000 + i) : QString(),
                            QStringLiteral("FIRST%1").arg(i % 997), QStringLiteral("FIRST%1").arg(i % 997),
                            QStringLiteral("EMPLOYEE NUMBER %1").arg(i),
                            i % 3 == 0 ? QStringLiteral("EMPLOYE NUMBER %1").arg(i) : QString(),
                            QStringLiteral("%1 MAIN STREET").arg(100 + i % 9000), QStringLiteral("%1").arg(1000 + i % 8999),
                            was, wages, was * 0.12, wages * 0.12, was, wages, std::round(was * 6.2) / 100,
                            std::round(wages * 6.2) / 100, was, wages, std::round(was * 1.45) / 100,
                            std::round(wages * 1.45) / 100, tips ? 125.50 : 0.0, tips ? 150.75 : 0.0, double(i % 900),
                            double(i % 900 + 100), i % 7 == 0, was, wages, was * 0.05, wages * 0.05,
                            second ? QStringLiteral("WI") : QString(), second ? was / 2 : 0.0,
                            second ? wages / 2 : 0.0, second ? was * 0.02 : 0.0, second ? wages * 0.02 : 0.0});
            insert.Step();
            insert.Reset();
        }
        database.Commit();
    }

    // Through the writer: submitter and employer, then the walk.
    double RunWriter()
    {
        // Removed before the clock starts, so a stale file cannot pass the check.
        QFile::remove(writerFile);
        const auto start = std::chrono::steady_clock::now();
        db::Table forms(dm->ABSCYearDataBase, kTable);
        forms.Open();
        TMagW2C w;
        w.SetReadOnlyView(false);
        w.SetFileName(folder);
        w.Open();
        // OrigEmployerEIN equals EmployerEIN, matching the baseline RCE, which writes the same EIN
        // at 8 and 17.
        w.SubmitterEIN = w.OrigEmployerEIN = w.EmployerEIN = QStringLiteral("361234567");
        w.UserID = QStringLiteral("BENCHUID");
        w.CompanyName = w.EmployerName = QStringLiteral("BENCH CLIENT INC");
        w.CompanyDeliveryAddress = w.EmployerDeliveryAddress = QStringLiteral("1 INDUSTRIAL WAY");
        w.CompanyCity = w.EmployerCity = QStringLiteral("CHICAGO");
        w.CompanyState = w.EmployerState = QStringLiteral("IL");
        w.CompanyZip = w.EmployerZip = QStringLiteral("60601");
        w.ContactName = w.EmployerContactName = QStringLiteral("PAT LEE");
        w.ContactPhone = w.EmployerContactPhone = QStringLiteral("3125550100");
        w.ContactEmail = w.EmployerContactEmail = QStringLiteral("PAT@BENCH.EXAMPLE");
        w.TaxYear = QStringLiteral("2014");
        w.KindOfEmployer = QStringLiteral("N");
        w.EmploymentCode = QStringLiteral("R");
        // RCA and then RCE precede the walk, as the baseline's submitter and RCE records do.
        w.WriteRCA();
        w.WriteRCE();
        forms.DisableControls();
        db::Table::ForwardWalk walk(forms, CorrectionWalk::Columns());
        CorrectionWalk employees(w, walk);
        int walked = 0;
        for (; !walk.Eof(); walk.Next()) {
            // Events are processed each time the count reaches a multiple of 256, skipped rows
            // included.
            if ((++walked & 0xFF) == 0)
                QCoreApplication::processEvents();
            if (!employees.Selected())
                continue;
            // Per form: RCW always, RCO when any optional pair is nonzero, then up to two RCS
            // records.
            employees.FillEmployee();
            w.WriteRCW();
            if (employees.HasOptional())
                w.WriteRCO();
            for (int n = 1; n <= 2; ++n) {
                if (employees.FillState(n))
                    w.WriteRCS();
            }
        }
        forms.EnableControls();
        // FinishFile comes before CloseFile. The baseline matches with RCT, an RCU when any RCO
        // was written, RCF, and RCA written again at the start.
        w.FinishFile();
        w.CloseFile();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // The plain way, the same bytes: one prepared SELECT of the W-2c forms
    // the file takes, in the table's order, each column read by its type and
    // placed at its offset, amounts written as digits in place, the employer
    // totals kept as the rows go by, the submitter record written again at
    // the end as the writer does, stdio.
    double RunBaseline()
    {
        // Path and clock are taken before the database is opened, so the open counts in the timed
        // span, as the writer's table open does.
        const QByteArray path = baselineFile.toLocal8Bit();
        const auto start = std::chrono::steady_clock::now();
        sqlite3* handle = nullptr;
        // A separate read-only connection to Main::DatabaseFile.
        sqlite3_open_v2(Main::DatabaseFile.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
        // Columns 0-17 the employee; from 18 the previous side, from 51 the
        // correct one, each: 8 boxes, Nonqual, AllTips, STA, RET, TPS, four
        // codes and amounts, two states of four.
        constexpr int kSide = 29;
        // The indexes below depend on this order. There are 18 employee columns (0-17). Each side
        // then has 8 boxes, 5 single columns, 8 code and amount columns and 8 state columns, which
        // is 29, so side s starts at 18 + 29 * s, that is 18 or 47.
        QByteArray sql =
            "SELECT IncorrectSSN, SSN, PFirstName, PMiddleInitial, PLastName, FirstName, MiddleInitial, LastName, "
            "Street2, Street, City, State, Zip, ZipExt, \"Foreign\", ForeignState, ForeignPostalCode, CountryCode";
        for (const char* side : {"P", "C"}) {
            for (const char* box : kBoxes)
                sql += QByteArray(", ") + side + box;
            for (const char* column : {"Nonqual", "AllTips", "STA", "RET", "TPS"})
                sql += QByteArray(", ") + side + column;
            for (int n = 1; n <= 4; ++n)
                sql += QByteArray(", ") + side + "B12Code" + QByteArray::number(n) + ", " + side + "B12Amt" +
                       QByteArray::number(n);
            for (int n = 1; n <= 2; ++n) {
                const QByteArray s = QByteArray::number(n);
                sql += QByteArray(", ") + side + "State" + s + ", " + side + "State" + s + "Wages, " + side + "State" +
                       s + "Tax, " + side + "Local" + s + "Wages";
            }
        }
        // The WHERE clause matches Selected(). ORDER BY Counter matches the walk, since the seed
        // numbers Counter as the table's appends would.
        sql += " FROM TW2CBENCH WHERE Mag <> 0 AND Void = 0 ORDER BY Counter";
        sqlite3_stmt* st = nullptr;
        benchsupport::Expect(sqlite3_prepare_v2(handle, sql.constData(), -1, &st, nullptr), SQLITE_OK, handle,
                             "prepare");
        FILE* out = std::fopen(path.constData(), "wb");
        // A 64 KiB fully buffered stream, so the many fixed-width records reach the file in large
        // writes.
        std::setvbuf(out, nullptr, _IOFBF, 1 << 16);
        // One reused record buffer, sized at the 1026 bytes Check compares by. Each record starts
        // with Blank and its identifier.
        benchsupport::PlainRecord<1026> r;
        long long employees = 0, optionals = 0;
        // Indexed [slot][side] with slot 0 unused: 22 correction slots and 11 optional slots.
        long long correctionTotals[23][2] = {}, optionalTotals[12][2] = {};

        // Kept as a lambda because the same RCA bytes are written first and again over the file's
        // start at the end.
        const auto submitter = [&] {
            r.Blank("RCA");
            r.Text(4, "361234567", 9);
            r.Text(13, "BENCHUID", 8);
            r.Text(21, vendorCode.constData(), 4);
            r.Text(30, "99", 2);
            r.Text(32, "BENCH CLIENT INC", 57);
            r.Text(111, "1 INDUSTRIAL WAY", 22);
            r.Text(133, "CHICAGO", 22);
            r.Text(155, "IL", 2);
            r.Text(157, "60601", 5);
            r.Text(212, "PAT LEE", 27);
            r.Text(239, "3125550100", 15);
            r.Text(262, "PAT@BENCH.EXAMPLE", 40);
            r.Text(317, "0", 1);
            r.Write(out);
        };
        submitter();
        r.Blank("RCE");
        r.Text(4, "2014", 4);
        r.Text(8, "361234567", 9);
        r.Text(17, "361234567", 9);
        r.Text(44, "BENCH CLIENT INC", 57);
        r.Text(123, "1 INDUSTRIAL WAY", 22);
        r.Text(145, "CHICAGO", 22);
        r.Text(167, "IL", 2);
        r.Text(169, "60601", 5);
        r.Text(223, "R", 1);
        r.Text(227, "N", 1);
        r.Text(228, "PAT LEE", 27);
        r.Text(255, "3125550100", 15);
        r.Text(285, "PAT@BENCH.EXAMPLE", 40);
        r.Write(out);

        // The employee's block of the RCW (from 4) and RCS (from 16) records;
        // the RCS has no country code.
        const auto employee = [&](int at, bool country) {
            // IncorrectSSN is copied as the column gives it. A current SSN of zero bytes is
            // written as nine zeros instead.
            r.Column(at, st, 0, 9);
            if (sqlite3_column_bytes(st, 1) == 0)
                r.Text(at + 9, "000000000", 9);
            else
                r.Column(at + 9, st, 1, 9);
            r.Column(at + 18, st, 2, 15);
            r.Column(at + 33, st, 3, 15);
            r.Column(at + 48, st, 4, 20);
            r.Column(at + 68, st, 5, 15);
            r.Column(at + 83, st, 6, 15);
            r.Column(at + 98, st, 7, 20);
            r.Column(at + 118, st, 8, 22);
            r.Column(at + 140, st, 9, 22);
            r.Column(at + 162, st, 10, 22);
            // Foreign addresses fill the foreign state, postal code and, on RCW only, country
            // code. Domestic ones fill state, ZIP and extension; never both.
            if (sqlite3_column_int(st, 14)) {
                r.Column(at + 200, st, 15, 23);
                r.Column(at + 223, st, 16, 15);
                if (country)
                    r.Column(at + 238, st, 17, 2);
            } else {
                r.Column(at + 184, st, 11, 2);
                r.Column(at + 186, st, 12, 5);
                r.Column(at + 191, st, 13, 4);
            }
        };
        // A pair in two fields, only when one of the two is not zero.
        const auto pair = [&](int column, int width, const long long (&p)[2]) {
            // A pair of zeros leaves the field blank. Otherwise the previous value goes at column
            // and the correct one at column + width, even when only one of them is nonzero.
            if (p[0] == 0 && p[1] == 0)
                return;
            r.Digits(column, width, p[0]);
            r.Digits(column + width, width, p[1]);
        };
        const auto flags = [&](int column, int index) {
            // Compares side columns 18 + index and 47 + index; indexes 10, 11 and 12 are STA, RET
            // and TPS. Only a changed flag writes, at bytes[column - 1] and bytes[column].
            const int was = sqlite3_column_int(st, 18 + index), is = sqlite3_column_int(st, 18 + kSide + index);
            if (was == is)
                return;
            r.bytes[column - 1] = was ? '1' : '0';
            r.bytes[column] = is ? '1' : '0';
        };
        long long corrections[23][2], optional[12][2];
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            // Cleared per row because box 12 amounts are added with +=.
            std::memset(corrections, 0, sizeof corrections);
            std::memset(optional, 0, sizeof optional);
            for (int s = 0; s < 2; ++s) {
                const int base = 18 + s * kSide;
                // Side offsets: 0-7 the boxes, 8 Nonqual into pair 16, 9 AllTips into optional
                // slot 1, and from 13 the four codes, each followed by its amount.
                for (int i = 0; i < 8; ++i)
                    corrections[i + 1][s] = benchsupport::TruncatedCents(st, base + i);
                corrections[16][s] = benchsupport::TruncatedCents(st, base + 8);
                optional[1][s] = benchsupport::TruncatedCents(st, base + 9);
                for (int n = 0; n < 4; ++n) {
                    const auto* code = reinterpret_cast<const char*>(sqlite3_column_text(st, base + 13 + 2 * n));
                    if (!code || !*code)
                        continue;
                    if (const int c = CorrectionIndex(code))
                        corrections[c][s] += benchsupport::TruncatedCents(st, base + 14 + 2 * n);
                    else if (const int o = OptionalIndex(code))
                        optional[o][s] += benchsupport::TruncatedCents(st, base + 14 + 2 * n);
                }
            }

            ++employees;
            r.Blank("RCW");
            employee(4, true);
            for (const PairColumn& c : kCorrectionColumns)
                pair(c.record, 11, corrections[c.pair]);
            // The statutory, retirement and sick-pay flag pairs start at 1003, 1005 and 1007.
            flags(1003, 10);
            flags(1005, 11);
            flags(1007, 12);
            // Every slot is totalled whether or not its pair was written, since RCT sums all
            // forms.
            for (int i = 1; i <= 22; ++i)
                for (int s = 0; s < 2; ++s)
                    correctionTotals[i][s] += corrections[i][s];
            r.Write(out);

            // Tests slots 1 to 11 on both sides, slot 3 included, even though slot 3 has no pair
            // of its own.
            bool anyOptional = false;
            for (int i = 1; i <= 11; ++i)
                anyOptional = anyOptional || optional[i][0] != 0 || optional[i][1] != 0;
            if (anyOptional) {
                ++optionals;
                r.Blank("RCO");
                int column = 13;
                for (const int i : kOptionalOrder) {
                    long long p[2] = {optional[i][0], optional[i][1]};
                    // Slots 2 and 3 are summed into one pair; for example, previous amounts of 400
                    // and 600 cents give 1000.
                    if (i == 2)
                        p[0] += optional[3][0], p[1] += optional[3][1];
                    pair(column, 11, p);
                    column += 22;
                }
                for (int i = 1; i <= 11; ++i)
                    for (int s = 0; s < 2; ++s)
                        optionalTotals[i][s] += optional[i][s];
                r.Write(out);
            }

            for (int n = 0; n < 2; ++n) {
                // The state block starts 21 into a side (8 + 5 + 8), with four columns per state.
                // Previous state 2 is at 18 + 21 + 4 = 43, and its correct side at 43 + 29 = 72.
                const int was = 18 + 21 + 4 * n, is = was + kSide;
                const char* code = StateCode(reinterpret_cast<const char*>(sqlite3_column_text(st, was)),
                                             sqlite3_column_bytes(st, was));
                // Alternating previous and correct: state wages, state tax, local wages.
                const long long amounts[6] = {
                    benchsupport::TruncatedCents(st, was + 1), benchsupport::TruncatedCents(st, is + 1),
                    benchsupport::TruncatedCents(st, was + 2), benchsupport::TruncatedCents(st, is + 2),
                    benchsupport::TruncatedCents(st, was + 3), benchsupport::TruncatedCents(st, is + 3)};
                if (!code || std::all_of(std::begin(amounts), std::end(amounts), [](long long a) { return a == 0; }))
                    continue;
                r.Blank("RCS");
                // The state code is written at 4 and again at 396.
                r.Text(4, code, 2);
                employee(16, false);
                r.Text(396, code, 2);
                // State wages and tax pairs run from 398, 11 apart; local wages follow at 464 and
                // 475.
                for (int i = 0; i < 4; ++i)
                    r.Digits(398 + 11 * i, 11, amounts[i]);
                r.Digits(464, 11, amounts[4]);
                r.Digits(475, 11, amounts[5]);
                r.Write(out);
            }
        }
        benchsupport::Expect(rc, SQLITE_DONE, handle, "select");
        r.Blank("RCT");
        r.Digits(4, 7, employees);
        for (const PairColumn& c : kCorrectionColumns)
            pair(c.total, 15, correctionTotals[c.pair]);
        r.Write(out);
        // RCU is written only when at least one RCO was, with the same slot order and slot 2 plus
        // 3 summing.
        if (optionals > 0) {
            r.Blank("RCU");
            r.Digits(4, 7, optionals);
            int column = 11;
            for (const int i : kOptionalOrder) {
                long long p[2] = {optionalTotals[i][0], optionalTotals[i][1]};
                if (i == 2)
                    p[0] += optionalTotals[3][0], p[1] += optionalTotals[3][1];
                pair(column, 15, p);
                column += 30;
            }
            r.Write(out);
        }
        r.Blank("RCF");
        r.Digits(4, 9, employees);
        // The final record has no line end.
        std::fwrite(r.bytes, 1, 1024, out);
        // Rewrites the RCA over the first record with the same bytes and length, after the final
        // RCF.
        std::fseek(out, 0, SEEK_SET);
        submitter();
        // The file is closed before the statement and connection are released, all inside the
        // timed span.
        std::fclose(out);
        sqlite3_finalize(st);
        sqlite3_close(handle);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // Both sides wrote the same file, byte for byte.
    void Check() const { benchsupport::ExpectSameFile(writerFile, baselineFile, 1026, "EFW2C"); }
};

// BM_Rounds reaches the bench only through this pointer, so it must point to a live Bench while
// benchmarks run.
Bench* g = nullptr;

void BM_Rounds(benchmark::State& state)
{
    // Each iteration runs one round of both sides, then the byte check, so a mismatch shows in the
    // round that made it.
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
    // Runs with the bench after the benchmarks and prints the per-side figures for kEmployees W-2c
    // forms.
    return benchsupport::Run(argc, argv, g, [](Bench& bench) {
        bench.sides.Print(kEmployees, "W-2c forms", "EFW2C writer", "plain select and format");
        bench.sides.Result("EFW2C file", kEmployees, 1.5);
        return 0;
    });
}
