/*
 * The W-2 entry window's own behaviour on top of the generic entry window. The constructor chains
 * its handlers after those already set on the data source and the table, so earlier handlers still
 * run first. The window binds its menu items and buttons, and it keeps the payer block and the
 * FICA button in step with the client's settings. FICA wages and taxes are worked out in a fixed
 * order: wages first, then the taxes that read them. Tools run one update over every row: all
 * FICA, or control numbers. Focus changes on box 12, the state boxes and the local boxes are
 * deferred to the event loop, so they see the value the control has just written.
 */
#include "forms/wage/FmW2.h"

#include "forms/wage/W2RecordRules.h"
#include "forms/wage/W2Rules.h"
#include "forms/wage/W2Forms.h"
#include "forms/wage/uStateLocalDialog.h"
#include "foundation/MainSettings.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/qlProg.h"
#include "framework/entry/TxPanel.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/rtl/Format.h"
#include "platform/sys/Services.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainWindowLink.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTimer>
#include <QToolButton>

// Points at the live W-2 window. It is set in the constructor and cleared in the destructor only
// while it still points at that window.
TqlW2* qlW2 = nullptr;

namespace {

const QString kComputeFica = QStringLiteral("Compute FICA");
const QString kFileLocked = QStringLiteral("File is locked and cannot be altered");
const QString kComputeAllQuestion =
    QStringLiteral("IMPORTANT:\r\n\r\nYou are requesting Quillant to compute FICA Wages and Withholding for each "
                   "employee in this employer's file (process cannot be reversed).");
const QString kComputeAllDone = QStringLiteral("FICA wages and withholding successfully computed");
const QString kControlQuestion =
    QStringLiteral("IMPORTANT:\r\n\r\nA unique 10 character control number will be assigned to each employee\r\n"
                   "for whom a control number has not already been assigned.");
const QString kControlDone = QStringLiteral("Control number assignment complete.");
const QString kRetirementTitle = QStringLiteral("Employer Maintained Retirement Plan");
const QString kRetirementText = QStringLiteral("Remember to check the \"Retirement Plan (RET)\" box");
// ConfirmQuestion adds the question mark.
const QString kSickPayRecapQuestion = QStringLiteral("Are you filing third-party sick pay recap Forms W-2");
const QString kSickPayRecap = QStringLiteral("THIRD-PARTY SICK PAY RECAP");
const QString kIndianaTitle = QStringLiteral("Indiana Locality");
const QString kIndianaText = QStringLiteral("Must end with a 2-digit county code, e.g. C-XX, CXX, etc.");
const QString kFicaHint = QStringLiteral("Computes FICA wages and withholding~(The F6 key can be used alternatively)|");

// The upper bound of the random draw each new control number is built from.
constexpr qint64 kLastControlNumber = 999999999;

QString ClientText(const char* column) { return QLDM->Client.FieldByName(QLatin1String(column)).AsString(); }
bool ClientFlag(const char* column) { return QLDM->Client.FieldByName(QLatin1String(column)).AsBoolean(); }

// Builds a slot control's name: prefix "co12" and slot 2 give "co12c".
QString SlotName(const char* prefix, int slot) { return QLatin1String(prefix) + QChar(u'a' + slot); }

}  // namespace

