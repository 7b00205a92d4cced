#include "forms/retirement/FmR.h"

#include "controls/EventHook.h"
#include "forms/retirement/RRecordRules.h"
#include "forms/retirement/RetirementForms.h"
#include "forms/retirement/RetirementParts.h"
#include "foundation/MainSettings.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"
#include "foundation/Launcher.h"
#include "foundation/WebPages.h"

#include <QApplication>
#include <QScopeGuard>

#include <QFileInfo>

#include <QLabel>
#include <QPointer>

TqlR* qlR = nullptr;

TqlR::TqlR(QWidget* parent) : TEntryWindow(RetirementForms::RDesc(), parent)
{
    setObjectName(QStringLiteral("qlR"));
    qlR = this;
    // The arrow of box 2b points at the label of the indicator holding the
    // focus. The label is held weakly: the window's controls go one by one
    // when it closes, and a check box losing its focus then finds it gone.
    if (auto* label = qobject_cast<QLabel*>(Control(QStringLiteral("lb2bDirection")))) {
        QFont font = label->font();
        font.setBold(true);
        font.setPointSize(12);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: red"));
        label->setAlignment(Qt::AlignCenter);
        const QPointer<QLabel> direction(label);
        const auto show = [direction](const QString& arrow) {
            return [direction, arrow](QEvent*) {
                if (direction)
                    direction->setText(arrow);
                return false;
            };
        };
        const QString left(QChar(0x21D0));   // the symbol font's character 220
        const QString right(QChar(0x21D2));  // and 222
        const std::pair<const char*, QString> indicators[] = {{"chTaxableAmount", left}, {"chTotalDistribution", right}};
        for (const auto& [name, arrow] : indicators)
            if (QWidget* check = Control(QLatin1String(name))) {
                new EventHook(check, QEvent::FocusIn, show(arrow));
                new EventHook(check, QEvent::FocusOut, show(QString()));
            }
    }
    // Box 7's double-click shows the distribution codes.
    RetirementParts::ShowCodesOnDoubleClick(Control(QStringLiteral("edDistCode")));
    // Box 10's caption opens the IRS notice on amounts allocable to an in-plan Roth rollover.
    if (QWidget* box10 = Control(QStringLiteral("pn10")))
        new EventHook(box10, QEvent::MouseButtonDblClick, [](QEvent*) {
            pn10DblClick();
            return true;
        });
    BindMenu(QStringLiteral("muMainFilePrintInstructions"), [this] { muMainFilePrintInstructionsClick(); });
}

TqlR::~TqlR()
{
    if (qlR == this)
        qlR = nullptr;
}

bool TqlR::ShowZeroTaxable()
{
    const db::Field* code = txForm().Active() ? txForm().FindField(QStringLiteral("DistCode")) : nullptr;
    return code && RRecordRules::ShowZeroTaxable(code->AsString());
}


QUrl TqlR::RothRolloverNotice()
{
    return WebPages::Page(WebPages::Site::IRS, QStringLiteral("/pub/irs-drop/n-10-84.pdf"));
}

void TqlR::pn10DblClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    WebPages::Open(RothRolloverNotice());
}

QString TqlR::InstructionsFile() { return Main::FormsFolder + QStringLiteral("/RI2014.PDF"); }

void TqlR::muMainFilePrintInstructionsClick()
{
    const QString path = InstructionsFile();
    if (!QFileInfo::exists(path))
        Vexa::RaiseError(QStringLiteral("1099-R instruction file\r\n\r\n") + path + QStringLiteral("\r\n\r\nnot found"));
    if (!Launcher::Open(path))
        Vexa::RaiseError(StringTable::Fmt(64428, {path}));
}
