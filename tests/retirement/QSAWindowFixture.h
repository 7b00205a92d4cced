#pragma once
// A window of the 1099-Q or 1099-SA over the real data module: the client
// on line with the form's table, every question answered by the test's script.
#include "entry/EntryFixture.h"
#include "framework/dialogs/uErrorLog.h"
#include "framework/entry/TxPanel.h"
#include "platform/rtl/Text.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace qsa_window_test {

using Values = std::vector<std::pair<const char*, QVariant>>;

inline QVariant Cents(int64_t cents) { return QVariant::fromValue(Currency::FromCents(cents)); }

template <class Window>
class FormWindowTest : public entry_test::EntryTest {
protected:
    explicit FormWindowTest(const char* prefix) : prefix_(prefix) {}

    void SetUp() override
    {
        EntryTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(prefix_), QString()));
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(prefix_), entry_test::kClient));
        window = std::make_unique<Window>();
    }

    void Show()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }

    QString Text(const char* column) { return Returns().FieldByName(QLatin1String(column)).AsString(); }
    bool Flag(const char* column) { return Returns().FieldByName(QLatin1String(column)).AsBoolean(); }
    Currency Amount(const char* column) { return Returns().FieldByName(QLatin1String(column)).AsCurrency(); }

    TTaxPanel* Box(const char* panel) { return window->findChild<TTaxPanel*>(QLatin1String(panel)); }

    // Focuses the control and lets the window's watchers see it.
    void Focus(const char* control)
    {
        window->Control(QLatin1String(control))->setFocus();
        QApplication::processEvents();
    }

    // What an edit shows after the text is typed into it, emptied first.
    QString Typed(const char* control, const char* typed)
    {
        auto* edit = qobject_cast<QLineEdit*>(window->Control(QLatin1String(control)));
        if (!edit)
            return S("<no edit>");
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, QLatin1String(typed));
        return edit->text();
    }

    // Each refusal of a post names the first thing wrong; mending it brings
    // up the next; the last mending lets the post through.
    struct Step {
        const char* column;
        QVariant value;
        const char* message;
    };
    void ExpectPostChecksInOrder(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            prompter.Answer(ui::Ok, QLatin1String(step.message));
            EXPECT_FALSE(TryPost()) << step.message;
            EXPECT_EQ(Returns().State(), db::dsInsert);
            Set({{step.column, step.value}});
        }
        EXPECT_TRUE(TryPost());
        EXPECT_TRUE(prompter.AllAnswered());
    }

    // Verify's lines for the returns on file.
    QStringList VerifyLines()
    {
        prompter.Answer(ui::Yes, S("You are requesting to verify file"));
        window->muMainToolsVerifyClick();
        return window->WarningLog ? window->WarningLog->LogLines() : QStringList();
    }

private:
    const char* prefix_;
};

}  // namespace qsa_window_test