TqlW2::TqlW2(QWidget* parent) : TEntryWindow(WageForms::W2Desc(), parent)
{
    setObjectName(QStringLiteral("qlW2"));
    qlW2 = this;
    BindOwnCommands();

    // Box 1 carries into box 16 of the one state; the yellow goes with the edit.
    const auto dataChange = DataSource->OnDataChange;
    // The previous data-change handler runs first. Then a change to Wages may copy box 1 into the
    // one state's wages.
    DataSource->OnDataChange = [this, dataChange](ui::DataSource& source, db::Field* field) {
        if (dataChange)
            dataChange(source, field);
        if (field && field->FieldName() == QLatin1String("Wages"))
            edWagesChange();
    };
    // What a new W-2 takes from the client holds on every path; what an
    // import brings itself is not looked up for it.
    const auto afterInsert = txForm().AfterInsert;
    // During an import, or while a progress window shows, State1 is cleared instead of taking the
    // client's state. A running import also clears both local types.
    txForm().AfterInsert = [this, afterInsert](db::Table& row) {
        if (afterInsert)
            afterInsert(row);
        if (ImportBusy || (qlProgress && qlProgress->isVisible()))
            row.FieldByName(QStringLiteral("State1")).SetAsString(QString());
        if (Importing)
            for (const char* column : {"Local1Type", "Local2Type"})
                row.FieldByName(QLatin1String(column)).SetAsString(QString());
    };
    const auto stateChange = DataSource->OnStateChange;
    // Leaving edit or insert, by post or by cancel, takes the yellow off both state wage boxes.
    DataSource->OnStateChange = [this, stateChange](ui::DataSource& source) {
        if (stateChange)
            stateChange(source);
        if (!Editing())
            for (int k : {1, 2})
                MarkStateWages(k, false);
    };

    // Box 14's labels take the focus to their lines (Alt and the letter).
    for (const char* line : {"A", "B", "C"})
        if (auto* label = qobject_cast<QLabel*>(Control(QStringLiteral("lbB14") + QLatin1String(line))))
            label->setBuddy(Control(QStringLiteral("edB14Line%1").arg(line[0] - 'A' + 1)));

    // The hint of the foreign address parts is built in eventFilter when the mouse enters them.
    for (const char* name : {"edForeignCity", "edForeignState", "edForeignPostal", "coCountryCode"})
        if (QWidget* control = Control(QLatin1String(name)))
            control->installEventFilter(this);

    // Box 11: the section 457 box in front, the other one out of the tab order.
    if (TTaxPanel* sec457 = Panel(QStringLiteral("pnNonqual")))
        sec457->raise();
    if (QWidget* other = Control(QStringLiteral("edNonqualNot457")))
        other->setFocusPolicy(Qt::ClickFocus);

    FormPayerPanel();
    // An open table in browse state is refreshed, so the calculated columns are worked out with
    // the client just located.
    if (txForm().Active() && txForm().State() == db::dsBrowse)
        txForm().Refresh();
}

TqlW2::~TqlW2()
{
    if (qlW2 == this)
        qlW2 = nullptr;
    // The reporting-state choice belongs to this employer's print runs.
    ClearStateLocalFilter();
}

void TqlW2::BindOwnCommands()
{
    // A missing key reads as false, so a command without a state entry never runs.
    const auto offered = [this](const char* item) { return OwnMenuStates().value(QLatin1String(item)); };
    // Each handler asks OwnMenuStates again when it is triggered, so a shortcut cannot run a
    // command whose item would be disabled.
    BindMenu(QStringLiteral("muMainFileComputeFICA"), [this, offered] {
        if (offered("muMainFileComputeFICA"))
            bUpdateFICAClick();
    });
    BindMenu(QStringLiteral("muMainToolsComputeFICA"), [this, offered] {
        if (offered("muMainToolsComputeFICA"))
            muMainToolsComputeFICAClick();
    });
    BindMenu(QStringLiteral("muMainToolsAssignControlNumbers"), [this, offered] {
        if (offered("muMainToolsAssignControlNumbers"))
            muMainToolsAssignControlNumbersClick();
    });
    if (auto* button = qobject_cast<QToolButton*>(Control(QStringLiteral("bUpdateFICA"))))
        connect(button, &QToolButton::clicked, this, ui::Guarded([this](bool) { bUpdateFICAClick(); }));
    if (auto* button = qobject_cast<QToolButton*>(Control(QStringLiteral("sbNonqual"))))
        connect(button, &QToolButton::clicked, this, ui::Guarded([this](bool) { sbNonqualClick(true); }));
    if (auto* button = qobject_cast<QToolButton*>(Control(QStringLiteral("sbNonqualNot457"))))
        connect(button, &QToolButton::clicked, this, ui::Guarded([this](bool) { sbNonqualClick(false); }));
    // Only the File and Tools menus refresh these items, and they do so just before they open.
    for (QMenu* menu : Menus())
        if (menu->objectName() == QLatin1String("muMainFile") || menu->objectName() == QLatin1String("muMainTools"))
            connect(menu, &QMenu::aboutToShow, this, [this] { ui::Guard([this] { UpdateOwnMenus(); }); });
}

