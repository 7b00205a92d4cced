#pragma once
// The 5498 window's print runs, on the 1099-A's print client (a payer block
// of all five lines, of which the dot-matrix path prints the name, street
// and city), and on 5498s written straight into the table, none of the
// window's checks in the way.
#include "property/APrintFixture.h"

#include "forms/f5498/Fm5498.h"
#include "forms/f5498/Fm5498E.h"
#include "forms/f5498/Fm5498M.h"

namespace f5498print_test {

using aprint_test::Values;

class F5498PrintTest : public aprint_test::APrintTest {
protected:
    void SetUp() override
    {
        APrintTest::SetUp();
        for (const char* prefix : {"T00L", "T00V", "T00K"})
            ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(prefix), kClient));
        SetPrintTelephone(true);
    }

    // Whether the client prints its telephone under the payer block.
    void SetPrintTelephone(bool value)
    {
        db::Table& client = dm->Client;
        client.Edit();
        client.FieldByName(QStringLiteral("PrintTelephone")).SetAsBoolean(value);
        client.Post();
    }

    // The 5498 window with its table open.
    db::Table& Open5498()
    {
        window.reset(new Tql5498);
        window->SetClientId(kClient);
        return Returns(*window, QStringLiteral("T00L"));
    }

    // The 5498-ESA or 5498-SA window with its table (of the prefix) open.
    template <class Window>
    db::Table& OpenWindow(const char* prefix)
    {
        window.reset(new Window);
        window->SetClientId(kClient);
        return Returns(*window, QLatin1String(prefix));
    }

    // A return of the table of the prefix for a participant in Peoria, then
    // the values given as text.
    void AppendReturn(const char* prefix, const Values& values)
    {
        const Values defaults = {{"Id", "ACME01"}, {"Summary", "True"}, {"Mag", "True"}, {"TINType", "SSN"},
                                 {"TIN", "123456789"}, {"Name1", "PARTICIPANT"}, {"Street", "1 MAIN STREET"},
                                 {"City", "PEORIA"}, {"State", "IL"}, {"Zip", "61602"}};
        dm_test::AppendAsText(dm->ABSCYearDataBase, QLatin1String(prefix) + kClient, defaults, values);
    }

    void Append5498(db::Table& returns, const Values& values)
    {
        AppendReturn("T00L", values);
        returns.Refresh();
    }

    // Three 5498s that print (one with every box, an apartment and a second
    // street line; a corrected one of a trust company with box 1 and a Roth
    // IRA only; a foreign participant), one void and one printed already.
    void AddFive5498s(db::Table& returns)
    {
        Append5498(returns, {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Name2", "ROTH ACCOUNT"},
                             {"Street", "12 ELM ST"}, {"Apartment", "4B"}, {"Street2", "BUILDING 7"},
                             {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "IRA-100"}, {"IRA", "5500"},
                             {"Rollover", "1200.50"}, {"RothIRAConversion", "300"}, {"Rechar", "40.40"},
                             {"FairMarket", "25000.25"}, {"LifeInsurance", "12"}, {"IRAInd", "True"},
                             {"SEPInd", "True"}, {"SEP", "800"}, {"SIMPLE", "900"}, {"RothIRA", "1000"},
                             {"RMDInd", "True"}, {"Box12a", "04/01/2015"}, {"Box12b", "1500.75"},
                             {"Box13a", "250"}, {"Box13b", "2013"}, {"Box13c", "FD"}, {"Box14a", "60"},
                             {"Box14b", "QR"}, {"Box15a", "70"}, {"Box15b", "AB"}});
        Append5498(returns, {{"TINType", "EIN"}, {"TIN", "361112222"}, {"Name1", "LAKESIDE TRUST CO"},
                             {"Street", "500 LAKE SHORE DR"}, {"City", "EVANSTON"}, {"Zip", "60201"},
                             {"CorrectedG", "True"}, {"IRA", "98000"}, {"RothIRAInd", "True"}});
        Append5498(returns, {{"Name1", "VOIDED PARTICIPANT"}, {"IRA", "99"}, {"Void", "True"}});
        Append5498(returns, {{"Name1", "ALREADY PRINTED"}, {"IRA", "77"}, {"Printed", "True"}});
        Append5498(returns, {{"TIN", "555667777"}, {"Name1", "MARIE DUPONT"}, {"Street", "8 RUE DE RIVOLI"},
                             {"Foreign", "True"}, {"Street3", "75001 PARIS FRANCE"}, {"FairMarket", "4000"}});
    }

    // The dot-matrix payer block as the Print Forms command fills it for the
    // 5498: the name, street and city only.
    TDotMatrixDlg& DotMatrix()
    {
        TDotMatrixDlg& dialog = APrintTest::DotMatrix();
        dm->FilerAddressShort32(QLDMod::FilerAddress);
        return dialog;
    }

    // The PCL payer block: all five lines.
    TLaserDlg& Laser()
    {
        TLaserDlg& dialog = APrintTest::Laser();
        dm->FilerAddress40(QLDMod::FilerAddress, true);
        return dialog;
    }
};

}  // namespace f5498print_test
