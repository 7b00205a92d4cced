#include "foundation/QLDMod.h"

#include "foundation/a_f.h"
#include "foundation/ActiveUsers_f.h"
#include "foundation/B_f.h"
#include "foundation/C_f.h"
#include "foundation/CFSP_f.h"
#include "foundation/Cap_f.h"
#include "foundation/Client_f.h"
#include "foundation/Country_f.h"
#include "foundation/Csid_f.h"
#include "foundation/Divi_f.h"
#include "foundation/Employee_f.h"
#include "foundation/G_f.h"
#include "foundation/H_f.h"
#include "foundation/Indicia_f.h"
#include "foundation/Int_f.h"
#include "foundation/K_f.h"
#include "foundation/LTC_f.h"
#include "foundation/Misc_f.h"
#include "foundation/OID_f.h"
#include "foundation/PATR_f.h"
#include "foundation/Q_f.h"
#include "foundation/R_f.h"
#include "foundation/Recipient_f.h"
#include "foundation/S_f.h"
#include "foundation/SA_f.h"
#include "foundation/SeedLists.h"
#include "foundation/States_f.h"
#include "foundation/T3921_f.h"
#include "foundation/T3922_f.h"
#include "foundation/T5498E_f.h"
#include "foundation/T5498S_f.h"
#include "foundation/T5498_f.h"
#include "foundation/T98C_f.h"
#include "foundation/T98E_f.h"
#include "foundation/T98T_f.h"
#include "foundation/T98_f.h"
#include "foundation/Transmitter_f.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "foundation/W2C_f.h"
#include "foundation/W2G_f.h"
#include "foundation/W2_f.h"
#include "foundation/W3C_f.h"
#include "platform/db/Sql.h"
#include "platform/settings/Registry.h"
#include "platform/sys/Services.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"
#include "shell/MainSettings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cstdlib>
#include <map>
#include <sqlite3.h>

TQLDM* QLDM = nullptr;

namespace {

using QLDMod::TDataAction;
using QLDMod::TRecord;
using QLDMod::TTable;

const QString kCrLf = QStringLiteral("\r\n");
const QString kSupportLine =
    QStringLiteral("Please contact QUILLANT technical support at 1-800-555-0142 for assistance.");
const QString kSupportPhone = QStringLiteral("1-800-555-0142");

// The settings that hold the databases' passwords, and their fixed defaults.
const QString kPasswordSection = QStringLiteral("Database");
const QString kCurrentYearPasswordValue = QStringLiteral("Password");
const QString kPriorYearPasswordValue = QStringLiteral("PriorYearPassword");
const QString kCurrentYearPasswordDefault = QStringLiteral("vX4!q2014RE");
const QString kPriorYearPasswordDefault = QStringLiteral("vX4!q2013DA");

std::function<void()>& HaltHandler()
{
    static std::function<void()> handler;
    return handler;
}

void SetHourglass(bool on)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
}

// The hourglass for a scope; the normal cursor again however it ends.
struct Hourglass {
    Hourglass() { SetHourglass(true); }
    ~Hourglass() { SetHourglass(false); }
};

// The class library's own error box.
void ShowErrorBox(const QString& text)
{
    ui::Prompt p;
    p.kind = ui::PromptKind::Error;
    p.text = text;
    p.caption = QGuiApplication::applicationDisplayName();
    p.buttons = {ui::Ok};
    p.icon = ui::Icon::Stop;
    ui::ShowPrompt(p);
}

QString ErrorText(const std::exception& e)
{
    if (const auto* rtlError = dynamic_cast<const rtl::Exception*>(&e))
        return rtlError->Message();
    return QString::fromLocal8Bit(e.what());
}

// The returns-table definitions by table prefix.
using DefinitionFn = db::TableDef (*)(const QString&);
const std::map<QString, DefinitionFn>& FormDefinitions()
{
    static const std::map<QString, DefinitionFn> defs = {
        {QString::fromLatin1(T98_f::Prefix), &T98_f::Definition},
        {QString::fromLatin1(T98C_f::Prefix), &T98C_f::Definition},
        {QString::fromLatin1(T98E_f::Prefix), &T98E_f::Definition},
        {QString::fromLatin1(T98T_f::Prefix), &T98T_f::Definition},
        {QString::fromLatin1(a_f::Prefix), &a_f::Definition},
        {QString::fromLatin1(B_f::Prefix), &B_f::Definition},
        {QString::fromLatin1(C_f::Prefix), &C_f::Definition},
        {QString::fromLatin1(Cap_f::Prefix), &Cap_f::Definition},
        {QString::fromLatin1(Divi_f::Prefix), &Divi_f::Definition},
        {QString::fromLatin1(G_f::Prefix), &G_f::Definition},
        {QString::fromLatin1(H_f::Prefix), &H_f::Definition},
        {QString::fromLatin1(Int_f::Prefix), &Int_f::Definition},
        {QString::fromLatin1(K_f::Prefix), &K_f::Definition},
        {QString::fromLatin1(LTC_f::Prefix), &LTC_f::Definition},
        {QString::fromLatin1(Misc_f::Prefix), &Misc_f::Definition},
        {QString::fromLatin1(OID_f::Prefix), &OID_f::Definition},
        {QString::fromLatin1(PATR_f::Prefix), &PATR_f::Definition},
        {QString::fromLatin1(Q_f::Prefix), &Q_f::Definition},
        {QString::fromLatin1(R_f::Prefix), &R_f::Definition},
        {QString::fromLatin1(S_f::Prefix), &S_f::Definition},
        {QString::fromLatin1(SA_f::Prefix), &SA_f::Definition},
        {QString::fromLatin1(T3921_f::Prefix), &T3921_f::Definition},
        {QString::fromLatin1(T3922_f::Prefix), &T3922_f::Definition},
        {QString::fromLatin1(T5498_f::Prefix), &T5498_f::Definition},
        {QString::fromLatin1(T5498E_f::Prefix), &T5498E_f::Definition},
        {QString::fromLatin1(T5498S_f::Prefix), &T5498S_f::Definition},
        {QString::fromLatin1(W2G_f::Prefix), &W2G_f::Definition},
        {QString::fromLatin1(W2_f::Prefix), &W2_f::Definition},
        {QString::fromLatin1(W2C_f::Prefix), &W2C_f::Definition},
    };
    return defs;
}

