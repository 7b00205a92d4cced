/*
 * Creates and deletes the program's shortcut in a shell folder chosen by its numeric id, and
 * creates or removes a desktop shortcut that points at a downloaded installer. Both shortcut names
 * end in the last four characters of Main::kYearTag, and every path goes through
 * ShellLnk::LinkFileName, so a delete finds the same file that a create wrote. Folder lookup and
 * link writing run under a scoped wait cursor that is released before any prompt box appears. The
 * program shortcut calls report the outcome in a box, while the update shortcut calls stay silent
 * when they fail.
 */
#include "shell/Main.h"

#include "foundation/ShellLnk.h"
#include "foundation/Vexa.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// Separator that joins the update instructions into the text of a single box.
const QString kShortcutsCrLf = QStringLiteral("\r\n");

// Everything after the fourth-last character of the tag is used, so the program shortcut and the
// update shortcut names always carry the same year.
QString YearOfTag() { return Vexa::RightStr(QString::fromLatin1(Main::kYearTag), 4); }

// "Quillant 2014": the program's shortcut in a menu or on the desktop.
QString ProgramShortcutName() { return QStringLiteral("Quillant ") + YearOfTag(); }

// "Update Quillant 2014": the desktop shortcut to a downloaded update.
QString UpdateShortcutName() { return QStringLiteral("Update Quillant ") + YearOfTag(); }

// The wait cursor while the shell's folders are searched and written.
class Hourglass {
public:
    // Override cursors stack in Qt, so each set must be matched by exactly one restore; the
    // destructor provides that however the block is left, even by an exception.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time, which would pop a cursor that someone else
    // had set.
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// Shows a box with only an OK button, which is also the default; the result is ignored because
// there is nothing to choose.
void ShowBox(ui::PromptKind kind, ui::Icon icon, const QString& caption, const QString& text)
{
    ui::Prompt p;
    p.kind = kind;
    p.icon = icon;
    p.caption = caption;
    p.text = text;
    p.buttons = {ui::Ok};
    p.defaultButton = ui::Ok;
    ui::ShowPrompt(p);
}

void InformationBox(const QString& caption, const QString& text)
{
    ShowBox(ui::PromptKind::Information, ui::Icon::Information, caption, text);
}

void ErrorBox(const QString& caption, const QString& text)
{
    ShowBox(ui::PromptKind::Error, ui::Icon::Stop, caption, text);
}

}  // namespace

// folderText names the folder in every message, so it should read well after "on " and "from ".
void TqlMain::CreateProgramShortcut(int folderId, const QString& folderText)
{
    const QString name = ProgramShortcutName();
    bool created = false;
    {
        // The wait cursor lives only inside this block, so the result box below appears with the
        // normal cursor.
        Hourglass wait;
        QString folder;
        // When the folder can't be found, the error carries the folder's text.
        if (!ShellLnk::GetSpecialFolderPath(folder, folderId)) {
            Vexa::RaiseError(QStringLiteral("Unable to locate the folder for ") + folderText);
        }
        // The same absolute program path is used as the link target and as the fifth argument; the
        // update shortcut leaves that fifth argument empty.
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
        created = ShellLnk::CreateShellLink(name, program, QFileInfo(program).absolutePath(), QString(), program,
                                            ShellLnk::LinkFileName(folder, name), 0);
    }
    // A failure box uses the caption "Information" even though it has the stop icon.
    if (created)
        InformationBox(QStringLiteral("Shortcut to ") + name,
                       QStringLiteral("Shortcut successfully created on ") + folderText + QLatin1Char('.'));
    else
        ErrorBox(QStringLiteral("Information"),
                 QStringLiteral("Unable to create a shortcut on ") + folderText + QLatin1Char('.'));
}

void TqlMain::DeleteProgramShortcut(int folderId, const QString& folderText)
{
    const QString name = ProgramShortcutName();
    bool deleted = false;
    {
        Hourglass wait;
        QString folder;
        // Thanks to the short-circuit, no removal is tried when the folder lookup fails.
        // QFile::remove also returns false for a link that does not exist, so deleting a shortcut
        // that was never created is reported as a failure.
        deleted = ShellLnk::GetSpecialFolderPath(folder, folderId) &&
                  QFile::remove(ShellLnk::LinkFileName(folder, name));
    }
    const QString caption = QStringLiteral("Shortcut to ") + name;
    if (deleted)
        InformationBox(caption, QStringLiteral("Shortcut successfully deleted from ") + folderText + QLatin1Char('.'));
    else
        ErrorBox(caption, QStringLiteral("Unable to delete the shortcut from ") + folderText + QLatin1Char('.'));
}

// There is no box when the desktop folder or the link can't be made, so the user only hears about
// the shortcut once it exists. newVersion appears as given in step 5.
void TqlMain::CreateUpdateShortcut(const QString& installerPath, const QString& newVersion)
{
    QString desktop;
    if (!ShellLnk::GetSpecialFolderPath(desktop, ShellLnk::CSIDL_DESKTOPDIRECTORY))
        return;
    const QString name = UpdateShortcutName();
    const QFileInfo installer(installerPath);
    if (!ShellLnk::CreateShellLink(name, installer.absoluteFilePath(), installer.absolutePath(), QString(),
                                   QString(), ShellLnk::LinkFileName(desktop, name), 0))
        return;
    // Each empty QString in the list becomes a blank line once the list is joined.
    const QStringList lines = {
        QStringLiteral("The following shortcut has been created on your Desktop"),
        QString(),
        QLatin1Char('"') + name + QLatin1Char('"'),
        QString(),
        QStringLiteral("Installation Instructions"),
        QString(),
        QStringLiteral("1) Have all users exit Quillant."),
        QStringLiteral("2) Double-click the shortcut shown above."),
        QStringLiteral("3) When done, start Quillant."),
        QStringLiteral("4) From the 'Help' menu, select \"About Quillant\""),
        QStringLiteral("5) The version should now read ") + newVersion,
        QStringLiteral("6) Delete the shortcut from your Desktop."),
    };
    InformationBox(name, lines.join(kShortcutsCrLf));
}

// The remove result is ignored and nothing is shown, so calling this when no update shortcut
// exists does nothing visible.
void TqlMain::DeleteUpdateShortcut()
{
    QString desktop;
    if (ShellLnk::GetSpecialFolderPath(desktop, ShellLnk::CSIDL_DESKTOPDIRECTORY))
        QFile::remove(ShellLnk::LinkFileName(desktop, UpdateShortcutName()));
}
