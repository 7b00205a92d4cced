#pragma once
// Small controls the filing dialogs build their forms from: each named as its
// variable, so that tests and the settings find it.
#include <QLabel>
#include <QPushButton>

namespace DialogParts {

inline QLabel* MakeLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// A button that Enter does not press unless it has the focus.
inline QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = {})
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    return button;
}

}  // namespace DialogParts
