#pragma once
// The 5498-SA Register Listing: the core register over the window's 5498-SA
// returns, without a second-TIN notice.
#include "forms/core/CoreRegisters.h"

class Trpt5498mRegister : public TrptCoreRegister {
public:
    Trpt5498mRegister(db::Table& returns, db::Table& client);
    ~Trpt5498mRegister() override;
    // Takes the filter off the returns table and clears rpt5498mRegister.
    void FormDestroy();
};

// Set while the register exists.
inline Trpt5498mRegister* rpt5498mRegister = nullptr;
