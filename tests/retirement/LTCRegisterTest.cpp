// The 1099-LTC register listing rendered to listings: the policyholders'
// column and count, the order lines of the natural order and of the order by
// policyholder name, the second line of a void or corrected return; its
// Missing TIN and TIN Matching Error variants, after which the table is
// whole again. The 1099-LTC has no CFSP Exception Register.
#include "retirement/LTCPrintFixture.h"

#include "corereports/ControlReportFixture.h"
#include "forms/retirement/RLtcReg.h"
#include "property/ReportCapture.h"

namespace ltcregister_test {

using namespace ltcprint_test;

// Adds the report capture over the 1099-LTC print fixture; each preview's rendered listing and
// title are collected in previews and titles.
class LTCRegisterTest : public reportcapture_test::ReportCapture<LTCPrintTest> {
protected:
    // Trims each text item before comparing, so a match does not depend on column padding.
    bool Shows(const QString& listing, const char* text)
    {
        const QStringList texts = ctlreport_test::Texts(listing);
        return std::any_of(texts.begin(), texts.end(),
                           [text](const QString& t) { return t.trimmed() == QLatin1String(text); });
    }
};

TEST_F(LTCRegisterTest, RegisterListsThePolicyholders)
{
    db::Table& returns = OpenLTC();
    AddSixLTCs(returns);
    // A seventh return, void and corrected, supplies the "VOID" and "(G)" marks the listing is
    // checked for.
    AppendLTC(returns, {{"Name1", "VOID CORRECTED"}, {"CorrectedG", "True"}, {"Void", "True"}});
    window->txForm().SetIndexName(QStringLiteral("IX_DEFAULT"));
    ui::ScriptedModalRunner runner;
    AnswerPreview(runner);
    window->muMainFileRegisterListingClick(QStringLiteral("muMainFileRegisterListing"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(titles[0], QStringLiteral("1099-LTC Register Listing"));
    // The listing is sorted before comparison; an empty string back means it matches the golden
    // file.
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(previews[0]).toUtf8(),
                                             QStringLiteral("retirement/register-ltc.txt")),
              QString());
    for (const char* text : {"Policyholder's Name", "Taxpayer ID", "Street Address", "Apt.", "Account Number",
                             "Total policyholders recorded:", "Sorted by Natural Order", "LTC-100", "VOID", "(G)",
                             "75001 PARIS FRANCE", "ATTN TRUSTEE", "987-65-4321"})
        EXPECT_TRUE(Shows(previews[0], text)) << text;
    EXPECT_FALSE(Shows(previews[0], "2nd Notice"));
    // The hash: the TINs of the six returns that are not void.
    EXPECT_TRUE(Shows(previews[0], QByteArray::number(987654321LL + 361112222 + 123456789 + 555667777 + 444556666)
                                       .constData()));
    // The register report object is gone once its preview has run.
    EXPECT_EQ(rptLTCRegister, nullptr);

    // Switching the index to IX_NAME1 changes the listing's order line to "Sorted by Policyholder
    // Name".
    window->txForm().SetIndexName(QStringLiteral("IX_NAME1"));
    AnswerPreview(runner);
    window->muMainFileRegisterListingClick(QStringLiteral("muMainFileRegisterListing"));
    ASSERT_EQ(previews.size(), 2);
    EXPECT_TRUE(Shows(previews[1], "Sorted by Policyholder Name"));
    // An empty unexpected list means every dialog raised was one the runner was scripted for.
    EXPECT_TRUE(runner.unexpected.empty());
}

TEST_F(LTCRegisterTest, MissingTINAndTINMatchingErrorRegisters)
{
    db::Table& returns = OpenLTC();
    AddSixLTCs(returns);
    // An empty TIN with a second name line: it is expected in the Missing TIN register, but
    // without its second line.
    AppendLTC(returns, {{"TIN", ""}, {"Name1", "NO TIN HOLDER"}, {"Name2", "C/O TRUSTEE"}});
    // Eight digits with BulkTinResult 3: it is expected only in the TIN Matching Error register.
    AppendLTC(returns, {{"TIN", "12345678"}, {"Name1", "EIGHT DIGITS"}, {"BulkTinResult", "3"}});
    AppendLTC(returns, {{"TIN", "222334444"}, {"Name1", "MATCHED FIVE"}, {"BulkTinResult", "5"}});
    // Refresh so the window's table sees the three rows appended past it.
    window->txForm().Refresh();
    window->txForm().SetIndexName(QStringLiteral("IX_DEFAULT"));
    // The 1099-LTC window offers no CFSP exception menu entry.
    EXPECT_TRUE(std::none_of(window->Desc().menus.begin(), window->Desc().menus.end(), [](const entry::MenuItem& m) {
        return m.name == QLatin1String("muMainFileCFSPExceptionReport");
    }));
    ui::ScriptedModalRunner runner;
    // Each report run needs its own scripted preview answer, queued before the menu runs.
    AnswerPreview(runner);
    window->RunMenu(QStringLiteral("muMainFileMissingTINReport"));
    AnswerPreview(runner);
    window->RunMenu(QStringLiteral("muMainFileTINErrorReport"));
    ASSERT_EQ(previews.size(), 2);
    EXPECT_EQ(titles, QStringList({"1099-LTC Missing TIN Register", "1099-LTC TIN Matching Error Register"}));
    EXPECT_EQ(testsupport::CompareWithGolden(previews[0].toUtf8(), QStringLiteral("retirement/register-ltc-missing-tin.txt")),
              QString());
    EXPECT_EQ(testsupport::CompareWithGolden(previews[1].toUtf8(), QStringLiteral("retirement/register-ltc-tin-error.txt")),
              QString());
    // Keeps only the policyholder names of interest, in the order the listing shows them.
    const auto listed = [](const QString& listing) {
        QStringList names;
        for (const QString& text : ctlreport_test::Texts(listing))
            if (text.endsWith(QLatin1String("HOLDER")) || text.contains(QLatin1String("PUBLIC")) ||
                text == QLatin1String("ALREADY PRINTED") || text == QLatin1String("EIGHT DIGITS") ||
                text == QLatin1String("MATCHED FIVE"))
                names << text;
        return names;
    };
    // 987654321 and the fixture's default 123456789 are made-up numbers.
    EXPECT_EQ(listed(previews[0]),
              QStringList({"JANE Q PUBLIC", "VOIDED HOLDER", "ALREADY PRINTED", "NO TIN HOLDER"}));
    // BulkTinResult 5 keeps "MATCHED FIVE" off the error register, while 3 puts "EIGHT DIGITS" on
    // it.
    EXPECT_EQ(listed(previews[1]), QStringList({"EIGHT DIGITS"}));
    EXPECT_FALSE(ctlreport_test::Texts(previews[0]).contains(QStringLiteral("C/O TRUSTEE")));
    EXPECT_FALSE(ctlreport_test::Texts(previews[0]).contains(QStringLiteral("VOID")));
    // The register runs filter the table; afterwards no filter remains and all nine rows are back.
    EXPECT_FALSE(window->txForm().Filtered());
    EXPECT_EQ(window->txForm().RecordCount(), 9);
    EXPECT_TRUE(runner.unexpected.empty());
}

}  // namespace ltcregister_test
