#pragma once
// Reading an IRS filing file back into returns: the payee records of the
// client's payer blocks of one type of return. Nothing here needs a window
// or the database, so the reader is tested, and fuzzed, on bytes alone; the
// entry window's command puts what it reads into its returns table.
#include "platform/rtl/Currency.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QIODevice;
namespace db {
class Table;
}
namespace IrstaxImport {
struct Payee;
}

namespace entry {

struct EfileDesc;

// One column of the form's own, taken from a payee record.
struct IrstaxColumn {
    // Text is trimmed; UntrimmedText keeps the field whole, blanks and all.
    enum Kind { Amount, Flag, Text, UntrimmedText, Date };
    Kind kind;
    QString column;
    int first;                  // first position, counted from 1 as the record layouts count
    // Text and UntrimmedText: its characters; Amount: the 12 of every amount field; Date: 8 (YYYYMMDD).
    int width = 12;
    char set = '1';             // Flag: the character that sets it
    bool payment = true;        // read only when the payment amounts are imported
    const char* year = nullptr; // read only from records of that payment year
    // A payment column read from a record of any payment year, where the
    // form takes its other payments only from the known years.
    bool anyPaymentYear = false;
    // Read only from records of a known payment year (2013, 2014), whatever
    // the payments: the fields of the layout of those years alone.
    bool knownYears = false;
    // Text and UntrimmedText: a field wider in the layout than its column
    // (the 1098-C's make and model) is cut to the column with a line in the log.
    bool cutWarned = false;
};

// An amount code of the filing description that is not read as the others:
// only from records of one payment year, or, without a year, never (an
// amount the writer derives from another).
struct IrstaxCode {
    int code;                   // 1 to 16, as EfileDesc::amountColumns counts them
    const char* year = nullptr;
};

// What a form's window reads from a filing file. The amount codes come
// from the form's filing description: each box it sends is read back from
// the same code, as a payment amount.
struct IrstaxImportDesc {
    QString typeOfReturn;    // columns 26-27 of the payer record
    QString formTitle;       // "1099-MISC", in messages
    // A tax withheld in stateTaxColumn gives the return a state in
    // stateColumn: the combined federal/state state it came with, else the
    // recipient's own. Either empty: no such rule.
    QString stateTaxColumn;
    QString stateColumn;
    std::vector<IrstaxColumn> columns;  // the form's own, beyond the amount codes
    std::vector<IrstaxCode> codes;
    // The payment columns come only from payee records of a year the payer
    // records are accepted in (2013, 2014); false: from any payee record.
    bool paymentsOfKnownYears = false;
    // The state rule's recipient without a state of its own gives the
    // client's: the state the winnings were paid in is the payer's then.
    bool clientStateFallback = false;
    // Whether the payee's account number goes into the return's Account
    // (the 1098-C's window keeps none).
    bool account = true;
    // The form's own rule for what no column says (a date, a number, a
    // state taken from one place or another), run on each new return after
    // its columns are set, before the state rule.
    void (*fillReturn)(db::Table& returns, const IrstaxImport::Payee& payee, bool includePayments) = nullptr;
};

}  // namespace entry

namespace IrstaxImport {

inline constexpr int kRecordLength = 750;

// The records of a file as the program has always read them: a record ends
// at 750 characters, at the end of the file, or at a carriage return and
// line feed once it holds more than two characters; so a file whose lines
// are not 750 characters long is read line by line.
//
// A file is read whole from memory, or from a device a slice at a time into
// one buffer that is used again for every slice: a large file read whole
// would take as much fresh memory as the file, and filling it costs more
// than the walk over the records.
class RecordReader {
public:
    explicit RecordReader(QByteArrayView file) : file_(file) {}
    // From the device's current position on; a read that fails ends the file.
    explicit RecordReader(QIODevice& device) : device_(&device) {}
    // The next record with its line end, if any; false at the end of the
    // file. The record is valid until the next call.
    bool Next(QByteArrayView& record);
    // The number of the record last read, from 1.
    int Number() const { return number_; }

    // The bytes read from the device at a time.
    static constexpr qsizetype kSlice = 256 << 10;

private:
    // Keeps the unread rest and adds the device's next slice after it;
    // false when nothing was added.
    bool Refill();

    QByteArrayView file_;
    qsizetype at_ = 0;
    int number_ = 0;
    QIODevice* device_ = nullptr;
    QByteArray buffer_;
    bool ended_ = false;
};

struct Counts {
    int payers = 0;  // "A" records of the client and the form's type of return
    int payees = 0;  // "B" records in their blocks
};

// The first pass. Raises EBadImportFile, naming the record, for a file that
// holds binary data or ends inside one of the payee records to be imported.
// step, when given, comes before each payee counted with the payee's
// record number; false ends the count with the silent abort.
Counts CountPayees(QByteArrayView file, const QString& payerTIN, const entry::IrstaxImportDesc& desc,
                   const std::function<bool(int record)>& step = {});
// The same from a device's current position on, a slice at a time.
Counts CountPayees(QIODevice& file, const QString& payerTIN, const entry::IrstaxImportDesc& desc,
                   const std::function<bool(int record)>& step = {});

// One payee record as it goes into a new return. The text columns are
// trimmed but the TIN, which stands as the record has it (nine blanks for
// none); an empty TINType leaves the new return's own.
struct Payee {
    int record = 0;
    bool foreign = false;
    QString tinType;
    QString tin;
    QString name1, name2, nameControl, street, street2;
    QString city, state, zip, zipExt;  // not foreign; empty for a foreign payee
    QString street3;                   // foreign; empty for a domestic payee
    QString account;
    QString cfsp;  // empty when the record's code names no state
    // Whether the record's payment columns are read: asked for, and of a
    // year the description takes payments from.
    bool payments = false;
    // The whole record, padded with blanks to 750 characters; valid while
    // the payee is being taken.
    QByteArrayView bytes;

    struct Value {
        bool read = false;  // false: left out by the options or the year
        Currency amount;
        bool flag = false;
        QString text;  // a Date column's field too, trimmed
        QDate date;  // invalid for a blank or unreadable field
    };
    std::vector<Value> values;  // one a column of the description
};

// The second pass: every payee record of the client's payer blocks, in file
// order, with the amounts only when includePayments. Raises as CountPayees.
void ReadPayees(QByteArrayView file, const QString& payerTIN, const entry::IrstaxImportDesc& desc,
                bool includePayments, const std::function<void(const Payee&)>& take);
// The same from a device's current position on, a slice at a time.
void ReadPayees(QIODevice& file, const QString& payerTIN, const entry::IrstaxImportDesc& desc, bool includePayments,
                const std::function<void(const Payee&)>& take);

// A 12-character amount field of whole cents; what is not a number reads as zero.
Currency CentsAt(QByteArrayView record, int first);

// The first position of an amount code's field (1 to 16).
constexpr int AmountPosition(int code) { return 55 + 12 * (code - 1); }

// The description as the reader takes it: the form's own columns followed
// by an amount column for each code the filing description sends.
entry::IrstaxImportDesc WithAmounts(const entry::IrstaxImportDesc& desc, const entry::EfileDesc& efile);

// Every column of the returns table the description names, once each.
QStringList NamedColumns(const entry::IrstaxImportDesc& desc);

}  // namespace IrstaxImport
