/*
 * Shows the client register of the current-year database in a grid. The user can search it by
 * typing into a box, switch it between three indexes and narrow it to active clients, and a side
 * bar and pop-up menu of task, report and import/export actions sit beside it. The constructor
 * builds the table with a calculated Taxpayer ID, then the list, side bar and menus in that order,
 * opens the table and restores settings from the registry. Each row change in the data source
 * recomputes the action hints, enabled states and icons. Main::ClientListFilter and
 * Main::ClientOnLine are shared with the rest of the program, and the dialog registers itself in
 * qlLocateClient and Main::ClientManagement.
 */
#include "framework/clients/LocCli.h"

#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "framework/dialogs/uErrorLog.h"
#include "platform/db/Table.h"
#include "platform/settings/Registry.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QAction>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace {

// Also saved as DesignCaption, so the active-list suffix can be added to the title and removed
// again.
const QString kCaption = QStringLiteral("Client (Filer, Entity) Management");
// Registry section that ApplySettings reads the window size, index, filter, user and last form
// from.
const QString kSection = QStringLiteral("LocateClient");
// Primary index, and the fallback the search label treats as "Client ID:" for any index it does
// not recognise.
const QString kIndexId = QStringLiteral("CLIENT");
const QString kIndexName = QStringLiteral("IX_NAME");
const QString kIndexTIN = QStringLiteral("IX_TIN");
// Filter expression that ApplyListFilter installs when the list is limited to active clients.
const QString kActiveFilter = QStringLiteral("InActive = FALSE");
// CellColors paints the Year cell yellow on every row whose TaxYear text differs from this
// literal.
const QString kCurrentYear = QStringLiteral("2014");

// Keeps the last four characters of the tag, e.g. "XY2013" gives "2013"; a tag shorter than four
// characters comes back whole.
QString YearOf(const char* tag) { return QString::fromLatin1(tag).right(4); }

// The runtime's name of the exception's class, the caption of the box that reports it.
QString ClassName(const std::exception& e)
{
    // status is 0 only when demangling succeeded; otherwise the raw typeid name is used. Freeing a
    // null result is a no-op.
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    const QString text = QString::fromLatin1(status == 0 && name ? name : typeid(e).name());
    std::free(name);
    return text;
}

// A small padlock, and the notes page, drawn once: the side bar shows by
// them whether the selected client is protected and has notes.
QIcon DrawIcon(bool padlock, bool written)
{
    // A 16x16 transparent pixmap. The padlock is a half-circle shackle over a gold rounded body;
    // the page is white, or pale yellow with text lines when written.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    if (padlock) {
        // Qt arc angles are in sixteenths of a degree, so 0 to 180*16 draws the upper half circle
        // that forms the shackle.
        p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
        p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
        p.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
        p.setBrush(QColor(218, 165, 32));
        p.drawRoundedRect(QRectF(2.5, 7.5, 11, 7.5), 1.5, 1.5);
    } else {
        p.setBrush(written ? QColor(255, 250, 160) : Qt::white);
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        // y runs 5, 8, 11, so a written page gets three lines at half-pixel offsets to keep them
        // crisp.
        if (written)
            for (int y = 5; y <= 12; y += 3)
                p.drawLine(QPointF(5, y + 0.5), QPointF(11, y + 0.5));
    }
    return QIcon(pixmap);
}

}  // namespace

// --- plain rules -------------------------------------------------------------------------

namespace LocCli {

// Feeds the calculated TaxPayerID field. Dash suppression follows the global Main::SuppressDashes
// setting at the moment each record is calculated.
QString TaxPayerID(const QString& tinType, const QString& tin)
{
    return Vexa::FormatTIN(tinType, tin, Main::SuppressDashes);
}

// e.g. client "ABC" gives "ABC" in quotes followed by " has been marked INACTIVE"; RowChanged uses
// it as the hint for inactive rows.
QString InactiveText(const QString& clientId) { return QStringLiteral("\"%1\" has been marked INACTIVE").arg(clientId); }

// A stored width below the minimum, or at least as wide as the screen, falls back to the minimum;
// the result is then capped at kMaximumWidth scaled by DPI. e.g. 2500 on a 1920-wide screen gives
// the minimum, and 900 stays 900 unless it exceeds the cap.
int FitWidth(int stored, int minimum, int screenWidth, double dpiScale)
{
    const int width = stored < minimum || stored >= screenWidth ? minimum : stored;
    return std::min(width, int(TqlLocateClient::kMaximumWidth * dpiScale));
}

// Same rule as FitWidth without a cap: a stored 0 (never saved) or a value at least the screen
// height gives the minimum.
int FitHeight(int stored, int minimum, int screenHeight)
{
    return stored < minimum || stored >= screenHeight ? minimum : stored;
}

}  // namespace LocCli

// --- creation ------------------------------------------------------------------------------

