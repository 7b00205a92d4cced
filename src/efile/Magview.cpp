/*
 * Shows an IRS transmittal file of 750-position records in a window with a tree on the left and a
 * paged, column-ruled list on the right. OpenFile clears the tree and calls LoadFile, which checks
 * the file with Magview::Complies and hands it to ReadRecords. ReadRecords reads it in blocks and
 * keeps the records of kinds A, B, C, F, K and T in Lines. AddToTree hangs each A record under its
 * form node and each B record under the last A, and F4804 collects values from every kept record.
 * ShowPage then fills the list with one page of PageSize lines. TreeChange and ListBoxChange keep
 * the two sides in step through nodesByRecord_ and the syncing_ flag. One viewer at a time lives
 * in the file-level pointer, which ShowTransmittalViewer either raises or fills.
 */
#include "efile/Magview.h"

#include "efile/AppendUndo.h"

#include "efile/EfileFolders.h"
#include "efile/F4804.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "controls/Drawing.h"
#include "dialogs/TopMostDialogs.h"
#include "dialogs/Wait.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/DateFormat.h"
#include "platform/spool/Printers.h"
#include "platform/ui/Guard.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>
#include <cerrno>
#include <cmath>

namespace {

const QString kViewerCaption = QStringLiteral("Prepare IRS Transmittal 4804...");
const QString kOpenTitle = QStringLiteral("Open Transmittal File");
const QString kOpenFilter = QStringLiteral("IRSTAX (IRSTAX);;All Files (*)");
const QString kPrintTransmittals = QStringLiteral("&Print Transmittals...");
const QString kPrint4804 = QStringLiteral("&Print 4804...");
const QString kLoading = QStringLiteral("Loading IRSTAX...");
const QString kBadFileCaption = QStringLiteral("Bad Transmittal File");
const QString kListFont = QStringLiteral("Courier New");
const QString kRecordPrefix = QStringLiteral("Record: ");
// The record kinds the viewer shows; any other line is skipped.
const QString kRecordKinds = QStringLiteral("ABCFKT");

// A node's UserRole data is either the 1-based number of its record in Lines or one of these
// negative marks. TreeChange treats any negative value as a node that has no record.
constexpr int kRootValue = -1;
constexpr int kFormValue = -2;
constexpr int kRulerHeight = 28;

// The tree's form types in their order, "UNKNOWN" last.
const QStringList& FormNames()
{
    // The order must match ClearTree's formNodes_, because AddToTree finds a form node by its
    // index here. Every value FormOfTypeOfReturn returns, "UNKNOWN" included, is in this list, so
    // indexOf never gives -1.
    static const QStringList names = {
        "1097-BTC", "1098",    "1098-C",   "1098-E",   "1098-T", "1099-A",   "1099-B",  "1099-C",
        "1099-CAP", "1099-DIV", "1099-G",   "1099-H",   "1099-INT", "1099-K", "1099-LTC", "1099-MISC",
        "1099-OID", "1099-PATR", "1099-Q",  "1099-R",   "1099-S", "1099-SA",  "3921",    "3922",
        "5498",     "5498-ESA", "5498-SA",  "8935",     "W-2G",   "UNKNOWN"};
    return names;
}

// The pictures of the tree, by their index.
enum Picture { NoClient, ClientClosed, Person, Form, Root, PersonSit, ClientOpen, ErrRecord, PictureCount };

// Each picture is drawn in code on a 14×14 transparent pixmap. The .5 offsets put the 1-pixel
// antialiased lines onto whole pixels.
QPixmap DrawPicture(Picture picture)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    switch (picture) {
    case NoClient:
    case Form:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 0.5, 9, 13));
        if (picture == Form)
            for (int y = 3; y <= 10; y += 2)
                p.drawLine(QPointF(4, y + 0.5), QPointF(10, y + 0.5));
        break;
    case ClientClosed:
    case ClientOpen:
        p.setBrush(QColor(0xE8, 0xC0, 0x50));
        p.drawRect(QRectF(0.5, 3.5, 13, 9));
        if (picture == ClientOpen) {
            p.setBrush(QColor(0xF8, 0xE0, 0x90));
            p.drawPolygon(QPolygonF({QPointF(0.5, 12.5), QPointF(3.5, 6.5), QPointF(13.5, 6.5), QPointF(11.5, 12.5)}));
        }
        break;
    case Person:
    case PersonSit:
        p.setBrush(picture == Person ? QColor(0x30, 0x60, 0xC0) : QColor(0xA0, 0xB8, 0xE0));
        p.drawEllipse(QRectF(4.5, 0.5, 5, 5));
        p.drawRoundedRect(QRectF(2.5, 6.5, 9, 7), 3, 3);
        break;
    case Root:
        p.setBrush(QColor(0xC0, 0xC0, 0xC0));
        p.drawRect(QRectF(0.5, 4.5, 13, 6));
        p.setBrush(Qt::green);
        p.drawEllipse(QRectF(10, 6.5, 2, 2));
        break;
    case ErrRecord:
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(QPointF(2, 2), QPointF(12, 12));
        p.drawLine(QPointF(12, 2), QPointF(2, 12));
        break;
    // PictureCount only counts the pictures, so its pixmap stays fully transparent.
    case PictureCount:
        break;
    }
    return pixmap;
}

