#pragma once
// The writer of each IRS form type: its type of return and the form's own
// columns 544-748 of the payee record, placed after the columns every form
// shares (TMagBase::BuildBRecord). The caller fills the tail fields before
// each WritePayee; a flag writes its indicator only when set, a date only when
// it is set, and every text is cut at its field.
#include "efile/MagBase.h"

#include <QDate>
#include <QString>
#include <memory>

// A field of the payee record: its first column, counted from 1, and its
// width. The places a reader of the file needs are written once, here.
struct TMagField {
    int first;
    int width;
};

// The state and the local income tax withheld, whole cents.
inline constexpr TMagField kStateTaxField{723, 12};
inline constexpr TMagField kLocalTaxField{735, 12};

// The pieces that several forms' tails share.
class TMagTail : public TMagBase {
protected:
    // value at column when set.
    void PutFlag(int column, bool set, const QString& value = QStringLiteral("1"));
    // State tax withheld in 723-734 and local tax withheld in 735-746.
    void PutStateAndLocalTax();
    // The combined federal/state code in 747-748, only when the return has one.
    void PutCFSFCode();
    // Right-justified in width characters with leading blanks; a longer text keeps its last width.
    void PutRightJustified(int column, int width, const QString& text);
    // A count in width digits with leading zeros; a count that does not fit
    // ends the run with an error naming the payee.
    void PutCount(int column, int width, qint64 value);
};

