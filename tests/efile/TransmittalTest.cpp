// Whole transmittals written through the writer: a new file, an append for
// another client, a payer deleted from the filers list, state totals and the
// single-state files, each compared byte for byte with a file built from the
// record layouts; and the file rules of opening and finishing a run.
#include "efile/WriterFixture.h"
#include "foundation/MainSettings.h"


namespace writer_test {
namespace {

using testsupport::CompareWithGolden;
using testsupport::ReadFile;

TEST_F(WriterTest, NewFileHoldsTransmitterPayerPayeeAndEnd)
{
    TMag1099MISC w;
    // One payer with one payee makes five 750-byte records, T, A, B, C and F, so 3750 bytes.
    Run(w, kAcme, {kDoe});
    const QByteArray bytes = ReadFile(IrsTax());
    EXPECT_EQ(bytes.size(), 3750);
    EXPECT_EQ(CompareWithGolden(bytes, QStringLiteral("efile/irstax_new_misc.txt")), QString());
    EXPECT_EQ(w.GetTotalPayees(), 1);
}

TEST_F(WriterTest, AppendForAnotherClientContinuesTheFile)
{
    WriteTwoPayers();
    EXPECT_EQ(CompareWithGolden(ReadFile(IrsTax()), QStringLiteral("efile/irstax_append.txt")), QString());
}

TEST_F(WriterTest, AppendListShowsTheFilersOfTheFile)
{
    TMag1099MISC first;
    Run(first, kAcme, {kDoe});
    TMag1099MISC second;
    QStringList rows;
    QString caption, count;
    // Starts false so the check fails if the dialog callback never runs.
    bool marked = false;
    // ACME again: its own block of the same form is already in the file.
    EXPECT_THROW(Run(second, kAcme, {kDoe}, [&](QDialog* d) {
        // The callback reads the list and then cancels; cancelling makes Run throw EAbort, so the
        // values are checked after the throw.
        auto* list = static_cast<TfrmAppend*>(d);
        caption = list->windowTitle();
        count = list->lbARecords->text();
        marked = list->lbFilerOnFile->isVisible();
        for (int c = 0; c < list->ListView1->columnCount(); ++c)
            rows << list->ListView1->topLevelItem(0)->text(c);
        return Cancel(d);
    }), rtl::EAbort);
    EXPECT_EQ(caption, IrsTax());
    EXPECT_EQ(count, QStringLiteral("Total filers: 1"));
    EXPECT_TRUE(marked);
    // Row 0 has eight cells; the "==> " before the name marks the filer of this run as already on
    // file, and its payee count is 1.
    EXPECT_EQ(rows, QStringList({QStringLiteral("==> ACME WIDGETS INC"), QStringLiteral("361234567"), QString(),
                                 QStringLiteral("2014"), QStringLiteral("1099-MISC"), QStringLiteral("1"), QString(),
                                 QString()}));
}

TEST_F(WriterTest, OtherClientsBlockIsNotMarked)
{
    TMag1099MISC first;
    Run(first, kAcme, {kDoe});
    TMag1099MISC second;
    QString name;
    // Starts true, so a callback that never runs fails the check.
    bool marked = true;
    EXPECT_THROW(Run(second, kBeta, {kSmith}, [&](QDialog* d) {
        auto* list = static_cast<TfrmAppend*>(d);
        name = list->ListView1->topLevelItem(0)->text(0);
        // isVisibleTo(list) asks whether the marker would show along with the list, which does not
        // depend on the dialog being on screen.
        marked = list->lbFilerOnFile->isVisibleTo(list);
        return Cancel(d);
    }), rtl::EAbort);
    EXPECT_EQ(name, QStringLiteral("ACME WIDGETS INC"));
    EXPECT_FALSE(marked);
}

TEST_F(WriterTest, DeletingAPayerFromTheListRewritesTheFile)
{
    WriteTwoPayers();
    TMagBase viewer;
    // A read-only viewer opens the existing file to list its filers; its list offers Delete
    // instead of Append and a Close button.
    viewer.SetReadOnlyView(true);
    viewer.SetFileName(folder);
    ui::ScriptedModalRunner runner;
    // Starts at -1 so a second list that never appears fails the check.
    int rowsAfter = -1;
    runner.Then(QStringLiteral("frmAppend"), [](QDialog* d) {
        auto* list = static_cast<TfrmAppend*>(d);
        EXPECT_FALSE(list->bAppend->isVisible());
        EXPECT_TRUE(list->bDelete->isVisible());
        EXPECT_EQ(list->bCancel->text(), QStringLiteral("&Close"));
        list->ListView1->setCurrentItem(list->ListView1->topLevelItem(0));
        // Delete asks for the confirmation answered below and then shows the list again with what
        // is left.
        list->bDelete->click();
        return d->result();
    });
    // The list comes back with what is left; closing it ends the command.
    runner.Then(QStringLiteral("frmAppend"), [&](QDialog* d) {
        rowsAfter = static_cast<TfrmAppend*>(d)->ListView1->topLevelItemCount();
        return Cancel(d);
    });
    // Yes to the confirmation that names the selected filer.
    prompter.Answer(ui::Yes, QStringLiteral("Okay to delete\r\n\r\nACME WIDGETS INC\r\n\r\nfrom this transmittal?"));
    // Closing the list ends the command with EAbort; the file is then closed before it is read
    // back.
    EXPECT_THROW(viewer.Open(), rtl::EAbort);
    viewer.CloseFile();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(rowsAfter, 1);
    EXPECT_EQ(CompareWithGolden(ReadFile(IrsTax()), QStringLiteral("efile/irstax_deleted.txt")), QString());
}

TEST_F(WriterTest, DeletingTheMiddleOfThreePayersTakesItsStateTotalsToo)
{
    TMag1099MISC first;
    Run(first, kAcme, {kDoe});
    {
        // BETA's payees carry CF/SF codes, so its block ends in two K records.
        TMag1099MISC w;
        OnLine(kBeta);
        ui::ScriptedModalRunner runner;
        // The file already exists, so the list appears and the fixture's Append answer continues
        // the file.
        runner.Then(QStringLiteral("frmAppend"), Append);
        w.SetFileName(folder);
        w.Open();
        FillTransmitter(w);
        FillPayer(w, kBeta);
        w.BeginPayer();
        FillPayee(w, kSmith, 6);
        w.WritePayee();
        FillPayee(w, kOBrien, 34);
        w.WritePayee();
        w.WriteCRecord();
        w.WriteKRecords();
        w.FinishFile();
        w.CloseFile();
    }
    TMag1099MISC third;
    Run(third, kAcme, {kDoe, kDoe}, Append);
    // T, ACME's A B C, BETA's A B B C K K, the second ACME block's A B B C, and F: 15 records.
    ASSERT_EQ(Records(ReadFile(IrsTax())).size(), 1 + 3 + 6 + 4 + 1);

    TMagBase viewer;
    viewer.SetReadOnlyView(true);
    viewer.SetFileName(folder);
    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("frmAppend"), [](QDialog* d) {
        auto* list = static_cast<TfrmAppend*>(d);
        EXPECT_EQ(list->lbARecords->text(), QStringLiteral("Total filers: 3"));
        // Row 1 is BETA, the middle filer.
        list->ListView1->setCurrentItem(list->ListView1->topLevelItem(1));
        list->bDelete->click();
        return d->result();
    });
    runner.Then(QStringLiteral("frmAppend"), [](QDialog* d) {
        EXPECT_EQ(static_cast<TfrmAppend*>(d)->lbARecords->text(), QStringLiteral("Total filers: 2"));
        return Cancel(d);
    });
    // The confirmation must name BETA SERVICES LLC.
    prompter.Answer(ui::Yes, QStringLiteral("BETA SERVICES LLC"));
    EXPECT_THROW(viewer.Open(), rtl::EAbort);

