#include "framework/reports/RClimst.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "reports/RRegister.h"
#include "platform/db/Table.h"
#include "foundation/MainSettings.h"

#include <QWidget>
#include <memory>
#include <utility>

using report::Align;
using report::SansFont;
using RRegister::Named;

namespace {

// Room the line spacing of a band adds to its height when a page is planned.
constexpr double kBandSpacing = 0.1;

// A band's planned height: the 1.0 page header counts as 1.1, and a 0.15 child line as 0.25.
double PlannedHeight(const report::Band& band) { return band.height + kBandSpacing; }

// The columns, in inches from the left margin.
constexpr double kIdLeft = 0, kIdWidth = 0.8;
constexpr double kAddressLeft = 0.8, kAddressWidth = 2.7;
constexpr double kTINLeft = 3.5, kTINWidth = 1.1;
constexpr double kYearLeft = 4.6, kYearWidth = 0.4;
constexpr double kPhoneLeft = 5.0, kPhoneWidth = 1.0;
constexpr double kMailLeft = 6.0, kMailWidth = 1.5;
// Contacts run on under the e-mail column.
constexpr double kContactWidth = kPhoneWidth + kMailWidth;

// Height of each of the five child lines; the detail line itself is 0.17.
constexpr double kLine = 0.15;

}  // namespace

