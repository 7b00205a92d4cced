/*
 * Wires the form's table and data source to the window's handlers and carries out the rules those
 * handlers enforce: calculated columns, the values a new return starts with, the checks before a
 * post, the address kept after a post, and the glyphs that show the edit state. IdentityTraits,
 * chosen by the rules' identity, decides which TIN column and control apply, whether the TIN type
 * and corrections checks run, and how the address is kept. InstallDataRules must run before the
 * table is opened, or its BeforeOpen handler cannot take effect. Posting fills lastAddress_,
 * lastOwn_ and LastTINType, and inserting reads them back. Each state change stores the
 * TIN-matching key that the next post compares against, and stateIdMemo_ lasts for one bulk run.
 */
#include "framework/entry/EntryWindow.h"

#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "foundation/qlProg.h"
#include "framework/entry/RecordRules.h"
#include "platform/db/BulkAppending.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/sys/Services.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The TIN type box's choice for a return that has no TIN; it is compared as an exact string.
const QString kNotAvailable = QStringLiteral("N/A");

QString Text(db::Table& table, const char* column) { return table.FieldByName(QLatin1String(column)).AsString(); }
bool Flag(db::Table& table, const char* column) { return table.FieldByName(QLatin1String(column)).AsBoolean(); }
void SetText(db::Table& table, const char* column, const QString& value)
{
    table.FieldByName(QLatin1String(column)).SetAsString(value);
}

// What each kind of identity brings to the rules of its returns.
struct IdentityTraits {
    const char* tinColumn;
    const char* tinControl;  // the edit of the TIN
    bool tinType;       // a TIN type box and its checks
    bool lastTINType;   // a new return starts with the TIN type of the last one
    bool corrections;   // a corrections client's returns are marked G or C and require nothing
    std::vector<const char*> matchKey;  // the columns of the TIN-matching key; none: no key
    bool foreignParts;  // the address kept for the next return has a foreign state, postal code and country
    bool foreignCity;   // a foreign return's city is kept too (the W-2c's foreign city is its City)
    bool recipientColumns;  // the engine works out the taxpayer id, ZIP code, payer's state ids and e-delivery
};

const IdentityTraits& TraitsOf(entry::Identity identity)
{
    static const IdentityTraits recipient{"TIN", "edTIN", true, true, true, {"TINType", "TIN", "Name1"}, false, false, true};
    static const IdentityTraits winner{"TIN", "edTIN", true, false, true, {"TINType", "TIN", "Name1"}, false, false, true};
    static const IdentityTraits employee{"TIN", "edTIN", false, false, false, {}, true, false, false};
    static const IdentityTraits w2cEmployee{"SSN", "edSSN", false, false, false, {"SSN"}, true, true, false};
    switch (identity) {
    case entry::Identity::Winner: return winner;
    case entry::Identity::Employee: return employee;
    case entry::Identity::W2cEmployee: return w2cEmployee;
    case entry::Identity::Recipient: break;
    }
    return recipient;
}

// The key that tells whether a return was changed in what TIN matching looked at.
QString TINMatchKeyOf(db::Table& table, const IdentityTraits& traits)
{
    QString key;
    for (const char* column : traits.matchKey)
        key += Text(table, column).trimmed();
    return key;
}

// Returns false both when the column is missing and when it is false, so forms without a Foreign
// or CorrectedC column count as domestic and not corrected.
bool FlagIfThere(db::Table& table, const char* column)
{
    const db::Field* field = table.FindField(QLatin1String(column));
    return field && field->AsBoolean();
}

// The state glyph's colours: silver, yellow, money green and sky blue.
const QColor kSilver(192, 192, 192);
const QColor kYellow(255, 255, 0);
const QColor kMoneyGreen(192, 220, 192);
const QColor kSkyBlue(166, 202, 240);

// QLabel does not paint its Window role unless auto-fill is on. A null glyph is ignored, so
// windows without the status label still work.
void PaintGlyph(QLabel* glyph, const QColor& colour, const QString& hint)
{
    if (!glyph)
        return;
    glyph->setAutoFillBackground(true);
    QPalette palette = glyph->palette();
    palette.setColor(QPalette::Window, colour);
    glyph->setPalette(palette);
    glyph->setToolTip(hint);
}

