/*
 * Imports clients from a comma-separated text file in two passes. ReadFile reads and checks every
 * line into a list of columns before anything is written. ImportRows then appends each row to
 * Client, and its state pairs to CSID, through bulk appenders inside one transaction. ImportFile
 * joins the two: it reports a bad file or record and aborts, asks for confirmation with the record
 * count, switches Client to the CLIENT index and detaches both post-error handlers. Its restore
 * step then reattaches the handlers, reopens Client on its old index and finishes the feedback,
 * whether the import succeeded or threw.
 */
#include "framework/clients/ClientImport.h"

#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "framework/clients/ClientFeedback.h"
#include "platform/db/EngineError.h"
#include "platform/rtl/TextEncoding.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainSettings.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

namespace ClientImport {

namespace {

// Stored in both telephone fields when column 24 is empty.
const QString kTelephoneUnknown = QStringLiteral("999-999-9999");

void CheckEmployerCode(const QString& text, const char* codes, const char* what, int record)
{
    // Only the first character is tested, and case-sensitively, matching FillClient, which stores
    // only that character: "Regular" passes the type check as R, while "r" and "Z" fail. An empty
    // column passes.
    if (!text.isEmpty() && !QByteArray(codes).contains(text.at(0).toLatin1()))
        throw EBadImportData(QStringLiteral("Unknown %1 of employer \"").arg(QLatin1String(what)) + text +
                                 QLatin1Char('"'),
                             record);
}

// The checks of one record, in the order the operator learns of them.
void CheckRecord(const QStringList& c, int record)
{
    if (c.size() != kColumns) {
        if (record == 1)
            throw EBadImportFile(StringTable::Load(1022));
        throw EBadImportData(StringTable::Load(1022), record);
    }
    const QString& id = c[0];
    if (id.isEmpty())
        Vexa::RaiseResFmtError(1043, {record});
    if (id.size() > 8)
        Vexa::RaiseResFmtError(1044, {id, record});
    // The Id is checked upper-cased, so "ab12" passes and is stored as AB12, while "A-1" is
    // refused with 1045.
    for (QChar ch : id.toUpper())
        if (!((ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))))
            Vexa::RaiseResFmtError(1045, {id, record});
    const QString& tinType = c[19];
    const QString& tin = c[20];
    if (tinType != QLatin1String("SSN") && tinType != QLatin1String("EIN") && tinType != QLatin1String("N/A"))
        throw EBadImportData(StringTable::Fmt(1024, {tinType}), record);
    // N/A needs an empty TIN; SSN and EIN need exactly nine characters, so "123456789" passes and
    // the ten-character "123-45-678" fails.
    if (tinType == QLatin1String("N/A") ? !tin.isEmpty() : tin.size() != 9)
        throw EBadImportData(StringTable::Fmt(1025, {tinType, tin}), record);
    CheckEmployerCode(c[21], "AHMQRX", "TYPE", record);
    CheckEmployerCode(c[22], "FNSTY", "KIND", record);
}

void SetZip(db::Table& client, const char* zipField, const char* extField, const QString& zip)
{
    // Five or more characters set the ZIP to the first five, and nine or more also set the
    // extension to the last four: "12345-6789" gives 12345 and 6789, while "1234" sets neither
    // field.
    if (zip.size() > 4)
        client.FieldByName(QLatin1String(zipField)).SetAsString(zip.left(5));
    if (zip.size() > 8)
        client.FieldByName(QLatin1String(extField)).SetAsString(zip.right(4));
}

void FillClient(db::Table& client, const QStringList& c)
{
    auto set = [&client](const char* field, const QString& value) {
        client.FieldByName(QLatin1String(field)).SetAsString(value);
    };
    auto flag = [&client](const char* field, const QString& value) {
        // Only an exact upper-case X sets the flag; any other text, a lower-case x included,
        // clears it.
        client.FieldByName(QLatin1String(field)).SetAsBoolean(value == QLatin1String("X"));
    };
    set("Id", c[0].toUpper());
    set("Name1", c[1]);
    set("Name2", c[2]);
    set("Street1", c[3]);
    set("Street2", c[4]);
    set("City", c[5]);
    set("State", c[6].toUpper());
    SetZip(client, "Zip", "ZipExt", c[7]);
    set("CorporateName1", c[8]);
    set("CorporateName2", c[9]);
    set("CorporateStreet1", c[10]);
    set("CorporateStreet2", c[11]);
    set("CorporateCity", c[12]);
    set("CorporateState", c[13].toUpper());
    SetZip(client, "CorporateZip", "CorporateZipExt", c[14]);
    flag("CorporateApplies", c[15]);
    flag("CFSP", c[16]);
    flag("FinalReturn", c[17]);
    set("NameControl", c[18]);
    set("TINType", c[19]);
    set("TIN", c[20]);
    // An empty code leaves the field at the new row's default instead of storing an empty string.
    if (!c[21].isEmpty())
        set("W2TypeOfEmployer", c[21].left(1));
    if (!c[22].isEmpty())
        set("W2KindOfEmployer", c[22].left(1));
    set("RTN", c[23]);
    const QString telephone = c[24].isEmpty() ? kTelephoneUnknown : c[24];
    set("Telephone", telephone);
    set("TelephoneForQuestions", telephone);
    set("Contact", c[25]);
    set("ContactForQuestions", c[25]);
    set("Fax", c[26]);
    set("EMail", c[27]);
    set("W2EstablishmentNumber", c[28]);
    set("W3OtherEIN", c[29]);
}

void AddStates(db::Table::BulkAppender& states, db::Table& csid, const QString& clientId, const QStringList& c)
{
    // Pairs start at column 30 and step by two; the bound i + 1 < kColumns stops at the last full
    // pair, so with 130 columns i runs 30, 32, ..., 128, fifty pairs in all.
    for (int i = 30; i + 1 < kColumns; i += 2) {
        const QString state = c[i].trimmed().toUpper();
        const QString stateId = c[i + 1].trimmed().toUpper();
        // A pair whose state is not two characters after trimming, or whose Id is empty, is
        // skipped without a log line.
        if (state.size() != 2 || stateId.isEmpty())
            continue;
        // Caught per pair, so an engine error neither stops the remaining pairs nor reaches
        // ImportRows, which would otherwise log it and count the already posted client as refused.
        try {
            states.Append();
            csid.FieldByName(QStringLiteral("ClientID")).SetAsString(clientId);
            csid.FieldByName(QStringLiteral("State")).SetAsString(state);
            csid.FieldByName(QStringLiteral("StateID")).SetAsString(stateId);
            csid.FieldByName(QStringLiteral("StateIndicator")).SetAsBoolean(true);
            states.Post();
        } catch (const db::EngineError&) {
            // the same state twice for one client
        }
    }
}

}  // namespace

