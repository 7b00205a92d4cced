// The aggregate statements of the 3921 and 3922: one statement per employee
// TIN listing its returns that are neither void nor printed in the order of
// their grant dates, the shares totalled (whole ones without decimals), each
// written on the PDF printer to a file of its own named after the employee
// and the first return; marking them printed makes a second run print
// nothing; the statement laid out as the form says.
#include "stockoptions/StockOptionPrintFixture.h"

#include "forms/stockoptions/StockOptionStatements.h"
#include "framework/entry/uAggregateOptions.h"
#include "framework/reports/EmployeeLedger.h"
#include "platform/report/Sinks.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace stockaggregate_test {
namespace {

using namespace stockprint_test;
using gdirun_test::PdfText;

// Statements go to the PDF printer; the folder dialog is pointed at pdfFolder, made under the
// fixture's dir, while PdfOutputPath is set to a separate PDF folder.
class AggregateStatementsTest : public StockOptionPrintTest {
protected:
    void SetUp() override
    {
        StockOptionPrintTest::SetUp();
        pdfFolder = dir.filePath(QStringLiteral("statements"));
        QDir().mkpath(pdfFolder);
        Main::PdfOutputPath = dir.filePath(QStringLiteral("PDF"));
    }

    // Three returns of one employee (one void, exercised in an order of its
    // own), one of a second, and a return without a TIN.
    void AddReturns(db::Table& returns)
    {
        // The first return of TIN 987654321 was granted 06/01/2013 and has 1500 shares.
        Append(returns, "T00N",
               {{"TIN", "987654321"}, {"NameControl", "PUBL"}, {"Name1", "O'NEIL, J."}, {"Street", "12 ELM ST"},
                {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "iso-2"}, {"OptionGranted", "06/01/2013"},
                {"OptionExercised", "07/01/2014"}, {"SharePrice", "10"}, {"FMV", "30"}, {"SharesTransferred", "1500"},
                {"Other1", "acme holdings"}});
        // Granted earlier, on 02/01/2012, so it is listed first; its 0.25 shares bring the total
        // to 1500.25.
        Append(returns, "T00N",
               {{"TIN", "987654321"}, {"NameControl", "PUBL"}, {"Name1", "O'NEIL, J."}, {"CorrectedG", "True"},
                {"OptionGranted", "02/01/2012"}, {"SharesTransferred", "0.25"}});
        // The void return's 99 shares must not appear on the statement.
        Append(returns, "T00N",
               {{"TIN", "987654321"}, {"Name1", "O'NEIL, J."}, {"Void", "True"}, {"SharesTransferred", "99"}});
        // A foreign employee with a statement of one return.
        Append(returns, "T00N",
               {{"TIN", "111223333"}, {"NameControl", "ZED"}, {"Name1", "ANNA ZED"}, {"Foreign", "True"},
                {"Street", "8 RUE DE RIVOLI"}, {"Street3", "75001 PARIS FRANCE"}, {"OptionGranted", "01/01/2014"},
                {"SharesTransferred", "20"}});
        // A return with no TIN, for which no statement file is written.
        Append(returns, "T00N", {{"TIN", ""}, {"Name1", "NO TIN"}, {"SharesTransferred", "5"}});
    }

    // Opens the window's aggregate options and gives them the TIN and TIN type of the current
    // return, which the choice of one employee uses.
    TfmAggregateOptions& Options()
    {
        TfmAggregateOptions* options = window->AggregateOptions();
        EXPECT_NE(options, nullptr);
        options->SetTIN(window->txForm().FieldByName(QStringLiteral("TIN")).AsString());
        options->SetTINType(window->txForm().FieldByName(QStringLiteral("TINType")).AsString());
        options->ShowTIN();
        return *options;
    }

    // The printer set-up accepted on the PDF printer, the folder chosen.
    void AnswerPrinterAndFolder(ui::ScriptedModalRunner& dialogs)
    {
        // The printer set-up is answered first, choosing the PDF printer by name, then the folder
        // dialog is pointed at pdfFolder; both are accepted.
        dialogs
            .Then(QStringLiteral("TTopMostPrinterSetupDialog"),
                  [](QDialog* d) {
                      d->findChild<QComboBox*>(QStringLiteral("cbPrinter"))->setCurrentText(QLatin1String(pdf::kPrinterName));
                      return int(QDialog::Accepted);
                  })
            .Then(QStringLiteral("SelectPDFFolderDialog"), [this](QDialog* d) {
                static_cast<QFileDialog*>(d)->setDirectory(pdfFolder);
                return int(QDialog::Accepted);
            });
    }

    // File names in the statements folder, sorted by name.
    QStringList Written() const { return QDir(pdfFolder).entryList(QDir::Files, QDir::Name); }

