#pragma once
// The floating window of the IRS country codes.
#include "framework/dialogs/StateInf.h"

class TqlCountryCodes : public CodeWindowBase {
    Q_OBJECT
public:
    // The window over the data module's Country table, in the order the data
    // module keeps it (by country name).
    explicit TqlCountryCodes(db::Table& country, QWidget* parent = nullptr);
    ~TqlCountryCodes() override;

    QTableWidget* CountryGrid;
};

extern TqlCountryCodes* qlCountryCodes;
