// The 1099-CAP register listing rendered to listings: the shareholders'
// columns, the count a little to the right, the sort lines of its own, and
// the Missing TIN variant, after which the table is whole again.
#include "property/CapPrintFixture.h"

#include "corereports/ControlReportFixture.h"
#include "forms/property/RCAPREG.h"
#include "property/ReportCapture.h"

namespace capregister_test {

using namespace capprint_test;
using ctlreport_test::LeftOf;

// Drives the 1099-CAP window's register menus through scripted previews and checks what the
// ReportCapture base collects into previews and titles. Each run needs its own AnswerPreview
// queued on the runner before the menu is clicked, and each run appends one listing. The listings
// are checked against golden files and for single texts. The Missing TIN test also checks that the
// window's table is neither filtered nor short of rows afterwards.
class CapRegisterTest : public reportcapture_test::ReportCapture<CapPrintTest> {};

TEST_F(CapRegisterTest, RegisterListsTheShareholders)
{
    // Six returns, the void and the printed one among them. The register lists every one, so its
    // count reads 6.
    AddSixCaps(OpenCap());
    ui::ScriptedModalRunner runner;
    // The index in force picks the sort line: IX_DEFAULT gives "Sorted by Natural Order" and
    // IX_NAME1 gives "Sorted by Shareholder Name".
    window->txForm().SetIndexName(QStringLiteral("IX_DEFAULT"));
    AnswerPreview(runner);
    window->muMainFileRegisterListingClick(QStringLiteral("muMainFileRegisterListing"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(titles[0], QStringLiteral("1099-CAP Register Listing"));
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(previews[0]).toUtf8(),
                                             QStringLiteral("property/register-cap.txt")),
              QString());
    const QStringList texts = ctlreport_test::Texts(previews[0]);
    for (const char* text : {"Shareholder's Name", "Taxpayer ID", "Street Address", "Apt.", "Account Number",
                             "Total shareholders recorded:", "Sorted by Natural Order", "CAP-100", "VOID", "(G)",
                             "75001 PARIS FRANCE"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [text](const QString& t) { return t.trimmed() == QLatin1String(text); }))
            << text;
    // The count's left edge is expected at 0.5 + 2.06 = 2.56, which is the "little to the right"
    // the overview speaks of.
    EXPECT_NEAR(LeftOf(previews[0], QStringLiteral("6")), 0.5 + 2.06, 0.001);
    // Once the preview is done, the register report's global pointer is cleared again.
    EXPECT_EQ(rptCAPRegister, nullptr);

    window->txForm().SetIndexName(QStringLiteral("IX_NAME1"));
    AnswerPreview(runner);
    window->muMainFileRegisterListingClick(QStringLiteral("muMainFileRegisterListing"));
    ASSERT_EQ(previews.size(), 2);
    EXPECT_TRUE(ctlreport_test::Texts(previews[1]).contains(QStringLiteral("Sorted by Shareholder Name")));
    // No modal dialog came up that the runner had not been told to expect.
    EXPECT_TRUE(runner.unexpected.empty());
}

// Only the shareholders without a usable TIN, one line each, under the
// variant's title; the 1099-CAP has no CFSP Exception Register.
TEST_F(CapRegisterTest, MissingTINRegisterListsItsShareholders)
{
    db::Table& returns = OpenCap();
    AddSixCaps(returns);
    // A TIN made of one digit repeated nine times must count as missing, as the expected list
    // below shows.
    AppendCap(returns, {{"TIN", "111111111"}, {"Name1", "ONE DIGIT NINE TIMES"}});
    AppendCap(returns, {{"TIN", ""}, {"Name1", "NO TIN HOLDER"}, {"Name2", "C/O TRUSTEE"}});
    // The rows were appended straight into the table, so the window's form is refreshed to see
    // them.
    window->txForm().Refresh();
    window->txForm().SetIndexName(QStringLiteral("IX_DEFAULT"));
    EXPECT_TRUE(std::none_of(window->Desc().menus.begin(), window->Desc().menus.end(), [](const entry::MenuItem& m) {
        return m.name == QLatin1String("muMainFileCFSPExceptionReport");
    }));
    ui::ScriptedModalRunner runner;
    AnswerPreview(runner);
    window->RunMenu(QStringLiteral("muMainFileMissingTINReport"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(titles[0], QStringLiteral("1099-CAP Missing TIN Register"));
    EXPECT_EQ(testsupport::CompareWithGolden(previews[0].toUtf8(),
                                             QStringLiteral("property/register-cap-missing-tin.txt")),
              QString());
    const QStringList texts = ctlreport_test::Texts(previews[0]);
    QStringList listed;
    // Only the candidate names are kept. FOURTH HOLDER passes this filter but has a usable TIN, so
    // its absence from the result is checked too.
    for (const QString& text : texts)
        if (text.endsWith(QLatin1String("HOLDER")) || text.contains(QLatin1String("PUBLIC")) ||
            text == QLatin1String("ALREADY PRINTED") || text == QLatin1String("ONE DIGIT NINE TIMES"))
            listed << text;
    // 987654321 and the fixture's default 123456789 are made-up numbers.
    EXPECT_EQ(listed, QStringList({"JOHN Q PUBLIC", "VOIDED HOLDER", "ALREADY PRINTED", "ONE DIGIT NINE TIMES",
                                   "NO TIN HOLDER"}));
    EXPECT_FALSE(texts.contains(QStringLiteral("C/O TRUSTEE")));
    // The variant narrows the table only while it runs: afterwards there is no filter, and all 8
    // rows (six plus two) are back.
    EXPECT_FALSE(window->txForm().Filtered());
    EXPECT_EQ(window->txForm().RecordCount(), 8);
    EXPECT_TRUE(runner.unexpected.empty());
}

}  // namespace capregister_test
