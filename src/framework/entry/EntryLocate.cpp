// Locate, the corrections locator, the foreign address and the state boxes
// of an entry window. What needs no window is in ReturnLocate.
#include "framework/entry/EntryWindow.h"

#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "controls/EventHook.h"
#include "framework/entry/ReturnLocate.h"
#include "framework/entry/TxPanel.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SearchDialog.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace {

// The box of the form that holds an entry, when it stands in one.
TTaxPanel* BoxOf(QWidget* control) { return control ? qobject_cast<TTaxPanel*>(control->parentWidget()) : nullptr; }

bool Editing(const db::Table& table) { return table.State() == db::dsEdit || table.State() == db::dsInsert; }

// Shows or hides the controls named, each with the box it stands in.
void ShowWithBoxes(TEntryWindow& window, const QStringList& names, bool visible)
{
    for (const QString& name : names)
        if (QWidget* control = window.Control(name)) {
            control->setVisible(visible);
            if (TTaxPanel* box = BoxOf(control))
                box->setVisible(visible);
        }
}

}  // namespace

struct TEntryWindow::LocateState {
    // The second cursor that the dialog shows and moves; it outlives the dialog.
    db::Table shadow{QLDM->ABSCYearDataBase};
    ui::SearchDialog LocateDialog;
};

TEntryWindow::LocateState& TEntryWindow::Locate()
{
    if (!locate_) {
        locate_ = std::make_shared<LocateState>();
        ReturnLocate::SetupDialog(locate_->LocateDialog, desc_.frameData.locate, [this] {
            // The located return opens for editing, in the first box that takes the tab.
            if (QWidget* first = Control(desc_.firstBox)) {
                first->setFocus();
                QWidget* next = first;
                while (next && !(next->focusPolicy() & Qt::TabFocus) && next->nextInFocusChain() != first)
                    next = next->nextInFocusChain();
                if (next)
                    next->setFocus();
            }
            SetEditAfterLocate(true);
        });
    }
    return *locate_;
}

void TEntryWindow::BindLocateCommands()
{
    BindMenu(QStringLiteral("muMainFileLocate"), [this] { muMainFileLocateClick(); });
    if (chCorrectedG)
        connect(chCorrectedG, &QCheckBox::clicked, this, ui::Guarded([this](bool) { chCorrectedGClick(); }));
    if (chCorrectedC)
        connect(chCorrectedC, &QCheckBox::clicked, this, ui::Guarded([this](bool) { chCorrectedCClick(); }));
    for (const auto& [first, second] : desc_.exclusiveChecks)
        for (const auto& [clicked, cleared] : {std::pair(first, second), std::pair(second, first)}) {
            const entry::Entry* from = entry::FindEntry(desc_, clicked);
            const entry::Entry* to = entry::FindEntry(desc_, cleared);
            auto* check = qobject_cast<QCheckBox*>(Control(clicked));
            if (!from || !to || !check)
                continue;
            connect(check, &QCheckBox::clicked, this, ui::Guarded([this, a = from->column, b = to->column](bool) {
                ReturnLocate::ExclusiveFlag(txForm(), a, b);
            }));
        }
    const entry::ForeignAddress& address = desc_.frameData.foreign;
    if (auto* foreign = qobject_cast<QCheckBox*>(Control(address.check))) {
        connect(foreign, &QCheckBox::toggled, this, ui::Guarded([this](bool) { chForeignClick(); }));
        // The window starts in the domestic layout.
        ShowWithBoxes(*this, address.foreignOnly, false);
    }
    if (Locator) {
        Locator->setToolTip(StringTable::Load(1047));
        new EventHook(Locator, QEvent::MouseButtonRelease, [this](QEvent*) {
            LocatorClick();
            return true;
        });
    }
    for (const entry::ForeignAddress::City& block : entry::ForeignCities(address))
        if (QWidget* city = Control(block.city))
            new EventHook(city, QEvent::KeyPress, [this, city](QEvent* e) {
                // Any other key goes on as it came: a key left ignored here would
                // travel on to the box, and a Tab would move a second time.
                auto* key = static_cast<QKeyEvent*>(e);
                const bool accepted = key->isAccepted();
                edCityKeyDown(key);
                const bool handled = key->isAccepted() && key->key() == Qt::Key_F6;
                if (!handled)
                    key->setAccepted(accepted);
                // The text of the edit it was pressed in is selected.
                else if (auto* edit = qobject_cast<QLineEdit*>(city))
                    edit->selectAll();
                return handled;
            });
    // Every lookup combo refuses a code its list does not hold and drops its
    // list on a double click, unless its form says not.
    for (const entry::Box& box : desc_.boxes)
        for (const entry::Entry& e : box.entries) {
            auto* combo = e.kind == entry::Kind::Lookup ? dynamic_cast<ui::DBLookupCombo*>(Control(e.control)) : nullptr;
            if (!combo)
                continue;
            combo->OnNotInList = [this](ui::DBLookupCombo& c, const QString&, bool& accept) {
                coStateNotInList(&c, accept);
            };
            if (!(e.flags & entry::NoDropOnDoubleClick))
                new EventHook(combo, QEvent::MouseButtonDblClick, [combo](QEvent*) {
                    combo->showPopup();
                    return true;
                });
        }
    if (auto* state = dynamic_cast<ui::DBLookupCombo*>(Control(QStringLiteral("coState"))))
        connect(state, &QComboBox::currentTextChanged, this, ui::Guarded([this](const QString&) { coStateChange(); }));
    if (bLocateFilers) {
        connect(bLocateFilers, &QToolButton::clicked, this, ui::Guarded([this](bool) { bLocateFilersClick(); }));
    }
}

