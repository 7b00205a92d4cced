#pragma once
// The 1099-G window's print runs, on the 1099-A's print client (a payer
// block of all five lines) with payer state numbers of 12 and 5 characters,
// and on 1099-Gs written straight into the table, none of the window's
// checks in the way.
#include "property/APrintFixture.h"

#include "forms/income/FmG.h"

namespace gprint_test {

using aprint_test::Values;

class GPrintTest : public aprint_test::APrintTest {
protected:
    void SetUp() override
    {
        APrintTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00F"), kClient));
        if (!dm->Csid.Active())
            dm->Csid.Open();
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("IL")},
                                      {"StateID", QStringLiteral("IL0123456789")}});
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("WI")},
                                      {"StateID", QStringLiteral("WI-77")}});
    }

    // The 1099-G window with its table open.
    db::Table& OpenG()
    {
        window.reset(new TqlG);
        window->SetClientId(kClient);
        return Returns(*window, QStringLiteral("T00F"));
    }

    // A 1099-G of a recipient in Peoria, then the values given as text; the
    // window's table shows it.
    void AppendG(db::Table& returns, const Values& values)
    {
        const Values defaults = {{"Id", "ACME01"}, {"Summary", "True"}, {"Mag", "True"}, {"TINType", "SSN"},
                                 {"TIN", "123456789"}, {"Name1", "RECIPIENT"}, {"Street", "1 MAIN STREET"},
                                 {"City", "PEORIA"}, {"State", "IL"}, {"Zip", "61602"}};
        dm_test::AppendAsText(dm->ABSCYearDataBase, QStringLiteral("T00F") + kClient, defaults, values);
        returns.Refresh();
    }

    // Four 1099-Gs that print (one with every box and two states, a
    // corrected one with one state and interest of 1,250 for the filer's
    // box, a foreign recipient, a last one), one void and one printed already.
    void AddSixGs(db::Table& returns)
    {
        AppendG(returns, {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"},
                          {"Apartment", "4B"}, {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "UI-100"},
                          {"Box1", "12500.50"}, {"Box2", "310.25"}, {"Box3", "2013"}, {"Box4", "1250.05"},
                          {"Box5", "55.50"}, {"Box6", "700"}, {"Box7", "80.80"}, {"Box8", "True"}, {"Box9", "9.90"},
                          {"BlankBox", "450.75"}, {"State1", "IL"}, {"State1Tax", "500.01"}, {"State2", "WI"},
                          {"State2Tax", "25.02"}});
        AppendG(returns, {{"TINType", "EIN"}, {"TIN", "361112222"}, {"Name1", "LAKESIDE FARMS LLC"},
                          {"Name2", "ATTN TREASURER"}, {"Street", "500 LAKE SHORE DR"}, {"Street2", "SUITE 200"},
                          {"City", "EVANSTON"}, {"Zip", "60201"}, {"ZipExt", "4321"}, {"CorrectedG", "True"},
                          {"Box7", "98000"}, {"BlankBox", "1250"}, {"State1", "WI"}, {"State1Tax", "40"}});
        AppendG(returns, {{"Name1", "VOIDED RECIPIENT"}, {"Box1", "99"}, {"Void", "True"}});
        AppendG(returns, {{"Name1", "ALREADY PRINTED"}, {"Box1", "77"}, {"Box4", "7"}, {"Printed", "True"}});
        AppendG(returns, {{"TIN", "555667777"}, {"Name1", "MARIE DUPONT"}, {"Street", "8 RUE DE RIVOLI"},
                          {"Foreign", "True"}, {"Street3", "75001 PARIS FRANCE"}, {"Box1", "4000"}, {"Box4", "400"}});
        AppendG(returns, {{"TIN", "444556666"}, {"Name1", "FOURTH RECIPIENT"}, {"Box6", "10"}});
    }
};

}  // namespace gprint_test
