// The options of a W-9 letter run: which items may be checked for the
// current row and how checking one changes the others.
#include "foundation/umsgwindow.h"
#include "platform/settings/Registry.h"
#include "shell/Main.h"
#include "shell/uW9Options.h"

#include <QTemporaryDir>
#include <memory>

#include <QCheckBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace w9options_test {

// With only item 1 checked, `Codes()` still yields 1, 2 and 3, so one item can stand for several
// codes. Item 3 starts disabled.
TEST(W9Options, StartsWithCodes1To3AndNoBNotice)
{
    TfmW9Options options;
    EXPECT_EQ(options.windowTitle(), QStringLiteral("Form W-9 Options"));
    EXPECT_FALSE(options.Checked(TfmW9Options::kSelectedOnly));
    EXPECT_TRUE(options.Checked(1));
    EXPECT_FALSE(options.ResponseItems[3]->isEnabled());
    EXPECT_FALSE(options.BNotice());
    EXPECT_FALSE(options.NothingChosen());
    EXPECT_EQ(options.Codes(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

// A recipient the IRS matched (or a duplicate request) cannot be picked on
// its own unless its TIN was missing; its name is struck out with the reason.
TEST(W9Options, SelectedRecipientOnlyFollowsTheRowsCodeAndTIN)
{
    // The first character of the response is the code and the rest is the TIN. With codes 0 and 5,
    // a real TIN disables selected-only and strikes the name out with a hint ending in "|". Nine
    // zeros, which the comment above calls a missing TIN, leave the item enabled.
    const struct {
        const char* response;
        bool itemEnabled;
        bool struckOut;
        const char* hint;
    } cases[] = {
        {"0111223333", false, true, "Recipient's TIN matches IRS records|"},
        {"0000000000", true, false, ""},
        {"5111223333", false, true, "Duplicate TIN matching request|"},
        {"5000000000", true, false, ""},
        {"3111223333", true, false, ""},
        {"1000000000", true, false, ""},
        {"8111223333", true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.response);
        TfmW9Options options;
        options.SetRecipient(QStringLiteral("JOHN SMITH"));
        options.SetResponse(QLatin1String(c.response));
        EXPECT_EQ(options.paneSelectedRecipient->text(), QStringLiteral("JOHN SMITH"));
        EXPECT_EQ(options.ResponseItems[TfmW9Options::kSelectedOnly]->isEnabled(), c.itemEnabled);
        EXPECT_EQ(options.paneSelectedRecipient->font().strikeOut(), c.struckOut);
        EXPECT_EQ(options.paneSelectedRecipient->toolTip(), QLatin1String(c.hint));
        // Item 3 stays disabled whatever the row's response.
        EXPECT_FALSE(options.ResponseItems[3]->isEnabled());
    }
}

// The message window of the main window shows the selected row's code.
class W9OptionsMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry file is set before `TqlMain` is built and cleared after it is reset.
        settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
        main = std::make_unique<TqlMain>();
    }
    void TearDown() override
    {
        main.reset();
        settings::UseUserRegistryFile({});
    }

    QTemporaryDir dir;
    std::unique_ptr<TqlMain> main;
    TfmMsgWindow messages;
};

// Checking selected-only clears every other item. It leaves the B notice enabled and checked only
// for code 3, and shows the row's code in the message window. Checking item 6 then yields the
// single code "8", re-enables the B notice and empties the message window.
TEST_F(W9OptionsMessages, CheckingAnItemUnchecksTheOtherKindAndSetsTheBNoticeBox)
{
    const struct {
        const char* code;
        bool bNoticeAfterSelectedOnly;
    } cases[] = {{"1", false}, {"3", true}, {"6", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        TfmW9Options options;
        options.SetResponse(QLatin1String(c.code) + QStringLiteral("111223333"));
        options.ResponseItems[2]->setChecked(true);
        options.cbBNotice->setChecked(true);

        options.ResponseItems[TfmW9Options::kSelectedOnly]->setChecked(true);
        // Every other item is unchecked once selected-only is checked, including item 2, which was
        // checked before.
        for (int i = 1; i < TfmW9Options::kItemCount; ++i)
            EXPECT_FALSE(options.Checked(i)) << i;
        EXPECT_TRUE(options.SelectedOnly());
        EXPECT_TRUE(options.Codes().isEmpty());
        EXPECT_EQ(options.cbBNotice->isEnabled(), c.bNoticeAfterSelectedOnly);
        EXPECT_EQ(options.BNotice(), c.bNoticeAfterSelectedOnly);
        ASSERT_NE(fmMsgWindow, nullptr);
        EXPECT_EQ(fmMsgWindow->Text(), QStringLiteral("Selected recipient's response code = ") + QLatin1String(c.code));

        options.ResponseItems[6]->setChecked(true);
        EXPECT_FALSE(options.SelectedOnly());
        EXPECT_TRUE(options.cbBNotice->isEnabled());
        EXPECT_EQ(options.Codes(), QStringList{QStringLiteral("8")});
        ASSERT_NE(fmMsgWindow, nullptr);
        EXPECT_EQ(fmMsgWindow->Text(), QString());
    }
}

// Unchecking item 1 leaves no item checked, but the B notice alone still counts as a choice.
TEST(W9Options, NothingChosenOnlyWithoutItemsAndWithoutBNotice)
{
    TfmW9Options options;
    options.ResponseItems[1]->setChecked(false);
    EXPECT_TRUE(options.NothingChosen());
    options.cbBNotice->setChecked(true);
    EXPECT_FALSE(options.NothingChosen());
    EXPECT_TRUE(options.Codes().isEmpty());
}

}  // namespace w9options_test
