#include "backup/Format.h"

#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QWidget>

TFormat::TFormat(QObject* owner, bool ntFamily) : QObject(owner), ntFamily_(ntFamily)
{
    auto* w = qobject_cast<QWidget*>(owner);
    window_ = w ? w->window() : QApplication::activeWindow();
}

TFormat::Arguments TFormat::FormatArguments() const
{
    Arguments a;
    a.drive = drive_ == dtADrive ? 0 : 1;
    if (!ntFamily_ && capacity_ == capLow)
        a.formatId = drive_ == dtADrive ? 5 : 3;
    if (ntFamily_)
        a.options = formatType_ == fmtQuick ? 1 : 0;
    else
        a.options = formatType_ == fmtQuick ? 0 : formatType_ == fmtFull ? 1 : 2;
    return a;
}

int TFormat::Execute()
{
    const Arguments a = FormatArguments();
    ui::Prompt p;
    p.kind = ui::PromptKind::Information;
    p.text = QStringLiteral("Diskette drive %1: cannot be formatted on this system.").arg(QChar(u'A' + a.drive));
    p.caption = QStringLiteral("Format");
    p.buttons = {ui::Ok};
    p.icon = ui::Icon::Information;
    ui::ShowPrompt(p);
    return kFormatNoFormat;
}
