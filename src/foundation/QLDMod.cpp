#include "foundation/QLDMod.h"

#include "foundation/a_f.h"
#include "foundation/LookupDialogs.h"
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
#include "platform/rtl/Exception.h"
#include "platform/settings/Registry.h"
#include "platform/sys/Services.h"
#include "platform/ui/AppTitle.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cstdlib>
#include <map>
#include <tuple>

TQLDM* QLDM = nullptr;

namespace {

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
    p.caption = ui::ApplicationTitle();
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
    errorHandler_ = [this](db::Table& t, const std::exception& e, db::DataAction& a) { DataSetErrorHandler(t, e, a); };
    for (db::Table* t : {&Client, &Csid}) {
        t->OnEditError = errorHandler_;
        t->OnPostError = errorHandler_;
        t->OnDeleteError = errorHandler_;
    }
    for (db::Table* t : {&Recipient, &Employee, &Transmitter, &Indicia}) {
        t->OnEditError = errorHandler_;
        t->OnPostError = errorHandler_;
    }
    Client.AfterInsert = [this](db::Table& t) { ClientAfterInsert(t); };
    Transmitter.AfterInsert = [this](db::Table& t) { TransmitterAfterInsert(t); };
    Transmitter.OnCalcFields = [this](db::Table& t) { TransmitterCalcFields(t); };
    for (const char* name : {"SubmitterEIN", "ZipCode", "ZipExt", "CompanyZipCode", "CompanyZipExt", "SubmitterZipCode",
                             "SubmitterZipExt"})
        Transmitter.AddCalcField(QLatin1String(name), db::FieldType::String, 10);
    Csid.AddLookupField(QStringLiteral("Description"), db::FieldType::String, 20, States, QStringLiteral("State"),
                        QStringLiteral("Id"), QStringLiteral("Name"));
    Csid.SetFilterOptions(db::foCaseInsensitive | db::foNoPartialCompare);
    RollForwardTable.BeforeOpen = [this](db::Table& t) { RollForwardTableBeforeOpen(t); };

    // An amount is what its box shows, prints and files: whole cents, however
    // it came in (typed, imported, restored or worked out).
    ABSCYearDataBase.SetWholeCents(true);
    ABSPYearDataBase.SetWholeCents(true);
    ABSCYearFormsConnection.SetFileName(Main::FormsFolder + QStringLiteral("/GDIFORMS.ABS"));
    ABSCYearFormsConnection.SetReadOnly(true);
    GDIFORMS.SetReadOnly(true);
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
        if (ActiveUsers.Active()) {
            const QString user = Vexa::WindowsUserName();
            const QString guid = sessionGuid_.isEmpty() ? Main::SessionGuid : sessionGuid_;
            ActiveUsers.Cancel();
            for (ActiveUsers.First(); !ActiveUsers.Eof(); ActiveUsers.Next()) {
                if (ActiveUsers.FieldByName(QStringLiteral("UserID")).AsString().trimmed() == user &&
                    ActiveUsers.FieldByName(QStringLiteral("MyGuid")).AsString().trimmed() == guid) {
                    ActiveUsers.Delete();
                    break;
                }
            }
        }
    } catch (const std::exception&) {
        // The row stays behind; the next run of this user reuses it.
    }
    recipientLookup_.reset();
    employeeLookup_.reset();
    DisconnectPriorYear();
    for (db::Table* t : {&Country, &States, &CFSPPS, &Client, &Csid, &Recipient, &Employee, &Transmitter, &Indicia,
                         &ActiveUsers, &GDIFORMS}) {
        try {
            t->Close();
        } catch (const std::exception&) {
        }
    }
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
    if (CYearPassword.trimmed().isEmpty())
        ABSCYearDataBasePassword();
    // The engine reports a damaged file as it connects; the operator decides
    // whether it is repaired. A missing file is the connection's own error.
    if (QFileInfo::exists(Main::DatabaseFile) && db::Database::NeedsRepair(Main::DatabaseFile) &&
        ABSCYearDataBaseNeedRepair()) {
        db::Database::Repair(Main::DatabaseFile);
        ABSCYearDataBaseAfterRepair();
    }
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

