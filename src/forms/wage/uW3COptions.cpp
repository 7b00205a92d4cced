/*
 * Edits the one TW3C row per client that holds the W-3c's extra entries, through data-aware
 * controls bound to a table that the dialog owns. Each showing reopens the table, finds or appends
 * the client's row through IX_ID, and fills the read-only EIN and establishment from QLDM->Client.
 * Edits stay pending while the dialog is open; done posts them whatever the result, so only
 * Cancel, which cancels them first, drops them. Lock and change conflicts met while editing or
 * posting go to txFormW3cEditError. The getters read the row's sick pay and date, and the combo's
 * reporting state, for printing.
 */
#include "forms/wage/uW3COptions.h"

#include "forms/wage/W2RecordRules.h"
#include "foundation/MainSettings.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "platform/db/EngineError.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kOptionsCaption = QStringLiteral("W-3c Additional Information");
const QString kTableLocked = QStringLiteral("W3C Options table is locked!");
const QString kRecordLocked = QStringLiteral("W3C Options record is locked by another user!");
const QString kDeleted = QStringLiteral("W3C Options were deleted by another user.\r\nFile will now be refreshed!");
const QString kChanged = QStringLiteral("W3C Options were modified by another user and will be refreshed!");

// Names the edit, binds it to the column of the source and, when upper is set, forces upper-case
// entry. It returns the edit so the call can sit inside the assignment.
ui::DBEdit* Bound(ui::DBEdit* edit, ui::DataSource* source, const char* column, const char* name, bool upper)
{
    edit->setObjectName(QLatin1String(name));
    edit->SetDataSource(source);
    edit->SetDataField(QLatin1String(column));
    if (upper)
        edit->SetCharCase(ui::CharCase::UpperCase);
    return edit;
}

}  // namespace