QHash<QString, bool> TqlW2::OwnMenuStates()
{
    db::Table& table = txForm();
    const bool fica = ComputeFicaEnabled();
    // The table-wide tools need a browsing table that can be changed, no other bulk job running,
    // and at least one W-2.
    const bool ready = table.Active() && table.State() == db::dsBrowse && table.CanModify() && !ImportBusy &&
                       !BulkUpdateBusy && !ReportBusy && RecordCount() > 0;
    // Assigning control numbers also needs the client found and its W2SetControl flag set.
    const bool setControl = QLDM->LocateClientOnLine() && ClientFlag("W2SetControl");
    return {{QStringLiteral("muMainFileComputeFICA"), fica},
            {QStringLiteral("muMainFileStateWageReport"), table.Active()},
            {QStringLiteral("muMainToolsComputeFICA"), fica && ready},
            {QStringLiteral("muMainToolsAssignControlNumbers"), setControl && ready}};
}

void TqlW2::UpdateOwnMenus()
{
    const QHash<QString, bool> states = OwnMenuStates();
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        if (QAction* action = MenuAction(it.key()))
            action->setEnabled(it.value());
}

bool TqlW2::Editing()
{
    const db::DataSetState state = txForm().State();
    return state == db::dsEdit || state == db::dsInsert;
}

// An empty line resets the message. Other lines are joined with CR LF: "a" then "b" gives
// "a\r\nb".
void TqlW2::AppendImportMessage(const QString& line)
{
    if (line.isEmpty())
        ImportMessage.clear();
    else
        ImportMessage += (ImportMessage.isEmpty() ? QString() : QStringLiteral("\r\n")) + line;
}

void TqlW2::FocusTIN()
{
    if (QWidget* tin = Control(QStringLiteral("edTIN")))
        tin->setFocus();
}

bool TqlW2::ClientHasStateIds()
{
    if (!QLDM->Csid.Active())
        return false;
    // A valid result means the client has at least one state ID row. A closed state-ID table
    // answers false.
    return QLDM->Csid.Lookup(QStringLiteral("ClientID"), {ClientId}, QStringLiteral("State")).isValid();
}

// ---- the payer's block and the calculated columns ---------------------------------------------

bool TqlW2::ComputeFicaEnabled()
{
    // The offer depends on the client's FICA flag and employer type, as W2Rules decides. No client
    // found means no offer.
    return QLDM && QLDM->LocateClientOnLine() &&
           W2Rules::ComputeFicaOffered(ClientFlag("W2ComputeFICA"), ClientText("W2TypeOfEmployer"));
}

void TqlW2::FormPayerPanel()
{
    if (!QLDM->LocateClientOnLine())
        return;
    // The label shows the formatted employer ID followed by the employer kind. The panel's hint
    // appears only when that text is not blank.
    if (lbPayerFederalId) {
        lbPayerFederalId->setText(Vexa::FormatW2SSN(ClientText("TINType"), ClientText("TIN"),
                                                    ClientFlag("W3ThirdPartySickPayPayer"), false, Main::SuppressDashes) +
                                  QLatin1Char(' ') + W2Rules::EmployerKindCaption(ClientText("W2TypeOfEmployer")));
        if (TTaxPanel* box = Panel(QStringLiteral("pnPayerFederalId")))
            box->setToolTip(lbPayerFederalId->text().trimmed().isEmpty()
                                ? QString()
                                : QStringLiteral("Employer's federal id ( Kind of Payer )|"));
    }
    const bool fica = ComputeFicaEnabled();
    if (QWidget* button = Control(QStringLiteral("bUpdateFICA"))) {
        // The button and the File menu item follow the same offer as the hint.
        button->setEnabled(fica);
        button->setToolTip(fica ? kFicaHint : QString());
    }
    if (QAction* item = MenuAction(QStringLiteral("muMainFileComputeFICA")))
        item->setEnabled(fica);
}

