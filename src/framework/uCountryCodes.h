#pragma once
// The floating window of the IRS country codes.
#include "framework/StateInf.h"

class TqlCountryCodes : public CodeWindowBase {
    Q_OBJECT
public:
    explicit TqlCountryCodes(QWidget* parent = nullptr);
    ~TqlCountryCodes() override;

    QTableWidget* CountryGrid;
    // The countries in name order, from the built-in list.
    static CodeList SeedCountries();
};

extern TqlCountryCodes* qlCountryCodes;