// A node's picture, with the one it shows while selected.
QIcon NodeIcon(Picture normal, Picture selected)
{
    // The pictures are drawn once, on the first call, which is detected by the first pixmap still
    // being null. Every later icon reuses them.
    static std::array<QPixmap, PictureCount> pictures;
    if (pictures[0].isNull())
        for (int i = 0; i < PictureCount; ++i)
            pictures[std::size_t(i)] = DrawPicture(Picture(i));
    QIcon icon(pictures[std::size_t(normal)]);
    // In QIcon's Selected mode the second picture shows, so, for example, a payer's closed folder
    // shows open while it is selected.
    icon.addPixmap(pictures[std::size_t(selected)], QIcon::Selected);
    return icon;
}

int NodeValue(const QTreeWidgetItem* node) { return node->data(0, Qt::UserRole).toInt(); }

// The constructor sets this pointer and the destructor clears it. ShowTransmittalViewer and
// Viewer() read it to find the open window.
TMagViewer* viewer = nullptr;

}  // namespace

// ---- TNewListBox ----------------------------------------------------------------

TNewListBox::TNewListBox(QWidget* parent) : QListWidget(parent)
{
    // Scrolling per pixel makes the horizontal scroll value a pixel offset, which the viewer takes
    // as ScrollPos to move the ruler by the same amount.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TNewListBox::HorizontalScrolled);
}

void TNewListBox::paintEvent(QPaintEvent* e)
{
    QListWidget::paintEvent(e);
    // The value kOffScreen means no bar is drawn.
    if (barX_ == kOffScreen)
        return;
    QPainter p(viewport());
    // XOR with white inverts the pixels of a column one 'W' wide, so the text under the bar stays
    // readable. It is drawn after the base paint so that it lies on top.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(QRect(barX_, 0, fontMetrics().horizontalAdvance(QLatin1Char('W')), viewport()->height()), Qt::white);
}

void TNewListBox::MoveBar(int x)
{
    barX_ = x;
    viewport()->update();
}

void TNewListBox::mousePressEvent(QMouseEvent* e)
{
    // The right button never reaches the base class, so it moves the bar without changing the
    // selection.
    if (e->button() != Qt::RightButton) {
        QListWidget::mousePressEvent(e);
        return;
    }
    // Qt keeps the mouse on the widget while a button is down.
    tracking_ = true;
    MoveBar(e->position().toPoint().x());
}

void TNewListBox::mouseMoveEvent(QMouseEvent* e)
{
    if (!tracking_) {
        QListWidget::mouseMoveEvent(e);
        return;
    }
    MoveBar(e->position().toPoint().x());
}

void TNewListBox::mouseReleaseEvent(QMouseEvent* e)
{
    // While the bar is tracking, only a right-button release ends it; releases of other buttons go
    // to the base class.
    if (!tracking_ || e->button() != Qt::RightButton) {
        QListWidget::mouseReleaseEvent(e);
        return;
    }
    tracking_ = false;
    MoveBar(kOffScreen);
}

// ---- TMagViewer -----------------------------------------------------------------

