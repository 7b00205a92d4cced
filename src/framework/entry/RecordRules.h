#pragma once
// The rules of a form's returns table, described: whose identity a return
// carries (a recipient, a winner, an employee, a W-2c's employee), where its
// identity is kept for the next return (the shared recipient or employee
// lookup), which column a duplicate is looked for in, and the form's own
// rules as plain functions over the row and the client.
//
// What every return gets whatever the form (its client Id, identifier,
// TIN-matching number, zeroed boxes and audit stamps) is no rule of the
// form: the engine gives it on every path that makes a return, through
// RecordRules::NewReturn and RecordRules::Stamp.
#include "platform/db/Schema.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TEntryWindow;
namespace db {
class Field;
class Table;
}

namespace entry {

// Whose return it is: what the identity boxes hold and which of the
// identity checks apply.
enum class Identity {
    Recipient,    // the 1099 forms: TIN type, TIN and name lines, corrections
    Winner,       // W-2G: as a recipient, but a new return always starts with "SSN"
    Employee,     // W-2: name in parts, no TIN type checks, no corrections
    W2cEmployee,  // W-2c: the correct SSN alone, no TIN type
};

// The shared table a posted return's identity is saved to.
enum class IdentityLookup { None, Recipient, Employee };

// Column values a rule gives the row; each is set as it stands.
using Values = std::vector<std::pair<QString, QVariant>>;

// Why a post is refused: the control that gets the focus, and the message
// (a string-table number, or a text when the number is 0).
struct Refusal {
    QString control;
    int message = 0;
    QString text;
};

struct RecordRulesDesc {
    Identity identity = Identity::Recipient;
    IdentityLookup lookup = IdentityLookup::Recipient;
    // The column (calculated or not) that names a return to the operator: the notes' title.
    QString displayName = QStringLiteral("Name1");
    // A new return whose value here (typed in edTIN, looked up through the
    // table's IX_TIN) is already on file is asked about; empty: never.
    QString duplicateTINColumn = QStringLiteral("TIN");

    // The TIN type of a new return when none is remembered (1099-K: "EIN").
    QString newTINType = QStringLiteral("SSN");
    // Whether what afterPost keeps goes only into a new return of a table
    // that holds returns already, and never into the totals' return.
    bool carryIntoFilledTable = false;

    // ---- the form's own rules; each may be absent ----
    // A new return's own defaults, after those every return gets.
    Values (*afterInsert)(const db::Table& row, const db::Table* client) = nullptr;
    // A check of the post, run before the required field of index
    // checkPlace (kBeforeTIN: before the TIN checks too; at or past their
    // count: after them all).
    static constexpr int kBeforeTIN = -1;
    std::optional<Refusal> (*check)(const db::Table& row, const db::Table* client) = nullptr;
    int checkPlace = 0;
    // Whether the required fields are asked of this return at all (W-2: not
    // of a third-party sick pay payer's).
    bool (*requiredWaived)(const db::Table& row, const db::Table* client) = nullptr;
    // Values set at every post before the checks, an import's included (W-2G: the account is box 11).
    Values (*save)(const db::Table& row, const db::Table* client) = nullptr;
    // Values kept for the next new return, which starts with those that are
    // not blank: those of the last return when the window opens, then those
    // of each return the operator saves.
    Values (*afterPost)(const db::Table& row, const db::Table* client) = nullptr;
    // Whether what afterPost keeps goes with the carried address: into a new
    // return only while the address is carried (never into the totals'
    // return) and only for a client the rule takes, both asked at the
    // insert (1098: the street, for a cooperative). Absent: it goes on its own.
    bool (*carriedWithAddress)(const db::Table* client) = nullptr;
    // The data source changed its state (1 browse, 2 edit, 3 insert).
    void (*onStateChange)(TEntryWindow& window, int state) = nullptr;
    // The payer panel was refreshed: values set on a return being edited,
    // whose calculated columns follow the client.
    Values (*afterPayerPanel)(const db::Table& row, const db::Table* client) = nullptr;

    // The form's own calculated columns (a recipient's or a winner's return
    // has the engine's as well: taxpayer id, ZIP code, payer's state ids,
    // e-delivery), and the values they take for the current row, worked out
    // whenever the row is read, a long run's rows included (the 1099-B
    // Form 8949 lines are printed).
    struct CalcColumn {
        const char* name;
        db::FieldType type;
        int size;
    };
    std::vector<CalcColumn> calculated;
    Values (*calc)(const db::Table& row, const db::Table* client) = nullptr;
};

// The rules of the 1099 forms, which a description without its own has.
const RecordRulesDesc& RecipientRules();

}  // namespace entry

namespace RecordRules {

// What a new return is made with, whichever path makes it.
struct NewReturnContext {
    QString clientId;
    // Whether the table already holds a TIN-matching number.
    std::function<bool(qint64)> taken;
    // The client the return belongs to, for the form's own rules; may be null.
    const db::Table* client = nullptr;
    // What the window carries from the last return into the next (the
    // address, the TIN type, the form's own), set after the defaults.
    entry::Values carried;
    // The identifier fields of the table NewIdentifiers worked on last,
    // found by name once for the run rather than for every return.
    struct IdentifierFields {
        quint64 fieldsSerial = 0;  // the table's FieldsSerial when they were found
        db::Field* bulkTinId = nullptr;
        db::Field* guid = nullptr;
    };
    mutable IdentifierFields identifierFields;
};

// A new return's defaults, on the row in insert state: the client Id, no
// TIN-matching result and a TIN-matching number of its own, a new
// identifier, every amount zero and every mark clear but the 1096 (or W-3)
// and e-file marks, no B-notice dates, the identity's TIN type, then what
// is carried and the form's own defaults. Columns the table lacks are left out.
void NewReturn(db::Table& row, const entry::RecordRulesDesc& rules, const NewReturnContext& context);

// What is a new return's own among its defaults: its TIN-matching number
// and identifier. A run that adds many returns in bulk sets the defaults on
// its first and these on every later one.
void NewIdentifiers(db::Table& row, const NewReturnContext& context);

// The audit columns of a post: created (on insert) and updated, by whom and when.
void Stamp(db::Table& row, bool created, const QDateTime& now, const QString& user);

// Sets each value whose column the table has.
void Apply(db::Table& row, const entry::Values& values);

// Whether a returns table holds a TIN-matching number.
bool BulkTinIdTaken(db::Table& table, qint64 id);

// The TIN-matching numbers held, for a run that draws one for each of many
// new returns: a bit for every number a new return may draw, so that asking
// costs the same however many the table holds. Numbers outside that range
// are never drawn and need not be kept.
class TakenBulkTinIds {
public:
    TakenBulkTinIds();
    void Insert(qint64 id);
    bool Contains(qint64 id) const;
    // The test for NewReturnContext::taken; the set must outlive it.
    std::function<bool(qint64)> Test() const;

private:
    std::vector<quint64> bits_;
};

}  // namespace RecordRules
