/*
 * Draws its text elided in the middle to the current width, while text() keeps the whole path.
 */
#include "controls/PathLabel.h"

#include <QPainter>

TPathLabel::TPathLabel(QWidget* parent) : TLinkLabel(QString(), parent)
{
    SetHoverUnderline(true);
    setMaximumWidth(320);
}

QString TPathLabel::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

void TPathLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    // A disabled label takes the palette's disabled colour.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    p.drawText(contentsRect(), int(alignment()), ShownText());
}