void TQLDM::OpenShared(db::Table& table)
{
    if (!table.Exists())
        ABSCYearDataBase.CreateTable(SharedDefinition(table.TableName()));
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
            Country.Append();
            Country.FieldByName(QStringLiteral("Code")).SetAsString(text.left(2));
            Country.FieldByName(QStringLiteral("Country")).SetAsString(text.mid(3));
            Country.Post();
        }
        scope.Commit();
        Country.First();
    }
    auto seedStates = [this](db::Table& table, bool onlyCfsp) {
        OpenShared(table);
        if (!table.IsEmpty())
            return;
        db::Database::WriteScope scope(ABSCYearDataBase);
        for (const SeedLists::StateSeed& seed : SeedLists::States) {
            if (onlyCfsp && QString::fromLatin1(seed.CFSP).trimmed().isEmpty())
                continue;
            table.Append();
            table.FieldByName(QStringLiteral("Id")).SetAsString(QString::fromLatin1(seed.Id));
            table.FieldByName(QStringLiteral("Name")).SetAsString(QString::fromLatin1(seed.Name));
            table.FieldByName(QStringLiteral("CFSP")).SetAsString(QString::fromLatin1(seed.CFSP));
            table.FieldByName(QStringLiteral("FIPSCode")).SetAsString(QString::fromLatin1(seed.FIPSCode));
            table.Post();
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
    ActiveUsers.First();
    if (Main::LastSessionGuid.isEmpty())
        Main::LastSessionGuid = Main::SessionGuid;
    const QString user = Vexa::WindowsUserName();
    bool editing = false;
    for (; !ActiveUsers.Eof(); ActiveUsers.Next()) {
        if (ActiveUsers.FieldByName(QStringLiteral("UserID")).AsString().trimmed() == user &&
            ActiveUsers.FieldByName(QStringLiteral("MyGuid")).AsString().trimmed() == Main::LastSessionGuid) {
            ActiveUsers.Edit();
            editing = true;
            break;
        }
    }
    if (!editing)
        ActiveUsers.Append();
    ActiveUsers.FieldByName(QStringLiteral("UserID")).SetAsString(user);
    ActiveUsers.FieldByName(QStringLiteral("ClientID")).SetAsString(QString());
    ActiveUsers.FieldByName(QStringLiteral("LogonDate")).SetAsDateTime(sys::Now());
    ActiveUsers.FieldByName(QStringLiteral("MyGuid")).SetAsString(Main::SessionGuid);
    ActiveUsers.FieldByName(QStringLiteral("LogOff")).SetAsBoolean(false);
    ActiveUsers.FieldByName(QStringLiteral("MsgFrom")).SetAsString(QString());
    ActiveUsers.Post();
    sessionGuid_ = Main::SessionGuid;
    Main::SaveSettings(QStringLiteral("LastSession"));
    SessionRegistered = true;
}

void TQLDM::SeedSingleRow(db::Table& table, bool indicia)
{
    OpenShared(table);
    if (table.IsEmpty()) {
        table.Insert();  // the Transmitter's insert defaults apply here
        if (indicia) {
            const SeedLists::IndiciaSeed& d = SeedLists::IndiciaDefaults;
            auto set = [&table](const char* name, const QVariant& value) {
                table.FieldByName(QLatin1String(name)).SetValue(value);
            };
            set("IMBBID", QString::fromLatin1(d.IMBBID));
            set("IMBSID", QString::fromLatin1(d.IMBSID));
            set("Active", d.Active);
            set("Line1", QString::fromLatin1(d.Line1));
            set("Line2", QString::fromLatin1(d.Line2));
            set("Line3", QString::fromLatin1(d.Line3));
            set("Line4", QString::fromLatin1(d.Line4));
            set("Line5", QString::fromLatin1(d.Line5));
            set("SerialNumber", d.SerialNumber);
        }
        try {
            CopyPriorYearRow(table);
        } catch (const std::exception&) {
        }
        table.Post();
        DisconnectPriorYear();
    }
    table.First();
    if (table.IsEmpty())
        return;
    // A row whose texts are all blank is filled from the prior year again.
    for (int i = 0; i < table.FieldCount(); ++i) {
        const db::Field& f = table.Fields(i);
        if (f.Kind() == db::FieldKind::Data && db::IsTextType(f.DataType()) && f.Size() > 1 &&
            !f.AsString().trimmed().isEmpty())
            return;
    }
    try {
        table.Edit();
        CopyPriorYearRow(table);
        table.Post();
    } catch (const std::exception&) {
        table.Cancel();
    }
    DisconnectPriorYear();
}

// --- the prior year ----------------------------------------------------------------

void TQLDM::RollForwardTableBeforeOpen(db::Table& table)
{
    table.Close();
    if (ABSPYearDataBase.Connected())
        ABSPYearDataBase.Close();
    ABSPYearDataBase.SetFileName(Main::PriorYearDatabase);
    // The prior year is only read: opened for writing, it would register
    // this program there and commit that, which waits for the disk twice.
    ABSPYearDataBase.SetReadOnly(true);
    PYearPassword = QLDMod::PriorYearPassword();
    try {
        ABSPYearDataBase.Open();
    } catch (const std::exception&) {
        // The table's own open fails next, and its caller decides.
    }
}

void TQLDM::DisconnectPriorYear()
{
    RollForwardTable.Close();
    RollForwardTable1.Close();
    if (ABSPYearDataBase.Connected())
        ABSPYearDataBase.Close();
}

void QLDMod::CopyFieldsByName(const db::Table& from, db::Table& to)
{
    for (int i = 0; i < from.FieldCount(); ++i) {
        const db::Field& source = from.Fields(i);
        db::Field* target = to.FindField(source.FieldName());
        if (!target || target->Kind() != db::FieldKind::Data || target->DataType() == db::FieldType::AutoInc)
            continue;  // numbered by the database, not assigned
        try {
            target->SetValue(source.Value());
        } catch (const std::exception&) {
        }
    }
}


void TQLDM::CopyPriorYearRow(db::Table& table)
{
    RollForwardTable.SetTableName(table.TableName());
    try {
        RollForwardTable.Open();
    } catch (const std::exception&) {
        return;  // no prior-year file or table: nothing to copy
    }
    if (!RollForwardTable.IsEmpty())
        QLDMod::CopyFieldsByName(RollForwardTable, table);
}

void TQLDM::CopyLookupTable(db::Table& table, const QString& notice)
{
    try {
        RollForwardTable.SetTableName(table.TableName());
        RollForwardTable.Open();
        if (RollForwardTable.RecordCount() > 500 && QLDMod::ShowMainMessage)
            QLDMod::ShowMainMessage(QStringLiteral("Initializing"), notice);
        StartTransaction();
        for (RollForwardTable.First(); !RollForwardTable.Eof(); RollForwardTable.Next()) {
            table.Insert();
            QLDMod::CopyFieldsByName(RollForwardTable, table);
            try {
                table.Post();
            } catch (const std::exception&) {
                table.Cancel();  // a row that cannot be posted (a repeated key) is skipped
            }
        }
        CommitTransaction();
    } catch (const std::exception&) {
        RollbackTransaction();
    }
    table.Cancel();
    table.Refresh();
    if (QLDMod::ShowMainMessage)
        QLDMod::ShowMainMessage(QString(), QString());
    DisconnectPriorYear();
}

// --- closing and sessions ------------------------------------------------------------

void TQLDM::CloseDatabases()
{
    for (db::Table* t : {&Country, &States, &CFSPPS, &Client, &Csid, &Recipient, &Employee, &Transmitter, &Indicia,
                         &ActiveUsers})
        t->Close();
    if (ABSCYearDataBase.Connected())
        ABSCYearDataBase.Close();
    DisconnectPriorYear();
}

void TQLDM::DropSession(bool registered)
{
    SessionRegistered = registered;
    if (registered)
        return;
    ABSWorkQuery.SetSQL(QStringLiteral("DELETE FROM \"ActiveUsers\" WHERE \"MyGuid\" = ?"));
    ABSWorkQuery.SetParams({sessionGuid_.isEmpty() ? Main::SessionGuid : sessionGuid_});
    ABSWorkQuery.ExecSQL();
    if (ActiveUsers.Active())
        ActiveUsers.Refresh();
}

int TQLDM::ActiveUserCount()
{
    if (!ActiveUsers.Active())
        return 0;
    int count = 0;
    ActiveUsers.Refresh();
    for (ActiveUsers.First(); !ActiveUsers.Eof(); ActiveUsers.Next())
        if (!ActiveUsers.FieldByName(QStringLiteral("UserID")).AsString().trimmed().isEmpty())
            ++count;
    return count;
}

void TQLDM::ABSCYearDataBasePassword()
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
    if (!clientId.match(suffix).hasMatch())
        Vexa::RaiseError(QStringLiteral("Unable to create table ") + name);
    if (ABSCYearDataBase.TableExists(name))
        return true;
    const auto def = FormDefinitions().find(prefix);
    if (def != FormDefinitions().end()) {
        try {
            if (prefix == QString::fromLatin1(W2C_f::Prefix) &&
                !ABSCYearDataBase.TableExists(QString::fromLatin1(W3C_f::TableName)))
                ABSCYearDataBase.CreateTable(W3C_f::Definition());
            ABSCYearDataBase.CreateTable(def->second(suffix));
        } catch (const rtl::Exception&) {
        }
        if (ABSCYearDataBase.TableExists(name))
            return true;
    }
    Vexa::RaiseError(QStringLiteral("Unable to create table ") + name);
}

