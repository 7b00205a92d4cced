#include "shell/UpdateCheck.h"

#include "foundation/WebPages.h"
#include "platform/settings/Registry.h"
#include "foundation/MainSettings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>
#include <algorithm>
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

QUrl ServicePackAddress(const QString& year)
{
    return ServerAddress(QStringLiteral("/download/MORV/") + year + QStringLiteral("/QL/SP/setup.exe"));
}

QNetworkRequest Request(const QUrl& address, int timeoutMs)
{
    QNetworkRequest request(address);
    request.setTransferTimeout(timeoutMs);
    // A redirect elsewhere would hand the check, or the download, to a host
    // nobody chose.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

std::optional<QString> HttpGet(const QUrl& address, int timeoutMs, qint64 maxBytes)
{
    if (!address.isValid() || address.host().isEmpty())
        return std::nullopt;
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(Request(address, timeoutMs));
    // Nothing beyond the limit is ever held: the answer is taken as it comes
    // and the transfer ends as soon as it is too long.
    reply->setReadBufferSize(maxBytes + 1);
    QByteArray body;
    bool tooLong = false;
    const auto take = [&] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!tooLong && reply->isOpen())
            body += reply->read(maxBytes + 1 - body.size());
        if (!tooLong && (body.size() > maxBytes || (announced.isValid() && announced.toLongLong() > maxBytes))) {
            tooLong = true;
            reply->abort();
        }
    };
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, take);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer time-out only counts silence once connected; this one
    // also ends a connection that never comes about, or never ends.
    QTimer::singleShot(timeoutMs, &loop, [reply] { reply->abort(); });
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    take();
    std::optional<QString> answer;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!tooLong && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
        answer = QString::fromUtf8(body);
    delete reply;
    return answer;
}

std::optional<QString> FetchNewestVersion()
{
    if (Fetcher())
        return Fetcher()();
    return HttpGet(CheckAddress(), kTimeoutMs);
}

void SetFetcher(std::function<std::optional<QString>()> fetcher) { Fetcher() = std::move(fetcher); }

std::optional<int> CompareVersions(const QString& a, const QString& b)
{
    if (a.trimmed().size() > kMaxVersionLength || b.trimmed().size() > kMaxVersionLength)
        return std::nullopt;
    const QStringList left = a.trimmed().split(QLatin1Char('.'));
    const QStringList right = b.trimmed().split(QLatin1Char('.'));
    for (const QStringList* parts : {&left, &right})
        for (const QString& part : *parts)
            if (part.isEmpty() || !std::all_of(part.begin(), part.end(), [](QChar c) {
                    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                }))
                return std::nullopt;
    // Compared as digit texts without their leading zeros, so that no part
    // is too long for a number.
    const auto number = [](const QStringList& parts, qsizetype i) {
        const QString part = i < parts.size() ? parts[i] : QString();
        qsizetype zeros = 0;
        while (zeros < part.size() && part[zeros] == QLatin1Char('0'))
            ++zeros;
        return part.mid(zeros);
    };
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const QString x = number(left, i);
        const QString y = number(right, i);
        if (x.size() != y.size())
            return x.size() < y.size() ? -1 : 1;
        if (const int order = x.compare(y))
            return order < 0 ? -1 : 1;
    }
    return 0;
}

bool IsNewer(const QString& answer, const QString& ownVersion)
{
    // A plain difference of texts would also offer an older version, and
    // with it a downgrade: only a version above ours counts.
    const std::optional<int> order = CompareVersions(answer, ownVersion);
    return order && *order > 0;
}

}  // namespace UpdateCheck
