#pragma once
// The 3922's register listing: the core register over the window's employees.
#include "forms/core/CoreRegisters.h"

class Trpt3922Register : public TrptCoreRegister {
public:
    Trpt3922Register(db::Table& returns, db::Table& client);
    ~Trpt3922Register() override;
    // Takes the filter off the returns table and clears rpt3922Register.
    void FormDestroy();
};

// Set while a register exists.
inline Trpt3922Register* rpt3922Register = nullptr;
