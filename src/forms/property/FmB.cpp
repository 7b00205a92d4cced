/*
 * Builds the 1099-B entry window and sizes the type of each amount edit named in
 * BRecordRules::kSizedAmounts. The constructor hooks each edit's textChanged to AdjustFontSize and
 * sizes it once. AdjustFontSize reads the amount from the form table's column for that edit.
 */
#include "forms/property/FmB.h"

#include "forms/property/BRecordRules.h"
#include "forms/property/PropertyForms.h"
#include "framework/entry/EntryForm.h"
#include "platform/db/Table.h"
#include "platform/ui/Guard.h"

#include <QLineEdit>

TqlB* qlB = nullptr;

TqlB::TqlB(QWidget* parent) : TEntryWindow(PropertyForms::BDesc(), parent)
{
    setObjectName(QStringLiteral("qlB"));
    qlB = this;
    for (const char* name : BRecordRules::kSizedAmounts)
        if (auto* edit = qobject_cast<QLineEdit*>(Control(QLatin1String(name)))) {
            connect(edit, &QLineEdit::textChanged, this, ui::Guarded([this, edit](const QString&) {
                AdjustFontSize(edit);
            }));
            // The return the window opened on was shown before this class was made.
            AdjustFontSize(edit);
        }
}

TqlB::~TqlB()
{
    if (qlB == this)
        qlB = nullptr;
}

void TqlB::AdjustFontSize(QWidget* edit)
{
    const entry::Entry* entry = entry::FindEntry(PropertyForms::BDesc(), edit->objectName());
    db::Table& table = txForm();
    // An edit missing from the 1099-B description, or a closed table, leaves the font as it is.
    if (!entry || !table.Active())
        return;
    QFont font = edit->font();
    // The size follows the amount stored in the edit's column, not the edit's own text.
    font.setPointSize(BRecordRules::AmountPoints(table.FieldByName(entry->column).AsCurrency()));
    edit->setFont(font);
}
