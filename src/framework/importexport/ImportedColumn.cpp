#include "framework/importexport/ImportedColumn.h"

#include "platform/db/Field.h"

#include <QVariant>

namespace entry {

void ImportedColumn::NoteDefault()
{
    // The value as the row holds it, of the field's own type: a text column
    // whose default is no value at all (rather than an empty text) is set.
    const QVariant value = field_->Value();
    switch (field_->DataType()) {
    case db::FieldType::String:
    case db::FieldType::Memo:
        emptyInPlace_ = value.typeId() == QMetaType::QString && static_cast<const QString*>(value.constData())->isEmpty();
        break;
    case db::FieldType::Boolean:
        emptyInPlace_ = value.typeId() == QMetaType::Bool && !value.toBool();
        break;
    case db::FieldType::Currency:
        emptyInPlace_ = value.metaType() == QMetaType::fromType<Currency>() && value.value<Currency>().IsZero();
        break;
    default:
        emptyInPlace_ = false;
        break;
    }
}

void ImportedColumn::SetText(const QString& text) const
{
    if (!text.isEmpty() || !emptyInPlace_)
        field_->SetAsString(text);
}

void ImportedColumn::SetBoolean(bool value) const
{
    if (value || !emptyInPlace_)
        field_->SetAsBoolean(value);
}

void ImportedColumn::SetAmount(Currency amount) const
{
    if (!amount.IsZero() || !emptyInPlace_)
        field_->SetAsCurrency(amount);
}

}  // namespace entry
