#pragma once
// The entry-window engine: one window class that builds itself from a form's
// description (entry::FormDesc), opens the client's returns table and runs
// every command the entry windows share. A form's window derives from it,
// hands over its description and adds only its own rules through the hooks
// at the end.
//
// Members are defined in one file per concern:
//   EntryWindow.cpp    creation, activation, destruction, payer panel, record
//                      number, state icon, keys
//   EntryLayout.cpp    boxes, controls, chrome and menus built from the description
//   EntryData.cpp      the returns table's rules: defaults, audit stamps,
//                      validation, calculated columns, cancel
//   EntryRecords.cpp   new, save, delete, exit, closing, menu enabling, order, user information
//   EntryLocate.cpp    locate, corrections locator, address and state lookups
//   EntryTotals.cpp    totals
//   EntryVerify.cpp    verify
//   EntryFilter.cpp    filter, account numbers, address verification, taxpayer database
//   EntryTools.cpp     tools menu, indicator commands, Kill This File
//   EntrySecurity.cpp  notes, lock, W-9, form passwords, TIN lookup
//   EntryBNotices.cpp  B-notices and user information
//   EntryPrint.cpp     Print Forms and Print Forms for Selected Record
//   EntryPrintRaw.cpp  the dot-matrix and PCL print runs
//   EntryPrintGdi.cpp  the driver print run and the form-image tokens
//   EntryEfile.cpp     Electronic Reporting
//   EntryWageEfile.cpp Electronic Reporting of the forms filed with the SSA
//   EntryWageImport.cpp the import of an SSA wage file
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"
#include "framework/entry/RowUpdate.h"
#include "framework/entry/fmTxChild.h"

#include <QHash>
#include <functional>
#include <memory>
#include <span>

class QAction;
class TfmAggregateOptions;
class QCheckBox;
class QFile;
class QFileInfo;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QToolButton;
class TTaxPanel;

namespace ui {
class DataSource;
class DBCheckBox;
}

namespace ReturnFiles {
struct TRestoreValue;
}
namespace TextImport {
struct Totals;
}

namespace entry {
struct CopyPlaces;
struct ImagePlace;
struct WageFileImportDesc;
}

namespace entry {
struct WorkTableReportDesc;
}

// The property of a city edit and its box that keeps its design place, which
// a domestic address takes back after a foreign one.
inline constexpr char kDesignPlace[] = "designPlace";

class TEntryWindow : public TTaxChild {
    Q_OBJECT
public:
    // The client on line must be set; the returns table must exist.
    explicit TEntryWindow(const entry::FormDesc& desc, QWidget* parent = nullptr);
    ~TEntryWindow() override;

    const entry::FormDesc& Desc() const { return desc_; }

    // ---- the tables and the data source --------------------------------------------
    db::Table& txForm() { return *txForm_; }
    // A second view of the returns table, for Locate; opened on demand.
    db::Table& txShadow();
    ui::DataSource* DataSource = nullptr;

    // ---- controls (EntryLayout.cpp) -----------------------------------------------------
    // A control or box of the description or of the common chrome, by object name.
    QWidget* Control(const QString& name) const;
    TTaxPanel* Panel(const QString& name) const;
    QAction* MenuAction(const QString& name) const;
    // The window's menus, in bar order.
    QList<QMenu*> Menus() const { return menus_; }
    // Runs a menu item as the operator would (enabled or not is the caller's test).
    void RunMenu(const QString& name);

    QPlainTextEdit* memoClientInformation = nullptr;
    QLabel* lbTelephone = nullptr;
    QLabel* lbPayerFederalId = nullptr;
    QLabel* lbRecNo = nullptr;
    QLabel* lbTaxYear = nullptr;
    QLabel* lbFormType = nullptr;
    TTaxPanel* pnOMB = nullptr;
    ui::DBCheckBox* chVoid = nullptr;
    ui::DBCheckBox* chCorrectedG = nullptr;
    ui::DBCheckBox* chCorrectedC = nullptr;
    ui::DBCheckBox* chMag = nullptr;
    ui::DBCheckBox* chSummary = nullptr;
    ui::DBCheckBox* chPrinted = nullptr;
    QToolButton* bLocateFilers = nullptr;
    QLabel* Locator = nullptr;
    QWidget* PaintBox = nullptr;
    TTaxPanel* pnBNotices = nullptr;
    QToolButton* sbLock = nullptr;
    QToolButton* sbNotes = nullptr;
    QToolButton* sbW9 = nullptr;
    QLabel* RzDBStateStatus1 = nullptr;

