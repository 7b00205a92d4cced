#include "framework/importexport/TextImport.h"

#include <cmath>

#include "foundation/BulkJob.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "framework/clients/ClientFeedback.h"
#include "framework/importexport/ExportWriter.h"
#include "framework/importexport/ImportErrors.h"
#include "framework/importexport/ImportedColumn.h"
#include "platform/db/StagedTable.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/sys/Services.h"

#include <QHash>
#include <QIODevice>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>
#include <optional>

namespace TextImport {

namespace {

const QString kEmail = QStringLiteral("Email");
constexpr QLatin1StringView kNotAvailable("N/A");
constexpr QLatin1StringView kMark("X");

// The two returns of a TIN that IX_TIN finds alike.
QString TINKey(const QString& tin) { return tin.toCaseFolded(); }

// A date column in the program's short date form: six digits are MMDDYY of
// this century, eight MMDDYYYY; any other text stands as written.
QString UsualDate(const QString& text)
{
    if (text.size() == 6)
        return text.left(2) + QLatin1Char('/') + text.mid(2, 2) + QStringLiteral("/20") + text.right(2);
    if (text.size() == 8)
        return text.left(2) + QLatin1Char('/') + text.mid(2, 2) + QLatin1Char('/') + text.right(4);
    return text;
}

// The column of a field among columns that begin at first; -1 when absent.
int ColumnOf(const std::vector<entry::TextImportColumn>& columns, const char* field)
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (qstrcmp(columns[i].field, field) == 0)
            return int(i);
    return -1;
}

// Blanks and control characters, which the comma text rule trims, and the
// no-break space, which it reads as a blank.
bool Blank(char byte) { return static_cast<unsigned char>(byte) <= ' ' || byte == '\xA0'; }

// The usual form of an amount, read from its bytes: a sign, whole digits, a
// point and up to four decimals. Anything else is none, and is read by the
// standard conversion (which gives what this gives wherever this gives one).
std::optional<Currency> PlainAmount(QByteArrayView text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == '-';
    if (!text.isEmpty() && (text[0] == '-' || text[0] == '+'))
        ++i;
    // More digits than these are left to the standard conversion, before they overflow.
    constexpr int kWholeDigits = 14;
    constexpr int kDecimals = 4;
    int64_t whole = 0;
    int wholeDigits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++wholeDigits) {
        if (wholeDigits == kWholeDigits)
            return std::nullopt;
        whole = whole * 10 + (text[i] - '0');
    }
    int64_t fraction = 0;
    int fractionDigits = 0;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fractionDigits) {
            if (fractionDigits == kDecimals)
                return std::nullopt;
            fraction = fraction * 10 + (text[i] - '0');
        }
    if (i != text.size() || wholeDigits + fractionDigits == 0)
        return std::nullopt;
    for (int d = fractionDigits; d < kDecimals; ++d)
        fraction *= 10;
    const int64_t units = whole * Currency::kScale + fraction;
    return Currency::FromRaw(negative ? -units : units);
}

}  // namespace

const std::vector<entry::TextImportColumn>& UsualRecipient()
{
    using enum entry::ImportKind;
    static const std::vector<entry::TextImportColumn> columns = {
        {"Name1", Text},         {"Name2", Text},   {"Street", Text},      {"Street2", Text}, {"City", Text},
        {"State", Text},         {"Zip", Zip},      {"DeliveryPoint", Text}, {"Foreign", Indicator},
        {"Street3", Text},       {"TINType", Text}, {"TIN", Text},         {"NameControl", Text},
        {"Account", Text},
    };
    return columns;
}

const std::vector<entry::TextImportColumn>& RecipientOf(const entry::TextImportDesc& desc)
{
    return desc.recipient.empty() ? UsualRecipient() : desc.recipient;
}

// ---- reading ---------------------------------------------------------------------------------

LineReader::LineReader(const QByteArray& bytes, const entry::TextImportDesc& desc)
    : desc_(desc),
      encoding_(textencoding::EncodingOf(bytes)),
      tinTypeColumn_(ColumnOf(RecipientOf(desc), "TINType")),
      tinColumn_(ColumnOf(RecipientOf(desc), "TIN")),
      bytes_(bytes),
      data_(QByteArrayView(bytes_).sliced(textencoding::MarkLength(bytes_)))
{
    size_ = data_.size();
    columns_.reserve(size_t(desc.columns));
    const auto note = [this](const std::vector<entry::TextImportColumn>& columns, int first) {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].kind == entry::ImportKind::Date || columns[i].kind == entry::ImportKind::Integer ||
                columns[i].kind == entry::ImportKind::Number)
                readKinds_.push_back({first + int(i), columns[i].kind, columns[i].badValue});
    };
    note(RecipientOf(desc), 0);
    note(desc.boxes, desc.firstBoxColumn);
}

LineReader::LineReader(QIODevice& device, const entry::TextImportDesc& desc) : LineReader(QByteArray(), desc)
{
    device_ = &device;
    // Told before the first line is read: a later byte can make the whole
    // file Windows-1252.
    encoding_ = textencoding::EncodingOf(device);
    start_ = device.pos() + textencoding::MarkLength(device.peek(textencoding::kUtf8Mark.size()));
    device.seek(start_);
    size_ = std::max<qint64>(device.size() - start_, 0);
    ended_ = false;
}

