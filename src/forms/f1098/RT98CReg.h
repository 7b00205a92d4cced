#pragma once
// The 1098-C Register Listing: the core register over the window's 1098-C
// returns, its donors named as such, the vehicle identification number in
// the account column, without a second-TIN notice.
#include "forms/core/CoreRegisters.h"

class TrptT98CRegister : public TrptCoreRegister {
public:
    TrptT98CRegister(db::Table& returns, db::Table& client);
    ~TrptT98CRegister() override;
    // Takes the filter off the returns table and clears rptT98CRegister.
    void FormDestroy();
    // The order by vehicle number has a sort line of its own.
    void lbSubTitlePrint(QString& value) override;
};

// Set while the register exists.
inline TrptT98CRegister* rptT98CRegister = nullptr;
