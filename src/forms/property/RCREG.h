#pragma once
// The 1099-C Register Listing: the short list of the debtors, which also
// serves as the Missing TIN Register and the TIN Matching Error Register.
#include "forms/core/CoreRegisters.h"

class TrptCRegister : public TrptCoreRegister {
public:
    TrptCRegister(db::Table& returns, db::Table& client);
    ~TrptCRegister() override;
    // Takes the filter off the returns table and clears rptCRegister.
    void FormDestroy();
};

// Set while the register exists.
inline TrptCRegister* rptCRegister = nullptr;
