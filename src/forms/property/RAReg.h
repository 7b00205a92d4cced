#pragma once
// The 1099-A Register Listing: the short list of the borrowers, which also
// serves as the Missing TIN Register and the TIN Matching Error Register.
#include "forms/core/CoreRegisters.h"

class TrptARegister : public TrptCoreRegister {
public:
    TrptARegister(db::Table& returns, db::Table& client);
    ~TrptARegister() override;
    // Takes the filter off the returns table and clears rptARegister.
    void FormDestroy();

    // The 1099-A has no second-TIN notice: its place stays empty.
    void lbSecondTINNoticePrint(QString& value) override;
    void lbSubTitlePrint(QString& value) override;
};

// Set while the register exists.
inline TrptARegister* rptARegister = nullptr;
