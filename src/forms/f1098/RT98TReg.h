#pragma once
// The 1098-T Register Listing: the core register over the window's 1098-T
// returns, its students named as such, the service provider's account in
// the account column, without a second-TIN notice.
#include "forms/core/CoreRegisters.h"

class TrptT98TRegister : public TrptCoreRegister {
public:
    TrptT98TRegister(db::Table& returns, db::Table& client);
    ~TrptT98TRegister() override;
    // Takes the filter off the returns table and clears rptT98TRegister.
    void FormDestroy();
};

// Set while the register exists.
inline TrptT98TRegister* rptT98TRegister = nullptr;
