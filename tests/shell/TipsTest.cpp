/*
 * Tests the tip-of-the-day component that the main window owns and the modal window it shows. Each
 * fixture test points the user settings store at a file in a temporary folder, builds a main
 * window and takes its component; Show runs the component's Execute through a scripted modal
 * runner that records the tip, the start box and the Next button as the window opened, optionally
 * acts on it, then closes it. The component keeps the last tip shown and the start flag under one
 * settings key, and each showing starts one past the stored tip, wrapping over the tip count.
 */
#include "platform/settings/Registry.h"
#include "platform/ui/ModalRunner.h"
#include "shell/FormTips.h"
#include "shell/Main.h"
#include "shell/TipsUnit.h"
#include "common/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr const char* kKey = "QUILLANT\\Tips";

// Every test starts from an empty settings tree and a component set up as
// the main window sets up its own.
class TipsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own settings file, so stored values never pass between tests; the
        // empty path in TearDown undoes it.
        settings::UseUserRegistryFile(dir.filePath("registry.ini"));
        main = new TqlMain;
        tips = main->Tips1();
    }
    void TearDown() override
    {
        delete main;
        settings::UseUserRegistryFile({});
    }

    QString Stored(const char* name) const
    {
        // "<missing>" as the default tells an absent value from a stored one.
        return settings::UserRegistry().ReadString(QString::fromLatin1(kKey), QString::fromLatin1(name), "<missing>");
    }
    void Store(const char* name, const QString& value)
    {
        settings::UserRegistry().WriteString(QString::fromLatin1(kKey), QString::fromLatin1(name), value);
    }

    // What one showing of the window looked like.
    struct Shown {
        QString tip;
        bool showAtStart = false;
        bool nextEnabled = false;
    };
    // Shows the window, optionally clicks through it, and closes it with Close.
    Shown Show(std::function<void(TTipForm*)> act = {})
    {
        Shown shown;
        ui::ScriptedModalRunner runner;
        runner.Then("TipForm", [&](QDialog* d) {
            auto* form = qobject_cast<TTipForm*>(d);
            // These are read before act runs, so they describe the window as it opened.
            shown.tip = form->TipText->text();
            shown.showAtStart = form->ShowAtStart->isChecked();
            shown.nextEnabled = form->Next->isEnabled();
            if (act)
                act(form);
            form->CloseBtn->click();
            return d->result();
        });
        // Execute must report success and the runner must have reached the window.
        EXPECT_TRUE(tips->Execute());
        EXPECT_TRUE(runner.AllRun());
        return shown;
    }

    QTemporaryDir dir;
    TqlMain* main = nullptr;
    TTips* tips = nullptr;
};

TEST_F(TipsTest, MainWindowTipsAndTexts)
{
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->objectName(), "Tips1");
    EXPECT_EQ(tips->RegistryKey, kKey);
    EXPECT_EQ(tips->Header, "Zuz Uzad Uvirodiduzi for 2014");
    EXPECT_EQ(tips->Title, "Quillant's Tip of the Day");
    // 43 tips; the listing of each with its index is compared with a golden file.
    EXPECT_EQ(tips->TipsCount(), 43);
    QByteArray listing;
    for (int i = 0; i < tips->Tips.size(); ++i)
        listing += QString("%1. \"%2\"\n").arg(i).arg(tips->Tips.at(i)).toUtf8();
    EXPECT_EQ(testsupport::CompareWithGolden(listing, "shell/tips.txt"), QString());
}

TEST_F(TipsTest, FirstRunShowsTipZeroAndTheNextShowingContinues)
{
    // With nothing stored, the start flag reads true and the last tip 0.
    EXPECT_TRUE(tips->ReadStartupFlags());
    EXPECT_EQ(tips->TheLastTip(), 0);

    const Shown first = Show();
    EXPECT_EQ(first.tip, tips->Tips.at(0));
    EXPECT_TRUE(first.showAtStart);
    EXPECT_TRUE(first.nextEnabled);
    EXPECT_EQ(Stored("ShowAtStart"), "1");
    EXPECT_EQ(Stored("LastTip"), "0");

    EXPECT_EQ(Show().tip, tips->Tips.at(1));
    EXPECT_EQ(Stored("LastTip"), "1");
}

TEST_F(TipsTest, StoredLastTipGivesTheTipToStartWith)
{
    const struct {
        const char* lastTip;
        int next;
    } cases[] = {{"0", 1}, {"41", 42}, {"42", 0}, {"-1", 0}, {"65535", 0}, {"85", 0}, {"86", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastTip);
        Store("LastTip", c.lastTip);
        EXPECT_TRUE(tips->ReadStartupFlags());
        EXPECT_EQ(Show().tip, tips->Tips.at(c.next));
        EXPECT_EQ(Stored("LastTip").toInt(), c.next);
    }
}

