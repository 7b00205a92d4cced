#pragma once
// The 1099-OID Register Listing: the core register over the window's
// 1099-OID returns, with the second-TIN notice on each return's second line.
#include "forms/core/CoreRegisters.h"

class TrptOIDRegister : public TrptCoreRegister {
public:
    TrptOIDRegister(db::Table& returns, db::Table& client);
    ~TrptOIDRegister() override;
    // Takes the filter off the returns table and clears rptOIDRegister.
    void FormDestroy();
};

// Set while the register exists.
inline TrptOIDRegister* rptOIDRegister = nullptr;

namespace ROidReg {

const entry::RegisterDesc* Register();

}  // namespace ROidReg
