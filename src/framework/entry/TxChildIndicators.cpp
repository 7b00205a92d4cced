// The bulk indicator statements of an entry window, the range confirmations
// that narrow them, and the count of returns an electronic filing would report.
#include "framework/entry/SelRange.h"
#include "framework/entry/fmTxChild.h"

#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "platform/rtl/Format.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "foundation/FormTypes.h"

#include <QApplication>

namespace {

// Joins the lines of the messages built in this file, in the same carriage-return line-feed form
// as the breaks inside the literals.
const QString kIndicatorsCrLf = QStringLiteral("\r\n");

// Above this many returns the count takes long enough to say so.
constexpr qint64 kPreparingNoticeAbove = 5000;

// Shared first paragraph of every "nothing to report" error in PrepareElectronicFiling; the
// correction-client cases append a second paragraph to it.
const QString kNothingToReport =
    QStringLiteral("There are no returns to report?\r\n\r\nRecall that a return is not reported if it has been\r\n"
                   "marked \"Void\" or if its \"Efile\" indicator is NOT checked.");

// The range of the last Begin in the range dialog.
IndicatorSql::Range ConfirmedRange() { return fmSelectRangeDlg ? fmSelectRangeDlg->Range() : IndicatorSql::Range(); }

// Without a client there is no table, and every builder leaves nothing to run.
QString WorkTable(const TTaxChild& window) { return window.ClientId.isEmpty() ? QString() : window.FormTableName(); }

}  // namespace

// Builds the table name as the form type's table prefix followed by the client id; a form row
// outside the form-type table yields an empty name, which callers pass on unchanged.
QString TTaxChild::FormTableName() const
{
    // The range check comes first because the row indexes Main::FormTypes on the next line.
    if (FormRow() < 0 || FormRow() >= Main::kFormTypeCount)
        return {};
    return QLatin1String(Main::FormTypes[size_t(FormRow())].TablePrefix) + ClientId;
}

// ---- range confirmations -------------------------------------------------------------------

TfmSelectRangeDlg& TTaxChild::SelectRangeDialog()
{
    // Created on first use only; later calls reuse the same dialog, so the range ConfirmedRange
    // reads is the one from its most recent run.
    if (!fmSelectRangeDlg)
        new TfmSelectRangeDlg(this);  // registers itself; goes with this window
    return *fmSelectRangeDlg;
}

// Prepares the shared range dialog for this window's form and runs it modally; returns true only
// on Accept, and the builders later read the accepted range through ConfirmedRange.
bool TTaxChild::ConfirmRange(const QString& captionPrefix)
{
    TfmSelectRangeDlg& dialog = SelectRangeDialog();
    // Every caption prefix ends in an open parenthesis, so the window title is enclosed: a title
    // "X" gives, for example, Set "Print" Indicators (X).
    dialog.setWindowTitle(captionPrefix + windowTitle() + QLatin1Char(')'));
    dialog.SetFormType(FormName);
    const db::Table* table = FormDataSet();
    // Falls back to the computed table name when the window has no data set.
    dialog.SetTableName(table ? table->TableName() : FormTableName());
    // The first index field becomes the range key; with no table or no index fields, keys.value(0)
    // yields an empty string instead of failing.
    const QStringList keys = table ? table->IndexFields() : QStringList();
    dialog.SetKeyField(keys.value(0));
    const bool ok = ui::RunModal(&dialog) == QDialog::Accepted;
    // Pending events are handled after the modal loop returns and before the caller goes on with
    // its work.
    QCoreApplication::processEvents();
    return ok;
}

