#pragma once
// What the forms' filing descriptions share: description lines joined as a
// payee record carries them, and a date the IRSTAX import reads back from one.
#include <QString>
#include <QStringList>

namespace IrstaxImport {
struct Payee;
}
namespace db {
class Table;
}

namespace FilingParts {

// Description lines as the payee record carries them: each trimmed, joined
// with one blank (so an empty middle line leaves two), trimmed again and
// cut to width.
QString JoinedLines(const QStringList& lines, int width);

// A date the payee record holds at first (YYYYMMDD) that is no date ends
// the import with the conversion's error; a blank one does so too unless
// blankAllowed, when it leaves the date as the new return has it.
void RequireRecordDate(const db::Table& returns, const IrstaxImport::Payee& payee, const QString& column, int first,
                       bool blankAllowed);

}  // namespace FilingParts
