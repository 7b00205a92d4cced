#include "forms/wage/WageDialogs.h"

#include "forms/wage/uParse.h"
#include "framework/dialogs/DialogRegistry.h"

namespace WageForms {

void RegisterDialogs()
{
    DialogRegistry& registry = DialogRegistry::Instance();
    registry.Register(QStringLiteral("TfmParse"), [](QWidget* o) { return KeepDialog(fmParse, new TfmParse(o)); });
}

}  // namespace WageForms
