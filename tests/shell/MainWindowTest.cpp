#include "shell/Main.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <gtest/gtest.h>

TEST(MainWindow, OpensTitledAndClosesCleanly)
{
    auto* w = new TqlMain;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("QUILLANT - Zuz Uzad Uvirodiduzi for 2014"));
    EXPECT_EQ(qlMain, w);
    EXPECT_NE(w->findChild<QMdiArea*>(QStringLiteral("MDIClient")), nullptr);
    EXPECT_TRUE(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(qlMain, nullptr);
}