void TqlW2::CalcFormFields(db::Table& row)
{
    // Without an open client table, the calculated columns keep what they had.
    if (!QLDM->Client.Active())
        return;
    row.FieldByName(QStringLiteral("EDelivers"))
        .SetAsString(W2RecordRules::EDelivers(FormRow(), FormName, QString::fromLatin1(Main::kYearTag),
                                              row.FieldByName(QStringLiteral("TIN")).AsString(),
                                              row.FieldByName(QStringLiteral("Email")).AsString(), &QLDM->Client));
    // The ID is cleared first, so a W-2 without state "99" in either slot carries none.
    FliStateId.clear();
    for (const char* column : {"State1", "State2"})
        if (row.FieldByName(QLatin1String(column)).AsString() == QLatin1String("99"))
            if (const auto id = W2RecordRules::ClientStateId(ClientId, QStringLiteral("99")))
                FliStateId = id->id;
}

// ---- wage computations ------------------------------------------------------------------------

Currency TqlW2::SumBox12Deferrals()
{
    // Besides returning the deferrals, this stores the H and Roth sums in HSum and RothSum for
    // later use.
    const W2Rules::DeferralSums sums = W2Rules::SumBox12Deferrals(W2RecordRules::Box12Of(txForm()));
    HSum = sums.h;
    RothSum = sums.roth;
    return sums.deferrals;
}

Currency TqlW2::Box12AmountForCode(const QString& code)
{
    return W2Rules::Box12AmountForCode(W2RecordRules::Box12Of(txForm()), code);
}

void TqlW2::ComputeFicaWages()
{
    // Works only in edit or insert. Callers put the row into edit first.
    if (!QLDM->LocateClientOnLine() || !ClientFlag("W2ComputeFICA") || !Editing())
        return;
    db::Table& row = txForm();
    // Called for its side effect on HSum and RothSum. The returned deferrals are not used here.
    SumBox12Deferrals();
    const W2Rules::FicaResult fica =
        W2Rules::ComputeFica(W2RecordRules::FicaInputOf(row, ClientText("W2TypeOfEmployer")));
    row.FieldByName(QStringLiteral("SSWages")).SetAsCurrency(fica.ssWages);
    row.FieldByName(QStringLiteral("MDWages")).SetAsCurrency(fica.mdWages);
    // Social security tips are written only when they differ, so an unchanged value leaves the
    // field untouched.
    if (fica.ssTips != row.FieldByName(QStringLiteral("SSTips")).AsCurrency())
        row.FieldByName(QStringLiteral("SSTips")).SetAsCurrency(fica.ssTips);
}

namespace {

// A tax is stored only when it differs in cents from the one on file: an
// unchanged tax leaves the W-2 as it was.
void StoreTax(db::Table& row, const char* column, Currency tax)
{
    // The stored value is rounded half-even to cents before comparing. If 76.505 is on file and
    // the tax is 76.50, they count as equal and nothing is written.
    db::Field& field = row.FieldByName(QLatin1String(column));
    if (field.AsCurrency().RoundCentsHalfEven() == tax)
        return;
    // A browsing row is put into edit first, so the tax can be stored.
    if (row.State() != db::dsEdit && row.State() != db::dsInsert)
        row.Edit();
    field.SetAsCurrency(tax);
}

}  // namespace

