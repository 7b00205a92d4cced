#pragma once
// The tip of the day: a list of short tips shown one at a time. The user's
// settings remember whether tips are shown at start-up and which tip was on
// screen last, so each showing continues with the next tip.
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>

class TTips : public QObject {
    Q_OBJECT
public:
    explicit TTips(QObject* parent = nullptr);

    // Key below the user's root holding ShowAtStart and LastTip.
    QString RegistryKey = QStringLiteral("VEXA\\Tips");
    QColor TipBackground;
    QString Header = QStringLiteral("Header information area");
    QString Title = QStringLiteral("Tip of the Day");
    QStringList Tips;

    uint16_t TipsCount() const { return uint16_t(Tips.size()); }
    // The tip the next showing starts with.
    uint16_t TheLastTip() const { return theLastTip_; }

    // Whether tips are shown at start-up (true until the user turns them
    // off); also sets TheLastTip to the tip after the one seen last.
    bool ReadStartupFlags();
    void WriteStartupFlags(bool showAtStart, uint16_t lastTip);

    // Shows the tip window modally; true when it was closed with its Close button.
    bool Execute();

private:
    uint16_t theLastTip_ = 0;
};
