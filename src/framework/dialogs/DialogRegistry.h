#pragma once
// The long-lived dialogs by class name. Whoever owns a dialog registers a
// factory under its class name; start-up makes the dialogs through the
// registry in its own order, so the shell needs no family's class. A name
// without a factory is a dialog that is not built: start-up passes it over.
#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QWidget;

class DialogRegistry {
public:
    // Makes the dialog for its owner and stores it in its form variable.
    using Factory = std::function<QWidget*(QWidget* owner)>;

    // The program's one registry.
    static DialogRegistry& Instance();

    // False, with nothing changed, for an empty name or factory or a name
    // that already has a factory: two dialogs claiming one name is a mistake
    // that must not depend on the order of registration.
    bool Register(const QString& name, Factory factory);
    // Puts a factory in place of the name's own, whichever came first: a
    // stand-in dialog. An empty factory takes the name out again.
    void Replace(const QString& name, Factory factory);
    bool IsRegistered(const QString& name) const;
    // A new dialog of the name, or nullptr when the name has no factory.
    QWidget* Create(const QString& name, QWidget* owner) const;

private:
    std::map<QString, Factory> factories_;
};

// Stores a new long-lived dialog in its form variable, which empties again
// when the dialog goes; for the factories.
template <class T>
QWidget* KeepDialog(T*& variable, T* dialog)
{
    variable = dialog;
    QObject::connect(dialog, &QObject::destroyed, [&variable, dialog] {
        if (variable == dialog)
            variable = nullptr;
    });
    return dialog;
}
