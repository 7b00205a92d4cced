#pragma once
// The 1099-B Register Listing: the information returns' register over the
// window's 1099-B returns, with its second-TIN notice.
#include "forms/core/CoreRegisters.h"

class TrptBRegister : public TrptCoreRegister {
public:
    TrptBRegister(db::Table& returns, db::Table& client);
    ~TrptBRegister() override;
    // Takes the filter off the returns table and clears rptBRegister.
    void FormDestroy();
};

// Set while the register exists.
inline TrptBRegister* rptBRegister = nullptr;
