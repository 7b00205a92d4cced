/*
 * Shows the current-year database's state: the engine's version, the alias, folder, file and
 * transaction state, file size, table count and a connection lamp. The constructor reads all of it
 * once from the db::Database it is given; only the lamp changes afterwards. When the database is
 * not connected, Timer1 swaps the lamp between red and dark each second through SetIcon, which
 * keeps iconId_ in step with the picture, and closeEvent stops the timer. The global
 * AboutQuillantDB points at the dialog last built, and the destructor clears it only when it still
 * points at that dialog.
 */
#include "shell/AboutDB.h"

#include "platform/db/Database.h"
#include "platform/rtl/Format.h"
#include "foundation/MainSettings.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <sqlite3.h>

namespace {

// Ids for SetIcon and IconId; ConnectionIcon gives each a lamp colour.
constexpr int kIconOff = 34;
constexpr int kIconNotConnected = 35;
constexpr int kIconRestricted = 36;
constexpr int kIconConnected = 37;

// The connection icons: a lamp, dark while blinking off, red when not
// connected, amber for a connection that cannot write, green when connected.
QPixmap ConnectionIcon(int id)
{
    QColor lamp;
    switch (id) {
    case kIconNotConnected: lamp = QColor(0xD0, 0x20, 0x20); break;
    case kIconRestricted: lamp = QColor(0xF0, 0xA0, 0x10); break;
    case kIconConnected: lamp = QColor(0x20, 0xB0, 0x30); break;
    // kIconOff and any id not listed get the dark grey lamp.
    default: lamp = QColor(0x70, 0x70, 0x70); break;
    }
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // The glow's centre sits up and left of the circle's centre at (16,16), so the highlight falls
    // on the lamp's upper left.
    QRadialGradient glow(QPointF(12, 12), 16);
    glow.setColorAt(0, lamp.lighter(170));
    glow.setColorAt(1, lamp);
    p.setPen(QPen(lamp.darker(160), 1.5));
    p.setBrush(glow);
    // A 26-pixel circle with a 3-pixel border inside the 32-pixel icon.
    p.drawEllipse(QRectF(3, 3, 26, 26));
    return icon;
}

// The database picture: a stack of disks.
QPixmap DatabasePicture()
{
    QPixmap picture(64, 80);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body(0x3A, 0x6E, 0xA5);
    p.setPen(QPen(body.darker(150), 1.5));
    // Disks are drawn from the bottom up, so each upper disk's body and base cover the lid of the
    // one below; tops fall at 50, 30 and 10.
    for (int disk = 2; disk >= 0; --disk) {
        const qreal top = 10 + 20 * disk;
        p.setBrush(body);
        // Body rectangle, then a bottom ellipse that rounds the base, then a lighter ellipse for
        // the lid, half above the top.
        p.drawRect(QRectF(6, top, 52, 20));
        p.drawEllipse(QRectF(6, top + 12, 52, 16));
        p.setBrush(body.lighter(140));
        p.drawEllipse(QRectF(6, top - 8, 52, 16));
    }
    return picture;
}

QLabel* Caption(const QString& text, QWidget* parent)
{
    // Bold caption for the left column.
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLabel* Value(const char* name, QWidget* parent)
{
    // Empty value label, named so it can be found; the constructor fills its text.
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

QString TAboutQuillantDB::SizeText(const QString& fileName)
{
    QFile file(fileName);
    // An unreadable file gives an empty string, so the size label stays blank.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const double bytes = double(file.size());
    // The byte count, then KB with one decimal: 1536 bytes gives "(1536 Bytes, 1.5 KB)".
    return rtl::Format(QStringLiteral("(%g Bytes, %.1f KB)"), {bytes, bytes / 1024});
}

TAboutQuillantDB::TAboutQuillantDB(db::Database& database, const QString& password, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("AboutQuillantDB"));
    // Four characters of the year tag, starting at the third.
    const QString year = QString::fromLatin1(Main::kYearTag).mid(2, 4);
    setWindowTitle(QStringLiteral("About Quillant's ") + year + QStringLiteral(" Database"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    // The engine of this build stands where the original named its own product.
    QLabel* product = Caption(QStringLiteral("SQLite"), panel);
    QFont large = product->font();
    // The engine's name is shown four points larger than the dialog's font.
    large.setPointSize(large.pointSize() + 4);
    product->setFont(large);
    Label2 = Value("Label2", panel);
    // Bold and right-aligned, so the status sits at the right end of the version row.
    Label1 = Caption(QString(), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3 = Value("Label3", panel);
    Label9 = Value("Label9", panel);
    Label9->setFixedWidth(300);
    Label11 = Value("Label11", panel);
    Label6 = Value("Label6", panel);
    Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label7 = Value("Label7", panel);
    Image1 = Value("Image1", panel);
    Image1->setFixedSize(32, 32);
    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("Image2"));
    picture->setPixmap(DatabasePicture());
    picture->setAlignment(Qt::AlignTop);

    // Column 0 holds the captions, columns 1 and 2 the values; only the version row puts a second
    // value, the status, in column 2.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->addWidget(product, 0, 0, 1, 2);
    grid->addWidget(Image1, 0, 2, Qt::AlignRight);
    grid->addWidget(Caption(QStringLiteral("Version: "), panel), 1, 0);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(Label1, 1, 2);
    grid->addWidget(Caption(QStringLiteral("Alias: "), panel), 2, 0);
    grid->addWidget(Label3, 2, 1, 1, 2);
    grid->addWidget(Caption(QStringLiteral("Folder:"), panel), 3, 0);
    grid->addWidget(Label9, 3, 1, 1, 2);
    grid->addWidget(Caption(QStringLiteral("File:"), panel), 4, 0);
    grid->addWidget(Label11, 4, 1, 1, 2);
    grid->addWidget(Caption(QStringLiteral("Tables:"), panel), 5, 0);
    auto* tablesRow = new QHBoxLayout;
    tablesRow->addWidget(Label6);
    tablesRow->addSpacing(12);
    tablesRow->addWidget(Label7, 1);
    grid->addLayout(tablesRow, 5, 1, 1, 2, Qt::AlignLeft);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(picture);
    panelLayout->addLayout(grid, 1);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    // OK closes the dialog as accepted.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A one-second blink, started only when the database is not connected.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TAboutQuillantDB::Timer1Timer);

    // Several programs share the file: the engine works in multi-user mode on every file.
    Label2->setText(QString::fromLatin1(sqlite3_libversion()) +
                    (database.IsMemory() ? QString() : QStringLiteral(" (Network Ready)")));
    Label3->setText(QString::fromLatin1(Main::kYearTag));
    const QFileInfo file(database.FileName());
    const QString folder = file.absolutePath();
    Label9->setText(folder);
    Label9->setToolTip(folder + QLatin1Char('|'));
    // Label9 is fixed at 300 pixels; a folder whose text measures more than 150 pixels in the
    // dialog's font gets 8 points, e.g. 200 pixels gives 300 < 400.
    if (Label9->width() < 2 * fontMetrics().horizontalAdvance(folder)) {
        QFont small = Label9->font();
        small.setPointSize(8);
        Label9->setFont(small);
    }
    Label7->setText(SizeText(database.FileName()));
    // The file's name followed by whether a transaction is open now.
    Label11->setText(file.fileName() + (database.InTransaction() ? QStringLiteral("  [ In Transaction ]")
                                                                 : QStringLiteral(" [ No Transactions Pending ]")));
    // Not connected: red lamp blinking, and the table count stays blank.
    if (!database.Connected()) {
        SetIcon(kIconNotConnected);
        Image1->setToolTip(QStringLiteral("You are not connected|"));
        // The status reads "(NOT AUTHORIZED)" only when no password was given; otherwise it stays
        // empty.
        if (password.isEmpty())
            Label1->setText(QStringLiteral("(NOT AUTHORIZED)"));
        Timer1->start();
    } else {
        SetIcon(kIconConnected);
        Image1->setToolTip(QStringLiteral("You are connected|"));
        // The engine here never opens a file for one program alone, so a
        // connection is either shared or read-only.
        if (database.IsReadOnly()) {
            Label1->setText(QStringLiteral("(READ ONLY)"));
            // Replaces the green lamp just set with amber.
            SetIcon(kIconRestricted);
        }
        Label6->setText(QString::number(database.TableNames().size()));
    }

    // The size must be final before centring on the primary screen.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    AboutQuillantDB = this;
}

TAboutQuillantDB::~TAboutQuillantDB()
{
    if (AboutQuillantDB == this)
        AboutQuillantDB = nullptr;
}

void TAboutQuillantDB::SetIcon(int id)
{
    iconId_ = id;
    Image1->setPixmap(ConnectionIcon(id));
}

void TAboutQuillantDB::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Above the other windows that stay on top.
    lower();
    raise();
}

void TAboutQuillantDB::closeEvent(QCloseEvent* event)
{
    // Stopped on close so the lamp no longer changes.
    Timer1->stop();
    QDialog::closeEvent(event);
}

// Swaps 35 and 34 on each tick; any other id becomes 35, but the timer runs only in the
// not-connected case.
void TAboutQuillantDB::Timer1Timer() { SetIcon(iconId_ == kIconNotConnected ? kIconOff : kIconNotConnected); }