namespace {
// The bytes read from a device at a time.
constexpr qsizetype kSlice = 256 << 10;
}  // namespace

bool LineReader::Refill()
{
    if (!device_ || ended_)
        return false;
    // What is left of the line being read moves to the front, the slice goes after it.
    const qsizetype rest = data_.size() - pos_;
    if (bytes_.size() < kSlice + kMaxLineLength + 2)
        bytes_.resize(kSlice + kMaxLineLength + 2);
    if (rest > 0)
        std::memmove(bytes_.data(), data_.data() + pos_, size_t(rest));
    before_ += pos_;
    const qint64 read = std::max<qint64>(device_->read(bytes_.data() + rest, kSlice), 0);
    ended_ = read < kSlice;
    data_ = QByteArrayView(bytes_.constData(), rest + qsizetype(read));
    pos_ = 0;
    return read > 0;
}

void LineReader::Rewind()
{
    if (device_) {
        if (!device_->seek(start_))
            throw EBadImportFile(device_->errorString());
        data_ = {};
        before_ = 0;
        ended_ = false;
    }
    pos_ = 0;
    line_ = 0;
    text_ = {};
    columns_.clear();
    changed_.clear();
    fields_.clear();
    fieldsMade_ = false;
    ++amountsMark_;
}

void LineReader::Refuse(const QString& reason) const
{
    if (line_ == 1)
        throw EBadImportFile(reason);
    throw EBadImportData(reason, line_);
}

// The comma text rule on the line's bytes: commas outside quotes part the
// columns; a column with a quote loses its quotes; every column is trimmed.
void LineReader::Split()
{
    columns_.clear();
    const char* const line = text_.data();
    const qsizetype size = text_.size();
    if (size == 0)
        return;
    bool quoted = false;
    bool plain = true;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= size; ++i) {
        if (i < size) {
            const char byte = line[i];
            if (byte == '"') {
                quoted = !quoted;
                plain = false;
                continue;
            }
            if (byte != ',' || quoted) {
                if (byte == '\xA0')
                    plain = false;
                continue;
            }
        }
        Column column{start, i, plain};
        if (plain) {
            while (column.begin < column.end && Blank(line[column.begin]))
                ++column.begin;
            while (column.end > column.begin && Blank(line[column.end - 1]))
                --column.end;
        }
        columns_.push_back(column);
        start = i + 1;
        plain = true;
    }
}

QString LineReader::ReadText(int column) const
{
    const Column& c = columns_[size_t(column)];
    const QByteArrayView bytes = text_.sliced(c.begin, c.end - c.begin);
    if (c.plain)
        return textencoding::Decode(bytes, encoding_);
    QString text = textencoding::Decode(bytes, encoding_);
    text.replace(QChar(0xA0), QLatin1Char(' '));
    text.remove(QLatin1Char('"'));
    return Vexa::TrimText(text);
}

const QString* LineReader::Changed(int column) const
{
    for (const auto& [at, text] : changed_)
        if (at == column)
            return &text;
    return nullptr;
}

void LineReader::Change(int column, QString text)
{
    if (size_t(column) < amounts_.size())
        amounts_[size_t(column)].mark = 0;
    for (auto& [at, changed] : changed_)
        if (at == column) {
            changed = std::move(text);
            return;
        }
    changed_.emplace_back(column, std::move(text));
}

QString LineReader::Text(int column) const
{
    if (fieldsMade_)
        return fields_[column];
    if (const QString* changed = Changed(column))
        return *changed;
    return ReadText(column);
}

bool LineReader::IsEmpty(int column) const
{
    const Column& c = columns_[size_t(column)];
    if (c.plain && !fieldsMade_ && !Changed(column))
        return c.begin == c.end;
    return Text(column).isEmpty();
}

bool LineReader::Is(int column, QLatin1StringView text) const
{
    const Column& c = columns_[size_t(column)];
    if (c.plain && !fieldsMade_ && !Changed(column))
        return text_.sliced(c.begin, c.end - c.begin) == QByteArrayView(text.data(), text.size());
    return Text(column) == text;
}

std::optional<Currency> LineReader::Amount(int column) const
{
    if (amounts_.size() < columns_.size())
        amounts_.resize(columns_.size());
    KeptAmount& kept = amounts_[size_t(column)];
    if (kept.mark == amountsMark_)
        return kept.amount;
    const Column& c = columns_[size_t(column)];
    kept.amount.reset();
    if (c.plain && !fieldsMade_ && !Changed(column))
        kept.amount = PlainAmount(text_.sliced(c.begin, c.end - c.begin));
    if (!kept.amount)
        kept.amount = Currency::Parse(Text(column));
    kept.mark = amountsMark_;
    return kept.amount;
}

QString LineReader::RawLine() const { return textencoding::Decode(text_, encoding_); }

const QStringList& LineReader::Fields() const
{
    if (!fieldsMade_) {
        fields_.clear();
        for (int column = 0; column < int(columns_.size()); ++column)
            fields_.append(Text(column));
        fieldsMade_ = true;
    }
    return fields_;
}