// The database-state glyph names the state its colour shows.
QString StateCaption(db::DataSetState state)
{
    // Any state other than these four reads as Inactive.
    switch (state) {
    case db::dsBrowse: return QStringLiteral("Browsing");
    case db::dsEdit: return QStringLiteral("Editing");
    case db::dsInsert: return QStringLiteral("Adding");
    case db::dsCalcFields: return QStringLiteral("Calculate");
    default: return QStringLiteral("Inactive");
    }
}

}  // namespace

void TEntryWindow::InstallDataRules()
{
    db::Table& table = txForm();
    table.BeforeOpen = [this](db::Table&) { txFormBeforeOpen(); };
    table.AfterOpen = [this](db::Table&) { txFormAfterOpen(); };
    // Edit, post and delete errors all go to the single DataSetEditError handler.
    const auto error = [this](db::Table& t, const std::exception& e, db::DataAction& a) { DataSetEditError(t, e, a); };
    table.OnEditError = error;
    table.OnPostError = error;
    table.OnDeleteError = error;
    DataSource->OnStateChange = [this](ui::DataSource&) { DataSourceStateChange(); };
    DataSource->OnDataChange = [this](ui::DataSource&, db::Field*) { DataSourceDataChange(); };
    table.BeforeInsert = [this](db::Table&) { txFormBeforeInsert(); };
    table.AfterInsert = [this](db::Table&) { txFormAfterInsert(); };
    table.BeforePost = [this](db::Table&) { txFormBeforePost(); };
    table.AfterPost = [this](db::Table&) { txFormAfterPost(); };
    table.OnCalcFields = [this](db::Table&) { txFormCalcFields(); };
    // The calculated columns of a recipient's return, then the form's own;
    // an employee's form describes all of its own.
    if (TraitsOf(Rules().identity).recipientColumns) {
        // Recipient-type forms first get the engine's columns: TaxpayerID, ZipCode, one column per
        // state id at its own size, and EDelivers. txFormCalcFields fills them by these same
        // names.
        table.AddCalcField(QStringLiteral("TaxpayerID"), db::FieldType::String, 11);
        table.AddCalcField(QStringLiteral("ZipCode"), db::FieldType::String, 9);
        for (const entry::StateIdColumn& id : desc_.frameData.stateIds)
            table.AddCalcField(id.id, db::FieldType::String, id.size);
        table.AddCalcField(QStringLiteral("EDelivers"), db::FieldType::String, 150);
    }
    // The rules' own calculated columns are added for every identity, after the engine's columns.
    for (const entry::RecordRulesDesc::CalcColumn& column : Rules().calculated)
        table.AddCalcField(QLatin1String(column.name), column.type, column.size);
}

// True only when the identity accepts corrections and the client is marked for corrected returns,
// so employee identities never count.
bool TEntryWindow::FilesCorrections()
{
    return TraitsOf(Rules().identity).corrections && CorrectionsClient();
}

bool TEntryWindow::CorrectionsClient()
{
    // Looked up, not found: the client cursor stays where client management left it.
    const QString id = ClientId.isEmpty() ? Main::ClientOnLine : ClientId;
    // False when there is no data module or its client table is closed. Otherwise the result is
    // the CorrectedReturns value of the client found by Id, using the client on line when the
    // window has no ClientId yet.
    return QLDM && QLDM->Client.Active() &&
           QLDM->Client.Lookup(QStringLiteral("Id"), {id}, QStringLiteral("CorrectedReturns")).toBool();
}

// ---- the table's events -------------------------------------------------------------------

void TEntryWindow::txFormBeforeOpen()
{
    // With no index set, the table opens on IX_DEFAULT.
    if (txForm().IndexName().isEmpty())
        txForm().SetIndexName(QStringLiteral("IX_DEFAULT"));
    // A form type locked for the client opens read-only.
    txForm().SetReadOnly(IsFormLocked(Desc().formName));
}

