#include "forms/Families.h"

#include "forms/core/CoreForms.h"

namespace Families {

void RegisterWindows()
{
    CoreForms::RegisterWindows();
}

void RegisterDialogs()
{
    // The core family has no long-lived dialog of its own.
}

}  // namespace Families
