// Whole single-state wage files, written by runs as the W-2 window makes
// them and compared byte for byte with files laid out by hand: each state's
// records and framing, the Maryland and Idaho reconciliation records from
// their dialogs, and the runs that must leave no file behind.
#include "datamodule/DataModuleFixture.h"
#include "efile/MagW2.h"
#include "efile/fmIDW2.h"
#include "efile/fmMW508.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/NumericEdit.h"

#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>

namespace efw2_state_files {

// A 512-column record of blanks that tests fill by 1-based column. Each call overwrites only as
// many characters as its text has, and later calls overwrite earlier ones, so a blank() after a
// federal builder clears fields that state leaves out.
struct Line {
    QString s = QString(512, QLatin1Char(' '));
    Line& at(int column, const char* text)
    {
        const QString t = QString::fromLatin1(text);
        // column - 1 turns the record's 1-based column into QString's 0-based index. Replacing a
        // span with text of the same length keeps the record 512 wide as long as the text ends by
        // column 512.
        s.replace(column - 1, t.size(), t);
        return *this;
    }
    // Both ends are inclusive. blank(12, 23) writes 23 - 12 + 1 = 12 spaces over columns 12
    // through 23; zeros() does the same with '0'.
    Line& blank(int from, int to) { return at(from, QByteArray(to - from + 1, ' ').constData()); }
    Line& zeros(int from, int to) { return at(from, QByteArray(to - from + 1, '0').constData()); }
    // With its CR LF, a full record is 514 bytes. Pass false for a file whose last record has no
    // line end, as in the Alabama file and the New York RF.
    QByteArray Bytes(bool lineEnd = true) const { return s.toLatin1() + (lineEnd ? "\r\n" : ""); }
};

// Now() is fixed, so every field the writer fills from the clock has one known text to compare
// against. The Maryland records' "2015012009050700" at column 497 is one such field.
class FixedClockW2 : public TMagW2 {
protected:
    QDateTime Now() const override { return QDateTime(QDate(2015, 1, 20), QTime(9, 5, 7)); }
};

// The submitter, the employer and one employee of 50,000.00 wages with
// 1,500.00 state tax, as the W-2 window fills them.
void FillEmployer(TMagW2Base& w)
{
    // The chained assignments give the company and submitter the same texts, so both address
    // blocks of the RA expect the same upper-cased strings.
    w.SubmitterEIN = QStringLiteral("123456789");
    w.UserID = QStringLiteral("AB12CD");
    w.CompanyName = w.SubmitterName = QStringLiteral("Quill Filing Services");
    w.CompanyDeliveryAddress = w.SubmitterDeliveryAddress = QStringLiteral("10 Elm Street");
    w.CompanyCity = w.SubmitterCity = QStringLiteral("Peoria");
    w.CompanyState = w.SubmitterState = QStringLiteral("IL");
    w.CompanyZip = w.SubmitterZip = QStringLiteral("61602");
    w.ContactName = QStringLiteral("Pat Lee");
    w.ContactPhone = QStringLiteral("3095550123");
    w.PreparerCode = QStringLiteral("L");
    w.TaxYear = QStringLiteral("2014");
    w.EmployerEIN = QStringLiteral("361234567");
    w.EstablishmentNumber = QStringLiteral("12");
    w.EmployerName = QStringLiteral("Acme Widgets Inc");
    w.EmployerDeliveryAddress = QStringLiteral("1 Industrial Way");
    w.EmployerCity = QStringLiteral("Chicago");
    w.EmployerState = QStringLiteral("IL");
    w.EmployerZip = QStringLiteral("60601");
    w.EmploymentCode = QStringLiteral("R");
    w.KindOfEmployer = QStringLiteral("N");
}

// Passing a zero stateTax also clears StateTaxableWages, so the employee has no state amounts at
// all. This is how the "no records to report" runs are made.
void FillEmployee(TMagW2Base& w, const char* numeric, Currency stateTax)
{
    w.EmployeeSSN = QStringLiteral("987654321");
    w.EmployeeFirstName = QStringLiteral("John");
    w.EmployeeLastName = QStringLiteral("Doe");
    w.EmployeeDeliveryAddress = QStringLiteral("5 Oak Ave");
    w.EmployeeCity = QStringLiteral("Springfield");
    w.EmployeeState = QStringLiteral("IL");
    w.EmployeeZip = QStringLiteral("62701");
    // With the two amounts at indexes 1 and 2, the expected records show 50,000.00 and 6,000.00 as
    // "0000500000000000600000".
    w.RWAmounts[1] = Currency::FromCents(5000000);
    w.RWAmounts[2] = Currency::FromCents(600000);
    w.ROAmounts[1] = Currency::FromCents(10000);
    w.StateNumericCode = QLatin1String(numeric);
    w.OptionalCode = QStringLiteral("00");
    w.ReportingPeriod = QStringLiteral("122014");
    w.StateEmployerAccountNumber = QStringLiteral("12345678");
    // The wages follow the tax: 5,000,000 cents when a tax is given, and an empty Currency
    // otherwise.
    w.StateTaxableWages = stateTax.IsZero() ? Currency() : Currency::FromCents(5000000);
    w.StateIncomeTaxWithheld = stateTax;
}

// The record a federal file would carry; each state case blanks or overwrites the parts its layout
// changes. The first text runs the type, submitter EIN and user ID together in columns 1 through
// 17.
Line FederalRA()
{
    return Line()
        .at(1, "RA123456789AB12CD").at(20, "1001").at(29, "0").at(36, "99QUILL FILING SERVICES")
        .at(117, "10 ELM STREET").at(139, "PEORIA").at(161, "IL61602").at(217, "QUILL FILING SERVICES")
        .at(296, "10 ELM STREET").at(318, "PEORIA").at(340, "IL61602").at(396, "PAT LEE").at(423, "3095550123")
        .at(500, "L");
}

Line FederalRE()
{
    return Line()
        .at(1, "RE2014").at(8, "361234567").at(26, "012").at(40, "ACME WIDGETS INC").at(119, "1 INDUSTRIAL WAY")
        .at(141, "CHICAGO").at(163, "IL60601").at(174, "N").at(219, "R").at(221, "0");
}

// numeric goes both at column 3 and at column 274. "0000500000000000150000" is two 11-digit cent
// amounts, 00005000000 for 50,000.00 and 00000150000 for 1,500.00.
Line FederalRS(const char* numeric)
{
    return Line()
        .at(1, "RS").at(3, numeric).at(10, "987654321JOHN").at(49, "DOE").at(95, "5 OAK AVE")
        .at(117, "SPRINGFIELD").at(139, "IL62701").at(195, "00122014").at(203, "0000000000000000000000")
        .at(248, "12345678").at(274, numeric).at(276, "0000500000000000150000")
        .at(309, "0000000000000000000000");
}

// Each test gets a fresh data module with one client, "ACME". The expected file names
// W2REPORT_ACME_<state>.TXT carry that id.
class Efw2StateFiles : public dm_test::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        dm = std::make_unique<TQLDM>();
        dm_test::AppendRow(dm->Client, {{"Id", QStringLiteral("ACME")},
                                        {"Name1", QStringLiteral("Acme Widgets Inc")},
                                        {"TIN", QStringLiteral("361234567")},
                                        {"Contact", QStringLiteral("Pat Lee")},
                                        {"Telephone", QStringLiteral("312-555-0100")}});
        // ASSERT stops SetUp here, so no run starts without the client row located.
        ASSERT_TRUE(dm->Client.Locate(QStringLiteral("Id"), QStringLiteral("ACME")));
        Main::ClientOnLine = QStringLiteral("ACME");
        // Every run writes into this folder. It is created up front because SetFileName is only
        // given the folder.
        folder = dir.filePath(QStringLiteral("w2"));
        QDir().mkpath(folder);
    }

    // Objects are released before the client id is cleared and the data module is reset, and the
    // base fixture tears down last.
    void TearDown() override
    {
        delete mw508;
        delete IDW2;
        Main::ClientOnLine.clear();
        dm.reset();
        DataModuleTest::TearDown();
    }

    // The path a run for this state must produce. Tests compare its bytes or check that it was not
    // left behind.
    QString StateFile(const char* state) const
    {
        return folder + QStringLiteral("/W2REPORT_ACME_") + QLatin1String(state) + QStringLiteral(".TXT");
    }

    // One run for one employee; `dialog` plays the reconciliation dialog.
    // True when the run finished, false when it ended with the silent abort.
    bool Run(const char* state, const char* numeric, Currency stateTax,
             const std::function<int(QDialog*)>& dialog = {}, const char* dialogName = "")
    {
        // The runner plays each scripted dialog when the writer shows it. AllRun() afterwards
        // checks that every dialog scripted here was actually shown.
        ui::ScriptedModalRunner runner;
        // A dialog is scripted only when a player is passed; other runs expect none.
        if (dialog)
            runner.Then(QLatin1String(dialogName), dialog);
        // The writer lives outside the try, so the Close guard inside can still reach it while an
        // abort unwinds.
        FixedClockW2 w;
        try {
            // Close's destructor runs whether the try block finishes or throws EAbort, so the file
            // is closed before Read() or QFile::exists looks at it.
            struct Close {
                TMagW2& w;
                ~Close() { w.CloseFile(); }
            } close{w};
            // StateCode is set before SetFileName and Open, since the expected path ends with the
            // state code.
            w.StateCode = QLatin1String(state);
            w.SetFileName(folder);
            w.Open();
            FillEmployer(w);
            // The calls follow the file's order: submitter, employer, then the employee's wage,
            // optional and state records, and FinishFile for the totals, any reconciliation and
            // the end.
            w.WriteRA();
            w.WriteRE();
            FillEmployee(w, numeric, stateTax);
            w.WriteRW();
            w.WriteRO();
            w.WriteRS();
            w.FinishFile();
        } catch (const rtl::EAbort&) {
            EXPECT_TRUE(runner.AllRun());
            return false;
        }
        EXPECT_TRUE(runner.AllRun());
        return true;
    }

    // EXPECT rather than ASSERT means a missing file reads as empty bytes, so the comparison that
    // follows fails and the path appears in the message.
    QByteArray Read(const QString& path) const
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }

    std::unique_ptr<TQLDM> dm;
    QString folder;
};

