// What the text import and the roll-forward of client management show while
// they run: the Warning Log, the progress window and the busy cursor.
#include "framework/clients/LocCli.h"

#include "foundation/BulkJob.h"
#include "foundation/Vexa.h"
#include "foundation/qlProg.h"
#include "framework/dialogs/uErrorLog.h"

#include <QApplication>
#include <QLabel>

// Restores the cursor when a run never reached Finish. It also deletes a progress window that
// still exists. The QPointer is null once the window has gone elsewhere, and deleting null does
// nothing.
TLocateClientFeedback::~TLocateClientFeedback()
{
    if (busy_)
        QApplication::restoreOverrideCursor();
    delete progress_.data();
}

void TLocateClientFeedback::StartLog(const QString& caption)
{
    if (!fmErrorLog)
        return;
    fmErrorLog->ClearLog();
    fmErrorLog->setWindowTitle(caption);
}

void TLocateClientFeedback::AddLogLine(const QString& text)
{
    if (fmErrorLog)
        fmErrorLog->AddLogLine(text);
}

// Counters start from zero for each run. The busy cursor is set only once, so every override is
// matched by exactly one restore. The progress window is reused across runs, and the pacing clock
// restarts at zero.
void TLocateClientFeedback::StartProgress(const QString& caption, int steps)
{
    excluded_ = 0;
    imported_ = 0;
    if (!busy_) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        busy_ = true;
    }
    if (!progress_)
        progress_ = new TqlProgress(owner_);
    progress_->setWindowTitle(caption);
    progress_->Description->clear();
    progress_->ProgressBar->SetTotalParts(steps);
    progress_->ProgressBar->SetPartsComplete(0);
    progress_->show();
    clock_.start();
    nextPump_ = 0;
    nextDraw_ = 0;
}

// Always returns true, so these runs are never cancelled from here. A call sooner than
// kPumpMilliseconds after the last pump returns at once. Redrawing is held further, to one per
// kProgressMilliseconds. Rows stepped in between are counted by the caller but not drawn.
bool TLocateClientFeedback::Step(int done, const QString& workingOn)
{
    // Step can come without StartProgress, and an unstarted clock would give no elapsed time.
    if (!clock_.isValid())
        clock_.start();
    const qint64 now = clock_.elapsed();
    if (now < nextPump_)
        return true;
    nextPump_ = now + BulkJob::kPumpMilliseconds;
    if (progress_ && now >= nextDraw_) {
        nextDraw_ = now + BulkJob::kProgressMilliseconds;
        progress_->Description->setText(workingOn);
        progress_->ProgressBar->SetPartsComplete(done);
    }
    // A run that steps a job of its own leaves the pumping to the job.
    BulkJob::PumpUnlessRunning();
    return true;
}

void TLocateClientFeedback::Counters(int excluded, int imported)
{
    excluded_ = excluded;
    imported_ = imported;
}

// The busy cursor is released before the message box appears. AllowClose has to be set before
// close() for the progress window to go. The totals are the last ones given to Counters. The
// Warning Log opens only when it holds lines.
void TLocateClientFeedback::Finish()
{
    if (busy_) {
        QApplication::restoreOverrideCursor();
        busy_ = false;
    }
    if (progress_) {
        progress_->AllowClose = true;
        progress_->close();
    }
    Vexa::InfoMessage(QStringLiteral("Import complete!\r\n\r\nTotal records imported = ") + QString::number(imported_) +
                      QStringLiteral("\r\nTotal records excluded = ") + QString::number(excluded_));
    if (fmErrorLog && fmErrorLog->LogLineCount() > 0)
        fmErrorLog->show();
}