    // ---- lifecycle (EntryWindow.cpp) ------------------------------------------------------
    // The window's parts of its lifecycle, each after the base part: the
    // constructor creates, the first show shows, the MDI frame activates and
    // the destructor destroys.
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormDestroy();
    void RegisterToolbarActions() override;
    bool RefreshPayerPanel();
    void ShowRecordNumber();
    // What the record-number label shows: "ID # 12", "New...", "File is empty".
    QString RecordNumberText();
    // The state icon's number for the data source state, the totals flag and the password.
    int StateIconNumber() const;
    void FormKeyDown(QKeyEvent* event);
    // The menu item whose short-cut the key is, or none.
    QAction* MenuKey(const QKeyEvent* event) const;
    void SetPanelControlFocus(TTaxPanel* box);

    // ---- returns data rules (EntryData.cpp) ----------------------------------------------
    void DataSourceStateChange();
    void DataSourceDataChange();
    // Esc or the Cancel button: asks before dropping the changes.
    void CancelEdits();
    // The box a return being added starts at: the TIN, or the form's own.
    QString ReturnStartBox();
    // The column of the recipient's TIN (the W-2c's correct SSN).
    QString TINColumn() const;
    void RememberLastAddress();
    // The returns table's events.
    void txFormBeforeOpen();
    void txFormAfterOpen();
    void txFormBeforeInsert();
    void txFormAfterInsert();
    void txFormBeforePost();
    void txFormAfterPost();
    void txFormCalcFields();
    // The field must not be blank (a date: must hold a date); the column
    // stands in while the control is absent.
    void RequireFieldInput(const entry::RequiredField& field);
    // The fields the description requires, in its order: those asked before
    // the TIN check, or those after it.
    void RequireDescribedFields(bool beforeTINCheck);
    // The client on line is a corrections client: its returns correct those of another.
    bool CorrectionsClient();
    // A corrections client on a form whose returns are corrected as G or C
    // (an employee's W-2 is not): its tools follow the corrections.
    bool FilesCorrections();
    // The rules of the form's returns: its description's, or a recipient's.
    const entry::RecordRulesDesc& Rules() const;
    // How this window makes a new return on any path: its client, what it
    // carries from the last return, and (unless taken is given) the table's
    // TIN-matching numbers looked up one by one.
    RecordRules::NewReturnContext NewReturnWith(std::function<bool(qint64)> taken = {});

    // ---- record commands (EntryRecords.cpp) ------------------------------------------------
    void muMainFileNewClick();
    // New, the new return starting from the description's carried columns of
    // the return shown (in browse state); Cancel leaves nothing behind.
    // Save posts such a return alone and stays on it, so that the operator
    // sees what was carried before going on.
    void NewReturnCarrying();
    // The return being added was started by NewReturnCarrying.
    bool CarriedReturn() const { return carriedReturn_; }
    void muMainFileSaveChangesClick();
    void muMainFileDeleteClick();
    void muMainFileExitClick();
    bool FormCloseQuery();
    void muMainFileClick();
    void muMainFileCancelChangesClick();
    // The payer's block or File > Edit Filer: the client editor on the page
    // the clicked control names; the window then shows what changed there.
    void muMainFileClientClick(entry::ClientPage page = entry::ClientPage::General);
    void muMainOrderByClick();
    // The database-state glyph: edit the return (or begin one on an empty table).
    void RzDBStateStatus1Click();
    // "What's this?" of the help pop-up menu: the help topic of the focused control.
    void popupHelpWhatsThisClick();
    // Enabled (or for the User Information item, visible) state of the File
    // menu's items, by item name, as the menu shows it when it opens.
    QHash<QString, bool> FileMenuState();

