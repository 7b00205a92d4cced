#pragma once
// The control report of a form: every return of the entry window's table in
// its current order, with its recipient block, status marks and box amounts,
// then the number of returns, the box totals and a hash of the recipient TINs.
// One template for every form; the form's description says what each line of
// a return shows and where, and which boxes are summed.
//
// A report object lives for one run of the command: it is previewed (the
// preview may print it, which generates it again) or printed, then freed.
#include "framework/reports/DateRangeFilter.h"
#include "reports/ReportVariables.h"
#include "platform/report/Report.h"
#include "platform/rtl/Currency.h"

#include <QMap>
#include <QMarginsF>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QWidget;
namespace db {
class Table;
}

class TrptControlReport;

namespace entry {

// What a place on a return's lines shows.
enum class ControlItem {
    Blank,
    NameControl,       // the field as stored
    Void,              // "VOID"
    Corrected,         // "CORR-G" or "CORR-C" (C wins)
    Foreign,           // "Foreign"
    DeliveryPoint,     // "DP " and the delivery point
    AddressLine,       // the prepared recipient line numbered by text ("1" to "5")
    Prefixed,          // text + column, only when the column is not blank ("ACCT: ")
    Captioned,         // text at the column's left, always; the column at the captioned field's place
    PayerStateId,      // "[ " + column + " ]", right-aligned in the state id's place
    RecipientTIN,      // formatted, masked when SSNs are truncated; text (when given) for a blank TIN
    W9,                // "W-9 " (text, when given, in its place) and the W-9 date
    SecondTINNotice,   // "2nd Notice"
    CFSP,              // "CFSP: " and the state
    DirectSales,       // "DIRECT SALES INDICATOR"
    Caption,           // the text
    Amount,            // the money column, right-aligned against the pair's edge; nothing when unset
    Text,              // the text column as stored, left-aligned
    TextRight,         // the text column as stored, right-aligned
    StateIncome,       // the state column + " Income", when there is a state
    StateTax,          // the state column + " Tax", when there is a state
    StateTaxCode,      // the state column + " Tax ", when there is a state
    StateTaxOrNumber,  // the state column + " Tax ", else the text ("St #1 Tax")
    StateTaxAmount,    // the money column; blank when the state (text) is not set and the amount is zero
    AmountNonZero,     // the money column; nothing when it is zero
    Computed,          // the form's own text of the return (compute)
    Count,             // the number of rows of the returns table (summary)
    Hash,              // the hash of the TINs (summary)
    Total,             // the total of a summed column, its "$" made a blank (summary)
    TotalMoney,        // the total of a summed column in the money format, "$" and all (summary)
    TotalCount,        // the total of a summed count column, as the whole number it is (summary)
    TotalMoneyNonZero, // as TotalMoney; nothing when the total is zero (summary)
    TotalFloat,        // the total of the measure named in column, by the mask in text (summary)
    KeyedTotal,        // the keyed total of the key in text, its "$" made a blank; nothing when zero (summary)
    ClientLine,        // the client's TIN line of the page header, for a form that prints it elsewhere
    SortLine,          // the sort line of the page header, likewise
    Display,           // the money column as its field shows it, "$" and all; nothing when unset
    Measure,           // the named measure's total, to the hundredth, as a plain number (summary)
};

struct ControlCell {
    ControlItem item = ControlItem::Blank;
    const char* text = nullptr;
    const char* column = nullptr;
    double points = 0;  // 0: the detail lines' size
    // Computed: the text of the current return (returns) for the client on line (client).
    QString (*compute)(const db::Table& returns, const db::Table& client) = nullptr;
};

// A cell at a place of its own (inches from the left margin, the top within
// its band), for a report whose lines do not follow the columns below.
struct PlacedCell {
    ControlCell cell;
    double left = 0, top = 0, width = 0;
    report::Align align = report::Align::Left;
    bool bold = false;
    bool underline = false;
    bool fixedPitch = false;  // the typewriter face in place of the sans serif
};

// One printed line of a return, by column.
struct ControlLine {
    ControlCell flag, address, tin, leftLabel, leftValue, rightLabel, rightValue;
};

// A band of a return. A band without lines or cells is the silver separator;
// a silver one holds its lines on that colour (the account line of a return).
struct ControlBand {
    const char* name;
    double height;
    double firstLine;  // top of the first line within the band
    std::vector<ControlLine> lines;  // 0.18 in apart
    std::vector<PlacedCell> cells = {};  // besides the lines
    bool silver = false;  // the lines and cells stand on the silver of the separator
};

// Inches from the left margin; a pair's amount is right-aligned against its edge.
struct ControlColumns {
    double flags, address, addressWidth, tin, leftLabel, leftEdge, rightLabel, rightEdge;
    double captionedField;             // the field after a fixed caption ("ACCT: ")
    double stateIdLeft, stateIdRight;  // the payer's state id
};

// A row of the totals: its caption and the summed boxes it adds up (none: a blank row).
struct ControlTotal {
    const char* caption;
    std::vector<const char*> columns;
};

struct ControlSummary {
    double height;
    double captionLeft, valueLeft;  // the count and the hash
    double countTop, hashTop;
    std::vector<ControlTotal> left, right;  // rows 0.18 in apart from the top
    // When given, the whole summary: these cells in place of the count, the
    // hash and the rows above.
    std::vector<PlacedCell> cells = {};
};

// The page header: page number and date on the first line, then the title,
// the client's name, the client's TIN and the sort line centred.
struct ControlHeader {
    double height = 0.82;
    double systemTop = 0;
    double systemPoints = 9;  // the page number and the date
    bool systemBold = false;
    double dateRight = 7.5;
    double centreLeft = 0, centreWidth = 7.5;
    std::array<double, 4> lineTops = {0.14, 0.31, 0.48, 0.65};
    // How many of the four centred lines the header shows; a form that shows
    // fewer prints the others with ClientLine and SortLine cells.
    int centredLines = 4;
    double linePoints = 10;
    // The client's TIN line instead of the caption and its formatted TIN;
    // an empty text leaves clientDefault.
    QString (*clientLine)(const db::Table& client) = nullptr;
    QString clientDefault;
    QString sortDefault;  // the sort line of an index that names none
};

// Sums of amount columns by the code in a column beside each: the form's
// key says under which key a code is summed (empty: not summed).
struct KeyedTotals {
    std::vector<std::pair<const char*, const char*>> columns;  // code column, amount column
    QString (*key)(const QString& code) = nullptr;
};

// A figure of a return that is not money (the 1098's effective shares),
// summed in floating point over the returns that are not void.
struct ControlMeasure {
    const char* name;
    double (*of)(const db::Table& returns);
};

struct ControlReportDesc {
    QString title;               // "1099-MISC Control Report"
    QString clientTINCaption;    // "Taxpayer ID " or "TIN "
    bool clientRTN = false;      // the client's RTN follows its TIN
    bool trimAddress = false;    // address lines 1 to 4 trimmed
    bool trimForeignLine = false;  // a foreign address's last line (Street3) trimmed too
    QString addressCaption;      // padded so that the underline spans the column
    QString boxCaption;
    bool centreBoxCaption = false;
    double columnHeaderHeight = 0.18;
    QStringList summed;          // the boxes summed into the totals, in their order
    QString hashColumn = QStringLiteral("TIN");  // the number the hash adds up
    // The sort line by the index of the returns table; another index prints none.
    std::vector<ReportVariables::SortLine> sortLines;
    // The date columns the report may be limited to (none for most forms),
    // and the form's dialog that chooses the period: the filter and the
    // period lines for the report, nothing when the operator cancels. The
    // command keeps the table limited while the report runs; a period
    // without returns ends it with noReturnsInRange.
    std::vector<DateRangeFilter::Desc> dateRanges;
    std::optional<DateRangeFilter::Choice> (*askRange)(QWidget* window, const ControlReportDesc& desc) = nullptr;
    QString noReturnsInRange;
    ControlColumns columns;
    std::vector<ControlBand> bands;  // the detail band and its children
    ControlSummary summary;
    ControlHeader header;
    // When given, the column captions in place of the four above.
    std::vector<PlacedCell> columnCaptions;
    KeyedTotals keyed;
    QMarginsF margins{0.5, 0.5, 0.5, 0.75};
    bool printIfEmpty = false;  // an empty table still prints its header and summary
    // What joins the apartment to the street on address line 3.
    QString apartmentMark = QStringLiteral(" # ");
    bool apartmentOnStreet = true;  // false: the street line stands alone
    // Every amount and money total printed without its thousands separators.
    bool amountsWithoutCommas = false;
    std::vector<ControlMeasure> measures;
    // Lines 2 to 4 are looked at once each, in their order: an empty one
    // takes the lines below it up one place, so two empty lines in a row
    // leave one. Otherwise every gap under the name closes.
    bool squeezeOnce = false;
    // When given, the return's address lines (AddressLine 1 to 5) as the
    // form prepares them, in place of the recipient block closed up.
    void (*addressLines)(const db::Table& returns, std::array<QString, 5>& lines) = nullptr;

