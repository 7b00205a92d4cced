#pragma once
// Takes the desktop's "open this folder" requests of a test instead of
// opening a file manager.
#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace online_test {

class OpenedFolders : public QObject {
    Q_OBJECT
public:
    OpenedFolders() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFolders() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QStringList paths;

public slots:
    void open(const QUrl& url) { paths.append(url.toLocalFile()); }
};

}  // namespace online_test
