#include "framework/importexport/RollForward.h"
#include "platform/rtl/Text.h"

#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "framework/clients/ClientFeedback.h"
#include "platform/db/StagedTable.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"

#include <QScopeGuard>

namespace RollForward {

namespace {

const QStringList kStatus = {S("CorrectedG"), S("CorrectedC"), S("Printed")};
const QStringList kRecipient = {S("TINType"), S("TIN"),      S("Name1"),     S("Name2"),  S("NameControl"),
                                S("Street"),  S("Street2"),  S("Street3"),   S("Foreign"), S("Apartment"),
                                S("City"),    S("State"),    S("Zip"),       S("ZipExt"), S("DeliveryPoint"),
                                S("Account")};
const QString kCFSP = S("CFSP");
const QStringList kNotices = {S("SecondTINNotice"), S("BulkTinResult"), S("BulkTinId"), S("Email"), S("W9Date")};
const QString kNotes = S("Notes");

// One new return from the current prior-year one; false when it is left
// out: void and excluded, or a column or the post failed (nothing of it stays).
bool CopyReturn(const db::Table& prior, db::Table& returns, const QStringList& columns,
                const entry::RollForwardDesc& desc, const Options& options)
{
    try {
        if (options.excludeVoids && prior.FieldByName(S("Void")).AsBoolean())
            return false;
        if (desc.excluded && desc.excluded(prior))
            return false;
        returns.Insert();
        for (const QString& column : columns) {
            const db::Field& from = prior.FieldByName(column);
            // A state outside the combined program is not carried into this year.
            if (column == kCFSP && !QLDM->IsCFSPState(from.AsString()))
                continue;
            returns.FieldByName(column).SetValue(from.Value());
        }
        if (desc.own)
            RecordRules::Apply(returns, desc.own(prior, options.zeroNumerics));
        if (!desc.option.sets.isEmpty())
            returns.FieldByName(desc.option.sets).SetAsBoolean(options.formOption);
        returns.Post();
        return true;
    } catch (const std::exception&) {
        if (returns.State() == db::dsInsert)
            returns.Cancel();
        return false;
    }
}

}  // namespace

QStringList CopiedColumns(const entry::RollForwardDesc& desc, const Options& options)
{
    QStringList columns;
    if (!options.zeroNumerics)
        columns << kStatus;
    columns << kRecipient << kCFSP << kNotices;
    if (!options.eraseNotes)
        columns << kNotes;
    columns << desc.always;
    if (!options.zeroNumerics)
        columns << desc.amounts;
    if (options.formOption)
        for (const QString& erased : desc.option.erases)
            columns.removeAll(erased);
    return columns;
}

Counts CopyReturns(db::Table& prior, db::Table& returns, const entry::RollForwardDesc& desc, const Options& options,
                   TClientFeedback& feedback, const std::function<void()>& posted)
{
    // The shared columns go only where both years' tables have them: a form
    // without states or notices has none of CFSP, SecondTINNotice and the like.
    // The form's own columns must be in both (a prior year without one gives
    // every return up as excluded).
    QStringList columns;
    for (const QString& column : CopiedColumns(desc, options)) {
        const bool own = desc.always.contains(column) || desc.amounts.contains(column);
        if (!own && desc.notCopied.contains(column))
            continue;
        if (own || (prior.FindField(column) && returns.FindField(column)))
            columns << column;
    }
    Counts counts;
    int walked = 0;
    bool committed = false;
    QLDM->StartTransaction();
    const auto rollBack = qScopeGuard([&] {
        if (returns.State() == db::dsInsert)
            returns.Cancel();
        if (!committed)
            QLDM->RollbackTransaction();
    });
    // The new returns wait aside until the last one is copied: a Cancel
    // meanwhile leaves the table's pages untouched, so its rollback is short
    // however many returns the table and the prior year hold.
    db::StagedTable staged(returns.GetDatabase(), returns.TableName());
    for (prior.First(); !prior.Eof(); prior.Next()) {
        if (!feedback.Step(++walked, prior.FieldByName(options.nameColumn).AsString()))
            rtl::Abort();
        if (CopyReturn(prior, returns, columns, desc, options)) {
            ++counts.imported;
            if (posted)
                posted();
        } else {
            ++counts.excluded;
        }
        feedback.Counters(counts.excluded, counts.imported);
    }
    BulkJob* job = BulkJob::Running();
    if (!staged.MoveIntoPlace([job](qint64) { return !job || job->Step(job->Done()); }))
        rtl::Abort();
    // The commit's fsync would hold the window as long as the disk takes; a
    // Cancel heard meanwhile still keeps the returns as they were.
    if (job && !job->WriteBackDatabase(QLDM->ABSCYearDataBase.FileName()))
        rtl::Abort();
    QLDM->CommitTransaction();
    committed = true;
    return counts;
}

}  // namespace RollForward
