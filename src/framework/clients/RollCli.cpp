/*
 * Rolls the client register forward from the prior year. RollForwardClients opens the prior year,
 * collects the unassigned prior-year Ids, and shows TqlRollClientDlg with them. Once the operator
 * accepts, it starts a warning log and a progress bar, then passes the dialog's Options to
 * ClientRollForward::RollClients. The combo box refuses to open while it holds only blank entries
 * and explains why instead. Every path out of the command closes the prior year and refreshes the
 * Client and Csid tables.
 */
#include "framework/clients/RollCli.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "framework/clients/ClientFeedback.h"
#include "foundation/LookupDialogs.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "foundation/MainSettings.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The last four characters of the prior-year tag, used as year text in captions, labels and the
// Label4 hint.
QString PriorYear() { return QString::fromLatin1(Main::kPriorYearTag).right(4); }

}  // namespace

void TSpecificClientBox::showPopup()
{
    // Any entry with non-blank text lets the list open. Because the Id list starts with a blank
    // entry, a list that holds only blanks means no Id is left to pick.
    for (int i = 0; i < count(); ++i)
        if (!itemText(i).trimmed().isEmpty()) {
            QComboBox::showPopup();
            return;
        }
    // With no CancelTarget set, the focus is left where it is.
    if (CancelTarget)
        CancelTarget->setFocus();
    // The error is raised inside ui::Guard rather than thrown straight out of the override.
    ui::Guard([] { Vexa::RaiseError(QStringLiteral("All prior year Client IDs have been assigned")); });
}