    // ---- locate (EntryLocate.cpp) ------------------------------------------------------------
    void muMainFileLocateClick();
    void UpdateLocatorVisibility();
    void LocatorClick();
    void chCorrectedGClick();
    void chCorrectedCClick();
    void chForeignClick();
    // The address blocks with a rule of their own, laid out anew as the row
    // changes; and one block laid out as foreign or as domestic.
    void ShowOwnForeignBlocks();
    void ShowForeignBlock(const entry::ForeignAddress::City& block, bool abroad);
    // Whether the address block a control stands in is foreign: by its own
    // rule, or by the Foreign flag.
    bool ForeignAt(const QString& control);
    // F6 in the city edit toggles the foreign address.
    void edCityKeyDown(QKeyEvent* event);
    void coStateChange();
    // A code typed into a state combo that its list does not hold.
    void coStateNotInList(QWidget* combo, bool& accept);
    void bLocateFilersClick();

    // ---- totals and verify (EntryTotals.cpp, EntryVerify.cpp) ---------------------------------
    void muMainFileTotalsClick();
    void muMainToolsVerifyClick();

    // ---- tools (EntryTools.cpp, EntryFilter.cpp) ---------------------------------------------
    void muMainToolsClick();
    // Whether each item of the Tools menu is offered now, by item name.
    QHash<QString, bool> ToolsMenuStates();
    void muMainToolsReprintAllClick();
    void muMainToolsReprintNoneClick();
    void muMainToolsClear1096IndicatorsClick();
    void muMainToolsSet1096IndicatorsClick();
    void muMainToolsClearW3IndicatorsClick();
    void muMainToolsSetW3IndicatorsClick();
    void muMainToolsClearW3CIndicatorsClick();
    void muMainToolsSetW3CIndicatorsClick();
    void muMainToolsClearMagIndicatorsClick();
    void muMainToolsSetMagIndicatorsClick();
    void muMainToolsClearCorrectedIndicatorsClick();
    void muMainToolsSetCorrectedGIndicatorClick();
    void muMainToolsSetCorrectedCIndicatorClick();
    void muMainToolsPrintWindowClick();
    // Prints the window's own picture on a printer (empty: the default one),
    // without the controls the description hides in print. True when printed.
    bool PrintWindowPicture(const QString& printer);
    void muMainToolsKillThisFileClick();

    // ---- security and notes (EntrySecurity.cpp) -----------------------------------------------
    void sbNotesClick();
    void sbLockClick();
    void sbNotesMouseEnter();
    void sbW9Click();
    // The Security menu before it shows: which of its two items apply.
    void muMainSecurityClick();
    void muMainSecuritySetPasswordClick();
    void muMainSecurityClearPasswordClick();
    void edTINDblClick();
    // The notes button's picture: one for a return with notes, one without.
    void ShowNotesImage(bool hasNotes);

    // ---- B-notices and user information (EntryBNotices.cpp) ---------------------------------
    // File > User Information (Ctrl+U): who created and last updated the current return.
    void muMainFileUserInformationClick();
    // The B-notices pane: the B-notice dialog of the current return, opened by the name-control box.
    void pnBNoticesClick();
    void pnBNoticesMouseEnter();
    void pnBNoticesMouseLeave();
    // Enables the pane as the form describes it, from the table's state and returns.
    void ShowBNoticePane();
    // The B-notice dialog's print button: the second B-notice letter of the current return.
    void PrintBNoticeLetter();

    // ---- filter, account numbers, address verification, taxpayer database (EntryFilter.cpp) ----
    // Tools > Filtering...: voids the returns that meet the filter dialog's conditions.
    void muMainToolsFilterRecordsClick();
    // Tools > Assign Account Numbers...
    void muMainToolsAssignClick();
    // Tools > Address Verification (and a double click on the ZIP code).
    void muMainToolsAddressVerificationClick();
    // Tools > Update Taxpayer Database...
    void muMainToolsUpdateTaxpayerDatabaseClick();
    // A change of every return, row by row in one transaction (RowUpdate),
    // with the window held busy and the main window's meter moving; cancel,
    // asked before each row once pending events are seen, stops it with
    // nothing kept. The number of returns changed.
    RowUpdate::Result RunRowUpdate(const RowUpdate::Visit& visit, const std::function<bool()>& cancel = {},
                                   const QString& order = QStringLiteral("IX_DEFAULT"));

    // The description's refusal of the client on line, when it has one: shown
    // as an error (beep, a full stop added) and the command ended.
    void RequireFilerType();

