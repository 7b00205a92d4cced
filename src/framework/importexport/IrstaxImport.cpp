#include "framework/importexport/IrstaxImport.h"

#include "foundation/SeedLists.h"
#include "framework/entry/EfileDesc.h"
#include "framework/importexport/ImportErrors.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/Exception.h"

#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <cstring>

namespace IrstaxImport {

namespace {

// A record shorter than this holds no record type worth reading.
constexpr qsizetype kShortest = 28;
// The characters of a record before its line end.
constexpr qsizetype kDataLength = kRecordLength - 2;

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
const QByteArrayView kYears[] = {"2013", "2014"};

// The record without its line end, padded with blanks to the full length,
// so that a column past a short line reads as blanks.
class Padded {
public:
    explicit Padded(QByteArrayView record)
    {
        if (record.endsWith(kLineEnd))
            record.chop(2);
        if (record.size() >= kRecordLength) {
            view_ = record.first(kRecordLength);
            return;
        }
        std::memset(buffer_, ' ', sizeof buffer_);
        std::memcpy(buffer_, record.data(), size_t(record.size()));
        view_ = QByteArrayView(buffer_, kRecordLength);
    }
    Padded(const Padded&) = delete;
    Padded& operator=(const Padded&) = delete;

    // Columns first to first + width - 1, counted from 1.
    QByteArrayView Columns(int first, int width) const { return view_.sliced(first - 1, width); }
    char At(int column) const { return view_[column - 1]; }
    QByteArrayView View() const { return view_; }

private:
    char buffer_[kRecordLength];
    QByteArrayView view_;
};

// Leading and trailing control characters and blanks removed, as the
// program's trim always did.
QByteArrayView Trimmed(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && static_cast<unsigned char>(bytes.front()) <= ' ')
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && static_cast<unsigned char>(bytes.back()) <= ' ')
        bytes.chop(1);
    return bytes;
}

QString Text(const Padded& record, int first, int width) { return cp1252::Decode(Trimmed(record.Columns(first, width))); }

// The payment years of the files read: the prior year's and this year's.
bool KnownYear(QByteArrayView year)
{
    for (QByteArrayView accepted : kYears)
        if (year == accepted)
            return true;
    return false;
}

// A payer record of the client for the form: its own year, type of return and payer TIN.
bool PayerOfClient(const Padded& record, const QByteArray& payerTIN, const QByteArray& typeOfReturn)
{
    return KnownYear(record.Columns(2, 4)) && Trimmed(record.Columns(26, 2)) == typeOfReturn &&
           record.Columns(12, 9) == payerTIN;
}

// Walks the records, calling payee for each payee record of the client's
// payer blocks and payer for each of those blocks' payer records.
void Walk(RecordReader& reader, const QString& payerTIN, const entry::IrstaxImportDesc& desc,
          const std::function<void()>& payer, const std::function<void(const Padded&, int)>& payee)
{
    QByteArray tin;
    cp1252::Encode(payerTIN, tin);
    QByteArray typeOfReturn;
    cp1252::Encode(desc.typeOfReturn, typeOfReturn);
    QByteArrayView record;
    bool inPayer = false;
    while (reader.Next(record)) {
        if (const char* nul = static_cast<const char*>(std::memchr(record.data(), 0, size_t(record.size()))))
            throw EBadImportFile(QStringLiteral("Record %1 is not text: it holds a NUL byte at column %2.")
                                     .arg(reader.Number())
                                     .arg(nul - record.data() + 1));
        if (record.size() < kShortest)
            continue;
        if (record.front() == 'A') {
            inPayer = PayerOfClient(Padded(record), tin, typeOfReturn);
            if (inPayer)
                payer();
        } else if (record.front() == 'B' && inPayer) {
            // Only the last record can lack its line end; short of its
            // columns, the file was cut off inside it.
            if (!record.endsWith(kLineEnd) && record.size() < kDataLength)
                throw EBadImportFile(QStringLiteral("Record %1 ends after %2 of its %3 characters: the file was cut short.")
                                         .arg(reader.Number())
                                         .arg(record.size())
                                         .arg(kDataLength));
            payee(Padded(record), reader.Number());
        }
    }
}

