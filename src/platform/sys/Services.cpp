#include "platform/sys/Services.h"

#include <QApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace sys {

QString Services::UserName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty()) {
        if (const passwd* pw = getpwuid(getuid()))
            name = QString::fromLocal8Bit(pw->pw_name);
    }
    return name;
}

QDateTime Services::Now() { return QDateTime::currentDateTime(); }

void Services::RandomBytes(uint8_t* out, std::size_t count)
{
    // QRandomGenerator::system() reads the kernel's cryptographic source.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<uint8_t>(QRandomGenerator::system()->bounded(256));
}

int64_t Services::RandomInt(int64_t low, int64_t high)
{
    if (high <= low)
        return low;
    return low + static_cast<int64_t>(QRandomGenerator::system()->bounded(static_cast<quint64>(high - low) + 1));
}

void Services::Sleep(int milliseconds)
{
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void Services::PlaySound(Sound sound)
{
    // The desktop's sound theme has a sound of its own for each; a desktop
    // without the theme's player only has the bell.
    static const char* const kSoundIds[] = {"bell", "dialog-error", "dialog-question"};
    if (!QProcess::startDetached(QStringLiteral("canberra-gtk-play"),
                                 {QStringLiteral("--id"), QLatin1String(kSoundIds[int(sound)])}))
        QApplication::beep();
}

namespace {
Services& RealServices()
{
    static Services real;
    return real;
}
Services* installed = nullptr;
}  // namespace

Services& Current() { return installed ? *installed : RealServices(); }

void Install(Services* services) { installed = services; }

uint64_t FixedServices::Next()
{
    // splitmix64: a fixed, well-spread sequence for tests.
    uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void FixedServices::RandomBytes(uint8_t* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<uint8_t>(Next() >> 56);
}

int64_t FixedServices::RandomInt(int64_t low, int64_t high)
{
    if (high <= low)
        return low;
    return low + static_cast<int64_t>(Next() % (static_cast<uint64_t>(high - low) + 1));
}

bool Services::CapsLockOn() { return false; }

bool Services::NumLockOn() { return false; }

}  // namespace sys
