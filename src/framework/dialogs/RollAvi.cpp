/*
 * Shows one shared progress window for an import, export, backup or print-and-mail run and feeds
 * it from the running job. TRollForwardAvi resets itself on each show, refuses to close while a
 * run is going, and can report the counts at the end. TRollForwardFeedback links a run to that
 * window through a BulkJob, which redraws the bar and passes on Cancel and Escape; Committing and
 * Committed mark the stage after which a Cancel no longer undoes the import. TImportProgress adds
 * the main window's meter. StartProgress must come before Step, and Finish closes the window.
 */
#include "framework/dialogs/RollAvi.h"

#include "foundation/Vexa.h"
#include "framework/importexport/ExportWriter.h"
#include "platform/ui/Guard.h"
#include "printing/PrintDlgParts.h"
#include "foundation/MainWindowLink.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Counts("Import complete!", 12, 3, "imported") gives that line, a blank line, "Total records
// imported = 12" and "Total records excluded = 3", with lines joined by CR LF.
QString Counts(const QString& firstLine, int imported, int excluded, const QString& verb)
{
    return firstLine + kCrLf + kCrLf + QStringLiteral("Total records ") + verb + QStringLiteral(" = ") +
           QString::number(imported) + kCrLf + QStringLiteral("Total records excluded = ") + QString::number(excluded);
}

}  // namespace

// ---- the animation ------------------------------------------------------------------------------

TCopyAnimation::TCopyAnimation(QWidget* parent) : QLabel(parent), timer_(new QTimer(this))
{
    // The timer advances one frame every 80 ms, and frame_ wraps at kFrames, so the sheet keeps
    // looping from folder to folder while the timer runs.
    setFixedSize(272, 60);
    timer_->setInterval(80);
    connect(timer_, &QTimer::timeout, this, [this] {
        frame_ = (frame_ + 1) % kFrames;
        Draw();
    });
    Draw();
}

void TCopyAnimation::Play()
{
    frame_ = 0;
    Draw();
    timer_->start();
}

void TCopyAnimation::Stop() { timer_->stop(); }

bool TCopyAnimation::Active() const { return timer_->isActive(); }

void TCopyAnimation::Draw()
{
    QPixmap picture(size());
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const auto folder = [&p](int left) {
        p.setPen(QColor(128, 96, 0));
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(left, 22, 44, 32);
        p.drawRect(left, 16, 18, 6);
    };
    folder(8);
    // The second folder starts at width-52, so its 44-pixel body ends 8 pixels from the right
    // edge, mirroring the first folder.
    folder(width() - 52);
    // The sheet rises out of the first folder and drops into the second.
    const double t = double(frame_) / (kFrames - 1);
    const int x = qRound(30 + t * (width() - 80));
    const int y = qRound(22 - 18 * 4 * t * (1 - t));
    p.setPen(Qt::darkGray);
    p.setBrush(Qt::white);
    p.drawRect(x, y, 20, 26);
    for (int line = 0; line < 4; ++line)
        p.drawLine(x + 4, y + 6 + line * 5, x + 16, y + 6 + line * 5);
    p.end();
    setPixmap(picture);
}

// ---- the window ---------------------------------------------------------------------------------

TRollForwardAvi::TRollForwardAvi(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    // The window flags give a title bar without close or other window buttons, and the window
    // stays on top.
    setObjectName(QStringLiteral("RollForwardAvi"));
    setWindowTitle(ModeCaption(moImport));
    ProgressBar = new TPartsBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setMinimumWidth(272);
    Animate1 = new TCopyAnimation(this);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    lbWorkingOnCaption = PrintDlgParts::Label(this, "lbWorkingOnCaption", QStringLiteral("Working on: "));
    lbWorkingOn = PrintDlgParts::Label(this, "lbWorkingOn", QString());
    lbWorkingOnCaption->hide();
    lbWorkingOn->hide();

    auto* workingOn = new QHBoxLayout;
    workingOn->addWidget(lbWorkingOnCaption);
    workingOn->addWidget(lbWorkingOn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Animate1, 0, Qt::AlignHCenter);
    layout->addLayout(workingOn);
    layout->addWidget(ProgressBar);
    layout->addWidget(bCancel, 0, Qt::AlignHCenter);
    // The fixed-size constraint sizes the window to its layout and stops the operator from
    // resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(bCancel, &QPushButton::clicked, this, ui::Guarded([this](bool) { bCancelClick(); }));
}

