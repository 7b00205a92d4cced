/*
 * Builds an IRS8809 extension-of-time transmittal from the clients the operator checks. Showing
 * the dialog fills a checkable list of active clients that have a TIN or are foreign. Checking
 * clients or return types keeps a record count (types times clients) that enables OK. OK asks for
 * a folder and writes one fixed-width line per checked client per checked type. It can then print
 * a control report by copying the checked rows into a memory table that the report reads through
 * the data module's WorkTable, with ABSWorkQuery, Client and Transmitter also shared through QLDM.
 */
#include "efile/uExtensionOfTime.h"

#include "efile/EfileFolders.h"
#include "efile/FilingText.h"
#include "efile/RExtOfTime.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "reports/RPreview.h"
#include "dialogs/TopMostDialogs.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/rtl/Format.h"
#include "platform/spool/Printers.h"
#include "platform/sys/CommitFile.h"
#include "platform/sys/Services.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainSettings.h"
#include "controls/StatusPane.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace uExtensionOfTime {

namespace {

QString Field(const db::Table& table, const char* name) { return table.FieldByName(QLatin1String(name)).AsString(); }

}  // namespace

// Copies from whatever row the table is on, so the caller must position it first; bOkayClick does
// this with FindKey.
TFiler TFiler::FromClient(const db::Table& client)
{
    TFiler filer;
    filer.TIN = Field(client, "TIN");
    filer.Name1 = Field(client, "Name1");
    filer.Name2 = Field(client, "Name2");
    filer.Street1 = Field(client, "Street1");
    filer.City = Field(client, "City");
    filer.State = Field(client, "State");
    filer.Zip = Field(client, "Zip");
    filer.ZipExt = Field(client, "ZipExt");
    filer.Foreign = client.FieldByName(QStringLiteral("Foreign")).AsBoolean();
    return filer;
}

// Each text field is made plain and padded on the right with spaces to its width. With a one-digit
// return type the line is 5+9+40+40+40+40+2+9+1+1+1+10 = 198 characters.
QString ExtensionLine(const QString& tcc, const TFiler& filer, int returnType, bool recipientCopiesOnly)
{
    // The file goes to the IRS, which takes plain ASCII like its other filing files.
    const auto field = [](int width, const QString& text) {
        return Vexa::PadRightSpaces(width, FilingText::Plain(text));
    };
    // Zip and ZipExt share one 9-wide field, so "21201" and "1234" become "212011234". The two
    // flags are "X" or a space.
    const QString line = field(5, tcc) + field(9, filer.TIN) + field(40, filer.Name1) + field(40, filer.Name2) +
                         field(40, filer.Street1) + field(40, filer.City) + field(2, filer.State) +
                         field(9, filer.Zip + filer.ZipExt) + QString::number(returnType) +
                         (filer.Foreign ? QLatin1Char('X') : QLatin1Char(' ')) +
                         (recipientCopiesOnly ? QLatin1Char('X') : QLatin1Char(' ')) + Vexa::Spaces(10);
    // Upper-casing covers the whole line, names and address included.
    return line.toUpper();
}

// Converts each line to bytes in one reused buffer and ends every line with CR LF, the last
// included. An empty list writes an empty file. A failed open, short write or failed commit raises
// an error naming the native path and the file's error text.
void WriteExtensionFile(const QString& fileName, const QStringList& lines)
{
    QByteArray bytes;
    QByteArray line;
    for (const QString& text : lines) {
        FilingText::ToBytes(text, line);
        bytes += line + "\r\n";
    }
    sys::CommitFile file(fileName);
    if (!file.open() || file.write(bytes) != bytes.size() || !file.commit())
        Vexa::RaiseError(QStringLiteral("Cannot write ") + QDir::toNativeSeparators(fileName) +
                         QStringLiteral("\r\n\r\n") + file.errorString());
}

// The dialog is created with parent as its Qt parent.
QDialog* Create(QWidget* parent) { return new TfmExtensionOfTime(parent); }

}  // namespace uExtensionOfTime