// --- the payer ------------------------------------------------------------------------------

QString TQLDM::ClientText(const char* field) const { return Client.FieldByName(QLatin1String(field)).AsString(); }

bool TQLDM::ClientFlag(const char* field) const { return Client.FieldByName(QLatin1String(field)).AsBoolean(); }

bool TQLDM::LocateClientOnLine()
{
    Client.SetIndexName(QStringLiteral("CLIENT"));
    return Client.FindKey({Main::ClientOnLine});
}

db::Table* TQLDM::ClientOnLineRow()
{
    if (!Client.Active() || Main::ClientOnLine.isEmpty())
        return nullptr;
    if (Client.FieldByName(QStringLiteral("Id")).AsString() == Main::ClientOnLine)
        return &Client;
    return LocateClientOnLine() ? &Client : nullptr;
}

QString TQLDM::PayerCityLine(bool wide)
{
    QString line;
    if (ClientFlag("Foreign")) {
        const QString city = ClientText("Street3");
        const QString state = ClientText("MMREFForeignState");
        const QString postal = ClientText("MMREFPostalCode");
        line = wide ? Vexa::CityLine40(city, state, postal, QString())
                    : Vexa::CityStateZip32(city, state, postal, QString());
    } else {
        const QString city = ClientText("City");
        const QString state = ClientText("State");
        const QString zip = ClientText("Zip");
        const QString zipExt = ClientText("ZipExt");
        line = wide ? Vexa::CityStateZipWide(city, state, zip, zipExt) : Vexa::CityStateZip32(city, state, zip, zipExt);
    }
    return line.trimmed();
}