TEST_F(TipsTest, NextTipWrapsAfterTheLastAndTheLastSeenIsStored)
{
    Store("LastTip", "40");
    QStringList seen;
    Show([&](TTipForm* form) {
        // Stored 40 opens on tip 41; click 1 shows 42, click 2 wraps to 0, and click 44 reaches
        // (41+44) mod 43 = 42, which is stored as the last seen.
        for (int i = 0; i < 44; ++i) {
            QTest::mouseClick(form->Next, Qt::LeftButton);
            seen << form->TipText->text();
        }
    });
    EXPECT_EQ(seen.at(0), tips->Tips.at(42));
    EXPECT_EQ(seen.at(1), tips->Tips.at(0));
    EXPECT_EQ(seen.at(43), tips->Tips.at(42));
    EXPECT_EQ(Stored("LastTip"), "42");
    EXPECT_EQ(Show().tip, tips->Tips.at(0));
}

TEST_F(TipsTest, ShowAtStartRoundTrips)
{
    Show([](TTipForm* form) { form->ShowAtStart->setChecked(false); });
    EXPECT_EQ(Stored("ShowAtStart"), "0");
    EXPECT_FALSE(tips->ReadStartupFlags());
    // Shown on request all the same, with the box as it was left.
    const Shown again = Show([](TTipForm* form) { form->ShowAtStart->setChecked(true); });
    // Read before the click, so it shows the unchecked box left by the first showing.
    EXPECT_FALSE(again.showAtStart);
    EXPECT_EQ(Stored("ShowAtStart"), "1");
    EXPECT_TRUE(tips->ReadStartupFlags());
}

TEST_F(TipsTest, NoTipsOrOneTip)
{
    tips->Tips.clear();
    const Shown none = Show();
    // An empty list shows a fixed notice, disables Next and stores 0.
    EXPECT_EQ(none.tip, "Sorry, there are no tips?");
    EXPECT_FALSE(none.nextEnabled);
    EXPECT_EQ(Stored("LastTip"), "0");

    tips->Tips = QStringList{"Only one"};
    const Shown one = Show();
    EXPECT_EQ(one.tip, "Only one");
    // One tip leaves nothing to step to, so Next is disabled.
    EXPECT_FALSE(one.nextEnabled);
}

TEST(TipForm, SetTipIndexTakesTheRemainderAndReturnsTheQuotient)
{
    TTipForm form;
    EXPECT_EQ(form.SetTipIndex(7), 0);  // no tips: nothing changes
    EXPECT_EQ(form.TipIndex(), 0);
    QStringList tips;
    for (int i = 0; i < 43; ++i)
        tips << QString::number(i);
    form.SetTips(tips);
    const struct {
        uint16_t n;
        uint16_t index;
        uint16_t quotient;
    } cases[] = {{0, 0, 0}, {42, 42, 0}, {43, 0, 1}, {100, 14, 2}, {65535, 65535 % 43, 65535 / 43}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(form.SetTipIndex(c.n), c.quotient);
        EXPECT_EQ(form.TipIndex(), c.index);
    }
}

TEST(TipForm, WindowButtonsAndLook)
{
    TTips tips;
    tips.Header = "Header line";
    tips.Title = "Tips";
    tips.TipBackground = QColor(255, 255, 224);
    tips.Tips = QStringList{"First tip", "Second tip"};
    QTemporaryDir dir;
    settings::UseUserRegistryFile(dir.filePath("registry.ini"));
    ui::ScriptedModalRunner runner;
    runner.Then("TipForm", [](QDialog* d) {
        auto* form = qobject_cast<TTipForm*>(d);
        EXPECT_EQ(form->windowTitle(), "Tips");
        EXPECT_EQ(form->Header->text(), "Header line");
        EXPECT_EQ(form->RzPanel1->palette().color(QPalette::Window), QColor(255, 255, 224));
        // The window stays on top of other windows.
        EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(form->ShowAtStart->text(), "&Show Tips on Startup");
        EXPECT_EQ(form->Next->text(), "&Next Tip");
        EXPECT_EQ(form->CloseBtn->text(), "&Close");
        EXPECT_TRUE(form->TipText->wordWrap());
        EXPECT_EQ(form->TipText->text(), "First tip");
        QTest::mouseClick(form->Next, Qt::LeftButton);
        EXPECT_EQ(form->TipText->text(), "Second tip");
        // The window renders into an image of its own size.
        const QImage image = form->grab().toImage();
        EXPECT_EQ(image.size(), form->size());
        // Escape closes the window as its Close button does.
        QTest::keyClick(form, Qt::Key_Escape);
        return d->result();
    });
    EXPECT_TRUE(tips.Execute());
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(settings::UserRegistry().ReadString("VEXA\\Tips", "LastTip"), "1");
    settings::UseUserRegistryFile({});
}

}  // namespace
