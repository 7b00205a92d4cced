// The runs of the two SSA wage writers: the order and framing of the
// records, the counts and totals, appending to a file that holds other
// employers, putting such a file back when the run does not finish, and
// deleting an employer block from the filers list.
#include "shell/Main.h"
#include "wagefile/WageFixture.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>

namespace wage_test {
namespace engine {

using testsupport::ReadFile;

// Drives the EFW2 writer TMagW2Base, through the test subclass TaggedW2, and the W-2c writer
// TMagW2C the way the wage-reporting commands do, then compares the bytes on disk with records
// built by hand. WageEngineTest::Run sets the writer's fields and calls WriteRA, WriteRE, then
// WriteRW, WriteRO and WriteRS for each employee, then FinishFile, in that order. It answers the
// append list through a scripted modal runner and closes the file from a scope guard even when a
// step aborts. An append test first writes one employer's file, then runs a second employer whose
// run is appended, cancelled, aborted or failed, and compares the file with its old bytes. The
// byte arithmetic takes each W-2 record as 512 bytes and each W-2c record as 1024, each normally
// followed by a two-byte CRLF line end.
constexpr int kW2 = TMagW2Base::kRecordLength;
constexpr int kW2c = TMagW2C::kRecordLength;

// The EFW2 writer with records that carry their type and what the list, the
// counts and the totals read, at the columns of the layouts: the RE its
// year, EIN, establishment, name, kind and jurisdiction (and, for the
// Maryland rewrite, the state account of the last RS); the RT the employer's
// RW count and first wage total; the RU its first RO total; the RF the
// file's RW count. A builder named in failAt stops the run instead.
class TaggedW2 : public TMagW2Base {
public:
    // When this holds a record type such as "RT", that type's builder raises an error before it
    // blanks the record, so the run fails at that point.
    QString failAt;

protected:
    // Every tagged builder starts here: it checks failAt first, then blanks the record and puts
    // the two-letter type at column 1, so a failing builder leaves no half-built record behind.
    void Begin(const char* type)
    {
        if (failAt == QLatin1String(type))
            Vexa::RaiseError(QStringLiteral("%1 failed").arg(QLatin1String(type)));
        BlankRecord();
        PutField(1, QLatin1String(type), 2);
    }
    void BuildRA() override
    {
        Begin("RA");
        PutField(3, SubmitterEIN, 9);
    }
    void BuildRE() override
    {
        Begin("RE");
        PutField(3, TaxYear, 4);
        PutField(8, EmployerEIN, 9);
        PutField(27, EstablishmentNumber, 4);
        PutField(40, EmployerName, 57);
        PutField(219, KindOfEmployer, 1);
        PutField(220, TaxJurisdictionCode, 1);
        // LastStateAccount is set only by BuildRS, so on the first build of the RE it is still
        // empty. It holds an account only when the RE is built again after the RS records, as the
        // Maryland and Pennsylvania test expects.
        PutField(300, LastStateAccount, 20);
    }
    void BuildRW() override
    {
        Begin("RW");
        PutField(3, EmployeeSSN, 9);
    }
    void BuildRO() override { Begin("RO"); }
    void BuildRS() override
    {
        Begin("RS");
        PutField(3, StateNumericCode, 2);
        // This is remembered so that a later rebuild of the RE can carry the account of the most
        // recent RS.
        LastStateAccount = StateEmployerAccountNumber;
    }
    void BuildRT() override
    {
        Begin("RT");
        // Seven digits of count, then fifteen digits of cents from column 10. For Doe and Roe this
        // gives "0000002" and "000000001250050", that is 1000000 + 250050 cents.
        PutNumber(3, 7, RWCount);
        PutAmount(10, 15, RTTotals[1]);
    }
    void BuildRU() override
    {
        Begin("RU");
        // The RO count and the first RO total, in the same 7 + 15 layout. Doe's 12345 cents of
        // allocated tips give "0000001000000000012345".
        PutNumber(3, 7, ROCount);
        PutAmount(10, 15, RUTotals[1]);
    }
    // Only the type is put here, so the base tagged writer never emits an RV: the writer drops a
    // state-totals record with nothing after its type.
    void BuildRV() override { Begin("RV"); }
    void BuildRF() override
    {
        Begin("RF");
        // The file's RW count, nine digits from column 8, for example "000000002" for one employer
        // with two employees.
        PutNumber(8, 9, FileRWCount);
    }
};

// One employee as Run feeds it to the writer: the SSN for the RW, the wages in RW amount slot 1,
// the tips in RO amount slot 1, and how many RS records follow.
struct Employee {
    const char* ssn;
    Currency wages;
    Currency allocatedTips;  // an RO amount
    int states;              // RS records
};

// Doe has tips and two states, so Doe's records are RW, RO, RS, RS. Roe has one RS and no RO. Poe
// has neither an RO nor any RS, which lets a test leave out both.
const Employee kDoe{"123456789", Currency::FromCents(1000000), Currency::FromCents(12345), 2};
const Employee kRoe{"987654321", Currency::FromCents(250050), Currency(), 1};
const Employee kPoe{"555667777", Currency::FromCents(100), Currency(), 0};

// Where a test lets a run end: after which step the caller's run stops.
enum class Step { Open, RA, RE, FirstRW, RO, RS, Finished };

// Base for the EFW2 tests. Run performs the writer's steps in the command's order and can stop
// after any Step with rtl::Abort, so a test can check what is left on disk.
class WageEngineTest : public WageTest {
protected:
    // One run of the W-2 window's Electronic Reporting command for an
    // employer: named, opened (the list answered by `list` when the file
    // exists), written and closed, as the command's protected block does;
    // ended early after `stopAfter` with the silent abort, as a failing caller would.
    void Run(TaggedW2& w, const Employer& e, const std::vector<Employee>& employees,
             const std::function<int(QDialog*)>& list = {}, Step stopAfter = Step::Finished,
             const QString& submitter = QStringLiteral("111111111"))
    {
        // This is done before the writer opens its file, so the file name and the list's marked
        // block use this employer as the client online.
        OnLine(e);
        ui::ScriptedModalRunner runner;
        // The list dialog appears only when the target file already exists, so a run on a new file
        // scripts no answer.
        if (list)
            runner.Then(QStringLiteral("frmAppend"), list);
        // The destructor calls CloseFile during stack unwinding as well, so an abort or a raised
        // error still lets the writer put back the old file or remove an unfinished one.
        struct Close {
            TMagW2Base& w;
            ~Close() { w.CloseFile(); }
        } close{w};
        const auto stop = [&](Step step) {
            // rtl::Abort throws rtl::EAbort, which the failure tests expect to reach them.
            if (step == stopAfter)
                rtl::Abort();
        };
        testsupport::OpenToWrite(w, folder);
        stop(Step::Open);
        w.SubmitterEIN = submitter;
        w.TaxYear = QStringLiteral("2014");
        w.EmployerEIN = QLatin1String(e.ein);
        w.EstablishmentNumber = QLatin1String(e.establishment);
        w.EmployerName = QString::fromUtf8(e.name);
        w.KindOfEmployer = QStringLiteral("R");
        w.WriteRA();
        stop(Step::RA);
        w.WriteRE();
        stop(Step::RE);
        for (const Employee& employee : employees) {
            w.EmployeeSSN = QLatin1String(employee.ssn);
            // Both amount arrays are cleared for each employee, so the previous employee's amounts
            // never carry into this RW or RO.
            w.RWAmounts.fill(Currency());
            w.RWAmounts[1] = employee.wages;
            w.ROAmounts.fill(Currency());
            w.ROAmounts[1] = employee.allocatedTips;
            w.WriteRW();
            stop(Step::FirstRW);
            // An RO is written only for an employee with allocated tips, which is why a run of Roe
            // and Poe has no RO and no RU.
            if (!employee.allocatedTips.IsZero()) {
                w.WriteRO();
                stop(Step::RO);
            }
            for (int s = 1; s <= employee.states; ++s) {
                // The first RS of an employee gets state code 24 and any later one gets 34. Doe
                // therefore writes 24 then 34, and Roe writes 24.
                w.StateNumericCode = s == 1 ? QStringLiteral("24") : QStringLiteral("34");
                w.StateEmployerAccountNumber = QStringLiteral("ACCT-%1").arg(s);
                w.WriteRS();
                stop(Step::RS);
            }
        }
        // FinishFile runs only when no step aborted. It writes the totals and the final record,
        // and on an append it also replaces the old final and submitter records.
        w.FinishFile();
    }