std::vector<QStringList> ReadFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EBadImportFile(file.errorString());
    const textencoding::Encoding encoding = textencoding::EncodingOf(file);
    std::vector<QStringList> rows;
    int record = 0;
    // One buffer for every line: a fresh one of the longest size a line would
    // cost an allocation and its page faults per client.
    QByteArray buffer(kMaxLineBytes + 3, Qt::Uninitialized);
    while (!file.atEnd()) {
        ++record;
        // readLine stops at a newline or after buffer.size() - 1 bytes; a line over the limit
        // therefore arrives either too long or without its line end.
        const qint64 length = file.readLine(buffer.data(), buffer.size());
        if (length < 0)
            throw EBadImportFile(file.errorString());
        // Copies only the bytes just read, so the trimming and decoding below never touch the rest
        // of the shared buffer.
        QByteArray bytes(buffer.constData(), length);
        // A piece without its line end while more follows was cut at the limit.
        if (bytes.size() > kMaxLineBytes || (!bytes.endsWith('\n') && !file.atEnd()))
            throw EBadImportData(QStringLiteral("Record longer than %1 characters").arg(kMaxLineBytes), record);
        // A NUL never occurs in text: this is a program, an archive or a
        // UTF-16 file, and its "lines" mean nothing.
        if (bytes.contains('\0'))
            throw EBadImportFile(QStringLiteral("Not a text file"));
        // Only the first record can begin with a byte-order mark; MarkLength gives its length, or
        // zero when there is none.
        if (record == 1)
            bytes.remove(0, textencoding::MarkLength(bytes));
        // Strips every trailing CR and LF, so both CRLF and bare LF line ends work.
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        QStringList columns;
        columns.reserve(kColumns);  // grown a column at a time, a line costs a dozen copies
        Vexa::SplitCSV(textencoding::Decode(bytes, encoding), columns);
        CheckRecord(columns, record);
        rows.push_back(std::move(columns));
    }
    // A file with no lines is refused as a whole, before the operator is asked anything.
    if (rows.empty())
        throw EBadImportFile(QStringLiteral("Empty file"));
    return rows;
}

