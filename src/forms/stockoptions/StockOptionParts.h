#pragma once
// What the 3921 and 3922 windows share: the employee in the left column
// under the transferor's or the corporation's block, the frame, menus and
// Locate grid named for the employee, the two option dates of boxes 1 and 2,
// the rules of a new return (the grant date kept from the last return, no
// shares) and what the filing and its import do with the dates and the shares.
#include "forms/shared/FormParts.h"
#include "framework/entry/EfilePayees.h"
#include "framework/entry/RecordRules.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"

#include <QStringList>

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
// frame, the menus, Locate (its exercise date shown through
// exercisedPicture), the payer's block and its font, the revision line under
// the form's title, the rules of a new return, Verify's checks and the dates
// of the totals' return. The form sets its title lines first and adds its
// own boxes after the employee's.
void DescribeEmployeeForm(entry::FormDesc& d, const Issuer& issuer, const char* exercisedPicture);

// Box 1 and box 2: the dates the option was granted and exercised, in the column given.
std::vector<entry::Box> OptionDateBoxes(int left);

// The rules of a new return of either form: box 1 is the grant date of the
// last return saved (of the window's last return when it opens; January 1
// of the tax year on an empty table); the share count is 0.
const entry::RecordRulesDesc& EmployeeRules();

// The payee record's fields of the option both forms file: the dates it
// was granted and exercised and the shares transferred. The special data
// entries stay empty.
template <class Writer>
void FillOptionFields(Writer& writer, const entry::EfileRow& row)
{
    writer.SpecialData.clear();
    writer.DateOptionGranted = row.Date("OptionGranted");
    writer.DateOptionExercised = row.Date("OptionExercised");
    writer.NumberOfShares = row.Number("SharesTransferred");
}

// The IRSTAX import's columns of the option (its grant and exercise dates),
// and the rule that reads the rest of it back: with the payments, a date
// that is no date ends the import (a blank one leaves the new return's),
// as does a share count (columns 563-570) that is no number; blanks leave
// the count at 0.
std::vector<entry::IrstaxColumn> OptionColumns();
void ReadOptionRecord(db::Table& returns, const IrstaxImport::Payee& payee, bool includePayments = true);

// The files of both forms: the export offers the e-mail, the name control
// and the account, the form's own boxes, the audit stamps, the marks and the
// taxpayer id; the print-and-mail file has the correction mark, the
// employee and the account, then the form's own; the backup has every
// column of the table but the counter, boxes where the form's table had them.
entry::ReturnFilesDesc OptionFiles(const char* ownExport, const char* ownPrintAndMail, const char* ownBackup);

// The 3921's box 6 lines as the form shows them: those of the four that are
// not blank, trimmed, moved up over a blank one, then empty ones to make
// four. The window's calculated fields and the print runs both read them.
QStringList Box6Lines(const QStringList& others);

}  // namespace StockOptionParts
