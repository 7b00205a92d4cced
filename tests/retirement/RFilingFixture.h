#pragma once
// The 1099-R window on a client ready to file, in the combined federal/state
// program, with its payer's state ids and returns written straight into its table.
#include "imports/FormFilingFixture.h"

#include "forms/retirement/FmR.h"

namespace rfiling_test {

using formfiling_test::Values;

class RFilingTest : public formfiling_test::FormFilingTest {
protected:
    static inline const char* const kPrefix = "T009";

    RFilingTest()
        : FormFilingTest(kPrefix,
                         {"Gross", "Taxable", "Capital", "Federal", "Employee", "NetUnreal", "Other", "TotalEmployee",
                          "InRothRollover", "State1Tax", "State1Dist", "Local1Tax", "Local1Dist", "State2Tax",
                          "State2Dist", "Local2Tax", "Local2Dist"},
                         [] { return new TqlR; })
    {
    }

    void SetUp() override
    {
        FormFilingTest::SetUp();
        for (const auto& [state, id] : {std::pair{"CA", "123-4567-8"}, std::pair{"IL", "IL-777"}})
            dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", S(state)}, {"StateID", S(id)}});
    }
};

}  // namespace rfiling_test
