#pragma once
// The built-in lists with which the data module fills the empty code tables
// of a new database: countries, states, the combined federal/state filing
// states, and the defaults of the indicia row.
#include <array>

namespace SeedLists {

// "AA Aruba": two-letter country code, a blank, the English name.
inline constexpr int kCountryCount = 265;
extern const std::array<const char*, kCountryCount> Countries;

struct StateSeed {
    const char* Id;
    const char* Name;
    const char* CFSP;      // blank when the state is outside the program
    const char* FIPSCode;  // blank outside the 50 states and the District of Columbia
};
inline constexpr int kStateCount = 62;
extern const std::array<StateSeed, kStateCount> States;

struct IndiciaSeed {
    const char* IMBBID;
    const char* IMBSID;
    bool Active;
    const char* Line1;
    const char* Line2;
    const char* Line3;
    const char* Line4;
    const char* Line5;
    int SerialNumber;
};
inline constexpr IndiciaSeed IndiciaDefaults = {"00",         "700",  false,         "FIRST-CLASS MAIL",
                                                "U.S. POSTAGE", "PAID", "CITY, STATE", "PERMIT NO. XXXXX",
                                                1};

}  // namespace SeedLists