// clientId is a function that is called again at each showing, so one dialog can serve whichever
// client is on line. The table is made here but not opened until FormShow.
TfmW3COptions::TfmW3COptions(QWidget* owner, std::function<QString()> clientId)
    : QDialog(owner), clientId_(std::move(clientId)),
      table_(std::make_unique<db::Table>(QLDM->ABSCYearDataBase, QStringLiteral("TW3C"), QStringLiteral("IX_ID")))
{
    setObjectName(QStringLiteral("fmW3COptions"));
    setWindowTitle(kOptionsCaption);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    DataSource1 = new ui::DataSource(table_.get(), this);
    // The same handler serves both edit and post errors; it decides through action whether the
    // table retries or aborts.
    const auto conflict = [this](db::Table& table, const std::exception& error, db::DataAction& action) {
        txFormW3cEditError(table, error, action);
    };
    table_->OnEditError = conflict;
    table_->OnPostError = conflict;

    auto* layout = new QVBoxLayout(this);
    gsClientOnLine = new QLabel(this);
    gsClientOnLine->setObjectName(QStringLiteral("gsClientOnLine"));
    layout->addWidget(gsClientOnLine);

    auto* incorrect = new QGroupBox(QStringLiteral(" Complete only those items incorrectly reported on the last form you filed "), this);
    auto* incorrectForm = new QFormLayout(incorrect);
    edIncorrectEIN = Bound(new ui::DBEdit(incorrect), DataSource1, "IncorrectEIN", "edIncorrectEIN", true);
    edEstablishment = Bound(new ui::DBEdit(incorrect), DataSource1, "IncorrectEstablishment", "edEstablishment", true);
    incorrectForm->addRow(QStringLiteral("Employer's incorrect EIN:"), edIncorrectEIN);
    incorrectForm->addRow(QStringLiteral("Establishment number:"), edEstablishment);
    layout->addWidget(incorrect);

    auto* decreases = new QGroupBox(QStringLiteral(" Explain decreases here "), this);
    auto* decreasesLayout = new QVBoxLayout(decreases);
    edDecreases1 = Bound(new ui::DBEdit(decreases), DataSource1, "DecreasesLine1", "edDecreases1", true);
    edDecreases2 = Bound(new ui::DBEdit(decreases), DataSource1, "DecreasesLine2", "edDecreases2", true);
    decreasesLayout->addWidget(edDecreases1);
    decreasesLayout->addWidget(edDecreases2);
    layout->addWidget(decreases);

    auto* printed = new QGroupBox(QStringLiteral(" The following information will be printed on Form W-3c "), this);
    auto* printedForm = new QFormLayout(printed);
    lbEIN = new QLabel(printed);
    lbEIN->setObjectName(QStringLiteral("lbEIN"));
    DBText1 = new QLabel(printed);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    coReportingStates = new QComboBox(printed);
    coReportingStates->setObjectName(QStringLiteral("coReportingStates"));
    coReportingStates->setEditable(true);
    coReportingStates->lineEdit()->setMaxLength(2);
    lbStateID = new QLabel(QStringLiteral("ST / STATE ID"), printed);
    lbStateID->setObjectName(QStringLiteral("lbStateID"));
    printedForm->addRow(QStringLiteral("Employer's EIN:"), lbEIN);
    printedForm->addRow(QStringLiteral("Establishment:"), DBText1);
    auto* stateRow = new QHBoxLayout;
    stateRow->addWidget(coReportingStates);
    stateRow->addWidget(lbStateID);
    printedForm->addRow(QStringLiteral("Reporting State:"), stateRow);
    layout->addWidget(printed);
    // The label follows every change to the state text, typed or picked.
    connect(coReportingStates, &QComboBox::currentTextChanged, this,
            ui::Guarded([this](const QString&) { RefreshStateIdLabel(); }));

    auto* adjustment = new QFormLayout;
    chAdjustment = new ui::DBCheckBox(
        QStringLiteral("Check here if an adjustment was made on an employment tax return filed with the IRS: "), this);
    chAdjustment->setObjectName(QStringLiteral("chAdjustment"));
    chAdjustment->SetDataSource(DataSource1);
    chAdjustment->SetDataField(QStringLiteral("Adjustment"));
    edDateFiled = new ui::DBDateEdit(this);
    Bound(edDateFiled, DataSource1, "DateFiled", "edDateFiled", false);
    adjustment->addRow(chAdjustment);
    adjustment->addRow(QStringLiteral("If an adjustment was made, enter the date that the return was filed: "), edDateFiled);
    layout->addLayout(adjustment);

    auto* sickPay = new QGroupBox(QStringLiteral(" Income tax W/H by 3rd party sick pay payer (no commas or $ signs) "), this);
    auto* sickPayForm = new QFormLayout(sickPay);
    edPSickPay = Bound(new ui::DBEdit(sickPay), DataSource1, "PSickPay", "edPSickPay", false);
    edCSickPay = Bound(new ui::DBEdit(sickPay), DataSource1, "CSickPay", "edCSickPay", false);
    sickPayForm->addRow(QStringLiteral("Previously reported:"), edPSickPay);
    sickPayForm->addRow(QStringLiteral("Corrected amount:"), edCSickPay);
    layout->addWidget(sickPay);

    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, ui::Guarded([this](bool) { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, ui::Guarded([this](bool) { Button2Click(); }));
    // The dialog takes the size of its layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Enter moves on through the entries as in every entry window.
    Vexa::InstallEnterAndAutoTab(this, [] { return Main::EnterIsTab; }, [] { return Main::AutoMaticReturn; });
}

TfmW3COptions::~TfmW3COptions()
{
    // Edits left pending when the window goes are dropped, as Cancel drops them.
    if (table_->Active()) {
        // A state other than browse means an edit or append is pending; it is cancelled before the
        // table is closed.
        if (table_->State() != db::dsBrowse)
            table_->Cancel();
        table_->Close();
    }
}

// The reporting state lives only in the combo and is not stored in TW3C.
QString TfmW3COptions::ReportingState() const { return coReportingStates->currentText().trimmed(); }

QString TfmW3COptions::ReportingStateId() const
{
    // The state id is looked up afresh on each call for the current client; it is empty when the
    // client has no id for that state.
    const std::optional<W2RecordRules::StateId> id = W2RecordRules::ClientStateId(clientId_(), ReportingState());
    return id ? id->id : QString();
}

void TfmW3COptions::RefreshStateIdLabel()
{
    const QString state = ReportingState();
    // State "NY" with id "12345" gives "NY/12345"; a state without an id gives "NY/"; an empty
    // state gives an empty label.
    lbStateID->setText(state.isEmpty() ? QString() : state + QLatin1Char('/') + ReportingStateId());
}

Currency TfmW3COptions::PreviousSickPayTax() const
{
    // Before the first showing, or with the table closed, a default Currency is returned instead
    // of a field value.
    return table_->Active() ? table_->FieldByName(QStringLiteral("PSickPay")).AsCurrency() : Currency();
}

Currency TfmW3COptions::CorrectedSickPayTax() const
{
    return table_->Active() ? table_->FieldByName(QStringLiteral("CSickPay")).AsCurrency() : Currency();
}

QString TfmW3COptions::DateFiledText() const
{
    if (!table_->Active())
        return {};
    const QDate filed = table_->FieldByName(QStringLiteral("DateFiled")).AsDate();
    // An invalid date and rtl's zero date both count as no date and give an empty text.
    return filed.isValid() && filed != rtl::ZeroDate() ? rtl::DateToStr(filed) : QString();
}

void TfmW3COptions::FormShow()
{
    raise();
    const QString client = clientId_();
    // Closing and reopening on each showing rereads the table, so changes by other users appear.
    if (table_->Active())
        table_->Close();
    table_->SetIndexName(QStringLiteral("IX_ID"));
    table_->Open();
    // One row per client: made, empty, the first time its dialog is shown.
    if (!table_->FindKey({client})) {
        // The new row gets empty texts, false for Adjustment and default Currency for both sick
        // pay amounts; DateFiled is left unset.
        table_->Append();
        table_->FieldByName(QStringLiteral("Id")).SetAsString(client);
        for (const char* column : {"IncorrectEIN", "IncorrectEstablishment", "DecreasesLine1", "DecreasesLine2"})
            table_->FieldByName(QLatin1String(column)).SetAsString(QString());
        table_->FieldByName(QStringLiteral("Adjustment")).SetAsBoolean(false);
        table_->FieldByName(QStringLiteral("PSickPay")).SetAsCurrency(Currency());
        table_->FieldByName(QStringLiteral("CSickPay")).SetAsCurrency(Currency());
        table_->Post();
        // After Post, the row just added is found again so that the controls show it.
        table_->FindKey({client});
    }
    gsClientOnLine->setText(client);
    coReportingStates->setFocus();
    RefreshStateIdLabel();
    // When the client is not found, the EIN and establishment labels keep the texts of the
    // previous showing.
    if (QLDM->Client.FindKey({client})) {
        lbEIN->setText(Vexa::FormatTIN(QLDM->Client.FieldByName(QStringLiteral("TINType")).AsString(),
                                       QLDM->Client.FieldByName(QStringLiteral("TIN")).AsString(), Main::SuppressDashes));
        DBText1->setText(QLDM->Client.FieldByName(QStringLiteral("W2EstablishmentNumber")).AsString());
    }
}

void TfmW3COptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Guard keeps an error from opening the table from escaping the show event.
    ui::Guard([this] { FormShow(); });
}