TMagViewer::TMagViewer(QWidget* parent) : QMainWindow(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("MagViewer"));
    // Closing the window destroys it. The destructor then clears viewer, so the next
    // ShowTransmittalViewer creates a fresh window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kViewerCaption);
    viewer = this;

    File1 = menuBar()->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    Open1 = File1->addAction(QStringLiteral("&Open..."));
    Open1->setObjectName(QStringLiteral("Open1"));
    Print1 = File1->addAction(kPrintTransmittals);
    Print1->setObjectName(QStringLiteral("Print1"));
    Close1 = File1->addAction(QStringLiteral("&Close"));
    Close1->setObjectName(QStringLiteral("Close1"));
    View1 = menuBar()->addMenu(QStringLiteral("&View"));
    View1->setObjectName(QStringLiteral("View1"));
    Properties1 = View1->addAction(QStringLiteral("P&roperties..."));
    Properties1->setObjectName(QStringLiteral("Properties1"));
    connect(Open1, &QAction::triggered, this, [this] { ui::Guard([this] { Open1Click(); }); });
    connect(Print1, &QAction::triggered, this, [this] { ui::Guard([this] { Print1Click(); }); });
    connect(Close1, &QAction::triggered, this, &QWidget::close);
    connect(Properties1, &QAction::triggered, this, [this] { ui::Guard([this] { Properties1Click(); }); });

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Tree = new QTreeWidget(Splitter1);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    Tree->setIconSize(QSize(14, 14));
    auto* right = new QWidget(Splitter1);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    RulerPanel = new QWidget(right);
    RulerPanel->setObjectName(QStringLiteral("RulerPanel"));
    RulerPanel->setFixedHeight(kRulerHeight);
    PaintBox1 = new QWidget(RulerPanel);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    auto* rulerLayout = new QHBoxLayout(RulerPanel);
    rulerLayout->setContentsMargins(0, 0, 0, 0);
    rulerLayout->addWidget(PaintBox1);
    // PaintBox1 paints nothing of its own; eventFilter draws the ruler on it.
    PaintBox1->installEventFilter(this);
    ListBox1 = new TNewListBox(right);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFrameShape(QFrame::NoFrame);
    ListBox1->setFont(QFont(kListFont, 10));
    rightLayout->addWidget(RulerPanel);
    rightLayout->addWidget(ListBox1, 1);
    Splitter1->addWidget(Tree);
    Splitter1->addWidget(right);
    Splitter1->setStretchFactor(1, 1);
    setCentralWidget(Splitter1);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    Panel0 = new QLabel(status);
    Panel0->setObjectName(QStringLiteral("Panel0"));
    Panel0->setFixedWidth(100);
    Panel1 = new QLabel(status);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    status->addWidget(Panel0);
    status->addWidget(Panel1, 1);
    setStatusBar(status);

    connect(Tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { ui::Guard([this, node] { TreeChange(node); }); });
    connect(Tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { ui::Guard([this, node] { TreeChange(node); }); });
    connect(ListBox1, &QListWidget::currentRowChanged, this,
            [this](int row) { ui::Guard([this, row] { ListBoxChange(row); }); });
    connect(ListBox1, &TNewListBox::HorizontalScrolled, this, [this](int position) {
        // The list's pixel offset becomes the ruler's source x, so the column numbers follow the
        // text as it scrolls.
        ScrollPos = position;
        PaintBox1->update();
    });

    // The open dialog starts in the folder of the IRS files while it exists.
    const QString irsFolder = EfileFolders::Read(EfileFolders::kIrsTax, Main::IrsFolder);
    OpenDialog1.Title = kOpenTitle;
    OpenDialog1.Filter = kOpenFilter;
    OpenDialog1.InitialDir = !irsFolder.isEmpty() && QFileInfo(irsFolder).isDir() ? irsFolder : QDir::rootPath();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry().adjusted(0, 0, -2, -2));
    setWindowState(Qt::WindowMaximized);
    ListBox1->addItems(QStringList(51, QString()));
    setAcceptDrops(true);
    // Opened stays false until Open1Click runs, and ShowTransmittalViewer closes a window whose
    // dialog was cancelled.
    Opened = false;
}

TMagViewer::~TMagViewer()
{
    if (viewer == this)
        viewer = nullptr;
}

