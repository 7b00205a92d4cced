#include "forms/f5498/Fm5498.h"

#include "forms/f5498/F5498Forms.h"
#include "forms/f5498/F5498Parts.h"

#include <QLabel>

Tql5498* ql5498 = nullptr;

Tql5498::Tql5498(QWidget* parent) : TEntryWindow(F5498Forms::Desc5498(), parent)
{
    setObjectName(QStringLiteral("ql5498"));
    ql5498 = this;
    // Box 7's label of the kind whose check box holds the focus stands out.
    for (const char* kind : {"IRA", "SEP", "SIMPLE", "RothIRA"})
        F5498Parts::HighlightCaptionWhileFocused(Control(QStringLiteral("ch") + QLatin1String(kind)),
                                                 qobject_cast<QLabel*>(Control(QStringLiteral("lb") + QLatin1String(kind))));
}

Tql5498::~Tql5498()
{
    if (ql5498 == this)
        ql5498 = nullptr;
}
