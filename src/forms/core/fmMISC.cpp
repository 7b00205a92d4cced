#include "forms/core/fmMISC.h"

#include "forms/core/CoreForms.h"
#include "platform/db/Table.h"
#include "shell/Main.h"
#include "foundation/MainSettings.h"

#include <QAction>
#include <QEvent>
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
    UpdateCustomizeItem();
    for (const char* combo : {"coPayerState1", "coPayerState2"})
        if (QWidget* control = Control(QLatin1String(combo)))
            control->installEventFilter(this);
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
    if (qlMain)
        qlMain->SetClientPage(TqlMain::PageCustomize, true);
    EditCurrentClient();
    RefreshPayerPanel();
}

bool TqlMISC::eventFilter(QObject* watched, QEvent* event)
{
    // The hint is made as the pointer comes over the combo, so it names the current return's state.
    if (event->type() == QEvent::Enter || event->type() == QEvent::ToolTip || event->type() == QEvent::MouseMove) {
        if (watched == Control(QStringLiteral("coPayerState1")))
            coPayerState1MouseMove();
        else if (watched == Control(QStringLiteral("coPayerState2")))
            coPayerState2MouseMove();
    }
    return TEntryWindow::eventFilter(watched, event);
}

void TqlMISC::coPayerState1MouseMove() { ShowPayerStateHint(QStringLiteral("coPayerState1"), QStringLiteral("PayerState1Number")); }

void TqlMISC::coPayerState2MouseMove() { ShowPayerStateHint(QStringLiteral("coPayerState2"), QStringLiteral("PayerState2Number")); }

void TqlMISC::ShowPayerStateHint(const QString& combo, const QString& column)
{
    const db::Table* returns = FormDataSet();
    QWidget* control = Control(combo);
    if (!control || !returns || !returns->Active())
        return;
    const db::Field* field = returns->FindField(column);
    const QString id = field ? field->AsString().trimmed() : QString();
    control->setToolTip(id.isEmpty() ? QString() : QStringLiteral("|State ID: ") + id);
}
