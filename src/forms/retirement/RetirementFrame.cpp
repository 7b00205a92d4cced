/*
 * Adjusts the shared frame's places for a title taller than two lines and sets the caption on the
 * payer block.
 */
#include "forms/retirement/RetirementFrame.h"

#include <algorithm>

namespace RetirementFrame {

using FormParts::S;

std::vector<entry::Place> TitledPlaces(const FormParts::LeftColumn& c, QRect omb, int titleLines,
                                       const QString& payerCaption)
{
    std::vector<entry::Place> places = FormParts::FramePlaces(c, omb, 584, 182);
    // For example, five title lines give 18 * 3 = 54; one or two lines give 0, because std::max
    // clamps the count at zero.
    const int growth = 18 * std::max(0, titleLines - 2);
    const QStringList belowTitle = {S("shpTitleLine"), S("PaintBox"), S("pnBNotices"), S("sbLock"),
                                    S("sbNotes"),      S("sbW9"),     S("RzDBStateStatus1")};
    // Only the payer, the title and the listed controls change; every other place is kept as the
    // shared frame set it.
    for (entry::Place& place : places) {
        if (place.control == QLatin1String("pnPayer"))
            place.caption = payerCaption;
        else if (place.control == QLatin1String("lbTitle"))
            place.place.setHeight(place.place.height() + growth);
        else if (belowTitle.contains(place.control))
            place.place.translate(0, growth);
    }
    return places;
}

}  // namespace RetirementFrame