void LineReader::Put(int column, QString text)
{
    if (fieldsMade_)
        fields_[column] = text;
    Change(column, std::move(text));
}

QString LineReader::ClientId() const { return columns_.empty() ? QString() : Text(int(columns_.size()) - 1).trimmed().toUpper(); }

bool LineReader::IsClient(const QString& clientId) const
{
    if (columns_.empty())
        return clientId.isEmpty();
    const int last = int(columns_.size()) - 1;
    const Column& c = columns_[size_t(last)];
    // Most Ids are short ASCII words: compared where they lie.
    if (c.plain && !fieldsMade_ && !Changed(last) && c.end - c.begin == clientId.size()) {
        bool ascii = true;
        bool same = true;
        for (qsizetype i = 0; i < clientId.size() && ascii; ++i) {
            const char byte = text_[c.begin + i];
            ascii = static_cast<unsigned char>(byte) < 0x80;
            same = same && QChar::fromLatin1(byte >= 'a' && byte <= 'z' ? char(byte - 'a' + 'A') : byte) == clientId[i];
        }
        if (ascii)
            return same;
    }
    return ClientId() == clientId;
}

void LineReader::CheckTIN()
{
    if (tinTypeColumn_ < 0 || tinColumn_ < 0)
        return;
    const bool notAvailable = Is(tinTypeColumn_, kNotAvailable);
    if (desc_.tinTypeChecked && !notAvailable && !Is(tinTypeColumn_, QLatin1StringView("SSN")) &&
        !Is(tinTypeColumn_, QLatin1StringView("EIN")))
        throw EBadImportData(StringTable::Fmt(1024, {Text(tinTypeColumn_)}), line_);
    // The TIN is kept without its blanks.
    const Column& c = columns_[size_t(tinColumn_)];
    qsizetype length = 0;
    if (c.plain) {
        const QByteArrayView tin = text_.sliced(c.begin, c.end - c.begin);
        length = tin.size() - tin.count(' ');
        if (length != tin.size())
            Change(tinColumn_, ReadText(tinColumn_).remove(QLatin1Char(' ')));
    } else {
        QString tin = ReadText(tinColumn_);
        tin.remove(QLatin1Char(' '));
        length = tin.size();
        Change(tinColumn_, std::move(tin));
    }
    // A TIN is nine digits: a letter among them would be filed as it stands.
    const auto digits = [this] {
        for (QChar c : Text(tinColumn_))
            if (!c.isDigit())
                return false;
        return true;
    };
    if (notAvailable ? length != 0 : length != 9 || !digits())
        throw EBadImportData(StringTable::Fmt(1025, {Text(tinTypeColumn_), Text(tinColumn_)}), line_);
}

namespace {

// A form's own words about a bad value: the value follows them, or stands
// where they hold "%1".
QString BadValue(const char* words, const QString& value)
{
    const QString text = QLatin1String(words);
    return text.contains(QLatin1String("%1")) ? text.arg(value) : text + value;
}

}  // namespace

// Dates are put in their usual form and, with whole numbers, read once here,
// so that a line that holds a bad one is refused before anything is written.
void LineReader::CheckKinds()
{
    for (const auto& [column, kind, badValue] : readKinds_) {
        if (kind == entry::ImportKind::Date && !IsEmpty(column)) {
            const QString text = UsualDate(Text(column));
            Change(column, text);
            QDate date;
            if (!rtl::TryStrToDate(text, date))
                throw EBadImportData(badValue ? BadValue(badValue, text)
                                              : QStringLiteral("'%1' is not a valid date (column %2)").arg(text).arg(column + 1),
                                     line_);
        } else if (kind == entry::ImportKind::Integer) {
            const QString text = Text(column);
            bool whole = false;
            text.toLongLong(&whole);
            if (!whole)
                throw EBadImportData(badValue ? BadValue(badValue, text) : IntegerError(text, column), line_);
        } else if (kind == entry::ImportKind::Number) {
            const QString text = Text(column);
            bool number = false;
            const double value = text.toDouble(&number);
            if (!number || !std::isfinite(value))
                throw EBadImportData(badValue ? BadValue(badValue, text) : AmountError(text, column), line_);
        }
    }
}

// A date past the picker's range is no bad line but a date the window could
// not hold: the import ends with its own error box.
void LineReader::CheckLatestDates() const
{
    if (!desc_.latestDate.isValid())
        return;
    for (const ReadKind& read : readKinds_) {
        if (read.kind != entry::ImportKind::Date || IsEmpty(read.column))
            continue;
        const QString text = Text(read.column);
        if (rtl::StrToDate(text) > desc_.latestDate)
            throw rtl::Exception(QStringLiteral("Date %1 on record %2 exceeds maximum %3")
                                     .arg(text)
                                     .arg(line_)
                                     .arg(rtl::DateToStr(desc_.latestDate)));
    }
}

