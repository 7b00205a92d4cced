#pragma once
// Intelligent Mail barcode encoder: turns a 20-digit tracking code and a
// routing code (ZIP, ZIP+4 or ZIP+4+delivery point) into the 65 bars of the
// barcode, one letter per bar: A ascender only, D descender only, F both
// (full bar), T neither (tracker only). The barcode font of the forms prints
// these letters as bars.
#include <QString>

namespace imb {

// Result of an encoding. The numbers follow the result codes of the postal
// encoder library the program was written against, so a caller that logs or
// compares them sees the same values; the library's internal failures
// (self test, table, conversion) cannot happen here and have no entry.
enum Result : int {
    Ok = 0,
    BarBufferNull = 2,         // no output buffer
    TrackingNull = 7,          // no tracking code
    RoutingNull = 8,           // no routing code (pass "" for none)
    TrackingBadLength = 9,     // tracking code is not 20 characters
    TrackingNotDigits = 10,    // tracking code holds a character other than 0-9
    TrackingBadDigit2 = 11,    // second tracking digit (barcode identifier) is not 0-4
    RoutingBadLength = 12,     // routing code is not 0, 5, 9 or 11 characters
    RoutingNotDigits = 13,     // routing code holds a character other than 0-9
};

constexpr int kBarCount = 65;
constexpr int kBufferSize = kBarCount + 1;

// Checks are made in the order of the enum above (null pointers first, then
// the tracking code, then the routing code); the first failure is returned.
// On success `buffer` (at least kBufferSize bytes) holds the 65 bar letters and
// a NUL; on any error it holds an empty text (when it is not null).
int encodetr(const char* tracking, const char* routing, char* buffer);

// The same for Qt text. On error `*bars` is cleared.
int Encode(const QString& tracking, const QString& routing, QString* bars);

}  // namespace imb
