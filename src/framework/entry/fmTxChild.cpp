/*
 * Shared behaviour of the return entry windows: lifecycle hooks, the main window's record buttons,
 * the returns data set reached through dataSource_, and services for each record. FormCreate sets
 * CreateBusy and FormShow clears it at its end; while that flag, any other busy flag or
 * ToolbarFrozen is set, UpdateToolbarState leaves the buttons alone. RegisterToolbarActions binds
 * the slot handlers and navigation to the main window's buttons by name and writes their hints;
 * UnregisterToolbarActions clears both. SetRecordCount and SetEditState cache their values and
 * refresh the buttons. Two custom events from the main window reread preferences or refresh data.
 */
#include "framework/entry/fmTxChild.h"

#include "platform/rtl/Format.h"

#include "foundation/GuidGen.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "framework/clients/LocCli.h"
#include "framework/dialogs/uErrorLog.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"
#include "foundation/WebPages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QToolButton>

namespace {

// Joins the lines of the message texts.
const QString kChildCrLf = QStringLiteral("\r\n");

// The main window's buttons bound to the nine slots, in slot order.
const char* const kSlotButtons[] = {"sbNewRecipient", "sbLocateRecipient", "sbDeleteRecipient",
                                    "sbTotals",       "sbPrint",           "sbPrintForms",
                                    "sbMagMedia",     "sbOK",              "sbCancel"};

QToolButton* MainButton(const char* name)
{
    // May return null; every caller checks, so a missing button is skipped.
    return Main::Window().Button(QString::fromLatin1(name));
}

void SetButtonHint(const char* name, const QString& hint)
{
    if (QToolButton* button = MainButton(name))
        button->setToolTip(hint);
}

void EnableButton(const char* name, bool enabled)
{
    if (QToolButton* button = MainButton(name))
        button->setEnabled(enabled);
}

void SetHourglass(bool on)
{
    // Switching off pops every override cursor, not just one, so several unmatched switch-ons are
    // undone at once.
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
}

}  // namespace

TTaxChild::TTaxChild(QWidget* parent) : QWidget(parent) {}

TTaxChild::~TTaxChild() = default;

// ---- lifecycle ------------------------------------------------------------------

void TTaxChild::FormCreate()
{
    Main::Window().ShowMessage(QString(), QString());
    // Holds back toolbar updates until FormShow finishes.
    CreateBusy = true;
    // Deleted explicitly in FormDestroy.
    WarningLog = new TfmErrorLog(this);
    Main::Window().ResetPDFDriver();
}

// The window's data-aware edits. They have no meta-object of their own:
// asked for by type, every line edit (a combo box's too) would answer.
static QList<ui::DBEdit*> DataEdits(QWidget& window)
{
    QList<ui::DBEdit*> edits;
    for (QLineEdit* line : window.findChildren<QLineEdit*>())
        if (auto* edit = dynamic_cast<ui::DBEdit*>(line))
            edits << edit;
    return edits;
}

