#pragma once
// A long run on the window thread (totals, verify, imports, filing files,
// TIN-matching files): the run calls Step once per record, and the window
// keeps answering. After about kPumpMilliseconds of work the pending window
// events run; the progress is drawn at most every kProgressMilliseconds,
// because drawing it for each record costs more than the records; a Cancel
// heard meanwhile ends the run at its next record.
//
// While a job runs, the operator's input reaches only the windows that
// belong to it (its progress window, a box it asks) and modal boxes: the
// other windows repaint and tick, but a click cannot start a second run on
// the table being walked. Escape asks for Cancel from anywhere.
#include "platform/sys/Services.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

namespace db {
class Table;
}

class BulkJob : public QObject {
public:
    using Progress = std::function<void(qint64 done)>;

    // progress draws the count of records done; may be empty.
    explicit BulkJob(Progress progress = {});
    ~BulkJob() override;
    BulkJob(const BulkJob&) = delete;
    BulkJob& operator=(const BulkJob&) = delete;

    // Another record: done is how many the run has done so far. False once
    // the run was cancelled; the caller then stops before the record.
    bool Step(qint64 done)
    {
        done_ = done;
        if (clock_.elapsed() >= nextPump_)
            Pump();
        return !cancelled_;
    }
    bool Step() { return Step(done_ + 1); }

    // The pending events now and the progress drawn, whatever the clock says
    // (before and after a step that takes long in one piece).
    void Pump();

    // The full count drawn at the end of the run: the clock may have let the
    // last steps pass undrawn, and a short run would stay at its first.
    void Finish()
    {
        if (progress_)
            progress_(done_);
    }

    // Reads the rest of a file a slice at a time, a step after each: a large
    // file read whole would hold the window. False once the run was cancelled.
    bool ReadAll(QIODevice& file, QByteArray& into);

    // Gives back the memory of a large buffer (a file read whole) beside the
    // window thread: handing half a gigabyte back to the system held the
    // window a fifth of a second. The buffer is empty afterwards.
    static void LetGo(QByteArray& bytes);
    static constexpr qsizetype kLetGoBesideBytes = 16 << 20;
    // The same for what a run kept of every record (the keys it looked up,
    // the values it gathered or read): the many small pieces of a large
    // table's worth are let go on a thread of their own, where on this one
    // they held the window some 50 ms. The container is empty afterwards;
    // nothing else may share its pieces' memory unguarded (Qt's implicitly
    // shared values count their owners atomically).
    template <class Container>
    static void LetGo(Container& held)
    {
        if (held.empty())
            return;
        std::thread([gone = std::move(held)]() mutable { gone = Container(); }).detach();
        held = Container();
    }

    // Runs work over the row numbers (0, last] a slice at a time, each slice
    // sized to take about kPumpMilliseconds, a step after each (done is the
    // end of the slice). False once the run was cancelled.
    bool Slices(qint64 last, const std::function<void(qint64 from, qint64 to)>& work);
    // The rows of the table's range and filter, counted a slice of row ids
    // at a time by a job of its own: a table of a million rows takes longer
    // to count than the window may wait. None once Escape cancelled it.
    static std::optional<qint64> CountRows(db::Table& table);

    // The pending window events, unless a job runs: the job lets them in
    // itself, holding the operator's input to its own windows (and Escape
    // as its Cancel) only while it does. A pump of another's would let a
    // click reach every window, and an Escape would be lost. flags can keep
    // the operator's input waiting, in its order.
    static void PumpUnlessRunning(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

    // Puts what was written to a file on disk a slice at a time, the window
    // answering in between, so that the fsync that ends a large change (a
    // commit, a filing file) has little left to do. A file that cannot be
    // opened is left to that fsync.
    void WriteBack(int handle);
    // The same for a database file and its rollback journal, before the
    // commit of a large change. False when a Cancel was heard meanwhile: the
    // change is not committed yet, so the caller rolls it back.
    [[nodiscard]] bool WriteBackDatabase(const QString& path);
    void WriteBack(const QString& path);
    // The fsync that ends a file, run beside the window thread while the
    // window answers: even with the data written back, it waits for the
    // file system's journal, which can take a tenth of a second and more.
    // The sync in force runs there, and what it met is told on this thread.
    sys::SyncResult Sync(int handle);
    // Starts putting on disk what a run has written to a file, a whole slice
    // at a time as it is written (from: where the slice not yet started
    // begins; written: the bytes handed to the file so far). Little is left
    // for the end, so WriteBack and the fsync that end the file, also after
    // a Cancel, have little to wait for.
    static void WriteBehind(int handle, qint64& from, qint64 written);
    static constexpr qint64 kWriteBehindBytes = 4 << 20;

    // Ends the run at its next record (a Cancel button, or the confirmation it asked).
    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }
    qint64 Done() const { return done_; }

    // What Escape does: by default Cancel at once; a run whose Part asks
    // for a confirmation first asks it here and calls Cancel.
    void OnEscape(std::function<void()> escape) { escape_ = std::move(escape); }
    // A window of the run (its progress window): the operator's input reaches it.
    void Answering(QWidget* window) { answering_ = window; }

    // The innermost job running, or null.
    static BulkJob* Running();
    // Names the outermost job running, 0 when none: a number no other run
    // gets, so that what was looked up once for a run (the payer's state ids
    // of a walk) is not taken for the next run's.
    static quint64 RunNumber();

    static constexpr int kPumpMilliseconds = 20;
    static constexpr int kProgressMilliseconds = 80;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Answers(QObject* watched) const;

    Progress progress_;
    std::function<void()> escape_;
    QPointer<QWidget> answering_;
    QElapsedTimer clock_;
    qint64 nextPump_ = 0;
    qint64 nextProgress_ = 0;
    qint64 done_ = 0;
    bool cancelled_ = false;
    bool pumping_ = false;
    BulkJob* outer_ = nullptr;
    quint64 number_ = 0;
};
