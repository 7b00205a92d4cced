#include "foundation/ShellLnk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace ShellLnk {

namespace {

// A value of a key in a desktop entry: backslash and line breaks escaped.
QString EntryValue(const QString& text)
{
    QString out;
    for (QChar ch : text) {
        switch (ch.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default: out += ch;
        }
    }
    return out;
}

// One argument of the Exec key, always quoted, so that no blank, quote or
// field code ("%f") in a path or argument changes what the launcher runs.
QString ExecArgument(const QString& arg)
{
    QString out = QStringLiteral("\"");
    for (QChar ch : arg) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') || ch == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        if (ch == QLatin1Char('%'))
            out += QLatin1Char('%');
        out += ch;
    }
    return out + QLatin1Char('"');
}

}  // namespace

bool CreateShellLink(const QString& description, const QString& targetPath, const QString& workingFolder,
                     const QString& arguments, const QString& iconFile, const QString& linkFileName,
                     int /*iconIndex*/)
{
    QStringList exec{ExecArgument(targetPath)};
    for (const QString& arg : QProcess::splitCommand(arguments))
        exec << ExecArgument(arg);

    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Version=1.0\n");
    text += QStringLiteral("Name=") + EntryValue(description) + QLatin1Char('\n');
    text += QStringLiteral("Comment=") + EntryValue(description) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + EntryValue(exec.join(QLatin1Char(' '))) + QLatin1Char('\n');
    if (!workingFolder.isEmpty())
        text += QStringLiteral("Path=") + EntryValue(workingFolder) + QLatin1Char('\n');
    if (!iconFile.isEmpty())
        text += QStringLiteral("Icon=") + EntryValue(iconFile) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");

    QSaveFile file(linkFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    if (!file.commit())
        return false;
    // Desktops start only launchers marked executable.
    QFile::setPermissions(linkFileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::ExeOther);
    return true;
}

bool GetSpecialFolderPath(QString& path, int folderId)
{
    path.clear();
    QString folder;
    switch (folderId) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        break;
    case CSIDL_PROGRAMS:
    case CSIDL_STARTMENU:
        folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        if (!folder.isEmpty() && !QDir().mkpath(folder))
            return false;
        break;
    default:
        return false;
    }
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    path = QDir::toNativeSeparators(folder);
    return true;
}

QString LinkFileName(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name + QStringLiteral(".desktop"));
}

}  // namespace ShellLnk