QLDMod::TClientAddressRecord TQLDM::FilerBlock(bool wide, bool fiveLines)
{
    QLDMod::TClientAddressRecord r;
    r.Name1 = ClientText("Name1").trimmed();
    r.Name2 = ClientText("Name2").trimmed();
    r.Street1 = ClientText("Street1").trimmed();
    r.Street2 = ClientText("Street2").trimmed();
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
    record = {ClientText("Name1").trimmed(), ClientText("Street1").trimmed(), PayerCityLine(false), {}, {}};
}

void TQLDM::FilerAddressShort40(QLDMod::TClientAddressRecord& record)
{
    record = {ClientText("Name1").trimmed(), ClientText("Street1").trimmed(), PayerCityLine(true), {}, {}};
}

QString TQLDM::FilerPhoneLine(bool wanted)
{
    if (!wanted)
        return {};
    const QString phone = ClientText("TelephoneForQuestions");
    const QString contact = ClientText("ContactForQuestions").trimmed();
    if (ClientFlag("PrintContact") && !contact.isEmpty())
        return phone.left(40) + QLatin1Char('/') + contact;
    return QStringLiteral("Telephone: ") + phone;
}

bool TQLDM::PayerForeign() { return ClientFlag(ClientFlag("CorporateApplies") ? "CorporateForeign" : "Foreign"); }
QString TQLDM::PayerName1() { return ClientText(ClientFlag("CorporateApplies") ? "CorporateName1" : "Name1"); }
QString TQLDM::PayerName2() { return ClientText(ClientFlag("CorporateApplies") ? "CorporateName2" : "Name2"); }
bool TQLDM::PayerTransferAgent()
{
    return ClientFlag(ClientFlag("CorporateApplies") ? "CorporateTransferAgent" : "TransferAgent");
}
QString TQLDM::PayerStreet1() { return ClientText(ClientFlag("CorporateApplies") ? "CorporateStreet1" : "Street1"); }
QString TQLDM::PayerStreet3() { return ClientText(ClientFlag("CorporateApplies") ? "CorporateStreet3" : "Street3"); }
QString TQLDM::PayerCity() { return ClientText(ClientFlag("CorporateApplies") ? "CorporateCity" : "City"); }
QString TQLDM::PayerState() { return ClientText(ClientFlag("CorporateApplies") ? "CorporateState" : "State"); }
QString TQLDM::PayerZip() { return ClientText(ClientFlag("CorporateApplies") ? "CorporateZip" : "Zip"); }
QString TQLDM::PayerZipExt() { return ClientText(ClientFlag("CorporateApplies") ? "CorporateZipExt" : "ZipExt"); }