void TEntryWindow::txFormAfterOpen()
{
    // The window takes the client on line as its own. The lock hint and the glyph then follow
    // whether the opened table can be modified, and a locked form was opened read-only just
    // before.
    SetClientId(Main::ClientOnLine);
    const bool locked = !txForm().CanModify();
    if (sbLock)
        sbLock->setToolTip(locked ? QStringLiteral("File is locked~(click to unlock)|")
                                  : QStringLiteral("File is unlocked~(click to lock)|"));
    ShowStateGlyph();
}

// Called after opening and on every return to browse, so the browse glyph follows the lock.
void TEntryWindow::ShowStateGlyph()
{
    if (!txForm().CanModify())
        PaintGlyph(RzDBStateStatus1, kYellow, QStringLiteral("File is locked and cannot be altered"));
    else
        PaintGlyph(RzDBStateStatus1, kSilver, QStringLiteral("Click to Edit"));
}

void TEntryWindow::txFormBeforeInsert()
{
    // A modal tool that holds the table (Locate) takes no new return.
    if (ToolbarFrozen)
        rtl::Abort();
}

const entry::RecordRulesDesc& TEntryWindow::Rules() const
{
    return desc_.records ? *desc_.records : entry::RecipientRules();
}

// Null when there is no data module, so every rule hook must accept a missing client.
const db::Table* TEntryWindow::HookClient()
{
    return QLDM ? &ClientRow() : nullptr;
}

// Builds what a new return starts with: the client id, a test of whether a TIN-matching id is
// taken, the client for the hooks, and the carried values. Those values go in this order: the last
// address, the last TIN type, then the form's own remembered values. With no test given, ids are
// checked against the table by BulkTinIdTaken.
RecordRules::NewReturnContext TEntryWindow::NewReturnWith(std::function<bool(qint64)> taken)
{
    RecordRules::NewReturnContext context;
    context.clientId = ClientId;
    if (!taken)
        taken = [this](qint64 id) { return RecordRules::BulkTinIdTaken(txForm(), id); };
    context.taken = std::move(taken);
    // The client row is handed over only when the rules have an insert or save hook that may use
    // it.
    if (Rules().afterInsert || Rules().save)
        context.client = HookClient();
    // What the operator entered last starts the next return.
    if (Main::RepeatCSZ && !TotalsBusy)
        for (auto it = lastAddress_.cbegin(); it != lastAddress_.cend(); ++it)
            context.carried.emplace_back(it.key(), it.value());
    // Only identities that carry the last TIN type (recipients, not winners or employees) do so,
    // and only when one was remembered.
    if (TraitsOf(Rules().identity).lastTINType && !LastTINType.trimmed().isEmpty())
        context.carried.emplace_back(QStringLiteral("TINType"), LastTINType.trimmed());
    // Example: with carryIntoFilledTable set and an empty table, carryOwn is false and the first
    // return gets none of the form's own values. A carriedWithAddress hook further needs the
    // address repeat setting, no totals run and the hook's consent. Blank values are never
    // carried.
    bool carryOwn = !Rules().carryIntoFilledTable || (!TotalsBusy && txForm().RecordCount() > 0);
    if (Rules().carriedWithAddress)
        carryOwn = carryOwn && Main::RepeatCSZ && !TotalsBusy && Rules().carriedWithAddress(HookClient());
    for (const auto& [column, value] : lastOwn_)
        if (carryOwn && !value.toString().trimmed().isEmpty())
            context.carried.emplace_back(column, value);
    return context;
}

void TEntryWindow::txFormAfterInsert()
{
    // Reset at every insert, bulk or interactive.
    carriedReturn_ = false;
    // A bulk run draws each of its returns' TIN-matching numbers against the
    // numbers it read once; the row that only lends it the defaults is not
    // looked up (without an index on the number that reads every return).
    if (db::MakingBulkAppender(txForm())) {
        RecordRules::NewReturn(txForm(), Rules(), NewReturnWith([](qint64) { return false; }));
    } else {
        RecordRules::NewReturn(txForm(), Rules(), NewReturnWith());
        // Only an interactive insert keeps its new-return dates.
        KeepNewReturnDates();
    }
    Main::Window().ShowTINStatus(TINMatchingApplies, QString(), -1);
}