void TEntryWindow::muMainFileLocateClick()
{
    LocateState& locate = Locate();
    // Named after the window, whose caption names the client on line.
    locate.LocateDialog.SetCaption(QStringLiteral("LOCATE ") + windowTitle());
    ReturnLocate::Run(*this, txForm(), locate.shadow, locate.LocateDialog);
}

void TEntryWindow::UpdateLocatorVisibility()
{
    if (!Locator)
        return;
    bool visible = false;
    // Runs at every state change: the client row is read without moving the
    // client table, and a client without a row simply has no locator.
    if (txForm().State() == db::dsInsert && QLDM && QLDM->Client.Active()) {
        const QString id = ClientId.isEmpty() ? Main::ClientOnLine : ClientId;
        const QVariant corrected = QLDM->Client.Lookup(QStringLiteral("Id"), {id}, QStringLiteral("CorrectedReturns"));
        const QVariant source = QLDM->Client.Lookup(QStringLiteral("Id"), {id}, QStringLiteral("SourceId"));
        visible = ReturnLocate::LocatorVisible(true, corrected.toBool(), source.toString());
    }
    Locator->setVisible(visible);
}

void TEntryWindow::LocatorClick()
{
    ReturnLocate::RunCorrectionsLocator(*this);
    QWidget* tin = Control(QStringLiteral("edTIN"));
    if (tin && tin->isEnabled())
        tin->setFocus();
}

void TEntryWindow::chCorrectedGClick()
{
    if (chCorrectedG && chCorrectedG->isEnabled())
        ReturnLocate::ExclusiveCorrection(txForm(), true);
}

void TEntryWindow::chCorrectedCClick()
{
    if (chCorrectedC && chCorrectedC->isEnabled())
        ReturnLocate::ExclusiveCorrection(txForm(), false);
}

void TEntryWindow::chForeignClick()
{
    const entry::ForeignAddress& address = desc_.frameData.foreign;
    auto* foreign = address.check.isEmpty() ? nullptr : qobject_cast<QCheckBox*>(Control(address.check));
    if (!foreign)
        return;
    const bool on = foreign->isChecked();
    // The domestic boxes give way to the foreign ones (or to one free line).
    ShowWithBoxes(*this, address.domestic, !on);
    ShowWithBoxes(*this, address.foreignOnly, on);
    QWidget* dp = Control(address.deliveryPoint);
    TTaxPanel* dpBox = BoxOf(dp);
    if (dp)
        dp->setVisible(!on);
    if (dpBox) {
        dpBox->SetFillMethod(on ? TTaxPanel::fmPattern : TTaxPanel::fmNormal);
        dpBox->setEnabled(!on);
    }
    // A city edit that takes the foreign line where the city, state and ZIP
    // stood, in each address block the flag switches.
    for (const entry::ForeignAddress::City& block : entry::ForeignCities(address))
        ShowForeignBlock(block, block.abroad && txForm().Active() ? block.abroad(txForm()) : on);
    QWidget* city = Control(address.city);
    if (city && Editing(txForm()) && foreign->hasFocus())
        city->setFocus();
}

