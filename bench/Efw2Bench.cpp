// An EFW2 wage file of 100,000 W-2s of one client, written through TMagW2
// (the W-2 table read forward, each W-2's boxes handed to the writer as the
// W-2 window hands them: an RW record, an RO record when there is an optional
// amount, an RS record per state), against a plain SQLite SELECT of the same
// rows formatted into 512-byte records with memcpy and snprintf and written
// with stdio. Rounds interleave the two sides; the medians are printed after
// the benchmark table.
#include "BenchSupport.h"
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
#include <vector>

namespace {

constexpr int kEmployees = 100000;
constexpr int kRounds = 5;
const QString kClient = QStringLiteral("BENCH");
const QString kTable = QStringLiteral("T0W2BENCH");
const QString kTaxYear = QStringLiteral("2014");
const QString kStateAccount = QStringLiteral("IL-4455667");

// Box 12 codes and the wage (RW) or optional (RO) amount each one fills.
int WageIndex(const QString& code)
{
    static const QHash<QString, int> indexes{{"C", 9},   {"D", 10},  {"E", 11},  {"F", 12}, {"G", 13},
                                             {"H", 14},  {"Q", 15},  {"V", 16},  {"W", 17}, {"Y", 18},
                                             {"AA", 19}, {"BB", 20}, {"DD", 21}};
    return indexes.value(code);
}
int OptionalIndex(const QString& code)
{
    static const QHash<QString, int> indexes{{"A", 2}, {"B", 3}, {"M", 4}, {"N", 5}, {"R", 6},
                                             {"S", 7}, {"T", 8}, {"Z", 9}, {"EE", 10}};
    return indexes.value(code);
}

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

// One W-2 row of the walk into the writer's employee, wage, optional and
// state fields; each column found once.
class EmployeeWalk {
public:
    EmployeeWalk(TMagW2& writer, const db::Table& w2s) : writer_(writer), w2s_(w2s)
    {
        for (int n = 1; n <= 4; ++n) {
            codes_[n] = &Field(QStringLiteral("B12Code%1").arg(n));
            codeAmounts_[n] = &Field(QStringLiteral("B12Amt%1").arg(n));
            box14_[n - 1] = &Field(QStringLiteral("B14Line%1").arg(n));
        }
        for (int n = 1; n <= 2; ++n) {
            const QString s = QString::number(n);
            state_[n] = {&Field("State" + s),        &Field("State" + s + "Wages"), &Field("State" + s + "Tax"),
                         &Field("Local" + s),        &Field("Local" + s + "Type"),  &Field("Local" + s + "Wages"),
                         &Field("Local" + s + "Tax")};
        }
    }

    bool Selected() const { return mag_.AsBoolean() && !void_.AsBoolean(); }

    void FillEmployee()
    {
        TMagW2& w = writer_;
        w.EmployeeSSN = tin_.AsString();
        w.EmployeeFirstName = first_.AsString();
        w.EmployeeMiddleName = middle_.AsString();
        w.EmployeeLastName = last_.AsString();
        w.EmployeeSuffix = suffix_.AsString();
        w.EmployeeLocationAddress = street2_.AsString();
        w.EmployeeDeliveryAddress = street_.AsString();
        w.EmployeeCity = city_.AsString();
        w.EmployeeState = homeState_.AsString();
        w.EmployeeStateNumeric = NumericCode(w.EmployeeState);
        w.EmployeeZip = zip_.AsString();
        w.EmployeeZipExt = zipExt_.AsString();
        w.EmployeeForeign = foreign_.AsBoolean();
        w.EmployeeForeignState = foreignState_.AsString();
        w.EmployeeForeignPostalCode = postalCode_.AsString();
        w.EmployeeCountryCode = countryCode_.AsString();
        for (int n = 0; n < 4; ++n)
            w.Box14Lines[n] = box14_[n]->AsString();

        w.RWAmounts.fill(Currency());
        w.ROAmounts.fill(Currency());
        const db::Field* boxes[] = {&wages_, &federal_, &ssWages_, &ssTax_, &mdWages_, &mdTax_, &ssTips_, &depCare_};
        for (int i = 0; i < 8; ++i)
            w.RWAmounts[i + 1] = boxes[i]->AsCurrency();
        w.RWAmounts[22] = nonqual_.AsCurrency();
        w.RWAmounts[23] = nonqualNot457_.AsCurrency();
        w.ROAmounts[1] = allTips_.AsCurrency();
        for (int n = 1; n <= 4; ++n) {
            const QString code = codes_[n]->AsString().trimmed();
            if (code.isEmpty())
                continue;
            if (const int i = WageIndex(code))
                w.RWAmounts[i] += codeAmounts_[n]->AsCurrency();
            else if (const int o = OptionalIndex(code))
                w.ROAmounts[o] += codeAmounts_[n]->AsCurrency();
        }
        w.StatutoryEmployee = statutory_.AsBoolean();
        w.RetirementPlan = retirement_.AsBoolean();
        w.EmployeeThirdPartySickPay = sickPay_.AsBoolean();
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
        const QString code = NumericCode(c.state->AsString().trimmed().toUpper());
        if (code.isEmpty())
            return false;
        TMagW2& w = writer_;
        w.StateNumericCode = code;
        w.TaxingEntityCode.clear();
        w.OptionalCode = QStringLiteral("00");
        w.ReportingPeriod = QStringLiteral("12") + kTaxYear;
        w.SQUITotalWages = w.SQUITaxableWages = Currency();
        w.StateEmployerAccountNumber = kStateAccount;
        w.StateTaxableWages = c.wages->AsCurrency();
        w.StateIncomeTaxWithheld = c.tax->AsCurrency();
        w.OtherStateData = c.local->AsString();
        w.TaxTypeCode = c.localType->AsString();
        w.LocalTaxableWages = c.localWages->AsCurrency();
        w.LocalIncomeTaxWithheld = c.localTax->AsCurrency();
        return true;
    }

private:
    struct StateColumns {
        const db::Field* state = nullptr;
        const db::Field* wages = nullptr;
        const db::Field* tax = nullptr;
        const db::Field* local = nullptr;
        const db::Field* localType = nullptr;
        const db::Field* localWages = nullptr;
        const db::Field* localTax = nullptr;
    };

