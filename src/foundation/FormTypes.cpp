#include "foundation/FormTypes.h"

namespace Main {

const std::array<TFormTypeInfo, kFormTypeCount> FormTypes = {{
    {"1099-MISC", "T00A", "T00A", "1", "1", "1", "1099misc", "1", "W9", true, true, true, true, EfileOptions::Irs,
     "Account;Recipient's Name=Name1;@;Zip;CFSP;State1;State2;Email;Created;Updated;Tin"},
    {"1099-DIV", "T001", "T001", "1", "1", "1", "1099div", "1", "W9", true, false, true, true, EfileOptions::Irs,
     "Account;Recipient's Name=Name1;@;CFSP;Zip;State1;State2;Email;Created;Updated;Tin"},
    {"1099-INT", "T006", "T006", "1", "1", "1", "1099int", "1", "W9", true, false, true, true, EfileOptions::Irs,
     "Account;CUSIP Number=CUSIP;Recipient's Name=Name1;@;CFSP;Zip;State1;State2;Email;Created;"
     "Updated;Tin"},
    {"1099-K", "T0MC", "T0MC", "1", "1", "1", "1099k", "1", "W9", true, false, true, true, EfileOptions::Irs,
     "Account;Payee's Name=Name1;@;CFSP;Zip;State1;State2;Email;Created;Updated;Tin"},
    {"1099-OID", "T00D", "T00D", "1", "1", "1", "1099oid", "1", "W9", true, false, true, true, EfileOptions::Irs,
     "Account;Recipient's Name=Name1;@;CFSP;Zip;State1;State2;Email;Created;Updated;Tin"},
    {"1099-PATR", "T007", "T007", "1", "1", "1", "1099patr", "1", "W9", true, false, true, true, EfileOptions::Irs,
     "Account;Recipient's Name=Name1;@;CFSP;Zip;Email;Created;Updated;Tin"},
    {"1099-A", "T004", "T004", "1", "1", "1", "1099a", "0", "W9", false, true, true, true, EfileOptions::Irs,
     "Account;Borrower's Name=Name1;@;Zip;Email;Acquisition Date=Acquired;Created;Updated;Tin"},
    {"1099-B", "T00B", "T00B", "1", "1", "1", "1099b", "1", "W9", true, true, true, true, EfileOptions::Irs,
     "Account;CUSIP Number=CUSIP;Recipient's Name=Name1;@;CFSP;Zip;State1;State2;Email;Created;"
     "Updated;Tin"},
    {"1099-C", "T005", "T005", "1", "1", "1", "1099c", "0", "W9", false, true, true, true, EfileOptions::Irs,
     "Account;Debtor's Name=Name1;@;Zip;Email;Date of Identifiable Event=Canceled;Created;"
     "Updated;Tin"},
    {"1099-CAP", "T00P", "T00P", "1", "1", "1", "1099cap", "0", "W9", false, true, true, true, EfileOptions::Irs,
     "Account;Shareholder's Name=Name1;@;Zip;Email;Transaction Date=TransactionDate;Created;"
     "Updated;Tin"},
    {"1099-G", "T00F", "T00F", "1", "1", "1", "1099g", "0", "W9", true, false, true, true, EfileOptions::Irs,
     "Account;Recipient's Name=Name1;@;CFSP;Zip;State1;State2;Email;Created;Updated;Tin"},
    {"1099-H", "T00J", "T00J", "1", "1", "1", "1099h", "0", "W9", false, false, true, true, EfileOptions::Irs,
     ""},
    {"1099-Q", "T00Q", "T00Q", "1", "1", "1", "1099q", "0", "W9", false, false, true, true, EfileOptions::Irs,
     "Account;Recipient's Name=Name1;@;Zip;Email;Created;Updated;Tin"},
    {"1099-R", "T009", "T009", "1", "1", "1", "1099r", "0", "W9", true, false, true, true, EfileOptions::Irs,
     "Account;Recipient's Name=Name1;@;CFSP;Zip;Distribution Code=DistCode;State1;State2;Email;"
           "Created;Updated;Tin"},
    {"1099-S", "T00S", "T00S", "1", "1", "1", "1099s", "0", "W9", false, true, true, true, EfileOptions::Irs,
     "Account;Date of Closing=Closing;Transferor's Name=Name1;@;Zip;Email;Created;Updated;Tin"},
    {"1099-LTC", "T00T", "T00T", "1", "1", "1", "1099ltc", "0", "W9", false, false, true, true, EfileOptions::Irs,
     "Account;Policyholder's Name=Name1;@;Zip;Email;Created;Updated;Tin"},
    {"1099-SA", "T00M", "T00M", "1", "1", "1", "1099sa", "0", "W9", false, false, true, true, EfileOptions::Irs,
     "Account;Recipient's Name=Name1;@;Zip;Distribution Code=DistributionCode;Email;Created;"
           "Updated;Tin"},
    {"1098", "T003", "T003", "1", "1", "1", "1098", "0", "W9", false, false, true, true, EfileOptions::Irs,
     "Account;Payer/Borrower Name=Name1;@;Zip;Email;Created;Updated;Tin"},
    {"1098-C", "T00X", "T00X", "1", "1", "1", "1098c", "0", "W9", false, true, true, true, EfileOptions::Irs,
     "Donor's Name=Name1;@;Zip;Date of Contribution=Box1;Vehicle ID=Box3;Created;Updated;Tin"},
    {"1098-E", "T002", "T002", "1", "1", "1", "1098e", "0", "W9S1,W9S2", false, false, true, true, EfileOptions::Irs,
     "Account;Borrower's Name=Name1;@;Zip;Email;Created;Updated;Tin"},
    {"1098-T", "T008", "T008", "1", "1", "1", "1098t", "0", "W9S1,W9S2", false, false, true, true, EfileOptions::Irs,
     "Account;Student's Name=Name1;@;Zip;Email;Created;Updated;Tin"},
    {"3921", "T00N", "T00N", "0", "1", "1", "3921", "0", "W9", false, true, true, true, EfileOptions::Irs,
     "Account;Employee's Name=Name1;@;Zip;Email;Created;Updated"},
    {"3922", "T00Z", "T00Z", "0", "1", "1", "3922", "0", "W9", false, true, true, true, EfileOptions::Irs,
     "Account;Employee's Name=Name1;@;Zip;Email;Created;Updated"},
    {"5498", "T00L", "T00L", "1", "1", "1", "5498", "0", "W9", true, false, true, true, EfileOptions::Irs,
     "Account;Participant's Name=Name1;@;CFSP;Zip;Email;Created;Updated;Tin"},
    {"5498-ESA", "T00V", "T00V", "1", "1", "1", "5498esa", "0", "W9", false, false, true, true, EfileOptions::Irs,
     "Account;Beneficary's Name=Name1;@;Zip;Email;Created;Updated;Tin"},
    {"5498-SA", "T00K", "T00K", "1", "1", "1", "5498sa", "0", "W9", false, false, true, true, EfileOptions::Irs,
     "Account;Participant's Name=Name1;@;Zip;Email;Created;Updated;Tin"},
    {"W-2", "T0W2", "T0W2", "0", "1", "2", "^w2", "0", "W9", false, false, true, false, EfileOptions::W2,
     "Control Number=Control;Payment Entity=PaymentEntity;Last Name=LastName;SSN=TIN;City=City;"
     "State=State;Zip;State1;State2;Reporting Local #1=Local1;Reporting Local #2=Local2;Email;"
     "Created;Updated"},
    {"W-2C", "TW2C", "TW2C", "0", "1", "2", "^w2", "0", "W9", false, false, false, false, EfileOptions::W2c,
     "Last Name=LastName;SSN=SSN;City=City;State=State;Zip;Email;Created;Updated"},
    {"W-2G", "T00W", "T00W", "1", "0", "1", "^w2g", "1", "W9", false, true, true, true, EfileOptions::Irs,
     "Transaction=Box5;Winner's Name=Name1;Date Won=Box2;@;Zip;Reporting State=Box13;Created;"
     "Updated;Tin"},
    {"W3", "", "", "0", "0", "0", "", "0", "W9", false, false, true, true, EfileOptions::Irs,
     ""},
    {"1096", "", "", "0", "0", "0", "", "0", "W9", false, false, true, true, EfileOptions::Irs,
     ""},
}};

const std::array<const char*, 9> TINMatchResults = {
    "TIN and Name combination matches IRS records",
    "Missing TIN or TIN not 9-digit numeric",
    "TIN entered is not currently issued",
    "TIN and Name combination does not match IRS records",
    "Invalid TIN Matching request",
    "Duplicate TIN Matching request",
    "TIN and Name combination matches IRS SSN records",
    "TIN and Name combination matches IRS EIN records",
    "TIN and Name combination matches IRS SSN and EIN records",
};

int FormTypeRow(const QString& title)
{
    for (int row = 0; row < kFormTypeCount; ++row)
        if (title == QLatin1String(FormTypes[size_t(row)].Title))
            return row;
    return -1;
}

const TFormTypeInfo* FormTypeOfTitle(const QString& title)
{
    const int row = FormTypeRow(title);
    return row < 0 ? nullptr : &FormTypes[size_t(row)];
}

QString FilingAgency(const TFormTypeInfo& type)
{
    return qstrcmp(type.Agency, "2") == 0 ? QStringLiteral("SSA") : QStringLiteral("IRS");
}

QString FormPasswordColumn(int row)
{
    if (row < 0 || row >= kFormTypeCount)
        return {};
    QString code = QString::fromLatin1(FormTypes[row].TablePrefix);
    if (code.isEmpty())
        return {};
    for (const char* lead : {"T00", "T0", "T"})
        if (code.startsWith(QLatin1String(lead))) {
            code.remove(0, int(qstrlen(lead)));
            break;
        }
    return QStringLiteral("Password") + code;
}

}  // namespace Main