TrptClientMaster::TrptClientMaster(TQLDM& dm) : dm_(dm)
{
    report::Report& r = Report;
    r.title = QStringLiteral("Client Master List");
    r.pageSize = QPageSize(QPageSize::Letter);
    r.orientation = QPageLayout::Portrait;
    r.firstPageHeader = true;
    r.printIfEmpty = false;
    r.font = SansFont(8);
    // Each detail line is one row of dm_.Client, walked in the cursor's current index, which Run
    // sets to the list's index before the preview.
    r.SetDataSet(dm_.Client);
    r.beforePrint = [this] { ReportBeforePrint(); };
    r.startPage = [this] { ReportStartPage(); };

    report::Band& header = r.PageHeader();
    header.height = 1.0;
    Named(header.AddLabel({0, 0, 2.5, 0.18}, r.System(report::SysData::DateTime)), "QRSysData1");
    Named(header.AddLabel({5.0, 0, 2.5, 0.18}, r.System(report::SysData::PageNumber, QStringLiteral("Page ")),
                          Align::Right),
          "QRSysData2");
    // The title followed by the last four characters of Main::kYearTag in parentheses, worked out
    // when the header prints.
    Named(header.AddLabel({0, 0.25, 7.5, 0.25},
                          [this] { return Report.title + " (" + QString::fromLatin1(Main::kYearTag).right(4) + ")"; },
                          SansFont(12, true), Align::Center),
          "QRSysData3");
    Named(header.AddLabel({0, 0.55, 7.5, 0.2},
                          [this] { return dm_.Transmitter.FieldByName(QStringLiteral("Name1")).AsString().trimmed(); },
                          SansFont(10, true), Align::Center),
          "TransmitterName");
    // Left empty here; lbSubTitlePrint fills in the sort order's name, or leaves it blank for an
    // index it does not know.
    Named(header.AddLabel({0, 0.77, 7.5, 0.18}, report::Report::Text({}), Align::Center), "lbSubTitle").onPrint =
        [this](QString& v) { lbSubTitlePrint(v); };

    const QFont captions = SansFont(8, true);
    report::Band& columns = r.ColumnHeader();
    columns.height = 0.25;
    const auto caption = [&](double left, double width, const char* text) {
        columns.AddLabel({left, 0, width, 0.18}, report::Report::Text(QLatin1String(text)), captions);
    };
    caption(kIdLeft, kIdWidth, "Client ID");
    caption(kAddressLeft, kAddressWidth, "Name and Address");
    caption(kTINLeft, kTINWidth, "Taxpayer ID");
    caption(kYearLeft, kYearWidth, "Year");
    caption(kPhoneLeft, kPhoneWidth, "Telephone");
    caption(kMailLeft, kMailWidth, "E-Mail");
    columns.AddShape({report::Shape::Line, QRectF(0, 0.2, 7.5, 0), 0.5});

    // Each returns a function read at print time: addressLine(n) gives AddressLines[n] as
    // DetailBandBeforePrint filled it for the current client, and whenSet gives the marker text
    // only while the client's flag field is true.
    const auto addressLine = [this](int n) { return [this, n] { return AddressLines[n]; }; };
    const auto whenSet = [this](const char* field, const char* text) {
        return [this, field, text] { return Flag(field) ? QString::fromLatin1(text) : QString(); };
    };
    const auto stateId = [this] { return NextStateIdText(); };

    report::Band& detail = r.Detail();
    detail.height = 0.17;
    // The detail's handler runs before anything of the client prints, so the page decision and
    // AddressLines are settled before any label reads them.
    detail.beforePrint = [this](report::Band& band, bool& print) { DetailBandBeforePrint(band, print); };
    detail.afterPrint = [this](report::Band& band) { BandAfterPrint(band); };
    // ClientIdPrint has to run before the child lines print, because it is what filters CSID to
    // this client.
    Named(detail.AddLabel({kIdLeft, 0, kIdWidth, 0.17}, r.Field(QStringLiteral("Id"))), "ClientId").onPrint =
        [this](QString& v) { ClientIdPrint(v); };
    Named(detail.AddLabel({kAddressLeft, 0, kAddressWidth, 0.17}, addressLine(1)), "AddressLine1");
    Named(detail.AddLabel({kTINLeft, 0, kTINWidth, 0.17}, report::Report::Text({})), "TaxpayerId").onPrint =
        [this](QString& v) { TaxpayerIdPrint(v); };
    Named(detail.AddLabel({kYearLeft, 0, kYearWidth, 0.17}, r.Field(QStringLiteral("TaxYear"))), "TaxYear").onPrint =
        [this](QString& v) { TaxYearPrint(v); };
    Named(detail.AddLabel({kPhoneLeft, 0, kPhoneWidth, 0.17}, r.Field(QStringLiteral("Telephone"))), "Telephone");
    Named(detail.AddLabel({kMailLeft, 0, kMailWidth, 0.17}, r.Field(QStringLiteral("EMail"))), "EMail");

    // The children are added in this order, so detail.children[0] to [4] are ChildBand1 to
    // ChildBand5; the loop below relies on that.
    report::Band& child1 = detail.AddChild(QStringLiteral("ChildBand1"), kLine);
    child1.beforePrint = [this](report::Band& band, bool& print) { ChildBand1BeforePrint(band, print); };
    Named(child1.AddLabel({kIdLeft, 0, kIdWidth, kLine}, whenSet("Foreign", "(Foreign)")), "lbForeign");
    Named(child1.AddLabel({kAddressLeft, 0, kAddressWidth, kLine}, addressLine(2)), "AddressLine2");
    Named(child1.AddLabel({kTINLeft, 0, kTINWidth, kLine}, whenSet("TransferAgent", "(Transfer Agent)")),
          "lbTransferAgent");
    Named(child1.AddLabel({kPhoneLeft, 0, kPhoneWidth, kLine}, r.Field(QStringLiteral("TelephoneForQuestions"))),
          "TelephoneForQuestions");

    report::Band& child2 = detail.AddChild(QStringLiteral("ChildBand2"), kLine);
    child2.beforePrint = [this](report::Band& band, bool& print) { ChildBand2BeforePrint(band, print); };
    Named(child2.AddLabel({kIdLeft, 0, kIdWidth, kLine}, whenSet("FinalReturn", "(Final)")), "lbFinal");
    Named(child2.AddLabel({kAddressLeft, 0, kAddressWidth, kLine}, addressLine(3)), "AddressLine3");
    Named(child2.AddLabel({kTINLeft, 0, kTINWidth, kLine}, stateId), "StateId1");
    // A contact spans the phone and e-mail columns, 2.5 inches in all.
    Named(child2.AddLabel({kPhoneLeft, 0, kContactWidth, kLine},
                          [this] { return Contact("Contact", " (W-2 Contact)"); }),
          "Contact");

    report::Band& child3 = detail.AddChild(QStringLiteral("ChildBand3"), kLine);
    child3.beforePrint = [this](report::Band& band, bool& print) { ChildBand3BeforePrint(band, print); };
    Named(child3.AddLabel({kIdLeft, 0, kIdWidth, kLine}, whenSet("MMREFTermBusiness", "(Term Bus)")), "lbTermBus");
    Named(child3.AddLabel({kAddressLeft, 0, kAddressWidth, kLine}, addressLine(4)), "AddressLine4");
    Named(child3.AddLabel({kTINLeft, 0, kTINWidth, kLine}, stateId), "StateId2");
    Named(child3.AddLabel({kPhoneLeft, 0, kContactWidth, kLine},
                          [this] { return Contact("ContactForQuestions", " (1099,1098,5498 Contact)"); }),
          "ContactForQuestions");

    report::Band& child4 = detail.AddChild(QStringLiteral("ChildBand4"), kLine);
    child4.beforePrint = [this](report::Band& band, bool& print) { ChildBand4BeforePrint(band, print); };
    Named(child4.AddLabel({kAddressLeft, 0, kAddressWidth, kLine}, addressLine(5)), "AddressLine5");
    Named(child4.AddLabel({kTINLeft, 0, kTINWidth, kLine}, stateId), "StateId3");

    report::Band& child5 = detail.AddChild(QStringLiteral("ChildBand5"), kLine);
    child5.beforePrint = [this](report::Band& band, bool& print) { ChildBand5BeforePrint(band, print); };
    Named(child5.AddLabel({kAddressLeft, 0, kAddressWidth, kLine}, addressLine(0)), "CountryLine");
    Named(child5.AddLabel({kTINLeft, 0, kTINWidth, kLine}, stateId), "StateId4");

    // Each child line, like the detail, adds its height to PrintedHeight once it has printed.
    for (std::size_t i = 0; i < ChildBands.size(); ++i) {
        ChildBands[i] = detail.children[i].get();
        ChildBands[i]->afterPrint = [this](report::Band& band) { BandAfterPrint(band); };
    }

    report::Band& summary = r.Summary();
    summary.height = 0.35;
    summary.AddShape({report::Shape::Line, QRectF(0, 0.05, 7.5, 0), 0.5});
    Named(summary.AddLabel({kAddressLeft, 0.15, 1.6, 0.18},
                           report::Report::Text(QStringLiteral("Total clients recorded:")), captions),
          "lbTotalRecords");
    Named(summary.AddLabel({kAddressLeft + 1.6, 0.15, 2.5, 0.18}, report::Report::Text({}), captions),
          "TotalRecords")
        .onPrint = [this](QString& v) { TotalRecordsPrint(v); };

    // The page header at 1.0, column header at 0.25 and summary at 0.35 plan as 1.1 + 0.35 + 0.45
    // = 1.9 inches, plus the footer's planned height.
    FixedBandsHeight = PlannedHeight(r.PageHeader()) + PlannedHeight(r.PageFooter()) + PlannedHeight(r.Summary()) +
                       PlannedHeight(r.ColumnHeader());
    // A full client block is 0.27 for the detail plus 5 × 0.25 for the children, 1.52 inches,
    // whether or not the children will print.
    ClientBlockHeight = PlannedHeight(detail);
    for (const report::Band* child : ChildBands)
        ClientBlockHeight += PlannedHeight(*child);
}

