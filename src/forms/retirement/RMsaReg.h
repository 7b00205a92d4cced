#pragma once
// The 1099-SA Register Listing: the core register over the window's 1099-SA
// returns, without the second-TIN notice, which this form does not have.
#include "forms/core/CoreRegisters.h"

class TrptMSARegister : public TrptCoreRegister {
public:
    TrptMSARegister(db::Table& returns, db::Table& client);
    ~TrptMSARegister() override;
    // Takes the filter off the returns table and clears rptMSARegister.
    void FormDestroy();
};

// Set while the register exists.
inline TrptMSARegister* rptMSARegister = nullptr;
