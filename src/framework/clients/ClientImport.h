#pragma once
// The client import file: one client a line, 130 comma-separated columns
// (Id, names, addresses, identification, telephones, then fifty state and
// state-Id pairs). The whole file is read and checked before anything is
// written; the clients then go in as one transaction, and rows the database
// refuses (an Id already on file) are listed in the Warning Log.
#include "framework/importexport/ImportErrors.h"

#include <QString>
#include <QStringList>
#include <vector>

class TQLDM;
class TClientFeedback;

namespace ClientImport {

inline constexpr int kColumns = 130;
// No line of the format comes near this; a longer one is not a client file.
inline constexpr qsizetype kMaxLineBytes = 32768;

// Reads and checks every line: the columns of each, in file order. The file
// is Windows-1252 or UTF-8 text, as textencoding tells. Raises
// EBadImportFile (reported with 1010) or EBadImportData (reported with 1011
// and the record number), or shows the error of a bad Id (1043 to
// 1045) and raises the silent abort.
std::vector<QStringList> ReadFile(const QString& fileName);

struct TImportTotals {
    int done = 0;
    int refused = 0;
    int imported = 0;
    bool cancelled = false;
};

// Adds the checked rows to the data module's Client and CSID tables in one
// transaction; a row the database refuses is skipped with a log line.
TImportTotals ImportRows(TQLDM& dm, const std::vector<QStringList>& rows, TClientFeedback& feedback);

// The command once a file is chosen: read and check, report a bad file,
// confirm, import, and put the data module's Client cursor back as it was.
void ImportFile(TQLDM& dm, const QString& fileName, TClientFeedback& feedback);

}  // namespace ClientImport
