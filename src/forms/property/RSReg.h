#pragma once
// The 1099-S Register Listing: the short list of the transferors, which also
// serves as the Missing TIN Register and the TIN Matching Error Register.
#include "forms/core/CoreRegisters.h"

class TrptSRegister : public TrptCoreRegister {
public:
    TrptSRegister(db::Table& returns, db::Table& client);
    ~TrptSRegister() override;
    // Takes the filter off the returns table and clears rptSRegister.
    void FormDestroy();
};

// Set while the register exists.
inline TrptSRegister* rptSRegister = nullptr;
