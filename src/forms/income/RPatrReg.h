#pragma once
// The 1099-PATR Register Listing: the core register over the window's
// 1099-PATR returns, with their second-TIN notice.
#include "forms/core/CoreRegisters.h"

class TrptPATRRegister : public TrptCoreRegister {
public:
    TrptPATRRegister(db::Table& returns, db::Table& client);
    ~TrptPATRRegister() override;
    // Takes the filter off the returns table and clears rptPATRRegister.
    void FormDestroy();
};

// Set while the register exists.
inline TrptPATRRegister* rptPATRRegister = nullptr;
