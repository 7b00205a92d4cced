#include "platform/sys/Services.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <future>
#include <system_error>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#endif

#include <QFile>

#include <dlfcn.h>
#include <pwd.h>
#include <sys/stat.h>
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

void Services::Wait(int milliseconds, const std::function<bool()>& over)
{
    // The timer wakes the loop at the end; every event in between lets over() end it early.
    QTimer end;
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);
    end.start(std::max(milliseconds, 0));
    while (end.isActive() && !(over && over()))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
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

SyncResult Services::Sync(int handle)
{
    if (handle < 0)
        return SyncResult::Failed(EBADF);
    return ::fsync(handle) == 0 ? SyncResult{} : SyncResult::Failed(errno);
}

SyncResult SyncBeside(int handle, const std::function<void()>& meanwhile)
{
    Services& services = Current();
    std::future<SyncResult> synced;
    try {
        synced = std::async(std::launch::async, [handle, &services] { return services.Sync(handle); });
    } catch (const std::system_error&) {
        return services.Sync(handle);
    }
    while (synced.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        meanwhile();
    return synced.get();
}

namespace {
Services& RealServices()
{
    static Services real;
    return real;
}
Services* installedServices = nullptr;
}  // namespace

Services& Current() { return installedServices ? *installedServices : RealServices(); }

void Install(Services* services) { installedServices = services; }

uint64_t FixedServices::Next()
{
    // splitmix64: a fixed, well-spread sequence for tests.
    uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void FixedServices::Wait(int milliseconds, const std::function<bool()>&)
{
    sleptMs += milliseconds;
    QCoreApplication::processEvents();
}

SyncResult FixedServices::Sync(int handle)
{
    struct stat st {};
    if (handle >= 0 && ::fstat(handle, &st) == 0)
        synced.push_back({quint64(st.st_dev), quint64(st.st_ino)});
    return Services::Sync(handle);
}

int FixedServices::SyncedAt(const QString& path) const
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    const auto at = std::find(synced.begin(), synced.end(), FileId{quint64(st.st_dev), quint64(st.st_ino)});
    return at == synced.end() ? -1 : int(at - synced.begin());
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

namespace {

// Whether the keyboard indicator of that name ("Caps Lock", "Num Lock") is
// lit, as the X server says. The X library is opened at run time so that
// nothing more is linked; off an X display (Wayland, offscreen) the answer
// is false.
bool X11IndicatorOn(const char* name)
{
#if QT_CONFIG(xcb)
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    using Atom = unsigned long;
    using InternAtom = Atom (*)(Display*, const char*, int onlyIfExists);
    using GetNamedIndicator = int (*)(Display*, Atom, int* index, int* state, void* map, int* real);
    struct Library {
        InternAtom internAtom = nullptr;
        GetNamedIndicator getNamedIndicator = nullptr;
    };
    static const Library library = [] {
        Library l;
        if (void* handle = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL)) {
            l.internAtom = reinterpret_cast<InternAtom>(dlsym(handle, "XInternAtom"));
            l.getNamedIndicator = reinterpret_cast<GetNamedIndicator>(dlsym(handle, "XkbGetNamedIndicator"));
        }
        return l;
    }();
    if (!library.internAtom || !library.getNamedIndicator)
        return false;
    const Atom atom = library.internAtom(display, name, 1);
    int state = 0;
    return atom && library.getNamedIndicator(display, atom, nullptr, &state, nullptr, nullptr) && state;
#else
    Q_UNUSED(name);
    return false;
#endif
}

}  // namespace

bool Services::CapsLockOn() { return X11IndicatorOn("Caps Lock"); }

bool Services::NumLockOn() { return X11IndicatorOn("Num Lock"); }

}  // namespace sys