// 1,500.00 of state tax, written as 00000150000 in an 11-digit field.
const Currency kTax = Currency::FromCents(150000);

TEST_F(Efw2StateFiles, EachStateFileHasItsRecordsAndFraming)
{
    struct Case {
        const char* state;
        const char* numeric;
        QByteArray expected;
    };
    // Each expected file is assembled from federal records with the state's blanks and overwrites,
    // joined in file order with their line ends.
    const Case cases[] = {
        // Alabama: state records alone, without any line end.
        {"AL", "01",
         FederalRS("01").blank(3, 9).blank(69, 247).at(248, "0012345678361234567").at(298, "0000600000")
             .blank(308, 337).zeros(338, 348).at(393, "2014").blank(397, 512).Bytes(false)},
        // New York: the employer totals as an "RU" with the state records' count,
        // the final record its type alone.
        {"NY", "36",
         FederalRA().blank(12, 216).blank(347, 395).blank(499, 512).Bytes() +
             FederalRE().blank(3, 7).blank(17, 39).at(174, "42014").blank(179, 512).Bytes() +
             FederalRS("36").blank(73, 202).at(203, "00000000000").blank(214, 242).at(243, "W").blank(244, 275)
                 .blank(298, 512).Bytes() +
             Line().at(1, "RU0000001").Bytes() + Line().at(1, "RF").Bytes(false)},
        // Connecticut: state totals in RT and RF; the RF ends with a line end.
        {"CT", "09",
         FederalRA().blank(12, 23).blank(29, 37).blank(499, 512).Bytes() +
             FederalRE().blank(17, 39).blank(219, 512).Bytes() +
             FederalRS("09").blank(195, 247).blank(298, 512).Bytes() +
             Line().at(1, "RT" "0000001" "000000005000000" "000000000150000").Bytes() +
             Line().at(1, "RF" "000000001" "0000000005000000" "0000000000150000").Bytes()},
    };
    // ASSERT on the run stops the loop at the first state whose run aborts. SCOPED_TRACE names
    // that state in every failure message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ASSERT_TRUE(Run(c.state, c.numeric, kTax));
        EXPECT_EQ(Read(StateFile(c.state)), c.expected);
    }
}

