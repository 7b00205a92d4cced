#pragma once
// The cells the retirement and benefit control reports place on their lines:
// one text line every 0.18 in, each cell given by its left and right edges.
#include "forms/shared/ControlCells.h"
#include "framework/reports/ControlReport.h"
#include "platform/db/Table.h"

namespace ReportCells {

using entry::ControlCell;
using entry::PlacedCell;
using I = entry::ControlItem;
using report::Align;

inline constexpr double kPitch = 0.18;

inline double Top(int line) { return kPitch * line; }

inline PlacedCell At(double left, double right, int line, ControlCell cell, Align align = Align::Left)
{
    return {cell, left, Top(line), right - left, align};
}

using ControlCells::Amount;
using ControlCells::Line;
constexpr ControlCell Caption(const char* text) { return {I::Caption, text}; }

// The form's own text of a return, in the size given (0: the detail lines').
inline ControlCell Computed(QString (*compute)(const db::Table&, const db::Table&), double points = 0)
{
    ControlCell cell = ControlCells::Computed(compute);
    cell.points = points;
    return cell;
}

// A column header: 10 points, underlined.
inline PlacedCell Header(double left, double right, const char* text, double top = 0)
{
    PlacedCell cell{{I::Caption, text, nullptr, 10}, left, top, right - left};
    cell.underline = true;
    return cell;
}

// A summary cell at its own top.
inline PlacedCell Placed(double left, double right, double top, ControlCell cell, Align align = Align::Left)
{
    return {cell, left, top, right - left, align};
}

inline QString Value(const db::Table& r, const char* name) { return r.FieldByName(QLatin1String(name)).AsString(); }
inline bool Flag(const db::Table& r, const char* name) { return r.FieldByName(QLatin1String(name)).AsBoolean(); }

// The text when the return's flag is set, else nothing.
template <const char* column, const char* text>
QString IfSet(const db::Table& r, const db::Table&)
{
    return Flag(r, column) ? QLatin1String(text) : QString();
}

}  // namespace ReportCells
