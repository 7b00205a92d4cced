#pragma once
// The base of every entry window: an MDI child that edits one returns table
// of the client on line. The base owns what is the same in all of them: the
// main window's nine record buttons and four navigation buttons with their
// enabling and hints, the busy bookkeeping, the engine-error handler of the
// returns table, and the small per-record services. It owns no table: the
// window hands it its data source.
//
// Members are defined in one file per concern: fmTxChild.cpp (lifecycle,
// record buttons, errors), TxChildIndicators.cpp (indicator statements and
// the electronic-filing precheck), TxChildServices.cpp (TIN matching,
// passwords, locks, another client's returns, corrections),
// TxChildTabStops.cpp (tab stops, user information, B-notices) and
// TxChildPrinting.cpp (printer choice, print positions, amounts, the 1096,
// the second B-notice, address blocks).
#include "framework/entry/IndicatorSql.h"
#include "platform/db/EngineError.h"
#include "platform/db/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/DataSource.h"

#include <QByteArray>
#include <QDate>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class TClientFeedback;
class TfmErrorLog;
class TfmSelectRangeDlg;
namespace entry {
struct ReturnFilesDesc;
}

class TTaxChild : public QWidget {
    Q_OBJECT
public:
    explicit TTaxChild(QWidget* parent = nullptr);
    ~TTaxChild() override;

    // The row of the form-type table the window belongs to (its Tag).
    int FormRow() const { return formRow_; }
    void SetFormRow(int row) { formRow_ = row; }

    // ---- fields the windows set and read -------------------------------------
    QString FormName;       // "1099-MISC", "W-2C"
    QString RecipientNoun;  // "recipient", "employee"
    QString NameColumn = QStringLiteral("Name1");  // names a return in the progress of a run
    // The form's own files (export, print-and-mail, backup); none: the common columns alone.
    const entry::ReturnFilesDesc* FormFiles = nullptr;
    int EditState = 0;      // 0 inactive, 1 browse, 2 edit, 3 insert
    int CachedRecordCount = 0;
    // Busy flags: while any but SummaryTotalsBusy is set, the buttons are left as they are.
    bool ImportBusy = false;
    bool BulkUpdateBusy = false;
    bool ReportBusy = false;
    bool TotalsBusy = false;
    bool PostBusy = false;
    bool CreateBusy = false;
    bool SummaryTotalsBusy = false;
    int ReturnCount = 0;
    Currency FederalWithheldTotal;
    Currency TotalAmountReported;
    QString LastTINType;
    bool HasPassword = false;
    bool ToolbarFrozen = false;
    QString LocateIndexName;
    int SelectedCounter = 0;
    QString ClientId;
    QString WorkSQL;
    int CorrectedGCount = 0;
    int OriginalCount = 0;
    int CorrectedCCount = 0;
    QString SelectedBookmark;
    QString TypeOfReturn;
    QDate LastClosingDate;
    QString TINMatchKey;
    bool TINMatchingApplies = false;
    QDate LastExerciseDate, LastGrantDate, LastTransferDate;
    bool TruncateReportTINs = false;
    bool EditAfterLocate = false;
    bool SuppressTINWarning = false;
    bool TruncateMailTINs = false;
    QPointer<TfmErrorLog> WarningLog;

    // ---- lifecycle (fmTxChild.cpp) -----------------------------------------------
    // The base parts; a window runs them first from its own handlers.
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormDestroy();
    // The edit, post and delete errors of the returns table.
    void DataSetEditError(db::Table& dataSet, const std::exception& e, db::DataAction& action);

    // ---- record buttons ---------------------------------------------------------
    enum Slot { slNew, slLocate, slDelete, slTotals, slControlReport, slPrintForms, slEfile, slSave, slCancel };
    void SetToolbarAction(int slot, std::function<void()> handler);
    // A window fills the nine slots, then calls the base.
    virtual void RegisterToolbarActions();
    void UnregisterToolbarActions();
    void SetRecordCount(int count);
    void SetEditState(int state);
    void UpdateToolbarState();
    void SetToolbarFrozen(bool frozen) { ToolbarFrozen = frozen; }
    void UpdateNavigationButtons();
    void NavigateFirst();
    void NavigatePrior();
    void NavigateNext();
    void NavigateLast();
    void UpdateNewHint();
    void UpdateDeleteHint();
    void RefreshUpperCaseEdits();
    // The payer block was clicked: the client editor, or client management.
    virtual void EditCurrentClient();