// The state whose combined federal/state code the record carries; empty for none.
QString StateOfCode(QByteArrayView code)
{
    if (Trimmed(code).isEmpty())
        return {};
    for (const SeedLists::StateSeed& state : SeedLists::States)
        if (code == QByteArrayView(state.CFSP))
            return QString::fromLatin1(state.Id);
    return {};
}

}  // namespace

bool RecordReader::Refill()
{
    if (!device_ || ended_)
        return false;
    // The rest is shorter than a record: it moves to the front, the slice
    // goes after it.
    const qsizetype rest = file_.size() - at_;
    if (buffer_.size() < kSlice + kRecordLength)
        buffer_.resize(kSlice + kRecordLength);
    if (rest > 0)
        std::memmove(buffer_.data(), file_.data() + at_, size_t(rest));
    const qint64 read = std::max<qint64>(device_->read(buffer_.data() + rest, kSlice), 0);
    ended_ = read < kSlice;
    file_ = QByteArrayView(buffer_.constData(), rest + qsizetype(read));
    at_ = 0;
    return read > 0;
}

bool RecordReader::Next(QByteArrayView& record)
{
    // A record is never longer than kRecordLength: with that much ahead, or
    // the file's end, its end is found in what is read.
    if (file_.size() - at_ < kRecordLength)
        Refill();
    if (at_ >= file_.size())
        return false;
    const QByteArrayView rest = file_.sliced(at_);
    qsizetype length = std::min<qsizetype>(rest.size(), kRecordLength);
    // A line end counts once the record holds more than two characters; one
    // at the very start is a blank line, a record of its own, so that the
    // record after it is read whole rather than run into it and lost.
    const char* const begin = rest.data();
    if (rest.startsWith(kLineEnd))
        length = kLineEnd.size();
    for (const char* cr = begin + 2; cr + 1 < begin + length;) {
        cr = static_cast<const char*>(std::memchr(cr, '\r', size_t(begin + length - 1 - cr)));
        if (!cr)
            break;
        if (cr[1] == '\n') {
            length = cr - begin + 2;
            break;
        }
        ++cr;
    }
    record = rest.first(length);
    at_ += length;
    ++number_;
    return true;
}

Currency CentsAt(QByteArrayView record, int first)
{
    const QByteArrayView field = Trimmed(record.sliced(first - 1, 12));
    // A field left blank is the commonest amount of all.
    if (field.isEmpty())
        return Currency();
    // Whole cents in digits, as the writers put them, are read straight.
    const bool negative = field.startsWith('-');
    const QByteArrayView digits = negative ? field.sliced(1) : field;
    if (!digits.isEmpty() && digits.size() <= 12 &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        qint64 cents = 0;
        for (char c : digits)
            cents = cents * 10 + (c - '0');
        return Currency::FromCents(negative ? -cents : cents);
    }
    const std::optional<Currency> value = Currency::Parse(cp1252::Decode(field));
    return value ? Currency::FromRaw(rtl::DivRoundHalfEven(value->Raw(), 100)) : Currency();
}

entry::IrstaxImportDesc WithAmounts(const entry::IrstaxImportDesc& desc, const entry::EfileDesc& efile)
{
    entry::IrstaxImportDesc whole = desc;
    for (int code = 1; code < int(efile.amountColumns.size()); ++code) {
        const QString& column = efile.amountColumns[std::size_t(code)];
        if (column.isEmpty())
            continue;
        const auto rule = std::find_if(desc.codes.begin(), desc.codes.end(),
                                       [code](const entry::IrstaxCode& c) { return c.code == code; });
        if (rule != desc.codes.end() && !rule->year)
            continue;
        whole.columns.push_back({entry::IrstaxColumn::Amount, column, AmountPosition(code), 12, '1', true,
                                 rule != desc.codes.end() ? rule->year : nullptr});
    }
    return whole;
}

QStringList NamedColumns(const entry::IrstaxImportDesc& desc)
{
    QStringList columns = {desc.stateTaxColumn, desc.stateColumn};
    for (const entry::IrstaxColumn& column : desc.columns)
        columns << column.column;
    columns.removeAll(QString());
    columns.removeDuplicates();
    return columns;
}

