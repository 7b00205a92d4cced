/*
 * Shows a bulk TIN response file in a dialog, loaded into a table in the memory database with one
 * row per recipient and cells coloured by result code. LoadResponseFile records the file read and
 * the name to show, and FillResponseTable then drops any earlier table and fills a fresh one while
 * the main window's meter runs. After that it connects the data source, grid and navigator to the
 * new table. The operator can hide IRS matches, sort by column title, search incrementally, post
 * the result codes inside one database transaction, print results or W-9 letters through
 * BulkTinLetters, and export the grid's columns. The flags posting_ and printing_ decide which
 * buttons are enabled and what Close does.
 */
#include "shell/uBulkTINReport.h"

#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "framework/importexport/ExportWriter.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "shell/BulkTinLetters.h"
#include "shell/BulkTinPosting.h"
#include "shell/BulkTinResponse.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"
#include "controls/StatusPane.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("BULKTIN Test Response Processing");
const QString kMissingTinCaption = QStringLiteral("Missing TIN Response Processing");
constexpr int kHelpContext = 2960;
constexpr int kSuppressHelpContext = 3010;
constexpr int kNavigatorPageRows = 15;

// This is the index of the natural order. A second click on a sorted title returns to it, and the
// natural-order pane is shown in the base colour only while it is in use.
const QString kPrimary = QStringLiteral("IX_PRIMARY");

// The columns a title click sorts by, with the index it toggles against the natural order.
struct TitleSort {
    int column;
    const char* index;
};
// Titles not in this list, Tax Form (column 1) and Type (column 3), do nothing when clicked. For
// example, clicking Recipient (column 2) sorts by IX_RECIPIENT, and clicking it again goes back to
// IX_PRIMARY.
constexpr TitleSort kTitleSorts[] = {
    {0, "IX_CLIENTID"}, {2, "IX_RECIPIENT"}, {4, "IX_TIN"}, {5, "IX_RESULTCODE"}};

// The grid and the export both use this one list, so the export's header titles and column order
// always match the grid.
std::vector<ui::GridColumn> GridColumns()
{
    auto column = [](const char* field, int width, const char* title, const char* orderField = "") {
        ui::GridColumn c;
        c.fieldName = QLatin1String(field);
        c.width = width;
        c.title = QLatin1String(title);
        c.readOnly = true;
        c.orderField = QLatin1String(orderField);
        return c;
    };
    return {column("CLIENTID", 9, "Client ID"),  column("FormDesc", 11, "Tax Form", "FORMID"),
            column("RECIPIENT", 32, "Recipient"), column("TypeOfTIN", 5, "Type", "TINTYPE"),
            column("TIN", 12, "TIN"),             column("Description", 42, "Bulk TIN Test Results", "RESULTCODE")};
}

// The text cell of a result: its background and the colour of its bold text.
void ResultColours(const QString& code, ui::CellStyle& style)
{
    const QColor lime(0, 255, 0), red(255, 0, 0), yellow(255, 255, 0);
    // Code "0" gets lime with black text. "1" to "3" get red with white, "4" and "5" get red with
    // yellow, and "6" to "8" get yellow with black.
    if (code == QLatin1String("0")) {
        style.background = lime;
        style.foreground = Qt::black;
    } else if (code == QLatin1String("1") || code == QLatin1String("2") || code == QLatin1String("3")) {
        style.background = red;
        style.foreground = Qt::white;
    } else if (code == QLatin1String("4") || code == QLatin1String("5")) {
        style.background = red;
        style.foreground = yellow;
    } else if (code >= QLatin1String("6") && code <= QLatin1String("8") && code.size() == 1) {
        style.background = yellow;
        style.foreground = Qt::black;
    } else {
        // Any other code, including an empty one, returns before the bold step, so its cell keeps
        // the grid's default style.
        return;
    }
    style.font.setBold(true);
}

QString FileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

}  // namespace