TqlLocateClient::TqlLocateClient(QWidget* parent) : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("qlLocateClient"));
    setWindowTitle(kCaption);
    // Taken before any filter suffix is added, so ApplyListFilter can always rebuild the plain
    // title.
    DesignCaption = windowTitle();
    plainIcon_ = style()->standardIcon(QStyle::SP_FileIcon);
    lockIcon_ = DrawIcon(true, false);
    notesIcon_ = DrawIcon(false, false);
    seeNotesIcon_ = DrawIcon(false, true);

    // The Client table of the current-year database, opened later on its CLIENT index.
    client_ = std::make_unique<db::Table>(QLDM->ABSCYearDataBase, QStringLiteral("Client"), kIndexId);
    // An 11-character calculated field. OnCalcFields fills it for each record from TINType and
    // TIN, so the grid can show a formatted ID that is not stored.
    client_->AddCalcField(QStringLiteral("TaxPayerID"), db::FieldType::String, 11);
    client_->OnCalcFields = [](db::Table& t) {
        t.FieldByName(QStringLiteral("TaxPayerID"))
            .SetAsString(LocCli::TaxPayerID(t.FieldByName(QStringLiteral("TINType")).AsString(),
                                            t.FieldByName(QStringLiteral("TIN")).AsString()));
    };
    dsClient_ = new ui::DataSource(client_.get(), this);
    // With auto-edit off, keystrokes in the grid do not put the table into edit mode; the list
    // only browses.
    dsClient_->SetAutoEdit(false);

    // Order matters. BuildSideBar inserts into the horizontal layout BuildList creates, BuildMenus
    // reuses the side bar's actions, and OpenGroup needs the group headers.
    BuildList();
    BuildSideBar();
    BuildMenus();
    OpenGroup(0);
    // Starts at the unscaled minimum width and design height; ApplySettings may resize once a
    // client is reselected.
    resize(kMinimumWidth, designHeight_);
    ActionActivityReport->setToolTip(YearOf(Main::kYearTag) + QLatin1Char('/') + YearOf(Main::kPriorYearTag) +
                                     QStringLiteral(" Client Activity Report"));

    // The table is opened only when the year database is connected; otherwise the list stays
    // closed and most actions stay disabled.
    if (QLDM->ABSCYearDataBase.Connected()) {
        try {
            OpenClient();
        } catch (const rtl::EAbort&) {
            // An abort passes through untouched, so a silent cancel raised while opening is not
            // reported twice.
            throw;
        } catch (const std::exception& e) {
            // Any other failure is shown in a box captioned with the exception's class name, then
            // becomes a silent abort, so construction ends by exception.
            Vexa::MessageBoxText(QStringLiteral("Error opening the \"Client\" table!"), ClassName(e), 1, 0, 1);
            rtl::Abort();
        }
    }
    // An error log is created only when none exists; this dialog owns it through errorLog_, and
    // the destructor unregisters it only if it is still this one.
    if (!fmErrorLog) {
        errorLog_ = std::make_unique<TfmErrorLog>();
        fmErrorLog = errorLog_.get();
    }
    // The minimum width scales with DPI; the minimum height does not.
    minimumWidth_ = int(kMinimumWidth * Main::DpiScaleX);
    setMinimumSize(minimumWidth_, kMinimumHeight);
    // Registered before ApplySettings, which may open forms through the main window while the
    // dialog is being set up.
    qlLocateClient = this;
    Main::ClientManagement = this;
    ApplySettings();
}

TqlLocateClient::~TqlLocateClient()
{
    // Set first so code running during teardown can see that the dialog is terminating.
    Activity.Terminating = true;
    // The globals are cleared only while they still point here, so a newer instance stays
    // registered.
    if (Main::ClientManagement == this)
        Main::ClientManagement = nullptr;
    if (qlLocateClient == this)
        qlLocateClient = nullptr;
    if (fmErrorLog == errorLog_.get())
        fmErrorLog = nullptr;
    // The grid's source is detached before the table closes, so the grid does not read a closed
    // dataset.
    dsClient_->SetDataSet(nullptr);
    client_->Close();
}

// The optional tagging hook runs after each open, so fields are tagged again on every reopen.
void TqlLocateClient::OpenClient()
{
    client_->Open();
    if (LocCli::TagClientFields)
        LocCli::TagClientFields(*client_);
}

// Every setting is read before the table check, so stay-on-top and Main::ClientListFilter apply
// even when the list is closed.
void TqlLocateClient::ApplySettings()
{
    const settings::AppKey key;
    SetStayOnTop(key.ReadBool(kSection, QStringLiteral("StayOnTop"), false));
    const int width = key.ReadInteger(kSection, QStringLiteral("Width"), minimumWidth_);
    const int height = key.ReadInteger(kSection, QStringLiteral("Height"), kMinimumHeight);
    const QString index = key.ReadString(kSection, QStringLiteral("Index"), kIndexId).toUpper();
    const QString stored = key.ReadString(kSection, QStringLiteral("ClientOnLine"));
    const QString user = key.ReadString(kSection, QStringLiteral("UserName"), Vexa::WindowsUserName());
    Main::ClientListFilter = key.ReadString(kSection, QStringLiteral("Filter")).trimmed().toUpper();
    // Read from a subkey named by the year tag; the default -1 means no form, and OpenFormByIndex
    // ignores it.
    const int lastForm = key.ReadInteger(kSection + QStringLiteral("\\LastForm"), QLatin1String(Main::kYearTag), -1);
    if (!client_->Active())
        return;

    // Switched to the Id index so FindKey can look up ClientOnLine; the stored index is applied
    // afterwards.
    client_->SetIndexName(kIndexId);
    // A failure here is reported as any other; the stored index still applies,
    // but the window keeps its design size and opens no entry window.
    const bool reselected = ui::Guard([&] {
        // The stored on-line client is restored only for the same Windows user that saved it.
        if (user == Vexa::WindowsUserName())
            PutOnLine(stored);
        // A client that no longer exists is dropped, so no form is opened for it.
        if (!Main::ClientOnLine.isEmpty() && !client_->FindKey({Main::ClientOnLine}))
            Main::ClientOnLine.clear();
        if (!Main::ClientOnLine.isEmpty())
            OpenFormByIndex(this, lastForm);
    });
    // Guarded on its own, so a bad stored index neither cancels reselection nor affects the resize
    // decision.
    ui::Guard([&] { SetListIndex(index); });
    if (!reselected)
        return;

    const QSize screenSize = screen()->size();
    // An empty table keeps the design height; only the width is fitted from the registry.
    const int fittedHeight = client_->IsEmpty() ? designHeight_ : LocCli::FitHeight(height, kMinimumHeight, screenSize.height());
    resize(LocCli::FitWidth(width, minimumWidth_, screenSize.width(), Main::DpiScaleX), fittedHeight);
}

