/*
 * The W-2c entry window: the engine's entry window over the W-2c description, with a federal and a
 * state container of which one is shown and enabled at a time. A new W-2c can be filled from one
 * of the client's W-2s, picked in a search dialog that opens on a double-click in the name or
 * address boxes. The event filter sends that double-click to the dialog and sends a state box's
 * focus loss to a deferred fill of its state id. A fetch that brings wages sets fetchedAmounts_;
 * ValidateBoxes reads it to question boxes corrected to zero, and each new row clears it. Totals
 * go through W3c::Compute, with the reporting state taken from the W-3c options dialog for
 * summaries.
 */
#include "forms/wage/FmW2C.h"

#include "forms/wage/W2RecordRules.h"
#include "forms/wage/W2cForms.h"
#include "forms/wage/W2cRecordRules.h"
#include "forms/wage/uW3COptions.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "framework/entry/TxPanel.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SearchDialog.h"
#include "platform/ui/WaitCursor.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

// Set by the constructor; the destructor clears it only while it still points at the window being
// destroyed.
TqlW2C* qlW2C = nullptr;

namespace {

const QString kToState = QStringLiteral("State / Local Information");
const QString kToFederal = QStringLiteral("Federal Information");
// The confirmation adds its question mark.
const QString kIncludeWages = QStringLiteral("Do you want to include wages and withholding");
const QString kDidYouKnow = QStringLiteral("Did you know?");
const QString kFetchHint =
    QStringLiteral("You can retrieve an employee's W-2 by double clicking in the name or address area!");
const QString kFetchCaption = QStringLiteral("Select the W-2 to import...");

// The state boxes whose exit fills their state id.
struct StateIdBox {
    const char* combo;
    const char* state;
    const char* id;
};
// The filter's deferred lambda holds a reference to one of these entries, which stays valid
// because the array has static storage.
constexpr StateIdBox kStateIdBoxes[] = {{"coState1p", "PState1", "PState1ID"},
                                        {"coState1c", "CState1", "CState1ID"},
                                        {"coState2p", "PState2", "PState2ID"},
                                        {"coState2c", "CState2", "CState2ID"}};

// A double-click on these opens the list of the client's W-2s.
constexpr const char* kFetchControls[] = {"edFirstName", "edMiddle", "edLastName", "edSuffix", "edStreet", "edStreet2"};

}  // namespace

// The filters are installed before the insert hook is set, and the hook wraps whatever AfterInsert
// the engine already had rather than replacing it.
TqlW2C::TqlW2C(QWidget* parent) : TEntryWindow(WageForms::W2cDesc(), parent)
{
    setObjectName(QStringLiteral("qlW2C"));
    qlW2C = this;
    fmW3COptions = new TfmW3COptions(this, [this] { return ClientId; });

    BindMenu(QStringLiteral("muMainFileSwapContainers"), [this] { bContainerSwapClick(); });
    if (auto* button = qobject_cast<QAbstractButton*>(Control(QStringLiteral("bContainerSwap"))))
        connect(button, &QAbstractButton::clicked, this, ui::Guarded([this](bool) { bContainerSwapClick(); }));
    for (const StateIdBox& box : kStateIdBoxes)
        if (QWidget* combo = Control(QLatin1String(box.combo)))
            combo->installEventFilter(this);
    for (const char* name : kFetchControls)
        if (QWidget* control = Control(QLatin1String(name)))
            control->installEventFilter(this);

    // Every new W-2c starts on the federal boxes; the first of a table tells
    // the operator where a W-2 can be fetched from.
    const auto afterInsert = txForm().AfterInsert;
    // The flag is cleared before the earlier hook runs, so a new row never inherits the last
    // fetch. During an import the hook stops after the earlier hook and leaves the containers and
    // the hint alone.
    txForm().AfterInsert = [this, afterInsert](db::Table& row) {
        fetchedAmounts_ = false;
        if (afterInsert)
            afterInsert(row);
        if (ImportBusy)
            return;
        SwapW2cContainers(W2cRecordRules::kFederalContainer);
        // The hint shows only when the window's table has no rows yet and the client's W-2 table
        // exists and has rows; if that table fails to open, the hint is skipped.
        if (RecordCount() == 0 && QLDM->ABSCYearDataBase.TableExists(FetchTableName())) {
            db::Table w2(QLDM->ABSCYearDataBase, FetchTableName());
            try {
                w2.Open();
            } catch (const std::exception&) {
                return;
            }
            if (w2.RecordCount() > 0)
                Vexa::MessageBoxText(kFetchHint, kDidYouKnow, 1, 0, 2);
        }
    };

    SwapW2cContainers(W2cRecordRules::kFederalContainer);
    FormPayerPanel();
}

