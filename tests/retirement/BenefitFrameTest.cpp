// What the frames of the windows on the benefit forms' template hold beside
// one another: the B-Notices pane only where the returns take B-notices
// (1099-OID and 1099-PATR), and the help topic of each CORR (G) box (216 on
// the 1099-LTC, the frame's 211 elsewhere).
#include "entry/EntryFixture.h"
#include "forms/income/FmOID.h"
#include "forms/income/FmPATR.h"
#include "forms/retirement/FmLTC.h"
#include "forms/retirement/FmMSA.h"
#include "forms/retirement/FmQ.h"
#include "forms/retirement/FmR.h"
#include "framework/entry/TxPanel.h"
#include "platform/ui/DBControls.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace benefit_frame_test {
namespace {

using entry_test::kClient;

struct Window {
    const char* form;
    const char* prefix;
    std::function<std::unique_ptr<TEntryWindow>()> open;
    bool bNotices;
    int correctedGHelp;
};

template <class T>
std::unique_ptr<TEntryWindow> Open()
{
    return std::make_unique<T>();
}

const Window kWindows[] = {
    {"1099-Q", "T00Q", &Open<TqlQ>, false, 211},      {"1099-SA", "T00M", &Open<TqlMSA>, false, 211},
    {"1099-LTC", "T00T", &Open<TqlLTC>, false, 216},  {"1099-R", "T009", &Open<TqlR>, false, 211},
    {"1099-OID", "T00D", &Open<TqlOID>, true, 211},   {"1099-PATR", "T007", &Open<TqlPATR>, true, 211},
};

class BenefitFrameTest : public entry_test::EntryTest {};

TEST_F(BenefitFrameTest, BNoticesPaneAndCorrectedHelpOfEachWindow)
{
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.form);
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(w.prefix), QString()));
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(w.prefix), kClient));
        std::unique_ptr<TEntryWindow> window = w.open();
        ASSERT_NE(window->pnBNotices, nullptr);
        EXPECT_EQ(!window->pnBNotices->isHidden(), w.bNotices);
        EXPECT_EQ(entry::FindPlace(window->Desc(), QStringLiteral("pnBNotices")) != nullptr, w.bNotices);
        ASSERT_NE(window->chCorrectedG, nullptr);
        EXPECT_EQ(window->chCorrectedG->property("helpContext").toInt(), w.correctedGHelp);
        // The other boxes of the top row keep the frame's topics.
        EXPECT_EQ(window->chCorrectedC->property("helpContext").toInt(), 212);
        EXPECT_EQ(window->chVoid->property("helpContext").toInt(), 189);
    }
}

}  // namespace
}  // namespace benefit_frame_test
