/*
 * Builds a fixture that opens the 1099-R entry window over the data module the base fixture
 * prepares. SetUp makes sure the form table exists under an empty suffix and under the client's
 * suffix, then adds two state id rows for the client; these become the payer's state numbers on a
 * return. OpenR replaces whatever window r holds, and Rows, SetRow, AddDistribution, TryPostR and
 * the readers all go through that window's table, so OpenR must run before any of them. TearDown
 * destroys the window before the base teardown runs.
 */
#pragma once
// The 1099-R window over the real data module: the client on line with its
// 1099-R table and the payer's state ids for Illinois and Ohio, the main
// window, every question answered by the test's script.
#include "entry/EntryFixture.h"
#include "forms/retirement/FmR.h"
#include "forms/retirement/RetirementForms.h"

#include <QApplication>
#include <memory>

namespace r_window_test {

using entry_test::kClient;

class RWindowTest : public entry_test::EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T009"), QString()));
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T009"), kClient));
        // These two rows are what a return's State1 or State2 of IL or OH is matched against to
        // fill the payer's state numbers.
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("IL")},
                                      {"StateID", QStringLiteral("IL-111")}});
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("OH")},
                                      {"StateID", QStringLiteral("OH-222")}});
    }

    void TearDown() override
    {
        // The window is destroyed here, before the base teardown, so it no longer holds the data
        // module's table when that is torn down.
        r.reset();
        EntryTest::TearDown();
    }

    TqlR& OpenR()
    {
        // The earlier window is destroyed before the new one is built, so the two never hold the
        // form table at the same time.
        r.reset();
        r = std::make_unique<TqlR>();
        return *r;
    }

    void Show()
    {
        r->show();
        // Making the window active and pumping events lets focus and key events reach its controls
        // in the tests that type or click.
        QApplication::setActiveWindow(r.get());
        QApplication::processEvents();
    }

    db::Table& Rows() { return r->txForm(); }

    void SetRow(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        for (const auto& [name, value] : values)
            Rows().FieldByName(QLatin1String(name)).SetValue(value);
    }

    QString Text(const char* column) { return Rows().FieldByName(QLatin1String(column)).AsString(); }
    Currency Amount(const char* column) { return Rows().FieldByName(QLatin1String(column)).AsCurrency(); }
    bool Flag(const char* column) { return Rows().FieldByName(QLatin1String(column)).AsBoolean(); }

    // Amounts are given in cents. For example, Cents(1000000) is 10,000.00 and Cents(999) is 9.99.
    static QVariant Cents(int64_t cents) { return QVariant::fromValue(Currency::FromCents(cents)); }

    // A distribution that passes every check, with the values given.
    static std::vector<std::pair<const char*, QVariant>> GoodDistribution()
    {
        std::vector<std::pair<const char*, QVariant>> values = entry_test::GoodReturn();
        values.emplace_back("DistCode", QStringLiteral("7"));
        values.emplace_back("Gross", Cents(1000000));
        values.emplace_back("Taxable", Cents(800000));
        return values;
    }

    void AddDistribution(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        Rows().Insert();
        // Good values are written first and the caller's second, so the caller overrides only the
        // columns it names. For example, {"Taxable", Cents(0)} still posts with code 7 and a gross
        // of 10,000.00.
        SetRow(GoodDistribution());
        SetRow(values);
        Rows().Post();
    }

    bool TryPostR()
    {
        try {
            Rows().Post();
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    std::unique_ptr<TqlR> r;
};

}  // namespace r_window_test