// Checks one described field. If it is empty, the code beeps, focuses the field's control and
// raises an error: message 1006 formatted with the label, else the field's own message number,
// else the label as the text.
void TEntryWindow::RequireFieldInput(const entry::RequiredField& field)
{
    db::Table& table = txForm();
    if ((field.flags & entry::DomesticOnly) && ForeignAt(field.control))
        return;
    // Of a corrections client nothing is required unless the form or its identity says so.
    if (!(field.flags & entry::EvenForCorrections) && TraitsOf(Rules().identity).corrections && CorrectionsClient())
        return;
    // A date counts as entered only if it is non-null, valid and not the zero date. Other fields
    // count when the control's trimmed text is not blank.
    if (field.flags & entry::DateValue) {
        const db::Field* date = table.FindField(field.column);
        if (date && !date->IsNull() && date->AsDate().isValid() && date->AsDate() != rtl::ZeroDate())
            return;
    } else if (!ControlText(field.control, field.column).trimmed().isEmpty()) {
        return;
    }
    ui::Beep();
    FocusControl(field.control);
    if (field.message == 1006)
        Vexa::RaiseResFmtError(1006, {field.label});
    if (field.message)
        Vexa::RaiseResError(field.message);
    Vexa::RaiseError(field.label);
}

// Runs twice per post, first for the fields flagged BeforeTINCheck and then for the rest, so the
// TIN checks fall between the two groups. The form check runs just before the field whose index
// equals checkPlace, in whichever pass holds that field.
void TEntryWindow::RequireDescribedFields(bool beforeTINCheck)
{
    // The form's own check stands at its place among the fields; its rule may waive them all.
    const std::vector<entry::RequiredField>& fields = desc_.frameData.required;
    const entry::RecordRulesDesc& rules = Rules();
    // Asked once per pass. When the waiver holds, no field is required, but the form check still
    // runs at its place.
    const bool waived = rules.requiredWaived && rules.requiredWaived(txForm(), HookClient());
    for (size_t i = 0; i < fields.size(); ++i) {
        if (bool(fields[i].flags & entry::BeforeTINCheck) != beforeTINCheck)
            continue;
        if (int(i) == rules.checkPlace)
            RunFormCheck();
        if (!waived)
            RequireFieldInput(fields[i]);
    }
    // Example: with five fields and a checkPlace of 5 or more, the loop never meets that index, so
    // the check runs after the second pass.
    if (!beforeTINCheck && rules.checkPlace >= 0 && size_t(rules.checkPlace) >= fields.size())
        RunFormCheck();
}

void TEntryWindow::RunFormCheck()
{
    const entry::RecordRulesDesc& rules = Rules();
    if (!rules.check)
        return;
    // With no hook or no refusal nothing happens. A refusal focuses its control and raises its
    // message number if it has one, else its text.
    const std::optional<entry::Refusal> refusal = rules.check(txForm(), HookClient());
    if (!refusal)
        return;
    FocusControl(refusal->control);
    if (refusal->message)
        Vexa::RaiseResError(refusal->message);
    Vexa::RaiseError(refusal->text);
}