void TTaxChild::FormShow()
{
    RefreshUpperCaseEdits();
    if (db::Table* table = FormDataSet())
        for (ui::DBEdit* edit : DataEdits(*this)) {
            // A field is found only for edits bound to this window's data source while the table
            // is open; other edits get only the date handling below.
            db::Field* field = edit->GetDataSource() == dataSource_ && table->Active()
                                   ? table->FindField(edit->DataField())
                                   : nullptr;
            const bool amount = field && field->DataType() == db::FieldType::Currency;
            if (amount) {
                edit->SetDecimals(2);
                // Typed text goes through TextToCurrency with the implied-decimal setting.
                edit->OnSetText = &TTaxChild::CurrencyFieldSetText;
                // Shown as money, edited as a plain number with two decimals.
                edit->OnGetText = [](db::Field& f) {
                    return f.IsNull() ? QString() : rtl::FormatCurr(QStringLiteral("0.00"), f.AsCurrency());
                };
                edit->OnGetDisplayText = [](db::Field& f) {
                    // The second section of the format serves negative amounts, so -12.5 shows as
                    // ($12.50).
                    return f.IsNull() ? QString()
                                      : rtl::FormatCurr(QStringLiteral("$#,##0.00;($#,##0.00)"), f.AsCurrency());
                };
            }
            auto* date = dynamic_cast<ui::DBDateEdit*>(edit);
            // The returns tables hold the zero date for no date, which the
            // print and the filing leave blank: so does the box.
            if (date)
                date->SetNoDate(rtl::ZeroDate());
            // A count (of transactions, of shares) that shows 0 holds the box's place as $0.00 does.
            const bool count = field && !date &&
                               (field->DataType() == db::FieldType::Integer ||
                                field->DataType() == db::FieldType::SmallInt || field->DataType() == db::FieldType::Float);
            // Amounts, counts and dates backed by a field get HoldsPlace as their SelectOnClick
            // test, then a Reset.
            if (amount || count || (date && field)) {
                edit->SelectOnClick = [this](db::Field& f) { return HoldsPlace(f); };
                edit->Reset();
            }
        }
    // Cleared only after every edit is set up; the notice comes last.
    CreateBusy = false;
    ShowFirstUseNotice();
}

void TTaxChild::KeepNewReturnDates()
{
    // Records the date columns of a record being inserted, so HoldsPlace can tell an untouched
    // default date. The list is cleared first, so dates from an earlier insert never linger;
    // outside insert state it stays empty.
    newReturnDates_.clear();
    const db::Table* table = FormDataSet();
    if (!table || table->State() != db::dsInsert)
        return;
    for (int i = 0; i < table->FieldCount(); ++i)
        if (const db::Field& field = table->Fields(i);
            field.Kind() == db::FieldKind::Data && field.DataType() == db::FieldType::Date)
            newReturnDates_.emplace_back(field.FieldName(), field.Value());
}

bool TTaxChild::HoldsPlace(const db::Field& field) const
{
    // A null value never holds a place. Numbers hold it only at zero; dates hold it only during
    // insert, while still equal to the value KeepNewReturnDates kept.
    if (field.IsNull())
        return false;
    switch (field.DataType()) {
    case db::FieldType::Currency:
        return field.AsCurrency().IsZero();
    case db::FieldType::Integer:
    case db::FieldType::SmallInt:
        return field.AsInteger() == 0;
    case db::FieldType::Float:
        return field.AsFloat() == 0;
    default:
        break;
    }
    const db::Table* table = FormDataSet();
    if (!table || table->State() != db::dsInsert)
        return false;
    // Only date columns are kept, so a field of any other type finds no match and gives false.
    for (const auto& [column, value] : newReturnDates_)
        if (column == field.FieldName())
            return value == field.Value();
    return false;
}

void TTaxChild::ShowFirstUseNotice()
{
    const QString caption = windowTitle();
    const int blank = caption.indexOf(QLatin1Char(' '));
    // Splits at the first blank: "W-2 C100" gives form "W-2" and rest "C100".
    const QString form = blank < 0 ? caption : caption.left(blank);
    const QString rest = blank < 0 ? QString() : caption.mid(blank + 1);
    const TFormTypeInfo* type = Main::FormTypeOfTitle(form);
    // An unknown form type (null) still gets the notice; a caption beginning with a blank gives an
    // empty form and no notice.
    if (form.isEmpty() || (type && !type->FirstUseNotice))
        return;
    db::Table* client = QLDM ? QLDM->ClientOnLineRow() : nullptr;
    // Skipped for clients flagged for corrected returns, and unless the returns table is open and
    // empty.
    if (client && client->FieldByName(QStringLiteral("CorrectedReturns")).AsBoolean())
        return;
    db::Table* table = FormDataSet();
    if (!table || !table->Active() || !table->IsEmpty())
        return;
    // The last four characters of the prior-year tag.
    const QString priorYear = QString::fromLatin1(Main::kPriorYearTag).right(4);
    const QString text =
        QStringLiteral("Selected Client ID ") + rest + kChildCrLf + QStringLiteral("Selected Returns - ") + form +
        QStringLiteral("  (Depress ALT+F1 for IRS Instructions)") + kChildCrLf + kChildCrLf +
        QStringLiteral("In order to roll forward the selected client's ") + priorYear +
        QStringLiteral(" returns, select") + kChildCrLf + kChildCrLf + QStringLiteral("\"Import -> Roll Forward Prior Year...\" ") +
        kChildCrLf + kChildCrLf + QStringLiteral("from the ") + form + QStringLiteral(" \"File\" menu.") + kChildCrLf + kChildCrLf +
        QStringLiteral("Did you know that you can MINIMIZE KEYSTROKES by specifying which boxes ") +
        QStringLiteral("to use on Form ") + form + QStringLiteral("?  ") +
        QStringLiteral("Simply right-click your mouse on the caption of any ") +
        QStringLiteral("box in order to activate that box's \"Designate Tab Stop\" dialog.");
    Vexa::MessageBoxText(text, QStringLiteral("IMPORTANT - PLEASE READ"), 1, 0, 2);
}

