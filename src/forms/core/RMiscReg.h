#pragma once
// The 1099-MISC Register Listing: the core register over the window's 1099-MISC returns.
#include "forms/core/CoreRegisters.h"

class TrptMiscRegister : public TrptCoreRegister {
public:
    TrptMiscRegister(db::Table& returns, db::Table& client);
    ~TrptMiscRegister() override;
    // Takes the filter off the returns table and clears rptMiscRegister.
    void FormDestroy();
};

// Set while the register exists.
inline TrptMiscRegister* rptMiscRegister = nullptr;