void TEntryWindow::txFormBeforePost()
{
    // While a locate tool holds the table or a bulk update runs, a post skips every stamp and
    // check below.
    if (ToolbarFrozen || BulkUpdateBusy)
        return;
    db::Table& table = txForm();
    const entry::RecordRulesDesc& rules = Rules();
    const IdentityTraits& traits = TraitsOf(rules.identity);
    // The stamp is told whether this is an insert, with the current time and the Windows user
    // name. It and the save hook still run during imports and reports, which skip only the checks
    // that follow.
    RecordRules::Stamp(table, table.State() == db::dsInsert, sys::Now(), Vexa::WindowsUserName());
    if (rules.save)
        RecordRules::Apply(table, rules.save(table, HookClient()));

    if (ImportBusy || ReportBusy)
        return;
    // A missing or blank DeliveryPoint is left as it is.
    if (db::Field* point = table.FindField(QStringLiteral("DeliveryPoint")); point && Vexa::NotBlank(point->AsString()))
        point->SetAsString(Vexa::PadLeftZeros(2, point->AsString().trimmed()));

    // A corrections client's return must carry the G or C mark; otherwise message 1046 is raised
    // at the G box.
    if (traits.corrections && CorrectionsClient() && !Flag(table, "CorrectedG") && !Flag(table, "CorrectedC")) {
        FocusControl(QStringLiteral("chCorrectedG"));
        Vexa::RaiseResError(1046);
    }
    // kBeforeTIN places the form check ahead of every described field.
    if (rules.checkPlace == entry::RecordRulesDesc::kBeforeTIN)
        RunFormCheck();
    RequireDescribedFields(true);
    const QString tinColumn = QLatin1String(traits.tinColumn);
    const QString tin = ControlText(QStringLiteral("edTIN"), tinColumn).trimmed();
    if (traits.tinType) {
        const bool notAvailable = ControlText(QStringLiteral("coTINType"), QStringLiteral("TINType")) == kNotAvailable;
        // The TIN and an N/A type must disagree. Traced: an empty TIN with type SSN gives true ==
        // true, so message 517 is shown and the TIN takes focus. A filled TIN with N/A gives false
        // == false, so message 518 is shown and the type box opens its list.
        if (tin.isEmpty() == !notAvailable) {
            Vexa::MessageBoxRes(tin.isEmpty() ? 517 : 518, 516, 1, 0, 0);
            if (tin.isEmpty()) {
                FocusControl(QStringLiteral("edTIN"));
            } else {
                FocusControl(QStringLiteral("coTINType"));
                if (auto* combo = qobject_cast<QComboBox*>(Control(QStringLiteral("coTINType"))))
                    combo->showPopup();
            }
            rtl::Abort();
        }
    }
    RequireDescribedFields(false);
    // The described limits, in their order: the first one broken is asked about at its box.
    for (const entry::BoxLimit& limit : Desc().boxLimits)
        if (entry::Breaks(table, limit)) {
            if (const entry::Entry* box = entry::FindEntryOfColumn(Desc(), limit.column))
                FocusControl(box->control);
            Vexa::RaiseResError(limit.message);
        }
    // ValidateBoxes runs only after every described limit has passed.
    ValidateBoxes();

    // A changed TIN, TIN type or name voids the earlier TIN-matching result.
    if (!traits.matchKey.empty() && TINMatchKey != TINMatchKeyOf(table, traits))
        SetText(table, "BulkTinResult", QString());

    // The duplicate test reads the rules' duplicate column through the identity's TIN control.
    // With no duplicate column, the test never runs.
    const QString tinControl = QLatin1String(traits.tinControl);
    const QString duplicate =
        rules.duplicateTINColumn.isEmpty() ? QString() : ControlText(tinControl, rules.duplicateTINColumn).trimmed();
    // Runs only for a new return that is not a C correction, with the alert setting on, when the
    // TIN already exists under IX_TIN for this client. Yes keeps the post, No raises 1055 at the
    // TIN, and any other answer clears PostBusy, cancels the insert and raises 1056.
    if (Main::DupTINAlert && !duplicate.isEmpty() && table.State() == db::dsInsert &&
        !FlagIfThere(table, "CorrectedC") && Vexa::KeyExists({duplicate}, table, QStringLiteral("IX_TIN"), ClientId)) {
        switch (Vexa::ConfirmDuplicateTIN(duplicate)) {
        case ui::Yes:
            break;
        case ui::No:
            FocusControl(tinControl);
            Vexa::RaiseResError(1055);
        default:
            FocusControl(tinControl);
            PostBusy = false;
            table.Cancel();
            Vexa::RaiseResError(1056);
        }
    }
}