    // ---- Print Forms command (EntryPrint.cpp) ----
    // File > Print Forms... (and the tool bar's Print forms button): the
    // option dialog of the printer-type letter's path, its Print button
    // hooked to the path's run; the current return is current again after.
    void muMainFilePrintFormsClick();
    // File > Print Forms for Selected Record...: the current return alone.
    void muMainFilePrintSelectedRecordClick();
    // Binds the two menu items; run with the other bindings once the menus are built.
    void BindPrintCommands();
    // The command's three paths: dot matrix, PCL laser, printer driver.
    void PrintFormsDotMatrix();
    void PrintFormsLaser();
    void PrintFormsGdi();

    // ---- dot-matrix and PCL print runs (EntryPrintRaw.cpp) ----
    void PrintDotMatrixRun();
    void PrintLaserRun();
    // The 1096 page on continuous stock; the alignment form's totals when asked.
    void PrintDotMatrixTransmittal(bool alignment);
    // The form of the data set's current return at the printer's current line.
    void PrintDotMatrixForm(const db::Table& returns);
    // The 1096 page on preprinted stock.
    void PrintLaserTransmittal();
    // The current return in slot 0 or 1 of the page.
    void PrintLaserForm(int slot);

    // ---- Windows-driver print run and form-image tokens (EntryPrintGdi.cpp) ----
    void PrintGdiRun();
    // The 1096 of the driver path on the open document; runTotals false when
    // the run has taken its totals already.
    void PrintGdiTransmittal(bool runTotals = true);
    // The current return's data alone on a preprinted form in slot 0 (upper) or 1 (lower).
    void PrintGdiForm(int slot);
    // True while this window's run has left the printer on legal paper.
    bool LegalPaperMode = false;
    void SetLegalPaperMode(bool legal) { LegalPaperMode = legal; }
    // A form image's placeholder (its text upper-cased) for the current
    // return: the replacement, or nullopt when the window does not answer it.
    std::optional<QString> FillTemplateToken(const QString& token);
    // The same for the images of the transmittal (the W-3 of the W-2).
    std::optional<QString> FillTransmittalToken(const QString& token);
    // The PDF printer's values for the next pages: with perRecipient a file
    // of their own named after nameValue (the open document is ended and a
    // new one begun), protected by the TIN when encrypted. Nothing unless isPdf.
    void ConfigurePDFPrinter(bool isPdf, bool perRecipient, const QString& nameValue, const QString& tin,
                             const QString& folder, bool encrypted, bool combine);
    // After an encrypted per-recipient run: the index of its files (.csv and .html) in the folder.
    void WritePDFIndexFiles(bool isPdf, bool encrypted, const QString& formType, const QString& clientId,
                            const QString& folder);

    // ---- Electronic Reporting (EntryEfile.cpp) ----
    // File > Electronic Reporting... (and the tool bar's slot 6): the returns
    // the options dialog selects, as one payer block of the IRS transmittal;
    // the current return is current again after.
    void muMainFileMagMediaClick();
    void BindEfileCommands();
    // The command of a form filed with the SSA (EntryWageEfile.cpp).
    void RunWageEfile(const entry::WageEfileDesc& wage);
    // The checks before a filing run: the filer's TIN, the count of the
    // returns to report (the IRS forms' corrected ones apart), the options
    // dialog (Cancel ends silently). False when there is nothing to do.
    bool PrepareFilingRun(bool separateCorrections);
    // The frame of a filing run: open opens the file (the balloon's text), write
    // writes the records (the file's name; its progress may end the run),
    // close always closes it, also after an error; meanwhile the window is
    // held (meter, cursor, controls) and after it is on its return again.
    QString RunFilingFile(const std::function<QString()>& open,
                          const std::function<QString(const std::function<void(int)>&)>& write,
                          const std::function<void()>& close);
    // After a filing run, also a failed one: the balloon cleared, the TIN focused.
    void EndFilingRun();

    // ---- text import (EntryTextImport.cpp) ----
    // File > Import > ASCII Text File...
    void muMainFileImportTextClick();
    // The Import submenu as it opens: which of its items are offered now.
    void muMainFileImportClick();
    void BindTextImportCommands();
    // After a run of a form with a follow-up file: the lines left out go to
    // it and the Warning Log lists them; a run that left none out removes it.
    void FinishFollowUp(const TextImport::Totals& totals, const QFileInfo& importFile);