    // ---- the returns data set ------------------------------------------------------
    void SetFormDataSource(ui::DataSource* source) { dataSource_ = source; }
    ui::DataSource* FormDataSource() const { return dataSource_; }
    db::Table* FormDataSet() const;
    int RecordCount() const;
    bool CanModify() const;

    // ---- per-record services -------------------------------------------------------
    void IncReturnCount() { ++ReturnCount; }
    void ShowProgressEvery(int every, int count);
    void SetClientId(const QString& id) { ClientId = id; }
    void SetTypeOfReturn(const QString& code) { TypeOfReturn = code; }
    void SetLocateIndexName(const QString& name) { LocateIndexName = name; }
    void SetEditAfterLocate(bool flag) { EditAfterLocate = flag; }
    void SetSuppressTINWarning(bool flag) { SuppressTINWarning = flag; }
    void SetTINMatchingApplies(bool flag) { TINMatchingApplies = flag; }
    void SetTINMatchKey(const QString& key) { TINMatchKey = key; }
    void SetFormProtected(bool flag) { HasPassword = flag; }
    // 32 upper-case hexadecimal digits of a new random GUID.
    static QString NewRecordGuid();
    static QString EDeliveryCode(bool correctedC, bool correctedG, const QString& yearTag, const QString& formTitle,
                                 const QString& filerTIN, const QString& filerName, const QString& recipientTIN,
                                 const QString& recipientEmail, const QString& prefix);
    // The postal service's ZIP-code lookup page for an address, its values encoded.
    static QUrl AddressLookupPage(const QString& street, const QString& street2, const QString& apartment,
                                  const QString& city, const QString& state, const QString& zip);
    // Opens the postal service's ZIP-code lookup for an address.
    void OpenAddressLookup(const QString& street, const QString& street2, const QString& apartment,
                           const QString& city, const QString& state, const QString& zip);
    // Typed money text to the field's value (the implied-decimal setting applies).
    static void CurrencyFieldSetText(db::Field& field, const QString& text);
    // The dates the new return being entered starts with (its defaults and
    // what it carries from the last return), kept once it has them.
    void KeepNewReturnDates();
    // A box's value that the operator did not type only holds its place, so
    // that what is typed replaces it: an amount of $0.00, a count of 0, or
    // the date the new return started with.
    bool HoldsPlace(const db::Field& field) const;

    // ---- messages of the main window -------------------------------------------------
    void WMRefreshPreferences();
    void WMRefreshData();

    // ---- indicator statements and the electronic-filing precheck (TxChildIndicators.cpp) ----
    // The window's returns table: the table prefix of its form-type row and the client Id.
    QString FormTableName() const;
    // The range confirmations: the shared range dialog captioned for the
    // operation and this window; true when the operator began with OK.
    bool ConfirmClearPrintIndicators();
    bool ConfirmSetPrintIndicators();
    bool ConfirmClearCorrectedIndicators();
    bool ConfirmSetCorrGIndicators();
    bool ConfirmSetCorrCIndicators();
    bool ConfirmClearEfileIndicators();
    bool ConfirmSetEfileIndicators();
    bool ConfirmClear1096Indicators();
    bool ConfirmSet1096Indicators();
    bool ConfirmClearW3Indicators();
    bool ConfirmSetW3Indicators();
    bool ConfirmClearW3CIndicators();
    bool ConfirmSetW3CIndicators();
    bool ConfirmAssignAccountNumbers();
    bool ConfirmUpdateTaxpayerDatabase();
    // The statement builders: WorkSQL gets the program's text, WorkUpdate()
    // what is run; both stay empty without a client (nothing to run). The
    // range is the one last confirmed in the range dialog.
    void SetWorkSQL(const QString& text) { WorkSQL = text; }
    void BuildPrintedUpdateSQL(bool value);
    void BuildEfileUpdateSQL(bool value);
    void BuildSummaryUpdateSQL(bool value);
    void BuildClearCorrectedSQL();
    void BuildSetCorrectedSQL(const QString& kind);
    void BuildVoidUpdateSQL(bool value);
    void BuildVoidByFilterSQL(const QString& filter);
    const IndicatorSql::Update& WorkUpdate() const { return workUpdate_; }
    // Counts what a filing run would report and keeps the counts; an error box
    // and the silent abort when nothing would be; false when the operator
    // declines to report returns that miss their TIN.
    bool PrepareElectronicFiling(bool separateCorrections, bool correctionClient);
    // Shows the electronic-filing options of the window's agency and returns
    // their modal result (1 OK, 2 Cancel).
    int ShowEfileOptions(const QString& taxYear);
    void SetOriginalCount(int count) { OriginalCount = count; }
    void SetCorrectedGCount(int count) { CorrectedGCount = count; }
    void SetCorrectedCCount(int count) { CorrectedCCount = count; }
    // The shared range dialog; made here when start-up has not made it.
    TfmSelectRangeDlg& SelectRangeDialog();

