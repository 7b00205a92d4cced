#pragma once
// Number, text and date formatting of the original runtime, reproduced so that
// reports, prints and files show exactly what the program always showed.
//
// The program runs with fixed format settings: decimal point ".", thousands
// separator ",", currency "$" written before the amount with negative amounts
// in parentheses ("($1,234.50)"), two currency decimals, date separator "/",
// short date "mm/dd/yyyy" (see DateFormat.h).
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateFormat.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>

// Currency travels in QVariant (Format arguments, dataset values).
Q_DECLARE_METATYPE(Currency)

namespace rtl {

// The runtime's Format: directives %[index:][-][width][.precision]type with
// the types d, u, x, p (integers), e, f, g, n, m (numbers), s (text); "%%" is a
// percent sign. Index, width and precision may be "*" (taken from the next
// argument, an integer). An index makes the following directives continue
// after it.
//   d  decimal integer; a precision pads the digits with zeros
//   u  unsigned decimal (a negative 32-bit value reads as its unsigned twin)
//   x  upper-case hexadecimal; a precision pads with zeros
//   p  an integer as eight hexadecimal digits
//   e  "-d.ddd...E+ddd", precision significant digits (default 15)
//   f  fixed, precision decimals (default 2)
//   g  shortest of fixed and scientific, precision significant digits (default 15)
//   n  like f with thousands separators ("1,234.50")
//   m  money: "$1,234.50", negative "($1,234.50)", precision decimals (default 2)
//   s  text; a precision cuts it to that many characters
// Integer arguments: int, uint, qint64, quint64 (and the smaller integer
// types). Number arguments: double, float, Currency (written exactly) and the
// integer types. Text arguments: QString, QChar, QByteArray (UTF-8). A missing
// argument or one of the wrong kind raises EConvertError. A width right-aligns
// the text in that many blanks; "-" left-aligns it.
QString Format(const QString& format, const QVariantList& args);

// Format masks: "0" a digit always shown, "#" a digit shown when significant,
// "." the decimal point, "," anywhere asks for thousands separators, "E+0"
// (or "E-", "e+", "e-") scientific notation, text in '...' or "..." and any
// other character literally. Up to three sections separated by ";": positive;
// negative;zero. The negative section shows the value without its sign; a
// value that rounds to zero uses the zero section (or the first). An empty
// mask gives FloatToStr. The shown digits are rounded half away from zero on
// the decimal value (a double is first taken to 15 significant digits;
// FormatCurr is exact).
QString FormatFloat(const QString& mask, double value);
QString FormatCurr(const QString& mask, Currency value);

// The runtime's general number text: at most 15 significant digits, no
// trailing zeros, scientific ("1E20", "1.5E-7") when the integer part needs more
// than 15 digits or the value is below 0.0001.
QString FloatToStr(double value);
// A single-precision value as the shortest text that reads back to the same
// single, in the same general style (0.1f gives "0.1").
QString SingleToStr(float value);

}  // namespace rtl
