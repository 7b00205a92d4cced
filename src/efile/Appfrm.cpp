/*
 * Shows a table of filer rows with Append and Cancel, or, in view-only mode, Delete and Close.
 * Every way out, Escape included, ends in done, which stops the blink timer and clears the main
 * window's message before closing. ViewOnly has to be set before the dialog is shown, since
 * showEvent decides from it whether Append appears. After the modal run the caller reads the
 * result, mrAppend or mrCancel, and DeleteIndex, which is nonzero only when a deletion was
 * confirmed.
 */
#include "efile/Appfrm.h"

#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "reports/ListPrint.h"
#include "dialogs/TopMostDialogs.h"
#include "platform/ui/Guard.h"
#include "printing/PrintTListView.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Put before the selected filer's name while the delete confirmation is open, so the row being
// asked about stands out; the name is restored after the answer.
const QString kArrow = QStringLiteral("==> ");
const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

// A tool window kept above the others, so the list stays in front of the main window while the
// operator decides.
TfrmAppend::TfrmAppend(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmAppend"));

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setAllColumnsShowFocus(true);
    // A fixed-width font keeps the ids and counts in the cells aligned character for character.
    ListView1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Grid lines between the cells, as in the report list of the original look.
    ListView1->setStyleSheet(QStringLiteral("QTreeWidget::item { border-right: 1px solid #d0d0d0; "
                                            "border-bottom: 1px solid #d0d0d0; }"));
    ListView1->setHeaderLabels({QStringLiteral("Filer's Name"), QStringLiteral("Taxpayer Id"), QStringLiteral("CFSP"),
                                QStringLiteral("Year"), QStringLiteral("Form"), QStringLiteral("Recipients"),
                                QStringLiteral("CORR-G"), QStringLiteral("CORR-C")});
    // Starts at 1: the filer's name in column 0 keeps the default alignment, and the other seven
    // headers are centred.
    for (int c = 1; c < ListView1->columnCount(); ++c)
        ListView1->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    ListView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ListView1->setMinimumSize(640, 240);

    lbARecords = new QLabel(this);
    lbARecords->setObjectName(QStringLiteral("lbARecords"));
    lbFilerOnFile = new QLabel(QStringLiteral("FILER ALREADY EXISTS IN THIS TRANSMITTAL"), this);
    lbFilerOnFile->setObjectName(QStringLiteral("lbFilerOnFile"));
    lbFilerOnFile->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    lbFilerOnFile->setVisible(false);

    bPrint = new QPushButton(QStringLiteral("&Print"), this);
    bPrint->setObjectName(QStringLiteral("bPrint"));
    bPrint->setToolTip(QStringLiteral("Print this list"));
    // Not auto-default, so Enter presses bAppend, the default button, rather than whichever button
    // has the focus.
    bPrint->setAutoDefault(false);
    bDelete = new QPushButton(QStringLiteral("&Delete"), this);
    bDelete->setObjectName(QStringLiteral("bDelete"));
    bDelete->setToolTip(QStringLiteral("Delete a filer from this transmittal"));
    bDelete->setAutoDefault(false);
    // Shown only by SetViewOnly(true).
    bDelete->setVisible(false);
    bAppend = new QPushButton(QStringLiteral("&Append"), this);
    bAppend->setObjectName(QStringLiteral("bAppend"));
    bAppend->setDefault(true);
    bCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setAutoDefault(false);

    auto* status = new QHBoxLayout;
    status->addWidget(lbARecords);
    status->addStretch();
    status->addWidget(lbFilerOnFile);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bPrint);
    buttons->addStretch();
    buttons->addWidget(bAppend);
    buttons->addWidget(bDelete);
    buttons->addSpacing(8);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1, 1);
    layout->addLayout(status);
    layout->addLayout(buttons);

    blink_.setInterval(1000);
    // Each timeout flips the label, so with the 1000 ms interval it is on one second and off the
    // next.
    connect(&blink_, &QTimer::timeout, this, [this] { lbFilerOnFile->setVisible(!lbFilerOnFile->isVisible()); });
    connect(bPrint, &QPushButton::clicked, this, ui::Guarded([this](bool) { bPrintClick(); }));
    connect(bDelete, &QPushButton::clicked, this, ui::Guarded([this](bool) { bDeleteClick(); }));
    // Append and Cancel close through the overridden done, so either one stops the timer and
    // clears the message.
    connect(bAppend, &QPushButton::clicked, this, [this] { done(mrAppend); });
    connect(bCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TfrmAppend::~TfrmAppend() = default;

void TfrmAppend::SetViewOnly(bool value)
{
    ViewOnly = value;
    // Delete is shown exactly when view-only; Append is hidden later, in showEvent, from ViewOnly.
    bDelete->setVisible(value);
    if (value)
        bCancel->setText(QStringLiteral("&Close"));
}

void TfrmAppend::MarkFilerOnFile()
{
    filerOnFile_ = true;
    lbFilerOnFile->setVisible(true);
    // The label starts visible, and the first timeout, a second later, hides it.
    blink_.start();
}

QPrinter& TfrmAppend::Printer()
{
    // One printer for the whole program, made on the first call: settings chosen for one print are
    // kept for the next, across dialogs.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

void TfrmAppend::bDeleteClick()
{
    // Cleared first, so a missing selection or a No answer leaves 0, which the caller reads as no
    // deletion.
    DeleteIndex = 0;
    lower();
    raise();
    QTreeWidgetItem* item = ListView1->currentItem();
    // With no selected row, the operator is told to click a filer and the dialog stays open.
    if (!item || !item->isSelected()) {
        Vexa::MessageBoxText(QStringLiteral("Click on the ") + ListView1->headerItem()->text(0) +
                                 QStringLiteral(" and try again!"),
                             QStringLiteral("Delete from Transmittal"), 1, 0, 2);
        return;
    }
    const QString name = item->text(0);
    item->setText(0, kArrow + name);
    const bool yes = Vexa::ConfirmDelete(kCrLf + name + kCrLf + kCrLf + QStringLiteral("from this transmittal"), true);
    // The plain name goes back whatever the answer.
    item->setText(0, name);
    if (yes)
        DeleteIndex = ListView1->indexOfTopLevelItem(item) + 1;
    // Closes with mrCancel only after a confirmed deletion; the caller tells a deletion from a
    // cancel by DeleteIndex.
    if (DeleteIndex > 0)
        done(mrCancel);
}

void TfrmAppend::bPrintClick()
{
    // The printed heading is the window title, " - " and the text of lbARecords.
    ListPrint::PrintOnReportPrinter(this, Printer(), windowTitle() + QStringLiteral(" - ") + lbARecords->text(),
                                    *ListView1);
}

void TfrmAppend::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // In view-only mode Append is both hidden and disabled, so Enter cannot trigger it as the
    // default button either.
    bAppend->setEnabled(!ViewOnly);
    bAppend->setVisible(!ViewOnly);
    // The size settles first, since the position below is worked out from width() and height().
    adjustSize();
    // Centred across the screen, its bottom the usual margin above the screen's.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // For a 1920-wide screen at x 0 and a 700-wide dialog, x is (1920 - 700) / 2 = 610.
        move(area.x() + (area.width() - width()) / 2, Vexa::BottomAlignedTop(height()));
    }
    raise();
    activateWindow();
}

void TfrmAppend::done(int result)
{
    // Stopping the timer here keeps it from toggling a label of a closed dialog.
    blink_.stop();
    Main::Window().ClearMessage();
    QDialog::done(result);
}

// Escape and the close box would otherwise end with QDialog::Rejected (0); going through done
// gives callers mrCancel (2) and the same clean-up.
void TfrmAppend::reject() { done(mrCancel); }
