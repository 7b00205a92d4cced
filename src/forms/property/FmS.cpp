/*
 * Builds the 1099-S entry window and wires its sbNewTransferor button to sbNewTransferorClick. A
 * click passes the browse state, the record count and the Void flag to
 * AdditionalTransferorRefusal. It shows any refusal text, and otherwise starts a new return that
 * carries fields from the current one.
 */
#include "forms/property/FmS.h"

#include "forms/property/SForms.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"
#include "platform/ui/Guard.h"
#include "foundation/MainWindowLink.h"

#include <QAbstractButton>
#include <QStyle>

TqlS* qlS = nullptr;

TqlS::TqlS(QWidget* parent) : TEntryWindow(PropertyForms::SDesc(), parent)
{
    setObjectName(QStringLiteral("qlS"));
    qlS = this;
    // If the description holds no such button, the window has no new-transferor action.
    if (auto* button = qobject_cast<QAbstractButton*>(Control(QStringLiteral("sbNewTransferor")))) {
        button->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
        connect(button, &QAbstractButton::clicked, this, ui::Guarded([this](bool) { sbNewTransferorClick(); }));
    }
}

TqlS::~TqlS()
{
    if (qlS == this)
        qlS = nullptr;
}

void TqlS::sbNewTransferorClick()
{
    db::Table& table = txForm();
    const bool browsing = table.Active() && table.State() == db::dsBrowse;
    // A closed table counts as zero returns, so Void is read only when a record exists.
    const int returns = table.Active() ? table.RecordCount() : 0;
    const bool isVoid = returns > 0 && table.FieldByName(QStringLiteral("Void")).AsBoolean();
    const QString refusal = PropertyForms::AdditionalTransferorRefusal(browsing, returns, isVoid);
    // An empty refusal means the new transferor may be started.
    if (!refusal.isEmpty()) {
        Vexa::MessageBoxText(refusal, QStringLiteral("Unable to add an additional transferor..."), 1, 0, 3);
        return;
    }
    Main::Window().ShowMessage(QStringLiteral("Additional Transferor"),
                               QStringLiteral("Enter additional transferor information"));
    NewReturnCarrying();
}
