#pragma once
// The shared progress window of the entry windows' long runs: imports, roll
// forward, exports, print-and-mail files and backups. The run shows it,
// steps its bar, tests its cancel request before each record, writes its
// counts and ends with FinishOperation, which reports the counts by mode
// (unless the run was cancelled) and closes it.
#include "framework/ClientFeedback.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

class TRollForwardAvi : public QDialog {
    Q_OBJECT
public:
    enum { moImport = 0, moExport = 1, moPrintAndMail = 2, moBackup = 3 };

    explicit TRollForwardAvi(QWidget* parent = nullptr);
    ~TRollForwardAvi() override;
    // The window made at start-up, or a new one when start-up has not made it.
    static TRollForwardAvi& Shared(QWidget* owner = nullptr);

    QProgressBar* ProgressBar = nullptr;
    QLabel* Animate1 = nullptr;
    QPushButton* bCancel = nullptr;
    QLabel* lbWorkingOnCaption = nullptr;
    QLabel* lbWorkingOn = nullptr;

    int Mode = moImport;
    bool CancelRequested = false;
    bool MayClose = false;
    int ExcludedCount = 0;
    int ImportedCount = 0;

    void SetMode(int mode);
    void SetWorkingOn(const QString& text);
    void bCancelClick();
    // The closing report by mode (not after a cancel), then closes; the mode goes back to import.
    void FinishOperation();
};

inline TRollForwardAvi* RollForwardAvi = nullptr;

// The progress window as the feedback of an entry window's run: shown in its
// mode with the caption and total of StartProgress, stepped (window messages
// processed, false once Cancel was confirmed), counted, and finished with
// its report. The entry windows keep no Warning Log lines of these runs.
class TRollForwardFeedback : public TClientFeedback {
public:
    explicit TRollForwardFeedback(int mode, QWidget* owner = nullptr);
    ~TRollForwardFeedback() override;

    void StartLog(const QString& caption) override;
    void AddLogLine(const QString& text) override;
    void StartProgress(const QString& caption, int steps) override;
    bool Step(int done, const QString& workingOn) override;
    void Counters(int excluded, int imported) override;
    void Finish() override;

private:
    int mode_;
    QPointer<QWidget> owner_;
    QPointer<TRollForwardAvi> window_;
};