void TMagViewer::Open1Click()
{
    Opened = true;
    OpenDialog1.FileName.clear();
    // The dialog shows over a smaller viewer, so that both can be seen.
    const QRect geometry = this->geometry();
    const Qt::WindowStates state = windowState();
    setWindowState(Qt::WindowNoState);
    // The window is halved from its full size before the dialog; the geometry and then the state
    // are restored after it, so a maximized viewer returns maximized.
    resize(geometry.width() / 2, geometry.height() / 2);
    const bool chosen = OpenDialog1.Execute(this);
    setGeometry(geometry);
    setWindowState(state);
    if (!chosen) {
        Opened = false;
        return;
    }
    // Pending events, such as the repaint of the restored window, are handled before the long load
    // starts.
    QCoreApplication::processEvents();
    OpenFile(OpenDialog1.FileName);
}

void TMagViewer::OpenFile(const QString& fileName)
{
    // A missing file raises before FileName or the tree change, so whatever was shown stays as it
    // was.
    if (!QFileInfo::exists(fileName))
        Vexa::RaiseError(Vexa::ErrorText(ENOENT));
    FileName = fileName;
    ClearTree();
    // Each file starts from 750 positions per record and 2048 list lines per page.
    RecordLength = 750;
    PageSize = 2048;
    LoadFile();
}

void TMagViewer::ClearTree()
{
    Tree->clear();
    nodesByRecord_.clear();
    formNodes_.clear();
    lastPayer_ = nullptr;
    // The tree owns the root. The form nodes are made in FormNames order, so formNodes_[i] is the
    // node for FormNames()[i].
    root_ = new QTreeWidgetItem(Tree, {FileName});
    root_->setData(0, Qt::UserRole, kRootValue);
    root_->setIcon(0, NodeIcon(Root, Root));
    for (const QString& name : FormNames()) {
        auto* node = new QTreeWidgetItem(root_, {name});
        node->setData(0, Qt::UserRole, kFormValue);
        node->setIcon(0, NodeIcon(NoClient, NoClient));
        formNodes_ << node;
    }
    Print1->setText(kPrint4804);
}

void TMagViewer::LoadFile()
{
    Lines.clear();
    AppendUndo::RecoverBeforeReading(FileName);
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        Vexa::RaiseError(Vexa::LastErrorText());
    FileSize = file.size();
    // For example, a file of 1500 bytes gives 1500 / 750 + 1 = 3. The progress bar runs to this
    // number and Properties shows it less one as the record count.
    LineCount = int(FileSize / RecordLength + 1);
    // A file complies when its size is a multiple of 750, its first byte is 'T', and positions 500
    // to 507 hold "00000001". peek leaves the read position at the start, so reading still begins
    // with the first record.
    if (!Magview::Complies(FileSize, file.peek(RecordLength))) {
        Vexa::MessageBoxText(QStringLiteral("File specification \"") + FileName +
                                 QStringLiteral("\" does not comply with IRS Publication 1220."),
                             kBadFileCaption, 1, 0, 3);
        // With WA_DeleteOnClose, close() deletes the window, so the method returns at once without
        // touching members.
        close();
        return;
    }

    TfrmQLWait wait(this);
    wait.setWindowTitle(kLoading);
    wait.ProgressBar->setMaximum(LineCount);
    wait.show();
    LastPage = Magview::LastPageOf(LineCount, PageSize);

    // The nodes are built apart from the tree, which takes them at once at the end.
    Tree->takeTopLevelItem(0);
    try {
        ReadRecords(file, *wait.ProgressBar);
    } catch (...) {
        // On an error the root goes back into the tree before rethrowing, so the tree is not left
        // empty with root_ pointing at a detached node.
        Tree->addTopLevelItem(root_);
        throw;
    }
    Tree->addTopLevelItem(root_);

    root_->setExpanded(true);
    // Form nodes that got no payer are removed. The list is cleared because its pointers may now
    // be deleted.
    for (QTreeWidgetItem* node : std::as_const(formNodes_))
        if (node->childCount() == 0)
            delete node;
    formNodes_.clear();
    Tree->setCurrentItem(root_);

    // A ShownPage of -1 matches no page, so ShowPage always refills the list for the new file.
    ShownPage = -1;
    CurrentPage = 0;
    DrawRuler();
    ShowPage();
    if (!isVisible())
        show();
}