    // ---- IRSTAX import (EntryIrstaxImport.cpp) ----
    // File > Import > IRSTAX File...
    void muMainFileImportIRSTAXClick();
    void BindIrstaxImportCommands();
    // The command after its file dialog: both passes and the options dialog
    // between them; feedback steps the second pass (nullptr: the main window's meter).
    void ImportIRSTAXFile(const QString& fileName, TClientFeedback* feedback = nullptr);
    // The filing file an import reads, opened (an append to it that was
    // never finished undone first, a file that cannot be read refused), and
    // the main window's meter set to its whole records: their number.
    int OpenImportFile(QFile& file, int recordLength);
    // After an import of a filing file, however it ended: what the run did
    // not commit rolled back, the window live again on the return it showed
    // (the first when the table was empty), in its former order.
    void EndImportRun(const QString& index, bool wasEmpty, const db::Bookmark& mark, bool controlsDisabled);
    // What an import took otherwise than the file had it, in the Warning Log; none: nothing shown.
    void ShowImportWarnings(const QStringList& lines);

    // ---- SSA wage file import (EntryWageImport.cpp) ----
    // File > Import > the wage file of the form's description.
    void muMainFileImportWageFileClick();
    void BindWageImportCommands();
    // The command after its file dialog: the counting pass, the options and the import.
    void ImportWageFile(const QString& fileName);

    // ---- roll forward and another client's returns (EntryRollForward.cpp) ----
    void muMainFileImportRollForwardClick();
    void muMainFileImportAnotherClientsReturnsClick();
    void BindRollForwardCommands();

    // ---- export, print-and-mail file, backup and restore (EntryFiles.cpp) ----
    void muMainFileExportClick();
    void muMainFilePrintandMailClick();
    void muMainFileBackupClick();
    void muMainFileRestoreClick();
    void BindFileCommands();

    // ---- control report (EntryControlReport.cpp) ----
    // File > Control Report (and the tool bar's slot 4).
    void muMainFilePrintControlClick();
    void BindControlReportCommands();

    // ---- register listings (EntryRegisters.cpp) ----
    // The register and its three exception variants, told apart by the menu item that ran it.
    void muMainFileRegisterListingClick(const QString& sender = QStringLiteral("muMainFileRegisterListing"));
    void muMainFileMissingTINReportClick();
    void muMainFileTINErrorReportClick();
    void muMainFileCFSPExceptionReportClick();
    void BindRegisterCommands();

    // ---- aggregate statements (EntryAggregate.cpp) ----
    // File > Print Aggregate Forms: the options dialog, filled from the
    // current return and shown until it is closed; the returns table's
    // filter, order and current return are restored after it.
    void muMainFilePrintAggregateOptionsClick();
    // The dialog's Print button: one statement per recipient TIN.
    void PrintAggregateStatements();
    // The options dialog of a form with aggregate statements; nullptr for the others.
    TfmAggregateOptions* AggregateOptions() const { return aggregateOptions_; }
    void BindAggregateCommands();

    // ---- reports over a work table (EntryWorkReport.cpp) ----
    void RunWorkTableReport(const entry::WorkTableReportDesc& desc);
    void BindWorkReportCommands();

protected:
    // ---- the form's own rules ----------------------------------------------------------------
    // Checks of the form's own boxes before a post; raise (error box and
    // silent abort) to refuse it.
    virtual void ValidateBoxes() {}
    // The form's own calculated columns of the current row.
    virtual void CalcFormFields(db::Table&) {}
    // The form's own totals beside the engine's, after the walk: for the
    // transmittal (summary), or shown in the boxes through the scratch row.
    virtual void FormTotals(bool /*summary*/, db::Table* /*scratch*/) {}
    // Where the totals' own prompts open on the screen: beside the box the
    // description names for them.
    QPoint TotalsPlace() const;
    // The form's own part of the payer's block, after the engine's (the kind
    // of employer beside its id, what the client's settings offer).
    virtual void FormPayerPanel() {}