TRollForwardAvi::~TRollForwardAvi()
{
    // The shared pointer is cleared only when it still points to this window, so deleting some
    // other instance leaves the shared one in place.
    if (RollForwardAvi == this)
        RollForwardAvi = nullptr;
}

TRollForwardAvi& TRollForwardAvi::Shared(QWidget* owner)
{
    // The window is made on the first call with that caller's owner; every later run reuses it,
    // and any other owner passed later is ignored.
    return RollForwardAvi ? *RollForwardAvi : *(RollForwardAvi = new TRollForwardAvi(owner));
}

QString TRollForwardAvi::ModeCaption(int mode)
{
    switch (mode) {
    case moExport:
        return QStringLiteral("Exporting");
    case moPrintAndMail:
        return QStringLiteral("Creating...");
    case moBackup:
        return QStringLiteral("Creating backup...");
    default:
        return QStringLiteral("Importing");
    }
}

QString TRollForwardAvi::FinishText(int mode, int imported, int excluded)
{
    switch (mode) {
    case moExport:
        return Counts(ExportWriter::kExportComplete + QLatin1Char('!'), imported, excluded, QStringLiteral("exported"));
    case moPrintAndMail:
        return Counts(QStringLiteral("Print and Mail file successfully created!"), imported, excluded,
                      QStringLiteral("exported")) +
               kCrLf + kCrLf + QStringLiteral("In order to transmit your file to ") + kPrintAndMailService +
               QStringLiteral(", select") + kCrLf +
               QStringLiteral("\"Outsourcing Services => Print and Mail Service\" from the \"Module\" menu.") + kCrLf +
               kCrLf + QStringLiteral("IMPORTANT: If you ordered a 1-page or 2-page letter insert, be sure to") + kCrLf +
               QStringLiteral("create your letter using Microsoft Word and include it with your transmittal.");
    case moBackup:
        return Counts(QStringLiteral("Client backup file successfully created!"), imported, excluded,
                      QStringLiteral("exported")) +
               kCrLf + kCrLf + QStringLiteral("To restore this backup, select \"Restore\" from the \"File\" menu.");
    default:
        return Counts(QStringLiteral("Import complete!"), imported, excluded, QStringLiteral("imported"));
    }
}

const QString TRollForwardAvi::kCompletedBeforeCancel =
    QStringLiteral("The import was completed before it could be canceled.") + kCrLf + kCrLf +
    QStringLiteral("The imported returns have been kept.");

void TRollForwardAvi::SetMode(int mode) { Mode = mode; }

// Once Cancel has been requested, "Canceling..." stays in the label, and later progress text does
// not replace it.
void TRollForwardAvi::SetWorkingOn(const QString& text)
{
    if (!CancelRequested)
        lbWorkingOn->setText(text);
}

void TRollForwardAvi::bCancelClick()
{
    // The operator is asked once per run; further clicks after a request do nothing.
    if (CancelRequested || !Vexa::ConfirmCancelProcess())
        return;
    // CancelRun returning false means the commit is under way, so the operator is told the import
    // stands and the run goes on.
    if (CancelRun && !CancelRun()) {
        Vexa::InfoMessage(kCompletedBeforeCancel);
        return;
    }
    SetWorkingOn(QStringLiteral("Canceling..."));
    bCancel->setText(QStringLiteral("Wait"));
    // Step reports CancelRequested back to the run; the run itself decides when to stop.
    CancelRequested = true;
}

void TRollForwardAvi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each show resets the bar, the counts, the label and the cancel state, so every run starts
    // afresh on the reused window. The caption follows Mode, which SetMode sets before the show.
    ProgressBar->setValue(0);
    ExcludedCount = 0;
    ImportedCount = 0;
    lbWorkingOn->clear();
    CancelRequested = false;
    MayClose = false;
    setWindowTitle(ModeCaption(Mode));
    bCancel->setText(QStringLiteral("Cancel"));
    PrintDlgParts::CentreOnScreen(this);
    Animate1->Play();
}

void TRollForwardAvi::FinishOperation()
{
    Animate1->Stop();
    MayClose = true;
    // After a Cancel the window just closes. Otherwise the animation restarts and the counts
    // message appears, placed 15 pixels inside the window's corner for print and mail and just
    // below Cancel for the other modes.
    if (!CancelRequested) {
        Animate1->Play();
        const QPoint at = Mode == moPrintAndMail ? frameGeometry().topLeft() + QPoint(15, 15)
                                                 : bCancel->mapToGlobal(QPoint(0, bCancel->height()));
        Vexa::InfoMessage(FinishText(Mode, ImportedCount, ExcludedCount), at.x(), at.y());
    }
    CloseQuietly();
}

