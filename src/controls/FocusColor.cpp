#include "controls/FocusColor.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

TFocusColor::TFocusColor(QObject* parent) : QObject(parent)
{
    windowConnection_ =
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow*) { ActiveFormChanged(); });
}

TFocusColor::~TFocusColor()
{
    disconnect(focusConnection_);
    disconnect(windowConnection_);
}

void TFocusColor::SetActive(bool on)
{
    if (on == active_)
        return;
    active_ = on;
    if (on)
        focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
                                   [this](QWidget*, QWidget* now) { ActiveControlChanged(now); });
    else
        disconnect(focusConnection_);
}

bool TFocusColor::IsColourable(const QWidget* w)
{
    if (!w)
        return false;
    // Lookup combos and combo boxes keep their own colours, edit part included.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p))
            return false;
    // Text that is only shown (the payer's block, the Warning Log) takes no
    // typing: painting it would tell the operator to type there.
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return !plain->isReadOnly();
    return false;
}

void TFocusColor::Restore()
{
    // An edit repainted while it had the focus (the W-2's state wages,
    // whitened when the return is saved) keeps the colour it was given.
    if (coloured_ && coloured_->palette().color(QPalette::Base) == background_) {
        coloured_->setPalette(saved_);
        coloured_->setAutoFillBackground(savedAutoFill_);
    }
    coloured_ = nullptr;   // a control that went away is simply forgotten
}

void TFocusColor::ActiveControlChanged(QWidget* now)
{
    if (!active_ || QCoreApplication::closingDown())
        return;
    if (OnActiveControlChange)
        OnActiveControlChange();
    if (!now)
        return;
    Restore();
    if (!IsColourable(now))
        return;
    coloured_ = now;
    saved_ = now->palette();
    savedAutoFill_ = now->autoFillBackground();
    QPalette pal = saved_;
    pal.setColor(QPalette::Base, background_);
    pal.setColor(QPalette::Text, foreground_);
    now->setPalette(pal);
}

void TFocusColor::ActiveFormChanged()
{
    if (QCoreApplication::closingDown())
        return;
    // Qt may report the new focus before the new window: keep the colours of
    // an edit that lies in the window now active.
    if (active_ && coloured_ && coloured_->window()->windowHandle() != QGuiApplication::focusWindow())
        Restore();
    if (OnActiveFormChange)
        OnActiveFormChange();
}