    const db::Field& Field(const QString& column) const { return w2s_.FieldByName(column); }
    const db::Field& Field(const char* column) const { return Field(QLatin1String(column)); }

    TMagW2& writer_;
    const db::Table& w2s_;
    const db::Field& mag_ = Field("Mag");
    const db::Field& void_ = Field("Void");
    const db::Field& tin_ = Field("TIN");
    const db::Field& first_ = Field("FirstName");
    const db::Field& middle_ = Field("MiddleInitial");
    const db::Field& last_ = Field("LastName");
    const db::Field& suffix_ = Field("Suffix");
    const db::Field& street_ = Field("Street");
    const db::Field& street2_ = Field("Street2");
    const db::Field& city_ = Field("City");
    const db::Field& homeState_ = Field("State");
    const db::Field& zip_ = Field("Zip");
    const db::Field& zipExt_ = Field("ZipExt");
    const db::Field& foreign_ = Field("Foreign");
    const db::Field& foreignState_ = Field("ForeignState");
    const db::Field& postalCode_ = Field("ForeignPostalCode");
    const db::Field& countryCode_ = Field("CountryCode");
    const db::Field& wages_ = Field("Wages");
    const db::Field& federal_ = Field("Federal");
    const db::Field& ssWages_ = Field("SSWages");
    const db::Field& ssTax_ = Field("SSTax");
    const db::Field& mdWages_ = Field("MDWages");
    const db::Field& mdTax_ = Field("MDTax");
    const db::Field& ssTips_ = Field("SSTips");
    const db::Field& allTips_ = Field("AllTips");
    const db::Field& depCare_ = Field("DepCare");
    const db::Field& nonqual_ = Field("Nonqual");
    const db::Field& nonqualNot457_ = Field("NonqualNot457");
    const db::Field& statutory_ = Field("StatutoryEmployee");
    const db::Field& retirement_ = Field("RetirementPlan");
    const db::Field& sickPay_ = Field("ThirdPartySickPay");
    std::array<const db::Field*, 5> codes_{}, codeAmounts_{};
    std::array<const db::Field*, 4> box14_{};
    std::array<StateColumns, 3> state_{};
};

struct Bench : benchsupport::ProgramFolder {
    QString folder;
    benchsupport::SideBySide sides;