    const QList<QByteArray> records = Records(ReadFile(IrsTax()));
    QString types;
    for (const QByteArray& r : records)
        types += QLatin1Char(r.at(0));
    // All six of BETA's records, its two K records included, are gone.
    EXPECT_EQ(types, QStringLiteral("TABCABBCF"));
    // Sequence numbers in columns 500-507 are renumbered 1 to 9 after the removal.
    for (int i = 0; i < records.size(); ++i)
        EXPECT_EQ(Columns(records[i], 500, 507), Vexa::PadLeftZeros(8, QString::number(i + 1))) << i;
    // The T record's payee count drops to 3 (one and two), and F counts two payers and three
    // payees.
    EXPECT_EQ(Columns(records.first(), 296, 303), QStringLiteral("00000003"));
    EXPECT_EQ(Columns(records.last(), 1, 9), QStringLiteral("F00000002"));
    EXPECT_EQ(Columns(records.last(), 50, 57), QStringLiteral("00000003"));
    // The fifth record, the second A, has its payer name from column 53.
    EXPECT_EQ(Columns(records[4], 53, 60), QStringLiteral("ACME WID"));
}

TEST_F(WriterTest, DeletingTheOnlyPayerRemovesTheFile)
{
    TMag1099MISC first;
    Run(first, kAcme, {kDoe});
    TMagBase viewer;
    viewer.SetReadOnlyView(true);
    viewer.SetFileName(folder);
    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("frmAppend"), [](QDialog* d) {
        auto* list = static_cast<TfrmAppend*>(d);
        list->ListView1->setCurrentItem(list->ListView1->topLevelItem(0));
        list->bDelete->click();
        return d->result();
    });
    prompter.Answer(ui::Yes);
    EXPECT_THROW(viewer.Open(), rtl::EAbort);
    EXPECT_FALSE(QFile::exists(IrsTax()));
}

