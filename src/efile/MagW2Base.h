#pragma once
// The SSA wage-file writer: the 512-position records of the EFW2 file
// W2REPORT (submitter RA, employer RE, employee RW and RO, state RS, employer
// totals RT and RU, state totals RV, final RF) for the W-2s of one client,
// one employer block per run.
//
// A run names the file (StateCode set first: a single-state file is
// W2REPORT_<client>_<state>.TXT), opens it (an existing federal file is
// scanned and its employers listed for appending), fills the public fields,
// writes RA and RE, one RW (and RO, RS) per employee, and FinishFile; then
// CloseFile. Until FinishFile has succeeded nothing the run wrote is kept:
// the file on disk stays the old one (WageFile.h), so an error, a Cancel, an
// amount that does not fit or a kill never leaves a broken wage file.
//
// The builders are virtual: TMagW2 (MagW2.h) overrides them with the
// single-state layouts. Arrays of amounts are indexed from 1 as the layouts
// number them; [0] is unused.
#include "efile/WageRecord.h"
#include "platform/rtl/Currency.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

class QTreeWidget;
class TfrmAppend;
class WageFile;

class TMagW2Base {
public:
    TMagW2Base();
    virtual ~TMagW2Base();
    TMagW2Base(const TMagW2Base&) = delete;
    TMagW2Base& operator=(const TMagW2Base&) = delete;

    static constexpr int kRecordLength = 512;  // positions; 514 with the line end

    // ---- submitter (RA) ----
    QString SubmitterEIN, UserID;
    bool ResubIndicator = false;
    QString ResubWFID;
    QString CompanyName, CompanyLocationAddress, CompanyDeliveryAddress, CompanyCity, CompanyState, CompanyZip,
        CompanyZipExt;
    bool CompanyForeign = false;
    QString CompanyForeignState, CompanyForeignPostalCode, CompanyCountryCode;
    QString SubmitterName, SubmitterLocationAddress, SubmitterDeliveryAddress, SubmitterCity, SubmitterState,
        SubmitterZip, SubmitterZipExt;
    bool SubmitterForeign = false;
    QString SubmitterForeignState, SubmitterForeignPostalCode, SubmitterCountryCode;
    QString ContactName, ContactPhone, ContactPhoneExt, ContactEmail, ContactFax, PreparerCode;

    // ---- employer (RE) ----
    QString TaxYear, AgentIndicator, EmployerEIN, AgentEIN, AgentForEIN;
    bool TerminatingBusiness = false;
    QString EstablishmentNumber, OtherEIN, EmployerName, EmployerLocationAddress, EmployerDeliveryAddress,
        EmployerCity, EmployerState, EmployerZip, EmployerZipExt;
    bool EmployerForeign = false;
    QString EmployerForeignState, EmployerForeignPostalCode, EmployerCountryCode;
    QString EmploymentCode, KindOfEmployer, TaxJurisdictionCode;
    QString EmployerContactName, EmployerContactPhone, EmployerContactPhoneExt, EmployerContactFax,
        EmployerContactEmail;
    bool EmployerThirdPartySickPay = false;
    Currency ThirdPartySickPayTaxWithheld;

    // ---- employee (RW, RS) ----
    QString EmployeeSSN, EmployeeFirstName, EmployeeMiddleName, EmployeeLastName, EmployeeSuffix;
    QString EmployeeLocationAddress, EmployeeDeliveryAddress, EmployeeCity, EmployeeState, EmployeeStateNumeric,
        EmployeeZip, EmployeeZipExt;
    bool EmployeeForeign = false;
    QString EmployeeForeignState, EmployeeForeignPostalCode, EmployeeCountryCode;
    std::array<QString, 4> Box14Lines;

    // ---- wages (RW) and optional (RO) ----
    std::array<Currency, 24> RWAmounts{};  // [1] to [23]
    bool StatutoryEmployee = false, RetirementPlan = false, EmployeeThirdPartySickPay = false;
    std::array<Currency, 19> ROAmounts{};  // [1] to [18]

    // ---- state (RS) ----
    QString StateNumericCode, TaxingEntityCode, OptionalCode, ReportingPeriod;
    Currency SQUITotalWages, SQUITaxableWages;
    QString StateEmployerAccountNumber;
    Currency StateTaxableWages, StateIncomeTaxWithheld;
    QString OtherStateData, TaxTypeCode;
    Currency LocalTaxableWages, LocalIncomeTaxWithheld;
    QString StateControlNumber, SupplementalData1, SupplementalData2, FLIPlanNumber;
    Currency FLIWithheld;