bool LineReader::Next()
{
    columns_.clear();
    changed_.clear();
    fieldsMade_ = false;
    ++amountsMark_;
    if (pos_ >= data_.size() && !Refill())
        return false;
    ++line_;
    const char* lineEnd = nullptr;
    // A line that runs past what is read is read on, as far as the longest
    // line taken: one longer is refused below.
    for (;;) {
        lineEnd = static_cast<const char*>(std::memchr(data_.data() + pos_, '\n', size_t(data_.size() - pos_)));
        if (lineEnd || ended_ || data_.size() - pos_ > kMaxLineLength + 1 || !Refill())
            break;
    }
    const qsizetype end = lineEnd ? lineEnd - data_.data() : data_.size();
    text_ = data_.sliced(pos_, end - pos_);
    pos_ = lineEnd ? end + 1 : end;
    if (text_.endsWith('\r'))
        text_.chop(1);
    if (text_.size() > kMaxLineLength)
        Refuse(QStringLiteral("Record longer than %1 characters").arg(kMaxLineLength));
    // A NUL never occurs in text: this is a program, an archive or a
    // UTF-16 file, and its "lines" mean nothing.
    if (text_.contains('\0'))
        Refuse(QStringLiteral("Not a text file (NUL character)"));
    Split();
    if (int(columns_.size()) != desc_.columns) {
        if (line_ == 1)
            throw EBadImportFile(StringTable::Load(1023));
        throw EBadImportData(StringTable::Load(1022), line_);
    }
    CheckTIN();
    CheckKinds();
    if (desc_.checkReader) {
        const QString complaint = desc_.checkReader(*this);
        if (!complaint.isEmpty())
            throw EBadImportData(complaint, line_);
    } else if (desc_.checkLine) {
        Fields();
        const QString complaint = desc_.checkLine(fields_);
        if (!complaint.isEmpty())
            throw EBadImportData(complaint, line_);
    }
    CheckLatestDates();
    return true;
}

QStringList NamedColumns(const entry::TextImportDesc& desc)
{
    QStringList columns;
    for (const entry::TextImportColumn& column : RecipientOf(desc)) {
        if (column.kind == entry::ImportKind::Unread)
            continue;
        columns << QLatin1String(column.field);
        if (column.kind == entry::ImportKind::Zip)
            columns << QStringLiteral("ZipExt");
    }
    if (desc.cfspColumn >= 0)
        columns << QStringLiteral("CFSP");
    for (const entry::TextImportColumn& box : desc.boxes)
        if (box.kind != entry::ImportKind::Unread)
            columns << QLatin1String(box.field);
    columns.removeDuplicates();
    return columns;
}

FileCounts CheckLines(LineReader& reader, const QString& clientId, const std::function<bool()>& step)
{
    FileCounts counts;
    reader.Rewind();
    for (;;) {
        if (step && !step())
            rtl::Abort();
        if (!reader.Next())
            break;
        ++counts.lines;
        if (!reader.Desc().clientIdColumn)
            continue;
        if (reader.IsClient(clientId))
            ++counts.clientLines;
        if (!reader.IsEmpty(reader.Desc().columns - 1))
            counts.anyClientId = true;
    }
    return counts;
}

// A text that names the column as the operator counts them, from 1.
QString AmountError(const QString& text, int column)
{
    return QStringLiteral("'%1' is not a valid floating point value (column %2)").arg(text).arg(column + 1);
}

QString IntegerError(const QString& text, int column)
{
    return QStringLiteral("'%1' is not a valid integer value (column %2)").arg(text).arg(column + 1);
}

bool IsMark(const entry::TextImportDesc& desc, const QString& text)
{
    if (!desc.anyTextMarks)
        return text == kMark;
    static const QStringList kClear = {QStringLiteral("N"), QStringLiteral("0"), QStringLiteral("F")};
    return !text.isEmpty() && !kClear.contains(text, Qt::CaseInsensitive);
}

std::optional<Currency> ParseAmount(const QString& text)
{
    const std::optional<Currency> amount = Currency::Parse(text);
    // An exponent beyond the currency's range comes back as its limit:
    // that is no amount anyone meant.
    if (!amount || amount->Raw() == INT64_MAX || amount->Raw() == -INT64_MAX)
        return std::nullopt;
    return amount;
}

namespace {

// Each money column of the line in column order, read; false from visit
// stops the walk.
template <class Visit>
void WalkAmounts(const LineReader& reader, Visit visit)
{
    const std::vector<entry::TextImportColumn>& boxes = reader.Desc().boxes;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].kind != entry::ImportKind::Money)
            continue;
        const int column = reader.Desc().firstBoxColumn + int(i);
        std::optional<Currency> amount = reader.Amount(column);
        // An exponent beyond the currency's range comes back as its limit:
        // that is no amount anyone meant.
        if (amount && (amount->Raw() == INT64_MAX || amount->Raw() == -INT64_MAX))
            amount.reset();
        if (!visit(column, amount))
            return;
    }
}

}  // namespace

QString CheckAmounts(const LineReader& reader)
{
    QString complaint;
    WalkAmounts(reader, [&](int column, const std::optional<Currency>& amount) {
        if (!amount)
            complaint = AmountError(reader.Text(column), column);
        return amount.has_value();
    });
    return complaint;
}

void ReadAmounts(const LineReader& reader, std::vector<Currency>& amounts)
{
    amounts.clear();
    WalkAmounts(reader, [&](int column, const std::optional<Currency>& amount) {
        if (!amount)
            throw EBadImportData(AmountError(reader.Text(column), column), reader.LineNumber());
        amounts.push_back(*amount);
        return true;
    });
}

