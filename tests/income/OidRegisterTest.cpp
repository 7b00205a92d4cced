// The 1099-OID register listing rendered to listings: the recipients with
// the second TIN notice on their second line, the order line; its Missing
// TIN and CFSP Exception variants, after which the table is whole again.
#include "income/OidPrintFixture.h"

#include "corereports/ControlReportFixture.h"
#include "forms/income/ROidReg.h"
#include "property/ReportCapture.h"

namespace oidregister_test {

using namespace oidprint_test;

// The reports under test land in previews and titles, one entry for each previewed report in the
// order the reports ran, so later runs add entries instead of replacing them.
class OidRegisterTest : public reportcapture_test::ReportCapture<OidPrintTest> {
protected:
    // Only whole text items match after trimming, so "2nd Notice" matches "  2nd Notice " but not
    // a longer item that merely contains it.
    bool Shows(const QString& listing, const char* text)
    {
        const QStringList texts = ctlreport_test::Texts(listing);
        return std::any_of(texts.begin(), texts.end(),
                           [text](const QString& t) { return t.trimmed() == QLatin1String(text); });
    }
};

TEST_F(OidRegisterTest, RegisterListsTheRecipientsWithTheSecondTINNotice)
{
    db::Table& returns = OpenOid();
    AddFiveOids(returns);
    window->txForm().SetIndexName(QStringLiteral("IX_DEFAULT"));
    // Each report run needs its own AnswerPreview first, and runner.unexpected stays empty only if
    // no unscripted dialog appeared.
    ui::ScriptedModalRunner runner;
    AnswerPreview(runner);
    window->muMainFileRegisterListingClick(QStringLiteral("muMainFileRegisterListing"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(titles[0], QStringLiteral("1099-OID Register Listing"));
    // The listing is sorted before the golden comparison, while the checks below use the unsorted
    // listing.
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(previews[0]).toUtf8(),
                                             QStringLiteral("income/register-oid.txt")),
              QString());
    for (const char* text : {"Recipient's Name", "Total recipients recorded:", "Sorted by Natural Order", "OID-100",
                             "VOID", "(G)", "2nd Notice", "75001 PARIS FRANCE", "ATTN TREASURER", "36-1112222"})
        EXPECT_TRUE(Shows(previews[0], text)) << text;
    // The register report object is gone once its preview is done, so rptOIDRegister reads null
    // again.
    EXPECT_EQ(rptOIDRegister, nullptr);

    // Changing the index changes only the order line that the second run prints.
    window->txForm().SetIndexName(QStringLiteral("IX_NAME1"));
    AnswerPreview(runner);
    window->muMainFileRegisterListingClick(QStringLiteral("muMainFileRegisterListing"));
    // The second listing is at index 1 because previews keeps growing across runs.
    ASSERT_EQ(previews.size(), 2);
    EXPECT_TRUE(Shows(previews[1], "Sorted by Recipient Name"));
    EXPECT_TRUE(runner.unexpected.empty());
}

// The variants: the recipients without a usable TIN, and those without a
// CFSP state with their second lines.
TEST_F(OidRegisterTest, MissingTINAndCFSPExceptionRegisters)
{
    db::Table& returns = OpenOid();
    AddFiveOids(returns);
    // A sixth return with an all-zero TIN but a CFSP state, so it belongs in the missing TIN
    // register and not in the CFSP exception one.
    AppendOid(returns, {{"TIN", "000000000"}, {"Name1", "ZERO TIN"}, {"CFSP", "IL"}});
    // The refresh lets the window's table see the appended row before the reports run.
    window->txForm().Refresh();
    window->txForm().SetIndexName(QStringLiteral("IX_DEFAULT"));
    ui::ScriptedModalRunner runner;
    AnswerPreview(runner);
    window->RunMenu(QStringLiteral("muMainFileMissingTINReport"));
    AnswerPreview(runner);
    window->RunMenu(QStringLiteral("muMainFileCFSPExceptionReport"));
    ASSERT_EQ(previews.size(), 2);
    EXPECT_EQ(titles, QStringList({"1099-OID Missing TIN Register", "1099-OID CFSP Exception Register"}));
    EXPECT_EQ(testsupport::CompareWithGolden(previews[0].toUtf8(), QStringLiteral("income/register-oid-missing-tin.txt")),
              QString());
    EXPECT_EQ(testsupport::CompareWithGolden(previews[1].toUtf8(), QStringLiteral("income/register-oid-cfsp.txt")),
              QString());
    EXPECT_TRUE(Shows(previews[0], "ZERO TIN"));
    EXPECT_FALSE(Shows(previews[0], "MARIE DUPONT"));
    EXPECT_FALSE(Shows(previews[1], "ZERO TIN"));
    EXPECT_TRUE(Shows(previews[1], "2nd Notice"));
    // Both variants leave the window's table unfiltered, with all six returns visible again.
    EXPECT_FALSE(window->txForm().Filtered());
    EXPECT_EQ(window->txForm().RecordCount(), 6);
    EXPECT_TRUE(runner.unexpected.empty());
}

}  // namespace oidregister_test
