// Appending to a transmittal that holds other payers' returns: whatever ends
// the run before it finishes leaves the file byte for byte as it was, and a
// file the run could break is refused. The filers list in its two modes.
#include "efile/WriterFixture.h"

#include <QTest>

namespace writer_test {
namespace {

using testsupport::ReadFile;

// Fails the run from inside the writer: at the given payee, or at the state totals.
class FailingMISC : public TMag1099MISC {
public:
    // Zero never fires: the counter is bumped before the comparison, so the first payee already
    // counts as 1.
    int failAtPayee = 0;
    bool failAtK = false;

protected:
    // The base builds the B record first and the call is counted after; with failAtPayee 2 the
    // first payee goes through and the error is raised once the second payee's record has been
    // built.
    void BuildBRecord() override
    {
        TMag1099MISC::BuildBRecord();
        if (++payees_ == failAtPayee)
            Vexa::RaiseError(QStringLiteral("payee failed"));
    }
    // The check comes before the base call, so with failAtK set no state totals record is built at
    // all.
    void BuildKRecord(int row) override
    {
        if (failAtK)
            Vexa::RaiseError(QStringLiteral("state totals failed"));
        TMag1099MISC::BuildKRecord(row);
    }

private:
    // Counts the B records this writer has built; each case makes a fresh writer, so the count
    // starts over.
    int payees_ = 0;
};

class AppendTest : public WriterTest {
protected:
    // Each test starts from a file that already holds a finished transmittal, kAcme with the one
    // payee kDoe, written by an ordinary run; its bytes are kept to compare with after the run
    // under test.
    void SetUp() override
    {
        WriterTest::SetUp();
        TMag1099MISC first;
        Run(first, kAcme, {kDoe});
        before = ReadFile(IrsTax());
        // Five records of 750 characters; the refusal test below takes the first three of them as
        // T, A and B.
        ASSERT_EQ(before.size(), 3750);
    }

