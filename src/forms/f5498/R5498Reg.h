#pragma once
// The 5498 Register Listing: the core register over the window's 5498
// returns, named for their participants, without a second-TIN notice.
#include "forms/core/CoreRegisters.h"

class Trpt5498Register : public TrptCoreRegister {
public:
    Trpt5498Register(db::Table& returns, db::Table& client);
    ~Trpt5498Register() override;
    // Takes the filter off the returns table and clears rpt5498Register.
    void FormDestroy();
};

// Set while the register exists.
inline Trpt5498Register* rpt5498Register = nullptr;
