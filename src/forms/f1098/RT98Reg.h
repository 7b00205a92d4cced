#pragma once
// The 1098 Register Listing: the core register over the window's 1098
// returns, its payers named as such, without a second-TIN notice.
#include "forms/core/CoreRegisters.h"

class TrptT98Register : public TrptCoreRegister {
public:
    TrptT98Register(db::Table& returns, db::Table& client);
    ~TrptT98Register() override;
    // Takes the filter off the returns table and clears rptT98Register.
    void FormDestroy();
};

// Set while the register exists.
inline TrptT98Register* rptT98Register = nullptr;