    QByteArray before;
};

TEST_F(AppendTest, RunEndedAfterAnyStepLeavesTheFileAsItWas)
{
    // Each step is a point at which Run ends the run with EAbort while appending kBeta's two
    // payees; a fresh writer per step keeps nothing over from the last.
    for (Step step : {Step::Open, Step::Payer, Step::FirstPayee, Step::SecondPayee, Step::CRecord, Step::KRecords}) {
        // The step's number names the failing iteration in the output.
        SCOPED_TRACE(static_cast<int>(step));
        TMag1099MISC w;
        EXPECT_THROW(Run(w, kBeta, {kSmith, kOBrien}, Append, step), rtl::EAbort);
        EXPECT_EQ(ReadFile(IrsTax()), before);
    }
}

TEST_F(AppendTest, FailureInsideTheWriterLeavesTheFileAsItWas)
{
    struct Case {
        const char* what;
        int failAtPayee;
        bool failAtK;
        QString message;
    };
    // The second-payee case lets one B record through first, so the file must stay unchanged even
    // after part of kBeta's data has been built.
    const std::vector<Case> cases = {
        {"first payee", 1, false, QStringLiteral("payee failed")},
        {"second payee", 2, false, QStringLiteral("payee failed")},
        {"state totals", 0, true, QStringLiteral("state totals failed")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FailingMISC w;
        w.failAtPayee = c.failAtPayee;
        w.failAtK = c.failAtK;
        // The raised message is expected to reach the operator as a prompt, scripted here to be
        // answered Ok.
        prompter.Answer(ui::Ok, c.message);
        OnLine(kBeta);
        ui::ScriptedModalRunner runner;
        // The filers list is scripted to choose Append, so the run gets past it into the writing
        // steps where FailingMISC raises.
        runner.Then(QStringLiteral("frmAppend"), Append);
        // The writing steps are called one by one here rather than through Run, so that the error
        // comes from the overridden record builders.
        EXPECT_THROW(
            {
                w.SetFileName(folder);
                w.Open();
                FillTransmitter(w);
                FillPayer(w, kBeta);
                w.BeginPayer();
                FillPayee(w, kSmith, 6);
                w.WritePayee();
                FillPayee(w, kOBrien, 6);
                w.WritePayee();
                w.WriteCRecord();
                w.WriteKRecords();
                w.FinishFile();
            },
            rtl::EAbort);
        // Closed outside the expected throw, once the run has ended, and before the file is read
        // back.
        w.CloseFile();
        EXPECT_EQ(ReadFile(IrsTax()), before);
    }
}

TEST_F(AppendTest, AmountTooLongForItsFieldStopsTheRunAndNamesThePayee)
{
    Payee huge = kSmith;
    // 12345678901 dollars is 1234567890100 cents, thirteen digits, one more than the
    // twelve-character amount field of a payee record.
    huge.amounts = {{7, Currency::FromDollars(12345678901LL)}};
    TMag1099MISC w;
    // The prompt must name the amount and the payee with its TIN; kOBrien goes first so one payee
    // has already been written when the too-long amount is met.
    prompter.Answer(ui::Ok, QStringLiteral("The amount 12345678901.00 of Smith & Sons (TIN 451112222)"));
    EXPECT_THROW(Run(w, kBeta, {kOBrien, huge}, Append), rtl::EAbort);
    EXPECT_EQ(ReadFile(IrsTax()), before);
}

TEST_F(AppendTest, WriteFailureAtTheEndLeavesTheFileAsItWas)
{
    TMag1099MISC w;
    // The failed write must be reported naming the file.
    prompter.Answer(ui::Ok, QStringLiteral("Failed to write to ") + IrsTax());
    {
        // Room for the A record over the old F and one more record only.
        testsupport::FileSizeLimit limit(before.size() + 750);
        EXPECT_THROW(Run(w, kBeta, {kSmith, kOBrien}, Append), rtl::EAbort);
    }
    EXPECT_EQ(ReadFile(IrsTax()), before);
}

TEST_F(AppendTest, CancelInTheListLeavesTheFileAsItWas)
{
    TMag1099MISC w;
    EXPECT_THROW(Run(w, kBeta, {kSmith}, Cancel), rtl::EAbort);
    EXPECT_EQ(ReadFile(IrsTax()), before);
}

TEST_F(AppendTest, EscapeInTheListCancels)
{
    TMag1099MISC w;
    // Escape is sent to the list, and whatever result the dialog then holds is handed back as the
    // operator's choice; that choice must end the run.
    EXPECT_THROW(Run(w, kBeta, {kSmith},
                     [](QDialog* d) {
                         QTest::keyClick(d, Qt::Key_Escape);
                         return d->result();
                     }),
                 rtl::EAbort);
    EXPECT_EQ(ReadFile(IrsTax()), before);
}

TEST_F(AppendTest, FileThatAnAppendCouldBreakIsRefused)
{
    // Replacing the last two records with one whose first column is A leaves a file whose last
    // record is a payer record and not an end record.
    QByteArray unfinished = before.left(750 * 3);  // T, A, B: a run that never finished
    unfinished += QByteArray(750, ' ');
    unfinished[750 * 3] = 'A';
    struct Case {
        const char* what;
        QByteArray bytes;
        QString message;
    };
    // The truncated file is 3650 bytes, not a multiple of 750; the foreign one is 4000 bytes of x
    // behind a T, also not a multiple of 750, and only the start of its message is pinned.
    const std::vector<Case> cases = {
        {"truncated", before.left(before.size() - 100),
         IrsTax() + QStringLiteral(" cannot be appended to: its length is not a whole number")},
        {"no end record", unfinished, IrsTax() + QStringLiteral(" cannot be appended to: its last record is not")},
        {"foreign", QByteArray(4000, 'x').replace(0, 1, "T"), IrsTax() + QStringLiteral(" cannot be appended to")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(IrsTax());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        TMag1099MISC w;
        prompter.Answer(ui::Ok, c.message);
        // Refused before the list: an operator's Append does not get that far.
        bool listShown = false;
        EXPECT_THROW(Run(w, kBeta, {kSmith},
                         [&](QDialog* d) {
                             listShown = true;
                             return Append(d);
                         }),
                     rtl::EAbort);
        // Every scripted answer was used, so the refusal was shown.
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_FALSE(listShown);
        // A refused file keeps exactly the bytes written into it.
        EXPECT_EQ(ReadFile(IrsTax()), c.bytes);
    }
}

TEST_F(AppendTest, TruncatedFileCanStillBeViewed)
{
    QFile file(IrsTax());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Cut by 100 bytes to 3650, the same file an append refuses in the test above.
    file.write(before.left(before.size() - 100));
    file.close();
    TMagBase viewer;
    // In read-only view the list is still shown, even though appending to this file is refused.
    viewer.SetReadOnlyView(true);
    viewer.SetFileName(folder);
    ui::ScriptedModalRunner runner;
    int rows = 0;
    // The list is cancelled after its rows are counted, which is why Open ends with EAbort.
    runner.Then(QStringLiteral("frmAppend"), [&](QDialog* d) {
        rows = static_cast<TfrmAppend*>(d)->ListView1->topLevelItemCount();
        return Cancel(d);
    });
    EXPECT_THROW(viewer.Open(), rtl::EAbort);
    // One row, the single payer kAcme, though the file's last record is cut short.
    EXPECT_EQ(rows, 1);
}

// ---- the list itself --------------------------------------------------------

class AppendListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two rows, so the delete tests can pick the second one.
        list.ListView1->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("ACME WIDGETS INC")}));
        list.ListView1->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("BETA SERVICES LLC")}));
    }

    ui::ScriptedPrompter prompter;
    TfrmAppend list;
};

