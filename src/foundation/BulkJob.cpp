#include "foundation/BulkJob.h"
#include "platform/db/Table.h"
#include "platform/rtl/Slices.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

BulkJob* running = nullptr;
quint64 lastNumber = 0;

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

}  // namespace

BulkJob::BulkJob(Progress progress) : progress_(std::move(progress)), outer_(running)
{
    running = this;
    number_ = ++lastNumber;
    clock_.start();
    // The first record draws the progress at once.
    nextPump_ = 0;
    if (qApp)
        qApp->installEventFilter(this);
}

BulkJob::~BulkJob()
{
    if (qApp)
        qApp->removeEventFilter(this);
    // Jobs end in the reverse order of their start, but one kept by a
    // feedback object may outlive a job started after it.
    if (running == this) {
        running = outer_;
        return;
    }
    for (BulkJob* inner = running; inner; inner = inner->outer_)
        if (inner->outer_ == this) {
            inner->outer_ = outer_;
            break;
        }
}

BulkJob* BulkJob::Running() { return running; }

quint64 BulkJob::RunNumber()
{
    const BulkJob* outermost = running;
    while (outermost && outermost->outer_)
        outermost = outermost->outer_;
    return outermost ? outermost->number_ : 0;
}

void BulkJob::Pump()
{
    // A box asked from within the pump (the Cancel confirmation) pumps on its own.
    if (pumping_)
        return;
    pumping_ = true;
    const qint64 now = clock_.elapsed();
    if (progress_ && now >= nextProgress_) {
        progress_(done_);
        nextProgress_ = now + kProgressMilliseconds;
    }
    QCoreApplication::processEvents();
    pumping_ = false;
    nextPump_ = clock_.elapsed() + kPumpMilliseconds;
}

bool BulkJob::ReadAll(QIODevice& file, QByteArray& into)
{
    // A slice of a megabyte: the pages a read faults into a fresh buffer
    // take their time, and four megabytes at once held the window some 50 ms.
    constexpr qint64 kSlice = 1 << 20;
    into.clear();
    // Each slice is read straight into place: a slice read on its own and
    // then appended is two copies of a large file. The byte beyond the file
    // is room for the read that finds its end.
    into.reserve(qsizetype(std::max<qint64>(file.size() - file.pos(), 0)) + 1);
    for (;;) {
        const qsizetype at = into.size();
        const qint64 room = into.capacity() - at;
        const qint64 wanted = room > 0 ? std::min(room, kSlice) : kSlice;
        into.resize(at + qsizetype(wanted));
        // Beside the window thread: a slow disk, or the first touch of the
        // memory the slice goes to on a machine short of it, would otherwise
        // hold the window for the whole slice.
        char* to = into.data() + at;
        std::future<qint64> reading =
            std::async(std::launch::async, [&file, to, wanted] { return file.read(to, wanted); });
        while (reading.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            Pump();
        const qint64 read = std::max<qint64>(reading.get(), 0);
        into.resize(at + qsizetype(read));
        if (!Step(done_ + read))
            return false;
        if (read < wanted)
            return true;
    }
}

void BulkJob::LetGo(QByteArray& bytes)
{
    if (bytes.capacity() < kLetGoBesideBytes) {
        bytes = QByteArray();
        return;
    }
    // The thread holds the only reference, so the memory goes back there,
    // its pages a slice at a time first: unmapping half a gigabyte in one
    // call holds the process's map of memory that long, and an allocation
    // of the window thread would wait for it.
    std::thread([held = std::move(bytes)]() mutable {
        if (held.isDetached()) {
            constexpr uintptr_t kSlice = 8 << 20;
            const auto page = uintptr_t(::sysconf(_SC_PAGESIZE));
            const auto start = uintptr_t(held.data());
            const uintptr_t end = (start + uintptr_t(held.capacity())) & ~(page - 1);
            for (uintptr_t from = (start + page - 1) & ~(page - 1); from < end; from += kSlice)
                ::madvise(reinterpret_cast<void*>(from), std::min(kSlice, end - from), MADV_DONTNEED);
        }
        held = QByteArray();
    }).detach();
    bytes = QByteArray();
}

bool BulkJob::Slices(qint64 last, const std::function<void(qint64 from, qint64 to)>& work)
{
    // Each slice takes about as long as a pump's worth of work.
    return rtl::WalkInSlices(1, last, {1024, 64, kPumpMilliseconds}, [&](qint64 from, qint64 to) {
        work(from - 1, to);
        return Step(to);
    });
}

std::optional<qint64> BulkJob::CountRows(db::Table& table)
{
    qint64 counted = 0;
    BulkJob counting;
    if (!counting.Slices(table.LastRowId(), [&table, &counted](qint64 from, qint64 to) { counted += table.CountRowIds(from, to); }))
        return std::nullopt;
    return counted;
}

void BulkJob::PumpUnlessRunning(QEventLoop::ProcessEventsFlags flags)
{
    if (!running)
        QCoreApplication::processEvents(flags);
}

void BulkJob::WriteBack(int handle)
{
    constexpr off_t kSlice = 8 << 20;
    struct stat status {};
    if (handle < 0 || ::fstat(handle, &status) != 0)
        return;
    for (off_t at = 0; at < status.st_size; at += kSlice) {
        ::sync_file_range(handle, at, kSlice,
                          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        Pump();
    }
}

void BulkJob::WriteBehind(int handle, qint64& from, qint64 written)
{
    // Started, not waited for: a busy disk would hold the window here.
    for (; handle >= 0 && written - from >= kWriteBehindBytes; from += kWriteBehindBytes)
        ::sync_file_range(handle, from, kWriteBehindBytes, SYNC_FILE_RANGE_WRITE);
}

sys::SyncResult BulkJob::Sync(int handle) { return sys::SyncBeside(handle, [this] { Pump(); }); }

bool BulkJob::WriteBackDatabase(const QString& path)
{
    WriteBack(db::JournalOf(path));
    // The database file through a handle kept for as long as the program
    // runs: closing any handle of a file lets go every lock the process holds
    // on it, and the engine's locks of the change about to be committed are
    // such locks; another program could then read or write the file midway.
    static QHash<QString, int> handles;
    auto handle = handles.constFind(path);
    if (handle == handles.constEnd())
        handle = handles.insert(path, ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    WriteBack(*handle);
    return !cancelled_;
}

void BulkJob::WriteBack(const QString& path)
{
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return;
    WriteBack(handle);
    ::close(handle);
}

bool BulkJob::Answers(QObject* watched) const
{
    if (!watched->isWidgetType())
        return true;
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    if (answering_ && (window == answering_ || answering_->isAncestorOf(window)))
        return true;
    // A box the run asks (and any modal window) takes its input as usual.
    return window->isModal() || window == QApplication::activeModalWidget() || window->windowType() == Qt::Popup;
}

bool BulkJob::eventFilter(QObject* watched, QEvent* event)
{
    // Only the innermost job holds the input, and only while it pumps.
    if (running != this || !pumping_ || !IsInput(event->type()) || Answers(watched))
        return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        !cancelled_) {
        if (escape_)
            escape_();
        else
            Cancel();
    }
    event->ignore();
    return true;
}