TImportTotals ImportRows(TQLDM& dm, const std::vector<QStringList>& rows, TClientFeedback& feedback)
{
    TImportTotals totals;
    db::Table& client = dm.Client;
    db::Table& csid = dm.Csid;
    // The new-row defaults of both tables are the same for every row, so the
    // rows are appended in bulk: the cursors' work a row at a time made the
    // import many times slower than the inserts themselves.
    std::optional<db::Table::BulkAppender> clients, states;
    // The transaction begins before the appenders are made, so all their writes fall inside it.
    dm.StartTransaction();
    try {
        clients.emplace(client);
        states.emplace(csid);
        for (const QStringList& c : rows) {
            // Step runs before each row and is given its number, done + 1; a false return leaves
            // the loop, and the rows already appended are still committed below.
            if (!feedback.Step(totals.done + 1, QStringLiteral("Client ID ") + c[0])) {
                totals.cancelled = true;
                break;
            }
            ++totals.done;
            try {
                clients->Append();
                FillClient(client, c);
                clients->Post();
                ++totals.imported;
                // State pairs are added only after the client row has posted, with the same
                // upper-cased Id that FillClient stored.
                AddStates(*states, csid, c[0].toUpper(), c);
            } catch (const db::EngineError& e) {
                feedback.AddLogLine(e.Code() == db::kKeyViolation
                                        ? QStringLiteral("Client ID \"") + c[0] + QStringLiteral("\" is already on file")
                                        : QStringLiteral("Failed to import Client ID ") + c[0] + QStringLiteral(": ") +
                                              e.Message());
                ++totals.refused;
            }
            feedback.Counters(totals.refused, totals.imported);
        }
        // Both appenders are finished inside the try, so a failure while finishing rolls the
        // import back too.
        clients->Finish();
        states->Finish();
        // A cancel keeps what was imported before it, as the operator expects.
        dm.CommitTransaction();
    } catch (...) {
        dm.RollbackTransaction();
        // The cursors are read again once the rows are gone.
        clients.reset();
        states.reset();
        throw;
    }
    return totals;
}

void ImportFile(TQLDM& dm, const QString& fileName, TClientFeedback& feedback)
{
    // Remembered before the file is read, so the folder is kept even when the file is refused.
    Main::TextDirectory = QFileInfo(fileName).absolutePath();
    std::vector<QStringList> rows;
    try {
        rows = ReadFile(fileName);
    } catch (const EBadImportFile&) {
        // A file error gets 1010 with the file name and CLIENT; a record error gets 1011 with its
        // message and record number. Both end in the silent abort before anything is written,
        // while a bad-Id error raised in CheckRecord passes through uncaught.
        Vexa::MessageBoxFmtRes(1010, 502, 1, 0, 1, {fileName, QStringLiteral("CLIENT")}, {});
        rtl::Abort();
    } catch (const EBadImportData& e) {
        Vexa::MessageBoxFmtRes(1011, 502, 1, 0, 1, {fileName, e.Message(), QString::number(e.Record())}, {});
        rtl::Abort();
    }
    const QString question = QLatin1Char('"') + fileName + QStringLiteral("\" contains ") +
                             QString::number(rows.size()) + QStringLiteral(" record(s).");
    if (Vexa::ConfirmImport(question) != ui::Yes)
        rtl::Abort();

    // The current index is saved so restore can put it back after the reopen.
    const QString index = dm.Client.IndexName();
    feedback.StartLog(QStringLiteral("Client Import Warning Log"));
    feedback.StartProgress(QStringLiteral("Importing ") + fileName, int(rows.size()));
    dm.Client.SetIndexName(QStringLiteral("CLIENT"));
    // With the handlers detached, a refused post reaches ImportRows as an engine error and is
    // logged there.
    dm.DetachPostErrorHandler(QStringLiteral("Client"));
    dm.DetachPostErrorHandler(QStringLiteral("CSID"));
    // Runs once, on success or before the rethrow; the Close and Open make Client reread the table
    // after the bulk append.
    auto restore = [&] {
        dm.AttachPostErrorHandler(QStringLiteral("Client"));
        dm.AttachPostErrorHandler(QStringLiteral("CSID"));
        dm.Client.Close();
        dm.Client.Open();
        dm.Client.SetIndexName(index);
        dm.Client.First();
        feedback.Finish();
    };
    try {
        ImportRows(dm, rows, feedback);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

}  // namespace ClientImport