void TMagViewer::ReadRecords(QFile& file, QProgressBar& bar)
{
    // The payee records held by F4804 are reset before CollectTransmittalValues sees any record of
    // this file.
    F4804::ResetPayeeRecords();
    int step = 0;
    const auto takeLine = [&](QByteArrayView bytes) {
        // A CRLF file leaves a '\r' before each '\n', and it is dropped here.
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        const QString line = cp1252::Decode(bytes);
        // A file with no line ends arrives as one long line and is cut into records. Only records
        // whose first character is one of kRecordKinds are kept, and each one's number is its
        // 1-based place in Lines, so skipped records take no number.
        for (const QString& record : Magview::RecordsOfLine(line, RecordLength)) {
            if (!record.isEmpty() && kRecordKinds.contains(record.at(0))) {
                Lines << record;
                F4804::CollectTransmittalValues(record);
                AddToTree(record, int(Lines.size()));
            }
            // The bar moves once per record, kept or not, and events are let through every 256
            // records so that the wait window repaints.
            bar.setValue(++step);
            if (step % 256 == 0)
                QCoreApplication::processEvents();
        }
    };
    // Read in blocks and cut at the line ends: reading line by line costs
    // a buffer for every line.
    constexpr qint64 kBlock = 750 * 512;
    // pending holds what follows the last '\n' of a block until the next block completes it. For
    // example, a block ending mid-record carries that record's start forward.
    QByteArray pending;
    for (QByteArray block = file.read(kBlock); !block.isEmpty(); block = file.read(kBlock)) {
        pending += block;
        qsizetype start = 0;
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n', start)) {
            takeLine(QByteArrayView(pending).sliced(start, end - start));
            start = end + 1;
        }
        pending.remove(0, start);
    }
    // A last line with no '\n' after it is still read.
    if (!pending.isEmpty())
        takeLine(pending);
}

void TMagViewer::AddToTree(const QString& line, int recordNumber)
{
    QTreeWidgetItem* node = nullptr;
    if (line.startsWith(QLatin1Char('A'))) {
        // The type of return at positions 26 and 27 picks the form node, and positions 53 to 92
        // give the payer's label.
        const QString form = Magview::FormOfTypeOfReturn(line.mid(25, 2).trimmed());
        QTreeWidgetItem* formNode = formNodes_.at(FormNames().indexOf(form));
        formNode->setIcon(0, NodeIcon(Form, Form));
        node = new QTreeWidgetItem(formNode, {line.mid(52, 40).trimmed()});
        node->setIcon(0, NodeIcon(ClientClosed, ClientOpen));
        lastPayer_ = node;
    } else if (line.startsWith(QLatin1Char('B')) && lastPayer_) {
        // The payee's label comes from positions 248 to 287.
        node = new QTreeWidgetItem(lastPayer_, {line.mid(247, 40).trimmed()});
        node->setIcon(0, NodeIcon(PersonSit, Person));
    }
    if (!node)
        return;
    node->setData(0, Qt::UserRole, recordNumber);
    // Only records that have a node are mapped; ListBoxChange looks records up here.
    nodesByRecord_.insert(recordNumber, node);
}

QTreeWidgetItem* TMagViewer::NodeOfRecord(int recordNumber) const { return nodesByRecord_.value(recordNumber); }

void TMagViewer::ShowPage()
{
    const QFontMetrics metrics(ListBox1->font());
    // Every row is as wide as RecordLength 'X' characters plus 20 pixels.
    const QSize lineSize(RecordLength * metrics.horizontalAdvance(QLatin1Char('X')) + 20, metrics.height());
    CurrentPage = std::clamp(CurrentPage, 0, LastPage);
    if (CurrentPage != ShownPage) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The blocker stops clearing and filling from firing currentRowChanged, so ListBoxChange
        // does not run on rows that are half built.
        const QSignalBlocker block(ListBox1);
        ListBox1->hide();
        ListBox1->clear();
        // For example, page 1 with PageSize 2048 starts at Lines index 2048.
        const qsizetype first = qsizetype(CurrentPage) * PageSize;
        const qsizetype count = CurrentPage == LastPage ? Lines.size() - first : PageSize;
        if (first < Lines.size())
            ListBox1->addItems(Lines.mid(first, count));
        // Every line as wide as a whole record, so that the list scrolls to column 750.
        for (int row = 0; row < ListBox1->count(); ++row)
            ListBox1->item(row)->setSizeHint(lineSize);
        ListBox1->show();
        ShownPage = CurrentPage;
        QApplication::restoreOverrideCursor();
    }
}