// --- layout --------------------------------------------------------------------------------

void TqlLocateClient::BuildList()
{
    Label2 = new QLabel(QStringLiteral("Locate:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // Watched by eventFilter: a left click on the label opens the index menu.
    Label2->installEventFilter(this);
    imSearch = new QToolButton(this);
    imSearch->setObjectName(QStringLiteral("imSearch"));
    imSearch->setAutoRaise(true);
    imSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    imSearch->setToolTip(QStringLiteral("Select Index"));
    IncSearch = new QLineEdit(this);
    IncSearch->setObjectName(QStringLiteral("IncSearch"));
    // Watched by eventFilter, which passes paging keys to the grid and turns Up/Down into row
    // moves.
    IncSearch->installEventFilter(this);
    bSelect = new QPushButton(QStringLiteral("&Select"), this);
    bSelect->setObjectName(QStringLiteral("bSelect"));
    // As the default button, Enter in the search box triggers Select.
    bSelect->setDefault(true);

    ClientGrid = new ui::DBGrid(this);
    ClientGrid->setObjectName(QStringLiteral("ClientGrid"));
    ClientGrid->SetDataSource(dsClient_);
    ClientGrid->SetTitleButtons(true);
    ClientGrid->Model()->SetBoldSortedTitle(true);
    ClientGrid->verticalHeader()->hide();
    // Widths by the digits they hold and the bold title with its sort mark.
    QFont bold = ClientGrid->font();
    bold.setBold(true);
    const QFontMetrics digits(ClientGrid->font()), titles(bold);
    auto fit = [&](const QString& title, int characters) {
        // Each column gets the larger of its bold title and that many zero digits, plus 24 pixels
        // for the sort mark and padding; "Year" is compared with "0000".
        return std::max(titles.horizontalAdvance(title), digits.horizontalAdvance(QString(characters, QLatin1Char('0')))) + 24;
    };
    ui::GridColumn taxpayer{QStringLiteral("TaxPayerID"), 11, QStringLiteral("Taxpayer ID"), true};
    taxpayer.pixelWidth = fit(taxpayer.title, 11);
    // The displayed field is calculated, so a click on this title sorts by the stored TIN instead.
    taxpayer.orderField = QStringLiteral("TIN");
    ui::GridColumn id{QStringLiteral("Id"), 10, QStringLiteral("Client ID"), true};
    id.pixelWidth = fit(id.title, 8);
    ui::GridColumn year{QStringLiteral("TaxYear"), 4, QStringLiteral("Year"), true};
    year.pixelWidth = fit(year.title, 4);
    // Columns are Id, Name, TaxPayerID and TaxYear; the stretched section 1 is Name.
    ClientGrid->SetColumns({id, {QStringLiteral("Name1"), 40, QStringLiteral("Name"), true}, taxpayer, year});
    // The name takes what the other columns leave.
    ClientGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    ClientGrid->Model()->OnCalcCellColors = [this](const db::Field& field, const ui::RowView& row, bool,
                                                   ui::CellStyle& style) { CellColors(field, row, style); };

    bReleaseClient = new QPushButton(QStringLiteral("&Release"), this);
    bReleaseClient->setObjectName(QStringLiteral("bReleaseClient"));
    bReleaseClient->setAutoDefault(false);
    bHelp = new QPushButton(QStringLiteral("&Help"), this);
    bHelp->setObjectName(QStringLiteral("bHelp"));
    bHelp->setAutoDefault(false);

    auto* search = new QHBoxLayout;
    search->setSpacing(0);
    search->addWidget(imSearch);
    search->addWidget(Label2);
    search->addSpacing(4);
    search->addWidget(IncSearch, 1);
    search->addSpacing(5);
    search->addWidget(bSelect);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bReleaseClient);
    buttons->addWidget(bHelp);
    auto* list = new QVBoxLayout;
    list->addLayout(search);
    list->addWidget(ClientGrid, 1);
    list->addLayout(buttons);
    // The outermost layout is horizontal so BuildSideBar can put the side bar at position 0.
    auto* whole = new QHBoxLayout(this);
    whole->addLayout(list, 1);

    // textEdited ignores programmatic changes, so SetListIndex's clear() starts no search, and
    // empty text leaves the row where it is.
    connect(IncSearch, &QLineEdit::textEdited, this, ui::Guarded([this](const QString& text) {
                // FindNearest searches on the current index, so typed text matches Id, Name or TIN
                // depending on the chosen order.
                if (client_->Active() && !text.isEmpty())
                    client_->FindNearest({text});
            }));
    connect(imSearch, &QToolButton::clicked, this, ui::Guarded([this](bool) {
                IncSearch->setFocus(Qt::OtherFocusReason);
                // The index menu opens just below the search icon, with focus already in the
                // search box.
                IndexMenu->popup(imSearch->mapToGlobal(QPoint(0, imSearch->height())));
            }));
    connect(bSelect, &QPushButton::clicked, this, ui::Guarded([this](bool) { bSelectClick(); }));
    connect(bReleaseClient, &QPushButton::clicked, this, ui::Guarded([this](bool) { bReleaseClientClick(); }));
    connect(bHelp, &QPushButton::clicked, this, ui::Guarded([this](bool) { bHelpClick(); }));
    connect(ClientGrid, &QAbstractItemView::doubleClicked, this,
            ui::Guarded([this](const QModelIndex&) { ClientGridDblClick(); }));
    // The grid has already changed the index when this runs; SetListIndex updates the label to
    // match and clears the search text.
    ClientGrid->OnTitleButtonClick = [this](ui::DBGrid&, int) {
        SetListIndex(client_->IndexName());
        IncSearch->setFocus(Qt::OtherFocusReason);
    };
    // Every data change, including moving to another row, recomputes hints and action states, with
    // errors reported through Guard.
    dsClient_->OnDataChange = [this](ui::DataSource&, db::Field*) { ui::Guard([this] { RowChanged(); }); };
}

void TqlLocateClient::BuildSideBar()
{
    // Builds a named action whose triggered signal calls the given member function through
    // Guarded.
    auto action = [this](const char* name, const QString& text, auto handler) {
        auto* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, ui::Guarded([this, handler](bool) { (this->*handler)(); }));
        return a;
    };
    ActionNewClient = action("ActionNewClient", QStringLiteral("New..."), &TqlLocateClient::ActionNewClientExecute);
    // Wired separately because its handler receives the action itself.
    ActionEditClient = new QAction(QStringLiteral("Edit..."), this);
    ActionEditClient->setObjectName(QStringLiteral("ActionEditClient"));
    connect(ActionEditClient, &QAction::triggered, this,
            ui::Guarded([this](bool) { ActionEditClientExecute(ActionEditClient); }));
    ActionDeleteClient = action("ActionDeleteClient", QStringLiteral("Delete..."), &TqlLocateClient::ActionDeleteClientExecute);
    ActionCopyClient = action("ActionCopyClient", QStringLiteral("Copy..."), &TqlLocateClient::ActionCopyClientExecute);
    ActionActiveForms = action("ActionActiveForms", QStringLiteral("Active Forms..."), &TqlLocateClient::ActionActiveFormsExecute);
    ActionNotes = action("ActionNotes", QStringLiteral("Notes..."), &TqlLocateClient::ActionNotesExecute);
    ActionActiveUsers = action("ActionActiveUsers", QStringLiteral("Active Users..."), &TqlLocateClient::ActionActiveUsersExecute);
    ActionActivityReport = action("ActionActivityReport", QStringLiteral("Activity Report"), &TqlLocateClient::ActionActivityReportExecute);
    ActionClientMaster = action("ActionClientMaster", QStringLiteral("Client Master"), &TqlLocateClient::ActionClientMasterExecute);
    ActionRecipientMaster = action("ActionRecipientMaster", QStringLiteral("Recipient Master"), &TqlLocateClient::ActionRecipientMasterExecute);
    ActionExtensionOfTime = action("ActionExtensionOfTime", QStringLiteral("Extension of Time to File"), &TqlLocateClient::ActionExtensionOfTimeExecute);
    ActionRollForward = action("ActionRollForward", QStringLiteral("Roll Forward..."), &TqlLocateClient::ActionRollForwardExecute);
    ActionImportTextFile = action("ActionImportTextFile", QStringLiteral("Import Text File..."), &TqlLocateClient::ActionImportTextFileExecute);
    ActionExport = action("ActionExport", QStringLiteral("Export..."), &TqlLocateClient::ActionExportExecute);
    ActionNewClient->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    ActionDeleteClient->setIcon(plainIcon_);
    ActionEditClient->setIcon(plainIcon_);
    ActionCopyClient->setIcon(style()->standardIcon(QStyle::SP_FileLinkIcon));
    ActionNotes->setIcon(notesIcon_);
    ActionActiveForms->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    ActionActiveUsers->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    // The three report actions share one list icon.
    for (QAction* report : {ActionActivityReport, ActionClientMaster, ActionRecipientMaster})
        report->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    ActionExtensionOfTime->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    ActionRollForward->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    ActionImportTextFile->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    ActionExport->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    ActionImportTextFile->setToolTip(QStringLiteral("Import client information from a text file"));
    ActionRollForward->setToolTip(QStringLiteral("Roll forward the ") + YearOf(Main::kPriorYearTag) +
                                  QStringLiteral(" client register"));

    struct Group {
        const char* name;
        QString title;
        std::vector<QAction*> actions;
    };
    // Three groups, matching the three-slot groupHeaders_ and groupBodies_ arrays that OpenGroup
    // and OpenedGroup walk.
    const Group groups[3] = {
        {"gpClientTasks", QStringLiteral("Client Tasks"),
         {ActionNewClient, ActionEditClient, ActionDeleteClient, ActionCopyClient, ActionActiveForms, ActionNotes,
          ActionActiveUsers}},
        {"gpReports", QStringLiteral("Reports"),
         {ActionActivityReport, ActionClientMaster, ActionRecipientMaster, ActionExtensionOfTime}},
        {"gpImportExport", QStringLiteral("Import/Export"), {ActionRollForward, ActionImportTextFile, ActionExport}},
    };
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("SideBar"));
    bar->setFixedWidth(200);
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::Mid);
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(2);
    for (int g = 0; g < 3; ++g) {
        auto* header = new QToolButton(bar);
        header->setObjectName(QLatin1String(groups[g].name));
        header->setText(groups[g].title);
        header->setCheckable(true);
        header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        auto* body = new QWidget(bar);
        body->setAutoFillBackground(true);
        body->setBackgroundRole(QPalette::Base);
        auto* entries = new QVBoxLayout(body);
        entries->setContentsMargins(4, 2, 4, 4);
        entries->setSpacing(0);
        for (QAction* a : groups[g].actions) {
            auto* entry = new QToolButton(body);
            entry->setDefaultAction(a);
            // A tool button shows the action's text without its "...";
            // the side bar shows it whole, as the pop-up menu does.
            entry->setText(a->text());
            // Keeps the button text in step when the action's text changes, such as "Notes..."
            // becoming "See Notes..." in UpdateTaskActions.
            connect(a, &QAction::changed, entry, [entry, a] { entry->setText(a->text()); });
            entry->setAutoRaise(true);
            entry->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            entry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            entries->addWidget(entry);
        }
        column->addWidget(header);
        column->addWidget(body);
        groupHeaders_[g] = header;
        groupBodies_[g] = body;
        // Unchecking the open header calls OpenGroup(-1), which falls back to group 0. Closing
        // Reports therefore opens Client Tasks, and closing Client Tasks reopens it, so one group
        // is always open.
        connect(header, &QToolButton::clicked, this, [this, g](bool open) {
            if (open)
                OpenGroup(g);
            else
                OpenGroup(-1);
        });
    }
    column->addStretch(1);
    gpClientTasks = groupHeaders_[0];
    gpReports = groupHeaders_[1];
    gpImportExport = groupHeaders_[2];
    // Relies on BuildList having given the dialog a QHBoxLayout.
    static_cast<QHBoxLayout*>(layout())->insertWidget(0, bar);
}