TEST_F(AppendListTest, AppendModeOffersAppendAndCancel)
{
    list.SetViewOnly(false);
    list.show();
    EXPECT_TRUE(list.bAppend->isVisible());
    EXPECT_TRUE(list.bAppend->isEnabled());
    EXPECT_FALSE(list.bDelete->isVisible());
    EXPECT_EQ(list.bCancel->text(), QStringLiteral("&Cancel"));
    EXPECT_FALSE(list.lbFilerOnFile->isVisible());
    list.bAppend->click();
    EXPECT_EQ(list.result(), TfrmAppend::mrAppend);
}

TEST_F(AppendListTest, ViewModeOffersDeleteAndClose)
{
    list.SetViewOnly(true);
    list.show();
    EXPECT_FALSE(list.bAppend->isVisible());
    EXPECT_TRUE(list.bDelete->isVisible());
    EXPECT_EQ(list.bCancel->text(), QStringLiteral("&Close"));
    list.bCancel->click();
    EXPECT_EQ(list.result(), TfrmAppend::mrCancel);
}

TEST_F(AppendListTest, DeleteWithoutARowAsksForOne)
{
    list.SetViewOnly(true);
    list.show();
    prompter.Answer(ui::Ok, QStringLiteral("Click on the Filer's Name and try again!"));
    list.bDelete->click();
    EXPECT_TRUE(list.isVisible());
    // Nothing was picked, so DeleteIndex stays 0 and the list stays open.
    EXPECT_EQ(list.DeleteIndex, 0);
    EXPECT_EQ(prompter.shown.back().caption, QStringLiteral("Delete from Transmittal"));
}

TEST_F(AppendListTest, DeclinedDeleteKeepsTheListAndTheRow)
{
    list.SetViewOnly(true);
    list.show();
    list.ListView1->setCurrentItem(list.ListView1->topLevelItem(1));
    // The confirmation names the chosen filer; answering No keeps the row.
    prompter.Answer(ui::No, QStringLiteral("BETA SERVICES LLC"));
    list.bDelete->click();
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.DeleteIndex, 0);
    EXPECT_EQ(list.ListView1->topLevelItem(1)->text(0), QStringLiteral("BETA SERVICES LLC"));
}

TEST_F(AppendListTest, ConfirmedDeleteClosesWithTheRowNumber)
{
    list.SetViewOnly(true);
    list.show();
    list.ListView1->setCurrentItem(list.ListView1->topLevelItem(1));
    prompter.Answer(ui::Yes);
    list.bDelete->click();
    EXPECT_FALSE(list.isVisible());
    // DeleteIndex is one-based: the second row, at index 1, gives 2; the dialog closes with
    // mrCancel and the index carries the choice.
    EXPECT_EQ(list.DeleteIndex, 2);
    EXPECT_EQ(list.result(), TfrmAppend::mrCancel);
}

}  // namespace
}  // namespace writer_test