// --- form images ------------------------------------------------------------------------------

void TQLDM::LoadFormImage(const QString& formId, QByteArray& picture)
{
    if (FindFormImage(formId, picture))
        return;
    ui::Beep();
    const int answer = Vexa::MessageBoxText(
        QStringLiteral("An error has occurred while attempting to load Enhanced Metafile ") + formId +
            QStringLiteral(". It is suggested you cancel printing ") +
            QStringLiteral("immediately and contact VEXA technical support at ") + kSupportPhone +
            QStringLiteral(" for assistance.") + kCrLf + kCrLf + QStringLiteral("Do you want to cancel printing?"),
        ui::ApplicationTitle(), 4, 0, 4);
    if (answer == ui::Yes)
        rtl::Abort();
}

bool TQLDM::FindFormImage(const QString& formId, QByteArray& picture)
{
    // The form images are the program's own files: one missing or unreadable
    // stops the print command, never the program, and the data stay open.
    if (!GDIFORMS.Active()) {
        try {
            if (!ABSCYearFormsConnection.Connected())
                ABSCYearFormsConnection.Open();
            GDIFORMS.Open();
        } catch (const std::exception& e) {
            GDIFORMS.Close();
            ABSCYearFormsConnection.Close();
            Vexa::MessageBoxText(QStringLiteral("The following error occured while attempting to open ") + kCrLf +
                                     kCrLf + ABSCYearFormsConnection.FileName() + kCrLf + kCrLf + ErrorText(e) +
                                     kCrLf + kCrLf + kSupportLine + kCrLf + kCrLf +
                                     QStringLiteral("The forms cannot be printed."),
                                 ui::ApplicationTitle(), 1, 0, 0);
            rtl::Abort();
        }
    }
    const bool found = GDIFORMS.FindKey({formId});
    if (found)
        picture = GDIFORMS.FieldByName(QStringLiteral("EMF")).Value().toByteArray();
    GDIFORMS.Close();
    ABSCYearFormsConnection.Close();
    return found;
}

