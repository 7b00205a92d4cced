#pragma once
// The 1099-R Register Listing: the core register over the window's 1099-R
// returns, without the second-TIN notice, which this form does not have.
#include "forms/core/CoreRegisters.h"

class TrptRRegister : public TrptCoreRegister {
public:
    TrptRRegister(db::Table& returns, db::Table& client);
    ~TrptRRegister() override;
    // Takes the filter off the returns table and clears rptRRegister.
    void FormDestroy();
};

// Set while the register exists.
inline TrptRRegister* rptRRegister = nullptr;
