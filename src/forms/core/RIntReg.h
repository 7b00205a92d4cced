#pragma once
// The 1099-INT Register Listing: the core register over the window's 1099-INT returns.
#include "forms/core/CoreRegisters.h"

class TrptIntRegister : public TrptCoreRegister {
public:
    TrptIntRegister(db::Table& returns, db::Table& client);
    ~TrptIntRegister() override;
    // Takes the filter off the returns table and clears rptIntRegister.
    void FormDestroy();
};

// Set while the register exists.
inline TrptIntRegister* rptIntRegister = nullptr;
