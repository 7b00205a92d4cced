#pragma once
// The text import of returns: a comma-separated file with one return a line,
// a fixed column order per form type and, last, the Id of the client the
// line belongs to. The recipient comes first, in columns 0 to 13 for most
// forms; a form describes a recipient of its own where it differs, where its
// boxes begin, the combined federal/state state when its table has one, and
// its checks.
//
// The reading side takes the file's bytes and needs no window, so that its
// checks can be run (and fuzzed) alone; the writing side adds the lines to
// any open returns table, all of them or, after an error or a cancel, none.
#include "framework/entry/RecordRules.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/TextEncoding.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QIODevice;
class QWidget;
class TClientFeedback;
namespace db {
class Table;
}
namespace TextImport {
struct Options;
class LineReader;
}

namespace entry {

// What a column holds: an amount added to the box, an indicator ("X" for
// true), a text taken as it stands, a date (MMDDYY, MMDDYYYY or mm/dd/yyyy;
// an empty one leaves the new return's own), a whole number, a ZIP code
// with or without its extension (into Zip and ZipExt), or nothing the
// import reads (a place the format keeps for a box the form no longer has;
// its field is null).
enum class ImportKind { Money, Indicator, Text, Date, Integer, Zip, Unread, WholeOrNone, Number };
// WholeOrNone: a whole number, or, for any other text (an empty one too),
// nothing: the new return keeps its own, and the line is no bad line.
// Number: a decimal number set as it stands, not added (the 1098's shares
// and percentage, the shares transferred of the 3921 and 3922); any other
// text, an empty one too, makes the line bad.

struct TextImportColumn {
    const char* field;
    ImportKind kind;
    // A date or number column whose form names its bad value in words
    // of its own: the complaint, followed by the value as read ("Bad RMD
    // Date: "), or with the value where it holds "%1" ("Invalid Date of
    // Sale (%1)"). None: the usual complaint, naming the column.
    const char* badValue = nullptr;
};

// The writer of a form whose lines add into its returns by rules of its own
// (several keys to find the return, slots that fill up), in place of the
// usual one. A line that does not fit is left out whole; the import goes on.
class TextImportMerger {
public:
    virtual ~TextImportMerger() = default;
    enum class Placed { Added, RolledUp, LeftOut };
    // Adds a line (its columns as checked, then prepared by the form's line
    // step); when it is left out, log holds the Warning Log's lines about it.
    virtual Placed Add(const QStringList& fields, int line, QStringList& log) = 0;
    // Adds the reader's line; lineStep (may be empty) is the form's step.
    // Unless the writer overrides it, the line's columns are made as text,
    // prepared by the step and added as above; a writer that reads the line's
    // bytes itself makes no text that it does not store.
    virtual Placed Add(const TextImport::LineReader& reader, const std::function<void(QStringList&)>& lineStep,
                       QStringList& log);
    // Writes what is still held; step comes before each return written.
    virtual void Finish(const std::function<void()>& step) = 0;
};

struct TextImportDesc {
    int columns = 0;                        // per line; the last holds the client Id (see clientIdColumn)
    // The kinds of file the file dialog offers; it opens on the text files.
    QStringList fileFilters = {QStringLiteral("IRSTAX files (IRSTAX*.*)"), QStringLiteral("Text files (*.TXT)"),
                               QStringLiteral("All files (*.*)")};
    // Whether the last column is the client Id, by which the lines may be
    // filtered; a file without one is taken whole, unasked.
    bool clientIdColumn = true;
    // Whether the operator chooses between appending and rolling up (and
    // may erase the returns on file first); otherwise every line is appended.
    bool rollupOffered = true;
    // Whether the operator is asked as above with appending the only choice
    // (a form whose every line is a return of its own): only whether the
    // returns on file are erased first is chosen.
    bool appendOnly = false;
    // Whether an indicator is set by any text but "N", "0" and "F" (in
    // either case), rather than by "X" alone; an empty one is clear either way.
    bool anyTextMarks = false;
    // The recipient from column 0 on; empty: the usual one (TextImport::UsualRecipient).
    // A new return whose recipient has no apartment column gets an empty one.
    std::vector<TextImportColumn> recipient;
    int firstBoxColumn = 14;                // the first of `boxes`
    int cfspColumn = -1;                    // the CFSP state, between the recipient and the boxes; -1: none
    bool tinTypeChecked = true;             // the TIN type must be "SSN", "EIN" or "N/A"
    std::vector<TextImportColumn> boxes;    // from firstBoxColumn on, up to the client Id
    // The form's own check of a line, after the TIN's and its dates' and
    // numbers': the complaint, or empty. It may put a column in its usual form.
    QString (*checkLine)(QStringList& fields) = nullptr;
    // The same check on the line where it lies (LineReader::Text, Amount,
    // ...), without making the text of every column; it may put a column in
    // its usual form with LineReader::Put. Taken in place of checkLine.
    QString (*checkReader)(TextImport::LineReader& reader) = nullptr;
    // A text column that a line rolled up into a return gives it as well,
    // as the e-mail: when not empty and not what the return holds (1099-K:
    // its merchant category code). None: only the amounts and the e-mail.
    const char* rolledUpText = nullptr;
    // A box column (1098-C: the vehicle's number) whose value already on file,
    // or on an earlier line, keeps a line out when the operator asks for
    // unique ones in place of a roll-up: the line is counted as a duplicate.
    // The roll-up dialog then offers its two choices for vehicles.
    const char* uniqueKey = nullptr;
    // The last date a date column may hold: the latest date the window's
    // date picker takes. A later one ends the import with an error of its
    // own (not a bad line), after the line's other checks. Invalid: none.
    QDate latestDate;
    // The form's own rule for a new return, run after its columns are set
    // (a default for a date left empty); client is the client on line, may be null.
    void (*fillReturn)(db::Table& returns, const QStringList& fields, const db::Table* client) = nullptr;
    // The form's own writer, made for a run on the open table inside its
    // transaction; step comes before each return on file it reads.
    std::unique_ptr<TextImportMerger> (*merger)(db::Table& returns, const TextImport::Options& options,
                                                const std::function<void()>& step) = nullptr;
    // What the form does to each taken line before it is written (a name the
    // operator splits), made once a run; it may end the import with the
    // silent abort.
    std::function<void(QStringList&)> (*lineStep)(QWidget* owner) = nullptr;
    // The lines a merger leaves out are written to this file in the import
    // file's folder, to be imported next; a file of this name is imported a
    // line a return, without the rollup question. Empty: none.
    QString followUpFile;
    // The Warning Log's closing lines when lines were left out; "%1" stands
    // for the follow-up file's path.
    QStringList followUpFooter;
};

}  // namespace entry

