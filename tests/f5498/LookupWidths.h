#pragma once
// The columns of a lookup combo's drop-down as the operator sees them.
#include "platform/ui/DBControls.h"

#include <QList>
#include <QTableView>

namespace f5498_test {

// The width of each column of the drop-down, in characters; empty when the
// control is no lookup combo.
inline QList<int> ListWidths(QWidget* control)
{
    QList<int> widths;
    auto* combo = dynamic_cast<ui::DBLookupCombo*>(control);
    auto* view = combo ? qobject_cast<QTableView*>(combo->view()) : nullptr;
    if (!view)
        return widths;
    combo->RefreshList();
    const int ch = view->fontMetrics().averageCharWidth();
    for (int c = 0; c < combo->model()->columnCount(); ++c)
        widths << (view->columnWidth(c) - 12) / ch;
    return widths;
}

}  // namespace f5498_test