    Bench() : ProgramFolder("efw2bench")
    {
        folder = dir.filePath(QStringLiteral("efile"));
        QDir().mkpath(folder);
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
        QFile::remove(folder + QStringLiteral("/W2REPORT"));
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
        EmployeeWalk employees(w, w2s);
        w2s.DisableControls();
        int walked = 0;
        for (db::Table::ForwardWalk walk(w2s); !walk.Eof(); walk.Next()) {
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

    // The plain way: one SELECT, fixed offsets, stdio; the same records.
    double RunBaseline()
    {
        const QByteArray path = (folder + QStringLiteral("/BASELINE")).toLocal8Bit();
        const auto start = std::chrono::steady_clock::now();
        sqlite3* handle = nullptr;
        sqlite3_open_v2(Main::DatabaseFile.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
        const char* sql =
            "SELECT TIN, FirstName, MiddleInitial, LastName, Suffix, Street2, Street, City, State, Zip, ZipExt, "
            "Wages, Federal, SSWages, SSTax, MDWages, MDTax, SSTips, DepCare, B12Code1, B12Amt1, AllTips, "
            "State1, State1Wages, State1Tax, Local1, Local1Type, Local1Wages, Local1Tax, "
            "State2, State2Wages, State2Tax, Local2, Local2Type, Local2Wages, Local2Tax "
            "FROM T0W2BENCH WHERE Mag <> 0 AND Void = 0 ORDER BY Counter";
        sqlite3_stmt* st = nullptr;
        benchsupport::Expect(sqlite3_prepare_v2(handle, sql, -1, &st, nullptr), SQLITE_OK, handle, "prepare");
        FILE* out = std::fopen(path.constData(), "wb");
        char record[514];
        const auto blank = [&](const char* type) {
            std::memset(record, ' ', sizeof record);
            std::memcpy(record, type, 2);
            record[512] = '\r';
            record[513] = '\n';
        };
        const auto text = [&](int column, int at, int width) {
            const unsigned char* value = sqlite3_column_text(st, column);
            const int n = std::min(width, sqlite3_column_bytes(st, column));
            for (int i = 0; i < n; ++i)
                record[at - 1 + i] = static_cast<char>(std::toupper(value[i]));
        };
        const auto amount = [&](int column, int at) {
            const long long cents = std::llround(sqlite3_column_double(st, column) * 10000) / 100;
            char digits[16];
            std::snprintf(digits, sizeof digits, "%011lld", cents);
            std::memcpy(record + at - 1, digits, 11);
        };
        blank("RA");
        std::fwrite(record, 1, sizeof record, out);
        blank("RE");
        std::fwrite(record, 1, sizeof record, out);
        const int wageColumns[] = {188, 199, 210, 221, 232, 243, 254, 276};
        int rc;
        long long count = 0;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++count;
            blank("RW");
            text(0, 3, 9);
            text(1, 12, 15);
            text(2, 27, 15);
            text(3, 42, 20);
            text(4, 62, 4);
            text(5, 66, 22);
            text(6, 88, 22);
            text(7, 110, 22);
            text(8, 132, 2);
            text(9, 134, 5);
            text(10, 139, 4);
            for (int i = 0; i < 8; ++i)
                amount(11 + i, wageColumns[i]);
            if (std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 19)), "D") == 0)
                amount(20, 287);
            std::fwrite(record, 1, sizeof record, out);
            if (sqlite3_column_double(st, 21) != 0) {
                blank("RO");
                amount(21, 12);
                std::fwrite(record, 1, sizeof record, out);
            }
            for (int s = 22; s <= 29; s += 7) {
                if (sqlite3_column_bytes(st, s) == 0)
                    continue;
                blank("RS");
                text(s, 274, 2);
                text(0, 10, 9);
                text(1, 19, 15);
                text(2, 34, 15);
                text(3, 49, 20);
                text(5, 73, 22);
                text(6, 95, 22);
                text(7, 117, 22);
                text(8, 139, 2);
                text(9, 141, 5);
                std::memcpy(record + 196, "122014", 6);
                amount(s + 1, 276);
                amount(s + 2, 287);
                text(s + 3, 298, 10);
                text(s + 4, 308, 1);
                amount(s + 5, 309);
                amount(s + 6, 320);
                std::fwrite(record, 1, sizeof record, out);
            }
        }
        benchsupport::Expect(rc, SQLITE_DONE, handle, "select");
        blank("RT");
        std::fwrite(record, 1, sizeof record, out);
        blank("RF");
        char number[16];
        std::snprintf(number, sizeof number, "%09lld", count);
        std::memcpy(record + 7, number, 9);
        std::fwrite(record, 1, 512, out);
        std::fclose(out);
        sqlite3_finalize(st);
        sqlite3_close(handle);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

Bench* g = nullptr;

void BM_Rounds(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state)
        g->sides.Round(round++, [] { return g->RunBaseline(); }, [] { return g->RunWriter(); });
}

BENCHMARK(BM_Rounds)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(argc, argv, g, [](Bench& bench) {
        bench.sides.Print(kEmployees, "employees", "EFW2 writer");
        return 0;
    });
}
