/*
 * Gathers every returns-table column an e-file description names into one list.
 */
#include "framework/entry/EfileDesc.h"

namespace entry {

QStringList NamedColumns(const EfileDesc& efile)
{
    QStringList columns;
    for (const QString& column : efile.amountColumns)
        columns << column;
    columns << efile.stateTaxColumns << efile.localTaxColumns << efile.exclusionColumns << efile.cfspColumn;
    for (const EfileState& state : efile.states)
        columns << state.column << state.amount;
    // Unused amount codes and an absent CFSP column leave empty entries, which are dropped.
    // Duplicates are kept once, at their first place.
    columns.removeAll(QString());
    columns.removeDuplicates();
    return columns;
}

}  // namespace entry
