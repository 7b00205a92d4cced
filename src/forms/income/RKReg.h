#pragma once
// The 1099-K Register Listing: the information returns' register over the
// window's 1099-K returns, the merchant category code in the account's place.
#include "forms/core/CoreRegisters.h"

class TrptKRegister : public TrptCoreRegister {
public:
    TrptKRegister(db::Table& returns, db::Table& client);
    ~TrptKRegister() override;
    // Takes the filter off the returns table and clears rptKRegister.
    void FormDestroy();

    void lbSubTitlePrint(QString& value) override;
    // The account column: the merchant category code, four digits with leading zeros.
    void AccountNoPrint(QString& value);
};

// Set while the register exists.
inline TrptKRegister* rptKRegister = nullptr;