TEST_F(WriterTest, StateTotalsFollowThePayerInCodeOrder)
{
    TMag1099MISC w;
    // The steps of a run written out, so each payee can carry its own code and taxes: open,
    // transmitter, payer, payees, C, K records, finish, close.
    OnLine(kAcme);
    w.SetFileName(folder);
    w.Open();
    FillTransmitter(w);
    FillPayer(w, kAcme);
    w.BeginPayer();
    // Doe goes under code 34 with 120.00; the fourth and fifth arguments are the state and local
    // tax, as the K totals below show.
    FillPayee(w, kDoe, 34, Currency::FromDollars(120));
    w.WritePayee();
    FillPayee(w, kSmith, 6, Currency::FromCents(1525), Currency::FromCents(310));
    w.WritePayee();
    // A negative state tax is kept; only the payee amounts are made positive.
    FillPayee(w, kOBrien, 6, Currency::FromCents(-200));
    w.WritePayee();
    w.WriteCRecord();
    w.WriteKRecords();
    w.FinishFile();
    w.CloseFile();
    // (The whole file of a combined federal/state payer is made by the
    // Electronic Reporting command itself: see the command's tests.)
    const QList<QByteArray> records = Records(ReadFile(IrsTax()));
    QString types;
    for (const QByteArray& r : records)
        types += QLatin1Char(r.at(0));
    // Three B records, the C, then one K per code used: 06 comes before 34 even though Doe (34)
    // was written first.
    ASSERT_EQ(types, QStringLiteral("TABBBCKKF"));
    const QByteArray& first = records[6];
    const QByteArray& second = records[7];
    EXPECT_EQ(Columns(first, 747, 748), QStringLiteral("06"));
    // The code 06 K counts two payees, Smith and O'Brien.
    EXPECT_EQ(Columns(first, 2, 9), QStringLiteral("00000002"));
    EXPECT_EQ(Columns(first, 16, 33), QStringLiteral("000000000000120050"));   // Smith's box 1
    EXPECT_EQ(Columns(first, 707, 724), QStringLiteral("000000000000001325"));  // 15.25 and -2.00
    EXPECT_EQ(Columns(first, 725, 742), QStringLiteral("000000000000000310"));
    EXPECT_EQ(Columns(second, 747, 748), QStringLiteral("34"));
    EXPECT_EQ(Columns(second, 2, 9), QStringLiteral("00000001"));
    // The code 34 K holds Doe alone, with 120.00 of state tax.
    EXPECT_EQ(Columns(second, 707, 724), QStringLiteral("000000000000012000"));
    for (int i = 0; i < records.size(); ++i)
        EXPECT_EQ(Columns(records[i], 500, 507), Vexa::PadLeftZeros(8, QString::number(i + 1))) << i;
}

