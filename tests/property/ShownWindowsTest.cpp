// The property forms' windows as the operator sees them, shown on the real
// data module: where the right column's title and its line stand.
#include "entry/EntryFixture.h"
#include "forms/property/FmA.h"
#include "forms/property/FmB.h"
#include "forms/property/PropertyForms.h"
#include "framework/entry/EntryForm.h"
#include "platform/db/Table.h"
#include "platform/rtl/Text.h"

#include <QApplication>
#include <QLabel>
#include <memory>

namespace shown_windows_test {

using entry_test::kClient;

class ShownWindowsTest : public entry_test::EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(S("T00B"), QString()));
        ASSERT_TRUE(dm->EnsureFormTable(S("T00B"), kClient));
        b = std::make_unique<TqlB>();
        prompter.Answer(ui::Ok, S("MINIMIZE KEYSTROKES"));  // the notice of a form's first use
        b->show();
        QApplication::setActiveWindow(b.get());
        QApplication::processEvents();
    }

    void TearDown() override
    {
        b.reset();
        EntryTest::TearDown();
    }

    std::unique_ptr<TqlB> b;
};

// The red line under the title of the form stands below its last line, and
// the window's state picture below the line: a title of four lines (1099-B)
// as well as one of three (1099-A).
TEST_F(ShownWindowsTest, TheTitleLineStandsBelowTheWholeTitle)
{
    ASSERT_TRUE(dm->EnsureFormTable(S("T004"), QString()));
    ASSERT_TRUE(dm->EnsureFormTable(S("T004"), kClient));
    prompter.Answer(ui::Ok, S("MINIMIZE KEYSTROKES"));
    auto a = std::make_unique<TqlA>();
    a->show();
    QApplication::processEvents();
    for (TEntryWindow* window : {static_cast<TEntryWindow*>(b.get()), static_cast<TEntryWindow*>(a.get())}) {
        const int lines = int(window->Desc().titleLines.size());
        SCOPED_TRACE(window->Desc().formName.toStdString());
        auto* last = qobject_cast<QLabel*>(window->Control(S("lbTitle%1").arg(lines)));
        QWidget* line = window->Control(S("shpTitleLine"));
        QWidget* picture = window->Control(S("PaintBox"));
        ASSERT_NE(last, nullptr);
        ASSERT_NE(line, nullptr);
        ASSERT_NE(picture, nullptr);
        EXPECT_GE(last->geometry().height(), last->fontMetrics().height());
        EXPECT_GT(line->geometry().top(), last->geometry().bottom());
        EXPECT_GT(picture->geometry().top(), line->geometry().bottom());
    }
}

}  // namespace shown_windows_test