db::TableDef SharedDefinition(const QString& tableName)
{
    static const std::vector<std::pair<std::string_view, db::TableDef (*)()>> defs = {
        {Country_f::TableName, &Country_f::Definition},
        {States_f::TableName, &States_f::Definition},
        {CFSP_f::TableName, &CFSP_f::Definition},
        {Client_f::TableName, &Client_f::Definition},
        {Csid_f::TableName, &Csid_f::Definition},
        {ActiveUsers_f::TableName, &ActiveUsers_f::Definition},
        {Indicia_f::TableName, &Indicia_f::Definition},
        {Transmitter_f::TableName, &Transmitter_f::Definition},
        {Recipient_f::TableName, &Recipient_f::Definition},
        {Employee_f::TableName, &Employee_f::Definition},
    };
    for (const auto& [name, def] : defs)
        if (tableName.compare(QLatin1String(name.data(), qsizetype(name.size())), Qt::CaseInsensitive) == 0)
            return def();
    throw db::EngineError(db::kGeneralError, QStringLiteral("No definition of table %1").arg(tableName));
}

// Equal for the lookups: texts as texts (unassigned is empty), flags as flags.
bool SameValue(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool)
        return a.toBool() == b.toBool();
    return a == b;
}

const QStringList& RecipientFields()
{
    static const QStringList fields = {
        QStringLiteral("TIN"),     QStringLiteral("TINType"),     QStringLiteral("Name1"),
        QStringLiteral("Name2"),   QStringLiteral("NameControl"), QStringLiteral("Foreign"),
        QStringLiteral("Street"),  QStringLiteral("Street2"),     QStringLiteral("Street3"),
        QStringLiteral("Apartment"), QStringLiteral("City"),      QStringLiteral("State"),
        QStringLiteral("Zip"),     QStringLiteral("ZipExt"),      QStringLiteral("DeliveryPoint"),
        QStringLiteral("BulkTinResult"), QStringLiteral("Email")};
    return fields;
}

const QStringList& EmployeeFields()
{
    static const QStringList fields = {
        QStringLiteral("TIN"),       QStringLiteral("TINType"),        QStringLiteral("FirstName"),
        QStringLiteral("MiddleInitial"), QStringLiteral("LastName"),   QStringLiteral("Suffix"),
        QStringLiteral("Foreign"),   QStringLiteral("Street"),         QStringLiteral("Street2"),
        QStringLiteral("City"),      QStringLiteral("State"),          QStringLiteral("Zip"),
        QStringLiteral("ZipExt"),    QStringLiteral("DeliveryPoint"),  QStringLiteral("ForeignState"),
        QStringLiteral("ForeignPostalCode"), QStringLiteral("CountryCode"), QStringLiteral("Email")};
    return fields;
}

// Blank lines move to the end, the others keeping their order.
void MoveBlankLinesDown(QLDMod::TClientAddressRecord& r)
{
    QString* lines[] = {&r.Name1, &r.Name2, &r.Street1, &r.Street2, &r.CityLine};
    for (int from = 0; from < 4; ++from) {
        for (int pass = 0; pass < 4 - from; ++pass) {
            if (!lines[from]->isEmpty())
                break;
            for (int i = from; i < 4; ++i)
                *lines[i] = *lines[i + 1];
            lines[4]->clear();
        }
    }
}

}  // namespace

// --- process-wide helpers ------------------------------------------------------

namespace QLDMod {

QString CurrentYearPassword()
{
    return settings::AppKey().ReadString(kPasswordSection, kCurrentYearPasswordValue, kCurrentYearPasswordDefault);
}

QString PriorYearPassword()
{
    return settings::AppKey().ReadString(kPasswordSection, kPriorYearPasswordValue, kPriorYearPasswordDefault);
}

void HaltProgram()
{
    if (HaltHandler())
        HaltHandler()();
    std::_Exit(EXIT_FAILURE);
}

void SetHaltHandler(std::function<void()> handler) { HaltHandler() = std::move(handler); }

}  // namespace QLDMod

// --- creation and destruction ----------------------------------------------------

TQLDM::TQLDM()
{
    QLDM = this;
    ABSCYearFormsConnection.SetFileName(Main::AppFolder + QStringLiteral("/FORMS/2014/GDIFORMS.ABS"));
    ABSCYearFormsConnection.SetReadOnly(true);
    GDIFORMS.ReadOnly = true;
    CfsfStates.clear();
    try {
        OpenDatabases();
    } catch (...) {
        QLDM = nullptr;
        throw;
    }
}

