// The W-2G's dot-matrix run: a page of two forms, the 1096 and the alignment
// forms byte for byte against streams written from the layouts, the page fed
// out after an odd form, a run with nothing to print, one selected return;
// and the Print Forms command, whose laser letter opens the driver dialog.
#include "w2g/W2GPrintFixture.h"

#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "printing/Dotprt.h"
#include "printing/VexaPrt.h"
#include "shell/Main.h"

namespace {

using namespace w2g_test;

class W2GRawPrintTest : public W2GPrintTest {
protected:
    QStringList PrintedNames() { return GdiRunTest::PrintedNames(window->txForm()); }
};

TEST_F(W2GRawPrintTest, PageOfTwoFormsAsTheLayoutPlacesThem)
{
    db::Table& returns = OpenW2G();
    AddFourW2Gs(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintDotMatrixRun();

    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("w2g/dot-w2g-page.txt")), QString());
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 2"));
    EXPECT_EQ(PrintedNames(), QStringList({"JOHN Q PUBLIC", "LUCKY STRIKE LLC", "ALREADY PRINTED"}));

    // Everything is marked: a second run prints nothing and feeds no page.
    window->PrintDotMatrixRun();
    EXPECT_EQ(Output(), QByteArray());
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 0"));
}

// An odd form leaves the lower half of its page empty: the 33 lines of the
// lower form are fed out, so that the next job starts on a new page.
TEST_F(W2GRawPrintTest, OddFormFeedsOutTheLowerHalf)
{
    db::Table& returns = OpenW2G();
    AppendW2G(returns, {{"Name1", "FIRST"}});
    AppendW2G(returns, {{"Name1", "SECOND"}});
    AppendW2G(returns, {{"Name1", "THIRD"}});
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();
    const QByteArray three = Output();
    EXPECT_EQ(three.count("\r\n"), 2 * 66);
    QByteArray lowerForm;
    for (int line = 0; line < 33; ++line)
        lowerForm += "\r\n";
    EXPECT_TRUE(three.endsWith(lowerForm)) << "the lower form of the last page is blank";
    EXPECT_EQ(three.left(three.indexOf("THIRD")).count("\r\n"), 66 + 14) << "the third form opens the second page";
}

TEST_F(W2GRawPrintTest, TransmittalFromTheTotalsOfTheMarkedReturns)
{
    db::Table& returns = OpenW2G();
    AddFourW2Gs(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("w2g/dot-w2g-1096.txt")), QString());
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Transmittal 1096 is complete and is now printing"));
}

TEST_F(W2GRawPrintTest, AlignmentFormsAreFilledInMemoryOnly)
{
    services.now = QDateTime(QDate(2015, 1, 20), QTime(9, 30));
    db::Table& returns = OpenW2G();
    AddFourW2Gs(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chAlign->setChecked(true);
    window->PrintDotMatrixRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("w2g/dot-w2g-alignment.txt")), QString());
    EXPECT_EQ(returns.RecordCount(), 4);
    EXPECT_TRUE(GenericPrinter->SuppressZero);
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("The alignment you requested is now printing!"));

    // The alignment 1096 prints its own figures without running the totals.
    dlg.chForm->setChecked(false);
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("w2g/dot-w2g-1096-alignment.txt")), QString());
}

TEST_F(W2GRawPrintTest, NothingToPrintEndsTheJobWithoutAPage)
{
    db::Table& returns = OpenW2G();
    AppendW2G(returns, {{"Name1", "VOIDED"}, {"Void", "True"}});
    AppendW2G(returns, {{"Name1", "DONE"}, {"Printed", "True"}});
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();
    EXPECT_EQ(Output(), QByteArray());
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 0"));
}

// A selected return prints alone, though later returns follow in the order.
TEST_F(W2GRawPrintTest, SelectedReturnPrintsAlone)
{
    db::Table& returns = OpenW2G();
    AppendW2G(returns, {{"Name1", "FIRST"}});
    AppendW2G(returns, {{"Name1", "CHOSEN"}});
    AppendW2G(returns, {{"Name1", "LAST"}});
    returns.First();
    returns.Next();
    window->SetSelectedBookmark(returns.GetBookmark().ToString());
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.SetSingleRecord(returns.FieldByName(QStringLiteral("Counter")).AsInteger());
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();
    const QByteArray page = Output();
    EXPECT_TRUE(page.contains("CHOSEN"));
    EXPECT_FALSE(page.contains("FIRST"));
    EXPECT_FALSE(page.contains("LAST"));
    EXPECT_EQ(page.count("\r\n"), 66);
}

// The W-2G has no laser layout: the letter "L" opens the driver dialog, as "G" does.
TEST_F(W2GRawPrintTest, LaserLetterOpensTheDriverDialog)
{
    const QString saved = Main::ConfigLGD;
    Main::ConfigLGD = QStringLiteral("L");
    OpenW2G();
    ui::ScriptedModalRunner runner;
    QString formType;
    int rowOffsetRow = -1;
    runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
    runner.Then(QStringLiteral("GDIDlg"), [&](QDialog* d) {
        formType = static_cast<TGDIDlg*>(d)->FormType;
        rowOffsetRow = window->Desc().printOffsetRow;
        return int(QDialog::Rejected);
    });
    try {
        window->muMainFilePrintFormsClick();
    } catch (const rtl::EAbort&) {
    }
    Main::ConfigLGD = saved;
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(formType, QStringLiteral("W-2G"));
    EXPECT_EQ(rowOffsetRow, 28);
}

}  // namespace