namespace {

using uExtensionOfTime::kReturnTypes;

// Has no extension; bOkayClick joins it to the chosen folder.
const QString kFileName = QStringLiteral("IRS8809");
constexpr int kExtensionHelpContext = 3690;

// Forwards to the main message hook only when one is installed; callers pass two empty strings
// after counts change and on destruction.
void ShowMessage(const QString& title, const QString& text)
{
    if (QLDMod::ShowMainMessage)
        QLDMod::ShowMainMessage(title, text);
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& hint = {})
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    return button;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

using enum db::FieldType;
// Control report rows: ID is 8 wide, like the Client ID edit's maximum length, and TIN is 9.
constexpr db::FieldDef kReportFields[] = {{"ID", String, 8}, {"NAME", String, 40}, {"TIN", String, 9}};
constexpr db::IndexDef kReportIndexes[] = {{"IX_PRIMARY", "ID", db::ixPrimary | db::ixUnique}};

// What a control report run holds; whatever way the run ends, it is given back.
struct TReportRun {
    // Sets the wait cursor for the whole run; the destructor restores it.
    explicit TReportRun(TQLDM& dm) : dm(dm) { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // Closes WorkTable, deletes rptExtOfTime and drops the memory table only once tableName is
    // set. A failed table creation therefore drops nothing. The cursor is restored outside the try
    // block, so it is restored even when cleanup throws.
    ~TReportRun()
    {
        try {
            dm.WorkTable.Close();
            delete rptExtOfTime;
            if (!tableName.isEmpty())
                db::Database::Memory().DropTable(tableName);
        } catch (const std::exception&) {
            // Nothing here may hide the error that ended the run.
        }
        QApplication::restoreOverrideCursor();
    }
    TQLDM& dm;
    QString tableName;
};

}  // namespace

// Registers itself in fmExtensionOfTime, which the destructor clears only while it still points
// here. The start folder comes from the IRS tax entry of EfileFolders.
TfmExtensionOfTime::TfmExtensionOfTime(QWidget* parent) : QDialog(parent)
{
    fmExtensionOfTime = this;
    setObjectName(QStringLiteral("fmExtensionOfTime"));
    setWindowTitle(QStringLiteral("Extension of Time to File"));
    Folder = EfileFolders::Existing(EfileFolders::kIrsTax, Main::IrsFolder);

    // Their captions hold a %s that UpdateCounts fills with a count.
    pnClientsSelected = new TStatusPane(QStringLiteral("pnClientsSelected"), this);
    pnClientsSelected->SetCaption(QStringLiteral("Total clients selected = %s"));
    pnClientsSelected->SetHint(QStringLiteral("Number of clients selected below|"));
    pnRecordCount = new TStatusPane(QStringLiteral("pnRecordCount"), this);
    pnRecordCount->SetCaption(QStringLiteral("Extension file record count = %s"));
    pnRecordCount->SetHint(QStringLiteral("Number of extension records in this transmittal|"));

    LView = new QTreeWidget(this);
    LView->setObjectName(QStringLiteral("LView"));
    LView->setRootIsDecorated(false);
    LView->setAllColumnsShowFocus(true);
    LView->setSelectionMode(QAbstractItemView::SingleSelection);
    LView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 0 holds the Id and the check box that the other methods read; column 2 holds the TIN.
    LView->setHeaderLabels({QStringLiteral("Client ID"), QStringLiteral("Name"), QStringLiteral("Taxpayer ID")});
    // The name takes what the Id and the TIN leave, so the list never scrolls sideways.
    LView->header()->setStretchLastSection(false);
    LView->header()->resizeSection(0, 90);
    LView->header()->resizeSection(2, 90);
    LView->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    LView->setMinimumSize(440, 260);
    // The two actions added below form the list's right-click menu.
    LView->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* selectAll1 = new QAction(QStringLiteral("Select &All"), LView);
    selectAll1->setObjectName(QStringLiteral("SelectAll1"));
    auto* selectNone1 = new QAction(QStringLiteral("Select &None"), LView);
    selectNone1->setObjectName(QStringLiteral("SelectNone1"));
    LView->addActions({selectAll1, selectNone1});

    auto* gbTransmitter = new QGroupBox(QStringLiteral(" Transmitter Information "), this);
    gbTransmitter->setObjectName(QStringLiteral("gbTransmitter"));
    lbTCC = Label(gbTransmitter, "lbTCC");
    lbTransmitterName = Label(gbTransmitter, "lbTransmitterName");
    lbTransmitterAddress = Label(gbTransmitter, "lbTransmitterAddress");
    lbTransmitterCity = Label(gbTransmitter, "lbTransmitterCity");
    auto* transmitter = new QGridLayout(gbTransmitter);
    transmitter->addWidget(new QLabel(QStringLiteral("Transmitter Control Code (TCC):"), gbTransmitter), 0, 0);
    transmitter->addWidget(lbTCC, 0, 1);
    transmitter->addWidget(lbTransmitterName, 1, 0, 1, 2);
    transmitter->addWidget(lbTransmitterAddress, 2, 0, 1, 2);
    transmitter->addWidget(lbTransmitterCity, 3, 0, 1, 2);
    transmitter->setColumnStretch(1, 1);
    // Without a data module or an active Transmitter table, the transmitter labels stay blank.
    if (QLDM && QLDM->Transmitter.Active()) {
        const db::Table& row = QLDM->Transmitter;
        const auto text = [&row](const char* name) { return row.FieldByName(QLatin1String(name)).AsString().trimmed(); };
        lbTCC->setText(text("TCC"));
        lbTransmitterName->setText(text("Name1"));
        lbTransmitterAddress->setText(text("Address"));
        lbTransmitterCity->setText(Vexa::CityStateZipNoLimit(text("City"), text("State"), text("Zip"), QString()));
    }

    auto* gbTypes = new QGroupBox(QStringLiteral(" &Type of Returns "), this);
    gbTypes->setObjectName(QStringLiteral("gbTypeOfReturns"));
    auto* types = new QVBoxLayout(gbTypes);
    // One box per return type; box i later becomes return type code i+1 in ExtensionLine, so the
    // third box writes type 3.
    for (std::size_t i = 0; i < chTypes.size(); ++i) {
        chTypes[i] = new QCheckBox(QLatin1String(kReturnTypes[i]), gbTypes);
        chTypes[i]->setObjectName(QStringLiteral("chType%1").arg(i + 1));
        types->addWidget(chTypes[i]);
    }

    chRecipientCopies = new QCheckBox(QStringLiteral("This &extension file is for recipient copies only."), this);
    chRecipientCopies->setObjectName(QStringLiteral("chRecipientCopies"));

    lbClientID = Label(this, "lbClientID", QStringLiteral("&Client ID:"));
    imSearch = Label(this, "imSearch");
    imSearch->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16, 16));
    edClientID = new QLineEdit(this);
    edClientID->setObjectName(QStringLiteral("edClientID"));
    edClientID->setMaxLength(8);
    // Wide enough for eight W's plus 12 pixels, matching the 8-character limit.
    edClientID->setFixedWidth(edClientID->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWW")) + 12);
    lbClientID->setBuddy(edClientID);
    // eventFilter moves focus to the edit when the label or the search icon is clicked.
    lbClientID->installEventFilter(this);
    imSearch->installEventFilter(this);

    bSelectAll = Button(this, "bSelectAll", QStringLiteral("Select All"), QStringLiteral("Select all clients|"));
    bDeselectAll = Button(this, "bDeselectAll", QStringLiteral("Deselect All"), QStringLiteral("Deselect all clients|"));
    bOkay = Button(this, "bOkay", QStringLiteral("OK"));
    bOkay->setDefault(true);
    bCancel = Button(this, "bCancel", QStringLiteral("Cancel"));
    bHelp = Button(this, "bHelp", QStringLiteral("Help"));

    auto* search = new QHBoxLayout;
    search->addWidget(imSearch);
    search->addWidget(lbClientID);
    search->addWidget(edClientID);
    search->addStretch();
    search->addWidget(bSelectAll);
    search->addWidget(bDeselectAll);
    auto* right = new QVBoxLayout;
    right->addWidget(gbTransmitter);
    right->addWidget(gbTypes);
    right->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(LView, 1);
    middle->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chRecipientCopies);
    buttons->addStretch();
    buttons->addWidget(bOkay);
    buttons->addWidget(bCancel);
    buttons->addWidget(bHelp);
    auto* panes = new QHBoxLayout;
    panes->addWidget(pnClientsSelected, 1);
    panes->addWidget(pnRecordCount, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    layout->addLayout(panes);

    // Status captions are format texts; they show once the list is filled.
    clientsFormat_ = pnClientsSelected->Caption();
    recordsFormat_ = pnRecordCount->Caption();
    // Blank until ShowClients calls UpdateCounts, since the raw captions still contain %s.
    pnClientsSelected->SetCaption(QString());
    pnRecordCount->SetCaption(QString());

    // Fires on each check-box toggle. ShowClients and SelectAll block it and call UpdateCounts
    // once themselves.
    connect(LView, &QTreeWidget::itemChanged, this, ui::Guarded([this](QTreeWidgetItem*, int) { UpdateCounts(); }));
    for (QCheckBox* type : chTypes)
        connect(type, &QCheckBox::toggled, this, ui::Guarded([this](bool) { UpdateCounts(); }));
    connect(selectAll1, &QAction::triggered, this, ui::Guarded([this](bool) { SelectAll(true); }));
    connect(selectNone1, &QAction::triggered, this, ui::Guarded([this](bool) { SelectAll(false); }));
    connect(bSelectAll, &QPushButton::clicked, this, ui::Guarded([this](bool) { SelectAll(true); }));
    connect(bDeselectAll, &QPushButton::clicked, this, ui::Guarded([this](bool) { SelectAll(false); }));
    // textEdited comes only from typing, so the upper-casing setText does not fire it again. The
    // cursor is put back because setText moves it to the end.
    connect(edClientID, &QLineEdit::textEdited, this, ui::Guarded([this](const QString& text) {
                const int cursor = edClientID->cursorPosition();
                edClientID->setText(text.toUpper());
                edClientID->setCursorPosition(cursor);
                edClientIDChange();
            }));
    connect(bOkay, &QPushButton::clicked, this, ui::Guarded([this](bool) { bOkayClick(); }));
    // Cancel goes straight to reject, unguarded.
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bHelp, &QPushButton::clicked, this, ui::Guarded([](bool) { Vexa::ShowHelpTopic(kExtensionHelpContext); }));
}

