// Message boxes, confirmations, the information box and the error routines:
// what the operator is shown, which sound comes first, what is returned, and
// that an error ends the operation with the silent abort.
#include "foundation/Vexa.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Buttons = std::vector<int>;
const QString kCrLf = QStringLiteral("\r\n");

TEST(VexaMessageBoxes, CodesGiveButtonsDefaultAndIcon)
{
    struct Case {
        int buttons, defaultCode, icon;
        Buttons expectedButtons;
        int expectedDefault;
        ui::Icon expectedIcon;
    };
    const Case cases[] = {
        {0, 0, 0, {ui::Abort, ui::Retry, ui::Ignore}, ui::Abort, ui::Icon::Stop},
        {0, 2, 1, {ui::Abort, ui::Retry, ui::Ignore}, ui::Ignore, ui::Icon::Stop},
        {1, 0, 2, {ui::Ok}, ui::Ok, ui::Icon::Information},
        {2, 1, 3, {ui::Ok, ui::Cancel}, ui::Cancel, ui::Icon::Warning},
        {3, 0, 2, {ui::Retry, ui::Cancel}, ui::Retry, ui::Icon::Information},
        {4, 1, 4, {ui::Yes, ui::No}, ui::No, ui::Icon::Question},
        {5, 2, 5, {ui::Yes, ui::No, ui::Cancel}, ui::Cancel, ui::Icon::Warning},
        // A default beyond the buttons shown falls back to the first.
        {4, 3, 4, {ui::Yes, ui::No}, ui::Yes, ui::Icon::Question},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "buttons " << c.buttons << " default " << c.defaultCode);
        ui::ScriptedPrompter prompter;
        prompter.Answer(c.expectedButtons.back());
        const int result =
            Vexa::MessageBoxText(QStringLiteral("Text"), QStringLiteral("Caption"), c.buttons, c.defaultCode, c.icon);
        EXPECT_EQ(result, c.expectedButtons.back());
        ASSERT_EQ(prompter.shown.size(), 1u);
        const ui::Prompt& p = prompter.shown[0];
        EXPECT_EQ(p.buttons, c.expectedButtons);
        EXPECT_EQ(p.defaultButton, c.expectedDefault);
        EXPECT_EQ(p.icon, c.expectedIcon);
        EXPECT_TRUE(prompter.unexpected.empty());
    }
}

TEST(VexaMessageBoxes, TextsCaptionsSoundAndTopMost)
{
    struct Case {
        const char* what;
        std::function<int()> show;
        QString text, caption;
        bool topMost;
    };
    const Case cases[] = {
        {"MessageBoxRes", [] { return Vexa::MessageBoxRes(505, 527, 1, 0, 1); }, QStringLiteral("Access denied!"),
         QStringLiteral("Electronic Reporting Options"), false},
        {"MessageBoxResText",
         [] { return Vexa::MessageBoxResText(505, QStringLiteral("Incorrect Master Password"), 1, 0, 1); },
         QStringLiteral("Access denied!"), QStringLiteral("Incorrect Master Password"), false},
        {"MessageBoxText", [] { return Vexa::MessageBoxText(QStringLiteral("Table is locked!"), QStringLiteral("Lock"), 3, 0, 2); },
         QStringLiteral("Table is locked!"), QStringLiteral("Lock"), true},
        {"MessageBoxFmtRes",
         [] { return Vexa::MessageBoxFmtRes(143, 512, 1, 0, 2, {42}, {QStringLiteral("ACME01")}); },
         QStringLiteral("ID # 42"), QStringLiteral("Select client \"ACME01\""), false},
        {"MessageBoxFmt",
         [] {
             return Vexa::MessageBoxFmt(QStringLiteral("%d of %d"), QStringLiteral("Client %s"), 1, 0, 2, {3, 7},
                                        {QStringLiteral("B")});
         },
         QStringLiteral("3 of 7"), QStringLiteral("Client B"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ScriptedPrompter prompter;
        prompter.Answer(ui::Ok);
        EXPECT_EQ(c.show(), ui::Ok);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].kind, ui::PromptKind::MessageBox);
        EXPECT_EQ(prompter.shown[0].text, c.text);
        EXPECT_EQ(prompter.shown[0].caption, c.caption);
        EXPECT_EQ(prompter.shown[0].topMost, c.topMost);
        EXPECT_EQ(prompter.beeps, std::vector<ui::BeepKind>{ui::BeepKind::Default});
    }
}

struct ConfirmCase {
    const char* what;
    std::function<int()> ask;  // the routine's result as an int (bool: 1 or 0)
    QString text;
    bool beeps;
    Buttons buttons;
    ui::Icon icon;
    int answer;
    int expected;
};

