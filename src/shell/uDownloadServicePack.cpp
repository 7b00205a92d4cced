/*
 * Downloads a service pack installer over HTTP into a chosen folder, showing the source and
 * destination in two panes joined by a blinking arrow, with a progress bar below. SetVersion,
 * SetProductYear and SetDestinationFolder fill in the version, address and target before a
 * download starts. bBeginClick runs the whole transfer inside a local event loop and writes into a
 * temporary file that becomes setup.exe only on success. While it runs, bCancelClick, reject and
 * the progress handler share abort_, reply_ and bCancel_tag with it. Afterwards it either creates
 * an update shortcut or removes it and shows installation instructions.
 */
#include "shell/uDownloadServicePack.h"

#include "foundation/Vexa.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "controls/LinkLabel.h"
#include "foundation/MainSettings.h"
#include "foundation/MainWindowLink.h"
#include "shell/MainRequests.h"
#include "shell/UpdateCheck.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>

namespace {

const QString kServicePackCaption = QStringLiteral("Download Service Pack");
const QString kDestinationHint = QStringLiteral("Click to 'Explore' this folder");
const QString kServicePackCrLf = QStringLiteral("\r\n");
constexpr int kBlinkMs = 500;
// A server that stops sending for this long ends the download as failed.
constexpr int kStallTimeoutMs = 30000;

}  // namespace

