#pragma once
// Dates and times as the original runtime wrote and read them, under the
// program's settings: date separator "/", time separator ":", short date
// "mm/dd/yyyy", English month and day names, "AM"/"PM".
//
// A date is a QDate; an invalid QDate is an empty date (no value) and writes
// as an empty text. The zero date, day 0 of the runtime's day count
// (12/30/1899), is a real date and writes as "12/30/1899".
#include <QDate>
#include <QDateTime>
#include <QString>

namespace rtl {

// 12/30/1899, day 0 of the day count.
QDate ZeroDate();

// "mm/dd/yyyy" ("01/05/2015"); "" for an empty date.
QString DateToStr(const QDate& date);
// The same, but "" for the zero date too: a form's date box that was never
// given a date prints nothing.
QString DateToStrNonZero(const QDate& date);

// Reads month/day/year separated by "/" (m/d/yyyy, mm/dd/yyyy, blanks allowed
// around the numbers). With only month/day the year is the current one. A year
// of one or two digits is placed by the runtime's century window of 50 years:
// it is taken in the century that puts it no earlier than 50 years before the
// current year (in 2015, "15" is 2015, "65" is 1965 and "64" is 2064).
// StrToDate raises EConvertError ("'text' is not a valid date") on bad text.
QDate StrToDate(const QString& text);
bool TryStrToDate(const QString& text, QDate& date);

// The runtime's date-time patterns (letters in either case):
//   d dd        day, without / with a leading zero; ddd dddd short / long day name
//   m mm        month (minutes when right after an hour); mmm mmmm month name
//   yy yyyy     two- or four-digit year
//   h hh        hour (12-hour clock when the pattern holds am/pm, a/p or ampm)
//   n nn        minutes; s ss seconds
//   am/pm a/p   written in the case of the pattern; ampm writes "AM" or "PM"
//   /  :        the date and time separators
//   '...' "..." literal text; any other character is copied
// An invalid date-time gives "".
QString FormatDateTime(const QString& format, const QDateTime& value);
QString FormatDateTime(const QString& format, const QDate& value);

// Days since 12/30/1899 with the time of day as the fraction (before the zero
// date the fraction still counts forward from midnight: -1.25 is 12/29/1899
// 6:00). An invalid date-time gives 0.
double DateTimeToDouble(const QDateTime& value);
double DateToDouble(const QDate& value);
// The reverse, to the nearest millisecond.
QDateTime DoubleToDateTime(double value);

}  // namespace rtl