TfmBulkTINReport::TfmBulkTINReport(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmBulkTINReport"));
    setWindowTitle(kCaption);
    resize(960, 560);

    lbFileSpec = new QLabel(this);
    lbFileSpec->setObjectName(QStringLiteral("lbFileSpec"));
    lbPath = new QLabel(this);
    lbPath->setObjectName(QStringLiteral("lbPath"));

    imIncrementalSearch = new QToolButton(this);
    imIncrementalSearch->setObjectName(QStringLiteral("imIncrementalSearch"));
    imIncrementalSearch->setText(QStringLiteral("?"));
    imIncrementalSearch->setToolTip(QStringLiteral("Incremental Search Utility|"));
    imIncrementalSearch->setFocusPolicy(Qt::NoFocus);
    edIncrementalSearch = new QLineEdit(this);
    edIncrementalSearch->setObjectName(QStringLiteral("edIncrementalSearch"));
    edIncrementalSearch->setMaximumWidth(220);
    Navigator = new ui::DBNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->SetPageRows(kNavigatorPageRows);
    cbSuppressIRSMatches = new QCheckBox(QStringLiteral("&Suppress IRS Matches"), this);
    cbSuppressIRSMatches->setObjectName(QStringLiteral("cbSuppressIRSMatches"));
    // When F1 is pressed while this box has the focus, keyPressEvent looks up the help topic
    // stored on it. The event filter removes the box's red warning on focus out.
    cbSuppressIRSMatches->setProperty("helpContext", kSuppressHelpContext);
    cbSuppressIRSMatches->installEventFilter(this);

    BulkTinGrid = new ui::DBGrid(this);
    BulkTinGrid->setObjectName(QStringLiteral("BulkTinGrid"));
    BulkTinGrid->Model()->SetBoldSortedTitle(true);
    BulkTinGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    BulkTinGrid->installEventFilter(this);
    BulkTinGrid->verticalHeader()->setHighlightSections(true);
    source_ = new ui::DataSource(this);
    // Auto-edit is off, so the grid cannot put the response table into edit state.
    source_->SetAutoEdit(false);

    RecordCountPane = new TStatusPane(QStringLiteral("RecordCountPane"), this);
    NaturalOrderPane = new TStatusPane(QStringLiteral("NaturalOrderPane"), this);
    NaturalOrderPane->SetHint(QStringLiteral("Natural Order ID~(as submitted to IRS)|"));
    FileNamePane = new TStatusPane(QStringLiteral("FileNamePane"), this);
    FileNamePane->SetHint(QStringLiteral("Internal response file~(used by Quillant)|"));
    for (TStatusPane* pane : {RecordCountPane, NaturalOrderPane, FileNamePane}) {
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setMinimumWidth(120);
    }

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QLatin1String(name));
        // With auto-default off, pressing Enter, for example in the search box, does not click
        // whichever button has the focus.
        b->setAutoDefault(false);
        return b;
    };
    bPost = button("bPost", "P&ost");
    bPrint = button("bPrint", "&Print");
    bPrintW9 = button("bPrintW9", "Print &W-9");
    bExport = button("bExport", "E&xport");
    bHelp = button("bHelp", "&Help");
    bClose = button("bClose", "&Close");
    bHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));

    pmGrid = new QMenu(this);
    pmGrid->setObjectName(QStringLiteral("pmGrid"));
    muProperties = pmGrid->addAction(QStringLiteral("Properties"));
    muProperties->setObjectName(QStringLiteral("muProperties"));

    auto* files = new QVBoxLayout;
    files->addWidget(lbFileSpec);
    files->addWidget(lbPath);
    auto* tools = new QHBoxLayout;
    tools->addWidget(imIncrementalSearch);
    tools->addWidget(edIncrementalSearch);
    tools->addWidget(Navigator);
    tools->addStretch();
    tools->addWidget(cbSuppressIRSMatches);
    auto* panes = new QHBoxLayout;
    panes->addWidget(RecordCountPane);
    panes->addWidget(NaturalOrderPane);
    panes->addWidget(FileNamePane);
    panes->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bPost, bPrint, bPrintW9, bExport})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(bHelp);
    buttons->addWidget(bClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(files);
    layout->addLayout(tools);
    layout->addWidget(BulkTinGrid, 1);
    layout->addLayout(panes);
    layout->addLayout(buttons);

    connect(bPost, &QPushButton::clicked, this, ui::Guarded([this](bool) { bPostClick(); }));
    connect(bPrint, &QPushButton::clicked, this, ui::Guarded([this](bool) { bPrintClick(); }));
    connect(bPrintW9, &QPushButton::clicked, this, ui::Guarded([this](bool) { bPrintW9Click(); }));
    connect(bExport, &QPushButton::clicked, this, ui::Guarded([this](bool) { bExportClick(); }));
    connect(bHelp, &QPushButton::clicked, this, ui::Guarded([this](bool) { bHelpClick(); }));
    connect(bClose, &QPushButton::clicked, this, ui::Guarded([this](bool) { bCloseClick(); }));
    connect(cbSuppressIRSMatches, &QCheckBox::clicked, this,
            ui::Guarded([this](bool) { cbSuppressIRSMatchesClick(); }));
    connect(BulkTinGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            ui::Guarded([this](int column) { BulkTinGridTitleButtonClick(column); }));
    connect(BulkTinGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Properties is offered only when there is a table with at least one row.
        muProperties->setEnabled(table_ && !table_->IsEmpty());
        pmGrid->popup(BulkTinGrid->viewport()->mapToGlobal(at));
    });
    connect(muProperties, &QAction::triggered, this, ui::Guarded([this](bool) { muPropertiesClick(); }));
    connect(imIncrementalSearch, &QToolButton::clicked, this, [this] { edIncrementalSearch->setFocus(); });
    connect(edIncrementalSearch, &QLineEdit::textEdited, this, ui::Guarded([this](const QString& text) {
                // The search text is forced to upper case. The cursor position is saved and
                // restored because setText would move it to the end.
                const QString upper = text.toUpper();
                if (upper != text) {
                    const int at = edIncrementalSearch->cursorPosition();
                    edIncrementalSearch->setText(upper);
                    edIncrementalSearch->setCursorPosition(at);
                }
                IncrementalSearchChange(upper);
            }));

    // This runs before any table exists, so Post, Print and Print W-9 start disabled.
    UpdateButtons();
    // The shared pointer refers only to the first instance made, and the destructor clears it only
    // if it still refers to this instance.
    if (!fmBulkTINReport)
        fmBulkTINReport = this;
}

