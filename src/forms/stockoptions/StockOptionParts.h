#pragma once
// What the 3921 and 3922 windows share: the employee in the left column
// under the transferor's or the corporation's block, the frame, menus and
// Locate grid named for the employee, the two option dates of boxes 1 and 2,
// the rules of a new return (the grant date kept from the last return, no
// shares) and what the filing and its import do with the dates and the shares.
#include "forms/shared/FormParts.h"
#include "framework/entry/RecordRules.h"

namespace IrstaxImport {
struct Payee;
}
namespace TextImport {
class LineReader;
}

namespace StockOptionParts {

// The left column of both windows.
inline constexpr FormParts::LeftColumn kLeftColumn{26, 130, 170, 226, 282, 322, 366, 40, 56};
// The boxes of the form in two columns right of the employee, the title at the right.
inline constexpr int kColumn1 = 300;
inline constexpr int kColumn2 = 440;
inline constexpr int kBoxWidth = 140;

// Who gives the statement, as the form names it ("TRANSFEROR", "CORPORATION").
struct Issuer {
    const char* block;      // the payer's block caption
    const char* hint;       // the memo's hint
    const char* federalId;  // the payer's id box
};

// The parts of the description both windows have: the employee's boxes and
// frame, the menus, Locate, the payer's block and its font, the revision
// line under the form's title, the rules of a new return, Verify's checks
// and the dates of the totals' return. The form sets its title lines first
// and adds its own boxes after the employee's.
void DescribeEmployeeForm(entry::FormDesc& d, const Issuer& issuer);

// Box 1 and box 2: the dates the option was granted and exercised, in the column given.
std::vector<entry::Box> OptionDateBoxes(int left);

// The rules of a new return of either form: box 1 is the grant date of the
// last return saved (of the window's last return when it opens; January 1
// of the tax year on an empty table); the share count is 0.
const entry::RecordRulesDesc& EmployeeRules();

// The share count as a payee record carries it back (columns 563-570): none
// for blanks, the number otherwise; a field that is no number ends the
// import with the conversion's error.
void ReadShareCount(db::Table& returns, const IrstaxImport::Payee& payee);
// The grant and exercise dates read back (columns 547-562): a blank one
// leaves the new return's, one that is no date ends the import.
void RequireOptionDates(const db::Table& returns, const IrstaxImport::Payee& payee);

}  // namespace StockOptionParts
