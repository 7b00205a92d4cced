#pragma once
// The second B-notice letter of the current return, as the print button of
// the B-notice dialog asks for it: the returns a letter may not go to are
// refused, and a printed letter is recorded in the return.
#include <QString>
#include <functional>

class TfmBNotice;
class TTaxChild;

namespace db {
class Table;
}

namespace BNoticeLetter {

// Prints the letter for the window's current return: the choice of printer,
// the payer and recipient blocks and the letter itself (TxChildPrinting.cpp).
// A test may put another in its place; without one the command ends silently.
extern std::function<void(TTaxChild& window)> PrintLetter;

// Refuses a locked file, a return without a TIN and a recipient whose TIN
// matches the IRS records (error box and silent abort); otherwise runs print
// and records today as the second notice's date, in the return (posted) and
// in the dialog. An empty print ends silently after the checks.
void PrintSecondNotice(db::Table& returns, const QString& recipientNoun, TfmBNotice& dialog,
                       const std::function<void()>& print);

}  // namespace BNoticeLetter
