#pragma once
// The 1099-LTC window's print runs, on the 1099-A's print client (a payer
// block of all five lines) and on 1099-LTCs written straight into the table,
// none of the window's checks in the way.
#include "property/APrintFixture.h"

#include "forms/retirement/FmLTC.h"

namespace ltcprint_test {

using aprint_test::Values;

class LTCPrintTest : public aprint_test::APrintTest {
protected:
    void SetUp() override
    {
        APrintTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00T"), kClient));
    }

    // The 1099-LTC window with its table open.
    db::Table& OpenLTC()
    {
        window.reset(new TqlLTC);
        window->SetClientId(kClient);
        return Returns(*window, QStringLiteral("T00T"));
    }

    // A 1099-LTC of a policyholder in Peoria insuring himself, then the
    // values given as text; the window's table shows it.
    void AppendLTC(db::Table& returns, const Values& values)
    {
        const Values defaults = {{"Id", "ACME01"},        {"Summary", "True"},          {"Mag", "True"},
                                 {"TINType", "SSN"},       {"TIN", "123456789"},         {"Name1", "POLICYHOLDER"},
                                 {"Street", "1 MAIN STREET"}, {"City", "PEORIA"},       {"State", "IL"},
                                 {"Zip", "61602"},         {"InsTIN", "123456789"},      {"InsName1", "POLICYHOLDER"},
                                 {"InsStreet", "1 MAIN STREET"}, {"InsCity", "PEORIA"}, {"InsState", "IL"},
                                 {"InsZip", "61602"}};
        dm_test::AppendAsText(dm->ABSCYearDataBase, QStringLiteral("T00T") + kClient, defaults, values);
        returns.Refresh();
    }

    // Four 1099-LTCs that print (a daughter paying for her mother with every
    // box, a corrected one with zero amounts, a foreign policyholder whose
    // return holds both an Illinois address and a foreign line for the
    // insured, a last one), one void and one printed already.
    void AddSixLTCs(db::Table& returns)
    {
        AppendLTC(returns, {{"TIN", "987654321"}, {"Name1", "JANE Q PUBLIC"}, {"Street", "12 ELM ST"},
                            {"Apartment", "4B"}, {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "LTC-100"},
                            {"Box1", "12500.50"}, {"Box2", "310.25"}, {"PerDiem", "True"}, {"Qualified", "True"},
                            {"InsTIN", "555443333"}, {"InsName1", "MARY PUBLIC"}, {"InsName2", "C/O JANE PUBLIC"},
                            {"InsStreet", "40 OAK AVE"}, {"InsStreet2", "ROOM 12"}, {"InsCity", "SPRINGFIELD"},
                            {"InsZip", "627011234"}, {"Chronic", "True"}, {"Certified", "03/14/2014"}});
        AppendLTC(returns, {{"TINType", "EIN"}, {"TIN", "361112222"}, {"Name1", "LAKESIDE TRUST"},
                            {"Name2", "ATTN TRUSTEE"}, {"Street", "500 LAKE SHORE DR"}, {"Street2", "SUITE 200"},
                            {"City", "EVANSTON"}, {"Zip", "60201"}, {"ZipExt", "4321"}, {"CorrectedG", "True"},
                            {"Reimbursed", "True"}, {"Terminal", "True"}});
        AppendLTC(returns, {{"Name1", "VOIDED HOLDER"}, {"Box1", "99"}, {"Void", "True"}});
        AppendLTC(returns, {{"Name1", "ALREADY PRINTED"}, {"Box1", "77"}, {"Printed", "True"}});
        AppendLTC(returns, {{"TIN", "555667777"}, {"Name1", "MARIE DUPONT"}, {"Street", "8 RUE DE RIVOLI"},
                            {"Foreign", "True"}, {"Street3", "75001 PARIS FRANCE"}, {"Box1", "4000"},
                            {"InsStreet3", "PARIS ANNEX"}});
        AppendLTC(returns, {{"TIN", "444556666"}, {"Name1", "FOURTH HOLDER"}, {"Box2", "10"}});
    }

    TDotMatrixDlg& DotMatrix()
    {
        // The dot-matrix command's payer block of this form: name, street and city line.
        dm->FilerAddressShort32(QLDMod::FilerAddress);
        return testsupport::OpenDotMatrixRun(window.get(), output, window->Desc().printFormType,
                                             QStringLiteral("&Summary 1096"));
    }
};

}  // namespace ltcprint_test
