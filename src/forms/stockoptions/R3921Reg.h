#pragma once
// The 3921's register listing: the core register over the window's employees.
#include "forms/core/CoreRegisters.h"

class Trpt3921Register : public TrptCoreRegister {
public:
    Trpt3921Register(db::Table& returns, db::Table& client);
    ~Trpt3921Register() override;
    // Takes the filter off the returns table and clears rpt3921Register.
    void FormDestroy();
};

// Set while a register exists.
inline Trpt3921Register* rpt3921Register = nullptr;