TrptClientMaster::~TrptClientMaster()
{
    // The variable is cleared only when it names this object, so a different object held there is
    // left alone.
    if (rptClientMaster == this)
        rptClientMaster = nullptr;
}

QString TrptClientMaster::Text(const char* field) const
{
    return dm_.Client.FieldByName(QLatin1String(field)).AsString();
}

bool TrptClientMaster::Flag(const char* field) const
{
    return dm_.Client.FieldByName(QLatin1String(field)).AsBoolean();
}

bool TrptClientMaster::Blank(const char* field) const { return Text(field).trimmed().isEmpty(); }

// True while the filtered CSID cursor still has a row of the current client to print.
bool TrptClientMaster::StateRowLeft() const { return !dm_.Csid.Eof(); }

QString TrptClientMaster::Contact(const char* field, const char* suffix) const
{
    // Example: a Contact of "  Jo  " with the suffix " (W-2 Contact)" gives "Jo (W-2 Contact)".
    return Blank(field) ? QString() : Text(field).trimmed() + QLatin1String(suffix);
}

// Reset at the start of each run of the report, so a run repeated from the preview counts afresh.
void TrptClientMaster::ReportBeforePrint() { InactiveCount = 0; }

void TrptClientMaster::ReportStartPage()
{
    // A new page starts empty, and clearing forceNewPage keeps the flag set by KeepBlockTogether
    // from pushing the next client onto yet another page.
    PrintedHeight = 0;
    Report.Detail().forceNewPage = false;
}

