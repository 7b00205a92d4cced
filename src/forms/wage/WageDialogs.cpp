/*
 * Registers factories for the three wage dialogs under their class names. Each factory builds its
 * dialog for the given owner and passes it to KeepDialog together with the global pointer named
 * for it.
 */
#include "forms/wage/WageDialogs.h"

#include "forms/wage/uParse.h"
#include "forms/wage/uStateLocalDialog.h"
#include "forms/wage/uW2REPORT.h"
#include "framework/dialogs/DialogRegistry.h"

namespace WageForms {

void RegisterDialogs()
{
    DialogRegistry& registry = DialogRegistry::Instance();
    registry.Register(QStringLiteral("TfmParse"), [](QWidget* o) { return KeepDialog(fmParse, new TfmParse(o)); });
    registry.Register(QStringLiteral("TfmStateLocalDialog"),
                      [](QWidget* o) { return KeepDialog(fmStateLocalDialog, new TfmStateLocalDialog(o)); });
    registry.Register(QStringLiteral("TfmW2REPORT"),
                      [](QWidget* o) { return KeepDialog(fmW2REPORT, new TfmW2REPORT(o)); });
}

}  // namespace WageForms
