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

const int kEmployees = benchsupport::Returns();
const int kRounds = benchsupport::Rounds();
const QString kClient = QStringLiteral("BENCH");
const QString kTable = QStringLiteral("T0W2BENCH");
const QString kTaxYear = QStringLiteral("2014");
const QString kStateAccount = QStringLiteral("IL-4455667");

// The numeric code of each state the program knows.
QString NumericCode(const QString& state)
{
    static const QHash<QString, QString> codes = [] {
        QHash<QString, QString> map;
        for (const SeedLists::StateSeed& s : SeedLists::States)
            map.insert(QLatin1String(s.Id), QLatin1String(s.FIPSCode).trimmed());
        return map;
    }();
    return codes.value(state);
}

// The same lookups as plain code keeps them: the box 12 codes by their
// text, the numeric codes of the states in a table by their two letters.
int WageIndex(const char* code)
{
    static const std::pair<const char*, int> indexes[] = {{"C", 9},   {"D", 10},  {"E", 11},  {"F", 12}, {"G", 13},
                                                          {"H", 14},  {"Q", 15},  {"V", 16},  {"W", 17}, {"Y", 18},
                                                          {"AA", 19}, {"BB", 20}, {"DD", 21}};
    for (const auto& [text, index] : indexes)
        if (std::strcmp(code, text) == 0)
            return index;
    return 0;
}
int OptionalIndex(const char* code)
{
    static const std::pair<const char*, int> indexes[] = {{"A", 2}, {"B", 3}, {"M", 4}, {"N", 5},  {"R", 6},
                                                          {"S", 7}, {"T", 8}, {"Z", 9}, {"EE", 10}};
    for (const auto& [text, index] : indexes)
        if (std::strcmp(code, text) == 0)
            return index;
    return 0;
}
const char* StateCode(const unsigned char* state, int n)
{
    static const std::array<std::array<char, 3>, 26 * 26> codes = [] {
        std::array<std::array<char, 3>, 26 * 26> table{};
        for (const SeedLists::StateSeed& s : SeedLists::States) {
            const QByteArray code = QByteArray(s.FIPSCode).trimmed();
            if (code.size() == 2 && s.Id[0] >= 'A' && s.Id[0] <= 'Z' && s.Id[1] >= 'A' && s.Id[1] <= 'Z')
                std::memcpy(table[size_t((s.Id[0] - 'A') * 26 + s.Id[1] - 'A')].data(), code.constData(), 3);
        }
        return table;
    }();
    if (n != 2 || state[0] < 'A' || state[0] > 'Z' || state[1] < 'A' || state[1] > 'Z')
        return nullptr;
    const char* code = codes[size_t((state[0] - 'A') * 26 + state[1] - 'A')].data();
    return *code ? code : nullptr;
}

// Where the EFW2 layout puts each wage and optional amount, in the employee
// record and in the employer totals.
struct WageColumn {
    int record, total, index;
};
constexpr WageColumn kWageColumns[] = {
    {188, 10, 1},   {199, 25, 2},   {210, 40, 3},   {221, 55, 4},   {232, 70, 5},   {243, 85, 6},
    {254, 100, 7},  {276, 130, 8},  {287, 145, 10}, {298, 160, 11}, {309, 175, 12}, {320, 190, 13},
    {331, 205, 14}, {353, 235, 22}, {364, 250, 17}, {375, 265, 23}, {386, 280, 15}, {408, 310, 9},
    {419, 340, 16}, {430, 355, 18}, {441, 370, 19}, {452, 385, 20}, {463, 295, 21},
};
struct OptionalColumn {
    int record, total, index, added;
};
constexpr OptionalColumn kOptionalColumns[] = {
    {12, 10, 1, 0},    {23, 25, 2, 3},    {34, 40, 6, 0},    {45, 55, 7, 0},    {56, 70, 8, 0},
    {67, 85, 4, 0},    {78, 100, 5, 0},   {89, 115, 9, 0},   {111, 145, 10, 0}, {275, 355, 11, 0},
    {286, 370, 12, 0}, {297, 385, 13, 0}, {308, 400, 14, 0}, {319, 415, 11, 0}, {330, 430, 15, 0},
    {341, 445, 16, 0}, {363, 460, 17, 0}, {374, 475, 18, 0},
};

