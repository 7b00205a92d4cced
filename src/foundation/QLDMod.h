#pragma once
// The data module: the connections to the current-year, prior-year and
// form-image databases, the shared tables and their seeding, the session row
// of this program in ActiveUsers, and the services every window calls on it
// (transactions, returns tables, payer blocks, form images, lookups, codes).
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QByteArray>
#include <memory>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>

namespace ui {
class SearchDialog;
}

namespace QLDMod {

// The payer's print lines, blank lines moved to the end.
struct TClientAddressRecord {
    QString Name1;
    QString Name2;
    QString Street1;
    QString Street2;
    QString CityLine;
    // Line n from 1 to 5, as the forms number them.
    const QString& Line(int n) const
    {
        const QString* lines[] = {&Name1, &Name2, &Street1, &Street2, &CityLine};
        return *lines[n - 1];
    }
};

// The postage indicia printed on forms; all empty unless the indicia row is active.
struct TIndiciaRecord {
    QString Line1;
    QString Line2;
    QString Line3;
    QString Line4;
    QString Line5;
    // Line n from 1 to 5.
    const QString& Line(int n) const
    {
        const QString* lines[] = {&Line1, &Line2, &Line3, &Line4, &Line5};
        return *lines[n - 1];
    }
};

inline TClientAddressRecord FilerAddress;
inline TIndiciaRecord IndiciaLines;

// The fixed passwords of the databases, kept as settings with their old
// values as defaults (the current-year one also guards the program's ZIP
// archives). An empty setting makes the engine ask the operator.
QString CurrentYearPassword();
QString PriorYearPassword();

// Ends the program at once, writing nothing more. The program exits; a test
// installs a handler that throws instead. The handler must not return.
[[noreturn]] void HaltProgram();
void SetHaltHandler(std::function<void()> handler);

// The main window's notice while a long copy runs (title, text); an empty
// title and text remove it. Set by the main window; nothing is shown without it.
inline std::function<void(const QString& title, const QString& text)> ShowMainMessage;

// The password prompt of the current-year database ("Authentication"):
// the text typed, or nullopt when cancelled. The shared password dialog
// installs itself here; without it an input box asks.
inline std::function<std::optional<QString>(const QString& title)> PasswordPrompt;

// The main window's message pane: a text in a colour (the original
// platform's colour number), or an empty text to clear it. Set by the main window.
inline std::function<void(const QString& text, int color)> MainMessagePane;

// Every field of the source row that the target row has and takes, by
// name (a prior-year row into this year's table).
void CopyFieldsByName(const db::Table& from, db::Table& to);

}  // namespace QLDMod

class TQLDM {
public:
    // QLDMCreate: prepares the form-image connection and opens the databases.
    TQLDM();
    // QLDMDestroy: removes this session's row and disconnects every database.
    ~TQLDM();
    TQLDM(const TQLDM&) = delete;
    TQLDM& operator=(const TQLDM&) = delete;

    // --- databases and tables ---------------------------------------------------
    db::Database ABSCYearDataBase;
    db::Database ABSPYearDataBase;
    db::Database ABSCYearFormsConnection;
    // What the databases were given to open with (the engine here has no passwords).
    QString CYearPassword;
    QString PYearPassword;

    db::Table Country{ABSCYearDataBase, QStringLiteral("Country"), QStringLiteral("IX_COUNTRY")};
    db::Table States{ABSCYearDataBase, QStringLiteral("States"), QStringLiteral("STATES")};
    db::Table CFSPPS{ABSCYearDataBase, QStringLiteral("CFSPPS"), QStringLiteral("CFSPPS")};
    db::Table Client{ABSCYearDataBase, QStringLiteral("Client"), QStringLiteral("CLIENT")};
    db::Table Csid{ABSCYearDataBase, QStringLiteral("CSID"), QStringLiteral("CSID")};
    db::Table Recipient{ABSCYearDataBase, QStringLiteral("Recipient"), QStringLiteral("RECIPIENT")};
    db::Table Employee{ABSCYearDataBase, QStringLiteral("Employee"), QStringLiteral("EMPLOYEE")};
    db::Table Transmitter{ABSCYearDataBase, QStringLiteral("Transmitter"), QStringLiteral("TRANSMITTER")};
    db::Table Indicia{ABSCYearDataBase, QStringLiteral("Indicia"), QStringLiteral("IX_DEFAULT")};
    db::Table ActiveUsers{ABSCYearDataBase, QStringLiteral("ActiveUsers"), QStringLiteral("IX_USERID")};
    db::Table GDIFORMS{ABSCYearFormsConnection, QStringLiteral("Forms"), QStringLiteral("IX_FORMID")};
    // Statements of the current-year database whose SQL text each user sets.
    db::Query ABSWorkQuery{ABSCYearDataBase};
    // The work table in memory ("WORKTABLE"), built by each user.
    db::Table WorkTable{db::Database::Memory(), QStringLiteral("WORKTABLE")};
    // Prior-year data; the table name is set by each user before Open.
    db::Table RollForwardTable{ABSPYearDataBase};
    db::Table RollForwardTable1{ABSPYearDataBase};

