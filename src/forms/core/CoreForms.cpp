#include "forms/core/CoreForms.h"

namespace CoreForms {

const entry::FormDesc& MiscDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 0;
        d.className = QStringLiteral("TqlMISC");
        d.formName = QStringLiteral("1099-MISC");
        d.typeOfReturn = QStringLiteral("A");
        return d;
    }();
    return desc;
}

const entry::FormDesc& IntDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 2;
        d.className = QStringLiteral("TqlINT");
        d.formName = QStringLiteral("1099-INT");
        d.typeOfReturn = QStringLiteral("6");
        return d;
    }();
    return desc;
}

const entry::FormDesc& DivDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 1;
        d.className = QStringLiteral("TqlDIVI");
        d.formName = QStringLiteral("1099-DIV");
        d.typeOfReturn = QStringLiteral("1");
        return d;
    }();
    return desc;
}

void RegisterWindows() {}

}  // namespace CoreForms
