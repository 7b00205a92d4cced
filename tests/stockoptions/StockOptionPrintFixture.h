#pragma once
// The 3921 and 3922 windows' print runs on the 1099-A's print client (a
// payer block of all five lines) and on returns written straight into the
// tables, none of the window's checks in the way: three employees of each
// form that print, one void and one printed already.
#include "property/APrintFixture.h"

#include "forms/stockoptions/Fm3921.h"
#include "forms/stockoptions/Fm3922.h"

namespace stockprint_test {

using aprint_test::Values;

class StockOptionPrintTest : public aprint_test::APrintTest {
protected:
    void SetUp() override
    {
        APrintTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00N"), kClient));
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00Z"), kClient));
        db::Table& client = dm->Client;
        client.Edit();
        client.FieldByName(QStringLiteral("PrintTelephone")).SetAsBoolean(true);
        client.Post();
    }

    db::Table& Open3921()
    {
        window.reset(new Tql3921);
        window->SetClientId(kClient);
        return Returns(*window, QStringLiteral("T00N"));
    }

    db::Table& Open3922()
    {
        window.reset(new Tql3922);
        window->SetClientId(kClient);
        return Returns(*window, QStringLiteral("T00Z"));
    }

    // A return of an employee in Peoria, then the values given as text.
    void Append(db::Table& returns, const char* prefix, const Values& values)
    {
        const Values defaults = {{"Id", "ACME01"}, {"Summary", "True"}, {"Mag", "True"}, {"TINType", "SSN"},
                                 {"TIN", "123456789"}, {"Name1", "EMPLOYEE"}, {"Street", "1 MAIN STREET"},
                                 {"City", "PEORIA"}, {"State", "IL"}, {"Zip", "61602"}};
        dm_test::AppendAsText(dm->ABSCYearDataBase, QLatin1String(prefix) + kClient, defaults, values);
        returns.Refresh();
    }

    // Three 3921s that print (every box with whole shares and box 6's first
    // line blank; a corrected one with fractional shares and zero prices; a
    // foreign employee), one void and one printed already.
    void AddFive3921s(db::Table& returns)
    {
        Append(returns, "T00N",
               {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"}, {"Apartment", "4B"},
                {"Street2", "BUILDING C"}, {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "ISO-100"},
                {"OptionGranted", "03/15/2012"}, {"OptionExercised", "06/30/2014"}, {"SharePrice", "12.50"},
                {"FMV", "48.25"}, {"SharesTransferred", "100"}, {"Other2", "  ACME HOLDINGS INC"},
                {"Other3", "1 WALL ST NEW YORK NY"}, {"Other4", "EIN 13-1234567"}});
        Append(returns, "T00N",
               {{"TIN", "361112222"}, {"TINType", "EIN"}, {"Name1", "LAKESIDE TRUST"}, {"Name2", "ATTN TRUSTEE"},
                {"CorrectedG", "True"}, {"OptionGranted", "01/02/2013"}, {"OptionExercised", "02/03/2014"},
                {"SharePrice", "0"}, {"FMV", "0"}, {"SharesTransferred", "1500.25"}});
        Append(returns, "T00N", {{"Name1", "VOIDED EMPLOYEE"}, {"SharePrice", "9"}, {"Void", "True"}});
        Append(returns, "T00N", {{"Name1", "ALREADY PRINTED"}, {"SharePrice", "7"}, {"Printed", "True"}});
        Append(returns, "T00N",
               {{"TIN", "555667777"}, {"Name1", "MARIE DUPONT"}, {"Street", "8 RUE DE RIVOLI"}, {"Foreign", "True"},
                {"Street3", "75001 PARIS FRANCE"}, {"OptionGranted", "05/05/2011"}, {"SharePrice", "1.10"},
                {"FMV", "2.20"}, {"SharesTransferred", "10.5"}, {"Other1", "FILIALE SA"}});
    }

    // Two 3922s: every box, and a corrected one with a zero price and box 8.
    void AddTwo3922s(db::Table& returns)
    {
        Append(returns, "T00Z",
               {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"}, {"City", "CHICAGO"},
                {"Zip", "60601"}, {"Account", "ESPP-7"}, {"OptionGranted", "01/01/2014"},
                {"OptionExercised", "06/30/2014"}, {"FMVG", "20.00"}, {"FMVE", "25.00"}, {"SharePrice", "17.00"},
                {"SharesTransferred", "250"}, {"TransferDate", "09/15/2014"}, {"SharePriceDetermined", "18.75"}});
        Append(returns, "T00Z",
               {{"TIN", "444556666"}, {"Name1", "CORRECTED EMPLOYEE"}, {"CorrectedG", "True"},
                {"OptionGranted", "01/01/2014"}, {"FMVG", "10"}, {"FMVE", "0"}, {"SharePrice", "0"},
                {"SharePriceDetermined", "0"}, {"SharesTransferred", "3.5"}});
    }

    // The raw paths' payer blocks as the Print Forms command fills them: the
    // name, street and city on the dot matrix, four lines on the PCL.
    TDotMatrixDlg& DotMatrix()
    {
        TDotMatrixDlg& dialog = APrintTest::DotMatrix();
        dm->FilerAddressShort32(QLDMod::FilerAddress);
        return dialog;
    }

    TLaserDlg& Laser()
    {
        TLaserDlg& dialog = APrintTest::Laser();
        dm->FilerAddress40(QLDMod::FilerAddress, false);
        return dialog;
    }
};

}  // namespace stockprint_test