void TqlLocateClient::BuildMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    puSelectClient = PopupMenu1->addAction(QStringLiteral("Select Client"));
    puSelectClient->setObjectName(QStringLiteral("puSelectClient"));
    connect(puSelectClient, &QAction::triggered, this, ui::Guarded([this](bool) { bSelectClick(); }));
    PopupMenu1->addSeparator();
    // Each order action is checkable and carries its index name as data; IndexMenuShow ticks the
    // one whose data matches the table's current index.
    auto order = [this](QMenu* menu, const char* name, const QString& text, const QString& index) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        a->setData(index);
        connect(a, &QAction::triggered, this, ui::Guarded([this, index](bool) {
                    SetListIndex(index);
                    IncSearch->setFocus(Qt::OtherFocusReason);
                }));
        return a;
    };
    puOrderById = order(PopupMenu1, "puOrderById", QStringLiteral("Order by Client ID"), kIndexId);
    puOrderByName = order(PopupMenu1, "puOrderByName", QStringLiteral("Order by Name"), kIndexName);
    puOrderByTIN = order(PopupMenu1, "puOrderByTIN", QStringLiteral("Order by Taxpayer ID"), kIndexTIN);
    PopupMenu1->addSeparator();
    puCompleteList = PopupMenu1->addAction(QStringLiteral("Complete List"));
    puCompleteList->setObjectName(QStringLiteral("puCompleteList"));
    puCompleteList->setCheckable(true);
    // Complete List passes an empty filter and Active Only passes "A"; ApplyListFilter treats
    // anything other than "A" as the complete list.
    connect(puCompleteList, &QAction::triggered, this, ui::Guarded([this](bool) { ApplyListFilter(QString()); }));
    puActiveOnly = PopupMenu1->addAction(QStringLiteral("Active Clients Only"));
    puActiveOnly->setObjectName(QStringLiteral("puActiveOnly"));
    puActiveOnly->setCheckable(true);
    connect(puActiveOnly, &QAction::triggered, this,
            ui::Guarded([this](bool) { ApplyListFilter(QStringLiteral("A")); }));
    PopupMenu1->addSeparator();
    // These are the side bar's own actions, so enabling and text changes show in both places.
    for (QAction* a : {ActionNewClient, ActionEditClient, ActionDeleteClient, ActionCopyClient, ActionActiveForms,
                       ActionNotes})
        PopupMenu1->addAction(a);
    // The pop-up's own entry, with a hint of its own.
    puActiveUsers = PopupMenu1->addAction(QStringLiteral("Active Users..."));
    puActiveUsers->setObjectName(QStringLiteral("puActiveUsers"));
    connect(puActiveUsers, &QAction::triggered, this, ui::Guarded([this](bool) { ActionActiveUsersExecute(); }));
    PopupMenu1->addSeparator();
    for (QAction* a : {ActionActivityReport, ActionClientMaster, ActionRecipientMaster, ActionExtensionOfTime})
        PopupMenu1->addAction(a);
    PopupMenu1->addSeparator();
    for (QAction* a : {ActionRollForward, ActionImportTextFile, ActionExport})
        PopupMenu1->addAction(a);
    PopupMenu1->addSeparator();
    puStayOnTop = PopupMenu1->addAction(QStringLiteral("Stay on Top"));
    puStayOnTop->setObjectName(QStringLiteral("puStayOnTop"));
    puStayOnTop->setCheckable(true);
    // Not guarded: it only flips the stay-on-top state.
    connect(puStayOnTop, &QAction::triggered, this, [this](bool) { SetStayOnTop(!StayOnTop()); });
    // Checks and enabled states are refreshed each time just before the menu appears.
    connect(PopupMenu1, &QMenu::aboutToShow, this, ui::Guarded([this] { PopupMenuShow(); }));

    IndexMenu = new QMenu(QStringLiteral("Select Index"), this);
    IndexMenu->setObjectName(QStringLiteral("IndexMenu"));
    IndexMenu->addSection(QStringLiteral("Select Index"));
    order(IndexMenu, "miIndexId", QStringLiteral("Client ID"), kIndexId);
    order(IndexMenu, "miIndexName", QStringLiteral("Client Name"), kIndexName);
    order(IndexMenu, "miIndexTIN", QStringLiteral("Taxpayer ID"), kIndexTIN);
    IndexMenu->addSeparator();
    // Cancel has no handler; choosing it only closes the menu.
    IndexMenu->addAction(QStringLiteral("Cancel"))->setObjectName(QStringLiteral("miIndexCancel"));
    connect(IndexMenu, &QMenu::aboutToShow, this, [this] { IndexMenuShow(); });
}

