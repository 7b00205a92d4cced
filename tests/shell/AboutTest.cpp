/*
 * Drives the splash screen and about box with a temporary settings file and three replaced hooks.
 * A halt handler throws AboutHalted instead of ending the program. An update fetcher counts its
 * calls and returns serverAnswer. A scripted prompter records each message shown and answers it.
 * One TqlAbout starts as a splash (frameless, on top, links disabled) until ShowAsAbout or
 * ShowAboutBox gives it the about role. qlAbout points at the live box and is null once that box
 * is deleted. The tests cover the version and notices, the burst animation's timing, the marquee,
 * which clicks and keys close the box, the installation-folders message and the update check.
 */
#include "foundation/QLDMod.h"
#include "platform/settings/Registry.h"
#include "platform/ui/AppTitle.h"
#include "platform/ui/Prompter.h"
#include "shell/About.h"
#include "controls/LinkLabel.h"
#include "foundation/MainSettings.h"
#include "shell/UpdateCheck.h"
#include "common/ShowsWhole.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <vector>

namespace {

// This is thrown in place of ending the program, so a test can catch it and unwind.
struct AboutHalted {};

// The box on a fresh settings tree, with the update server and the end of
// the program replaced.
class AboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
        Main::SetFolders(dir.path());
        QLDMod::SetHaltHandler([] { throw AboutHalted{}; });
        // The fetcher counts each call, so a test can tell whether the server would have been
        // asked.
        UpdateCheck::SetFetcher([this] {
            ++fetches;
            return serverAnswer;
        });
    }
    void TearDown() override
    {
        // TearDown first deletes any box still open; qlAbout may already be null. Flush then
        // removes boxes closed by deferred deletion before the hooks and the registry file are put
        // back.
        delete qlAbout;
        Flush();
        UpdateCheck::SetFetcher(nullptr);
        UpdateCheck::SetVersionInfoReader(nullptr);
        QLDMod::SetHaltHandler(nullptr);
        settings::UseUserRegistryFile({});
        // gtest evaluates the streamed message only on failure, so front() is reached only when
        // unexpected is not empty.
        EXPECT_TRUE(prompter.unexpected.empty()) << prompter.unexpected.front().toStdString();
    }

    // The about box as Help > About shows it.
    TqlAbout* OpenAboutBox()
    {
        TqlAbout::ShowAboutBox(nullptr);
        return qlAbout;
    }

    // Boxes closed by a click or key are only gone, and qlAbout only null, after the posted
    // deferred deletes are delivered here.
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir dir;
    ui::ScriptedPrompter prompter;
    // std::nullopt stands for a failed connection; see the first case of the update check.
    std::optional<QString> serverAnswer;
    int fetches = 0;
};

