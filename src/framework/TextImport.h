#pragma once
// The text import of returns: a comma-separated file with one return a line,
// a fixed column order per form type and, last, the Id of the client the
// line belongs to. Columns 0 to 14 (the recipient) are the same for every
// form; a form describes its own columns from 15 on.
//
// The reading side takes the file's bytes and needs no window, so that its
// checks can be run (and fuzzed) alone; the writing side adds the lines to
// any open returns table, all of them or, after an error or a cancel, none.
#include "framework/RecordRules.h"
#include "platform/rtl/Currency.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TClientFeedback;
namespace db {
class Table;
}

namespace entry {

// What a column of the form's own holds: an amount added to the box, an
// indicator ("X" for true) or a text taken as it stands.
enum class ImportKind { Money, Indicator, Text };

struct TextImportColumn {
    const char* field;
    ImportKind kind;
};

struct TextImportDesc {
    int columns = 0;                        // per line; the last holds the client Id
    std::vector<TextImportColumn> boxes;    // columns 15 on, up to the client Id
};

}  // namespace entry

namespace TextImport {

inline constexpr int kTINTypeColumn = 10;
inline constexpr int kTINColumn = 11;
inline constexpr int kFirstBoxColumn = 15;
// No line of the format comes near this; a longer one is not an import line.
inline constexpr qsizetype kMaxLineLength = 32768;

// The lines of a file, one after the other, each split into its columns and
// checked as the first pass checks it. The file is Windows-1252 text; lines
// end with CR LF or LF.
class LineReader {
public:
    // The description must outlive the reader.
    LineReader(const QByteArray& bytes, const entry::TextImportDesc& desc);

    // Reads, splits and checks the next line: false at the end of the file.
    // A line that fails raises EBadImportFile when it is the first line and
    // EBadImportData (its text the reason, its record the line) when it is a later one.
    bool Next();
    // Back to the first line.
    void Rewind();
    // The number of the line last read (from 1); 0 before the first.
    int LineNumber() const { return line_; }
    // The columns of the line last read, trimmed, the TIN without blanks.
    const QStringList& Fields() const { return fields_; }
    // The line's client Id column, trimmed and upper-cased.
    QString ClientId() const;
    const entry::TextImportDesc& Desc() const { return desc_; }

private:
    [[noreturn]] void Refuse(const QString& reason) const;

    const entry::TextImportDesc& desc_;
    QString text_;
    qsizetype pos_ = 0;
    int line_ = 0;
    QStringList fields_;
};

// What the first pass learns of a file.
struct FileCounts {
    int lines = 0;
    int clientLines = 0;       // lines whose client Id is the client's
    bool anyClientId = false;  // some line names a client
};

// The first pass: every line read and checked (the errors of Next), the
// lines counted. The reader is left at the end of the file.
FileCounts CheckLines(LineReader& reader, const QString& clientId);

// The amounts of the reader's line, one for each money column of the form
// in column order. A column that is not a number (an empty one included)
// raises EBadImportData naming the column, its record the line.
void ReadAmounts(const LineReader& reader, std::vector<Currency>& amounts);

struct Options {
    QString clientId;       // the client on line: the returns' Id, and the filter
    bool filtered = false;  // only the lines whose client Id is the client's
    bool rollup = false;    // a line of a TIN already in the table adds to that return
    bool erase = false;     // the table's returns are deleted first
    QString user;           // the audit columns' user
    // Whether the CF/SF state column may be taken (a combined federal/state state, or empty).
    std::function<bool(const QString&)> isCFSPState;
    // How a new return is made, before the line's values go in: the form's
    // rules (none: a recipient's) and what the window carries into it. Its
    // client Id is clientId and its TIN-matching numbers are drawn here.
    const entry::RecordRulesDesc* rules = nullptr;
    RecordRules::NewReturnContext newReturn;
};

struct Totals {
    int excluded = 0;  // lines of other clients left out by the filter
    int added = 0;     // new returns
    int rolledUp = 0;  // lines added to a return of the same TIN
};

// The second pass: the returns of the reader's lines, from its first line,
// written to the open table inside one transaction of its database. The
// table's index becomes IX_DEFAULT. A new return has the new-return values
// (RecordRules::NewReturn) and the audit columns a post would give it; a rolled-up one is edited and
// posted. Every line steps the feedback (Cancel ends with the silent abort)
// and counts it. Any error, the erase's included, and a cancel roll
// everything back, so the table is as it was; a bad line raises
// EBadImportData with its number. The caller starts and finishes the feedback's progress.
Totals ImportLines(db::Table& returns, LineReader& reader, const Options& options, TClientFeedback& feedback);

}  // namespace TextImport
