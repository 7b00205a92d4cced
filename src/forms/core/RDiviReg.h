#pragma once
// The 1099-DIV Register Listing: the core register over the window's 1099-DIV returns.
#include "forms/core/CoreRegisters.h"

class TrptDiviRegister : public TrptCoreRegister {
public:
    TrptDiviRegister(db::Table& returns, db::Table& client);
    ~TrptDiviRegister() override;
    // Takes the filter off the returns table and clears rptDiviRegister.
    void FormDestroy();
};

// Set while the register exists.
inline TrptDiviRegister* rptDiviRegister = nullptr;