TfmBulkTINReport::~TfmBulkTINReport()
{
    // Clears the main window's status message, which the commands fill.
    Main::Window().ShowMessage(QString(), QString());
    // Dropping the table can fail in the memory database, so it runs inside the guard and is kept
    // out of the destructor's own path.
    ui::Guard([this] { DropTable(); });
    if (fmBulkTINReport == this)
        fmBulkTINReport = nullptr;
}

void TfmBulkTINReport::DropTable()
{
    if (!table_)
        return;
    // The name is taken before the table object is released, because the memory database's table
    // is dropped by name afterwards.
    const QString name = table_->TableName();
    // The data source is detached first, so the grid never reads a table that has already been
    // closed.
    source_->SetDataSet(nullptr);
    table_->Close();
    table_.reset();
    db::Database& memory = db::Database::Memory();
    if (!memory.TableExists(name))
        return;
    // A table of a large file is emptied a b-tree at a time, the window
    // answering in between: dropped at once it would hold the window.
    const bool ownTransaction = !memory.InTransaction();
    if (ownTransaction)
        memory.StartTransaction();
    try {
        BulkJob job;
        // The step callback always returns true, so the emptying never stops early. Its only job
        // is to pump the job between b-trees.
        memory.EmptyTableInSteps(name, [&job](int, int) {
            job.Pump();
            return true;
        });
        memory.DropTable(name);
        if (ownTransaction)
            memory.Commit();
    } catch (...) {
        if (ownTransaction)
            memory.Rollback();
        throw;
    }
}

// ---- loading -----------------------------------------------------------------------------------

void TfmBulkTINReport::SetChosenFileName(const QString& fileName) { chosenFile_ = fileName; }

void TfmBulkTINReport::LoadResponseFile(const QString& fileRead, const QStringList& lines)
{
    fileRead_ = fileRead;
    // The export file name is derived from the file actually read, not from the name shown.
    exportFile_ = BulkTinResponse::ExportFileName(fileRead);
    bExport->setToolTip(QStringLiteral("Export results to ~") + exportFile_ + QLatin1Char('|'));
    // The name set by SetChosenFileName is shown when it exists, and the file read is shown
    // otherwise.
    const QString shown = chosenFile_.isEmpty() ? fileRead : chosenFile_;
    lbFileSpec->setText(FileNameOf(shown));
    lbPath->setText(QDir::toNativeSeparators(QFileInfo(shown).absolutePath()));
    trackingDigits_ = BulkTinResponse::TrackingDigits(fileRead);
    FillResponseTable(lines);
    QFont font = lbFileSpec->font();
    // The label is bold when the shown name differs from the file read. For example, a chosen
    // "A.TXT" that was loaded from "B.TXT" shows in bold.
    font.setBold(FileNameOf(shown) != FileNameOf(fileRead));
    lbFileSpec->setFont(font);
}