// Closes the shared work query in case a refill left it open, and clears the main message.
TfmExtensionOfTime::~TfmExtensionOfTime()
{
    if (QLDM)
        QLDM->ABSWorkQuery.Close();
    ShowMessage(QString(), QString());
    if (fmExtensionOfTime == this)
        fmExtensionOfTime = nullptr;
}

// Only non-spontaneous shows, those made by the program, refill the list; a show from the window
// system keeps the current checks.
void TfmExtensionOfTime::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        ui::Guard([this] { ShowClients(); });
}

// Passes every event on to the base class, so the press still reaches the label or icon.
bool TfmExtensionOfTime::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == lbClientID || watched == imSearch) && event->type() == QEvent::MouseButtonPress)
        edClientID->setFocus();
    return QDialog::eventFilter(watched, event);
}

// The signal blocker keeps each inserted item from firing itemChanged. Rows come sorted by Id and
// all start unchecked. Counts are refreshed once, then the dialog is raised and activated.
void TfmExtensionOfTime::ShowClients()
{
    const QSignalBlocker quiet(LView);
    LView->clear();
    db::Query& query = QLDM->ABSWorkQuery;
    query.SetSQL(QStringLiteral("SELECT * FROM \"Client\" C\n"
                                "WHERE\n"
                                "C.\"InActive\" = 0\n"
                                "AND\n"
                                "(C.\"TIN\" <> '' OR C.\"Foreign\" = 1)\n"
                                "ORDER BY C.\"Id\""));
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        auto* item = new QTreeWidgetItem(LView, {query.FieldByName(QStringLiteral("Id")).AsString(),
                                                 query.FieldByName(QStringLiteral("Name1")).AsString(),
                                                 query.FieldByName(QStringLiteral("TIN")).AsString()});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    query.Close();
    UpdateCounts();
    raise();
    activateWindow();
}