// The confirmations differ only in the caption prefix, which must end in "(" for ConfirmRange to
// close it.
bool TTaxChild::ConfirmClearPrintIndicators() { return ConfirmRange(QStringLiteral("Clear \"Print\" Indicators (")); }
bool TTaxChild::ConfirmSetPrintIndicators() { return ConfirmRange(QStringLiteral("Set \"Print\" Indicators (")); }
bool TTaxChild::ConfirmClearCorrectedIndicators()
{
    return ConfirmRange(QStringLiteral("Clear \"Corrected\" Indicators ("));
}
bool TTaxChild::ConfirmSetCorrGIndicators() { return ConfirmRange(QStringLiteral("Set CORR(G) Indicators (")); }
bool TTaxChild::ConfirmSetCorrCIndicators() { return ConfirmRange(QStringLiteral("Set CORR(C) Indicators (")); }
bool TTaxChild::ConfirmClearEfileIndicators() { return ConfirmRange(QStringLiteral("Clear \"Efile\" Indicators (")); }
bool TTaxChild::ConfirmSetEfileIndicators() { return ConfirmRange(QStringLiteral("Set \"EFile\" Indicators (")); }
bool TTaxChild::ConfirmClear1096Indicators() { return ConfirmRange(QStringLiteral("Clear \"1096\" Indicators (")); }
bool TTaxChild::ConfirmSet1096Indicators() { return ConfirmRange(QStringLiteral("Set \"1096\" Indicators (")); }
bool TTaxChild::ConfirmClearW3Indicators() { return ConfirmRange(QStringLiteral("Clear \"W-3\" Indicators (")); }
bool TTaxChild::ConfirmSetW3Indicators() { return ConfirmRange(QStringLiteral("Set \"W-3\" Indicators (")); }
bool TTaxChild::ConfirmClearW3CIndicators() { return ConfirmRange(QStringLiteral("Clear \"W-3C\" Indicators (")); }
bool TTaxChild::ConfirmSetW3CIndicators() { return ConfirmRange(QStringLiteral("Set \"W-3C\" Indicators (")); }

// Unlike the range confirmations, this and the next one ask a plain proceed question and open no
// range dialog.
bool TTaxChild::ConfirmAssignAccountNumbers()
{
    return Vexa::ConfirmProceed(QStringLiteral("A unique 10 character account number will be assigned to each ") +
                                RecipientNoun + QStringLiteral(" ") + kIndicatorsCrLf +
                                QStringLiteral("for whom an account number has not already been assigned."));
}

bool TTaxChild::ConfirmUpdateTaxpayerDatabase()
{
    return Vexa::ConfirmProceed(QStringLiteral("Each ") + RecipientNoun +
                                QStringLiteral("'s record will be copied to the shared taxpayer database."));
}

// ---- statement builders ---------------------------------------------------------------------

void TTaxChild::SetWorkUpdate(const IndicatorSql::Update& update)
{
    // The structured update and its text are stored together, so WorkSQL matches the statement
    // held in workUpdate_.
    workUpdate_ = update;
    WorkSQL = update.Text();
}

void TTaxChild::BuildPrintedUpdateSQL(bool value)
{
    // The range comes from the last run of the range dialog; if that dialog was never created, an
    // empty Range is passed.
    SetWorkUpdate(IndicatorSql::PrintedUpdate(WorkTable(*this), value, ConfirmedRange()));
}

void TTaxChild::BuildEfileUpdateSQL(bool value)
{
    SetWorkUpdate(IndicatorSql::EfileUpdate(WorkTable(*this), value, ConfirmedRange()));
}

void TTaxChild::BuildSummaryUpdateSQL(bool value)
{
    SetWorkUpdate(IndicatorSql::SummaryUpdate(WorkTable(*this), value, ConfirmedRange()));
}

void TTaxChild::BuildClearCorrectedSQL()
{
    SetWorkUpdate(IndicatorSql::ClearCorrected(WorkTable(*this), ConfirmedRange()));
}

void TTaxChild::BuildSetCorrectedSQL(const QString& kind)
{
    SetWorkUpdate(IndicatorSql::SetCorrected(WorkTable(*this), kind, ConfirmedRange()));
}

// Void updates take no range, so any earlier range confirmation has no effect on them.
void TTaxChild::BuildVoidUpdateSQL(bool value) { SetWorkUpdate(IndicatorSql::VoidUpdate(WorkTable(*this), value)); }

void TTaxChild::BuildVoidByFilterSQL(const QString& filter)
{
    // The filter string is handed to IndicatorSql exactly as received.
    SetWorkUpdate(IndicatorSql::VoidByFilter(WorkTable(*this), filter));
}

// ---- the electronic-filing precheck -----------------------------------------------------------