void TfmBulkTINReport::FillResponseTable(const QStringList& lines)
{
    // The pending paint is handled before the wait cursor and the load.
    QCoreApplication::processEvents();
    ui::WaitCursor wait;
    DropTable();
    // Each load gets a freshly named table, and the earlier one has already been dropped above.
    table_ = BulkTinResponse::CreateResponseTable(BulkTinResponse::NewTableName());
    {
        // A response file loads whole (the window shows all of it or
        // nothing), with the window answering and the main window's meter
        // running meanwhile; Escape ends the loading with nothing shown.
        QProgressBar* meter = Main::Window().Meter();
        // The guard hides and resets the meter on every way out, including when FillTable throws
        // because Escape ended the load.
        const auto hideMeter = qScopeGuard([meter] {
            if (meter) {
                meter->hide();
                meter->reset();
            }
        });
        if (meter) {
            // The range has a minimum top of 1. An empty file would otherwise give a range of 0 to
            // 0, which QProgressBar shows as a busy indicator.
            meter->setRange(0, int(std::max<qsizetype>(lines.size(), 1)));
            meter->setValue(0);
            meter->show();
        }
        BulkJob job([meter](qint64 done) {
            // The reported count is capped at the meter's maximum, so the value never leaves its
            // range.
            if (meter)
                meter->setValue(int(std::min<qint64>(done, meter->maximum())));
        });
        BulkTinResponse::FillTable(*table_, lines, [&job] { return job.Step(); });
    }
    source_->SetDataSet(table_.get());
    BulkTinGrid->SetDataSource(source_);
    BulkTinGrid->SetColumns(GridColumns());
    Navigator->SetDataSource(source_);
    // Description takes its colours from the row's RESULTCODE through ResultColours. An empty
    // FormDesc is marked yellow, and a TypeOfTIN of "N/A" gets yellow with black text.
    BulkTinGrid->Model()->OnCalcCellColors = [this](const db::Field& field, const ui::RowView& row, bool,
                                                    ui::CellStyle& style) {
        const QString& name = field.FieldName();
        if (name == QLatin1String("Description")) {
            ResultColours(row.FieldByName(QStringLiteral("RESULTCODE")).AsString(), style);
        } else if (name == QLatin1String("FormDesc")) {
            if (field.AsString().isEmpty())
                style.background = QColor(255, 255, 0);
        } else if (name == QLatin1String("TypeOfTIN")) {
            if (field.AsString() == QLatin1String("N/A")) {
                style.background = QColor(255, 255, 0);
                style.foreground = Qt::black;
            }
        }
    };
    // Each change of the current row refreshes the natural-order pane, so its record number
    // follows the cursor.
    source_->OnDataChange = [this](ui::DataSource&, db::Field*) { UpdateNaturalOrderPane(); };
    FileNamePane->SetCaption(table_->TableName());
    cbSuppressIRSMatches->setChecked(false);
    UpdateRecordCount();
    UpdateNaturalOrderPane();
    UpdateButtons();
}

void TfmBulkTINReport::SetMissingTINMode(bool missingTin)
{
    missingTin_ = missingTin;
    setWindowTitle(missingTin ? kMissingTinCaption : kCaption);
    cbSuppressIRSMatches->setEnabled(!missingTin);
    UpdateButtons();
}

void TfmBulkTINReport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
    // The mode is applied again on every show, so the title and the enabled controls match
    // missingTin_ even if it was set before the window existed.
    SetMissingTINMode(missingTin_);
    BulkTinGrid->setFocus();
}

// ---- state of the window ------------------------------------------------------------------------

void TfmBulkTINReport::UpdateRecordCount()
{
    // With no active table the count shown is 0.
    RecordCountPane->SetCaption(QStringLiteral("Records: ") +
                                QString::number(table_ && table_->Active() ? table_->RecordCount() : 0));
}

