// The W-2 register listing and its Missing TIN variant, run from the File
// menu: the listing as laid out, the count and hash, the filter on the
// window's table for the variant only while it runs.
#include "common/TestSupport.h"
#include "forms/wage/RW2Reg.h"
#include "wagereports/W2ReportsFixture.h"

namespace {

using namespace w2reports_test;

TEST_F(W2ReportsTest, RegisterListsEveryEmployeeAsLaidOut)
{
    TqlW2& w = OpenSample();
    AnswerDialogs("Register Listing");
    w.RunMenu(S("muMainFileRegisterListing"));
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].title, S("W-2 Register Listing"));
    EXPECT_EQ(testsupport::CompareWithGolden(previews[0].listing.toUtf8(), S("wagereports/register.txt")),
              QString());
    const QStringList texts = Texts(previews[0].listing);
    EXPECT_EQ(texts.value(texts.indexOf(S("Total employees recorded:")) + 1), S("5"));
    EXPECT_EQ(texts.value(texts.indexOf(S("Hash of social security:")) + 1),
              QString::number(123456789LL + 987654321LL));
    EXPECT_EQ(rptW2Register, nullptr);
    EXPECT_TRUE(runner.AllRun());
}

TEST_F(W2ReportsTest, MissingTINRegisterListsOnlyW2sWithoutAnSSN)
{
    TqlW2& w = OpenSample();
    AnswerDialogs("Missing TIN Register");
    bool filtered = false;
    RRegister::PreviewReport = [&](report::Report& r) {
        filtered = Rows().Filtered();
        report::Generator generator(r);
        report::RecordingSink recording;
        generator.Run(recording);
        previews.push_back({r.title, recording.Listing()});
    };
    w.RunMenu(S("muMainFileMissingTINReport"));
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].title, S("W-2 Missing TIN Register"));
    EXPECT_TRUE(filtered);
    EXPECT_EQ(testsupport::CompareWithGolden(previews[0].listing.toUtf8(), S("wagereports/missing-tin.txt")),
              QString());
    EXPECT_FALSE(Rows().Filtered()) << "the window's table comes back whole";
    EXPECT_EQ(Rows().RecordCount(), 5);
}

}  // namespace