    // ---- TIN matching, passwords, locks, another client's returns, corrections (TxChildServices.cpp) ----
    // The main window's TIN-status pane from the current return.
    void ShowTINMatchingStatus();
    // Lists every client that issued a non-void return to the TIN.
    void LocateFilersByTIN(const QString& tin);
    // The data module's Client row of the client on line, made current.
    db::Table& ClientRow();
    // The Client column of this form type's password; empty for W3 and 1096.
    QString FormPasswordColumn() const;
    // Asks the client's password of the form-type row when one is set and was
    // not accepted before: another client's returns show only behind it.
    // Error 505 on a wrong one, silent abort on Cancel.
    void CheckClientFormPassword(int row, const QString& clientId);
    // Asks for a new password and stores it for this form type; silent abort on Cancel.
    void SetFormPassword();
    // Clears this form type's password after the master password and a question.
    void ClearFormPassword();
    // Mode 'C' clear a password, 'U' unlock, 'L' lock. True at once without a master password.
    bool CheckMasterPassword(QChar mode);
    bool IsFormLocked(const QString& formTitle);
    // Unlocks (or locks) this form type for the client after the master password.
    void ToggleFormLock(bool unlock);
    // "1" at the form-type row's place (row + 1) of a LockedForms text.
    static bool LockedAt(const QString& lockedForms, int row);
    // lockedForms with the row's place set; a short text is filled with "0" up to it.
    static QString WithLock(const QString& lockedForms, int row, bool locked);

    // Another client's returns: the other clients in tbFetchClient, the
    // chooser, then the copy of the chosen client's non-void returns into the
    // window's table, all or nothing. The progress goes to feedback, or to
    // the progress window when none is given.
    db::Table& tbFetchClient();
    void OpenSourceClientList();
    void dlgFetchClientInitDialog(class QDialog& dialog);
    // Runs the chooser; true when a client was chosen.
    bool ExecuteFetchClient();
    void ImportAnotherClientsReturns(TClientFeedback* feedback = nullptr);

    // Corrections: the source filer's returns in tbFetch, shown by the locator dlgFetch.
    db::Table& tbFetch();
    // Mode 0: the buttons "Type 1" and "Type 2"; mode 1: OK and Cancel.
    void OpenCorrectionSource(int mode);
    // Runs dlgFetch; true when it ended with OK (or a Type button).
    bool ExecuteFetch();
    void dlgFetchUserButton1Click();
    void dlgFetchUserButton2Click();
    void CreateIdentifyingTransaction();
    // Mode 0: a CORR (G) copy; mode 1: a CORR (C) copy.
    void CopyReturnForCorrection(int mode);

    // ---- tab stops, user information, B-notices (TxChildTabStops.cpp) ----
    // A mouse press on a box caption or on a label in it: a right click asks
    // whether the box's controls are tab stops, applies the answer and records
    // it for the form. Cancel ends silently.
    void SetReleaseTabStop(QObject* sender, Qt::MouseButton button);
    // The boxes whose controls the operator may take out of the tab order:
    // their right clicks go to SetReleaseTabStop, and the form's recorded
    // choices apply when the window is first shown.
    void WatchReleasableBoxes(const QList<QWidget*>& boxes);
    // Takes the controls recorded as released for the form out of the tab order.
    void RestoreReleasedTabStops();

