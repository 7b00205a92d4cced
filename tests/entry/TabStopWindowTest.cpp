// Released tab stops of an entry window: a right click on a box caption asks,
// the answer applies to the box's controls and is recorded per form, and the
// recorded choices (or last year's, the first time) apply when a window of
// that form shows.
#include "framework/entry/TabStopSettings.h"
#include "framework/entry/TxPanel.h"
#include "framework/entry/fmTxChild.h"
#include "framework/entry/uCustomizeTabStops.h"
#include "platform/settings/Registry.h"
#include "platform/ui/ModalRunner.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The form whose choices are recorded. The two sections below are where this year's and the prior
// year's choices for it are kept.
const QString kTabStopForm = QStringLiteral("1099-MISC");
const QString kTabStopSection = QStringLiteral("QUILLANT\\Forms\\RE2014\\1099-MISC");
const QString kTabStopPriorSection = QStringLiteral("QUILLANT\\Forms\\DA2013\\1099-MISC");
// The tests show red turning to maroon when a box is released, and black turning to gray.
const QColor kTabRed(255, 0, 0), kTabMaroon(128, 0, 0), kTabBlack(0, 0, 0), kTabGray(128, 128, 128);

// A window of the form with four boxes: one edit, two edits with a label,
// one edit without a caption, and a box that may not be released.
class TabStopWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test reads and writes its own settings file in a temporary directory, so recorded
        // choices never carry over between tests.
        settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
        window = MakeWindow();
    }
    void TearDown() override
    {
        // The window goes before the settings file is switched back.
        window.reset();
        settings::UseUserRegistryFile(QString());
        // Any dialog that ran without a scripted answer fails the test.
        EXPECT_TRUE(runner.unexpected.empty());
    }

    static std::unique_ptr<TTaxChild> MakeWindow()
    {
        auto w = std::make_unique<TTaxChild>();
        w->FormName = kTabStopForm;
        w->resize(640, 300);
        TTaxPanel* rents = Box(w.get(), "pnRents", "1 Rents", {40, 20}, {"edRents"});
        TTaxPanel* state = Box(w.get(), "pnState", "State", {240, 20}, {"edState1", "edState2"});
        state->SetFontColor(kTabBlack);
        auto* label = new QLabel(QStringLiteral("#"), state);
        label->setObjectName(QStringLiteral("lbState"));
        label->move(2, 40);
        TTaxPanel* blank = Box(w.get(), "pnBlank", "", {40, 120}, {"edBlank"});
        // This box has no caption, so its control's hint, up to the '|', names the box.
        w->findChild<QLineEdit*>(QStringLiteral("edBlank"))->setToolTip(QStringLiteral("Blank box 11|"));
        Box(w.get(), "pnName", "RECIPIENT'S name", {240, 120}, {"edName1"});
        // Only these three boxes are watched. pnName is left out, so a right click on it asks
        // nothing.
        w->WatchReleasableBoxes({rents, state, blank});
        return w;
    }

    static TTaxPanel* Box(QWidget* window, const char* name, const char* caption, QPoint at,
                          std::initializer_list<const char*> edits)
    {
        auto* box = new TTaxPanel(window);
        box->setObjectName(QLatin1String(name));
        box->SetCaption(QLatin1String(caption));
        box->setGeometry(QRect(at, QSize(180, 80)));
        // Edits are stacked 26 px apart from y 18. pnState's two edits sit at 18 and 44, and its
        // label sits below them at 40.
        int y = 18;
        for (const char* e : edits) {
            auto* edit = new QLineEdit(box);
            edit->setObjectName(QLatin1String(e));
            edit->setGeometry(4, y, 170, 22);
            y += 26;
        }
        return box;
    }

    QWidget* C(const char* name) const { return window->findChild<QWidget*>(QLatin1String(name)); }
    TTaxPanel* P(const char* name) const { return window->findChild<TTaxPanel*>(QLatin1String(name)); }
    // A control counts as a tab stop when its focus policy includes TabFocus.
    static bool TabStop(const QWidget* w) { return w->focusPolicy() & Qt::TabFocus; }
    // The names of the released controls recorded for this form this year.
    static QStringList Recorded() { return settings::UserRegistry().Keys(kTabStopSection); }

    // Answers the next designation with item 0 (tab stop) or 1 (not), and notes what the dialog showed.
    void Answer(int item)
    {
        // The caption and the preselected item are read before the click changes them. offered
        // starts at -2, so a dialog that never ran is not mistaken for -1, meaning nothing
        // checked.
        runner.Then(QStringLiteral("fmCustomizeTabStops"), [this, item](QDialog* d) {
            auto* t = static_cast<TfmCustomizeTabStops*>(d);
            shownCaption = t->BoxCaption();
            offered = t->rgFieldNameItems->checkedId();
            t->rgFieldNameItems->button(item)->click();
            return t->result();
        });
    }

    // The click lands at (3, 3), inside the widget's caption corner.
    void RightClick(QWidget* w) { QTest::mouseClick(w, Qt::RightButton, {}, QPoint(3, 3)); }

    QTemporaryDir dir;
    ui::ScriptedModalRunner runner;
    std::unique_ptr<TTaxChild> window;
    QString shownCaption;
    int offered = -2;
};

