#pragma once
// The shared progress window of the entry windows' long runs: imports, roll
// forward, exports, print-and-mail files and backups. The run shows it,
// steps its bar, tests its cancel request before each record, writes its
// counts and ends with FinishOperation, which reports the counts by mode
// (unless the run was cancelled) and closes it.
#include "foundation/BulkJob.h"
#include "foundation/qlProg.h"
#include "framework/clients/ClientFeedback.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <functional>
#include <memory>

class QPushButton;
class QTimer;

// A sheet of paper flying from one folder to another while a run copies records.
class TCopyAnimation : public QLabel {
    Q_OBJECT
public:
    explicit TCopyAnimation(QWidget* parent = nullptr);

    void Play();   // from the first frame
    void Stop();
    bool Active() const;
    int Frame() const { return frame_; }

    static constexpr int kFrames = 12;

private:
    void Draw();

    QTimer* timer_;
    int frame_ = 0;
};

class TRollForwardAvi : public QDialog {
    Q_OBJECT
public:
    enum { moImport = 0, moExport = 1, moPrintAndMail = 2, moBackup = 3 };

    explicit TRollForwardAvi(QWidget* parent = nullptr);
    ~TRollForwardAvi() override;
    // The window made at start-up, or a new one when start-up has not made it.
    static TRollForwardAvi& Shared(QWidget* owner = nullptr);

    TPartsBar* ProgressBar = nullptr;
    TCopyAnimation* Animate1 = nullptr;
    QPushButton* bCancel = nullptr;
    QLabel* lbWorkingOnCaption = nullptr;
    QLabel* lbWorkingOn = nullptr;

    int Mode = moImport;
    bool CancelRequested = false;
    bool MayClose = false;
    int ExcludedCount = 0;
    int ImportedCount = 0;

    // What a confirmed Cancel does to the run beyond the flag (stops its
    // job); false once the run is past undoing, when the operator is told
    // that it was completed instead. Set by the feedback that shows the window.
    std::function<bool()> CancelRun;

    void SetMode(int mode);
    void SetWorkingOn(const QString& text);
    void bCancelClick();
    // The closing report by mode (not after a cancel), then closes; the mode goes back to import.
    void FinishOperation();
    // Closes without a report: the run ended by an error.
    void CloseQuietly();
    // Once a completed run's window has gone: a press on Cancel that the
    // window system sent while the window was still on the screen, read
    // only now, is answered as one on the window would have been (the run
    // was completed and is kept).
    void AnswerCancelSentBeforeItWent();

    // The window's caption in each mode.
    static QString ModeCaption(int mode);
    // The closing report of each mode with its two counts.
    static QString FinishText(int mode, int imported, int excluded);
    // The answer to a Cancel confirmed once the import can no longer be undone.
    static const QString kCompletedBeforeCancel;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

inline TRollForwardAvi* RollForwardAvi = nullptr;

// The print-and-mail service that takes the files of the print-and-mail command.
inline const QString kPrintAndMailService = QStringLiteral("the Print and Mail Service");

// The progress window as the feedback of an entry window's run: shown in its
// mode with the caption and total of StartProgress, stepped as a bulk job
// (the window answers, the bar and the record's name are drawn a few times a
// second, false once Cancel or Escape was confirmed), counted, and finished with
// its report. A run that ends by an error (Finish called while the error
// unwinds, or the feedback destroyed unfinished) closes the window without
// the report. A Cancel pressed before the window of a committed run closes
// is answered first: the run was completed and is kept. The entry windows
// keep no Warning Log lines of these runs.
class TRollForwardFeedback : public TClientFeedback {
public:
    // Without report the window closes at the end without its closing box.
    explicit TRollForwardFeedback(int mode, QWidget* owner = nullptr, bool report = true);
    ~TRollForwardFeedback() override;

    void StartLog(const QString& caption) override;
    void AddLogLine(const QString& text) override;
    void StartProgress(const QString& caption, int steps) override;
    bool Step(int done, const QString& workingOn) override;
    void Counters(int excluded, int imported) override;
    void Committing() override;
    void Committed() override;
    void Finish() override;

    // Also drawn with the window's bar, a few times a second (the main window's meter).
    void DrawAlso(std::function<void(int done)> draw) { drawAlso_ = std::move(draw); }

private:
    void Draw(int done);
    void AnswerCancelWaiting();

    int mode_;
    bool report_;
    QPointer<QWidget> owner_;
    QPointer<TRollForwardAvi> window_;
    // The record shown as worked on: the latest, drawn with the bar.
    QString workingOn_;
    std::function<void(int done)> drawAlso_;
    std::unique_ptr<BulkJob> job_;
    bool committing_ = false;
    bool committed_ = false;
    int uncaught_;
};

// The progress of a returns import: the main window's meter, and the progress
// window, whose Cancel stops the import (the import then rolls back). The
// imported returns show in the entry window, so there is no closing box.
class TImportProgress : public TClientFeedback {
public:
    explicit TImportProgress(QWidget* owner = nullptr);

    void StartLog(const QString& caption) override;
    void AddLogLine(const QString& text) override;
    void StartProgress(const QString& caption, int steps) override;
    bool Step(int done, const QString& workingOn) override;
    void Counters(int excluded, int imported) override;
    void Committing() override;
    void Committed() override;
    void Finish() override;

private:
    TRollForwardFeedback window_;
};