void TrptClientMaster::DetailBandBeforePrint(report::Band& band, bool&)
{
    KeepBlockTogether(band);
    FillAddressLines();
}

void TrptClientMaster::KeepBlockTogether(report::Band& detail)
{
    // Planned with every child line, so that a client's lines never break
    // over two pages; the paper is letter, portrait.
    const double pageLength = Report.pageSize.size(QPageSize::Inch).height();
    // Example: with 9.0 inches printed, 1.9 of fixed bands plus the footer, and 1.52 for the
    // block, the sum passes the 11-inch sheet and the client starts a new page; margins are not
    // subtracted from the sheet height.
    if (PrintedHeight + FixedBandsHeight + ClientBlockHeight >= pageLength)
        detail.forceNewPage = true;
}

void TrptClientMaster::FillAddressLines()
{
    AddressLines[1] = Text("Name1").trimmed();
    AddressLines[2] = Text("Name2").trimmed();
    AddressLines[3] = Text("Street1").trimmed();
    AddressLines[4] = Text("Street2").trimmed();
    if (Flag("Foreign")) {
        AddressLines[5] = Vexa::CityLine40(Text("Street3"), Text("MMREFForeignState"), Text("MMREFPostalCode"), {});
        AddressLines[0] = dm_.CountryName(Text("MMREFCountryCode"));
    } else {
        AddressLines[5] = Vexa::CityStateZipWide(Text("City"), Text("State"), Text("Zip"), Text("ZipExt"));
        // Cleared so that a domestic client does not show the previous foreign client's country.
        AddressLines[0].clear();
    }
    // One pass: of two empty lines in a row, one stays.
    for (std::size_t gap = 2; gap <= 4; ++gap) {
        if (!AddressLines[gap].isEmpty())
            continue;
        for (std::size_t i = gap; i <= 4; ++i)
            AddressLines[i] = AddressLines[i + 1];
        AddressLines[5].clear();
    }
}

// Adds the band's own height, without the 0.1 of planning room, for each detail and child line
// that printed.
void TrptClientMaster::BandAfterPrint(report::Band& band) { PrintedHeight += band.height; }

void TrptClientMaster::ChildBand1BeforePrint(report::Band&, bool& print)
{
    // A child prints when any of its labels would show something; the address test reads
    // AddressLines after the gaps were closed.
    print = Flag("Foreign") || !AddressLines[2].isEmpty() || Flag("TransferAgent") || !Blank("TelephoneForQuestions");
}

void TrptClientMaster::ChildBand2BeforePrint(report::Band&, bool& print)
{
    print = Flag("FinalReturn") || !AddressLines[3].isEmpty() || StateRowLeft() || !Blank("Contact");
}

void TrptClientMaster::ChildBand3BeforePrint(report::Band&, bool& print)
{
    print = Flag("MMREFTermBusiness") || !AddressLines[4].isEmpty() || StateRowLeft() ||
            !Blank("ContactForQuestions");
}

void TrptClientMaster::ChildBand4BeforePrint(report::Band&, bool& print)
{
    print = !AddressLines[5].isEmpty() || StateRowLeft();
}

void TrptClientMaster::ChildBand5BeforePrint(report::Band&, bool& print)
{
    print = !AddressLines[0].isEmpty() || StateRowLeft();
}