TfmDownloadServicePack::TfmDownloadServicePack(QWidget* parent)
    : QDialog(parent), maxBytes_(UpdateCheck::kMaxServicePackBytes)
{
    // The global points here until destruction; the destructor clears it only if it still points
    // to this dialog.
    fmDownloadServicePack = this;
    setObjectName(QStringLiteral("fmDownloadServicePack"));
    setWindowTitle(kServicePackCaption);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint);

    lbFrom = new QLabel(QStringLiteral("From:"), this);
    lbFrom->setObjectName(QStringLiteral("lbFrom"));
    pnWebLink = new QLabel(this);
    pnWebLink->setObjectName(QStringLiteral("pnWebLink"));
    lbArrow = new QLabel(QStringLiteral("=>"), this);
    lbArrow->setObjectName(QStringLiteral("lbArrow"));
    lbArrow->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lbArrow->setMinimumWidth(lbArrow->sizeHint().width());
    lbTo = new QLabel(QStringLiteral("To:"), this);
    lbTo->setObjectName(QStringLiteral("lbTo"));
    pnDestinationPath = new TLinkLabel(QString(), this);
    pnDestinationPath->setObjectName(QStringLiteral("pnDestinationPath"));
    // The cast lets the braced list deduce a single element type, QLabel*.
    for (QLabel* pane : {pnWebLink, static_cast<QLabel*>(pnDestinationPath)}) {
        pane->setFrameShape(QFrame::StyledPanel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setMinimumWidth(380);
        pane->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    // The pane starts clickable; bBeginClick turns it off for the length of a transfer, so the
    // folder cannot be explored while the file is being written.
    SetDestinationActive(true);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->hide();

    bBegin = new QPushButton(QStringLiteral("Download"), this);
    bBegin->setObjectName(QStringLiteral("bBegin"));
    bBegin->setDefault(true);
    bCancel = new QPushButton(QStringLiteral("Close"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setAutoDefault(false);

    HTTP1 = new QNetworkAccessManager(this);
    HTTP1->setObjectName(QStringLiteral("HTTP1"));

    auto* panes = new QGridLayout;
    panes->addWidget(lbFrom, 0, 0);
    panes->addWidget(pnWebLink, 0, 1);
    panes->addWidget(lbArrow, 1, 0, Qt::AlignCenter);
    panes->addWidget(lbTo, 2, 0);
    panes->addWidget(pnDestinationPath, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bBegin);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes);
    layout->addWidget(ProgressBar);
    layout->addLayout(buttons);

    // The arrow blinks by losing its text, keeping its place in the layout.
    blink_ = new QTimer(this);
    blink_->setInterval(kBlinkMs);
    connect(blink_, &QTimer::timeout, this, [this] {
        lbArrow->setText(lbArrow->text().isEmpty() ? QStringLiteral("=>") : QString());
    });
    blink_->start();

    connect(bBegin, &QPushButton::clicked, this, ui::Guarded([this](bool) { bBeginClick(); }));
    connect(bCancel, &QPushButton::clicked, this, ui::Guarded([this](bool) { bCancelClick(); }));
    connect(pnDestinationPath, &TLinkLabel::clicked, this, ui::Guarded([this] { pnDestinationPathClick(); }));
}

TfmDownloadServicePack::~TfmDownloadServicePack()
{
    if (fmDownloadServicePack == this)
        fmDownloadServicePack = nullptr;
}

void TfmDownloadServicePack::SetVersion(const QString& version)
{
    version_ = version;
    // Each call appends to the current title, so a second call would add a second version.
    setWindowTitle(windowTitle() + QLatin1Char(' ') + version);
}

void TfmDownloadServicePack::SetProductYear(const QString& yearTag)
{
    // Only the last four characters of the tag choose the address.
    source_ = UpdateCheck::ServicePackAddress(Vexa::RightStr(yearTag, 4));
    pnWebLink->setText(source_.toDisplayString());
}

void TfmDownloadServicePack::SetDestinationFolder(const QString& folder)
{
    // The target name is always setup.exe; the rest of the dialog recovers the folder from it
    // through absolutePath.
    destination_ = QDir(folder).filePath(QStringLiteral("setup.exe"));
    pnDestinationPath->setText(QDir::toNativeSeparators(destination_));
}

void TfmDownloadServicePack::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres on the primary screen's available area; with no screen the position is left as it
    // is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    raise();
    activateWindow();
}

void TfmDownloadServicePack::reject()
{
    // While a transfer runs, Escape and the close box go through the Cancel question instead of
    // closing the dialog under the running event loop.
    if (Downloading())
        ui::Guard([this] { bCancelClick(); });
    else
        QDialog::reject();
}

void TfmDownloadServicePack::SetDestinationActive(bool active)
{
    pnDestinationPath->setEnabled(active);
    pnDestinationPath->setToolTip(active ? kDestinationHint : QString());
    pnDestinationPath->setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TfmDownloadServicePack::pnDestinationPathClick()
{
    // A disabled pane means a download is in progress, so the click is ignored.
    if (!pnDestinationPath->isEnabled() || !Main::Requests)
        return;
    Main::Window().SetExploreFolder(QDir::toNativeSeparators(QFileInfo(destination_).absolutePath()));
    Main::Requests->muMainModuleLaunchExplorerClick();
}

void TfmDownloadServicePack::bBeginClick()
{
    // The file grows beside its destination under a name of its own, readable
    // and writable by the owner only, and takes the name setup.exe only when
    // whole: a broken or refused transfer leaves nothing that looks like the
    // installer. It is never made executable.
    QTemporaryFile part(QFileInfo(destination_).absolutePath() + QStringLiteral("/.setup.exe.XXXXXX.part"));
    // The open is checked before the cursor and buttons change, so this failure leaves the dialog
    // as it was.
    if (!part.open())
        Vexa::RaiseError(QStringLiteral("Cannot create file \"%1\". %2")
                             .arg(QDir::toNativeSeparators(destination_), part.errorString()));
    QApplication::setOverrideCursor(Qt::BusyCursor);

    SetDestinationActive(false);
    bBegin->setEnabled(false);
    abort_ = false;
    bCancel->setText(QStringLiteral("Cancel"));
    // Tag 1 tells bCancelClick to ask about aborting instead of closing.
    bCancel_tag = 1;
    // A range of 0 to 0 shows a busy bar until HTTP1DownloadProgress learns a total.
    ProgressBar->setRange(0, 0);
    ProgressBar->setValue(0);
    ProgressBar->show();

    QString failure;
    {
        QNetworkReply* reply = HTTP1->get(UpdateCheck::Request(source_, kStallTimeoutMs));
        // The member copy lets bCancelClick and HTTP1DownloadProgress abort the reply from outside
        // this scope.
        reply_ = reply;
        QEventLoop loop;
        // More than a service pack can be is not one: the transfer stops as
        // soon as the server announces or sends more.
        const auto tooLarge = [&](qint64 bytes) {
            // The first recorded failure wins, so abort is called only once. For a 200 MB limit
            // the message reads "over 200 MB", because maxBytes_ is divided by 1024 * 1024.
            if (bytes <= maxBytes_ || !failure.isEmpty())
                return false;
            failure = QStringLiteral("The file on the server is larger than a service pack can be (over %1 MB); "
                                     "the download has been stopped")
                          .arg(maxBytes_ / (1024 * 1024));
            reply->abort();
            return true;
        };
        connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
            const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
            if (announced.isValid())
                tooLarge(announced.toLongLong());
        });
        connect(reply, &QIODevice::readyRead, &loop, [&] {
            // The limit is tested on what the file would hold after this write, before anything is
            // written.
            if (!failure.isEmpty() || tooLarge(part.size() + reply->bytesAvailable()))
                return;
            if (part.write(reply->readAll()) < 0) {
                failure = part.errorString();
                reply->abort();
            }
        });
        connect(reply, &QNetworkReply::downloadProgress, &loop,
                [this](qint64 done, qint64 total) { HTTP1DownloadProgress(done, total); });
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A reply that has already finished needs no loop; its data is taken below.
        if (!reply->isFinished())
            loop.exec();
        // Cleared before the reply is scheduled for deletion, so a later cancel or progress call
        // cannot reach it.
        reply_ = nullptr;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // After an abort or a recorded failure none of these checks run. A missing status reads as
        // 0 and fails the range test. A 404, for example, gives "The server answered 404 Not
        // Found".
        if (failure.isEmpty() && !abort_) {
            // An error page is not the installer, whatever the server sends with it.
            if (reply->error() != QNetworkReply::NoError)
                failure = reply->errorString();
            else if (status < 200 || status > 299)
                failure = QStringLiteral("The server answered %1 %2")
                              .arg(status)
                              .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
            else if (!tooLarge(part.size() + reply->bytesAvailable()) &&
                     (part.write(reply->readAll()) < 0 || !part.flush()))
                failure = part.errorString();
        }
        reply->deleteLater();
    }
    // A rename failure below sets failure without changing failed, so the cleanup tests both.
    const bool failed = abort_ || !failure.isEmpty();
    if (!failed) {
        part.close();
        // Replacing the file of an earlier download.
        if (QFileInfo::exists(destination_))
            QFile::remove(destination_);
        // Without this, destroying the QTemporaryFile would delete the installer under its new
        // name.
        if (part.rename(destination_))
            part.setAutoRemove(false);
        else
            failure = QStringLiteral("Cannot create file \"%1\". %2")
                          .arg(QDir::toNativeSeparators(destination_), part.errorString());
    }

    QApplication::restoreOverrideCursor();
    // Clears the status message that HTTP1DownloadProgress set.
    Main::Window().ShowMessage(QString(), QString());
    if (failed || !failure.isEmpty()) {
        // Any failure removes the partial file, restores the Download button and deletes the
        // update shortcut.
        part.remove();
        ProgressBar->hide();
        bBegin->setEnabled(true);
        if (Main::Requests)
            Main::Requests->DeleteUpdateShortcut();
    }
    // The button is reset before any error is raised, so a failed download leaves the dialog ready
    // to close or retry.
    bCancel->setText(QStringLiteral("Close"));
    bCancel_tag = 0;
    SetDestinationActive(true);

    // An abort is reported instead of any failure text gathered alongside it.
    if (abort_)
        Vexa::RaiseError(QStringLiteral("Download has been aborted"));
    if (!failure.isEmpty())
        Vexa::RaiseError(failure);
    if (Main::InstalledHere) {
        if (Main::Requests)
            Main::Requests->CreateUpdateShortcut(destination_, version_);
    } else {
        if (Main::Requests)
            Main::Requests->DeleteUpdateShortcut();
        ShowInstallationInstructions();
    }
    // Reached only after a transfer that was not aborted, produced no failure and was renamed into
    // place.
    accept();
}