TEST(VexaConfirmations, TextsButtonsSoundAndResult)
{
    const Buttons yesNo{ui::Yes, ui::No};
    const ConfirmCase cases[] = {
        {"CancelChanges", [] { return int(Vexa::ConfirmCancelChanges()); },
         QStringLiteral("Changes have been made!") + kCrLf + QStringLiteral("Okay to cancel?"), true, yesNo,
         ui::Icon::Question, ui::Yes, 1},
        {"CancelProcess", [] { return int(Vexa::ConfirmCancelProcess()); },
         QStringLiteral("Okay to cancel this process?"), true, yesNo, ui::Icon::Question, ui::No, 0},
        {"DeleteClientReturns", [] { return int(Vexa::ConfirmDeleteClientReturns()); },
         QStringLiteral("You are requesting to DELETE all of the selected client's returns!") + kCrLf + kCrLf +
             QStringLiteral("Are you sure?"),
         true, yesNo, ui::Icon::Question, ui::Yes, 1},
        {"Delete", [] { return int(Vexa::ConfirmDelete(QStringLiteral("this return"), true)); },
         QStringLiteral("Okay to delete") + kCrLf + QStringLiteral("this return?"), true, yesNo, ui::Icon::Question,
         ui::Yes, 1},
        {"AddAnother", [] { return int(Vexa::ConfirmAddAnother(QStringLiteral("Client"), QStringLiteral("ACME01"))); },
         QStringLiteral("Client \"ACME01\" is already on file!") + kCrLf + kCrLf +
             QStringLiteral("Do you want to add another?"),
         true, yesNo, ui::Icon::Information, ui::Yes, 1},
        {"DuplicateTIN", [] { return Vexa::ConfirmDuplicateTIN(QStringLiteral("123-45-6789")); },
         QStringLiteral("Taxpayer ID \"123-45-6789\" is already on file!") + kCrLf + kCrLf +
             QStringLiteral("Okay to post?"),
         true, {ui::Yes, ui::No, ui::Abort}, ui::Icon::Question, ui::Abort, ui::Abort},
        {"AbortUnfinished", [] { return Vexa::ConfirmAbortUnfinished(QStringLiteral("The import")); },
         QStringLiteral("The import") + kCrLf + QStringLiteral("has not finished!") + kCrLf + kCrLf +
             QStringLiteral("Do you want to abort?"),
         false, yesNo, ui::Icon::Question, ui::No, ui::No},
        {"VerifyFile", [] { return Vexa::ConfirmVerifyFile(QStringLiteral("/tmp/irstax")); },
         QStringLiteral("You are requesting to verify file") + kCrLf + kCrLf + QStringLiteral("/TMP/IRSTAX") + kCrLf +
             kCrLf + QStringLiteral("Okay to proceed?"),
         false, yesNo, ui::Icon::Question, ui::Yes, ui::Yes},
        {"Import", [] { return Vexa::ConfirmImport(QStringLiteral("12 returns")); },
         QStringLiteral("12 returns") + kCrLf + kCrLf + QStringLiteral("Okay to import?"), false, yesNo,
         ui::Icon::Question, ui::No, ui::No},
        {"Proceed", [] { return int(Vexa::ConfirmProceed(QStringLiteral("Print 3 forms"))); },
         QStringLiteral("Print 3 forms") + kCrLf + kCrLf + QStringLiteral("Okay to proceed?"), false, yesNo,
         ui::Icon::Question, ui::Yes, 1},
        {"Restore", [] { return int(Vexa::ConfirmRestore(QStringLiteral("Backup of 1099-MISC"))); },
         QStringLiteral("Backup of 1099-MISC") + kCrLf + kCrLf + QStringLiteral("Okay to restore?"), false, yesNo,
         ui::Icon::Question, ui::No, 0},
        {"Question", [] { return int(Vexa::ConfirmQuestion(QStringLiteral("Replace the returns on file"))); },
         QStringLiteral("Replace the returns on file?"), true, yesNo, ui::Icon::Question, ui::Yes, 1},
        {"RecordedAddAnother", [] { return int(Vexa::ConfirmRecordedAddAnother(QStringLiteral("Client ACME01"))); },
         QStringLiteral("Client ACME01 has been recorded.") + kCrLf + QStringLiteral("Do you want to add another?"),
         false, yesNo, ui::Icon::Question, ui::Yes, 1},
        {"OperatorAbort", [] { return int(Vexa::ConfirmOperatorAbort()); },
         QStringLiteral("Operator interrupt acknowledged!") + kCrLf + kCrLf + QStringLiteral("Okay to abort?"), true,
         yesNo, ui::Icon::Question, ui::Yes, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ScriptedPrompter prompter;
        prompter.Answer(c.answer);
        EXPECT_EQ(c.ask(), c.expected);
        ASSERT_EQ(prompter.shown.size(), 1u);
        const ui::Prompt& p = prompter.shown[0];
        EXPECT_EQ(p.kind, ui::PromptKind::Confirmation);
        EXPECT_EQ(p.text, c.text);
        EXPECT_EQ(p.buttons, c.buttons);
        EXPECT_EQ(p.defaultButton, ui::Yes);
        EXPECT_EQ(p.icon, c.icon);
        EXPECT_EQ(p.position, QPoint(-1, -1));
        EXPECT_EQ(prompter.beeps, c.beeps ? std::vector<ui::BeepKind>{ui::BeepKind::Question}
                                          : std::vector<ui::BeepKind>{});
    }
}

TEST(VexaConfirmations, DeleteWithoutAskingShowsNothing)
{
    ui::ScriptedPrompter prompter;
    EXPECT_TRUE(Vexa::ConfirmDelete(QStringLiteral("this return"), false));
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(prompter.beeps.empty());
}

TEST(VexaInfoMessage, BeepsAndShowsAtThePosition)
{
    ui::ScriptedPrompter prompter;
    prompter.Answer(ui::Ok).Answer(ui::Ok);
    Vexa::InfoMessage(QStringLiteral("Backup complete."), 120, 80);
    Vexa::InfoMessage(QStringLiteral("Centred"));
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].kind, ui::PromptKind::Information);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Backup complete."));
    EXPECT_EQ(prompter.shown[0].buttons, Buttons{ui::Ok});
    EXPECT_EQ(prompter.shown[0].icon, ui::Icon::Information);
    EXPECT_EQ(prompter.shown[0].position, QPoint(120, 80));
    EXPECT_EQ(prompter.shown[1].position, QPoint(-1, -1));
    EXPECT_EQ(prompter.beeps.size(), 2u);
}

