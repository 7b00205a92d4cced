#pragma once
// The main window's settings: process-wide values read from the user's
// settings tree at start and written back group by group, and the database
// paths kept in VUD.INI in the program folder.
#include "foundation/FormTypes.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace settings {
class IniFile;
}

namespace Main {

// The year tags: the current year's and the prior year's.
inline constexpr const char* kYearTag = "RE2014";
inline constexpr const char* kPriorYearTag = "DA2013";

// Desktop
inline bool EnterIsTab = true;
inline bool TaskBarMessage8X6 = false;
inline bool SSAApproved = true;
inline bool MAPIMail = false;
inline bool WEBMail = true;
inline bool SuppressDashes = false;
inline bool TruncateSSN = false;
inline bool RealTimeMode = true;
inline bool DupTINAlert = false;
inline bool AutoSelect = true;
inline bool ConfirmDeletes = true;
inline bool CapitalizeFirst = true;
inline bool RepeatCSZ = false;
inline bool SuppressZero = true;
inline bool AutoMaticReturn = false;
inline bool ImpliedDecimal = false;
inline bool AutoInsert = true;
inline bool Background = true;
inline bool BackupReminder = true;
inline bool FormsDivision2014 = true;
inline bool IntegratedBrowserDlg = true;
inline bool IntegratedBrowser = true;
inline bool CheckForUpdates = false;

// Windows
inline bool OkayToExit = true;

// Colours are kept as the original platform's colour numbers: 0x00BBGGRR for
// plain colours, negative numbers for the system colours.
inline constexpr int kColorInfoBk = int(0x80000018u);
inline constexpr int kColorWindowText = int(0x80000008u);

// Hints (the balloon component reads these when the settings are applied)
inline bool HintsEnabled = true;
inline int HintShape = 0;      // 0 round rectangle, 1 rectangle
inline int HintCorner = 3;     // 0 below-left, 1 below-right, 2 above-left, 3 above-right
inline int HintShowDelay = 1;  // seconds
inline int HintHideDelay = 30; // seconds
inline int HintColor = kColorInfoBk;
inline QString HintFontName = QStringLiteral("MS Sans Serif");
inline int HintFontSize = 8;
inline int HintFontColor = kColorWindowText;
inline int HintFontStyle = 0;  // bit 1 strike-out, 2 underline, 4 italic, 8 bold

// Focus colours of the edit controls
inline int FocusBGColor = 16776960;
inline int FocusFGColor = 0;
inline bool FocusActive = true;

// Printer
inline QString ConfigLGD = QStringLiteral("G");
inline bool AdjustClipping = true;
inline bool NewJobPerPage = false;
inline int BatchSize = 1;
inline int VReg = 0;
inline int W2Width = 1;
inline int W2Offset = 3;
inline int OHOffset = 0;
inline int OVOffset = 0;
// DotReport, DotForm, GDIReport, GDIForm, LaserReport, LaserForm
inline constexpr std::array<const char*, 6> kReportPrinterNames = {"DotReport", "DotForm", "GDIReport",
                                                                   "GDIForm", "LaserReport", "LaserForm"};
inline std::array<QString, 6> ReportPrinters;
// The report printer of the printer type in use (ConfigLGD).
QString ReportPrinterName();
inline bool AutoRelease = true;
inline bool SuppressPrintSet = false;
inline bool SuppressPrintDlg = false;
inline bool SuppressControlNumber = true;
inline bool AutoDownload = true;
// The laser soft fonts go to the printer with the next laser job (not a setting: true at each start).
inline bool DownloadFonts = true;
inline int TimeDelay = 10;

// Print offsets by form-type row: PCL laser rows and columns, then driver rows and columns.
enum OffsetKind { RowOffset = 0, ColOffset = 1, GDIRowOffset = 2, GDIColOffset = 3 };
inline constexpr std::array<const char*, 4> kOffsetSections = {"RowOffset", "ColOffset", "GDIRowOffset",
                                                               "GDIColOffset"};
inline std::array<std::array<double, kFormTypeCount>, 4> PrintOffsets{};

// Year-tag values
inline QString AccuwagePath;
inline QString ImportMappingPath;
inline QString BackupPath;
inline QString ClientBackupPath;
inline QString PdfOutputPath;
// The folder of the per-recipient PDF files of the current driver run (not a setting).
inline QString PdfRunFolder;
inline QString LastSessionGuid;
inline QString SessionGuid;

// Import folders
inline QString DOSDirectory;
inline QString IRSTAXDirectory;
inline QString TextDirectory;

// Databases
inline QString DatabaseFile;
inline QString PriorYearDatabase;

// Folders of the program (set when the main window is created)
inline QString AppFolder;
inline QString WindowsDrive = QStringLiteral("C");
inline QString DataFolder;
inline QString BackupFolder;
inline QString PdfFolder;
inline QString ExportFolder;
inline QString PMailFolder;
inline QString TempFolder;
inline QString UserGuideFolder;
inline QString ResourcesFolder;
inline QString IrsFolder;
inline QString SsaW2Folder;
inline QString SsaW2cFolder;
inline QString BulkTinFolder;

// The screen, read when the main window is created: its pixels per inch over
// 96 in each direction (kept only from 1 to 1.25), and whether it shows more
// than 256 colours.
inline double DpiScaleX = 1.0;
inline double DpiScaleY = 1.0;
inline bool TrueColor = true;

// The Intelligent Mail barcode identifiers, copied from the indicia row by the data module.
inline QString IMbBarcodeId;
inline QString IMbServiceTypeId;
inline QString IMbMailerId;

// The client whose returns this program works on; empty when none.
inline QString ClientOnLine;
// The form title of the electronic-filing run ("1099-MISC" ...), set before the writer names its file.
inline QString EfileFormTitle;
// The two-letter state of a single-state IRS filing run, empty for the federal
// file: set by the options dialog, read by the writer when it names the file.
inline QString EfileSingleState;
// The CORR (G) mark of the return whose calculated columns were worked out
// last: the amount formatting prints the zero amounts of such a return.
inline bool CurrentReturnCorrectedG = false;
// What client management lists: empty for every client, "A" for the active ones only.
inline QString ClientListFilter;
// The start of output file names: "RE2014_", the client Id and "_"; set when an entry window opens.
inline QString OutputPrefix;
// The browser's download folder as it was at start.
inline QString IEDownloadDirectory;
inline bool IEDownloadDirectoryRead = false;
// Set when VUD.INI named no database: the welcome box is due.
inline bool FirstRun = false;

// What the settings read needs of the print system.
struct PrinterEnvironment {
    QStringList installed;   // names of the installed printers
    QString current;         // the printer currently selected
};

// Reads every value of the main window's sections (in the documented order,
// with the documented corrections). The prior-year path is taken from the
// settings only when none is held yet.
void ReadSettings(const PrinterEnvironment& printers);

// What the "Windows" group writes of windows other than the main window.
struct WindowsState {
    struct StateCodes {
        int left = 0;
        int top = 0;
        bool visible = false;
    };
    struct ClientManagement {
        int width = 0;
        int height = 0;
        QString index;
        QString userName;
        QString filter;
        bool stayOnTop = false;
    };
    std::optional<StateCodes> stateCodes;
    std::optional<ClientManagement> clientManagement;
    int lastFormTag = -1;   // Tag of the last entry window, -1 when none is open
};

// Writes one group: "Desktop", "Windows", "Import", "LastSession", or "*"
// for the first three; other texts write nothing. Returns whether the group
// was known.
bool WriteSettings(const QString& group, const WindowsState& windows = {});

// The main window's writer of a group, which adds the state of its windows;
// the main window sets it while it lives. Code below the shell writes a group
// with SaveSettings, through that writer when there is one.
inline std::function<void(const QString& group)> MainWindowWriteSettings;
void SaveSettings(const QString& group);

// The program folder, where VUD.INI and the program's folders (the database,
// backups, PDF, exports, filing files) live: the folder named by
// QUILLANT_HOME when set, otherwise QUILLANT in the user's data folder
// ($XDG_DATA_HOME, by default ~/.local/share).
QString ProgramFolder();

// The program's own form files (form images, PCL overlays) lie in FORMS/2014
// beside the executable (the build puts them there) or, for an installed
// program, in its share folder; never in the data folder, which a user may
// move with QUILLANT_HOME. FindFormsFolder gives the first of the two that
// holds the form images (the one beside the executable when neither does,
// so that a message names it); start-up puts it into FormsFolder.
inline QString FormsFolder;
QString FindFormsFolder(const QString& programDir = {});
// The sample import files, one for each form with a text import, are the
// program's own in the same way: SCHEMA/2014 beside the executable (the build
// writes them there) or in the share folder, the first that exists (the one
// beside the executable when neither does). The Help menu opens it, and the
// text imports' file dialog starts in it until the operator picks another.
QString FindSampleFolder(const QString& programDir = {});

// The folders of the program below the application folder, in creation order.
void SetFolders(const QString& appFolder);
QStringList DataFolders();

// The default current-year database: DataFolder/RE2014.abs.
QString DefaultDatabaseFile();

// Database paths at start: reads VUD.INI, reports a missing current-year file
// and falls back to the default (updating VUD.INI), takes the prior-year path.
void ReadDatabasePaths(settings::IniFile& vud);

// Sets the prior-year database path held by the main window.
void SetPriorYearPath(const QString& path);

}  // namespace Main
