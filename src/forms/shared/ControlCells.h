#pragma once
// Short makers of the cells of a control report laid out in columns of its
// own (framework/reports/ControlReport.h): a column's place, a cell in it,
// its underlined title, and the usual cells of a return.
#include "framework/reports/ControlReport.h"

namespace ControlCells {

// A column in inches from the left margin; a right-aligned one ends at left + width.
struct Column {
    double left, width;
    report::Align align = report::Align::Left;
};

inline entry::PlacedCell At(const Column& c, entry::ControlCell cell, double top = 0.03)
{
    return {cell, c.left, top, c.width, c.align};
}

// The column's title, underlined; points 0: the detail lines' size.
inline entry::PlacedCell Caption(const Column& c, const char* text, double points = 0)
{
    return {{entry::ControlItem::Caption, text, nullptr, points}, c.left, 0, c.width, c.align, false, true};
}

constexpr entry::ControlCell Line(const char* number) { return {entry::ControlItem::AddressLine, number}; }
constexpr entry::ControlCell Text(const char* column) { return {entry::ControlItem::Text, nullptr, column}; }
constexpr entry::ControlCell Amount(const char* column) { return {entry::ControlItem::Amount, nullptr, column}; }
inline entry::ControlCell Computed(QString (*compute)(const db::Table&, const db::Table&))
{
    entry::ControlCell cell{entry::ControlItem::Computed};
    cell.compute = compute;
    return cell;
}

}  // namespace ControlCells
