// Reports on a machine whose only printer is the program's own PDF printer:
// the control report and the register preview on letter pages and print,
// from the preview or directly, into a PDF file that shows the report's
// words; a report printer gone since it was chosen is asked about; the print
// dialog of reports offers the PDF printer.
#include "common/ScreenshotPrompter.h"
#include "corereports/ControlReportFixture.h"
#include "framework/reports/R1099Register.h"
#include "reports/RPreview.h"
#include "framework/reports/RegisterListing.h"
#include "reports/ListPrint.h"
#include "framework/reports/PrtWin.h"
#include "dialogs/TopMostDialogs.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/ModalRunner.h"
#include "platform/rtl/Text.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace reportpdf_test {
namespace {

using namespace ctlreport_test;

// Starts the tool, waits up to 60 seconds and returns only its standard output decoded as UTF-8;
// exit status and standard error are ignored.
QString RunTool(const QString& tool, const QStringList& args)
{
    QProcess process;
    process.start(tool, args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Pictures for the eye, when asked for (QL_SCREENSHOT_DIR).
void Picture(const char* fileName)
{
    const QString folder = testsupport::ScreenshotPrompter::Folder();
    // Pictures are taken only when a screenshot folder is set; a null file name also skips, which
    // callers use to opt out.
    if (folder.isEmpty() || !fileName)
        return;
    // Pending events are handled first so widgets just shown are painted before the grab.
    QCoreApplication::processEvents();
    // Window id 0 grabs the whole primary screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(QDir(folder).filePath(QLatin1String(fileName)));
}

// Runs the control-report fixture with no system printers and one return. A hooked file chooser
// writes each PDF into the test folder as report1.pdf, report2.pdf, …, numbered by how many times
// a file was asked for.
class ReportPdfPrinterTest : public ControlReportTest {
protected:
    void SetUp() override
    {
        ControlReportTest::SetUp();
        // No printer in the print system: the PDF printer is the only one and the default.
        printers.printers.clear();
        printers.defaultName.clear();
        spool::ResetSelection();
        // Kept here and restored in TearDown, since the path is program-wide.
        keptPdfPath = Main::PdfOutputPath;
        Main::PdfOutputPath = dir.filePath(S("PDF"));
        // Each request records the document title. It returns nullopt when choose is false, i.e.
        // the operator closed the dialog, and otherwise reportN.pdf, N being the number of
        // requests so far, e.g. report1.pdf for the first print.
        pdf::InstallFileChooser([this](const QString& document) -> std::optional<QString> {
            asked << document;
            if (!choose)
                return std::nullopt;
            return dir.filePath(QStringLiteral("report%1.pdf").arg(asked.size()));
        });
        OpenForm(ctlreport_test::CoreForms()[0]);
        Add({{"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "ANN LEE"}, {"Street", "5 OAK AVE"},
             {"City", "DENVER"}, {"State", "CO"}, {"Zip", "80202"}, {"Rents", 1234.50}});
        // The cursor is placed on the one return before any report is built.
        Returns().First();
    }

    void TearDown() override
    {
        // An empty function removes the hook so later tests get the normal chooser.
        pdf::InstallFileChooser({});
        Main::PdfOutputPath = keptPdfPath;
        EXPECT_TRUE(prompter.AllAnswered());
        ControlReportTest::TearDown();
    }

    std::unique_ptr<TrptRegister> MakeRegister()
    {
        // The register comes from the form descriptor's factory, over the returns table and the
        // client row.
        return window->Desc().registers->create(Returns(), window->ClientRow());
    }

    static QString PdfText(const QString& file)
    {
        // -layout keeps the page arrangement and simplified() collapses whitespace, so phrases can
        // be matched whole.
        return RunTool(S("pdftotext"), {S("-layout"), file, S("-")}).simplified();
    }
    static QString PdfInfo(const QString& file) { return RunTool(S("pdfinfo"), {file}); }

    // Runs the preview until it has finished, looks at it, prints from it and closes it.
    struct Seen {
        int pages = 0;
        QSizeF paper;
        QString printerPane;
        bool printEnabled = false;
    };
    // The 10 ms timer can only fire while preview() is running an event loop. It waits for a
    // visible, finished preview, records it, prints from it (asking for one file) and closes it,
    // which lets preview() return.
    Seen PreviewAndPrint(const std::function<void()>& preview, const char* picture)
    {
        Seen seen;
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (!rptPreview || !rptPreview->isVisible() || !rptPreview->Finished())
                return;
            closer.stop();
            // The paper size is taken from the first page only when there is one.
            seen.pages = int(rptPreview->Pages().Pages().size());
            if (seen.pages > 0)
                seen.paper = rptPreview->Pages().Pages().front().paper;
            seen.printerPane = rptPreview->pnPrinterName->text();
            seen.printEnabled = rptPreview->sbPrint->isEnabled();
            Picture(picture);
            rptPreview->sbPrint->click();
            rptPreview->close();
        });
        closer.start();
        preview();
        // Stops the timer in case preview() returned before the timer handled it.
        closer.stop();
        return seen;
    }

    QStringList asked;
    bool choose = true;
    QString keptPdfPath;
};

TEST_F(ReportPdfPrinterTest, ControlReportAndRegisterPreviewOnLetterAndPrintToAPdfFile)
{
    const struct {
        const char* name;
        std::function<std::unique_ptr<TrptControlReport>()> control;
        const char* title;
        const char* words;
    } cases[] = {
        {"control report", [this] { return MakeReport(); }, "1099-MISC Control Report (2014)", "Total recipients recorded:"},
        {"register", nullptr, "1099-MISC Register Listing (2014)", "Hash of Taxpayer ID: 123456789"},
    };
    // Counts files across both cases: the control report writes report1 and report2, the register
    // report3 and report4.
    int files = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TrptControlReport> control = c.control ? c.control() : nullptr;
        // The case without a control-report factory is the register.
        std::unique_ptr<TrptRegister> reg = c.control ? nullptr : MakeRegister();
        const auto preview = [&] { control ? control->Preview() : reg->Preview(); };
        const auto print = [&] { control ? control->Print() : reg->Print(); };

        const Seen seen = PreviewAndPrint(preview, c.control ? "report-preview-pdf-printer.png" : "register-preview.png");
        EXPECT_EQ(seen.pages, 1);
        EXPECT_EQ(seen.paper, QSizeF(8.5, 11)) << "letter";
        EXPECT_EQ(seen.printerPane, QLatin1String(pdf::kPrinterName));
        EXPECT_TRUE(seen.printEnabled);
        // Printed from the preview, then directly.
        print();
        // Two files per case: the one printed from the preview, then the direct print.
        for (int n = 0; n < 2; ++n) {
            const QString file = dir.filePath(QStringLiteral("report%1.pdf").arg(++files));
            SCOPED_TRACE(file.toStdString());
            ASSERT_TRUE(QFileInfo::exists(file));
            const QString text = PdfText(file);
            EXPECT_TRUE(text.contains(QLatin1String(c.title))) << text.toStdString();
            EXPECT_TRUE(text.contains(S("ANN LEE"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QLatin1String(c.words))) << text.toStdString();
            // Placed as on paper: "Page 1" at the left margin, half an inch from the corner.
            const QRegularExpressionMatch first =
                QRegularExpression(S("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Page</word>"))
                    .match(RunTool(S("pdftotext"), {S("-bbox"), file, S("-")}));
            ASSERT_TRUE(first.hasMatch());
            // 36 points is half an inch at 72 points per inch; the vertical position gets a wider
            // tolerance than the horizontal one.
            EXPECT_NEAR(first.captured(1).toDouble(), 36.0, 1.0);
            EXPECT_NEAR(first.captured(2).toDouble(), 36.0, 4.0);
            const QString info = PdfInfo(file);
            EXPECT_TRUE(info.contains(QRegularExpression(S("Pages:\\s+1\\n")))) << info.toStdString();
            // 612 x 792 points is 8.5 x 11 inches, the letter size the preview showed.
            EXPECT_TRUE(info.contains(S("612 x 792 pts (letter)"))) << info.toStdString();
        }
        // Group and other read bits must both be clear; only report1.pdf is checked.
        EXPECT_EQ(QFileInfo(dir.filePath(S("report1.pdf"))).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                  QFile::Permissions()) << "recipients' data: readable by the owner only";
    }
    // The chooser is given the title without the year, once for each file written.
    EXPECT_EQ(asked, QStringList({S("1099-MISC Control Report"), S("1099-MISC Control Report"),
                                  S("1099-MISC Register Listing"), S("1099-MISC Register Listing")}));
    EXPECT_TRUE(prompter.shown.empty());
}

// The operator may close the file dialog: nothing is written and nothing fails.
TEST_F(ReportPdfPrinterTest, NoFileChosenPrintsNothing)
{
    // The chooser now returns nullopt, as if the operator closed the file dialog.
    choose = false;
    std::unique_ptr<TrptControlReport> report = MakeReport();
    report->Print();
    EXPECT_EQ(asked.size(), 1);
    // The request was made, but no PDF exists in the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList({S("*.pdf")}).isEmpty());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ReportPdfPrinterTest, AReportPrinterGoneSinceItWasChosenIsAskedAbout)
{
    printers.printers = {{S("Laser")}};
    printers.defaultName = S("Laser");
    const struct {
        const char* name;
        bool preview;
        int answer;
    } cases[] = {
        {"print, on the PDF printer instead", false, ui::Yes},
        {"print, stopped", false, ui::No},
        {"preview, on the PDF printer instead", true, ui::Yes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reassigned on each pass, because the previous pass cleared the list.
        printers.printers = {{S("Laser")}};
        spool::SelectPrinter(0);
        ASSERT_EQ(spool::SelectedPrinterName(), S("Laser"));
        // The queue is taken away.
        printers.printers.clear();
        // The prompt text must match exactly; the answer decides whether output goes to the PDF
        // printer.
        prompter.Answer(c.answer, S("The printer \"Laser\" is not available.\r\n\r\nPrint on \"ZIROROV\" instead"));
        const qsizetype before = asked.size();
        std::unique_ptr<TrptControlReport> report = MakeReport();
        if (c.preview) {
            const Seen seen = PreviewAndPrint([&] { report->Preview(); }, nullptr);
            EXPECT_EQ(seen.printerPane, QLatin1String(pdf::kPrinterName));
        } else if (c.answer == ui::Yes) {
            report->Print();
        } else {
            // Answering No stops the print with EAbort.
            EXPECT_THROW(report->Print(), rtl::EAbort);
        }
        EXPECT_TRUE(prompter.AllAnswered());
        // A file is asked for only after Yes; in the preview case it comes from PreviewAndPrint
        // printing from the preview.
        EXPECT_EQ(asked.size() - before, c.answer == ui::Yes ? 1 : 0) << "a file only when printing went on";
        // The selection is reset so the next case chooses "Laser" again from a clean state.
        spool::ResetSelection();
    }
}

// The print dialog of reports (the extension's control report, the error
// log, the viewer) offers the program's printer list, the PDF printer in it.
TEST_F(ReportPdfPrinterTest, PrintDialogOffersThePdfPrinter)
{
    for (const bool withSystemPrinter : {false, true}) {
        SCOPED_TRACE(withSystemPrinter ? "a system printer too" : "no system printer");
        printers.printers.clear();
        printers.defaultName.clear();
        if (withSystemPrinter) {
            printers.printers = {{S("Office")}};
            printers.defaultName = S("Office");
        }
        QStringList offered;
        QString current;
        runner.Then(S("TTopMostPrintDialog"), [&](QDialog* dlg) {
            auto* cb = dlg->findChild<QComboBox*>(S("cbPrinter"));
            // Without the combo the dialog is rejected, so Execute returns false and the
            // expectation below fails.
            if (!cb)
                return int(QDialog::Rejected);
            for (int i = 0; i < cb->count(); ++i)
                offered << cb->itemText(i);
            current = cb->currentText();
            if (!withSystemPrinter) {
                dlg->show();
                Picture("report-print-dialog.png");
            }
            // The PDF printer is picked before accepting, so the selection checked below must
            // follow the dialog.
            cb->setCurrentIndex(cb->findText(QLatin1String(pdf::kPrinterName)));
            return int(QDialog::Accepted);
        });
        QPrinter printer(QPrinter::HighResolution);
        TTopMostPrintDialog dialog;
        EXPECT_TRUE(dialog.Execute(&printer, nullptr));
        if (withSystemPrinter) {
            EXPECT_EQ(offered, QStringList({S("Office"), QLatin1String(pdf::kPrinterName)}));
            // With a system printer present it stays the current choice; the PDF printer is
            // offered after it.
            EXPECT_EQ(current, S("Office"));
        } else {
            EXPECT_EQ(offered, QStringList({QLatin1String(pdf::kPrinterName)}));
        }
        EXPECT_EQ(spool::SelectedPrinterName(), QLatin1String(pdf::kPrinterName));
        // What the dialog chose is where a report goes.
        RPreview::PrintReport(MakeReport()->Report, printer);
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("report%1.pdf").arg(asked.size()))));
        spool::ResetSelection();
    }
    EXPECT_TRUE(runner.AllRun());
}

// The file the dialog proposes: the report's title in the PDF folder, with
// what a file name cannot hold replaced.
TEST(ReportPdfValues, ProposeTheTitleInThePdfFolder)
{
    // '/', '?', ':' and '\\' become '_'; a trailing slash on the folder is not doubled; the
    // "..\\..\\x" case is also prefixed with "Report", and an empty title and folder give
    // "Report.pdf" alone.
    const struct {
        const char* title;
        const char* folder;
        const char* file;
    } cases[] = {
        {"1099-MISC Control Report", "/data/PDF", "/data/PDF/1099-MISC Control Report.pdf"},
        {"W-2/W-3 Register: 2014?", "/data/PDF/", "/data/PDF/W-2_W-3 Register_ 2014_.pdf"},
        {"..\\..\\x", "/data/PDF", "/data/PDF/Report.._.._x.pdf"},
        {"", "", "Report.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const pdf::DriverSettings values = report::ReportPdfSettings(S(c.title), S(c.folder));
        // The save-as step is kept so the operator names the file; the proposed name is only a
        // default.
        EXPECT_FALSE(values.bypassSaveAs) << "the operator names the file";
        EXPECT_EQ(values.outputFile, S(c.file));
        EXPECT_EQ(values.combinePdfs, 0);
        EXPECT_FALSE(values.addSecurity);
        EXPECT_EQ(values.title, S(c.title));
    }
}

// The list prints (located filers, the append window) and the window print
// draw on the PDF printer as well.
TEST_F(ReportPdfPrinterTest, ListPrintAndWindowPrintWriteAPdfFile)
{
    QTreeWidget list;
    list.setHeaderLabels({S("Name"), S("Taxpayer ID")});
    new QTreeWidgetItem(&list, QStringList({S("ANN LEE"), S("123-45-6789")}));
    runner.Then(S("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
    QPrinter printer(QPrinter::HighResolution);
    // The list print asks for the first file, so it lands in report1.pdf; the window print that
    // follows writes report2.pdf.
    ListPrint::PrintOnReportPrinter(window.get(), printer, S("Located Filers"), list);
    const QString listFile = dir.filePath(S("report1.pdf"));
    ASSERT_TRUE(QFileInfo::exists(listFile));
    const QString text = PdfText(listFile);
    EXPECT_TRUE(text.contains(S("ANN LEE"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("123-45-6789"))) << text.toStdString();

    QPixmap picture(400, 300);
    picture.fill(Qt::darkBlue);
    // PrintPicture's title, like the list title, is what the chooser records in asked.
    EXPECT_TRUE(PrtWin::PrintPicture(printer, picture, S("SCREEN PRINT: 1099-MISC")));
    const QString windowFile = dir.filePath(S("report2.pdf"));
    ASSERT_TRUE(QFileInfo::exists(windowFile));
    EXPECT_TRUE(PdfInfo(windowFile).contains(S("612 x 792 pts (letter)"))) << PdfInfo(windowFile).toStdString();
    EXPECT_EQ(asked, QStringList({S("Located Filers"), S("SCREEN PRINT: 1099-MISC")}));
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
}  // namespace reportpdf_test
