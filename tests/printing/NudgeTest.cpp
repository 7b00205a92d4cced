// The nudge window beside the driver print dialog, and the 1099-LTC
// addressee choice.
#include "platform/settings/Registry.h"
#include "platform/ui/ModalRunner.h"
#include "printing/uLTCOption.h"
#include "printing/uOffset.h"
#include "foundation/MainSettings.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class NudgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture saves both global nudge values before the test and restores them afterwards,
        // because constructing TfmOffset and moving its spin boxes rewrite these globals, and
        // later tests would otherwise start from altered values.
        savedH_ = Main::OHOffset;
        savedV_ = Main::OVOffset;
    }
    void TearDown() override
    {
        Main::OHOffset = savedH_;
        Main::OVOffset = savedV_;
    }

    // Reads an integer from the "Printer" section of the application settings; the default of 99
    // makes a missing entry distinguishable from 0 and from every value the tests store.
    static int Stored(const char* name) { return settings::AppKey().ReadInteger(QStringLiteral("Printer"), QLatin1String(name), 99); }

private:
    int savedH_ = 0;
    int savedV_ = 0;
};

TEST_F(NudgeTest, AStoredNudgeBeyondHalfAnInchIsReadAsNone)
{
    // Each pair is the value stored before construction and the value expected after it; one unit
    // is 1/32 inch (0.03125), so ±16 is exactly half an inch and kept, while 20 and -17 go past it
    // and read as 0.
    const std::pair<int, int> cases[] = {{20, 0}, {-17, 0}, {16, 16}, {-16, -16}, {5, 5}};
    for (const auto& [stored, read] : cases) {
        Main::OHOffset = stored;
        Main::OVOffset = stored;
        // Construction alone does the range check, with no show or close.
        TfmOffset nudge;
        EXPECT_EQ(Main::OHOffset, read) << stored;
        EXPECT_EQ(Main::OVOffset, read) << stored;
    }
}

TEST_F(NudgeTest, PanesShowTheNudgeInInchesWithItsDirection)
{
    struct Case {
        int value;
        const char* caption;
        bool red;
        const char* horizontalHint;
        const char* verticalHint;
    };
    // Worked examples: -16 × 0.03125 = -0.5, shown as its magnitude "0.5 in" in red with the
    // LEFT/UP hints; 3 gives 0.09375 in black with the RIGHT/DOWN hints; 0 gets no hint.
    const Case cases[] = {
        {-16, "0.5 in", true, "Nudge LEFT|Horizontal nudge", "Nudge UP|Vertical nudge"},
        {3, "0.09375 in", false, "Nudge RIGHT|Horizontal nudge", "Nudge DOWN|Vertical nudge"},
        {0, "0 in", false, "", ""},
    };
    TfmOffset nudge;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Setting a spin box writes straight through to the global and to both inch accessors, as
        // the next checks show.
        nudge.hSpin->setValue(c.value);
        nudge.vSpin->setValue(c.value);
        EXPECT_EQ(Main::OHOffset, c.value);
        EXPECT_EQ(Main::OVOffset, c.value);
        EXPECT_FLOAT_EQ(TfmOffset::HorizontalInches(), c.value * 0.03125f);
        EXPECT_FLOAT_EQ(TfmOffset::VerticalInches(), c.value * 0.03125f);
        EXPECT_EQ(nudge.hPane->text(), QLatin1String(c.caption));
        EXPECT_EQ(nudge.vPane->text(), QLatin1String(c.caption));
        EXPECT_EQ(nudge.hPane->palette().color(QPalette::WindowText), c.red ? QColor(Qt::red) : QColor(Qt::black));
        EXPECT_EQ(nudge.hPane->toolTip(), QLatin1String(c.horizontalHint));
        EXPECT_EQ(nudge.vPane->toolTip(), QLatin1String(c.verticalHint));
    }
}

TEST_F(NudgeTest, ClosingWritesTheSettingsOnlyWhenAValueChanged)
{
    Main::OHOffset = 4;
    Main::OVOffset = -2;
    // Writes the current values so the stored baseline for OHOffset is 4.
    Main::WriteSettings(QStringLiteral("Desktop"));
    {
        // Shown and closed untouched: an unsaved value in memory stays unsaved.
        QPointer<TfmOffset> nudge = new TfmOffset;
        nudge->show();
        EXPECT_EQ(nudge->hSpin->value(), 4);
        EXPECT_EQ(nudge->vSpin->value(), -2);
        EXPECT_FALSE(nudge->Changed);
        // Changing the global directly leaves Changed false, so the close below must not write,
        // and the stored value stays 4 rather than 7.
        Main::OHOffset = 7;
        nudge->close();
        // Closing schedules deletion; flushing the DeferredDelete events runs it, which the null
        // QPointer then confirms, so the form must be created on the heap.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(nudge.isNull());
        EXPECT_EQ(Stored("OHOffset"), 4);
    }
    {
        // Both reset to 0: the values changed, so they are written.
        Main::OHOffset = 4;
        QPointer<TfmOffset> nudge = new TfmOffset;
        nudge->show();
        nudge->RzToolButton1->click();
        nudge->RzToolButton2->click();
        EXPECT_TRUE(nudge->Changed);
        nudge->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Stored("OHOffset"), 0);
        EXPECT_EQ(Stored("OVOffset"), 0);
    }
}

TEST(LTCOptionTest, TheAddresseeMustBeChosenAtEveryShowing)
{
    TfmLTCOption option;
    option.show();
    // An ItemIndex of -1 means no addressee is chosen, and OK stays disabled until one is.
    EXPECT_EQ(option.ItemIndex(), -1);
    EXPECT_FALSE(option.btnOK->isEnabled());
    option.rbInsured->click();
    EXPECT_EQ(option.ItemIndex(), TfmLTCOption::Insured);
    EXPECT_TRUE(option.btnOK->isEnabled());
    option.hide();
    // Showing the form again clears the earlier choice, so the Insured pick does not carry over.
    option.show();
    EXPECT_EQ(option.ItemIndex(), -1);
    EXPECT_FALSE(option.btnOK->isEnabled());
    option.rbPolicyholder->click();
    EXPECT_EQ(option.ItemIndex(), TfmLTCOption::Policyholder);
}

}  // namespace