// --- errors ----------------------------------------------------------------------

// Runs an error routine, which must end in the silent abort, and returns the
// one prompt it showed.
ui::Prompt ErrorShownBy(const std::function<void()>& raise, std::vector<ui::BeepKind>* beeps = nullptr)
{
    ui::ScriptedPrompter prompter;
    prompter.Answer(ui::Ok);
    EXPECT_THROW(raise(), rtl::EAbort);
    EXPECT_EQ(prompter.shown.size(), 1u);
    if (beeps)
        *beeps = prompter.beeps;
    return prompter.shown.empty() ? ui::Prompt() : prompter.shown[0];
}

TEST(VexaErrors, FinalFullStopUnlessTheTextEndsInOne)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"Table is locked!", "Table is locked!"},
        {"Import failed", "Import failed."},
        {"Done.", "Done."},
        {"Are you sure?", "Are you sure?."},
        {"", "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<ui::BeepKind> beeps;
        const ui::Prompt p = ErrorShownBy([&] { Vexa::RaiseError(QString::fromUtf8(c.text)); }, &beeps);
        EXPECT_EQ(p.text, QString::fromUtf8(c.shown));
        EXPECT_EQ(p.kind, ui::PromptKind::Error);
        EXPECT_EQ(p.icon, ui::Icon::Stop);
        EXPECT_EQ(p.buttons, Buttons{ui::Ok});
        // The error sound, distinct from the beep of a confirmation.
        EXPECT_EQ(beeps, std::vector<ui::BeepKind>{ui::BeepKind::Error});
    }
}

TEST(VexaErrors, ResourceAndFormatVariants)
{
    EXPECT_EQ(ErrorShownBy([] { Vexa::RaiseResError(505); }).text, QStringLiteral("Access denied!"));
    EXPECT_EQ(ErrorShownBy([] { Vexa::RaiseResError(515); }).text, QStringLiteral("File is empty."));
    EXPECT_EQ(ErrorShownBy([] { Vexa::RaiseResFmtError(143, {17}); }).text, QStringLiteral("ID # 17."));
    EXPECT_EQ(ErrorShownBy([] {
                  Vexa::RaiseFmtError(QStringLiteral("Unable to open %s (%d)"), {QStringLiteral("IRSTAX"), 5});
              }).text,
              QStringLiteral("Unable to open IRSTAX (5)."));
}

TEST(VexaErrors, GuardEndsTheHandlerWithoutAFurtherMessage)
{
    ui::ScriptedPrompter prompter;
    prompter.Answer(ui::Ok);
    bool cleanedUp = false;
    bool reachedEnd = false;
    const bool completed = ui::Guard([&] {
        struct CleanUp {
            bool& flag;
            ~CleanUp() { flag = true; }
        } cleanUp{cleanedUp};
        Vexa::RaiseError(QStringLiteral("Printer not ready"));
        reachedEnd = true;
    });
    EXPECT_FALSE(completed);
    EXPECT_TRUE(cleanedUp);
    EXPECT_FALSE(reachedEnd);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Printer not ready."));
}

TEST(VexaPlacement, BottomAlignedTopLeavesTheMargin)
{
    EXPECT_EQ(Vexa::ScreenMargin(), 100);
    EXPECT_EQ(Vexa::BottomAlignedTop(300, 768), 368);
    EXPECT_EQ(Vexa::BottomAlignedTop(0, 1080), 980);
}

}  // namespace
