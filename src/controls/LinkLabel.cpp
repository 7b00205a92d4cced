/*
 * Turns a label into a link: it keeps its own presses, emits clicked on a left-button release
 * inside it, and while hovered may underline its caption.
 */
#include "controls/LinkLabel.h"

#include <QMouseEvent>

TLinkLabel::TLinkLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TLinkLabel::SetHoverUnderline(bool on)
{
    hoverUnderline_ = on;
    // Switching hover off also removes an underline shown at that moment.
    if (!on)
        SetUnderline(false);
}

void TLinkLabel::SetUnderline(bool on)
{
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}

void TLinkLabel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A release dragged outside the label is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    else
        QLabel::mouseReleaseEvent(event);
}

void TLinkLabel::enterEvent(QEnterEvent* event)
{
    if (OnMouseEnter)
        OnMouseEnter();
    if (hoverUnderline_)
        SetUnderline(true);
    QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent* event)
{
    if (hoverUnderline_)
        SetUnderline(false);
    QLabel::leaveEvent(event);
}