    // ---- exports, print-and-mail files and form backups (TxChildFiles.cpp) ----
    // Each run walks the returns table from its first return in its current
    // order, shows the progress window in its mode (or steps the feedback
    // given), stops at the next return when Cancel is confirmed, and puts the
    // table back where it was. Files holding TINs are readable by their owner only.
    //
    // File > Export: the export-options dialog offering the fields the window
    // tagged (tag -1 available, 1, 2 ... chosen in that order), ExportRecords its procedure.
    void ShowExportOptions();
    void ExportRecords(class TfmExportOptions& options, const QString& fileName, const QStringList& fields,
                       bool includeHeader, TClientFeedback* feedback = nullptr);
    void SetTruncateMailTINs(bool flag) { TruncateMailTINs = flag; }
    // The returns neither void nor printed, with the filer's columns first.
    void WritePrintAndMailFile(const QString& fileName, const QStringList& fields, bool includeHeader,
                               TClientFeedback* feedback = nullptr);
    // The returns not void, TIN columns scrambled with BackupShiftKey.
    void WriteClientBackupFile(const QString& fileName, const QStringList& fields, TClientFeedback* feedback = nullptr);
    // The form's backup extension: its type-of-return code padded on the left with zeros to three ("00A").
    QString BackupExtension() const;
    // The restore dialog's filter: "2014 1099-MISC Backup files (*.00A) |RE2014*.00A|Any ...".
    QString RestoreDialogFilter() const;
    // The one-byte key of the TIN columns' letter shift in form backup files.
    static constexpr uint8_t BackupShiftKey = 23;

    // ---- printing support: printer choice, positions, amounts, the 1096, the second B-notice, address blocks (TxChildPrinting.cpp) ----
    // The geometry of the forms printer: resolution and unprintable margins
    // in device pixels, the print dialog's adjustments (lines of 1/6 inch,
    // columns of 1/10 inch), the form's slot on the sheet and the distance in
    // inches from one slot to the next.
    int PixelsPerInchX = 0;
    int PixelsPerInchY = 0;
    int PhysicalOffsetX = 0;
    int PhysicalOffsetY = 0;
    float VerticalAdjust = 0;
    float HorizontalAdjust = 0;
    float FormSlot = 0;
    double FormPitch = 0;
    // The form image last loaded for playing.
    QByteArray Template;
    // The canvas of the open printer page; the print run that opened the page holds it.
    QPainter* PrinterCanvas = nullptr;

    // The forms (or report) printer of the printer-type letter becomes the
    // current printer, offered in the set-up dialog; Cancel is the silent abort.
    // The forms printer also sets the font and reads the device's geometry.
    void SelectFormsPrinter();
    void SelectReportPrinter();
    // The window's screen print on the report printer; the dialog's result.
    bool PrintWindowImage();
    // Courier New of the size, black, regular, on the printer canvas.
    void SetPrinterFont(int size);
    void SetPixelsPerInchX(int pixels) { PixelsPerInchX = pixels; }
    void SetPixelsPerInchY(int pixels) { PixelsPerInchY = pixels; }
    void SetPhysicalOffsetX(int pixels) { PhysicalOffsetX = pixels; }
    void SetPhysicalOffsetY(int pixels) { PhysicalOffsetY = pixels; }
    void SetVerticalAdjust(float lines) { VerticalAdjust = lines; }
    void SetHorizontalAdjust(float columns) { HorizontalAdjust = columns; }
    void SetFormSlot(float slot) { FormSlot = slot; }
    void SetFormPitch(double inches) { FormPitch = inches; }

    // Text at a print line (1/6 inch) and column (1/10 inch, column 1 the left
    // edge) of the form in the current slot: bold, its bottom on the line.
    // Blank text prints nothing; leading blanks are kept, so that amounts
    // formatted to a fixed width line up at the right.
    void PrintTextAt(const QString& text, float line, float column);
    // An amount by mask, leading zeros blanked; a zero is skipped while zeros
    // are suppressed and the return printing is not a CORR (G) return.
    void PrintAmountAt(const QString& mask, float line, float column, const Currency& amount);
    void PrintAmountShowZero(const QString& mask, bool showZero, float line, float column, const Currency& amount);
    QString FormatAmount(const QString& mask, const Currency& amount) const;
    QString FormatAmountShowZero(const QString& mask, bool showZero, const Currency& amount) const;
    // The amount formatted when it or the other is not zero; else empty.
    QString FormatAmountIfEither(const QString& mask, const Currency& amount, const Currency& other) const;

