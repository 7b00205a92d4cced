#include "printing/GdiLayouts.h"

namespace GdiLayouts {

QString StatePair(const QString& state, const QString& number, int cut)
{
    if (state.trimmed().isEmpty())
        return {};
    const QString pair = state + QLatin1Char('/') + number;
    return cut > 0 ? pair.left(cut) : pair;
}

}  // namespace GdiLayouts
