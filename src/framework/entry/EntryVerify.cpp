// Verify: the client and the returns checked into the window's Warning Log,
// with the progress window and its Cancel button while the returns are read.
#include "framework/entry/EntryWindow.h"

#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/qlProg.h"
#include "framework/entry/ReturnsVerify.h"
#include "framework/dialogs/uErrorLog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// The lines go to the window's Warning Log; the bar follows the rows a few
// times a second and the window answers in between, so Cancel (or Escape,
// with the same question) is heard at the next return.
class WindowFeedback : public ReturnsVerify::Feedback {
public:
    WindowFeedback(TfmErrorLog& log, TqlProgress& progress)
        : log_(log),
          cancel_(new QPushButton(QStringLiteral("Cancel"), &progress)),
          job_([&progress](qint64 done) { progress.ProgressBar->setValue(int(done)); })
    {
        cancel_->setObjectName(QStringLiteral("bCancel"));
        progress.layout()->addWidget(cancel_);
        QObject::connect(cancel_, &QPushButton::clicked, cancel_, [this] { AskCancel(); });
        job_.Answering(&progress);
        job_.OnEscape([this] { AskCancel(); });
    }

    // The walk is over: nothing is left to cancel.
    ~WindowFeedback() override { delete cancel_; }

    void AddLogLine(const QString& text) override { log_.AddLogLine(text); }

    bool Step(int done, int) override { return job_.Step(done); }

private:
    void AskCancel()
    {
        if (!job_.Cancelled() && Vexa::ConfirmOperatorAbort()) {
            job_.Cancel();
            cancel_->setEnabled(false);
        }
    }

    TfmErrorLog& log_;
    QPushButton* cancel_;
    BulkJob job_;
};

}  // namespace

void TEntryWindow::BindVerifyCommands() { BindMenu(QStringLiteral("muMainToolsVerify"), [this] { muMainToolsVerifyClick(); }); }

void TEntryWindow::muMainToolsVerifyClick()
{
    if (!WarningLog)
        WarningLog = new TfmErrorLog(this);
    WarningLog->ClearLog();
    if (Vexa::ConfirmVerifyFile(windowTitle()) != ui::Yes)
        return;
    db::Table* table = FormDataSet();
    if (!table || !table->Active() || !QLDM)
        return;

    // Cursors of their own: the window's row and the client on line stay where they are.
    db::Table client(QLDM->ABSCYearDataBase, QStringLiteral("Client"), QStringLiteral("CLIENT"));
    client.Open();
    if (!client.Locate(QStringLiteral("Id"), ClientId))
        return;
    db::Table returns(table->GetDatabase(), table->TableName(), table->IndexName());
    returns.SetReadOnly(true);
    returns.Open();
    const int rows = int(returns.RecordCount());

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Modal while it works, so that nothing else starts on the window meanwhile.
    QPointer<TqlProgress> progress = new TqlProgress();
    progress->setWindowTitle(StringTable::Load(577));
    progress->setWindowModality(Qt::ApplicationModal);
    progress->ProgressBar->SetTotalParts(rows);
    progress->Description->setText(StringTable::Fmt(144, {rows}));

    bool cancelled = false;
    const auto outcome = qScopeGuard([&] {
        QApplication::restoreOverrideCursor();
        if (progress && WarningLog->LogLineCount() == 0 && !cancelled) {
            progress->Finish();
            ui::RunModalAndFree(progress);
        }
        if (progress) {
            progress->AllowClose = true;
            progress->close();
        }
        if (WarningLog->LogLineCount() > 0)
            WarningLog->show();
    });
    WindowFeedback feedback(*WarningLog, *progress);
    progress->show();
    QCoreApplication::processEvents();
    cancelled = ReturnsVerify::Run(client, returns, Desc().boxLimits, feedback, Desc().verify).cancelled;
}
