#include "forms/retirement/FmR.h"

#include "controls/EventHook.h"
#include "forms/retirement/RRecordRules.h"
#include "forms/retirement/RetirementForms.h"
#include "foundation/MainSettings.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"
#include "shell/Launcher.h"

#include <QFileInfo>

#include <QLabel>

TqlR* qlR = nullptr;

TqlR::TqlR(QWidget* parent) : TEntryWindow(RetirementForms::RDesc(), parent)
{
    setObjectName(QStringLiteral("qlR"));
    qlR = this;
    if (auto* direction = qobject_cast<QLabel*>(Control(QStringLiteral("lb2bDirection")))) {
        QFont font = direction->font();
        font.setBold(true);
        font.setPointSize(12);
        direction->setFont(font);
        direction->setStyleSheet(QStringLiteral("color: red"));
        direction->setAlignment(Qt::AlignCenter);
    }
    const QString left(QChar(0x21D0));   // the symbol font's character 220
    const QString right(QChar(0x21D2));  // and 222
    if (QWidget* check = Control(QStringLiteral("chTaxableAmount"))) {
        new EventHook(check, QEvent::FocusIn, [this, left](QEvent*) { ShowDirection(left); return false; });
        new EventHook(check, QEvent::FocusOut, [this](QEvent*) { ShowDirection({}); return false; });
    }
    if (QWidget* check = Control(QStringLiteral("chTotalDistribution"))) {
        new EventHook(check, QEvent::FocusIn, [this, right](QEvent*) { ShowDirection(right); return false; });
        new EventHook(check, QEvent::FocusOut, [this](QEvent*) { ShowDirection({}); return false; });
    }
    // Box 7's double-click shows the distribution codes.
    if (QWidget* code = Control(QStringLiteral("edDistCode")))
        new EventHook(code, QEvent::MouseButtonDblClick, [code](QEvent*) {
            if (const int topic = code->property("helpContext").toInt())
                Vexa::ShowHelpTopic(topic);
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

void TqlR::ShowDirection(const QString& arrow)
{
    if (auto* direction = qobject_cast<QLabel*>(Control(QStringLiteral("lb2bDirection"))))
        direction->setText(arrow);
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
