/*
 * Implements the lookups on a form's print geometry and the one conversion from inch places to
 * device rectangles, with optional clamping to the printable area.
 */
#include "printing/PrintGeometry.h"

#include "platform/db/Table.h"

#include <algorithm>
#include <cmath>

namespace PrintGeometry {

bool OmitsApartment(const entry::PrintGeometry& geometry, const db::Table& client)
{
    // No column named means nothing is omitted, and a column the client table lacks also counts as
    // not omitting.
    if (geometry.omitApartmentColumn.isEmpty())
        return false;
    const db::Field* flag = client.FindField(geometry.omitApartmentColumn);
    return flag && flag->AsBoolean();
}

const entry::CopyPlaces* FindCopy(const entry::PrintGeometry& geometry, const QString& copy, int images)
{
    // An empty copy name or zero images matches anything, and the first entry in list order wins,
    // so specific entries must come before catch-alls.
    for (const entry::CopyPlaces& c : geometry.copies)
        if ((c.copy.isEmpty() || c.copy == copy) && (c.images == 0 || c.images == images))
            return &c;
    return nullptr;
}

QRectF PlaceImage(const QRectF& inches, const Device& device, QPointF nudge, unsigned edges, Rounding rounding,
                  std::optional<double> topEdge)
{
    // Truncation is the int cast, toward zero: 2.7 pixels becomes 2, while Nearest gives 3.
    const auto pixels = [rounding](double x) { return rounding == Rounding::Nearest ? int(std::nearbyint(x)) : int(x); };
    const int width = pixels(inches.width() * device.dpiX);
    const int height = pixels(inches.height() * device.dpiY);
    // For example, x = 1.0 inch with no nudge at 300 dpi and a corner x of 75 gives left = 300 -
    // 75 = 225.
    int left = pixels((nudge.x() + inches.x()) * device.dpiX - device.corner.x());
    int top = pixels((nudge.y() + inches.y()) * device.dpiY - device.corner.y());
    if (edges & entry::KeepLeft)
        left = std::max(left, 0);
    if (edges & entry::KeepTop)
        top = std::max(top, 0);
    // A given topEdge replaces the computed top and is not affected by KeepTop.
    QRectF target(left, topEdge ? *topEdge : double(top), width, height);
    if ((edges & entry::ClampRight) && target.right() > device.clip.right())
        target.setRight(device.clip.right());
    if ((edges & entry::ClampBottom) && target.bottom() > device.clip.bottom())
        target.setBottom(device.clip.bottom());
    return target;
}

}  // namespace PrintGeometry
