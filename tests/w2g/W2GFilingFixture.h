#pragma once
// The W-2G window on a client ready to file, with the client's state ids and
// returns written straight into its table.
#include "imports/FormFilingFixture.h"

#include "forms/w2g/FmW2G.h"
#include "foundation/W2G_f.h"

namespace w2gfiling_test {

using formfiling_test::Values;

class W2GFilingTest : public formfiling_test::FormFilingTest {
protected:
    static inline const char* const kPrefix = "T00W";

    W2GFilingTest()
        : FormFilingTest(kPrefix, {"Box1", "Box3Amount", "Box4", "Box7", "Box14", "Box15", "Box16", "Box17"},
                         [] { return new TqlW2G; })
    {
    }

    void SetUp() override
    {
        FormFilingTest::SetUp();
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", S("WI")}, {"StateID", S("WI-777")}});
    }
};

}  // namespace w2gfiling_test