    // The form's report while a run is under way (rptMISC ...): a new one
    // puts itself there and takes itself away when it is freed.
    TrptControlReport** instance = nullptr;
    std::unique_ptr<TrptControlReport> (*create)(db::Table& returns, db::Table& client) = nullptr;
};

}  // namespace entry

class TrptControlReport {
public:
    // returns: the entry window's table; client: the data module's Client
    // table, on the client whose returns these are.
    TrptControlReport(const entry::ControlReportDesc& desc, db::Table& returns, db::Table& client);
    // FormDestroy: the form's instance variable is cleared.
    virtual ~TrptControlReport();
    TrptControlReport(const TrptControlReport&) = delete;
    TrptControlReport& operator=(const TrptControlReport&) = delete;

    report::Report Report;
    bool TruncateTIN = false;
    // The period lines of a report limited to dates (DateRangeFilter::Choice).
    QStringList Periods;
    // Lines 1 to 5 of the current return's recipient block, gaps closed.
    std::array<QString, 5> AddressLine;
    // Running totals of the non-void returns, one per summed box, and the TIN hash.
    ReportVariables::Totals Totals;
    // The keyed totals of the non-void returns, by key.
    QMap<QString, Currency> KeyedSums;
    // The measures' running totals of the non-void returns, by name.
    QMap<QString, double> MeasureSums;
    // The printer the report prints on, as an index of the print system's list.
    int PrinterIndex = -1;

