#pragma once
// The small per-return and per-form commands of an entry window, apart from
// the window: the notes of a return, the form lock, the W-9 status, which
// password command applies, and the taxpayer lookup on the TIN.
#include <QDate>
#include <QString>

class TMemoDialog;
class TTaxChild;

namespace db {
class Table;
}

namespace ReturnSecurity {

inline constexpr int kNotesHelp = 137;

// The notes button's hint for the current notes.
QString NotesHint(const QString& notes);
// The notes editor's caption for the recipient's first name line.
QString NotesCaption(const QString& name1);
// Runs the notes editor on the current return. Notes changed from browse
// state are saved at once; during an edit they wait for the operator's Save.
void EditNotes(TTaxChild& child, db::Table& form, TMemoDialog& editor,
               const QString& nameColumn = QStringLiteral("Name1"));

// The lock button's hint.
QString LockHint(bool locked);
// The lock button: only in browse state; unlocks a read-only table or locks
// a writable one behind the master password, then reopens the table on the
// same return with the new read-only state.
void ToggleLock(TTaxChild& child, db::Table& form);

// What the W-9 button tells for a return's W9Date.
// form: the request form the button speaks of ("W-9", or a student's "W-9S").
QString W9StatusText(const QDate& printed, const QString& form = QStringLiteral("W-9"));
// The request form of a form type's recipients, as its TIN letters print
// it: "W-9S" for a student or a borrower (1098-E, 1098-T), else "W-9".
QString W9Form(int formRow);

// Which Security items apply: none on a locked file or while editing; "Set
// Password..." without a password, "Clear Password..." with one.
struct SecurityItems {
    bool setPassword = false;
    bool clearPassword = false;
};
SecurityItems SecurityMenu(bool canModify, bool browsing, const QString& storedPassword);

// The taxpayer lookup on the TIN: fills the return from the Recipient lookup
// and keeps the copied TIN-matching result on a new return. True when filled.
bool FillFromTaxpayerLookup(TTaxChild& child, db::Table& form);

}  // namespace ReturnSecurity
