#include "foundation/AutoSize.h"

#include <QEvent>
#include <QMdiSubWindow>

TAutoSize::TAutoSize(QWidget* form, const QPoint& position) : QWidget(nullptr), form_(form)
{
    for (const QObject* child : form->children()) {
        if (qobject_cast<const TAutoSize*>(child))
            throw TDuplicateError(QStringLiteral("A TAutoSize component already exists"));
    }
    setParent(form);
    setObjectName(QStringLiteral("AutoSize1"));
    setGeometry(QRect(position, QSize(2, 2)));
    form->installEventFilter(this);
}

bool TAutoSize::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == form_ && !shown_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            SizeForm();
            break;
        case QEvent::Show:
            SizeForm();
            shown_ = true;
            form_->removeEventFilter(this);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TAutoSize::SizeForm()
{
    const QSize client(geometry().right() + 1, geometry().bottom() + 1);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(form_->parentWidget())) {
        // The frame window's layout places the form; size the frame around it.
        const QSize border = frame->size() - form_->size();
        if (form_->size() != client)
            frame->resize(client + border);
    }
    if (form_->size() != client)
        form_->resize(client);
}