    QString pdfFolder;
};

TEST_F(AggregateStatementsTest, OneProtectedFilePerEmployeeAndMarkingPrintsNothingTheSecondTime)
{
    db::Table& returns = Open3921();
    AddReturns(returns);
    // The first return is made current, so the options carry O'NEIL's TIN.
    returns.First();
    spool::SelectPrinter(1);
    TfmAggregateOptions& options = Options();
    EXPECT_EQ(options.windowTitle(), QStringLiteral("3921 Aggregate Options"));
    // With marking on, the returns printed here are marked, so the second run finds none left to
    // print.
    options.cbMark->setChecked(true);
    {
        ui::ScriptedModalRunner dialogs;
        AnswerPrinterAndFolder(dialogs);
        window->PrintAggregateStatements();
    }
    const QStringList files = Written();
    // Each name is the form, the employee's name and the first return's ID in eight digits:
    // O'NEIL, J. with return 1 and ANNA ZED with return 4.
    ASSERT_EQ(files, QStringList({"3921-ANNA ZED-00000004.pdf", "3921-O NEIL  J -00000001.pdf"}))
        << "sorted by TIN; the name's quote, comma and stop made blanks";
    const QString oneil = QDir(pdfFolder).filePath(files[1]);
    // The file is opened with the employee's TIN given to pdftotext as the user password.
    EXPECT_TRUE(PdfText(oneil).isEmpty()) << "the file opens only with the employee's TIN";
    const QString text = gdirun_test::RunTool(QStringLiteral("pdftotext"),
                                              {QStringLiteral("-upw"), QStringLiteral("987654321"),
                                               QStringLiteral("-layout"), oneil, QStringLiteral("-")});
    // 1500 + 0.25 = 1500.25 shares, written with three decimals.
    EXPECT_TRUE(text.contains(QStringLiteral("1,500.250"))) << "the total of the two returns that print";
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\b99\\b")))) << "the void return is left out";
    EXPECT_LT(text.indexOf(QStringLiteral("02/01/12")), text.indexOf(QStringLiteral("06/01/13")))
        << "in the order of the grant dates";
    EXPECT_TRUE(text.contains(QStringLiteral("ACCT: ISO-2")));
    EXPECT_TRUE(text.contains(QStringLiteral("ACME HOLDINGS")));
    // Three returns were printed: the void one and the one without a TIN are not among them.
    EXPECT_EQ(PrintedNames(), QStringList({"O'NEIL, J.", "O'NEIL, J.", "ANNA ZED"}));

    // The files are removed, so an empty folder after the second run shows that nothing new was
    // written.
    for (const QString& file : files)
        QFile::remove(QDir(pdfFolder).filePath(file));
    {
        ui::ScriptedModalRunner dialogs;
        AnswerPrinterAndFolder(dialogs);
        window->PrintAggregateStatements();
    }
    EXPECT_TRUE(Written().isEmpty()) << "every return was printed";
}

// Sorted by name control, or for the current employee alone; a table
// without a TIN stops with the error.
TEST_F(AggregateStatementsTest, OrderAndTheSelectedEmployee)
{
    db::Table& returns = Open3921();
    AddReturns(returns);
    returns.First();
    spool::SelectPrinter(1);
    TfmAggregateOptions& options = Options();
    // The second sort choice stores the preference 1.
    options.rbSort[1]->setChecked(true);
    EXPECT_EQ(options.SortPreference(), QStringLiteral("1"));
    {
        ui::ScriptedModalRunner dialogs;
        AnswerPrinterAndFolder(dialogs);
        window->PrintAggregateStatements();
    }
    // Still one file for each employee with a TIN.
    EXPECT_EQ(Written().size(), 2);

    for (const QString& file : Written())
        QFile::remove(QDir(pdfFolder).filePath(file));
    // For the current employee only: O'NEIL's return is still current from First(), so only that
    // file is written.
    options.cbRecipientName->setChecked(true);
    {
        ui::ScriptedModalRunner dialogs;
        AnswerPrinterAndFolder(dialogs);
        window->PrintAggregateStatements();
    }
    EXPECT_EQ(Written(), QStringList({"3921-O NEIL  J -00000001.pdf"}));

    // A current return without a TIN: the choice of one employee is off.
    ASSERT_TRUE(returns.Locate(QStringLiteral("Name1"), QStringLiteral("NO TIN")));
    TfmAggregateOptions& noTIN = Options();
    // With a current return that lacks a TIN, the record type group is disabled and the TIN label
    // reads N/A.
    EXPECT_FALSE(noTIN.gbRecordType->isEnabled());
    EXPECT_EQ(noTIN.lbTIN->text(), QStringLiteral("N/A"));
}

// The statement of one employee as the report lays it out: the payer's
// block, the employee's, the titles, the two boxes, the lines and the
// instructions.
TEST_F(AggregateStatementsTest, StatementLayouts)
{
    // Each case gives the form, its golden listing and the title the listing must show.
    struct Case {
        bool is3921;
        const char* golden;
        const char* title;
    };
    for (const Case& c : {Case{true, "stockoptions/statement-3921.txt", "2014 Form 3921"},
                          Case{false, "stockoptions/statement-3922.txt", "2014 Form 3922"}}) {
        SCOPED_TRACE(c.golden);
        db::Table& returns = c.is3921 ? Open3921() : Open3922();
        // The 3921 case uses the returns above, and the 3922 case uses the fixture's two 3922
        // returns.
        if (c.is3921)
            AddReturns(returns);
        else
            AddTwo3922s(returns);
        const entry::AggregateDesc& desc =
            c.is3921 ? StockOptionStatements::Statement3921() : StockOptionStatements::Statement3922();
        // The ledger is fed its payer lines, employee, masked TIN, total shares and barcode
        // directly rather than through a print run.
        TqrEmployeeLedger ledger(desc, returns, window->ClientRow());
        for (int n = 1; n <= 5; ++n)
            ledger.SetPayerLine(n, QStringLiteral("payer line %1").arg(n));
        ledger.SetEmployeeLine(1, QStringLiteral("o'neil, j."));
        ledger.SetEmployeeTIN(QStringLiteral("XXX-XX-4321"));
        ledger.SetTotalShares(c.is3921 ? 1500.25 : 253.5);
        ledger.SetBarcode(QStringLiteral("ADFT"));
        // The report reads the returns through this filter, which keeps the first employee's
        // returns that are not void; the filter is lifted after the run.
        returns.SetFilter(QStringLiteral("(TIN=\"987654321\") AND (VOID=FALSE)"));
        returns.SetFiltered(true);
        report::Generator generator(ledger.Report);
        report::RecordingSink sink;
        ASSERT_TRUE(generator.Run(sink));
        returns.SetFiltered(false);
        const QString listing = sink.Listing();
        EXPECT_EQ(testsupport::CompareWithGolden(listing.toUtf8(), QLatin1String(c.golden)), QString());
        for (const char* text : {"PAYER LINE 1", "O'NEIL, J.", "XXX-XX-4321", "TOTAL SHARES TRANSFERRED",
                                 "INSTRUCTIONS FOR EMPLOYEE", "Copy B", c.title})
            EXPECT_TRUE(listing.contains(QLatin1String(text))) << text;
        // Totals appear quoted with three decimals: 1500.25 as 1,500.250 and 253.5 as 253.500.
        EXPECT_TRUE(listing.contains(c.is3921 ? QStringLiteral("\"1,500.250\"") : QStringLiteral("\"253.500\"")));
        EXPECT_FALSE(listing.contains(QStringLiteral("\"ADFT\""))) << "the barcode is drawn as bars";
    }
}

TEST_F(AggregateStatementsTest, SharesWholeWithoutDecimals)
{
    // A whole count has no decimals; a fraction gets three, so 1500.25 gives 1,500.250.
    EXPECT_EQ(TqrEmployeeLedger::SharesText(1500, false), QStringLiteral("1,500"));
    EXPECT_EQ(TqrEmployeeLedger::SharesText(1500.25, false), QStringLiteral("1,500.250"));
    // Thirteen digits are still grouped by thousands.
    EXPECT_EQ(TqrEmployeeLedger::SharesText(1234567890123.0, true), QStringLiteral("1,234,567,890,123"));
}

// The legend and the instructions break at blanks by the printed width of
// their words: every line fits its column, and takes every word that fits.
TEST_F(AggregateStatementsTest, LongTextsBreakByTheirPrintedWidth)
{
    const QFont font = report::SansFont(8);
    const double column = 3.57;
    // Ordinary words, then one 46-letter word wider than the column, then a short word after it.
    const QString text = QStringLiteral("When you exercise an ISO, you may have to include in alternative minimum "
                                        "taxable income a portion of the fair market value of the stock acquired "
                                        "through the exercise of the option. %1 iiii")
                             .arg(QString(46, QLatin1Char('W')));
    const QStringList lines = EmployeeLedger::Wrap(text, column, font);
    ASSERT_GT(lines.size(), 2);
    // Joining the lines with single blanks gives the text back, so no word is dropped, split or
    // moved.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), text) << "every word, in order";
    for (qsizetype k = 0; k < lines.size(); ++k) {
        // A line without a blank is a single word, which may overrun the column when it alone is
        // too wide.
        const bool tooWide = !lines[k].contains(QLatin1Char(' '));
        if (!tooWide)
            EXPECT_LE(EmployeeLedger::WidthOf(lines[k], font), column) << lines[k].toStdString();
        // Adding the next line's first word would have made this line too wide, so the line took
        // every word that fits.
        if (k + 1 < lines.size())
            EXPECT_GT(EmployeeLedger::WidthOf(lines[k] + QLatin1Char(' ') + lines[k + 1].section(QLatin1Char(' '), 0, 0),
                                              font),
                      column)
                << lines[k].toStdString();
    }
    EXPECT_TRUE(lines.contains(QString(46, QLatin1Char('W')))) << "a word wider than the column stands alone";
    // Text made only of blanks yields no lines.
    EXPECT_TRUE(EmployeeLedger::Wrap(QStringLiteral("  "), column, font).isEmpty());
}

}  // namespace
}  // namespace stockaggregate_test
