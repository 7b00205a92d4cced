#pragma once
// Choosing in an exclusive group of buttons from the program, which the
// group itself does not allow for "none".
#include <QAbstractButton>
#include <QButtonGroup>

namespace ui {

// Checks the button of that id and no other; with no button of that id,
// none is left checked (the group lets go of its checked button only while
// it is not exclusive). True when a button was checked.
inline bool CheckOnly(QButtonGroup* group, int id)
{
    const bool exclusive = group->exclusive();
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(group->id(button) == id);
    group->setExclusive(exclusive);
    return group->button(id) != nullptr;
}

}  // namespace ui