// ---- writing ---------------------------------------------------------------------------------

struct NewReturns::Appending {
    explicit Appending(db::Table& t) : counter(t.FieldByName(QStringLiteral("Counter"))), bulkTinId(t.FieldByName(QStringLiteral("BulkTinId"))) {}
    db::Field& counter;
    db::Field& bulkTinId;
    RecordRules::TakenBulkTinIds bulkTinIds;
    RecordRules::NewReturnContext newReturn;
    const QDateTime now = sys::Now();
    bool defaultsKept = false;  // the appender starts each return from the first one's defaults
    qint64 nextCounter = 0;
    std::optional<db::StagedTable> staged;
    std::optional<db::Table::BulkAppender> appender;
};

NewReturns::NewReturns(db::Table& returns, const Options& options, const entry::RecordRulesDesc& rules,
                       const std::function<void()>& step, const std::function<void()>& visit)
    : t_(returns), options_(options), rules_(rules), appending_(std::make_unique<Appending>(returns))
{
    Appending& a = *appending_;
    if (!t_.IsEmpty())
        for (db::Table::ForwardWalk walk(t_); !walk.Eof(); walk.Next()) {
            step();
            a.bulkTinIds.Insert(a.bulkTinId.AsInteger());
            if (visit)
                visit();
        }
    a.newReturn = options.newReturn;
    a.newReturn.clientId = options.clientId;
    a.newReturn.taken = a.bulkTinIds.Test();
    a.nextCounter = t_.GetDatabase().NextAutoInc(t_.TableName(), QStringLiteral("Counter"));
    // The new returns wait aside until the last line is read: a Cancel or a
    // bad line meanwhile leaves the table's pages untouched, so the rollback
    // is short however many returns the table and the file hold. They are
    // numbered on from the table's own, and keep their numbers as they move.
    a.staged.emplace(t_.GetDatabase(), t_.TableName(), db::StagedTable::Lookups::Unindexed);
    a.appender.emplace(t_);
}

NewReturns::~NewReturns() = default;

qint64 NewReturns::Append()
{
    Appending& a = *appending_;
    a.appender->Append();
    const qint64 counter = a.nextCounter++;
    a.counter.SetAsInteger(counter);
    if (a.defaultsKept) {
        RecordRules::NewIdentifiers(t_, a.newReturn);
    } else {
        RecordRules::NewReturn(t_, rules_, a.newReturn);
        // Every return of the run is stamped alike: the stamps go in with the defaults.
        RecordRules::Stamp(t_, true, a.now, options_.user);
        a.appender->KeepDefaults();
        a.defaultsKept = true;
    }
    a.bulkTinIds.Insert(a.bulkTinId.AsInteger());
    return counter;
}

void NewReturns::Post()
{
    if (rules_.save)
        RecordRules::Apply(t_, rules_.save(t_, appending_->newReturn.client));
    appending_->appender->Post();
}

void NewReturns::Finish(const std::function<void()>& step)
{
    Appending& a = *appending_;
    if (!a.appender)
        return;
    a.staged->MoveIntoPlace([&step](qint64) {
        if (step)
            step();
        return true;
    });
    a.staged.reset();
    a.appender->Finish();
    a.appender.reset();
}

void NewReturns::Stamp()
{
    RecordRules::Stamp(t_, false, appending_->now, options_.user);
    if (rules_.save)
        RecordRules::Apply(t_, rules_.save(t_, appending_->newReturn.client));
}