namespace TextImport {

// Name, street, city, state, ZIP, delivery point, foreign, foreign line,
// TIN type, TIN, name control and account: columns 0 to 13 of most forms.
const std::vector<entry::TextImportColumn>& UsualRecipient();
// The form's recipient, or the usual one.
const std::vector<entry::TextImportColumn>& RecipientOf(const entry::TextImportDesc& desc);

// No line of the format comes near this; a longer one is not an import line.
inline constexpr qsizetype kMaxLineLength = 32768;

// The lines of a file, one after the other, each split into its columns and
// checked as the first pass checks it. The file is Windows-1252 or UTF-8
// text, as textencoding tells (a mark it begins with is no part of the
// first line); lines end with CR LF or LF.
//
// A line is split where it lies in the file: a column becomes text only when
// it is asked for, and an amount is read from its bytes, so that a million
// lines read twice (once checked, once imported) make no text that is not
// stored.
class LineReader {
public:
    // The description must outlive the reader.
    LineReader(const QByteArray& bytes, const entry::TextImportDesc& desc);
    // The lines from the device's current position on, read a slice at a
    // time into one buffer used again for every slice: a large file read
    // whole takes as much fresh memory as the file, and filling it costs
    // more than checking its lines. The device must outlive the reader; a
    // read that fails ends the file.
    LineReader(QIODevice& device, const entry::TextImportDesc& desc);

