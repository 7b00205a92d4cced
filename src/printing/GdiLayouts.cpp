#include "printing/GdiLayouts.h"

namespace GdiLayouts {

namespace {
// Every copy page stands half an inch from the left edge and is fitted to
// 7.3 x 4.7 inches; the upper slot starts 0.3 inch down.
constexpr double kLeft = 0.5;
constexpr double kCopyWidth = 7.3;
constexpr double kCopyHeight = 4.7;
constexpr double kCopyTop = 0.3;
constexpr double kSecondTop = 0.25;
}  // namespace

QRectF OneImagePlace(int slot) { return {kLeft, kSheetHalf * slot + kCopyTop, kCopyWidth, kCopyHeight}; }

QRectF TwoImageFirstPlace() { return OneImagePlace(0); }

QRectF TwoImageSecondPlace(const entry::GdiLayout& layout)
{
    return {kLeft, kSheetHalf + kSecondTop, layout.secondImageWidth, layout.secondImageHeight};
}

QString StatePair(const QString& state, const QString& number, int cut)
{
    if (state.trimmed().isEmpty())
        return {};
    const QString pair = state + QLatin1Char('/') + number;
    return cut > 0 ? pair.left(cut) : pair;
}

}  // namespace GdiLayouts