void TMagViewer::DrawRuler()
{
    const QFontMetrics metrics(ListBox1->font());
    const int w = metrics.horizontalAdvance(QLatin1Char('W'));
    const int height = RulerPanel->height();
    // The ruler is 100 pixels wider than a whole record, so its end can still be drawn when the
    // list is scrolled to the far right.
    ruler_ = QPixmap(RecordLength * metrics.horizontalAdvance(QLatin1Char('X')) + 100, height);
    ruler_.fill(Drawing::BtnFace());
    QPainter p(&ruler_);
    p.setPen(Drawing::BtnHighlight());
    p.drawLine(0, 0, ruler_.width(), 0);
    p.setPen(Drawing::BtnShadow());
    p.drawLine(0, 1, ruler_.width(), 1);
    p.setPen(Qt::black);
    QFont numbers = font();
    numbers.setPointSize(7);
    p.setFont(numbers);
    const int bottom = height - 1;
    for (int n = 1; n <= RecordLength; ++n) {
        // Column n is centred on the nth character cell of the fixed-width font, plus 2 pixels.
        // With w = 8, column 1 falls at x = 6 and column 10 at x = 78.
        const int x = (n - 1) * w + w / 2 + 2;
        int tick = 5;
        // Columns 1 and every tenth column get a 15-pixel tick with the number above it, every
        // fifth column a 10-pixel tick, and all others a 5-pixel tick.
        if (n == 1 || n % 10 == 0) {
            tick = 15;
            p.drawText(QRect(x - 20, 0, 40, bottom - tick), Qt::AlignHCenter | Qt::AlignBottom, QString::number(n));
        } else if (n % 5 == 0) {
            tick = 10;
        }
        p.drawLine(x, bottom - tick, x, bottom);
    }
    PaintBox1->update();
}