int TfmExtensionOfTime::CheckedClients() const
{
    int checked = 0;
    for (int i = 0; i < LView->topLevelItemCount(); ++i)
        if (LView->topLevelItem(i)->checkState(0) == Qt::Checked)
            ++checked;
    return checked;
}

int TfmExtensionOfTime::CheckedTypes() const
{
    return int(std::count_if(chTypes.begin(), chTypes.end(), [](const QCheckBox* c) { return c->isChecked(); }));
}

// RecordCount is checked types times checked clients. For example, 3 types and 4 clients give 12.
// OK is enabled only above zero, so it stays disabled until at least one of each is checked.
void TfmExtensionOfTime::UpdateCounts()
{
    const int clients = CheckedClients();
    RecordCount = CheckedTypes() * clients;
    bOkay->setEnabled(RecordCount > 0);
    pnClientsSelected->SetCaption(rtl::Format(clientsFormat_, {QString::number(clients)}));
    pnRecordCount->SetCaption(rtl::Format(recordsFormat_, {QString::number(RecordCount)}));
    const bool rows = LView->topLevelItemCount() > 0;
    bSelectAll->setEnabled(rows);
    bDeselectAll->setEnabled(rows);
    ShowMessage(QString(), QString());
}

// The blocker lives only in the inner scope, so UpdateCounts runs once, after signals are back on.
void TfmExtensionOfTime::SelectAll(bool checked)
{
    {
        const QSignalBlocker quiet(LView);
        for (int i = 0; i < LView->topLevelItemCount(); ++i)
            LView->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    }
    UpdateCounts();
}