void TqlW2::ComputeMedicareTax()
{
    if (!QLDM->LocateClientOnLine() || !ClientFlag("W2ComputeFICA"))
        return;
    db::Table& row = txForm();
    StoreTax(row, "MDTax", W2Rules::MedicareTax(row.FieldByName(QStringLiteral("MDWages")).AsCurrency()));
}

void TqlW2::ComputeSocialSecurityTax()
{
    if (!QLDM->LocateClientOnLine() || !ClientFlag("W2ComputeFICA"))
        return;
    db::Table& row = txForm();
    // Social security tax is worked out from both wages and tips.
    StoreTax(row, "SSTax",
             W2Rules::SocialSecurityTax(row.FieldByName(QStringLiteral("SSWages")).AsCurrency(),
                                        row.FieldByName(QStringLiteral("SSTips")).AsCurrency()));
}

void TqlW2::bUpdateFICAClick()
{
    db::Table& row = txForm();
    if (!row.Active() || !ComputeFicaEnabled())
        return;
    // A locked file gets a message instead of an edit.
    if (!row.CanModify()) {
        Main::Window().ShowMessage(kComputeFica, kFileLocked);
        return;
    }
    if (!Editing())
        row.Edit();
    if (QWidget* button = Control(QStringLiteral("bUpdateFICA")))
        button->setFocus();
    // Wages come first, because both taxes read SSWages, SSTips and MDWages as just computed.
    ComputeFicaWages();
    ComputeMedicareTax();
    ComputeSocialSecurityTax();
    if (QWidget* box3 = Control(QStringLiteral("edSSWages")))
        box3->setFocus();
}

void TqlW2::muMainToolsComputeFICAClick()
{
    ui::Beep();
    if (!Vexa::ConfirmProceed(kComputeAllQuestion))
        return;
    db::Table& row = txForm();
    // One transaction: a W-2 that cannot be saved undoes the whole run.
    RunRowUpdate([this, &row] {
        // Void W-2s are skipped and left unchanged.
        if (row.FieldByName(QStringLiteral("Void")).AsBoolean())
            return false;
        // The row goes into edit first, because ComputeFicaWages returns without work unless the
        // row is being edited.
        row.Edit();
        ComputeFicaWages();
        ComputeMedicareTax();
        ComputeSocialSecurityTax();
        row.Post();
        return true;
    });
    Main::Window().ShowMessage(windowTitle(), kComputeAllDone);
    FocusTIN();
}

// ---- tools --------------------------------------------------------------------------------------

void TqlW2::muMainToolsAssignControlNumbersClick()
{
    if (!Vexa::ConfirmProceed(kControlQuestion))
        return;
    db::Table& row = txForm();
    // The numbers on file: a new one that meets one of them is drawn again,
    // so that the numbers the run gives are unique as the question says.
    QSet<QString> taken;
    {
        db::Database& database = row.GetDatabase();
        const QString table = database.CheckTableName(row.TableName());
        db::Statement st = database.Prepare(QStringLiteral("SELECT %1 FROM %2").arg(
            db::Quote(database.CheckFieldName(table, QStringLiteral("Control"))), db::Quote(table)));
        // Existing numbers are trimmed and upper-cased before they enter the set.
        while (st.Step())
            taken.insert(db::ReadField(st.get(), 0, db::FieldType::String).toString().trimmed().toUpper());
    }
    RunRowUpdate([&row, &taken] {
        // Void W-2s, and those that already have a control number, are skipped.
        if (row.FieldByName(QStringLiteral("Void")).AsBoolean() ||
            !row.FieldByName(QStringLiteral("Control")).AsString().trimmed().isEmpty())
            return false;
        const QString lastName = row.FieldByName(QStringLiteral("LastName")).AsString();
        QString number;
        // A number built from the last name and a random draw is drawn again while it meets a
        // taken one.
        do
            number = W2Rules::ControlNumber(lastName, sys::RandomInt(0, kLastControlNumber));
        while (taken.contains(number));
        // The new number joins the set, so two W-2s in the same run can never get the same one.
        taken.insert(number);
        row.Edit();
        row.FieldByName(QStringLiteral("Control")).SetAsString(number);
        row.Post();
        return true;
    });
    Vexa::InfoMessage(kControlDone);
    FocusTIN();
}

