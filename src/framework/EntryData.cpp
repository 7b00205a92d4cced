#include "framework/EntryWindow.h"

#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "foundation/qlProg.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/sys/Services.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kNotAvailable = QStringLiteral("N/A");
constexpr qint64 kLastBulkTinId = 9999999;

QString Text(db::Table& table, const char* column) { return table.FieldByName(QLatin1String(column)).AsString(); }
bool Flag(db::Table& table, const char* column) { return table.FieldByName(QLatin1String(column)).AsBoolean(); }
void SetText(db::Table& table, const char* column, const QString& value)
{
    table.FieldByName(QLatin1String(column)).SetAsString(value);
}

// The key that tells whether a return was changed in what TIN matching looked at.
QString TINMatchKeyOf(db::Table& table)
{
    return Text(table, "TINType").trimmed() + Text(table, "TIN").trimmed() + Text(table, "Name1").trimmed();
}

// The state glyph's colours: silver, yellow, money green and sky blue.
const QColor kSilver(192, 192, 192);
const QColor kYellow(255, 255, 0);
const QColor kMoneyGreen(192, 220, 192);
const QColor kSkyBlue(166, 202, 240);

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
    const auto error = [this](db::Table& t, const std::exception& e, db::DataAction& a) { DataSetEditError(t, e, a); };
    table.OnEditError = error;
    table.OnPostError = error;
    table.OnDeleteError = error;
    DataSource->OnStateChange = [this](ui::DataSource&) { DataSourceStateChange(); };
    DataSource->OnDataChange = [this](ui::DataSource&, db::Field*) { DataSourceDataChange(); };
    // A wage form brings rules of its own.
    if (!desc_.returnsRules)
        return;
    table.BeforeInsert = [this](db::Table&) { txFormBeforeInsert(); };
    table.AfterInsert = [this](db::Table&) { txFormAfterInsert(); };
    table.BeforePost = [this](db::Table&) { txFormBeforePost(); };
    table.AfterPost = [this](db::Table&) { txFormAfterPost(); };
    table.OnCalcFields = [this](db::Table&) { txFormCalcFields(); };
    table.AddCalcField(QStringLiteral("TaxpayerID"), db::FieldType::String, 11);
    table.AddCalcField(QStringLiteral("ZipCode"), db::FieldType::String, 9);
    for (const entry::StateIdColumn& id : desc_.frameData.stateIds)
        table.AddCalcField(id.id, db::FieldType::String, id.size);
    table.AddCalcField(QStringLiteral("EDelivers"), db::FieldType::String, 150);
}

bool TEntryWindow::CorrectionsClient()
{
    // Looked up, not found: the client cursor stays where client management left it.
    const QString id = ClientId.isEmpty() ? Main::ClientOnLine : ClientId;
    return QLDM && QLDM->Client.Active() &&
           QLDM->Client.Lookup(QStringLiteral("Id"), {id}, QStringLiteral("CorrectedReturns")).toBool();
}

// ---- the table's events -------------------------------------------------------------------

void TEntryWindow::txFormBeforeOpen()
{
    if (txForm().IndexName().isEmpty())
        txForm().SetIndexName(QStringLiteral("IX_DEFAULT"));
    // A form type locked for the client opens read-only.
    txForm().SetReadOnly(IsFormLocked(Desc().formName));
}

void TEntryWindow::txFormAfterOpen()
{
    SetClientId(Main::ClientOnLine);
    const bool locked = !txForm().CanModify();
    if (sbLock)
        sbLock->setToolTip(locked ? QStringLiteral("File is locked~(click to unlock)|")
                                  : QStringLiteral("File is unlocked~(click to lock)|"));
    ShowStateGlyph();
}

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

qint64 TEntryWindow::NewBulkTinId()
{
    // The number identifies the return in a TIN-matching request, so two
    // returns of one table never share it.
    qint64 id = 0;
    do
        id = sys::RandomInt(1, kLastBulkTinId);
    while (Vexa::KeyExists({id}, txForm(), QStringLiteral("IX_BULKTINID"), QString()));
    return id;
}

void TEntryWindow::txFormAfterInsert()
{
    db::Table& table = txForm();
    SetText(table, "Id", ClientId);
    SetText(table, "BulkTinResult", QString());
    table.FieldByName(QStringLiteral("BulkTinId")).SetAsInteger(NewBulkTinId());
    SetText(table, "RGuid", NewRecordGuid());
    if (qlMain)
        qlMain->ShowTINStatus(TINMatchingApplies, QString(), -1);
    if (Main::RepeatCSZ && !TotalsBusy) {
        SetText(table, "City", LastCity);
        SetText(table, "State", LastState);
        SetText(table, "Zip", LastZip);
        SetText(table, "ZipExt", LastZipExt);
        SetText(table, "Street3", LastForeignLine);
    }
    // Every box starts empty: amounts at zero, marks cleared; then the return's own marks.
    for (int i = 0; i < table.FieldCount(); ++i) {
        db::Field& field = table.Fields(i);
        if (field.Calculated() || field.IsLookup())
            continue;
        if (field.DataType() == db::FieldType::Currency)
            field.SetAsCurrency(Currency());
        else if (field.DataType() == db::FieldType::Boolean)
            field.SetAsBoolean(false);
    }
    table.FieldByName(QStringLiteral("Summary")).SetAsBoolean(true);
    table.FieldByName(QStringLiteral("Mag")).SetAsBoolean(true);
    SetText(table, "TINType", LastTINType.trimmed().isEmpty() ? QStringLiteral("SSN") : LastTINType.trimmed());
    for (const char* column : {"B1Date", "B2Date"})
        if (db::Field* field = table.FindField(QLatin1String(column)))
            field->SetAsDate(rtl::ZeroDate());
}