namespace {

// Adds the lines to the returns table: new returns in bulk, each with the
// values a post would give it; the amounts and e-mail of lines rolled up
// into a return are gathered per return and posted to it once, at the end.
class ReturnsWriter {
public:
    // step comes before each return already on file is read (a large table
    // takes a while).
    ReturnsWriter(db::Table& returns, const LineReader& reader, const Options& options,
                  const std::function<void()>& step)
        : t_(returns),
          desc_(reader.Desc()),
          options_(options),
          rules_(options.rules ? *options.rules : entry::RecipientRules()),
          tinColumn_(reader.TINColumn()),
          cfspColumn_(reader.Desc().cfspColumn),
          fillReturn_(reader.Desc().fillReturn)
    {
        const entry::TextImportDesc& desc = reader.Desc();
        const std::vector<entry::TextImportColumn>& recipient = RecipientOf(desc);
        for (size_t i = 0; i < recipient.size(); ++i)
            if (recipient[i].kind != entry::ImportKind::Unread)
                recipient_.push_back({entry::ImportedColumn(&t_.FieldByName(QLatin1String(recipient[i].field))),
                                      recipient[i].kind, int(i)});
        // A file without the apartment gives a new return none.
        if (ColumnOf(recipient, "Apartment") < 0)
            apartment_ = entry::ImportedColumn(t_.FindField(QStringLiteral("Apartment")));
        for (size_t i = 0; i < desc.boxes.size(); ++i) {
            const entry::TextImportColumn& box = desc.boxes[i];
            if (box.kind == entry::ImportKind::Unread)
                continue;
            db::Field* field = &t_.FieldByName(QLatin1String(box.field));
            const int column = desc.firstBoxColumn + int(i);
            if (box.kind == entry::ImportKind::Money) {
                money_.emplace_back(field);
                moneyColumns_.push_back(column);
            } else {
                others_.push_back({entry::ImportedColumn(field), box.kind, column});
            }
            if (field->FieldName() == kEmail)
                emailColumn_ = column;
            if (desc.rolledUpText && field->FieldName() == QLatin1String(desc.rolledUpText))
                textColumn_ = column;
        }
        for (const Other& column : recipient_)
            if (column.kind == entry::ImportKind::Zip)
                zipExt_ = entry::ImportedColumn(&t_.FieldByName(QStringLiteral("ZipExt")));
        if (cfspColumn_ >= 0)
            cfsp_ = entry::ImportedColumn(&t_.FieldByName(QStringLiteral("CFSP")));
        // A line rolls up into the first return of its TIN in IX_TIN's
        // order (the order of entry among equal TINs); a form that only
        // appends may keep its TIN under another name.
        std::function<void()> visit;
        // Room at once for a key of every return on file and of every line
        // (the reader has been through the file once): grown as the keys
        // come, the set is copied whole each time it doubles, which held the
        // window a tenth of a second at a few hundred thousand keys.
        const qsizetype keys = options.rollup ? qsizetype(t_.RecordCount()) + reader.LineNumber() : 0;
        for (size_t i = 0; desc.uniqueKey && options.rollup && i < desc.boxes.size(); ++i)
            if (qstrcmp(desc.boxes[i].field, desc.uniqueKey) == 0)
                uniqueColumn_ = desc.firstBoxColumn + int(i);
        if (uniqueColumn_ >= 0) {
            uniques_.reserve(keys);
            visit = [this, &key = F(desc.uniqueKey)] {
                const QString value = UniqueKey(key.AsString());
                if (!value.isEmpty())
                    uniques_.insert(value);
            };
        } else if (options.rollup) {
            tins_.reserve(keys);
            visit = [this, &tin = F("TIN"), &counter = F("Counter")] {
                const QString key = TINKey(tin.AsString());
                if (!key.isEmpty() && !tins_.contains(key))
                    tins_.insert(key, counter.AsInteger());
            };
        }
        news_.emplace(t_, options, rules_, step, visit);
    }

    void Add(const LineReader& reader, const std::vector<Currency>& amounts, Totals& totals)
    {
        if (uniqueColumn_ >= 0) {
            // Compared as the column keeps it: cut to its size.
            const QString key = UniqueKey(reader.Text(uniqueColumn_).left(F(desc_.uniqueKey).Size()));
            if (!key.isEmpty() && uniques_.contains(key)) {
                ++totals.duplicates;
                return;
            }
            AppendReturn(reader, amounts);
            if (!key.isEmpty())
                uniques_.insert(key);
            ++totals.added;
            return;
        }
        const QString tin = options_.rollup && tinColumn_ >= 0 ? reader.Text(tinColumn_) : QString();
        const bool byTIN = !tin.isEmpty();
        if (byTIN) {
            if (const auto it = tins_.constFind(TINKey(tin)); it != tins_.constEnd()) {
                Gather(*it, reader, amounts);
                ++totals.rolledUp;
                return;
            }
        }
        const qint64 counter = AppendReturn(reader, amounts);
        if (byTIN)
            tins_.insert(TINKey(tin), counter);
        ++totals.added;
    }

    ~ReturnsWriter()
    {
        BulkJob::LetGo(tins_);
        BulkJob::LetGo(uniques_);
        BulkJob::LetGo(gathered_);
    }

    // The new returns go in, then each rolled-up return takes what was
    // gathered for it; step is called between slices of new returns and
    // before each such post.
    void Finish(const std::function<void()>& step)
    {
        news_->Finish(step);
        if (gathered_.empty())
            return;
        // A form without an e-mail column gathers none.
        db::Field* const email = emailColumn_ >= 0 ? &t_.FieldByName(kEmail) : nullptr;
        db::Field* const text = textColumn_ >= 0 ? &t_.FieldByName(QLatin1String(desc_.rolledUpText)) : nullptr;
        for (auto& [counter, more] : gathered_) {
            step();
            if (!t_.FindKey({counter}))
                throw rtl::Exception(QStringLiteral("Return %1 is no longer on file").arg(counter));
            t_.Edit();
            for (size_t i = 0; i < money_.size(); ++i)
                money_[i].Field()->SetAsCurrency(
                    Sum(money_[i].Field()->AsCurrency(), more.amounts[i], moneyColumns_[i], more.line));
            if (text && !more.text.isEmpty() && more.text != text->AsString().trimmed())
                text->SetAsString(more.text);
            if (email && !more.email.isEmpty() && more.email != email->AsString().trimmed())
                email->SetAsString(more.email);
            news_->Stamp();
            t_.Post();
        }
    }

private:
    struct Gathered {
        std::vector<Currency> amounts;
        QString email;  // the last e-mail of the lines, when any had one
        QString text;   // the same of the description's rolled-up text
        int line = 0;   // the last line gathered, named when a sum overflows
    };

    struct Other {
        entry::ImportedColumn field;
        entry::ImportKind kind;
        int column;
    };