    // Two-letter state of a single-state file; empty for the federal file.
    // Set before SetFileName.
    QString StateCode;

    // ---- the run ----
    // An empty folder leaves the name as it was.
    void SetFileName(const QString& folder);
    void SetReadOnlyView(bool value) { ReadOnlyView = value; }
    // Opens (or creates) the file; an existing federal file is scanned and its
    // employers listed for appending or, in view mode, for deleting. Ends with
    // the silent abort when the operator does not append.
    void Open();
    // Releases the file. Nothing of a run that did not finish stays.
    void CloseFile();

    void WriteRA();
    void WriteRE();
    void WriteRW();
    void WriteRO();
    void WriteRS();
    void WriteRU();
    void WriteRV();
    void FinishEmployer();
    void FinishFile();

    const QString& FileName() const { return FileName_; }
    int GetFileRWCount() const { return FileRWCount; }
    int GetEmployerCount() const { return EmployerCount; }

protected:
    // ---- the builders: each builds one record into Record ----
    virtual void BuildRA();
    virtual void BuildRE();
    virtual void BuildRW();
    virtual void BuildRO();
    virtual void BuildRS();
    virtual void BuildRT();
    virtual void BuildRU();
    virtual void BuildRV();
    virtual void BuildRF();
    // After the RF has been written; the base version blanks Record.
    virtual void EndOfFileHook();

    // ---- encoding (the rules every record shares) ----
    // Upper-cases text and places it from column on (1-based), never past
    // `width` characters nor past the record: a text longer than its field is
    // cut at the field.
    void PutField(int column, const QString& text, int width);
    // An amount in whole cents (a fraction of a cent dropped) right-justified
    // with leading zeros in width positions, a negative one as "-" and its
    // cents in width - 1. An amount with more digits than its field ends the
    // run with an error naming the employee (or the employer for totals).
    void PutAmount(int column, int width, Currency amount);
    // PutAmount of an amount the SSA reads as digits: a negative one ends the
    // run with an error naming the employee (the employer for totals) and
    // the W-2's box (or, for none, the position in the record).
    void PutFiledAmount(int column, int width, Currency amount, const char* box);
    // The refusal of PutFiledAmount alone, for an amount that is summed into a field.
    void RefuseNegative(int column, Currency amount, const char* box) const;
    // The optional record's amounts (11 positions each) or its employer
    // totals' (15), each filed as PutFiledAmount files it; a field that sums
    // two amounts is refused when either of them is negative.
    void PutOptionalAmounts(const std::array<Currency, 19>& amounts, bool totals);
    // Whose amount the record being made holds: the employer's for a total.
    WageRecord::AmountOwner Owner(bool total) const;
    // The employee's name parts that are not blank, one blank between them.
    QString EmployeeName() const;
    // A count right-justified with leading zeros; a longer one keeps its last digits.
    void PutNumber(int column, int width, qint64 number);
    // Blanks in columns from to to (1-based, inclusive).
    void PutBlanks(int from, int to);
    // Record := 514 blanks (the 512 positions and the line end's two).
    void BlankRecord();
    // An empty Record is a suppressed record: WriteRecord writes nothing.
    void ClearRecord();

    void ClearEmployerTotals();
    void ClearFileCount();
    void WriteRecord();
    void FinishStateFile();

    bool OpenFile();
    void DeleteEmployer(int index);
    void AddAppendListRow(QTreeWidget& list, const QString& reRecord, int employees);

    QString FileName_;
    QString Record;              // the record being built, 514 characters
    bool RAWritten = false;      // the RA is written, or the file is appended to
    int EmployerCount = 0;       // RE records found when the file was scanned
    bool ReadOnlyView = false;
    QString LastStateAccount;    // the account of the last RS built
    int RWCount = 0, ROCount = 0;  // of the current employer
    int FileRWCount = 0;           // of the whole file
    std::array<Currency, 24> RTTotals{};  // [1] to [23]
    std::array<Currency, 19> RUTotals{};  // [1] to [18]

private:
    TfrmAppend* appendDialog_ = nullptr;  // the list being filled while the file is scanned
    std::unique_ptr<WageFile> file_;
};