// --- lookups -------------------------------------------------------------------------------------

void TQLDM::SaveLookup(db::Table& lookup, db::Table& source, const QStringList& required, const QStringList& fields,
                       bool clearsBuilt)
{
    if (!source.Active() || !lookup.Active() || source.IsEmpty())
        return;
    for (const QString& field : required) {
        const db::Field* f = source.FindField(field);
        if (!f || f->AsString().trimmed().isEmpty())
            return;
    }
    try {
        lookup.SetIndexName(lookup.TableName().toUpper());
        const bool found = lookup.FindKey({source.FieldByName(QStringLiteral("TIN")).Value()});
        if (found) {
            bool same = true;
            for (const QString& field : fields) {
                const db::Field* a = source.FindField(field);
                const db::Field* b = lookup.FindField(field);
                if (a && b && !SameValue(a->Value(), b->Value()))
                    same = false;
            }
            if (same)
                return;
            lookup.Edit();
        } else {
            lookup.Insert();
        }
        for (const QString& field : fields) {
            const db::Field* a = source.FindField(field);
            db::Field* b = lookup.FindField(field);
            if (a && b)
                b->SetValue(a->Value());
        }
        lookup.Post();
        if (clearsBuilt)
            RecipientLookupBuilt = false;
    } catch (const std::exception&) {
        // A lookup row that cannot be written is forgotten.
        try {
            lookup.Cancel();
        } catch (const std::exception&) {
        }
    }
}

void TQLDM::SaveRecipientLookup(db::Table& table, qint64 /*counter*/)
{
    SaveLookup(Recipient, table, {QStringLiteral("TIN"), QStringLiteral("Name1")}, RecipientFields(), true);
}

void TQLDM::SaveEmployeeLookup(db::Table& table, qint64 /*counter*/)
{
    SaveLookup(Employee, table, {QStringLiteral("TIN"), QStringLiteral("LastName"), QStringLiteral("FirstName")},
               EmployeeFields(), false);
}

ui::SearchDialog& TQLDM::RecipientLookup()
{
    if (!recipientLookup_)
        recipientLookup_ = LookupDialogs::CreateRecipientLookup(Recipient);
    return *recipientLookup_;
}

ui::SearchDialog& TQLDM::EmployeeLookup()
{
    if (!employeeLookup_)
        employeeLookup_ = LookupDialogs::CreateEmployeeLookup(Employee);
    return *employeeLookup_;
}

bool TQLDM::FillFromLookup(db::Table& lookup, ui::SearchDialog& dialog, db::Table& table, const QStringList& fields,
                           const QString& overwritten)
{
    if (!lookup.Active())
        return false;
    if (!dialog.Execute())
        return false;
    if (table.ReadOnly())
        Vexa::RaiseError(QStringLiteral("File is locked and cannot be altered"));
    if (table.State() == db::dsBrowse) {
        table.Insert();
    } else if (table.State() == db::dsEdit) {
        if (Vexa::MessageBoxText(QStringLiteral("You are currently in an \"Edit\" mode!") + kCrLf + kCrLf +
                                     overwritten + kCrLf + kCrLf + QStringLiteral("Are you sure?"),
                                 QStringLiteral("Warning"), 4, 1, 3) != ui::Yes)
            return false;
    } else if (table.State() != db::dsInsert) {
        return false;
    }
    for (const QString& field : fields) {
        const db::Field* from = lookup.FindField(field);
        db::Field* to = table.FindField(field);
        if (from && to)
            to->SetValue(from->Value());
    }
    return true;
}