    // A column of a new return that is not an amount.
    void Set(const Other& column, const LineReader& reader)
    {
        db::Field* const field = column.field.Field();
        switch (column.kind) {
        case entry::ImportKind::Indicator:
            column.field.SetBoolean(desc_.anyTextMarks ? IsMark(desc_, reader.Text(column.column))
                                                       : reader.Is(column.column, kMark));
            break;
        case entry::ImportKind::Date:
            if (!reader.IsEmpty(column.column))
                field->SetAsDate(rtl::StrToDate(reader.Text(column.column)));
            break;
        case entry::ImportKind::Integer: field->SetAsInteger(reader.Text(column.column).toLongLong()); break;
        case entry::ImportKind::Number: field->SetAsFloat(reader.Text(column.column).toDouble()); break;
        case entry::ImportKind::WholeOrNone: {
            bool whole = false;
            const qlonglong value = reader.Text(column.column).toLongLong(&whole);
            if (whole)
                field->SetAsInteger(value);
            break;
        }
        case entry::ImportKind::Zip: {
            // With or without a dash between its parts, a ZIP gives the same two columns.
            const QString text = reader.Text(column.column);
            if (text.size() >= 5)
                field->SetAsString(text.left(5));
            zipExt_.SetText(text.size() >= 9 ? text.right(4) : QString());
            break;
        }
        case entry::ImportKind::Unread: break;
        case entry::ImportKind::Text:
        case entry::ImportKind::Money:
            // An empty column leaves an empty default as it is, unread.
            if (!column.field.EmptyInPlace() || !reader.IsEmpty(column.column))
                field->SetAsString(reader.Text(column.column));
            break;
        }
    }

    // A unique key as the case-insensitive index compares it.
    static QString UniqueKey(const QString& value) { return value.trimmed().toCaseFolded(); }

    // A field by name, looked up once: a hundred thousand lines would
    // otherwise look every column up by a new text each time.
    db::Field& F(const char* name)
    {
        db::Field*& field = fields_[name];
        if (!field)
            field = &t_.FieldByName(QLatin1String(name));
        return *field;
    }

    void Gather(qint64 counter, const LineReader& reader, const std::vector<Currency>& amounts)
    {
        Gathered& more = gathered_[counter];
        if (more.amounts.empty())
            more.amounts.resize(amounts.size());
        for (size_t i = 0; i < amounts.size(); ++i)
            more.amounts[i] = Sum(more.amounts[i], amounts[i], moneyColumns_[i], reader.LineNumber());
        more.line = reader.LineNumber();
        if (emailColumn_ >= 0 && !reader.IsEmpty(emailColumn_))
            more.email = reader.Text(emailColumn_);
        if (textColumn_ >= 0 && !reader.IsEmpty(textColumn_))
            more.text = reader.Text(textColumn_);
    }

    static Currency Sum(Currency a, Currency b, int column, int line)
    {
        int64_t units = 0;
        if (__builtin_add_overflow(a.Raw(), b.Raw(), &units))
            throw EBadImportData(QStringLiteral("Amount out of range (column %1)").arg(column + 1), line);
        return Currency::FromRaw(units);
    }

    // What the new returns start with, once the first has its defaults.
    void NoteDefaults()
    {
        for (std::vector<Other>* columns : {&recipient_, &others_})
            for (Other& column : *columns)
                column.field.NoteDefault();
        for (entry::ImportedColumn& column : money_)
            column.NoteDefault();
        for (entry::ImportedColumn* column : {&apartment_, &zipExt_, &cfsp_})
            if (column->Field())
                column->NoteDefault();
    }

    qint64 AppendReturn(const LineReader& reader, const std::vector<Currency>& amounts)
    {
        const qint64 counter = news_->Append();
        if (!defaultsNoted_) {
            NoteDefaults();
            defaultsNoted_ = true;
        }
        if (apartment_.Field())
            apartment_.SetText(QString());
        for (const Other& column : recipient_)
            Set(column, reader);
        // An empty state leaves an empty one as it is, whatever the check would say.
        if (cfspColumn_ >= 0 && options_.isCFSPState && !(cfsp_.EmptyInPlace() && reader.IsEmpty(cfspColumn_))) {
            const QString cfsp = reader.Text(cfspColumn_);
            if (options_.isCFSPState(cfsp))
                cfsp_.SetText(cfsp);
        }
        for (const Other& other : others_)
            Set(other, reader);
        for (size_t i = 0; i < money_.size(); ++i)
            money_[i].SetAmount(amounts[i]);
        if (fillReturn_)
            fillReturn_(t_, reader.Fields(), options_.newReturn.client);
        news_->Post();
        return counter;
    }

