// The Module menu's tools around the filing files once they are written:
// copy a transmittal's folder, view (and delete) the filers in it, rename it
// to the name the agency gave it, prepare Form 4804 from it, and open a
// folder on the desktop.
#include "shell/Main.h"

#include "efile/EfileFolders.h"
#include "efile/MagBase.h"
#include "efile/MagW2.h"
#include "efile/MagW2c.h"
#include "efile/Magview.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "dialogs/TopMostDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "foundation/Launcher.h"
#include "foundation/MainSettings.h"
#include "shell/MenuItems.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <algorithm>
#include <vector>

namespace {

using Transmittal = TqlMain::Transmittal;

// A copy-path item: the folder setting that becomes its hint, the folder used
// without one, and the transmittal whose presence enables it (a pattern for
// the bulk TIN files).
struct TCopyPathItem {
    // The action's object name. findChild looks it up later, and kViewMembers refers to it as
    // copyPathItem.
    const char* item;
    QString caption;
    // The setting that EfileFolders::Read looks up; defaultFolder is used when that setting is
    // absent.
    const QString* setting;
    const QString* defaultFolder;
    QString transmittal;
};

// One action per row of the Copy Path submenu. The two W-2 rows share the name W2REPORT but read
// different folder settings, so they can be enabled independently.
const TCopyPathItem kCopyPathItems[] = {
    {"muMainModuleCopyPathIRS", QStringLiteral("Path to IRSTAX"), &EfileFolders::kIrsTax, &Main::IrsFolder,
     QStringLiteral("IRSTAX")},
    {"muMainModuleCopyPathW2", QStringLiteral("Path to W2REPORT (W-2)"), &EfileFolders::kW2Report, &Main::SsaW2Folder,
     QStringLiteral("W2REPORT")},
    {"muMainModuleCopyPathW2C", QStringLiteral("Path to W2REPORT (W-2c)"), &EfileFolders::kW2cReport,
     &Main::SsaW2cFolder, QStringLiteral("W2REPORT")},
    {"muMainModuleCopyPathBulkTin", QStringLiteral("Path to BULKTIN.TXT"), &EfileFolders::kBulkTin,
     &Main::BulkTinFolder, QStringLiteral("BULKTIN*.TXT")},
};

// Opens a transmittal's file read-only in its writer, which lists the filers
// and removes the one the operator deletes.
using ViewFn = void (*)(const QString& folder);

// The file is opened read-only. The Close guard is in place before SetFileName and Open, so
// CloseFile runs on every way out, including an error raised by Open.
template <class Writer>
void ViewWith(const QString& folder)
{
    Writer writer;
    writer.SetReadOnlyView(true);
    struct Close {
        Writer& writer;
        ~Close() { writer.CloseFile(); }
    } close{writer};
    writer.SetFileName(folder);
    writer.Open();
}

// A member of the view family.
struct TViewMember {
    // Selects this row in MemberOf.
    Transmittal kind;
    const char* item;
    QString caption;
    // The Copy Path action whose status tip, the folder read when a menu was last shown, becomes
    // the dialog's starting folder.
    const char* copyPathItem;
    QString title;
    // The upper-cased file name the chosen file must have.
    QString requiredName;
    QString filter;
    QString notATransmittal;
    ViewFn view;
};

// The order of these rows is the order of the View Filers items.
const TViewMember kViewMembers[] = {
    {Transmittal::Irs, "muMainModuleViewIRS", QStringLiteral("IRSTAX"), "muMainModuleCopyPathIRS",
     QStringLiteral("Locate Transmittal IRSTAX"), QStringLiteral("IRSTAX"),
     QStringLiteral("IRS Transmittal (\"IRSTAX\")|IRSTAX"), QStringLiteral(" is not an \"IRSTAX\" transmittal"),
     &ViewWith<TMagBase>},
    {Transmittal::W2, "muMainModuleViewW2", QStringLiteral("W2REPORT (W-2)"), "muMainModuleCopyPathW2",
     QStringLiteral("Locate (W2) Transmittal W2REPORT"), QStringLiteral("W2REPORT"),
     QStringLiteral("W2 Transmittal (\"W2REPORT\")|W2REPORT"), QStringLiteral(" is not a \"W2REPORT\" transmittal"),
     &ViewWith<TMagW2>},
    {Transmittal::W2c, "muMainModuleViewW2C", QStringLiteral("W2REPORT (W-2c)"), "muMainModuleCopyPathW2C",
     QStringLiteral("Locate (W2C) Transmittal W2REPORT"), QStringLiteral("W2REPORT"),
     QStringLiteral("W2C Transmittal (\"W2REPORT\")|W2REPORT"), QStringLiteral(" is not a \"W2REPORT\" transmittal"),
     &ViewWith<TMagW2C>},
};

// A member of the rename family.
struct TRenameMember {
    Transmittal kind;
    const QString* setting;
    const QString* defaultFolder;
    QString name;
    QString prompt;
    // A dialog filter in the pipe-separated form that TopMostDialogs::QtFilter converts.
    QString filter;
    // The agencies' names are upper case; a tracking number is taken as typed.
    bool upperCase = true;
};

// The list is built on the first call, so StringTable::Fmt runs when the list is first needed
// rather than during static initialisation.
const std::vector<TRenameMember>& RenameMembers()
{
    static const std::vector<TRenameMember> members = {
        {Transmittal::Irs, &EfileFolders::kIrsTax, &Main::IrsFolder, QStringLiteral("IRSTAX, IRS8809"),
         QStringLiteral("Enter the IRS FILE NAME:"),
         QStringLiteral("IRSTAX, IRS8809 (Pub. 1220 compliant)|IRSTAX; IRS8809|All files (*.*)|*.*")},
        {Transmittal::W2, &EfileFolders::kW2Report, &Main::SsaW2Folder, QStringLiteral("W2REPORT"),
         QStringLiteral("Enter the WAGE FILE IDENTIFIER (WFID):"), StringTable::Fmt(64498, {QStringLiteral("EFW2")})},
        {Transmittal::W2c, &EfileFolders::kW2cReport, &Main::SsaW2cFolder, QStringLiteral("W2REPORT"),
         QStringLiteral("Enter the WAGE FILE IDENTIFIER (WFID):"), StringTable::Fmt(64498, {QStringLiteral("EFW2C")})},
        {Transmittal::BulkTin, &EfileFolders::kBulkTin, &Main::BulkTinFolder, QStringLiteral("BULKTIN"),
         QStringLiteral("Enter the TRACKING number:"),
         QStringLiteral("BULKTIN (Pub. 2108A compliant)|BULKTIN*.TXT|Text files (*.txt)|*.txt|All files (*.*)|*.*"),
         false},
    };
    return members;
}

template <class Members>
const auto& MemberOf(const Members& members, Transmittal kind)
{
    // Linear search by kind. The kind must be in the table, because the result is dereferenced
    // without a check.
    return *std::find_if(std::begin(members), std::end(members), [kind](const auto& m) { return m.kind == kind; });
}

// A name without '*' must exist as that exact path. A pattern is matched against the folder's
// files, so "BULKTIN*.TXT" is satisfied by BULKTIN01.TXT. A missing folder lists nothing and gives
// false.
bool TransmittalPresent(const QString& folder, const QString& transmittal)
{
    if (!transmittal.contains(QLatin1Char('*')))
        return QFileInfo::exists(QDir(folder).filePath(transmittal));
    const QDir dir(folder);
    // A folder that cannot be searched may still hold one.
    if (dir.exists() && !dir.isReadable())
        return true;
    return !dir.entryList({transmittal}, QDir::Files).isEmpty();
}

// The answer to a rename becomes a name in the transmittal's folder: it may
// not lead elsewhere, name a device or hold what a file name cannot.
bool SafeFileName(const QString& name)
{
    static const QStringList kDevices = {
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),  QStringLiteral("NUL"),
        QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
        QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
        QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"), QStringLiteral("LPT7"),
        QStringLiteral("LPT8"), QStringLiteral("LPT9")};
    // Rejects anything Vexa::IsValidFileName refuses, any "..", and a lone ".".
    if (!Vexa::IsValidFileName(name) || name.contains(QStringLiteral("..")) || name == QLatin1String("."))
        return false;
    // A device keeps its meaning whatever extension follows it.
    if (kDevices.contains(name.section(QLatin1Char('.'), 0, 0)))
        return false;
    // C0 control characters and DEL are rejected as well.
    return std::none_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

}  // namespace