// ---- W-3 totals ---------------------------------------------------------------------------------

void TqlW2::FormTotals(bool summary, db::Table* scratch)
{
    db::Table& returns = txForm();
    const QString client = ClientId;
    // The W-3 totals are computed for every W-2. Each state's ID is looked up for this client.
    w3_ = W3::Compute(returns, summary, [&client](const QString& state) { return W3::ClientStateId(client, state); });
    if (summary) {
        raise();
        // For a third-party sick-pay payer, the recap question is asked at the totals' place. A
        // yes adds the recap caption to the totals.
        if (QLDM->LocateClientOnLine() && ClientFlag("W3ThirdPartySickPayPayer")) {
            const QPoint place = TotalsPlace();
            if (Vexa::ConfirmQuestion(kSickPayRecapQuestion, place.x(), place.y()))
                w3_.SickPayRecap = kSickPayRecap;
        }
        return;
    }
    // Without a scratch row, the totals stay in w3_ only.
    if (!scratch)
        return;
    // The boxes show what the W-3 adds up: box 12 slot by slot, box 14 line by line.
    for (int i = 0; i < 4; ++i)
        scratch->FieldByName(QStringLiteral("B12Amt%1").arg(i + 1)).SetAsCurrency(w3_.Box12Slots[size_t(i)]);
    // Box 14 lines are text columns, so each total is written as money with two decimals.
    for (int i = 0; i < 3; ++i)
        scratch->FieldByName(QStringLiteral("B14Line%1").arg(i + 1))
            .SetAsString(rtl::Format(QStringLiteral("%.2m"), {QVariant::fromValue(w3_.Box14Lines[size_t(i)])}));
    // The state is cleared on the scratch row.
    scratch->FieldByName(QStringLiteral("State1")).SetAsString(QString());
}

// ---- the boxes' handlers ----------------------------------------------------------------------------

void TqlW2::co12Exit(int slot)
{
    if (!Editing())
        return;
    db::Table& row = txForm();
    // The slot is 0-based and the columns are 1-based: slot 0 checks B12Code1. A blank code zeroes
    // its amount.
    if (row.FieldByName(QStringLiteral("B12Code%1").arg(slot + 1)).AsString().trimmed().isEmpty())
        row.FieldByName(QStringLiteral("B12Amt%1").arg(slot + 1)).SetAsCurrency(Currency());
}

void TqlW2::ed12Exit(int slot)
{
    db::Table& row = txForm();
    // The status line is cleared on every exit, so a warning from an earlier slot does not stay.
    Main::Window().ShowMessage(QString(), QString());
    if (!row.Active())
        return;
    const QString code = row.FieldByName(QStringLiteral("B12Code%1").arg(slot + 1)).AsString();
    const Currency amount = row.FieldByName(QStringLiteral("B12Amt%1").arg(slot + 1)).AsCurrency();
    // The warning needs the RET box unticked, a code W2Rules marks for warning, and a positive
    // amount.
    if (!row.FieldByName(QStringLiteral("RetirementPlan")).AsBoolean() && W2Rules::IsBox12WarnCode(code) &&
        amount > Currency())
        Main::Window().ShowMessage(kRetirementTitle, kRetirementText);
    // While editing, a zero amount clears its code. So a slot is either blank in both parts or
    // filled in both.
    if (Editing() && amount.IsZero())
        row.FieldByName(QStringLiteral("B12Code%1").arg(slot + 1)).SetAsString(QString());
}

