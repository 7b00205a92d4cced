#include "forms/Families.h"

#include "forms/core/CoreForms.h"

namespace Families {

void RegisterWindows()
{
    CoreForms::RegisterWindows();
}

}  // namespace Families
