#pragma once
// The 1099-S window on a client ready to file, with returns written straight
// into its table.
#include "imports/FormFilingFixture.h"

#include "forms/property/FmS.h"
#include "foundation/S_f.h"

namespace sfiling_test {

using formfiling_test::Values;

class SFilingTest : public formfiling_test::FormFilingTest {
protected:
    static inline const char* const kPrefix = "T00S";

    SFilingTest() : FormFilingTest(kPrefix, {"Gross", "Tax"}, [] { return new TqlS; }) {}
};

}  // namespace sfiling_test