void TqlMain::CreateTransmittalMenus(QMenu* copyPath, QMenu* viewFilers)
{
    // The submenu's hint appears in the status bar.
    copyPath->menuAction()->setStatusTip(QStringLiteral("Copy path to the clipboard"));
    for (const TCopyPathItem& item : kCopyPathItems) {
        // With no handler, MenuItems::Add creates the action disabled. It is enabled and connected
        // here by hand, because its handler copies whatever folder its status tip holds when it is
        // triggered.
        QAction* action = MenuItems::Add(copyPath, item.item, item.caption, nullptr);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, ui::Guarded([this, action](bool) {
                    CopyAndAnnounce(action->statusTip());
                }));
    }
    // The folders and the enabled states are refreshed each time the submenu opens, so they follow
    // settings changed since the last opening.
    connect(copyPath, &QMenu::aboutToShow, this, ui::Guarded([this] { muMainModuleCopyPathClick(); }));

    for (const TViewMember& member : kViewMembers) {
        const Transmittal kind = member.kind;
        // Each View item captures only its kind; muMainModuleViewClick looks up the rest of the
        // row.
        MenuItems::Add(viewFilers, member.item, member.caption, [this, kind] { muMainModuleViewClick(kind); });
    }
    connect(viewFilers, &QMenu::aboutToShow, this, ui::Guarded([this] { muMainModuleViewFilersClick(); }));
}

