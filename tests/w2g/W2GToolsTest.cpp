// The W-2G's tools on its own columns: the totals of its money boxes but the
// wager, Verify's lines about the wager, the date won and the IDs, and a
// backup of the returns restored into equal returns.
#include "w2g/W2GFilingFixture.h"

#include "forms/w2g/W2GForms.h"
#include "framework/entry/ReturnsTotals.h"
#include "framework/entry/ReturnsVerify.h"
#include "framework/importexport/ReturnFiles.h"

namespace w2gfiling_test {
namespace {

class W2GTools : public W2GFilingTest {
protected:
    // Two returns and a void one; the second neither marked for the 1096 nor complete.
    void SeedReturns()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JANE \"LUCKY\" DOE")}, {"Name2", S("c/o Peña, Inc.")},
                   {"Street", S("9 ELM ST")}, {"City", S("PEORIA")}, {"State", S("IL")}, {"Zip", S("61602")},
                   {"ZipExt", S("1234")}, {"Account", S("ID1")}, {"Box1", 1000.25}, {"Box2", QDate(2014, 3, 15)},
                   {"Box3Type", S("7")}, {"Box3Amount", 40.0}, {"Box4", 250.0}, {"Box5", S("TRX-1")},
                   {"Box6", S("R1")}, {"Box7", 12.5}, {"Box8", S("C1")}, {"Box10", S("W1")}, {"Box11", S("ID1")},
                   {"Box12", S("ID2")}, {"Box13", S("IL")}, {"Box14", 1000.25}, {"Box15", 30.0}, {"Box16", 5.0},
                   {"Box17", 1.0}, {"Box18", S("PEORIA")}, {"BulkTinId", 4242}, {"BulkTinResult", S("1")},
                   {"Email", S("j@example.com")}, {"RGuid", S("0123456789ABCDEF0123456789ABCDEF")},
                   {"W9Date", QDate(2014, 1, 5)}, {"Notes", S("First line\r\nsecond ^ line")}, {"Printed", true}});
        AddReturn({{"Name1", S("NO TIN")}, {"Street", S("1 LAKE RD")}, {"City", S("DALLAS")}, {"State", S("TX")},
                   {"Zip", S("75201")}, {"Summary", false}, {"Box1", 600.0}, {"Box3Amount", 7.0}, {"Box4", -1.0},
                   {"Box7", 2.0}, {"BulkTinId", 7}, {"RGuid", S("FEDCBA98")}});
        AddReturn({{"TIN", S("999999999")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Box1", 5000.0}});
        window->txForm().Refresh();
    }
};

// Totals sums the seven money boxes of the form, not the wager; the 1096
// counts only the returns marked for it; the TIN hash adds the TINs.
TEST_F(W2GTools, TotalsSumEveryMoneyBoxButTheWager)
{
    SeedReturns();
    const ReturnsTotals::Columns columns = ReturnsTotals::ColumnsOf(W2GForms::W2GDesc());
    EXPECT_EQ(columns.summed, (QStringList{"Box1", "Box4", "Box7", "Box14", "Box15", "Box16", "Box17"}));
    const ReturnsTotals::Result all = ReturnsTotals::Compute(window->txForm(), columns, false);
    EXPECT_EQ(all.returnCount, 2);
    EXPECT_EQ(all.tinHash, 123456789);
    const std::vector<Currency> sums = {*Currency::Parse(S("1600.25")), *Currency::Parse(S("249")),
                                        *Currency::Parse(S("14.5")),    *Currency::Parse(S("1000.25")),
                                        Currency::FromDollars(30),       Currency::FromDollars(5),
                                        Currency::FromDollars(1)};
    EXPECT_EQ(all.totals, sums);

    prompter.Answer(ui::Ok, S("Total forms tallied = 2\r\rHash of TIN: 123456789\r\r"))
        .Answer(ui::No, S("Would you like a screen print of these totals?"));
    window->muMainFileTotalsClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(window->TotalAmountReported, *Currency::Parse(S("1600.25")));
    EXPECT_EQ(window->FederalWithheldTotal, Currency::FromDollars(249));

    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 1);
    EXPECT_EQ(window->TotalAmountReported, *Currency::Parse(S("1000.25")));
    EXPECT_EQ(window->txForm().RecordCount(), 3) << "the totals are never stored";
}

class RecordingVerify : public ReturnsVerify::Feedback {
public:
    void AddLogLine(const QString& text) override { lines << text; }
    bool Step(int, int) override { return true; }
    QStringList lines;
};

// A complete return gives no line, not even for its account number; an
// incomplete one is told about its wager, date won and IDs after the shared
// lines; the client is in the combined federal/state program, which the
// W-2G is not part of, so no return is asked for a CF/SF state.
TEST_F(W2GTools, VerifyAsksForTheWagerTheDateWonAndAnID)
{
    SeedReturns();
    ASSERT_TRUE(dm->Client.Locate(S("Id"), kClient));
    ASSERT_TRUE(dm->Client.FieldByName(S("CFSP")).AsBoolean());
    RecordingVerify log;
    db::Table& returns = window->txForm();
    returns.SetIndexName(S("IX_DEFAULT"));
    const ReturnsVerify::Outcome outcome =
        ReturnsVerify::Run(dm->Client, returns, W2GForms::W2GDesc().boxLimits, log, W2GForms::W2GDesc().verify);
    EXPECT_EQ(outcome.returns, 2);
    EXPECT_EQ(log.lines, (QStringList{"ID # 2: Taxpayer ID (TIN) not specified",
                                      "ID # 2: Field \"Box4\" must not be negative",
                                      "ID # 2: Type of wager required",
                                      "ID # 2: Date is required",
                                      "ID # 2: IRS may require either a First or Second I.D.",
                                      "",
                                      "Too many TINS are missing!",
                                      "Percentage of TINS missing = 50.00%"}));
}

// The backup holds every stored column, the TIN and its type scrambled, and
// no void return; restoring it over the erased table gives the same returns.
TEST_F(W2GTools, BackupAndRestoreGiveTheSameReturns)
{
    SeedReturns();
    ExpectFileListsNameTheTablesColumns(W2G_f::Definition(kClient),
                                        {"TaxpayerID", "ZipCode", "WagerDescription", "PayerStateID", "EDelivers"});
    ExpectBackupRestoresTheReturns(S("W-2G"), S("00W"));
}

}  // namespace
}  // namespace w2gfiling_test