// The player fills the Maryland dialog and presses OK. It returns the dialog's result after the
// click.
int PlayMaryland(QDialog* d)
{
    auto* dialog = static_cast<Tmw508*>(d);
    dialog->mw5082->SetValue(Currency::FromCents(150000));
    // 1,600.00 paid against 1,500.00 withheld leaves 100.00 overpaid. With 40.00 taken as credit,
    // 60.00 remains, and the RV shows 000000010000, 000000004000 and 000000006000 in turn.
    dialog->mw5083A->SetValue(Currency::FromCents(160000));  // 100.00 overpaid
    dialog->mw5086->SetValue(Currency::FromCents(4000));     // 40.00 of it as credit
    dialog->mw508RepTitle->setText(QStringLiteral("Payroll Mgr"));
    dialog->mw508ReportDate->setDate(QDate(2015, 1, 15));
    dialog->btnOK->click();
    return d->result();
}

TEST_F(Efw2StateFiles, MarylandFileEndsWithTheReconciliationOfItsDialog)
{
    // The runner plays PlayMaryland only for a dialog named "mw508"; any other dialog is
    // unscripted.
    ASSERT_TRUE(Run("MD", "24", kTax, PlayMaryland, "mw508"));
    // The employer record is rewritten at the end with the account of the state records.
    const QByteArray expected =
        FederalRA().Bytes() +
        FederalRE().blank(27, 39).blank(217, 220).blank(222, 512).at(222, "12345678")
            .at(497, "2015012009050700").Bytes() +
        FederalRS("24").blank(3, 9).blank(150, 273).at(287, "00000150000").zeros(298, 307).blank(308, 327)
            .at(328, "361234567 12345678").at(346, "0000500000000000600000").at(368, "00")
            .at(497, "2015012009050700").Bytes() +
        Line()
            .at(1, "RV24MW5082014361234567").at(23, "12345678").at(31, "ACME WIDGETS INC")
            .at(88, "1 INDUSTRIAL WAY").at(110, "CHICAGO").at(132, "IL" "60601" "0000" "000001")
            .at(149, "000000150000" "000000150000" "000000160000" "000000000000")
            .at(197, "000000000000" "000000010000" "000000004000" "000000006000")
            .at(245, "000005000000" "000000000000").at(269, "PAT LEE").at(297, "PAYROLL MGR")
            .at(312, "20150115" "3125550100" "Y").at(497, "2015012009050700").Bytes();
    // The whole file must match: a federal RA, a rewritten RE, the Maryland RS and the RV built
    // from the dialog's fields, each ending in CR LF.
    EXPECT_EQ(Read(StateFile("MD")), expected);
}