void TTaxChild::FormActivate()
{
    RefreshUpperCaseEdits();
    if (QLDM)
        QLDM->FilterCsidByClient(Main::ClientOnLine);
}

void TTaxChild::FormDestroy()
{
    if (Main::HasWindow()) {
        TMainWindowLink& mainWindow = Main::Window();
        mainWindow.ShowMessage(QString(), QString());
        mainWindow.ClearMessage();
        // The last entry window to close brings client management back.
        const QList<QWidget*> others = mainWindow.EntryWindows();
        // The list may still hold this window, so "last" means empty or only this one.
        const bool last = others.isEmpty() || (others.size() == 1 && others.first() == this);
        // Client management is not reopened while the main window closes or when the client table
        // is closed.
        if (last && !mainWindow.Closing() && QLDM && QLDM->Client.Active())
            mainWindow.OpenClientManagement();
    }
    delete WarningLog.data();
    // Cleared after the delete, so no later use sees the freed log.
    WarningLog = nullptr;
    Main::Window().ResetPDFDriver();
}

void TTaxChild::DataSetEditError(db::Table& dataSet, const std::exception& e, db::DataAction& action)
{
    // The cursor is dropped before any message. Abort is the default answer, and a non-engine
    // error takes code 0 and reaches the general prompt.
    SetHourglass(false);
    action = db::daAbort;
    const auto* engine = dynamic_cast<const db::EngineError*>(&e);
    const auto* rtlError = dynamic_cast<const rtl::Exception*>(&e);
    const QString message = rtlError ? rtlError->Message() : QString::fromLocal8Bit(e.what());
    const QString caption = windowTitle();
    switch (engine ? engine->Code() : 0) {
    case db::kTableLocked:
    case db::kRecordLocked: {
        const QString text = engine->Code() == db::kTableLocked ? QStringLiteral("Table is locked!")
                                                                : QStringLiteral("Record is locked by another user!");
        // Only a Retry answer changes the action; events are processed and the hourglass is put
        // back for the retry that follows.
        if (Vexa::MessageBoxText(text, caption, 3, 0, 3) == ui::Retry) {
            action = db::daRetry;
            QCoreApplication::processEvents();
            SetHourglass(true);
        }
        return;
    }
    case db::kDeletedAtPost:
    case db::kDeletedAtEdit:
        Vexa::MessageBoxText(QStringLiteral("Record was deleted by another user.") + kChildCrLf + QStringLiteral("Form ") +
                                 FormName + QStringLiteral(" will now be refreshed!"),
                             caption, 1, 0, 2);
        // A deleted record reopens the whole table.
        dataSet.Close();
        dataSet.Open();
        return;
    case db::kChangedAtPost:
    case db::kChangedAtEdit:
        Vexa::MessageBoxText(QStringLiteral("This ") + FormName +
                                 QStringLiteral(" was modified by another user and will be refreshed!"),
                             caption, 1, 0, 2);
        // A changed record refreshes the table in place.
        dataSet.Refresh();
        return;
    default: {
        ui::Prompt p;
        p.kind = ui::PromptKind::Error;
        p.text = message;
        p.caption = caption;
        p.buttons = {ui::Ok};
        p.icon = ui::Icon::Stop;
        ui::ShowPrompt(p);
        return;
    }
    }
}

