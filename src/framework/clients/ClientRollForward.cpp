/*
 * Copies last year's clients and their state identification rows into this year's tables.
 * OpenPriorYear points RollForwardTable at the prior year's Client table and RollForwardTable1 at
 * its CSID table, on CSID's index. It must run before UnassignedIds or RollClients, which walk
 * those cursors; ClosePriorYear disconnects them. For each prior row that Excluded lets through,
 * RollClients copies the row, resets it for this year, and posts it and its state rows inside one
 * write scope. A failure is logged and counted, and the run goes on.
 */
#include "framework/clients/ClientRollForward.h"

#include "foundation/PasswordHash.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "framework/clients/ClientFeedback.h"
#include "platform/db/EngineError.h"
#include "foundation/MainSettings.h"

namespace ClientRollForward {

namespace {

// Both years are the last four characters of the settings' year tags.
QString PriorYear() { return QString::fromLatin1(Main::kPriorYearTag).right(4); }
QString CurrentYear() { return QString::fromLatin1(Main::kYearTag).right(4); }

bool Flag(const db::Table& t, const char* field) { return t.FieldByName(QLatin1String(field)).AsBoolean(); }

bool Excluded(const db::Table& prior, const TRollClientOptions& o)
{
    // A row is excluded when any enabled option matches it. The TaxYear test drops every client
    // whose trimmed year is not exactly PriorYear(), and with SpecificClientId set every other Id
    // is dropped too.
    return (o.ExcludeInactive && Flag(prior, "InActive")) || (o.ExcludeTerminated && Flag(prior, "MMREFTermBusiness")) ||
           (o.ExcludeFinalReturn && Flag(prior, "FinalReturn")) ||
           (o.ExcludeTaxReportPrior && prior.FieldByName(QStringLiteral("TaxYear")).AsString().trimmed() != PriorYear()) ||
           (o.ExcludeCorrectedReturns && Flag(prior, "CorrectedReturns")) ||
           (!o.SpecificClientId.isEmpty() &&
            prior.FieldByName(QStringLiteral("Id")).AsString().trimmed() != o.SpecificClientId);
}

// The copied row as this year wants it: this year's tax year, no locks, and
// no notes or passwords unless the operator keeps them.
void ResetForThisYear(db::Table& client, const TRollClientOptions& o)
{
    client.FieldByName(QStringLiteral("TaxYear")).SetAsString(CurrentYear());
    if (o.DoNotCopyNotes)
        client.FieldByName(QStringLiteral("Notes")).SetAsString(QString());
    client.FieldByName(QStringLiteral("LockedForms")).SetAsString(QString(64, QLatin1Char('0')));
    // The master password and one per form type: every column named Password...
    // Kept ones are stored as digests from now on, whatever last year's file held.
    const QString id = client.FieldByName(QStringLiteral("Id")).AsString();
    for (int i = 0; i < client.FieldCount(); ++i) {
        db::Field& f = client.Fields(i);
        // Only data fields whose names begin with Password, in any case, are touched. With
        // MaintainSecurity off each one is emptied; with it on, the field named exactly Password
        // goes through RewrittenMaster with the Id and the others go through Rewritten.
        if (f.Kind() != db::FieldKind::Data || !f.FieldName().startsWith(QLatin1String("Password"), Qt::CaseInsensitive))
            continue;
        if (!o.MaintainSecurity)
            f.SetAsString(QString());
        else if (f.FieldName().compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
            f.SetAsString(PasswordHash::RewrittenMaster(f.AsString(), id));
        else
            f.SetAsString(PasswordHash::Rewritten(f.AsString()));
    }
}

void CopyStates(TQLDM& dm, const QString& id)
{
    db::Table& prior = dm.RollForwardTable1;
    // The Id as both ends of the range limits the cursor to rows keyed by that Id; CancelRange
    // afterwards restores the whole table for the next client.
    prior.SetRange({id}, {id});
    for (prior.First(); !prior.Eof(); prior.Next()) {
        dm.Csid.Append();
        QLDMod::CopyFieldsByName(prior, dm.Csid);
        try {
            dm.Csid.Post();
        } catch (const db::EngineError&) {
            // A refused state row is cancelled and skipped, so the rows after it are still copied.
            dm.Csid.Cancel();
        }
    }
    prior.CancelRange();
}

}  // namespace

void OpenPriorYear(TQLDM& dm)
{
    // Closing first lets the call be repeated; if either table fails to open, both are closed
    // again before the error is raised with message 140 appended.
    ClosePriorYear(dm);
    try {
        dm.RollForwardTable.SetTableName(dm.Client.TableName());
        dm.RollForwardTable.Open();
        dm.RollForwardTable1.SetTableName(dm.Csid.TableName());
        dm.RollForwardTable1.SetIndexName(dm.Csid.IndexName());
        dm.RollForwardTable1.Open();
    } catch (const std::exception&) {
        ClosePriorYear(dm);
        Vexa::RaiseError(QStringLiteral("Failed to open prior year client information.\r\n") + StringTable::Load(140));
    }
}

void ClosePriorYear(TQLDM& dm) { dm.DisconnectPriorYear(); }

QStringList UnassignedIds(TQLDM& dm)
{
    // Starts with one empty entry, followed by each prior Id that has no Client row this year, in
    // the prior table's order.
    QStringList ids{QString()};
    db::Table& prior = dm.RollForwardTable;
    for (prior.First(); !prior.Eof(); prior.Next()) {
        const QString id = prior.FieldByName(QStringLiteral("Id")).AsString();
        // The Id is compared exactly, without trimming.
        db::Statement known = dm.ABSCYearDataBase.Prepare(QStringLiteral("SELECT 1 FROM \"Client\" WHERE \"Id\" = ?1"));
        known.BindAll({id});
        if (!known.Step())
            ids << id;
    }
    return ids;
}

TRollTotals RollClients(TQLDM& dm, const TRollClientOptions& options, TClientFeedback& feedback)
{
    TRollTotals totals;
    db::Table& prior = dm.RollForwardTable;
    db::Table& client = dm.Client;
    // A refused row is logged here, not offered for a retry.
    dm.DetachPostErrorHandler(QStringLiteral("Client"));
    dm.DetachPostErrorHandler(QStringLiteral("CSID"));
    // The destructor reattaches both handlers on every exit, including an exception from Step or
    // Excluded.
    struct Reattach {
        TQLDM& dm;
        ~Reattach()
        {
            dm.AttachPostErrorHandler(QStringLiteral("Client"));
            dm.AttachPostErrorHandler(QStringLiteral("CSID"));
        }
    } reattach{dm};
    for (prior.First(); !prior.Eof(); prior.Next()) {
        if (!feedback.Step(totals.done + 1, prior.FieldByName(QStringLiteral("Name1")).AsString())) {
            totals.cancelled = true;
            break;
        }
        ++totals.done;
        if (Excluded(prior, options)) {
            ++totals.excluded;
        } else {
            // Taken from the prior row so a failure in Insert or in the copy still logs an Id; it
            // is read again from the new row after the copy, and that value is posted and used for
            // the state rows.
            QString id = prior.FieldByName(QStringLiteral("Id")).AsString();
            // The client and its state rows go in together or not at all; a
            // client already on file keeps the state rows it has.
            db::Database::WriteScope scope(dm.ABSCYearDataBase);
            try {
                client.Insert();
                QLDMod::CopyFieldsByName(prior, client);
                id = client.FieldByName(QStringLiteral("Id")).AsString();
                ResetForThisYear(client, options);
                client.Post();
                CopyStates(dm, id);
                // The scope is committed only after the state rows, so an exception before this
                // point leaves it uncommitted along with the client row.
                scope.Commit();
                ++totals.rolled;
            } catch (const std::exception& e) {
                QString line;
                if (const auto* engine = dynamic_cast<const db::EngineError*>(&e))
                    line = engine->Code() == db::kKeyViolation
                               ? QStringLiteral("Client ID \"") + id + QStringLiteral("\" is already on file")
                               : id + QStringLiteral(": ") + engine->Message();
                else
                    line = QStringLiteral("Failed to Roll Client ID ") + id + QStringLiteral(": ") + QString::fromUtf8(e.what());
                feedback.AddLogLine(line);
                // Both cursors are cancelled so the next Insert and Append start from browse; a
                // failed row counts as excluded, so that total mixes skipped rows and failed ones.
                client.Cancel();
                dm.Csid.Cancel();
                ++totals.excluded;
            }
        }
        feedback.Counters(totals.excluded, totals.rolled);
    }
    return totals;
}

}  // namespace ClientRollForward
