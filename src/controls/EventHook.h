#pragma once
// Runs a command on one kind of event of a control that has no signal for it
// (a click on a picture, a key, a double click, the pointer entering). The
// hook belongs to the control. The command says whether it took the event;
// its errors end there, as a slot's would.
#include "platform/ui/Guard.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

class EventHook : public QObject {
public:
    EventHook(QWidget* control, QEvent::Type type, std::function<bool(QEvent*)> command)
        : QObject(control), type_(type), command_(std::move(command))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != type_)
            return false;
        bool handled = false;
        ui::Guard([&] { handled = command_(event); });
        return handled;
    }

private:
    QEvent::Type type_;
    std::function<bool(QEvent*)> command_;
};