void TfmW3COptions::Button1Click() { accept(); }

void TfmW3COptions::Button2Click()
{
    if (table_->Active() && table_->State() != db::dsBrowse)
        table_->Cancel();
    reject();
}

void TfmW3COptions::txFormW3cEditError(db::Table& table, const std::exception& error, db::DataAction& action)
{
    // The wait cursor is taken down before any message box; the action is abort unless the
    // operator picks Retry.
    QApplication::restoreOverrideCursor();
    action = db::daAbort;
    const auto* engine = dynamic_cast<const db::EngineError*>(&error);
    // An error that is not an engine error is switched on 0.
    switch (engine ? engine->Code() : 0) {
    case db::kTableLocked:
    case db::kRecordLocked:
        if (Vexa::MessageBoxText(engine->Code() == db::kTableLocked ? kTableLocked : kRecordLocked, kOptionsCaption, 3, 0, 2) ==
            ui::Retry) {
            action = db::daRetry;
            QCoreApplication::processEvents();
            // The wait cursor is set again because the table retries the same edit or post.
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        return;
    case db::kDeletedAtPost:
    case db::kDeletedAtEdit:
        Vexa::MessageBoxText(kDeleted, kOptionsCaption, 1, 0, 2);
        // A deleted row is handled by closing and reopening the table; a changed row only needs
        // Refresh.
        table.Close();
        table.Open();
        return;
    case db::kChangedAtPost:
    case db::kChangedAtEdit:
        Vexa::MessageBoxText(kChanged, kOptionsCaption, 1, 0, 2);
        table.Refresh();
        return;
    default: {
        const auto* rtlError = dynamic_cast<const rtl::Exception*>(&error);
        ui::Prompt p;
        p.kind = ui::PromptKind::Error;
        // rtl exceptions give their own message; other exceptions give what(), decoded from the
        // local 8-bit encoding.
        p.text = rtlError ? rtlError->Message() : QString::fromLocal8Bit(error.what());
        p.caption = kOptionsCaption;
        p.buttons = {ui::Ok};
        p.icon = ui::Icon::Stop;
        ui::ShowPrompt(p);
        return;
    }
    }
}

void TfmW3COptions::done(int result)
{
    // OK keeps what was typed: the pending edits are posted as the dialog closes.
    ui::Guard([this] {
        // This runs for every result, so Esc or closing the window also keeps what was typed.
        // Guard keeps a failing post from stopping the close.
        if (table_->Active() && table_->State() != db::dsBrowse)
            table_->Post();
    });
    QDialog::done(result);
}
