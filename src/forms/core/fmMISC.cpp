/*
 * Builds the 1099-MISC window and adds the File menu's Customize item. Each time the File menu is
 * about to show, the item is shown or hidden by the configuration, and clicking it opens the
 * client editor on its Customize page.
 */
#include "forms/core/fmMISC.h"

#include "forms/core/CoreForms.h"
#include "platform/db/Table.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QAction>
#include <QMenu>

TqlMISC* qlMISC = nullptr;

TqlMISC::TqlMISC(QWidget* parent) : TEntryWindow(CoreForms::MiscDesc(), parent)
{
    setObjectName(QStringLiteral("qlMISC"));
    qlMISC = this;
    // Bound here: the engine's constructor cannot reach a form's overrides.
    BindMenu(QStringLiteral("muMainFileCustomize"), [this] { muMainFileCustomizeClick(); });
    if (QAction* file = MenuAction(QStringLiteral("muMainFile")))
        connect(file->menu(), &QMenu::aboutToShow, this, [this] { UpdateCustomizeItem(); });
    // Sets the item's visibility once now, before the menu first opens.
    UpdateCustomizeItem();
}

TqlMISC::~TqlMISC()
{
    if (qlMISC == this)
        qlMISC = nullptr;
}

void TqlMISC::UpdateCustomizeItem()
{
    // Customizing the printed form only means something to the Windows-driver path.
    if (QAction* customize = MenuAction(QStringLiteral("muMainFileCustomize")))
        customize->setVisible(Main::ConfigLGD == QLatin1String("G"));
}

void TqlMISC::muMainFileCustomizeClick()
{
    // The page is chosen before EditCurrentClient so the editor opens on it; the payer panel is
    // then redrawn from the edited client.
    Main::Window().SetClientPage(TMainWindowLink::PageCustomize, true);
    EditCurrentClient();
    RefreshPayerPanel();
}