TqlW2C::~TqlW2C()
{
    if (qlW2C == this)
        qlW2C = nullptr;
}

// True in edit or insert state; FillStateIdFromClient writes nothing otherwise.
bool TqlW2C::Editing()
{
    const db::DataSetState state = txForm().State();
    return state == db::dsEdit || state == db::dsInsert;
}

QString TqlW2C::FetchTableName() const { return QStringLiteral("T0W2") + ClientId; }

// Any name other than the federal container brings up the state one. If either panel is missing,
// nothing changes, activeContainer_ included. The button and menu labels name the container that
// is now hidden, since that is where the next swap leads. Focus moves only while the window is
// visible, so the call from the constructor takes no focus.
void TqlW2C::SwapW2cContainers(const QString& panel)
{
    const bool federal = panel == W2cRecordRules::kFederalContainer;
    TTaxPanel* front = Panel(panel);
    TTaxPanel* back = Panel(federal ? W2cRecordRules::kStateContainer : W2cRecordRules::kFederalContainer);
    if (!front || !back)
        return;
    front->raise();
    front->setEnabled(true);
    front->show();
    back->setEnabled(false);
    back->hide();
    activeContainer_ = panel;
    const QString target = federal ? kToState : kToFederal;
    if (auto* button = qobject_cast<QAbstractButton*>(Control(QStringLiteral("bContainerSwap"))))
        button->setText(target + QStringLiteral(" (F6)"));
    if (QAction* item = MenuAction(QStringLiteral("muMainFileSwapContainers")))
        item->setText(target);
    if (QWidget* first = Control(federal ? QStringLiteral("edPWages") : QStringLiteral("coState1p")))
        if (isVisible())
            first->setFocus();
}

// F6 and the menu item both land here and flip between the two containers.
void TqlW2C::bContainerSwapClick()
{
    SwapW2cContainers(activeContainer_ == W2cRecordRules::kFederalContainer ? W2cRecordRules::kStateContainer
                                                                            : W2cRecordRules::kFederalContainer);
}

// Acts only in insert state on an open table that has rows. The wages question comes first,
// because its answer decides what FromW2 copies. If the cuts question is declined, no field is
// written. The flag only ever goes from false to true within a row: a fetch with wages followed by
// one without leaves it true.
void TqlW2C::FetchW2(db::Table& w2)
{
    if (txForm().State() != db::dsInsert || !w2.Active() || w2.RecordCount() == 0)
        return;
    const auto stateId = [this](const QString& state) {
        const std::optional<W2RecordRules::StateId> id = W2RecordRules::ClientStateId(ClientId, state);
        return id ? id->id : QString();
    };
    // The wages question decides what comes; the cuts are asked of what comes.
    ui::Beep();
    const bool withWages = Vexa::ConfirmQuestion(kIncludeWages);
    const W2cRecordRules::FetchCopy copy = W2cRecordRules::FromW2(w2, txForm(), withWages, stateId);
    if (!copy.cuts.empty() && !Vexa::ConfirmQuestion(W2cRecordRules::CutsQuestion(copy.cuts)))
        return;
    for (const auto& [column, value] : copy.values)
        txForm().FieldByName(column).SetValue(value);
    fetchedAmounts_ = fetchedAmounts_ || withWages;
}