void TEntryWindow::txFormAfterPost()
{
    // Skipped in the same busy states as the checks before a post. Otherwise the address is
    // remembered and the identity lookup is saved under the posted row's Counter.
    if (ImportBusy || ReportBusy || BulkUpdateBusy || ToolbarFrozen)
        return;
    RememberLastAddress();
    db::Table& table = txForm();
    const entry::RecordRulesDesc& rules = Rules();
    const qint64 counter = table.FieldByName(QStringLiteral("Counter")).AsInteger();
    switch (rules.lookup) {
    case entry::IdentityLookup::Recipient: QLDM->SaveRecipientLookup(table, counter); break;
    case entry::IdentityLookup::Employee: QLDM->SaveEmployeeLookup(table, counter); break;
    case entry::IdentityLookup::None: break;
    }
}

void TEntryWindow::RememberLastAddress()
{
    db::Table& table = txForm();
    const IdentityTraits& traits = TraitsOf(Rules().identity);
    // The form's own values go with the address: the window opens with those
    // of its last return, as a post leaves those of the return just saved.
    if (Rules().afterPost)
        for (auto& [column, value] : Rules().afterPost(table, HookClient())) {
            // Each value from the hook replaces the kept value of its column in place, or is
            // appended when the column is new, so the first order seen is kept.
            const auto kept = std::find_if(lastOwn_.begin(), lastOwn_.end(),
                                           [&column](const auto& pair) { return pair.first == column; });
            if (kept == lastOwn_.end())
                lastOwn_.emplace_back(column, value);
            else
                kept->second = value;
        }
    if (traits.tinType)
        LastTINType = Text(table, "TINType");
    // Stores a column's value, or an empty string when empty is set, under the field's own name,
    // and skips columns the form lacks. The empty stores overwrite what an earlier return left, so
    // switching between foreign and domestic carries no stale parts.
    const auto keep = [this, &table](std::initializer_list<const char*> columns, bool empty = false) {
        for (const char* column : columns)
            if (const db::Field* field = table.FindField(QLatin1String(column)))
                lastAddress_.insert(field->FieldName(), empty ? QVariant(QString()) : field->Value());
    };
    const bool foreign = FlagIfThere(table, "Foreign");
    // Recipients and winners: the address is kept as the single line of a foreign return or as the
    // domestic parts.
    if (!traits.foreignParts) {
        // A foreign return keeps its one line; the domestic ones stay as they were.
        if (foreign)
            keep({"Street3"});
        else
            keep({"City", "State", "Zip", "ZipExt"});
        return;
    }
    keep({"Foreign"});
    // Example: a foreign W-2c return keeps its foreign state, postal code, country and City, and
    // blanks State, Zip and ZipExt. A plain employee's foreign return blanks City too, since its
    // traits keep no foreign city.
    if (foreign) {
        keep({"ForeignState", "ForeignPostalCode", "CountryCode"});
        keep({"State", "Zip", "ZipExt"}, true);
        keep({"City"}, !traits.foreignCity);
    } else {
        keep({"City", "State", "Zip", "ZipExt"});
        keep({"ForeignState", "ForeignPostalCode", "CountryCode"}, true);
    }
}

