/*
 * Checks the loopback HTTPS test server used by the online tests. After its certificate is
 * trusted, the server answers each registered path with a canned reply and keeps every request it
 * receives. It can send a body in delayed chunks or close the connection partway through. Get
 * makes one blocking fetch and returns what came back.
 */
#include "common/LoopbackServer.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// status stays 0 when the reply carries no HTTP status code.
struct Fetched {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
};

// Runs a local event loop until the reply finishes or 10 s pass, whichever comes first. On a
// timeout the reply is read as it stands at that moment. The manager and loop live only for this
// call, so the reply is read before returning.
Fetched Get(const QUrl& url)
{
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    Fetched fetched{reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                    reply->readAll()};
    return fetched;
}

// The test server itself: a trusted certificate, canned answers, the
// requests kept, and transfers that break off.
TEST(LoopbackServerTest, ServesOverTrustedHttps)
{
    // The certificate is trusted before any fetch so that the HTTPS requests can complete.
    testsupport::TrustLoopbackCertificate();
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.IsListening());
    server.Serve(QStringLiteral("/a.txt"), {.headers = {{"X-Test", "1"}}, .body = "alpha"});
    // 4000 bytes go out as four 1000-byte chunks 10 ms apart, so the body arrives whole but spread
    // over about 40 ms.
    server.Serve(QStringLiteral("/slow"), {.body = QByteArray(4000, 'x'), .chunkBytes = 1000, .chunkDelayMs = 10});
    // The connection closes after 1500 of the 4000 bytes, so the reply must end with an error.
    server.Serve(QStringLiteral("/broken"), {.body = QByteArray(4000, 'y'), .closeAfter = 1500});

    Fetched a = Get(server.Url(QStringLiteral("/a.txt?x=1")));
    EXPECT_EQ(a.error, QNetworkReply::NoError);
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, "alpha");
    // Only one fetch has happened so far. target keeps the query string and Path() drops it.
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    EXPECT_EQ(server.Requests()[0].target, "/a.txt?x=1");
    EXPECT_EQ(server.Requests()[0].Path(), "/a.txt");

    EXPECT_EQ(Get(server.Url(QStringLiteral("/slow"))).body, QByteArray(4000, 'x'));
    // A path with no registered reply gets 404.
    EXPECT_EQ(Get(server.Url(QStringLiteral("/nothing"))).status, 404);
    EXPECT_NE(Get(server.Url(QStringLiteral("/broken"))).error, QNetworkReply::NoError);
}

}  // namespace
