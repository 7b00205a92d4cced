/*
 * Describes the W-2c control report as one static layout that the shared control-report template
 * draws. ControlReport builds the description once. It holds the header geometry, the underlined
 * column captions, sixteen detail bands of one kLine each per W-2c, and a summary of the count, an
 * SSN hash and fourteen pairs of totals. Each band's cells come from DetailLine: fixed cells name
 * a column, and computed cells call a function on the W-2c row and the client row. Summed lists
 * the twenty-eight totalled columns, previous side first, and Summary indexes them in that same
 * order. TrptW2c hands the shared description to its base.
 */
#include "forms/wage/RW2c.h"

#include "forms/wage/WageRow.h"
#include "foundation/MainSettings.h"
#include "foundation/Vexa.h"
#include "reports/ReportVariables.h"
#include "platform/db/Table.h"

namespace W2cReports {

namespace {

using entry::ControlCell;
using entry::PlacedCell;
using I = entry::ControlItem;
using report::Align;

constexpr double kLine = 0.16;  // inches: one line of a W-2c block

using WageRow::Flag;
using WageRow::Text;

PlacedCell At(ControlCell cell, double left, double right, Align align = Align::Left, bool bold = false,
              double top = 0)
{
    return {cell, left, top, right - left, align, bold};
}

ControlCell Caption(const char* text) { return {I::Caption, text, nullptr, 8}; }
ControlCell Line(const char* number) { return {I::AddressLine, number, nullptr, 8}; }
ControlCell Computed(QString (*compute)(const db::Table&, const db::Table&))
{
    return {I::Computed, nullptr, nullptr, 8, compute};
}

// Columns, inches from the left margin.
constexpr double kSSN = 2.47, kBoxCaption = 3.91, kYear = 4.39, kPrevious = 6.11, kCorrected = 7.47;

// When formatting yields empty text, the cell stays empty rather than showing a mark such as "
// (C)" on its own.
QString Ssn(const QString& number, const char* mark)
{
    const QString formatted = Vexa::FormatTIN(QStringLiteral("SSN"), number, Main::SuppressDashes);
    return formatted.isEmpty() ? QString() : formatted + QLatin1String(mark);
}

QString CorrectSsn(const db::Table& r, const db::Table&) { return Ssn(Text(r, "SSN"), " (C)"); }
QString PreviousSsn(const db::Table& r, const db::Table&) { return Ssn(Text(r, "IncorrectSSN"), " (X)"); }
// A calculated column of the window's table, empty until the row computes it.
QString Country(const db::Table& r, const db::Table&) { return Text(r, "ForeignCountry"); }
QString CorrectedName(const db::Table& r, const db::Table&)
{
    return Flag(r, "CorrectedSSNorName") ? QStringLiteral("[CORRECTED SSN OR NAME]") : QString();
}
QString VoidMark(const db::Table& r, const db::Table&)
{
    return Flag(r, "Void") ? QStringLiteral("*** V O I D ***") : QString();
}
// A blank or all-space address prints nothing; otherwise the untrimmed address follows the label.
QString Email(const db::Table& r, const db::Table&)
{
    const QString email = Text(r, "Email");
    return email.trimmed().isEmpty() ? QString() : QStringLiteral("EMAIL: ") + email;
}
// A column the row lacks gives an empty cell rather than a failed lookup.
QString Amount(const db::Table& r, const QString& column)
{
    const db::Field* field = r.FindField(column);
    return field ? ReportVariables::MoneyText(*field) : QString();
}

// A box-12 amount of a slot and side, after its code in brackets when it has one.
template <char Side, int Slot>
QString Box12(const db::Table& r, const db::Table&)
{
    // Column names are built from Side and Slot, so Side 'C' and Slot 2 read CB12Code2 and
    // CB12Amt2. With code D the cell reads "[D] " followed by the amount text; with a blank code
    // it shows only the amount.
    const QString code = r.FieldByName(QStringLiteral("%1B12Code%2").arg(QLatin1Char(Side)).arg(Slot)).AsString().trimmed();
    const QString amount = Amount(r, QStringLiteral("%1B12Amt%2").arg(QLatin1Char(Side)).arg(Slot));
    return code.isEmpty() ? amount : QLatin1Char('[') + code + QStringLiteral("] ") + amount;
}

// Because the column is a template argument, each mark below becomes its own plain function that
// fits the Computed pointer. For that reason the names must be arrays with static storage, as
// kPSTA and the rest are.
template <const char* Column>
QString Mark(const db::Table& r, const db::Table&)
{
    return Flag(r, Column) ? QStringLiteral("X") : QString();
}
constexpr char kPSTA[] = "PSTA", kCSTA[] = "CSTA", kPRET[] = "PRET", kCRET[] = "CRET", kPTPS[] = "PTPS",
               kCTPS[] = "CTPS";

// kCaptions, kPColumns and kCColumns run in the same order, so entry i is money box i + 1 in
// DetailLine. Summed relies on each kPColumns name starting with a single side letter.
const char* const kCaptions[] = {"Wages",   "Federal", "SS Wages",       "SS Withheld",    "MD Wages",
                                 "MD Withheld", "SS Tips", "Allocated Tips", "Dependent Care", "Nonqual Plans"};
const char* const kPColumns[] = {"PWages", "PFederal", "PSSWages", "PSSTax", "PMDWages",
                                 "PMDTax", "PSSTips",  "PAllTips", "PDepCare", "PNonqual"};
const char* const kCColumns[] = {"CWages", "CFederal", "CSSWages", "CSSTax", "CMDWages",
                                 "CMDTax", "CSSTips",  "CAllTips", "CDepCare", "CNonqual"};

// Line k (1 to 16) of a W-2c block.
std::vector<PlacedCell> DetailLine(int k)
{
    std::vector<PlacedCell> cells;
    const auto left = [&](ControlCell cell) { cells.push_back(At(cell, 0, kSSN)); };
    if (k <= 5) {
        static const char* const numbers[] = {"1", "2", "3", "4", "5"};
        left(Line(numbers[k - 1]));
    }
    if (k == 1) {
        cells.push_back(At(Computed(CorrectSsn), kSSN, kBoxCaption));
        cells.push_back(At({I::Text, nullptr, "Year", 8}, kYear, kYear + 0.6));
    }
    if (k == 2)
        cells.push_back(At(Computed(PreviousSsn), kSSN, kBoxCaption));
    if (k == 6)
        left(Computed(Country));
    if (k == 7)
        left(Computed(CorrectedName));
    if (k == 8) {
        cells.push_back(At(Computed(VoidMark), 0, 1.3));
        // c is a copy, so its underline is set before it is pushed.
        for (PlacedCell c : {At(Caption("Previous"), 1.6, 2.3), At(Caption("Corrected"), 2.64, 3.4)}) {
            c.underline = true;
            cells.push_back(c);
        }
    }
    if (k >= 9 && k <= 11) {
        static const char* const captions[] = {"Statutory employee", "Retirement plan", "Third-party sick pay"};
        static QString (*const previous[])(const db::Table&, const db::Table&) = {Mark<kPSTA>, Mark<kPRET>, Mark<kPTPS>};
        static QString (*const corrected[])(const db::Table&, const db::Table&) = {Mark<kCSTA>, Mark<kCRET>, Mark<kCTPS>};
        cells.push_back(At(Caption(captions[k - 9]), 0, 1.7));
        cells.push_back(At(Computed(previous[k - 9]), 1.76, 2.2));
        cells.push_back(At(Computed(corrected[k - 9]), 3.06, 3.5));
    }
    if (k == 12)
        left(Computed(Email));
    if (k >= 13 && k <= 15) {
        static const char* const captions[] = {"Other line 1", "Other line 2", "Other line 3"};
        static const char* const previous[] = {"PB14Line1", "PB14Line2", "PB14Line3"};
        static const char* const corrected[] = {"CB14Line1", "CB14Line2", "CB14Line3"};
        cells.push_back(At(Caption(captions[k - 13]), 0, 1.3));
        cells.push_back(At({I::Text, nullptr, previous[k - 13], 8}, 1.39, 2.6));
        cells.push_back(At({I::Text, nullptr, corrected[k - 13], 8}, 2.64, 3.85));
    }
    if (k <= 10) {
        cells.push_back(At(Caption(kCaptions[k - 1]), kBoxCaption, k == 1 ? kYear : kBoxCaption + 1.0));
        cells.push_back(At({I::Amount, nullptr, kPColumns[k - 1], 8}, kPrevious - 1.2, kPrevious, Align::Right));
        cells.push_back(At({I::Amount, nullptr, kCColumns[k - 1], 8}, kCorrected - 1.2, kCorrected, Align::Right));
    }
    if (k >= 12 && k <= 15) {
        static const char* const captions[] = {"12a)", "12b)", "12c)", "12d)"};
        static QString (*const previous[])(const db::Table&, const db::Table&) = {Box12<'P', 1>, Box12<'P', 2>,
                                                                                  Box12<'P', 3>, Box12<'P', 4>};
        static QString (*const corrected[])(const db::Table&, const db::Table&) = {Box12<'C', 1>, Box12<'C', 2>,
                                                                                   Box12<'C', 3>, Box12<'C', 4>};
        cells.push_back(At(Caption(captions[k - 12]), kBoxCaption, kBoxCaption + 1.0));
        cells.push_back(At(Computed(previous[k - 12]), kPrevious - 1.3, kPrevious, Align::Right));
        cells.push_back(At(Computed(corrected[k - 12]), kCorrected - 1.3, kCorrected, Align::Right));
    }
    return cells;
}

std::vector<PlacedCell> ColumnCaptions()
{
    std::vector<PlacedCell> cells = {
        At(Caption("Employee Name and Address"), 0, 2.4),     At(Caption("SS Number"), 2.62, 3.9),
        At(Caption("Form W-2 Box  "), 3.92, 5.0),             At(Caption("Previous"), 5.57, 6.2),
        At(Caption("Corrected"), kCorrected - 0.8, kCorrected, Align::Right),
    };
    // Every caption is underlined. Corrected is right-aligned so it ends where the corrected
    // amounts end.
    for (PlacedCell& c : cells)
        c.underline = true;
    return cells;
}

// The summed columns: the ten boxes and the four box-12 slots, previous then corrected.
QStringList Summed()
{
    // column + 1 drops the leading P of each kPColumns name before the side letter is added, so
    // PWages gives PWages and CWages. The result is 28 names, 14 previous then 14 corrected, which
    // is the order that Summary's i and i + 14 depend on.
    QStringList columns;
    for (const char side : {'P', 'C'}) {
        for (const char* column : kPColumns)
            columns << QLatin1Char(side) + QLatin1String(column + 1);
        for (int n = 1; n <= 4; ++n)
            columns << QStringLiteral("%1B12Amt%2").arg(QLatin1Char(side)).arg(n);
    }
    return columns;
}

std::vector<PlacedCell> Summary()
{
    std::vector<PlacedCell> cells = {
        At(Caption("Total employees:"), 0, 1.2),
        At({I::Count, nullptr, nullptr, 8}, 1.2, 2.4),
        At(Caption("Hash of (C) SSN:"), 0, 1.2, Align::Left, false, kLine),
        At({I::Hash, nullptr, nullptr, 8}, 1.2, 2.4, Align::Left, false, kLine),
    };
    // names keeps Latin-1 copies of the summed names for the life of the program, because each
    // Total cell keeps only a char pointer into one of them. It is filled only on the first call.
    static const QStringList summed = Summed();
    static const char* const captions[] = {"Wages",         "Federal",       "SS Wages", "SS Withheld", "MD Wages",
                                           "MD Withheld",   "SS Tips",       "Allocated Tips", "Dependent Care",
                                           "Nonqual Plans", "12a)",          "12b)",     "12c)",        "12d)"};
    static std::vector<QByteArray> names;
    if (names.empty())
        for (const QString& column : summed)
            names.push_back(column.toLatin1());
    // Row i of the totals sits i lines down and holds a caption, the previous total and the
    // corrected total; for i = 3 the top is 0.48 inch.
    for (int i = 0; i < 14; ++i) {
        const double top = kLine * i;
        cells.push_back(At(Caption(captions[i]), kBoxCaption, kBoxCaption + 1.0, Align::Left, false, top));
        cells.push_back(At({I::Total, nullptr, names[size_t(i)].constData(), 8}, kPrevious - 1.3, kPrevious,
                           Align::Right, false, top));
        cells.push_back(At({I::Total, nullptr, names[size_t(i + 14)].constData(), 8}, kCorrected - 1.3, kCorrected,
                           Align::Right, false, top));
    }
    return cells;
}

// Formats the client's TIN according to its TINType and puts "TIN " in front.
QString EmployerNumber(const db::Table& client)
{
    return QStringLiteral("TIN ") + Vexa::FormatTIN(Text(client, "TINType"), Text(client, "TIN"), Main::SuppressDashes);
}

}  // namespace

void ControlAddressLines(const db::Table& r, std::array<QString, 5>& lines)
{
    const QString previousName = Text(r, "EmployeePFullName");
    const QString all[] = {
        Text(r, "EmployeeFullName").trimmed(),
        previousName.isEmpty() ? QString() : QLatin1Char('(') + previousName + QLatin1Char(')'),
        Text(r, "Street").trimmed(),
        Text(r, "Street2").trimmed(),
        Flag(r, "Foreign") ? Text(r, "ForeignStatePostalCC")
                           : Vexa::CityStateZipWide(Text(r, "City"), Text(r, "State"), Text(r, "Zip"), Text(r, "ZipExt")),
    };
    lines = {};
    std::size_t n = 0;
    for (const QString& line : all)
        if (!line.isEmpty())
            lines[n++] = line;
}

// Builds the description on the first call and returns the same pointer afterwards, so every
// TrptW2c shares it.
const entry::ControlReportDesc* ControlReport()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("W-2c Control Report");
        d.sortLines = {{"IX_DEFAULT", 529}, {"IX_TIN", 530}, {"IX_STATE", 567}, {"IX_ZIP", 576}, {"IX_NAME", 552}};
        d.summed = Summed();
        d.hashColumn = QStringLiteral("SSN");
        d.addressLines = ControlAddressLines;

