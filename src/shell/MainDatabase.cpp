/*
 * Menu handlers that point the program at another current-year or prior-year database file, plus
 * one that shows a dialog about the current-year database. Each picking handler runs an open
 * dialog and rejects a file whose bare name is not the year tag plus ".ABS". It then asks for
 * confirmation and stores the canonical path under "databases" in VUD.INI in the application
 * folder. Moving the current database also saves the settings and halts the program. Locating the
 * prior year can test the connection and restores the old path when that test fails.
 */
#include "shell/Main.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "dialogs/TopMostDialogs.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "shell/AboutDB.h"
#include "foundation/MainSettings.h"

#include <QFileInfo>
#include <exception>

namespace {

// Line break for the confirmation and message texts; doubled, it leaves a blank line above the
// path.
const QString kDatabaseCrLf = QStringLiteral("\r\n");

// The year of a year tag: "2014" of "RE2014".
QString YearOf(const char* tag) { return QString::fromLatin1(tag).mid(2, 4); }

// The path as every workstation names the same file: the canonical absolute
// path (links resolved), or the absolute path of a file that is not there.
QString UncPath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so the absolute path is the
    // fallback.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The database file the operator picks (it must exist); empty when cancelled.
QString ChooseDatabase(QWidget* parent, const QString& current, const QString& filter, const QString& title)
{
    TTopMostOpenDialog dialog;
    dialog.FileName = current;
    dialog.Filter = filter;
    dialog.Title = title;
    if (!dialog.Execute(parent))
        return {};
    return dialog.FileName;
}

void WriteVudPath(const char* value, const QString& path)
{
    settings::IniFile vud(Main::AppFolder + QStringLiteral("/VUD.INI"));
    vud.WriteString(QStringLiteral("databases"), QString::fromLatin1(value), path);
    // Flushed at once, because the reallocation handler halts the program right after writing.
    vud.Flush();
}

void CheckDatabaseName(const QString& chosen, const QString& fileName, const char* yearTag)
{
    // Only the chosen name is upper-cased, so "re2014.abs" in any folder passes when fileName is
    // "RE2014.ABS".
    if (QFileInfo(chosen).fileName().toUpper() != fileName)
        Vexa::RaiseError(chosen + QStringLiteral(" is an invalid ") + YearOf(yearTag) + QStringLiteral(" database"));
}

}  // namespace

void TqlMain::muMainModuleReallocateDatabaseClick()
{
    // Refused while any entry window is open, because this handler ends by halting the program.
    if (!EntryWindows().isEmpty())
        Vexa::RaiseError(QStringLiteral("Re-allocation is not possible while there are tax forms open"));
    const QString fileName = QString::fromLatin1(Main::kYearTag) + QStringLiteral(".ABS");
    const QString chosen = ChooseDatabase(this, Main::DatabaseFile,
                                          QStringLiteral("Absolute Database  (") + fileName + QLatin1Char(')'),
                                          QStringLiteral("Where should Quillant look for database ") + fileName +
                                              QLatin1Char('?'));
    // Cancelling, or picking the file already in use (compared without regard to case), changes
    // nothing.
    if (chosen.isEmpty() || chosen.toUpper() == Main::DatabaseFile.toUpper())
        return;
    CheckDatabaseName(chosen, fileName, Main::kYearTag);
    const QString path = UncPath(chosen);
    if (!Vexa::ConfirmProceed(QStringLiteral("Quillant will use database") + kDatabaseCrLf + kDatabaseCrLf + path))
        return;
    Main::DatabaseFile = path;
    WriteVudPath(Main::kYearTag, path);
    WriteSettings(QStringLiteral("*"));
    ui::Beep();
    Vexa::MessageBoxText(QStringLiteral("New Database: ") + kDatabaseCrLf + path + kDatabaseCrLf + kDatabaseCrLf +
                             QStringLiteral("It is necessary to restart Quillant!"),
                         QStringLiteral("Database Re-allocation"), 1, 0, 2);
    QLDMod::HaltProgram();
}

void TqlMain::muMainHelpLocatePriorYearClick()
{
    const QString fileName = QString::fromLatin1(Main::kPriorYearTag) + QStringLiteral(".ABS");
    const QString chosen = ChooseDatabase(this, PriorYearPath(),
                                          QStringLiteral("Prior Year Database (") + fileName + QLatin1Char(')'),
                                          QStringLiteral("Locate prior year database ") + fileName);
    if (chosen.isEmpty())
        return;
    CheckDatabaseName(chosen, fileName, Main::kPriorYearTag);
    if (!Vexa::ConfirmProceed(QStringLiteral("Quillant will use ") + YearOf(Main::kPriorYearTag) +
                              QStringLiteral(" database") + kDatabaseCrLf + kDatabaseCrLf + UncPath(chosen)))
        return;
    // Kept so that a failed connection test can restore the previous path both in memory and in
    // VUD.INI.
    const QString oldPath = PriorYearPath();
    SetPriorYearPath(UncPath(chosen));
    const QString path = PriorYearPath();
    WriteVudPath(Main::kPriorYearTag, path);
    if (!Vexa::ConfirmQuestion(QStringLiteral("Do you want to verify connectivity to ") + kDatabaseCrLf + kDatabaseCrLf + path))
        return;

    db::Database& prior = QLDM->ABSPYearDataBase;
    // Closed first so that the file name is changed on a closed connection before the test Open.
    if (prior.Connected())
        prior.Close();
    prior.SetFileName(path);
    QLDM->PYearPassword = QLDMod::PriorYearPassword();
    // An opening error is swallowed here; success is judged only by Connected() below.
    try {
        prior.Open();
    } catch (const std::exception&) {
        // Told below by the balloon, like any other failed connection.
    }
    if (prior.Connected()) {
        ShowMessage(QStringLiteral("Successful Connection"), path);
        // The test leaves no connection open.
        prior.Close();
        return;
    }
    ui::Beep(ui::BeepKind::Error);
    ShowMessage(QStringLiteral("ERROR: Connection Failed"), path);
    SetPriorYearPath(oldPath);
    WriteVudPath(Main::kPriorYearTag, PriorYearPath());
}

void TqlMain::muMainHelpAboutDBClick()
{
    ui::RunModalAndFree(new TAboutQuillantDB(QLDM->ABSCYearDataBase, QLDM->CYearPassword, this));
}
