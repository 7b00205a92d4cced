#pragma once
// The 1099-LTC Register Listing: the core register over the window's
// 1099-LTC returns, listing the policyholders; no second-TIN notice.
#include "forms/core/CoreRegisters.h"

class TrptLTCRegister : public TrptCoreRegister {
public:
    TrptLTCRegister(db::Table& returns, db::Table& client);
    ~TrptLTCRegister() override;
    // Takes the filter off the returns table and clears rptLTCRegister.
    void FormDestroy();
};

// Set while the register exists.
inline TrptLTCRegister* rptLTCRegister = nullptr;

namespace RLtcReg {

const entry::RegisterDesc* Register();

}  // namespace RLtcReg
