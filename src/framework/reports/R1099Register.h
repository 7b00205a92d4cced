#pragma once
// The register listing of the IRS form types: the lines of a return of the
// common returns layout (account, apartment, second name, delivery point,
// status marks), the count and TIN hash, and the three special registers made
// by filtering the entry window's table: missing TINs, TIN matching errors and
// CFSP exceptions. Each form's register sets its title and column captions
// and extends the subtitle and second-TIN-notice handlers.
#include "reports/RRegister.h"

class Trpt1099Register : public TrptRegister {
public:
    Trpt1099Register(db::Table& returns, db::Table& client);

    // Each turns the register into its special one when set (before the
    // report runs); false only records it.
    void SetMissingTINRegister(bool value) override;
    void SetTINMatchingErrorRegister(bool value) override;
    void SetCFSPExceptionRegister(bool value) override;

    bool MissingTINRegister() const { return missingTIN_; }
    bool TINMatchingErrorRegister() const { return tinMatchingError_; }
    bool CFSPExceptionRegister() const { return cfspException_; }

    // Handlers of the report and its labels.
    void DetailBand1BeforePrint(report::Band& band, bool& print);
    void TaxpayerIdPrint(QString& value);
    void Name1Print(QString& value);
    void Name2Print(QString& value);
    void StreetLine1Print(QString& value);
    void CityStateZipPrint(QString& value);
    void lbVoidPrint(QString& value);
    void DeliveryPointPrint(QString& value);
    virtual void lbSecondTINNoticePrint(QString& value);
    void TotalRecordsPrint(QString& value);
    virtual void lbSubTitlePrint(QString& value);

    // The filters of the special registers, as the entry window's table reads them.
    static const QString kMissingTINFilter;
    static const QString kTINMatchingErrorFilter;
    static const QString kCFSPExceptionFilter;

protected:
    QString Text(const char* field) const;
    bool Flag(const char* field) const;

private:
    bool missingTIN_ = false;
    bool tinMatchingError_ = false;
    bool cfspException_ = false;
};
