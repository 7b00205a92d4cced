// The client register: the address block with its gaps closed, the child
// lines that print only when they carry something, the first four state
// identification numbers, inactive clients, the order and subtitle of the
// management window's list, clients kept whole on a page, and the command
// that hides the management window while the register is previewed.
#include "clients/ClientRunFixture.h"
#include "common/TestSupport.h"
#include "framework/reports/RClimst.h"
#include "reports/RRegister.h"
#include "platform/report/Sinks.h"
#include "platform/rtl/Exception.h"
#include "platform/spool/Printers.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QWidget>
#include <map>

using namespace clientrun_test;

namespace climst_test {

using Values = std::map<QString, QVariant>;

class ClientMasterReportTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        ClientRunTest::SetUp();
        dm->Transmitter.Edit();
        dm->Transmitter.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("Filing Agents Inc  "));
        dm->Transmitter.Post();
    }
    void TearDown() override
    {
        RRegister::PreviewReport = nullptr;
        ClientRunTest::TearDown();
    }

    void AddClient(const QString& id, const Values& values)
    {
        dm->Client.Append();
        dm->Client.FieldByName(QStringLiteral("Id")).SetAsString(id);
        for (const auto& [name, value] : values)
            dm->Client.FieldByName(name).SetValue(value);
        dm->Client.Post();
    }
    void AddStates(const QString& id, const QStringList& states)
    {
        for (qsizetype i = 0; i < states.size(); ++i) {
            dm->Csid.Append();
            dm->Csid.FieldByName(QStringLiteral("ClientID")).SetAsString(id);
            dm->Csid.FieldByName(QStringLiteral("State")).SetAsString(states[i]);
            dm->Csid.FieldByName(QStringLiteral("StateID")).SetAsString(QString::number(i + 1).repeated(3));
            dm->Csid.Post();
        }
    }

    // The register as the recording sink lists it, in the order of the
    // data module's Client.
    QString Listing()
    {
        TrptClientMaster rpt(*dm);
        report::Generator g(rpt.Report);
        report::RecordingSink recording;
        EXPECT_TRUE(g.Run(recording));
        return recording.Listing();
    }

    // The listing read as lines of print: "page N", then per band line its
    // texts from left to right, joined by " | ".
    static QStringList Lines(const QString& listing)
    {
        static const QRegularExpression item(QStringLiteral("^text \\S+ (\\S+) .*?\\|\"(.*)\"$"));
        QStringList lines;
        QString top;
        for (const QString& row : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m = item.match(row);
            if (!m.hasMatch()) {
                if (row.startsWith(QLatin1String("page ")))
                    lines << row;
                top.clear();
                continue;
            }
            if (m.captured(1) == top)
                lines.last() += QStringLiteral(" | ") + m.captured(2);
            else
                lines << m.captured(2);
            top = m.captured(1);
        }
        return lines;
    }

    // The lines of one client: from its Id's line to the line before the
    // next client's, the summary or the next page.
    static QStringList ClientLines(const QStringList& lines, const QString& id)
    {
        QStringList out;
        for (const QString& line : lines) {
            if (out.isEmpty()) {
                if (line.startsWith(id + QStringLiteral(" | ")))
                    out << line;
                continue;
            }
            static const QRegularExpression nextClient(QStringLiteral("^C\\d+ \\| |^page |^Total clients"));
            if (nextClient.match(line).hasMatch())
                break;
            out << line;
        }
        return out;
    }

    static QString Summary(const QStringList& lines)
    {
        const QStringList found = lines.filter(QRegularExpression(QStringLiteral("^Total clients recorded:")));
        return found.isEmpty() ? QStringLiteral("<none>") : found.last();
    }

    // The client's lines through RClimst::Run with the list in that order.
    QString RunListing(const QString& listIndex, QWidget* window = nullptr)
    {
        QString listing;
        RRegister::PreviewReport = [&](report::Report& r) {
            report::Generator g(r);
            report::RecordingSink recording;
            g.Run(recording);
            listing = recording.Listing();
        };
        RClimst::Run(*dm, listIndex, window);
        return listing;
    }

    spool::FixedPrinters printers;
    spool::ScopedPrinters scopedPrinters{&printers};

    void InstallPrinters()
    {
        printers.printers = {{QStringLiteral("Office")}, {QStringLiteral("Dots")}, {QStringLiteral("Laser")}};
        printers.defaultName = QStringLiteral("Office");
        Main::ReportPrinters = {QStringLiteral("Dots"), QStringLiteral("Dots"), QStringLiteral("Office"),
                                QStringLiteral("Office"), QStringLiteral("Laser"), QStringLiteral("Laser")};
    }
};

