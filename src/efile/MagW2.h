#pragma once
// The EFW2 writer that runs: the federal layouts of TMagW2Base, and for a
// single-state file (StateCode set) each state's own wage-file format, with
// the Maryland and Idaho reconciliation records taken from their dialogs.
#include "efile/MagW2Base.h"

class TMagW2 : public TMagW2Base {
public:
    TMagW2();
    ~TMagW2() override;

protected:
    void BuildRA() override;
    void BuildRE() override;
    void BuildRW() override;
    void BuildRO() override;
    void BuildRS() override;
    void BuildRT() override;
    void BuildRU() override;
    void BuildRV() override;
    void BuildRF() override;
    void EndOfFileHook() override;

    int RSCount = 0;
    Currency RSStateWagesTotal, RSStateTaxTotal, RSLocalWagesTotal, RSLocalTaxTotal;
};