// Amounts with a fraction of a cent: each payee record drops it, so the
// payer's totals and the state totals must add the cents the payee records
// show, not the amounts behind them (three times 10.005 is 30.00 in the
// file, never 30.01).
TEST_F(WriterTest, TotalsAreTheSumsOfTheCentsThePayeeRecordsShow)
{
    TMag1099B w;  // a form whose losses stay negative
    OnLine(kAcme);
    w.SetFileName(folder);
    w.Open();
    FillTransmitter(w);
    FillPayer(w, kAcme);
    // With the combined flag set each payee carries its code and K records are written: two payees
    // under 6 and one under 34.
    w.CombinedFedState = true;
    w.BeginPayer();
    const Currency fraction = Currency::FromRaw(100050);   // 10.005
    const Currency loss = Currency::FromRaw(-20099);       // -2.0099
    const Currency tax = Currency::FromRaw(10099);         // 1.0099
    for (int i = 0; i < 3; ++i) {
        Payee p = kDoe;
        // Amount 16 of FromRaw(1) to FromRaw(3) is under a cent, so each record writes 0 and the C
        // and K totals of amount 16 must be 0 too.
        p.amounts = {{2, fraction}, {3, loss}, {16, Currency::FromRaw(i + 1)}};
        // The third payee goes under 34, the first two under 6; the state tax 1.0099 is written as
        // 1.00 in each record, so the code 06 K holds 2.00.
        FillPayee(w, p, i == 2 ? 34 : 6, tax, Currency::FromRaw(50));
        w.WritePayee();
    }
    w.WriteCRecord();
    w.WriteKRecords();
    w.FinishFile();
    w.CloseFile();

    const QList<QByteArray> records = Records(ReadFile(IrsTax()));
    // The sums of a column over the payee records, all of them or those of one CF/SF code.
    const auto sum = [&](int first, int width, const char* code) {
        qint64 cents = 0;
        for (const QByteArray& r : records)
            if (r.startsWith('B') && (!code || Columns(r, 747, 748) == QLatin1String(code)))
                cents += Columns(r, first, first + width - 1).toLongLong();
        return cents;
    };
    // Reads the 18-column total that starts at the given column.
    const auto total = [](const QByteArray& r, int first) { return Columns(r, first, first + 17).toLongLong(); };
    const QByteArray* c = nullptr;
    std::vector<const QByteArray*> k;
    for (const QByteArray& r : records) {
        if (r.startsWith('C'))
            c = &r;
        else if (r.startsWith('K'))
            k.push_back(&r);
    }
    ASSERT_TRUE(c);
    ASSERT_EQ(k.size(), 2u);
    // Amount 2 in columns 67-78: three records of 10.00 add to 3000 cents.
    EXPECT_EQ(sum(67, 12, nullptr), 3000);
    // Amount i sits at 16 + (i - 1) * 18 in the C record and at 55 + (i - 1) * 12 in a B record.
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(total(*c, 16 + (i - 1) * 18), sum(55 + (i - 1) * 12, 12, nullptr)) << "C amount " << i;
    EXPECT_EQ(Columns(*c, 34, 51), QStringLiteral("000000000000003000"));
    // Three losses of -2.0099 are written as -2.00 each, so the total is -6.00, not -6.03.
    EXPECT_EQ(Columns(*c, 52, 69), QStringLiteral("-00000000000000600"));
    for (const QByteArray* r : k) {
        const QByteArray code = r->mid(746, 2);
        for (int i = 1; i <= 16; ++i)
            EXPECT_EQ(total(*r, 16 + (i - 1) * 18), sum(55 + (i - 1) * 12, 12, code.constData()))
                << "K " << code.constData() << " amount " << i;
        // State tax sits at 707 in a K and at 723 in a B; local tax at 725 and 735.
        EXPECT_EQ(total(*r, 707), sum(723, 12, code.constData())) << "K " << code.constData() << " state tax";
        EXPECT_EQ(total(*r, 725), sum(735, 12, code.constData())) << "K " << code.constData() << " local tax";
    }
    // The first K is code 06: two state taxes of 1.00.
    EXPECT_EQ(Columns(*k[0], 707, 724), QStringLiteral("000000000000000200"));
}