    // Binds a menu item of the description to a command. A form binds its
    // own items in its constructor: the engine's constructor runs before the
    // form's class exists and cannot reach it.
    void BindMenu(const QString& name, std::function<void()> command);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each area binds its own menu items; run once the menus are built.
    void BuildLayout();
    void BindRecordCommands();
    void BindLocateCommands();
    void BindTotalsCommands();
    void BindVerifyCommands();
    void BindFilterCommands();
    void BindToolsCommands();
    void BindSecurityCommands();
    void BindBNoticeCommands();
    void InstallDataRules();
    // The client's id for the state (upper case) from the state-id table.
    // Within a bulk job's run the answers are kept: a walk over many returns
    // asks the same few states again for every return.
    QString PayerStateId(const QString& state);
    struct StateIdMemo {
        quint64 run = 0;
        QHash<QString, QString> ids;
    } stateIdMemo_;

    // ---- private state of EntryLocate.cpp ----
    struct LocateState;
    LocateState& Locate();
    std::shared_ptr<LocateState> locate_;

    // ---- private state of EntryTotals.cpp and EntryVerify.cpp ----

    // ---- private state of EntryFilter.cpp ----

    // ---- private state of EntryTools.cpp ----
    void SetPrintedIndicators(bool value);
    void SetEfileIndicators(bool value);
    void SetSummaryIndicators(bool value);
    // Runs the statement last built in one transaction, then refreshes the table.
    void RunWorkUpdate();
    // Runs a change of the whole returns table (which starts and ends its own
    // transaction) again while the operator answers Retry to "Table is locked!".
    void RetryWhileLocked(const std::function<void()>& change);
    void FocusTINEdit();

    // ---- private state of EntryControlReport.cpp, shared with EntryRegisters.cpp ----
    // Runs a report over the returns with the window held busy (tool bar,
    // controls, busy flag), printed at once or previewed; afterwards, however
    // it ended, release frees the report (a register's filter goes with it)
    // and the window stands on the return it showed.
    void RunReport(bool printNow, const std::function<void()>& print, const std::function<void()>& preview,
                   const std::function<void()>& release);

    // ---- private state of EntryPrint.cpp ----

    // ---- private state of EntryPrintRaw.cpp ----
    void SetPrintingBusy(bool busy);
    // The 1096 as a job of its own (one 66-line form), the dialog busy while it
    // prints; an error drops the job.
    void PrintTransmittalJob(class TGenericPrinter& printer, const QString& documentName,
                             const std::function<void(bool)>& dialogBusy, const std::function<void()>& print);
    // The returns table the window shows; the silent abort when it is not open.
    db::Table& Returns();
    // The forms of the selected returns, one job; the returns printed when "&Mark as printed" is checked.
    void PrintDotMatrixForms(std::vector<db::Bookmark>& printed);
    void PrintDotMatrixAlignment();
    // One copy's returns, counted as they print.
    void PrintLaserCopy(bool markPrinted, int& count, std::vector<db::Bookmark>& printed);
    // Marks the returns printed, each alone: one that cannot be posted stays as it was.
    void MarkReturnsPrinted(std::span<const db::Bookmark> printed);
    // Goes to the selected return, or to the first; true for a selected one.
    bool FirstReturnToPrint();
    // The form's filter before the forms of a run: false ends the run.
    bool AskPrintFilter();
    // The current return, due to print, is one the form's filter lets through.
    bool PrintFilterSelects();
    // A new PCL page when the slot is the first: the copy's overlay, or the
    // page set-up of the copy (four-up or not), then the copy's font. A
    // failure ends the run as Cancel does. The slot, unchanged.
    int AdvanceLaserPage(int slot);

