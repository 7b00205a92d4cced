// The openers find an entry window only through the registry: a registered
// row creates its own class, every other row creates nothing.
#include "framework/EntryWindowRegistry.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

class TestEntryWindow : public QWidget {};
class OtherEntryWindow : public QWidget {};

TEST(EntryWindowRegistry, RegisteredRowCreatesItsWindow)
{
    EntryWindowRegistry registry;
    EXPECT_FALSE(registry.IsRegistered(0));
    EXPECT_EQ(registry.Create(0), nullptr);

    ASSERT_TRUE(registry.Register(0, [] { return new TestEntryWindow; }));
    EXPECT_TRUE(registry.IsRegistered(0));
    EXPECT_FALSE(registry.IsRegistered(1));

    const std::unique_ptr<QWidget> first(registry.Create(0));
    const std::unique_ptr<QWidget> second(registry.Create(0));
    EXPECT_NE(dynamic_cast<TestEntryWindow*>(first.get()), nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(registry.Create(1), nullptr);
}

TEST(EntryWindowRegistry, RefusesRowsOutsideTheTableAndSecondClaims)
{
    EntryWindowRegistry registry;
    for (int row : {-1, Main::kFormTypeCount}) {
        EXPECT_FALSE(registry.Register(row, [] { return new TestEntryWindow; })) << row;
        EXPECT_FALSE(registry.IsRegistered(row)) << row;
        EXPECT_EQ(registry.Create(row), nullptr) << row;
    }
    EXPECT_FALSE(registry.Register(5, nullptr));
    EXPECT_FALSE(registry.IsRegistered(5));

    ASSERT_TRUE(registry.Register(28, [] { return new TestEntryWindow; }));
    EXPECT_FALSE(registry.Register(28, [] { return new OtherEntryWindow; }));
    const std::unique_ptr<QWidget> window(registry.Create(28));
    EXPECT_NE(dynamic_cast<TestEntryWindow*>(window.get()), nullptr);
}

TEST(EntryWindowRegistry, StandInTakesTheRowWhicheverCameFirst)
{
    EntryWindowRegistry registry;
    registry.Replace(3, [] { return new OtherEntryWindow; });
    EXPECT_TRUE(registry.IsRegistered(3));
    ASSERT_TRUE(registry.Register(0, [] { return new TestEntryWindow; }));
    registry.Replace(0, [] { return new OtherEntryWindow; });
    const std::unique_ptr<QWidget> window(registry.Create(0));
    EXPECT_NE(dynamic_cast<OtherEntryWindow*>(window.get()), nullptr);
    registry.Replace(Main::kFormTypeCount, [] { return new TestEntryWindow; });
    EXPECT_FALSE(registry.IsRegistered(Main::kFormTypeCount));
}

}  // namespace
