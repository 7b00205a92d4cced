#pragma once
// What the main window asks of the desktop, recorded instead of done: the
// tray balloons it puts up and takes down, and the addresses it opens.
#include "foundation/MainServices.h"

#include <QStringList>
#include <QUrl>
#include <vector>

namespace testsupport {

class RecordingDesktop : public MainServices::Desktop {
public:
    struct Balloon {
        QString title;
        QString text;
    };
    std::vector<Balloon> balloons;  // shown, in order
    int hides = 0;
    QStringList log;     // "title|text" for each balloon shown, "hidden" for each taken down
    QStringList opened;  // addresses for the default browser, fully encoded

    bool BalloonsSupported() override { return true; }
    void ShowBalloon(QSystemTrayIcon*, const QString& title, const QString& text, MainServices::BalloonIcon,
                     int) override
    {
        balloons.push_back({title, text});
        log << title + QLatin1Char('|') + text;
    }
    void HideBalloon(QSystemTrayIcon*) override
    {
        ++hides;
        log << QStringLiteral("hidden");
    }
    int ScreenWidth() override { return 1024; }
    bool OpenUrl(const QUrl& url) override
    {
        opened << url.toString(QUrl::FullyEncoded);
        return true;
    }
};

}  // namespace testsupport
