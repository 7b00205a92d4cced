#pragma once
// The 1099-G Register Listing: the information returns' register over the
// window's 1099-G returns, which have no second-TIN notice.
#include "forms/core/CoreRegisters.h"

class TrptGRegister : public TrptCoreRegister {
public:
    TrptGRegister(db::Table& returns, db::Table& client);
    ~TrptGRegister() override;
    // Takes the filter off the returns table and clears rptGRegister.
    void FormDestroy();
};

// Set while the register exists.
inline TrptGRegister* rptGRegister = nullptr;