void TEntryWindow::ShowOwnForeignBlocks()
{
    if (!txForm().Active())
        return;
    for (const entry::ForeignAddress::City& block : desc_.frameData.foreign.alsoCities) {
        auto* city = block.abroad ? dynamic_cast<ui::DBEdit*>(Control(block.city)) : nullptr;
        if (!city)
            continue;
        // Laid out again only when the rule turns: an edit rebound under the
        // operator's hands would lose what was typed.
        const bool abroad = block.abroad(txForm());
        if (city->DataField() != (abroad ? block.foreignColumn : block.cityColumn))
            ShowForeignBlock(block, abroad);
    }
}

bool TEntryWindow::ForeignAt(const QString& control)
{
    const entry::ForeignAddress& address = desc_.frameData.foreign;
    for (const entry::ForeignAddress::City& block : address.alsoCities)
        if (block.abroad && block.domestic.contains(control))
            return block.abroad(txForm());
    return !address.column.isEmpty() && txForm().FieldByName(address.column).AsBoolean();
}

void TEntryWindow::ShowForeignBlock(const entry::ForeignAddress::City& block, bool abroad)
{
    const entry::ForeignAddress& address = desc_.frameData.foreign;
    ShowWithBoxes(*this, block.domestic, !abroad);
    auto* city = dynamic_cast<ui::DBEdit*>(Control(block.city));
    if (!city)
        return;
    TTaxPanel* cityBox = BoxOf(city);
    QWidget* street = Control(block.street);
    TTaxPanel* streetBox = BoxOf(street);
    city->SetCapitalizeFirst(Main::CapitalizeFirst);
    if (abroad) {
        city->SetDataField(block.foreignColumn);
        city->setToolTip(address.foreignHint ? StringTable::Load(address.foreignHint) : QString());
        if (cityBox) {
            if (address.foreignCaption)
                cityBox->SetCaption(StringTable::Load(address.foreignCaption));
            if (streetBox)
                cityBox->resize(streetBox->width(), cityBox->height());
        }
        if (street)
            city->setGeometry(street->x(), city->y(), street->width(), city->height());
    } else {
        city->SetDataField(block.cityColumn);
        city->setToolTip(QString());
        if (cityBox) {
            cityBox->SetCaption(block.cityCaption);
            if (const QRect design = cityBox->property(kDesignPlace).toRect(); design.isValid())
                cityBox->resize(design.width(), cityBox->height());
        }
        if (const QRect design = city->property(kDesignPlace).toRect(); design.isValid())
            city->setGeometry(design.x(), city->y(), design.width(), city->height());
    }
}

void TEntryWindow::edCityKeyDown(QKeyEvent* event)
{
    const entry::ForeignAddress& address = desc_.frameData.foreign;
    if (event->key() != Qt::Key_F6 || event->modifiers() != Qt::NoModifier || address.column.isEmpty()) {
        event->ignore();
        return;
    }
    event->accept();
    // What was typed in the box goes into its field first: the layout turns
    // on the address the return holds, and an edit bound anew drops its text.
    if (auto* typed = dynamic_cast<ui::BoundField*>(QApplication::focusWidget());
        typed && typed->Link().Modified() && !ui::Guard([typed] { typed->Link().UpdateRecord(); }))
        return;
    db::Table& form = txForm();
    if (form.State() == db::dsBrowse)
        form.Edit();
    db::Field& foreign = form.FieldByName(address.column);
    foreign.SetAsBoolean(!foreign.AsBoolean());
}

void TEntryWindow::coStateChange()
{
    auto* state = dynamic_cast<ui::DBLookupCombo*>(Control(QStringLiteral("coState")));
    if (!state)
        return;
    const std::optional<QString> cfsp = ReturnLocate::CfspForState(
        state->currentText(), ClientRow().FieldByName(QStringLiteral("CorrectedReturns")).AsBoolean(),
        txForm().State() == db::dsInsert, ImportBusy);
    // A form without the combined federal/state box has nothing to fill.
    if (db::Field* box = txForm().FindField(QStringLiteral("CFSP")); cfsp && box)
        box->SetAsString(*cfsp);
}

void TEntryWindow::coStateNotInList(QWidget* combo, bool& accept)
{
    // Imports, prints, bulk updates and the Locate grid keep the combo's own handling.
    if (ImportBusy || ReportBusy || BulkUpdateBusy || ToolbarFrozen)
        return;
    accept = false;
    ui::Beep();
    if (auto* box = qobject_cast<QComboBox*>(combo)) {
        box->setFocus();
        box->setEditText(QString());
        box->showPopup();
    }
    rtl::Abort();
}

void TEntryWindow::bLocateFilersClick() { LocateFilersByTIN(txForm().FieldByName(TINColumn()).AsString()); }