TQLDM::~TQLDM()
{
    CfsfStates.clear();
    try {
        if (ActiveUsers.Active() && ABSCYearDataBase.Connected()) {
            db::Statement st = ABSCYearDataBase.Prepare(
                QStringLiteral("DELETE FROM \"ActiveUsers\" WHERE rowid = (SELECT rowid FROM \"ActiveUsers\" "
                               "WHERE TRIM(\"UserID\") = ?1 AND TRIM(\"MyGuid\") = ?2 ORDER BY rowid LIMIT 1)"));
            st.Bind(1, Vexa::WindowsUserName());
            st.Bind(2, sessionGuid_.isEmpty() ? Main::SessionGuid : sessionGuid_);
            st.Step();
        }
    } catch (const std::exception&) {
        // The row stays behind; the next run of this user reuses it.
    }
    DisconnectPriorYear();
    ABSCYearDataBase.Close();
    ABSCYearFormsConnection.Close();
    if (QLDM == this)
        QLDM = nullptr;
}

// --- opening -----------------------------------------------------------------------

void TQLDM::ConnectCurrentYear()
{
    if (ABSCYearDataBase.Connected())
        CloseDatabases();
    ABSCYearDataBase.SetFileName(Main::DatabaseFile);
    CYearPassword = QLDMod::CurrentYearPassword();
    // The engine asks for the password when it has none.
    if (CYearPassword.trimmed().isEmpty() && !ABSCYearDataBasePassword())
        QLDMod::HaltProgram();
    ABSCYearDataBase.Open();
}

void TQLDM::OpenDatabases()
{
    Hourglass hourglass;
    ConnectionFailed = false;
    try {
        ConnectCurrentYear();
    } catch (const rtl::Exception& e) {
        ConnectionFailed = true;
        SetHourglass(false);
        Vexa::MessageBoxText(QStringLiteral("Failed to connect to ") + Main::DatabaseFile + kCrLf + kCrLf +
                                 e.Message() + kCrLf + kCrLf + kSupportLine,
                             QStringLiteral("RE2014 Database Connection Error"), 1, 0, 0);
        return;
    }
    if (ABSCYearDataBase.IsReadOnly()) {
        SetHourglass(false);
        Vexa::MessageBoxText(QStringLiteral("You must have administrative rights to database") + kCrLf + kCrLf +
                                 Main::DatabaseFile,
                             QStringLiteral("DATABASE IS READ ONLY"), 1, 0, 0);
        QLDMod::HaltProgram();
    }

    SeedCodeTables();
    OpenShared(Client);
    OpenShared(Csid);
    OpenShared(ActiveUsers);
    if (!SessionRegistered)
        RegisterSession();
    SeedSingleRow(Indicia, true);
    SeedSingleRow(Transmitter, false);
    OpenShared(Recipient);
    if (Recipient.IsEmpty())
        CopyLookupTable(Recipient, QStringLiteral("Importing prior year recipient lookup table..."));
    OpenShared(Employee);
    if (Employee.IsEmpty())
        CopyLookupTable(Employee, QStringLiteral("Importing prior year employee lookup table..."));
}

void TQLDM::OpenShared(TTable& table)
{
    if (!ABSCYearDataBase.TableExists(table.TableName))
        ABSCYearDataBase.CreateTable(SharedDefinition(table.TableName));
    table.Open();
}

void TQLDM::SeedCodeTables()
{
    // Each list goes in as one write, so that a failure cannot leave a
    // half-filled table that would never be completed.
    OpenShared(Country);
    if (Country.IsEmpty()) {
        db::Database::WriteScope scope(ABSCYearDataBase);
        for (const char* seed : SeedLists::Countries) {
            const QString text = QString::fromLatin1(seed);
            TRecord row = Country.NewRecord();
            row.SetValue(QStringLiteral("Code"), text.left(2));
            row.SetValue(QStringLiteral("Country"), text.mid(3));
            Country.Insert(row);
        }
        scope.Commit();
        Country.First();
    }
    auto seedStates = [this](TTable& table, bool onlyCfsp) {
        OpenShared(table);
        if (!table.IsEmpty())
            return;
        db::Database::WriteScope scope(ABSCYearDataBase);
        for (const SeedLists::StateSeed& seed : SeedLists::States) {
            if (onlyCfsp && QString::fromLatin1(seed.CFSP).trimmed().isEmpty())
                continue;
            TRecord row = table.NewRecord();
            row.SetValue(QStringLiteral("Id"), QString::fromLatin1(seed.Id));
            row.SetValue(QStringLiteral("Name"), QString::fromLatin1(seed.Name));
            row.SetValue(QStringLiteral("CFSP"), QString::fromLatin1(seed.CFSP));
            row.SetValue(QStringLiteral("FIPSCode"), QString::fromLatin1(seed.FIPSCode));
            table.Insert(row);
        }
        scope.Commit();
        table.First();
    };
    seedStates(States, false);
    seedStates(CFSPPS, true);

    CfsfStates.clear();
    CfsfStates << QString();
    for (const SeedLists::StateSeed& seed : SeedLists::States)
        if (!QString::fromLatin1(seed.CFSP).trimmed().isEmpty())
            CfsfStates << QString::fromLatin1(seed.Id);
    CfsfStates.sort(Qt::CaseInsensitive);
}