// Releasing pnState takes both of its edits out of the tab order and records both names. The value
// stored under each name is empty. Making the box a tab stop again removes only that box's names.
TEST_F(TabStopWindowTest, ReleasingABoxTakesItsControlsOutAndRecordsThem)
{
    window->show();
    Answer(1);
    RightClick(P("pnState"));
    ASSERT_TRUE(runner.AllRun());
    EXPECT_EQ(shownCaption, QStringLiteral("State"));
    // Both controls were tab stops, so the dialog offers item 0.
    EXPECT_EQ(offered, 0) << "the controls were tab stops";
    EXPECT_FALSE(TabStop(C("edState1")));
    EXPECT_FALSE(TabStop(C("edState2")));
    EXPECT_TRUE(TabStop(C("edRents")));
    EXPECT_EQ(P("pnState")->FontColor(), kTabGray);
    EXPECT_EQ(P("pnRents")->FontColor(), kTabRed);
    EXPECT_EQ(Recorded(), (QStringList{QStringLiteral("edState1"), QStringLiteral("edState2")}));
    // The key exists with an empty value. A missing key would return the default "?".
    EXPECT_EQ(settings::UserRegistry().ReadString(kTabStopSection, QStringLiteral("edState1"), QStringLiteral("?")), QString());

    Answer(1);
    RightClick(P("pnRents"));
    EXPECT_EQ(P("pnRents")->FontColor(), kTabMaroon);
    EXPECT_EQ(Recorded().size(), 3);

    // A tab stop again: exactly that box's values go, the other box keeps its own.
    Answer(0);
    RightClick(P("pnState"));
    // The controls are now released, so item 1 is offered.
    EXPECT_EQ(offered, 1);
    EXPECT_TRUE(TabStop(C("edState1")));
    EXPECT_TRUE(TabStop(C("edState2")));
    // The box returns to its own black, not to the default red.
    EXPECT_EQ(P("pnState")->FontColor(), kTabBlack);
    EXPECT_EQ(Recorded(), QStringList{QStringLiteral("edRents")});
    EXPECT_FALSE(TabStop(C("edRents")));
}

TEST_F(TabStopWindowTest, LabelsCaptionlessBoxesCancelAndOtherClicks)
{
    window->show();
    // A label in a box stands for its box.
    Answer(1);
    // A right click on a label inside a box acts for that box.
    RightClick(C("lbState"));
    EXPECT_EQ(shownCaption, QStringLiteral("State"));
    EXPECT_FALSE(TabStop(C("edState1")));

    // Without a caption the control's hint names the box.
    Answer(1);
    RightClick(P("pnBlank"));
    EXPECT_EQ(shownCaption, QStringLiteral("Blank box 11"));
    EXPECT_FALSE(TabStop(C("edBlank")));

    // Cancel changes nothing.
    runner.Then(QStringLiteral("fmCustomizeTabStops"), [](QDialog*) { return int(QDialog::Rejected); });
    // A rejected dialog leaves the controls, the color and the recorded names unchanged.
    RightClick(P("pnRents"));
    EXPECT_TRUE(TabStop(C("edRents")));
    EXPECT_EQ(P("pnRents")->FontColor(), kTabRed);
    EXPECT_FALSE(Recorded().contains(QStringLiteral("edRents")));

    // Left clicks, and boxes that may not be released, ask nothing.
    QTest::mouseClick(P("pnRents"), Qt::LeftButton, {}, QPoint(3, 3));
    RightClick(P("pnName"));
    window->SetReleaseTabStop(P("pnRents"), Qt::LeftButton);
    // Only the three scripted dialogs ran. The left click, the unwatched box and the left-button
    // call asked nothing.
    EXPECT_EQ(runner.ran.size(), 3u);
    EXPECT_TRUE(TabStop(C("edName1")));
}

