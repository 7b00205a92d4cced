#pragma once
// The pages of a PDF file, read in this process by the PDF library.
#include <QString>

namespace testsupport {

// Throws std::exception for a file that cannot be read: missing, damaged,
// or locked by another password. With repair false a broken
// cross-reference is not mended, so a file cut short counts as damaged.
int PdfPages(const QString& file, const char* password = nullptr, bool repair = true);

}  // namespace testsupport