// One W-2 row of the walk into the writer's employee, wage, optional and
// state fields: the columns found once, each value read typed from the
// walked row into the writer's own field.
class EmployeeWalk {
public:
    // What the walk reads of each W-2.
    static QStringList Columns()
    {
        QStringList columns = {"Mag",         "Void",         "TIN",          "FirstName",     "MiddleInitial",
                               "LastName",    "Suffix",       "Street",       "Street2",       "City",
                               "State",       "Zip",          "ZipExt",       "Foreign",       "ForeignState",
                               "ForeignPostalCode", "CountryCode", "Wages",   "Federal",       "SSWages",
                               "SSTax",       "MDWages",      "MDTax",        "SSTips",        "AllTips",
                               "DepCare",     "Nonqual",      "NonqualNot457", "StatutoryEmployee",
                               "RetirementPlan", "ThirdPartySickPay"};
        for (int n = 1; n <= 4; ++n)
            columns << QStringLiteral("B12Code%1").arg(n) << QStringLiteral("B12Amt%1").arg(n)
                    << QStringLiteral("B14Line%1").arg(n);
        for (int n = 1; n <= 2; ++n) {
            const QString s = QString::number(n);
            columns << "State" + s << "State" + s + "Wages" << "State" + s + "Tax" << "Local" + s
                    << "Local" + s + "Type" << "Local" + s + "Wages" << "Local" + s + "Tax";
        }
        return columns;
    }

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

    bool Selected() const { return row_.Boolean(mag_) && !row_.Boolean(void_); }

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
        w.EmployeeStateNumeric = StateNumeric(row_.Utf8(homeState_));
        row_.Text(zip_, w.EmployeeZip);
        row_.Text(zipExt_, w.EmployeeZipExt);
        w.EmployeeForeign = row_.Boolean(foreign_);
        row_.Text(foreignState_, w.EmployeeForeignState);
        row_.Text(postalCode_, w.EmployeeForeignPostalCode);
        row_.Text(countryCode_, w.EmployeeCountryCode);
        for (int n = 0; n < 4; ++n)
            row_.Text(box14_[n], w.Box14Lines[n]);

        w.RWAmounts.fill(Currency());
        w.ROAmounts.fill(Currency());
        const int boxes[] = {wages_, federal_, ssWages_, ssTax_, mdWages_, mdTax_, ssTips_, depCare_};
        for (int i = 0; i < 8; ++i)
            w.RWAmounts[i + 1] = row_.Amount(boxes[i]);
        w.RWAmounts[22] = row_.Amount(nonqual_);
        w.RWAmounts[23] = row_.Amount(nonqualNot457_);
        w.ROAmounts[1] = row_.Amount(allTips_);
        for (int n = 1; n <= 4; ++n) {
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
        const QString& code = StateNumeric(row_.Utf8(c.state).trimmed(), true);
        if (code.isEmpty())
            return false;
        TMagW2& w = writer_;
        w.StateNumericCode = code;
        w.TaxingEntityCode.clear();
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
    struct StateColumns {
        int state, wages, tax, local, localType, localWages, localTax;
    };

    // The numeric code of a state by its two letters (upper-cased first when
    // asked), kept in a table made once; empty for any other text.
    static const QString& StateNumeric(QByteArrayView state, bool upper = false)
    {
        static const std::vector<QString> codes = [] {
            std::vector<QString> table(26 * 26);
            for (const SeedLists::StateSeed& s : SeedLists::States) {
                const QByteArray id(s.Id);
                if (id.size() == 2 && id[0] >= 'A' && id[0] <= 'Z' && id[1] >= 'A' && id[1] <= 'Z')
                    table[size_t((id[0] - 'A') * 26 + id[1] - 'A')] = NumericCode(QString::fromLatin1(id));
            }
            return table;
        }();
        static const QString none;
        if (state.size() != 2)
            return none;
        char a = state[0], b = state[1];
        if (upper) {
            a = a >= 'a' && a <= 'z' ? char(a - 32) : a;
            b = b >= 'a' && b <= 'z' ? char(b - 32) : b;
        }
        if (a < 'A' || a > 'Z' || b < 'A' || b > 'Z')
            return none;
        return codes[size_t((a - 'A') * 26 + b - 'A')];
    }

    int Column(const QString& column) const { return walk_.Column(column); }
    int Column(const char* column) const { return Column(QLatin1String(column)); }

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
    std::array<int, 5> codes_{}, codeAmounts_{};
    std::array<int, 4> box14_{};
    std::array<StateColumns, 3> state_{};
};

struct Bench : benchsupport::ProgramFolder {
    QString folder, writerFile, baselineFile;
    const QByteArray vendorCode = EfileValues::kSsaVendorCode.toLatin1();
    benchsupport::SideBySide sides;