TEST_F(Efw2StateFiles, IdahoFileCarriesTheReconciliationOfItsDialog)
{
    const auto play = [](QDialog* d) {
        auto* dialog = static_cast<TIDW2*>(d);
        // The monthly choice shows as the "M" just before the reporting period "122014" in the RV.
        dialog->rbMonthly->click();
        // 1,600.00 paid against 1,500.00 withheld gives 100.00, shown at column 87 as 00000010000
        // followed by "-".
        dialog->idTotalPayments->SetValue(Currency::FromCents(160000));  // 100.00 more than withheld
        // The 20.00 penalty appears as 00000002000 at column 155, followed by 00000008000, which
        // is the 100.00 less the penalty.
        dialog->idPenaltyForLateFiling->SetValue(Currency::FromCents(2000));
        dialog->btnOK->click();
        return d->result();
    };
    ASSERT_TRUE(Run("ID", "16", kTax, play, "IDW2"));
    // RA RE RW RO RS RT RU, then the reconciliation, then RF.
    const QByteArray file = Read(StateFile("ID"));
    // There are nine records of 514 bytes each; the last has no line end, hence the 2 bytes
    // subtracted.
    ASSERT_EQ(file.size(), 9 * 514 - 2);
    const Line rv = Line()
                        .at(1, "RV361234567ACME012345678M122014")
                        .at(32, "00005000000" "00000150000" "00000160000")
                        .at(87, "00000010000" "-" "00000000000" "00000000000").at(121, "00000010000-")
                        .at(133, "0000001").zeros(140, 147).at(148, "0000001")
                        .at(155, "00000002000" "00000008000" "-");
    // Offset 7 * 514 is the eighth record, after RA RE RW RO RS RT RU. Its 514 bytes include the
    // line end, because RF still follows.
    EXPECT_EQ(file.mid(7 * 514, 514), rv.Bytes());
}

TEST_F(Efw2StateFiles, ARunThatCannotFinishLeavesNoStateFile)
{
    struct Case {
        const char* state;
        const char* numeric;
        Currency stateTax;
        const char* dialogName;
        const char* message;
    };
    // NJ and AL have no state tax, so no state record is written. MD and ID reach their dialogs,
    // which are then canceled.
    const Case cases[] = {
        {"NJ", "34", Currency(), "", "There are no \"NJ\" records to report"},
        {"AL", "01", Currency(), "", "There are no \"AL\" records to report"},
        {"MD", "24", kTax, "mw508",
         "Maryland reporting has been canceled at operator's request!\r\nDo NOT submit file "
         "W2REPORT_ACME_MD.TXT to Maryland's Dept. of Revenue"},
        {"ID", "16", kTax, "IDW2", "Idaho reporting has been canceled at operator's request!\r\nDo NOT submit file "},
    };
    // Rejecting the dialog stands for the operator canceling it.
    const auto cancel = [](QDialog* d) {
        d->reject();
        return d->result();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Each case expects exactly one prompt with this text and answers it with Ok. The Idaho
        // text is a prefix that ends just before the file name.
        prompter.Answer(ui::Ok, QLatin1String(c.message));
        // An empty dialogName passes an empty std::function, so Run scripts no dialog for the
        // no-records cases.
        EXPECT_FALSE(Run(c.state, c.numeric, c.stateTax, *c.dialogName ? cancel : std::function<int(QDialog*)>(),
                         c.dialogName));
        EXPECT_TRUE(prompter.AllAnswered());
        // Whether the run aborts for no records or for a cancel, the state file must not be left
        // on disk.
        EXPECT_FALSE(QFile::exists(StateFile(c.state)));
    }
    // Checked once after all cases: none of the runs raised a prompt that was not scripted.
    EXPECT_TRUE(prompter.unexpected.empty());
}

}  // namespace efw2_state_files
