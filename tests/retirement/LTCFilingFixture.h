#pragma once
// The 1099-LTC window on a client ready to file, its returns written straight into its table.
#include "imports/FormFilingFixture.h"

#include "forms/retirement/FmLTC.h"

namespace ltcfiling_test {

using formfiling_test::Values;

class LTCFilingTest : public formfiling_test::FormFilingTest {
protected:
    static inline const char* const kPrefix = "T00T";

    LTCFilingTest() : FormFilingTest(kPrefix, {"Box1", "Box2"}, [] { return new TqlLTC; }) {}

    // A domestic return with its insured in Illinois, certified on July 4,
    // 2014, and a foreign one whose insured's line is foreign too.
    void SeedReturns()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")}, {"NameControl", S("PUBL")},
                   {"Street", S("1 Main St")}, {"City", S("Chicago")}, {"State", S("IL")}, {"Zip", S("60601")},
                   {"ZipExt", S("1234")}, {"Account", S("acct-1")}, {"Box1", 12000.5}, {"Box2", 300.0},
                   {"PerDiem", true}, {"Qualified", true}, {"Chronic", true}, {"InsTIN", S("987654321")},
                   {"InsName1", S("MARY PUBLIC")}, {"InsName2", S("C/O JOHN")}, {"InsStreet", S("2 ELM ST")},
                   {"InsStreet2", S("APT 4")}, {"InsCity", S("PEORIA")}, {"InsState", S("IL")},
                   {"InsZip", S("616021234")}, {"Certified", QDate(2014, 7, 4)}, {"BulkTinId", 4242},
                   {"Email", S("j@example.com")}, {"Notes", S("First line\r\nsecond line")}});
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")}, {"Foreign", true},
                   {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"Box1", 500.0},
                   {"Reimbursed", true}, {"Terminal", true}, {"InsTIN", S("111223333")}, {"InsName1", S("ANNE DUPONT")},
                   {"InsStreet", S("12 RUE Y")}, {"InsStreet3", S("LYON 69001 FRANCE")}, {"BulkTinId", 7}});
        AddReturn({{"TIN", S("555555555")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Box1", 1000.0}});
        window->txForm().Refresh();
    }
};

}  // namespace ltcfiling_test