// ---- record buttons -----------------------------------------------------------------

void TTaxChild::SetToolbarAction(int slot, std::function<void()> handler)
{
    // A slot outside slNew to slCancel is ignored.
    if (slot >= slNew && slot <= slCancel)
        toolbarSlots_[size_t(slot)] = std::move(handler);
}

void TTaxChild::RegisterToolbarActions()
{
    if (!Main::HasWindow())
        return;
    TMainWindowLink& mainWindow = Main::Window();
    for (int slot = slNew; slot <= slCancel; ++slot)
        mainWindow.BindRecordButton(QString::fromLatin1(kSlotButtons[slot]), toolbarSlots_[size_t(slot)]);
    mainWindow.BindRecordButton(QStringLiteral("sbFirst"), [this] { NavigateFirst(); });
    mainWindow.BindRecordButton(QStringLiteral("sbPrior"), [this] { NavigatePrior(); });
    mainWindow.BindRecordButton(QStringLiteral("sbNext"), [this] { NavigateNext(); });
    mainWindow.BindRecordButton(QStringLiteral("sbLast"), [this] { NavigateLast(); });

    const TFormTypeInfo* type = Main::FormTypeOfTitle(FormName);
    // Falls back to "IRS" when the form type is unknown.
    const QString agency = type ? Main::FilingAgency(*type) : QStringLiteral("IRS");
    const QChar first = RecipientNoun.isEmpty() ? QChar() : RecipientNoun.at(0);
    // Only a lowercase vowel takes " an "; any other first character, including an uppercase
    // vowel, takes " a ".
    const QString article = QStringLiteral("aeiou").contains(first) && !first.isNull() ? QStringLiteral(" an ")
                                                                                         : QStringLiteral(" a ");
    const QString form = QLatin1Char('[') + FormName + QStringLiteral("] ");
    UpdateNewHint();
    SetButtonHint("sbOK", form + QStringLiteral("Save changes (F8)|Save changes (F8)"));
    SetButtonHint("sbCancel", form + QStringLiteral("Cancel changes (Ctrl+F8, Esc)|Cancel changes (Ctrl+F8, Esc)"));
    SetButtonHint("sbLocateRecipient",
                  form + QStringLiteral("Locate") + article + RecipientNoun + QStringLiteral(" (F5)|Locate (F5)"));
    UpdateDeleteHint();
    SetButtonHint("sbTotals", form + QStringLiteral("Compute totals (F9)|Totals (F9)"));
    SetButtonHint("sbPrint", form + QStringLiteral("Control report (Ctrl+P)|Control report (Ctrl+P)"));
    SetButtonHint("sbPrintForms", form + QStringLiteral("Print forms (Ctrl+F)|Print forms (Ctrl+F)"));
    SetButtonHint("sbMagMedia", QStringLiteral("Electronic Reporting [") + FormName + QStringLiteral("]~") +
                                    QStringLiteral("Create (or append) the ") + agency +
                                    QStringLiteral(" transmittal file (Ctrl+E)|Electronic reporting (Ctrl+E)"));
    SetButtonHint("sbPrior", QStringLiteral("|Prior (Page Up)"));
    SetButtonHint("sbNext", QStringLiteral("|Next (Page Down)"));
}

void TTaxChild::UnregisterToolbarActions()
{
    // Handlers are cleared even without a main window; all thirteen buttons, navigation included,
    // lose their handler and hint.
    for (auto& slot : toolbarSlots_)
        slot = nullptr;
    if (!Main::HasWindow())
        return;
    for (const char* name : {"sbNewRecipient", "sbOK", "sbCancel", "sbLocateRecipient", "sbDeleteRecipient", "sbTotals",
                             "sbPrint", "sbPrintForms", "sbMagMedia", "sbFirst", "sbPrior", "sbNext", "sbLast"}) {
        Main::Window().BindRecordButton(QString::fromLatin1(name), nullptr);
        SetButtonHint(name, QString());
    }
}