    void SetTruncateTIN(bool value) { TruncateTIN = value; }
    // Into the report preview, which returns once it is closed; or onto the
    // selected printer at once.
    void Preview();
    void Print();

    // Handlers of the report and its bands and labels.
    void ReportBeforePrint();
    void DetailBand1BeforePrint(report::Band& band, bool& print);
    void lbClientInformationPrint(QString& value) const;
    void lbSubTitlePrint(QString& value) const;

private:
    void BuildHeader();
    void BuildDetail();
    void BuildSummary();
    void AddCell(report::Band& band, double top, const entry::ControlCell& cell, double left, double right,
                 report::Align align);
    void AddPlaced(report::Band& band, const entry::PlacedCell& placed);
    void AddKeyed();
    void AddMeasures();
    QString CellText(const entry::ControlCell& cell) const;
    // The cell's state column followed by suffix; nothing without a state.
    QString StateWith(const entry::ControlCell& cell, const char* suffix) const;
    QString Text(const char* column) const;
    QString ClientText(const char* column) const;
    bool Flag(const char* column) const;
    QString Money(const char* column) const;
    // An amount or a money total as the form prints it: without its commas when the form says so.
    QString Plain(QString money) const;

    const entry::ControlReportDesc& desc_;
    db::Table& returns_;
    db::Table& client_;
};
