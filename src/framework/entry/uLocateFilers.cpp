/*
 * Lists the clients whose non-void returns went to one TIN. The caller clears the list, sets the
 * TIN, which also becomes the caption, adds one row per return, and shows the dialog. Print sends
 * the list to a shared printer with the window title as its heading. Any close clears the main
 * window's message line.
 */
#include "framework/entry/uLocateFilers.h"

#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "reports/ListPrint.h"
#include "dialogs/TopMostDialogs.h"
#include "platform/ui/Guard.h"
#include "printing/PrintTListView.h"
#include "foundation/FormTypes.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Filers Who Issued a (Non-Void) Return to TIN = ");

// Matches the table name's first four characters against each form type's table prefix; when
// nothing matches, the raw table name is returned.
QString FormTitleOfTable(const QString& tableName)
{
    const QString prefix = tableName.left(4);
    for (const TFormTypeInfo& row : Main::FormTypes)
        if (prefix == QLatin1String(row.TablePrefix))
            return QString::fromLatin1(row.Title);
    return tableName;
}

}  // namespace

TfmLocateFilers::TfmLocateFilers(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmLocateFilers"));
    setWindowTitle(kCaption);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Grid lines between the cells, as in the report list of the original look.
    ListView1->setStyleSheet(QStringLiteral("QTreeWidget::item { border-right: 1px solid #d0d0d0; "
                                            "border-bottom: 1px solid #d0d0d0; }"));
    ListView1->setHeaderLabels({QStringLiteral("Client ID"), QStringLiteral("Tax Form"), QStringLiteral("Taxpayer ID"),
                                QStringLiteral("Assigned ID")});
    // Columns 1 to 3 are centred, while Client ID keeps the default alignment.
    for (int c = 1; c < 4; ++c)
        ListView1->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    ListView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ListView1->setMinimumSize(460, 220);

    btnPrint = new QPushButton(QStringLiteral("&Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setToolTip(QStringLiteral("Print this list|"));
    btnPrint->setAutoDefault(false);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPrint);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);

    connect(btnPrint, &QPushButton::clicked, this, ui::Guarded([this](bool) { btnPrintClick(); }));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Only the first instance becomes the shared one.
    if (!fmLocateFilers)
        fmLocateFilers = this;
}

TfmLocateFilers::~TfmLocateFilers()
{
    if (fmLocateFilers == this)
        fmLocateFilers = nullptr;
}

void TfmLocateFilers::ClearList() { ListView1->clear(); }

void TfmLocateFilers::SetTIN(const QString& tin)
{
    tin_ = tin;
    setWindowTitle(kCaption + tin);
}

void TfmLocateFilers::AddFiler(const QString& clientId, const QString& tableName, int counter,
                               const QString& formattedTIN)
{
    // The counter goes through Vexa::PadLeftZeros with width 10 before it is shown.
    auto* item = new QTreeWidgetItem(ListView1, {clientId, FormTitleOfTable(tableName), formattedTIN,
                                                 Vexa::PadLeftZeros(10, QString::number(counter))});
    for (int c = 1; c < 4; ++c)
        item->setTextAlignment(c, Qt::AlignCenter);
}

QPrinter& TfmLocateFilers::Printer()
{
    // A function-local static: one printer, created on first use, whose settings carry from one
    // print to the next.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

void TfmLocateFilers::btnPrintClick()
{
    // The window title, which holds the TIN, serves as the report heading.
    ListPrint::PrintOnReportPrinter(this, Printer(), windowTitle(), *ListView1);
}

void TfmLocateFilers::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    // Raised and activated so the list shows in front of the other stay-on-top windows.
    activateWindow();
}

void TfmLocateFilers::done(int result)
{
    // Runs on OK, Close and Escape alike, clearing the main window's message before the dialog
    // closes.
    Main::Window().ClearMessage();
    QDialog::done(result);
}