TEST_F(WriterTest, SingleStateFilesHaveTheirOwnNameAndFraming)
{
    struct Case {
        const char* state;
        const char* golden;
        int size;
    };
    // The OR file is 3750 bytes, five records; the MS golden is ten bytes longer, so the two
    // framings differ.
    for (const Case& c : {Case{"OR", "efile/irstax_or.txt", 3750}, Case{"MS", "efile/irstax_ms.txt", 3760}}) {
        SCOPED_TRACE(c.state);
        // With a state chosen the run names its file IRSTAX_ACME_1099-MISC_ plus the state, as
        // FileName() must show.
        Main::EfileSingleState = QLatin1String(c.state);
        const QString name = folder + QStringLiteral("/IRSTAX_ACME_1099-MISC_") + QLatin1String(c.state) +
                             QStringLiteral(".TXT");
        // An old file of that name is replaced, never appended to.
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(3000, 'x'));
        old.close();
        TMag1099MISC w;
        Run(w, kAcme, {kDoe});
        EXPECT_EQ(w.FileName(), name);
        const QByteArray bytes = ReadFile(name);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(CompareWithGolden(bytes, QLatin1String(c.golden)), QString());
    }
    // A single-state run makes no federal IRSTAX file.
    EXPECT_FALSE(QFile::exists(IrsTax()));
}

TEST_F(WriterTest, ViewModeNamesTheFederalFileEvenWithASingleStateChosen)
{
    Main::EfileSingleState = QStringLiteral("OR");
    TMagBase viewer;
    viewer.SetReadOnlyView(true);
    // Even with a trailing slash and a state chosen, the viewer names the federal file.
    viewer.SetFileName(folder + QLatin1Char('/'));
    EXPECT_EQ(viewer.FileName(), IrsTax());
}

TEST_F(WriterTest, ThreePayersAndFortyPayeesInTheEndRecord)
{
    // Twenty copies of one payee; the three runs take 20, 15 and 5 of them, 40 in all.
    std::vector<Payee> many;
    for (int i = 0; i < 20; ++i)
        many.push_back(kDoe);
    TMag1099MISC first;
    Run(first, kAcme, many);
    TMag1099MISC second;
    Run(second, kBeta, std::vector<Payee>(many.begin(), many.begin() + 15), Append);
    TMag1099MISC third;
    Run(third, kAcme, std::vector<Payee>(many.begin(), many.begin() + 5), Append);
    const QList<QByteArray> records = Records(ReadFile(IrsTax()));
    // One T, an A and a C for each of three payers, 40 B records and one F: 48.
    ASSERT_EQ(records.size(), 1 + 3 * 2 + 40 + 1);
    const QByteArray& f = records.last();
    // F counts three payers, then 21 zeros and 19 blanks, then 40 payees in 50-57; the T record
    // repeats 40 in 296-303.
    EXPECT_EQ(Columns(f, 1, 9), QStringLiteral("F00000003"));
    EXPECT_EQ(Columns(f, 10, 30), QString(21, QLatin1Char('0')));
    EXPECT_EQ(Columns(f, 31, 49), QString(19, QLatin1Char(' ')));
    EXPECT_EQ(Columns(f, 50, 57), QStringLiteral("00000040"));
    EXPECT_EQ(Columns(records.first(), 296, 303), QStringLiteral("00000040"));
    for (int i = 0; i < records.size(); ++i)
        EXPECT_EQ(Columns(records[i], 500, 507), Vexa::PadLeftZeros(8, QString::number(i + 1))) << i;
}