// Acts only in insert state. If the client's W-2 table fails to open, the method returns without a
// message.
void TqlW2C::OpenFetchDialog()
{
    if (txForm().State() != db::dsInsert)
        return;
    db::Table w2(QLDM->ABSCYearDataBase, FetchTableName());
    {
        ui::WaitCursor wait;
        try {
            w2.Open();
        } catch (const std::exception&) {
            return;
        }
    }
    ui::SearchDialog dialog(this);
    dialog.SetSearchTable(&w2);
    dialog.SetCaption(kFetchCaption);
    dialog.SetColumns({{QStringLiteral("FirstName"), 15, QStringLiteral("First Name")},
                       {QStringLiteral("MiddleInitial"), 2, QStringLiteral("MI")},
                       {QStringLiteral("LastName"), 20, QStringLiteral("Last Name")},
                       {QStringLiteral("TIN"), 9, QStringLiteral("SSN")},
                       {QStringLiteral("Control"), 10, QStringLiteral("Control No.")},
                       {QStringLiteral("Counter"), 8, QStringLiteral("ID #")}});
    dialog.SetOkCancelVisible(false);
    dialog.SetTitleButtons(true);
    dialog.SetUserButtons({QStringLiteral("&Okay"), QStringLiteral("&Cancel")});
    // Button 0 (Okay) fetches; every user button closes the dialog. The capture of the local w2 by
    // reference holds because Execute returns before w2 goes out of scope.
    dialog.OnUserButton = [this, &w2](ui::SearchDialog& d, int button) {
        if (button == 0)
            ui::Guard([this, &w2] { FetchW2(w2); });
        d.reject();
    };
    dialog.Execute();
    w2.Close();
    // Focus returns to the first name whether or not anything was fetched.
    if (QWidget* first = Control(QStringLiteral("edFirstName")))
        first->setFocus();
}

// FilledStateId gets the state, the current id and the client's id for that state, which is empty
// when there is none. The field is written only when the result differs from the current id.
void TqlW2C::FillStateIdFromClient(const QString& stateColumn, const QString& idColumn)
{
    if (!Editing())
        return;
    const QString state = txForm().FieldByName(stateColumn).AsString();
    const QString current = txForm().FieldByName(idColumn).AsString();
    const std::optional<W2RecordRules::StateId> id = W2RecordRules::ClientStateId(ClientId, state);
    const QString filled = W2cRecordRules::FilledStateId(state, current, id ? id->id : QString());
    if (filled != current)
        txForm().FieldByName(idColumn).SetAsString(filled);
}

// Keeps the StateID of each CSID row whose trimmed ClientID matches the window's client. Without
// QLDM or an active Csid, the combos get an empty list.
void TqlW2C::LoadClientStateIds()
{
    stateIdList_.clear();
    if (QLDM && QLDM->Csid.Active()) {
        db::Table ids(QLDM->ABSCYearDataBase, QStringLiteral("CSID"));
        ids.Open();
        for (ids.First(); !ids.Eof(); ids.Next())
            if (ids.FieldByName(QStringLiteral("ClientID")).AsString().trimmed() == ClientId.trimmed())
                stateIdList_ << ids.FieldByName(QStringLiteral("StateID")).AsString();
    }
    for (const char* name : {"coState1IDp", "coState1IDc", "coState2IDp", "coState2IDc"})
        if (auto* combo = dynamic_cast<ui::DBComboBox*>(Control(QLatin1String(name)))) {
            // Made editable so an id that is not in the list can still be typed.
            combo->SetEditable(true);
            combo->SetItems(stateIdList_);
        }
}

