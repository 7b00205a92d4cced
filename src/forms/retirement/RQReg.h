#pragma once
// The 1099-Q Register Listing: the core register over the window's 1099-Q
// returns, without the second-TIN notice, which this form does not have.
#include "forms/core/CoreRegisters.h"

class TrptQRegister : public TrptCoreRegister {
public:
    TrptQRegister(db::Table& returns, db::Table& client);
    ~TrptQRegister() override;
    // Takes the filter off the returns table and clears rptQRegister.
    void FormDestroy();
};

// Set while the register exists.
inline TrptQRegister* rptQRegister = nullptr;
