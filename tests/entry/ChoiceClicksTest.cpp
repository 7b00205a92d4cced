// Choosing in an entry window's lists: opening a state list and leaving it
// with Esc chooses nothing, so nothing that follows the state moves.
#include "entry/RegisteredFixture.h"
#include "platform/ui/DBControls.h"

#include <QAbstractItemView>
#include <QTest>

namespace entry_test {
namespace {

using ChoiceClicks = RegisteredTest;

TEST_F(ChoiceClicks, AStateListLeftWithEscChangesNoField)
{
    int windows = 0;
    for (const entry::FormDesc* desc : descriptions) {
        const std::unique_ptr<TEntryWindow> window = Window(*desc);
        auto* state = dynamic_cast<ui::DBLookupCombo*>(window->Control(QStringLiteral("coState")));
        db::Field* cfsp = window->txForm().FindField(QStringLiteral("CFSP"));
        if (!state || !cfsp)
            continue;
        SCOPED_TRACE(desc->formName.toStdString());
        ++windows;
        window->txForm().Insert();
        ASSERT_TRUE(cfsp->AsString().isEmpty());
        state->showPopup();
        ASSERT_TRUE(state->view()->isVisible());
        QTest::keyClick(state->view(), Qt::Key_Escape);
        EXPECT_FALSE(state->view()->isVisible());
        EXPECT_EQ(window->txForm().FieldByName(QStringLiteral("State")).AsString(), QString());
        EXPECT_EQ(cfsp->AsString(), QString());
        window->txForm().Cancel();
    }
    EXPECT_GE(windows, 1);
}

}  // namespace
}  // namespace entry_test