// --- the list ------------------------------------------------------------------------------

QString TqlLocateClient::SelectedId() const
{
    // Empty while the table is closed; otherwise the Id of the current row.
    return client_->Active() ? client_->FieldByName(QStringLiteral("Id")).AsString() : QString();
}

bool TqlLocateClient::ListEmpty() const { return !client_->Active() || client_->IsEmpty(); }

// Select is allowed only while the main window has no entry windows open.
int TqlLocateClient::EntryWindowCount() const { return int(Main::Window().EntryWindows().size()); }

void TqlLocateClient::SetListIndex(const QString& index)
{
    client_->SetIndexName(index);
    // The index is read back after setting it, so the label reflects the index actually in use; an
    // unrecognised name is labelled "Client ID:".
    const QString& now = client_->IndexName();
    Label2->setText(now == kIndexName  ? QStringLiteral("Client Name:")
                    : now == kIndexTIN ? QStringLiteral("Taxpayer ID:")
                                       : QStringLiteral("Client ID:"));
    // Typed text belongs to the old key, so it is dropped, and the header repaints to move the
    // bold sorted title.
    IncSearch->clear();
    ClientGrid->horizontalHeader()->viewport()->update();
}

void TqlLocateClient::ApplyListFilter(const QString& filter)
{
    // Only an exact "A" keeps the list filtered, e.g. "X" or an empty string gives the complete
    // list. Registry values are upper-cased before they reach here.
    Main::ClientListFilter = filter == QLatin1String("A") ? filter : QString();
    const bool active = !Main::ClientListFilter.isEmpty();
    ui::Guard([&] {
        // The expression is set before filtering is switched on. When turned off, the expression
        // stays but is ignored.
        if (active)
            client_->SetFilter(kActiveFilter);
        client_->SetFiltered(active);
    });
    setWindowTitle(active ? DesignCaption + QStringLiteral(" :: ACTIVE CLIENT LIST") : DesignCaption);
    // Updates the group title's count to the filtered record count.
    UpdateTaskActions();
}

