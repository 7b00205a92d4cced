#pragma once
// Common routines of the whole program: cutting, padding and cleaning texts,
// taxpayer identification numbers, money texts, address lines, telephone and
// e-mail checks, due dates and comma-separated lines; the message boxes,
// confirmations and error routines; and the two small text scramblers.
//
// Positions in texts count from 1. The fixed-width filing formats are built
// from MidStr, LeftStr, RightStr, PadLeftZeros, PadRightSpaces, Spaces and
// CentsToText, so their behaviour at the edges (texts shorter or longer than
// the width) is part of those formats.
#include "platform/rtl/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>

namespace Vexa {

// --- cutting and padding -----------------------------------------------------

// The first n characters, or the text unchanged when it is shorter; empty for n <= 0.
QString LeftStr(const QString& text, int n);
// The last n characters, or the text unchanged when it is shorter; empty for n <= 0.
QString RightStr(const QString& text, int n);
// count characters from position from; count blanks (nothing of the text)
// when the text is shorter than from + count - 1.
QString MidStr(const QString& text, int from, int count);
// Right-justified with leading zeros; a longer text keeps its last n characters.
QString PadLeftZeros(int n, const QString& text);
// Left-justified with trailing zeros, cut to n.
QString PadRightZeros(int n, const QString& text);
// Right-justified with leading blanks; a longer text keeps its last n characters.
QString PadLeftSpaces(int n, const QString& text);
// Left-justified with trailing blanks, cut to n.
QString PadRightSpaces(int n, const QString& text);
QString Spaces(int n);
QString Zeros(int n);
QString RepeatChar(QChar ch, int n);
// Without leading and trailing blanks and control characters.
QString TrimText(const QString& text);
bool NotBlank(const QString& text);
// Shortens the text before its first NUL character.
void CutAtNul(QString& text);

// --- small text edits ----------------------------------------------------------

QString AddBackslash(const QString& text);
QString AddPeriod(const QString& text);
QString RemoveTrailingBackslash(const QString& text);
QString RemoveTrailingBar(const QString& text);
void RemoveTrailingSemicolon(QString& text);
// "Smith" -> "Smith's", "Jones" -> "Jones'".
QString Possessive(const QString& text);
QString BackslashToSlash(const QString& text);
QString RemoveBlanks(const QString& text);
QString RemoveAmpersands(const QString& text);
void RemoveCommas(QString& text);
// The first "$" becomes a blank.
void DollarToBlank(QString& text);
// Every no-break space (character 160) becomes a blank.
void NbspToBlank(QString& text);
// Keeps only the digits (a blank text is left as it is).
void DigitsOnly(QString& text);
// Every character but blank, "&", "-", digits and letters A-Z becomes a blank
// (a blank text is left as it is). Used for texts sent to the IRS.
void BlankSpecialChars(QString& text);
// Leading zeros and group separators of a formatted amount become blanks;
// a zero amount shows "0.00".
QString BlankLeadingZeros(const QString& formatted);
// Capitalises the first letter of each word, small words ("of", "the", ...)
// inside the text in lower case. Unchanged when capitalize is false.
QString ProperCase(const QString& text, bool capitalize);
QString ProperCaseLower(const QString& text);

// --- taxpayer identification numbers -----------------------------------------

// "SSN" 123-45-6789, "EIN" 12-3456789, "N/A" nothing; a short TIN is padded
// with leading zeros; with noDashes the TIN as stored.
QString FormatTIN(const QString& tinType, const QString& tin, bool noDashes);
// As FormatTIN, an SSN masked to its last four digits (XXX-XX-1234).
QString FormatTINMasked(const QString& tinType, const QString& tin, bool noDashes);
// The employee's number on a W-2.
QString FormatW2SSN(const QString& tinType, const QString& tin, bool leaveBlank, bool appliedFor, bool raw);
// True when the number cannot be a TIN (an empty one is not invalid).
bool IsInvalidTIN(const QString& tin);

// --- money and numbers --------------------------------------------------------

// A decimal text as currency; with impliedDecimal a text without "." holds
// cents. An unreadable text raises rtl::EConvertError.
Currency TextToCurrency(const QString& text, bool impliedDecimal);
// A fixed-width field of cents as currency; 0 for anything unreadable.
Currency CentsFromText(const QString& text, int from, int count);
// Whole cents (fraction of a cent dropped) right-justified with zeros in
// width characters; a negative amount starts with "-".
QString CentsToText(int width, Currency amount);
// The number in a text such as "4,075.50" or "(12)" as a plain number text
// ("4075.5", "-12"); "0" when there is none.
QString NumberFromText(const QString& text);
// textB when x is whole, otherwise textA.
QString ChooseByFraction(const QString& textA, const QString& textB, double x);
double MinFloat(double a, double b);
int Sign(int64_t value);
double RoundTo(int decimals, double x);

// --- addresses, telephone, e-mail, files, dates, lists ---------------------------

// City, state, ZIP and ZIP+4 within width characters (0: no limit).
QString JoinCityStateZip(const QString& city, const QString& state, const QString& zip, const QString& zipExt,
                         int width);
// City, state and ZIP, the city shortened to fit the width; zipExt is not used.
QString JoinCityLine(const QString& city, const QString& state, const QString& zip, const QString& zipExt,
                     int width);
QString CityStateZip32(const QString& city, const QString& state, const QString& zip, const QString& zipExt);
QString CityStateZipWide(const QString& city, const QString& state, const QString& zip, const QString& zipExt);
QString CityStateZipNoLimit(const QString& city, const QString& state, const QString& zip, const QString& zipExt);
QString CityLine40(const QString& city, const QString& state, const QString& zip, const QString& zipExt);
// 555-1234, 800-555-1234, 800-555-1234/567.
QString FormatPhone(const QString& digits);
bool IsValidEmail(const QString& address);
// Only letters, digits, "-", "." and "_".
bool IsMailNameChars(const QString& text);
bool IsValidFileName(const QString& name);
// The first Monday-to-Friday date on or after base + days, as "mm/dd/yyyy".
QString NextWorkday(int days, const QDate& base);
// The same from today's date.
QString NextWorkday(int days);
// The items of a comma-separated line (quotes group, items trimmed).
void SplitCSV(const QString& line, QStringList& list);
// A list as one comma text, the form of the export files and of the lists
// kept in the settings: items joined by ","; an item holding a blank, a
// control character, a double quote or a comma is put in double quotes with
// inner quotes doubled; a list of one empty item is written as "".
QString CommaText(const QStringList& items);
// Reads a comma text back into items; false (and list untouched) when it is
// not one (an unclosed quote, text after a closing quote).
bool ReadCommaText(const QString& text, QStringList& list);

// --- message boxes, confirmations and errors -----------------------------------

// Message boxes by codes: buttons 0 Abort/Retry/Ignore, 1 OK, 2 OK/Cancel,
// 3 Retry/Cancel, 4 Yes/No, 5 Yes/No/Cancel; default 0-3 the first to fourth
// button; icon 0 and 1 stop, 2 information, 3 warning, 4 question, 5 warning.
// The result is the button pressed (ui::Button, the Windows values).
int MessageBoxRes(int textId, int captionId, int buttons, int defaultButton, int icon);
int MessageBoxResText(int textId, const QString& caption, int buttons, int defaultButton, int icon);
// The only box that stays on top of every window.
int MessageBoxText(const QString& text, const QString& caption, int buttons, int defaultButton, int icon);
int MessageBoxFmtRes(int textId, int captionId, int buttons, int defaultButton, int icon,
                     const QVariantList& textArgs, const QVariantList& captionArgs);
int MessageBoxFmt(const QString& textFormat, const QString& captionFormat, int buttons, int defaultButton,
                  int icon, const QVariantList& textArgs, const QVariantList& captionArgs);

bool ConfirmCancelChanges();
bool ConfirmCancelProcess();
bool ConfirmDeleteClientReturns();
// True without asking when ask is false.
bool ConfirmDelete(const QString& what, bool ask);
bool ConfirmAddAnother(const QString& kind, const QString& value);
// ui::Yes, ui::No or ui::Abort.
int ConfirmDuplicateTIN(const QString& tin);
int ConfirmAbortUnfinished(const QString& what);
int ConfirmVerifyFile(const QString& fileName);
int ConfirmImport(const QString& text);
bool ConfirmProceed(const QString& text);
bool ConfirmRestore(const QString& text);
// At screen position (x, y); (-1, -1) centres it.
bool ConfirmQuestion(const QString& text, int x = -1, int y = -1);
bool ConfirmRecordedAddAnother(const QString& text);
bool ConfirmOperatorAbort();

// Information box at screen position (x, y); (-1, -1) centres it.
void InfoMessage(const QString& text, int x = -1, int y = -1, const QRect& keepClear = {});
// A help topic by its number. The program has no help file here, so the
// operator is told that the topic is not available.
void ShowHelpTopic(int topic);

// The error routines: beep, show the text in an error box (a final "." added
// unless it ends in "!" or ".") and end the operation with rtl::EAbort.
[[noreturn]] void RaiseError(const QString& text);
[[noreturn]] void RaiseResError(int resourceId);
[[noreturn]] void RaiseResFmtError(int resourceId, const QVariantList& args);
[[noreturn]] void RaiseFmtError(const QString& format, const QVariantList& args);

// Distance kept from the bottom of the screen: 100 pixels.
int ScreenMargin();
// The top that leaves ScreenMargin() pixels below a window of that height on
// the primary screen, or on a screen of screenHeight pixels.
int BottomAlignedTop(int height);
int BottomAlignedTop(int height, int screenHeight);

// --- scramblers ------------------------------------------------------------------

// The key of a client's master password: the trimmed, upper-cased Id, each
// character code times its position, summed modulo 65536.
uint16_t ClientIdHash(const QString& clientId);
// Shifts each byte by key + its position (counting from 1), modulo 256. The
// byte forms are the real ones; the text forms take and give texts whose
// characters are bytes (codes 0 to 255; a character above 255 counts as its
// low byte).
QByteArray ShiftEncode(const QByteArray& bytes, uint8_t key);
QByteArray ShiftDecode(const QByteArray& bytes, uint8_t key);
QString ShiftEncode(const QString& text, uint8_t key);
QString ShiftDecode(const QString& text, uint8_t key);

}  // namespace Vexa
