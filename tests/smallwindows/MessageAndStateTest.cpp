// The message window at the bottom left of the screen and the invalid-state question.
#include "foundation/umsgwindow.h"
#include "foundation/uStateError.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

int ScreenHeight() { return QGuiApplication::primaryScreen()->geometry().height(); }

TEST(MsgWindow, SizedToItsLinesAboveTheBottomOfTheScreen)
{
    TfmMsgWindow w;
    EXPECT_EQ(fmMsgWindow, &w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Message Window"));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.Memo1->isReadOnly());
    ASSERT_GT(w.LineHeight(), 0);

    w.ShowText(QStringLiteral("  Printing 1099-MISC\r\nCopy B\r\n12 of 40  \r\n"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Text(), QStringLiteral("Printing 1099-MISC\r\nCopy B\r\n12 of 40"));
    EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("Printing 1099-MISC\nCopy B\n12 of 40"));
    EXPECT_EQ(w.height(), 3 * w.LineHeight());
    EXPECT_EQ(w.x(), 25);
    EXPECT_EQ(w.y(), ScreenHeight() - w.height() - 75);

    // A long line wraps inside the memo and the window grows with it.
    const QString longText = QStringLiteral("word ").repeated(60);
    const int lines = w.DisplayLines(longText);
    EXPECT_GT(lines, 2);
    w.ShowText(longText);
    EXPECT_EQ(w.height(), lines * w.LineHeight());
    EXPECT_EQ(w.y(), ScreenHeight() - w.height() - 75);
}

TEST(MsgWindow, BlankTextOrAClickClosesIt)
{
    TfmMsgWindow w;
    w.ShowText(QStringLiteral("Ready"));
    ASSERT_TRUE(w.isVisible());
    w.ShowText(QStringLiteral(" \t "));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Text().isEmpty());

    w.ShowText(QStringLiteral("Ready"));
    ASSERT_TRUE(w.isVisible());
    QTest::mouseClick(w.Memo1->viewport(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Text().isEmpty());
}

TEST(StateError, AcceptIsIgnoreAndLookupIsRetry)
{
    TfmStateError dlg;
    EXPECT_EQ(fmStateError, &dlg);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("State Error"));
    EXPECT_EQ(dlg.Label1->text(), QStringLiteral("NN is not a valid state!"));
    EXPECT_EQ(dlg.Label2->text(), QStringLiteral("What do you want to do?"));
    dlg.Label1->setText(QStringLiteral("ZZ is not a valid state!"));

    ui::ScriptedModalRunner runner;
    const auto press = [](bool accept) {
        return [accept](QDialog* d) {
            auto* s = static_cast<TfmStateError*>(d);
            EXPECT_EQ(s->focusWidget(), s->bAccept);
            QTest::mouseClick(accept ? s->bAccept : s->bLookup, Qt::LeftButton);
            return s->result();
        };
    };
    runner.Then(QStringLiteral("fmStateError"), press(true)).Then(QStringLiteral("fmStateError"), press(false));
    EXPECT_EQ(ui::RunModal(&dlg), int(ui::Ignore));
    EXPECT_EQ(ui::RunModal(&dlg), int(ui::Retry));
    EXPECT_TRUE(runner.unexpected.empty());
}

}  // namespace