void TqlW2C::LoadReportingStates()
{
    // The list starts with an empty entry, which the trimmed blank states collapse into, and index
    // 0 stays the blank choice. For example, rows NJ/blank and NY/NJ give "", NJ, NY. Void rows
    // are skipped.
    QStringList states = {QString()};
    {
        ui::WaitCursor wait;
        // A cursor of its own walks the window's order: the window's row stays put.
        db::Table rows(txForm().GetDatabase(), txForm().TableName(), txForm().IndexName());
        rows.Open();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (rows.FieldByName(QStringLiteral("Void")).AsBoolean())
                continue;
            for (const char* column : {"PState1", "PState2", "CState1", "CState2"}) {
                const QString state = rows.FieldByName(QLatin1String(column)).AsString().trimmed();
                if (!states.contains(state))
                    states << state;
            }
        }
    }
    QComboBox* combo = fmW3COptions->coReportingStates;
    combo->clear();
    combo->addItems(states);
    combo->setCurrentIndex(0);
}

// Checks only right after a fetch that brought wages, while the row is still being inserted.
void TqlW2C::ValidateBoxes()
{
    // The fetch fills the previously reported side alone: a box not keyed
    // again would be printed and filed as corrected to 0.00 without a word.
    if (!fetchedAmounts_ || txForm().State() != db::dsInsert)
        return;
    const std::vector<W2cRecordRules::ZeroedBox> boxes = W2cRecordRules::CorrectedToZero(txForm());
    // Returns normally when no box is zeroed or when the operator accepts the zeros. Otherwise it
    // focuses the first zeroed box and ends with rtl::Abort instead of returning.
    if (boxes.empty() || Vexa::ConfirmQuestion(W2cRecordRules::CorrectedToZeroQuestion(boxes)))
        return;
    // Back to the first box named, on the container that holds it.
    if (const entry::Entry* entry = entry::FindEntryOfColumn(Desc(), boxes.front().column))
        if (QWidget* control = Control(entry->control)) {
            // The container is the state one when it holds the box, else the federal one.
            TTaxPanel* state = Panel(W2cRecordRules::kStateContainer);
            const QString& container = state && state->isAncestorOf(control) ? W2cRecordRules::kStateContainer
                                                                               : W2cRecordRules::kFederalContainer;
            if (activeContainer_ != container)
                SwapW2cContainers(container);
            control->setFocus();
        }
    rtl::Abort();
}

// The reporting state from the options dialog is passed only for a summary; a detail run passes an
// empty state.
void TqlW2C::FormTotals(bool summary, db::Table*)
{
    // The boxes already show the engine's sums; the W-3c adds the year test,
    // the reporting state and the deferrals.
    w3c_ = W3c::Compute(txForm(), summary, summary ? fmW3COptions->ReportingState() : QString());
    // A W-2c set that spans more than one year is reported with a beep and a raised error after
    // w3c_ has been stored.
    if (w3c_.MultipleYears) {
        ui::Beep();
        Vexa::RaiseError(W3c::kMultipleYears);
    }
}

// Refreshing the payer panel reloads the client's state ids into the four id combos.
void TqlW2C::FormPayerPanel() { LoadClientStateIds(); }

// A focus loss is passed on to the base filter, with the id fill queued by a zero-delay timer so
// it runs after the combo has written its state. A double-click on a fetch control is consumed, so
// the control does not also handle it.
bool TqlW2C::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    // The state box writes the state it shows as it loses the focus, after
    // this filter: its id is filled once that is done.
    if (event->type() == QEvent::FocusOut)
        for (const StateIdBox& box : kStateIdBoxes)
            if (name == QLatin1String(box.combo))
                QTimer::singleShot(0, this, [this, &box] {
                    ui::Guard([this, &box] { FillStateIdFromClient(QLatin1String(box.state), QLatin1String(box.id)); });
                });
    if (event->type() == QEvent::MouseButtonDblClick)
        for (const char* control : kFetchControls)
            if (name == QLatin1String(control)) {
                ui::Guard([this] { OpenFetchDialog(); });
                return true;
            }
    return TEntryWindow::eventFilter(watched, event);
}