void TqlW2::coStateExit()
{
    if (!Editing() || ImportBusy || ReportBusy || BulkUpdateBusy || ToolbarFrozen)
        return;
    db::Table& row = txForm();
    // Only a New Jersey state fills box 14. The lines are written back only where W2Rules changed
    // them.
    if (row.FieldByName(QStringLiteral("State")).AsString() != QLatin1String("NJ"))
        return;
    std::array<QString, 3> lines;
    for (int i = 0; i < 3; ++i)
        lines[size_t(i)] = row.FieldByName(QStringLiteral("B14Line%1").arg(i + 1)).AsString();
    const std::array<QString, 3> filled = W2Rules::NewJerseyBox14(lines);
    for (int i = 0; i < 3; ++i)
        if (filled[size_t(i)] != lines[size_t(i)])
            row.FieldByName(QStringLiteral("B14Line%1").arg(i + 1)).SetAsString(filled[size_t(i)]);
}

void TqlW2::coStateNExit(int k)
{
    if (!Editing())
        return;
    db::Table& row = txForm();
    // A blank state k clears its state and local wages and taxes and its locality. Then no amounts
    // are left without a state.
    if (!row.FieldByName(QStringLiteral("State%1").arg(k)).AsString().trimmed().isEmpty())
        return;
    for (const char* column : {"State%1Wages", "State%1Tax", "Local%1Wages", "Local%1Tax"})
        row.FieldByName(QString::fromLatin1(column).arg(k)).SetAsCurrency(Currency());
    row.FieldByName(QStringLiteral("Local%1").arg(k)).SetAsString(QString());
    if (k == 2)
        FocusTIN();
}

void TqlW2::MarkStateWages(int k, bool yellow)
{
    // yellow_ holds one flag per state, at index k − 1. An unchanged flag skips the repaint.
    if (yellow_[k - 1] == yellow)
        return;
    yellow_[k - 1] = yellow;
    const QColor colour = yellow ? QColor(Qt::yellow) : QColor(Qt::white);
    if (TTaxPanel* box = Panel(QStringLiteral("pnState%1Wages").arg(k)))
        box->SetColor(colour);
    if (QWidget* edit = Control(QStringLiteral("edState%1Wages").arg(k))) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, colour);
        edit->setPalette(palette);
    }
}

void TqlW2::edWagesChange()
{
    // The copy happens only while editing by hand, not during imports, reports, bulk updates or
    // totals.
    if (ImportBusy || ReportBusy || BulkUpdateBusy || ToolbarFrozen || TotalsBusy || !Editing())
        return;
    db::Table& row = txForm();
    const bool inserting = row.State() == db::dsInsert;
    const QString state1 = row.FieldByName(QStringLiteral("State1")).AsString().trimmed();
    const QString state2 = row.FieldByName(QStringLiteral("State2")).AsString().trimmed();
    // Only a W-2 of one state: its wages are box 1's.
    int k = 0;
    // Exactly one of the two states must be filled. State1 "CA" with State2 blank gives k = 1, and
    // both filled gives no copy.
    if (!state1.isEmpty() && state2.isEmpty())
        k = 1;
    else if (state1.isEmpty() && !state2.isEmpty())
        k = 2;
    if (!k)
        return;
    // A new W-2 always takes the copy. An edited one takes it only if state k is marked taxable.
    if (!inserting && !row.FieldByName(QStringLiteral("State%1Taxable").arg(k)).AsBoolean())
        return;
    const Currency wages = row.FieldByName(QStringLiteral("Wages")).AsCurrency();
    db::Field& stateWages = row.FieldByName(QStringLiteral("State%1Wages").arg(k));
    // Equal wages leave the box, and its colour, as they are.
    if (stateWages.AsCurrency() == wages)
        return;
    stateWages.SetAsCurrency(wages);
    MarkStateWages(k, true);
}

void TqlW2::edLocalEnter(int k)
{
    if (!txForm().Active())
        return;
    // The Indiana reminder shows only when the state of the same pair is "IN".
    if (txForm().FieldByName(QStringLiteral("State%1").arg(k)).AsString() == QLatin1String("IN"))
        Main::Window().ShowMessage(kIndianaTitle, kIndianaText);
}

void TqlW2::edLocalExit(int)
{
    Main::Window().ShowMessage(QString(), QString());
}