void TRollForwardAvi::CloseQuietly()
{
    Animate1->Stop();
    // MayClose must be set before close(), or closeEvent would ignore the close.
    MayClose = true;
    close();
}

void TRollForwardAvi::AnswerCancelSentBeforeItWent()
{
    QWindow* handle = windowHandle();
    // This runs only once the window has gone but its handle still exists, because the filter
    // recognises that window's events through the handle.
    if (!handle || isVisible())
        return;
    // The window system reports the window's input in order, up to the
    // moment it took the window away: all of it is read now, and a press on
    // where Cancel was is kept from going anywhere else.
    class LatePress : public QObject {
    public:
        LatePress(QWindow* window, const QRect& cancel) : window_(window), cancel_(cancel) {}
        bool pressed = false;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // Every mouse press, release and double-click aimed at the old window is swallowed by
            // returning true, so none reaches another widget. Only a left press inside Cancel's
            // rectangle is counted.
            if (watched != window_ || (event->type() != QEvent::MouseButtonPress &&
                                       event->type() != QEvent::MouseButtonRelease &&
                                       event->type() != QEvent::MouseButtonDblClick))
                return false;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton &&
                cancel_.contains(mouse->position().toPoint()))
                pressed = true;
            return true;
        }

    private:
        QWindow* window_;
        QRect cancel_;
    } late(handle, QRect(bCancel->mapTo(this, QPoint(0, 0)), bCancel->size()));
    qApp->installEventFilter(&late);
    // The filter is installed only around this sync, which processes the pending window-system
    // events.
    QGuiApplication::sync();
    qApp->removeEventFilter(&late);
    // A late press gets the same confirmation as a live Cancel, followed by the message that the
    // import was kept, because the run has already committed.
    if (late.pressed && !CancelRequested && Vexa::ConfirmCancelProcess())
        Vexa::InfoMessage(kCompletedBeforeCancel);
}

void TRollForwardAvi::reject()
{
    // Escape ends nothing while a run is going.
    if (MayClose)
        QDialog::reject();
}