TEST_F(AboutTest, SplashShowsTheProgramsVersionAndLegalNotice)
{
    // The splash has no parent and is deleted through qlAbout in TearDown.
    auto* splash = new TqlAbout;
    EXPECT_EQ(qlAbout, splash);
    EXPECT_FALSE(splash->IsAboutRole());
    EXPECT_EQ(splash->lbVersionCaption->text(), "Version ");
    EXPECT_EQ(splash->lbVersion->text(), UpdateCheck::OwnVersion());
    EXPECT_FALSE(splash->lbVersion->text().isEmpty());
    EXPECT_EQ(splash->lbLegalNotice->text(), "Copyright (C) VEXA");
    EXPECT_EQ(splash->lbTaxYear->text(), "Reporting Year 2014");
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(splash->lbEmailTechSupport->isEnabled());
    EXPECT_FALSE(splash->lbWebAddress->isEnabled());
    EXPECT_FALSE(splash->lbCheckForUpdates->isEnabled());
    EXPECT_TRUE(splash->lbCheckForUpdates->isHidden());
    EXPECT_EQ(splash->Timer1->interval(), 100);

    splash->ShowAsAbout();
    EXPECT_TRUE(splash->IsAboutRole());
    EXPECT_TRUE(splash->lbEmailTechSupport->isEnabled());
    EXPECT_TRUE(splash->lbWebAddress->isEnabled());
    EXPECT_TRUE(splash->lbCheckForUpdates->isEnabled());
    EXPECT_FALSE(splash->lbCheckForUpdates->isHidden());
    EXPECT_EQ(splash->lbTaxYear->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(AboutTest, WithoutVersionDataTheProgramEnds)
{
    // The reader returns a resource with an empty version block, so the constructor shows the
    // message, beeps once and calls the halt handler.
    UpdateCheck::SetVersionInfoReader([] { return TVerInfoRes(QStringLiteral("other"), VersionBlock{}); });
    prompter.Answer(ui::Ok, QStringLiteral("Version information unavailable?"));
    EXPECT_THROW(TqlAbout(), AboutHalted);
    // The constructor threw, so no box is left registered.
    EXPECT_EQ(qlAbout, nullptr);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Version information unavailable?");
    EXPECT_EQ(prompter.beeps.size(), 1u);
}

// Ticks of the animation until nothing changes any more: the tick at which
// each burst starts, and the pictures shown in order.
struct BurstRun {
    std::vector<int> starts;
    std::vector<int> frames;
};

// RunBursts calls Timer1Timer directly once per tick. It records the tick on which FrameCounter
// becomes 1 as a burst start, and BurstFrame on every tick that moves the counter within 1 to 4.
BurstRun RunBursts(TqlAbout& box, int ticks)
{
    BurstRun run;
    for (int tick = 1; tick <= ticks; ++tick) {
        const int before = box.FrameCounter();
        box.Timer1Timer();
        const int frame = box.FrameCounter();
        // Ticks during the start delay and the pauses leave the counter alone and are skipped.
        if (frame == before || frame < 1 || frame > 4)
            continue;
        if (frame == 1)
            run.starts.push_back(tick);
        run.frames.push_back(box.BurstFrame());
    }
    return run;
}

TEST_F(AboutTest, TenBurstsWithGrowingPausesThenTheAnimationStops)
{
    auto* splash = new TqlAbout;
    // The real timer is stopped so that only the manual ticks advance the animation.
    splash->Timer1->stop();
    splash->show();
    EXPECT_EQ(splash->StartDelay(), 50);

    // The first 50 ticks only count the start delay down to 0, and no picture is shown yet.
    const BurstRun delay = RunBursts(*splash, 50);
    EXPECT_TRUE(delay.starts.empty());
    EXPECT_EQ(splash->StartDelay(), 0);
    EXPECT_EQ(splash->BurstFrame(), -1);

    const BurstRun run = RunBursts(*splash, 3000);
    ASSERT_EQ(run.starts.size(), 10u);
    EXPECT_EQ(run.starts[0], 1);
    // A burst takes 5 ticks; the pause after the n-th one is 50 x n ticks.
    for (size_t n = 1; n < run.starts.size(); ++n)
        EXPECT_EQ(run.starts[n] - run.starts[n - 1], int(50 * n + 5)) << n;
    // Ten bursts of four pictures each show pictures 0 to 3 in turn.
    ASSERT_EQ(run.frames.size(), 40u);
    for (size_t i = 0; i < run.frames.size(); ++i)
        EXPECT_EQ(run.frames[i], int(i % 4)) << i;
    EXPECT_EQ(splash->CycleCounter(), 10);

    const int frame = splash->FrameCounter();
    // After ten bursts, further ticks change neither counter.
    RunBursts(*splash, 500);
    EXPECT_EQ(splash->FrameCounter(), frame);
    EXPECT_EQ(splash->CycleCounter(), 10);

    // Shown again, the box starts over after its delay.
    splash->hide();
    splash->show();
    // Showing the box again restarts the 50-tick delay. Tick 51 then starts a new first burst,
    // with the cycle count back at 0.
    EXPECT_EQ(splash->StartDelay(), 50);
    RunBursts(*splash, 51);
    EXPECT_EQ(splash->CycleCounter(), 0);
    EXPECT_EQ(splash->FrameCounter(), 1);
}

TEST_F(AboutTest, TheMarqueeScrolls)
{
    auto* splash = new TqlAbout;
    splash->show();
    EXPECT_EQ(splash->Marquee->Text(),
              "Need forms?  Click the \"Order Forms\" link (displayed in red) on the status bar. . .");
    const int before = splash->Marquee->Offset();
    // The real timer runs here, so the offset must move within 200 ms.
    QTest::qWait(200);
    EXPECT_GT(splash->Marquee->Offset(), before);
}

// The marquee's line is as wide as its text, so that the text passes through
// it whole, and the box as wide as the line: "Need forms? Clic" at the edge
// was all the box ever showed of it at once.
TEST_F(AboutTest, TheMarqueesLineHoldsItsWholeText)
{
    TqlAbout* box = OpenAboutBox();
    ASSERT_NE(box, nullptr);
    QCoreApplication::processEvents();
    const TMarquee& marquee = *box->Marquee;
    // InkRight gives the right edge of the text as painted in the marquee's font, so the line must
    // be at least that wide.
    EXPECT_GE(marquee.width(), testsupport::InkRight(marquee.font(), marquee.Text()));
    // The marquee's rectangle is mapped into the box's coordinates, so it can be compared with the
    // box's own rectangle.
    const QRect line(marquee.mapTo(box, QPoint(0, 0)), marquee.size());
    EXPECT_TRUE(box->rect().contains(line)) << "the line ends at " << line.right() << " in a box of " << box->width();
}

TEST_F(AboutTest, TheSplashIgnoresClicksAndKeysTheAboutBoxCloses)
{
    auto* splash = new TqlAbout;
    splash->show();
    // In the splash role, clicks, Escape and other keys leave the box open and show no message.
    QTest::mouseClick(splash->Image1, Qt::LeftButton);
    QTest::mouseClick(splash->lbTaxYear, Qt::LeftButton);
    QTest::keyClick(splash, Qt::Key_Escape);
    QTest::keyClick(splash, Qt::Key_A);
    Flush();
    ASSERT_EQ(qlAbout, splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(prompter.shown.empty());

    struct Case {
        const char* what;
        std::function<void(TqlAbout*)> act;
    };
    const Case cases[] = {
        {"click on the picture", [](TqlAbout* box) { QTest::mouseClick(box->Image1, Qt::LeftButton); }},
        {"click on the version", [](TqlAbout* box) { QTest::mouseClick(box->lbVersion, Qt::LeftButton); }},
        {"click on the burst", [](TqlAbout* box) { QTest::mouseClick(box->imgBurst, Qt::LeftButton); }},
        {"a key", [](TqlAbout* box) { QTest::keyClick(box, Qt::Key_Space); }},
        {"Escape", [](TqlAbout* box) { QTest::keyClick(box, Qt::Key_Escape); }},
    };
    // The splash is deleted first, so each case gets a new box in the about role; ShowAboutBox
    // reuses a box that is already open.
    delete splash;
    for (const Case& c : cases) {
        TqlAbout* box = OpenAboutBox();
        c.act(box);
        Flush();
        EXPECT_EQ(qlAbout, nullptr) << c.what;
    }
}

TEST_F(AboutTest, HelpAboutBringsTheOpenBoxForward)
{
    TqlAbout* first = OpenAboutBox();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsAboutRole());
    EXPECT_TRUE(first->isVisible());
    // A second Help > About call returns the same box rather than making another.
    TqlAbout::ShowAboutBox(nullptr);
    EXPECT_EQ(qlAbout, first);
    int boxes = 0;
    // Every top-level TqlAbout is counted, to prove no second window was made.
    for (QWidget* w : QApplication::topLevelWidgets())
        boxes += qobject_cast<TqlAbout*>(w) != nullptr;
    EXPECT_EQ(boxes, 1);
}

TEST_F(AboutTest, EmailTechSupportClosesTheAboutBox)
{
    TqlAbout* box = OpenAboutBox();
    EXPECT_EQ(box->lbEmailTechSupport->toolTip(), "E-Mail your technical support questions...|");
    // A click on the e-mail link closes the box once the deferred delete is flushed.
    QTest::mouseClick(box->lbEmailTechSupport, Qt::LeftButton);
    Flush();
    EXPECT_EQ(qlAbout, nullptr);
}

TEST_F(AboutTest, TaxYearShowsTheInstallationFolders)
{
    const QString helpKey = QStringLiteral("SOFTWARE\\MICROSOFT\\WINDOWS\\HTML HELP");
    // The SERVER line is the folder given to Main::SetFolders followed by '/'.
    const QString server = QStringLiteral("INSTALLATION FOLDERS:\r\n\r\nSERVER: ") + dir.path() + "/\r\nC-USER: ";
    // With no registry value the line reads UNABLE TO READ REGISTRY, with an empty value NOT
    // INSTALLED PROPERLY?, and with a path it shows that path.
    EXPECT_EQ(TqlAbout::InstallationFolders(), server + "UNABLE TO READ REGISTRY");
    settings::UserRegistry().WriteString(helpKey, QStringLiteral("QLTFP14.CHM"), QString());
    EXPECT_EQ(TqlAbout::InstallationFolders(), server + "NOT INSTALLED PROPERLY?");
    settings::UserRegistry().WriteString(helpKey, QStringLiteral("QLTFP14.CHM"), QStringLiteral("/opt/help/"));
    EXPECT_EQ(TqlAbout::InstallationFolders(), server + "/opt/help/");

    TqlAbout* box = OpenAboutBox();
    // Enter and leave events turn the year label's underline on and off, like a link.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(box->lbTaxYear, &enter);
    EXPECT_TRUE(box->lbTaxYear->Underlined());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(box->lbTaxYear, &leave);
    EXPECT_FALSE(box->lbTaxYear->Underlined());

    prompter.Answer(ui::Ok, QStringLiteral("INSTALLATION FOLDERS:"));
    QTest::mouseClick(box->lbTaxYear, Qt::LeftButton);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, server + "/opt/help/");
    EXPECT_EQ(prompter.shown[0].caption, ui::ApplicationTitle());
    // The folders message is shown over the box without closing it.
    EXPECT_EQ(qlAbout, box);  // the box stays open
}

TEST_F(AboutTest, CheckForUpdatesAnswersAsTheServerSays)
{
    const QString own = UpdateCheck::OwnVersion();
    const QString kAsk = QStringLiteral("This will require an Internet connection.\r\n\r\nDo you want to proceed?");
    struct Case {
        const char* what;
        std::optional<QString> answer;
        QString expected;  // the text after the question; empty for none
        // Cases leave reply at Ok unless they need another answer to the second message.
        int reply = ui::Ok;
    };
    const std::vector<Case> cases = {
        {"no connection", std::nullopt, QStringLiteral("Failed to connect. Try again later.")},
        {"unknown program", QStringLiteral("?"), QStringLiteral("No new updates are available.")},
        {"same version", QStringLiteral(" ") + own + QStringLiteral(" \r\n"),
         QStringLiteral("No new updates are available.")},
        {"empty answer", QStringLiteral("  "), QString()},
        {"newer version", QStringLiteral("99.00.7 "),
         QStringLiteral("A newer version (99.00.7) is now available.\r\n\r\nDo you want to download this update now?"),
         ui::No},
    };
    TqlAbout* box = OpenAboutBox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.shown.clear();
        serverAnswer = c.answer;
        // Yes to the connection question is what lets the fetch happen.
        prompter.Answer(ui::Yes, kAsk);
        if (!c.expected.isEmpty())
            prompter.Answer(c.reply, c.expected);
        QTest::mouseClick(box->lbCheckForUpdates, Qt::LeftButton);
        EXPECT_TRUE(prompter.AllAnswered());
        // Each click shows the question, plus one more message only when the case expects one.
        ASSERT_EQ(prompter.shown.size(), c.expected.isEmpty() ? 1u : 2u);
        EXPECT_EQ(prompter.shown[0].caption, "Check for Update");
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(prompter.shown[1].text, c.expected);
            // The second message is captioned "Error" only when the fetch failed.
            const QString caption = c.answer ? ui::ApplicationTitle() : QStringLiteral("Error");
            EXPECT_EQ(prompter.shown[1].caption, caption);
        }
        // The box is back, with its marquee, whatever the server said.
        EXPECT_EQ(qlAbout, box);
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(box->Marquee->isVisible());
        // No override cursor may be left set after the check.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // Each click answered Yes makes exactly one fetch.
    EXPECT_EQ(fetches, int(cases.size()));
    // The newer version is offered with No as the default.
    EXPECT_EQ(prompter.shown[1].defaultButton, ui::No);

    prompter.shown.clear();
    // Answering No to the question ends the check without a fetch and with no further message.
    prompter.Answer(ui::No, kAsk);
    QTest::mouseClick(box->lbCheckForUpdates, Qt::LeftButton);
    EXPECT_EQ(fetches, int(cases.size()));
    EXPECT_EQ(prompter.shown.size(), 1u);
}

}  // namespace