void TrptClientMaster::ClientIdPrint(QString&)
{
    const bool inactive = Flag("InActive");
    // The font is set for every client, not only inactive ones, because the label keeps whatever
    // font it was last given.
    QFont& font = RRegister::LabelNamed(Report.Detail(), QStringLiteral("ClientId")).font;
    font.setItalic(inactive);
    font.setStrikeOut(inactive);
    if (inactive)
        ++InactiveCount;
    // The state lines below read this client's rows from the first on.
    dm_.FilterCsidByClient(Text("Id"));
}

void TrptClientMaster::TaxpayerIdPrint(QString& value)
{
    // Replaces the Id field's value; whether dashes show follows the main setting.
    value = Vexa::FormatTIN(Text("TINType"), Text("TIN"), Main::SuppressDashes);
}

void TrptClientMaster::TaxYearPrint(QString& value)
{
    // A client with corrected returns shows its year with a trailing c.
    if (Flag("CorrectedReturns"))
        value += QLatin1Char('c');
}

QString TrptClientMaster::NextStateIdText()
{
    db::Table& csid = dm_.Csid;
    // Returns empty once the client's rows are used up, and the cursor is not moved then.
    if (csid.Eof())
        return {};
    const QString text = csid.FieldByName(QStringLiteral("State")).AsString() + QLatin1Char('/') +
                         csid.FieldByName(QStringLiteral("StateID")).AsString();
    // Advancing here is what gives the next StateId label the next row.
    csid.Next();
    return text;
}

void TrptClientMaster::lbSubTitlePrint(QString& value)
{
    static const std::pair<const char*, const char*> kSubtitles[] = {
        {"CLIENT", "Sorted by Client ID"},
        {"IX_NAME", "Alphabetical Listing"},
        {"IX_TIN", "Sorted by Taxpayer ID"},
    };
    // A later match would overwrite an earlier one; an index not in the table leaves the empty
    // text.
    for (const auto& [index, subtitle] : kSubtitles)
        if (dm_.Client.IndexName() == QLatin1String(index))
            value = QLatin1String(subtitle);
}

void TrptClientMaster::TotalRecordsPrint(QString& value)
{
    // Counts every row of the Client cursor, while InactiveCount counts only the clients that
    // printed as inactive; with 40 clients and 3 inactive the line reads "40, Inactive = 3".
    value = QString::number(dm_.Client.RecordCount());
    if (InactiveCount > 0)
        value += QStringLiteral(", Inactive = ") + QString::number(InactiveCount);
}

namespace RClimst {

namespace {

// Back to the index and row the command found, so that whoever reads the
// current client (the payer of the open entry windows) still finds it.
void RestoreClient(db::Table& client, const QString& index, const db::Bookmark& row)
{
    client.SetIndexName(index);
    // If the row is gone, the cursor stays wherever the index change left it.
    if (client.BookmarkValid(row))
        client.GotoBookmark(row);
}

// Shows the window again on every way out of Run, exceptions included.
struct ShowAgain {
    QWidget* window;
    ~ShowAgain()
    {
        if (window)
            window->show();
    }
};

}  // namespace

void Run(TQLDM& dm, const QString& listIndex, QWidget* managementWindow)
{
    // A second command while the register exists returns at once.
    if (rptClientMaster)
        return;
    db::Table& client = dm.Client;
    // The index and row are saved before anything changes, for RestoreClient.
    const QString index = client.IndexName();
    const db::Bookmark row = client.GetBookmark();
    Vexa::TPrinterInfo printer;
    Vexa::GetPrinterInfo(Vexa::AvailablePrinter(Main::ReportPrinterName()), printer);

    // Declared before report, so it is destroyed after it: the register is freed and
    // rptClientMaster cleared before the window shows again.
    ShowAgain showAgain{managementWindow};
    // The variable is set as soon as the object exists; its destructor clears it when report frees
    // it at the end of Run.
    std::unique_ptr<TrptClientMaster> report(rptClientMaster = new TrptClientMaster(dm));
    if (managementWindow)
        managementWindow->hide();
    try {
        client.SetIndexName(listIndex);
        RRegister::ShowPreview(report->Report);
    } catch (...) {
        // Restores first, then rethrows, so the caller still sees the failure.
        RestoreClient(client, index, row);
        throw;
    }
    // The same restore on the normal path, before report and showAgain are destroyed.
    RestoreClient(client, index, row);
}

}  // namespace RClimst
