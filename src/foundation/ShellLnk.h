#pragma once
// Shortcuts and the shell's special folders. A shortcut here is a freedesktop
// launcher (a ".desktop" file); the Windows shell folders the program names
// by their identifiers map to the XDG folders that serve the same purpose.
#include <QString>

namespace ShellLnk {

// The shell folder identifiers the program asks for.
enum FolderId : int {
    CSIDL_DESKTOP = 0x0000,           // the desktop: XDG_DESKTOP_DIR
    CSIDL_PROGRAMS = 0x0002,          // the Programs menu: $XDG_DATA_HOME/applications
    CSIDL_STARTMENU = 0x000B,         // the Start menu: the same applications folder
    CSIDL_DESKTOPDIRECTORY = 0x0010,  // the desktop's folder: XDG_DESKTOP_DIR
};

// Writes (or overwrites) a launcher at linkFileName that runs targetPath with
// the arguments (split as a command line; each is quoted in the launcher) in
// workingFolder, named by the description, with iconFile as its icon. The
// icon index has no meaning for a launcher. False when the file cannot be
// written.
bool CreateShellLink(const QString& description, const QString& targetPath, const QString& workingFolder,
                     const QString& arguments, const QString& iconFile, const QString& linkFileName,
                     int iconIndex);

// The path of a special folder; false (and an empty path) for an unknown
// identifier or a folder that does not exist. The applications folder is
// made when missing, as the menus expect it to be.
bool GetSpecialFolderPath(QString& path, int folderId);

// The file of the shortcut named name in folder: name + ".desktop", the
// ending the desktop recognises launchers by.
QString LinkFileName(const QString& folder, const QString& name);

}  // namespace ShellLnk