        entry::ControlHeader& h = d.header;
        h.height = 0.9;
        h.systemTop = 0;
        h.systemPoints = 10;
        h.systemBold = true;
        h.dateRight = 7.5;
        h.centreLeft = 1.5;
        h.centreWidth = 4.5;
        h.lineTops = {0.0, 0.2, 0.4, 0.6};
        h.clientLine = EmployerNumber;
        h.clientDefault = QStringLiteral("Client Information");
        h.sortDefault = QStringLiteral("Sorting Preference");

        d.columnHeaderHeight = 0.2;
        d.columnCaptions = ColumnCaptions();
        // Band k takes the cells of DetailLine(k). The first band is named DetailBand1 and the
        // rest ChildBand1 to ChildBand15. bandNames is static because each band keeps only a
        // pointer to its name's bytes.
        for (int k = 1; k <= 16; ++k) {
            static std::vector<QByteArray> bandNames;
            if (bandNames.size() < 16)
                bandNames.push_back(k == 1 ? QByteArray("DetailBand1") : "ChildBand" + QByteArray::number(k - 1));
            entry::ControlBand band{bandNames[size_t(k - 1)].constData(), kLine, 0, {}};
            band.cells = DetailLine(k);
            d.bands.push_back(band);
        }
        d.summary.height = kLine * 15;
        d.summary.cells = Summary();
        // The template receives the address of rptW2c, and create is how it makes a TrptW2c from
        // the returns and client tables.
        d.instance = &rptW2c;
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptW2c>(returns, client);
        };
        return d;
    }();
    return &desc;
}

}  // namespace W2cReports

// Passes the shared description, so every instance lays out the same W-2c report.
TrptW2c::TrptW2c(db::Table& returns, db::Table& client)
    : TrptControlReport(*W2cReports::ControlReport(), returns, client)
{
}
