#pragma once
// The 1099-CAP window's print runs and reports, on the 1099-A's client (a
// payer block of all five lines) and on 1099-CAPs written straight into the
// table, none of the window's checks in the way.
#include "property/APrintFixture.h"

#include "forms/property/FmCAP.h"

namespace capprint_test {

using aprint_test::Values;

class CapPrintTest : public aprint_test::APrintTest {
protected:
    void SetUp() override
    {
        APrintTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00P"), kClient));
    }

    // The 1099-CAP window with its table open.
    db::Table& OpenCap()
    {
        window.reset(new TqlCAP);
        window->SetClientId(kClient);
        return Returns(*window, QStringLiteral("T00P"));
    }

    // A 1099-CAP of a shareholder in Peoria sold on 03/14/2014, then the
    // values given as text; the window's table shows it.
    void AppendCap(db::Table& returns, const Values& values)
    {
        const Values defaults = {{"Id", "ACME01"}, {"Summary", "True"}, {"Mag", "True"}, {"TINType", "SSN"},
                                 {"TIN", "123456789"}, {"Name1", "HOLDER"}, {"Street", "1 MAIN STREET"},
                                 {"City", "PEORIA"}, {"State", "IL"}, {"Zip", "61602"},
                                 {"TransactionDate", "03/14/2014"}};
        dm_test::AppendAsText(dm->ABSCYearDataBase, QStringLiteral("T00P") + kClient, defaults, values);
        returns.Refresh();
    }

    // Four 1099-CAPs that print (one with an apartment and every box, a
    // corrected one without shares, a foreign shareholder, a last one), one
    // void and one printed already.
    void AddSixCaps(db::Table& returns)
    {
        AppendCap(returns, {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"},
                            {"Apartment", "4B"}, {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "CAP-100"},
                            {"TransactionDate", "06/30/2014"}, {"Receipts", "125000.50"}, {"Shares", "2500"},
                            {"Classes", "COMMON"}});
        AppendCap(returns, {{"TINType", "EIN"}, {"TIN", "361112222"}, {"Name1", "LAKESIDE HOLDINGS LLC"},
                            {"Name2", "ATTN TREASURER"}, {"Street", "500 LAKE SHORE DR"}, {"Street2", "SUITE 200"},
                            {"City", "EVANSTON"}, {"Zip", "60201"}, {"ZipExt", "4321"}, {"CorrectedG", "True"},
                            {"Classes", "PREFERRED"}});
        AppendCap(returns, {{"Name1", "VOIDED HOLDER"}, {"Receipts", "99"}, {"Void", "True"}});
        AppendCap(returns, {{"Name1", "ALREADY PRINTED"}, {"Receipts", "77"}, {"Printed", "True"}});
        AppendCap(returns, {{"TIN", "555667777"}, {"Name1", "MARIE DUPONT"}, {"Street", "8 RUE DE RIVOLI"},
                            {"Foreign", "True"}, {"Street3", "75001 PARIS FRANCE"},
                            {"TransactionDate", "01/15/2014"}, {"Receipts", "4000"}, {"Shares", "40"},
                            {"Classes", "CLASS A"}});
        AppendCap(returns, {{"TIN", "444556666"}, {"Name1", "FOURTH HOLDER"}, {"TransactionDate", "12/31/2014"},
                            {"Receipts", "10"}, {"Shares", "1"}});
    }
};

}  // namespace capprint_test
