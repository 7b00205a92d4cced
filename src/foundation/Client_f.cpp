#include "foundation/Client_f.h"

#include "platform/db/Database.h"

#include <iterator>

namespace Client_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kFields[] = {
    {"Id", String, 8},
    {"InActive", Boolean},
    {"SourceId", String, 8},
    {"CorrectedReturns", Boolean},
    {"TaxYear", String, 4},
    {"CFSP", Boolean},
    {"FinalReturn", Boolean},
    {"Name1", String, 40},
    {"Name2", String, 40},
    {"Street1", String, 40},
    {"Street2", String, 40},
    {"Street3", String, 40},
    {"City", String, 25},
    {"State", String, 2},
    {"Zip", String, 5},
    {"ZipExt", String, 4},
    {"Foreign", Boolean},
    {"TransferAgent", Boolean},
    {"CorporateName1", String, 40},
    {"CorporateName2", String, 40},
    {"CorporateStreet1", String, 40},
    {"CorporateStreet2", String, 40},
    {"CorporateStreet3", String, 40},
    {"CorporateCity", String, 25},
    {"CorporateState", String, 2},
    {"CorporateZip", String, 5},
    {"CorporateZipExt", String, 4},
    {"CorporateForeign", Boolean},
    {"CorporateTransferAgent", Boolean},
    {"CorporateApplies", Boolean},
    {"NameControl", String, 4},
    {"TINType", String, 3},
    {"TIN", String, 9},
    {"RTN", String, 13},
    {"OfficeCode", String, 4},
    {"Telephone", String, 15},
    {"Contact", String, 20},
    {"TelephoneForQuestions", String, 15},
    {"ContactForQuestions", String, 20},
    {"PrintTelephone", Boolean},
    {"PrintContact", Boolean},
    {"Fax", String, 15},
    {"EMail", String, 40},
    {"W2TypeOfEmployer", String, 1},
    {"W2KindOfEmployer", String, 1},
    {"W2ComputeFICA", Boolean},
    {"W2EstablishmentNumber", String, 4},
    {"W2SetControl", Boolean},
    {"W2SuppressFullName", Boolean},
    {"W3ThirdPartySickPayPayer", Boolean},
    {"W3ThirdPartySickPayWH", Currency},
    {"W3OtherEIN", String, 9},
    {"T98TotalShares", Float},
    {"T98Amortization", Currency},
    {"T98MortgageInterest", Currency},
    {"T98RealEstateTaxes", Currency},
    {"T98CapitalReserve", Currency},
    {"T98SuppressApartment", Boolean},
    {"T98PrintOwnership", Boolean},
    {"T99KPSE", Boolean},
    {"T99KEPF", Boolean},
    {"T99KTPP", Boolean},
    {"T99KPSEName", String, 40},
    {"T99KPSEPhone", String, 15},
    {"SuppressInstructionsA", Boolean},
    {"MMREFAgentIndicator", String, 1},
    {"MMREFAgentEIN", String, 9},
    {"MMREFAgentForEIN", String, 9},
    {"MMREFTermBusiness", Boolean},
    {"MMREFTaxCode", String, 1},
    {"MMREFForeignState", String, 23},
    {"MMREFPostalCode", String, 15},
    {"MMREFCountryCode", String, 2},
    {"LockedForms", String, 64},
    {"Password", String, 32},
    {"PasswordBT", String, 32},
    {"Password3", String, 32},
    {"PasswordX", String, 32},
    {"Password2", String, 32},
    {"Password8", String, 32},
    {"Password4", String, 32},
    {"PasswordB", String, 32},
    {"Password5", String, 32},
    {"PasswordP", String, 32},
    {"Password1", String, 32},
    {"PasswordF", String, 32},
    {"PasswordJ", String, 32},
    {"Password6", String, 32},
    {"PasswordMC", String, 32},
    {"PasswordT", String, 32},
    {"PasswordA", String, 32},
    {"PasswordD", String, 32},
    {"Password7", String, 32},
    {"PasswordQ", String, 32},
    {"Password9", String, 32},
    {"PasswordS", String, 32},
    {"PasswordM", String, 32},
    {"PasswordL", String, 32},
    {"PasswordV", String, 32},
    {"PasswordK", String, 32},
    {"PasswordN", String, 32},
    {"PasswordZ", String, 32},
    {"PasswordU", String, 32},
    {"PasswordW", String, 32},
    {"PasswordW2", String, 32},
    {"PasswordW2C", String, 32},
    {"Notes", Memo, 128},
    {"1098TInstructions", Memo, 128},
};

constexpr db::IndexDef kIndexes[] = {
    {"CLIENT", "Id", db::ixPrimary | db::ixUnique},
    {"IX_NAME", "Name1", db::ixCaseInsensitive},
    {"IX_TIN", "TIN", db::ixCaseInsensitive},
};

}  // namespace

db::TableDef Definition()
{
    return {QString::fromLatin1(TableName.data(), qsizetype(TableName.size())),
            {std::begin(kFields), std::end(kFields)},
            {std::begin(kIndexes), std::end(kIndexes)}};
}

void BuildTable(db::Database& database) { database.CreateTable(Definition()); }

}  // namespace Client_f
