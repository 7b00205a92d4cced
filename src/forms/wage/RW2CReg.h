#pragma once
// The W-2c Register Listing: employees with the year corrected, their
// correct SSN and address, and beneath them the previously reported name and
// SSN; the count of every row and the hash of the SSNs of those not void.
#include "reports/RRegister.h"
#include "framework/reports/RegisterListing.h"

class TrptW2CRegister : public TrptRegister {
public:
    TrptW2CRegister(db::Table& returns, db::Table& client);
    ~TrptW2CRegister() override;

    // Handlers of the report and its labels.
    void DetailBand1BeforePrint(report::Band& band, bool& print);
    void TaxpayerIdPrint(QString& value);
    void CityStateZipPrint(QString& value);
    void lbVoidPrint(QString& value);
    void IncorrectNamePrint(QString& value);
    void IncorrectSSNPrint(QString& value);
    void TotalRecordsPrint(QString& value);
    void lbSubTitlePrint(QString& value);
    void FormDestroy();

private:
    QString Text(const char* field) const;
    bool Flag(const char* field) const;
};

// Set while the register exists.
inline TrptW2CRegister* rptW2CRegister = nullptr;

namespace W2cReports {

const entry::RegisterDesc* Register();

}  // namespace W2cReports