TEST_F(TabStopWindowTest, RecordedChoicesApplyWhenTheFormShowsAgain)
{
    // Recorded before the window shows, then applied when it shows.
    TabStopSettings::SetReleased(kTabStopForm, {QStringLiteral("edRents"), QStringLiteral("edState2")}, true);
    // A choice recorded under another form's section must not reach this window.
    settings::UserRegistry().WriteString(QStringLiteral("QUILLANT\\Forms\\RE2014\\1099-INT"), QStringLiteral("edName1"), {});
    EXPECT_TRUE(TabStop(C("edRents"))) << "nothing applies before the window shows";
    window->show();
    EXPECT_FALSE(TabStop(C("edRents")));
    EXPECT_TRUE(TabStop(C("edState1")));
    EXPECT_FALSE(TabStop(C("edState2")));
    EXPECT_TRUE(TabStop(C("edName1"))) << "another form's choice";
    // Rents and State take their released colors, and the untouched pnName keeps red.
    EXPECT_EQ(P("pnRents")->FontColor(), kTabMaroon);
    EXPECT_EQ(P("pnState")->FontColor(), kTabGray);
    EXPECT_EQ(P("pnName")->FontColor(), kTabRed);
}

TEST_F(TabStopWindowTest, LastYearsChoicesAreTakenOverOnce)
{
    settings::IniFile& tree = settings::UserRegistry();
    // edGone has no control in the window.
    tree.WriteString(kTabStopPriorSection, QStringLiteral("edRents"), {});
    tree.WriteString(kTabStopPriorSection, QStringLiteral("edGone"), {});
    // This year's section does not exist yet, so the prior year's names are taken over. Only names
    // of controls the window has are recorded.
    window->RestoreReleasedTabStops();
    EXPECT_FALSE(TabStop(C("edRents")));
    EXPECT_EQ(Recorded(), QStringList{QStringLiteral("edRents")}) << "only the controls the window has";

    // Once this year's section exists, even empty, last year's is not read again.
    TabStopSettings::SetReleased(kTabStopForm, {QStringLiteral("edRents")}, false);
    EXPECT_TRUE(tree.SectionExists(kTabStopSection));
    // A fresh window finds this year's section, so the prior year's edRents is not applied again.
    auto again = MakeWindow();
    again->RestoreReleasedTabStops();
    EXPECT_TRUE(TabStop(again->findChild<QWidget*>(QStringLiteral("edRents"))));
    EXPECT_TRUE(Recorded().isEmpty());
}

TEST(TabStopSettings, SectionsAndNames)
{
    QTemporaryDir dir;
    settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
    // Section names carry no top-level prefix. The tests find them under QUILLANT in the settings
    // file.
    EXPECT_EQ(TabStopSettings::Section(QStringLiteral("W-2C")), QStringLiteral("Forms\\RE2014\\W-2C"));
    EXPECT_EQ(TabStopSettings::PriorSection(QStringLiteral("W-2C")), QStringLiteral("Forms\\DA2013\\W-2C"));
    // With no prior-year names to take over, the call returns none and does not create this year's
    // section.
    EXPECT_TRUE(TabStopSettings::ReleasedNames(QStringLiteral("W-2C"), {QStringLiteral("edBox1")}).isEmpty());
    EXPECT_FALSE(settings::UserRegistry().SectionExists(QStringLiteral("QUILLANT\\Forms\\RE2014\\W-2C")))
        << "nothing to take over writes nothing";

    // The choices survive the program: they are in the settings file.
    TabStopSettings::SetReleased(QStringLiteral("W-2C"), {QStringLiteral("edBox1")}, true);
    // Pointing at the same file again reads back what was written before.
    settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
    EXPECT_EQ(TabStopSettings::ReleasedNames(QStringLiteral("W-2C"), {}), QStringList{QStringLiteral("edBox1")});
    settings::UseUserRegistryFile(QString());
}

}  // namespace
