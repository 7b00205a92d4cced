/*
 * Builds the 1099-LTC window test on the entry fixture. SetUp makes sure the T00T form table
 * exists both without a client and for kClient; Open then creates a fresh TqlLTC whose txForm
 * table the helpers read and write. AddReturn inserts a row, fills it from GoodReturn, overlays
 * the test's values and posts it. TryPost turns a refused post, an rtl::EAbort, into false. The
 * window is freed before the base fixture tears down.
 */
#pragma once
// The 1099-LTC window over the real data module: the client on line with its
// 1099-LTC table, the main window, every question answered by the test's script.
#include "entry/EntryFixture.h"
#include "forms/retirement/FmLTC.h"

#include <QApplication>
#include <memory>

namespace ltc_window_test {

using entry_test::kClient;
using Values = std::vector<std::pair<const char*, QVariant>>;

class LTCWindowTest : public entry_test::EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00T"), QString()));
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00T"), kClient));
    }

    void TearDown() override
    {
        // The window goes before the entry fixture's teardown, while what it depends on still
        // exists.
        w.reset();
        EntryTest::TearDown();
    }

    TqlLTC& Open()
    {
        // The old window is freed before the new one is built, so two never coexist.
        w.reset();
        w = std::make_unique<TqlLTC>();
        return *w;
    }

    void Show()
    {
        w->show();
        QApplication::setActiveWindow(w.get());
        // Processes pending events so that showing and activation take effect before the test
        // clicks or types.
        QApplication::processEvents();
    }

    db::Table& Rows() { return w->txForm(); }

    void SetRow(const Values& values)
    {
        for (const auto& [name, value] : values)
            Rows().FieldByName(QLatin1String(name)).SetValue(value);
    }

    QString Text(const char* column) { return Rows().FieldByName(QLatin1String(column)).AsString(); }
    bool Flag(const char* column) { return Rows().FieldByName(QLatin1String(column)).AsBoolean(); }

    // Wraps a count of cents as a Currency QVariant; 120000 is 1,200.00.
    static QVariant Cents(int64_t cents) { return QVariant::fromValue(Currency::FromCents(cents)); }

    // A return that passes every check: a policyholder and an insured in Illinois.
    static Values GoodReturn()
    {
        // Starts from the entry fixture's good return and appends an insured in Illinois and a box
        // 1 amount.
        Values values = entry_test::GoodReturn();
        const Values insured = {{"InsTIN", QStringLiteral("987654321")},   {"InsName1", QStringLiteral("MARY SMITH")},
                                {"InsStreet", QStringLiteral("2 ELM ST")}, {"InsCity", QStringLiteral("PEORIA")},
                                {"InsState", QStringLiteral("IL")},        {"InsZip", QStringLiteral("616021234")},
                                {"Box1", Cents(120000)}};
        values.insert(values.end(), insured.begin(), insured.end());
        return values;
    }

    void AddReturn(const Values& values)
    {
        Rows().Insert();
        // The good return goes in first, so the caller's values override any column it also sets.
        SetRow(GoodReturn());
        SetRow(values);
        Rows().Post();
    }

    bool TryPost()
    {
        try {
            // A refused post throws rtl::EAbort; the window test expects the row to stay in insert
            // state, so a test can mend it and retry.
            Rows().Post();
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    std::unique_ptr<TqlLTC> w;
};

}  // namespace ltc_window_test