void TqlLocateClient::CellColors(const db::Field& field, const ui::RowView& row, ui::CellStyle& style) const
{
    const QString& name = field.FieldName();
    // Id cells go bold when Notes has text. The inactive colours are set after the correction
    // colours, so a row that is both shows as inactive.
    if (name == QLatin1String("Id")) {
        style.font.setBold(Vexa::NotBlank(row.FieldByName(QStringLiteral("Notes")).AsString()));
        if (row.FieldByName(QStringLiteral("CorrectedReturns")).AsBoolean()) {
            style.background = QColor(0, 255, 0);
            style.foreground = Qt::black;
        }
        if (row.FieldByName(QStringLiteral("InActive")).AsBoolean()) {
            // The colours of an inactive caption.
            style.background = QColor(191, 205, 219);
            style.foreground = QColor(67, 78, 84);
            style.font.setStrikeOut(true);
        }
    } else if (name == QLatin1String("TaxYear")) {
        if (row.FieldByName(QStringLiteral("TaxYear")).AsString() != kCurrentYear) {
            style.background = Qt::yellow;
            style.foreground = Qt::black;
        }
    } else if (name == QLatin1String("TaxPayerID")) {
        // Combined federal/state filers get a sky-blue Taxpayer ID cell.
        if (row.FieldByName(QStringLiteral("CFSP")).AsBoolean()) {
            style.background = QColor(166, 202, 240);  // sky blue
            style.foreground = Qt::black;
        }
    }
}

