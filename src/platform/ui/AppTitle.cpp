#include "platform/ui/AppTitle.h"

#include <QCoreApplication>

namespace ui {

namespace {
QString& Title()
{
    static QString title;
    return title;
}
}  // namespace

QString ApplicationTitle() { return Title().isEmpty() ? QCoreApplication::applicationName() : Title(); }

void SetApplicationTitle(const QString& title) { Title() = title; }

}  // namespace ui
