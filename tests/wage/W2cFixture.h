/*
 * Fixture for the W-2c window: SetUp makes the client's W-2 and W-2c tables and stores a New York
 * state id row, and OpenW2c creates the window whose form row the tests read and write. Rows,
 * SetRow, Text, Money and Flag all go through w2c, so OpenW2c must run before any of them. W2
 * opens the client's W-2 table on its own and appends one W-2 built from fixed values plus the
 * caller's.
 */
#pragma once
// The W-2c window over the real data module: a client on line with its W-2
// and W-2c tables and a state id row for New York, every question answered
// by the test's script.
#include "entry/EntryFixture.h"
#include "forms/wage/FmW2C.h"
#include "platform/db/Database.h"

namespace w2c_test {

using entry_test::kClient;

// Turns dollar text such as "12.50" into a Currency; the parse result is dereferenced directly, so
// the text must be one Parse accepts.
inline Currency D(const char* dollars) { return *Currency::Parse(QLatin1String(dollars)); }

class W2cTest : public entry_test::EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        // A fatal failure inside SetUp means the test body does not run, so no test sees a missing
        // table.
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T0W2"), kClient));
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("TW2C"), kClient));
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient},
                                      {"State", QStringLiteral("NY")},
                                      {"StateID", QStringLiteral("NY-123")},
                                      {"StateIndicator", true}});
    }

    void TearDown() override
    {
        // The window is destroyed before EntryTest tears down what it set up.
        w2c.reset();
        EntryTest::TearDown();
    }

    TqlW2C& OpenW2c()
    {
        // Any window opened earlier is destroyed here, so a reference returned by an earlier call
        // must not be used afterwards.
        w2c = std::make_unique<TqlW2C>();
        return *w2c;
    }

    db::Table& Rows() { return w2c->txForm(); }
    void SetRow(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        // Fields are set in the order given, so a column named twice ends with its last value.
        for (const auto& [name, value] : values)
            Rows().FieldByName(QLatin1String(name)).SetValue(value);
    }
    QString Text(const char* column) { return Rows().FieldByName(QLatin1String(column)).AsString(); }
    Currency Money(const char* column) { return Rows().FieldByName(QLatin1String(column)).AsCurrency(); }
    bool Flag(const char* column) { return Rows().FieldByName(QLatin1String(column)).AsBoolean(); }

    // The client's W-2 table with one W-2 of the values given, on that W-2.
    std::unique_ptr<db::Table> W2(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        auto w2 = std::make_unique<db::Table>(dm->ABSCYearDataBase, QStringLiteral("T0W2") + kClient);
        w2->Open();
        std::vector<std::pair<const char*, QVariant>> row = {
            {"Id", kClient},
            {"FirstName", QStringLiteral("JOHN")},
            {"MiddleInitial", QStringLiteral("Q")},
            {"LastName", QStringLiteral("SMITH")},
            {"Street", QStringLiteral("1 MAIN ST")},
            {"City", QStringLiteral("ALBANY")},
            {"State", QStringLiteral("NY")},
            {"Zip", QStringLiteral("12207")},
            {"TIN", QStringLiteral("123456789")},
            {"EMail", QStringLiteral("j@example.com")},
            {"RetirementPlan", true},
            {"Wages", 50000},
            {"Federal", 4000},
            {"B12Code1", QStringLiteral("D")},
            {"B12Amt1", 1500},
            {"B14Line1", QStringLiteral("UNION DUES")},
            {"State1", QStringLiteral("NY")},
            {"State1Wages", 50000},
            {"Local1", QStringLiteral("NYC")},
        };
        // The caller's values follow the defaults in the row handed to AppendRow, e.g. {"Wages",
        // 60000} after the default 50000.
        row.insert(row.end(), values.begin(), values.end());
        dm_test::AppendRow(*w2, row);
        w2->Last();
        return w2;
    }

    // Null until OpenW2c.
    std::unique_ptr<TqlW2C> w2c;
};

}  // namespace w2c_test
