#pragma once
// The State and Local Wage Reports of the W-2 and the W-2c: for every state
// slot of every return that is not void, the state and local wages and
// taxes. The W-2's groups its rows by state and by locality with employee
// counts and totals and can leave the detail lines out; the W-2c's lists
// each employee's previously reported and corrected slot on two lines. Both
// read a work table that File > State & Local Wage Report builds from the
// window's returns for each run, and both are this one report, laid out by
// the description of its kind.
#include "framework/reports/WorkTableReport.h"

#include "platform/rtl/Currency.h"

#include <vector>

class TrptW2StateWage;

namespace W2Reports {

// One printed cell: a work-table column or a value made of the row, placed
// in inches within its line.
struct StateWageCell {
    enum Kind {
        Text,      // the column as it stands
        Money,     // the column's money text; blank when 0
        Ssn,       // the column formatted as an SSN
        Employee,  // "Last, First M" of the row
    };
    const char* field;
    double left, width;
    Kind kind = Text;
};

// A column heading over the detail lines.
struct StateWageHeading {
    const char* caption;
    double left, width;
    bool right = false;
};

// What a kind of state wage report prints and how.
struct StateWageLayout {
    QString title;
    TrptW2StateWage** instance = nullptr;  // the report of this kind while it exists
    // A heading above the amount columns, from `left` to the page's right edge; empty: none.
    QString overHeading;
    double overHeadingLeft = 0;
    std::vector<StateWageHeading> headings;
    std::vector<std::vector<StateWageCell>> detailLines;
    double detailGap = 0;  // space below a row's lines
    // Grouped by state and, within it, by locality, with their footers; the
    // details may be suppressed.
    bool groupByStateAndLocality = false;
    QString summaryCaption;
    // The sums of the summary, line by line under their columns.
    std::vector<std::vector<StateWageCell>> summaryLines;
    QString sumPicture;
    QString footnote;  // under the summary; empty: none
};

}  // namespace W2Reports

class TrptW2StateWage : public TrptWorkTable {
public:
    // rows: the work table in the report's order; client: the client on line.
    TrptW2StateWage(const W2Reports::StateWageLayout& layout, db::Table& rows, db::Table& client);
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
    void AddGroups();
    report::TextFn CellText(const W2Reports::StateWageCell& cell);

    const W2Reports::StateWageLayout& layout_;
    db::Table& rows_;
    db::Table& client_;
};

// The report of each kind while a run is under way.
inline TrptW2StateWage* rptW2StateWage = nullptr;
inline TrptW2StateWage* rptW2CStateWage = nullptr;

namespace W2Reports {

// The rows a W-2 gives the work table: one for each slot with a state,
// none for a void W-2.
void AddStateWageRows(db::Table& w2, db::Table& rows);
// The rows a W-2c gives: one for each slot with a state on either side,
// none for a void W-2c.
void AddCorrectedStateWageRows(db::Table& w2c, db::Table& rows);
// "Do you want to suppress details?": Yes true, No false, Cancel none.
std::optional<bool> AskSuppressDetails();
// A sum as the W-2 report's footers print it (###,###,###.00).
QString SumText(const Currency& sum);

const entry::WorkTableReportDesc* StateWageReport();
const entry::WorkTableReportDesc* CorrectedStateWageReport();

}  // namespace W2Reports
