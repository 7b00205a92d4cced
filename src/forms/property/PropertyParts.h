#pragma once
// What the property and debt windows share beyond the families' parts: the
// identity boxes of a borrower or debtor, the menus and frame with the
// payee's own name in the Order By menu and the Locate grid, the dates of
// their date boxes, and the description lines that the payee record joins.
#include "forms/shared/FormParts.h"
#include "framework/entry/EntryFrame.h"

#include <QDate>
#include <QStringList>

namespace IrstaxImport {
struct Payee;
}
namespace db {
class Table;
}

namespace PropertyParts {

// The payee's boxes: the recipient's, without the combined federal/state box
// and the second TIN notice, with the delivery point before Foreign; the id
// and name boxes captioned for the form ("BORROWER'S ID Number").
std::vector<entry::Box> PayeeBoxes(const FormParts::LeftColumn& c, const QString& idCaption, const QString& nameCaption);

// The shared menus without the combined federal/state report, the name item
// of the Order By menu named for the payee ("muMainOrderByDebtorName",
// "Debtor Name"), the Order By items in the order of their captions.
std::vector<entry::MenuItem> PayeeMenus(const QString& nameItem, const QString& nameCaption);

// The recipient's frame with the payee's name item, a Locate grid without the
// CF/SF column (its name column titled nameTitle, its account accountWidth
// wide), the states' drop-down alone and no payer state ids.
entry::FrameDesc PayeeFrame(const QString& nameItem, const QString& nameTitle, int accountWidth);

// A title of three lines: it grows by one line and what stands below it in
// the right column moves down by as much.
void ThreeLineTitle(std::vector<entry::Place>& frame);

// January 1 of the tax year: a return rolled into a new year is dated so.
QDate FirstDayOfYear();
// The last date the date boxes take: the end of the year after the tax year.
QDate LatestDate();

// Description lines as the payee record carries them: each trimmed, joined
// with one blank (so an empty middle line leaves two), trimmed again and
// cut to width.
QString JoinedLines(const QStringList& lines, int width);

// A date the payee record holds at first (YYYYMMDD) that is no date ends
// the import with the conversion's error; a blank one does so too unless
// blankAllowed, when it leaves the date empty.
void RequireRecordDate(const db::Table& returns, const IrstaxImport::Payee& payee, const QString& column, int first,
                       bool blankAllowed);

}  // namespace PropertyParts