    // ---- private state of EntryPrintGdi.cpp ----
    struct GdiRunState;
    GdiRunState& GdiRun();
    std::shared_ptr<GdiRunState> gdiRun_;
    void PrintGdiSummary(class TGDIDlg& dlg);
    void PrintGdiCopies(TGDIDlg& dlg);
    // One copy over the selected returns; the number of returns printed.
    int PrintGdiCopy(TGDIDlg& dlg, bool lastCopy);
    // The places of the images of the dialog's copy; nullptr when the form has none.
    const entry::CopyPlaces* GdiCopyPlaces(const TGDIDlg& dlg) const;
    // Legal paper for a copy placed on it, letter again after one.
    void ApplyGdiPaper(const TGDIDlg& dlg);
    // A new page, or with batching on a new print job after the dialog's delay.
    void BreakGdiPage(TGDIDlg& dlg, int& pagesInJob);
    // Plays a copy's images for the current return in the slot of the sheet.
    void PlayGdiCopy(const entry::CopyPlaces& places, const QStringList& images, int slot);
    // The slots from slot to the end of the sheet filled with blank forms.
    void FillGdiSheet(const entry::CopyPlaces& places, const QStringList& images, int slot);
    // Plays one image fitted to its place on the paper (inches), its top edge
    // at topEdge when given; the rectangle it took on the canvas.
    QRectF PlayFormImage(const QString& id, const QRectF& inches, const entry::ImagePlace& place,
                         std::optional<double> topEdge = std::nullopt);
    // The form's say on the current return: printed or not, its address block.
    void FillGdiRecipientAddress();
    // The form's print geometry; the command ends when the form has none.
    const entry::PrintGeometry& Geometry() const;
    // The image tokens: the form's own, and the shared set its geometry names.
    std::optional<QString> FillFormToken(const QString& token);
    std::optional<QString> FillInformationReturnToken(const QString& token);
    bool BeginGdiDocument(const QString& title);
    void EndGdiDocument();
    void AbortGdiDocument();
    QString GdiClientText(const QString& column);
    QString GdiRecipientTIN();
    // The recipient's lines where the form gives the name and the address
    // boxes of their own: the street carries the apartment unless the
    // client leaves it out; a foreign address's own line stands for the city.
    struct RecipientBoxes {
        QString name1, name2, street, street2, city;
    };
    RecipientBoxes GdiRecipientBoxes();

    // ---- private state of EntryFiles.cpp ----
    // Tags the returns table's fields with the form's export offer (-1
    // offered, 1, 2 ... chosen at first); the tags of other fields stay.
    void SetExportFieldTags();
    // The restore proper: one transaction from the erase (when asked) to the
    // last return; after an error the table is as it was.
    void RestoreReturns(const QString& fileName, std::vector<std::vector<ReturnFiles::TRestoreValue>> restored,
                        bool erase);

    // ---- private state of EntrySecurity.cpp and EntryBNotices.cpp ----

    // ---- private state of EntryWindow.cpp, EntryLayout.cpp, EntryData.cpp, EntryRecords.cpp ----
    // Runs the command bound to a menu item by name (the tool bar's slots run them too).
    void RunCommand(const QString& name);
    QMenu* MenuNamed(const QString& name) const;
    // Focuses a control when it is there and can take the focus.
    void FocusControl(const QString& name);
    // A control's text, or its column's value while the control is absent.
    QString ControlText(const QString& control, const QString& column);
    void ShowStateGlyph();
    void PaintBoxPaint();
    // The client row the form's own rules are given.
    const db::Table* HookClient();
    // The form's own check of a post: refuses it at its control.
    void RunFormCheck();
    // Kept from the last return the operator posted for the next new one:
    // its address by column, and the values the form's own rule kept.
    QHash<QString, QVariant> lastAddress_;
    entry::Values lastOwn_;
    bool carriedReturn_ = false;
    void OrderBy(const QString& index);
    QHash<QString, std::function<void()>> commands_;
    const entry::FormDesc& desc_;
    std::unique_ptr<db::Table> txForm_;
    std::unique_ptr<db::Table> txShadow_;
    TfmAggregateOptions* aggregateOptions_ = nullptr;
    QHash<QString, QWidget*> controls_;
    QHash<QString, QAction*> actions_;
    QList<QMenu*> menus_;
    bool shown_ = false;
    // EntryLayout.cpp
    class BoxWatcher;
    void BuildFrame();
    void BuildBoxes();
    void BuildMenus();
    QWidget* BuildEntry(const entry::Entry& entry, TTaxPanel* box, const QColor& color);
    // The hooks a description asks of its boxes and entries.
    void RunAddressLookupOnDoubleClick(QWidget* control);
    void ScrollHomeOnExit(QLineEdit* edit);
    // A click on the widget gives the focus to the named control.
    void FocusOnClick(QWidget* clicked, const QString& control);
    void ShowStateIdHints();
    TTaxPanel* MakeBox(QWidget* parent, const QString& name, const QString& caption, const QColor& color);
    void Register(QWidget* control, const QString& name);
    void PlaceFrameControl(QWidget* control);
    // The client on line, for the entries that show its columns.
    ui::DataSource* ClientSource();
    ui::DataSource* clientSource_ = nullptr;
    BoxWatcher* boxWatcher_ = nullptr;
};
