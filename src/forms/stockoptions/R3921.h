#pragma once
// The 3921's and 3922's control reports (the template in
// framework/reports/ControlReport.h, the layouts in StockOptionReports.cpp)
// and register listings (the core register over the window's employees).
#include "forms/core/CoreRegisters.h"
#include "framework/reports/ControlReport.h"

class Trpt3921 : public TrptControlReport {
public:
    Trpt3921(db::Table& returns, db::Table& client);
};

class Trpt3922 : public TrptControlReport {
public:
    Trpt3922(db::Table& returns, db::Table& client);
};

// Set while a control report runs.
inline TrptControlReport* rpt3921 = nullptr;
inline TrptControlReport* rpt3922 = nullptr;

class Trpt3921Register : public TrptCoreRegister {
public:
    Trpt3921Register(db::Table& returns, db::Table& client);
    ~Trpt3921Register() override;
    // Takes the filter off the returns table and clears rpt3921Register.
    void FormDestroy();
};

class Trpt3922Register : public TrptCoreRegister {
public:
    Trpt3922Register(db::Table& returns, db::Table& client);
    ~Trpt3922Register() override;
    void FormDestroy();
};

// Set while a register exists.
inline Trpt3921Register* rpt3921Register = nullptr;
inline Trpt3922Register* rpt3922Register = nullptr;