void TTaxChild::SetRecordCount(int count)
{
    CachedRecordCount = count;
    UpdateToolbarState();
}

void TTaxChild::SetEditState(int state)
{
    EditState = state;
    UpdateToolbarState();
}

void TTaxChild::UpdateToolbarState()
{
    // While any flag is set the buttons stay as they are; the next count or state change after the
    // flags clear applies the current state.
    if (ImportBusy || BulkUpdateBusy || ReportBusy || TotalsBusy || PostBusy || CreateBusy || ToolbarFrozen)
        return;
    // State 1 counts as browse, and 2 and 3 as editing; state 3 also disables navigation. Worked:
    // state 2 with rows enables OK, Cancel and navigation, and disables New.
    const bool browse = EditState == 1;
    const bool editing = EditState == 2 || EditState == 3;
    const bool rows = CachedRecordCount > 0;
    EnableButton("sbNewRecipient", browse && CanModify());
    EnableButton("sbOK", editing);
    EnableButton("sbCancel", editing);
    EnableButton("sbLocateRecipient", browse && rows);
    EnableButton("sbDeleteRecipient", browse && rows && CanModify());
    for (const char* name : {"sbTotals", "sbPrint", "sbPrintForms", "sbMagMedia"})
        EnableButton(name, browse && rows);
    SetButtonHint("sbFirst", editing ? QStringLiteral("|First record") : QStringLiteral("|First (Home)"));
    SetButtonHint("sbLast", editing ? QStringLiteral("|Last record") : QStringLiteral("|Last (End)"));
    for (const char* name : {"sbFirst", "sbPrior", "sbNext", "sbLast"})
        EnableButton(name, EditState != 3 && rows);
}

void TTaxChild::UpdateNavigationButtons()
{
    db::Table* table = FormDataSet();
    if (!table || !table->Active())
        return;
    // First and Prior go off at the beginning of the table, Next and Last at its end; nothing
    // changes without an open table.
    EnableButton("sbFirst", !table->Bof());
    EnableButton("sbPrior", !table->Bof());
    EnableButton("sbNext", !table->Eof());
    EnableButton("sbLast", !table->Eof());
}

void TTaxChild::Navigate(void (db::Table::*move)())
{
    // Only an open table moves, but the buttons are updated either way.
    if (db::Table* table = FormDataSet(); table && table->Active())
        (table->*move)();
    UpdateNavigationButtons();
}

void TTaxChild::NavigateFirst() { Navigate(&db::Table::First); }
void TTaxChild::NavigatePrior() { Navigate(&db::Table::Prior); }
void TTaxChild::NavigateNext() { Navigate(&db::Table::Next); }
void TTaxChild::NavigateLast() { Navigate(&db::Table::Last); }

void TTaxChild::UpdateNewHint()
{
    QString hint = QLatin1Char('[') + FormName + QStringLiteral("] Add a new ") + RecipientNoun + QStringLiteral(" (Ins)");
    // The automatic-insert note follows a "~" in the long hint.
    if (Main::AutoInsert)
        hint += QStringLiteral("~(with automatic insert)");
    SetButtonHint("sbNewRecipient", hint + QStringLiteral("|New ") + RecipientNoun + QStringLiteral(" (Ins)"));
}

void TTaxChild::UpdateDeleteHint()
{
    const QString how =
        Main::ConfirmDeletes ? QStringLiteral("(with confirmation)") : QStringLiteral("(without confirmation)");
    SetButtonHint("sbDeleteRecipient", QLatin1Char('[') + FormName + QStringLiteral("] Delete ") + RecipientNoun +
                                           QStringLiteral(" (Ctrl+Del)~") + how + QStringLiteral("|Delete ") + how);
}