    bool ConnectionFailed = false;
    bool SessionRegistered = false;
    // "" and the identifiers of the combined federal/state filing states.
    QStringList CfsfStates;
    QString CsidFilterClient;
    bool RecipientLookupBuilt = false;

    // --- opening, sessions, closing ----------------------------------------------
    void OpenDatabases();
    void CloseDatabases();
    void DropSession(bool registered);
    int ActiveUserCount();
    void RollForwardTableBeforeOpen(db::Table& table);
    // Closes the roll-forward cursors and disconnects the prior-year database.
    void DisconnectPriorYear();
    // The engine's events of the current-year database.
    void ABSCYearDataBasePassword();
    bool ABSCYearDataBaseNeedRepair();
    void ABSCYearDataBaseAfterRepair();

    // --- transactions ----------------------------------------------------------------
    void StartTransaction();
    void CommitTransaction();
    void RollbackTransaction();

    // --- returns tables ----------------------------------------------------------------
    // Makes sure that the table prefix + suffix exists (created from the form's
    // definition); an error box and the silent abort when it cannot.
    bool EnsureFormTable(const QString& prefix, const QString& suffix);

    // --- the payer (current Client row) --------------------------------------------------
    // Positions the Client row on the client on line by its key; false when
    // it is not there.
    bool LocateClientOnLine();
    // The Client row on the client on line, looked up only when it stands on
    // another; nullptr when there is none.
    db::Table* ClientOnLineRow();
    void FilerAddress32(QLDMod::TClientAddressRecord& record, bool fiveLines);
    void FilerAddress40(QLDMod::TClientAddressRecord& record, bool fiveLines);
    void FilerAddressShort32(QLDMod::TClientAddressRecord& record);
    void FilerAddressShort40(QLDMod::TClientAddressRecord& record);
    QString FilerPhoneLine(bool wanted);

    bool PayerForeign();
    QString PayerName1();
    QString PayerName2();
    bool PayerTransferAgent();
    QString PayerStreet1();
    QString PayerStreet3();
    QString PayerCity();
    QString PayerState();
    QString PayerZip();
    QString PayerZipExt();

    // --- form images, lookups, codes, indicia ------------------------------------------------
    // The stored image of that identifier (our form-image text) into picture.
    // A forms file that cannot be opened, or an image it lacks that the
    // operator chooses to stop for, ends the command with the silent abort.
    void LoadFormImage(const QString& formId, QByteArray& picture);
    // The same without the question: false, and picture unchanged, when the
    // file has no image of that identifier.
    bool FindFormImage(const QString& formId, QByteArray& picture);

    // Keeps the Recipient (Employee) lookup in step with the current row of a
    // returns (W-2) table; never raises.
    void SaveRecipientLookup(db::Table& table, qint64 counter);
    void SaveEmployeeLookup(db::Table& table, qint64 counter);
    void SetRecipientLookupBuilt(bool value) { RecipientLookupBuilt = value; }
    // Lets the operator pick a lookup row and copies it into the table's
    // current row (a new one when browsing); true when copied.
    bool FillFromRecipientLookup(db::Table& table);
    bool FillFromEmployeeLookup(db::Table& table);
    // The lookup dialogs (made when first used).
    ui::SearchDialog& RecipientLookup();
    ui::SearchDialog& EmployeeLookup();

    bool IsCFSPState(const QString& stateId) const;
    void FilterCsidByClient(const QString& clientId);
    void DetachPostErrorHandler(const QString& tableName);
    void AttachPostErrorHandler(const QString& tableName);
    QString CountryName(const QString& code);
    void LoadIndicia();

    // Events of the Client and Transmitter rows.
    void ClientAfterInsert(db::Table& table);
    void TransmitterAfterInsert(db::Table& table);
    void TransmitterCalcFields(db::Table& table);

    // --- shared-table errors -------------------------------------------------------------------
    void DataSetErrorHandler(db::Table& dataSet, const std::exception& error, db::DataAction& action);

private:
    void ConnectCurrentYear();
    void OpenShared(db::Table& table);
    void SeedCodeTables();
    void RegisterSession();
    void SeedSingleRow(db::Table& table, bool indicia);
    void CopyLookupTable(db::Table& table, const QString& notice);
    // Copies the first prior-year row of the table's own name into its current row.
    void CopyPriorYearRow(db::Table& table);
    void SaveLookup(db::Table& lookup, db::Table& source, const QStringList& required, const QStringList& fields,
                    bool clearsBuilt);
    QLDMod::TClientAddressRecord FilerBlock(bool wide, bool fiveLines);
    QString PayerCityLine(bool wide);
    QString ClientText(const char* field) const;
    bool ClientFlag(const char* field) const;

    bool FillFromLookup(db::Table& lookup, ui::SearchDialog& dialog, db::Table& table, const QStringList& fields,
                        const QString& overwritten);

    db::Table::ErrorEvent errorHandler_;
    std::unique_ptr<ui::SearchDialog> recipientLookup_;
    std::unique_ptr<ui::SearchDialog> employeeLookup_;
    QString sessionGuid_;
};

// The data module of the program while it exists.
extern TQLDM* QLDM;