const Values kAlbany = {{"City", "Albany"}, {"State", "NY"}, {"Zip", "12207"}};

Values With(Values values, const Values& more)
{
    for (const auto& [name, value] : more)
        values[name] = value;
    return values;
}

// Name2, Street1 and Street2 close up under Name1 in one pass, the city line
// following; two empty lines in a row leave one.
TEST_F(ClientMasterReportTest, AddressLinesCloseTheirGaps)
{
    struct Case {
        const char* name2;
        const char* street1;
        const char* street2;
        std::array<const char*, 6> lines;
    };
    const Case cases[] = {
        {"Name Two", "1 Main St", "Suite 5", {"", "Alpha", "Name Two", "1 Main St", "Suite 5", "Albany NY 12207"}},
        {"", "1 Main St", "Suite 5", {"", "Alpha", "1 Main St", "Suite 5", "Albany NY 12207", ""}},
        {"", "", "PO Box 9", {"", "Alpha", "", "PO Box 9", "Albany NY 12207", ""}},
        {"Name Two", "", "", {"", "Alpha", "Name Two", "", "Albany NY 12207", ""}},
        {"", "", "", {"", "Alpha", "", "Albany NY 12207", "", ""}},
        {"  ", " 1 Main St ", "", {"", "Alpha", "1 Main St", "Albany NY 12207", "", ""}},
    };
    TrptClientMaster rpt(*dm);
    for (const Case& c : cases) {
        dm->Client.EmptyTable();
        AddClient(QStringLiteral("C1"), With(kAlbany, {{"Name1", " Alpha "}, {"Name2", c.name2},
                                                       {"Street1", c.street1}, {"Street2", c.street2}}));
        rpt.FillAddressLines();
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(rpt.AddressLines[i], QString::fromLatin1(c.lines[i]))
                << c.name2 << "/" << c.street1 << "/" << c.street2 << " line " << i;
    }
}

// With nothing else on the second line, a client without Name2 and Street1
// shows the empty line between Name1 and Street2 only when the line carries
// its telephone for questions.
TEST_F(ClientMasterReportTest, EmptyLineBetweenName1AndStreet2)
{
    AddClient(QStringLiteral("C1"), With(kAlbany, {{"Name1", "Alpha"}, {"Street2", "PO Box 9"},
                                                   {"TelephoneForQuestions", "555-0100"}}));
    AddClient(QStringLiteral("C2"), With(kAlbany, {{"Name1", "Beta"}, {"Street2", "PO Box 8"}}));
    const QStringList lines = Lines(Listing());
    EXPECT_EQ(ClientLines(lines, "C1"), QStringList({"C1 | Alpha | 2014", "555-0100", "PO Box 9", "Albany NY 12207"}));
    EXPECT_EQ(ClientLines(lines, "C2"), QStringList({"C2 | Beta | 2014", "PO Box 8", "Albany NY 12207"}));
}

// The state lines take the client's CSID rows in key order; the fifth and
// later are not printed, and the child lines print while rows are left.
TEST_F(ClientMasterReportTest, FirstFourStateIdsOnly)
{
    AddClient(QStringLiteral("C1"), With(kAlbany, {{"Name1", "Alpha"}, {"Street1", "1 Main St"}}));
    AddStates(QStringLiteral("C1"), {"TX", "CA", "OH", "NY", "CT", "IL"});
    AddClient(QStringLiteral("C2"), {{"Name1", "Beta"}, {"Street1", "2 Elm St"}, {"Street2", "Floor 3"}});
    AddStates(QStringLiteral("C2"), {"NJ"});
    const QStringList lines = Lines(Listing());
    // CSID order: CA 222, CT 555, IL 666, NY 444, OH 333, TX 111.
    EXPECT_EQ(ClientLines(lines, "C1"), QStringList({"C1 | Alpha | 2014", "1 Main St", "Albany NY 12207 | CA/222",
                                                     "CT/555", "IL/666", "NY/444"}));
    EXPECT_EQ(ClientLines(lines, "C2"), QStringList({"C2 | Beta | 2014", "2 Elm St", "Floor 3 | NJ/111", " "}))
        << "an empty domestic city line is a blank and still prints";
    EXPECT_TRUE(lines.filter("OH/").isEmpty());
    EXPECT_TRUE(lines.filter("TX/").isEmpty());
}

