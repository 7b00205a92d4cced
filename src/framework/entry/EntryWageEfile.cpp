// Electronic Reporting of a form filed with the SSA: the returns the wage
// options dialog leaves in the file, handed one by one to the form's run of
// its writer, as one employer block of W2REPORT (or of a single-state file).
#include "framework/entry/EntryWindow.h"
#include "framework/entry/WageEfileDesc.h"
#include "platform/rtl/Text.h"

#include "efile/SelDriveWage.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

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
    // The wage tables know no corrected returns of the IRS kind: every
    // return marked for filing and not void counts.
    if (!PrepareFilingRun(false))
        return;
    const TfmSelectDriveWage& options = wage.options(this);
    QCoreApplication::processEvents();
    std::unique_ptr<entry::WageFileRun> run = wage.makeRun(options);

    db::Table& returns = txForm();
    QString state;
    const QString written = RunFilingFile(
        [&] {
            run->Open();
            state = run->SingleState();
            return state.isEmpty() ? StringTable::Fmt(64400, {run->FileName()})
                                   : S("Writing %s").replace(S("%s"), run->FileName());
        },
        [&](const std::function<void(int)>& progress) {
            run->Begin(ClientRow());
            entry::WriteWageReturns(*run, returns, wage, options, progress);
            run->Finish();
            return run->FileName();
        },
        [&] {
            run->Close();
            run.reset();
        });

    if (!state.isEmpty()) {
        Vexa::InfoMessage(StringTable::Fmt(wage.stateWrittenMessage, {windowTitle(), written, state}));
        Main::Window().SetExploreFolder(QFileInfo(written).absolutePath());
    } else {
        Vexa::InfoMessage(StringTable::Fmt(wage.writtenMessage, {windowTitle(), written}));
    }
    EndFilingRun();
}