// Selects the first row whose Id starts with the typed text, ignoring case. Rows are in Id order,
// so this is the lowest matching Id. Empty text matches the first row, and no match leaves the
// selection as it was.
void TfmExtensionOfTime::edClientIDChange()
{
    const QString text = edClientID->text();
    for (int i = 0; i < LView->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = LView->topLevelItem(i);
        if (item->text(0).startsWith(text, Qt::CaseInsensitive)) {
            LView->setCurrentItem(item);
            LView->scrollToItem(item);
            return;
        }
    }
}

// A cancelled or empty folder choice returns before anything is saved. The report question is
// asked before the file is written, and the chosen folder is stored even if writing fails.
void TfmExtensionOfTime::bOkayClick()
{
    QFileDialog SelectFolderDialog(this, QStringLiteral("Select a folder for transmittal IRS8809"), Folder);
    SelectFolderDialog.setObjectName(QStringLiteral("SelectFolderDialog"));
    SelectFolderDialog.setOption(QFileDialog::DontUseNativeDialog);
    SelectFolderDialog.setOption(QFileDialog::ShowDirsOnly);
    SelectFolderDialog.setFileMode(QFileDialog::Directory);
    if (TopMostDialogs::RunRecorded(&SelectFolderDialog) != QDialog::Accepted ||
        SelectFolderDialog.selectedFiles().isEmpty())
        return;
    const QString folder = SelectFolderDialog.selectedFiles().first();
    const bool report = Vexa::MessageBoxText(QStringLiteral("Do you want an IRS8809 Control Report?"), windowTitle(),
                                             4, 0, 4) == ui::Yes;
    Folder = folder;
    EfileFolders::Write(EfileFolders::kIrsTax, folder);
    ExtensionFileName = QDir(folder).filePath(kFileName);

    // Read untrimmed, unlike the trimmed label text; ExtensionLine pads it to 5.
    const QString tcc = QLDM->Transmitter.FieldByName(QStringLiteral("TCC")).AsString();
    const bool recipientCopies = chRecipientCopies->isChecked();
    db::Table& client = QLDM->Client;
    const QString index = client.IndexName();
    // The index and position are saved before the lookups move the shared Client table. Restore's
    // destructor puts them back on every exit, including an error raised by WriteExtensionFile.
    const db::Bookmark row = client.GetBookmark();
    // Whoever reads the current client (the payer of an open entry window)
    // finds it again.
    struct Restore {
        db::Table& client;
        const QString& index;
        const db::Bookmark& row;
        ~Restore()
        {
            client.SetIndexName(index);
            if (client.BookmarkValid(row))
                client.GotoBookmark(row);
        }
    } restore{client, index, row};
    // FindKey below searches this index with the Id from column 0.
    client.SetIndexName(QStringLiteral("CLIENT"));
    Lines.clear();
    for (int i = 0; i < LView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = LView->topLevelItem(i);
        // A checked row whose Id is no longer found writes no lines.
        if (item->checkState(0) != Qt::Checked || !client.FindKey({item->text(0)}))
            continue;
        const uExtensionOfTime::TFiler filer = uExtensionOfTime::TFiler::FromClient(client);
        // Lines run client by client, then type by type: client A types 1 and 3, then client B
        // types 1 and 3.
        for (std::size_t t = 0; t < chTypes.size(); ++t)
            if (chTypes[t]->isChecked())
                Lines << uExtensionOfTime::ExtensionLine(tcc, filer, int(t) + 1, recipientCopies);
    }
    // An error raised here skips both the report and the success message.
    uExtensionOfTime::WriteExtensionFile(ExtensionFileName, Lines);

    if (report)
        PrintControlReport();
    else
        ShowMessage(QStringLiteral("Transmittal successfully written to"), ExtensionFileName);
}

