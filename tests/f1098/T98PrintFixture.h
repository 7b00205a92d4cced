#pragma once
// The print runs of the 1098, 1098-C, 1098-E and 1098-T windows, on the
// 1099-A's print client (a payer block of all five lines) and on returns
// written straight into the tables, none of the windows' checks in the way: the
// dot-matrix and PCL printers writing into a file, the driver printing on
// the PDF printer.
#include "property/APrintFixture.h"

#include "forms/f1098/FmT98.h"
#include "forms/f1098/FmT98C.h"
#include "forms/f1098/FmT98E.h"
#include "forms/f1098/FmT98T.h"
#include "printing/RawLayouts.h"

namespace t98print_test {

using aprint_test::Values;

class T98PrintTest : public aprint_test::APrintTest {
protected:
    void SetUp() override
    {
        APrintTest::SetUp();
        for (const char* prefix : {"T003", "T00X", "T002", "T008"})
            ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(prefix), kClient));
    }

public:
    // The window with its table open (public: the tests name them in tables).
    template <class Window>
    db::Table& Open(const char* prefix)
    {
        window.reset(new Window);
        window->SetClientId(kClient);
        table = QLatin1String(prefix);
        return Returns(*window, table);
    }
    db::Table& Open1098() { return Open<TqlT98>("T003"); }
    db::Table& Open1098C() { return Open<TqlT98C>("T00X"); }
    db::Table& Open1098E() { return Open<TqlT98E>("T002"); }
    db::Table& Open1098T() { return Open<TqlT98T>("T008"); }