// Every column and mark: the formatted TIN, "c" for a correction client, the
// flags and the contacts with their suffixes.
TEST_F(ClientMasterReportTest, MarksContactsAndColumns)
{
    AddClient(QStringLiteral("C1"),
              With(kAlbany, {{"Name1", "Alpha"}, {"Name2", "DBA Alpha Tools"}, {"Street1", "1 Main St"},
                             {"Street2", "Suite 5"}, {"ZipExt", "1234"}, {"TINType", "EIN"}, {"TIN", "123456789"},
                             {"CorrectedReturns", true}, {"Telephone", "518-555-0100"}, {"EMail", "a@alpha.com"},
                             {"TransferAgent", true}, {"TelephoneForQuestions", "518-555-0199"},
                             {"FinalReturn", true}, {"Contact", " Ann Lee "}, {"MMREFTermBusiness", true},
                             {"ContactForQuestions", "Bob Ray"}}));
    AddClient(QStringLiteral("C2"), {{"Name1", "Beta"}, {"TINType", "SSN"}, {"TIN", "012345678"}, {"Contact", "  "},
                                     {"TaxYear", "2013"}});
    const QStringList lines = Lines(Listing());
    EXPECT_EQ(ClientLines(lines, "C1"),
              QStringList({"C1 | Alpha | 12-3456789 | 2014c | 518-555-0100 | a@alpha.com",
                           "DBA Alpha Tools | (Transfer Agent) | 518-555-0199",
                           "(Final) | 1 Main St | Ann Lee (W-2 Contact)",
                           "(Term Bus) | Suite 5 | Bob Ray (1099,1098,5498 Contact)", "Albany NY 12207-1234"}));
    EXPECT_EQ(ClientLines(lines, "C2"), QStringList({"C2 | Beta | 012-34-5678 | 2013", " "}));

    Main::SuppressDashes = true;
    EXPECT_EQ(ClientLines(Lines(Listing()), "C2").value(0), "C2 | Beta | 012345678 | 2013");
}

// A foreign client: the city line from Street3, the foreign state and postal
// code, and the country's name on the last line.
TEST_F(ClientMasterReportTest, ForeignClientWithCountryLine)
{
    AddClient(QStringLiteral("C1"), {{"Name1", "Hans Maier GmbH"}, {"Street1", "Hauptstr. 1"}, {"Foreign", true},
                                     {"Street3", "Munich"}, {"MMREFForeignState", "Bavaria"},
                                     {"MMREFPostalCode", "80331"}, {"MMREFCountryCode", "GM"}, {"City", "Ignored"}});
    AddClient(QStringLiteral("C2"), {{"Name1", "Nowhere Ltd"}, {"Foreign", true}, {"Street3", "Atlantis"},
                                     {"MMREFCountryCode", "ZZ"}});
    const QStringList lines = Lines(Listing());
    EXPECT_EQ(ClientLines(lines, "C1"), QStringList({"C1 | Hans Maier GmbH | 2014", "(Foreign) | Hauptstr. 1",
                                                     "Munich Bavaria 80331", "GERMANY"}));
    EXPECT_EQ(ClientLines(lines, "C2"), QStringList({"C2 | Nowhere Ltd | 2014", "(Foreign)", "Atlantis  "}))
        << "an unknown country code gives no country line";
    EXPECT_TRUE(lines.filter("Ignored").isEmpty());
}

// Inactive clients are struck out in italics and counted in the summary;
// without any, the summary has the count alone.
TEST_F(ClientMasterReportTest, InactiveClientsAreMarkedAndCounted)
{
    AddClient(QStringLiteral("C1"), {{"Name1", "Alpha"}, {"InActive", true}});
    AddClient(QStringLiteral("C2"), {{"Name1", "Beta"}});
    AddClient(QStringLiteral("C3"), {{"Name1", "Gamma"}, {"InActive", true}});
    const QString listing = Listing();
    EXPECT_EQ(Summary(Lines(listing)), "Total clients recorded: | 3, Inactive = 2");
    for (const auto& [id, style] : {std::pair{"C1", "8 italic strikeout|"}, std::pair{"C2", "8|"},
                                    std::pair{"C3", "8 italic strikeout|"}})
        EXPECT_TRUE(listing.contains(QStringLiteral("\"Liberation Sans\" %1\"%2\"")
                                         .arg(QString::fromLatin1(style), QString::fromLatin1(id))))
            << id << "\n" << listing.toStdString();

    dm->Client.First();
    while (!dm->Client.Eof()) {
        dm->Client.Edit();
        dm->Client.FieldByName(QStringLiteral("InActive")).SetAsBoolean(false);
        dm->Client.Post();
        dm->Client.Next();
    }
    EXPECT_EQ(Summary(Lines(Listing())), "Total clients recorded: | 3");
}