void TQLDM::RegisterSession()
{
    if (Main::LastSessionGuid.isEmpty())
        Main::LastSessionGuid = Main::SessionGuid;
    const QString user = Vexa::WindowsUserName();
    std::optional<TRecord> row;
    for (TRecord& r : ActiveUsers.Rows()) {
        if (r.AsString(QStringLiteral("UserID")).trimmed() == user &&
            r.AsString(QStringLiteral("MyGuid")).trimmed() == Main::LastSessionGuid) {
            row = std::move(r);
            break;
        }
    }
    const bool reused = row.has_value();
    if (!reused)
        row = ActiveUsers.NewRecord();
    row->SetValue(QStringLiteral("UserID"), user);
    row->SetValue(QStringLiteral("ClientID"), QString());
    row->SetValue(QStringLiteral("LogonDate"), sys::Now());
    row->SetValue(QStringLiteral("MyGuid"), Main::SessionGuid);
    row->SetValue(QStringLiteral("LogOff"), false);
    row->SetValue(QStringLiteral("MsgFrom"), QString());
    if (reused)
        ActiveUsers.Update(*row);
    else
        ActiveUsers.Insert(*row);
    sessionGuid_ = Main::SessionGuid;
    if (qlMain)
        qlMain->WriteSettings(QStringLiteral("LastSession"));
    else
        Main::WriteSettings(QStringLiteral("LastSession"));
    SessionRegistered = true;
}

void TQLDM::SeedSingleRow(TTable& table, bool indicia)
{
    OpenShared(table);
    if (table.IsEmpty()) {
        TRecord row = table.NewRecord();
        if (indicia) {
            const SeedLists::IndiciaSeed& d = SeedLists::IndiciaDefaults;
            row.SetValue(QStringLiteral("IMBBID"), QString::fromLatin1(d.IMBBID));
            row.SetValue(QStringLiteral("IMBSID"), QString::fromLatin1(d.IMBSID));
            row.SetValue(QStringLiteral("Active"), d.Active);
            row.SetValue(QStringLiteral("Line1"), QString::fromLatin1(d.Line1));
            row.SetValue(QStringLiteral("Line2"), QString::fromLatin1(d.Line2));
            row.SetValue(QStringLiteral("Line3"), QString::fromLatin1(d.Line3));
            row.SetValue(QStringLiteral("Line4"), QString::fromLatin1(d.Line4));
            row.SetValue(QStringLiteral("Line5"), QString::fromLatin1(d.Line5));
            row.SetValue(QStringLiteral("SerialNumber"), d.SerialNumber);
        } else {
            TransmitterAfterInsert(row);
        }
        try {
            CopyPriorYearRow(row);
        } catch (const std::exception&) {
        }
        PostGuarded(table, [&] { table.Insert(row); });
        DisconnectPriorYear();
    }
    table.First();
    if (!table.HasCurrent())
        return;
    // A row whose texts are all blank is filled from the prior year again.
    bool blank = true;
    const db::TableSchema& schema = table.Current.Schema();
    for (const db::ColumnInfo& col : schema.columns)
        if (db::IsTextType(col.type) && col.size > 1 && !table.Current.AsString(col.name).trimmed().isEmpty())
            blank = false;
    if (!blank)
        return;
    try {
        TRecord row = table.Current;
        CopyPriorYearRow(row);
        PostGuarded(table, [&] { table.Update(row); });
    } catch (const std::exception&) {
    }
    DisconnectPriorYear();
}

// --- the prior year ----------------------------------------------------------------

void TQLDM::RollForwardTableBeforeOpen()
{
    RollForwardTable.Close();
    DisconnectPriorYear();
    ABSPYearDataBase.SetFileName(Main::PriorYearDatabase);
    PYearPassword = QLDMod::PriorYearPassword();
    try {
        ABSPYearDataBase.Open();
    } catch (const std::exception&) {
        // The table's own open fails next, and its caller decides.
    }
}

void TQLDM::OpenRollForwardTable(const QString& tableName)
{
    RollForwardTableBeforeOpen();
    RollForwardTable.TableName = tableName;
    RollForwardTable.Open();
}

void TQLDM::DisconnectPriorYear()
{
    RollForwardTable.Close();
    ABSPYearDataBase.Close();
}

void TQLDM::CopyPriorYearRow(TRecord& row)
{
    try {
        OpenRollForwardTable(row.Schema().name);
    } catch (const std::exception&) {
        return;  // no prior-year file or table: nothing to copy
    }
    if (!RollForwardTable.HasCurrent())
        return;
    const TRecord& prior = RollForwardTable.Current;
    for (size_t i = 0; i < prior.Schema().columns.size(); ++i)
        row.SetValue(prior.Schema().columns[i].name, prior.Values()[i]);
}

void TQLDM::CopyLookupTable(TTable& table, const QString& notice)
{
    try {
        OpenRollForwardTable(table.TableName);
        if (RollForwardTable.RecordCount() > 500 && QLDMod::ShowMainMessage)
            QLDMod::ShowMainMessage(QStringLiteral("Initializing"), notice);
        StartTransaction();
        for (const TRecord& prior : RollForwardTable.Rows()) {
            TRecord row = table.NewRecord();
            for (size_t i = 0; i < prior.Schema().columns.size(); ++i)
                row.SetValue(prior.Schema().columns[i].name, prior.Values()[i]);
            try {
                table.Insert(row);
            } catch (const db::EngineError&) {
                // A row that cannot be posted (a duplicate key) is skipped.
            }
        }
        CommitTransaction();
    } catch (const std::exception&) {
        RollbackTransaction();
    }
    table.First();
    if (QLDMod::ShowMainMessage)
        QLDMod::ShowMainMessage(QString(), QString());
    DisconnectPriorYear();
}

// --- closing and sessions ------------------------------------------------------------