TqlRollClientDlg::TqlRollClientDlg(const QString& tableName, const QString& databaseFile, int records,
                                   const QStringList& ids, QWidget* parent)
    : QDialog(parent), databaseFile_(databaseFile)
{
    setObjectName(QStringLiteral("qlRollClientDlg"));
    setWindowTitle(QStringLiteral("Roll Forward Client Register"));
    // Both helpers create children of the dialog, so Qt's parent ownership deletes them with it,
    // and each gets the object name it is given.
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto check = [this](const char* name, const QString& text, bool on) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QLatin1String(name));
        c->setChecked(on);
        return c;
    };
    const QString year = PriorYear();
    Label2 = label("Label2", tableName);
    Label4 = label("Label4", databaseFile);
    Label6 = label("Label6", QString::number(records));
    // Hover and click on the database label are handled in eventFilter.
    Label4->installEventFilter(this);
    // The defaults leave inactive filers, corrected-returns filers and notes unchecked and check
    // the rest. Since the dialog is made afresh for each run, every run starts from these.
    chExcludeInactive = check("chExcludeInactive", QStringLiteral("Exclude filers who were inactive in %1.").arg(year), false);
    chExcludeTerminated = check("chExcludeTerminated", QStringLiteral("Exclude filers who terminated business last year."), true);
    chExcludeFinalReturn = check("chExcludeFinalReturn", QStringLiteral("Exclude filers who filed a final return last year."), true);
    chExcludeTaxReportPrior = check("chExcludeTaxReportPrior",
                                    QStringLiteral("Exclude filers with a tax reporting year prior to %1.").arg(year), true);
    chExcludeCorrectedReturns =
        check("chExcludeCorrectedReturns", QStringLiteral("Exclude filers marked for corrected returns only."), false);
    chDoNotCopyNotes = check("chDoNotCopyNotes", QStringLiteral("Erase each filer's note register."), false);
    chMaintainSecurity =
        check("chMaintainSecurity", QStringLiteral("(SECURITY)  Roll forward passwords used in %1.").arg(year), true);
    cbSpecificClient = new TSpecificClientBox(this);
    cbSpecificClient->setObjectName(QStringLiteral("cbSpecificClient"));
    cbSpecificClient->addItems(ids);
    cbSpecificClient->setToolTip(QStringLiteral("List of Client IDs from the prior year that have not been assigned this year."));
    OKBtn = new QPushButton(QStringLiteral("&Begin"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    bHelp = new QPushButton(QStringLiteral("&Help"), this);
    bHelp->setObjectName(QStringLiteral("bHelp"));
    // Gives the combo box its focus target for the case where no Id is left.
    cbSpecificClient->CancelTarget = CancelBtn;

    auto* info = new QGridLayout;
    info->addWidget(new QLabel(QStringLiteral("File Name: "), this), 0, 0);
    info->addWidget(Label2, 0, 1);
    info->addWidget(new QLabel(QStringLiteral("Database: "), this), 1, 0);
    info->addWidget(Label4, 1, 1);
    info->addWidget(new QLabel(QStringLiteral("Records:"), this), 2, 0);
    info->addWidget(Label6, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {OKBtn, CancelBtn, bHelp})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(info);
    for (QCheckBox* c : {chExcludeInactive, chExcludeTerminated, chExcludeFinalReturn, chExcludeTaxReportPrior,
                         chExcludeCorrectedReturns, chDoNotCopyNotes, chMaintainSecurity})
        layout->addWidget(c);
    layout->addWidget(new QLabel(QStringLiteral("Specific Client ID (leave blank for all clients):"), this));
    layout->addWidget(cbSpecificClient);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // When no help handler is installed, the button does nothing.
    connect(bHelp, &QPushButton::clicked, this, ui::Guarded([](bool) {
                if (LookupDialogs::ShowHelpTopic)
                    LookupDialogs::ShowHelpTopic(RollCli::kHelpTopic);
            }));
}

// Trimming turns a blank or whitespace-only entry into an empty Id, which stands for all clients.
QString TqlRollClientDlg::SpecificClientId() const { return cbSpecificClient->currentText().trimmed(); }

// Reads the check boxes at the moment of the call, so it must run while the dialog still exists.
// RollForwardClients calls it after the dialog has been accepted.
TRollClientOptions TqlRollClientDlg::Options() const
{
    TRollClientOptions o;
    o.ExcludeInactive = chExcludeInactive->isChecked();
    o.ExcludeTerminated = chExcludeTerminated->isChecked();
    o.ExcludeFinalReturn = chExcludeFinalReturn->isChecked();
    o.ExcludeTaxReportPrior = chExcludeTaxReportPrior->isChecked();
    o.ExcludeCorrectedReturns = chExcludeCorrectedReturns->isChecked();
    o.DoNotCopyNotes = chDoNotCopyNotes->isChecked();
    o.MaintainSecurity = chMaintainSecurity->isChecked();
    o.SpecificClientId = SpecificClientId();
    return o;
}

// The database label shows where the prior year lives: underlined with the
// path as its hint under the mouse, and the path in a box on a click.
bool TqlRollClientDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Only Label4 is handled here; every other event goes on to QDialog.
    if (watched == Label4) {
        QFont font = Label4->font();
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave:
            // Underlined on Enter and plain on Leave. The hint is rebuilt on both, from the year
            // text and the stored path.
            font.setUnderline(event->type() == QEvent::Enter);
            Label4->setFont(font);
            Label4->setToolTip(PriorYear() + QStringLiteral(" Database Location:") + QStringLiteral("\r\n") + databaseFile_);
            break;
        case QEvent::MouseButtonRelease:
            ui::Guard([this] {
                Vexa::MessageBoxText(databaseFile_, PriorYear() + QStringLiteral(" Database Location"), 1, 0, 2);
            });
            // Returning true keeps the release from reaching the label once the path box has been
            // shown.
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

namespace RollCli {

void RollForwardClients(TQLDM& dm, TClientFeedback& feedback, QWidget* parent)
{
    // The prior year is opened before the dialog because the Id list and the record count are read
    // after it.
    ClientRollForward::OpenPriorYear(dm);
    const QStringList ids = ClientRollForward::UnassignedIds(dm);
    // Lets cleanUp call Finish only once StartProgress has run, so a cancel or an early error
    // never finishes a bar that was never started.
    bool progressShown = false;
    auto cleanUp = [&] {
        ClientRollForward::ClosePriorYear(dm);
        // Pending edits on both tables are cancelled and the tables reread, on success and on
        // failure alike.
        for (db::Table* t : {&dm.Client, &dm.Csid}) {
            t->Cancel();
            t->Refresh();
        }
        if (progressShown)
            feedback.Finish();
    };
    try {
        // The dialog lives inside the try block, so it is destroyed before cleanUp runs on either
        // path.
        TqlRollClientDlg dialog(dm.Client.TableName(), Main::PriorYearDatabase,
                                int(dm.RollForwardTable.RecordCount()), ids, parent);
        // Cancelling calls rtl::Abort instead of returning, so the catch block does the cleanup
        // and the exception goes on to the caller.
        if (ui::RunModal(&dialog) != QDialog::Accepted)
            rtl::Abort();
        feedback.StartLog(QStringLiteral("Roll Forward Warning Log"));
        // The bar's range is the RollForwardTable record count, the same number the dialog shows
        // as Records.
        feedback.StartProgress(QStringLiteral("Importing ") + PriorYear() + QStringLiteral(" Client (Filer) Information"),
                               int(dm.RollForwardTable.RecordCount()));
        progressShown = true;
        ClientRollForward::RollClients(dm, dialog.Options(), feedback);
    } catch (...) {
        cleanUp();
        throw;
    }
    // On the normal path cleanUp runs once here; on an exception it runs once in the catch
    // instead.
    cleanUp();
}

}  // namespace RollCli
