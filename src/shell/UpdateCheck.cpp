#include "shell/UpdateCheck.h"

#include "shell/WebPages.h"
#include "platform/settings/Registry.h"
#include "shell/MainSettings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>
#include <exception>

namespace UpdateCheck {

namespace {

std::function<std::optional<QString>()>& Fetcher()
{
    static std::function<std::optional<QString>()> fetcher;
    return fetcher;
}

std::function<TVerInfoRes()>& VersionInfoReader()
{
    static std::function<TVerInfoRes()> reader;
    return reader;
}

QUrl ServerAddress(const QString& path) { return WebPages::Page(WebPages::Site::Updates, path); }

}  // namespace

TVerInfoRes ProgramVersionInfo()
{
    if (VersionInfoReader())
        return VersionInfoReader()();
    return TVerInfoRes(QCoreApplication::applicationFilePath());
}

void SetVersionInfoReader(std::function<TVerInfoRes()> reader) { VersionInfoReader() = std::move(reader); }

QString OwnVersion()
{
    try {
        const TVerInfoRes info = ProgramVersionInfo();
        return info.GetValue(TVerInfoRes::ProductVersion) + info.GetValue(TVerInfoRes::ServicePack);
    } catch (const std::exception&) {
        return {};
    }
}

QUrl CheckAddress()
{
    QUrl address = ServerAddress(QStringLiteral("/CheckVersion.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("Alias"), QString::fromLatin1(Main::kYearTag));
    address.setQuery(query);
    return address;
}

QUrl DownloadPageAddress()
{
    // The folder of the service pack ("/download/MORV/2014/QL/SP/"): the
    // server lists what it offers there, and the operator downloads it.
    return ServerAddress(QStringLiteral("/download/MORV/") + QString::fromLatin1(Main::kYearTag).right(4) +
                         QStringLiteral("/QL/SP/"));
}

std::optional<QString> HttpGet(const QUrl& address, int timeoutMs)
{
    if (!address.isValid() || address.host().isEmpty())
        return std::nullopt;
    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer time-out only counts silence once connected; this one
    // also ends a connection that never comes about.
    QTimer::singleShot(timeoutMs, &loop, [reply] { reply->abort(); });
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    std::optional<QString> body;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
        body = QString::fromUtf8(reply->readAll());
    delete reply;
    return body;
}

std::optional<QString> FetchNewestVersion()
{
    if (Fetcher())
        return Fetcher()();
    return HttpGet(CheckAddress(), kTimeoutMs);
}

void SetFetcher(std::function<std::optional<QString>()> fetcher) { Fetcher() = std::move(fetcher); }

bool IsNewer(const QString& answer, const QString& ownVersion)
{
    const QString own = ownVersion.trimmed();
    const QString newest = own.isEmpty() ? QString() : answer.trimmed();
    return !newest.isEmpty() && newest != QLatin1String("?") && newest != own;
}

}  // namespace UpdateCheck