bool TMagViewer::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == PaintBox1 && e->type() == QEvent::Paint) {
        QPainter p(PaintBox1);
        p.fillRect(PaintBox1->rect(), Drawing::BtnFace());
        if (!ruler_.isNull())
            p.drawPixmap(0, 0, ruler_, ScrollPos, 0, PaintBox1->width(), PaintBox1->height());
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void TMagViewer::TreeChange(QTreeWidgetItem* node)
{
    // syncing_ is set while each side moves the other, so TreeChange and ListBoxChange do not call
    // each other back.
    if (!node || syncing_)
        return;
    const int value = NodeValue(node);
    Panel1->setText(node->text(0));
    // Form nodes only clear the record number; the root also goes back to page 0.
    if (value < 0) {
        Panel0->clear();
        if (value == kRootValue) {
            CurrentPage = 0;
            ShowPage();
        }
        return;
    }
    Panel0->setText(kRecordPrefix + QString::number(value));
    // For example, record 3000 with PageSize 2048 gives page (2999) / 2048 = 1 and row 3000 − 2048
    // − 1 = 951. The min keeps any record from going past the last page.
    CurrentPage = std::min((value - 1) / PageSize, LastPage);
    ShowPage();
    syncing_ = true;
    ListBox1->setCurrentRow(value - CurrentPage * PageSize - 1);
    syncing_ = false;
    // Setting the list row takes the focus, so it is given back to the tree to keep arrow-key
    // browsing there.
    Tree->setFocus();
}

void TMagViewer::ListBoxChange(int row)
{
    if (row < 0 || syncing_ || !root_)
        return;
    // This is the reverse of TreeChange: row 951 on page 1 gives record 3000.
    const int n = row + CurrentPage * PageSize + 1;
    Panel0->setText(kRecordPrefix + QString::number(n));
    if (QTreeWidgetItem* node = NodeOfRecord(n)) {
        syncing_ = true;
        Tree->scrollToItem(node);
        Tree->setCurrentItem(node);
        syncing_ = false;
        Panel1->setText(node->text(0));
    } else {
        // A record with no node, such as a C or T record, shows the root's text, which is the file
        // name.
        Panel1->setText(root_->text(0));
    }
}

void TMagViewer::Properties1Click()
{
    const QFileInfo info(FileName);
    // Some file systems do not keep a creation time, and then the last change is shown instead.
    QDateTime created = info.birthTime();
    if (!created.isValid())
        created = info.lastModified();
    const QString crlf = QStringLiteral("\r\n");
    Vexa::InfoMessage(QStringLiteral("File Name:  ") + FileName + crlf + QStringLiteral("File Size:  ") +
                      QString::number(FileSize) + crlf + QStringLiteral("Created:  ") +
                      rtl::DateToStr(created.toUTC().date()) + crlf + QStringLiteral("Record Count:  ") +
                      QString::number(LineCount - 1) + crlf + QStringLiteral("Record Length:  ") +
                      QString::number(RecordLength));
}

void TMagViewer::Print1Click()
{
    // The ShowAgain destructor shows the viewer again on every way out: cancel, return or
    // exception.
    hide();
    struct ShowAgain {
        TMagViewer* viewer;
        ~ShowAgain() { viewer->show(); }
    } showAgain{this};
    QPrinter printer(QPrinter::HighResolution);
    spool::ApplySelection(printer);
    TTopMostPrintDialog PrintDialog1;
    // The dialog selects the printer chosen.
    if (!PrintDialog1.Execute(&printer, this))
        return;
    // The options appear only after the print dialog is accepted.
    F4804::ShowOptions(FileName, this);
}

void TMagViewer::dragEnterEvent(QDragEnterEvent* e)
{
    // Only a drop whose first URL is a local file is accepted.
    if (e->mimeData()->hasUrls() && e->mimeData()->urls().first().isLocalFile())
        e->acceptProposedAction();
}

void TMagViewer::dropEvent(QDropEvent* e)
{
    const QList<QUrl> urls = e->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    e->acceptProposedAction();
    const QString fileName = urls.first().toLocalFile();
    ui::Guard([this, fileName] { OpenFile(fileName); });
}

namespace Magview {

QString FormOfTypeOfReturn(const QString& code)
{
    static const QHash<QString, QString> forms = {
        {"BT", "1097-BTC"}, {"3", "1098"},       {"X", "1098-C"},   {"2", "1098-E"},    {"8", "1098-T"},
        {"4", "1099-A"},    {"B", "1099-B"},     {"5", "1099-C"},   {"P", "1099-CAP"},  {"1", "1099-DIV"},
        {"F", "1099-G"},    {"J", "1099-H"},     {"6", "1099-INT"}, {"MC", "1099-K"},   {"T", "1099-LTC"},
        {"A", "1099-MISC"}, {"M", "1099-SA"},    {"D", "1099-OID"}, {"7", "1099-PATR"}, {"Q", "1099-Q"},
        {"9", "1099-R"},    {"S", "1099-S"},     {"N", "3921"},     {"Z", "3922"},      {"L", "5498"},
        {"V", "5498-ESA"},  {"K", "5498-SA"},    {"U", "8935"},     {"W", "W-2G"}};
    // A code not in the table gives "UNKNOWN", which FormNames also holds.
    return forms.value(code, QStringLiteral("UNKNOWN"));
}

bool Complies(qint64 size, const QByteArray& firstRecord)
{
    return size % 750 == 0 && firstRecord.startsWith('T') && firstRecord.mid(499, 8) == "00000001";
}

int LastPageOf(int lineCount, int pageSize)
{
    // Rounded as the runtime rounds: halves to the even neighbour.
    return std::max(0, int(std::nearbyint(double(lineCount) / pageSize)) - 1);
}

QStringList RecordsOfLine(const QString& line, int recordLength)
{
    // A line no longer than a record, even an empty one, is returned whole. A longer line is cut
    // into records, the last of which may be short: for example, 1600 characters give 750, 750 and
    // 100.
    if (line.size() <= recordLength)
        return {line};
    QStringList records;
    for (qsizetype at = 0; at < line.size(); at += recordLength)
        records << line.mid(at, recordLength);
    return records;
}

void ShowTransmittalViewer(const QString& printerName, const QString&)
{
    // A viewer that is already open is only brought to the front, with no printer selection and no
    // open dialog.
    if (viewer) {
        viewer->show();
        viewer->raise();
        viewer->activateWindow();
        return;
    }
    auto* created = new TMagViewer(Main::Window().DialogParent());
    spool::SelectPrinter(int(spool::CurrentPrinters().Names().indexOf(printerName)));
    try {
        // The new window becomes visible only when LoadFile shows it. On an error it is closed,
        // and so deleted, before rethrowing.
        created->Open1Click();
    } catch (...) {
        created->close();
        throw;
    }
    if (!created->Opened)
        created->close();
}

// This returns null while no viewer is open.
QWidget* Viewer() { return viewer; }

}  // namespace Magview
