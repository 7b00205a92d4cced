#pragma once
// The 1099-A window over the real data module: the client on line with its
// 1099-A table and the main window, every question answered by the test's script.
#include "entry/EntryFixture.h"
#include "forms/property/FmA.h"
#include "forms/property/PropertyForms.h"

#include <QApplication>
#include <QDate>
#include <memory>

namespace a_window_test {

using entry_test::kClient;
using Values = std::vector<std::pair<const char*, QVariant>>;

inline QString S(const char* text) { return QString::fromUtf8(text); }

class AWindowTest : public entry_test::EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(S("T004"), QString()));
        ASSERT_TRUE(dm->EnsureFormTable(S("T004"), kClient));
    }

    void TearDown() override
    {
        a.reset();
        EntryTest::TearDown();
    }

    TqlA& OpenA()
    {
        a.reset();
        a = std::make_unique<TqlA>();
        return *a;
    }

    void Show()
    {
        a->show();
        QApplication::setActiveWindow(a.get());
        QApplication::processEvents();
    }

    db::Table& Rows() { return a->txForm(); }

    void SetRow(const Values& values)
    {
        for (const auto& [name, value] : values)
            Rows().FieldByName(QLatin1String(name)).SetValue(value);
    }

    QString Text(const char* column) { return Rows().FieldByName(QLatin1String(column)).AsString(); }

    // A return that passes every check, with the values given.
    static Values GoodLoan()
    {
        Values values = entry_test::GoodReturn();
        values.emplace_back("Acquired", QDate(2014, 3, 15));
        values.emplace_back("Balance", QVariant::fromValue(Currency::FromCents(12000000)));
        return values;
    }

    // A new return through the window's own rules, posted.
    void AddLoan(const Values& values)
    {
        Rows().Insert();
        SetRow(GoodLoan());
        SetRow(values);
        Rows().Post();
    }

    bool TryPost()
    {
        try {
            Rows().Post();
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    std::unique_ptr<TqlA> a;
};

}  // namespace a_window_test
