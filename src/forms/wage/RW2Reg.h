#pragma once
// The W-2 Register Listing: employees with their SSN, address and first two
// states and localities, the count and the hash of SSNs; as the Missing TIN
// Register only the W-2s without an SSN.
#include "reports/RRegister.h"
#include "framework/reports/RegisterListing.h"

#include <QFont>
#include <optional>

class TrptW2Register : public TrptRegister {
public:
    TrptW2Register(db::Table& returns, db::Table& client);
    ~TrptW2Register() override;

    void SetMissingTINRegister(bool value) override;
    bool MissingTINRegister() const { return missingTIN_; }

    // Handlers of the report and its labels.
    void DetailBand1BeforePrint(report::Band& band, bool& print);
    void TaxpayerIdPrint(QString& value);
    void CityStateZipPrint(QString& value);
    void lbVoidPrint(QString& value);
    void TotalRecordsPrint(QString& value);
    void lbSubTitlePrint(QString& value);
    // Takes the filter off the returns table and clears rptW2Register.
    void FormDestroy();

private:
    QString Text(const char* field) const;
    bool Flag(const char* field) const;
    bool missingTIN_ = false;
};

// Set while the register exists.
inline TrptW2Register* rptW2Register = nullptr;

namespace W2Reports {

const entry::RegisterDesc* Register();

// A line of the wage registers, in inches.
inline constexpr double kRegisterLine = 0.17;

// The wage registers' own layout: a label of the base register moved to its
// column (points from the left edge), with the caption and font given.
void PlaceLabel(report::Band& band, const char* name, double left, double width, const QString& caption = {},
                std::optional<QFont> font = std::nullopt);
// The subtitle of a wage register: the order of the returns table.
void SubTitle(db::Table& returns, QString& value);

}  // namespace W2Reports