void TqlW2::sbNonqualClick(bool toNot457)
{
    // The two box 11 boxes share one place. The one moved to is raised and takes the focus, and
    // the one left can still be clicked but is no longer reached by Tab.
    const QString from = toNot457 ? QStringLiteral("Nonqual") : QStringLiteral("NonqualNot457");
    const QString to = toNot457 ? QStringLiteral("NonqualNot457") : QStringLiteral("Nonqual");
    if (QWidget* edit = Control(QStringLiteral("ed") + from))
        edit->setFocusPolicy(Qt::ClickFocus);
    if (TTaxPanel* box = Panel(QStringLiteral("pn") + to))
        box->raise();
    if (QWidget* edit = Control(QStringLiteral("ed") + to)) {
        edit->setFocusPolicy(Qt::StrongFocus);
        edit->setFocus();
    }
}

void TqlW2::ForeignFieldHint(QWidget* control)
{
    db::Table& row = txForm();
    const auto* box = qobject_cast<const TTaxPanel*>(control->parentWidget());
    // While browsing a foreign address, the hint shows the state or postal code and the country.
    // Otherwise the control takes its panel's own hint, or none.
    if (row.Active() && row.State() == db::dsBrowse && row.FieldByName(QStringLiteral("Foreign")).AsBoolean())
        control->setToolTip(row.FieldByName(QStringLiteral("ForeignStatePostalCC")).AsString() + QLatin1Char('~') +
                            row.FieldByName(QStringLiteral("ForeignCountry")).AsString() + QLatin1Char('|'));
    else
        control->setToolTip(box ? box->toolTip() : QString());
}

bool TqlW2::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The whole foreign address in the hint of each of its parts (their own
    // filters: the window sees every event only once it is shown).
    if ((type == QEvent::Enter || type == QEvent::ToolTip) && watched->isWidgetType())
        for (const char* name : {"edForeignCity", "edForeignState", "edForeignPostal", "coCountryCode"})
            if (QWidget* control = Control(QLatin1String(name)); control && control == watched)
                ForeignFieldHint(control);
    if ((type == QEvent::FocusOut || type == QEvent::FocusIn) && watched->isWidgetType()) {
        const QString name = watched->objectName();
        // Run once the control has written its value to the W-2.
        std::function<void()> handler;
        if (type == QEvent::FocusOut) {
            // Slot names run from a to d: leaving "ed12b" runs ed12Exit(1).
            for (int slot = 0; slot < 4; ++slot) {
                if (name == SlotName("co12", slot))
                    handler = [this, slot] { co12Exit(slot); };
                else if (name == SlotName("ed12", slot))
                    handler = [this, slot] { ed12Exit(slot); };
            }
            if (name == QLatin1String("coState"))
                handler = [this] { coStateExit(); };
            for (int k : {1, 2}) {
                if (name == QStringLiteral("coState%1").arg(k))
                    handler = [this, k] { coStateNExit(k); };
                else if (name == QStringLiteral("edLocal%1").arg(k))
                    handler = [this, k] { edLocalExit(k); };
                else if (name == QStringLiteral("coLocal%1Type").arg(k) && Main::HasWindow())
                    handler = [] { Main::Window().ClearMessage(); };
            }
        } else {
            for (int k : {1, 2})
                if (name == QStringLiteral("edLocal%1").arg(k))
                    handler = [this, k] { edLocalEnter(k); };
                else if (name == QStringLiteral("coLocal%1Type").arg(k) && Main::HasWindow())
                    handler = [] { Main::Window().SetMessageText(QStringLiteral("Depress F1 for codes")); };
        }
        // The handler runs only if the name belongs to the very control that sent the event. Each
        // handler is wrapped in ui::Guard.
        if (handler && Control(name) == watched)
            QTimer::singleShot(0, this, [handler] { ui::Guard(handler); });
    }
    return TEntryWindow::eventFilter(watched, event);
}
