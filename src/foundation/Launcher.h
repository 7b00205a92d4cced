#pragma once
// Opening documents and folders with the desktop's own handlers, and starting
// the outside programs the user installed, always without a shell in between,
// so a path can never become a command.
#include <QString>
#include <QStringList>
#include <functional>

namespace Launcher {

// Opens a document or a folder with the desktop's handler for it; false when
// none took it.
bool Open(const QString& path);
// Opens a folder with the desktop's file manager, with the busy cursor
// meanwhile; an error naming the folder when no program of the desktop
// took it, so that the operator still learns where it is.
void OpenFolder(const QString& folder);
// Starts a program, or a desktop launcher (".desktop") through the desktop's
// launcher tool, without waiting; false when it did not start.
bool Start(const QString& path);

// Tests see what would be started instead of starting it; an empty starter
// restores the real one.
using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;
void SetStarter(Starter starter);

}  // namespace Launcher