void TfmExtensionOfTime::PrintControlReport()
{
    // A report printer no longer installed is asked about: the default printer instead, or nothing.
    Vexa::SelectAvailablePrinter(Main::ReportPrinterName());
    QPrinter printer(QPrinter::HighResolution);
    spool::ApplySelection(printer);
    TTopMostPrintDialog PrintDialog1;
    // Cancelling the print dialog returns before any table is created.
    if (!PrintDialog1.Execute(&printer, this))
        return;

    delete rptExtOfTime;
    TReportRun run(*QLDM);
    // A random number, zero-padded to 8 digits, plus "E": 42 gives "00000042E".
    const QString name = Vexa::PadLeftZeros(8, QString::number(sys::RandomInt(0, 99999999))) + QLatin1Char('E');
    try {
        // On failure, tableName is still empty, so the run's cleanup has nothing to drop.
        db::Database::Memory().CreateTable(db::MakeTableDef(name.toStdString(), kReportFields, kReportIndexes));
    } catch (const std::exception& e) {
        Vexa::RaiseError(QStringLiteral("Error creating memory table ") + name + QStringLiteral("\r\n\r\n") +
                         QString::fromUtf8(e.what()));
    }
    // Set only after creation succeeds, so cleanup drops only a table that exists.
    run.tableName = name;
    {
        // Scoped so this table object is closed before WorkTable opens the same table.
        db::Table rows(db::Database::Memory(), name, QStringLiteral("IX_PRIMARY"));
        rows.Open();
        for (int i = 0; i < LView->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = LView->topLevelItem(i);
            if (item->checkState(0) != Qt::Checked)
                continue;
            rows.Append();
            rows.FieldByName(QStringLiteral("ID")).SetAsString(item->text(0));
            rows.FieldByName(QStringLiteral("NAME")).SetAsString(item->text(1));
            rows.FieldByName(QStringLiteral("TIN")).SetAsString(item->text(2));
            rows.Post();
        }
    }

    // The report reads the rows through WorkTable, which TReportRun closes when the run ends.
    db::Table& work = QLDM->WorkTable;
    work.Close();
    work.SetTableName(name);
    work.SetIndexName(QStringLiteral("IX_PRIMARY"));
    work.Open();
    auto* report = new TrptExtOfTime(*QLDM);
    report->SetFileName(ExtensionFileName.trimmed());
    // The count from UpdateCounts, taken from the checked items in the list.
    report->SetRecordCount(RecordCount);
    report->SetRecipientCopies(chRecipientCopies->isChecked());
    report->Documents.clear();
    // Document names follow the same checked-type order as the written lines.
    for (std::size_t t = 0; t < chTypes.size(); ++t)
        if (chTypes[t]->isChecked())
            report->Documents << QLatin1String(kReturnTypes[t]);
    RPreview::PrintReport(report->Report, printer);
    // The message names the printer chosen in the print dialog.
    ShowMessage(QStringLiteral("Control Report is printing on"), spool::SelectedPrinterName());
}