void TQLDM::CloseDatabases()
{
    for (TTable* t : {&Country, &States, &CFSPPS, &Client, &Csid, &Recipient, &Employee, &Transmitter, &Indicia,
                      &ActiveUsers})
        t->Close();
    if (ABSCYearDataBase.Connected())
        ABSCYearDataBase.Close();
    if (ABSPYearDataBase.Connected())
        DisconnectPriorYear();
}

void TQLDM::DropSession(bool registered)
{
    SessionRegistered = registered;
    if (registered)
        return;
    ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM \"ActiveUsers\" WHERE \"MyGuid\" = ?"),
                             QVariantList{sessionGuid_.isEmpty() ? Main::SessionGuid : sessionGuid_});
}

int TQLDM::ActiveUserCount()
{
    if (!ActiveUsers.Active())
        return 0;
    int count = 0;
    for (const TRecord& r : ActiveUsers.Rows())
        if (!r.AsString(QStringLiteral("UserID")).trimmed().isEmpty())
            ++count;
    ActiveUsers.First();
    return count;
}

bool TQLDM::ABSCYearDataBasePassword()
{
    std::optional<QString> typed;
    if (QLDMod::PasswordPrompt) {
        typed = QLDMod::PasswordPrompt(QStringLiteral("Authentication"));
    } else {
        ui::Prompt p;
        p.kind = ui::PromptKind::Input;
        p.caption = QStringLiteral("Authentication");
        p.text = QStringLiteral("Password");
        p.password = true;
        typed = ui::InputPrompt(p);
    }
    if (!typed)
        QLDMod::HaltProgram();
    CYearPassword = typed->trimmed();
    return true;
}

bool TQLDM::ABSCYearDataBaseNeedRepair() { return Vexa::ConfirmProceed(QStringLiteral("Database needs to be repaired.")); }

void TQLDM::ABSCYearDataBaseAfterRepair() { Vexa::InfoMessage(QStringLiteral("Database has been repaired."), -1, -1); }

// --- transactions ----------------------------------------------------------------------

void TQLDM::StartTransaction() { ABSCYearDataBase.StartTransaction(); }

void TQLDM::CommitTransaction()
{
    if (ABSCYearDataBase.Connected() && ABSCYearDataBase.InTransaction())
        ABSCYearDataBase.Commit();
}

void TQLDM::RollbackTransaction()
{
    if (ABSCYearDataBase.Connected() && ABSCYearDataBase.InTransaction())
        ABSCYearDataBase.Rollback();
}

// --- returns tables ----------------------------------------------------------------------

bool TQLDM::EnsureFormTable(const QString& prefix, const QString& suffix)
{
    const QString name = prefix + suffix;
    // The suffix is a client Id; anything else never reaches the database.
    static const QRegularExpression clientId(QStringLiteral("^[A-Z0-9]{0,8}$"));
    const auto defs = FormDefinitions().find(prefix);
    if (!clientId.match(suffix).hasMatch() || defs == FormDefinitions().end()) {
        if (clientId.match(suffix).hasMatch() && ABSCYearDataBase.Connected() && ABSCYearDataBase.TableExists(name))
            return true;
        Vexa::RaiseError(QStringLiteral("Unable to create table ") + name);
    }
    if (ABSCYearDataBase.TableExists(name))
        return true;
    try {
        if (prefix == QString::fromLatin1(W2C_f::Prefix) &&
            !ABSCYearDataBase.TableExists(QString::fromLatin1(W3C_f::TableName)))
            ABSCYearDataBase.CreateTable(W3C_f::Definition());
        ABSCYearDataBase.CreateTable(defs->second(suffix));
    } catch (const rtl::Exception&) {
    }
    if (ABSCYearDataBase.TableExists(name))
        return true;
    Vexa::RaiseError(QStringLiteral("Unable to create table ") + name);
}

// --- the payer ------------------------------------------------------------------------------

QString TQLDM::PayerCityLine(bool wide)
{
    const TRecord& c = Client.Current;
    auto f = [&c](const char* name) { return c.AsString(QLatin1String(name)); };
    QString line;
    if (c.AsBoolean(QStringLiteral("Foreign"))) {
        line = wide ? Vexa::CityLine40(f("Street3"), f("MMREFForeignState"), f("MMREFPostalCode"), QString())
                    : Vexa::CityStateZip32(f("Street3"), f("MMREFForeignState"), f("MMREFPostalCode"), QString());
    } else {
        line = wide ? Vexa::CityStateZipWide(f("City"), f("State"), f("Zip"), f("ZipExt"))
                    : Vexa::CityStateZip32(f("City"), f("State"), f("Zip"), f("ZipExt"));
    }
    return line.trimmed();
}

QLDMod::TClientAddressRecord TQLDM::FilerBlock(bool wide, bool fiveLines)
{
    QLDMod::TClientAddressRecord r;
    if (!Client.HasCurrent())
        return r;
    const TRecord& c = Client.Current;
    r.Name1 = c.AsString(QStringLiteral("Name1")).trimmed();
    r.Name2 = c.AsString(QStringLiteral("Name2")).trimmed();
    r.Street1 = c.AsString(QStringLiteral("Street1")).trimmed();
    r.Street2 = c.AsString(QStringLiteral("Street2")).trimmed();
    r.CityLine = PayerCityLine(wide);
    MoveBlankLinesDown(r);
    if (!fiveLines && !r.CityLine.isEmpty()) {
        r.Name2 = r.Street1;
        r.Street1 = r.Street2;
        r.Street2 = r.CityLine;
        r.CityLine.clear();
    }
    return r;
}

