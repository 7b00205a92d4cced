#pragma once
// The 1099-CAP Register Listing: the short list of the shareholders, which
// also serves as the Missing TIN Register and the TIN Matching Error Register.
#include "forms/core/CoreRegisters.h"

class TrptCAPRegister : public TrptCoreRegister {
public:
    TrptCAPRegister(db::Table& returns, db::Table& client);
    ~TrptCAPRegister() override;
    // Takes the filter off the returns table and clears rptCAPRegister.
    void FormDestroy();
};

// Set while the register exists.
inline TrptCAPRegister* rptCAPRegister = nullptr;
