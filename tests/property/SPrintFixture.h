#pragma once
// The 1099-S window's print runs, on the 1099-A's client (a payer block of
// all five lines) and on 1099-Ss written straight into the table, none of
// the window's checks in the way.
#include "property/APrintFixture.h"

#include "forms/property/FmS.h"

namespace sprint_test {

using aprint_test::Values;

class SPrintTest : public aprint_test::APrintTest {
protected:
    void SetUp() override
    {
        APrintTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00S"), kClient));
    }

    // The 1099-S window with its table open.
    db::Table& OpenS()
    {
        window.reset(new TqlS);
        window->SetClientId(kClient);
        return Returns(*window, QStringLiteral("T00S"));
    }

    // A 1099-S of a transferor in Peoria closed on 03/14/2014, then the
    // values given as text; the window's table shows it.
    void AppendS(db::Table& returns, const Values& values)
    {
        const Values defaults = {{"Id", "ACME01"}, {"Summary", "True"}, {"Mag", "True"}, {"TINType", "SSN"},
                                 {"TIN", "123456789"}, {"Name1", "SELLER"}, {"Street", "1 MAIN STREET"},
                                 {"City", "PEORIA"}, {"State", "IL"}, {"Zip", "61602"}, {"Closing", "03/14/2014"}};
        dm_test::AppendAsText(dm->ABSCYearDataBase, QStringLiteral("T00S") + kClient, defaults, values);
        returns.Refresh();
    }

    // Four 1099-Ss that print (a house with an apartment, a four-line legal
    // description, box 4 and every amount; a corrected one without gross
    // proceeds; a foreign transferor; a last one), one void and one printed
    // already.
    void AddSixSs(db::Table& returns)
    {
        AppendS(returns, {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"},
                          {"Apartment", "4B"}, {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "ESC-100"},
                          {"Closing", "06/30/2014"}, {"Gross", "250000.50"}, {"Description1", "123 OAK AVENUE"},
                          {"Description2", "SPRINGFIELD IL 62704"}, {"Description3", "LOT 7 BLOCK 3"},
                          {"Description4", "OAK HILLS ADDITION"}, {"Receive", "True"}, {"Tax", "1234.56"}});
        AppendS(returns, {{"TINType", "EIN"}, {"TIN", "361112222"}, {"Name1", "LAKESIDE HOLDINGS LLC"},
                          {"Name2", "ATTN TREASURER"}, {"Street", "500 LAKE SHORE DR"}, {"Street2", "SUITE 200"},
                          {"City", "EVANSTON"}, {"Zip", "60201"}, {"ZipExt", "4321"}, {"CorrectedG", "True"},
                          {"Description1", "VACANT LOT"}});
        AppendS(returns, {{"Name1", "VOIDED SELLER"}, {"Gross", "99"}, {"Void", "True"}});
        AppendS(returns, {{"Name1", "ALREADY PRINTED"}, {"Gross", "77"}, {"Printed", "True"}});
        AppendS(returns, {{"TIN", "555667777"}, {"Name1", "MARIE DUPONT"}, {"Street", "8 RUE DE RIVOLI"},
                          {"Foreign", "True"}, {"Street3", "75001 PARIS FRANCE"}, {"Closing", "01/15/2014"},
                          {"Gross", "4000"}, {"Description1", "12 CHEMIN DES VIGNES"}});
        AppendS(returns, {{"TIN", "444556666"}, {"Name1", "FOURTH SELLER"}, {"Closing", "12/31/2014"},
                          {"Gross", "10"}});
    }

    // The raw paths' dialogs with the payer block as Print Forms fills it for
    // the 1099-S: name, street and city line.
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

}  // namespace sprint_test
