#pragma once
// The one collation of case-insensitive indexes and text comparisons. SQLite's
// own NOCASE folds the ASCII letters only, so "peña" would miss "PEÑA" and
// "Äpfel" would sort after "Zebra"; this one folds case by Unicode and puts a
// letter with an accent next to the plain letter. It is registered on every
// connection, and the name below is the only spelling of it.
#include <QString>
#include <string_view>

struct sqlite3;

namespace db {

inline constexpr char kNoCaseCollation[] = "UNICODE_NOCASE";

// " COLLATE UNICODE_NOCASE": after the value side of a comparison, an ORDER BY
// term or an index column.
QString CollateNoCase();

// Compares two UTF-8 texts: first by their letters without case or accents,
// then, on a tie, by their case-folded characters. Texts that differ only in
// case are equal; everything else is a total order, as an index needs.
int CompareNoCase(std::string_view a, std::string_view b);

// Makes the collation known to a connection (SQLITE_OK or the engine's code).
int RegisterNoCase(sqlite3* handle);

}  // namespace db