    // Reads, splits and checks the next line: false at the end of the file.
    // A line that fails raises EBadImportFile when it is the first line and
    // EBadImportData (its text the reason, its record the line) when it is a later one.
    bool Next();
    // Back to the first line.
    void Rewind();
    // The number of the line last read (from 1); 0 before the first.
    int LineNumber() const { return line_; }
    // How much of the file has been read, in thousandths.
    int ThousandthsRead() const { return size_ <= 0 ? 1000 : int((before_ + pos_) * 1000 / size_); }
    // One column of the line last read, trimmed, the TIN without blanks, a
    // date in its usual form: what Fields() holds for it.
    QString Text(int column) const;
    // Whether the column is empty.
    bool IsEmpty(int column) const;
    // Whether the column holds just this text.
    bool Is(int column, QLatin1StringView text) const;
    // The column read as the standard conversion reads an amount; none when
    // it is not one (an empty column included).
    std::optional<Currency> Amount(int column) const;
    // Every column of the line last read as text, made when asked for.
    const QStringList& Fields() const;
    // Puts a column of the line last read in its usual form (a check's).
    void Put(int column, QString text);
    // The line last read as the file has it, without its line end.
    QString RawLine() const;
    // The line's client Id column, trimmed and upper-cased.
    QString ClientId() const;
    // Whether the line's client Id is this one (an upper-case Id).
    bool IsClient(const QString& clientId) const;
    const entry::TextImportDesc& Desc() const { return desc_; }
    // The encoding the file is read in.
    textencoding::Encoding Encoding() const { return encoding_; }
    // The columns of the TIN type and of the TIN; -1 when the recipient has none.
    int TINTypeColumn() const { return tinTypeColumn_; }
    int TINColumn() const { return tinColumn_; }
    // Ends the import with its own error when a date column holds a date
    // past the description's latest. Next() asks it after the form's own
    // check; a form whose date comes first asks it in its check.
    void CheckLatestDates() const;

private:
    // A column's bytes in the line. A plain one (no quote, no no-break
    // space) is trimmed and reads as it stands; any other is read through
    // the comma text rule.
    struct Column {
        qsizetype begin = 0;
        qsizetype end = 0;
        bool plain = true;
    };

    [[noreturn]] void Refuse(const QString& reason) const;
    // Keeps the unread rest and adds the device's next slice after it;
    // false when nothing was added.
    bool Refill();
    void Split();
    // The column as the comma text rule reads it, before any check changes it.
    QString ReadText(int column) const;
    // The text a check put in place of the column's own; nullptr when none did.
    const QString* Changed(int column) const;
    void Change(int column, QString text);
    void CheckTIN();
    void CheckKinds();