void TEntryWindow::RequireFieldInput(const entry::RequiredField& field)
{
    db::Table& table = txForm();
    const entry::ForeignAddress& address = desc_.frameData.foreign;
    if ((field.flags & entry::DomesticOnly) && !address.column.isEmpty() &&
        table.FieldByName(address.column).AsBoolean())
        return;
    // Of a corrections client nothing is required unless the form says so.
    if (!(field.flags & entry::EvenForCorrections) && CorrectionsClient())
        return;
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

void TEntryWindow::RequireDescribedFields(bool beforeTINCheck)
{
    for (const entry::RequiredField& field : desc_.frameData.required)
        if (bool(field.flags & entry::BeforeTINCheck) == beforeTINCheck)
            RequireFieldInput(field);
}

void TEntryWindow::txFormBeforePost()
{
    if (ToolbarFrozen || BulkUpdateBusy)
        return;
    db::Table& table = txForm();
    const QDateTime now = sys::Now();
    const QString user = Vexa::WindowsUserName();
    if (table.State() == db::dsInsert) {
        table.FieldByName(QStringLiteral("CreateDate")).SetAsDateTime(now);
        SetText(table, "CreateUser", user);
        table.FieldByName(QStringLiteral("CreateDay")).SetAsDate(now.date());
    }
    table.FieldByName(QStringLiteral("UpdateDate")).SetAsDateTime(now);
    SetText(table, "UpdateUser", user);
    table.FieldByName(QStringLiteral("UpdateDay")).SetAsDate(now.date());

    if (ImportBusy || ReportBusy)
        return;
    if (db::Field* point = table.FindField(QStringLiteral("DeliveryPoint")); point && Vexa::NotBlank(point->AsString()))
        point->SetAsString(Vexa::PadLeftZeros(2, point->AsString().trimmed()));

    if (CorrectionsClient() && !Flag(table, "CorrectedG") && !Flag(table, "CorrectedC")) {
        FocusControl(QStringLiteral("chCorrectedG"));
        Vexa::RaiseResError(1046);
    }
    RequireDescribedFields(true);
    const QString tin = ControlText(QStringLiteral("edTIN"), QStringLiteral("TIN")).trimmed();
    const bool notAvailable = ControlText(QStringLiteral("coTINType"), QStringLiteral("TINType")) == kNotAvailable;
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
    RequireDescribedFields(false);
    // The described limits, in their order: the first one broken is asked about at its box.
    for (const entry::BoxLimit& limit : Desc().boxLimits)
        if (entry::Breaks(table, limit)) {
            if (const entry::Entry* box = entry::FindEntryOfColumn(Desc(), limit.column))
                FocusControl(box->control);
            Vexa::RaiseResError(limit.message);
        }
    ValidateBoxes();

    // A changed TIN, TIN type or name voids the earlier TIN-matching result.
    if (TINMatchKey != TINMatchKeyOf(table))
        SetText(table, "BulkTinResult", QString());

    if (Main::DupTINAlert && table.State() == db::dsInsert && !Flag(table, "CorrectedC") && !tin.isEmpty() &&
        Vexa::KeyExists({tin}, table, QStringLiteral("IX_TIN"), ClientId)) {
        switch (Vexa::ConfirmDuplicateTIN(tin)) {
        case ui::Yes:
            break;
        case ui::No:
            FocusControl(QStringLiteral("edTIN"));
            Vexa::RaiseResError(1055);
        default:
            FocusControl(QStringLiteral("edTIN"));
            PostBusy = false;
            table.Cancel();
            Vexa::RaiseResError(1056);
        }
    }
}

void TEntryWindow::txFormAfterPost()
{
    if (ImportBusy || ReportBusy || BulkUpdateBusy || ToolbarFrozen)
        return;
    RememberLastAddress();
    QLDM->SaveRecipientLookup(txForm(), txForm().FieldByName(QStringLiteral("Counter")).AsInteger());
}

void TEntryWindow::RememberLastAddress()
{
    if (!desc_.returnsRules)
        return;
    db::Table& table = txForm();
    LastTINType = Text(table, "TINType");
    if (Flag(table, "Foreign")) {
        LastForeignLine = Text(table, "Street3");
    } else {
        LastCity = Text(table, "City");
        LastState = Text(table, "State");
        LastZip = Text(table, "Zip");
        LastZipExt = Text(table, "ZipExt");
    }
}

void TEntryWindow::txFormCalcFields()
{
    if (ImportBusy || ToolbarFrozen)
        return;
    db::Table& table = txForm();
    Main::CurrentReturnCorrectedG = Flag(table, "CorrectedG");
    ShowNotesImage(Vexa::NotBlank(Text(table, "Notes")));
    const TFormTypeInfo& formType = Main::FormTypes[size_t(desc_.row)];
    SetText(table, "EDelivers",
            EDeliveryCode(Flag(table, "CorrectedC"), Flag(table, "CorrectedG"), QString::fromLatin1(Main::kYearTag),
                          FormName, QLDM->Client.FieldByName(QStringLiteral("TIN")).AsString(),
                          QLDM->Client.FieldByName(QStringLiteral("Name1")).AsString(), Text(table, "TIN"),
                          Text(table, "Email"), QString::fromLatin1(formType.EDelivery)));
    const QString tinType = Text(table, "TINType");
    const QString tin = Text(table, "TIN");
    SetText(table, "TaxpayerID", TruncateMailTINs ? Vexa::FormatTINMasked(tinType, tin, Main::SuppressDashes)
                                                  : Vexa::FormatTIN(tinType, tin, Main::SuppressDashes));
    SetText(table, "ZipCode", Text(table, "Zip") + Text(table, "ZipExt"));
    CalcFormFields(table);
    // While a long run shows its progress the bar moves once a row, and the
    // payer's state ids are not looked up.
    if (qlProgress && qlProgress->isVisible()) {
        qlProgress->ProgressBar->IncPartsByOne();
        return;
    }
    for (const entry::StateIdColumn& column : desc_.frameData.stateIds) {
        db::Field* code = table.FindField(column.state);
        const QVariant id = code && QLDM->Csid.Active() ? QLDM->Csid.Lookup(QStringLiteral("ClientID;State"),
                                                       {Main::ClientOnLine, code->AsString().toUpper()},
                                                       QStringLiteral("StateID"))
                                 : QVariant();
        table.FieldByName(column.id).SetAsString(id.toString());
    }
}

// ---- the data source's events --------------------------------------------------------------------

void TEntryWindow::DataSourceStateChange()
{
    db::Table& table = txForm();
    const db::DataSetState state = DataSource->State();
    SetEditState(state == db::dsBrowse ? 1 : state == db::dsEdit ? 2 : state == db::dsInsert ? 3 : 0);

    QWidget* focused = QApplication::focusWidget();
    if (state == db::dsEdit && !ImportBusy && !SuppressTINWarning && Vexa::NotBlank(Text(table, "TIN")) && focused &&
        (focused == Control(QStringLiteral("edTIN")) || focused == Control(QStringLiteral("coTINType"))) &&
        !CorrectionsClient())
        Vexa::MessageBoxFmt(QStringLiteral("You are requesting to change this %s's taxpayer id number!") + kCrLf + kCrLf +
                                QStringLiteral("If this is not your intention, select \"Cancel\" from the 'File' menu."),
                            QStringLiteral("WARNING"), 1, 0, 3, {RecipientNoun}, {});
    SetSuppressTINWarning(false);
    if (PaintBox)
        PaintBox->update();
    UpdateLocatorVisibility();

    if (RzDBStateStatus1)
        RzDBStateStatus1->setText(StateCaption(state));
    switch (state) {
    case db::dsBrowse:
        if (qlMain)
            qlMain->ShowMessage(QString(), QString());
        ShowStateGlyph();
        break;
    case db::dsEdit: PaintGlyph(RzDBStateStatus1, kMoneyGreen, QString()); break;
    case db::dsInsert: PaintGlyph(RzDBStateStatus1, kSkyBlue, QString()); break;
    default: break;
    }

    if (!table.Active())
        return;
    if (chVoid)
        chVoid->setEnabled(state != db::dsInsert && RecordCount() > 0);
    if (desc_.returnsRules)
        SetTINMatchKey(TINMatchKeyOf(table));
    for (const entry::Box& box : desc_.boxes)
        for (const entry::Entry& e : box.entries)
            if (QWidget* control = (e.flags & entry::TabStopOnInsert) ? Control(e.control) : nullptr)
                control->setFocusPolicy(state == db::dsInsert ? Qt::StrongFocus : Qt::ClickFocus);
}

void TEntryWindow::DataSourceDataChange()
{
    ShowRecordNumber();
    ShowTINMatchingStatus();
}

void TEntryWindow::CancelEdits()
{
    db::Table& table = txForm();
    const db::DataSetState state = table.State();
    const bool untouched = state == db::dsInsert &&
                           ControlText(QStringLiteral("edTIN"), QStringLiteral("TIN")).trimmed().isEmpty() &&
                           ControlText(QStringLiteral("coTINType"), QStringLiteral("TINType")) != kNotAvailable;
    const bool editing = state == db::dsEdit || state == db::dsInsert;
    if (!untouched && editing && !Vexa::ConfirmCancelChanges())
        return;
    table.Cancel();
    FocusControl(QStringLiteral("edTIN"));
}