void TQLDM::FilerAddress32(QLDMod::TClientAddressRecord& record, bool fiveLines) { record = FilerBlock(false, fiveLines); }

void TQLDM::FilerAddress40(QLDMod::TClientAddressRecord& record, bool fiveLines) { record = FilerBlock(true, fiveLines); }

void TQLDM::FilerAddressShort32(QLDMod::TClientAddressRecord& record)
{
    record = {};
    if (!Client.HasCurrent())
        return;
    record.Name1 = Client.Current.AsString(QStringLiteral("Name1")).trimmed();
    record.Name2 = Client.Current.AsString(QStringLiteral("Street1")).trimmed();
    record.Street1 = PayerCityLine(false);
}

void TQLDM::FilerAddressShort40(QLDMod::TClientAddressRecord& record)
{
    record = {};
    if (!Client.HasCurrent())
        return;
    record.Name1 = Client.Current.AsString(QStringLiteral("Name1")).trimmed();
    record.Name2 = Client.Current.AsString(QStringLiteral("Street1")).trimmed();
    record.Street1 = PayerCityLine(true);
}

QString TQLDM::FilerPhoneLine(bool wanted)
{
    if (!wanted)
        return {};
    const TRecord& c = Client.Current;
    const QString phone = c.AsString(QStringLiteral("TelephoneForQuestions"));
    QString line = QStringLiteral("Telephone: ") + phone;
    const QString contact = c.AsString(QStringLiteral("ContactForQuestions")).trimmed();
    if (c.AsBoolean(QStringLiteral("PrintContact")) && !contact.isEmpty())
        line = phone.left(40) + QLatin1Char('/') + contact;
    return line;
}

QString TQLDM::PayerText(const char* own, const char* corporate)
{
    const bool corp = Client.Current.AsBoolean(QStringLiteral("CorporateApplies"));
    return Client.Current.AsString(QLatin1String(corp ? corporate : own));
}

bool TQLDM::PayerFlag(const char* own, const char* corporate)
{
    const bool corp = Client.Current.AsBoolean(QStringLiteral("CorporateApplies"));
    return Client.Current.AsBoolean(QLatin1String(corp ? corporate : own));
}

bool TQLDM::PayerForeign() { return PayerFlag("Foreign", "CorporateForeign"); }
QString TQLDM::PayerName1() { return PayerText("Name1", "CorporateName1"); }
QString TQLDM::PayerName2() { return PayerText("Name2", "CorporateName2"); }
bool TQLDM::PayerTransferAgent() { return PayerFlag("TransferAgent", "CorporateTransferAgent"); }
QString TQLDM::PayerStreet1() { return PayerText("Street1", "CorporateStreet1"); }
QString TQLDM::PayerStreet3() { return PayerText("Street3", "CorporateStreet3"); }
QString TQLDM::PayerCity() { return PayerText("City", "CorporateCity"); }
QString TQLDM::PayerState() { return PayerText("State", "CorporateState"); }
QString TQLDM::PayerZip() { return PayerText("Zip", "CorporateZip"); }
QString TQLDM::PayerZipExt() { return PayerText("ZipExt", "CorporateZipExt"); }

// --- form images ------------------------------------------------------------------------------

void TQLDM::LoadFormImage(const QString& formId, QByteArray& picture)
{
    if (!GDIFORMS.Active()) {
        try {
            ABSCYearFormsConnection.Open();
            GDIFORMS.Open();
        } catch (const std::exception& e) {
            const QString title = QGuiApplication::applicationDisplayName();
            Vexa::MessageBoxText(QStringLiteral("The following error occured while attempting to open ") + kCrLf +
                                     kCrLf + ABSCYearFormsConnection.FileName() + kCrLf + kCrLf + ErrorText(e) +
                                     kCrLf + kCrLf + kSupportLine + kCrLf + kCrLf + title +
                                     QStringLiteral(" will now terminate."),
                                 title, 1, 0, 0);
            GDIFORMS.Close();
            if (ABSCYearDataBase.Connected())
                ABSCYearDataBase.Close();
            QLDMod::HaltProgram();
        }
    }
    if (GDIFORMS.FindKey({formId})) {
        picture = GDIFORMS.Current.Value(QStringLiteral("EMF")).toByteArray();
        GDIFORMS.Close();
        ABSCYearFormsConnection.Close();
        return;
    }
    ui::Beep();
    const int answer = Vexa::MessageBoxText(
        QStringLiteral("An error has occurred while attempting to load Enhanced Metafile ") + formId +
            QStringLiteral(". It is suggested you cancel this ") +
            QStringLiteral("application immediately and contact VEXA technical support at ") + kSupportPhone +
            QStringLiteral(" for assistance.") + kCrLf + kCrLf + QStringLiteral("Do you want to cancel this application?"),
        QGuiApplication::applicationDisplayName(), 4, 0, 4);
    if (answer == ui::Yes)
        QLDMod::HaltProgram();
}

// --- lookups -------------------------------------------------------------------------------------