TEST_F(WriterTest, RunWithoutPayeesLeavesNoNewFile)
{
    TMag1099MISC w;
    // No payee means no file: the run reports and aborts before anything is written.
    prompter.Answer(ui::Ok, QStringLiteral("There are no records to report"));
    EXPECT_THROW(Run(w, kAcme, {}), rtl::EAbort);
    EXPECT_FALSE(QFile::exists(IrsTax()));
}

TEST_F(WriterTest, SingleStateRunWithoutPayeesNamesTheState)
{
    Main::EfileSingleState = QStringLiteral("OR");
    TMag1099MISC w;
    // The message names the chosen state in quotes, and the folder stays empty.
    prompter.Answer(ui::Ok, QStringLiteral("There are no \"OR\" records to report"));
    EXPECT_THROW(Run(w, kAcme, {}), rtl::EAbort);
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(WriterTest, AppendedRunWithoutPayeesAddsAnEmptyPayerBlock)
{
    TMag1099MISC first;
    Run(first, kAcme, {kDoe});
    TMag1099MISC second;
    // An appended run with no payees still adds BETA's A and C: T A B C A C F, seven records.
    Run(second, kBeta, {}, Append);
    const QList<QByteArray> records = Records(ReadFile(IrsTax()));
    ASSERT_EQ(records.size(), 7);
    EXPECT_EQ(Columns(records[5], 1, 9), QStringLiteral("C00000000"));
    // The empty C counts zero payees and its 16 totals of 18 columns are all zeros.
    EXPECT_EQ(Columns(records[5], 16, 303), QString(16 * 18, QLatin1Char('0')));
    EXPECT_EQ(Columns(records[6], 1, 9), QStringLiteral("F00000002"));
}

TEST_F(WriterTest, EmptyExistingFileIsWrittenFromTheStart)
{
    // A zero-length file is written as a new one: the result equals the new-file golden.
    QFile empty(IrsTax());
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    TMag1099MISC w;
    Run(w, kAcme, {kDoe});
    EXPECT_EQ(CompareWithGolden(ReadFile(IrsTax()), QStringLiteral("efile/irstax_new_misc.txt")), QString());
}

TEST_F(WriterTest, BrokenFilesAreRefused)
{
    const QByteArray good = testsupport::ReadFile(testsupport::GoldenPath(QStringLiteral("efile/irstax_append.txt")));
    QByteArray twoT = good;
    // Byte 3000 is the first column of the fifth record; a T there makes a second transmitter
    // record.
    twoT.replace(750 * 4, 1, "T");
    struct Case {
        const char* what;
        QByteArray bytes;
        QString message;
    };
    // 2999 bytes is one short of four 750-byte records; 3000 x bytes are long enough but hold no T
    // record.
    const std::vector<Case> cases = {
        {"shorter than four records", good.left(2999), IrsTax() + QStringLiteral(" is corrupt")},
        {"no transmitter", QByteArray(3000, 'x'), QStringLiteral("Transmitter record not found")},
        {"two transmitters", twoT, QStringLiteral("Too many Transmitter records")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(IrsTax());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        TMag1099MISC w;
        prompter.Answer(ui::Ok, c.message);
        EXPECT_THROW(Run(w, kBeta, {kSmith}), rtl::EAbort);
        // A refused file is left exactly as it was.
        EXPECT_EQ(ReadFile(IrsTax()), c.bytes);
    }
}

TEST_F(WriterTest, FolderThatCannotTakeTheFileOffersRetry)
{
    TMag1099MISC w;
    // The folder does not exist, so creating the file fails.
    w.SetFileName(folder + QStringLiteral("/missing"));
    // Retry tries again and fails again; the second answer gives only the start of the message,
    // and Cancel ends the run with EAbort.
    prompter.Answer(ui::Retry, QStringLiteral("Cannot create ") + folder + QStringLiteral("/missing/IRSTAX"));
    prompter.Answer(ui::Cancel, QStringLiteral("Cannot create "));
    EXPECT_THROW(w.Open(), rtl::EAbort);
    EXPECT_TRUE(prompter.AllAnswered());
}

}  // namespace
}  // namespace writer_test