bool TQLDM::FillFromRecipientLookup(db::Table& table)
{
    if (!FillFromLookup(Recipient, RecipientLookup(), table, RecipientFields(),
                        QStringLiteral("Taxpayer information will be overwritten!")))
        return false;
    const QString name = table.TableName().toUpper();
    if (name.startsWith(QLatin1String("T00A")) || name.startsWith(QLatin1String("T00W"))) {
        if (Recipient.FieldByName(QStringLiteral("Withhold")).AsBoolean()) {
            ui::Beep();
            if (QLDMod::MainMessagePane)
                QLDMod::MainMessagePane(QStringLiteral("STATE W/H REQUIRED FOR ") +
                                            Recipient.FieldByName(QStringLiteral("Name1")).AsString(),
                                        255);
        } else if (QLDMod::MainMessagePane) {
            QLDMod::MainMessagePane(QString(), 0);
        }
    }
    return true;
}

bool TQLDM::FillFromEmployeeLookup(db::Table& table)
{
    return FillFromLookup(Employee, EmployeeLookup(), table, EmployeeFields(),
                          QStringLiteral("Employee information will be overwritten!"));
}

// --- codes, filters, indicia -----------------------------------------------------------------------

bool TQLDM::IsCFSPState(const QString& stateId) const { return CfsfStates.contains(stateId, Qt::CaseInsensitive); }

void TQLDM::FilterCsidByClient(const QString& clientId)
{
    // The Id is a value of the filter, quoted as the filter texts quote.
    QString quoted = clientId;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    Csid.SetFilter(QStringLiteral("ClientID='") + quoted + QLatin1Char('\''));
    Csid.SetFiltered(true);
    CsidFilterClient = clientId;
}

void TQLDM::DetachPostErrorHandler(const QString& tableName)
{
    const QString name = tableName.toUpper();
    if (name == QLatin1String("CLIENT"))
        Client.OnPostError = nullptr;
    else if (name == QLatin1String("CSID"))
        Csid.OnPostError = nullptr;
}

void TQLDM::AttachPostErrorHandler(const QString& tableName)
{
    const QString name = tableName.toUpper();
    if (name == QLatin1String("CLIENT"))
        Client.OnPostError = errorHandler_;
    else if (name == QLatin1String("CSID"))
        Csid.OnPostError = errorHandler_;
}

QString TQLDM::CountryName(const QString& code)
{
    if (!Country.Active())
        return {};
    const QString key = code.toUpper().trimmed();
    QString result;
    Country.SetIndexName(QStringLiteral("IX_CODE"));
    try {
        if (!Country.IsEmpty()) {
            Country.FindNearest({key});
            if (Country.FieldByName(QStringLiteral("Code")).AsString().trimmed() == key)
                result = Country.FieldByName(QStringLiteral("Country")).AsString().toUpper();
        }
    } catch (...) {
        Country.SetIndexName(QStringLiteral("IX_COUNTRY"));
        throw;
    }
    Country.SetIndexName(QStringLiteral("IX_COUNTRY"));
    return result;
}

void TQLDM::LoadIndicia()
{
    Indicia.First();
    auto text = [this](const char* name) { return Indicia.FieldByName(QLatin1String(name)).AsString().trimmed(); };
    Main::IMbBarcodeId = text("IMBBID");
    Main::IMbServiceTypeId = text("IMBSID");
    Main::IMbMailerId = text("IMBMID");
    QLDMod::IndiciaLines = {};
    if (!Indicia.FieldByName(QStringLiteral("Active")).AsBoolean())
        return;
    QStringList lines;
    for (const char* name : {"Line1", "Line2", "Line3", "Line4", "Line5"})
        if (!text(name).isEmpty())
            lines << text(name);
    while (lines.size() < 5)
        lines << QString();
    QLDMod::IndiciaLines = {lines[0], lines[1], lines[2], lines[3], lines[4]};
}