void TqlMain::muMainModuleCopyPathClick()
{
    for (const TCopyPathItem& item : kCopyPathItems) {
        // findChild finds the actions by the object names CreateTransmittalMenus gave them, so
        // that must have run first.
        QAction* action = muMainModule->findChild<QAction*>(QLatin1String(item.item));
        action->setStatusTip(QString());
        const QString folder = EfileFolders::Read(*item.setting, *item.defaultFolder);
        // The status tip holds the folder: the Copy Path action copies it, and the View dialog
        // starts in it.
        action->setStatusTip(folder);
        // An action stays disabled while its transmittal is not found in the folder.
        action->setEnabled(TransmittalPresent(folder, item.transmittal));
    }
}

// Refreshed here too, because the View items read the Copy Path actions' status tips as starting
// folders.
void TqlMain::muMainModuleViewFilersClick() { muMainModuleCopyPathClick(); }

void TqlMain::muMainModuleViewClick(Transmittal kind)
{
    const TViewMember& member = MemberOf(kViewMembers, kind);
    TTopMostOpenDialog SelectTransmittalToView;
    SelectTransmittalToView.Filter = TopMostDialogs::QtFilter(member.filter);
    SelectTransmittalToView.Title = member.title;
    SelectTransmittalToView.InitialDir =
        muMainModule->findChild<QAction*>(QLatin1String(member.copyPathItem))->statusTip();
    if (!SelectTransmittalToView.Execute(this) || SelectTransmittalToView.FileName.isEmpty())
        return;
    // The name is compared upper-cased, so choosing "w2report" is accepted as W2REPORT.
    const QFileInfo chosen(SelectTransmittalToView.FileName.trimmed());
    const QString name = chosen.fileName().toUpper();
    if (name != member.requiredName)
        Vexa::RaiseError(name + member.notATransmittal);
    // The writer is handed the transmittal's folder, not the file path.
    member.view(chosen.absolutePath());
}

