#pragma once
// What the property and debt windows share beyond the families' parts (the
// payee's boxes, menus and frame among them): the places of their frame, the
// dates of their date boxes, and the description lines that the payee record joins.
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

// The places of the common frame on a payee's form: the payer's block, its
// hint and its id box named for the payer ("CREDITOR'S ..."), no B-notices
// (these forms send none), and a title of more lines taking titleDrop pixels
// more, its rule and what stands under it moving down as far. The payer's
// block and telephone open the client editor.
struct PayerNames {
    QString block, hint, federalId;
};
std::vector<entry::Place> PayeeFramePlaces(const FormParts::LeftColumn& c, QRect omb, const PayerNames& payer,
                                           int titleDrop);
std::vector<entry::ClientClick> PayeeClicks();

// The payee's frame whose box 1 is a date: asked of every return, a
// correction's too, before its taxpayer id (with the string-table message,
// or with message 0 the label as the text), and no later than LatestDate().
struct BoxOneDate {
    QString control, column, label;
    int message;
};
entry::FrameDesc DatedPayeeFrame(const QString& nameItem, const QString& nameTitle, int accountWidth,
                                 const BoxOneDate& date);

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