// The register follows the order of the management window's list and says
// which it is; the data module's Client gets its index back afterwards.
TEST_F(ClientMasterReportTest, OrderAndSubtitleOfTheList)
{
    InstallPrinters();
    AddClient(QStringLiteral("C1"), {{"Name1", "Zeta"}, {"TIN", "200000000"}});
    AddClient(QStringLiteral("C2"), {{"Name1", "alpha"}, {"TIN", "300000000"}});
    AddClient(QStringLiteral("C3"), {{"Name1", "Mu"}, {"TIN", "100000000"}});
    struct Case {
        const char* index;
        const char* subtitle;
        QStringList order;
    };
    const Case cases[] = {
        {"IX_NAME", "Alphabetical Listing", {"C2", "C3", "C1"}},
        {"CLIENT", "Sorted by Client ID", {"C1", "C2", "C3"}},
        {"IX_TIN", "Sorted by Taxpayer ID", {"C3", "C1", "C2"}},
    };
    for (const Case& c : cases) {
        const QStringList lines = Lines(RunListing(QLatin1String(c.index)));
        ASSERT_GE(lines.size(), 5) << c.index;
        EXPECT_EQ(lines.mid(1, 4), QStringList({"01/15/2015 10:30:00 AM | Page 1", "Client Master List (2014)",
                                                "Filing Agents Inc", QLatin1String(c.subtitle)}))
            << c.index;
        QStringList order;
        for (const QString& line : lines.filter(QRegularExpression(QStringLiteral("^C\\d \\| "))))
            order << line.left(2);
        EXPECT_EQ(order, c.order) << c.index;
        EXPECT_EQ(dm->Client.IndexName(), "CLIENT") << c.index;
    }
}

// A client whose lines would not all fit on the rest of the page starts the
// next one: the page is planned with every band's height and 0.1 of room.
TEST_F(ClientMasterReportTest, ClientThatDoesNotFitStartsTheNextPage)
{
    const int clients = 14;
    for (int i = 1; i <= clients; ++i) {
        const QString id = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
        AddClient(id, With(kAlbany, {{"Name1", "Name " + id}, {"Name2", "Second"}, {"Street1", "1 Main St"},
                                     {"Street2", "Suite 5"}}));
        AddStates(id, {"CA", "CT", "IL", "NY"});
    }
    TrptClientMaster rpt(*dm);
    // Each client prints all six of its lines here.
    report::Report& r = rpt.Report;
    const auto planned = [](const report::Band& band) { return band.height + 0.1; };
    const double fixed =
        planned(r.PageHeader()) + planned(r.PageFooter()) + planned(r.Summary()) + planned(r.ColumnHeader());
    double block = planned(r.Detail());
    double client = r.Detail().height;
    for (const auto& child : r.Detail().children) {
        block += planned(*child);
        client += child->height;
    }
    int perPage = 0;
    while (perPage * client + fixed + block < 11.0)
        ++perPage;
    ASSERT_LT(perPage, clients);

    report::Generator g(rpt.Report);
    report::RecordingSink recording;
    ASSERT_TRUE(g.Run(recording));
    const QStringList lines = Lines(recording.Listing());
    const qsizetype page2 = lines.indexOf("page 2");
    ASSERT_GT(page2, 0);
    const QStringList firstPage = lines.mid(0, page2);
    const QStringList secondPage = lines.mid(page2);
    for (int i = 1; i <= clients; ++i) {
        const QString id = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
        const QStringList& page = i <= perPage ? firstPage : secondPage;
        EXPECT_EQ(ClientLines(page, id).size(), 6) << id.toStdString() << " on page " << (i <= perPage ? 1 : 2);
    }
    EXPECT_EQ(recording.Pages(), 2);
}

// The whole register of a few clients, item by item.
TEST_F(ClientMasterReportTest, ListingMatchesTheExpectedOne)
{
    AddClient(QStringLiteral("ACME"),
              With(kAlbany, {{"Name1", "Acme Widgets"}, {"Street1", "1 Main St"}, {"TINType", "EIN"},
                             {"TIN", "123456789"}, {"Telephone", "518-555-0100"}, {"EMail", "info@acme.com"},
                             {"Contact", "Ann Lee"}, {"CorrectedReturns", true}}));
    AddStates(QStringLiteral("ACME"), {"NY", "CA"});
    AddClient(QStringLiteral("MAIER"), {{"Name1", "Hans Maier GmbH"}, {"Street2", "Hauptstr. 1"}, {"Foreign", true},
                                        {"Street3", "Munich"}, {"MMREFPostalCode", "80331"},
                                        {"MMREFCountryCode", "GM"}, {"TINType", "SSN"}, {"TIN", "987654321"},
                                        {"InActive", true}, {"FinalReturn", true}});
    const QString diff = testsupport::CompareWithGolden(Listing().toUtf8(), "clients/client-master.txt");
    EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();
}

