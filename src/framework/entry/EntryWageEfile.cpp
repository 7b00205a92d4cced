// Electronic Reporting of a form filed with the SSA: the returns the wage
// options dialog leaves in the file, handed one by one to the form's run of
// its writer, as one employer block of W2REPORT (or of a single-state file).
#include "framework/entry/EntryWindow.h"
#include "framework/entry/WageEfileDesc.h"

#include "efile/SelDriveWage.h"
#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressBar>

namespace {

QString S(const char* text) { return QString::fromLatin1(text); }

const QString kTitle = S("Electronic Reporting: ");

}  // namespace

void entry::WriteWageReturns(WageFileRun& run, db::Table& returns, const WageEfileDesc& wage,
                             const TfmSelectDriveWage& options, const std::function<void(int walked)>& progress)
{
    QStringList columns = run.Columns();
    columns << S("Mag") << S("Void") << wage.foreignColumn << wage.state1Column << wage.state2Column;
    columns.removeDuplicates();
    // Read forward, only the columns the records take.
    db::Table::ForwardWalk walk(returns, columns);
    run.Bind([&walk](const QString& column) { return walk.Column(column); });
    const db::Cursor& row = walk.Row();
    const int mag = walk.Column(S("Mag"));
    const int isVoid = walk.Column(S("Void"));
    const int foreign = walk.Column(wage.foreignColumn);
    const int state1 = walk.Column(wage.state1Column);
    const int state2 = walk.Column(wage.state2Column);
    // Nearly every run leaves no state out: then no state need be read for it.
    const bool excludesAny = options.ExcludesAny();
    QString first, second;
    int walked = 0;
    for (; !walk.Eof(); walk.Next()) {
        if ((++walked & 0xFF) == 0 && progress)
            progress(walked);
        if (!row.Boolean(mag) || row.Boolean(isVoid))
            continue;
        if (excludesAny) {
            row.Text(state1, first);
            row.Text(state2, second);
            if (options.IsExcluded(first, second, row.Boolean(foreign)))
                continue;
        }
        run.WriteReturn(row);
    }
    if (progress)
        progress(walked);
}

void TEntryWindow::RunWageEfile(const entry::WageEfileDesc& wage)
{
    {
        db::Table& client = ClientRow();
        if (client.FieldByName(S("TIN")).AsString().trimmed().isEmpty())
            Vexa::RaiseFmtError(StringTable::Load(64435),
                                {client.FieldByName(S("Name1")).AsString(), Main::ClientOnLine});
        // The wage tables know no corrected returns of the IRS kind: every
        // return marked for filing and not void counts.
        if (!PrepareElectronicFiling(false, false))
            return;
    }
    if (ShowEfileOptions(ClientRow().FieldByName(S("TaxYear")).AsString()) != ui::Ok) {
        FocusTINEdit();
        rtl::Abort();
    }
    const TfmSelectDriveWage& options = wage.options(this);
    QCoreApplication::processEvents();
    std::unique_ptr<entry::WageFileRun> run = wage.makeRun(options);

    db::Table& returns = txForm();
    QProgressBar* meter = qlMain ? qlMain->Meter() : nullptr;
    // Taken before the file is opened: a Cancel in the list of employers
    // must leave the window on its return too.
    const db::Bookmark mark = returns.GetBookmark();
    bool controlsDisabled = false;
    bool cursorSet = false;
    // Whatever ends the run, the file is closed (an unfinished one given
    // back as it was) and the window is left as it was found.
    const auto cleanUp = [&] {
        run->Close();
        run.reset();
        if (controlsDisabled)
            returns.EnableControls();
        if (mark.IsValid() && returns.BookmarkValid(mark))
            returns.GotoBookmark(mark);
        else
            returns.Refresh();
        if (returns.State() == db::dsEdit)
            returns.Cancel();
        if (cursorSet)
            QApplication::restoreOverrideCursor();
        if (meter)
            meter->setVisible(false);
    };
    const auto endRun = [this] {
        if (qlMain)
            qlMain->ShowMessage(QString(), QString());
        FocusTINEdit();
    };

    QString written, state;
    try {
        run->Open();
        state = run->SingleState();
        if (qlMain)
            qlMain->ShowMessage(kTitle + desc_.formName,
                                (state.isEmpty() ? StringTable::Load(64400) : S("Writing %s"))
                                    .replace(S("%s"), run->FileName()));
        QCoreApplication::processEvents();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursorSet = true;
        if (meter) {
            meter->setRange(0, std::max(RecordCount(), 1));
            meter->setValue(0);
            meter->setVisible(true);
        }
        returns.DisableControls();
        controlsDisabled = true;

        run->Begin(ClientRow());
        // The window answers while the returns are written; Escape ends the
        // run, and the file is then given back as it was.
        BulkJob job([meter](qint64 walked) {
            if (meter)
                meter->setValue(int(walked));
        });
        entry::WriteWageReturns(*run, returns, wage, options, [&job](int walked) {
            if (!job.Step(walked))
                rtl::Abort();
        });
        run->Finish();
        written = run->FileName();
    } catch (...) {
        cleanUp();
        endRun();
        throw;
    }
    cleanUp();

    if (qlMain)
        qlMain->ShowMessage(kTitle + desc_.formName, StringTable::Fmt(64402, {written}));
    if (!state.isEmpty()) {
        Vexa::InfoMessage(StringTable::Fmt(wage.stateWrittenMessage, {windowTitle(), written, state}));
        if (qlMain)
            qlMain->SetExploreFolder(QFileInfo(written).absolutePath());
    } else {
        Vexa::InfoMessage(StringTable::Fmt(wage.writtenMessage, {windowTitle(), written}));
    }
    endRun();
}
