#pragma once
// The 31 form types known to the program. The row number is the form type's
// identity everywhere: the Tag of its entry window, the index of its print
// offsets, its name in password prompts and in the settings.
#include <QString>
#include <array>

struct TFormTypeInfo {
    const char* Title;
    const char* Prefix;
    const char* TablePrefix;
    const char* TINMatching;
    const char* EDelivery;
    const char* Agency;
    const char* IrsPage;
    const char* BNotices;
};

namespace Main {

inline constexpr int kFormTypeCount = 31;
extern const std::array<TFormTypeInfo, kFormTypeCount> FormTypes;
// Texts of the IRS TIN-matching result codes 0 to 8.
extern const std::array<const char*, 9> TINMatchResults;

// The Client column holding a form's password: "Password" and the table
// prefix without its leading "T00", "T0" or "T" (T00A -> PasswordA,
// T0MC -> PasswordMC, TW2C -> PasswordW2C). Empty for a row without a
// returns table (W3, 1096), which has no password of its own: the bare
// "Password" column is the client's master password.
QString FormPasswordColumn(int row);

}  // namespace Main
