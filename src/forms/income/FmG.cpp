#include "forms/income/FmG.h"

#include "controls/EventHook.h"
#include "forms/income/GForms.h"
#include "framework/entry/TxPanel.h"

TqlG* qlG = nullptr;

namespace {

const QString kFilersUse = QStringLiteral("For filer's use");

}  // namespace

TqlG::TqlG(QWidget* parent) : TEntryWindow(IncomeForms::GDesc(), parent)
{
    setObjectName(QStringLiteral("qlG"));
    qlG = this;
    if (QWidget* edit = Control(QStringLiteral("edBlankBox"))) {
        new EventHook(edit, QEvent::FocusIn, [this](QEvent*) {
            pnForFilerUseEnter();
            return false;
        });
        new EventHook(edit, QEvent::FocusOut, [this](QEvent*) {
            pnForFilerUseExit();
            return false;
        });
    }
}

TqlG::~TqlG()
{
    if (qlG == this)
        qlG = nullptr;
}

void TqlG::pnForFilerUseEnter()
{
    if (TTaxPanel* box = Panel(QStringLiteral("pnForFilerUse")))
        box->SetCaption(kFilersUse + QStringLiteral(" (F1 for Help)"));
}

void TqlG::pnForFilerUseExit()
{
    if (TTaxPanel* box = Panel(QStringLiteral("pnForFilerUse")))
        box->SetCaption(kFilersUse);
}