    // The 1096 of the window's form type on the open printer page: played from
    // the form image when the driver dialog's "Info Copy" is ticked, else the
    // data alone onto preprinted stock, the form type's "X" at the column and
    // line its description gives.
    void Print1096(int numberOfForms, const Currency& federalWithheld, const Currency& totalAmount,
                   float typeBoxColumn, float typeBoxLine);
    // One second B-notice letter of the current return, as a job of its own.
    void PrintSecondBNotice();
    // The token replacements of the 1096 and second B-notice images; nullopt
    // for a token they do not know (drawn as it stands).
    std::optional<QString> Fill1096Template(const QString& token);
    std::optional<QString> FillBNoticeTemplate(const QString& token);

    // RecipientAddress from the current return: with the name lines, or the street lines only.
    void BuildRecipientAddress(bool omitApartment, bool apartmentOnStreetLine);
    void BuildStreetAddress(const QString& foreignLine1, const QString& foreignLine2);
    // The same from a row of the form's layout (the alignment form's scratch row).
    void BuildStreetAddress(const db::Table& row, const QString& foreignLine1, const QString& foreignLine2);

    void SetSelectedCounter(int counter) { SelectedCounter = counter; }
    void SetSelectedBookmark(const QString& bookmark) { SelectedBookmark = bookmark; }
    // Refuses a void or printed current return, then asks whether to print
    // it alone; true when SelectedCounter now names it.
    bool ConfirmPrintSelectedOnly();
    // The control-report option dialog with the report's caption; Cancel is
    // the silent abort; true for "Print now (no preview)".
    bool AskControlReportOptions();
    bool AskRegisterListingOptions();
    bool AskMissingTINRegisterOptions();
    bool AskCFSPExceptionRegisterOptions();
    bool AskTINMatchingErrorRegisterOptions();
    // The same dialog for another report (no truncation asked).
    bool AskNamedReportOptions(const QString& caption) { return AskReportOptions(caption, false); }
    void SetTruncateReportTINs(bool flag) { TruncateReportTINs = flag; }

protected:
    bool event(QEvent* e) override;

private:
    // ---- private state of TxChildIndicators.cpp ----
    bool ConfirmRange(const QString& captionPrefix);
    void SetWorkUpdate(const IndicatorSql::Update& update);
    IndicatorSql::Update workUpdate_;

    // ---- private state of TxChildServices.cpp ----
    // The two search dialogs and their tables, made when first used.
    struct FetchState;
    FetchState& Fetch();
    // TINType, TIN and Name1 of the current return, trimmed and joined.
    QString CurrentTINMatchKey() const;
    std::shared_ptr<FetchState> fetch_;

    // ---- private state of TxChildPrinting.cpp ----
    // The shared report-option dialog captioned for the report; Cancel is the silent abort.
    bool AskReportOptions(const QString& caption, bool storesTruncation);
    // The printer canvas's font as SetPrinterFont chose it; PrintTextAt draws it bold.
    QFont printerFont_;

    // ---- private state of TxChildTabStops.cpp ----
    QPointer<QObject> tabStopHook_;

    // ---- private state of fmTxChild.cpp ----
    void ShowFirstUseNotice();
    void Navigate(void (db::Table::*move)());
    int formRow_ = -1;
    QPointer<ui::DataSource> dataSource_;
    std::array<std::function<void()>, 9> toolbarSlots_;
    // Of each date column, the value the new return being entered started with.
    std::vector<std::pair<QString, QVariant>> newReturnDates_;
};

// ---- printing support: the records the print code shares ----
// The recipient's address block prepared for printing; blank lines never
// stand between filled ones.
struct TRecipientAddressRecord {
    QString Line1, Line2, Line3, Line4, Line5, Line6;
    // Line n from 1 to 6.
    const QString& Line(int n) const
    {
        const QString* lines[] = {&Line1, &Line2, &Line3, &Line4, &Line5, &Line6};
        return *lines[n - 1];
    }
};
inline TRecipientAddressRecord RecipientAddress;
// The window whose print run or letter is playing a form image.
inline TTaxChild* PrintingWindow = nullptr;
