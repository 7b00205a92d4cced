// Every window shows exactly its own caption: the main window's title is the
// application title, and neither it nor any box or dialog gets the
// application's name added by the desktop.
#include "platform/ui/AppTitle.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Whether the program set Qt's application display name: an unset one
// follows the application's name.
bool DisplayNameSet()
{
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(name + QStringLiteral(" probe"));
    const bool set = QGuiApplication::applicationDisplayName() != QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(name);
    return set;
}

// The title the desktop shows for a window: Qt's X11 and Wayland windows add
// an em dash and the display name to the window's title once one is set.
QString DesktopTitle(const QWindow* window)
{
    const QString title = window->title();
    const QString display = QGuiApplication::applicationDisplayName();
    if (DisplayNameSet() && !title.endsWith(display))
        return title + QStringLiteral(" \u2014 ") + display;
    return title;
}

// Runs a blocking prompt of the real prompter and returns the desktop title
// of the modal window it showed, closing that window.
QString TitleOfShown(const std::function<void()>& show)
{
    QString title;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->windowHandle())
            return;
        poll.stop();
        title = DesktopTitle(dialog->windowHandle());
        dialog->reject();
    });
    poll.start(10);
    show();
    return title;
}

}  // namespace

TEST(WindowTitles, AreExactlyTheCaptions)
{
    const QString appName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("QUILLANT"));   // as the program starts
    TqlMain main;
    main.show();
    const QString title = QStringLiteral("QUILLANT - Zuz Uzad Uvirodiduzi for 2014");
    EXPECT_EQ(ui::ApplicationTitle(), title);
    ASSERT_NE(main.windowHandle(), nullptr);
    EXPECT_EQ(DesktopTitle(main.windowHandle()), title);

    ui::Prompt box;
    box.text = QStringLiteral("RE2014: X:\\RE2014.abs");
    box.caption = QStringLiteral("Database Not Found");
    box.icon = ui::Icon::Warning;
    EXPECT_EQ(TitleOfShown([&] { ui::QtPrompter().Show(box); }), QStringLiteral("Database Not Found"));

    ui::Prompt input;
    input.kind = ui::PromptKind::Input;
    input.caption = QStringLiteral("Search FAQ Knowledge Base");
    input.text = QStringLiteral("Enter keyword(s) to search for:");
    EXPECT_EQ(TitleOfShown([&] { ui::QtPrompter().Input(input); }), QStringLiteral("Search FAQ Knowledge Base"));
    QCoreApplication::setApplicationName(appName);
}
