#pragma once
// The W-2G Register Listing: the short list of the winners, which also serves
// as the Missing TIN Register and the TIN Matching Error Register.
#include "forms/core/CoreRegisters.h"

class TrptW2GRegister : public TrptCoreRegister {
public:
    TrptW2GRegister(db::Table& returns, db::Table& client);
    ~TrptW2GRegister() override;
    // Takes the filter off the returns table and clears rptW2GRegister.
    void FormDestroy();

    void lbSubTitlePrint(QString& value) override;
    // The date won under the transaction.
    void QRDBText1Print(QString& value);
};

// Set while the register exists.
inline TrptW2GRegister* rptW2GRegister = nullptr;