void TRollForwardAvi::closeEvent(QCloseEvent* event)
{
    // While a run is going, the close is ignored, so neither the close box nor close() can end it.
    if (!MayClose) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TRollForwardAvi::hideEvent(QHideEvent* event)
{
    Animate1->Stop();
    // The mode returns to import after hiding, so the next show uses the import caption and texts
    // unless SetMode is called first.
    Mode = moImport;
    QDialog::hideEvent(event);
}

// ---- the feedback -------------------------------------------------------------------------------

TRollForwardFeedback::TRollForwardFeedback(int mode, QWidget* owner, bool report)
    : mode_(mode), report_(report), owner_(owner), uncaught_(std::uncaught_exceptions())
{
}

TRollForwardFeedback::~TRollForwardFeedback()
{
    // The job goes first, and then CancelRun is cleared because its lambda captures this; a later
    // Cancel click would otherwise reach a destroyed feedback.
    job_.reset();
    if (window_)
        window_->CancelRun = nullptr;
    if (window_ && window_->isVisible())
        window_->CloseQuietly();
}

// This feedback keeps no log.
void TRollForwardFeedback::StartLog(const QString&) {}
void TRollForwardFeedback::AddLogLine(const QString&) {}

void TRollForwardFeedback::StartProgress(const QString& caption, int steps)
{
    // The mode is set before show so that showEvent's caption follows it; a caption that is not
    // empty then overrides it.
    window_ = &TRollForwardAvi::Shared(owner_);
    window_->SetMode(mode_);
    committing_ = false;
    committed_ = false;
    // The job hears the Cancel too: a run that asks it rather than this
    // feedback (the write-back before a commit) stops as well.
    window_->CancelRun = [this] {
        // During the commit the Cancel is refused, so bCancelClick tells the operator the import
        // was completed.
        if (committing_)
            return false;
        if (job_)
            job_->Cancel();
        return true;
    };
    window_->show();
    if (!caption.isEmpty())
        window_->setWindowTitle(caption);
    window_->ProgressBar->SetTotalParts(steps);
    job_.reset();
    // The job reports its done count through Draw, which moves the bar and the label.
    job_ = std::make_unique<BulkJob>([this](qint64 done) { Draw(int(done)); });
    job_->Answering(window_);
    // Escape takes the same path as the Cancel button, confirmation included.
    job_->OnEscape([window = window_] {
        if (window)
            window->bCancelClick();
    });
}

void TRollForwardFeedback::Draw(int done)
{
    if (!window_)
        return;
    // The value is clamped to 0 through TotalParts, so 120 done out of 100 parts shows a full bar.
    window_->ProgressBar->setValue(std::clamp(done, 0, window_->ProgressBar->TotalParts()));
    window_->SetWorkingOn(workingOn_);
    if (drawAlso_)
        drawAlso_(done);
}

bool TRollForwardFeedback::Step(int done, const QString& workingOn)
{
    // Without StartProgress there is no window or job, and Step returns true so the run carries
    // on.
    if (!window_ || !job_)
        return true;
    workingOn_ = workingOn;
    job_->Step(done);
    // False tells the run to stop because Cancel was requested.
    return !(window_ && window_->CancelRequested);
}

void TRollForwardFeedback::Counters(int excluded, int imported)
{
    // The counts are stored on the window, where FinishText reads them. Note that excluded comes
    // before imported here.
    if (window_) {
        window_->ExcludedCount = excluded;
        window_->ImportedCount = imported;
    }
}

void TRollForwardFeedback::Committing() { committing_ = true; }

void TRollForwardFeedback::Committed() { committed_ = true; }

void TRollForwardFeedback::AnswerCancelWaiting()
{
    // A Cancel clicked while the commit held the window waits in the queue
    // of the window system: heard only after the window has gone, it would
    // be lost, and the operator would never learn that the import stayed.
    job_->Pump();
    // A press whose release has not come yet is the operator's Cancel all
    // the same: the release may reach the window only after it has gone,
    // and the button clicks only on it.
    if (window_ && window_->isVisible() && window_->bCancel->isDown()) {
        // The button is released first, so a release that arrives later cannot click it a second
        // time.
        window_->bCancel->setDown(false);
        window_->bCancelClick();
    }
}

void TRollForwardFeedback::Finish()
{
    // kept means the import committed, the window is still up and no newer exception is unwinding;
    // only then are Cancels still waiting answered.
    const bool kept = committed_ && job_ && window_ && window_->isVisible() && std::uncaught_exceptions() <= uncaught_;
    if (kept)
        AnswerCancelWaiting();
    // The job goes before the window does, and CancelRun is cleared so the window's Cancel no
    // longer reaches this feedback.
    job_.reset();
    if (window_)
        window_->CancelRun = nullptr;
    if (!window_ || !window_->isVisible())
        return;
    // When report_ is off or an exception is unwinding, the window closes without a message;
    // otherwise FinishOperation shows the counts.
    if (!report_ || std::uncaught_exceptions() > uncaught_)
        window_->CloseQuietly();
    else
        window_->FinishOperation();
    // After the window has gone, a Cancel press still queued for it gets its answer.
    if (kept && window_)
        window_->AnswerCancelSentBeforeItWent();
}

// ---- the progress of a returns import ----------------------------------------------------------

namespace {

// The main window may have no meter, so every use checks for nullptr.
QProgressBar* MainMeter() { return Main::Window().Meter(); }

}  // namespace

// report is false, so at the end the import window closes without a completion message.
TImportProgress::TImportProgress(QWidget* owner) : window_(TRollForwardAvi::moImport, owner, false) {}

void TImportProgress::StartLog(const QString&) {}
void TImportProgress::AddLogLine(const QString&) {}

void TImportProgress::StartProgress(const QString& caption, int steps)
{
    if (QProgressBar* meter = MainMeter()) {
        // max(steps, 1) keeps the range at 0..1 when steps is 0, because a 0..0 range makes a
        // QProgressBar show a busy indicator.
        meter->setRange(0, std::max(steps, 1));
        meter->setValue(0);
        meter->setVisible(true);
    }
    // Each Draw also moves the main meter, so the two bars stay in step.
    window_.DrawAlso([](int done) {
        if (QProgressBar* meter = MainMeter())
            meter->setValue(done);
    });
    window_.StartProgress(caption, steps);
}

bool TImportProgress::Step(int done, const QString& workingOn) { return window_.Step(done, workingOn); }

void TImportProgress::Counters(int excluded, int imported) { window_.Counters(excluded, imported); }

void TImportProgress::Committing() { window_.Committing(); }

void TImportProgress::Committed() { window_.Committed(); }

void TImportProgress::Finish()
{
    // The meter is hidden before the window finishes.
    if (QProgressBar* meter = MainMeter())
        meter->setVisible(false);
    window_.Finish();
}