bool TTaxChild::PrepareElectronicFiling(bool separateCorrections, bool correctionClient)
{
    // Works on the open data set when there is one, and otherwise on the year database with the
    // computed table name.
    db::Table* dataSet = FormDataSet();
    db::Database& database = dataSet ? dataSet->GetDatabase() : QLDM->ABSCYearDataBase;
    const QString table = dataSet ? dataSet->TableName() : FormTableName();
    const QString caption = windowTitle();

    // The hourglass and the notice go on every way out, the error included.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // restored makes the cleanup run at most once: it is called early before the TIN question and
    // again by OnExit when the function leaves.
    bool restored = false;
    const auto restore = [&restored] {
        if (restored)
            return;
        restored = true;
        if (QLDMod::ShowMainMessage)
            QLDMod::ShowMainMessage(QString(), QString());
        QApplication::restoreOverrideCursor();
    };
    // Runs restore when the function leaves, whether by return or by an error raised below, so the
    // cursor override is undone on every path.
    struct OnExit {
        const std::function<void()> run;
        ~OnExit() { run(); }
    } onExit{restore};

    // The notice appears only for an active data set with more than kPreparingNoticeAbove records,
    // e.g. 5001, and only when the ShowMainMessage hook is set; restore clears it with empty
    // texts.
    if (dataSet && dataSet->Active() && dataSet->RecordCount() > kPreparingNoticeAbove && QLDMod::ShowMainMessage)
        QLDMod::ShowMainMessage(QStringLiteral("Preparing ") + caption, QStringLiteral("Please wait..."));

    // The counts read the whole table: the window answers meanwhile, and
    // Escape ends the command before anything is written.
    const auto answering = [](const auto& count) {
        // Each count gets its own BulkJob, and that job's Step is the callback the count calls as
        // it reads.
        BulkJob job;
        return count([&job] { return job.Step(); });
    };
    // WorkSQL is set to the count statement before the count runs, so it shows the statement in
    // progress.
    WorkSQL = IndicatorSql::CountText(table, separateCorrections, correctionClient);
    const IndicatorSql::FilingCounts counts = answering([&](const IndicatorSql::Step& step) {
        return IndicatorSql::CountReportable(database, table, separateCorrections, correctionClient, step);
    });
    // The counts are stored before the zero check, so the window receives them even when the
    // command then ends with an error.
    SetOriginalCount(counts.originals);
    SetCorrectedGCount(counts.correctedG);
    SetCorrectedCCount(counts.correctedC);

    // The cases are tested in order: correction clients first, then runs without separate
    // corrections, and last the case where separately reported corrections are left out.
    if (counts.total == 0) {
        if (correctionClient)
            Vexa::RaiseFmtError(kNothingToReport + QStringLiteral("\r\n\r\nFurthermore, client \"%s\" is a \"Correction "
                                                                  "Client\", so\r\neach return must be marked as either "
                                                                  "CORR(G) or CORR(C)."),
                                {ClientId});
        if (!separateCorrections)
            Vexa::RaiseError(kNothingToReport);
        Vexa::RaiseFmtError(kNothingToReport + QStringLiteral("\r\n\r\nFurthermore, client \"%s\" is NOT a \"Correction "
                                                              "Client\", so\r\neach return marked as either CORR(G) or "
                                                              "CORR(C) is not reported."),
                            {ClientId});
    }

    // Missing TINs are counted only when corrections are reported separately and the client is not
    // a correction client.
    if (separateCorrections && !correctionClient) {
        WorkSQL = IndicatorSql::MissingTINCountText(table);
        const int missing = answering(
            [&](const IndicatorSql::Step& step) { return IndicatorSql::CountMissingTINs(database, table, step); });
        // Example: 12 missing of 400 to be reported gives 12 / 400 * 100 = 3.00 on the percentage
        // line.
        if (missing > 0) {
            // The cursor and notice are restored before the question box opens, so the user
            // answers with a normal cursor; OnExit's later call then does nothing.
            restore();
            const QString text =
                QStringLiteral("Total records to be reported = ") + QString::number(counts.total) + kIndicatorsCrLf +
                QStringLiteral("Total records requiring TINS = ") + QString::number(missing) + kIndicatorsCrLf + kIndicatorsCrLf +
                rtl::Format(QStringLiteral("Percentage of TINS missing = %3.2f"),
                            {double(missing) / double(counts.total) * 100.0}) +
                QStringLiteral("%") + kIndicatorsCrLf + kIndicatorsCrLf +
                QStringLiteral("TIP: You can print a 'Missing TIN Register' from the 'File' menu.") + kIndicatorsCrLf + kIndicatorsCrLf +
                QStringLiteral("WARNING: Failure to file corrections for incorrect or missing TINS can") + kIndicatorsCrLf +
                QStringLiteral("result in severe penalties, unless you establish reasonable cause.") + kIndicatorsCrLf + kIndicatorsCrLf +
                QStringLiteral("Do you still want to report these records?");
            // The caption names the window's title as the form.
            const QString title = QStringLiteral("CAUTION: Form \"") + caption + QStringLiteral("\" is Missing TINs");
            // Yes and No, a warning icon.
            if (Vexa::MessageBoxText(text, title, 4, 0, 3) == ui::No)
                return false;
        }
    }
    // Reached when there are returns to report and either no TIN check applies, no TIN is missing,
    // or the answer was not No.
    return true;
}
