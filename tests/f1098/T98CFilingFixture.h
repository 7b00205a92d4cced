#pragma once
// The 1098-C window on a client ready to file, its returns written straight into its table.
#include "imports/FormFilingFixture.h"

#include "forms/f1098/FmT98C.h"

namespace t98cfiling_test {

using formfiling_test::Values;

class T98CFilingTest : public formfiling_test::FormFilingTest {
protected:
    static inline const char* const kPrefix = "T00X";

    T98CFilingTest() : FormFilingTest(kPrefix, {"Box4c", "Box6b"}, [] { return new TqlT98C; }) {}

    // A car sold by the donee with an odometer of five digits, a boat given
    // by a foreign donor for goods and services, and a void return.
    void SeedReturns()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")}, {"NameControl", S("PUBL")},
                   {"Street", S("1 Main St")}, {"Apartment", S("4C")}, {"City", S("Chicago")}, {"State", S("IL")},
                   {"Zip", S("60601")}, {"ZipExt", S("1234")}, {"Account", S("HIDDEN")}, {"Box1", QDate(2014, 3, 15)},
                   {"Box2a", S("45120")}, {"Box2b", S("2006")}, {"Box2c", S("HONDA")}, {"Box2d", S("ACCORD EX")},
                   {"Box3", S("1HGCM82633A004352")}, {"Box4a", true}, {"Box4b", QDate(2014, 5, 2)},
                   {"Box4c", 2400.0}, {"Box7", false}, {"BulkTinId", 4242}, {"Email", S("j@example.com")},
                   {"Notes", S("First line\r\nsecond line")}});
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")}, {"Foreign", true},
                   {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"Box1", QDate(2014, 11, 30)},
                   {"Box2b", S("1998")}, {"Box2c", S("BAYLINER")}, {"Box2d", S("CAPRI 1950")},
                   {"Box3", S("BL-123-XYZ")}, {"Box4b", rtl::ZeroDate()},
                   {"Box5a", true}, {"Box5b", true}, {"Box5c", S("NEW ENGINE AND HULL REPAIR")}, {"Box6a", true},
                   {"Box6b", 150.25}, {"Box6c", true}, {"Box6cDesc", S("RETREAT WEEKEND")}, {"Box7", true},
                   {"BulkTinId", 7}});
        AddReturn({{"TIN", S("555555555")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Box4c", 1000.0}});
        window->txForm().Refresh();
    }
};

}  // namespace t98cfiling_test
