/*
 * Moves the main window's process-wide settings between the Main globals and the application's
 * settings key. ReadSettings fills every value at start in a fixed order, with range corrections.
 * WriteSettings writes back one named group through WriteDesktop, WriteWindows or WriteImport and
 * flushes once at the end. DesktopValues ties each Desktop entry to its global, default and
 * written flag, so the read and write loops share one table. Year-tagged values use the year tag
 * as the entry name, so each year keeps its own paths. The file also derives the program, form and
 * sample folders and settles the database paths from VUD.INI.
 */
#include "foundation/MainSettings.h"
#include "platform/rtl/Text.h"

#include "platform/settings/IniFile.h"
#include "platform/settings/Registry.h"
#include "platform/ui/Prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

namespace Main {

namespace {

const settings::AppKey& Key()
{
    // One key object serves every read and write in this file; it is built on first use.
    static const settings::AppKey key;
    return key;
}

// Used as entry names under the year-tagged sections, e.g. the backup path is stored in section
// Backup under the entry RE2014.
const QString kYear = QString::fromLatin1(kYearTag);
const QString kPriorYear = QString::fromLatin1(kPriorYearTag);

// One boolean of the Desktop section: its entry name, the global it loads into, the default used
// when the entry is missing, and whether WriteDesktop stores it back.
struct DesktopValue {
    const char* name;
    bool* variable;
    bool defaultValue;
    bool written;   // RealTimeMode is read only
};

const std::array<DesktopValue, 23>& DesktopValues()
{
    // The size 23 must be kept equal to the number of entries whenever one is added or removed.
    static const std::array<DesktopValue, 23> values = {{
        {"EnterIsTab", &EnterIsTab, true, true},
        {"TaskBarMessage8X6", &TaskBarMessage8X6, false, true},
        {"SSAApproved", &SSAApproved, true, true},
        {"MAPIMail", &MAPIMail, false, true},
        {"WEBMail", &WEBMail, true, true},
        {"SuppressDashes", &SuppressDashes, false, true},
        {"TruncateSSN", &TruncateSSN, false, true},
        {"RealTimeMode", &RealTimeMode, true, false},
        {"DupTINAlert", &DupTINAlert, false, true},
        {"AutoSelect", &AutoSelect, true, true},
        {"ConfirmDeletes", &ConfirmDeletes, true, true},
        {"CapitalizeFirst", &CapitalizeFirst, true, true},
        {"RepeatCSZ", &RepeatCSZ, false, true},
        {"SuppressZero", &SuppressZero, true, true},
        {"AutoMaticReturn", &AutoMaticReturn, false, true},
        {"ImpliedDecimal", &ImpliedDecimal, false, true},
        {"AutoInsert", &AutoInsert, true, true},
        {"Background", &Background, true, true},
        {"BackupReminder", &BackupReminder, true, true},
        {"FormsDivision2014", &FormsDivision2014, true, true},
        {"IntegratedBrowserDlg", &IntegratedBrowserDlg, true, true},
        {"IntegratedBrowser", &IntegratedBrowser, true, true},
        {"CheckForUpdates", &CheckForUpdates, false, true},
    }};
    return values;
}

std::optional<double> ToNumber(const QString& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

QString NumberText(double value)
{
    // NaN and infinity give an empty text, which the offset writer treats as a bad row.
    if (!std::isfinite(value))
        return {};
    // Gives the shortest text that reads back to the same double, e.g. 0.1 gives "0.1" and 2.0
    // gives "2".
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString WithoutTrailingSeparator(QString path)
{
    // Strips every trailing slash or backslash but keeps a lone one, so "/" stays "/" and
    // "/data//" becomes "/data".
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

void ReadYearTagValues()
{
    AccuwagePath = Key().ReadString(S("Accuwage"), kYear);
    ImportMappingPath = Key().ReadString(S("Import"), kYear);
    // The backup and PDF defaults come from BackupFolder and PdfFolder, so SetFolders must run
    // first or those defaults are empty.
    BackupPath = Key().ReadString(S("Backup"), kYear, BackupFolder);
    ClientBackupPath = Key().ReadString(S("ClientBackup"), kYear, BackupFolder);
    PdfOutputPath = Key().ReadString(S("ZIROROV"), kYear, PdfFolder);
    LastSessionGuid = Key().ReadString(S("LastSession"), kYear);
}

void ReadPrinter(const PrinterEnvironment& printers)
{
    const QString lgd = Key().ReadString(S("Printer"), S("ConfigLGD"), S("G")).left(1);
    // Only the first character counts. Anything but D, G or L falls back to G, e.g. "Laser" keeps
    // "L", while "X" and lower-case "l" give "G".
    ConfigLGD = (lgd == QLatin1String("D") || lgd == QLatin1String("G") || lgd == QLatin1String("L")) ? lgd : S("G");
    AdjustClipping = Key().ReadBool(S("Printer"), S("AdjustClipping"), true);
    NewJobPerPage = Key().ReadBool(S("Printer"), S("NewJobPerPage"), false);
    BatchSize = Key().ReadInteger(S("Printer"), S("BatchSize"), 1);
    VReg = Key().ReadInteger(S("Printer"), S("VReg"), 0);
    W2Width = Key().ReadInteger(S("Printer"), S("W2Width"), 1);
    W2Offset = Key().ReadInteger(S("Printer"), S("W2Offset"), 3);
    OHOffset = Key().ReadInteger(S("Printer"), S("OHOffset"), 0);
    OVOffset = Key().ReadInteger(S("Printer"), S("OVOffset"), 0);
    for (std::size_t i = 0; i < kReportPrinterNames.size(); ++i)
        ReportPrinters[i] = Key().ReadString(S("Printer"), S(kReportPrinterNames[i]), printers.current);
    AutoRelease = Key().ReadBool(S("Printer"), S("AutoRelease"), true);
    SuppressPrintSet = Key().ReadBool(S("Printer"), S("SuppressPrintSet"), false);
    SuppressPrintDlg = Key().ReadBool(S("Printer"), S("SuppressPrintDlg"), false);
    SuppressControlNumber = Key().ReadBool(S("Printer"), S("SuppressControlNumber"), true);
    AutoDownload = Key().ReadBool(S("Printer"), S("AutoDownload"), true);
    TimeDelay = Key().ReadInteger(S("Printer"), S("TimeDelay"), 10);
}

void ReadOffsets()
{
    for (int row = 0; row < kFormTypeCount; ++row) {
        const QString title = S(FormTypes[row].Title);
        bool bad = false;
        std::array<double, 4> values{};
        for (int k = 0; k < 4; ++k) {
            // A form type's four offsets come from four sections, each keyed by the form title and
            // defaulting to "0.00".
            const auto v = ToNumber(Key().ReadString(S(kOffsetSections[k]), title, S("0.00")));
            if (!v)
                bad = true;
            else
                values[k] = *v;
        }
        for (int k = 0; k < 4; ++k)
            PrintOffsets[k][row] = bad ? 0.0 : values[k];
    }
}

void WriteDesktop()
{
    // Entries marked unwritten (RealTimeMode only) are read but never stored.
    for (const DesktopValue& v : DesktopValues())
        if (v.written)
            Key().WriteBool(S("Desktop"), S(v.name), *v.variable);
    Key().WriteBool(S("Hints"), S("Enabled"), HintsEnabled);
    Key().WriteInteger(S("Hints"), S("Shape"), HintShape);
    Key().WriteInteger(S("Hints"), S("Corner"), HintCorner);
    Key().WriteInteger(S("Hints"), S("ShowDelay"), HintShowDelay);
    Key().WriteInteger(S("Hints"), S("HideDelay"), HintHideDelay);
    Key().WriteString(S("Accuwage"), kYear, AccuwagePath);
    Key().WriteString(S("Import"), kYear, ImportMappingPath);
    Key().WriteInteger(S("Hints"), S("BColor"), HintColor);
    Key().WriteString(S("Hints"), S("FontName"), HintFontName);
    Key().WriteInteger(S("Hints"), S("FontSize"), HintFontSize);
    Key().WriteInteger(S("Hints"), S("FontColor"), HintFontColor);
    // Only the four style bits are kept, as on reading.
    Key().WriteInteger(S("Hints"), S("FontStyle"), HintFontStyle & 15);
    Key().WriteInteger(S("FocusColors"), S("BGColor"), FocusBGColor);
    Key().WriteInteger(S("FocusColors"), S("FGColor"), FocusFGColor);
    Key().WriteBool(S("FocusColors"), S("Active"), FocusActive);

    Key().WriteString(S("Printer"), S("ConfigLGD"), ConfigLGD);
    Key().WriteBool(S("Printer"), S("AdjustClipping"), AdjustClipping);
    Key().WriteBool(S("Printer"), S("NewJobPerPage"), NewJobPerPage);
    Key().WriteInteger(S("Printer"), S("BatchSize"), BatchSize);
    Key().WriteInteger(S("Printer"), S("VReg"), VReg);
    Key().WriteInteger(S("Printer"), S("W2Width"), W2Width);
    Key().WriteInteger(S("Printer"), S("W2Offset"), W2Offset);
    Key().WriteInteger(S("Printer"), S("OHOffset"), OHOffset);
    Key().WriteInteger(S("Printer"), S("OVOffset"), OVOffset);
    for (std::size_t i = 0; i < kReportPrinterNames.size(); ++i)
        Key().WriteString(S("Printer"), S(kReportPrinterNames[i]), ReportPrinters[i]);
    Key().WriteBool(S("Printer"), S("AutoRelease"), AutoRelease);
    Key().WriteBool(S("Printer"), S("SuppressPrintSet"), SuppressPrintSet);
    Key().WriteBool(S("Printer"), S("SuppressPrintDlg"), SuppressPrintDlg);
    Key().WriteBool(S("Printer"), S("SuppressControlNumber"), SuppressControlNumber);
    Key().WriteBool(S("Printer"), S("AutoDownload"), AutoDownload);
    Key().WriteInteger(S("Printer"), S("TimeDelay"), TimeDelay);

    for (int row = 0; row < kFormTypeCount; ++row) {
        std::array<QString, 4> texts;
        bool bad = false;
        for (int k = 0; k < 4; ++k) {
            // As on reading, a non-finite value in any of a row's four offsets writes "0.00" for
            // all four.
            texts[k] = NumberText(PrintOffsets[k][row]);
            bad = bad || texts[k].isEmpty();
        }
        for (int k = 0; k < 4; ++k)
            Key().WriteString(S(kOffsetSections[k]), S(FormTypes[row].Title), bad ? S("0.00") : texts[k]);
    }
}

void WriteWindows(const WindowsState& windows)
{
    Key().WriteBool(S("Windows"), S("OkayToExit"), OkayToExit);
    // Each window's values are written only when the caller supplies that window's state;
    // OkayToExit is always written.
    if (windows.stateCodes) {
        Key().WriteInteger(S("StateInfo"), S("Left"), windows.stateCodes->left);
        Key().WriteInteger(S("StateInfo"), S("Top"), windows.stateCodes->top);
        Key().WriteBool(S("StateInfo"), S("Visible"), windows.stateCodes->visible);
    }
    if (windows.clientManagement) {
        const auto& c = *windows.clientManagement;
        Key().WriteInteger(S("LocateClient"), S("Width"), c.width);
        Key().WriteInteger(S("LocateClient"), S("Height"), c.height);
        Key().WriteString(S("LocateClient"), S("Index"), c.index);
        // ClientOnLine comes from the global, not from the supplied state.
        Key().WriteString(S("LocateClient"), S("ClientOnLine"), ClientOnLine);
        Key().WriteString(S("LocateClient"), S("UserName"), c.userName);
        Key().WriteString(S("LocateClient"), S("Filter"), c.filter);
        Key().WriteBool(S("LocateClient"), S("StayOnTop"), c.stayOnTop);
        // The last form tag is kept per year, in a subsection of LocateClient.
        Key().WriteInteger(S("LocateClient\\LastForm"), kYear, windows.lastFormTag);
    }
}

void WriteImport()
{
    Key().WriteString(S("Import"), S("DOSDirectory"), DOSDirectory);
    // The text directory is stored only when it differs from the backup folder, ignoring trailing
    // separators; when they are equal, any value stored earlier stays as it was.
    if (WithoutTrailingSeparator(TextDirectory) != WithoutTrailingSeparator(BackupFolder))
        Key().WriteString(S("Import\\") + kYear, S("TextDirectory"), TextDirectory);
    Key().WriteString(S("Import"), S("IRSTAXDirectory"), IRSTAXDirectory);
    Key().WriteString(S("Database"), kYear, DatabaseFile);
    Key().WriteString(S("Backup"), kYear, BackupPath);
    Key().WriteString(S("ClientBackup"), kYear, ClientBackupPath);
    Key().WriteString(S("ZIROROV"), kYear, PdfOutputPath);
}

}  // namespace

void ReadSettings(const PrinterEnvironment& printers)
{
    // The browser's download folder, once per run, before anything else.
    if (!IEDownloadDirectoryRead) {
        // Read from the user's registry tree once per process; later calls keep the first value.
        IEDownloadDirectory = settings::UserRegistry().ReadString(
            S("Software\\Microsoft\\Internet Explorer"), S("Download Directory"));
        IEDownloadDirectoryRead = true;
    }
    // A prior-year path already held, e.g. one set by ReadDatabasePaths, is kept; the settings
    // value is used only when none is held.
    if (PriorYearDatabase.isEmpty())
        SetPriorYearPath(Key().ReadString(S("Database"), kPriorYear).trimmed());

    for (const DesktopValue& v : DesktopValues())
        *v.variable = Key().ReadBool(S("Desktop"), S(v.name), v.defaultValue);
    OkayToExit = Key().ReadBool(S("Windows"), S("OkayToExit"), true);
    // Web mail wins when both are set.
    if (MAPIMail && WEBMail)
        MAPIMail = false;

    HintsEnabled = Key().ReadBool(S("Hints"), S("Enabled"), true);
    const int shape = Key().ReadInteger(S("Hints"), S("Shape"), 0);
    // A shape other than 0 or 1 leaves HintShape unchanged rather than resetting it.
    if (shape == 0 || shape == 1)
        HintShape = shape;
    // Capped at 3 from above only; a negative stored value is kept.
    HintCorner = std::min(Key().ReadInteger(S("Hints"), S("Corner"), 3), 3);
    HintShowDelay = Key().ReadInteger(S("Hints"), S("ShowDelay"), 1);
    HintHideDelay = Key().ReadInteger(S("Hints"), S("HideDelay"), 30);
    // Needs SetFolders first for the backup and PDF defaults.
    ReadYearTagValues();

    HintColor = Key().ReadInteger(S("Hints"), S("BColor"), kColorInfoBk);
    HintFontName = Key().ReadString(S("Hints"), S("FontName"), S("MS Sans Serif"));
    HintFontSize = Key().ReadInteger(S("Hints"), S("FontSize"), 8);
    HintFontColor = Key().ReadInteger(S("Hints"), S("FontColor"), kColorWindowText);
    // Masked to the four style bits, e.g. 21 becomes 5.
    HintFontStyle = Key().ReadInteger(S("Hints"), S("FontStyle"), 0) & 15;

    FocusBGColor = Key().ReadInteger(S("FocusColors"), S("BGColor"), 16776960);
    FocusFGColor = Key().ReadInteger(S("FocusColors"), S("FGColor"), 0);
    FocusActive = Key().ReadBool(S("FocusColors"), S("Active"), true);

    // ReadPrinter runs before the W2Offset, VReg and report-printer corrections below, which
    // override what it read.
    ReadPrinter(printers);
    // The AppFolder default is empty unless SetFolders has already run.
    DOSDirectory = Key().ReadString(S("Import"), S("DOSDirectory"), AppFolder);
    // Defaults to the sample folder with a trailing slash added.
    TextDirectory = Key().ReadString(S("Import\\") + kYear, S("TextDirectory"), FindSampleFolder() + S("/"));
    // The root of the system drive on the original platform; the file system root here.
    IRSTAXDirectory = Key().ReadString(S("Import"), S("IRSTAXDirectory"), S("/"));

    // Out-of-range values are reset to 0, e.g. W2Offset 5 and VReg 80 both become 0.
    if (W2Offset > 3)
        W2Offset = 0;
    if (VReg < 0 || VReg > 75)
        VReg = 0;
    // Names are compared exactly with the installed list; an unknown or renamed printer falls back
    // to the current one.
    for (QString& name : ReportPrinters)
        if (!printers.installed.contains(name))
            name = printers.current;

    // The offsets come last; each row is read independently of the values above.
    ReadOffsets();
}

QString ReportPrinterName()
{
    const QString type = ConfigLGD.toUpper();
    // The choice is case-insensitive; any type other than L or D uses the GDI report printer.
    const char* name = type == QLatin1String("L")   ? "LaserReport"
                       : type == QLatin1String("D") ? "DotReport"
                                                    : "GDIReport";
    for (std::size_t i = 0; i < kReportPrinterNames.size(); ++i)
        if (qstrcmp(kReportPrinterNames[i], name) == 0)
            return ReportPrinters[i];
    // All three names are in kReportPrinterNames, so this is reached only if that array changes.
    return {};
}

bool WriteSettings(const QString& group, const WindowsState& windows)
{
    // LastSession stores only the current session GUID under the year; "*" writes the Desktop,
    // Windows and Import groups in that order.
    if (group == QLatin1String("LastSession")) {
        Key().WriteString(S("LastSession"), kYear, SessionGuid);
    } else if (group == QLatin1String("*")) {
        WriteDesktop();
        WriteWindows(windows);
        WriteImport();
    } else if (group == QLatin1String("Desktop")) {
        WriteDesktop();
    } else if (group == QLatin1String("Windows")) {
        WriteWindows(windows);
    } else if (group == QLatin1String("Import")) {
        WriteImport();
    } else {
        // Unknown groups write nothing and skip the flush.
        return false;
    }
    // A single flush follows whichever group's writes ran.
    Key().Flush();
    return true;
}

void SaveSettings(const QString& group)
{
    // Goes through the main window's writer while one is set, so window state is added. Otherwise
    // it writes without window state, and the Windows group then stores only OkayToExit.
    if (MainWindowWriteSettings)
        MainWindowWriteSettings(group);
    else
        WriteSettings(group);
}

QString ProgramFolder()
{
    const QString home = qEnvironmentVariable("QUILLANT_HOME");
    // QUILLANT_HOME wins once it is made absolute and cleaned; a relative value such as "data/"
    // resolves against the working directory.
    if (!home.isEmpty())
        return WithoutTrailingSeparator(QDir::cleanPath(QDir(home).absolutePath()));
    // Never the executable's folder: a build folder is deleted and rebuilt,
    // and the clients would go with it.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // With no data location, the executable's folder is the last resort.
    if (data.isEmpty())
        return QCoreApplication::applicationDirPath();
    return QDir::cleanPath(data) + QStringLiteral("/QUILLANT");
}

namespace {

// The folder of the program's own files below the executable's folder or
// its share folder: the first that holds marker (a file or folder relative
// to it), else the one beside the executable.
QString FindProgramFiles(const QString& programDir, const QString& sub, const QString& marker)
{
    // An empty programDir means the running executable's folder.
    const QString exe = programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir;
    const QString beside = exe + QLatin1Char('/') + sub;
    const QString shared = QDir::cleanPath(exe + S("/../share/quillant/") + sub);
    // The folder beside the executable is tried before the share folder, so a build tree wins over
    // an installed copy.
    for (const QString& folder : {beside, shared})
        if (QFileInfo::exists(folder + QLatin1Char('/') + marker))
            return folder;
    // When neither holds the marker, the folder beside the executable is returned even though it
    // may not exist.
    return beside;
}

}  // namespace

QString FindFormsFolder(const QString& programDir)
{
    return FindProgramFiles(programDir, S("FORMS/2014"), S("GDIFORMS.ABS"));
}

QString FindSampleFolder(const QString& programDir)
{
    // With "." as the marker, the test is simply whether the folder exists.
    return FindProgramFiles(programDir, S("SCHEMA/2014"), S("."));
}

void SetFolders(const QString& appFolder)
{
    // Trailing separators are dropped so that each name below gets exactly one slash.
    AppFolder = WithoutTrailingSeparator(appFolder);
    const QString base = AppFolder + QLatin1Char('/');
    DataFolder = base + S("2014DATA");
    BackupFolder = base + S("BACKUP");
    PdfFolder = base + S("PDF");
    ExportFolder = base + S("EXPORT");
    PMailFolder = base + S("PMAIL");
    TempFolder = base + S("TEMP");
    UserGuideFolder = base + S("USERGUIDE");
    ResourcesFolder = base + S("RESOURCES");
    IrsFolder = base + S("IRS");
    SsaW2Folder = base + S("SSA_W2");
    SsaW2cFolder = base + S("SSA_W2C");
    BulkTinFolder = base + S("BULK_TIN");
}

QStringList DataFolders()
{
    // Same order as SetFolders assigns them.
    return {DataFolder, BackupFolder, PdfFolder, ExportFolder, PMailFolder, TempFolder,
            UserGuideFolder, ResourcesFolder, IrsFolder, SsaW2Folder, SsaW2cFolder, BulkTinFolder};
}

QString DefaultDatabaseFile() { return DataFolder + S("/RE2014.abs"); }

void SetPriorYearPath(const QString& path) { PriorYearDatabase = path; }

void ReadDatabasePaths(settings::IniFile& vud)
{
    const QString section = S("databases");
    DatabaseFile = vud.ReadString(section, kYear).trimmed();
    // A named file that no longer exists is reported in two prompts and then treated as unnamed.
    if (!DatabaseFile.isEmpty() && !QFileInfo::exists(DatabaseFile)) {
        ui::Prompt missing;
        missing.kind = ui::PromptKind::MessageBox;
        missing.text = S("RE2014: ") + DatabaseFile;
        missing.caption = S("Database Not Found");
        missing.buttons = {ui::Ok};
        missing.icon = ui::Icon::Warning;
        ui::ShowPrompt(missing);
        ui::Prompt info;
        info.kind = ui::PromptKind::Information;
        info.text = DefaultDatabaseFile() + S("\r\n") +
                    S("(see the \"Re-allocate\" selection on the \"Module\" menu)");
        info.caption = S("Re-allocating Database");
        info.buttons = {ui::Ok};
        info.icon = ui::Icon::Information;
        ui::ShowPrompt(info);
        DatabaseFile.clear();
    }
    if (DatabaseFile.isEmpty()) {
        // No name, or a file that has gone, falls back to the default, sets FirstRun and records
        // the default in VUD.INI.
        DatabaseFile = DefaultDatabaseFile();
        FirstRun = true;
        vud.WriteString(section, kYear, DatabaseFile);
    }
    const QString prior = vud.ReadString(section, kPriorYear).trimmed();
    // The prior-year path from VUD.INI replaces the held one only when that file exists.
    if (!prior.isEmpty() && QFileInfo::exists(prior))
        SetPriorYearPath(prior);
    // The held path is written back when it differs, e.g. one taken from the settings key while
    // VUD.INI had none.
    if (!PriorYearDatabase.isEmpty() && PriorYearDatabase != prior)
        vud.WriteString(section, kPriorYear, PriorYearDatabase);
    vud.Flush();
}

}  // namespace Main