void TEntryWindow::txFormCalcFields()
{
    // Skipped during imports and while a locate tool holds the table.
    if (ImportBusy || ToolbarFrozen)
        return;
    db::Table& table = txForm();
    // Employee identities only show the notes image and run the rules' and the form's own
    // calculations.
    if (!TraitsOf(Rules().identity).recipientColumns) {
        if (const db::Field* notes = table.FindField(QStringLiteral("Notes")))
            ShowNotesImage(Vexa::NotBlank(notes->AsString()));
        if (Rules().calc)
            RecordRules::Apply(table, Rules().calc(table, HookClient()));
        CalcFormFields(table);
        return;
    }
    // This global is set from whichever row was calculated last.
    Main::CurrentReturnCorrectedG = Flag(table, "CorrectedG");
    ShowNotesImage(Vexa::NotBlank(Text(table, "Notes")));
    // Indexed by the descriptor's row in the program's form types.
    const TFormTypeInfo& formType = Main::FormTypes[size_t(desc_.row)];
    SetText(table, "EDelivers",
            EDeliveryCode(Flag(table, "CorrectedC"), Flag(table, "CorrectedG"), QString::fromLatin1(Main::kYearTag),
                          FormName, QLDM->Client.FieldByName(QStringLiteral("TIN")).AsString(),
                          QLDM->Client.FieldByName(QStringLiteral("Name1")).AsString(), Text(table, "TIN"),
                          Text(table, "Email"), QString::fromLatin1(formType.EDelivery)));
    const QString tinType = Text(table, "TINType");
    const QString tin = Text(table, "TIN");
    // The rules' calculations run after these columns are set, so they can read the taxpayer id
    // and ZipCode. Example: Zip "12345" with ZipExt "6789" gives ZipCode "123456789".
    SetText(table, "TaxpayerID", TruncateMailTINs ? Vexa::FormatTINMasked(tinType, tin, Main::SuppressDashes)
                                                  : Vexa::FormatTIN(tinType, tin, Main::SuppressDashes));
    SetText(table, "ZipCode", Text(table, "Zip") + Text(table, "ZipExt"));
    if (Rules().calc)
        RecordRules::Apply(table, Rules().calc(table, HookClient()));
    CalcFormFields(table);
    // While a long run shows its progress the bar moves once a row, and the
    // payer's state ids are not looked up.
    if (qlProgress && qlProgress->isVisible()) {
        qlProgress->ProgressBar->IncPartsByOne();
        return;
    }
    // Each id column gets the payer's id in the upper-cased state named by its state column. A
    // missing state column gives an empty id, and a trimmed column drops spaces.
    for (const entry::StateIdColumn& column : desc_.frameData.stateIds) {
        const db::Field* code = table.FindField(column.state);
        const QString id = code ? PayerStateId(code->AsString().toUpper()) : QString();
        table.FieldByName(column.id).SetAsString(column.trimmed ? id.trimmed() : id);
    }
}

QString TEntryWindow::PayerStateId(const QString& state)
{
    // Empty while the state id table is closed.
    if (!QLDM->Csid.Active())
        return {};
    const quint64 run = BulkJob::RunNumber();
    // A new run number clears the memo. Outside a run the number is 0, so every call looks the id
    // up again and nothing is stored.
    if (run != stateIdMemo_.run) {
        stateIdMemo_.ids.clear();
        stateIdMemo_.run = run;
    }
    // The newline keeps the client and the state apart: client 12 with state CA gives "12\nCA".
    const QString key = Main::ClientOnLine + QLatin1Char('\n') + state;
    if (run)
        if (const auto it = stateIdMemo_.ids.constFind(key); it != stateIdMemo_.ids.cend())
            return *it;
    const QString id = QLDM->Csid
                           .Lookup(QStringLiteral("ClientID;State"), {Main::ClientOnLine, state},
                                   QStringLiteral("StateID"))
                           .toString();
    if (run)
        stateIdMemo_.ids.insert(key, id);
    return id;
}

// ---- the data source's events --------------------------------------------------------------------

