#pragma once
// The SSA wage-correction writer: the 1024-position records of the EFW2C
// file W2REPORT (submitter RCA, employer RCE, employee RCW and RCO, state
// RCS, employer totals RCT and RCU, final RCF) for the W-2c forms of one
// client, one employer block per run. Corrected items go as pairs: the
// amount first reported and the correct one.
//
// The run is that of the EFW2 writer (MagW2Base.h): name, open (an existing
// file is scanned and its employers listed for appending), RCA, RCE, one RCW
// (and RCO, RCS) per form, FinishFile, CloseFile; an unfinished run leaves
// the file as it was. Arrays are indexed from 1 as the layouts number them;
// [0] is unused.
#include "efile/WageRecord.h"
#include "platform/rtl/Currency.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

class QTreeWidget;
class TfrmAppend;
class WageFile;

// A corrected amount: as first reported, and correct.
struct CurrencyPair {
    Currency Orig;
    Currency Correct;
    bool IsZero() const { return Orig.IsZero() && Correct.IsZero(); }
};

class TMagW2C {
public:
    TMagW2C();
    ~TMagW2C();
    TMagW2C(const TMagW2C&) = delete;
    TMagW2C& operator=(const TMagW2C&) = delete;

    static constexpr int kRecordLength = 1024;  // positions; 1026 with the line end

    // ---- submitter (RCA) ----
    QString SubmitterEIN, UserID;
    bool ResubIndicator = false;
    QString ResubWFID;
    QString CompanyName, CompanyLocationAddress, CompanyDeliveryAddress, CompanyCity, CompanyState, CompanyZip,
        CompanyZipExt;
    bool CompanyForeign = false;
    QString CompanyForeignState, CompanyForeignPostalCode, CompanyCountryCode;
    QString ContactName, ContactPhone, ContactPhoneExt, ContactEmail, ContactFax, PreparerCode;

    // ---- employer (RCE) ----
    QString TaxYear, OrigEmployerEIN, EmployerEIN, AgentIndicator, AgentForEIN, OrigEstablishmentNumber,
        EstablishmentNumber;
    QString EmployerName, EmployerLocationAddress, EmployerDeliveryAddress, EmployerCity, EmployerState, EmployerZip,
        EmployerZipExt;
    bool EmployerForeign = false;
    QString EmployerForeignState, EmployerForeignPostalCode, EmployerCountryCode;
    QString OrigEmploymentCode, EmploymentCode, OrigKindOfEmployer, KindOfEmployer;
    QString EmployerContactName, EmployerContactPhone, EmployerContactPhoneExt, EmployerContactFax,
        EmployerContactEmail;
    bool OrigThirdPartySickPay = false, CorrectThirdPartySickPay = false;

    // ---- employee (RCW, RCS) ----
    QString OrigSSN, EmployeeSSN, OrigFirstName, OrigMiddleName, OrigLastName, EmployeeFirstName, EmployeeMiddleName,
        EmployeeLastName;
    QString EmployeeLocationAddress, EmployeeDeliveryAddress, EmployeeCity, EmployeeState, EmployeeZip,
        EmployeeZipExt;
    bool EmployeeForeign = false;
    QString EmployeeForeignState, EmployeeForeignPostalCode, EmployeeCountryCode;

    // ---- corrections (RCW) and optional (RCO) ----
    std::array<CurrencyPair, 23> RCWAmounts{};  // [1] to [22]
    bool OrigStatutoryEmployee = false, CorrectStatutoryEmployee = false;
    bool OrigRetirementPlan = false, CorrectRetirementPlan = false;
    bool OrigEmployeeThirdPartySickPay = false, CorrectEmployeeThirdPartySickPay = false;
    std::array<CurrencyPair, 12> RCOAmounts{};  // [1] to [11]

    // ---- state (RCS) ----
    QString StateNumericCode, TaxingEntityCode;
    Currency OrigStateWages, CorrectStateWages, OrigStateTax, CorrectStateTax, OrigLocalWages, CorrectLocalWages;

