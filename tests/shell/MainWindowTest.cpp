#include "shell/Main.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QTemporaryDir>

#include "platform/settings/Registry.h"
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

namespace {

// An entry window stand-in that counts the settings notifications it gets.
class NotifiedChild : public QWidget {
public:
    int notifications = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == kSettingsChangedEvent)
            ++notifications;
        return QWidget::event(e);
    }
};

}  // namespace

TEST(MainWindow, EverySettingsWriteNotifiesTheActiveEntryWindow)
{
    QTemporaryDir dir;
    settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
    {
        TqlMain w;
        w.show();
        auto* mdi = w.findChild<QMdiArea*>(QStringLiteral("MDIClient"));
        auto* child = new NotifiedChild;
        child->setProperty("Tag", 7);
        mdi->setActiveSubWindow(mdi->addSubWindow(child));
        child->show();

        w.WriteSettings(QStringLiteral("Desktop"));
        w.ReadSettings();
        EXPECT_EQ(child->notifications, 0);  // posted, not sent
        QCoreApplication::sendPostedEvents(child);
        EXPECT_EQ(child->notifications, 2);
    }
    settings::UseUserRegistryFile(QString());
}
