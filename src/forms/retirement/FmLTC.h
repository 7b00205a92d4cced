#pragma once
// The 1099-LTC entry window.
#include "forms/retirement/LTCRecordRules.h"
#include "framework/entry/EntryWindow.h"

// The insured's name and address as the print runs place them.
struct TInsuredAddressRecord {
    LTCRecordRules::InsuredAddress lines;
};

class TqlLTC : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlLTC(QWidget* parent = nullptr);
    ~TqlLTC() override;

    // Fills InsuredAddress from the current return.
    void FillInsuredAddress();
    TInsuredAddressRecord InsuredAddress;

protected:
    // The insured's SSN is masked while the mail file truncates TINs.
    void CalcFormFields(db::Table& table) override;
};

// The one 1099-LTC window while it exists.
extern TqlLTC* qlLTC;