namespace {

Counts Count(RecordReader& reader, const QString& payerTIN, const entry::IrstaxImportDesc& desc,
             const std::function<bool(int record)>& step)
{
    Counts counts;
    Walk(
        reader, payerTIN, desc, [&] { ++counts.payers; },
        [&](const Padded&, int record) {
            if (step && !step(record))
                rtl::Abort();
            ++counts.payees;
        });
    return counts;
}

void Read(RecordReader& reader, const QString& payerTIN, const entry::IrstaxImportDesc& desc, bool includePayments,
          const std::function<void(const Payee&)>& take)
{
    Payee payee;
    payee.values.resize(desc.columns.size());
    Walk(reader, payerTIN, desc, [] {}, [&](const Padded& record, int number) {
        payee.record = number;
        payee.bytes = record.View();
        payee.foreign = record.At(247) == '1';
        const char tinType = record.At(11);
        payee.tinType = tinType == '1' ? QStringLiteral("EIN") : tinType == '2' ? QStringLiteral("SSN") : QString();
        // The TIN is kept as the record has it, a blank one too.
        payee.tin = cp1252::Decode(record.Columns(12, 9));
        if (Trimmed(record.Columns(12, 9)).isEmpty())
            payee.tinType = QStringLiteral("N/A");
        payee.name1 = Text(record, 248, 40);
        payee.name2 = Text(record, 288, 40);
        payee.nameControl = Text(record, 7, 4);
        payee.street = Text(record, 368, 40);
        payee.street2 = Text(record, 408, 40);
        // The half of the address the record does not hold is empty, not
        // the last record's.
        if (payee.foreign) {
            payee.street3 = Text(record, 448, 40);
            payee.city.clear();
            payee.state.clear();
            payee.zip.clear();
            payee.zipExt.clear();
        } else {
            payee.street3.clear();
            payee.city = Text(record, 448, 25);
            payee.state = Text(record, 488, 2);
            payee.zip = Text(record, 490, 5);
            payee.zipExt = Text(record, 495, 4);
        }
        payee.account = Text(record, 21, 20);
        payee.cfsp = StateOfCode(record.Columns(747, 2));

        const QByteArrayView year = record.Columns(2, 4);
        const bool paymentYear = !desc.paymentsOfKnownYears || KnownYear(year);
        payee.payments = includePayments && paymentYear;
        for (std::size_t i = 0; i < desc.columns.size(); ++i) {
            const entry::IrstaxColumn& column = desc.columns[i];
            Payee::Value& value = payee.values[i];
            value.read = (includePayments || !column.payment) && (!column.year || year == QByteArrayView(column.year)) &&
                         (!column.payment || paymentYear || column.anyPaymentYear) &&
                         (!column.knownYears || KnownYear(year));
            if (!value.read)
                continue;
            switch (column.kind) {
            case entry::IrstaxColumn::Amount:
                value.amount = CentsAt(record.Columns(1, kRecordLength), column.first);
                break;
            case entry::IrstaxColumn::Flag:
                value.flag = record.At(column.first) == column.set;
                break;
            case entry::IrstaxColumn::Text:
                value.text = Text(record, column.first, column.width);
                break;
            case entry::IrstaxColumn::UntrimmedText:
                value.text = cp1252::Decode(record.Columns(column.first, column.width));
                break;
            case entry::IrstaxColumn::Date:
                // The field as it stands is kept for the warning about one that is no date.
                value.text = Text(record, column.first, 8);
                value.date = QDate::fromString(value.text, QStringLiteral("yyyyMMdd"));
                break;
            }
        }
        take(payee);
    });
}

}  // namespace

Counts CountPayees(QByteArrayView file, const QString& payerTIN, const entry::IrstaxImportDesc& desc,
                   const std::function<bool(int record)>& step)
{
    RecordReader reader(file);
    return Count(reader, payerTIN, desc, step);
}

Counts CountPayees(QIODevice& file, const QString& payerTIN, const entry::IrstaxImportDesc& desc,
                   const std::function<bool(int record)>& step)
{
    RecordReader reader(file);
    return Count(reader, payerTIN, desc, step);
}

void ReadPayees(QByteArrayView file, const QString& payerTIN, const entry::IrstaxImportDesc& desc,
                bool includePayments, const std::function<void(const Payee&)>& take)
{
    RecordReader reader(file);
    Read(reader, payerTIN, desc, includePayments, take);
}

void ReadPayees(QIODevice& file, const QString& payerTIN, const entry::IrstaxImportDesc& desc, bool includePayments,
                const std::function<void(const Payee&)>& take)
{
    RecordReader reader(file);
    Read(reader, payerTIN, desc, includePayments, take);
}

}  // namespace IrstaxImport
