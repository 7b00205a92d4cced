#pragma once
// The W-2 State and Local Wage Report: for every state slot of every W-2
// that is not void, the state and local wages and taxes, grouped by state
// and by locality with employee counts and totals; the detail lines can be
// left out. It reads a work table that File > State & Local Wage Report
// builds from the window's W-2s for each run.
#include "framework/reports/WorkTableReport.h"

#include "platform/rtl/Currency.h"

class TrptW2StateWage : public TrptWorkTable {
public:
    // rows: the work table in its state order; client: the client on line.
    TrptW2StateWage(db::Table& rows, db::Table& client);
    ~TrptW2StateWage() override;

    void SetSuppressDetails(bool value) { SuppressDetails = value; }
    bool SuppressDetails = false;
    // The state and locality of the groups being printed.
    QString GroupState;
    QString GroupLocal;

    // Handlers of the report and its bands and labels.
    void ReportBeforePrint();
    void lbClientInformationPrint(QString& value);
    void GroupStateBeforePrint(report::Band& band, bool& print);
    void GroupLocalBeforePrint(report::Band& band, bool& print);

private:
    db::Table& rows_;
    db::Table& client_;
};

// The report while a run is under way.
inline TrptW2StateWage* rptW2StateWage = nullptr;

namespace W2Reports {

// The rows a W-2 gives the work table: one for each slot with a state,
// none for a void W-2.
void AddStateWageRows(db::Table& w2, db::Table& rows);
// "Do you want to suppress details?": Yes true, No false, Cancel none.
std::optional<bool> AskSuppressDetails();
// A sum as the report's footers print it (###,###,###.00).
QString SumText(const Currency& sum);

const entry::WorkTableReportDesc* StateWageReport();

}  // namespace W2Reports