// --- row events ------------------------------------------------------------------------------------------

void TQLDM::ClientAfterInsert(db::Table& table)
{
    auto set = [&table](const char* name, const QVariant& value) { table.FieldByName(QLatin1String(name)).SetValue(value); };
    set("TaxYear", QString::fromLatin1(Main::kYearTag).right(4));
    for (const char* name :
         {"Password",   "Password1",  "Password2", "Password3", "Password4", "Password5", "Password6",
          "Password7",  "Password8",  "Password9", "PasswordA", "PasswordB", "PasswordBT", "PasswordD",
          "PasswordF",  "PasswordJ",  "PasswordK", "PasswordL", "PasswordM", "PasswordMC", "PasswordN",
          "PasswordP",  "PasswordQ",  "PasswordS", "PasswordT", "PasswordU", "PasswordV", "PasswordW",
          "PasswordW2", "PasswordW2C", "PasswordX", "PasswordZ"})
        set(name, QString());
    set("LockedForms", QString(64, QLatin1Char('0')));
    for (const char* name :
         {"CorrectedReturns", "InActive", "CFSP", "FinalReturn", "Foreign", "TransferAgent", "PrintContact",
          "W2SetControl", "W3ThirdPartySickPayPayer", "T98SuppressApartment", "T98PrintOwnership",
          "CorporateForeign", "CorporateTransferAgent", "CorporateApplies", "SuppressInstructionsA",
          "MMREFTermBusiness", "T99KEPF", "T99KTPP"})
        set(name, false);
    for (const char* name : {"W2ComputeFICA", "W2SuppressFullName", "PrintTelephone", "T99KPSE"})
        set(name, true);
    set("TINType", QStringLiteral("EIN"));
    set("W2TypeOfEmployer", QStringLiteral("R"));
    set("W2KindOfEmployer", QStringLiteral("N"));
    set("MMREFTaxCode", QStringLiteral("?"));
    set("MMREFAgentIndicator", QStringLiteral("?"));
    for (const char* name : {"W3ThirdPartySickPayWH", "T98TotalShares", "T98MortgageInterest", "T98RealEstateTaxes",
                             "T98Amortization", "T98CapitalReserve"})
        set(name, 0);
}

void TQLDM::TransmitterAfterInsert(db::Table& table)
{
    table.FieldByName(QStringLiteral("ForeignEntity")).SetAsBoolean(false);
    table.FieldByName(QStringLiteral("PreferredMethod")).SetAsString(QStringLiteral("2"));
    table.FieldByName(QStringLiteral("PreparerCode")).SetAsString(QStringLiteral("S"));
}

void TQLDM::TransmitterCalcFields(db::Table& table)
{
    table.FieldByName(QStringLiteral("SubmitterEIN"))
        .SetAsString(Vexa::FormatTIN(QStringLiteral("EIN"), table.FieldByName(QStringLiteral("EIN")).AsString(),
                                     Main::SuppressDashes));
    for (const auto& [zipField, codeField, extField] :
         {std::tuple{"Zip", "ZipCode", "ZipExt"}, std::tuple{"CompanyZip", "CompanyZipCode", "CompanyZipExt"},
          std::tuple{"SubmitterZip", "SubmitterZipCode", "SubmitterZipExt"}}) {
        const QString zip = table.FieldByName(QLatin1String(zipField)).AsString().trimmed();
        const bool nine = zip.size() == 9;
        table.FieldByName(QLatin1String(extField)).SetAsString(nine ? zip.right(4) : QString());
        table.FieldByName(QLatin1String(codeField))
            .SetAsString(nine ? zip.left(5) + QLatin1Char('-') + zip.right(4) : zip);
    }
}

// --- shared-table errors ----------------------------------------------------------------------------------

void TQLDM::DataSetErrorHandler(db::Table& dataSet, const std::exception& error, db::DataAction& action)
{
    SetHourglass(false);
    action = db::daAbort;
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
            action = db::daRetry;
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
