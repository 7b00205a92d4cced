#pragma once
// What the property and debt windows share beyond the families' parts (the
// payee's boxes, menus and frame among them): the places of their frame, the
// dates of their date boxes, and the description lines that the payee record joins.
#include "forms/shared/FilingParts.h"
#include "forms/shared/FormParts.h"
#include "framework/entry/EntryFrame.h"

#include <QDate>
#include <QStringList>

namespace PropertyParts {

// The payee's boxes, menus and frame are the shared ones.
using FormParts::PayeeBoxes;
using FormParts::PayeeMenus;
using FormParts::PayeeFrame;

// The places of the common frame on a payee's form are the shared ones.
using FormParts::PayerNames;
using FormParts::PayeeFramePlaces;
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

using FormParts::FirstDayOfYear;
// The last date the date boxes take: the end of the year after the tax year.
QDate LatestDate();

// Description lines joined as the payee record carries them, and a date
// read back from it: the shared filing parts.
using FilingParts::JoinedLines;
using FilingParts::RequireRecordDate;

}  // namespace PropertyParts
