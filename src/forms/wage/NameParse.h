#pragma once
// Splitting an employee's full name into first, middle and last name by the
// name format the operator chose for an import.
#include <QString>

namespace NameParse {

enum class Format { None = -1, FirstMiddleLast = 0, LastFirstMiddle = 1 };

struct Parts {
    QString first;
    QString middle;
    QString last;
};

struct Split {
    Parts parts;
    // The full name as it was split: commas as blanks, one blank between words.
    QString fullName;
    // False where the operator must look at the result (too many words).
    bool sure = true;
};

// The full name with every comma a blank, every run of blanks one blank,
// trimmed.
QString Tidy(const QString& fullName);

// Splits a full name by a chosen format (not Format::None).
Split SplitFullName(const QString& fullName, Format format);

}  // namespace NameParse