void TqlLocateClient::RowChanged()
{
    UpdateActionHints();
    UpdateTaskActions();
    QString hint;
    if (!ListEmpty()) {
        const QString id = SelectedId();
        // An inactive client's hint replaces all others. A client that is both a correction client
        // and CF/SF, say "ABC", gets "ABC is a "Correction Client" [ CF/SF ]" (Correction Client
        // in quotes).
        if (client_->FieldByName(QStringLiteral("InActive")).AsBoolean()) {
            hint = LocCli::InactiveText(id);
        } else {
            if (client_->FieldByName(QStringLiteral("CorrectedReturns")).AsBoolean())
                hint = id + QStringLiteral(" is a \"Correction Client\" ");
            if (client_->FieldByName(QStringLiteral("CFSP")).AsBoolean())
                hint = hint.isEmpty() ? QStringLiteral("Combined Federal/State Filer [ CF/SF ]")
                                      : hint + QStringLiteral("[ CF/SF ]");
        }
    }
    // Only the long part: the status line shows it, never a pop-up.
    ClientGrid->setToolTip(hint.isEmpty() ? hint : QLatin1Char('|') + hint);
}

void TqlLocateClient::UpdateActionHints()
{
    const bool rows = !ListEmpty();
    // The closing quote is appended to the Id, so the Edit hint reads Edit client "ABC" (ABC in
    // quotes); with no rows every hint is empty.
    const QString id = rows ? SelectedId() + QLatin1Char('"') : QString();
    auto hint = [&](QAction* action, const QString& text) { action->setToolTip(rows ? text + id : QString()); };
    hint(ActionEditClient, QStringLiteral("Edit client \""));
    hint(ActionDeleteClient, QStringLiteral("Delete client \""));
    hint(ActionCopyClient, QStringLiteral("Copy client \""));
    hint(ActionNotes, QStringLiteral("Notes for client \""));
    hint(ActionActiveUsers, QStringLiteral("Users working on client \""));
    hint(ActionActiveForms, YearOf(Main::kYearTag) + QLatin1Char('/') + YearOf(Main::kPriorYearTag) +
                                QStringLiteral(" activity for \""));
}

void TqlLocateClient::UpdateTaskActions()
{
    const bool open = client_->Active();
    const bool rows = !ListEmpty();
    // The group title shows the record count, which is limited by the active filter, e.g. "Active
    // Clients (12)".
    if (open)
        gpClientTasks->setText((Main::ClientListFilter.isEmpty() ? QStringLiteral("Total ") : QStringLiteral("Active ")) +
                               QStringLiteral("Clients (") + QString::number(client_->RecordCount()) +
                               QLatin1Char(')'));
    // New and Import need only an open table; the row actions below need at least one visible row.
    ActionNewClient->setEnabled(open);
    ActionImportTextFile->setEnabled(open);
    for (QAction* a : {ActionEditClient, ActionDeleteClient, ActionCopyClient, ActionActiveForms, ActionNotes,
                       ActionExport, ActionActiveUsers})
        a->setEnabled(rows);
    // Enabled only when the extension-of-time hook has been set.
    ActionExtensionOfTime->setEnabled(bool(LocCli::ExtensionOfTimeWindow));

    // A non-blank Password marks the client as protected, and Edit and Delete then show the
    // padlock.
    const bool locked = rows && Vexa::NotBlank(client_->FieldByName(QStringLiteral("Password")).AsString());
    ActionEditClient->setIcon(locked ? lockIcon_ : plainIcon_);
    ActionDeleteClient->setIcon(locked ? lockIcon_ : plainIcon_);
    const bool notes = rows && Vexa::NotBlank(client_->FieldByName(QStringLiteral("Notes")).AsString());
    ActionNotes->setText(notes ? QStringLiteral("See Notes...") : QStringLiteral("Notes..."));
    ActionNotes->setIcon(notes ? seeNotesIcon_ : notesIcon_);

    // Same rule as puSelectClient in PopupMenuShow: there must be rows and no entry windows open.
    const bool selectable = EntryWindowCount() == 0 && rows;
    bSelect->setEnabled(selectable);
    // The hint is formatted from string table entry 512 with the selected Id, and is empty while
    // Select is disabled.
    bSelect->setToolTip(selectable ? StringTable::Fmt(512, {SelectedId()}) + QLatin1Char('|') : QString());
}

// --- showing, side bar, menus ----------------------------------------------------------------

void TqlLocateClient::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each show clears the search box and focuses it; the rest runs only on the first show with an
    // open table.
    ui::Guard([this] {
        IncSearch->clear();
        IncSearch->setFocus(Qt::OtherFocusReason);
        if (shownOnce_ || !client_->Active())
            return;
        shownOnce_ = true;
        const QString stored = Main::ClientListFilter;
        // The filter is cleared first so IsEmpty checks the whole register, not just the active
        // clients.
        ApplyListFilter(QString());
        if (client_->IsEmpty()) {
            Vexa::InfoMessage(QStringLiteral("IMPORTANT (PLEASE READ)\r\rIf you used Quillant last year and desire to "
                                             "roll forward the ") +
                              YearOf(Main::kPriorYearTag) + QStringLiteral(" client register, select") +
                              QStringLiteral("\r\r") +
                              QStringLiteral("\"Roll Forward\" from the \"Import/Export\" sidebar panel."));
            // With no clients at all, the roll-forward hint is shown and the Import/Export group
            // opened; the stored filter stays cleared.
            OpenGroup(2);
        } else {
            ApplyListFilter(stored);
        }
    });
}