void TTaxChild::RefreshUpperCaseEdits()
{
    for (ui::DBEdit* edit : DataEdits(*this))
        if (edit->GetCharCase() == ui::CharCase::Normal)
            edit->SetCapitalizeFirst(Main::CapitalizeFirst && !Vexa::TypedAsItStands(edit->DataField()));
}

void TTaxChild::EditCurrentClient()
{
    if (qlLocateClient && !Main::ClientOnLine.isEmpty()) {
        db::Table& client = qlLocateClient->Client();
        const QString previous = client.IndexName();
        // Searches on the index named after the table in upper case, then restores the previous
        // index whether or not the key was found.
        client.SetIndexName(client.TableName().toUpper());
        const bool found = client.FindKey({Main::ClientOnLine});
        client.SetIndexName(previous);
        if (found) {
            qlLocateClient->ActionEditClientExecute(this);
            return;
        }
    }
    // Reached when there is no locate form, no client on line, or the client is not found.
    Main::Window().OpenClientManagement();
}

// ---- the returns data set ---------------------------------------------------------------

db::Table* TTaxChild::FormDataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }

int TTaxChild::RecordCount() const
{
    db::Table* table = FormDataSet();
    // 0 when there is no table or it is closed.
    return table && table->Active() ? int(table->RecordCount()) : 0;
}

bool TTaxChild::CanModify() const
{
    db::Table* table = FormDataSet();
    return table && table->Active() && table->CanModify();
}

// ---- per-record services ------------------------------------------------------------------

void TTaxChild::ShowProgressEvery(int every, int count)
{
    // An every of 0 shows nothing. Worked: with every 50, counts 50 and 100 are shown; a count of
    // 0 is shown too.
    if (every != 0 && count % every == 0)
        Main::Window().SetReturnCount(count);
}

QString TTaxChild::NewRecordGuid()
{
    TGuid guid;
    GuidGen::CreateRandomGuid(guid);
    return GuidGen::GuidToDigits(guid);
}

QString TTaxChild::EDeliveryCode(bool, bool, const QString&, const QString&, const QString&, const QString&,
                                 const QString&, const QString&, const QString&)
{
    // Gives an empty code for any arguments.
    return QString();
}

QUrl TTaxChild::AddressLookupPage(const QString& street, const QString& street2, const QString& apartment,
                                  const QString& city, const QString& state, const QString& zip)
{
    return WebPages::ZipLookupPage(street, street2, apartment, city, state, zip);
}

void TTaxChild::OpenAddressLookup(const QString& street, const QString& street2, const QString& apartment,
                                  const QString& city, const QString& state, const QString& zip)
{
    SetHourglass(true);
    // The lookup never reports an error of its own: the postal service's home page stands in.
    try {
        // Any std::exception from opening the page falls back to the postal lookup; the cursor is
        // cleared on both paths.
        WebPages::Open(AddressLookupPage(street, street2, apartment, city, state, zip));
    } catch (const std::exception&) {
        ui::Guard([] { Main::Window().OpenUSPSLookup(); });
    }
    SetHourglass(false);
}

void TTaxChild::CurrencyFieldSetText(db::Field& field, const QString& text)
{
    field.SetAsCurrency(Vexa::TextToCurrency(text, Main::ImpliedDecimal));
}

// ---- messages of the main window ------------------------------------------------------------

void TTaxChild::WMRefreshPreferences()
{
    UpdateDeleteHint();
    UpdateNewHint();
    RefreshUpperCaseEdits();
}

void TTaxChild::WMRefreshData()
{
    // Refreshes only in browse state, so a record being edited is left alone.
    if (db::Table* table = FormDataSet(); table && table->State() == db::dsBrowse)
        table->Refresh();
}

bool TTaxChild::event(QEvent* e)
{
    // Both custom events are consumed; every other event goes to QWidget.
    if (e->type() == kSettingsChangedEvent) {
        ui::Guard([this] { WMRefreshPreferences(); });
        return true;
    }
    if (e->type() == kRefreshDataEvent) {
        ui::Guard([this] { WMRefreshData(); });
        return true;
    }
    return QWidget::event(e);
}