void TfmBulkTINReport::UpdateButtons()
{
    // Post, Print and Print W-9 need an active table with rows and neither a print nor a post
    // running, and Post is also off in missing-TIN mode. Export is not managed here; bExportClick
    // itself returns when there is no active table.
    const bool rows = table_ && table_->Active() && !table_->IsEmpty();
    const bool idle = !printing_ && !posting_;
    bPost->setEnabled(rows && idle && !missingTin_);
    bPrintW9->setEnabled(rows && idle);
    bPrint->setEnabled(rows && idle);
    // While printing, the Close button reads Cancel, and bCloseClick then asks to stop the print
    // instead of closing the window.
    bClose->setText(printing_ ? QStringLiteral("&Cancel") : QStringLiteral("&Close"));
}

void TfmBulkTINReport::UpdateNaturalOrderPane()
{
    // The pane is shown in the base colour only on the natural order, so the operator can tell
    // whether its number follows the submitted order.
    const bool natural = table_ && table_->IndexName() == kPrimary;
    NaturalOrderPane->SetFillColor(palette().color(natural ? QPalette::Base : QPalette::Button));
    // The record number is shown only while an active, non-empty table is in browse state; in any
    // other case the pane is blank.
    if (!table_ || !table_->Active() || table_->IsEmpty() || table_->State() != db::dsBrowse) {
        NaturalOrderPane->SetCaption(QString());
        return;
    }
    NaturalOrderPane->SetCaption(QString::number(table_->FieldByName(QStringLiteral("COUNTER")).AsInteger()));
}

void TfmBulkTINReport::SetPrinting(bool printing)
{
    printing_ = printing;
    UpdateButtons();
}

void TfmBulkTINReport::RefreshEntryWindow()
{
    // The refresh is posted rather than sent, so the entry window handles it only after the
    // current command has returned.
    if (QWidget* window = Main::Window().ActiveEntryWindow())
        QCoreApplication::postEvent(window, new QEvent(kRefreshDataEvent));
}

// ---- commands -----------------------------------------------------------------------------------

void TfmBulkTINReport::cbSuppressIRSMatchesClick()
{
    Main::Window().ShowMessage(QString(), QString());
    // The table's filter follows the box, and the count, the search text and the button states are
    // then updated to match.
    if (table_)
        table_->SetFiltered(cbSuppressIRSMatches->isChecked());
    UpdateRecordCount();
    // Any red warning left by a refused post is removed here.
    cbSuppressIRSMatches->setStyleSheet(QString());
    edIncrementalSearch->clear();
    UpdateButtons();
}

void TfmBulkTINReport::BulkTinGridTitleButtonClick(int column)
{
    if (!table_ || !table_->Active())
        return;
    for (const TitleSort& sort : kTitleSorts) {
        if (sort.column != column)
            continue;
        const QString index = QLatin1String(sort.index);
        // A click on the title of the index already in use returns to the natural order; any other
        // listed title switches to its own index.
        table_->SetIndexName(table_->IndexName() == index ? kPrimary : index);
        edIncrementalSearch->clear();
        UpdateNaturalOrderPane();
        return;
    }
}

void TfmBulkTINReport::IncrementalSearchChange(const QString& text)
{
    if (!table_ || !table_->Active() || text.isEmpty())
        return;
    // A text that cannot start a key of the order (a letter on the natural order) only beeps.
    try {
        table_->FindNearest({text});
    } catch (const std::exception&) {
        ui::Beep();
    }
}

