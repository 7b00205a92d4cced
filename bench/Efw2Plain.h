#pragma once
// What the two benchmarks of the EFW2 wage file share: the W-2 table of the
// benchmark client, seeded alike, and the plain code a competent engineer
// would write for the file's bytes from it (one prepared SELECT, typed
// column reads, digits written in place, stdio), which both weigh their
// side against. The submitter and employer are those both benchmarks set
// up; what the two files take from elsewhere (the preparer code, the
// reporting period, the employer's account in a state) is given.
#include "BenchSupport.h"
#include "foundation/SeedLists.h"
#include "platform/db/Database.h"
#include "foundation/MainSettings.h"

#include <QByteArray>
#include <QString>
#include <sqlite3.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace efw2plain {

inline const QString kClient = QStringLiteral("BENCH");
inline const QString kTable = QStringLiteral("T0W2BENCH");

// The same lookups as plain code keeps them: the box 12 codes by their
// text, the numeric codes of the states in a table by their two letters.
inline int WageIndex(const char* code)
{
    static const std::pair<const char*, int> indexes[] = {{"C", 9},   {"D", 10},  {"E", 11},  {"F", 12}, {"G", 13},
                                                          {"H", 14},  {"Q", 15},  {"V", 16},  {"W", 17}, {"Y", 18},
                                                          {"AA", 19}, {"BB", 20}, {"DD", 21}};
    for (const auto& [text, index] : indexes)
        if (std::strcmp(code, text) == 0)
            return index;
    return 0;
}
inline int OptionalIndex(const char* code)
{
    static const std::pair<const char*, int> indexes[] = {{"A", 2}, {"B", 3}, {"M", 4}, {"N", 5},  {"R", 6},
                                                          {"S", 7}, {"T", 8}, {"Z", 9}, {"EE", 10}};
    for (const auto& [text, index] : indexes)
        if (std::strcmp(code, text) == 0)
            return index;
    return 0;
}
inline const char* StateCode(const unsigned char* state, int n)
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

// The client's W-2 table (which must exist) filled with employees W-2s.
inline void SeedW2s(db::Database& database, int employees)
{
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
    for (int i = 0; i < employees; ++i) {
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

// What the file takes from elsewhere than the W-2s.
struct Options {
    QByteArray vendorCode;
    const char* preparerCode = "";     // the submitter's, column 500
    const char* reportingPeriod = "";  // of each state record, columns 197-202
    // The employer's account in the state of a numeric code.
    const char* (*account)(const char* stateCode) = nullptr;
};

// The plain way, the same bytes: one prepared SELECT of the W-2s the
// file takes, in the table's order, each column read by its type and
// placed at its offset, amounts written as digits in place, the employer
// totals kept as the rows go by, the submitter record written again at
// the end as the writer does, stdio.
inline double WriteFile(const QString& fileName, const Options& options)
{
    const QByteArray path = fileName.toLocal8Bit();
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
        r.Text(20, options.vendorCode.constData(), 4);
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
        r.Text(500, options.preparerCode, 1);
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
            r.Text(197, options.reportingPeriod, 6);
            r.Digits(203, 11, 0);
            r.Digits(214, 11, 0);
            r.Text(248, options.account(code), 20);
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

}  // namespace efw2plain
