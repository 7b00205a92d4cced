#pragma once
// For tests that run the program's real start-up and message loop in a second
// program (a crash is a program that died): a fresh program folder, a client
// put on line, the sessions left in the database at the end, and an operator
// at the keyboard who closes each modal window that comes up with a real key
// press or click, as the program's own exec loop receives them.
#include "foundation/ClientManagementLink.h"
#include "foundation/MainSettings.h"
#include "foundation/QLDMod.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/settings/Registry.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace realloop {

const QString kClientId = QStringLiteral("ACME01");

// The program's folder and the user's settings under folder; the idle
// tick's notice and tip stay off, they would only wait for the operator.
inline void PrepareProgramFolder(const QString& folder)
{
    qputenv("QUILLANT_HOME", (folder + QStringLiteral("/quillant")).toLocal8Bit());
    settings::UseUserRegistryFile(folder + QStringLiteral("/registry.ini"));
    settings::UserRegistry().WriteInteger(QStringLiteral("QUILLANT\\Desktop"), QStringLiteral("FormsDivision2014"), 0);
    settings::UserRegistry().WriteInteger(QStringLiteral("QUILLANT\\Tips"), QStringLiteral("ShowAtStart"), 0);
    Main::DatabaseFile.clear();
    Main::PriorYearDatabase.clear();
    Main::LastSessionGuid.clear();
}

// Adds a client and puts it on line; false when it could not be.
inline bool PutClientOnLine(const QString& id = kClientId)
{
    db::Table& clients = QLDM->Client;
    clients.Append();
    clients.FieldByName(QStringLiteral("Id")).SetAsString(id);
    clients.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("ACME TOOL CO"));
    clients.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("123456789"));
    clients.Post();
    return Main::ClientManagement && Main::ClientManagement->SelectClient(id);
}

inline qint64 SessionRows(const QString& database)
{
    db::Database file(database);
    file.Open();
    db::Statement st = file.Prepare(QStringLiteral("SELECT COUNT(*) FROM ActiveUsers"));
    st.Step();
    return db::ReadVariant(st.get(), 0).toLongLong();
}

// Esc as the operator presses it: to the control holding the focus in the
// window, or to the window itself.
inline void PressEscape(QWidget* window)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Escape);
}

// Looks a few times a second for a modal window (a dialog's exec or a
// message box) and closes it: act decides how and says whether it did;
// else Esc. Each window is closed once; one still up after many tries is
// reported stuck and left to the caller's watchdog.
class Operator : public QObject {
public:
    std::function<bool(QWidget* modal)> act;
    // Class and name of each modal window closed, in order.
    QStringList closed;
    QStringList stuck;

    Operator()
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
        timer_.start();
    }

    static QString Name(const QWidget* w)
    {
        return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    }

private:
    void Look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            tries_ = 0;
            return;
        }
        if (modal != last_) {
            last_ = modal;
            tries_ = 0;
            closed << Name(modal);
        }
        if (++tries_ == 200)
            stuck << Name(modal);
        if (tries_ > 200)
            return;
        if (!act || !act(modal))
            PressEscape(modal);
    }

    QTimer timer_;
    QPointer<QWidget> last_;
    int tries_ = 0;
};

}  // namespace realloop