void TQLDM::SaveLookup(TTable& lookup, const QString& tableName, qint64 counter, const QStringList& required,
                       const QStringList& fields, bool clearsBuilt)
{
    try {
        if (!lookup.Active() || !ABSCYearDataBase.Connected() || !ABSCYearDataBase.TableExists(tableName))
            return;
        TTable source(&ABSCYearDataBase, ABSCYearDataBase.CheckTableName(tableName), QStringLiteral("IX_DEFAULT"));
        source.Open();
        if (!source.FindKey({counter}))
            return;
        const TRecord& from = source.Current;
        for (const QString& field : required)
            if (from.AsString(field).trimmed().isEmpty())
                return;
        lookup.IndexName = lookup.TableName.toUpper();
        TRecord row;
        const bool found = lookup.FindKey({from.Value(QStringLiteral("TIN"))});
        if (found) {
            bool same = true;
            for (const QString& field : fields)
                if (from.HasField(field) && lookup.Current.HasField(field) &&
                    !SameValue(from.Value(field), lookup.Current.Value(field)))
                    same = false;
            if (same)
                return;
            row = lookup.Current;
        } else {
            row = lookup.NewRecord();
        }
        for (const QString& field : fields)
            if (from.HasField(field))
                row.SetValue(field, from.Value(field));
        PostGuarded(lookup, [&] {
            if (found)
                lookup.Update(row);
            else
                lookup.Insert(row);
        });
        if (clearsBuilt)
            RecipientLookupBuilt = false;
    } catch (const std::exception&) {
        // A lookup row that cannot be written is forgotten.
        lookup.Refresh();
    }
}

void TQLDM::SaveRecipientLookup(const QString& tableName, qint64 counter)
{
    SaveLookup(Recipient, tableName, counter, {QStringLiteral("TIN"), QStringLiteral("Name1")}, RecipientFields(),
               true);
}

void TQLDM::SaveEmployeeLookup(const QString& tableName, qint64 counter)
{
    SaveLookup(Employee, tableName, counter,
               {QStringLiteral("TIN"), QStringLiteral("LastName"), QStringLiteral("FirstName")}, EmployeeFields(),
               false);
}

// --- codes, filters, indicia -----------------------------------------------------------------------

bool TQLDM::IsCFSPState(const QString& stateId) const { return CfsfStates.contains(stateId, Qt::CaseInsensitive); }

void TQLDM::FilterCsidByClient(const QString& clientId)
{
    Csid.Filter.sql = QStringLiteral("\"ClientID\" = ? COLLATE NOCASE");
    Csid.Filter.params = {clientId};
    CsidFilterClient = clientId;
    if (Csid.Active())
        Csid.First();
}

void TQLDM::DetachPostErrorHandler(const QString& tableName)
{
    const QString name = tableName.toUpper();
    if (name == QLatin1String("CLIENT"))
        clientPostHandled_ = false;
    else if (name == QLatin1String("CSID"))
        csidPostHandled_ = false;
}

void TQLDM::AttachPostErrorHandler(const QString& tableName)
{
    const QString name = tableName.toUpper();
    if (name == QLatin1String("CLIENT"))
        clientPostHandled_ = true;
    else if (name == QLatin1String("CSID"))
        csidPostHandled_ = true;
}

bool TQLDM::PostErrorHandlerAttached(const QString& tableName) const
{
    const QString name = tableName.toUpper();
    if (name == QLatin1String("CLIENT"))
        return clientPostHandled_;
    if (name == QLatin1String("CSID"))
        return csidPostHandled_;
    return name == QLatin1String("RECIPIENT") || name == QLatin1String("EMPLOYEE") ||
           name == QLatin1String("TRANSMITTER") || name == QLatin1String("INDICIA");
}

QString TQLDM::CountryName(const QString& code)
{
    if (!Country.Active())
        return {};
    const QString key = code.toUpper().trimmed();
    QString result;
    Country.IndexName = QStringLiteral("IX_CODE");
    try {
        // The nearest key at or after the code on the code index.
        db::Statement st = ABSCYearDataBase.Prepare(
            QStringLiteral("SELECT \"Code\", \"Country\" FROM \"Country\" WHERE \"Code\" >= ?1 COLLATE NOCASE "
                           "ORDER BY \"Code\" COLLATE NOCASE, rowid LIMIT 1"));
        st.Bind(1, key);
        if (st.Step() && db::ReadField(st.get(), 0, db::FieldType::String).toString().trimmed() == key)
            result = db::ReadField(st.get(), 1, db::FieldType::String).toString().toUpper();
    } catch (...) {
        Country.IndexName = QStringLiteral("IX_COUNTRY");
        throw;
    }
    Country.IndexName = QStringLiteral("IX_COUNTRY");
    return result;
}

