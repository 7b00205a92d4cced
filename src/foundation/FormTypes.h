#pragma once
// The 31 form types known to the program. The row number is the form type's
// identity everywhere: the Tag of its entry window, the index of its print
// offsets, its name in password prompts and in the settings.
#include <QString>
#include <array>

// Which electronic-filing options an entry window offers: the IRS dialog,
// or the SSA dialog of the W-2 or of the W-2c file.
enum class EfileOptions { Irs, W2, W2c };

struct TFormTypeInfo {
    const char* Title;
    const char* Prefix;
    const char* TablePrefix;
    const char* TINMatching;
    const char* EDelivery;
    const char* Agency;
    const char* IrsPage;
    const char* BNotices;
    const char* W9Pages;            // the W-9 pages of its TIN letters, comma-separated: "W9", "W9S1,W9S2"
    bool CFSP;                      // its filers may be combined federal/state filers
    bool RollForwardKeepsAmounts;   // roll forward offers to keep last year's amounts
    bool FirstUseNotice;            // an empty window tells how to roll forward
    bool TINTruncation;             // its control report may truncate TINs
    EfileOptions Efile;
    // The columns the Select Range dialog offers after "ID Number": items
    // "Caption=Column", a short name ("Zip", "Tin"), or "@" for the address
    // block, separated by ";".
    const char* RangeColumns;
};

namespace Main {

inline constexpr int kFormTypeCount = 31;
extern const std::array<TFormTypeInfo, kFormTypeCount> FormTypes;
// Texts of the IRS TIN-matching result codes 0 to 8.
extern const std::array<const char*, 9> TINMatchResults;

// The row of a form title ("1099-MISC", "W-2C"), or -1.
int FormTypeRow(const QString& title);
// The row of a title, or nullptr when no row has it.
const TFormTypeInfo* FormTypeOfTitle(const QString& title);
// The agency its returns are filed with: "SSA" for the wage forms, else "IRS".
QString FilingAgency(const TFormTypeInfo& type);

// The Client column holding a form's password: "Password" and the table
// prefix without its leading "T00", "T0" or "T" (T00A -> PasswordA,
// T0MC -> PasswordMC, TW2C -> PasswordW2C). Empty for a row without a
// returns table (W3, 1096), which has no password of its own: the bare
// "Password" column is the client's master password.
QString FormPasswordColumn(int row);

}  // namespace Main