void TfmBulkTINReport::bPostClick()
{
    if (!table_ || missingTin_)
        return;
    // While IRS matches are suppressed, the box is focused and turned red, and RaiseError reports
    // why posting is refused. The red goes away on the box's next focus out or click.
    if (cbSuppressIRSMatches->isChecked()) {
        cbSuppressIRSMatches->setFocus();
        cbSuppressIRSMatches->setStyleSheet(QStringLiteral("QCheckBox { color: red; }"));
        Vexa::RaiseError(QStringLiteral("Cannot post while \"IRS matches are suppressed\""));
    }
    ui::Prompt ask;
    ask.kind = ui::PromptKind::Confirmation;
    ask.text = QStringLiteral("Response codes will be posted to each recipient's account.\r\n\r\nOkay to proceed?");
    ask.caption = windowTitle();
    ask.buttons = {ui::Yes, ui::No};
    ask.icon = ui::Icon::Question;
    if (ui::ShowPrompt(ask) != ui::Yes)
        return;

    const QString fileName = FileNameOf(chosenFile_.isEmpty() ? fileRead_ : chosenFile_);
    const int rows = int(table_->RecordCount());
    Main::Window().ProgressMessage(windowTitle(), QStringLiteral("Posting ") + fileName, 100, rows);
    QProgressBar* meter = Main::Window().Meter();
    BulkTinPosting::Result result;
    bool finished = false;
    bool cancelled = false;
    {
        ui::WaitCursor wait;
        // The current row is saved so Done can return to it after the post.
        const db::Bookmark remembered = table_->GetBookmark();
        posting_ = true;
        UpdateButtons();
        if (meter) {
            meter->setRange(0, std::max(rows, 1));
            meter->setValue(0);
            meter->show();
        }
        // The transaction starts before Done exists, so Done's destructor commits or rolls it back
        // on every way out. Done reads cancelled by reference, so an exception from PostAll leaves
        // it false, and whatever had posted is committed.
        QLDM->StartTransaction();
        struct Done {
            TfmBulkTINReport* self;
            QProgressBar* meter;
            db::Bookmark remembered;
            const bool& cancelled;
            ~Done()
            {
                if (meter) {
                    meter->hide();
                    meter->setValue(0);
                }
                ui::Guard([this] {
                    if (self->table_->BookmarkValid(remembered))
                        self->table_->GotoBookmark(remembered);
                });
                self->posting_ = false;
                self->UpdateButtons();
                self->BulkTinGrid->setFocus();
                // A run the operator cancelled leaves the returns as they
                // were; any other end keeps what did post.
                if (cancelled)
                    ui::Guard([] { QLDM->RollbackTransaction(); });
                else
                    ui::Guard([] { QLDM->CommitTransaction(); });
                self->RefreshEntryWindow();
            }
        } done{this, meter, remembered, cancelled};
        table_->DisableControls();
        // Enable is declared after Done, so it is destroyed first. The controls come back before
        // Done moves to the saved row and ends the transaction.
        struct Enable {
            db::Table& t;
            ~Enable() { t.EnableControls(); }
        } enable{*table_};
        // The window answers while the rows post, and while the change goes
        // to disk before its commit; Escape cancels the whole run.
        BulkJob job([meter](qint64 done) {
            if (meter)
                meter->setValue(int(std::min<qint64>(done, meter->maximum())));
        });
        qint64 posted = 0;
        result = BulkTinPosting::PostAll(QLDM->ABSCYearDataBase, *table_, [&job, &posted] { return job.Step(++posted); });
        // Either an Escape or a failed write-back of the year database to disk counts as
        // cancelled, and both lead Done to roll back.
        cancelled = job.Cancelled() || !job.WriteBackDatabase(QLDM->ABSCYearDataBase.FileName());
        // This is set only when the block ends normally. After an exception no completion message
        // is shown.
        finished = true;
    }
    if (finished)
        Main::Window().ShowMessage(fileName, cancelled ? BulkTinPosting::CancelledText() : BulkTinPosting::CompletionText(result));
}

BulkTinLetters::Viewer TfmBulkTINReport::LettersViewer()
{
    BulkTinLetters::Viewer viewer;
    viewer.window = this;
    viewer.responses = table_.get();
    viewer.chosenFileName = chosenFile_.isEmpty() ? fileRead_ : chosenFile_;
    viewer.trackingDigits = trackingDigits_;
    // The abort flag is read through a lambda each time, so a Cancel pressed during printing
    // reaches the printer while it runs.
    viewer.abortRequested = [this] { return abortRequested_; };
    viewer.setPrinting = [this](bool printing) { SetPrinting(printing); };
    viewer.refreshEntryWindow = [this] { RefreshEntryWindow(); };
    return viewer;
}

void TfmBulkTINReport::bPrintClick()
{
    if (!table_)
        return;
    BulkTinLetters::Viewer viewer = LettersViewer();
    BulkTinLetters::PrintResultsReport(viewer, cbSuppressIRSMatches->isChecked());
}

void TfmBulkTINReport::bPrintW9Click()
{
    if (!table_)
        return;
    // The abort flag is cleared before each W-9 run, so a Cancel from an earlier run does not stop
    // this one.
    abortRequested_ = false;
    BulkTinLetters::Viewer viewer = LettersViewer();
    struct Idle {
        TfmBulkTINReport* self;
        ~Idle() { self->SetPrinting(false); }
    } idle{this};
    BulkTinLetters::PrintW9(viewer);
}

