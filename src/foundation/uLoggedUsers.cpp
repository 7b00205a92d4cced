#include "foundation/uLoggedUsers.h"

#include "foundation/ActiveUsers_f.h"
#include "foundation/Vexa.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

struct Column {
    const char* field;
    int width;  // in characters
    const char* title;
};

constexpr Column kColumns[] = {
    {"UserID", 24, "Logged User"},
    {"ClientID", 15, "Active Client"},
    {"LogonDate", 19, "Logon Date"},
    {"MyGuid", 45, "Session ID"},
};

const QColor kAqua(0, 255, 255);

QString TableName() { return QString::fromLatin1(ActiveUsers_f::TableName.data(), ActiveUsers_f::TableName.size()); }

}  // namespace

TfmLoggedUsers::TfmLoggedUsers(db::Database& database, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      database_(database)
{
    setObjectName(QStringLiteral("fmLoggedUsers"));
    setWindowTitle(QStringLiteral("Users Currently Working in Quillant"));

    DBGrid1 = new QTableWidget(0, int(std::size(kColumns)), this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setVisible(false);
    const int charWidth = DBGrid1->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    int gridWidth = 0;
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        DBGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromLatin1(kColumns[c].title)));
        DBGrid1->setColumnWidth(c, kColumns[c].width * charWidth);
        gridWidth += kColumns[c].width * charWidth;
    }
    DBGrid1->setMinimumWidth(gridWidth + 24);

    Legend = new QLabel(QStringLiteral(" INDICATES YOUR SESSION "), this);
    Legend->setObjectName(QStringLiteral("Legend"));
    Legend->setAutoFillBackground(true);
    QPalette legendColours = Legend->palette();
    legendColours.setColor(QPalette::Window, kAqua);
    legendColours.setColor(QPalette::WindowText, Qt::black);
    Legend->setPalette(legendColours);
    Legend->setVisible(false);

    bClose = new QPushButton(QStringLiteral("&Close"), this);
    bClose->setObjectName(QStringLiteral("bClose"));
    bVerify = new QPushButton(QStringLiteral("&Verify"), this);
    bVerify->setObjectName(QStringLiteral("bVerify"));
    bVerify->setToolTip(QStringLiteral("Verifies the integrity of all logged users and active sessions"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(bVerify);
    bottom->addStretch();
    bottom->addWidget(Legend);
    bottom->addStretch();
    bottom->addWidget(bClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(bottom);
    // The legend sits in the middle of the window.
    bottom->setStretch(1, 1);
    bottom->setStretch(3, 1);

    connect(bClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(bVerify, &QPushButton::clicked, this, [this] { ui::Guard([this] { bVerifyClick(); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { ui::Guard([this] { Timer1Timer(); }); });
    fmLoggedUsers = this;
    RefreshUsers();
}

TfmLoggedUsers::~TfmLoggedUsers()
{
    Timer1->stop();
    if (fmLoggedUsers == this)
        fmLoggedUsers = nullptr;
}

void TfmLoggedUsers::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    Timer1->start();
}

void TfmLoggedUsers::Timer1Timer()
{
    if (!exclusive_)
        RefreshUsers();
}

void TfmLoggedUsers::RefreshUsers()
{
    if (!database_.Connected() || !database_.TableExists(TableName()))
        return;
    const QString table = database_.CheckTableName(TableName());
    QStringList fields;
    for (const Column& c : kColumns)
        fields << db::Quote(QString::fromLatin1(c.field));
    // The grid shows the table in its primary index order.
    db::Statement st = database_.Prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                             .arg(fields.join(QLatin1Char(',')), db::Quote(table),
                                                  db::Quote(QStringLiteral("MyGuid"))));
    const int current = DBGrid1->currentRow();
    DBGrid1->setRowCount(0);
    int row = 0;
    while (st.Step()) {
        DBGrid1->insertRow(row);
        const QString guid = db::ReadField(st.get(), 3, db::FieldType::String).toString();
        const bool mine = !Main::SessionGuid.isEmpty() && guid == Main::SessionGuid;
        const QString texts[] = {
            db::ReadField(st.get(), 0, db::FieldType::String).toString(),
            db::ReadField(st.get(), 1, db::FieldType::String).toString(),
            rtl::FormatDateTime(QStringLiteral("mm/dd/yyyy h:nn:ss ampm"),
                                db::ReadField(st.get(), 2, db::FieldType::DateTime).toDateTime()),
            guid,
        };
        for (int c = 0; c < int(std::size(texts)); ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (mine) {
                item->setBackground(kAqua);
                item->setForeground(Qt::black);
            }
            DBGrid1->setItem(row, c, item);
        }
        ++row;
    }
    if (current >= 0 && current < row)
        DBGrid1->selectRow(current);
    Legend->setVisible(row > 1);
}

void TfmLoggedUsers::bVerifyClick()
{
    ui::Beep();
    if (!Vexa::ConfirmProceed(QStringLiteral("Verification requires exclusive access to Quillant!")))
        return;
    bool denied = false;
    exclusive_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto backToShared = [this] {
        QApplication::restoreOverrideCursor();
        exclusive_ = false;
        RefreshUsers();
    };
    try {
        // Exclusive access: no other program has the file open, and none gets
        // in while the rows go (the transaction holds the file's write lock).
        database_.StartTransaction();
        if (database_.OtherSessionsConnected()) {
            database_.Rollback();
            denied = true;
        } else {
            database_.ExecSQL(QStringLiteral("DELETE FROM %1 WHERE %2<>?")
                                  .arg(db::Quote(database_.CheckTableName(TableName())),
                                       db::Quote(QStringLiteral("MyGuid"))),
                              {Main::SessionGuid});
            database_.Commit();
        }
    } catch (...) {
        if (database_.Connected() && database_.InTransaction())
            database_.Rollback();
        backToShared();
        throw;
    }
    backToShared();
    if (denied)
        Vexa::RaiseError(QStringLiteral("Exclusive access denied!\r\n\r\nMake sure all users are logged off and try again"));
    Vexa::MessageBoxText(QStringLiteral("Completed successfully!"), QStringLiteral("Session Verification"), 1, 0, 2);
}
