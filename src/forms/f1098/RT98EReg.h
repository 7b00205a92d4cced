#pragma once
// The 1098-E Register Listing: the core register over the window's 1098-E
// returns, its borrowers named as such, without a second-TIN notice.
#include "forms/core/CoreRegisters.h"

class TrptT98ERegister : public TrptCoreRegister {
public:
    TrptT98ERegister(db::Table& returns, db::Table& client);
    ~TrptT98ERegister() override;
    // Takes the filter off the returns table and clears rptT98ERegister.
    void FormDestroy();
};

// Set while the register exists.
inline TrptT98ERegister* rptT98ERegister = nullptr;
