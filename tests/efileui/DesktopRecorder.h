#pragma once
// What the main window asks of the desktop, recorded instead of done: the
// tray balloons it shows and the folders it opens.
#include "foundation/MainServices.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace efileui_test {

class DesktopRecorder : public QObject, public MainServices::Desktop {
    Q_OBJECT
public:
    QStringList balloons;  // "title|text"
    QStringList opened;    // local paths given to the desktop's file handler

    bool BalloonsSupported() override { return true; }
    void ShowBalloon(QSystemTrayIcon*, const QString& title, const QString& text, MainServices::BalloonIcon,
                     int) override
    {
        balloons << title + QLatin1Char('|') + text;
    }
    void HideBalloon(QSystemTrayIcon*) override {}
    int ScreenWidth() override { return 1024; }

public slots:
    void open(const QUrl& url) { opened << url.toLocalFile(); }
};

}  // namespace efileui_test
