#pragma once
// The IRS transmittal writer: the fixed-length records of the IRSTAX file
// (transmitter T, payer A, payee B, end of payer C, state totals K, end of
// transmission F) for every IRS information return, one payer block per run.
//
// A run names the file, opens it (an existing federal file is scanned and
// offered for appending), fills the public fields, writes the payer, one payee
// per return, the payer's end and state totals and the end of the file, then
// closes it. Until FinishFile has succeeded nothing the run wrote is kept:
// the run writes a file of its own beside the old one, which takes the old
// one's place only then (AppendUndo.h), so an error, a Cancel, an amount that
// does not fit or a program killed part-way never leaves a broken
// transmittal, not even for a moment.
//
// Each form type has its subclass (MagMedia.h) that sets TypeOfReturn and
// adds its tail to the payee record.
#include "efile/AppendUndo.h"
#include "platform/rtl/Currency.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

class QTreeWidget;
class TfrmAppend;

class TMagBase {
public:
    TMagBase();
    virtual ~TMagBase();
    TMagBase(const TMagBase&) = delete;
    TMagBase& operator=(const TMagBase&) = delete;

    // ---- transmitter (T record) ----
    QString PaymentYear;
    bool PriorYear = false;
    QString TransmitterTIN;
    QString TCC;
    bool TestFile = false;
    bool ForeignEntity = false;
    QString TransmitterName, TransmitterName2;
    QString CompanyName, CompanyName2, CompanyAddress, CompanyCity, CompanyState, CompanyZip;
    QString ContactName, ContactPhone, ContactEmail;

    // ---- payer (A record) ----
    QString PayerYear;
    QString PayerTIN;
    QString PayerNameControl;
    bool LastFiling = false;
    bool CombinedFedState = false;
    QString TypeOfReturn;  // set by the subclass's constructor
    // Set by the subclass: its amounts keep their signs (every other form
    // files them unsigned), and Oregon's special data carries the amount.
    bool SignedAmounts = false;
    bool OregonAmount = false;
    bool PayerForeign = false;
    QString PayerName, PayerName2;
    bool TransferAgent = false;
    QString PayerAddress, PayerForeignAddress, PayerCity, PayerState, PayerZip, PayerPhone;

    // ---- payee (B record) ----
    QString PayeeYear;
    QString CorrectedIndicator;  // "G", "C" or empty
    QString NameControl;
    QString TINType;             // "EIN", "SSN" or "N/A"
    QString PayeeTIN;
    QString AccountNumber;
    QString OfficeCode;
    std::array<Currency, 17> Amounts{};  // [1] to [16]; [0] unused
    bool PayeeForeign = false;
    QString PayeeName, PayeeName2;
    QString PayeeAddress, PayeeForeignAddress, PayeeCity, PayeeState, PayeeZip;
    Currency StateTaxWithheld, LocalTaxWithheld;
    int CFSFStateCode = 0;       // 1 to 99; 0 for none

    // ---- the run ----
    void SetFileName(const QString& folder);
    void SetReadOnlyView(bool value) { ReadOnlyView = value; }
    // Opens (or creates) the file; an existing federal file is scanned and its
    // filers listed for appending or, in view mode, for deleting. Ends with
    // the silent abort when the operator does not append.
    void Open();
    void BeginPayer();
    void WritePayee();
    void WriteCRecord();
    void WriteKRecords();
    void FinishFile();
    // Releases the file. Nothing of a run that did not finish stays.
    void CloseFile();

    // State-specific text of the payee record's special data entries.
    void SpecialDataEntries(const QString& state, const QString& stateNumber, const QString& payerTINType,
                            Currency amount, QString& result) const;

    const QString& FileName() const { return FileName_; }
    int GetPayerCount() const { return PayerCount; }
    int GetTotalPayees() const { return TotalPayees; }

protected:
    // The payee record; each form's subclass calls this first, then adds its tail.
    virtual void BuildBRecord();
    virtual void BuildKRecord(int row);

    // Upper-cases text and places it from column on (1-based); nothing is
    // written past `width` characters (0: up to the record's end) or past the record.
    void PutField(int column, const QString& text, int width = 0);
    // An amount in whole cents right-justified in width characters; an amount
    // with more digits than the field ends the run with an error naming the payee.
    void PutAmount(int column, int width, Currency amount);
    // A date as YYYYMMDD, only when it is set.
    void PutDate(int column, const class QDate& date);
    // A count or number right-justified with leading zeros; a longer one keeps its last digits.
    void PutNumber(int column, int width, qint64 number);
    void BlankRecord();
    // The sequence number in columns 500-507 and the record's end.
    void PutSequenceAndTerminator();

    void BuildTRecord();
    void BuildARecord();
    void BuildCRecord();
    void BuildFRecord();
    void ClearTotals();
    void WriteRecord();
    void WriteTRecord();

    bool OpenFile();
    void DeletePayer(int index);
    void AddAppendListRow(QTreeWidget& list, const QString& aRecord, int payees, int correctedG,
                          int correctedC);

    QString FileName_;
    QString Record;              // the record being built, RecordLength characters
    int RecordLength = 750;
    QString Terminator = QStringLiteral("\r\n");
    int SequenceNumber = 0;
    int PayerCount = 0;
    int PayeeCount = 0;
    int TotalPayees = 0;
    bool ReadOnlyView = false;
    QString AmountCodes;
    std::array<Currency, 17> PayerTotals{};
    // One row per combined federal/state code (0 to 100): [0] payees, [1] to
    // [16] the amounts, [17] state tax, [18] local tax.
    std::array<std::array<Currency, 19>, 101> StateTotals{};

private:
    // The "Cannot create" box: false on Retry, the silent abort on Cancel.
    bool CannotCreate();
    QString singleState_;         // the state of a single-state file, empty for IRSTAX
    TfrmAppend* appendDialog_ = nullptr;  // the list being filled while the file is scanned
    std::unique_ptr<sys::CommitFile> file_;
    QByteArray recordBytes_;  // the record's bytes, one buffer for the run
    FileLock lock_;           // on an existing file, from Open to CloseFile
    bool finished_ = false;
};