    Bench() : ProgramFolder("efw2bench")
    {
        folder = dir.filePath(QStringLiteral("efile"));
        QDir().mkpath(folder);
        writerFile = folder + QStringLiteral("/W2REPORT");
        baselineFile = folder + QStringLiteral("/BASELINE");
        Main::ClientOnLine = kClient;
        dm->EnsureFormTable(QStringLiteral("T0W2"), kClient);
        db::Database& database = dm->ABSCYearDataBase;
        database.StartTransaction();
        // Counter as the table's own appends number it: the walk follows its index.
        // One W-2 in ten has a second state, one in twenty allocated tips (an RO record).
        db::Statement insert = database.Prepare(QStringLiteral(
            "INSERT INTO \"T0W2BENCH\" (\"Counter\", \"Id\", \"Mag\", \"Void\", \"TINType\", \"TIN\", "
            "\"FirstName\", \"MiddleInitial\", \"LastName\", \"Street\", \"City\", \"State\", \"Zip\", \"ZipExt\", "
            "\"Wages\", \"Federal\", \"SSWages\", \"SSTax\", \"MDWages\", \"MDTax\", \"AllTips\", \"B12Code1\", "
            "\"B12Amt1\", \"State1\", \"State1Wages\", \"State1Tax\", \"State2\", \"State2Wages\", \"State2Tax\") "
            "VALUES (?, ?, 1, 0, 'SSN', ?, ?, 'Q', ?, ?, 'SPRINGFIELD', 'IL', '62701', ?, ?, ?, ?, ?, ?, ?, ?, "
            "'D', ?, 'IL', ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kEmployees; ++i) {
            const double wages = 20000 + double(i % 50000) + 0.25;
            const bool second = i % 10 == 0;
            insert.BindAll({i + 1, kClient, QStringLiteral("%1").arg(100000000 + i),
                            QStringLiteral("FIRST%1").arg(i % 997), QStringLiteral("EMPLOYEE NUMBER %1").arg(i),
                            QStringLiteral("%1 MAIN STREET").arg(100 + i % 9000),
                            QStringLiteral("%1").arg(1000 + i % 8999), wages, wages * 0.12, wages,
                            std::round(wages * 6.2) / 100, wages, std::round(wages * 1.45) / 100,
                            i % 20 == 0 ? 125.50 : 0.0, double(i % 900), wages, wages * 0.05,
                            second ? QStringLiteral("WI") : QString(), second ? wages / 2 : 0.0,
                            second ? wages * 0.02 : 0.0});
            insert.Step();
            insert.Reset();
        }
        database.Commit();
    }

    // Through the writer: submitter and employer, then the walk.
    double RunWriter()
    {
        QFile::remove(writerFile);
        const auto start = std::chrono::steady_clock::now();
        db::Table w2s(dm->ABSCYearDataBase, kTable);
        w2s.Open();
        TMagW2 w;
        w.SetReadOnlyView(false);
        w.SetFileName(folder);
        w.Open();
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
        w.WriteRA();
        w.WriteRE();
        w2s.DisableControls();
        db::Table::ForwardWalk walk(w2s, EmployeeWalk::Columns());
        EmployeeWalk employees(w, walk);
        int walked = 0;
        for (; !walk.Eof(); walk.Next()) {
            if ((++walked & 0xFF) == 0)
                QCoreApplication::processEvents();
            if (!employees.Selected())
                continue;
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
        w.FinishFile();
        w.CloseFile();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // The plain way, the same bytes: one prepared SELECT of the W-2s the
    // file takes, in the table's order, each column read by its type and
    // placed at its offset, amounts written as digits in place, the employer
    // totals kept as the rows go by, the submitter record written again at
    // the end as the writer does, stdio.
    double RunBaseline()
    {
        const QByteArray path = baselineFile.toLocal8Bit();
        const auto start = std::chrono::steady_clock::now();
        sqlite3* handle = nullptr;
        sqlite3_open_v2(Main::DatabaseFile.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
        // Columns 0-16 the employee, 17-26 the wage boxes, 27-34 box 12,
        // 35-37 the flags, 38-51 the two states.
        const char* sql =
            "SELECT TIN, FirstName, MiddleInitial, LastName, Suffix, Street2, Street, City, State, Zip, ZipExt, "
            "\"Foreign\", ForeignState, ForeignPostalCode, CountryCode, AllTips, NULL, "
            "Wages, Federal, SSWages, SSTax, MDWages, MDTax, SSTips, DepCare, Nonqual, NonqualNot457, "
            "B12Code1, B12Amt1, B12Code2, B12Amt2, B12Code3, B12Amt3, B12Code4, B12Amt4, "
            "StatutoryEmployee, RetirementPlan, ThirdPartySickPay, "
            "State1, State1Wages, State1Tax, Local1, Local1Type, Local1Wages, Local1Tax, "
            "State2, State2Wages, State2Tax, Local2, Local2Type, Local2Wages, Local2Tax "
            "FROM T0W2BENCH WHERE Mag <> 0 AND Void = 0 ORDER BY Counter";
        sqlite3_stmt* st = nullptr;
        benchsupport::Expect(sqlite3_prepare_v2(handle, sql, -1, &st, nullptr), SQLITE_OK, handle, "prepare");
        FILE* out = std::fopen(path.constData(), "wb");
        std::setvbuf(out, nullptr, _IOFBF, 1 << 16);
        benchsupport::PlainRecord<514> r;
        long long employees = 0, optionals = 0;
        long long wageTotals[24] = {}, optionalTotals[19] = {};

        const auto submitter = [&] {
            r.Blank("RA");
            r.Text(3, "361234567", 9);
            r.Text(12, "BENCHUID", 8);
            r.Text(20, vendorCode.constData(), 4);
            r.Text(29, "0", 1);
            r.Text(36, "99", 2);
            for (const int at : {38, 217}) {
                r.Text(at, "BENCH CLIENT INC", 57);
                r.Text(at + 79, "1 INDUSTRIAL WAY", 22);
                r.Text(at + 101, "CHICAGO", 22);
                r.Text(at + 123, "IL", 2);
                r.Text(at + 125, "60601", 5);
            }
            r.Text(396, "PAT LEE", 27);
            r.Text(423, "3125550100", 15);
            r.Text(446, "PAT@BENCH.EXAMPLE", 40);
            r.Write(out);
        };
        submitter();
        r.Blank("RE");
        r.Text(3, "2014", 4);
        r.Text(8, "361234567", 9);
        r.Text(26, "0", 1);
        r.Text(40, "BENCH CLIENT INC", 57);
        r.Text(119, "1 INDUSTRIAL WAY", 22);
        r.Text(141, "CHICAGO", 22);
        r.Text(163, "IL", 2);
        r.Text(165, "60601", 5);
        r.Text(174, "N", 1);
        r.Text(219, "R", 1);
        r.Text(221, "0", 1);
        r.Write(out);

        // The employee's name and address block of the RW (from 3) and RS (from 10) records.
        const auto employee = [&](int at) {
            if (sqlite3_column_bytes(st, 0) == 0)
                r.Text(at, "000000000", 9);
            else
                r.Column(at, st, 0, 9);
            r.Column(at + 9, st, 1, 15);
            r.Column(at + 24, st, 2, 15);
            r.Column(at + 39, st, 3, 20);
            r.Column(at + 59, st, 4, 4);
            r.Column(at + 63, st, 5, 22);
            r.Column(at + 85, st, 6, 22);
            r.Column(at + 107, st, 7, 22);
            if (sqlite3_column_int(st, 11)) {
                r.Column(at + 145, st, 12, 23);
                r.Column(at + 168, st, 13, 15);
                r.Column(at + 183, st, 14, 2);
            } else {
                r.Column(at + 129, st, 8, 2);
                r.Column(at + 131, st, 9, 5);
                r.Column(at + 136, st, 10, 4);
            }
        };
        long long wages[24], optional[19];
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::fill(std::begin(wages), std::end(wages), 0);
            std::fill(std::begin(optional), std::end(optional), 0);
            for (int i = 0; i < 8; ++i)
                wages[i + 1] = benchsupport::TruncatedCents(st, 17 + i);
            wages[22] = benchsupport::TruncatedCents(st, 25);
            wages[23] = benchsupport::TruncatedCents(st, 26);
            optional[1] = benchsupport::TruncatedCents(st, 15);
            for (int n = 0; n < 4; ++n) {
                const auto* code = reinterpret_cast<const char*>(sqlite3_column_text(st, 27 + 2 * n));
                if (!code || !*code)
                    continue;
                if (const int w = WageIndex(code))
                    wages[w] += benchsupport::TruncatedCents(st, 28 + 2 * n);
                else if (const int o = OptionalIndex(code))
                    optional[o] += benchsupport::TruncatedCents(st, 28 + 2 * n);
            }

            ++employees;
            r.Blank("RW");
            employee(3);
            for (const WageColumn& c : kWageColumns) {
                r.Digits(c.record, 11, wages[c.index]);
                wageTotals[c.index] += wages[c.index];
            }
            for (int flag = 0; flag < 3; ++flag)
                r.bytes[485 + (flag ? flag + 1 : 0)] = sqlite3_column_int(st, 35 + flag) ? '1' : '0';
            r.Write(out);

            if (std::any_of(optional + 1, optional + 19, [](long long a) { return a != 0; })) {
                ++optionals;
                r.Blank("RO");
                for (const OptionalColumn& c : kOptionalColumns)
                    r.Digits(c.record, 11, optional[c.index] + (c.added ? optional[c.added] : 0));
                for (int i = 1; i <= 18; ++i)
                    optionalTotals[i] += optional[i];
                r.Write(out);
            }

            for (int s = 38; s <= 45; s += 7) {
                const char* code = StateCode(sqlite3_column_text(st, s), sqlite3_column_bytes(st, s));
                const long long amounts[4] = {benchsupport::TruncatedCents(st, s + 1),
                                              benchsupport::TruncatedCents(st, s + 2),
                                              benchsupport::TruncatedCents(st, s + 5),
                                              benchsupport::TruncatedCents(st, s + 6)};
                if (!code || (amounts[0] == 0 && amounts[1] == 0 && amounts[2] == 0 && amounts[3] == 0))
                    continue;
                r.Blank("RS");
                r.Text(3, code, 2);
                employee(10);
                r.Text(195, "00", 2);
                r.Text(197, "122014", 6);
                r.Digits(203, 11, 0);
                r.Digits(214, 11, 0);
                r.Text(248, "IL-4455667", 20);
                r.Text(274, code, 2);
                r.Digits(276, 11, amounts[0]);
                r.Digits(287, 11, amounts[1]);
                r.Column(298, st, s + 3, 10);
                r.Column(308, st, s + 4, 1);
                r.Digits(309, 11, amounts[2]);
                r.Digits(320, 11, amounts[3]);
                r.Write(out);
            }
        }
        benchsupport::Expect(rc, SQLITE_DONE, handle, "select");
        r.Blank("RT");
        r.Digits(3, 7, employees);
        for (const WageColumn& c : kWageColumns)
            r.Digits(c.total, 15, wageTotals[c.index]);
        r.Digits(325, 15, 0);
        r.Write(out);
        if (optionals > 0) {
            r.Blank("RU");
            r.Digits(3, 7, optionals);
            for (const OptionalColumn& c : kOptionalColumns)
                r.Digits(c.total, 15, optionalTotals[c.index] + (c.added ? optionalTotals[c.added] : 0));
            r.Write(out);
        }
        r.Blank("RF");
        r.Digits(8, 9, employees);
        // The final record has no line end.
        std::fwrite(r.bytes, 1, 512, out);
        std::fseek(out, 0, SEEK_SET);
        submitter();
        std::fclose(out);
        sqlite3_finalize(st);
        sqlite3_close(handle);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // Both sides wrote the same file, byte for byte.
    void Check() const { benchsupport::ExpectSameFile(writerFile, baselineFile, 514, "EFW2"); }
};

Bench* g = nullptr;

void BM_Rounds(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state) {
        g->sides.Round(round++, [] { return g->RunBaseline(); }, [] { return g->RunWriter(); });
        g->Check();
    }
}

BENCHMARK(BM_Rounds)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(argc, argv, g, [](Bench& bench) {
        bench.sides.Print(kEmployees, "employees", "EFW2 writer", "plain select and format");
        bench.sides.Result("EFW2 file", kEmployees, 1.5);
        return 0;
    });
}
