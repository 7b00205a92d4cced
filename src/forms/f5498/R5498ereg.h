#pragma once
// The 5498-ESA Register Listing: the core register over the window's 5498-ESA
// returns, without a second-TIN notice.
#include "forms/core/CoreRegisters.h"

class Trpt5498eRegister : public TrptCoreRegister {
public:
    Trpt5498eRegister(db::Table& returns, db::Table& client);
    ~Trpt5498eRegister() override;
    // Takes the filter off the returns table and clears rpt5498eRegister.
    void FormDestroy();
};

// Set while the register exists.
inline Trpt5498eRegister* rpt5498eRegister = nullptr;
