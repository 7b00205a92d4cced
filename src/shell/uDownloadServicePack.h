#pragma once
// The service-pack download offered by the about box when the update server
// names a newer version: it fetches the year's setup.exe into the program's
// temporary folder and then tells the operator how to install it. The file is
// only saved: the program never runs it, nor marks it as a program.
#include <QDialog>
#include <QString>
#include <QUrl>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;
class QTimer;
class TLinkLabel;

namespace Main {
// Whether this program came from a setup registered on this machine. Linux
// keeps no such list of installed programs, so the program never counts as
// installed here: a downloaded service pack is saved with the instructions
// for the computer it was installed from, and no desktop shortcut is made.
inline bool InstalledHere = false;
}  // namespace Main

class TfmDownloadServicePack : public QDialog {
    Q_OBJECT
public:
    explicit TfmDownloadServicePack(QWidget* parent = nullptr);
    ~TfmDownloadServicePack() override;

    // The new version, also appended to the caption.
    void SetVersion(const QString& version);
    // The source address from the year of the tag ("RE2014" gives .../2014/...).
    void SetProductYear(const QString& yearTag);
    // The file is saved as setup.exe in this folder.
    void SetDestinationFolder(const QString& folder);

    QString Version() const { return version_; }
    QUrl SourceAddress() const { return source_; }
    QString DestinationFile() const { return destination_; }
    // True while a download runs (bCancel then reads "Cancel").
    bool Downloading() const { return bCancel_tag == 1; }
    // The largest file the download takes (tests make it small).
    void SetMaxBytes(qint64 bytes) { maxBytes_ = bytes; }

    QLabel* lbFrom = nullptr;
    QLabel* pnWebLink = nullptr;
    QLabel* lbArrow = nullptr;
    QLabel* lbTo = nullptr;
    TLinkLabel* pnDestinationPath = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* bBegin = nullptr;
    QPushButton* bCancel = nullptr;
    QNetworkAccessManager* HTTP1 = nullptr;

    void bBeginClick();
    void bCancelClick();
    void pnDestinationPathClick();
    void HTTP1DownloadProgress(qint64 bytesRead, qint64 totalBytes);

protected:
    void showEvent(QShowEvent* event) override;
    // Escape and the window's close button ask to cancel a running download
    // instead of leaving it behind.
    void reject() override;

private:
    void SetDestinationActive(bool active);
    void ShowInstallationInstructions();

    QString version_;
    QUrl source_;
    QString destination_;
    bool abort_ = false;
    int bCancel_tag = 0;
    qint64 maxBytes_;
    QNetworkReply* reply_ = nullptr;
    QTimer* blink_ = nullptr;
};

// The download window while it exists.
inline TfmDownloadServicePack* fmDownloadServicePack = nullptr;
