#pragma once
// The 1099-K window's print runs on the 1099-A's print client (a payer block
// of all five lines, here with a third line longer than 32 characters), a
// filer that is an electronic payment facilitator and another third party,
// the payer's state numbers of 14 and 5 characters, and 1099-Ks written
// straight into the table.
#include "property/APrintFixture.h"

#include "forms/income/FmK.h"

namespace kprint_test {

using aprint_test::Values;

class KPrintTest : public aprint_test::APrintTest {
protected:
    void SetUp() override
    {
        APrintTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T0MC"), kClient));
        if (!dm->Csid.Active())
            dm->Csid.Open();
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("IL")},
                                      {"StateID", QStringLiteral("IL-12345678901")}});
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("WI")},
                                      {"StateID", QStringLiteral("WI-77")}});
        SetClient({{"Street1", "100 FACTORY ROAD BUILDING 7 NORTH WING"}, {"T99KPSE", "False"},
                   {"T99KEPF", "True"}, {"T99KTPP", "True"}, {"T99KPSEName", "CARD SETTLEMENT CO"},
                   {"T99KPSEPhone", "8005550123"}});
    }

    void SetClient(const Values& values)
    {
        db::Table& client = dm->Client;
        client.Edit();
        for (const auto& [column, value] : values)
            client.FieldByName(QLatin1String(column)).SetAsString(QLatin1String(value));
        client.Post();
    }

    // The 1099-K window with its table open.
    db::Table& OpenK()
    {
        window.reset(new TqlK);
        window->SetClientId(kClient);
        return Returns(*window, QStringLiteral("T0MC"));
    }

    // A 1099-K of a merchant in Peoria, then the values given as text; the
    // window's table shows it.
    void AppendK(db::Table& returns, const Values& values)
    {
        const Values defaults = {{"Id", "ACME01"}, {"Summary", "True"}, {"Mag", "True"}, {"TINType", "EIN"},
                                 {"TIN", "123456789"}, {"Name1", "MERCHANT"}, {"Street", "1 MAIN STREET"},
                                 {"City", "PEORIA"}, {"State", "IL"}, {"Zip", "61602"}};
        dm_test::AppendAsText(dm->ABSCYearDataBase, QStringLiteral("T0MC") + kClient, defaults, values);
        returns.Refresh();
    }

    // Three 1099-Ks that print (a payment-card merchant with every box, the
    // second TIN notice and both states; a corrected third-party network
    // seller with a PSE of its own and no transactions counted; a last one),
    // one void and one printed already.
    void AddFiveKs(db::Table& returns)
    {
        AppendK(returns, {{"TIN", "987654321"}, {"Name1", "CORNER BAKERY LLC"}, {"Name2", "DBA SWEET ROLLS"},
                          {"Street", "12 ELM ST"}, {"Apartment", "4B"}, {"Street2", "REAR ENTRANCE"},
                          {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "K-100"}, {"TypePC", "True"},
                          {"Gross", "120000.12"}, {"CardNotPresent", "4500.50"}, {"MCC", "5462"},
                          {"NumTrx", "8123"}, {"Federal", "2400"}, {"Jan", "10000.01"}, {"Feb", "10000.02"},
                          {"Mar", "10000.03"}, {"Apr", "10000.04"}, {"May", "10000.05"}, {"Jun", "10000.06"},
                          {"Jul", "10000.07"}, {"Aug", "10000.08"}, {"Sep", "10000.09"}, {"Oct", "10000.10"},
                          {"Nov", "9999.45"}, {"Dec", "10000.12"}, {"SecondTINNotice", "True"},
                          {"State1", "IL"}, {"State1Tax", "300.25"}, {"State2", "WI"}, {"State2Tax", "12"}});
        AppendK(returns, {{"TINType", "SSN"}, {"TIN", "555667777"}, {"Name1", "ONLINE CRAFTS"},
                          {"Street", "8 OAK AVE"}, {"City", "EVANSTON"}, {"Zip", "60201"}, {"CorrectedG", "True"},
                          {"TypeTP", "True"}, {"PSEName", "MARKET PAY INC"}, {"PSEPhone", "3125550111"},
                          {"Gross", "640"}, {"Dec", "640"}});
        AppendK(returns, {{"Name1", "VOIDED MERCHANT"}, {"Gross", "99"}, {"Void", "True"}});
        AppendK(returns, {{"Name1", "ALREADY PRINTED"}, {"Gross", "77"}, {"Printed", "True"}});
        AppendK(returns, {{"TIN", "444556666"}, {"Name1", "THIRD MERCHANT"}, {"Gross", "10"}, {"Jan", "10"}});
    }

    TDotMatrixDlg& DotMatrix()
    {
        // The dot-matrix command's payer block of the 1099-K: five lines at full width.
        dm->FilerAddress40(QLDMod::FilerAddress, true);
        return testsupport::OpenDotMatrixRun(window.get(), output, window->Desc().printFormType,
                                             QStringLiteral("&Summary 1096"));
    }

    TLaserDlg& Laser()
    {
        dm->FilerAddress40(QLDMod::FilerAddress, true);
        return testsupport::OpenLaserRun(window.get(), output, window->Desc().printFormType);
    }
};

}  // namespace kprint_test
