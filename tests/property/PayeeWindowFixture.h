#pragma once
// A payee's window of the property template (1099-C, 1099-CAP) over the real
// data module: the client on line with the form's table and the main
// window, every question answered by the test's script.
#include "entry/EntryFixture.h"
#include "platform/rtl/Text.h"

#include <QApplication>
#include <memory>

namespace payeewindow_test {

using entry_test::kClient;
using Values = std::vector<std::pair<const char*, QVariant>>;

template <class Window>
class PayeeWindowTest : public entry_test::EntryTest {
protected:
    explicit PayeeWindowTest(const char* prefix) : prefix_(prefix) {}

    void SetUp() override
    {
        EntryTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(prefix_), QString()));
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(prefix_), kClient));
    }

    void TearDown() override
    {
        window.reset();
        EntryTest::TearDown();
    }

    Window& Open()
    {
        window.reset();
        window = std::make_unique<Window>();
        return *window;
    }

    void Show()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }

    db::Table& Rows() { return window->txForm(); }

    void SetRow(const Values& values)
    {
        for (const auto& [name, value] : values)
            Rows().FieldByName(QLatin1String(name)).SetValue(value);
    }

    QString Text(const char* column) { return Rows().FieldByName(QLatin1String(column)).AsString(); }

    // A new return through the window's own rules, posted: one that passes
    // every check of a recipient, with the form's own boxes, then the values given.
    void Add(const Values& boxes, const Values& values)
    {
        Rows().Insert();
        SetRow(entry_test::GoodReturn());
        SetRow(boxes);
        SetRow(values);
        Rows().Post();
    }

    bool TryPost()
    {
        try {
            Rows().Post();
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    // A post refused for each step in turn, the new return kept; mending
    // what a step names (its column set to its value) brings up the next.
    struct Step {
        const char* column;
        QVariant value;
        const char* message;
    };
    void ExpectRefusedInOrder(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            prompter.Answer(ui::Ok, QLatin1String(step.message));
            EXPECT_FALSE(TryPost()) << step.message;
            EXPECT_EQ(Rows().State(), db::dsInsert);
            SetRow({{step.column, step.value}});
        }
    }

    std::unique_ptr<Window> window;

private:
    const char* prefix_;
};

}  // namespace payeewindow_test