// The command: the report printer of the printer type, the window hidden
// while the register is previewed and shown again, the data module's Client
// back on its index and row, also when the preview fails.
TEST_F(ClientMasterReportTest, CommandSelectsThePrinterAndRestoresEverything)
{
    InstallPrinters();
    AddClient(QStringLiteral("C1"), {{"Name1", "Zeta"}});
    AddClient(QStringLiteral("C2"), {{"Name1", "Alpha"}});
    QWidget window;
    window.show();
    for (const auto& [type, printer] :
         {std::pair{"L", "Laser"}, std::pair{"D", "Dots"}, std::pair{"G", "Office"}}) {
        Main::ConfigLGD = QLatin1String(type);
        const QString expected = QLatin1String(printer);
        spool::ResetSelection();
        ASSERT_TRUE(dm->Client.FindKey({QStringLiteral("C2")}));
        int previews = 0;
        RRegister::PreviewReport = [&](report::Report& r) {
            ++previews;
            EXPECT_EQ(spool::SelectedPrinterName(), expected);
            EXPECT_FALSE(window.isVisible());
            EXPECT_EQ(dm->Client.IndexName(), "IX_NAME");
            ASSERT_NE(rptClientMaster, nullptr);
            EXPECT_EQ(&rptClientMaster->Report, &r);
            RClimst::Run(*dm, QStringLiteral("IX_TIN"), &window);  // the register is open: nothing
            throw rtl::Exception(QStringLiteral("Printer out of paper"));
        };
        EXPECT_THROW(RClimst::Run(*dm, QStringLiteral("IX_NAME"), &window), rtl::Exception) << type;
        EXPECT_EQ(previews, 1) << type;
        EXPECT_TRUE(window.isVisible()) << type;
        EXPECT_EQ(rptClientMaster, nullptr) << type;
        EXPECT_EQ(dm->Client.IndexName(), "CLIENT") << type;
        EXPECT_EQ(dm->Client.FieldByName(QStringLiteral("Id")).AsString(), "C2") << type;
    }
    RRegister::PreviewReport = [](report::Report&) {};
    RClimst::Run(*dm, QStringLiteral("IX_NAME"), &window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(dm->Client.IndexName(), "CLIENT");
    EXPECT_EQ(dm->Client.FieldByName(QStringLiteral("Id")).AsString(), "C2");
    spool::ResetSelection();
}

// A report printer taken away since the settings named it is asked about
// before the preview: on the default printer instead, or nothing.
TEST_F(ClientMasterReportTest, AReportPrinterGoneIsAskedAbout)
{
    const auto keptPrinters = Main::ReportPrinters;
    const QString keptType = Main::ConfigLGD;
    const auto restore = qScopeGuard([&] {
        Main::ReportPrinters = keptPrinters;
        Main::ConfigLGD = keptType;
        spool::ResetSelection();
    });
    InstallPrinters();
    Main::ConfigLGD = QStringLiteral("L");
    printers.printers = {{QStringLiteral("Office")}, {QStringLiteral("Dots")}};
    AddClient(QStringLiteral("C1"), {{"Name1", "Zeta"}});
    for (const int answer : {ui::Yes, ui::No}) {
        SCOPED_TRACE(answer);
        spool::ResetSelection();
        prompter.Answer(answer,
                        QStringLiteral("The printer \"Laser\" is not available.\r\n\r\nPrint on \"Office\" instead"));
        int previews = 0;
        RRegister::PreviewReport = [&](report::Report&) {
            ++previews;
            EXPECT_EQ(spool::SelectedPrinterName(), QStringLiteral("Office"));
        };
        if (answer == ui::Yes)
            RClimst::Run(*dm, QStringLiteral("IX_NAME"), nullptr);
        else
            EXPECT_THROW(RClimst::Run(*dm, QStringLiteral("IX_NAME"), nullptr), rtl::EAbort);
        EXPECT_EQ(previews, answer == ui::Yes ? 1 : 0);
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(rptClientMaster, nullptr);
    }
}

}  // namespace climst_test