void TfmBulkTINReport::bExportClick()
{
    if (!table_ || !table_->Active())
        return;
    const std::vector<ui::GridColumn> columns = GridColumns();
    {
        ui::WaitCursor wait;
        // The export goes to the file named in exportFile_, which was derived from the response
        // file when it was loaded.
        ExportWriter::TExportFile file(exportFile_);
        QStringList titles;
        for (const ui::GridColumn& column : columns)
            titles << column.title;
        file.WriteLine(titles);
        const db::Bookmark remembered = table_->GetBookmark();
        table_->DisableControls();
        struct Restore {
            db::Table& t;
            db::Bookmark at;
            ~Restore()
            {
                ui::Guard([this] {
                    if (t.BookmarkValid(at))
                        t.GotoBookmark(at);
                });
                t.EnableControls();
            }
        } restore{*table_, remembered};
        // Rows are written in the table's current index order, starting from the first. The saved
        // row and the controls are restored by Restore when the block ends.
        for (table_->First(); !table_->Eof(); table_->Next()) {
            QStringList items;
            for (const ui::GridColumn& column : columns)
                items << table_->FieldByName(column.fieldName).AsString();
            file.WriteLine(items);
        }
        file.Close();
    }
    Vexa::MessageBoxText(exportFile_, QStringLiteral("Results successfully exported to:"), 1, 0, 2);
}

void TfmBulkTINReport::bHelpClick()
{
    Main::Window().ShowMessage(QString(), QString());
    Vexa::ShowHelpTopic(kHelpContext);
}

void TfmBulkTINReport::bCloseClick()
{
    // While a post is running, closing is ignored. While printing, a confirmed abort only raises
    // the flag, and the print loop must notice it and stop.
    if (posting_)
        return;
    if (printing_) {
        if (Vexa::ConfirmOperatorAbort())
            abortRequested_ = true;
        return;
    }
    QDialog::reject();
}

void TfmBulkTINReport::reject()
{
    // Escape and the window's close button both reach reject, so they follow the same rules as the
    // Close button.
    ui::Guard([this] { bCloseClick(); });
}

QString TfmBulkTINReport::PropertiesText() const
{
    if (!table_ || !table_->Active() || table_->IsEmpty())
        return {};
    auto text = [this](const char* field) { return table_->FieldByName(QLatin1String(field)).AsString(); };
    const QStringList lines = {
        QStringLiteral("Record ID: ") + text("COUNTER"),
        QStringLiteral("Recipient: ") + text("RECIPIENT"),
        QStringLiteral("TIN: ") + Vexa::FormatTIN(text("TypeOfTIN"), text("TIN"), Main::SuppressDashes),
        QStringLiteral("Internal Key: ") + text("BULKTINID"),
        QStringLiteral("Client: ") + text("CLIENTID"),
        QStringLiteral("Form: ") + text("FormDesc"),
        QStringLiteral("Response = ") + text("Description"),
    };
    // Lines are joined with CR LF. The empty result for a missing row tells muPropertiesClick that
    // there is nothing to show.
    return lines.join(QStringLiteral("\r\n"));
}

void TfmBulkTINReport::muPropertiesClick()
{
    const QString text = PropertiesText();
    if (text.isEmpty())
        return;
    Vexa::MessageBoxText(text, QStringLiteral("Recipient Properties"), 1, 0, 2);
}

// ---- keys and focus -----------------------------------------------------------------------------

void TfmBulkTINReport::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        const QWidget* focus = QApplication::focusWidget();
        // The topic comes from the focused widget's helpContext property, which only the suppress
        // box sets here. A missing or zero value falls back to the dialog's own topic.
        const int topic = focus && focus->property("helpContext").toInt() ? focus->property("helpContext").toInt()
                                                                          : kHelpContext;
        ui::Guard([topic] { Vexa::ShowHelpTopic(topic); });
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfmBulkTINReport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cbSuppressIRSMatches && event->type() == QEvent::FocusOut)
        cbSuppressIRSMatches->setStyleSheet(QString());
    // The row marker shows whether the grid has the focus.
    if (watched == BulkTinGrid && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // While the grid has the focus, the selected row header uses the highlight colour, and
        // otherwise the mid colour.
        const QColor marker = palette().color(event->type() == QEvent::FocusIn ? QPalette::Highlight : QPalette::Mid);
        BulkTinGrid->verticalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section:checked { background-color: %1; }").arg(marker.name()));
    }
    return QDialog::eventFilter(watched, event);
}
