#pragma once
// The 1099-A window over the real data module: the client on line with its
// 1099-A table and the main window, every question answered by the test's script.
#include "property/PayeeWindowFixture.h"
#include "forms/property/FmA.h"
#include "forms/property/PropertyForms.h"

#include <QDate>

namespace a_window_test {

using payeewindow_test::kClient;
using payeewindow_test::Values;

class AWindowTest : public payeewindow_test::PayeeWindowTest<TqlA> {
protected:
    AWindowTest() : PayeeWindowTest("T004") {}

    TqlA& OpenA() { return Open(); }

    // A return that passes every check, with the values given.
    static Values GoodLoan()
    {
        Values values = entry_test::GoodReturn();
        values.emplace_back("Acquired", QDate(2014, 3, 15));
        values.emplace_back("Balance", QVariant::fromValue(Currency::FromCents(12000000)));
        return values;
    }

    // A new return through the window's own rules, posted.
    void AddLoan(const Values& values) { Add(GoodLoan(), values); }
};

}  // namespace a_window_test