    // Writes a new file for ACME with Doe and Roe, eleven records: RA RE RW RO RS RS RW RS RT RU
    // RF. Other tests build on this file.
    void RunAcme()
    {
        TaggedW2 w;
        Run(w, kAcme, {kDoe, kRoe});
    }
};

// ---- order, framing, counts ---------------------------------------------------

TEST_F(WageEngineTest, RecordsFollowInOrderAndOnlyTheFederalFinalRecordLacksItsLineEnd)
{
    struct Case {
        const char* state;
        const char* file;
        bool lineEnds;      // after every record but the last
        bool finalLineEnd;  // after the RF
    };
    // The federal file and New York end every record but the RF with CRLF. Alabama uses no line
    // ends at all. New Jersey and Colorado end the RF with CRLF too. A state file is named after
    // the client and the state.
    const std::vector<Case> cases = {
        {"", "W2REPORT", true, false},
        {"AL", "W2REPORT_ACME_AL.TXT", false, false},
        {"NJ", "W2REPORT_ACME_NJ.TXT", true, true},
        {"CO", "W2REPORT_ACME_CO.TXT", true, true},
        {"NY", "W2REPORT_ACME_NY.TXT", true, false},
    };
    // The expected record types for RunAcme, indexed: 2 and 6 are Doe's and Roe's RW, 4 and 5 are
    // Doe's two RS, and 7 is Roe's RS.
    const QList<QByteArray> types = {"RA", "RE", "RW", "RO", "RS", "RS", "RW", "RS", "RT", "RU", "RF"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        TaggedW2 w;
        w.StateCode = QLatin1String(c.state);
        Run(w, kAcme, {kDoe, kRoe});
        EXPECT_EQ(w.FileName(), folder + QLatin1Char('/') + QLatin1String(c.file));
        const QByteArray bytes = ReadFile(w.FileName());

        QByteArray expected;
        for (qsizetype i = 0; i < types.size(); ++i) {
            QByteArray record = Rec(kW2, types[i]);
            // What the tagged builders place beyond the type.
            const auto put = [&](int column, const QByteArray& text) { record.replace(column - 1, text.size(), text); };
            if (types[i] == "RA")
                put(3, "111111111");
            if (types[i] == "RE") {
                put(3, "2014");
                put(8, "361234567");
                put(27, "0001");
                put(40, "ACME WIDGETS INC");
                put(219, "R");
            }
            if (i == 2)
                put(3, "123456789");
            if (i == 6)
                put(3, "987654321");
            if (types[i] == "RS")
                put(3, i == 5 ? "34" : "24");
            if (types[i] == "RT")
                put(3, "0000002000000001250050");
            if (types[i] == "RU")
                put(3, "0000001000000000012345");
            if (types[i] == "RF")
                put(8, "000000002");
            expected += record;
            // Records before the last take the case's line-end rule and the RF takes the final
            // rule. For the federal case the file ends right after the RF.
            if (i + 1 < types.size() ? c.lineEnds : c.finalLineEnd)
                expected += "\r\n";
        }
        EXPECT_EQ(bytes, expected);
    }
}

// Letters beyond ASCII are written as their plain letters (the SSA takes
// plain ASCII), upper-cased, one byte a position, so every record keeps its length.
TEST_F(WageEngineTest, LettersBeyondAsciiKeepTheRecordsLength)
{
    const Employer cafe{"ACME", "361234567", "0001", "Caf\u00e9 Stra\u00dfe \u00e0 la carte"};
    TaggedW2 w;
    Run(w, cafe, {kDoe, kRoe});
    const QByteArray bytes = ReadFile(w.FileName());
    // Eleven records, ten of them followed by CRLF: 10 * 514 + 512 = 5652 bytes. The length is
    // unchanged even though the name has letters beyond ASCII.
    ASSERT_EQ(bytes.size(), 10 * 514 + 512);
    // The RE starts at byte 514 and the name at column 40, so the name begins at offset 514 + 39.
    // The sharp s became "SS", and the accented letters became plain ones.
    EXPECT_EQ(bytes.mid(514 + 39, 23), QByteArray("CAFE STRASSE A LA CARTE"));
}

TEST_F(WageEngineTest, WithoutOptionalAmountsThereIsNoROAndNoRU)
{
    TaggedW2 w;
    Run(w, kAcme, {kRoe, kPoe});
    // Neither Roe nor Poe has tips, so no RO is written and no RU follows the RT. Poe has no RS.
    EXPECT_EQ(Types(ReadFile(W2Report()), kW2, 2), QStringLiteral("RA RE RW RS RW RT RF"));
}

TEST_F(WageEngineTest, StateTotalsAreWrittenOnlyWhenTheBuilderPutAnythingAfterTheType)
{
    class WithRV : public TaggedW2 {
    protected:
        void BuildRV() override
        {
            TaggedW2::BuildRV();
            // Putting anything after the type is enough for the writer to keep the RV, which lands
            // between the RT and the RF.
            PutField(3, QStringLiteral("24"), 2);
        }
    };
    WithRV w;
    Run(w, kAcme, {kRoe});
    EXPECT_EQ(Types(ReadFile(W2Report()), kW2, 2), QStringLiteral("RA RE RW RS RT RV RF"));
}

TEST_F(WageEngineTest, SuppressedRecordIsNotWritten)
{
    class NoStates : public TaggedW2 {
    protected:
        // A builder that clears its record suppresses it, so Doe's two RS are missing while the RO
        // and the RU stay.
        void BuildRS() override { ClearRecord(); }
    };
    NoStates w;
    Run(w, kAcme, {kDoe});
    EXPECT_EQ(Types(ReadFile(W2Report()), kW2, 2), QStringLiteral("RA RE RW RO RT RU RF"));
}

TEST_F(WageEngineTest, MarylandAndPennsylvaniaEmployerRecordIsRewrittenWithTheLastStateAccount)
{
    for (const char* state : {"MD", "PA", "NJ"}) {
        SCOPED_TRACE(state);
        TaggedW2 w;
        w.StateCode = QLatin1String(state);
        Run(w, kAcme, {kDoe});
        const QList<QByteArray> records = Records(ReadFile(w.FileName()), kW2);
        // RA RE RW RO RS RS RT RU RF: the rewrite of the RE adds no record.
        ASSERT_EQ(records.size(), 9);
        // For Maryland and Pennsylvania the RE carries the account of Doe's second and last RS.
        // For New Jersey it keeps the empty account it had when first built.
        const QString expected = QLatin1String(state) == QLatin1String("NJ") ? QString() : QStringLiteral("ACCT-2");
        EXPECT_EQ(Columns(records[1], 300, 319).trimmed(), expected);
        // The RE stays second and the RW third, so the rewrite overwrote the RE where it stood.
        EXPECT_EQ(Columns(records[1], 1, 2), QStringLiteral("RE"));
        EXPECT_EQ(Columns(records[2], 1, 2), QStringLiteral("RW"));
    }
}

TEST_F(WageEngineTest, FileIsNamedAfterTheFolderAndForOneStateAfterTheClient)
{
    Main::ClientOnLine = QStringLiteral("ACME01");
    TaggedW2 w;
    w.SetFileName(QStringLiteral("/data/ssa"));
    EXPECT_EQ(w.FileName(), QStringLiteral("/data/ssa/W2REPORT"));
    // An empty folder keeps the name set before instead of clearing it.
    w.SetFileName(QString());
    EXPECT_EQ(w.FileName(), QStringLiteral("/data/ssa/W2REPORT"));
    w.StateCode = QStringLiteral("NJ");
    // A trailing slash on the folder gives no double slash. With a state set, the name is built
    // from the client online and the state.
    w.SetFileName(QStringLiteral("/data/ssa/"));
    EXPECT_EQ(w.FileName(), QStringLiteral("/data/ssa/W2REPORT_ACME01_NJ.TXT"));
    // The W-2c writer ignores any state, so its file is W2REPORT in the folder.
    TMagW2C c;
    c.SetFileName(QStringLiteral("/data/ssa"));
    EXPECT_EQ(c.FileName(), QStringLiteral("/data/ssa/W2REPORT"));
}

// ---- appending -----------------------------------------------------------------

TEST_F(WageEngineTest, AppendedEmployerReplacesTheFinalRecordAndTheSubmitterRecord)
{
    RunAcme();
    const QByteArray before = ReadFile(W2Report());
    TaggedW2 w;
    // BETA is appended with Poe under a different submitter EIN, so the test can see which RA the
    // file ends with.
    Run(w, kBeta, {kPoe}, Append, Step::Finished, QStringLiteral("222222222"));
    // The writer reports one employer, although the file now holds two RE blocks.
    EXPECT_EQ(w.GetEmployerCount(), 1);

    const QByteArray after = ReadFile(W2Report());
    // The old RF is gone and BETA's RE follows ACME's RU. There are fourteen records, so 13 * 514
    // + 512 bytes.
    EXPECT_EQ(Types(after, kW2, 2), QStringLiteral("RA RE RW RO RS RS RW RS RT RU RE RW RT RF"));
    EXPECT_EQ(after.size(), 13 * 514 + 512);
    // Everything of the first employer stays as it was, but for the RA.
    EXPECT_EQ(after.mid(514, before.size() - 512 - 514), before.mid(514, before.size() - 512 - 514));
    const QList<QByteArray> records = Records(after, kW2);
    // The RA now carries the submitter of the last run.
    EXPECT_EQ(Columns(records.first(), 3, 11), QStringLiteral("222222222"));
    EXPECT_EQ(Columns(records[11], 3, 11), QStringLiteral("555667777"));
    // The file's RW count covers both employers: ACME's two plus BETA's one.
    EXPECT_EQ(Columns(records.last(), 8, 16), QStringLiteral("000000003"));
    // The new employer's own totals start at zero.
    EXPECT_EQ(Columns(records[12], 3, 9), QStringLiteral("0000001"));
}

TEST_F(WageEngineTest, ListShowsEachEmployerWithItsCountAndMarksTheClientsOwnBlock)
{
    RunAcme();
    {
        TaggedW2 w;
        // The scope ends this writer, and the file it closes, before the next run opens the same
        // file.
        Run(w, kBeta, {kPoe}, Append);
    }
    TaggedW2 w;
    QStringList header, acme, beta;
    QString total, title;
    bool marked = false;
    // Cancelling the list aborts the run, so Run throws after the list has been read.
    EXPECT_THROW(Run(w, kAcme, {kPoe},
                     [&](QDialog* d) {
                         QTreeWidget* list = List(d)->ListView1;
                         for (int c = 0; c < list->columnCount(); ++c) {
                             header << list->headerItem()->text(c);
                             acme << list->topLevelItem(0)->text(c);
                             beta << list->topLevelItem(1)->text(c);
                         }
                         total = List(d)->lbARecords->text();
                         title = d->windowTitle();
                         marked = List(d)->lbFilerOnFile->isVisibleTo(d);
                         return Cancel(d);
                     }),
                 rtl::EAbort);
    EXPECT_EQ(header, QStringList({"Employer's Name", "Estab", "Year", "EIN", "Employees", "Jurisdiction",
                                   "Employer Kind"}));
    // The client online's own block is listed with an arrow. Its Employees column comes from its
    // RT count, and the blank jurisdiction and kind R written by Run show as Domestic and 941.
    EXPECT_EQ(acme, QStringList({"==> ACME WIDGETS INC", "0001", "2014", "361234567", "2", "Domestic", "941"}));
    // BETA's establishment is shown as four spaces, as the record holds it.
    EXPECT_EQ(beta, QStringList({"BETA SERVICES LLC", "    ", "2014", "362222222", "1", "Domestic", "941"}));
    EXPECT_EQ(total, QStringLiteral("Total employers: 2"));
    EXPECT_EQ(title, W2Report());
    EXPECT_TRUE(marked);
}

TEST_F(WageEngineTest, ListNamesJurisdictionAndKindFromTheEmployerRecord)
{
    struct Case {
        char jurisdiction;
        char kind;
        const char* jurisdictionText;
        const char* kindText;
    };
    const std::vector<Case> cases = {
        {'V', 'A', "Virgin Islands", "943"}, {'G', 'H', "Guam", "Household"},
        {'S', 'M', "American Samoa", "Military"}, {'N', 'Q', "N. Mariana Isl.", "MQGE"},
        {'P', 'X', "Puerto Rico", "CT-1"}, {' ', 'F', "Domestic", "944"}, {'Z', 'Z', "?", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jurisdictionText);
        // An employer without totals is listed with its number of state records.
        QByteArray re = Rec(kW2, "RE2014 361234567");
        // Kind goes at column 219 and jurisdiction at column 220, which are offsets 218 and 219.
        re[218] = c.kind;
        re[219] = c.jurisdiction;
        WriteFile(W2Report(), Framed({Rec(kW2, "RA"), re, Rec(kW2, "RW"), Rec(kW2, "RS"), Rec(kW2, "RS"),
                                      Rec(kW2, "RS"), Rec(kW2, "RF0000000000001")}));
        TaggedW2 w;
        QStringList row;
        EXPECT_THROW(Run(w, kBeta, {},
                         [&](QDialog* d) {
                             QTreeWidgetItem* item = List(d)->ListView1->topLevelItem(0);
                             row << item->text(4) << item->text(5) << item->text(6);
                             return Cancel(d);
                         }),
                     rtl::EAbort);
        EXPECT_EQ(row, QStringList({"3", c.jurisdictionText, c.kindText}));
    }
}

// ---- a file the run must not break ---------------------------------------------

TEST_F(WageEngineTest, ShortFileIsCorruptAndLeftAsItWas)
{
    // Each size gets the corrupt message, the append is abandoned and the bytes stay as they were.
    // One byte and exactly one record with its line end are both rejected.
    for (int size : {1, 514, 2559}) {
        SCOPED_TRACE(size);
        const QByteArray bytes(size, 'R');
        WriteFile(W2Report(), bytes);
        TaggedW2 w;
        prompter.Answer(ui::Ok, W2Report() + QStringLiteral(" is corrupt"));
        EXPECT_THROW(Run(w, kAcme, {kDoe}, Append), rtl::EAbort);
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(ReadFile(W2Report()), bytes);
    }
}

TEST_F(WageEngineTest, FileThatDoesNotEndAsAWageFileIsNotAppendedTo)
{
    RunAcme();
    const QByteArray good = ReadFile(W2Report());
    struct Case {
        const char* what;
        QByteArray bytes;
        QString message;
    };
    const std::vector<Case> cases = {
        {"cut short", good.left(good.size() - 100),
         W2Report() + QStringLiteral(" cannot be appended to: its length is not that of whole")},
        {"final record with a line end", good + "\r\n",
         W2Report() + QStringLiteral(" cannot be appended to: its length")},
        {"no final record", good.left(good.size() - 512) + Rec(kW2, "RT"),
         W2Report() + QStringLiteral(" cannot be appended to: its last record is not the final (RF) record")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(W2Report(), c.bytes);
        TaggedW2 w;
        prompter.Answer(ui::Ok, c.message);
        bool listShown = false;
        EXPECT_THROW(Run(w, kBeta, {kPoe},
                         [&](QDialog* d) {
                             listShown = true;
                             return Append(d);
                         }),
                     rtl::EAbort);
        EXPECT_TRUE(prompter.AllAnswered());
        // The checks run before the list would be shown, so an unfit file never offers Append.
        EXPECT_FALSE(listShown);
        EXPECT_EQ(ReadFile(W2Report()), c.bytes);
    }
}

TEST_F(WageEngineTest, AppendEndedAtAnyStepLeavesTheFileAsItWas)
{
    RunAcme();
    const QByteArray before = ReadFile(W2Report());
    // Every step but Finished is tried. Each abort must restore the file from before the run,
    // including an abort right after Open, before anything was written.
    for (Step step : {Step::Open, Step::RA, Step::RE, Step::FirstRW, Step::RO, Step::RS}) {
        SCOPED_TRACE(static_cast<int>(step));
        TaggedW2 w;
        EXPECT_THROW(Run(w, kBeta, {kDoe, kRoe}, Append, step), rtl::EAbort);
        EXPECT_EQ(ReadFile(W2Report()), before);
    }
}

TEST_F(WageEngineTest, FailureInsideTheWriterLeavesTheAppendedFileAsItWas)
{
    RunAcme();
    const QByteArray before = ReadFile(W2Report());
    for (const char* type : {"RE", "RW", "RO", "RS", "RT", "RU", "RF"}) {
        SCOPED_TRACE(type);
        TaggedW2 w;
        w.failAt = QLatin1String(type);
        // The raised error is shown to the user, answered Ok here, and then ends the run with
        // rtl::EAbort.
        prompter.Answer(ui::Ok, QStringLiteral("%1 failed").arg(QLatin1String(type)));
        EXPECT_THROW(Run(w, kBeta, {kDoe, kRoe}, Append), rtl::EAbort);
        EXPECT_EQ(ReadFile(W2Report()), before);
    }
}

TEST_F(WageEngineTest, FailureWhenTheSubmitterRecordIsRewrittenLeavesTheFileAsItWas)
{
    RunAcme();
    const QByteArray before = ReadFile(W2Report());
    // The RA is built at the end of the run only: the old one is kept.
    class FailingRA : public TaggedW2 {
    protected:
        // The new RA is built only after everything else is written, so this failure comes after
        // every other record is on disk. The old file must still come back.
        void BuildRA() override { Vexa::RaiseError(QStringLiteral("RA failed")); }
    };
    FailingRA w;
    prompter.Answer(ui::Ok, QStringLiteral("RA failed"));
    EXPECT_THROW(Run(w, kBeta, {kRoe}, Append), rtl::EAbort);
    EXPECT_EQ(ReadFile(W2Report()), before);
}

TEST_F(WageEngineTest, WriteFailureLeavesTheAppendedFileAsItWas)
{
    RunAcme();
    const QByteArray before = ReadFile(W2Report());
    TaggedW2 w;
    prompter.Answer(ui::Ok, QStringLiteral("Failed to write to ") + W2Report());
    {
        // Room for the RE over the old RF and one more record only.
        testsupport::FileSizeLimit limit(before.size() + 514);
        // The limit is reached part way through BETA's records, and the write error is reported
        // with the file's name.
        EXPECT_THROW(Run(w, kBeta, {kDoe, kRoe}, Append), rtl::EAbort);
    }
    EXPECT_EQ(ReadFile(W2Report()), before);
}

TEST_F(WageEngineTest, CancelInTheListLeavesTheFileAsItWas)
{
    RunAcme();
    const QByteArray before = ReadFile(W2Report());
    TaggedW2 w;
    // Cancel at the list aborts before anything is written to the old file.
    EXPECT_THROW(Run(w, kBeta, {kPoe}, Cancel), rtl::EAbort);
    EXPECT_EQ(ReadFile(W2Report()), before);
}

TEST_F(WageEngineTest, UnfinishedNewFileLeavesNoFile)
{
    for (const char* state : {"", "NJ"}) {
        SCOPED_TRACE(state);
        TaggedW2 w;
        w.StateCode = QLatin1String(state);
        // Aborting after the first RS of a new file leaves no output file and no hidden temporary
        // file beside it, for the federal name and for a state name.
        EXPECT_THROW(Run(w, kAcme, {kDoe}, {}, Step::RS), rtl::EAbort);
        EXPECT_FALSE(QFileInfo::exists(w.FileName()));
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

// ---- deleting an employer ---------------------------------------------------------

class DeleteEmployerTest : public WageEngineTest {
protected:
    // Views the file, deletes the row'th employer, and closes the list shown again.
    QStringList ViewAndDelete(int row, bool expectListAgain = true)
    {
        TaggedW2 viewer;
        // In read-only view, Open only shows the list of employers. Deleting is offered there
        // instead of appending.
        viewer.SetReadOnlyView(true);
        viewer.SetFileName(folder);
        ui::ScriptedModalRunner runner;
        // The first list deletes the given row. The Yes answered below confirms the delete.
        runner.Then(QStringLiteral("frmAppend"), [&](QDialog* d) { return DeleteRow(d, row); });
        QStringList left;
        if (expectListAgain)
            runner.Then(QStringLiteral("frmAppend"), [&](QDialog* d) {
                for (int i = 0; i < List(d)->ListView1->topLevelItemCount(); ++i)
                    left << List(d)->ListView1->topLevelItem(i)->text(0);
                return Cancel(d);
            });
        prompter.Answer(ui::Yes);
        EXPECT_THROW(viewer.Open(), rtl::EAbort);
        // There is no scope guard here, so the file is closed by hand after the abort.
        viewer.CloseFile();
        EXPECT_TRUE(runner.AllRun());
        return left;
    }
};

TEST_F(DeleteEmployerTest, DeletingTheOnlyEmployerDeletesTheFile)
{
    RunAcme();
    // Deleting the only employer removes the file, and no list is shown again.
    ViewAndDelete(0, false);
    EXPECT_FALSE(QFileInfo::exists(W2Report()));
}

TEST_F(DeleteEmployerTest, DeletingOneOfThreeRewritesTheFinalCount)
{
    RunAcme();
    {
        TaggedW2 w;
        // The file now has ACME with Doe and Roe, BETA with Poe and Roe, and ACME again with Poe.
        // Row 1 is BETA.
        Run(w, kBeta, {kPoe, kRoe}, Append);
    }
    {
        TaggedW2 w;
        Run(w, kAcme, {kPoe}, Append);
    }
    EXPECT_EQ(ViewAndDelete(1), QStringList({"ACME WIDGETS INC", "ACME WIDGETS INC"}));

    const QByteArray after = ReadFile(W2Report());
    // What remains is the first ACME block followed by the second ACME block. The RF count is 2 +
    // 1 = 3 after BETA's two RW records are taken out.
    EXPECT_EQ(Types(after, kW2, 2), QStringLiteral("RA RE RW RO RS RS RW RS RT RU RE RW RT RF"));
    EXPECT_EQ(after.size(), 13 * 514 + 512);
    EXPECT_EQ(Columns(Records(after, kW2).last(), 8, 16), QStringLiteral("000000003"));
}

TEST_F(DeleteEmployerTest, ClosingTheListWithoutDeletingChangesNothing)
{
    RunAcme();
    const QByteArray before = ReadFile(W2Report());
    TaggedW2 viewer;
    viewer.SetReadOnlyView(true);
    viewer.SetFileName(folder);
    ui::ScriptedModalRunner runner;
    bool appendOffered = true;
    runner.Then(QStringLiteral("frmAppend"), [&](QDialog* d) {
        // The read-only view hides the Append button, and Cancel there writes nothing.
        appendOffered = List(d)->bAppend->isVisible();
        return Cancel(d);
    });
    EXPECT_THROW(viewer.Open(), rtl::EAbort);
    EXPECT_FALSE(appendOffered);
    EXPECT_EQ(ReadFile(W2Report()), before);
}

// ---- the correction file ----------------------------------------------------------

// A W-2c file of one employer, as the layouts frame it: RCA, RCE (EIN,
// establishment, name, type and kind at their columns), RCW, RCT with its
// count, RCF with the file's count.
QByteArray W2cFile(const QByteArray& name, int employees, int fileEmployees)
{
    // RCE offsets: year after the type, EIN at 16 (column 17), establishment at 39, name at 43,
    // then offsets 222 and 226 hold the letters that the list shows as type 941 and kind
    // State/Local.
    QByteArray rce = Rec(kW2c, "RCE2014");
    rce.replace(16, 9, "361234567");
    rce.replace(39, 4, "0001");
    rce.replace(43, name.size(), name);
    rce[222] = 'R';
    rce[226] = 'S';
    QList<QByteArray> records = {Rec(kW2c, "RCA"), rce};
    for (int i = 0; i < employees; ++i)
        records.append(Rec(kW2c, "RCW"));
    records.append(Rec(kW2c, "RCT" + Vexa::PadLeftZeros(7, QString::number(employees)).toLatin1()));
    // The RCF count is taken from fileEmployees and not from the RCW records, so a test can give
    // the final record a count that differs from what the file holds.
    records.append(Rec(kW2c, "RCF" + Vexa::PadLeftZeros(9, QString::number(fileEmployees)).toLatin1()));
    return Framed(records);
}

class W2cEngineTest : public WageTest {
protected:
    // One run for an employer with `employees` RCW records.
    void Run(TMagW2C& w, const Employer& e, int employees, const std::function<int(QDialog*)>& list = {},
             bool stopBeforeFinish = false, const std::function<void()>& beforeFinish = {})
    {
        OnLine(e);
        ui::ScriptedModalRunner runner;
        if (list)
            runner.Then(QStringLiteral("frmAppend"), list);
        struct Close {
            TMagW2C& w;
            ~Close() { w.CloseFile(); }
        } close{w};
        // Unlike the EFW2 Run, the file is named from the folder and opened directly, without
        // testsupport::OpenToWrite.
        w.SetFileName(folder);
        w.Open();
        w.WriteRCA();
        w.WriteRCE();
        for (int i = 0; i < employees; ++i)
            w.WriteRCW();
        if (stopBeforeFinish)
            rtl::Abort();
        if (beforeFinish)
            beforeFinish();
        w.FinishFile();
    }
};

TEST_F(W2cEngineTest, FinalRecordIsTheOnlyOneWithoutItsLineEnd)
{
    TMagW2C w;
    Run(w, kAcme, 1);
    const QByteArray bytes = ReadFile(W2Report());
    // Five records of 1024 bytes, the first four followed by CRLF.
    EXPECT_EQ(bytes.size(), 4 * 1026 + 1024);
    EXPECT_EQ(Types(bytes, kW2c, 3), QStringLiteral("RCA RCE RCW RCT RCF"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bytes.mid(i * 1026 + 1024, 2), QByteArray("\r\n")) << i;
}

TEST_F(W2cEngineTest, AppendingTakesTheCountOfTheOldFinalRecordAndOverwritesIt)
{
    // The old file holds two RCW records but its RCF claims 7, which shows whether the append
    // recounts or reads the old count.
    const QByteArray before = W2cFile("OTHER EMPLOYER", 2, 7);
    WriteFile(W2Report(), before);
    TMagW2C w;
    QStringList row;
    int count = 0;
    Run(
        w, kBeta, 3,
        [&](QDialog* d) {
            QTreeWidget* list = List(d)->ListView1;
            for (int c = 0; c < list->columnCount(); ++c)
                row << list->headerItem()->text(c) + QLatin1Char('=') + list->topLevelItem(0)->text(c);
            return Append(d);
        },
        false, [&] { count = w.GetFileRCWCount(); });
    EXPECT_EQ(row, QStringList({"Employer's Name=OTHER EMPLOYER", "Estab=0001", "Year=2014", "EIN=361234567",
                                "Employees=2", "Type=941", "Employer Kind=State/Local"}));
    EXPECT_EQ(w.GetEmployerCount(), 1);
    // The final record's count: the old one and the new records.
    EXPECT_EQ(count, 10);
    const QByteArray after = ReadFile(W2Report());
    EXPECT_EQ(Types(after, kW2c, 3), QStringLiteral("RCA RCE RCW RCW RCT RCE RCW RCW RCW RCT RCF"));
    EXPECT_EQ(after.size(), 10 * 1026 + 1024);
    // The old RCE, two RCW and RCT, bytes 1026 to 5130, are unchanged. Only the RCA and the RCF
    // are rewritten.
    EXPECT_EQ(after.mid(1026, 4 * 1026), before.mid(1026, 4 * 1026));
}

TEST_F(W2cEngineTest, ClientsOwnBlockIsMarked)
{
    WriteFile(W2Report(), W2cFile("ACME WIDGETS INC", 1, 1));
    TMagW2C w;
    QString name;
    bool marked = false;
    EXPECT_THROW(Run(w, kAcme, 1,
                     [&](QDialog* d) {
                         name = List(d)->ListView1->topLevelItem(0)->text(0);
                         marked = List(d)->lbFilerOnFile->isVisibleTo(d);
                         return Cancel(d);
                     }),
                 rtl::EAbort);
    EXPECT_EQ(name, QStringLiteral("==> ACME WIDGETS INC"));
    EXPECT_TRUE(marked);
}

TEST_F(W2cEngineTest, ShortOrForeignFileIsLeftAsItWas)
{
    const QByteArray good = W2cFile("OTHER EMPLOYER", 3, 3);
    struct Case {
        const char* what;
        QByteArray bytes;
        QString message;
    };
    const std::vector<Case> cases = {
        {"one byte", QByteArray(1, 'R'), W2Report() + QStringLiteral(" is corrupt")},
        {"5119 bytes", QByteArray(5119, 'R'), W2Report() + QStringLiteral(" is corrupt")},
        {"cut short", good.left(good.size() - 10),
         W2Report() + QStringLiteral(" cannot be appended to: its length")},
        {"no final record", good.left(good.size() - 1024) + Rec(kW2c, "RCT"),
         W2Report() + QStringLiteral(" cannot be appended to: its last record is not the final (RCF) record")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(W2Report(), c.bytes);
        TMagW2C w;
        prompter.Answer(ui::Ok, c.message);
        EXPECT_THROW(Run(w, kBeta, 1, Append), rtl::EAbort);
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(ReadFile(W2Report()), c.bytes);
    }
}

TEST_F(W2cEngineTest, UnfinishedOrCancelledAppendLeavesTheFileAsItWas)
{
    const QByteArray before = W2cFile("OTHER EMPLOYER", 2, 2);
    WriteFile(W2Report(), before);
    {
        TMagW2C w;
        EXPECT_THROW(Run(w, kBeta, 3, Append, true), rtl::EAbort);
        EXPECT_EQ(ReadFile(W2Report()), before);
    }
    {
        TMagW2C w;
        EXPECT_THROW(Run(w, kBeta, 3, Cancel), rtl::EAbort);
        EXPECT_EQ(ReadFile(W2Report()), before);
    }
}

TEST_F(W2cEngineTest, DeletingAnEmployerRewritesTheFinalCount)
{
    // Three employers: 2, 1 and 3 RCW records.
    QByteArray bytes = W2cFile("FIRST", 2, 2);
    // The final record has no line end, so chopping 1024 bytes removes exactly the RCF and keeps
    // the RCT's CRLF.
    bytes.chop(1024);
    // Dropping the first 1026 bytes strips this block's RCA and line end, so only the first file's
    // RCA remains.
    QByteArray second = W2cFile("SECOND", 1, 1).mid(1026);
    second.chop(1024);
    // The last block keeps its RCF, whose count 6 is the sum of 2, 1 and 3.
    QByteArray third = W2cFile("THIRD", 3, 6).mid(1026);
    WriteFile(W2Report(), bytes + second + third);

    TMagW2C viewer;
    viewer.SetReadOnlyView(true);
    viewer.SetFileName(folder);
    ui::ScriptedModalRunner runner;
    QStringList left;
    runner.Then(QStringLiteral("frmAppend"), [&](QDialog* d) { return DeleteRow(d, 1); });
    runner.Then(QStringLiteral("frmAppend"), [&](QDialog* d) {
        for (int i = 0; i < List(d)->ListView1->topLevelItemCount(); ++i)
            left << List(d)->ListView1->topLevelItem(i)->text(0);
        return Cancel(d);
    });
    // The confirmation names the employer being deleted.
    prompter.Answer(ui::Yes, QStringLiteral("SECOND"));
    EXPECT_THROW(viewer.Open(), rtl::EAbort);
    EXPECT_EQ(left, QStringList({"FIRST", "THIRD"}));
    const QByteArray after = ReadFile(W2Report());
    EXPECT_EQ(Types(after, kW2c, 3), QStringLiteral("RCA RCE RCW RCW RCT RCE RCW RCW RCW RCT RCF"));
    EXPECT_EQ(after.size(), 10 * 1026 + 1024);
    // Deleting SECOND's one RCW brings the RCF count from 6 to 5. It sits at columns 4 to 12
    // because the type takes three columns.
    EXPECT_EQ(Columns(Records(after, kW2c).last(), 4, 12), QStringLiteral("000000005"));
}

// ---- viewing from the main window ----------------------------------------------

TEST_F(DeleteEmployerTest, ViewFilersListsTheEmployersOfEitherWageFile)
{
    RunAcme();
    {
        TaggedW2 w;
        Run(w, kBeta, {kPoe}, Append);
    }
    // The W-2c file goes in its own subfolder because both writers name their file W2REPORT.
    const QString w2c = dir.filePath(QStringLiteral("w2c"));
    QDir().mkpath(w2c);
    WriteFile(w2c + QStringLiteral("/W2REPORT"), W2cFile("OTHER EMPLOYER", 2, 2));
    const QByteArray w2Before = ReadFile(W2Report());
    const QByteArray w2cBefore = ReadFile(w2c + QStringLiteral("/W2REPORT"));

    TqlMain main;
    const struct {
        const char* item;
        QString file;
        QStringList names;
    } cases[] = {
        {"muMainModuleViewW2", W2Report(), {"ACME WIDGETS INC", "BETA SERVICES LLC"}},
        {"muMainModuleViewW2C", w2c + QStringLiteral("/W2REPORT"), {"OTHER EMPLOYER"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        ui::ScriptedModalRunner runner;
        runner.Then(QStringLiteral("TTopMostOpenDialog"), [&](QDialog* d) {
            // The main window asks for the file through an open dialog. The script picks the file
            // for this case and accepts.
            static_cast<QFileDialog*>(d)->selectFile(c.file);
            return int(QDialog::Accepted);
        });
        QStringList names;
        bool deleteOffered = false;
        runner.Then(QStringLiteral("frmAppend"), [&](QDialog* d) {
            for (int i = 0; i < List(d)->ListView1->topLevelItemCount(); ++i)
                names << List(d)->ListView1->topLevelItem(i)->text(0);
            // A file opened from the main window is shown in the read-only view: Delete is offered
            // and Append is hidden.
            deleteOffered = List(d)->bDelete->isVisible() && !List(d)->bAppend->isVisible();
            return Cancel(d);
        });
        QAction* action = main.findChild<QAction*>(QLatin1String(c.item));
        ASSERT_TRUE(action);
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_TRUE(runner.AllRun());
        EXPECT_EQ(names, c.names);
        EXPECT_TRUE(deleteOffered);
    }
    // Only viewing and cancelling happened, so neither file may change.
    EXPECT_EQ(ReadFile(W2Report()), w2Before);
    EXPECT_EQ(ReadFile(w2c + QStringLiteral("/W2REPORT")), w2cBefore);
}

}  // namespace engine
}  // namespace wage_test