void TQLDM::LoadIndicia()
{
    Indicia.First();
    const TRecord& r = Indicia.Current;
    Main::IMbBarcodeId = r.AsString(QStringLiteral("IMBBID")).trimmed();
    Main::IMbServiceTypeId = r.AsString(QStringLiteral("IMBSID")).trimmed();
    Main::IMbMailerId = r.AsString(QStringLiteral("IMBMID")).trimmed();
    QLDMod::IndiciaLines = {};
    if (!r.AsBoolean(QStringLiteral("Active")))
        return;
    QStringList lines;
    for (const char* name : {"Line1", "Line2", "Line3", "Line4", "Line5"}) {
        const QString line = r.AsString(QLatin1String(name)).trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    while (lines.size() < 5)
        lines << QString();
    QLDMod::IndiciaLines = {lines[0], lines[1], lines[2], lines[3], lines[4]};
}

// --- row events ------------------------------------------------------------------------------------------

void TQLDM::ClientAfterInsert(TRecord& row)
{
    row.SetValue(QStringLiteral("TaxYear"), QString::fromLatin1(Main::kYearTag).right(4));
    for (const char* name :
         {"Password",   "Password1",  "Password2", "Password3", "Password4", "Password5", "Password6",
          "Password7",  "Password8",  "Password9", "PasswordA", "PasswordB", "PasswordBT", "PasswordD",
          "PasswordF",  "PasswordJ",  "PasswordK", "PasswordL", "PasswordM", "PasswordMC", "PasswordN",
          "PasswordP",  "PasswordQ",  "PasswordS", "PasswordT", "PasswordU", "PasswordV", "PasswordW",
          "PasswordW2", "PasswordW2C", "PasswordX", "PasswordZ"})
        row.SetValue(QLatin1String(name), QString());
    row.SetValue(QStringLiteral("LockedForms"), QString(64, QLatin1Char('0')));
    for (const char* name :
         {"CorrectedReturns", "InActive", "CFSP", "FinalReturn", "Foreign", "TransferAgent", "PrintContact",
          "W2SetControl", "W3ThirdPartySickPayPayer", "T98SuppressApartment", "T98PrintOwnership",
          "CorporateForeign", "CorporateTransferAgent", "CorporateApplies", "SuppressInstructionsA",
          "MMREFTermBusiness", "T99KEPF", "T99KTPP"})
        row.SetValue(QLatin1String(name), false);
    for (const char* name : {"W2ComputeFICA", "W2SuppressFullName", "PrintTelephone", "T99KPSE"})
        row.SetValue(QLatin1String(name), true);
    row.SetValue(QStringLiteral("TINType"), QStringLiteral("EIN"));
    row.SetValue(QStringLiteral("W2TypeOfEmployer"), QStringLiteral("R"));
    row.SetValue(QStringLiteral("W2KindOfEmployer"), QStringLiteral("N"));
    row.SetValue(QStringLiteral("MMREFTaxCode"), QStringLiteral("?"));
    row.SetValue(QStringLiteral("MMREFAgentIndicator"), QStringLiteral("?"));
    for (const char* name : {"W3ThirdPartySickPayWH", "T98TotalShares", "T98MortgageInterest", "T98RealEstateTaxes",
                             "T98Amortization", "T98CapitalReserve"})
        row.SetValue(QLatin1String(name), 0);
}

void TQLDM::TransmitterAfterInsert(TRecord& row)
{
    row.SetValue(QStringLiteral("ForeignEntity"), false);
    row.SetValue(QStringLiteral("PreferredMethod"), QStringLiteral("2"));
    row.SetValue(QStringLiteral("PreparerCode"), QStringLiteral("S"));
}

QLDMod::TTransmitterCalc TQLDM::TransmitterCalcFields(const TRecord& row) const
{
    QLDMod::TTransmitterCalc calc;
    calc.SubmitterEIN = Vexa::FormatTIN(QStringLiteral("EIN"), row.AsString(QStringLiteral("EIN")), Main::SuppressDashes);
    auto split = [&row](const char* zipField, QString& code, QString& ext) {
        const QString zip = row.AsString(QLatin1String(zipField)).trimmed();
        if (zip.size() == 9) {
            ext = zip.right(4);
            code = zip.left(5) + QLatin1Char('-') + ext;
        } else {
            ext.clear();
            code = zip;
        }
    };
    split("Zip", calc.ZipCode, calc.ZipExt);
    split("CompanyZip", calc.CompanyZipCode, calc.CompanyZipExt);
    split("SubmitterZip", calc.SubmitterZipCode, calc.SubmitterZipExt);
    return calc;
}

// --- shared-table errors ----------------------------------------------------------------------------------

void TQLDM::DataSetErrorHandler(TTable& dataSet, const std::exception& error, TDataAction& action)
{
    SetHourglass(false);
    action = TDataAction::daAbort;
    const auto* engine = dynamic_cast<const db::EngineError*>(&error);
    if (!engine) {
        ShowErrorBox(ErrorText(error));
        return;
    }
    switch (engine->Code()) {
    case db::kTableLocked:
    case db::kRecordLocked: {
        const QString text = engine->Code() == db::kTableLocked ? QStringLiteral("Table is locked!")
                                                                : QStringLiteral("Record is locked by another user!");
        if (Vexa::MessageBoxText(text, QStringLiteral("Information"), 3, 0, 2) == ui::Retry) {
            action = TDataAction::daRetry;
            QCoreApplication::processEvents();
            SetHourglass(true);
        }
        return;
    }
    case db::kKeyViolation:
        ShowErrorBox(engine->SecondText() + QStringLiteral(". Modify the record and try again."));
        return;
    case db::kDeletedAtPost:
    case db::kDeletedAtEdit:
        Vexa::MessageBoxText(QStringLiteral("Record was deleted by another user.") + kCrLf +
                                 QStringLiteral("Table will now be refreshed!"),
                             QStringLiteral("Information"), 1, 0, 2);
        dataSet.Refresh();
        return;
    case db::kChangedAtPost:
    case db::kChangedAtEdit:
        Vexa::MessageBoxText(QStringLiteral("This record was modified by another user and will be refreshed!"),
                             QStringLiteral("Information"), 1, 0, 2);
        dataSet.Refresh();
        return;
    default:
        ShowErrorBox(engine->Message());
        return;
    }
}

void TQLDM::PostGuarded(TTable& table, const std::function<void()>& post)
{
    for (;;) {
        try {
            post();
            return;
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            if (!PostErrorHandlerAttached(table.TableName))
                throw;
            TDataAction action = TDataAction::daFail;
            DataSetErrorHandler(table, e, action);
            if (action == TDataAction::daRetry)
                continue;
            if (action == TDataAction::daAbort)
                rtl::Abort();
            throw;
        }
    }
}