void TEntryWindow::DataSourceStateChange()
{
    db::Table& table = txForm();
    const db::DataSetState state = DataSource->State();
    // The mapping is browse 1, edit 2, insert 3, anything else 0; the onStateChange hook below
    // gets the same numbers.
    SetEditState(state == db::dsBrowse ? 1 : state == db::dsEdit ? 2 : state == db::dsInsert ? 3 : 0);

    const IdentityTraits& traits = TraitsOf(Rules().identity);
    QWidget* focused = QApplication::focusWidget();
    // The warning appears only when editing starts with focus on the TIN or its type box and the
    // TIN is filled. It does not appear during imports, when suppressed, or for a corrections
    // client.
    if (state == db::dsEdit && !ImportBusy && !SuppressTINWarning && table.Active() &&
        Vexa::NotBlank(Text(table, traits.tinColumn)) && focused &&
        (focused == Control(QLatin1String(traits.tinControl)) || focused == Control(QStringLiteral("coTINType"))) &&
        !(traits.corrections && CorrectionsClient()))
        Vexa::MessageBoxFmt(QStringLiteral("You are requesting to change this %s's taxpayer id number!") + kCrLf + kCrLf +
                                QStringLiteral("If this is not your intention, select \"Cancel\" from the 'File' menu."),
                            QStringLiteral("WARNING"), 1, 0, 3, {RecipientNoun}, {});
    // A suppression lasts for one state change only.
    SetSuppressTINWarning(false);
    if (PaintBox)
        PaintBox->update();
    UpdateLocatorVisibility();
    ShowBNoticePane();

    if (RzDBStateStatus1)
        RzDBStateStatus1->setText(StateCaption(state));
    switch (state) {
    case db::dsBrowse:
        Main::Window().ShowMessage(QString(), QString());
        ShowStateGlyph();
        break;
    case db::dsEdit: PaintGlyph(RzDBStateStatus1, kMoneyGreen, QString()); break;
    case db::dsInsert: PaintGlyph(RzDBStateStatus1, kSkyBlue, QString()); break;
    default: break;
    }

    // Everything below reads the table, so an inactive table stops here.
    if (!table.Active())
        return;
    // A return can be voided only when it has been saved and the table has returns.
    if (chVoid)
        chVoid->setEnabled(state != db::dsInsert && RecordCount() > 0);
    // The key taken here is what the next post compares against before it clears the TIN-matching
    // result.
    if (!traits.matchKey.empty())
        SetTINMatchKey(TINMatchKeyOf(table, traits));
    // Entries flagged TabStopOnInsert can take Tab focus only while a return is being added;
    // otherwise they are reached by click.
    for (const entry::Box& box : desc_.boxes)
        for (const entry::Entry& e : box.entries)
            if (QWidget* control = (e.flags & entry::TabStopOnInsert) ? Control(e.control) : nullptr)
                control->setFocusPolicy(state == db::dsInsert ? Qt::StrongFocus : Qt::ClickFocus);
    if (Rules().onStateChange)
        Rules().onStateChange(*this, state == db::dsBrowse ? 1 : state == db::dsEdit ? 2 : state == db::dsInsert ? 3 : 0);
}

void TEntryWindow::DataSourceDataChange()
{
    ShowRecordNumber();
    ShowTINMatchingStatus();
    ShowOwnForeignBlocks();
}

void TEntryWindow::CancelEdits()
{
    db::Table& table = txForm();
    const db::DataSetState state = table.State();
    const IdentityTraits& traits = TraitsOf(Rules().identity);
    // A new return counts as untouched when its TIN is blank and, where there is a TIN type box,
    // the type is not N/A. It is cancelled without asking.
    const bool untouched =
        state == db::dsInsert &&
        ControlText(QLatin1String(traits.tinControl), QLatin1String(traits.tinColumn)).trimmed().isEmpty() &&
        (!traits.tinType || ControlText(QStringLiteral("coTINType"), QStringLiteral("TINType")) != kNotAvailable);
    const bool editing = state == db::dsEdit || state == db::dsInsert;
    // Other edits and inserts ask first and are kept if the operator declines. In browse state the
    // Cancel goes ahead unasked.
    if (!untouched && editing && !Vexa::ConfirmCancelChanges())
        return;
    table.Cancel();
    // After an untouched cancel, focus goes to the box a return starts at. Otherwise it goes to
    // the start box, or to edTIN when none is set.
    FocusControl(untouched ? ReturnStartBox() : desc_.startBox.isEmpty() ? QStringLiteral("edTIN") : desc_.startBox);
}

QString TEntryWindow::TINColumn() const { return QLatin1String(TraitsOf(Rules().identity).tinColumn); }

QString TEntryWindow::ReturnStartBox()
{
    // Only an empty table starts at firstReturnBox, so the first return of a form can begin
    // somewhere other than later ones.
    if (!desc_.firstReturnBox.isEmpty() && txForm().RecordCount() == 0)
        return desc_.firstReturnBox;
    return desc_.startBox.isEmpty() ? QStringLiteral("edTIN") : desc_.startBox;
}
