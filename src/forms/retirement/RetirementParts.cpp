#include "forms/retirement/RetirementParts.h"

#include "controls/EventHook.h"
#include "foundation/Vexa.h"

#include <QWidget>

namespace RetirementParts {

using namespace FormParts;

std::vector<Place> TitledFrame(const LeftColumn& c, QRect omb, int right, int rightWidth, int titleLines,
                               const QString& payerCaption)
{
    const int lineHeight = 18;
    const int growth = std::max(0, titleLines - 2) * lineHeight;
    const QStringList belowTitle = {S("shpTitleLine"), S("PaintBox"), S("pnBNotices"), S("sbLock"),
                                    S("sbNotes"),      S("sbW9"),     S("RzDBStateStatus1")};
    std::vector<Place> frame = FramePlaces(c, omb, right, rightWidth);
    for (Place& place : frame) {
        if (place.control == QLatin1String("pnPayer"))
            place.caption = payerCaption;
        else if (place.control == QLatin1String("lbTitle"))
            place.place.setHeight(place.place.height() + growth);
        else if (belowTitle.contains(place.control))
            place.place.translate(0, growth);
    }
    return frame;
}

void ShowCodesOnDoubleClick(QWidget* edit, QWidget* also)
{
    if (!edit)
        return;
    const auto show = [edit](QEvent*) {
        if (const int topic = edit->property("helpContext").toInt())
            Vexa::ShowHelpTopic(topic);
        return true;
    };
    new EventHook(edit, QEvent::MouseButtonDblClick, show);
    if (also)
        new EventHook(also, QEvent::MouseButtonDblClick, show);
}

}  // namespace RetirementParts
