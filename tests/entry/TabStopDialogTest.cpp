// The "Designate Tab Stop" dialog on its own: what it shows for a box, which
// item it offers, where it opens, and how it answers.
#include "framework/entry/uCustomizeTabStops.h"
#include "platform/ui/ModalRunner.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// Each test gets its own dialog and a scripted runner that answers its modal runs.
class TabStopDialog : public ::testing::Test {
protected:
    ui::ScriptedModalRunner runner;
    TfmCustomizeTabStops dlg;
};

TEST_F(TabStopDialog, DesignAndCaptionOfTheBox)
{
    // Constructing the dialog makes it the shared instance, both through the global pointer and
    // through Shared.
    EXPECT_EQ(fmCustomizeTabStops, &dlg);
    EXPECT_EQ(&TfmCustomizeTabStops::Shared(nullptr), &dlg) << "the dialog made at start-up is the one used";
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Designate Tab Stop"));
    EXPECT_EQ(dlg.rgFieldName->title(), QStringLiteral(" The selected box shown above "));
    EXPECT_EQ(dlg.rgFieldNameItems->button(0)->text(), QStringLiteral("Should be a tab stop"));
    EXPECT_EQ(dlg.rgFieldNameItems->button(1)->text(), QStringLiteral("Should NOT be a tab stop"));
    EXPECT_TRUE(dlg.OKBtn->isDefault());

    // The caption is trimmed. The label adds "..." to it, and the tooltip adds "...|".
    dlg.SetBoxCaption(QStringLiteral("  1 Rents  "));
    EXPECT_EQ(dlg.BoxCaption(), QStringLiteral("1 Rents"));
    EXPECT_EQ(dlg.Label2->text(), QStringLiteral("1 Rents..."));
    EXPECT_EQ(dlg.Label2->toolTip(), QStringLiteral("1 Rents...|"));
    runner.Then(QStringLiteral("fmCustomizeTabStops"), [](QDialog* d) {
        auto* t = static_cast<TfmCustomizeTabStops*>(d);
        EXPECT_EQ(t->Label2->text(), QStringLiteral("1 Rents..."));
        // OK either holds focus or is the dialog's focus widget when the dialog opens.
        EXPECT_TRUE(t->OKBtn->hasFocus() || t->focusWidget() == t->OKBtn);
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(ui::RunModal(&dlg), QDialog::Rejected);

    // An empty caption shows "(no caption)" and leaves no tooltip.
    dlg.SetBoxCaption(QString());
    runner.Then(QStringLiteral("fmCustomizeTabStops"), [](QDialog* d) {
        auto* t = static_cast<TfmCustomizeTabStops*>(d);
        EXPECT_EQ(t->Label2->text(), QStringLiteral("(no caption)"));
        EXPECT_EQ(t->Label2->toolTip(), QString());
        return int(QDialog::Rejected);
    });
    ui::RunModal(&dlg);
    // Both scripted answers must have been used.
    EXPECT_TRUE(runner.AllRun());
}

TEST_F(TabStopDialog, TheFirstControlChoosesTheItemAndPickingOneIsTheAnswer)
{
    dlg.SetBoxCaption(QStringLiteral("State"));
    // No item is checked until a control's state is given.
    EXPECT_EQ(dlg.rgFieldNameItems->checkedId(), -1);
    // Only the first call after a new caption sets the offered item. The true that follows is
    // ignored.
    dlg.SetCurrentState(false);
    dlg.SetCurrentState(true);
    EXPECT_FALSE(dlg.IsTabStop()) << "later controls keep the first one's choice";

    runner.Then(QStringLiteral("fmCustomizeTabStops"), [](QDialog* d) {
        auto* t = static_cast<TfmCustomizeTabStops*>(d);
        // Clicking an item closes the dialog with Accepted at once, before the script returns.
        t->rgFieldNameItems->button(0)->click();
        EXPECT_EQ(t->result(), QDialog::Accepted) << "a picked item closes with OK at once";
        return t->result();
    });
    EXPECT_EQ(ui::RunModal(&dlg), QDialog::Accepted);
    EXPECT_TRUE(dlg.IsTabStop());

    // The next box starts afresh from its own controls.
    dlg.SetBoxCaption(QStringLiteral("Account number"));
    // A new caption clears the earlier choice, so this box's first control sets it again.
    dlg.SetCurrentState(false);
    EXPECT_FALSE(dlg.IsTabStop());
}

// SetPosition keeps the dialog on the screen. A position at or past the right edge moves it left
// by its width, one past the bottom moves it up by its height, and the values 0, -3 and -5 seen
// here become 10.
TEST_F(TabStopDialog, OpensAtTheBoxAndStaysOnTheScreen)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const int w = dlg.width(), h = dlg.height();
    ASSERT_GT(w, 0);
    // The screen must be larger than the dialog, or the shifted positions in the cases would not
    // make sense.
    ASSERT_LT(w + 20, screen.width());
    ASSERT_LT(h + 20, screen.height());
    struct Case {
        QPoint asked;
        QPoint placed;
    } cases[] = {
        {{50, 60}, {50, 60}},
        {{screen.width() - w, 60}, {screen.width() - 2 * w, 60}},           // touches the right edge
        {{screen.width() - w - 1, 60}, {screen.width() - w - 1, 60}},       // one pixel short of it
        {{50, screen.height() - h / 2}, {50, screen.height() - h / 2 - h}}, // past the bottom
        {{0, -5}, {10, 10}},
        {{-3, screen.height() - 1}, {10, screen.height() - 1 - h}},
    };
    for (const Case& c : cases) {
        dlg.SetPosition(c.asked);
        EXPECT_EQ(dlg.pos(), c.placed) << c.asked.x() << "," << c.asked.y();
    }
}

}  // namespace
