#pragma once
// The 1099-OID window's print runs, on the 1099-A's print client (a payer
// block of all five lines) with payer state numbers of 14 and 5 characters,
// and on 1099-OIDs written straight into the table, none of the window's
// checks in the way.
#include "property/APrintFixture.h"

#include "forms/income/FmOID.h"

namespace oidprint_test {

using aprint_test::Values;

class OidPrintTest : public aprint_test::APrintTest {
protected:
    void SetUp() override
    {
        APrintTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00D"), kClient));
        if (!dm->Csid.Active())
            dm->Csid.Open();
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("IL")},
                                      {"StateID", QStringLiteral("IL012345678901")}});
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("WI")},
                                      {"StateID", QStringLiteral("WI-77")}});
    }

    // The PCL command's payer block of this form: all five lines.
    TLaserDlg& Laser()
    {
        TLaserDlg& dialog = APrintTest::Laser();
        dm->FilerAddress40(QLDMod::FilerAddress, true);
        return dialog;
    }

    // The 1099-OID window with its table open.
    db::Table& OpenOid()
    {
        window.reset(new TqlOID);
        window->SetClientId(kClient);
        return Returns(*window, QStringLiteral("T00D"));
    }

    // A 1099-OID of a recipient in Peoria, then the values given as text;
    // the window's table shows it.
    void AppendOid(db::Table& returns, const Values& values)
    {
        const Values defaults = {{"Id", "ACME01"}, {"Summary", "True"}, {"Mag", "True"}, {"TINType", "SSN"},
                                 {"TIN", "123456789"}, {"Name1", "RECIPIENT"}, {"Street", "1 MAIN STREET"},
                                 {"City", "PEORIA"}, {"State", "IL"}, {"Zip", "61602"}};
        dm_test::AppendAsText(dm->ABSCYearDataBase, QStringLiteral("T00D") + kClient, defaults, values);
        returns.Refresh();
    }

    // Three 1099-OIDs that print (one with every box, two states and a
    // second street line, a corrected one with a second TIN notice, a
    // foreign recipient), one void and one printed already.
    void AddFiveOids(db::Table& returns)
    {
        AppendOid(returns, {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"},
                            {"Apartment", "4B"}, {"Street2", "BUILDING C"}, {"City", "CHICAGO"}, {"Zip", "60601"},
                            {"Account", "OID-100"}, {"Original", "12500.50"}, {"Other", "310.25"},
                            {"Early", "45.10"}, {"Federal", "1250.05"}, {"MarketDiscount", "55.50"},
                            {"AcquisitionPremium", "700"}, {"Description1", "US TREASURY STRIP"},
                            {"Description2", "CUSIP 912803AB1"}, {"OriginalUS", "80.80"}, {"Investment", "9.90"},
                            {"State1", "IL"}, {"State1Tax", "500.01"}, {"State2", "WI"}, {"State2Tax", "25.02"}});
        AppendOid(returns, {{"TINType", "EIN"}, {"TIN", "361112222"}, {"Name1", "LAKESIDE FARMS LLC"},
                            {"Name2", "ATTN TREASURER"}, {"Street", "500 LAKE SHORE DR"}, {"City", "EVANSTON"},
                            {"Zip", "60201"}, {"ZipExt", "4321"}, {"CorrectedG", "True"},
                            {"SecondTINNotice", "True"}, {"Original", "98000"}, {"Description1", "ZERO BOND 2030"}});
        AppendOid(returns, {{"Name1", "VOIDED RECIPIENT"}, {"Original", "99"}, {"Void", "True"}});
        AppendOid(returns, {{"Name1", "ALREADY PRINTED"}, {"Original", "77"}, {"Printed", "True"}});
        AppendOid(returns, {{"TIN", "555667777"}, {"Name1", "MARIE DUPONT"}, {"Street", "8 RUE DE RIVOLI"},
                            {"Foreign", "True"}, {"Street3", "75001 PARIS FRANCE"}, {"Original", "4000"},
                            {"Federal", "400"}});
    }
};

}  // namespace oidprint_test
