#pragma once
// The data module: the connections to the current-year, prior-year and
// form-image databases, the shared tables and their seeding, the session row
// of this program in ActiveUsers, and the services every window calls on it
// (transactions, returns tables, payer blocks, form images, lookups, codes).
#include "foundation/QLDModTables.h"
#include "platform/db/Database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>

namespace QLDMod {

// The payer's print lines, blank lines moved to the end.
struct TClientAddressRecord {
    QString Name1;
    QString Name2;
    QString Street1;
    QString Street2;
    QString CityLine;
};

// The postage indicia printed on forms; all empty unless the indicia row is active.
struct TIndiciaRecord {
    QString Line1;
    QString Line2;
    QString Line3;
    QString Line4;
    QString Line5;
};

inline TClientAddressRecord FilerAddress;
inline TIndiciaRecord IndiciaLines;

// The calculated fields of the Transmitter row.
struct TTransmitterCalc {
    QString SubmitterEIN;
    QString ZipCode;
    QString ZipExt;
    QString CompanyZipCode;
    QString CompanyZipExt;
    QString SubmitterZipCode;
    QString SubmitterZipExt;
};

// The answers of the shared-table error handler.
enum class TDataAction { daFail, daAbort, daRetry };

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

    QLDMod::TTable Country{&ABSCYearDataBase, QStringLiteral("Country"), QStringLiteral("IX_COUNTRY")};
    QLDMod::TTable States{&ABSCYearDataBase, QStringLiteral("States"), QStringLiteral("STATES")};
    QLDMod::TTable CFSPPS{&ABSCYearDataBase, QStringLiteral("CFSPPS"), QStringLiteral("CFSPPS")};
    QLDMod::TTable Client{&ABSCYearDataBase, QStringLiteral("Client"), QStringLiteral("CLIENT")};
    QLDMod::TTable Csid{&ABSCYearDataBase, QStringLiteral("CSID"), QStringLiteral("CSID")};
    QLDMod::TTable Recipient{&ABSCYearDataBase, QStringLiteral("Recipient"), QStringLiteral("RECIPIENT")};
    QLDMod::TTable Employee{&ABSCYearDataBase, QStringLiteral("Employee"), QStringLiteral("EMPLOYEE")};
    QLDMod::TTable Transmitter{&ABSCYearDataBase, QStringLiteral("Transmitter"), QStringLiteral("TRANSMITTER")};
    QLDMod::TTable Indicia{&ABSCYearDataBase, QStringLiteral("Indicia"), QStringLiteral("IX_DEFAULT")};
    QLDMod::TTable ActiveUsers{&ABSCYearDataBase, QStringLiteral("ActiveUsers"), QStringLiteral("IX_USERID")};
    QLDMod::TTable GDIFORMS{&ABSCYearFormsConnection, QStringLiteral("Forms"), QStringLiteral("IX_FORMID")};
    // Prior-year data; its table name is set by each user before Open.
    QLDMod::TTable RollForwardTable{&ABSPYearDataBase, QString()};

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
    // Opens RollForwardTable on the prior-year database (connecting it first);
    // raises when there is no prior-year file or no such table.
    void OpenRollForwardTable(const QString& tableName);
    void RollForwardTableBeforeOpen();
    // The engine's events of the current-year database.
    bool ABSCYearDataBasePassword();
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
    void LoadFormImage(const QString& formId, QByteArray& picture);

    // Keeps the Recipient (Employee) lookup in step with the row of that
    // Counter in a returns (W-2) table; never raises.
    void SaveRecipientLookup(const QString& tableName, qint64 counter);
    void SaveEmployeeLookup(const QString& tableName, qint64 counter);
    void SetRecipientLookupBuilt(bool value) { RecipientLookupBuilt = value; }

    bool IsCFSPState(const QString& stateId) const;
    void FilterCsidByClient(const QString& clientId);
    void DetachPostErrorHandler(const QString& tableName);
    void AttachPostErrorHandler(const QString& tableName);
    bool PostErrorHandlerAttached(const QString& tableName) const;
    QString CountryName(const QString& code);
    void LoadIndicia();

    // Events of the Client and Transmitter rows.
    void ClientAfterInsert(QLDMod::TRecord& row);
    void TransmitterAfterInsert(QLDMod::TRecord& row);
    QLDMod::TTransmitterCalc TransmitterCalcFields(const QLDMod::TRecord& row) const;

    // --- shared-table errors -------------------------------------------------------------------
    void DataSetErrorHandler(QLDMod::TTable& dataSet, const std::exception& error, QLDMod::TDataAction& action);

private:
    void ConnectCurrentYear();
    void OpenShared(QLDMod::TTable& table);
    void SeedCodeTables();
    void RegisterSession();
    void SeedSingleRow(QLDMod::TTable& table, bool indicia);
    void CopyLookupTable(QLDMod::TTable& table, const QString& notice);
    void CopyPriorYearRow(QLDMod::TRecord& row);
    void DisconnectPriorYear();
    // Runs a post of a shared table through the error handler: again on
    // Retry, the silent abort otherwise.
    void PostGuarded(QLDMod::TTable& table, const std::function<void()>& post);
    void SaveLookup(QLDMod::TTable& lookup, const QString& tableName, qint64 counter, const QStringList& required,
                    const QStringList& fields, bool clearsBuilt);
    QLDMod::TClientAddressRecord FilerBlock(bool wide, bool fiveLines);
    QString PayerCityLine(bool wide);
    QString PayerText(const char* own, const char* corporate);
    bool PayerFlag(const char* own, const char* corporate);

    QString sessionGuid_;
    bool clientPostHandled_ = true;
    bool csidPostHandled_ = true;
};

// The data module of the program while it exists.
extern TQLDM* QLDM;
