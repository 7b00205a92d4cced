#pragma once
// The controls an operator took out of the tab order of an entry window, kept
// per form in the settings: section "Forms\RE2014\" + form name, one empty
// value per released control, named after the control. The prior year's
// section carries the choices over the first time a form opens in the year.
#include <QString>
#include <QStringList>

namespace TabStopSettings {

QString Section(const QString& formName);
QString PriorSection(const QString& formName);

// The released controls of the form. When the year's section does not exist
// yet, the prior year's names of the given components (a window's controls)
// are written into it first and returned.
QStringList ReleasedNames(const QString& formName, const QStringList& componentNames);
// Records those controls as released, or as tab stops again.
void SetReleased(const QString& formName, const QStringList& names, bool released);

}  // namespace TabStopSettings
