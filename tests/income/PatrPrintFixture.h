#pragma once
// The 1099-PATR window's print runs, on the 1099-A's print client (a payer
// block of all five lines, of which the raw paths print the name, street and
// city), and on 1099-PATRs written straight into the table, none of the
// window's checks in the way.
#include "property/APrintFixture.h"

#include "forms/income/FmPATR.h"

namespace patrprint_test {

using aprint_test::Values;

class PatrPrintTest : public aprint_test::APrintTest {
protected:
    void SetUp() override
    {
        APrintTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T007"), kClient));
    }

    // The 1099-PATR window with its table open.
    db::Table& OpenPatr()
    {
        window.reset(new TqlPATR);
        window->SetClientId(kClient);
        return Returns(*window, QStringLiteral("T007"));
    }

    // A 1099-PATR of a patron in Peoria, then the values given as text; the
    // window's table shows it.
    void AppendPatr(db::Table& returns, const Values& values)
    {
        const Values defaults = {{"Id", "ACME01"}, {"Summary", "True"}, {"Mag", "True"}, {"TINType", "SSN"},
                                 {"TIN", "123456789"}, {"Name1", "PATRON"}, {"Street", "1 MAIN STREET"},
                                 {"City", "PEORIA"}, {"State", "IL"}, {"Zip", "61602"}};
        dm_test::AppendAsText(dm->ABSCYearDataBase, QStringLiteral("T007") + kClient, defaults, values);
        returns.Refresh();
    }

    // Four 1099-PATRs that print (one with every box and the second TIN
    // notice, a corrected one of a company with box 10's kind but no amount,
    // a foreign patron, a last one with a kind of credit and no amount), one
    // void and one printed already.
    void AddSixPatrs(db::Table& returns)
    {
        AppendPatr(returns, {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"},
                             {"Apartment", "4B"}, {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "CO-OP-100"},
                             {"SecondTINNotice", "True"}, {"Patronage", "12500.50"}, {"NonPatronage", "310.25"},
                             {"PerUnitRetain", "20.20"}, {"Federal", "1250.05"}, {"Redemption", "55.50"},
                             {"DomesticDeduction", "700"}, {"InvestmentCredit", "80.80"},
                             {"WorkOpportunityCredit", "9.90"}, {"PatronAMTAdjustment", "-45.00"},
                             {"Box10", "33.33"}, {"Box10Type", "SMALL AGRI"}});
        AppendPatr(returns, {{"TINType", "EIN"}, {"TIN", "361112222"}, {"Name1", "LAKESIDE FARMS LLC"},
                             {"Name2", "ATTN TREASURER"}, {"Street", "500 LAKE SHORE DR"}, {"Street2", "SUITE 200"},
                             {"City", "EVANSTON"}, {"Zip", "60201"}, {"ZipExt", "4321"}, {"CorrectedG", "True"},
                             {"Patronage", "98000"}, {"Box10Type", "FUEL CREDIT"}});
        AppendPatr(returns, {{"Name1", "VOIDED PATRON"}, {"Patronage", "99"}, {"Void", "True"}});
        AppendPatr(returns, {{"Name1", "ALREADY PRINTED"}, {"Patronage", "77"}, {"Federal", "7"}, {"Printed", "True"}});
        AppendPatr(returns, {{"TIN", "555667777"}, {"Name1", "MARIE DUPONT"}, {"Street", "8 RUE DE RIVOLI"},
                             {"Foreign", "True"}, {"Street3", "75001 PARIS FRANCE"}, {"Patronage", "4000"},
                             {"Federal", "400"}});
        AppendPatr(returns, {{"TIN", "444556666"}, {"Name1", "FOURTH PATRON"}, {"Redemption", "10"},
                             {"Box10Type", "CREDIT ONLY"}});
    }

    // The raw paths' payer block as the Print Forms command fills it for the
    // 1099-PATR: the name, street and city only.
    TDotMatrixDlg& DotMatrix()
    {
        TDotMatrixDlg& dialog = APrintTest::DotMatrix();
        dm->FilerAddressShort32(QLDMod::FilerAddress);
        return dialog;
    }

    TLaserDlg& Laser()
    {
        TLaserDlg& dialog = APrintTest::Laser();
        dm->FilerAddressShort40(QLDMod::FilerAddress);
        return dialog;
    }
};

}  // namespace patrprint_test
