#pragma once
// What the property and debt windows share beyond the families' parts (the
// payee's boxes, menus and frame among them): the dates of their date boxes,
// and the description lines that the payee record joins.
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

// The payee's boxes, menus and frame are the shared ones.
using FormParts::PayeeBoxes;
using FormParts::PayeeMenus;
using FormParts::PayeeFrame;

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