void TqlMain::muMainModuleRenameClick(Transmittal kind)
{
    const TRenameMember& member = MemberOf(RenameMembers(), kind);
    TTopMostOpenDialog OpenDialog1;
    // The dialog starts in the stored folder for this kind, or in its default.
    OpenDialog1.InitialDir = EfileFolders::Existing(*member.setting, *member.defaultFolder);
    OpenDialog1.Filter = TopMostDialogs::QtFilter(member.filter);
    OpenDialog1.Title = StringTable::Fmt(64500, {member.name});
    if (!OpenDialog1.Execute(this))
        return;
    const QFileInfo chosen(OpenDialog1.FileName);

    ui::Prompt ask;
    ask.kind = ui::PromptKind::Input;
    ask.caption = QStringLiteral("Rename ") + chosen.fileName();
    ask.text = member.prompt;
    ask.defaultValue = chosen.fileName();
    const std::optional<QString> typed = ui::InputPrompt(ask);
    if (!typed)
        return;
    // IRS and SSA answers are upper-cased; a BULKTIN tracking number is kept as typed. Both are
    // trimmed.
    const QString answer = member.upperCase ? typed->trimmed().toUpper() : typed->trimmed();
    // Cancelling the prompt or leaving it blank renames nothing.
    if (answer.isEmpty())
        return;
    if (!SafeFileName(answer))
        Vexa::RaiseError(QLatin1Char('"') + answer +
                         QStringLiteral("\" cannot be the name of the file: a name may not hold a folder or \"..\", "
                                        "name a device, or hold any of \" ' * + / : ; < = > ? [ \\ ] |"));

    // The new name is placed in the same folder as the chosen file.
    const QString newName = chosen.absoluteDir().filePath(answer);
    // Renaming a file to its own name does nothing and shows no message.
    if (newName == chosen.absoluteFilePath())
        return;
    // An existing file is never replaced.
    if (QFileInfo::exists(newName))
        Vexa::RaiseError(newName + QStringLiteral(" already exists"));
    if (!QFile::rename(chosen.absoluteFilePath(), newName))
        Vexa::RaiseError(StringTable::Fmt(64501, {chosen.absoluteFilePath()}));
    Vexa::MessageBoxText(chosen.fileName() + QStringLiteral(" renamed to ") + answer, QStringLiteral("Success"), 1, 0,
                         2);
}

void TqlMain::muMainModuleMagTransmittalsClick()
{
    const QString folder = QDir::currentPath();
    // The form printer of the printer type in use.
    const QString letter = Main::ConfigLGD.toUpper();
    // Any ConfigLGD letter other than D, G or L gives an empty key.
    const char* formPrinter = letter == QLatin1String("D")   ? "DotForm"
                              : letter == QLatin1String("G") ? "GDIForm"
                              : letter == QLatin1String("L") ? "LaserForm"
                                                             : "";
    QString printerName;
    // kReportPrinterNames runs parallel to ReportPrinters: the slot whose name matches the key
    // gives the printer. printerName stays empty when no name matches.
    for (std::size_t i = 0; i < Main::kReportPrinterNames.size(); ++i)
        if (qstrcmp(Main::kReportPrinterNames[i], formPrinter) == 0)
            printerName = Main::ReportPrinters[i];
    // An open viewer is brought to the front rather than a second one being opened.
    if (QWidget* viewer = Magview::Viewer()) {
        viewer->show();
        viewer->raise();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor however ShowTransmittalViewer returns.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    Magview::ShowTransmittalViewer(printerName, folder);
}

void TqlMain::muMainModuleLaunchExplorerClick()
{
    // With no folder waiting, the application folder is opened.
    QString folder = TakeExploreFolder();
    if (folder.isEmpty())
        folder = Main::AppFolder;
    Launcher::OpenFolder(folder);
}