protected:

    // A return of a borrower in Peoria, then the values given as text; the
    // window's table shows it.
    void Append(db::Table& returns, const Values& values)
    {
        const Values defaults = {{"Id", "ACME01"}, {"Summary", "True"}, {"Mag", "True"}, {"TINType", "SSN"},
                                 {"TIN", "123456789"}, {"Name1", "BORROWER"}, {"Street", "1 MAIN STREET"},
                                 {"City", "PEORIA"}, {"State", "IL"}, {"Zip", "61602"}};
        dm_test::AppendAsText(dm->ABSCYearDataBase, table + kClient, defaults, values);
        returns.Refresh();
    }

    // Sets the client's columns, given as text.
    void SetClient(const Values& values)
    {
        db::Table& client = dm->Client;
        client.Edit();
        for (const auto& [column, value] : values)
            client.FieldByName(QLatin1String(column)).SetAsString(QLatin1String(value));
        client.Post();
    }

    // Four 1098s that print (a cooperative's owner whose box 4 runs past
    // its 26-character lines, a corrected one of a company, a foreign payer,
    // a last one with only points paid), one void and one printed already.
    void AddSix1098s(db::Table& returns)
    {
        Append(returns, {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"},
                         {"Apartment", "4B"}, {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "LN-100"},
                         {"Interest", "12500.50"}, {"PointsPaid", "310.25"}, {"Refund", "20.20"},
                         {"Desc1", "MIP 1,234.56"}, {"RETax", "2345.67"}, {"Amortization", "1234567.89"},
                         {"CapitalReserve", "12345678.90"}});
        Append(returns, {{"TINType", "EIN"}, {"TIN", "361112222"}, {"Name1", "LAKESIDE HOLDINGS LLC"},
                         {"Name2", "ATTN TREASURER"}, {"Street", "500 LAKE SHORE DR"}, {"Street2", "SUITE 200"},
                         {"City", "EVANSTON"}, {"Zip", "60201"}, {"ZipExt", "4321"}, {"CorrectedG", "True"},
                         {"Interest", "98000"}, {"Desc1", "LOT 7 BLOCK 3"}});
        Append(returns, {{"Name1", "VOIDED PAYER"}, {"Interest", "99"}, {"Void", "True"}});
        Append(returns, {{"Name1", "ALREADY PRINTED"}, {"Interest", "77"}, {"Printed", "True"}});
        Append(returns, {{"TIN", "555667777"}, {"Name1", "MARIE DUPONT"}, {"Street", "8 RUE DE RIVOLI"},
                         {"Foreign", "True"}, {"Street3", "75001 PARIS FRANCE"}, {"Interest", "4000"}});
        Append(returns, {{"TIN", "444556666"}, {"Name1", "FOURTH PAYER"}, {"PointsPaid", "10"}});
    }

    // Three 1098-Cs that print (a sold car with every box, a corrected one
    // kept for the donee's use, one with goods provided and nothing else)
    // and a void one.
    void AddFour1098Cs(db::Table& returns)
    {
        Append(returns, {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Name2", "JANE PUBLIC"},
                         {"Street", "12 ELM ST"}, {"Apartment", "4B"}, {"Street2", "REAR HOUSE"},
                         {"City", "CHICAGO"}, {"Zip", "60601"}, {"Box1", "03/15/2014"}, {"Box2a", "123456"},
                         {"Box2b", "2009"}, {"Box2c", "CHEVROLETTE"}, {"Box2d", "MALIBU LTZ"},
                         {"Box3", "1G1ZJ57B09F123456"}, {"Box4a", "True"}, {"Box4b", "04/30/2014"},
                         {"Box4c", "2500.75"}, {"Box6cDesc", "NONE"}, {"Box7", "True"}});
        Append(returns, {{"TINType", "EIN"}, {"TIN", "361112222"}, {"Name1", "LAKESIDE HOLDINGS LLC"},
                         {"Street", "500 LAKE SHORE DR"}, {"City", "EVANSTON"}, {"Zip", "60201"},
                         {"CorrectedG", "True"}, {"Box1", "06/01/2014"}, {"Box3", "HULL 778899"}, {"Box5a", "True"},
                         {"Box5c", "DELIVERY VAN FOR MEALS PROGRAM, 3 YEARS"}});
        Append(returns, {{"Name1", "VOIDED DONOR"}, {"Box4c", "99"}, {"Void", "True"}});
        Append(returns, {{"TIN", "444556666"}, {"Name1", "THIRD DONOR"}, {"Box6a", "True"}, {"Box6b", "150"},
                         {"Box6c", "True"}, {"Box5b", "True"}});
    }

    // Three 1098-Es that print and a void one.
    void AddFour1098Es(db::Table& returns)
    {
        Append(returns, {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"},
                         {"Apartment", "4B"}, {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "SL-100"},
                         {"Box1", "1250.05"}, {"Box2", "True"}});
        Append(returns, {{"TINType", "EIN"}, {"TIN", "361112222"}, {"Name1", "LAKESIDE HOLDINGS LLC"},
                         {"Name2", "ATTN TREASURER"}, {"Street", "500 LAKE SHORE DR"}, {"City", "EVANSTON"},
                         {"Zip", "60201"}, {"CorrectedG", "True"}});
        Append(returns, {{"Name1", "VOIDED BORROWER"}, {"Box1", "99"}, {"Void", "True"}});
        Append(returns, {{"TIN", "555667777"}, {"Name1", "MARIE DUPONT"}, {"Street", "8 RUE DE RIVOLI"},
                         {"Foreign", "True"}, {"Street3", "75001 PARIS FRANCE"}, {"Box1", "400"}});
    }

    // The raw paths' payer block as the Print Forms command fills it: four
    // lines (the 1098-C: all five at full width).
    TDotMatrixDlg& DotMatrix(bool fiveWide = false)
    {
        TDotMatrixDlg& dialog = APrintTest::DotMatrix();
        if (fiveWide)
            dm->FilerAddress40(QLDMod::FilerAddress, true);
        return dialog;
    }

    TLaserDlg& Laser(bool five = false)
    {
        TLaserDlg& dialog = APrintTest::Laser();
        dm->FilerAddress40(QLDMod::FilerAddress, five);
        if (window->Desc().rawLayouts->pclInstructionsOnCopyC)
            dialog.SetInstructionsOnCopyC(true);
        return dialog;
    }

    QString table;
};

}  // namespace t98print_test