void TfmDownloadServicePack::ShowInstallationInstructions()
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(destination_).absolutePath());
    // The text uses CRLF line breaks and ends with the version the install should report.
    const QString text =
        QStringLiteral("(IMPORTANT) Administer these instructions on the same computer\r\n(or server) from which "
                       "Quillant was originally installed.\r\n\r\n1) Have all users exit Quillant.\r\n2) "
                       "Double-click 'setup.exe', which is located in folder\r\n\r\n") +
        folder + kServicePackCrLf + kServicePackCrLf +
        QStringList{QStringLiteral("3) When done, start Quillant."),
                    QStringLiteral("4) From the 'Help' menu, select \"About Quillant\""),
                    QStringLiteral("5) The version should now read ") + version_}
            .join(kServicePackCrLf);
    Vexa::MessageBoxText(text, QStringLiteral("(Server) Installation Instructions"), 1, 0, 2);
}

void TfmDownloadServicePack::HTTP1DownloadProgress(qint64 bytesRead, qint64 totalBytes)
{
    // The maximum only grows. An unknown total arrives as -1 and keeps the busy bar. A total of
    // 52,428,800 bytes sets the maximum and shows "Total Bytes = 51200 KB". Values are clamped to
    // INT_MAX because the bar holds int.
    if (totalBytes > ProgressBar->maximum()) {
        ProgressBar->setMaximum(int(qMin<qint64>(totalBytes, INT_MAX)));
        Main::Window().ShowMessage(QStringLiteral("Downloading Version ") + version_,
                                   QStringLiteral("Total Bytes = ") + QString::number(totalBytes / 1024) +
                                       QStringLiteral(" KB"));
    }
    ProgressBar->setValue(int(qMin<qint64>(bytesRead, INT_MAX)));
    // A Yes answer is also enforced here, on the next piece of progress.
    if (abort_ && reply_)
        reply_->abort();
}

void TfmDownloadServicePack::bCancelClick()
{
    // Tag 0 means no transfer is running, so the button simply closes the dialog.
    if (bCancel_tag != 1) {
        QDialog::reject();
        return;
    }
    // The answer overwrites abort_, so answering No lets the download continue.
    abort_ = Vexa::MessageBoxText(QStringLiteral("Cancel this operation?"), windowTitle(), 4, 0, 4) == ui::Yes;
    // At once rather than at the next piece of data: a server that has
    // stopped sending would otherwise hold the operator's answer back.
    if (abort_ && reply_)
        reply_->abort();
}
