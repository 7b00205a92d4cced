#pragma once
// The 1099-C window's print runs and reports, on the 1099-A's client (a
// payer block of all five lines) and on 1099-Cs written straight into the
// table, none of the window's checks in the way.
#include "property/APrintFixture.h"

#include "forms/property/FmC.h"

namespace cprint_test {

using aprint_test::Values;

class CPrintTest : public aprint_test::APrintTest {
protected:
    void SetUp() override
    {
        APrintTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T005"), kClient));
    }

    // The 1099-C window with its table open.
    db::Table& OpenC()
    {
        window.reset(new TqlC);
        window->SetClientId(kClient);
        return Returns(*window, QStringLiteral("T005"));
    }

    // A 1099-C of a debtor in Peoria, then the values given as text; the
    // window's table shows it.
    void AppendC(db::Table& returns, const Values& values)
    {
        const Values defaults = {{"Id", "ACME01"}, {"Summary", "True"}, {"Mag", "True"}, {"TINType", "SSN"},
                                 {"TIN", "123456789"}, {"Name1", "DEBTOR"}, {"Street", "1 MAIN STREET"},
                                 {"City", "PEORIA"}, {"State", "IL"}, {"Zip", "61602"}};
        dm_test::AppendAsText(dm->ABSCYearDataBase, QStringLiteral("T005") + kClient, defaults, values);
        returns.Refresh();
    }

    // Four 1099-Cs that print (one with an apartment and every box, a
    // corrected one without a date or box 2, a foreign debtor without the
    // middle line of the description, a last one), one void and one printed
    // already.
    void AddSixCs(db::Table& returns)
    {
        AppendC(returns, {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"},
                          {"Apartment", "4B"}, {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "CC-100"},
                          {"Canceled", "06/30/2014"}, {"Amount", "12500.50"}, {"Interest", "1250.25"},
                          {"Description1", "CREDIT CARD BALANCE"}, {"Description2", "ACCOUNT CLOSED"},
                          {"Description3", "SETTLED IN PART"}, {"Liable", "True"}, {"ECode", "G"},
                          {"FairMarket", "2000"}});
        AppendC(returns, {{"TINType", "EIN"}, {"TIN", "361112222"}, {"Name1", "LAKESIDE HOLDINGS LLC"},
                          {"Name2", "ATTN TREASURER"}, {"Street", "500 LAKE SHORE DR"}, {"Street2", "SUITE 200"},
                          {"City", "EVANSTON"}, {"Zip", "60201"}, {"ZipExt", "4321"}, {"CorrectedG", "True"},
                          {"Description1", "COMMERCIAL MORTGAGE"}, {"ECode", "D"}, {"FairMarket", "98000"}});
        AppendC(returns, {{"Name1", "VOIDED DEBTOR"}, {"Amount", "99"}, {"Void", "True"}});
        AppendC(returns, {{"Name1", "ALREADY PRINTED"}, {"Amount", "77"}, {"Printed", "True"}});
        AppendC(returns, {{"TIN", "555667777"}, {"Name1", "MARIE DUPONT"}, {"Street", "8 RUE DE RIVOLI"},
                          {"Foreign", "True"}, {"Street3", "75001 PARIS FRANCE"}, {"Canceled", "01/15/2014"},
                          {"Amount", "4000"}, {"FairMarket", "3500.25"}, {"Description1", "1998 SAILBOAT"},
                          {"Description3", "HULL NO 4471"}, {"ECode", "A"}});
        AppendC(returns, {{"TIN", "444556666"}, {"Name1", "FOURTH DEBTOR"}, {"Canceled", "12/31/2014"},
                          {"Amount", "10"}, {"ECode", "F"}});
    }
};

}  // namespace cprint_test
