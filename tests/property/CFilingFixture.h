#pragma once
// The 1099-C window on a client ready to file, with returns written straight
// into its table.
#include "imports/FormFilingFixture.h"

#include "forms/property/FmC.h"
#include "foundation/C_f.h"

namespace cfiling_test {

using formfiling_test::Values;

class CFilingTest : public formfiling_test::FormFilingTest {
protected:
    static inline const char* const kPrefix = "T005";

    CFilingTest() : FormFilingTest(kPrefix, {"Amount", "Interest", "FairMarket"}, [] { return new TqlC; }) {}
};

}  // namespace cfiling_test
