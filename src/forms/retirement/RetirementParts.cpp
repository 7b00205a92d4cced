/*
 * Hooks double-clicks so they open a code edit's help topic.
 */
#include "forms/retirement/RetirementParts.h"

#include "controls/EventHook.h"
#include "foundation/Vexa.h"

#include <QWidget>

namespace RetirementParts {

void ShowCodesOnDoubleClick(QWidget* edit, QWidget* also)
{
    if (!edit)
        return;
    const auto show = [edit](QEvent*) {
        // A zero or missing helpContext shows nothing, but the hook still returns true.
        if (const int topic = edit->property("helpContext").toInt())
            Vexa::ShowHelpTopic(topic);
        return true;
    };
    // The same lambda serves both hooks, so also shows the edit's topic.
    new EventHook(edit, QEvent::MouseButtonDblClick, show);
    if (also)
        new EventHook(also, QEvent::MouseButtonDblClick, show);
}

}  // namespace RetirementParts