    const entry::TextImportDesc& desc_;
    textencoding::Encoding encoding_ = textencoding::Encoding::Windows1252;
    int tinTypeColumn_ = -1;
    int tinColumn_ = -1;
    QByteArray bytes_;
    QIODevice* device_ = nullptr;
    qint64 start_ = 0;       // the device's position of the first line
    qint64 size_ = 0;        // the bytes from there to the end
    qint64 before_ = 0;      // the bytes before data_
    QByteArrayView data_;    // the bytes, or the part of the file in bytes_
    bool ended_ = true;      // data_ holds the end of the file
    qsizetype pos_ = 0;      // in data_
    int line_ = 0;
    QByteArrayView text_;  // the line last read, without its line end
    // The date, whole-number and number columns, in the order they are checked.
    struct ReadKind {
        int column;
        entry::ImportKind kind;
        const char* badValue;
    };
    std::vector<ReadKind> readKinds_;
    std::vector<Column> columns_;
    std::vector<std::pair<int, QString>> changed_;
    mutable QStringList fields_;
    mutable bool fieldsMade_ = false;
    // The amounts read from the line last read: a line's amounts are read by
    // its check and again by its writer. A column's is kept while its mark
    // is the line's; a new line, or a change to the column, forgets it.
    struct KeptAmount {
        quint64 mark = 0;
        std::optional<Currency> amount;
    };
    mutable std::vector<KeptAmount> amounts_;
    quint64 amountsMark_ = 1;
};

// Every column of the returns table the description names, once each.
QStringList NamedColumns(const entry::TextImportDesc& desc);

// What the first pass learns of a file.
struct FileCounts {
    int lines = 0;
    int clientLines = 0;       // lines whose client Id is the client's
    bool anyClientId = false;  // some line names a client
};

// The first pass: every line read and checked (the errors of Next), the
// lines counted. The reader is left at the end of the file. step, when
// given, comes before each line; false ends the pass with the silent abort.
FileCounts CheckLines(LineReader& reader, const QString& clientId, const std::function<bool()>& step = {});

// The amounts of the reader's line, one for each money column of the form
// in column order. A column that is not a number (an empty one included)
// raises EBadImportData naming the column, its record the line.
void ReadAmounts(const LineReader& reader, std::vector<Currency>& amounts);
// The complaint about the first money column of the reader's line that is
// not a number (an empty one included), as ReadAmounts would raise it; empty
// when every one is. A form's first-pass check calls it so that a bad amount
// refuses the file before anything is written.
QString CheckAmounts(const LineReader& reader);
// An amount column's value; none when the text is not a number the currency holds.
std::optional<Currency> ParseAmount(const QString& text);
// The complaint about an amount column that is not a number (column from 0).
QString AmountError(const QString& text, int column);
// The complaint about a whole-number column that is not one (column from 0).
QString IntegerError(const QString& text, int column);
// Whether an indicator column's text sets it, as the description reads marks.
bool IsMark(const entry::TextImportDesc& desc, const QString& text);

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
    // The form's step of each taken line (TextImportDesc::lineStep); none: the line as read.
    std::function<void(QStringList&)> lineStep;
};

struct Totals {
    int excluded = 0;  // lines of other clients left out by the filter
    int added = 0;     // new returns
    int rolledUp = 0;  // lines added to a return of the same TIN
    int duplicates = 0;  // lines kept out by the unique key
    // Of a form's own writer: the lines it left out, as the file has them,
    // and the Warning Log's lines about them.
    QStringList leftOut;
    QStringList log;
    // The file's encoding, in which the lines left out are written back.
    textencoding::Encoding encoding = textencoding::Encoding::Windows1252;
};

// The new returns of an import, appended in bulk: each starts from the
// new-return values (RecordRules::NewReturn) set once and kept, with a
// Counter, a TIN-matching number and an identifier of its own, and the
// stamps of the run. The usual writer and a form's own build on it.
class NewReturns {
public:
    // Reads the returns on file first, whose TIN-matching numbers a new one
    // must not repeat: step, then visit when given, on each, in the order
    // of entry. The table's database is in a transaction.
    NewReturns(db::Table& returns, const Options& options, const entry::RecordRulesDesc& rules,
               const std::function<void()>& step, const std::function<void()>& visit = {});
    ~NewReturns();
    NewReturns(const NewReturns&) = delete;
    NewReturns& operator=(const NewReturns&) = delete;
    // A new row with its defaults, for the line's values: its Counter.
    qint64 Append();
    // The values the form sets at every post, then the row goes in.
    void Post();
    // The rows go in, held aside until now, a slice at a time with step
    // (may be empty) between two; after this the table's returns can be
    // edited. Until then a look-up in the table need not see its returns
    // on file: they are all read as the run begins.
    void Finish(const std::function<void()>& step);
    // What a post gives a return the import edits, in edit state.
    void Stamp();

private:
    struct Appending;
    db::Table& t_;
    const Options& options_;
    const entry::RecordRulesDesc& rules_;
    std::unique_ptr<Appending> appending_;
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
