// Start-up finds a long-lived dialog only through the registry, by its class
// name: one factory a name, a stand-in in place of the real one.
#include "framework/dialogs/DialogRegistry.h"

#include <QDialog>
#include <gtest/gtest.h>
#include <memory>

namespace {

// TestDialog and OtherDialog differ only in their type, so a dynamic_cast on what Create returns
// shows which factory built it.
class TestDialog : public QDialog {
public:
    using QDialog::QDialog;
};
class OtherDialog : public QDialog {
public:
    using QDialog::QDialog;
};

TEST(DialogRegistry, NameMakesItsDialogForTheOwner)
{
    DialogRegistry registry;
    QWidget owner;
    // Creating a name that nothing has registered returns null and does not throw.
    EXPECT_EQ(registry.Create(QStringLiteral("TfmParse"), &owner), nullptr);
    ASSERT_TRUE(registry.Register(QStringLiteral("TfmParse"), [](QWidget* o) { return new TestDialog(o); }));
    EXPECT_TRUE(registry.IsRegistered(QStringLiteral("TfmParse")));
    // Lookup is case-sensitive: the all-capitals spelling of a registered name is not found.
    EXPECT_FALSE(registry.IsRegistered(QStringLiteral("TFMPARSE")));

    QWidget* made = registry.Create(QStringLiteral("TfmParse"), &owner);
    EXPECT_NE(dynamic_cast<TestDialog*>(made), nullptr);
    // The factory receives the owner given to Create, so the dialog is its child and Qt deletes it
    // with the owner; that is why no unique_ptr is used here.
    EXPECT_EQ(made->parentWidget(), &owner);
    EXPECT_EQ(registry.Create(QStringLiteral("TfmW2REPORT"), &owner), nullptr);
}

TEST(DialogRegistry, RefusesEmptyClaimsAndSecondOnes)
{
    DialogRegistry registry;
    // An empty name and a null factory are both refused, and the refused call leaves the name free
    // for the registration below.
    EXPECT_FALSE(registry.Register(QString(), [](QWidget* o) { return new TestDialog(o); }));
    EXPECT_FALSE(registry.Register(QStringLiteral("Tmw508"), nullptr));
    EXPECT_FALSE(registry.IsRegistered(QStringLiteral("Tmw508")));

    ASSERT_TRUE(registry.Register(QStringLiteral("Tmw508"), [](QWidget* o) { return new TestDialog(o); }));
    // A second Register of a taken name fails and the first factory stays, as the cast below
    // shows. With no owner, the unique_ptr deletes the dialog.
    EXPECT_FALSE(registry.Register(QStringLiteral("Tmw508"), [](QWidget* o) { return new OtherDialog(o); }));
    const std::unique_ptr<QWidget> made(registry.Create(QStringLiteral("Tmw508"), nullptr));
    EXPECT_NE(dynamic_cast<TestDialog*>(made.get()), nullptr);
}

TEST(DialogRegistry, StandInTakesTheNameAndAnEmptyOneFreesIt)
{
    DialogRegistry registry;
    ASSERT_TRUE(registry.Register(QStringLiteral("TIDW2"), [](QWidget* o) { return new TestDialog(o); }));
    // Unlike Register, Replace takes a name that is already registered.
    registry.Replace(QStringLiteral("TIDW2"), [](QWidget* o) { return new OtherDialog(o); });
    const std::unique_ptr<QWidget> made(registry.Create(QStringLiteral("TIDW2"), nullptr));
    EXPECT_NE(dynamic_cast<OtherDialog*>(made.get()), nullptr);

    // Replacing with a null factory unregisters the name, so a later Register succeeds.
    registry.Replace(QStringLiteral("TIDW2"), nullptr);
    EXPECT_FALSE(registry.IsRegistered(QStringLiteral("TIDW2")));
    EXPECT_TRUE(registry.Register(QStringLiteral("TIDW2"), [](QWidget* o) { return new TestDialog(o); }));
}

TEST(DialogRegistry, FormVariableEmptiesWhenItsDialogGoes)
{
    TestDialog* variable = nullptr;
    auto* first = new TestDialog;
    // KeepDialog points the variable at the dialog and empties it when that dialog is destroyed,
    // but only while the variable still points at that dialog.
    KeepDialog(variable, first);
    EXPECT_EQ(variable, first);
    auto* second = new TestDialog;
    KeepDialog(variable, second);
    delete first;   // an older one going leaves the newer in place
    EXPECT_EQ(variable, second);
    // Deleting the dialog it holds empties the variable.
    delete second;
    EXPECT_EQ(variable, nullptr);
}

}  // namespace