    db::Table& t_;
    const entry::TextImportDesc& desc_;
    const Options& options_;
    const entry::RecordRulesDesc& rules_;
    const int tinColumn_;
    const int cfspColumn_;
    void (*const fillReturn_)(db::Table&, const QStringList&, const db::Table*);
    std::vector<Other> recipient_;
    entry::ImportedColumn apartment_;  // emptied on a new return when the file has none
    entry::ImportedColumn zipExt_;     // with a ZIP column
    entry::ImportedColumn cfsp_;       // with a CF/SF column
    std::unordered_map<const char*, db::Field*> fields_;
    std::vector<entry::ImportedColumn> money_;
    std::vector<int> moneyColumns_;
    std::vector<Other> others_;
    int emailColumn_ = -1;
    int textColumn_ = -1;  // the rolled-up text, or none
    QHash<QString, qint64> tins_;  // TIN key -> Counter of the return lines roll up into
    int uniqueColumn_ = -1;      // the unique key's column of a line; -1: none asked for
    QSet<QString> uniques_;      // the unique keys on file and taken so far
    bool defaultsNoted_ = false;  // the columns know the defaults every new return starts from
    std::map<qint64, Gathered> gathered_;  // by Counter, so the posts go in the table's order
    std::optional<NewReturns> news_;
};

}  // namespace
}  // namespace TextImport

namespace entry {

TextImportMerger::Placed TextImportMerger::Add(const TextImport::LineReader& reader,
                                               const std::function<void(QStringList&)>& lineStep, QStringList& log)
{
    QStringList fields = reader.Fields();
    if (lineStep)
        lineStep(fields);
    return Add(fields, reader.LineNumber(), log);
}

}  // namespace entry

namespace TextImport {
namespace {

// The lines through the form's own writer: each taken line prepared by the
// form's step, then placed or left out.
void MergeLines(entry::TextImportMerger& merger, LineReader& reader, const Options& options,
                TClientFeedback& feedback, Totals& totals)
{
    QStringList log;
    reader.Rewind();
    while (reader.Next()) {
        if (!feedback.Step(reader.LineNumber(), reader.Text(0)))
            rtl::Abort();
        if (options.filtered && !reader.IsClient(options.clientId)) {
            ++totals.excluded;
        } else {
            log.clear();
            switch (merger.Add(reader, options.lineStep, log)) {
            case entry::TextImportMerger::Placed::Added: ++totals.added; break;
            case entry::TextImportMerger::Placed::RolledUp: ++totals.rolledUp; break;
            case entry::TextImportMerger::Placed::LeftOut:
                totals.leftOut << reader.RawLine();
                totals.log << log;
                break;
            }
        }
        feedback.Counters(totals.excluded, totals.added);
    }
    merger.Finish([&] {
        if (!feedback.Step(reader.LineNumber(), QString()))
            rtl::Abort();
    });
}

}  // namespace

Totals ImportLines(db::Table& returns, LineReader& reader, const Options& options, TClientFeedback& feedback)
{
    Totals totals;
    totals.encoding = reader.Encoding();
    db::Database& database = returns.GetDatabase();
    returns.SetIndexName(QStringLiteral("IX_DEFAULT"));
    std::optional<ReturnsWriter> writer;
    const auto undo = [&] {
        if (returns.State() == db::dsEdit)
            returns.Cancel();
        database.Rollback();
        // The cursor is read again once the rows are gone.
        writer.reset();
        returns.Refresh();
    };
    database.StartTransaction();
    try {
        if (options.erase) {
            // A b-tree at a time, the window answering in between: a delete
            // of every row at once (with the engine's secure delete) writes
            // every page of the table into the journal, which held the
            // window, and a Cancel then waited for all of them to go back.
            bool erased = false;
            try {
                erased = returns.EmptyTableInSteps([&](int, int) { return feedback.Step(0, QString()); },
                                                   db::Database::NewRows::Follow);
            } catch (const db::EngineError& e) {
                // The fresh pages need as much room as the table takes: a
                // disk without it is said to be full, below, not the table in use.
                if (e.DiskFull())
                    throw;
                Vexa::RaiseResError(1058);
            } catch (const std::exception&) {
                Vexa::RaiseResError(1058);
            }
            if (!erased)
                rtl::Abort();
        }
        const auto step = [&] {
            if (!feedback.Step(0, QString()))
                rtl::Abort();
        };
        if (reader.Desc().merger) {
            MergeLines(*reader.Desc().merger(returns, options, step), reader, options, feedback, totals);
        } else {
            writer.emplace(returns, reader, options, step);
            std::vector<Currency> amounts;
            reader.Rewind();
            while (reader.Next()) {
                if (!feedback.Step(reader.LineNumber(), reader.Text(0)))
                    rtl::Abort();
                if (options.filtered && !reader.IsClient(options.clientId)) {
                    ++totals.excluded;
                } else {
                    ReadAmounts(reader, amounts);
                    writer->Add(reader, amounts, totals);
                }
                feedback.Counters(totals.excluded, totals.added);
            }
            writer->Finish([&] {
                if (!feedback.Step(reader.LineNumber(), QString()))
                    rtl::Abort();
            });
        }
        // The commit's fsync would hold the window as long as the disk takes
        // to write the new rows; a Cancel heard meanwhile still rolls back.
        if (BulkJob* job = BulkJob::Running(); job && !job->WriteBackDatabase(database.FileName()))
            rtl::Abort();
        // Nothing lets a Cancel in from here to the commit's end.
        feedback.Committing();
        database.Commit();
        feedback.Committed();
    } catch (const db::EngineError& e) {
        undo();
        // Told once the returns are as they were.
        if (e.DiskFull())
            Vexa::RaiseError(ExportWriter::kUnableToWrite);
        throw;
    } catch (...) {
        undo();
        throw;
    }
    return totals;
}

}  // namespace TextImport
