#pragma once
// The makers of a control report's cells for a form whose report places its
// cells in columns of its own (inches from the left margin).
#include "framework/reports/ControlReport.h"

namespace ReportColumns {

// A column; a right-aligned one ends at left + width.
struct Column {
    double left, width;
    report::Align align;
};

// A cell of a return's band in its column, `top` within the band.
inline entry::PlacedCell At(const Column& c, entry::ControlCell cell, double top = 0.03)
{
    return {cell, c.left, top, c.width, c.align};
}

// A column title of the column header: its text underlined.
inline entry::PlacedCell Title(const Column& c, const char* text)
{
    return {{entry::ControlItem::Caption, text}, c.left, 0, c.width, c.align, false, true};
}

// Line 1 to 5 of the return's address block.
constexpr entry::ControlCell Line(const char* number) { return {entry::ControlItem::AddressLine, number}; }

// The form's own text of the return.
inline entry::ControlCell Computed(QString (*compute)(const db::Table& returns, const db::Table& client))
{
    entry::ControlCell cell{entry::ControlItem::Computed};
    cell.compute = compute;
    return cell;
}

}  // namespace ReportColumns
