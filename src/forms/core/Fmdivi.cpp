#include "forms/core/Fmdivi.h"

#include "forms/core/CoreForms.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"

TqlDIVI* qlDIVI = nullptr;

namespace Fmdivi {

std::optional<BrokenRelation> CheckBoxRelations(const db::Table& returns)
{
    struct Relation {
        const char* part;
        const char* whole;
        const char* control;
        int message;
    };
    // In this order; a box may equal the one it belongs to.
    static constexpr Relation relations[] = {
        {"QualifiedDividends", "Ordinary", "edQualifiedDividends", 1062},
        {"S1250", "Capital", "edS1250", 1065},
        {"S1202", "Capital", "edS1202", 1066},
        {"Collectibles", "Capital", "edCollectibles", 1070},
    };
    const auto amount = [&returns](const char* column) {
        return returns.FieldByName(QLatin1String(column)).AsCurrency();
    };
    for (const Relation& r : relations)
        if (amount(r.part) > amount(r.whole))
            return BrokenRelation{QLatin1String(r.control), r.message};
    return std::nullopt;
}

}  // namespace Fmdivi

TqlDIVI::TqlDIVI(QWidget* parent) : TEntryWindow(CoreForms::DivDesc(), parent)
{
    setObjectName(QStringLiteral("qlDIVI"));
    qlDIVI = this;
}

TqlDIVI::~TqlDIVI()
{
    if (qlDIVI == this)
        qlDIVI = nullptr;
}

void TqlDIVI::ValidateBoxes()
{
    const db::Table* returns = FormDataSet();
    if (!returns)
        return;
    if (const auto broken = Fmdivi::CheckBoxRelations(*returns)) {
        if (QWidget* control = Control(broken->control))
            control->setFocus();
        Vexa::RaiseResError(broken->message);
    }
}