void TqlLocateClient::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Each activation refreshes the table, so clients changed in other windows show up.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ui::Guard([this] { Activated(); });
}

void TqlLocateClient::Activated()
{
    if (!client_->Active())
        return;
    client_->Refresh();
    UpdateTaskActions();
}

bool TqlLocateClient::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == IncSearch && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Paging keys go to the grid unchanged, and Up/Down move the table cursor directly, so
        // focus stays in the search box; returning true consumes the key.
        switch (key->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
            QCoreApplication::sendEvent(ClientGrid, event);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            ui::Guard([&] {
                if (client_->Active())
                    key->key() == Qt::Key_Up ? client_->Prior() : client_->Next();
            });
            return true;
        default:
            break;
        }
    }
    // A left click on the "Locate:" label opens the index menu just below it.
    if (watched == Label2 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        IndexMenu->popup(Label2->mapToGlobal(QPoint(0, Label2->height())));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A right click anywhere in the dialog opens the pop-up menu.
void TqlLocateClient::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->popup(event->globalPos()); }

void TqlLocateClient::PopupMenuShow()
{
    // The table is refreshed first, so the enabled states below reflect current data.
    if (client_->Active())
        client_->Refresh();
    const QString& index = client_->IndexName();
    puOrderById->setChecked(index == kIndexId);
    puOrderByName->setChecked(index == kIndexName);
    puOrderByTIN->setChecked(index == kIndexTIN);
    puCompleteList->setChecked(Main::ClientListFilter.isEmpty());
    puActiveOnly->setChecked(!Main::ClientListFilter.isEmpty());
    puStayOnTop->setChecked(StayOnTop());
    const bool rows = !ListEmpty();
    puActiveUsers->setEnabled(rows);
    puActiveUsers->setToolTip(rows ? QStringLiteral("Display users working on client \"") + SelectedId() +
                                         QLatin1Char('"')
                                   : QString());
    // Select Client follows the same rule as the Select button.
    puSelectClient->setEnabled(rows && EntryWindowCount() == 0);
    puSelectClient->setToolTip(puSelectClient->isEnabled() ? StringTable::Fmt(512, {SelectedId()}) : QString());
}

void TqlLocateClient::IndexMenuShow()
{
    // Only the three checkable order entries are compared; the section and Cancel are skipped.
    for (QAction* a : IndexMenu->actions())
        if (a->isCheckable())
            a->setChecked(a->data().toString() == client_->IndexName());
}

void TqlLocateClient::OpenGroup(int group)
{
    // Opening one closes the others; with none open the tasks open.
    if (group < 0 || group > 2)
        group = 0;
    for (int g = 0; g < 3; ++g) {
        groupHeaders_[g]->setChecked(g == group);
        groupBodies_[g]->setVisible(g == group);
    }
}

// Returns -1 only when no header is checked.
int TqlLocateClient::OpenedGroup() const
{
    for (int g = 0; g < 3; ++g)
        if (groupHeaders_[g]->isChecked())
            return g;
    return -1;
}

void TqlLocateClient::SetStayOnTop(bool onTop)
{
    if (StayOnTop() == onTop)
        return;
    const bool visible = isVisible();
    // Changing window flags hides a visible window, so it is shown again; the early return above
    // avoids a needless hide and show.
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible)
        show();
}

bool TqlLocateClient::StayOnTop() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void TqlLocateClient::SetTerminating(bool terminating)
{
    // Lets the main window set the same flag the destructor sets.
    Activity.Terminating = terminating;
}

void TqlLocateClient::OpenFormByIndex(QObject*, int row)
{
    // A row outside 0..kLastFormRow is ignored and the dialog stays visible.
    if (row < 0 || row > kLastFormRow)
        return;
    // Rows up to kLastMenuRow open that form through the main window; higher rows up to
    // kLastFormRow only hide the dialog.
    if (row <= kLastMenuRow)
        ui::Guard([row] { Main::Window().OpenForm(row); });
    hide();
}

// --- the main window's link ----------------------------------------------------------------

void TqlLocateClient::SetReleaseState(bool enabled, const QString& hint)
{
    // The main window decides whether Release is available and what its hint says.
    bReleaseClient->setEnabled(enabled);
    bReleaseClient->setToolTip(hint);
}

void TqlLocateClient::CloseClientTable() { client_->Close(); }

void TqlLocateClient::OpenClientTable()
{
    // A table that is already open is left alone; a reopen also reruns the tagging hook.
    if (!client_->Active())
        OpenClient();
}

void TqlLocateClient::RefreshClients()
{
    // A closed table is not refreshed, but focus still returns to the search box.
    if (client_->Active())
        client_->Refresh();
    IncSearch->setFocus(Qt::OtherFocusReason);
}

Main::WindowsState::ClientManagement TqlLocateClient::SavedState()
{
    // The counterpart of ApplySettings' registry values. The user name is recorded so a later
    // start restores the on-line client only for the same user.
    Main::WindowsState::ClientManagement state;
    state.width = width();
    state.height = height();
    state.index = client_->IndexName();
    state.userName = Vexa::WindowsUserName();
    state.filter = Main::ClientListFilter;
    state.stayOnTop = StayOnTop();
    return state;
}
