// The openers find an entry window only through the registry: a registered
// row creates its own class, every other row creates nothing.
#include "framework/entry/EntryForm.h"
#include "framework/entry/EntryWindowRegistry.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Two unrelated widget classes, so that dynamic_cast can tell which factory built a window that
// Create returns.
class TestEntryWindow : public QWidget {};
class OtherEntryWindow : public QWidget {};

// An empty registry reports row 0 as unregistered and Create gives nullptr. After Register, only
// that row answers, and row 1 still creates nothing.
TEST(EntryWindowRegistry, RegisteredRowCreatesItsWindow)
{
    EntryWindowRegistry registry;
    EXPECT_FALSE(registry.IsRegistered(0));
    EXPECT_EQ(registry.Create(0), nullptr);

    ASSERT_TRUE(registry.Register(0, [] { return new TestEntryWindow; }));
    EXPECT_TRUE(registry.IsRegistered(0));
    EXPECT_FALSE(registry.IsRegistered(1));

    // The caller owns what Create returns, and unique_ptr deletes both windows when the test ends.
    const std::unique_ptr<QWidget> first(registry.Create(0));
    const std::unique_ptr<QWidget> second(registry.Create(0));
    EXPECT_NE(dynamic_cast<TestEntryWindow*>(first.get()), nullptr);
    // Two different pointers show that Create runs the factory on each call and does not hand back
    // a kept window.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(registry.Create(1), nullptr);
}

TEST(EntryWindowRegistry, RefusesRowsOutsideTheTableAndSecondClaims)
{
    EntryWindowRegistry registry;
    // -1 and Main::kFormTypeCount sit one past each end of the row range. All three calls refuse
    // them, so nothing is stored for a row outside the table.
    for (int row : {-1, Main::kFormTypeCount}) {
        EXPECT_FALSE(registry.Register(row, [] { return new TestEntryWindow; })) << row;
        EXPECT_FALSE(registry.IsRegistered(row)) << row;
        EXPECT_EQ(registry.Create(row), nullptr) << row;
    }
    // A null factory is refused as well, and row 5 stays free for a later claim.
    EXPECT_FALSE(registry.Register(5, nullptr));
    EXPECT_FALSE(registry.IsRegistered(5));

    ASSERT_TRUE(registry.Register(28, [] { return new TestEntryWindow; }));
    // The first claim wins. The second Register on row 28 returns false, and Create still builds
    // the first factory's class.
    EXPECT_FALSE(registry.Register(28, [] { return new OtherEntryWindow; }));
    const std::unique_ptr<QWidget> window(registry.Create(28));
    EXPECT_NE(dynamic_cast<TestEntryWindow*>(window.get()), nullptr);
}

TEST(EntryWindowRegistry, StandInTakesTheRowWhicheverCameFirst)
{
    EntryWindowRegistry registry;
    // Replace returns nothing. It takes a free row outright (row 3), overrides an earlier Register
    // (row 0 now builds OtherEntryWindow) and quietly ignores a row outside the table.
    registry.Replace(3, [] { return new OtherEntryWindow; });
    EXPECT_TRUE(registry.IsRegistered(3));
    ASSERT_TRUE(registry.Register(0, [] { return new TestEntryWindow; }));
    registry.Replace(0, [] { return new OtherEntryWindow; });
    const std::unique_ptr<QWidget> window(registry.Create(0));
    EXPECT_NE(dynamic_cast<OtherEntryWindow*>(window.get()), nullptr);
    registry.Replace(Main::kFormTypeCount, [] { return new TestEntryWindow; });
    EXPECT_FALSE(registry.IsRegistered(Main::kFormTypeCount));
}

TEST(EntryWindowRegistry, KeepsTheDescriptionsOfWindowsBuiltFromOne)
{
    EntryWindowRegistry registry;
    entry::FormDesc second, first, outside;
    second.row = 7;
    first.row = 2;
    outside.row = Main::kFormTypeCount;
    // The FormDesc overload records the address of each description. Descriptions() equals the
    // locals' addresses ordered by row (2 before 7), not by order of registration. A plain-row
    // Register such as row 4 adds no description.
    ASSERT_TRUE(registry.Register(second, [] { return new TestEntryWindow; }));
    ASSERT_TRUE(registry.Register(first, [] { return new TestEntryWindow; }));
    ASSERT_TRUE(registry.Register(4, [] { return new TestEntryWindow; }));
    EXPECT_FALSE(registry.Register(outside, [] { return new TestEntryWindow; }));
    // A second claim of a row leaves the first description in place.
    entry::FormDesc again;
    again.row = 7;
    EXPECT_FALSE(registry.Register(again, [] { return new OtherEntryWindow; }));
    EXPECT_EQ(registry.Descriptions(), (std::vector<const entry::FormDesc*>{&first, &second}));
    // A stand-in that came first keeps the window, and the form is still known.
    entry::FormDesc stoodIn;
    stoodIn.row = 9;
    registry.Replace(9, [] { return new OtherEntryWindow; });
    EXPECT_FALSE(registry.Register(stoodIn, [] { return new TestEntryWindow; }));
    // Row 9 is the highest recorded, so its description comes last, even though its Register
    // returned false.
    EXPECT_EQ(registry.Descriptions().back(), &stoodIn);
}

}  // namespace