class TMag1098 : public TMagTail {
public:
    TMag1098();
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag1098C : public TMagTail {
public:
    TMag1098C();
    bool TransactionIndicator = false;
    bool TransferAfterImprovements = false;
    bool TransferBelowFairMarketValue = false;
    QString VehicleYear;
    QString VehicleMake;
    QString VehicleModel;
    QString VehicleIdentification;
    QString VehicleDescription;
    QDate DateOfContribution;
    bool GoodsOrServicesProvided = false;
    bool IntangibleReligiousBenefits = false;
    bool DeductionAtMost500 = false;
    QString SpecialData;
    QDate DateOfSale;
    QString GoodsAndServices;

protected:
    void BuildBRecord() override;
};

class TMag1098E : public TMagTail {
public:
    TMag1098E();
    bool OriginationFeesIndicator = false;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag1098T : public TMagTail {
public:
    TMag1098T();
    bool HalfTimeStudent = false;
    bool GraduateStudent = false;
    bool AcademicPeriodIndicator = false;
    bool ReportingMethodChanged = false;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag1099A : public TMagTail {
public:
    TMag1099A();
    static constexpr TMagField kPersonalLiability{547, 1};
    static constexpr TMagField kAcquisitionDate{548, 8};  // YYYYMMDD
    static constexpr TMagField kPropertyDescription{556, 39};
    bool PersonalLiability = false;
    QDate AcquisitionDate;
    QString PropertyDescription;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag1099B : public TMagTail {
public:
    TMag1099B();
    bool SecondTINNotice = false;
    bool NoncoveredSecurity = false;
    bool BasisReported = false;
    bool ShortTerm = false;
    bool LongTerm = false;
    bool GrossProceeds = false;
    bool GrossProceedsLessCommissions = false;
    QDate DateSold;
    QString CUSIP;
    QString PropertyDescription;
    QDate DateAcquired;
    bool LossNotAllowed = false;
    QString Form8949CheckBox;  // "A", "B", "D", "E" or "X"
    QString Box1fCode;         // "W", "C" or "D"
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag1099C : public TMagTail {
public:
    TMag1099C();
    QString IdentifiableEventCode;
    QDate DateOfEvent;
    QString DebtDescription;
    bool PersonalLiability = false;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag1099CAP : public TMagTail {
public:
    TMag1099CAP();
    QDate DateOfExchange;
    int NumberOfShares = 0;
    QString ClassesOfStock;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag1099DIV : public TMagTail {
public:
    TMag1099DIV();
    bool SecondTINNotice = false;
    QString ForeignCountry;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag1099G : public TMagTail {
public:
    TMag1099G();
    bool TradeOrBusinessIncome = false;
    QString TaxYearOfRefund;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag1099INT : public TMagTail {
public:
    TMag1099INT();
    bool SecondTINNotice = false;
    QString ForeignCountry;
    QString CUSIP;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag1099K : public TMagTail {
public:
    TMag1099K();
    bool SecondTINNotice = false;
    QString FilerTypeIndicator;  // "1" payment settlement entity, "2" other third party
    QString PaymentIndicator;    // "1" payment card, "2" third party network
    int NumberOfTransactions = 0;
    QString PSENameAndPhone;
    QString MerchantCategoryCode;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag1099LTC : public TMagTail {
public:
    TMag1099LTC();
    bool PerDiem = false;
    bool Reimbursed = false;
    QString InsuredSSN;
    QString InsuredName;
    QString InsuredAddress;
    // The insured's own address is abroad: the free-format line in place of
    // the city, state and ZIP, whichever the payee's address is.
    bool InsuredForeign = false;
    QString InsuredForeignAddress;
    QString InsuredCity;
    QString InsuredState;
    QString InsuredZip;
    bool ChronicallyIll = false;
    bool TerminallyIll = false;
    QDate DateCertified;
    bool QualifiedContract = false;

protected:
    void BuildBRecord() override;
};

class TMag1099MISC : public TMagTail {
public:
    TMag1099MISC();
    bool SecondTINNotice = false;
    bool DirectSales = false;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag1099OID : public TMagTail {
public:
    TMag1099OID();
    bool SecondTINNotice = false;
    QString Description;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag1099PATR : public TMagTail {
public:
    TMag1099PATR();
    bool SecondTINNotice = false;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag1099SA : public TMagTail {
public:
    TMag1099SA();
    static constexpr TMagField kDistributionCode{545, 1};
    static constexpr TMagField kMedicareAdvantageMSA{547, 1};
    static constexpr TMagField kHSA{548, 1};
    static constexpr TMagField kArcherMSA{549, 1};
    QString DistributionCode;
    bool MedicareAdvantageMSA = false;
    bool HSA = false;
    bool ArcherMSA = false;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag3921 : public TMagTail {
public:
    TMag3921();
    QDate DateOptionGranted;
    QDate DateOptionExercised;
    double NumberOfShares = 0;  // written rounded to whole shares, halves up
    QString OtherThanTransferor;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag3922 : public TMagTail {
public:
    TMag3922();
    QDate DateOptionGranted;
    QDate DateOptionExercised;
    double NumberOfShares = 0;  // written rounded to whole shares, halves up
    QDate DateLegalTitleTransferred;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag1099Q : public TMagTail {
public:
    TMag1099Q();
    static constexpr TMagField kTrusteeToTrustee{547, 1};
    // The program's kind: "1" private, "2" state, "3" Coverdell ESA.
    static constexpr TMagField kProgram{548, 1};
    static constexpr TMagField kDesignatedBeneficiary{549, 1};
    bool TrusteeToTrustee = false;
    bool PrivateProgram = false;
    bool StateProgram = false;
    bool CoverdellESA = false;
    bool DesignatedBeneficiary = false;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag1099R : public TMagTail {
public:
    TMag1099R();
    static constexpr TMagField kDistributionCode{545, 2};
    static constexpr TMagField kTaxableAmountNotDetermined{547, 1};
    static constexpr TMagField kIRASEPSIMPLE{548, 1};
    static constexpr TMagField kTotalDistribution{549, 1};
    static constexpr TMagField kPercentOfTotal{550, 2};
    static constexpr TMagField kFirstYearOfRoth{552, 4};
    QString DistributionCode;
    bool TaxableAmountNotDetermined = false;
    bool IRASEPSIMPLE = false;
    bool TotalDistribution = false;
    int PercentOfTotal = 0;  // written only when 1 to 99
    QString FirstYearOfRoth;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag1099S : public TMagTail {
public:
    TMag1099S();
    bool PropertyOrServices = false;
    QDate ClosingDate;
    QString PropertyAddress;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag5498 : public TMagTail {
public:
    TMag5498();
    static constexpr TMagField kIRA{547, 1};
    static constexpr TMagField kSEP{548, 1};
    static constexpr TMagField kSIMPLE{549, 1};
    static constexpr TMagField kRothIRA{550, 1};
    static constexpr TMagField kRMD{551, 1};
    static constexpr TMagField kPostponedYear{552, 4};
    static constexpr TMagField kPostponedCode{556, 8};
    static constexpr TMagField kRepaymentCode{564, 2};
    static constexpr TMagField kRMDDate{566, 8};  // YYYYMMDD
    static constexpr TMagField kSpecifiedAssetCodes{574, 2};
    bool IRA = false;
    bool SEP = false;
    bool SIMPLE = false;
    bool RothIRA = false;
    bool RMD = false;
    QString PostponedYear;
    QString PostponedCode;
    QString RepaymentCode;
    QDate RMDDate;
    QString SpecifiedAssetCodes;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag5498ESA : public TMagTail {
public:
    TMag5498ESA();
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMag5498SA : public TMagTail {
public:
    TMag5498SA();
    static constexpr TMagField kMedicareAdvantageMSA{547, 1};
    static constexpr TMagField kHSA{548, 1};
    static constexpr TMagField kArcherMSA{549, 1};
    bool MedicareAdvantageMSA = false;
    bool HSA = false;
    bool ArcherMSA = false;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

class TMagW2G : public TMagTail {
public:
    TMagW2G();
    static constexpr TMagField kTypeOfWager{547, 1};
    static constexpr TMagField kDateWon{548, 8};  // YYYYMMDD
    static constexpr TMagField kTransaction{556, 15};
    static constexpr TMagField kRace{571, 5};
    static constexpr TMagField kCashier{576, 5};
    static constexpr TMagField kWindow{581, 5};
    static constexpr TMagField kFirstID{586, 15};
    static constexpr TMagField kSecondID{601, 15};
    QString TypeOfWager;
    QDate DateWon;
    QString Transaction;
    QString Race;
    QString Cashier;
    QString Window;
    QString FirstID;
    QString SecondID;
    QString SpecialData;

protected:
    void BuildBRecord() override;
};

namespace MagMedia {

// The writer of a type of return ("A" gives TMag1099MISC); nullptr for a type
// no writer here files.
std::unique_ptr<TMagBase> CreateWriter(const QString& typeOfReturn);

}  // namespace MagMedia
