#pragma once
// The few things the program asks of the operating system that a test must be
// able to fix or watch: the user name, the clock, the random source, pauses,
// sounds and the syncs that put a file on disk.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace sys {

// What a sync met: nothing, the file being on disk, or the error (an errno
// value, never 0) that kept it off. A failure is told by the result itself,
// not by whether errno still holds a number when the caller looks: a sync run
// beside the window thread leaves the caller's errno as it was.
struct [[nodiscard]] SyncResult {
    int error = 0;
    explicit operator bool() const { return error == 0; }
    // A failure with its error; one that names none is an input/output error.
    static SyncResult Failed(int error) { return {error != 0 ? error : EIO}; }
};

// The system sounds the program makes: the plain beep of message boxes, the
// error sound (that of the stop icon) and the question beep of confirmations.
enum class Sound { Default, Error, Question };

class Services {
public:
    virtual ~Services() = default;
    // The logged-on user's name as the system gives it (not trimmed or cut).
    virtual QString UserName();
    virtual QDateTime Now();
    // Cryptographic random bytes.
    virtual void RandomBytes(uint8_t* out, std::size_t count);
    // Uniform in [low, high].
    virtual int64_t RandomInt(int64_t low, int64_t high);
    virtual void Sleep(int milliseconds);
    // A pause with the windows alive: their events run meanwhile, and the
    // pause ends early once over() holds (asked after every event).
    virtual void Wait(int milliseconds, const std::function<bool()>& over);
    // Plays the sound without waiting for it.
    virtual void PlaySound(Sound sound);
    // The keyboard's lock keys; false where the desktop does not say.
    virtual bool CapsLockOn();
    virtual bool NumLockOn();
    // Puts on disk what was written to the file or folder open as handle
    // (fsync); the error met when the system could not.
    virtual SyncResult Sync(int handle);
};

// The services in force; the real ones unless a test installed others.
Services& Current();
// Installs other services (nullptr restores the real ones). The caller keeps ownership.
void Install(Services* services);

inline QString UserName() { return Current().UserName(); }
inline QDateTime Now() { return Current().Now(); }
inline QDate Today() { return Current().Now().date(); }
inline int64_t RandomInt(int64_t low, int64_t high) { return Current().RandomInt(low, high); }
inline void RandomBytes(uint8_t* out, std::size_t count) { Current().RandomBytes(out, count); }
inline void PlaySound(Sound sound) { Current().PlaySound(sound); }
inline SyncResult Sync(int handle) { return Current().Sync(handle); }
// The sync in force on a thread of its own, `meanwhile` called until it is
// done (a window's pending events): on a disk busy with other writes an
// fsync waits a tenth of a second and more, which a window must not. What
// it met comes back here, as errno, the other thread's own, could not.
// Without a thread to be had it runs here: the window waits rather than the
// file going unsynced.
SyncResult SyncBeside(int handle, const std::function<void()>& meanwhile);

// Test helper: a fixed clock, user and a deterministic random stream.
class FixedServices : public Services {
public:
    QString userName = QStringLiteral("TESTER");
    QDateTime now = QDateTime(QDate(2015, 1, 15), QTime(10, 30, 0));
    uint64_t seed = 0x2014;
    int64_t sleptMs = 0;
    std::vector<Sound> sounds;   // played, in order

    QString UserName() override { return userName; }
    QDateTime Now() override { return now; }
    void RandomBytes(uint8_t* out, std::size_t count) override;
    int64_t RandomInt(int64_t low, int64_t high) override;
    void Sleep(int milliseconds) override { sleptMs += milliseconds; }
    // Counted as slept; the pending events still run once.
    void Wait(int milliseconds, const std::function<bool()>& over) override;
    void PlaySound(Sound sound) override { sounds.push_back(sound); }
    bool capsLock = false;
    bool numLock = false;
    bool CapsLockOn() override { return capsLock; }
    bool NumLockOn() override { return numLock; }
    // Syncs for real and keeps, in order, which file or folder each was.
    struct FileId {
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const FileId&) const = default;
    };
    std::vector<FileId> synced;
    SyncResult Sync(int handle) override;
    // Where in `synced` the file or folder at path (links followed) first
    // stands; -1 when it was never synced.
    int SyncedAt(const QString& path) const;

private:
    uint64_t Next();
};

// Installs services for the lifetime of the object.
class ScopedServices {
public:
    explicit ScopedServices(Services* s) { Install(s); }
    ~ScopedServices() { Install(nullptr); }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;
};

}  // namespace sys
