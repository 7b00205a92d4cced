#pragma once
// The 1099-A window on a client ready to file, with returns written straight
// into its table.
#include "imports/FormFilingFixture.h"

#include "forms/property/FmA.h"
#include "foundation/a_f.h"

namespace afiling_test {

using formfiling_test::Values;

class AFilingTest : public formfiling_test::FormFilingTest {
protected:
    static inline const char* const kPrefix = "T004";

    AFilingTest() : FormFilingTest(kPrefix, {"Balance", "FairMarket"}, [] { return new TqlA; }) {}
};

}  // namespace afiling_test
