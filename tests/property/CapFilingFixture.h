#pragma once
// The 1099-CAP window on a client ready to file, with returns written
// straight into its table.
#include "imports/FormFilingFixture.h"

#include "forms/property/FmCAP.h"
#include "foundation/Cap_f.h"

namespace capfiling_test {

using formfiling_test::Values;

class CapFilingTest : public formfiling_test::FormFilingTest {
protected:
    static inline const char* const kPrefix = "T00P";

    CapFilingTest() : FormFilingTest(kPrefix, {"Receipts"}, [] { return new TqlCAP; }) {}
};

}  // namespace capfiling_test