    // ---- the run ----
    // FileName := folder + "/" + "W2REPORT"; an empty folder leaves it as it was.
    void SetFileName(const QString& folder);
    void SetReadOnlyView(bool value) { ReadOnlyView = value; }
    // Opens (or creates) the file; an existing file is scanned and its
    // employers listed for appending or, in view mode, for deleting. Ends with
    // the silent abort when the operator does not append.
    void Open();
    // Releases the file. Nothing of a run that did not finish stays.
    void CloseFile();

    void WriteRCA();
    void WriteRCE();
    void WriteRCW();
    void WriteRCO();
    void WriteRCS();
    void WriteRCT();
    void WriteRCU();
    void FinishFile();

    const QString& FileName() const { return FileName_; }
    int GetFileRCWCount() const { return FileRCWCount; }
    int GetEmployerCount() const { return EmployerCount; }

protected:
    // ---- the layouts (MagW2cLayouts.cpp): each builds one record into Record ----
    void BuildRCA();
    void BuildRCE();
    // Also adds every RCWAmounts pair to RCTTotals (RCOAmounts to RCUTotals).
    void BuildRCW();
    void BuildRCO();
    void BuildRCS();
    void BuildRCT();
    void BuildRCU();
    void BuildRCF();

    // ---- encoding ----
    // Upper-cases text and places it from column on, cut at width and at the record's end.
    void PutField(int column, const QString& text, int width);
    // Whole cents right-justified with leading zeros; "-" first for a negative
    // amount. Too many digits end the run with an error naming the employee.
    void PutAmount(int column, int width, Currency amount);
    // The pair of the W-2c's box in two fields of width each from column on,
    // zeros included, each placed as PutAmount places it; a negative amount,
    // which the SSA cannot read, is refused first (RefuseNegative).
    void PutFiledPair(int column, int width, const CurrencyPair& pair, const char* box);
    // Ends the run when either amount of the pair is negative, with an error
    // naming the employee (the employer for totals), the box and the side
    // ("previously reported" or "corrected").
    void RefuseNegative(const CurrencyPair& pair, const char* box) const;
    // Whose amount the record being made holds: the employer's for the totals.
    WageRecord::AmountOwner Owner() const;
    // PutFiledPair, only when one of the pair's values is not zero (else
    // both fields stay blank).
    void PutPair(int column, int width, const CurrencyPair& pair, const char* box);
    // The optional record's pairs (or its totals') from firstColumn on, each
    // two fields of width: codes A and B go as one sum, refused when either
    // of them is negative.
    void PutRcoPairs(int firstColumn, int width, const std::array<CurrencyPair, 12>& amounts);
    QString EmployeeName() const;
    // The correct SSN, or the one first reported when it is blank.
    const QString& EmployeeSSNOrOrig() const;
    // A flag pair ("1"/"0" at column and column + 1) only when the two differ.
    void PutFlagPair(int column, bool orig, bool correct);
    void PutNumber(int column, int width, qint64 number);
    // Record := 1026 blanks.
    void BlankRecord();

    void ClearEmployerTotals();
    void ClearFileCount();
    void WriteRecord();
    bool OpenFile();
    void DeleteEmployer(int index);
    void AddAppendListRow(QTreeWidget& list, const QString& rceRecord, int employees);

    QString FileName_;
    QString Record;  // the record being built, 1026 characters
    bool RCAWritten = false;
    int EmployerCount = 0;
    bool ReadOnlyView = false;
    int RCWCount = 0, RCOCount = 0;
    int FileRCWCount = 0;
    std::array<CurrencyPair, 23> RCTTotals{};  // [1] to [22]
    std::array<CurrencyPair, 12> RCUTotals{};  // [1] to [11]

private:
    TfrmAppend* appendDialog_ = nullptr;  // the list being filled while the file is scanned
    std::unique_ptr<WageFile> file_;
};
